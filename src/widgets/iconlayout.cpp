/*
 * Works out icon-list geometry as pure functions that share no state. Sums are made in 64 bits and
 * clamped when they become int coordinates. The outer size from icon_size feeds place, which puts
 * picture and label inside it, while layout and next_position step from icon to icon by the sizes
 * they are given.
 */
#include "widgets/iconlayout.h"

#include <algorithm>
#include <climits>

namespace kv::iconlayout {

namespace {

// Far positions stay well inside int, whatever the number of icons.
constexpr std::int64_t kFar = INT_MAX / 2;

int
far_clamp (std::int64_t v)
{
  return int (std::clamp<std::int64_t> (v, -kFar, kFar));
}

} // namespace

Mode
known_mode (int raw)
{
  switch (raw) {
  case LabelRight:
    return LabelRight;
  case LabelBelow:
    return LabelBelow;
  default:
    return IconOnly;
  }
}

int
clamp_pixels (std::int64_t value)
{
  return int (std::clamp<std::int64_t> (value, 0, 32767));
}

// With a 32 x 32 picture, border 2, text space 60 and label height 15, LabelBelow gives 60 x 51:
// the 36 pixel box is widened to the label and the heights add up.
Size
icon_size (const Params &p, Size picture, int label_height)
{
  std::int64_t w = std::max (picture.w, p.icon_width) + 2 * std::int64_t (p.icon_border);
  std::int64_t h = picture.h + 2 * std::int64_t (p.icon_border);
  if (p.mode == LabelRight)
    w += p.text_space;
  else if (p.mode == LabelBelow) {
    h += label_height;
    w = std::max<std::int64_t> (w, p.text_space);
  }
  return {far_clamp (w), far_clamp (h)};
}

Placement
place (const Params &p, Point at, Size picture, int label_height)
{
  Placement out;
  Size whole = icon_size (p, picture, label_height);
  out.icon = {at.x, at.y, whole.w, whole.h};
  std::int64_t box_w = picture.w + 2 * std::int64_t (p.icon_border);
  if (p.mode == LabelBelow)
    box_w = whole.w;
  std::int64_t box_h = picture.h + 2 * std::int64_t (p.icon_border);
  // Centred across the box: at x = 10 in a box 60 wide, a 32 pixel picture starts at 10 + 30 - 16
  // = 24.
  out.picture = {far_clamp (at.x + box_w / 2 - picture.w / 2), far_clamp (at.y + std::int64_t (p.icon_border))};
  if (p.mode == IconOnly) {
    out.label = {out.picture.x, out.picture.y, 0, 0};
    return out;
  }
  int lw = p.text_space, lh = label_height;
  if (p.mode == LabelRight)
    out.label = {far_clamp (at.x + box_w + p.icon_border), far_clamp (at.y + box_h / 2 - lh / 2), lw, lh};
  else
    out.label = {far_clamp (at.x + box_w / 2 - lw / 2), far_clamp (at.y + box_h + p.icon_border), lw, lh};
  return out;
}

std::vector<Point>
layout (const Params &p, int width, int height, size_t count,
        const std::function<Size (size_t)> &size_of)
{
  std::vector<Point> out;
  out.reserve (count);
  std::int64_t x = p.col_spacing, y = p.row_spacing;
  for (size_t i = 0; i < count; ++i) {
    out.push_back ({far_clamp (x), far_clamp (y)});
    Size s = size_of (i);
    if (p.mode == LabelRight) {
      y += s.h + p.row_spacing;
      // The next icon is assumed to be as large as this one; if it would not fit with its spacing,
      // a new column starts.
      if (y + s.h + p.row_spacing > height) {
        x += s.w + p.col_spacing;
        y = p.row_spacing;
      }
    } else {
      x += s.w + p.col_spacing;
      // With width 200, spacing 10 and icons 60 wide, x goes 10, 80, then 150; 150 + 70 exceeds
      // 200, so the third icon wraps.
      if (x + s.w + p.col_spacing > width) {
        x = p.col_spacing;
        y += s.h + p.row_spacing;
      }
    }
    // Keeps the running position bounded, so a long list cannot build up an overflow.
    x = std::min (x, kFar);
    y = std::min (y, kFar);
  }
  return out;
}

// The new icon's size is not known here, so only its corner is tested against the edge; layout,
// which tests a whole icon, may wrap earlier.
Point
next_position (const Params &p, int width, int height, Point last, Size last_size)
{
  if (p.mode == LabelRight) {
    std::int64_t y = std::int64_t (last.y) + last_size.h + p.row_spacing;
    if (y < height)
      return {last.x, far_clamp (y)};
    return {far_clamp (std::int64_t (last.x) + last_size.w + p.col_spacing), p.row_spacing};
  }
  std::int64_t x = std::int64_t (last.x) + last_size.w + p.col_spacing;
  if (x < width)
    return {far_clamp (x), last.y};
  return {p.col_spacing, far_clamp (std::int64_t (last.y) + last_size.h + p.row_spacing)};
}

size_t
shortened_length (size_t length, int text_space, int x_width,
                  const std::function<int (size_t)> &prefix_width)
{
  size_t taken = 0;
  for (size_t i = 0; i < length; ++i) {
    if (length - i >= 3) {
      // Five characters and an 'X' of 10 pixels each: in 50 pixels the third needs 30 + 30 and the
      // result is 2; in 60 it passes, the last two go unchecked and the result is 5.
      std::int64_t w = std::int64_t (prefix_width (i + 1)) + 3 * std::int64_t (x_width);
      if (w > text_space)
        break;
    }
    taken = i + 1;
  }
  return taken;
}

} // namespace kv::iconlayout
