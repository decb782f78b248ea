// A reference curve opened from molar absorptivities: drawn as A = ε·c·l
// with the concentration and path the user gives, named after its title,
// its source and those values, within what the legend shows whole.
#include "import/ChargementReference.h"
#include "import/NomReference.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Builds a TSpectreLu with only the two fields nomReference is tested on here; all its other
// fields keep their defaults.
TSpectreLu lu(std::string titre, std::string source)
{
    TSpectreLu s;
    s.titre = std::move(titre);
    s.source = std::move(source);
    return s;
}

// Each row gives the title, the source, the path, the suffix and the exact name expected. With no
// title, the file's base name stands in, and only the last extension is dropped ("étalon.v2.csv"
// gives "étalon.v2"). Runs of blanks collapse to one space, and an over-long title or source is
// cut with "…".
TEST(NomReference, titreSourceEtSuffixeDansLaLongueurDeLaLegende)
{
    // One suffix, for 1e-4 mol/L over 1 cm, is shared by the last three rows. There the title is
    // cut shorter so that the suffix still appears whole.
    const QString epsilon = suffixeEpsilon({1e-4, 1});
    const struct {
        std::string titre;
        std::string source;
        const char* fichier;
        QString suffixe;
        QString nom;
    } cas[] = {
        {"Benz\xC3\xA8ne", "NIST", "/d/b.jdx", {}, QStringLiteral("Benzène — NIST")},
        {"Benz\xC3\xA8ne", "", "/d/b.jdx", {}, QStringLiteral("Benzène")},
        {"", "NIST", "/d/mon spectre.jdx", {}, QStringLiteral("mon spectre — NIST")},
        {"", "", "/d/étalon.v2.csv", {}, QStringLiteral("étalon.v2")},
        {"  Caf\xC3\xA9ine  en   solution ", "", "/d/c.jdx", {}, QStringLiteral("Caféine en solution")},
        {"Benzene", "NIST Mass Spectrometry Data Center, Gaithersburg", "/d/b.jdx", {},
         QStringLiteral("Benzene — NIST Mass…")},
        {"Benzene, 1,2,3-trimethyl-5-(1,1-dimethylethyl)-4-nitro", "NIST", "/d/b.jdx", {},
         QStringLiteral("Benzene, 1,2,3-trimethyl-5-(1,1-dimethylethy… — NIST")},
        {"Bleu de m\xC3\xA9thyl\xC3\xA8ne", "NIST", "/d/b.jdx", epsilon,
         QStringLiteral("Bleu de méthylène — NIST, ε × 1,0e-4 mol/L × 1 cm")},
        {"Methylene blue, aqueous solution at pH 7", "NIST", "/d/b.jdx", epsilon,
         QStringLiteral("Methylene blue… — NIST, ε × 1,0e-4 mol/L × 1 cm")},
        {"", "", "/d/un nom de fichier vraiment très long pour une légende.jdx", epsilon,
         QStringLiteral("un nom de fichier vraiment…, ε × 1,0e-4 mol/L × 1 cm")},
    };
    for (const auto& c : cas) {
        const QString nom = nomReference(lu(c.titre, c.source), QString::fromUtf8(c.fichier), c.suffixe);
        EXPECT_EQ(nom, c.nom);
        // Besides the exact text, every name must fit longueurNomCourbe. A cut that lands one
        // character too long fails here even if the expected text were also wrong.
        EXPECT_LE(nom.size(), longueurNomCourbe) << nom.toStdString();
    }
}

