/*
 * Pure arithmetic for drawing surfaces, with no state kept between calls. Two checks bound the
 * number of points, cell_order picks the walk that for_each_cell follows, and the factor from
 * light_factor is what shade takes as `f` to make 16-bit colour channels.
 */
#include "plot/plotsurfacemodel.h"

#include "plot/plotscale.h"

#include <algorithm>
#include <cmath>

namespace kv::plot {

bool
grid_size (int nx, int ny, long long *count)
{
  if (nx < 0 || ny < 0)
    return false;
  // Widened before the product: 65536 x 65536 would overflow an int.
  long long n = (long long) nx * ny;
  if (n > max_surface_points)
    return false;
  *count = n;
  return true;
}

bool
sample_count (double min, double max, double step, int *count)
{
  if (!(step > 0.0) || !std::isfinite (step) || !std::isfinite (min) || !std::isfinite (max))
    return false;
  // 0 to 1 by 0.25 gives 4, hence 5 samples; a reversed range gives a negative n and is refused.
  double n = (max - min) / step;
  if (!std::isfinite (n) || n < 0.0 || n > double (max_surface_points))
    return false;
  *count = roundint (n) + 1;
  return true;
}

CellOrder
cell_order (int nx, int ny, bool near_first_row, bool near_first_column)
{
  CellOrder o;
  if (near_first_row) {
    o.j_first = ny - 1;
    o.dj = -1;
  }
  if (near_first_column) {
    o.i_first = nx - 1;
    o.di = -1;
  }
  return o;
}

double
light_factor (Vec3 m, Vec3 p1, Vec3 p2, double sign, Vec3 light)
{
  Vec3 n = cross (sign * (p1 - m), sign * (p2 - m));
  double nn = std::sqrt (dot (n, n)), ll = std::sqrt (dot (light, light));
  // Written as negations so that NaN lengths are caught too.
  if (!(nn > 0.0) || !(ll > 0.0) || !std::isfinite (nn) || !std::isfinite (ll))
    return 0.0;
  double f = std::fabs (dot (n, (1.0 / ll) * light)) / nn;
  return std::isfinite (f) ? std::min (f, 1.0) : 0.0;
}

void
shade (const Hsv &base, double f, double ambient, guint16 *r, guint16 *g, guint16 *b)
{
  auto unit = [] (double v) { return std::isfinite (v) ? std::clamp (v, 0.0, 1.0) : 0.0; };
  Hsv lit{base.h, unit (base.s * f + ambient), unit (base.v * f + ambient)};
  double rr, gg, bb;
  hsv_to_rgb (lit, &rr, &gg, &bb);
  *r = guint16 (unit (rr) * 65535.0);
  *g = guint16 (unit (gg) * 65535.0);
  *b = guint16 (unit (bb) * 65535.0);
}

} // namespace kv::plot
