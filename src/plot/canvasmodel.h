// The page arithmetic of the plot canvas, without a display: pixel sizes, relative
// positions, the grip zones of a box, resizing, the layout grid, arrow heads and the
// order in which a press finds the item under the pointer.
#pragma once

#include <vector>

namespace kv::canvas {

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

// Grip zones, numbered as GtkPlotCanvasGrip.
enum Grip {
  grip_outside,
  grip_inside,
  grip_left,
  grip_right,
  grip_top,
  grip_bottom,
  grip_top_left,
  grip_top_right,
  grip_bottom_left,
  grip_bottom_right,
};

// Child flags, as GTK_PLOT_CANVAS_CHILD_*.
enum : int { movable = 1, width_resizable = 2, height_resizable = 4 };

// What X accepts as a window or pixmap side.
constexpr int max_pixels = 32767;

// roundint (magnification × size), within 1..max_pixels.
int pixel_size (double magnification, int size);
// truncate (extent × fraction): a page fraction to a pixel.
int to_pixel (double fraction, int extent);
// pixel / extent.
double to_fraction (int pixel, int extent);
// The box between two corner pixels.
Box corners_box (int x1, int y1, int x2, int y2);

// The zone of `box` that the pointer at (px, py) lies in.
int grip_at (const Box &box, int px, int py);
// The 7 × 7 squares drawn on a selected box's grips.
std::vector<Box> grip_squares (const Box &box);
// The cursor font glyph shown while dragging from a zone.
int grip_cursor (int grip);
// The box a resize from `grip` gives with the pointer at (px, py), `flags` saying which
// sides may move. False when it would be smaller than the minimum size.
bool resized (const Box &box, int grip, int flags, int px, int py, int min_width,
              int min_height, Box *out);

// Grid line positions 0, step, 2 step, ... below `extent`; none for a step <= 0.
std::vector<int> grid_positions (int step, int extent);

struct Point {
  double x, y;
};
// The triangle of an arrow head of `length` and `width` on the line from (x1, y1) to
// (x2, y2): at the second point, or at the first when `at_end` is false. The tip is the
// middle point.
void arrow_head (double x1, double y1, double x2, double y2, double length, double width,
                 bool at_end, Point out[3]);

// ---- Hit search ----------------------------------------------------------------

// What a press can find on one plot, gathered by the widget.
struct PlotBoxes {
  bool three_d = false;
  struct Title {
    int axis; // GtkPlotAxisPos
    Box box;
  };
  std::vector<Title> titles; // visible titles, left, right, top, bottom
  bool has_legends = false;
  Box legends;
  Box area; // the plot area, gtk_plot_get_internal_allocation
};

struct Hit {
  enum Kind { none, child, title, legends, axis, area } kind = none;
  int plot = -1;  // index into the plots
  int index = -1; // the child's index, or the axis (GtkPlotAxisPos) of a title or axis
  int grip = grip_outside;
  Box box;
};

// The item under (px, py): drawing children (the last hit wins), then axis titles (the
// first in a plot, the last plot), then legends (the first), and only when none of these
// matched, axis bands and plot areas (the last). Data points are searched by the widget.
Hit search (const std::vector<Box> &children, const std::vector<PlotBoxes> &plots, int px,
            int py);
// A data point's pixel is near the press when both truncated distances are at most 6.
bool near_point (double x, double y, int px, int py);

} // namespace kv::canvas
