// The calibration window as the program opens it from the main window: its
// readings go through the spectrum measurement to the simulated instrument,
// and it reads the kept curves.
#include "app/BrancheEtalonnage.h"
#include "etalonnage/TFormEtalonnage.h"
#include "maths/Interpolation.h"
#include "rapport/TActionsRapport.h"

#include "FenetreFixture.h"
#include "ImpressionQString.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Fixture on top of FenetreFixture. ouvre wires the calibration branch into the main window, opens
// the window from the graph menu, and routes the window's messages into erreurs_ so each test can
// count them.
class BrancheEtalonnage : public FenetreFixture {
protected:
    // The menu action is found by its visible text, so renaming that menu entry breaks this
    // lookup. If the action is missing, EXPECT_NE records the failure and trigger is skipped, but
    // the window is still fetched from etalonnage(fen).
    TFormEtalonnage& ouvre(TFormMain& fen)
    {
        brancheEtalonnage(fen);
        QAction* action = nullptr;
        for (QAction* a : fen.menuGraphe().actions())
            if (a->text() == QStringLiteral("Étalonnage…")) action = a;
        EXPECT_NE(action, nullptr);
        if (action != nullptr) action->trigger();
        TFormEtalonnage& f = etalonnage(fen);
        // Messages meant for the user land in erreurs_. The first test expects exactly one before
        // the instrument is ready and none afterwards.
        f.signale = [this](const QString& t) { erreurs_ << t; };
        return f;
    }
};

TEST_F(BrancheEtalonnage, mesureParLInstrumentEtLitLesCourbesConservees)
{
    TFormMain& fen = ouvreFenetre();
    TFormEtalonnage& f = ouvre(fen);
    EXPECT_TRUE(f.isVisible());
    // The second lookup must return the very window already shown. A new window on each call would
    // fail here.
    EXPECT_EQ(&etalonnage(fen), &f) << "one window, opened again";

    // Not connected: the reading cannot start, and the user is told.
    f.MesureInconnueBtn->click();
    // Nothing is registered yet, so the click produces one message and no reading. The list is
    // cleared so the later check for silence starts empty.
    ASSERT_EQ(erreurs_.size(), 1);
    erreurs_.clear();

    enregistreSpectre();
    laissePasser();
    barre().AddBtn->click();
    f.LambdaSE->setValue(550);
    f.MesureInconnueBtn->click();
    // The reading goes through the simulated instrument and does not finish inside click(), so the
    // test waits for the unknowns table to gain its row.
    ASSERT_TRUE(attendQue([&] { return f.Inconnues->rowCount() == 1; }));
    const double lue = f.serie().inconnues[0].absorbance;
    // The panel text is parsed with the default QLocale, the same way the main window formats it.
    // The 1e-3 tolerance allows for the rounding of that text.
    EXPECT_NEAR(lue, QLocale().toDouble(panneau().AbsEdit->text()), 1e-3) << "the value the main window shows";
    // The two most recent commands the simulator received, in this order: "w5500" just before "d".
    EXPECT_EQ(sim_.commandes().back(), "d");
    EXPECT_EQ(sim_.commandes()[sim_.commandes().size() - 2], "w5500");
    // The next step reads kept curves. Waiting for the measurement to be at rest keeps it from
    // overlapping the scan still in progress.
    EXPECT_TRUE(attendQue([this] { return mesure().auRepos(); }));

    f.ConserveesBtn->click();
    ASSERT_EQ(f.serie().etalons.size(), 1u);
    const Tdonnees& gardee = fen.graphe().listeDonnees.back();
    // The standard's absorbance must equal the kept curve interpolated at the window's 550, to
    // 1e-12, so it comes from the curve's own points. interpoleEn is dereferenced, so the test
    // expects a value to exist at 550.
    EXPECT_NEAR(f.serie().etalons[0].absorbance, *interpoleEn(gardee.X.data(), gardee.A.data(), gardee.nombre, 550),
                1e-12);
    EXPECT_EQ(f.serie().etalons[0].origine, gardee.nom) << "a kept scan is named after its time";
    EXPECT_TRUE(gardee.nom.startsWith(QStringLiteral("Spectre ")));
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
}

// The main window's report carries the calibration once its line is drawn:
// the line, then each unknown's concentration, as the window says them.
TEST_F(BrancheEtalonnage, leRapportPorteLEtalonnage)
{
    TFormMain& fen = ouvreFenetre();
    brancheEtalonnage(fen);
    TActionsRapport& rapport = fen.actionsRapport();
    ASSERT_TRUE(rapport.complements);
    EXPECT_TRUE(rapport.complements().empty()) << "no calibration window yet";
    TFormEtalonnage& f = etalonnage(fen);
    EXPECT_TRUE(rapport.complements().empty()) << "no line yet";
    TSerieEtalonnage& s = f.serie();
    s.lambda = 520;
    for (const auto& [c, a] : {std::pair{0.1, 0.21}, {0.2, 0.40}, {0.3, 0.61}}) s.ajouteEtalon({c, a, QStringLiteral("saisie")});
    s.ajouteInconnue({QStringLiteral("Soda"), 0.33});
    ASSERT_TRUE(s.etalonnage().droite.reussi);
    const std::vector<TSectionRapport> sections = rapport.complements();
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].titre, QStringLiteral("Étalonnage à 520 nm"));
    EXPECT_EQ(sections[0].lignes, (QStringList{s.texteDroite(), s.texteInconnue(0)}));
    EXPECT_TRUE(sections[0].lignes[1].startsWith(QStringLiteral("Soda : A = ")));
}

} // namespace
