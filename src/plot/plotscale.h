// Data-to-fraction mapping of one plot coordinate, pixel rounding and autoscaling.
// Plain C++, no display: the plot, its axes and tests share it.
#pragma once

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
