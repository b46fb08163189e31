// Natural cubic spline through data points, for the spline connector.
#pragma once

#include <vector>

namespace kv::plot {

// Second derivatives of the natural cubic spline through (x[i], y[i]). Returns false,
// leaving y2 empty, unless n >= 2 and x is strictly increasing and finite: the caller
// then joins the points with straight segments instead.
bool spline_second_derivatives (const double *x, const double *y, int n, std::vector<double> &y2);

// Value of the spline at `at` (y[0] for one point). y2 comes from the function above.
double spline_eval (const double *x, const double *y, const double *y2, int n, double at);

} // namespace kv::plot
