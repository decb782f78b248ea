#include "maths/AjustementGlissant.h"

#include "maths/EsystemeLineaireError.h"
#include "maths/SystemeLineaire.h"

#include <algorithm>
#include <cmath>

double TpolynomeLocal::valeur(double x) const
{
    const double u = x - origine;
    return ((c[3] * u + c[2]) * u + c[1]) * u + c[0];
}

namespace {

constexpr int degreSommesMax = 2 * degreGlissantMax;

// How far the window slides before its origin is brought back to it: one
// window width.
//
// The abscissae are wavelengths: around 1000 nm, x^6 is 1e18 while a window
// spans a few nanometres, and the shape of the window lies in the last digits
// of the power sums. Summed as they are, even in 80-bit arithmetic, the first
// derivative comes out several percent wrong at 0.5 nm steps and tens of
// percent wrong at finer ones. Measured from an origin never more than a
// window behind, the powers stay within two window widths whatever the
// wavelength and the step, and plain doubles keep every derivative within
// 1e-6 of its largest value and a smoothed value within 1e-12 of the exact
// one. When the origin moves, the sums are rebuilt from
// the window's points; moving it changes no result.

struct TFenetre {
    int largeur = 0;
    int demi = 0;
    int degre = 0;
    int coefficients() const { return degre + 1; }
    int degreSommes() const { return 2 * degre; }
};

// Running sums of the current window, over abscissae measured from origine:
// Sx[k] = sum of (x - origine)^k, B[k] = sum of y (x - origine)^k.
struct TsommesFenetre {
    double origine = 0;
    std::array<double, degreSommesMax + 1> Sx{};
    std::array<double, degreGlissantMax + 1> B{};
};

// Sums over the window centred on point b, from scratch, with the origin on
// that point (kept as it was if that abscissa is not a number).
void sommesInitiales(const TFenetre& f, const double* x, const double* y, int b, TsommesFenetre& s)
{
    if (std::isfinite(x[b])) s.origine = x[b];
    s.Sx.fill(0);
    s.B.fill(0);
    for (int i = b - f.demi; i <= b + f.demi; ++i) {
        const double u = x[i] - s.origine;
        double p = 1;
        for (int k = 0; k <= f.degreSommes(); ++k) {
            if (k > 0) s.Sx[k] += p;
            if (k < f.coefficients()) s.B[k] += y[i] * p;
            p *= u;
        }
    }
    s.Sx[0] = f.largeur;
}

// Moves the window one point on: point b+demi comes in, b-demi-1 leaves.
// A few updates instead of summing the window again; the derivatives run
// this at every repaint.
void glisseFenetre(const TFenetre& f, const double* x, const double* y, int b, TsommesFenetre& s)
{
    const int entrant = b + f.demi;
    const int sortant = b - f.demi - 1;
    const double un = x[entrant] - s.origine;
    const double uo = x[sortant] - s.origine;
    double pn = 1;
    double po = 1;
    for (int k = 0; k <= f.degreSommes(); ++k) {
        if (k > 0) s.Sx[k] = s.Sx[k] + pn - po;
        if (k < f.coefficients()) s.B[k] = s.B[k] + y[entrant] * pn - y[sortant] * po;
        pn *= un;
        po *= uo;
    }
}

bool sommesFinies(const TsommesFenetre& s)
{
    const auto fini = [](double v) { return std::isfinite(v); };
    return std::all_of(s.Sx.begin(), s.Sx.end(), fini) && std::all_of(s.B.begin(), s.B.end(), fini);
}

// Normal equations of the window's polynomial, right-hand sides in the
// column after the coefficients.
TmatriceAugmentee equationsNormales(const TFenetre& f, const TsommesFenetre& s)
{
    const int m = f.coefficients();
    TmatriceAugmentee M;
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= m; ++j) M(i, j) = s.Sx[static_cast<std::size_t>(i + j - 2)];
        M(i, m + 1) = s.B[static_cast<std::size_t>(i - 1)];
    }
    return M;
}

// Least-squares polynomial of the window; the zero polynomial when its
// equations cannot be solved or give a value too large for a double.
TpolynomeLocal ajustePolynome(const TFenetre& f, const TsommesFenetre& s)
{
    TpolynomeLocal p;
    p.origine = s.origine;
    TsolutionSysteme a;
    try {
        resoudSysteme(equationsNormales(f, s), f.coefficients(), a);
    } catch (const EsystemeLineaireError&) {
        return p;
    }
    for (int k = 0; k < f.coefficients(); ++k) p.c[static_cast<std::size_t>(k)] = a(k + 1);
    p.ajuste = true;
    return p;
}

// Sums of the window centred on point b: slid on from the previous window,
// or rebuilt when the origin is due to move.
void sommesCentreesSur(const TFenetre& f, const double* x, const double* y, int b, TsommesFenetre& s)
{
    if ((b - f.demi) % f.largeur == 0)
        sommesInitiales(f, x, y, b, s);
    else
        glisseFenetre(f, x, y, b, s);
}

} // namespace

void ajustementGlissant(const double* x, const double* y, int n, int largeur, int degre,
                        const std::function<void(int k, const TpolynomeLocal& p)>& sert)
{
    if (degre < 0 || degre > degreGlissantMax || largeur % 2 == 0 || largeur <= degre || n < largeur) return;
    const TFenetre f{largeur, largeur / 2, degre};

    TsommesFenetre s;
    sommesInitiales(f, x, y, f.demi, s);
    TpolynomeLocal p = ajustePolynome(f, s);
    for (int k = 0; k <= f.demi; ++k) sert(k, p);

    for (int b = f.demi + 1; b <= n - f.demi - 1; ++b) {
        sommesCentreesSur(f, x, y, b, s);
        p = ajustePolynome(f, s);
        // A NaN or an infinity that entered the sums stays in them after its
        // point has left, and would wipe out the following windows: once the
        // fit fails on such sums, start them afresh from the window's points.
        if (!p.ajuste && !sommesFinies(s)) {
            sommesInitiales(f, x, y, b, s);
            p = ajustePolynome(f, s);
        }
        sert(b, p);
    }

    for (int k = n - f.demi; k < n; ++k) sert(k, p);
}
