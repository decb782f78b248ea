// Least-squares fits: exact data, data with a known fit computed elsewhere,
// and data that cannot be fitted.
#include "maths/Ajustements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Quiet NaN for the refusal case pasUnNombre, where one absorbance among four must make the fit
// refuse rather than carry the NaN into its sums.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The reference values below come from tests/maths/donnees/
// references_ajustements.py, which computes them without GSL (the line in
// exact rational arithmetic; the decay by variable projection and a
// golden-section search on k).
const std::vector<double> xDroite{0.1, 0.2, 0.4, 0.6, 0.8};
// Index-matched with xDroite. The exact-arithmetic references in commeLeCalculExact hold only for
// these five pairs, so changing any value means recomputing every expected number there.
const std::vector<double> yDroite{0.122, 0.241, 0.489, 0.718, 0.975};

// Times 0, pas, 2·pas, … for n points. temps(61, 5) gives 0 to 300 s, so index i holds time 5i and
// index 20 holds 100 s. Zero or negative n gives an empty vector.
std::vector<double> temps(int n, double pas)
{
    std::vector<double> t;
    for (int i = 0; i < n; ++i) t.push_back(pas * i);
    return t;
}

// The first-order decay of the reference script, with its fixed noise.
std::vector<double> decroissanceBruitee(const std::vector<double>& t)
{
    // The noise is a fixed sine of the index with amplitude 0.002, so the reference script can
    // reproduce it. The underlying curve has ainf = 0.031, a0 = 0.031 + 0.781 = 0.812 and k =
    // 0.0154, and the fitted values are expected close to these.
    std::vector<double> a;
    for (std::size_t i = 0; i < t.size(); ++i)
        a.push_back(0.031 + 0.781 * std::exp(-0.0154 * t[i]) + 0.002 * std::sin(1.7 * static_cast<double>(i) + 0.3));
    return a;
}

// parametres[0] is the slope and parametres[1] the intercept, each with its standard error at the
// same index. The last residual is y minus the line at x = 0.8: 0.975 − (0.970488 − 0.000506) ≈
// 0.00502.
TEST(AjusteDroite, commeLeCalculExact)
{
    const TAjustement d = ajusteDroite(xDroite, yDroite);
    ASSERT_TRUE(d.reussi) << d.raison;
    EXPECT_NEAR(d.parametres[0], 1.21310975609756, 1e-12);
    EXPECT_NEAR(d.erreurs[0], 0.0116533627156198, 1e-12);
    EXPECT_NEAR(d.parametres[1], -0.00050609756097561, 1e-12);
    EXPECT_NEAR(d.erreurs[1], 0.00573269646368921, 1e-12);
    EXPECT_NEAR(d.r2, 0.99972323996276, 1e-12);
    ASSERT_EQ(d.residus.size(), 5u);
    EXPECT_NEAR(d.residus[4], 0.975 - (1.21310975609756 * 0.8 - 0.00050609756097561), 1e-12);
}

TEST(AjusteDroite, exacteParLOrigineEtPonderee)
{
    const std::vector<double> x{1, 2, 3, 4};
    const std::vector<double> y{2, 4, 6, 8};
    // The first field, true, fits through the origin, leaving a single parameter; the second
    // points to weights, with nullptr for none. Exact data y = 2x must give slope 2, zero error
    // and r2 exactly 1.
    const TAjustement origine = ajusteDroite(x, y, {true, nullptr});
    ASSERT_TRUE(origine.reussi);
    ASSERT_EQ(origine.parametres.size(), 1u);
    EXPECT_DOUBLE_EQ(origine.parametres[0], 2);
    EXPECT_NEAR(origine.erreurs[0], 0, 1e-12);
    EXPECT_DOUBLE_EQ(origine.r2, 1);
    // Weights count by their ratios only: twice every weight, the same fit.
    const TAjustement p1 = ajusteDroite(xDroite, yDroite, {false, nullptr});
    const std::vector<double> w1{1, 1, 2, 2, 4};
    const std::vector<double> w2{2, 2, 4, 4, 8};
    const TAjustement a = ajusteDroite(xDroite, yDroite, {false, &w1});
    const TAjustement b = ajusteDroite(xDroite, yDroite, {false, &w2});
    ASSERT_TRUE(a.reussi && b.reussi);
    EXPECT_NEAR(a.parametres[0], b.parametres[0], 1e-12);
    EXPECT_NEAR(a.erreurs[0], b.erreurs[0], 1e-12);
    EXPECT_NE(a.parametres[0], p1.parametres[0]) << "the weights change the line";
}

