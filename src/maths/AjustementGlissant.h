#pragma once

#include <array>
#include <functional>

// A polynomial of degree 3 or less, in powers of (x - origine), fitted by
// least squares to a window of consecutive points of a curve.
struct TpolynomeLocal {
    double origine = 0;
    std::array<double, 4> c{};  // c[0] + c[1] u + c[2] u² + c[3] u³, u = x - origine
    // False when the window's equations could not be solved; the
    // coefficients are then all 0.
    bool ajuste = false;

    double valeur(double x) const;
};

// The degrees a sliding fit can take: its normal equations go to the small
// linear solver, which takes at most four unknowns.
inline constexpr int degreGlissantMax = 3;

// The sliding least-squares fit that both the derivatives and the smoothing
// rest on. A polynomial of the given degree (0 to degreGlissantMax) is fitted
// to `largeur` consecutive points (odd, more than the degree), the window
// moving one point at a time along x[0..n-1], y[0..n-1]; each point k is
// handed, in order, the polynomial that serves it: the window centred on it,
// or the first or the last window for the points within half a window of the
// ends. The abscissae may be unequally spaced, increasing or decreasing.
// Nothing is handed when n < largeur or the window or degree is out of range.
//
// A window whose equations cannot be solved hands the zero polynomial (ajuste
// false) to the points it serves, and nothing else is affected.
void ajustementGlissant(const double* x, const double* y, int n, int largeur, int degre,
                        const std::function<void(int k, const TpolynomeLocal& p)>& sert);
