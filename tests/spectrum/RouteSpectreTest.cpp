// The whole road of a spectrum through the real window and its widgets,
// against the simulated instrument on a pseudo-terminal.
#include "FenetreFixture.h"

#include "graph/Couleurs.h"
#include "graph/TLecteurGraphe.h"
#include "link/Commandes.h"
#include "sim/Balayage.h"
#include "sim/TModeleOptique.h"
#include "widgets/TGroupeRadio.h"
#include "widgets/TListeCoches.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

namespace {

// Pixels of this colour in the view as a person sees it.
int pixelsDeCouleur(QWidget& vue, const QColor& couleur)
{
    // The view is grabbed as it is painted and converted to one opaque 32-bit format, so each
    // pixel compares exactly against the colour; antialiased edge pixels of a nearby shade do not
    // count.
    const QImage image = vue.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == couleur) ++n;
    return n;
}

// Counts the wavelengths the simulated scan yields for a range in nm and a speed given as the
// 0-based radio index, converted the way the window converts them before sending.
int pointsAttendus(int debut, int fin, int vitesse)
{
    TReglageBalayage r;
    // Tenths of a nanometre: 500 nm gives 5000, as in the command "c6000,5000".
    r.debutDixiemes = debut * 10;
    r.finDixiemes = fin * 10;
    // The radio index starts at 0 and the instrument's speeds at 1: index 2 gives speed 3, as in
    // "a6000,5000,3".
    r.vitesse = vitesse + 1;
    return static_cast<int>(longueursOndeBalayage(r, parametreBalayage(fin - debut, vitesse)).size());
}

// Saves a picture of the whole window under the test output folder; the ASSERT ends the calling
// test if saving fails.
void enregistreCapture(QWidget& fenetre, const QString& nom)
{
    const QString chemin = fichierSortieEssais(nom);
    ASSERT_TRUE(fenetre.grab().save(chemin)) << chemin.toStdString();
}

// Derivative orders 1 to 3 sit at check items 0 to 2.
void cocheDerivee(TListeCoches& liste, int ordre)
{
    liste.coche(ordre - 1)->setChecked(true);
}

} // namespace

class RouteSpectre : public FenetreFixture {};

TEST_F(RouteSpectre, unSpectreArriveSurLeGrapheEtSeConserve)
{
    TFormMain& fen = ouvreFenetre();
    EXPECT_EQ(barre().ConnectBtn->text(), QStringLiteral("Connecter"));
    EXPECT_EQ(fen.statut(), QStringLiteral("Cliquer sur connecter"));

    connecte();
    EXPECT_EQ(barre().ConnectBtn->text(), QStringLiteral("Déconnecter"));
    EXPECT_TRUE(barre().BlancBtn->isEnabled());
    EXPECT_FALSE(barre().SpectreBtn->isEnabled());

    barre().BlancBtn->click();
    EXPECT_TRUE(mesure().BlancFait);
    EXPECT_TRUE(barre().SpectreBtn->isEnabled());
    // Counted before the scan, so the later comparison measures only the curve, not other parts
    // drawn in the same colour.
    const int avant = pixelsDeCouleur(fen.PaintBox1(), couleurCourbe);

    barre().SpectreBtn->click();
    // Waiting for the idle state alone is not enough; laissePasser then lets the pending repaint
    // run before the pixels are counted.
    ASSERT_TRUE(attendQue([this] { return mesure().etatSpectre == TEtatSpectre::esAttente; }));
    laissePasser();

    const int attendus = pointsAttendus(500, 600, 2);
    EXPECT_EQ(static_cast<int>(fen.graphe().nbrePoints), attendus);
    EXPECT_TRUE(fen.mesure().spectreFait);
    // The scan runs from the end of the range down to its start, so the first X is 600 and the
    // last is 500.
    EXPECT_DOUBLE_EQ(fen.graphe().mondeX->valeur[0], 600.0);
    EXPECT_DOUBLE_EQ(fen.graphe().mondeX->valeur[static_cast<std::size_t>(attendus - 1)], 500.0);
    EXPECT_TRUE(barre().SaveBtn->isEnabled());
    EXPECT_TRUE(barre().PrintBtn->isEnabled());
    EXPECT_EQ(fen.statut(), QStringLiteral("Cliquer sur sauver"));
    EXPECT_FALSE(liaison().estOccupe());
    EXPECT_GT(pixelsDeCouleur(fen.PaintBox1(), couleurCourbe), avant + 100)
        << "the curve must be visible in the window";
    // Blank, set-up, then start, each once and in this order; no other command is sent during the
    // whole route.
    EXPECT_EQ(sim_.commandes(), (std::vector<std::string>{"c6000,5000", "a6000,5000,3", "f200"}));

    // Kept once: the refresh that comes when the window is activated again
    // does not offer it a second time; the next curve can be kept.
    barre().AddBtn->click();
    EXPECT_FALSE(barre().AddBtn->isEnabled());
    EXPECT_EQ(fen.graphe().listeDonnees.size(), 1u);
    // Called directly to stand for the refresh that follows a reactivation of the window.
    fen.setBoutons();
    EXPECT_FALSE(barre().AddBtn->isEnabled());
    barre().SpectreBtn->click();
    ASSERT_TRUE(attendQue([this] { return mesure().etatSpectre == TEtatSpectre::esAttente; }));
    laissePasser();
    EXPECT_TRUE(barre().AddBtn->isEnabled());
    barre().AddBtn->click();
    EXPECT_EQ(fen.graphe().listeDonnees.size(), 2u);
}

