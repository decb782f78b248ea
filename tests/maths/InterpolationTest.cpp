/*
 * Tests interpoleEn, which reads y at a from the two tabulated points on either side of it. The
 * cases cover x rising and falling, a exactly on a node, a beyond the last point, an empty table
 * and a NaN neighbour. An empty optional is the expected refusal, and nom names each generated
 * test.
 */
#include "maths/Interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

struct CasInterpolation {
    const char* nom;
    std::vector<double> x;
    std::vector<double> y;
    double a;
    std::optional<double> attendu;
};

void PrintTo(const CasInterpolation& c, std::ostream* os)
{
    *os << c.nom;
}

class Interpolation : public ::testing::TestWithParam<CasInterpolation> {};

TEST_P(Interpolation, entreLesDeuxPointsVoisins)
{
    const CasInterpolation& c = GetParam();
    const std::optional<double> v = interpoleEn(c.x.data(), c.y.data(), static_cast<int>(c.x.size()), c.a);
    ASSERT_EQ(v.has_value(), c.attendu.has_value());
    if (v) {
        EXPECT_NEAR(*v, *c.attendu, 1e-12);
    }
}

const double nan = std::numeric_limits<double>::quiet_NaN();

// Worked examples: 505 is halfway from 500 to 510, so (0.1 + 0.3) / 2 = 0.2. 599.25 is halfway
// between 599.5 (2) and 599 (4), giving 3.
INSTANTIATE_TEST_SUITE_P(
    Cas, Interpolation,
    ::testing::Values(CasInterpolation{"croissant", {500, 510, 520}, {0.1, 0.3, 0.2}, 505, 0.2},
                      CasInterpolation{"decroissant", {600, 599.5, 599}, {1, 2, 4}, 599.25, 3},
                      CasInterpolation{"surUnPoint", {500, 510}, {0.1, 0.3}, 510, 0.3},
                      CasInterpolation{"horsDeLaCourbe", {500, 510}, {0.1, 0.3}, 511, std::nullopt},
                      CasInterpolation{"aucunPoint", {}, {}, 500, std::nullopt},
                      CasInterpolation{"voisinNonNombre", {500, 510}, {0.1, nan}, 505, std::nullopt}),
    [](const auto& info) { return std::string(info.param.nom); });

} // namespace
