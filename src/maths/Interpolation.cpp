/*
 * Scans consecutive pairs of abscissae and interpolates in the first pair whose open interval
 * holds the target, so both increasing and decreasing curves work.
 */
#include "maths/Interpolation.h"

#include <cmath>

std::optional<double> interpoleEn(const double* x, const double* y, int n, double a)
{
    if (n <= 0 || !std::isfinite(a)) return std::nullopt;
    for (int k = 0; k < n; ++k) {
        if (x[k] == a) return std::isfinite(y[k]) ? std::optional<double>(y[k]) : std::nullopt;
        if (k + 1 == n) break;
        const double x0 = x[k];
        const double x1 = x[k + 1];
        if ((x0 < a && a < x1) || (x1 < a && a < x0)) {
            // For example, x {400, 410}, y {1, 2} and a = 405 give 1.5.
            const double v = y[k] + (y[k + 1] - y[k]) * (a - x0) / (x1 - x0);
            return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
        }
    }
    return std::nullopt;
}
