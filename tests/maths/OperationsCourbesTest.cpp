/*
 * Tests operations on curves held as lambda/valeur pairs: difference and ratio of two curves,
 * baseline removal through chosen wavelengths, Savitzky–Golay smoothing, normalisation by a
 * maximum, and trapezoid area. Helpers build curves from literals or from a function sampled on a
 * grid, and compare checks a successful result point by point. Each operation returns either a
 * curve or a refusal code. Alongside it comes a bilan that counts points set aside or reports a
 * value used. The tests check curve, code and bilan together.
 */
#include "maths/OperationsCourbes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Used as non-finite wavelengths, values and bounds, which the operations must set aside or
// refuse.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();
using Refus = TRefusOperation;

TCourbe courbe(std::vector<double> lambda, std::vector<double> valeur)
{
    // Aggregate order is wavelengths then values; both vectors are moved in.
    return {std::move(lambda), std::move(valeur)};
}

// A curve sampled from f at the wavelengths given.
TCourbe echantillonne(const std::vector<double>& lambda, const std::function<double(double)>& f)
{
    // Wavelengths keep their order, so the curve rises or falls as lambda does.
    TCourbe c{lambda, {}};
    for (double l : lambda) c.valeur.push_back(f(l));
    return c;
}

std::vector<double> grille(double debut, double pas, int n)
{
    std::vector<double> x;
    // grille(400, 2, 101) gives 400, 402, …, 600. A negative pas gives a falling grid.
    for (int i = 0; i < n; ++i) x.push_back(debut + pas * i);
    return x;
}

void compare(const TResultatCourbe& r, const TCourbe& attendue, double tolerance = 1e-12)
{
    // Wavelengths must match exactly; only the values get the tolerance. On failure, refus is
    // printed as its integer.
    ASSERT_TRUE(r.reussi()) << int(r.refus);
    ASSERT_EQ(r.courbe->lambda, attendue.lambda);
    ASSERT_EQ(r.courbe->valeur.size(), attendue.valeur.size());
    for (std::size_t i = 0; i < attendue.valeur.size(); ++i)
        EXPECT_NEAR(r.courbe->valeur[i], attendue.valeur[i], tolerance) << "at " << attendue.lambda[i] << " nm";
}

// ---- Difference and ratio ---------------------------------------------------

struct CasDeuxCourbes {
    const char* nom;
    TResultatCourbe (*operation)(const TCourbe&, const TCourbe&);
    TCourbe a;
    TCourbe b;
    TCourbe attendue;  // empty: refused
    Refus refus;
    // Only the three counters nonFinis, horsCommun and diviseursNuls are compared.
    TBilanOperation bilan;
};

void PrintTo(const CasDeuxCourbes& c, std::ostream* os)
{
    *os << c.nom;
}

// Sets only the three counters the two-curve cases compare.
TBilanOperation bilan(int nonFinis, int horsCommun, int diviseursNuls)
{
    TBilanOperation b;
    b.nonFinis = nonFinis;
    b.horsCommun = horsCommun;
    b.diviseursNuls = diviseursNuls;
    return b;
}

class DeuxCourbes : public ::testing::TestWithParam<CasDeuxCourbes> {};

// The result keeps a's wavelengths, minus those dropped: non-finite points, points outside b's
// range, and for rapport divisors too near zero. refus and bilan are checked even when the
// operation refuses.
TEST_P(DeuxCourbes, surLesLongueursDOndeDeLaPremiere)
{
    const CasDeuxCourbes& c = GetParam();
    const TResultatCourbe r = c.operation(c.a, c.b);
    EXPECT_EQ(r.refus, c.refus);
    if (c.attendue.lambda.empty()) {
        EXPECT_FALSE(r.reussi());
    } else {
        compare(r, c.attendue);
    }
    EXPECT_EQ(r.bilan.nonFinis, c.bilan.nonFinis);
    EXPECT_EQ(r.bilan.horsCommun, c.bilan.horsCommun);
    EXPECT_EQ(r.bilan.diviseursNuls, c.bilan.diviseursNuls);
}