// A concentration is written with a decimal comma and an unpadded exponent, keeping at least one
// decimal. For example, 1.26e-4 at 1 decimal rounds to "1,3e-4", and 9.96e-5 rounds up into the
// next decade as "1,0e-4". At 6 decimals, trailing zeros are dropped: 2.55e-5 gives "2,55e-5" and
// 1e-4 gives "1,0e-4".
TEST(NomReference, nombresALaFrancaise)
{
    const struct {
        double valeur;
        int decimales;
        const char* texte;
    } concentrations[] = {{1e-4, 1, "1,0e-4"},  {2.5e-3, 1, "2,5e-3"}, {1.26e-4, 1, "1,3e-4"}, {0.1, 1, "1,0e-1"},
                          {1, 1, "1,0e0"},      {12, 1, "1,2e1"},     {2.55e-5, 6, "2,55e-5"}, {1e-4, 6, "1,0e-4"},
                          {9.96e-5, 1, "1,0e-4"}};
    for (const auto& c : concentrations)
        EXPECT_EQ(texteConcentration(c.valeur, c.decimales), QString::fromUtf8(c.texte)) << c.valeur;
    // A path length is written with no exponent, with a decimal comma, and without trailing zeros.
    EXPECT_EQ(texteTrajet(1), QStringLiteral("1"));
    EXPECT_EQ(texteTrajet(0.5), QStringLiteral("0,5"));
    EXPECT_EQ(texteTrajet(2.54), QStringLiteral("2,54"));
    EXPECT_EQ(suffixeEpsilon({2.5e-5, 0.5}), QStringLiteral(", ε × 2,5e-5 mol/L × 0,5 cm"));
}

class ReferenceEpsilon : public testing::Test {
protected:
    // Writes the bytes exactly as given, so a UTF-8 title reaches the reader unchanged. It also
    // checks that every byte was written. The file is closed when f goes out of scope, before the
    // caller opens it.
    QString ecrit(const char* nom, const std::string& contenu)
    {
        const QString chemin = dossier_.filePath(QLatin1String(nom));
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.write(contenu.data(), static_cast<qint64>(contenu.size())), static_cast<qint64>(contenu.size()));
        return chemin;
    }

    // ##ORIGIN=NIST supplies the source, hence "— NIST" in the expected names. XUNITS is given in
    // a free form that the reader must still take as nm.
    static std::string jcamp(const std::string& yunites, const std::string& points,
                             const std::string& titre = "Benz\xC3\xA8ne")
    {
        return "##TITLE=" + titre + "\r\n##JCAMP-DX=4.24\r\n##DATA TYPE=UV/VIS SPECTRUM\r\n##ORIGIN=NIST\r\n"
               "##XUNITS=Wavelength (nm)\r\n##YUNITS=" + yunites + "\r\n##XYPOINTS=(XY..XY)\r\n" + points +
               "##END=\r\n";
    }

    // Answers as the user would, counting the questions.
    TDemandeConditions repond(std::optional<TConditionsEpsilon> reponse)
    {
        // Each question's path and quantity are appended to questions_, and the same answer comes
        // back every time; std::nullopt stands for the user cancelling. The lambda captures this,
        // so it must not outlive the fixture.
        return [this, reponse](const QString& chemin, TGrandeur grandeur) {
            questions_.push_back({chemin, grandeur});
            return reponse;
        };
    }

    QTemporaryDir dossier_;
    // Cleared by hand between files in the same test, so that a count of zero proves a later file
    // asked nothing.
    std::vector<std::pair<QString, TGrandeur>> questions_;
};

TEST_F(ReferenceEpsilon, logEpsilonDessineEnAbsorbances)
{
    const QString chemin = ecrit("benzene.jdx", jcamp("LOG(EPSILON)", "250, 4\r\n255, 3.5\r\n260, 2\r\n"));
    const TReferenceChargee r = chargeReference(chemin, repond(TConditionsEpsilon{2e-5, 0.5}));
    ASSERT_TRUE(r.courbe) << r.erreur.toStdString();
    // Exactly one question for one file, asked with the file's own path and the quantity the
    // reader found.
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0].first, chemin);
    EXPECT_EQ(questions_[0].second, TGrandeur::logEpsilon);
    const Tdonnees& c = *r.courbe;
    ASSERT_EQ(c.nombre, 3);
    // log ε 4 gives ε = 1e4, so A = 1e4 × 2e-5 × 0.5 = 0.1. Likewise 3.5 gives about 0.0316 and 2
    // gives 0.001. The transmittance checked below is 10^−A.
    const double attendues[] = {1e4 * 2e-5 * 0.5, std::pow(10, 3.5) * 2e-5 * 0.5, 1e2 * 2e-5 * 0.5};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(c.X[k], 250 + 5.0 * static_cast<double>(k));
        EXPECT_NEAR(c.A[k], attendues[k], 1e-12);
        EXPECT_NEAR(c.T[k], std::pow(10, -attendues[k]), 1e-12);
    }
    EXPECT_EQ(c.nom, QStringLiteral("Benzène — NIST, ε × 2,0e-5 mol/L × 0,5 cm"));
    EXPECT_EQ(r.remarques, QStringList{QStringLiteral(
                               "« benzene.jdx » : les valeurs de log ε ont été converties en absorbances : "
                               "A = 10^log ε × c × l, avec c = 2,0e-5 mol/L et l = 0,5 cm.")});
}

