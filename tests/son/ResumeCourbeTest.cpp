// The sentence a screen reader says for a curve, from curves whose shape is
// known: a table of spectra and one of runs.
#include "son/ResumeCourbe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Bande {
    double centre;
    double largeur;
    double hauteur;
};

// From debut to fin nm by pas, a sloping baseline plus Gaussian bands.
TSpectreResume spectre(double debut, double fin, double pas, double base, double pente, const std::vector<Bande>& bandes)
{
    TSpectreResume s;
    // The 1e-9 slack keeps the last wavelength when repeated additions of a fractional step drift
    // just past fin. When debut equals fin, the loop gives one point, as in UnPoint.
    for (double x = debut; x <= fin + 1e-9; x += pas) {
        double y = base + pente * (x - debut);
        // Each band adds hauteur × exp(−½((x − centre)/largeur)²), so it adds its full height at
        // its centre. For example, the 512 nm band of height 0.8 on a 0.02 baseline gives 0.82,
        // the maximum expected in DeuxBandes.
        for (const Bande& b : bandes) y += b.hauteur * std::exp(-0.5 * std::pow((x - b.centre) / b.largeur, 2));
        s.lambda.push_back(x);
        s.y.push_back(y);
    }
    return s;
}

struct CasSpectre {
    const char* nom;
    TSpectreResume spectre;
    QString attendu;
};

class ResumeSpectre : public ::testing::TestWithParam<CasSpectre> {};

TEST_P(ResumeSpectre, DitLaFormeDeLaCourbe)
{
    // The French locale puts a decimal comma in every expected sentence, so 0.82 is written
    // "0,820".
    EXPECT_EQ(resumeSpectre(GetParam().spectre, QLocale(QLocale::French)).toStdString(), GetParam().attendu.toStdString());
}

TSpectreResume transmission()
{
    // The negative height makes a dip. Before scaling, the curve is 0.95 everywhere except near
    // 550 nm, where it falls to 0.35.
    TSpectreResume s = spectre(400, 700, 1, 0.95, 0, {{550, 30, -0.6}});
    // After the ×100 scaling, the plateau is 95 % and the dip falls to 35 %. The sentence finds no
    // peak, and it reports the maximum at 400 nm, the first point of the plateau, written "95,0"
    // with one decimal after the " %" unit's leading space.
    for (double& v : s.y) v *= 100;
    s.nom = QStringLiteral("T");
    s.unite = QStringLiteral(" %");
    s.decimales = 1;
    return s;
}

TSpectreResume descendant()
{
    TSpectreResume s = spectre(400, 700, 1, 0.05, 0, {{512, 20, 0.8}});
    // Reversing both vectors together keeps each λ with its value and makes the scan run from 700
    // down to 400 nm. The expected sentence is unchanged in order ("de 400 à 700"), and the peak
    // is 0.05 + 0.8 at 512 nm.
    std::reverse(s.lambda.begin(), s.lambda.end());
    std::reverse(s.y.begin(), s.y.end());
    return s;
}

TSpectreResume avecTrou()
{
    TSpectreResume s = spectre(400, 500, 2, 0.1, 0, {{450, 10, 0.5}});
    // From 400 to 500 nm by 2 there are 51 points. With the fourth point made NaN, the sentence
    // counts 50, leaving the unreadable one out.
    s.y[3] = std::nan("");
    return s;
}

// Each case is named by its nom field, so a failure names the curve, e.g. DeuxBandes.
INSTANTIATE_TEST_SUITE_P(
    Spectres, ResumeSpectre,
    ::testing::Values(
        CasSpectre{"DeuxBandes", spectre(400, 700, 1, 0.02, 0, {{512, 20, 0.8}, {655, 15, 0.3}}),
                   QStringLiteral("Spectre de 400 à 700 nm, 301 points, maximum A = 0,820 à 512 nm, 2 pics : "
                                  "512 nm et 655 nm, ligne de base plate.")},
        CasSpectre{"TroisBandesPasDemi", spectre(300, 600, 0.5, 0.02, 0, {{350, 10, 0.5}, {420.3, 12, 0.9}, {540, 15, 0.4}}),
                   QStringLiteral("Spectre de 300 à 600 nm, 601 points, maximum A = 0,920 à 420,5 nm, 3 pics : "
                                  "350 nm, 420,3 nm et 540 nm, ligne de base plate.")},
        // The slope moves the band's top by slope × width² / height, some 3 nm
        // towards the ultraviolet.
        CasSpectre{"PenteVersLUltraviolet", spectre(250, 500, 1, 1.2, -0.004, {{400, 15, 0.3}}),
                   QStringLiteral("Spectre de 250 à 500 nm, 251 points, maximum A = 1,200 à 250 nm, 1 pic : 396,5 nm, "
                                  "ligne de base plus haute vers 250 nm.")},
        CasSpectre{"SansPic", spectre(400, 800, 2, 0.1, 0.001, {}),
                   QStringLiteral("Spectre de 400 à 800 nm, 201 points, maximum A = 0,500 à 800 nm, aucun pic, "
                                  "ligne de base plus haute vers 800 nm.")},
        CasSpectre{"Transmission", transmission(),
                   QStringLiteral("Spectre de 400 à 700 nm, 301 points, maximum T = 95,0 % à 400 nm, aucun pic, "
                                  "ligne de base plate.")},
        CasSpectre{"BalayageDescendant", descendant(),
                   QStringLiteral("Spectre de 400 à 700 nm, 301 points, maximum A = 0,850 à 512 nm, 1 pic : 512 nm, "
                                  "ligne de base plate.")},
        CasSpectre{"PointIllisible", avecTrou(),
                   QStringLiteral("Spectre de 400 à 500 nm, 50 points, maximum A = 0,600 à 450 nm, 1 pic : 450 nm, "
                                  "ligne de base plate.")},
        CasSpectre{"UnPoint", spectre(500, 500, 1, 0.3, 0, {}),
                   QStringLiteral("Spectre de 500 à 500 nm, 1 point, maximum A = 0,300 à 500 nm, aucun pic, "
                                  "ligne de base plate.")},
        CasSpectre{"Vide", TSpectreResume{}, QStringLiteral("Aucun point à résumer.")}),
    [](const auto& info) { return std::string(info.param.nom); });

