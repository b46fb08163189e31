/*
 * Computes the shapes of bars, boxes, whiskers and arrows as plain numbers, without drawing or
 * keeping state. Bars are given as data corners that still have to be converted to pixels, while
 * the other functions take points already in pixels. Results go back by value or through the
 * caller's output argument.
 */
#include "plot/plotbbfgeometry.h"

#include "plot/plotscale.h"

#include <algorithm>

namespace kv::plot {

PixelRect
rect_between (GtkPlotPCPoint p, GtkPlotPCPoint q)
{
  PixelRect r;
  r.x = std::min (p.x, q.x);
  r.y = std::min (p.y, q.y);
  r.width = std::fabs (p.x - q.x);
  r.height = std::fabs (p.y - q.y);
  return r;
}

PixelRect
clamp_rect (const PixelRect &r, const PixelRect &window)
{
  auto span = [] (double lo, double size, double wlo, double wsize, double *out_lo, double *out_size) {
    // Both edges are clamped, not the size: -100 with size 150 in a window 0..100 becomes 0 with
    // size 50. A rectangle wholly outside shrinks to zero size at the window's edge. The window's
    // size must not be negative, as std::clamp needs ordered bounds.
    double a = std::clamp (lo, wlo, wlo + wsize);
    double b = std::clamp (lo + size, wlo, wlo + wsize);
    *out_lo = a;
    *out_size = b - a;
  };
  PixelRect out;
  span (r.x, r.width, window.x, window.width, &out.x, &out.width);
  span (r.y, r.height, window.y, window.height, &out.y, &out.height);
  return out;
}

bool
bar_corners (int orientation, double x, double y, double w, double xmin, double ymin,
             DataCorners *out)
{
  switch (orientation) {
  // The bar's base is zero, or the axis minimum when that is above zero. For x = 3, y = 5, w = 0.4
  // and ymin = -2 the corners are {2.6, 5, 3.4, 0}.
  case MARK_VERTICAL:
    *out = {x - w, y, x + w, std::max (ymin, 0.0)};
    return true;
  case MARK_HORIZONTAL:
    *out = {y, x + w, std::max (xmin, 0.0), x - w};
    return true;
  default:
    // The output is left untouched here, so the caller must check the result.
    return false;
  }
}

PixelRect
box_rect (int orientation, GtkPlotPCPoint a, GtkPlotPCPoint b, int s, int r)
{
  PixelRect rect;
  // Here s is the full thickness and r the shift back from the centre line: (20,50) and (60,50)
  // with s = 10, r = 5 give x 20, y 45, 40 x 10. Any other orientation counts as vertical.
  if (orientation == MARK_HORIZONTAL) {
    rect.x = std::min (a.x, b.x);
    rect.y = std::min (a.y, b.y) - r;
    rect.width = std::abs (truncate (a.x - b.x));
    rect.height = s;
  } else {
    rect.x = std::min (a.x, b.x) - r;
    rect.y = std::min (a.y, b.y);
    rect.width = s;
    rect.height = std::abs (truncate (a.y - b.y));
  }
  return rect;
}

void
whisker_points (int orientation, GtkPlotPCPoint m, GtkPlotPCPoint e, GtkPlotPCPoint f, int r,
                GtkPlotPCPoint out[6])
{
  if (orientation == MARK_HORIZONTAL) {
    // Taken in pairs, the points are the cap at f, the stem from f to e, and the cap at e; m only
    // supplies the position across. The vertical case starts at e instead.
    const GtkPlotPCPoint p[6] = {{f.x, m.y - r}, {f.x, m.y + r}, {f.x, m.y},
                                 {e.x, m.y},     {e.x, m.y - r}, {e.x, m.y + r}};
    std::copy (p, p + 6, out);
  } else {
    const GtkPlotPCPoint p[6] = {{m.x - r, e.y}, {m.x + r, e.y}, {m.x, e.y},
                                 {m.x, f.y},     {m.x - r, f.y}, {m.x + r, f.y}};
    std::copy (p, p + 6, out);
  }
}

bool
arrow_shape (GtkPlotPCPoint s, GtkPlotPCPoint t, double line_width, double length, double width,
             ArrowShape *out)
{
  if (!finite_pixel (s) || !finite_pixel (t))
    return false;
  double x1 = s.x, y1 = s.y, x2 = t.x, y2 = t.y;
  double ddx = x2 - x1, ddy = y2 - y1;
  int ix = std::abs (truncate (ddx)), iy = std::abs (truncate (ddy));
  if (ix == 0 && iy == 0)
    return false;
  constexpr double pi = 3.141592653589793;
  // An x difference that truncates to 0 pixels counts as exactly vertical, so the arrow does not
  // lean.
  double a = ix != 0 ? std::atan2 (ddy, ddx) : (ddy > 0 ? pi / 2 : -pi / 2);
  double len = std::hypot (ddx, ddy);
  double ca = std::cos (a), sa = std::sin (a);
  // Centred on the point: half of the vector lies behind it.
  if (ix != 0) {
    x1 -= ca * len / 2;
    x2 -= ca * len / 2;
  }
  if (iy != 0) {
    y1 -= sa * len / 2;
    y2 -= sa * len / 2;
  }
  out->shaft[0] = {x1, y1};
  // The shaft stops two line widths short of the tip, so its blunt end stays behind the point of
  // the head. From (0,0) to (30,40) the centred tip is (15,20); width 1 ends the shaft at
  // (13.8,18.4).
  out->shaft[1] = {x2 - 2 * line_width * ca, y2 - 2 * line_width * sa};
  // The head's base lies its length behind the tip, with a corner half the width to each side:
  // length 10 and width 5 in that example give base (9,12) and corners (11,10.5) and (7,13.5).
  double bx = x2 - length * ca, by = y2 - length * sa;
  out->head[0] = {bx + width / 2 * sa, by - width / 2 * ca};
  out->head[1] = {x2, y2};
  out->head[2] = {bx - width / 2 * sa, by + width / 2 * ca};
  // The output is already written when these checks fail, so it counts only when true is returned.
  for (const GtkPlotPCPoint &p : out->shaft)
    if (!finite_pixel (p))
      return false;
  for (const GtkPlotPCPoint &p : out->head)
    if (!finite_pixel (p))
      return false;
  return true;
}

} // namespace kv::plot
