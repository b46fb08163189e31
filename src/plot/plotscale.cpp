#include "plot/plotscale.h"

#include <cfloat>
#include <cmath>

namespace kv::plot {

namespace {

// Offsets beyond this many pixels are clamped before any integer cast. Far beyond any
// drawable, and small enough that sums of a few dozen such lengths still fit an int.
constexpr double pixel_limit = 1 << 26;

double
clamp_pixel (double value)
{
  if (std::isnan (value))
    return 0.0;
  if (value > pixel_limit)
    return pixel_limit;
  if (value < -pixel_limit)
    return -pixel_limit;
  return value;
}

// The linear range actually used: finite and of non-zero width.
void
linear_bounds (double min, double max, double *lo, double *hi)
{
  if (!std::isfinite (min) || !std::isfinite (max)) {
    min = std::isfinite (min) ? min : (std::isfinite (max) ? max - 1.0 : 0.0);
    max = std::isfinite (max) ? max : min + 1.0;
  }
  if (min == max) {
    min -= 0.5;
    max += 0.5;
  }
  *lo = min;
  *hi = max;
}

// The log range in decades; false when the range has no logarithmic meaning.
bool
log_bounds (double min, double max, double *lo, double *hi)
{
  if (!(min > 0.0) || !(max > 0.0) || !std::isfinite (min) || !std::isfinite (max))
    return false;
  *lo = std::log10 (min);
  *hi = std::log10 (max);
  if (*lo == *hi) {
    *lo -= 0.5;
    *hi += 0.5;
  }
  return true;
}

} // namespace

int
roundint (double value)
{
  return static_cast<int> (clamp_pixel (value) + 0.50999999471);
}

int
truncate (double value)
{
  return static_cast<int> (clamp_pixel (value));
}

RangeMap::RangeMap (const Range &range) : log_ (range.scale == Scale::log10)
{
  double lo, hi;
  if (log_) {
    valid_ = log_bounds (range.min, range.max, &lo, &hi);
    if (valid_) {
      lo_ = lo;
      span_ = hi - lo;
    }
    return;
  }
  linear_bounds (range.min, range.max, &lo, &hi);
  lo_ = lo * 0.5;
  span_ = hi * 0.5 - lo * 0.5;
}

double
Range::fraction (double v) const
{
  return RangeMap (*this).fraction (v);
}

double
Range::value (double f) const
{
  if (!std::isfinite (f))
    f = 0.0;
  double lo, hi;
  if (scale == Scale::log10) {
    if (!log_bounds (min, max, &lo, &hi))
      return min;
    double v = std::pow (10.0, lo + f * (hi - lo));
    if (!std::isfinite (v))
      return f < 0.5 ? min : max;
    return v;
  }
  linear_bounds (min, max, &lo, &hi);
  double v = (lo * 0.5 + f * (hi * 0.5 - lo * 0.5)) * 2.0;
  if (!std::isfinite (v))
    return f < 0.5 ? lo : hi;
  return v;
}

Extent::Extent (const Range &current) : scale_ (current.scale)
{
  low_ = current.max;
  high_ = current.min;
  // Seeds that a log scale cannot show, or that are not numbers, give way to the data.
  bool bad_low = !std::isfinite (low_) || (scale_ == Scale::log10 && !(low_ > 0.0));
  bool bad_high = !std::isfinite (high_) || (scale_ == Scale::log10 && !(high_ > 0.0));
  if (bad_low)
    low_ = HUGE_VAL;
  if (bad_high)
    high_ = -HUGE_VAL;
}

void
Extent::add (double value)
{
  if (!std::isfinite (value) || (scale_ == Scale::log10 && !(value > 0.0)))
    return;
  has_data_ = true;
  if (value < low_)
    low_ = value;
  if (value > high_)
    high_ = value;
}

bool
autoscale (const Extent &extent, Scale scale, AutoRange *out)
{
  if (!extent.has_data ())
    return false;
  double low = extent.low ();
  double high = extent.high ();
  if (low > high) {
    double t = low;
    low = high;
    high = t;
  }

  if (scale == Scale::log10) {
    double el = std::floor (std::log10 (low)) - 1.0;
    double eh = std::ceil (std::log10 (high));
    el = std::fmax (el, DBL_MIN_10_EXP);
    eh = std::fmin (eh, DBL_MAX_10_EXP);
    if (eh <= el)
      eh = el + 1.0;
    out->low = std::pow (10.0, el);
    out->high = std::pow (10.0, eh);
    out->step = 1.0;
    return std::isfinite (out->low) && std::isfinite (out->high) && out->low > 0.0;
  }

  double d = high - low;
  if (d == 0.0) {
    // One value, or all values equal: open a range of a tenth on either side.
    d = low == 0.0 ? 2.0 : std::fabs (low) * 0.2;
    low -= d * 0.5;
    high += d * 0.5;
  }
  if (!std::isfinite (d))
    return false;
  low -= 0.125 * d;
  high += 0.125 * d;
  if (low == 0.0)
    low = -0.125 * d;
  if (high == 0.0)
    high = 0.125 * d;

  double pl = std::pow (10.0, std::floor (std::log10 (std::fabs (low))) - 1.0);
  double ph = std::pow (10.0, std::floor (std::log10 (std::fabs (high))) - 1.0);
  if (!(pl > 0.0) || !(ph > 0.0) || !std::isfinite (pl) || !std::isfinite (ph))
    return false;
  low = std::floor (low / pl) * pl;
  high = std::ceil (high / ph) * ph;

  double step = ph;
  // Doubling halves the count each time, so this ends within a few thousand rounds
  // even for the widest finite ranges.
  for (int guard = 0; guard < 4096 && std::floor ((high - low) / step) > 10.0; ++guard)
    step *= 2.0;
  low = std::floor (low / step) * step;
  high = std::ceil (high / step) * step;

  if (!std::isfinite (low) || !std::isfinite (high) || !std::isfinite (step) || !(high > low))
    return false;
  out->low = low;
  out->high = high;
  out->step = step;
  return true;
}

} // namespace kv::plot
