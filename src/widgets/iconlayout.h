// Icon-list geometry without a display: icon sizes, where the picture and the label of an
// icon go, the three layout modes and label shortening. Coordinates are the list window's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace kv::iconlayout {

// The list's `mode`: pictures only, label right of the picture, label below it.
enum Mode { IconOnly = 0, LabelRight = 1, LabelBelow = 2 };

// Maps a mode read from a public field into range (unknown values show pictures only).
Mode known_mode (int raw);

struct Params {
  Mode mode = LabelBelow;
  int icon_width = 0;  // least width of a picture box
  int text_space = 60; // width of every label
  int row_spacing = 4;
  int col_spacing = 10;
  int icon_border = 2;
};

// Pixel settings from applications are held to 0..32767, so that no sum overflows.
int clamp_pixels (std::int64_t value);

struct Size {
  int w = 0, h = 0;
};

struct Point {
  int x = 0, y = 0;
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains (int px, int py) const { return px >= x && py >= y && px <= x + w && py <= y + h; }
  bool intersects (const Rect &o) const
  {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
};

// The whole icon: picture box, widened by the label in the modes that show one.
Size icon_size (const Params &p, Size picture, int label_height);

// An icon placed with its top-left corner at `at`.
struct Placement {
  Rect icon;    // the whole icon, for hit tests
  Point picture; // top-left of the picture widget
  Rect label;   // the label entry's allocation; empty in IconOnly mode
};
Placement place (const Params &p, Point at, Size picture, int label_height);

// Positions of `count` icons in order inside a list of `width` x `height` pixels; the size
// of icon i comes from `size_of (i)`. One pass; each icon's own size stands in for the next.
std::vector<Point> layout (const Params &p, int width, int height, size_t count,
                           const std::function<Size (size_t)> &size_of);

// Where an icon added after `last` (of size `last_size`) goes before the next layout.
Point next_position (const Params &p, int width, int height, Point last, Size last_size);

// How many characters of a label of `length` characters fit in `text_space`: characters
// are taken one by one while the text with that character plus three 'X' widths stays
// inside, checked only while at least three characters are left (so that the "..."
// shown after the kept text is never cut off). `prefix_width (n)` measures the first n.
// A result below `length` means the label is shown shortened, with "..." after it.
size_t shortened_length (size_t length, int text_space, int x_width,
                         const std::function<int (size_t)> &prefix_width);

} // namespace kv::iconlayout
