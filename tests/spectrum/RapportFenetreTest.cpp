// "Rapport…" of the main window after a scan against the simulated
// instrument: the settings its fields hold, the peaks marked on screen on the
// page's graph and in its table, the kept curve by its name.
#include "FenetreFixture.h"
#include "TextePdf.h"

#include "common/ArrondiErreur.h"
#include "graph/OperationsGraphe.h"
#include "graph/TLecteurGraphe.h"
#include "rapport/TActionsRapport.h"

#include <QAction>
#include <QMenu>

namespace {

// Runs against the simulated instrument that the fixture opens for each test.
class RapportFenetre : public FenetreFixture {};

TEST_F(RapportFenetre, spectreReglagesPicsEtCourbes)
{
    // The range and speed written here are what the report's settings line must repeat: 400 to 700
    // nm, with speed 1 shown as "rapide".
    ecritIni(sectionPorts() + "[Lambda]\nDebut=400\nFin=700\n[Vitesse]\nValeur=1\n");
    TFormMain& fen = ouvreFenetre();
    enregistreSpectre();
    // Keeps the scanned curve, so its full name at index 0 can be looked for in the report.
    barre().AddBtn->click();
    // The peaks are turned on through the menu item with the text "Pics", so renaming that item
    // would leave pics.actifs false.
    for (QAction* a : fen.GrapheMenu().actions())
        if (a->text() == QStringLiteral("Pics")) a->trigger();
    TPicsGraphe& pics = fen.PaintBox1().findChild<TLecteurGraphe*>()->picsGraphe();
    ASSERT_TRUE(pics.actifs);

    TActionsRapport& a = fen.actionsRapport();
    const QString pdf = fichierSortieEssais(QStringLiteral("rapport-fenetre-spectre.pdf"));
    QFile::remove(pdf);
    int dialogues = 0;
    // Stands in for the report dialog and records that it was called. It answers with a title, an
    // operator, a sample and an empty fourth field, and asks for a PDF.
    a.dialogue = [&dialogues](QWidget*, const TDemandeRapport&) {
        ++dialogues;
        return std::optional<TDemandeRapport>({{QStringLiteral("Spectre du colorant"), QStringLiteral("Irène"),
                                                QStringLiteral("Solution A"), {}},
                                               TDestinationRapport::pdf});
    };
    // Stands in for the file chooser, so the PDF goes to the test output path. That file is
    // removed beforehand so an older one cannot pass.
    a.fichierPdf = [&pdf](QWidget*, const QString&) { return pdf; };
    a.RapportItem->trigger();
    // The dialog is only reached after the trigger returns, so the test waits for it before
    // checking errors and status.
    ASSERT_TRUE(attendQue([&dialogues] { return dialogues > 0; }));
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
    EXPECT_EQ(fen.statut(), QStringLiteral("Rapport enregistré : %1").arg(pdf));

    const QString texte = textePdf(pdf);
    ASSERT_FALSE(texte.isEmpty()) << "pdftotext (poppler-utils, scripts/setup) read nothing";
    QStringList attendus{QStringLiteral("Spectre du colorant"), QStringLiteral("Opérateur : Irène"),
                         QStringLiteral("Échantillon : Solution A"),
                         QStringLiteral("Domaine : 400 à 700 nm ; Vitesse : rapide ; Blanc : 400 à 700 nm"),
                         QStringLiteral("Pics de la courbe courante"),
                         nomCompletCourbe(fen.graphe(), 0) + QStringLiteral(" : ")};
    ASSERT_FALSE(pics.pics().empty()) << "the sample's bands";
    // Each peak is looked for twice: in the table as wavelength and height, and as its "nm" label
    // on the page's graph.
    for (const TPic& pic : pics.pics())
        attendus << nombreFixe(pic.x, 1) + u' ' + nombreFixe(pic.y, 3) << nombreFixe(pic.x, 1) + QStringLiteral(" nm");
    for (const QString& t : attendus) EXPECT_TRUE(texte.contains(t)) << t.toStdString() << "\n in: " << texte.toStdString();
}

} // namespace
