/*
 * Checks TVueGraphe, the widget that paints a Tgraphe: the first paint sizes the graph to the
 * widget, a point traced during a scan reaches the screen without a full redraw, the focus frame
 * comes and goes, and printing, resizing or destroying the view keeps g.canvas pointing at the
 * view's surface or at nothing. Each test starts from a 540 × 499 view painted once.
 */
#include "GrapheEssai.h"
#include "SortieEssais.h"

#include "graph/TServicesImpression.h"
#include "graph/TVueGraphe.h"

#include <QPrinter>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QRgb marine = qRgb(0, 0, 128);

// Looks at the 3 × 3 pixels around p, so a segment one pixel off the computed midpoint still
// counts.
bool encreMarineAutourDe(const QImage& image, QPoint p)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixel(p + QPoint(dx, dy)) == marine) return true;
    return false;
}

class VueGraphe : public ::testing::Test {
protected:
    void SetUp() override
    {
        configureSpectre(g);
        vue = std::make_unique<TVueGraphe>(g);
        vue->resize(540, 499);
        // Layout is done while painting, so the graph's sizes exist only after this grab.
        vue->grab();  // the first paint lays the graph out
    }

    // A new point 1 during a scan: stored, drawn, not yet counted.
    QPoint nouveauSegment()
    {
        g.mondeX->valeur[0] = 400;
        g.mondeAbs->valeur[0] = 1;
        g.mondeX->valeur[1] = 700;
        g.mondeAbs->valeur[1] = 2;
        // Draws just the segment from point 0 to point 1 onto the canvas.
        g.TraceUnPoint(1);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        g.WindowXY(400, 1, *g.mondeY, x0, y0);
        g.WindowXY(700, 2, *g.mondeY, x1, y1);
        return {(x0 + x1) / 2, (y0 + y1) / 2};
    }

    Tgraphe g;
    std::unique_ptr<TVueGraphe> vue;
};

// Reached with the keyboard, the view shows a focus frame as the style draws
// it for Qt's own controls, and loses it with the focus.
TEST_F(VueGraphe, leFocusSeVoit)
{
    QWidget fenetre;
    QWidget autre(&fenetre);
    autre.setFocusPolicy(Qt::StrongFocus);
    vue->setParent(&fenetre);
    vue->setFocusPolicy(Qt::StrongFocus);
    fenetre.resize(540, 499);
    fenetre.show();
    fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    autre.setFocus();
    const QImage sans = vue->grab().toImage();
    QTest::keyClick(&autre, Qt::Key_Tab);
    ASSERT_TRUE(vue->hasFocus());
    const QImage avec = vue->grab().toImage();
    vue->grab().save(fichierSortieEssais(QStringLiteral("graphe-focus.png")));
    // Only rows 0–2 and the last three are compared: more changed pixels than one row's width
    // means a frame along both edges.
    int bord = 0;
    for (int x = 0; x < avec.width(); ++x)
        for (int y : {0, 1, 2, avec.height() - 3, avec.height() - 2, avec.height() - 1})
            if (avec.pixel(x, y) != sans.pixel(x, y)) ++bord;
    EXPECT_GT(bord, avec.width()) << "a frame along the top and bottom edges";
    int dedans = 0;
    for (int x = 10; x < avec.width() - 10; ++x)
        if (avec.pixel(x, avec.height() / 2) != sans.pixel(x, avec.height() / 2)) ++dedans;
    EXPECT_EQ(dedans, 0) << "only a frame: the curves are not covered";
    autre.setFocus();
    EXPECT_EQ(vue->grab().toImage(), sans);
    // Detached before the stack window is destroyed, as a Qt parent deletes its children and this
    // view belongs to the unique_ptr.
    vue->setParent(nullptr);
}

TEST_F(VueGraphe, premierDessinALaTailleDeLaVue)
{
    EXPECT_EQ(g.canvas, &vue->surface());
    // Two more than the widget's width, as 300 gives 302 below.
    EXPECT_EQ(g.largeurEcran, 542);
    EXPECT_EQ(g.LimiteCourbe, (TRectangle{45, 5, 535, 469}));
    const QImage ecran = vue->grab().toImage();
    EXPECT_EQ(ecran.pixel(45, 300), qRgb(0, 0, 0));  // ordinate axis
    EXPECT_EQ(ecran.pixel(300, 200), qRgb(255, 255, 255));
}

TEST_F(VueGraphe, unNouveauPointSeVoitSansRedessinerLeGraphe)
{
    const QPoint milieu = nouveauSegment();
    EXPECT_TRUE(encreMarineAutourDe(vue->surface().image(), milieu));
    // nbrePoints is still 0: a full drawing would wipe the segment out.
    EXPECT_TRUE(encreMarineAutourDe(vue->grab().toImage(), milieu));
    vue->redessine();
    EXPECT_FALSE(encreMarineAutourDe(vue->grab().toImage(), milieu));
}

TEST_F(VueGraphe, apresUneImpressionLesPointsVontALaVue)
{
    QTemporaryDir dossier;
    TServicesImpression services;
    // Confirmation is accepted without a dialog and the printer writes a PDF into the temporary
    // folder.
    services.confirme = [] { return true; };
    services.imprimante = [&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(dossier.filePath(QStringLiteral("vue.pdf")));
        return p;
    };
    ASSERT_TRUE(g.Imprime(services));
    // Printing hands the canvas back to the view's surface, so later points still reach the
    // screen.
    EXPECT_EQ(g.canvas, &vue->surface());
    const QPoint milieu = nouveauSegment();
    EXPECT_TRUE(encreMarineAutourDe(vue->grab().toImage(), milieu));
}

TEST_F(VueGraphe, redimensionnerRelaitLaMiseEnPage)
{
    vue->resize(300, 200);
    vue->grab();
    EXPECT_EQ(g.largeurEcran, 302);
    EXPECT_EQ(g.LimiteFenetre, (TRectangle{0, 0, 300, 200}));
    vue->resize(2, 2);  // a window shrunk to almost nothing
    vue->grab();
    EXPECT_EQ(g.LimiteFenetre, (TRectangle{0, 0, 2, 2}));
    g.mondeX->valeur[1] = 500;
    g.TraceUnPoint(1);
}

TEST_F(VueGraphe, laVueDetruiteLeGrapheNeDessinePlus)
{
    vue.reset();
    // Destroying the view clears the canvas; the trace below has nowhere to draw and need only
    // return.
    EXPECT_EQ(g.canvas, nullptr);
    g.mondeX->valeur[1] = 500;
    g.TraceUnPoint(1);
}

}  // namespace
