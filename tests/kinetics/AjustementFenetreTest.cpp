// The fit in the kinetics window, against the simulator's fading dye, whose
// half-life is known.
#include "CinetiqueFixture.h"

#include "graph/TVueGraphe.h"
#include "kinetics/TPanneauAjustement.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "widgets/TSpinEdit.h"

#include <cmath>

namespace {

class AjustementFenetre : public CinetiqueFixture {};

// The dye fades with a half-life of 30 s on the test's clock, which is also
// the run's: each reading is taken at the time it is stamped with, and the
// fit must find the rate constant ln 2 / 30 s⁻¹ within its stated error. At
// 650 nm the dye's absorbance stays below 0,7, where the instrument's stray
// light does not bend the curve.
TEST_F(AjustementFenetre, premierOrdreDuColorantEnDirect)
{
    colorantSurLHorloge(30);
    TCinetiqueForm& c = ouvreCinetique();
    TPanneauAjustement& a = c.ajustement();
    a.AjustementCB->setChecked(true);
    EXPECT_TRUE(a.action()->isChecked()) << "the tool bar's and the menu's switch follow the box";
    bandeau().LambdaSE->setValue(650);
    prepare();
    lance();
    QStringList lignes;
    textesReperes_ = {QStringLiteral("ajout du réactif"), QStringLiteral("fin du mélange")};
    for (int k = 1; k <= 60; ++k) {
        tic();
        lignes << a.Resultat->text();
        if (k == 10 || k == 40) barreCin().RepereBtn->click();
    }
    EXPECT_TRUE(lignes[2].isEmpty()) << "no fit before the fifth reading";
    EXPECT_TRUE(lignes.last().startsWith(QStringLiteral("Premier ordre : k = "))) << lignes.last().toStdString();
    EXPECT_GT(QSet<QString>(lignes.begin(), lignes.end()).size(), 30) << "the line follows the readings";

    const TAjustementCinetique& r = a.direct().resultat();
    ASSERT_TRUE(r.reussi) << r.raison;
    const double attendu = std::log(2.0) / 30;
    RecordProperty("k", QStringLiteral("%1 ± %2").arg(r.parametres[2]).arg(r.erreurs[2]).toStdString());
    EXPECT_NEAR(r.parametres[2], attendu, 3 * r.erreurs[2])
        << "k = " << r.parametres[2] << " ± " << r.erreurs[2] << ", the simulator's " << attendu;
    EXPECT_LT(r.erreurs[2], 0.1 * attendu);
    ASSERT_FALSE(c.Graphe().listeDonnees.empty()) << "the fitted curve is drawn";
    EXPECT_TRUE(c.Graphe().listeDonnees[0].pointille);

    // The residuals under the graph: one per fitted reading.
    a.ResidusCB->setChecked(true);
    EXPECT_TRUE(a.Residus->isVisible());
    EXPECT_EQ(a.Residus->accessibleName(), QStringLiteral("Résidus de l'ajustement"));

    c.resize(1000, 700);
    c.grab().save(fichierSortieEssais(QStringLiteral("cinetique-ajustement.png")));

    // Between the two markers only.
    ASSERT_TRUE(a.ReperesBtn->isEnabled());
    const int tous = r.points;
    a.ReperesBtn->click();
    EXPECT_TRUE(a.FenetreCB->isChecked());
    EXPECT_LT(a.direct().resultat().points, tous);
    EXPECT_EQ(a.direct().resultat().points, (a.FinSE->value() - a.DebutSE->value()) / c.DeltatMesure() + 1)
        << "one reading a time step from the first marker to the last";
    EXPECT_NEAR(a.direct().resultat().parametres[2], attendu, 4 * a.direct().resultat().erreurs[2]);

    a.CopieClick();
    const QString copie = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copie.startsWith(a.Resultat->text()));
    EXPECT_TRUE(copie.contains(QStringLiteral("\r\nk (s⁻¹)\t")));

    a.OrdreCB->setCurrentIndex(3);
    EXPECT_TRUE(a.Resultat->text().startsWith(QStringLiteral("Vitesse initiale : ΔA/min = -")));
    a.AjustementCB->setChecked(false);
    EXPECT_TRUE(c.Graphe().listeDonnees.empty());
    EXPECT_FALSE(a.Resultat->isVisible());
}

} // namespace
