// The time step, the count and the duration of a run, without any window.
#include "kinetics/run/TReglageTemps.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using EEffet = TReglageTemps::EEffet;

// Builds a setting from stored count and step, and checks that both were taken as they are and the
// count kept; EXPECT rather than ASSERT, so a failure here still lets the caller's checks run.
TReglageTemps reglage(int nombre, int pas)
{
    TReglageTemps r;
    EXPECT_TRUE(r.depuisReglages(nombre, pas));
    EXPECT_EQ(r.NbreMax(), nombre);
    return r;
}

// The 39 values, walked up by the arrows from 10 and back down.
TEST(ReglageTemps, LesFlechesDuNombreParcourentLaGrille)
{
    // The grid is 20 values from 10 to 29, then 6 from 30 to 80 by 10, then 7 from 90 to 270 by
    // 30, then 6 from 300 to 600 by 60: 39 in all.
    std::vector<int> grille;
    for (int n = 10; n <= 29; ++n) grille.push_back(n);
    for (int n = 30; n <= 80; n += 10) grille.push_back(n);
    for (int n = 90; n <= 270; n += 30) grille.push_back(n);
    for (int n = 300; n <= 600; n += 60) grille.push_back(n);
    ASSERT_EQ(grille.size(), 39U);

    TReglageTemps r = reglage(10, 2);
    std::vector<int> montee{r.NbreMax()};
    // The climb stops at 600, because "up" there lengthens the step rather than the count; that
    // case is tested on its own.
    while (r.NbreMax() < 600) {
        ASSERT_TRUE(r.nombreHaut());
        montee.push_back(r.NbreMax());
    }
    EXPECT_EQ(montee, grille);
    EXPECT_EQ(r.DeltatMesure(), 2);

    std::vector<int> descente{r.NbreMax()};
    while (r.NbreMax() > 10) {
        ASSERT_TRUE(r.nombreBas());
        // Each value is put in front, so the descent reads in rising order and can be compared
        // with the same grid.
        descente.insert(descente.begin(), r.NbreMax());
    }
    EXPECT_EQ(descente, grille);
    // At the bottom the arrow still reports success but leaves the count at 10.
    ASSERT_TRUE(r.nombreBas());
    EXPECT_EQ(r.NbreMax(), 10) << "Down at 10 stays at 10";
}

// Up at 600 keeps 600 and lengthens the step instead, past 60 s as well.
TEST(ReglageTemps, HautA600AllongeLePas)
{
    // 600 × 60 s going up gives 600 × 61 s: duration 36600 s, period 61000 ms.
    TReglageTemps r = reglage(600, 60);
    ASSERT_TRUE(r.nombreHaut());
    EXPECT_EQ(r.NbreMax(), 600);
    EXPECT_EQ(r.DeltatMesure(), 61);
    EXPECT_EQ(r.DureeMesure(), 36600);
    EXPECT_EQ(r.periodeMs(), 61000);
}

struct CasNombre {
    int nombre;
    int attendu;
    int pasAttendu;
};

void PrintTo(const CasNombre& c, std::ostream* os)
{
    *os << c.nombre;
}

class NombreTape : public ::testing::TestWithParam<CasNombre> {};

TEST_P(NombreTape, SuitLaRegle)
{
    const CasNombre c = GetParam();
    // Starting from 120 × 2 s, a typed count drops to the grid value at or below it, within 10 to
    // 600: 95 gives 90, 359 gives 300, 5 and -4 give 10. 1000 gives 600 with a 3 s step, and the
    // duration always stays count × step.
    TReglageTemps r = reglage(120, 2);
    ASSERT_TRUE(r.ajusteNombre(c.nombre));
    EXPECT_EQ(r.NbreMax(), c.attendu);
    EXPECT_EQ(r.DeltatMesure(), c.pasAttendu);
    EXPECT_EQ(r.DureeMesure(), c.attendu * c.pasAttendu);
}

INSTANTIATE_TEST_SUITE_P(ReglageTemps, NombreTape,
                         ::testing::Values(CasNombre{95, 90, 2}, CasNombre{305, 300, 2}, CasNombre{5, 10, 2},
                                           CasNombre{1000, 600, 3}, CasNombre{12, 12, 2},
                                           CasNombre{-4, 10, 2}, CasNombre{359, 300, 2},
                                           CasNombre{89, 80, 2}));

struct CasPas {
    const char* nom;
    int nombre;
    int pas;
    bool enCours;
    int points;
    int nombreAttendu;
    int pasAttendu;
    EEffet effet;
};

void PrintTo(const CasPas& c, std::ostream* os)
{
    *os << c.nom;
}

class FlechesDuPas : public ::testing::TestWithParam<CasPas> {};

TEST_P(FlechesDuPas, ChangentLePasOuLeNombre)
{
    const CasPas c = GetParam();
    TReglageTemps r = reglage(c.nombre, c.pas);
    EXPECT_EQ(r.pasHaut(c.enCours, c.points), c.effet) << c.nom;
    EXPECT_EQ(r.NbreMax(), c.nombreAttendu) << c.nom;
    EXPECT_EQ(r.DeltatMesure(), c.pasAttendu) << c.nom;
}

