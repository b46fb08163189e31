/*
 * Turns a symbol type, position and size into plain geometry, without drawing it. Square, circle
 * and dot set the position fields directly, while the other symbols append points through polygon
 * or segment, which also set the kind. Which fields have meaning therefore depends on kind. Pixel
 * y grows downwards, so py - r lies above the centre.
 */
#include "plot/plotsymbol.h"

#include <algorithm>
#include <cmath>

namespace kv::plot {

namespace {

// The order is the numbering, from 0 to 12: moving an entry changes what a given type number
// draws.
enum {
  SYMBOL_NONE,
  SYMBOL_SQUARE,
  SYMBOL_CIRCLE,
  SYMBOL_UP_TRIANGLE,
  SYMBOL_DOWN_TRIANGLE,
  SYMBOL_RIGHT_TRIANGLE,
  SYMBOL_LEFT_TRIANGLE,
  SYMBOL_DIAMOND,
  SYMBOL_PLUS,
  SYMBOL_CROSS,
  SYMBOL_STAR,
  SYMBOL_DOT,
  SYMBOL_IMPULSE
};

void
polygon (SymbolShape &s, std::initializer_list<GtkPlotPCPoint> points)
{
  s.kind = SymbolShape::POLYGON;
  for (GtkPlotPCPoint p : points)
    s.p[s.n++] = p;
}

// Each line takes two entries of p, so the four lines of a star fill all eight.
void
segment (SymbolShape &s, double x1, double y1, double x2, double y2)
{
  s.kind = SymbolShape::SEGMENTS;
  s.p[s.n++] = {x1, y1};
  s.p[s.n++] = {x2, y2};
}

} // namespace

SymbolShape
symbol_shape (int type, double px, double py, double s, double y0)
{
  // Computed once, not for every point of a scatter.
  static const double pi = std::acos (-1.0);
  // Triangles are equilateral, with corners at distance r from the centre: at size 10 an upward
  // one has its tip 5 above and its base corners 2.5 below and 4.33 to either side.
  static const double c30 = std::cos (pi / 6.0);
  static const double s30 = std::sin (pi / 6.0);
  const double r = s / 2.0;
  SymbolShape out;
  switch (type) {
  case SYMBOL_SQUARE:
    out.kind = SymbolShape::RECTANGLE;
    out.x = px - r;
    out.y = py - r;
    out.size = s;
    break;
  case SYMBOL_CIRCLE:
    out.kind = SymbolShape::CIRCLE;
    out.x = px;
    out.y = py;
    out.size = s;
    break;
  case SYMBOL_UP_TRIANGLE:
    polygon (out, {{px - c30 * r, py + s30 * r}, {px + c30 * r, py + s30 * r}, {px, py - r}});
    break;
  case SYMBOL_DOWN_TRIANGLE:
    polygon (out, {{px - c30 * r, py - s30 * r}, {px + c30 * r, py - s30 * r}, {px, py + r}});
    break;
  case SYMBOL_RIGHT_TRIANGLE:
    polygon (out, {{px - s30 * r, py - c30 * r}, {px - s30 * r, py + c30 * r}, {px + r, py}});
    break;
  case SYMBOL_LEFT_TRIANGLE:
    polygon (out, {{px + s30 * r, py - c30 * r}, {px + s30 * r, py + c30 * r}, {px - r, py}});
    break;
  case SYMBOL_DIAMOND:
    polygon (out, {{px - r, py}, {px, py - r}, {px + r, py}, {px, py + r}});
    break;
  case SYMBOL_PLUS:
    segment (out, px - r, py, px + r, py);
    segment (out, px, py - r, px, py + r);
    break;
  case SYMBOL_CROSS:
    segment (out, px - r, py - r, px + r, py + r);
    segment (out, px - r, py + r, px + r, py - r);
    break;
  case SYMBOL_STAR: {
    // This is r times the cosine of 45 degrees, so the diagonals are as long as the upright
    // strokes. The cross uses r on both axes, which makes its strokes longer.
    double d = s * std::sqrt (2.0) / 4.0;
    segment (out, px - r, py, px + r, py);
    segment (out, px, py - r, px, py + r);
    segment (out, px - d, py - d, px + d, py + d);
    segment (out, px - d, py + d, px + d, py - d);
    break;
  }
  case SYMBOL_DOT:
    out.kind = SymbolShape::POINT;
    out.x = px;
    out.y = py;
    break;
  case SYMBOL_IMPULSE:
    // Runs from the smaller y to the larger, whichever side of zero the value is on; the size
    // plays no part.
    segment (out, px, std::min (py, y0), px, std::max (py, y0));
    break;
  // SYMBOL_NONE and unknown types return the default shape, with kind NONE and no points.
  default:
    break;
  }
  return out;
}

} // namespace kv::plot