// t in seconds and a in absorbance are parallel readings. ajustement is the fit sentence appended
// after " ; ", and an empty QString means no fit is said.
struct CasCinetique {
    const char* nom;
    std::vector<double> t;
    std::vector<double> a;
    QString ajustement;
    QString attendu;
};

class ResumeCinetique : public ::testing::TestWithParam<CasCinetique> {};

TEST_P(ResumeCinetique, DitLaDureeLesBoutsEtLAjustement)
{
    const CasCinetique& c = GetParam();
    // The expected sentence always ends with a period, whether or not a fit was given.
    EXPECT_EQ(resumeCinetique(c.t, c.a, c.ajustement, QLocale(QLocale::French)).toStdString(), c.attendu.toStdString());
}

// The times start at 0, so the spoken duration is (n − 1) × pas. For example, 61 × 2.5 s gives 150
// s, "2 min 30 s", and 131 × 30 s gives 3900 s, "1 h 5 min".
std::vector<double> temps(int n, double pas)
{
    std::vector<double> t;
    for (int i = 0; i < n; ++i) t.push_back(i * pas);
    return t;
}

std::vector<double> decroissance(int n, double pas)
{
    std::vector<double> a;
    // This is a first-order decay with a 45 s half-life over a 0.03 floor, starting at 0.81. At
    // 150 s it gives 0.03 + 0.78 × 2^(−150/45) ≈ 0.03 + 0.0774 = 0.107, the end value expected
    // with the fit.
    for (int i = 0; i < n; ++i) a.push_back(0.03 + 0.78 * std::exp(-std::log(2) / 45 * i * pas));
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cinetiques, ResumeCinetique,
    ::testing::Values(
        CasCinetique{"AvecAjustement", temps(61, 2.5), decroissance(61, 2.5),
                     QStringLiteral("Premier ordre : k = 0,0154 ± 0,0003 s⁻¹ ; R² = 0,9991 (61 points)"),
                     QStringLiteral("Cinétique de 2 min 30 s, 61 points, A = 0,810 au début et 0,107 à la fin ; "
                                    "Premier ordre : k = 0,0154 ± 0,0003 s⁻¹ ; R² = 0,9991 (61 points).")},
        // 45 s is one half-life: 0,03 + 0,78 / 2.
        CasCinetique{"SansAjustement", temps(10, 5), decroissance(10, 5), QString(),
                     QStringLiteral("Cinétique de 45 s, 10 points, A = 0,810 au début et 0,420 à la fin.")},
        CasCinetique{"Longue", temps(131, 30), std::vector<double>(131, 0.5), QString(),
                     QStringLiteral("Cinétique de 1 h 5 min, 131 points, A = 0,500 au début et 0,500 à la fin.")},
        CasCinetique{"UneMinuteJuste", temps(2, 60), {0.4, 0.3}, QString(),
                     QStringLiteral("Cinétique de 1 min, 2 points, A = 0,400 au début et 0,300 à la fin.")},
        CasCinetique{"UneLecture", {0}, {0.25}, QString(),
                     QStringLiteral("Cinétique de 0 s, 1 point, A = 0,250 au début et 0,250 à la fin.")},
        CasCinetique{"Vide", {}, {}, QString(), QStringLiteral("Aucune lecture dans la cinétique.")}),
    [](const auto& info) { return std::string(info.param.nom); });

} // namespace
