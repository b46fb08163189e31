// Liang-Barsky for segments, Sutherland-Hodgman for polygons, against a square window.
#include "plot/plotclip.h"

#include <cmath>

namespace kv::plot {

namespace {

bool
is_nan (const GtkPlotPCPoint &p)
{
  return std::isnan (p.x) || std::isnan (p.y);
}

// Narrows [t0, t1] by one edge's inequality p * t <= q.
bool
narrow (double p, double q, double &t0, double &t1)
{
  if (p == 0)
    return q >= 0;
  double t = q / p;
  if (p < 0) {
    if (t > t1)
      return false;
    if (t > t0)
      t0 = t;
  } else {
    if (t < t0)
      return false;
    if (t < t1)
      t1 = t;
  }
  return true;
}

// The point at t along a-b, with the ends kept exact.
GtkPlotPCPoint
along (const GtkPlotPCPoint &a, const GtkPlotPCPoint &b, double t)
{
  if (t <= 0)
    return a;
  if (t >= 1)
    return b;
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

} // namespace

bool
all_inside (const Window &w, const GtkPlotPCPoint *p, int n)
{
  for (int i = 0; i < n; ++i)
    if (!w.contains (p[i]))
      return false;
  return true;
}

bool
clip_segment (const Window &w, GtkPlotPCPoint &a, GtkPlotPCPoint &b)
{
  if (is_nan (a) || is_nan (b))
    return false;
  if (w.contains (a) && w.contains (b))
    return true;
  // Infinite ends have no direction to follow: such a segment is drawn by neither.
  if (!std::isfinite (a.x) || !std::isfinite (a.y) || !std::isfinite (b.x) || !std::isfinite (b.y))
    return false;
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  if (!narrow (-dx, a.x - w.lo, t0, t1) || !narrow (dx, w.hi - a.x, t0, t1) ||
      !narrow (-dy, a.y - w.lo, t0, t1) || !narrow (dy, w.hi - a.y, t0, t1))
    return false;
  GtkPlotPCPoint from = along (a, b, t0), to = along (a, b, t1);
  a = from;
  b = to;
  return true;
}

std::vector<std::vector<GtkPlotPCPoint>>
clip_polyline (const Window &w, const GtkPlotPCPoint *p, int n)
{
  std::vector<std::vector<GtkPlotPCPoint>> pieces;
  bool open = false; // the last piece ends at the end of the previous segment
  for (int i = 0; i + 1 < n; ++i) {
    GtkPlotPCPoint a = p[i], b = p[i + 1];
    if (!clip_segment (w, a, b)) {
      open = false;
      continue;
    }
    const bool joins = open && a.x == p[i].x && a.y == p[i].y;
    if (!joins)
      pieces.push_back ({a});
    pieces.back ().push_back (b);
    open = b.x == p[i + 1].x && b.y == p[i + 1].y;
  }
  return pieces;
}

std::vector<GtkPlotPCPoint>
clip_polygon (const Window &w, const GtkPlotPCPoint *p, int n)
{
  std::vector<GtkPlotPCPoint> ring;
  ring.reserve (n);
  for (int i = 0; i < n; ++i)
    if (!is_nan (p[i]))
      ring.push_back (p[i]);
  if (all_inside (w, ring.data (), int (ring.size ())))
    return ring;
  // The four half-planes in turn: x >= lo, x <= hi, y >= lo, y <= hi.
  for (int edge = 0; edge < 4 && !ring.empty (); ++edge) {
    auto value = [edge] (const GtkPlotPCPoint &q) { return edge < 2 ? q.x : q.y; };
    const double bound = edge % 2 ? -1 : 1, limit = edge % 2 ? w.hi : w.lo;
    // Signed distance inside the half-plane; >= 0 is kept.
    auto inside = [&] (const GtkPlotPCPoint &q) { return bound * (value (q) - limit); };
    std::vector<GtkPlotPCPoint> out;
    out.reserve (ring.size () + 4);
    for (std::size_t i = 0; i < ring.size (); ++i) {
      const GtkPlotPCPoint &cur = ring[i], &prev = ring[(i + ring.size () - 1) % ring.size ()];
      const double dc = inside (cur), dp = inside (prev);
      if ((dc >= 0) != (dp >= 0)) {
        // An infinite vertex crossing: the crossing lies on the bound, along the other axis.
        double t = dp / (dp - dc);
        GtkPlotPCPoint x = along (prev, cur, t);
        if (edge < 2)
          x.x = limit;
        else
          x.y = limit;
        if (std::isfinite (x.x) && std::isfinite (x.y))
          out.push_back (x);
      }
      if (dc >= 0)
        out.push_back (cur);
    }
    ring.swap (out);
  }
  return ring;
}

} // namespace kv::plot
