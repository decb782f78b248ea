#pragma once

#include <optional>

// The value of a curve at x, linearly interpolated between the two points
// around it; the curve's abscissae increase or decrease (a scan goes either
// way). None outside the curve, for fewer than one point, or where a
// neighbour is not a number.
std::optional<double> interpoleEn(const double* x, const double* y, int n, double abscisse);
