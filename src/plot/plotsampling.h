// Sampling along pixel columns: function datasets and the spline connector.
#pragma once

#include <cmath>
#include <vector>

namespace kv::plot {

// Samples taken from pixel p0 to p1 inclusive every `step` pixels; 0 when the request is
// refused (a step that is not positive, bounds that are not finite or beyond any pixel,
// p1 < p0). Never more
// than max_samples, so a tiny step cannot hang the painting.
constexpr long max_samples = 1L << 22;
long sample_count (double p0, double p1, double step);

// Walks the columns p0, p0 + step, ...: the data x of each is column_x (trunc (p)), the
// pixel column truncated (never the data x), so a function over [0, 1] is not sampled at
// x = 0 only.
template <class ColumnX, class Visit>
void
sample_columns (double p0, double p1, double step, ColumnX column_x, Visit visit)
{
  long n = sample_count (p0, p1, step);
  if (n > 0 && n == max_samples)
    step = (p1 - p0) / double (max_samples - 1);
  for (long i = 0; i < n; ++i) {
    double p = p0 + double (i) * step;
    visit (column_x (int (p)));
  }
}

// Samples fn (x, &error) along the columns. A sample with error ends the current run;
// every run of more than one point goes to run (x, y, count).
template <class ColumnX, class Fn, class Run>
void
sample_function (double p0, double p1, double step, ColumnX column_x, Fn fn, Run run)
{
  std::vector<double> xs, ys;
  auto flush = [&] {
    if (xs.size () > 1)
      run (xs.data (), ys.data (), int (xs.size ()));
    xs.clear ();
    ys.clear ();
  };
  sample_columns (p0, p1, step, column_x, [&] (double x) {
    bool error = false;
    double y = fn (x, &error);
    if (error || !std::isfinite (y)) {
      flush ();
      return;
    }
    xs.push_back (x);
    ys.push_back (y);
  });
  flush ();
}

} // namespace kv::plot