// Worked examples: in differenceAutreGrille, b is 0.01·λ, so at 400 it gives 1 − 4 = −3. In
// rapport, b interpolated at 410 is 3, giving 2/3. With near-zero divisors, 0.0005 and −0.0009 are
// dropped while 1/0.5 = 2 and 1/−0.25 = −4 remain. In the partial-overlap case, 400 and 410 lie
// before 415 and count as horsCommun. One shared point is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cas, DeuxCourbes,
    ::testing::Values(
        CasDeuxCourbes{"differenceMemeGrille", difference, courbe({400, 410, 420}, {1, 2, 3}),
                       courbe({400, 410, 420}, {0.5, 0.5, 1}), courbe({400, 410, 420}, {0.5, 1.5, 2}), Refus::aucun,
                       bilan(0, 0, 0)},
        // b is a straight line sampled elsewhere: interpolated exactly.
        CasDeuxCourbes{"differenceAutreGrille", difference, courbe({400, 410, 420}, {1, 1, 1}),
                       courbe({395, 405, 415, 425}, {3.95, 4.05, 4.15, 4.25}),
                       courbe({400, 410, 420}, {-3, -3.1, -3.2}), Refus::aucun, bilan(0, 0, 0)},
        CasDeuxCourbes{"differenceDecroissanteContreCroissante", difference, courbe({420, 410, 400}, {3, 2, 1}),
                       courbe({400, 420}, {0, 2}), courbe({420, 410, 400}, {1, 1, 1}), Refus::aucun, bilan(0, 0, 0)},
        CasDeuxCourbes{"differenceCroissanteContreDecroissante", difference, courbe({400, 410, 420}, {1, 2, 3}),
                       courbe({420, 400}, {2, 0}), courbe({400, 410, 420}, {1, 1, 1}), Refus::aucun, bilan(0, 0, 0)},
        CasDeuxCourbes{"differenceRecouvrementPartiel", difference, courbe({400, 410, 420, 430, 440}, {1, 1, 1, 1, 1}),
                       courbe({415, 500}, {0, 0}), courbe({420, 430, 440}, {1, 1, 1}), Refus::aucun, bilan(0, 2, 0)},
        CasDeuxCourbes{"differencePointsNonFinis", difference, courbe({400, nan, 420, 430}, {1, 1, inf, 1}),
                       courbe({400, 430}, {0, 0}), courbe({400, 430}, {1, 1}), Refus::aucun, bilan(2, 0, 0)},
        CasDeuxCourbes{"differenceSansRecouvrement", difference, courbe({400, 410}, {1, 1}), courbe({500, 510}, {1, 1}),
                       {}, Refus::aucunPointCommun, bilan(0, 2, 0)},
        CasDeuxCourbes{"differenceUnSeulPointCommun", difference, courbe({400, 410, 420}, {1, 1, 1}),
                       courbe({420, 430}, {1, 1}), {}, Refus::aucunPointCommun, bilan(0, 2, 0)},
        CasDeuxCourbes{"differenceDUnSeulPoint", difference, courbe({400}, {1}), courbe({400, 410}, {1, 1}), {},
                       Refus::tropPeuDePoints, bilan(0, 0, 0)},
        CasDeuxCourbes{"rapport", rapport, courbe({400, 410, 420}, {1, 2, 3}), courbe({400, 420}, {2, 4}),
                       courbe({400, 410, 420}, {0.5, 2.0 / 3, 0.75}), Refus::aucun, bilan(0, 0, 0)},
        CasDeuxCourbes{"rapportDiviseursPresqueNuls", rapport, courbe({400, 410, 420, 430}, {1, 1, 1, 1}),
                       courbe({400, 410, 420, 430}, {0.5, 0.0005, -0.0009, -0.25}), courbe({400, 430}, {2, -4}),
                       Refus::aucun, bilan(0, 0, 2)},
        CasDeuxCourbes{"rapportToutNul", rapport, courbe({400, 410}, {1, 1}), courbe({400, 410}, {0, 0}), {},
                       Refus::tropPeuDePoints, bilan(0, 0, 2)}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- Baseline ----------------------------------------------------------------

struct CasLigneDeBase {
    // lambdas are the anchor wavelengths; degre is the polynomial degree the bilan must report.
    // The cases expect the number of distinct anchors minus one, capped at 3, with six anchors
    // fitted by least squares.
    const char* nom;
    std::vector<double> lambdas;
    std::function<double(double)> courbe;
    std::function<double(double)> attendue;
    int degre;
};

void PrintTo(const CasLigneDeBase& c, std::ostream* os)
{
    *os << c.nom;
}

class LigneDeBase : public ::testing::TestWithParam<CasLigneDeBase> {};

TEST_P(LigneDeBase, retireeAuxLongueursChoisies)
{
    const CasLigneDeBase& c = GetParam();
    // The 101-point grid from 400 to 600 nm lets any function of λ be sampled for both the input
    // and the expected curve.
    const std::vector<double> x = grille(400, 2, 101);
    const TResultatCourbe r = retireLigneDeBase(echantillonne(x, c.courbe), c.lambdas);
    compare(r, echantillonne(x, c.attendue), 1e-9);
    EXPECT_EQ(r.bilan.degre, c.degre);
}

// A band over a sloping, curving background: the baseline through the
// background's wavelengths leaves the band alone.
double bande(double l)
{
    // A Gaussian at 500 nm. At the anchors 410–420 and 580–590 it is below exp(−64), so the
    // baseline sees only the background.
    return 0.8 * std::exp(-std::pow((l - 500) / 10, 2));
}

// In constanteEntreDeuxPoints, 421 falls between grid points, so the background there is
// interpolated to 0.021 and subtracted everywhere. Repeating 420 must count once, leaving degree
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cas, LigneDeBase,
    ::testing::Values(
        CasLigneDeBase{"constante", {420}, [](double l) { return 0.1 + bande(l); }, bande, 0},
        CasLigneDeBase{"constanteEntreDeuxPoints", {421}, [](double l) { return 0.001 * (l - 400); },
                       [](double l) { return 0.001 * (l - 421); }, 0},
        CasLigneDeBase{"droite", {410, 590}, [](double l) { return 0.05 + 0.001 * l + bande(l); }, bande, 1},
        CasLigneDeBase{"parabole", {410, 590, 420}, [](double l) { return 1e-5 * (l - 450) * (l - 450) + bande(l); },
                       bande, 2},
        CasLigneDeBase{"cubique",
                       {410, 590, 420, 580},
                       [](double l) { return 1e-7 * (l - 450) * (l - 480) * (l - 560) + bande(l); }, bande, 3},
        CasLigneDeBase{"cubiqueAuxMoindresCarres",
                       {404, 410, 420, 580, 590, 598},
                       [](double l) { return 1e-7 * (l - 450) * (l - 480) * (l - 560) + bande(l); }, bande, 3},
        CasLigneDeBase{"longueurRepeteeUneFois", {420, 420.0}, [](double l) { return 0.1 + bande(l); }, bande, 0}),
    [](const auto& info) { return std::string(info.param.nom); });

