// The kinetics fit as a run grows, and the words it says.
#include "kinetics/TAjustementDirect.h"
#include "kinetics/TexteAjustement.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The French locale puts a decimal comma in every number, so 0.0154 is expected as "0,0154".
const QLocale francais(QLocale::French, QLocale::France);

// Builds a successful fit result by hand, so texteAjustement and tableauAjustement can be checked
// without running a fit. R² and the point count are fixed, and the texts show them as "0,9991" and
// "(38 points)".
TAjustementCinetique resultat(TModeleCinetique m, std::vector<double> q, std::vector<double> e)
{
    TAjustementCinetique r;
    r.reussi = true;
    r.modele = m;
    r.parametres = std::move(q);
    r.erreurs = std::move(e);
    r.r2 = 0.99912;
    r.points = 38;
    // Only the first-order model gets a half-life, taken from the rate constant at index 2: ln 2 /
    // 0.0154 ≈ 45.0 s. Its error is scaled by the relative error of k: 45.0 × 0.0003 / 0.0154 ≈
    // 0.88, shown as "0,9". Both vectors need at least three entries here.
    if (m == TModeleCinetique::ordre1) {
        r.demiVie = std::log(2.0) / r.parametres[2];
        r.erreurDemiVie = r.demiVie * r.erreurs[2] / r.parametres[2];
    }
    return r;
}

TEST(TexteAjustement, chaqueModeleSeLit)
{
    // For first order, index 0 is A₀ (0.8121, shown as "0,812"), index 1 is A∞ (0.0312, shown as
    // "0,031") and index 2 is k. Only k carries its error in the sentence.
    const auto premier = resultat(TModeleCinetique::ordre1, {0.8121, 0.0312, 0.0154}, {0.0008, 0.001, 0.0003});
    EXPECT_EQ(texteAjustement(premier, false, francais),
              QStringLiteral("Premier ordre : k = 0,0154 ± 0,0003 s⁻¹ ; t½ = 45,0 ± 0,9 s ; A₀ = 0,812 ; "
                             "A∞ = 0,031 ; R² = 0,9991 (38 points)"));
    // Passing true marks the model as chosen automatically, which inserts "(automatique)" after
    // its name.
    EXPECT_TRUE(texteAjustement(premier, true, francais).startsWith(QStringLiteral("Premier ordre (automatique) : ")));
    // An error whose first digit is a 1 keeps two.
    EXPECT_EQ(texteAjustement(resultat(TModeleCinetique::ordre0, {0.9, 0.001234}, {0.002, 0.000014}), false,
                              francais),
              QStringLiteral("Ordre 0 : k = 0,001234 ± 0,000014 A·s⁻¹ ; A₀ = 0,900 ; R² = 0,9991 (38 points)"));
    // For the initial rate, index 1 is the slope shown as ΔA/min and index 0 is A₀. The
    // single-digit error 0.0004 fixes four decimals for the slope.
    EXPECT_EQ(texteAjustement(resultat(TModeleCinetique::vitesseInitiale, {0.81, -0.0123}, {0.001, 0.0004}), false,
                              francais),
              QStringLiteral("Vitesse initiale : ΔA/min = -0,0123 ± 0,0004 ; A₀ = 0,810 ; R² = 0,9991 (38 points)"));
    // Second order reads k′ from index 2; only the start of the line is checked.
    EXPECT_TRUE(texteAjustement(resultat(TModeleCinetique::ordre2, {1.2, 0.1, 0.0201}, {0.001, 0.001, 0.0004}), false,
                                francais)
                    .startsWith(QStringLiteral("Second ordre : k′ = 0,0201 ± 0,0004 s⁻¹ ; A₀ = 1,200")));
    // rate gets no parameters and leaves reussi at its default. Its text puts raison after the
    // model name, where the values would otherwise go.
    TAjustementCinetique rate;
    rate.modele = TModeleCinetique::ordre1;
    rate.raison = "ces points ne déterminent pas les paramètres du modèle";
    EXPECT_EQ(texteAjustement(rate, false, francais),
              QStringLiteral("Premier ordre : pas d'ajustement, ces points ne déterminent pas les paramètres du modèle"));
}