// After a scan of the simulated sample's band near 520 nm: pointing at its
// top reads λmax within the scan's step, the peak search finds it there, and
// a zoom holds through the next scan until a double click.
TEST_F(RouteSpectre, lesValeursSeLisentSurLeGraphe)
{
    TFormMain& fen = ouvreFenetre();
    connecte();
    barre().BlancBtn->click();
    barre().SpectreBtn->click();
    ASSERT_TRUE(attendQue([this] { return mesure().etatSpectre == TEtatSpectre::esAttente; }));
    laissePasser();
    const Tgraphe& g = fen.graphe();
    ASSERT_GT(g.nbrePoints, 10);
    // The step between the first two points is the tolerance for every λ read below.
    const double pas = std::abs(g.mondeX->valeur[0] - g.mondeX->valeur[1]);
    // Brute-force search of the model's maximum in 0.01 nm steps over the scanned 500 to 600 nm.
    double lambdaMax = 500;
    for (double l = 500; l <= 600; l += 0.01)
        if (TModeleOptique::absorbanceEchantillon(l) > TModeleOptique::absorbanceEchantillon(lambdaMax)) lambdaMax = l;

    auto* lecteur = fen.PaintBox1().findChild<TLecteurGraphe*>();
    ASSERT_NE(lecteur, nullptr);
    const std::vector<TPic>& pics = lecteur->picsGraphe().pics();
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_NEAR(pics[0].x, lambdaMax, pas);

    // Over the whole frame a pixel is nearly 2 nm: zoomed on the band, the
    // pointer reads its top within the step.
    fen.PaintBox1().grab();
    const double aMax = TModeleOptique::absorbanceEchantillon(lambdaMax);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Corners of a 30 nm wide box centred on λmax, from 0.1 above the top down to 0.3 below it.
    g.WindowXY(lambdaMax - 15, aMax + 0.1, *g.mondeY, x0, y0);
    g.WindowXY(lambdaMax + 15, aMax - 0.3, *g.mondeY, x1, y1);
    lecteur->zoomeSur(QRect(QPoint(x0, y0), QPoint(x1, y1)));
    ASSERT_TRUE(g.zoom.has_value());
    // A copy, so the zoom after the next scan can be compared with this one.
    const TZoom zoom = *g.zoom;
    // Repainted with the zoom so the pointer's pixel below is computed in the zoomed frame.
    fen.PaintBox1().grab();
    int xi = 0, yi = 0;
    g.WindowXY(lambdaMax, aMax, *g.mondeY, xi, yi);
    QTest::mouseMove(&fen.PaintBox1(), QPoint(xi, yi));
    ASSERT_TRUE(lecteur->visible());
    EXPECT_NEAR(lecteur->point().x, lambdaMax, pas);
    EXPECT_TRUE(lecteur->texte().startsWith(QStringLiteral("λ = "))) << lecteur->texte().toStdString();

    // Refreshes the buttons before the second scan, as a reactivation would.
    fen.setBoutons();
    barre().SpectreBtn->click();
    ASSERT_TRUE(attendQue([this] { return mesure().etatSpectre == TEtatSpectre::esAttente; }));
    laissePasser();
    ASSERT_TRUE(g.zoom.has_value()) << "a new scan keeps the user's view";
    EXPECT_EQ(g.zoom->xMin, zoom.xMin);
    // The double click, not the new scan, is what clears the zoom.
    QTest::mouseDClick(&fen.PaintBox1(), Qt::LeftButton, Qt::NoModifier, QPoint(xi, yi));
    EXPECT_FALSE(g.zoom.has_value());
}