TEST(AjusteCinetique, decroissanceExacteRetrouvee)
{
    const std::vector<double> t = temps(61, 5);
    struct Cas {
        TModeleCinetique m;
        double a0, ainf, k;
    };
    // Each model's data come from its own closed form without noise: exponential for ordre1, 1/(1
    // + k·t) for ordre2. The fit must return a0, ainf and k in that order within 1e-8.
    for (const Cas c : {Cas{TModeleCinetique::ordre1, 0.812, 0.031, 0.0154},
                        Cas{TModeleCinetique::ordre2, 1.2, 0.1, 0.02}}) {
        std::vector<double> a;
        for (const double ti : t)
            a.push_back(c.m == TModeleCinetique::ordre1 ? c.ainf + (c.a0 - c.ainf) * std::exp(-c.k * ti)
                                                        : c.ainf + (c.a0 - c.ainf) / (1 + c.k * ti));
        const TAjustementCinetique r = ajusteCinetique(t, a, c.m);
        ASSERT_TRUE(r.reussi) << r.raison;
        EXPECT_TRUE(r.converge);
        EXPECT_NEAR(r.parametres[0], c.a0, 1e-8);
        EXPECT_NEAR(r.parametres[1], c.ainf, 1e-8);
        EXPECT_NEAR(r.parametres[2], c.k, 1e-9);
        EXPECT_NEAR(r.r2, 1, 1e-12);
        // t[20] = 5 × 20 = 100, so the model evaluated at 100 s must give back the 21st data
        // point.
        EXPECT_NEAR(valeurModele(r, 100), a[20], 1e-9);
    }
}

TEST(AjusteCinetique, premierOrdreCommeLeCalculIndependant)
{
    const std::vector<double> t = temps(31, 5);
    // These are 31 noisy points from 0 to 150 s. The expected half-life is ln 2 / k ≈ 0.6931 /
    // 0.015432 ≈ 44.9 s. Its error is propagated relatively from k's: σ(t½) = t½ · σk / k.
    const TAjustementCinetique r = ajusteCinetique(t, decroissanceBruitee(t), TModeleCinetique::ordre1);
    ASSERT_TRUE(r.reussi) << r.raison;
    EXPECT_NEAR(r.parametres[0], 0.812486714352, 1e-8);
    EXPECT_NEAR(r.parametres[1], 0.0315375593662, 1e-8);
    EXPECT_NEAR(r.parametres[2], 0.0154324238309, 1e-9);
    EXPECT_NEAR(r.erreurs[0], 0.00091201, 1e-7);
    EXPECT_NEAR(r.erreurs[1], 0.00143992, 1e-7);
    EXPECT_NEAR(r.erreurs[2], 7.39741e-05, 1e-9);
    EXPECT_NEAR(r.ecartType, 0.00147647289615, 1e-10);
    EXPECT_NEAR(r.demiVie, std::log(2.0) / 0.0154324238309, 1e-6);
    EXPECT_NEAR(r.erreurDemiVie, r.demiVie * 7.39741e-05 / 0.0154324238309, 1e-4);
    EXPECT_EQ(r.points, 31);
}

TEST(AjusteCinetique, fenetreEtVitesseInitiale)
{
    const std::vector<double> t = temps(31, 5);
    const std::vector<double> a = decroissanceBruitee(t);
    // The last two arguments bound the time window, and both ends are inclusive. With times taken
    // in seconds, the per-minute slope is 60 times the slope that ajusteDroite gives over the same
    // points.
    const TAjustementCinetique r = ajusteCinetique(t, a, TModeleCinetique::vitesseInitiale, 0, 20);
    ASSERT_TRUE(r.reussi) << r.raison;
    EXPECT_EQ(r.points, 5) << "0, 5, 10, 15 and 20 s";
    // The same line as ajusteDroite over those points, its slope per minute.
    const TAjustement d = ajusteDroite({0, 5, 10, 15, 20}, {a[0], a[1], a[2], a[3], a[4]});
    EXPECT_NEAR(r.parametres[1], 60 * d.parametres[0], 1e-12);
    EXPECT_NEAR(r.erreurs[1], 60 * d.erreurs[0], 1e-12);
    EXPECT_LT(r.parametres[1], 0) << "the absorbance falls";
}

