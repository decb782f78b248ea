// A calibration as the user builds it: what it says, and its file.
#include "etalonnage/TSerieEtalonnage.h"

#include "ImpressionQString.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The texts under test take the locale as an argument. Passing French explicitly keeps these tests
// independent of the default locale.
const QLocale francais(QLocale::French, QLocale::France);

// The five standards and two unknowns of the maths tests, whose line and
// concentrations were checked against an independent computation.
void remplit(TSerieEtalonnage& s)
{
    s.lambda = 520;
    s.unite = TUnite::mmolL;
    const double c[] = {0.02, 0.04, 0.06, 0.08, 0.10};
    const double a[] = {0.143, 0.281, 0.428, 0.566, 0.709};
    // The third standard gets a kept curve as its origin, so reading the file back can show
    // origins survive.
    for (int i = 0; i < 5; ++i) s.etalons.push_back({c[i], a[i], i == 2 ? QStringLiteral("Courbe 2") : QStringLiteral("saisie")});
    // The second unknown's name holds the CSV separator, so writing must quote it.
    s.inconnues = {{QStringLiteral("Inconnue 1"), 0.350}, {QStringLiteral("Eau; du robinet"), 0.612}};
    // The fields are set directly, and one call to modifie then announces them all at once.
    s.modifie();
}

TEST(SerieEtalonnage, ceQuElleDit)
{
    TSerieEtalonnage s;
    // QSignalSpy counts emissions of change. remplit must cause exactly one.
    QSignalSpy changes(&s, &TSerieEtalonnage::change);
    remplit(s);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(s.texteDroite(francais),
              QStringLiteral("Pente = 7,08 ± 0,04 L/mmol ; ordonnée à l'origine = 0,000 ± 0,002 ; R² = 0,99992 ; "
                             "ε = 7085 ± 37 L·mol⁻¹·cm⁻¹ (5 étalons)"));
    EXPECT_EQ(s.texteInconnue(0, francais), QStringLiteral("Inconnue 1 : A = 0,350 → c = 0,0494 ± 0,0012 mmol/L"));
    // An absorbance of 1,62 lies above every standard and above 1,5, so both warnings are expected
    // in the sentence.
    s.inconnues.push_back({QStringLiteral("Trop concentrée"), 1.62});
    // Changing to a mass unit changes the sentences. It takes effect once modifie is called.
    s.unite = TUnite::mgL;
    s.modifie();
    EXPECT_EQ(s.texteInconnue(2, francais),
              QStringLiteral("Trop concentrée : A = 1,620 → c = 0,229 ± 0,003 mg/L ; hors de la gamme des étalons ; "
                             "au-dessus du domaine linéaire (A > 1,5)"));
    EXPECT_FALSE(s.texteDroite(francais).contains(u'ε')) << "a mass concentration gives no molar absorptivity";
    // A standard whose concentration is not typed yet waits outside the fit.
    s.etalons.push_back({TAjustement::nan, 0.9, QStringLiteral("Courbe 3")});
    s.modifie();
    EXPECT_TRUE(s.texteDroite(francais).endsWith(QStringLiteral("(5 étalons)")));
    TSerieEtalonnage relue;
    // lis returns an empty QString on success and the reason for failure otherwise.
    ASSERT_EQ(relue.lis(s.versCsv(francais)), QString());
    ASSERT_EQ(relue.etalons.size(), 6u);
    // The missing concentration is written in a form that reads back as NaN, not zero.
    EXPECT_TRUE(std::isnan(relue.etalons[5].concentration));
    s.etalons.resize(2);
    s.modifie();
    // Two standards are left, one short of the three a line needs. Every unknown then says it has
    // no concentration.
    EXPECT_EQ(s.texteDroite(francais), QStringLiteral("Pas de droite d'étalonnage : il faut au moins 3 points"));
    EXPECT_TRUE(s.texteInconnue(0, francais).endsWith(QStringLiteral("pas de concentration (pas de droite d'étalonnage)")));
}

TEST(SerieEtalonnage, sonFichierSeRelitTelQuel)
{
    TSerieEtalonnage s;
    remplit(s);
    // The through-origin setting and the path length are set away from their defaults, to show
    // that the file carries them.
    s.parOrigine = true;
    s.chemin = 0.5;
    s.modifie();
    const QString csv = s.versCsv(francais);
    // Lines end in CRLF, fields are separated by ';', and numbers follow the locale passed in,
    // here with a decimal comma.
    EXPECT_TRUE(csv.contains(QStringLiteral("\r\n0,02;0,143;saisie\r\n"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("\"Eau; du robinet\";0,612;"))) << "a name with the separator is quoted";
    TSerieEtalonnage relue;
    ASSERT_EQ(relue.lis(csv), QString());
    EXPECT_EQ(relue.lambda, 520);
    EXPECT_EQ(relue.unite, TUnite::mmolL);
    EXPECT_DOUBLE_EQ(relue.chemin, 0.5);
    EXPECT_TRUE(relue.parOrigine);
    ASSERT_EQ(relue.etalons.size(), 5u);
    EXPECT_DOUBLE_EQ(relue.etalons[4].absorbance, 0.709);
    EXPECT_EQ(relue.etalons[2].origine, QStringLiteral("Courbe 2"));
    ASSERT_EQ(relue.inconnues.size(), 2u);
    EXPECT_EQ(relue.inconnues[1].nom, QStringLiteral("Eau; du robinet"));
    EXPECT_EQ(relue.texteDroite(francais), s.texteDroite(francais));
    // Written in another locale, read the same.
    TSerieEtalonnage anglaise;
    // The same series written under the C locale, with decimal points, reads back to the same
    // sentences. So lis accepts either decimal mark.
    ASSERT_EQ(anglaise.lis(s.versCsv(QLocale::c())), QString());
    EXPECT_EQ(anglaise.texteInconnue(1, francais), s.texteInconnue(1, francais));
    // tableau separates fields with tabs instead of ';', keeping CRLF line ends.
    EXPECT_TRUE(s.tableau(francais).contains(QStringLiteral("\r\n0,02\t0,143\tsaisie\r\n")));
}

TEST(SerieEtalonnage, unFichierQuiNEnEstPasUnNeChangeRien)
{
    struct Cas {
        const char* texte;
        const char* raison;
    };
    for (const Cas c : {Cas{"lambda;A\n400;0,5\n", "ce fichier n'est pas un étalonnage de Lumko"},
                        Cas{"Étalonnage Lumko\nUnité;furlong\n", "ligne 2 : unité inconnue « furlong »"},
                        Cas{"Étalonnage Lumko\n\nÉtalons\nc;A;o\n0,02;0,1;x\n0,04;abc;x\n",
                            "ligne 6 : « abc » n'est pas un nombre"}}) {
        TSerieEtalonnage s;
        remplit(s);
        const QString avant = s.versCsv(francais);
        EXPECT_EQ(s.lis(QString::fromUtf8(c.texte)), QString::fromUtf8(c.raison));
        // A failed read leaves the series exactly as it was. Its file text before and after is the
        // same.
        EXPECT_EQ(s.versCsv(francais), avant);
    }
}

} // namespace
