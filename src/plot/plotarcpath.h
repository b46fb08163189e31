// How the screen painter sends arcs that the X server would take far too long to draw.
// The server draws a wide dashed arc dash by dash, each dash as a wide arc of its own, at a
// cost of about size x width per dash: one huge dashed circle keeps it busy for minutes.
#pragma once

#include <vector>

#include <gdk/gdk.h>

namespace kv::plot {

// Widest dashed line the screen painter sends; wider dashed lines would only cost time.
constexpr int kMaxDashedLineWidth = 256;

// True when an arc in the box (x, y, w, h), stroked with `line_width`, cannot touch a
// drawable of dw x dh pixels.
bool arc_misses (double x, double y, double w, double h, double line_width, int dw, int dh);

// True when X's own arc would be too slow: wide dashed arcs above a size x width budget.
bool arc_as_polyline (double w, double h, int line_width, bool dashed);

// The full ellipse inscribed in (x, y, w, h) as a closed polyline starting at angle 0 and
// running counter-clockwise, as X draws arcs; chords short enough that they stay within
// a fraction of a pixel of the curve. Points are clamped to X's 16-bit coordinates.
void ellipse_polyline (double x, double y, double w, double h, std::vector<GdkPoint> &out);

} // namespace kv::plot