// Outside a run, up adds 1 s to the step. During a run, below 600 it is the count that grows by
// half and then drops to the grid: 300 gives 450, then 420. At 600 the step grows: applied at 300
// points, but at 350 the effect asks for thinning.
INSTANTIATE_TEST_SUITE_P(
    ReglageTemps, FlechesDuPas,
    ::testing::Values(
        CasPas{"hors acquisition", 120, 2, false, 0, 120, 3, EEffet::eApplique},
        CasPas{"hors acquisition a 60 s", 120, 60, false, 0, 120, 60, EEffet::eApplique},
        CasPas{"en cours 120 -> 180", 120, 2, true, 50, 180, 2, EEffet::eApplique},
        CasPas{"en cours 300 -> 450 -> 420", 300, 2, true, 50, 420, 2, EEffet::eApplique},
        CasPas{"en cours 270 -> 405 -> 360", 270, 2, true, 50, 360, 2, EEffet::eApplique},
        CasPas{"en cours 600, 300 points", 600, 2, true, 300, 600, 3, EEffet::eApplique},
        CasPas{"en cours 600, 350 points", 600, 2, true, 350, 600, 3, EEffet::eEclaircir},
        CasPas{"en cours 600 a 70 s", 600, 70, true, 10, 600, 71, EEffet::eApplique}));

TEST(ReglageTemps, BasRaccourcitLePasPuisLeNombre)
{
    struct Cas {
        int nombre;
        int pas;
        int nombreAttendu;
        int pasAttendu;
    };
    // Down first shortens a step of 3 to 2. At 2 s or 1 s the step is kept and the count drops to
    // a smaller grid value (120 to 80, 600 to 360, 15 to 10), except at 10, which stays.
    const Cas cas[] = {{120, 3, 120, 2}, {600, 2, 360, 2}, {120, 2, 80, 2},
                       {15, 2, 10, 2},   {10, 2, 10, 2},   {120, 1, 80, 1}};
    for (const Cas& c : cas) {
        TReglageTemps r = reglage(c.nombre, c.pas);
        EXPECT_TRUE(r.pasBas());
        EXPECT_EQ(r.NbreMax(), c.nombreAttendu) << c.nombre << " x " << c.pas;
        EXPECT_EQ(r.DeltatMesure(), c.pasAttendu) << c.nombre << " x " << c.pas;
    }
}

// Past 65535 s nothing changes: no wrapped duration, no thinning.
TEST(ReglageTemps, UneDureeAuDelaDe65535sEstRefusee)
{
    // 600 × 109 = 65400 s is just under 65535. Another second of step (66000 s) or a count of 700
    // would pass the limit, so every change is refused and nothing moves.
    TReglageTemps r = reglage(600, 109);
    EXPECT_EQ(r.DureeMesure(), 65400);
    EXPECT_EQ(r.pasHaut(true, 500), EEffet::eRefuse);
    EXPECT_FALSE(r.nombreHaut());
    EXPECT_FALSE(r.ajusteNombre(700));
    EXPECT_EQ(r.NbreMax(), 600);
    EXPECT_EQ(r.DeltatMesure(), 109);
    EXPECT_EQ(r.DureeMesure(), 65400);

    // 360 × 200 = 72000 s is refused. Up outside a run reports "applied" yet keeps the 200 s step.
    TReglageTemps s = reglage(300, 200);
    EXPECT_FALSE(s.ajusteNombre(360));
    EXPECT_EQ(s.NbreMax(), 300);
    EXPECT_EQ(s.pasHaut(false, 0), EEffet::eApplique) << "200 s is above the arrows' 60 s: no change";
    EXPECT_EQ(s.DeltatMesure(), 200);
}

TEST(ReglageTemps, LesReglagesLusSontBornes)
{
    struct Cas {
        int nombre;
        int pas;
        bool entiers;
        int nombreAttendu;
        int pasAttendu;
    };
    // A duration past 65535 s lowers the count and reports the settings as not taken whole: 600 ×
    // 200 becomes 300 × 200 = 60000 s. The step keeps only its low 16 bits, so -1 reads as 65535,
    // and 10 × 6553 = 65530 s.
    const Cas cas[] = {
        {120, 2, true, 120, 2},
        {120, 0, true, 120, 1},       // "très rapide" left 0 in the shared key
        {1000, 9, true, 600, 10},
        {600, 200, false, 300, 200},  // 120000 s: the largest count that fits
        {1000, 200, false, 300, 201},
        {120, 65536 + 4, true, 120, 4},  // the low 16 bits
        {120, 65535, false, 10, 6553},
        {120, -1, false, 10, 6553},
    };
    for (const Cas& c : cas) {
        TReglageTemps r;
        EXPECT_EQ(r.depuisReglages(c.nombre, c.pas), c.entiers) << c.nombre << " x " << c.pas;
        EXPECT_EQ(r.NbreMax(), c.nombreAttendu) << c.nombre << " x " << c.pas;
        EXPECT_EQ(r.DeltatMesure(), c.pasAttendu) << c.nombre << " x " << c.pas;
        // Whatever was read, the resulting duration never passes 65535 s.
        EXPECT_LE(static_cast<long long>(r.NbreMax()) * r.DeltatMesure(), 65535);
    }
}

} // namespace