// valeurRefus reports the offending wavelength, 620, and debutCourbe/finCourbe the curve's span,
// 400 to 500. A NaN anchor is also refused as outside the curve.
TEST(LigneDeBase, refusee)
{
    const TCourbe c = echantillonne(grille(400, 10, 11), [](double) { return 1.0; });
    const TResultatCourbe hors = retireLigneDeBase(c, {450, 620});
    EXPECT_EQ(hors.refus, Refus::longueurHorsCourbe);
    EXPECT_EQ(hors.valeurRefus, 620);
    EXPECT_EQ(hors.debutCourbe, 400);
    EXPECT_EQ(hors.finCourbe, 500);
    EXPECT_EQ(retireLigneDeBase(c, {}).refus, Refus::aucuneLongueur);
    EXPECT_EQ(retireLigneDeBase(c, {nan}).refus, Refus::longueurHorsCourbe);
}

// ---- Savitzky–Golay ------------------------------------------------------------

// The classic five-point quadratic smoothing weights, on a uniform grid near
// 1000 nm (where the powers of the wavelength are largest) and both ways.
TEST(LissageSavitzkyGolay, commeLesCoefficientsClassiquesSurUnPasRegulier)
{
    // Seed 7 makes the noise reproducible. The weights sum to 35/35 = 1. Degree 3 over five points
    // must give the same interior weights as degree 2. Only interior points are compared, since
    // the two at each end use other fits. The falling grid covers the same 1000–1099.5 nm.
    std::mt19937 alea(7);
    std::uniform_real_distribution<double> bruit(0, 1);
    for (const double pas : {0.5, -0.5}) {
        SCOPED_TRACE(pas);
        TCourbe c{grille(pas > 0 ? 1000 : 1099.5, pas, 200), {}};
        for (std::size_t i = 0; i < c.lambda.size(); ++i) c.valeur.push_back(bruit(alea));
        for (const int degre : {2, 3}) {
            const TResultatCourbe r = lisseSavitzkyGolay(c, 5, degre);
            ASSERT_TRUE(r.reussi());
            for (std::size_t i = 2; i + 2 < c.valeur.size(); ++i) {
                const double* y = &c.valeur[i - 2];
                const double attendu = (-3 * y[0] + 12 * y[1] + 17 * y[2] + 12 * y[3] - 3 * y[4]) / 35;
                ASSERT_NEAR(r.courbe->valeur[i], attendu, 1e-12) << "point " << i << ", degree " << degre;
            }
        }
    }
}