TEST(AjusteCinetique, automatiqueChoisitLeModeleDesDonnees)
{
    // Three 61-point sets, each with small deterministic sine noise: an exponential decay, a
    // straight line and a hyperbola. automatique must name ordre1, ordre0 and ordre2 for them in
    // turn.
    const std::vector<double> t = temps(61, 5);
    EXPECT_EQ(ajusteCinetique(t, decroissanceBruitee(t), TModeleCinetique::automatique).modele,
              TModeleCinetique::ordre1);
    std::vector<double> droite;
    for (std::size_t i = 0; i < t.size(); ++i)
        droite.push_back(0.9 - 0.001 * t[i] + 0.001 * std::sin(2.3 * static_cast<double>(i)));
    EXPECT_EQ(ajusteCinetique(t, droite, TModeleCinetique::automatique).modele, TModeleCinetique::ordre0);
    std::vector<double> second;
    for (std::size_t i = 0; i < t.size(); ++i)
        second.push_back(0.1 + 1.1 / (1 + 0.02 * t[i]) + 0.001 * std::sin(2.3 * static_cast<double>(i)));
    EXPECT_EQ(ajusteCinetique(t, second, TModeleCinetique::automatique).modele, TModeleCinetique::ordre2);
}

// A single input the fit must refuse, with the exact reason text expected. nom also becomes the
// generated test's name, so it must be a valid identifier.
struct CasRefus {
    const char* nom;
    std::vector<double> t;
    std::vector<double> a;
    TModeleCinetique m;
    const char* raison;
};

// Found by gtest so that a failing case prints its name instead of the struct's bytes.
void PrintTo(const CasRefus& c, std::ostream* os)
{
    *os << c.nom;
}

class Refus : public ::testing::TestWithParam<CasRefus> {};

// A refused fit must still answer valeurModele, and then with NaN.
TEST_P(Refus, ditPourquoiSansNombres)
{
    const CasRefus& c = GetParam();
    const TAjustementCinetique r = ajusteCinetique(c.t, c.a, c.m);
    EXPECT_FALSE(r.reussi);
    EXPECT_EQ(r.raison, c.raison);
    EXPECT_TRUE(std::isnan(valeurModele(r, 1)));
}

// The cases expect at least 4 points for the three-parameter models and 3 for a straight line
// (ordre0). automatique with 2 points gets the straight line's message. Constant absorbance passes
// the count yet cannot fix k, so it gets its own reason.
INSTANTIATE_TEST_SUITE_P(
    Cas, Refus,
    ::testing::Values(
        CasRefus{"aucunPoint", {}, {}, TModeleCinetique::ordre1, "il faut au moins 4 points"},
        CasRefus{"troisPointsPourTroisParametres", {0, 1, 2}, {1, 0.5, 0.3}, TModeleCinetique::ordre1,
                 "il faut au moins 4 points"},
        CasRefus{"deuxPointsPourUneDroite", {0, 1}, {1, 0.5}, TModeleCinetique::ordre0, "il faut au moins 3 points"},
        CasRefus{"pasUnNombre", {0, 1, 2, 3}, {1, nan, 0.3, 0.2}, TModeleCinetique::ordre0,
                 "des valeurs ne sont pas des nombres"},
        CasRefus{"tousLesTempsEgaux", {5, 5, 5, 5}, {1, 0.9, 0.8, 0.7}, TModeleCinetique::ordre0,
                 "tous les temps sont égaux"},
        CasRefus{"absorbanceConstante", {0, 1, 2, 3, 4, 5}, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, TModeleCinetique::ordre1,
                 "ces points ne déterminent pas les paramètres du modèle"},
        CasRefus{"automatiqueSansAssezDePoints", {0, 1}, {1, 0.9}, TModeleCinetique::automatique,
                 "il faut au moins 3 points"}),
    [](const auto& info) { return std::string(info.param.nom); });

} // namespace
