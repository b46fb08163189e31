/*
 * Colours a value by mixing two end colours in HSV space, and divides a range into evenly spaced
 * levels. gradient_color takes both ends through rgb_to_hsv, interpolates the components its mask
 * selects and returns through hsv_to_rgb. Both conversions use a hue of -1 for grey. Nothing is
 * kept between calls.
 */
#include "plot/plotgradient.h"

#include <algorithm>
#include <cmath>

namespace kv::plot {

namespace {
constexpr int gradient_h = 1;
constexpr int gradient_v = 2;
constexpr int gradient_s = 4;
} // namespace

std::vector<double>
gradient_levels (double begin, double end, int nlevels)
{
  std::vector<double> levels;
  if (nlevels < 1 || nlevels > max_gradient_levels)
    return levels;
  double step = (end - begin) / nlevels;
  levels.reserve (nlevels + 1);
  for (int i = 0; i < nlevels; ++i)
    levels.push_back (begin + i * step);
  // Pushed as given, so rounding in begin + i * step cannot shift the last level: 0 to 1 in 4
  // levels gives 0, 0.25, 0.5, 0.75, 1.
  levels.push_back (end);
  return levels;
}

Hsv
rgb_to_hsv (double r, double g, double b)
{
  double max = std::max ({r, g, b});
  double min = std::min ({r, g, b});
  Hsv out{-1.0, 0.0, max};
  out.s = max > 0.0 ? (max - min) / max : 0.0;
  if (out.s == 0.0)
    return out;
  double delta = max - min;
  // Exact comparison works because max is a copy of one component.
  if (r == max)
    out.h = 60.0 * ((g - b) / delta);
  else if (g == max)
    out.h = 60.0 * (2.0 + (b - r) / delta);
  else
    out.h = 60.0 * (4.0 + (r - g) / delta);
  // Reds that lean to blue come out negative: (1, 0, 0.5) gives -30, which becomes 330.
  if (out.h < 0.0)
    out.h += 360.0;
  return out;
}

void
hsv_to_rgb (Hsv hsv, double *r, double *g, double *b)
{
  double h = hsv.h, s = hsv.s, v = hsv.v;
  if (s == 0.0)
    s = 1e-6;
  if (h == -1.0 || !std::isfinite (h)) {
    *r = *g = *b = v;
    return;
  }
  // An interpolated hue can leave [0, 360): wrap it instead of indexing a seventh sector.
  h = std::fmod (h, 360.0);
  // fmod keeps the sign of its argument, so -30 is still -30 here.
  if (h < 0.0)
    h += 360.0;
  // A tiny negative hue plus 360 can round to exactly 360, which would be a seventh sector.
  if (h >= 360.0)
    h = 0.0;
  h /= 60.0;
  // Hue 150 gives sector 2 and f = 0.5: at full s and v that is (0, 1, 0.5).
  int i = int (std::floor (h));
  double f = h - i;
  double p = v * (1.0 - s);
  double q = v * (1.0 - s * f);
  double t = v * (1.0 - s * (1.0 - f));
  switch (i) {
  case 0: *r = v, *g = t, *b = p; break;
  case 1: *r = q, *g = v, *b = p; break;
  case 2: *r = p, *g = v, *b = t; break;
  case 3: *r = p, *g = q, *b = v; break;
  case 4: *r = t, *g = p, *b = v; break;
  default: *r = v, *g = p, *b = q; break;
  }
}

GdkColor
gradient_color (const GdkColor &color_min, const GdkColor &color_max, int mask, double begin,
                double end, double value)
{
  Hsv lo = rgb_to_hsv (color_min.red / 65535.0, color_min.green / 65535.0, color_min.blue / 65535.0);
  Hsv hi = rgb_to_hsv (color_max.red / 65535.0, color_max.green / 65535.0, color_max.blue / 65535.0);

  // Below begin is the first colour, above end the last; an empty range has one colour.
  double t = end != begin ? (value - begin) / (end - begin) : 0.0;
  // Needed before the clamp, which would let NaN through.
  if (!std::isfinite (t))
    t = 0.0;
  t = std::clamp (t, 0.0, 1.0);

  Hsv mix{1.0, 1.0, 1.0};
  if (mask & gradient_h)
    mix.h = lo.h + t * (hi.h - lo.h);
  if (mask & gradient_s)
    mix.s = std::min (1.0, lo.s + t * (hi.s - lo.s));
  if (mask & gradient_v)
    mix.v = std::min (1.0, lo.v + t * (hi.v - lo.v));

  double r, g, b;
  hsv_to_rgb (mix, &r, &g, &b);
  // The cast truncates, so 0.5 becomes 32767.
  auto channel = [] (double c) { return guint16 (std::clamp (c, 0.0, 1.0) * 65535.0); };
  GdkColor out{};
  out.red = channel (r);
  out.green = channel (g);
  out.blue = channel (b);
  return out;
}

} // namespace kv::plot