// Smoothing of degree d leaves a polynomial of degree d as it is, ends
// included, even on an unequal grid; degree 0 is the moving average.
TEST(LissageSavitzkyGolay, unPolynomeDuDegreResteTelQuel)
{
    // Steps are 1.3 with a jitter of 0.4·sin(i). Two jitters differ by at most 0.8 < 1.3, so the
    // grid still strictly rises.
    std::vector<double> x;
    for (int i = 0; i < 60; ++i) x.push_back(300 + 1.3 * i + 0.4 * std::sin(i));
    const auto cubique = [](double l) { return 1e-6 * (l - 310) * (l - 330) * (l - 350); };
    const TCourbe c = echantillonne(x, cubique);
    compare(lisseSavitzkyGolay(c, 11, 3), c, 1e-8);
    // In the interior, (0 + 3 + 0) / 3 = 1 and (3 + 0 + 3) / 3 = 2. At the ends the window stays
    // inside the curve, so the first value is the mean of the first three points, 1.
    const TCourbe moyennee = lisseSavitzkyGolay(courbe(grille(400, 1, 5), {0, 3, 0, 3, 0}), 3, 0).courbe.value();
    EXPECT_EQ(moyennee.valeur, (std::vector<double>{1, 1, 2, 1, 1}));
}

TEST(LissageSavitzkyGolay, fenetresEtDegresRefuses)
{
    const TCourbe c = echantillonne(grille(400, 1, 9), [](double l) { return l; });
    // Even widths and width 1 are refused, and 103 is refused as invalid before the curve's 9
    // points are compared. Degree must lie from 0 to width − 1. A width equal to the point count,
    // 9, is accepted.
    const struct {
        int largeur;
        int degre;
        Refus refus;
    } cas[] = {{4, 2, Refus::fenetreInvalide},  {1, 0, Refus::fenetreInvalide}, {103, 2, Refus::fenetreInvalide},
               {5, 4, Refus::degreInvalide},    {3, 3, Refus::degreInvalide},   {5, -1, Refus::degreInvalide},
               {11, 2, Refus::fenetreTropLarge}, {9, 3, Refus::aucun}};
    for (const auto& k : cas) {
        SCOPED_TRACE(std::to_string(k.largeur) + ", " + std::to_string(k.degre));
        EXPECT_EQ(lisseSavitzkyGolay(c, k.largeur, k.degre).refus, k.refus);
    }
    // For a window too wide, valeurRefus gives the number of points available.
    EXPECT_EQ(lisseSavitzkyGolay(c, 11, 2).valeurRefus, 9);
}

// A point that is not a number is left out before the window slides, so it
// spoils no neighbour.
TEST(LissageSavitzkyGolay, unPointNonFiniEstLaisseDeCote)
{
    // Dropping index 7 leaves 19 points. A straight line smoothed at degree 1 stays the same line
    // on the remaining wavelengths.
    TCourbe c = echantillonne(grille(400, 1, 20), [](double l) { return 0.01 * l; });
    c.valeur[7] = nan;
    const TResultatCourbe r = lisseSavitzkyGolay(c, 5, 1);
    ASSERT_TRUE(r.reussi());
    EXPECT_EQ(r.bilan.nonFinis, 1);
    ASSERT_EQ(r.courbe->lambda.size(), 19u);
    for (std::size_t i = 0; i < 19; ++i) EXPECT_NEAR(r.courbe->valeur[i], 0.01 * r.courbe->lambda[i], 1e-12);
}

