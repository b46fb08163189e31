/*
 * Maps polar data to pixels and back, and computes ticks along a radial axis. polar_pixel and
 * polar_ticks both go through polar_scale, which rests on polar_radius, so points and ticks share
 * one scale. polar_point inverts the mapping on rounded pixel geometry, so a round trip can differ
 * slightly. Pixel y grows downwards, hence the vertical offset is negated both ways.
 */
#include "plot/plotpolar.h"

#include "plot/plotscale.h"

#include <algorithm>
#include <cmath>

namespace kv::plot {

namespace {

constexpr double pi = 3.141592653589793;

// Pixel offsets stay in int range whatever the data.
int
offset_of (double v)
{
  if (!std::isfinite (v))
    return 0;
  return int (std::clamp (v, -1e9, 1e9));
}

} // namespace

double
polar_radius (const PolarFrame &f)
{
  double w = f.width * f.W, h = f.height * f.H;
  double s = h > w ? w : h;
  return s / 2.0;
}

double
polar_scale (const PolarFrame &f, double v)
{
  double R = polar_radius (f);
  // Written as !(R > 0.0) so that a NaN radius is refused too.
  if (f.ymax == 0.0 || !std::isfinite (f.ymax) || !(R > 0.0) || !std::isfinite (R))
    return 0.0;
  return v / f.ymax * R;
}

void
polar_pixel (const PolarFrame &f, double r, double t, double *px, double *py)
{
  double cx = f.ax + f.x * f.W + f.width * f.W / 2.0;
  double cy = f.ay + f.y * f.H + f.height * f.H / 2.0;
  double theta = (t + f.rotation) * pi / 180.0;
  *px = cx + polar_scale (f, r * std::cos (theta));
  *py = cy - polar_scale (f, r * std::sin (theta));
}

void
polar_point (const PolarFrame &f, int px, int py, double *r, double *t)
{
  // Wider than int, so that adding the origin and taking differences cannot overflow one.
  long long ax = (long long) f.ax + roundint (f.x * f.W);
  long long ay = (long long) f.ay + roundint (f.y * f.H);
  int aw = roundint (f.width * f.W), ah = roundint (f.height * f.H);
  long long cx = ax + aw / 2, cy = ay + ah / 2;
  int z = std::min (aw, ah);
  long long dx = (long long) px - cx, dy = (long long) cy - py;

  double angle;
  // No quotient exists here; the centre itself counts as 90 degrees before rotation.
  if (dx == 0) {
    angle = dy >= 0 ? 90.0 : 270.0;
  } else {
    // u is the angle to the horizontal, and the signs pick the quadrant: dx = -10, dy = 10 gives
    // 45, then 135.
    double u = std::atan (double (std::llabs (dy)) / double (std::llabs (dx))) * 180.0 / pi;
    if (dx > 0)
      angle = dy >= 0 ? u : 360.0 - u;
    else
      angle = dy >= 0 ? 180.0 - u : 180.0 + u;
  }
  angle -= f.rotation;
  // One turn either way is enough for rotations from -360 to 360.
  if (angle >= 360.0)
    angle -= 360.0;
  if (angle < 0.0)
    angle += 360.0;

  double radius = 0.0;
  // z / 2 pixels correspond to ymax: with z = 200 and ymax = 5, a distance of 50 gives 2.5.
  if (z > 0)
    radius = 2.0 * std::sqrt (double (dx * dx + dy * dy)) * f.ymax / z;
  *r = radius;
  *t = angle;
}

void
polar_ticks (const PolarFrame &f, double min, double max, double step, int nminor,
             PolarTicks &out)
{
  out = PolarTicks{};
  if (!(step > 0.0) || !std::isfinite (step) || !std::isfinite (min) || !std::isfinite (max))
    return;
  // The scan starts early and runs past the end; lo and hi drop the extras. For 0 to 1 by 0.25 it
  // tries eight values from -0.25 and keeps five.
  double first = min - step;
  double last = max + 2.0 * std::fabs (step);
  double lo = min - 1e-10, hi = max + 1e-10;
  double count = std::floor ((last - first) / step) + 1.0;
  // Capped while still a double, since a huge count would not fit the cast.
  long n = count < 0 ? 0 : long (std::min (count, 4.0 * max_polar_ticks));
  for (long i = 0; i < n && int (out.major_values.size ()) < max_polar_ticks; ++i) {
    double v = first + double (i) * step;
    if (v < lo || v > hi)
      continue;
    // A step lost against a huge offset repeats a value: one tick is enough.
    if (!out.major_values.empty () && v <= out.major_values.back ())
      continue;
    out.major_values.push_back (v);
    out.major.push_back (offset_of (polar_scale (f, v)));
  }
  if (nminor <= 0)
    return;
  // Added as doubles, so the largest nminor cannot overflow. Step 1 with 4 minors spaces them 0.2
  // apart.
  double minor_step = step / (double (nminor) + 1.0);
  for (double base : out.major_values)
    for (long long k = 1; k <= nminor && int (out.minor_values.size ()) < max_polar_ticks; ++k) {
      double v = base + double (k) * minor_step;
      if (v > hi)
        break; // the minors ascend: the rest lie beyond the end too
      if (v < lo)
        continue;
      out.minor_values.push_back (v);
      out.minor.push_back (offset_of (polar_scale (f, v)));
    }
}

} // namespace kv::plot
