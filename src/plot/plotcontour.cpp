/*
 * Plans the painting of one triangle against ascending levels. contour_triangle finds the
 * uppermost band by binary search, then walks down, adding a step for each level that cuts the
 * triangle: level_segment gives its line, clip_below the polygon under it. Each later step covers
 * part of the earlier ones, so the order of the steps matters.
 */
#include "plot/plotcontour.h"

#include <algorithm>
#include <cmath>

namespace kv::plot {

namespace {

CPoint
along (const CPoint &p, const CPoint &q, double t, double g)
{
  return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), g};
}

bool
same (const CPoint &p, const CPoint &q)
{
  return p.x == q.x && p.y == q.y && p.z == q.z;
}

bool
finite (const CPoint &p)
{
  return std::isfinite (p.x) && std::isfinite (p.y) && std::isfinite (p.z);
}

} // namespace

int
clip_below (const CPoint tri[3], double g, CPoint out[4])
{
  int n = 0;
  for (int k = 0; k < 3; ++k) {
    const CPoint &p = tri[k], &q = tri[(k + 1) % 3];
    // A corner on the level counts as below it. Heights 0, 2, 4 with g = 3 give the first two
    // corners, then cuts at t = 0.5 and t = 0.25: four vertices.
    bool p_in = p.z <= g, q_in = q.z <= g;
    if (p_in)
      out[n++] = p;
    // The ends lie on either side, so their heights differ; an end on the level itself is
    // the crossing and is listed once.
    if (p_in != q_in && p.z != g && q.z != g && n < 4)
      out[n++] = along (p, q, (g - p.z) / (q.z - p.z), g);
  }
  return n;
}

bool
level_segment (const CPoint tri[3], double g, CPoint *a, CPoint *b)
{
  int found = 0;
  for (int k = 0; k < 3 && found < 2; ++k) {
    const CPoint &p = tri[k], &q = tri[(k + 1) % 3];
    double dz = q.z - p.z;
    if (dz == 0.0)
      continue;
    double t = (g - p.z) / dz;
    // Written as a negation so that a NaN t is rejected too.
    if (!(t >= 0.0 && t <= 1.0))
      continue;
    CPoint c = along (p, q, t, g);
    if (found == 1 && same (c, *a))
      continue;
    *(found == 0 ? a : b) = c;
    ++found;
  }
  return found == 2;
}

void
contour_triangle (const CPoint tri[3], const double *levels, int count,
                  std::vector<ContourStep> &steps)
{
  steps.clear ();
  if (count < 1 || !finite (tri[0]) || !finite (tri[1]) || !finite (tri[2]))
    return;
  double zmin = std::min ({tri[0].z, tri[1].z, tri[2].z});
  double zmax = std::max ({tri[0].z, tri[1].z, tri[2].z});
  const int top = count - 1;

  auto band = [&] (int level) {
    CPoint a, b;
    // A level that misses the triangle or touches it at a single corner adds no step.
    if (!level_segment (tri, levels[level], &a, &b))
      return;
    ContourStep &s = steps.emplace_back ();
    s.kind = ContourStep::BAND;
    s.level = level;
    s.a = a;
    s.b = b;
    s.n = clip_below (tri, levels[level], s.polygon);
  };

  // The lowest level at or above the triangle's top holds its uppermost band.
  int k = int (std::lower_bound (levels, levels + count, zmax) - levels);
  // With corner heights from 0 to 4, levels 1, 3, 5 start with the whole triangle at index 2;
  // levels 1, 3 end below the top, so the start is the band at index 1.
  if (k == count) {
    band (top);
    k = top;
  } else {
    ContourStep &s = steps.emplace_back ();
    s.kind = ContourStep::WHOLE;
    s.level = k;
    s.n = 0;
  }
  // Levels ascend, so the first one below zmin ends the walk.
  for (; k > 0 && levels[k - 1] >= zmin; --k)
    band (k - 1);
}

} // namespace kv::plot