// ---- Normalisation -------------------------------------------------------------

TEST(Normalisation, parLeMaximumDansLIntervalle)
{
    // Only 450 lies in 420–470, so its 0.5 divides every value. Reversed bounds 600, 380 cover all
    // points and pick 2. No point lies in 560–600. A maximum of 0.0005 is refused as too small.
    const TCourbe c = courbe({400, 450, 500, 550}, {0.2, 0.5, 2, 0.4});
    const TResultatCourbe r = normalise(c, 420, 470);
    compare(r, courbe({400, 450, 500, 550}, {0.4, 1, 4, 0.8}));
    EXPECT_EQ(r.bilan.diviseur, 0.5);
    EXPECT_EQ(r.bilan.lambdaDiviseur, 450);
    compare(normalise(c, 600, 380), courbe({400, 450, 500, 550}, {0.1, 0.25, 1, 0.2}));
    EXPECT_EQ(normalise(c, 560, 600).refus, Refus::aucunPointDansLaVue);
    EXPECT_EQ(normalise(courbe({400, 450}, {-0.2, 0.0005}), 400, 450).refus, Refus::maximumTropPetit);
}

// ---- Area ----------------------------------------------------------------------

struct CasAire {
    const char* nom;
    TCourbe c;
    double debut;
    double fin;
    std::optional<double> aire;
    Refus refus;
};

void PrintTo(const CasAire& c, std::ostream* os)
{
    *os << c.nom;
}

class Aire : public ::testing::TestWithParam<CasAire> {};

// Areas are compared within 1e-9; a refusal must also leave aire empty.
TEST_P(Aire, parTrapezesBornesInterpolees)
{
    const CasAire& c = GetParam();
    const TAire a = aireEntre(c.c, c.debut, c.fin);
    EXPECT_EQ(a.refus, c.refus);
    ASSERT_EQ(a.aire.has_value(), c.aire.has_value());
    if (c.aire) {
        EXPECT_NEAR(*a.aire, *c.aire, 1e-9);
    }
}

// Worked examples: for λ/100 from 405 to 455, (455² − 405²) / 200 = 43000 / 200 = 215. Within one
// segment, the values 0.1 at 410 and 0.2 at 420 average 0.15 over 10 nm, giving 1.5. Reversed
// bounds keep the area positive. 390 before 400 is refused, as is a curve with one finite point.
INSTANTIATE_TEST_SUITE_P(
    Cas, Aire,
    ::testing::Values(
        CasAire{"rectangle", courbe({400, 450, 500}, {1, 1, 1}), 400, 500, 100.0, Refus::aucun},
        // A straight line: the trapezoids are exact, ends between points too.
        CasAire{"droiteBornesEntreLesPoints", echantillonne(grille(400, 10, 11), [](double l) { return l / 100; }),
                405, 455, (455.0 * 455 - 405.0 * 405) / 200, Refus::aucun},
        CasAire{"bornesInversees", courbe({400, 450, 500}, {0, 1, 0}), 500, 400, 50.0, Refus::aucun},
        CasAire{"courbeDecroissante", courbe({500, 450, 400}, {0, 1, 0}), 400, 500, 50.0, Refus::aucun},
        CasAire{"dansUnSeulSegment", courbe({400, 500}, {0, 1}), 410, 420, 10 * 0.15, Refus::aucun},
        CasAire{"negative", courbe({400, 500}, {-1, -1}), 400, 500, -100.0, Refus::aucun},
        CasAire{"horsCourbe", courbe({400, 500}, {1, 1}), 390, 450, std::nullopt, Refus::intervalleHorsCourbe},
        CasAire{"bornesEgales", courbe({400, 500}, {1, 1}), 450, 450, std::nullopt, Refus::intervalleVide},
        CasAire{"bornesNonFinies", courbe({400, 500}, {1, 1}), nan, 450, std::nullopt, Refus::intervalleVide},
        CasAire{"unSeulPointFini", courbe({400, 500}, {1, nan}), 400, 500, std::nullopt, Refus::tropPeuDePoints}),
    [](const auto& info) { return std::string(info.param.nom); });

} // namespace
