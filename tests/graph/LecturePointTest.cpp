/*
 * Tests reading a point under the pointer. pointProche finds the nearest point among the current
 * curve, a plotted derivative and the kept curves, and texteLecture formats that point in a
 * locale. The fixture draws once in SetUp, so a test that changes the values redraws before
 * reading. In the first test, pointProche is called after garde with no redraw. The parameterised
 * cases build a TPointLu by hand and check only the formatting.
 */
#include "GrapheEssai.h"

#include "graph/LecturePoint.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// A spectrum drawn on a 540 x 499 surface, its current curve at 500, 510 …
// 600 nm, and one kept curve.
class LecturePoint : public ::testing::Test {
protected:
    void SetUp() override
    {
        configureSpectre(g);
        for (int k = 0; k <= 10; ++k) {
            // Index k holds λ = 500 + 10k and A = 1 + 0.1k, so index 3 is (530, 1.3), the point
            // the first test aims at.
            g.mondeX->valeur[k] = 500 + 10 * k;
            g.mondeAbs->valeur[k] = 1 + 0.1 * k;
            g.MondeTrans->valeur[k] = 50 - k;
        }
        g.nbrePoints = 11;
        dessineEcran(g, surface);
    }

    QPoint pixel(double x, double y) const
    {
        int xi = 0;
        int yi = 0;
        // Converts to pixels through the current ordinate world, so after a switch to MondeTrans
        // the y given must be a transmittance.
        g.WindowXY(x, y, *g.mondeY, xi, yi);
        return {xi, yi};
    }

    void garde(double x, double a)
    {
        Tdonnees c;
        c.X[0] = x;
        c.A[0] = a;
        c.T[0] = 10;
        // Each kept curve gets a single point. Its transmittance is filled too, though the tests
        // read only A.
        c.nombre = 1;
        g.listeDonnees.push_back(c);
    }

    Tgraphe g;
    TSurfaceEnregistreuse surface{{0, 0, 540, 499}};
};

TEST_F(LecturePoint, lePointLePlusProcheLaCouranteDAbord)
{
    const QPoint p = pixel(530, 1.3);
    // Two pixels right and three up from (530, 1.3) is still nearest to index 3 rather than to
    // index 2 or 4, which sit 10 nm away.
    TPointLu lu = pointProche(g, p.x() + 2, p.y() - 3);
    EXPECT_EQ(lu.courbe, TPointLu::courante);
    EXPECT_EQ(lu.indice, 3);
    EXPECT_EQ(lu.x, 530);

    garde(530, 1.3); // on the very same pixel: the current curve stays first
    lu = pointProche(g, p.x(), p.y());
    EXPECT_EQ(lu.courbe, TPointLu::courante);

    // 700 nm lies beyond the current curve's last point at 600 nm, so the kept point is nearer. It
    // belongs to the second kept curve and is expected as curve 1, with index 0, its only point.
    garde(700, 2.5); // nearer to the pointer than any current point
    const QPoint q = pixel(700, 2.5);
    lu = pointProche(g, q.x() + 1, q.y());
    EXPECT_EQ(lu.courbe, 1);
    EXPECT_EQ(lu.indice, 0);
    EXPECT_EQ(lu.y, 2.5);

    Tgraphe vide;
    configureSpectre(vide);
    // The empty graph is never drawn. No point is found and the reading text is empty.
    EXPECT_FALSE(pointProche(vide, 100, 100).trouve());
    EXPECT_EQ(texteLecture(vide, pointProche(vide, 100, 100)), QString());
}

TEST_F(LecturePoint, uneDeriveeTraceeSeLitAvecSonOrdre)
{
    // A parabola: its second derivative is 0.002 everywhere.
    for (int k = 0; k <= 10; ++k) g.mondeAbs->valeur[k] = 1 + 0.001 * (10 * k) * (10 * k);
    // With λ = 500 + 10k, A = 1 + 0.001(λ − 500)², whose second derivative is 0.002. The redraw
    // follows the new values and traceDer[2], and mondeDer[2] is read only after it.
    g.traceDer[2] = true;
    dessineEcran(g, surface);
    int xi = 0;
    int yi = 0;
    // Aims exactly at the second-derivative point at index 6, λ = 500 + 60 = 560, using that
    // derivative's own world for the ordinate.
    g.WindowXY(560, g.mondeDer[2]->valeur[6], *g.mondeDer[2], xi, yi);
    const TPointLu lu = pointProche(g, xi, yi);
    EXPECT_EQ(lu.ordre, 2);
    EXPECT_EQ(lu.indice, 6);
    EXPECT_EQ(texteLecture(g, lu, QLocale(QLocale::French, QLocale::France)),
              QStringLiteral("λ = 560 nm   d²A/dλ² = 0,002"));
}

struct CasTexte {
    const char* nom;
    bool cinetique;
    bool transmittance;
    double x;
    double y;
    QLocale::Language langue;
    const char* attendu;
};

class TexteLecture : public ::testing::TestWithParam<CasTexte> {};

TEST_P(TexteLecture, commeLeResteDuProgramme)
{
    const CasTexte& c = GetParam();
    Tgraphe g;
    if (c.cinetique) configureCinetique(g, 240);
    else configureSpectre(g);
    if (c.transmittance) g.mondeY = g.MondeTrans.get();
    // Built directly for the current curve, without any drawing, carrying the case's x and y.
    const TPointLu p{TPointLu::courante, 0, 0, c.x, c.y, 0, 0};
    // French goes with France and any other language with the United Kingdom, which gives the
    // decimal comma or point seen in the expected texts.
    const QLocale locale(c.langue, c.langue == QLocale::French ? QLocale::France : QLocale::UnitedKingdom);
    EXPECT_EQ(texteLecture(g, p, locale), QString::fromUtf8(c.attendu));
}

// Absorbance keeps three decimals (1.2344 → 1,234; 0.5 → 0,500) and transmittance one decimal in %
// (0.0316 → 3,2 %). A kinetics time is written h:m:s with its seconds: 4000 s = 1 h 6 min 40 s →
// 01:06:40.
INSTANTIATE_TEST_SUITE_P(
    Textes, TexteLecture,
    ::testing::Values(
        CasTexte{"absorbanceFrancais", false, false, 512, 1.2344, QLocale::French, "λ = 512 nm   A = 1,234"},
        CasTexte{"absorbanceAnglais", false, false, 512, 1.2344, QLocale::English, "λ = 512 nm   A = 1.234"},
        CasTexte{"demiNanometre", false, false, 512.5, 0.5, QLocale::French, "λ = 512,5 nm   A = 0,500"},
        // The transmittance is kept as a fraction and read in %.
        CasTexte{"transmittance", false, true, 600, 0.918, QLocale::French, "λ = 600 nm   T = 91,8 %"},
        CasTexte{"transmittanceFaible", false, true, 600, 0.0316, QLocale::French, "λ = 600 nm   T = 3,2 %"},
        CasTexte{"cinetique", true, false, 80, 0.8123, QLocale::French, "t = 00:01:20 (80 s)   A = 0,812"},
        CasTexte{"cinetiqueLongue", true, false, 4000, 1.5, QLocale::English,
                 "t = 01:06:40 (4000 s)   A = 1.500"}),
    [](const auto& info) { return std::string(info.param.nom); });

} // namespace
