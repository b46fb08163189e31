// Data-to-fraction mapping of one plot coordinate, pixel rounding and autoscaling.
// Plain C++, no display: the plot, its axes and tests share it.
#pragma once

#include <cmath>

namespace kv::plot {

enum class Scale { linear = 0, log10 = 1 };

// The library's pixel rounding: add 0.50999999471, truncate toward zero. Values are
// clamped first, so NaN, infinities and huge offsets never reach the integer cast.
int roundint (double value);
// Truncation toward zero with the same clamping.
int truncate (double value);

// One coordinate's range and scale. A zero-width, reversed-to-nothing or non-finite
// range is read as a sane one: linear ranges are widened to one unit around the value,
// logarithmic ones to one decade; on a log scale, values <= 0 have no place and map to
// the start of the range.
struct Range {
  double min = 0.0;
  double max = 1.0;
  Scale scale = Scale::linear;

  // Where `value` lies along the range: 0 at min, 1 at max. Always finite.
  double fraction (double value) const;
  // The value at `fraction` of the range. Always finite.
  double value (double fraction) const;
};

// A range's mapping to fractions, prepared once for many values: fraction () gives
// exactly what Range::fraction gives, without working out the bounds for every value.
class RangeMap {
public:
  RangeMap () = default; // the default range: linear [0, 1]
  explicit RangeMap (const Range &range);
  double fraction (double v) const
  {
    if (!std::isfinite (v))
      return 0.0;
    if (log_) {
      if (!(v > 0.0) || !valid_)
        return 0.0;
      return clamp ((std::log10 (v) - lo_) / span_);
    }
    return linear_fraction (v);
  }
  bool linear () const { return !log_; }
  // linear_fraction (v) is clamp ((v * 0.5 - low ()) / span ()).
  double low () const { return lo_; }
  double span () const { return span_; }
  static constexpr double fraction_limit () { return limit; }
  // fraction () of a finite v on a linear range.
  double linear_fraction (double v) const
  {
    // Halved, so that ranges near the limits of double cannot overflow the difference.
    return clamp ((v * 0.5 - lo_) / span_);
  }

private:
  // A fraction far outside the range is held here, so pixel arithmetic stays finite.
  static constexpr double limit = 1.0e6;
  static double clamp (double f)
  {
    if (std::isnan (f))
      return 0.0;
    return f > limit ? limit : f < -limit ? -limit : f;
  }
  bool log_ = false;
  bool valid_ = true;
  double lo_ = 0.0;   // log: the low decade; linear: half the low end
  double span_ = 0.5; // log: decades across; linear: half the width
};

// Data to device pixels over a plot area: x grows to the right of `left` over `width`
// pixels, y grows upwards from `bottom` over `height` pixels.
struct AreaMap {
  RangeMap x, y;
  double left = 0, width = 0, bottom = 0, height = 0;
  void pixel (double vx, double vy, double *px, double *py) const
  {
    *px = left + width * x.fraction (vx);
    *py = bottom - height * y.fraction (vy);
  }
  bool linear () const { return x.linear () && y.linear (); }
  // pixel () of a finite point when both ranges are linear.
  void linear_pixel (double vx, double vy, double *px, double *py) const
  {
    *px = left + width * x.linear_fraction (vx);
    *py = bottom - height * y.linear_fraction (vy);
  }
};

// The data extent of one coordinate, as autoscaling gathers it: the low end starts at the
// current maximum and the high end at the current minimum, then every data value widens
// them. Non-finite values are skipped, and on a log scale so are values <= 0.
class Extent {
public:
  explicit Extent (const Range &current);
  void add (double value);
  // True once a data value has been taken.
  bool has_data () const { return has_data_; }
  double low () const { return low_; }
  double high () const { return high_; }

private:
  Scale scale_;
  double low_;
  double high_;
  bool has_data_ = false;
};

// The result of autoscaling one coordinate.
struct AutoRange {
  double low;
  double high;
  double step;
};

// Rounds a data extent out to a range with a tick step. Equal data gives a finite,
// widened range. Returns false when the extent holds no data or the result would not be
// finite; the caller then leaves its range alone.
bool autoscale (const Extent &extent, Scale scale, AutoRange *out);

} // namespace kv::plot