// With c = 1 and l = 2: 12000 gives A = 24000. 1e308 × 2 exceeds the largest double, so that point
// is dropped and counted in the remark. 6000 gives 12000, which becomes the second point, at 420
// nm.
TEST_F(ReferenceEpsilon, epsilonEtPointsSansAbsorbanceFinie)
{
    const QString chemin =
        ecrit("e.jdx", jcamp("MOLAR ABSORPTIVITY (L/(MOL*CM))", "400, 12000\r\n410, 1e308\r\n420, 6000\r\n"));
    const TReferenceChargee r = chargeReference(chemin, repond(TConditionsEpsilon{1, 2}));
    ASSERT_TRUE(r.courbe) << r.erreur.toStdString();
    ASSERT_EQ(r.courbe->nombre, 2);
    EXPECT_DOUBLE_EQ(r.courbe->A[0], 24000);
    EXPECT_DOUBLE_EQ(r.courbe->A[1], 12000);
    EXPECT_DOUBLE_EQ(r.courbe->X[1], 420);
    EXPECT_EQ(questions_.at(0).second, TGrandeur::epsilon);
    EXPECT_EQ(r.remarques, QStringList{QStringLiteral(
                               "« e.jdx » : les valeurs de ε (L·mol⁻¹·cm⁻¹) ont été converties en "
                               "absorbances : A = ε × c × l, avec c = 1,0e0 mol/L et l = 2 cm. 1 point dont "
                               "l'absorbance serait infinie a été laissé de côté.")});
}

// Cancelling the question opens nothing and says nothing; a file refused
// anyway is refused without a question; without anyone to ask, a file of ε
// is refused and says why.
TEST_F(ReferenceEpsilon, annulationRefusEtSansQuestion)
{
    // "log epsilon" is written in lower case. Answering std::nullopt must mark the load as
    // cancelled, with neither an error nor a remark.
    const QString chemin = ecrit("b.jdx", jcamp("log epsilon", "250, 4\r\n260, 2\r\n"));
    const TReferenceChargee annulee = chargeReference(chemin, repond(std::nullopt));
    EXPECT_TRUE(annulee.annulee);
    EXPECT_FALSE(annulee.courbe);
    EXPECT_TRUE(annulee.erreur.isEmpty());
    EXPECT_TRUE(annulee.remarques.isEmpty());

    questions_.clear();
    // 2500 and 2600 nm lie outside 190–1100 nm, so this file is refused before any question.
    // questions_ was just cleared, which is why empty() proves it.
    const QString infrarouge = ecrit("ir.jdx", jcamp("log epsilon", "2500, 4\r\n2600, 2\r\n"));
    const TReferenceChargee horsDomaine = chargeReference(infrarouge, repond(TConditionsEpsilon{}));
    EXPECT_TRUE(questions_.empty());
    EXPECT_EQ(horsDomaine.erreur, QStringLiteral("Le fichier « ir.jdx » n'a pas été ouvert : il a moins de deux "
                                                 "points entre 190 et 1100 nm."));

    // No callback is given here, so with no one to ask the same file is refused with a reason.
    // This is an error, not a cancellation.
    const TReferenceChargee sansQuestion = chargeReference(chemin);
    EXPECT_FALSE(sansQuestion.courbe);
    EXPECT_FALSE(sansQuestion.annulee);
    EXPECT_EQ(sansQuestion.erreur,
              QStringLiteral("Le fichier « b.jdx » n'a pas été ouvert : il donne des coefficients d'absorption "
                             "molaire (ε), qui ne se tracent qu'avec une concentration et un trajet optique."));
}

} // namespace
