// The polar plot's transforms and tick computation, apart from any widget.
#pragma once

#include <vector>

namespace kv::plot {

// Where the polar plot lies: the allocation's origin and size, the plot area as fractions
// of it, the outer radius and the rotation in degrees. Pixels include the allocation's
// origin, like the plot's own transform, so that data, axes and grids always agree.
struct PolarFrame {
  double ax = 0, ay = 0;
  double W = 0, H = 0;
  double x = 0, y = 0, width = 0, height = 0;
  double ymax = 1;
  double rotation = 0;
};

// R, half the smaller side of the plot area (unrounded).
double polar_radius (const PolarFrame &f);
// The radial scale: v / ymax * R; 0 when ymax is 0 or the area is empty, so a degenerate
// plot collapses to its centre instead of producing infinities.
double polar_scale (const PolarFrame &f, double v);
// Radius r and angle t (degrees) to pixel.
void polar_pixel (const PolarFrame &f, double r, double t, double *px, double *py);
// Pixel to radius and angle in [0, 360).
void polar_point (const PolarFrame &f, int px, int py, double *r, double *t);

// Ticks of one polar axis: major values min, min + step, ... up to max, computed as
// first + n * step (never by repeated addition) and at most max_polar_ticks of each kind;
// offsets are trunc (polar_scale (value)).
constexpr int max_polar_ticks = 10000;
struct PolarTicks {
  std::vector<double> major_values, minor_values;
  std::vector<int> major, minor;
};
void polar_ticks (const PolarFrame &f, double min, double max, double step, int nminor,
                  PolarTicks &out);

} // namespace kv::plot
