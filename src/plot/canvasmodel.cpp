/*
 * Pure arithmetic on boxes and pixel coordinates for the plot canvas; no state is kept between
 * calls and nothing is drawn. grip_at sorts a pointer position into a zone of a box, and search
 * applies it to children, titles, legends, axis bands and plot areas to find what a press hit. The
 * zone found there is what resized and grip_cursor take as their grip.
 */
#include "plot/canvasmodel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "plot/plotscale.h"

namespace kv::canvas {

int
pixel_size (double magnification, int size)
{
  double v = magnification * double (size);
  // NaN differs from itself and would pass through std::clamp unchanged, so it leaves here before
  // the conversion to int.
  if (!(v == v))
    return 1;
  // The inner clamp brings huge and infinite products into range before rounding, the outer one
  // lifts 0 to 1: 40 × 1000 gives 32767, 0.001 × 100 gives 1.
  return std::clamp (kv::plot::roundint (std::clamp (v, 0.0, double (max_pixels))), 1, max_pixels);
}

int
to_pixel (double fraction, int extent)
{
  return kv::plot::truncate (double (extent) * fraction);
}

double
to_fraction (int pixel, int extent)
{
  return extent != 0 ? double (pixel) / double (extent) : 0.0;
}

Box
corners_box (int x1, int y1, int x2, int y2)
{
  // Two int corners can lie 2^32 - 1 apart, hence the 64-bit differences; a side is then capped at
  // 65534.
  long long w = std::llabs ((long long) x2 - x1), h = std::llabs ((long long) y2 - y1);
  return {std::min (x1, x2), std::min (y1, y2), int (std::min (w, (long long) max_pixels * 2)),
          int (std::min (h, (long long) max_pixels * 2))};
}

namespace {

bool
near3 (long long a, long long b)
{
  return std::llabs (a - b) <= 3;
}

} // namespace

int
grip_at (const Box &box, int px, int py)
{
  // 64-bit sums: a box at the edge of what pixels carry cannot wrap.
  const long long x = box.x, y = box.y, w = box.width, h = box.height;
  // Later matches replace earlier ones. On a box 13 wide at x 0, px 3 lies within 3 of the left
  // edge and of the middle at 6, so along the top edge grip_top wins over grip_top_left.
  int zone = grip_outside;
  if (near3 (px, x)) {
    if (near3 (py, y))
      zone = grip_top_left;
    if (near3 (py, y + h))
      zone = grip_bottom_left;
    // A middle grip needs a side longer than 12 pixels; grip_squares uses the same limit, so a
    // middle square is drawn just where a grip can be caught.
    if (near3 (py, y + h / 2) && h > 12)
      zone = grip_left;
  }
  if (near3 (px, x + w)) {
    if (near3 (py, y))
      zone = grip_top_right;
    if (near3 (py, y + h))
      zone = grip_bottom_right;
    if (near3 (py, y + h / 2) && h > 12)
      zone = grip_right;
  }
  if (near3 (px, x + w / 2) && w > 12) {
    if (near3 (py, y))
      zone = grip_top;
    if (near3 (py, y + h))
      return grip_bottom;
  }
  if (zone != grip_outside)
    return zone;
  return x <= px && px <= x + w && y <= py && py <= y + h ? grip_inside : grip_outside;
}

std::vector<Box>
grip_squares (const Box &box)
{
  const int x = box.x, y = box.y, w = box.width, h = box.height;
  std::vector<Box> out;
  auto square = [&out] (int cx, int cy) { out.push_back ({cx - 3, cy - 3, 7, 7}); };
  square (x, y);
  square (x + w, y);
  square (x, y + h);
  square (x + w, y + h);
  if (h > 12) {
    square (x, y + h / 2);
    square (x + w, y + h / 2);
  }
  if (w > 12) {
    square (x + w / 2, y);
    square (x + w / 2, y + h);
  }
  return out;
}

int
grip_cursor (int grip)
{
  // Cursor font glyphs: left side, right side, top side, bottom side, the four angles.
  switch (grip) {
  case grip_left: return 70;
  case grip_right: return 96;
  case grip_top: return 138;
  case grip_bottom: return 16;
  case grip_top_left: return 144;
  case grip_top_right: return 148;
  case grip_bottom_left: return 76;
  case grip_bottom_right: return 78;
  default: return 132; // top-left arrow
  }
}

bool
resized (const Box &box, int grip, int flags, int px, int py, int min_width, int min_height,
         Box *out)
{
  Box b = box;
  const bool moves_left = grip == grip_left || grip == grip_top_left || grip == grip_bottom_left;
  const bool moves_right = grip == grip_right || grip == grip_top_right || grip == grip_bottom_right;
  const bool moves_top = grip == grip_top || grip == grip_top_left || grip == grip_top_right;
  const bool moves_bottom = grip == grip_bottom || grip == grip_bottom_left || grip == grip_bottom_right;
  if ((flags & width_resizable) && (moves_left || moves_right)) {
    // The opposite edge stays and the pointer sets the other one. Dragging past it flips the box:
    // with the right edge grabbed on a box at x 10, px 4 gives x 4 and width 6.
    long long fixed = moves_left ? (long long) box.x + box.width : box.x;
    b.x = int (std::min<long long> (fixed, px));
    b.width = int (std::min<long long> (std::llabs (px - fixed), max_pixels * 2LL));
  }
  if ((flags & height_resizable) && (moves_top || moves_bottom)) {
    long long fixed = moves_top ? (long long) box.y + box.height : box.y;
    b.y = int (std::min<long long> (fixed, py));
    b.height = int (std::min<long long> (std::llabs (py - fixed), max_pixels * 2LL));
  }
  // Both sides are checked, moved or not; on refusal *out keeps its old contents.
  if (b.width < min_width || b.height < min_height)
    return false;
  *out = b;
  return true;
}

std::vector<int>
grid_positions (int step, int extent)
{
  std::vector<int> out;
  if (step <= 0)
    return out;
  // A 64-bit counter cannot wrap when v + step passes INT_MAX, which would keep the loop running.
  for (long long v = 0; v < extent; v += step)
    out.push_back (int (v));
  return out;
}

void
arrow_head (double x1, double y1, double x2, double y2, double length, double width,
            bool at_end, Point out[3])
{
  // atan2 gives ±π/2 for a vertical line, the sign of the vertical difference.
  const double a = std::atan2 (y2 - y1, x2 - x1);
  // (c, s) points along the line. The base lies length back from the tip and its corners width / 2
  // to either side: from (0, 0) to (10, 0) with length 4 and width 2 the points are (6, -1), (10,
  // 0), (6, 1).
  const double c = std::cos (a), s = std::sin (a);
  double tx = x2, ty = y2, bx, by;
  if (at_end) {
    bx = kv::plot::truncate (x2 - length * c);
    by = kv::plot::truncate (y2 - length * s);
  } else {
    tx = x1, ty = y1;
    bx = kv::plot::truncate (x1 + length * c);
    by = kv::plot::truncate (y1 + length * s);
  }
  const double hw = width / 2.0;
  out[0] = {bx + hw * s, by - hw * c};
  out[1] = {tx, ty};
  out[2] = {bx - hw * s, by + hw * c};
}

// ---- Hit search ------------------------------------------------------------------

namespace {

bool
hit (const Box &box, int px, int py, int *grip)
{
  *grip = grip_at (box, px, py);
  return *grip != grip_outside;
}

} // namespace

Hit
search (const std::vector<Box> &children, const std::vector<PlotBoxes> &plots, int px, int py)
{
  // The first three passes overwrite one another in turn: legends win over titles, titles over
  // children.
  Hit found;
  int grip;
  for (std::size_t i = 0; i < children.size (); ++i)
    if (hit (children[i], px, py, &grip))
      found = {Hit::child, -1, int (i), grip, children[i]};

  for (std::size_t p = 0; p < plots.size (); ++p) {
    if (plots[p].three_d)
      continue;
    for (const PlotBoxes::Title &t : plots[p].titles)
      if (hit (t.box, px, py, &grip)) {
        found = {Hit::title, int (p), t.axis, grip, t.box};
        break;
      }
  }

  for (std::size_t p = 0; p < plots.size (); ++p)
    if (plots[p].has_legends && hit (plots[p].legends, px, py, &grip)) {
      found = {Hit::legends, int (p), -1, grip, plots[p].legends};
      break;
    }

  if (found.kind != Hit::none)
    return found;
  for (std::size_t p = 0; p < plots.size (); ++p) {
    const Box &a = plots[p].area;
    if (!plots[p].three_d) {
      // Bands along the outside of each side, in the axis order left, right, top, bottom.
      const Box bands[] = {{a.x - 6, a.y, 6, a.height},
                           {a.x + a.width, a.y, 6, a.height},
                           {a.x, a.y - 6, a.width, 6},
                           {a.x, a.y + a.height, a.width, 6}};
      for (int axis = 0; axis < 4; ++axis)
        if (hit (bands[axis], px, py, &grip))
          found = {Hit::axis, int (p), axis, grip, bands[axis]};
    }
    // Tested after the bands, so near a corner of the area its grip replaces the band's hit.
    if (hit (a, px, py, &grip))
      found = {Hit::area, int (p), -1, grip, a};
  }
  return found;
}

bool
near_point (double x, double y, int px, int py)
{
  // Truncated distances of at most 6 are distances below 7; NaN is never near.
  return std::fabs (x - px) < 7.0 && std::fabs (y - py) < 7.0;
}

} // namespace kv::canvas