TEST(TexteAjustement, tableauPourUnTableur)
{
    const auto premier = resultat(TModeleCinetique::ordre1, {0.8121, 0.0312, 0.0154}, {0.0008, 0.001, 0.0003});
    // The table uses CRLF between rows and tabs between fields. SkipEmptyParts drops the empty
    // piece after the final CRLF. A row without an error keeps its trailing tab, and values keep
    // all their digits (0,8121 here, against 0,812 in the sentence).
    const QStringList lignes = tableauAjustement(premier, francais).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lignes.size(), 7);
    EXPECT_EQ(lignes[0], QStringLiteral("Modèle\tPremier ordre"));
    EXPECT_EQ(lignes[1], QStringLiteral("k (s⁻¹)\t0,0154\t0,0003"));
    EXPECT_EQ(lignes[3], QStringLiteral("A₀\t0,8121\t"));
    EXPECT_EQ(lignes[6], QStringLiteral("Points\t38\t"));
}

// Readings one second apart from a first-order decay.
class AjustementDirect : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The injected clock returns maintenant, so the spacing of announcements follows test time
        // rather than wall time.
        direct.setHorloge([this] { return maintenant; });
        direct.setActif(true);
    }
    // Reading i is stamped at i s (1000·i ms) on a decay with k = 0.05. A ±0.001 sine ripple keeps
    // the fit from being exact.
    void lecture(int i)
    {
        maintenant = 1000 * i;
        direct.ajouteLecture(i, 0.03 + 0.78 * std::exp(-0.05 * i) + 0.001 * std::sin(1.7 * i));
    }
    std::int64_t maintenant = 0;
    TAjustementDirect direct;
};

TEST_F(AjustementDirect, apresLaCinquiemeLectureEtAnnoncesEspacees)
{
    QSignalSpy resultats(&direct, &TAjustementDirect::resultatChange);
    QSignalSpy annonces(&direct, &TAjustementDirect::annonce);
    // Readings 0 to 3 are four, one short of the five a fit needs.
    for (int i = 0; i < 4; ++i) lecture(i);
    EXPECT_TRUE(direct.texte().isEmpty()) << "four readings: no fit yet";
    EXPECT_EQ(resultats.count(), 0);
    lecture(4);
    EXPECT_TRUE(direct.texte().startsWith(QStringLiteral("Premier ordre : k = "))) << direct.texte().toStdString();
    EXPECT_EQ(annonces.count(), 1);
    // Readings 5 to 8 come at 5 to 8 s, all less than 5 s after the first announcement at 4 s. The
    // one at 9 s is exactly 5 s later.
    for (int i = 5; i < 9; ++i) lecture(i);
    EXPECT_GE(resultats.count(), 4) << "the line follows every reading";
    EXPECT_EQ(annonces.count(), 1) << "but the screen reader hears it at most every 5 s";
    lecture(9);
    EXPECT_EQ(annonces.count(), 2);
    lecture(10);
    // termine announces even though only 1 s has passed since the 9 s announcement.
    direct.termine();
    EXPECT_EQ(annonces.count(), 3) << "the end of the run says the last result";
    EXPECT_EQ(annonces.last().first().toString(), direct.texte());
    EXPECT_NEAR(direct.resultat().parametres[2], 0.05, 0.005);
}

TEST_F(AjustementDirect, unRunEntierEtLeChoixDuModele)
{
    std::vector<double> t, a;
    for (int i = 0; i < 40; ++i) {
        t.push_back(i);
        a.push_back(0.03 + 0.78 * std::exp(-0.05 * i));
    }
    // Without the ripple, the whole run given at once recovers k to 1e-8.
    direct.remplace(t, a);
    EXPECT_NEAR(direct.resultat().parametres[2], 0.05, 1e-8);
    direct.setModele(TModeleCinetique::vitesseInitiale);
    // With readings at t = 0, 1, 2 … s, a window from 0 to 5 holds six readings.
    direct.setFenetre(0, 5);
    EXPECT_EQ(direct.resultat().points, 6);
    EXPECT_TRUE(direct.texte().startsWith(QStringLiteral("Vitesse initiale : ")));
    direct.setActif(false);
    EXPECT_TRUE(direct.texte().isEmpty());
}

} // namespace
