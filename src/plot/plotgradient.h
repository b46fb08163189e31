// The colour gradient of a dataset: level values and the colour of a value.
#pragma once

#include <gdk/gdk.h>

#include <vector>

namespace kv::plot {

// Most levels a gradient has: each is a row of labels in the legend, and a request for
// billions would exhaust memory rather than draw anything.
constexpr int max_gradient_levels = 10000;

// begin, begin + step, ..., end: exactly nlevels + 1 values (none for nlevels < 1 or
// above max_gradient_levels).
std::vector<double> gradient_levels (double begin, double end, int nlevels);

struct Hsv {
  double h; // degrees, -1 when undefined (grey)
  double s;
  double v;
};

// Hexcone model, components in [0, 1].
Hsv rgb_to_hsv (double r, double g, double b);
void hsv_to_rgb (Hsv hsv, double *r, double *g, double *b);

// The colour of `value` between begin (color_min) and end (color_max): hue, saturation and
// value are interpolated for the bits of `mask` (1 hue, 2 value, 4 saturation) and are 1
// otherwise. The fraction is clamped to [0, 1]; begin == end gives the colour of 0. The
// pixel field is left 0: callers allocate the colour.
GdkColor gradient_color (const GdkColor &color_min, const GdkColor &color_max, int mask,
                         double begin, double end, double value);

} // namespace kv::plot
