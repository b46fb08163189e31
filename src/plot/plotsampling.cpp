/*
 * Counts the samples in a pixel span, both ends included, capping the count before it is cast to
 * an integer.
 */
#include "plot/plotsampling.h"

namespace kv::plot {

long
sample_count (double p0, double p1, double step)
{
  if (!(step > 0.0) || !std::isfinite (step) || !std::isfinite (p0) || !std::isfinite (p1) || p1 < p0 ||
      std::fabs (p0) > 1e9 || std::fabs (p1) > 1e9)
    return 0;
  double n = std::floor ((p1 - p0) / step) + 1.0;
  if (!(n < double (max_samples)))
    return max_samples;
  return long (n);
}

} // namespace kv::plot
