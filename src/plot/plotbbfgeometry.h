// Geometry of the bar, box and flux marks in pixels: the bar from its base to its value,
// the box with its whiskers, the arrow of a vector. Plain C++, no display: the pixel
// transform is handed in.
#pragma once

#include <korvane/gtkplotpc.h>

#include <cmath>

namespace kv::plot {

// Orientation values, as the toolkit numbers them.
enum { MARK_HORIZONTAL = 0, MARK_VERTICAL = 1 };

// A rectangle in pixels: top-left corner and non-negative size.
struct PixelRect {
  double x = 0, y = 0, width = 0, height = 0;
};

inline bool
finite_pixel (const GtkPlotPCPoint &p)
{
  return std::isfinite (p.x) && std::isfinite (p.y);
}

// The rectangle spanned by two corners.
PixelRect rect_between (GtkPlotPCPoint p, GtkPlotPCPoint q);

// Moves the corners of `r` into `window`: what lies inside the window is unchanged, and a
// rectangle reaching far beyond it (a bar to a value off the range) keeps a size painters
// can carry, instead of being cut at their coordinate limit from the wrong end.
PixelRect clamp_rect (const PixelRect &r, const PixelRect &window);

// The data corners of a bar of half thickness w. Vertical: (x - w, y) and (x + w, b) with
// the base b = max(ymin, 0); horizontal: x is the position on the vertical axis and y the
// length, (y, x + w) and (b, x - w) with b = max(xmin, 0). False for any other orientation.
struct DataCorners {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
bool bar_corners (int orientation, double x, double y, double w, double xmin, double ymin,
                  DataCorners *out);

// The bar's rectangle through `pixel` (data x, y -> GtkPlotPCPoint, NaN where it has
// none). False when there is nothing to draw: an unknown orientation or a missing value.
template <class Pixel>
bool
bar_rect (int orientation, double x, double y, double w, double xmin, double ymin, Pixel pixel,
          PixelRect *out)
{
  DataCorners c;
  if (!bar_corners (orientation, x, y, w, xmin, ymin, &c))
    return false;
  GtkPlotPCPoint p = pixel (c.x1, c.y1), q = pixel (c.x2, c.y2);
  if (!finite_pixel (p) || !finite_pixel (q))
    return false;
  *out = rect_between (p, q);
  return true;
}

// A box of length z centred on its point along its orientation, `s` pixels across
// (r = s / 2 rounded on its own), with optional whiskers reaching dz beyond both ends.
struct BoxShape {
  PixelRect rect;
  bool whiskers = false;
  GtkPlotPCPoint whisker[6] = {}; // one polyline: end cap, line through the box, end cap
};

// From the box's end pixels A and B (the point's pixel M, whisker ends E and F).
PixelRect box_rect (int orientation, GtkPlotPCPoint a, GtkPlotPCPoint b, int s, int r);
void whisker_points (int orientation, GtkPlotPCPoint m, GtkPlotPCPoint e, GtkPlotPCPoint f,
                     int r, GtkPlotPCPoint out[6]);

// The whole box through `pixel`. False when there is no box: an unknown orientation or a
// missing value; whiskers with a missing dz are left out, the box stays.
template <class Pixel>
bool
box_shape (int orientation, double x, double y, double z, double dz, bool with_whiskers, int s,
           int r, Pixel pixel, BoxShape *out)
{
  if (orientation != MARK_HORIZONTAL && orientation != MARK_VERTICAL)
    return false;
  bool horizontal = orientation == MARK_HORIZONTAL;
  double h = z / 2;
  GtkPlotPCPoint a = horizontal ? pixel (x - h, y) : pixel (x, y - h);
  GtkPlotPCPoint b = horizontal ? pixel (x + h, y) : pixel (x, y + h);
  if (!finite_pixel (a) || !finite_pixel (b))
    return false;
  out->rect = box_rect (orientation, a, b, s, r);
  out->whiskers = false;
  if (with_whiskers) {
    GtkPlotPCPoint m = pixel (x, y);
    GtkPlotPCPoint e = horizontal ? pixel (x + h + dz, y) : pixel (x, y + h + dz);
    GtkPlotPCPoint f = horizontal ? pixel (x - h - dz, y) : pixel (x, y - h - dz);
    if (finite_pixel (m) && finite_pixel (e) && finite_pixel (f)) {
      whisker_points (orientation, m, e, f, r, out->whisker);
      out->whiskers = true;
    }
  }
  return true;
}

// An arrow from S to T centred on S: the shaft stops 2 line widths before the tip, the
// head is `length` long and `width` wide at its base.
struct ArrowShape {
  GtkPlotPCPoint shaft[2] = {};
  GtkPlotPCPoint head[3] = {}; // one side's base corner, the tip, the other base corner
};
// False when T lies less than a pixel from S in both directions (a zero vector) or either
// end is missing: no arrow.
bool arrow_shape (GtkPlotPCPoint s, GtkPlotPCPoint t, double line_width, double length,
                  double width, ArrowShape *out);

} // namespace kv::plot
