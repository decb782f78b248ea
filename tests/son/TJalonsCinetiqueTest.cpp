// The moments of a run said while it goes: each once, from the run's own
// first reading, afresh for a new run.
#include "son/TJalonsCinetique.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The readings are fed to lecture one by one, in order.
struct CasJalons {
    const char* nom;
    std::vector<double> lectures;
    int indiceMoitie; // the reading that says it; -1: none
};

class JalonsCinetique : public ::testing::TestWithParam<CasJalons> {};

TEST_P(JalonsCinetique, LaMoitieDiteUneFois)
{
    TJalonsCinetique j;
    int dits = 0;
    int quand = -1;
    for (std::size_t i = 0; i < GetParam().lectures.size(); ++i) {
        // lecture returns a sentence only when it has something to say. The test counts how many
        // times that happens and at which reading.
        if (const auto t = j.lecture(GetParam().lectures[i])) {
            EXPECT_EQ(*t, QStringLiteral("L'absorbance a diminué de moitié."));
            ++dits;
            quand = static_cast<int>(i);
        }
    }
    EXPECT_EQ(dits, GetParam().indiceMoitie >= 0 ? 1 : 0);
    EXPECT_EQ(quand, GetParam().indiceMoitie);
}

const double nan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Runs, JalonsCinetique,
    ::testing::Values(CasJalons{"Decroissance", {0.8, 0.6, 0.45, 0.41, 0.40, 0.3, 0.2, 0.1}, 4},
                      CasJalons{"RemonteApres", {0.8, 0.39, 0.8, 0.3}, 1},
                      CasJalons{"Croissance", {0.1, 0.2, 0.4, 0.8}, -1},
                      CasJalons{"PremiereIllisible", {nan, 0.8, 0.5, 0.4}, 3},
                      CasJalons{"PremiereNulle", {0.0, -0.1, -0.5}, -1},
                      CasJalons{"Vide", {}, -1}),
    [](const auto& info) { return std::string(info.param.nom); });

} // namespace

TEST(JalonsCinetiqueFin, UneFoisParRun)
{
    TJalonsCinetique j;
    EXPECT_EQ(j.fin(), QStringLiteral("Fin de l'acquisition."));
    EXPECT_FALSE(j.fin());
    j.lecture(0.8);
    EXPECT_TRUE(j.lecture(0.3));
    j.recommence();
    EXPECT_EQ(j.fin(), QStringLiteral("Fin de l'acquisition."));
    j.lecture(0.8);
    EXPECT_TRUE(j.lecture(0.3)) << "a new run halves afresh";
}
