/*
 * Wires the calibration window into the main window. brancheEtalonnage adds a menu action that
 * opens the single TFormEtalonnage and has the report's complements callback add the calibration
 * line and the unknowns' concentrations. etalonnage either finds that window among the main
 * window's children or builds it. When it builds it, it hooks its absorbance readings to a
 * TLectureAbsorbance over the main measurement, and its lookup of kept curves to the main graph.
 */
#include "app/BrancheEtalonnage.h"

#include "etalonnage/TFormEtalonnage.h"
#include "maths/Interpolation.h"
#include "mesure/TLectureAbsorbance.h"
#include "rapport/TActionsRapport.h"
#include "spectrum/TFormMain.h"

#include <QAction>
#include <QMenu>

namespace {

// Each kept curve that reaches the wavelength, with the name the legend gives it.
std::vector<std::pair<QString, double>> absorbancesA(const Tgraphe& g, int lambda)
{
    std::vector<std::pair<QString, double>> valeurs;
    for (std::size_t i = 0; i < g.listeDonnees.size(); ++i) {
        const Tdonnees& c = g.listeDonnees[i];
        // The points read are capped at tailleVecteur whatever nombre says; a curve for which
        // interpolation gives no value at lambda is left out of the list.
        const auto a = interpoleEn(c.X.data(), c.A.data(), std::min(c.nombre, tailleVecteur), lambda);
        if (a) valeurs.emplace_back(g.nomCourbe(static_cast<int>(i)), *a);
    }
    return valeurs;
}

// The calibration's line and the unknowns' concentrations, once the line is
// drawn; nothing before the window has been opened.
std::vector<TSectionRapport> resultatsEtalonnage(TFormMain& principale)
{
    auto* fenetre = principale.findChild<TFormEtalonnage*>();
    if (fenetre == nullptr) return {};
    const TSerieEtalonnage& serie = fenetre->serie();
    // A line whose fit has not succeeded adds no section to the report.
    if (!serie.etalonnage().droite.reussi) return {};
    QStringList lignes{serie.texteDroite()};
    for (std::size_t i = 0; i < serie.inconnues.size(); ++i) lignes << serie.texteInconnue(i);
    return {{QStringLiteral("Étalonnage à %1 nm").arg(serie.lambda), lignes}};
}

} // namespace

TFormEtalonnage& etalonnage(TFormMain& principale)
{
    // findChild keeps the window unique per main window: later calls return the one already built,
    // so its callbacks are set only once.
    if (auto* existante = principale.findChild<TFormEtalonnage*>()) return *existante;
    auto* fenetre = new TFormEtalonnage(&principale);
    // The reader is a child of the window and goes with it; the lambda keeps only its pointer.
    auto* lecture = new TLectureAbsorbance(principale.mesure(), fenetre);
    fenetre->mesure = [lecture](int lambda, TFormEtalonnage::TFinMesure fin) {
        return lecture->lance(lambda, std::move(fin));
    };
    fenetre->absorbancesConservees = [&principale](int lambda) { return absorbancesA(principale.graphe(), lambda); };
    fenetre->actualise();
    return *fenetre;
}

void brancheEtalonnage(TFormMain& principale)
{
    principale.actionsRapport().complements = [&principale] { return resultatsEtalonnage(principale); };
    QAction* action = principale.menuGraphe().addAction(QStringLiteral("Étalonnage…"));
    action->setToolTip(QStringLiteral("Droite d'étalonnage (loi de Beer-Lambert) et concentrations d'échantillons"));
    QObject::connect(action, &QAction::triggered, &principale, [&principale] {
        TFormEtalonnage& fenetre = etalonnage(principale);
        fenetre.show();
        fenetre.raise();
        fenetre.activateWindow();
    });
}
