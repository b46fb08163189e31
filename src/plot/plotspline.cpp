/*
 * Fits a natural cubic spline and evaluates it; spline_eval needs the y2 computed from the same x,
 * y and n.
 */
#include "plot/plotspline.h"

#include <cmath>

namespace kv::plot {

bool
spline_second_derivatives (const double *x, const double *y, int n, std::vector<double> &y2)
{
  y2.clear ();
  if (n < 2 || !x || !y)
    return false;
  for (int i = 0; i < n; ++i)
    if (!std::isfinite (x[i]) || (i > 0 && !(x[i] > x[i - 1])))
      return false;

  y2.assign (n, 0.0);
  std::vector<double> u (n, 0.0);
  // Forward sweep of a tridiagonal system: y2 and u hold intermediate coefficients until the
  // backward loop turns y2 into second derivatives.
  for (int i = 1; i < n - 1; ++i) {
    double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
    double p = sig * y2[i - 1] + 2.0;
    y2[i] = (sig - 1.0) / p;
    u[i] = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
    u[i] = (6.0 * u[i] / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
  }
  y2[n - 1] = 0.0;
  for (int k = n - 2; k >= 0; --k)
    y2[k] = y2[k] * y2[k + 1] + u[k];
  return true;
}

double
spline_eval (const double *x, const double *y, const double *y2, int n, double at)
{
  if (n <= 0)
    return 0.0;
  if (n == 1)
    return y[0];
  int lo = 0, hi = n - 1;
  // Bisects to the interval around the position; one outside the data gets the first or last
  // interval, whose cubic is extended.
  while (hi - lo > 1) {
    int mid = (hi + lo) / 2;
    if (at < x[mid])
      hi = mid;
    else
      lo = mid;
  }
  double h = x[hi] - x[lo];
  if (!(h > 0.0))
    return y[lo];
  // Weights that sum to 1; at x[lo] they are 1 and 0, giving exactly y[lo].
  double a = (x[hi] - at) / h;
  double b = (at - x[lo]) / h;
  return a * y[lo] + b * y[hi] + ((a * a * a - a) * y2[lo] + (b * b * b - b) * y2[hi]) * h * h / 6.0;
}

} // namespace kv::plot