TEST_F(RouteSpectre, deriveesOrdonneeChoixEtImpression)
{
    TFormMain& fen = ouvreFenetre();
    enregistreSpectre();
    barre().AddBtn->click();
    // The window as it first shows a spectrum: the software centres' picture.
    enregistreCapture(fen, QStringLiteral("fenetre-absorbance.png"));

    for (int ordre = 1; ordre <= 3; ++ordre) cocheDerivee(*panneau().AffDeriveeCB, ordre);
    EXPECT_TRUE(fen.graphe().traceDer[1] && fen.graphe().traceDer[2] && fen.graphe().traceDer[3]);
    // couleurs[1] is the first derivative's colour; more than 50 pixels means it is really drawn,
    // not only flagged.
    EXPECT_GT(pixelsDeCouleur(fen.PaintBox1(), couleurs[1]), 50) << "first derivative drawn";
    enregistreCapture(fen, QStringLiteral("fenetre-absorbance-derivees.png"));

    panneau().YRG->bouton(1)->click();
    EXPECT_EQ(fen.graphe().mondeY, fen.graphe().MondeTrans.get());
    // The transmittance is read in %, as the axis is labelled.
    auto* lecteur = fen.PaintBox1().findChild<TLecteurGraphe*>();
    ASSERT_NE(lecteur, nullptr);
    // Home moves the reader to the first point; its index picks the absorbance A, and T =
    // 100·10^(−A), so A = 1 reads "T = 10.0 %" (decimal sign from the locale).
    fen.PaintBox1().grab();
    ASSERT_TRUE(lecteur->deplace(Qt::Key_Home));
    const double t = 100 * std::pow(10.0, -fen.graphe().mondeAbs->valeur[static_cast<std::size_t>(lecteur->point().indice)]);
    EXPECT_TRUE(lecteur->texte().endsWith(QStringLiteral("T = %1 %").arg(QLocale().toString(t, 'f', 1))))
        << lecteur->texte().toStdString();
    for (int ordre = 1; ordre <= 3; ++ordre)
        panneau().AffDeriveeCB->coche(ordre - 1)->setChecked(false);
    enregistreCapture(fen, QStringLiteral("fenetre-transmittance.png"));
    panneau().YRG->bouton(0)->click();
    EXPECT_EQ(fen.graphe().mondeY, fen.graphe().mondeAbs.get());

    // Printing goes to the fixture's PDF file; more than 1000 bytes and no reported error show a
    // page was produced.
    barre().PrintBtn->click();
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
    EXPECT_GT(QFileInfo(pdf_).size(), 1000);
}

TEST_F(RouteSpectre, clicDroitChoisitUneCourbeEtLeMenuLaSupprime)
{
    TFormMain& fen = ouvreFenetre();
    enregistreSpectre();
    barre().AddBtn->click();
    // Painted now so WindowXY maps the kept curve's point 50 onto the picture the clicks land on.
    fen.PaintBox1().repaint();
    Tgraphe& g = fen.graphe();
    int x = 0;
    int y = 0;
    g.WindowXY(g.listeDonnees[0].X[50], g.listeDonnees[0].A[50], *g.mondeY, x, y);

    // Far from every curve: nothing picked, the item deletes nothing.
    QTest::mouseClick(&fen.PaintBox1(), Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(fen.courbeProche, -1);
    // The right click opened the menu; it is hidden and the item triggered directly, as the menu
    // would.
    fen.GrapheMenu().hide();
    fen.DeleteCourbeItem().trigger();
    EXPECT_EQ(g.listeDonnees.size(), 1u);

    QTest::mouseClick(&fen.PaintBox1(), Qt::LeftButton, {}, QPoint(x, y));
    EXPECT_EQ(fen.courbeProche, -1) << "only the right button picks";
    QTest::mouseClick(&fen.PaintBox1(), Qt::RightButton, {}, QPoint(x, y));
    // Index 0 is the one kept curve, now chosen as the nearest.
    EXPECT_EQ(fen.courbeProche, 0);
    EXPECT_TRUE(fen.GrapheMenu().isVisible());
    EXPECT_EQ(fen.DeleteCourbeItem().text(), QStringLiteral("Suppr. la courbe"));
    fen.DeleteCourbeItem().trigger();
    // Deleting the chosen curve empties the list.
    EXPECT_TRUE(g.listeDonnees.empty());
}
