#pragma once

#include <cmath>

// What turns a molar absorptivity into an absorbance, A = ε·c·l: the
// concentration c of the solution (mol/L) and the path l through it (cm).
// Only the user knows them; the defaults are a usual dilution in a usual cell.
struct TConditionsEpsilon {
    double concentration = 1e-4;
    double trajet = 1;

    static bool positif(double x) { return std::isfinite(x) && x > 0; }
    bool valides() const { return positif(concentration) && positif(trajet); }
};
