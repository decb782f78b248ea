#include "maths/Derivees.h"

#include "maths/AjustementGlissant.h"

#include <algorithm>
#include <cmath>

void minMaxVecteur(const Tvecteur& v, int n, double& mini, double& maxi)
{
    n = std::min(n, tailleVecteur);
    if (n <= 0) {
        mini = maxi = 0;
        return;
    }
    mini = maxi = v[0];
    for (int i = 1; i < n; ++i) {
        if (v[i] > maxi)
            maxi = v[i];
        else if (v[i] < mini)
            mini = v[i];
    }
}

namespace {

constexpr int largeurFenetre = 9;
constexpr int degreDerivees = 3;

// A value too large for a double would draw as garbage; it is a failed fit.
double finiOuZero(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

// The derivatives at point k of the cubic that serves it; a window whose fit
// failed has the zero cubic, hence zero derivatives at the points it serves:
// a flat stretch on a derivative curve is all the user needs to see there.
void evalueDerivees(const TpolynomeLocal& p, const Tvecteur& x, int k, Tvecteur& d1, Tvecteur& d2, Tvecteur& d3)
{
    const auto i = static_cast<std::size_t>(k);
    const double u = x[i] - p.origine;
    d1[i] = finiOuZero((3 * p.c[3] * u + 2 * p.c[2]) * u + p.c[1]);
    d2[i] = finiOuZero(2 * p.c[2] + 6 * p.c[3] * u);
    d3[i] = finiOuZero(6 * p.c[3]);
}

} // namespace

void calculDerivees(const Tvecteur& x, const Tvecteur& y, int n,
                    Tvecteur& d1, Tvecteur& d2, Tvecteur& d3)
{
    d1.fill(0);
    d2.fill(0);
    d3.fill(0);
    n = std::min(n, tailleVecteur);
    ajustementGlissant(x.data(), y.data(), n, largeurFenetre, degreDerivees,
                       [&](int k, const TpolynomeLocal& p) { evalueDerivees(p, x, k, d1, d2, d3); });
}
