// A calibration line and the concentrations read back from it, against the
// independent computation of tests/maths/donnees/references_ajustements.py.
#include "maths/Etalonnage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Concentrations of the five standards, index-matched with the absorbances in aEtalons below.
const std::vector<double> cEtalons{0.02, 0.04, 0.06, 0.08, 0.10};  // mmol/L
const std::vector<double> aEtalons{0.143, 0.281, 0.428, 0.566, 0.709};

TEST(Etalonnage, cinqEtalonsEtDeuxInconnues)
{
    // false keeps an intercept in the fit; true forces the line through the origin, as the second
    // test shows. Worked example: (0.350 − 0.0003) / 7.085 = 0.3497 / 7.085 ≈ 0.049358 mmol/L. The
    // expected ε of 7085 is the slope 7.085 scaled by 1000 through epsilonMolaire's last two
    // arguments.
    const TEtalonnage e = etalonne(cEtalons, aEtalons, false);
    ASSERT_TRUE(e.droite.reussi) << e.droite.raison;
    EXPECT_NEAR(e.droite.parametres[0], 7.085, 1e-12);
    EXPECT_NEAR(e.droite.parametres[1], 0.0003, 1e-12);
    EXPECT_NEAR(e.droite.r2, 0.99991882680329, 1e-12);
    const TEpsilon eps = epsilonMolaire(e, 1, 1e-3);
    EXPECT_NEAR(eps.valeur, 7085, 1e-8);
    EXPECT_NEAR(eps.erreur, 36.8555739792, 1e-7);
    struct Inconnue {
        double a, c, intervalle;
    };
    for (const Inconnue i : {Inconnue{0.350, 0.0493577981651376, 0.00116040375748428},
                             Inconnue{0.612, 0.0863373323923783, 0.00122702978161615}}) {
        const TConcentration c = concentration(e, i.a);
        ASSERT_TRUE(c.reussie) << c.raison;
        EXPECT_NEAR(c.valeur, i.c, 1e-12);
        EXPECT_NEAR(c.demiIntervalle, i.intervalle, 1e-10);
        EXPECT_FALSE(c.horsEtalons);
        EXPECT_FALSE(c.horsLinearite);
    }
}

// 0.9 lies above the highest standard's 0.709 and 0.05 below the lowest's 0.143. The third
// argument of concentration moves the linearity limit, and the fourth gives the number of readings
// averaged.
TEST(Etalonnage, avertissementsEtRefus)
{
    const TEtalonnage e = etalonne(cEtalons, aEtalons, false);
    EXPECT_TRUE(concentration(e, 0.9).horsEtalons) << "above the highest standard";
    EXPECT_TRUE(concentration(e, 0.05).horsEtalons) << "below the lowest";
    EXPECT_TRUE(concentration(e, 1.6).horsLinearite);
    EXPECT_FALSE(concentration(e, 1.6, 2.0).horsLinearite) << "the user's linear range";
    // Three readings of the same unknown: a narrower interval.
    EXPECT_LT(concentration(e, 0.35, 1.5, 3).demiIntervalle, concentration(e, 0.35).demiIntervalle);

    const TEtalonnage origine = etalonne(cEtalons, aEtalons, true);
    ASSERT_TRUE(origine.droite.reussi);
    EXPECT_EQ(origine.droite.parametres.size(), 1u);
    EXPECT_NEAR(concentration(origine, 0.35).valeur, 0.35 / origine.droite.parametres[0], 1e-15);

    // A single standard, or standards all at one concentration, must yield no line. A fitted slope
    // of zero must refuse every concentration read from it.
    EXPECT_FALSE(etalonne({0.1}, {0.7}, false).droite.reussi);
    const TEtalonnage rien = etalonne({0.1, 0.1, 0.1}, {0.7, 0.7, 0.7}, false);
    EXPECT_FALSE(rien.droite.reussi);
    EXPECT_EQ(concentration(rien, 0.3).raison, "pas de droite d'étalonnage");
    EXPECT_EQ(concentration(e, std::numeric_limits<double>::quiet_NaN()).raison, "l'absorbance n'est pas un nombre");
    EXPECT_EQ(concentration(etalonne({0.1, 0.2, 0.3}, {0.5, 0.5, 0.5}, false), 0.5).raison,
              "la droite d'étalonnage est horizontale");
}

} // namespace
