/*
 * Tests where and how the legend of kept curves is drawn. The corner cases draw a spectrum with
 * one kept curve and sort the rectangle returned by coinLegende into one of four corners of the
 * curve area. The other tests read the drawn texts and lines. They check that the legend names
 * each kept curve, that it adds no line in the curves' colours, that legende hides it, and that a
 * reference's long name is cut.
 */
#include "GrapheEssai.h"

#include "graph/Couleurs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 540 x 499 spectrum; a kept curve whose points are put in the corners
// the case names.
struct CasCoin {
    const char* nom;
    std::vector<std::pair<double, double>> points; // (λ, A), the last ones last
    int attendu;                                    // 0 top right, 1 top left, 2 bottom right, 3 bottom left
};

class CoinLegende : public ::testing::TestWithParam<CasCoin> {};

TEST_P(CoinLegende, leCoinLeMoinsCharge)
{
    const CasCoin& c = GetParam();
    Tgraphe g;
    configureSpectre(g);
    Tdonnees d;
    for (const auto& [x, a] : c.points) {
        d.X[static_cast<std::size_t>(d.nombre)] = x;
        d.A[static_cast<std::size_t>(d.nombre)] = a;
        ++d.nombre;
    }
    g.listeDonnees.push_back(d);
    TSurfaceEnregistreuse s({0, 0, 540, 499});
    // The drawing comes first, and LimiteCourbe is read only after it, for this 540 × 499 surface.
    dessineEcran(g, s);
    const TRectangle r = g.coinLegende(100, 40);
    const TRectangle& z = g.LimiteCourbe;
    // The legend counts as right when its right edge passes the curve area's middle, and as top
    // when its top edge is above the middle. Right and top give 0 + 0 = 0; left and bottom give 2
    // + 1 = 3.
    const bool droite = r.Right > (z.Left + z.Right) / 2;
    const bool haut = r.Top < (z.Top + z.Bottom) / 2;
    const int coin = (haut ? 0 : 2) + (droite ? 0 : 1);
    EXPECT_EQ(coin, c.attendu);
}

std::vector<std::pair<double, double>> ligne(double x0, double a0, double x1, double a1, int n)
{
    std::vector<std::pair<double, double>> p;
    // Gives n evenly spaced points from (x0, a0) to (x1, a1), both ends included. n must be at
    // least 2, since the step divides by n − 1. With 50 points from 400 to 800 nm the step is 400
    // / 49 ≈ 8.16 nm.
    for (int k = 0; k < n; ++k) p.emplace_back(x0 + (x1 - x0) * k / (n - 1), a0 + (a1 - a0) * k / (n - 1));
    return p;
}

// A flat line at A = 1.5 expects the top right. The rising line ends in the top right and expects
// the top left. 100 points top left, followed by a last 5 top right, expect the bottom right.
INSTANTIATE_TEST_SUITE_P(
    Coins, CoinLegende,
    ::testing::Values(CasCoin{"rienDansLesCoins", ligne(400, 1.5, 800, 1.5, 50), 0},
                      // A rising curve ends top right, where the user looks.
                      CasCoin{"finEnHautADroite", ligne(250, 0.1, 1090, 2.95, 200), 1},
                      // Many old points top left, the last ones top right.
                      CasCoin{"finPlutotQueNombre",
                              [] {
                                  auto p = ligne(200, 2.95, 300, 2.95, 100);
                                  auto fin = ligne(1050, 2.95, 1090, 2.95, 5);
                                  p.insert(p.end(), fin.begin(), fin.end());
                                  return p;
                              }(),
                              2}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Legende, nommeChaqueCouleurEtSeMasque)
{
    Tgraphe g;
    configureSpectre(g);
    for (int i = 0; i < 3; ++i) {
        Tdonnees d;
        d.X[0] = 400;
        d.X[1] = 600;
        // The curves sit at A = 0.5, 1.5 and 2.5, each of two points, so each draws exactly one
        // line in its couleurConservee colour.
        d.A[0] = d.A[1] = 0.5 + i;
        d.nombre = 2;
        g.listeDonnees.push_back(d);
    }
    TSurfaceEnregistreuse s({0, 0, 540, 499});
    dessineEcran(g, s);
    const QStringList t = textes(s);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(t.contains(QStringLiteral("Courbe %1").arg(i))) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lignesDeCouleur(s, couleurConservee(i)).size(), 1u) << "the legend adds no line of the curve's colour";

    // With legende off, the graph is drawn on a fresh surface so that no earlier texts remain.
    g.legende = false;
    TSurfaceEnregistreuse sans({0, 0, 540, 499});
    dessineEcran(g, sans);
    EXPECT_FALSE(textes(sans).contains(QStringLiteral("Courbe 1")));

    Tgraphe seule;
    configureSpectre(seule);
    TSurfaceEnregistreuse vide({0, 0, 540, 499});
    dessineEcran(seule, vide);
    EXPECT_FALSE(textes(vide).contains(QStringLiteral("Courbe 1"))) << "no kept curve, no legend";
}

TEST(Legende, uneCourbeOuverteDepuisUnFichierPorteSonNom)
{
    Tgraphe g;
    configureSpectre(g);
    Tdonnees gardee;
    gardee.X[0] = 400;
    gardee.X[1] = 600;
    gardee.nombre = 2;
    g.listeDonnees.push_back(gardee);
    // The reference is a named copy of the kept curve, added through AjouteReference rather than
    // listeDonnees. The unnamed kept curve still shows as Courbe 1.
    Tdonnees reference = gardee;
    reference.nom = QStringLiteral("permanganate de potassium, solution de référence 0,1 mol/L");
    g.AjouteReference(reference);
    TSurfaceEnregistreuse s({0, 0, 540, 499});
    dessineEcran(g, s);
    const QStringList t = textes(s);
    // The expected cut keeps the name's first 51 characters, ending with "0,", followed by an
    // ellipsis.
    EXPECT_TRUE(t.contains(QStringLiteral("Courbe 1")));
    // A long name is cut, so that the legend never covers the graph.
    EXPECT_TRUE(t.contains(QStringLiteral("permanganate de potassium, solution de référence 0,…")))
        << t.join(u'|').toStdString();
}

} // namespace
