// Cutting screen geometry to a square window, so that coordinates a device cannot carry
// never reach it, while what lies inside stays exactly where it was.
#pragma once

#include <korvane/gtkplotpc.h>

#include <vector>

namespace kv::plot {

// The square [lo, hi] x [lo, hi].
struct Window {
  double lo, hi;
  bool contains (const GtkPlotPCPoint &p) const
  {
    return p.x >= lo && p.x <= hi && p.y >= lo && p.y <= hi;
  }
};

// True when every point lies in the window (none is NaN).
bool all_inside (const Window &w, const GtkPlotPCPoint *p, int n);

// Cuts the segment a-b to the window; false when none of it lies there or an end is NaN.
bool clip_segment (const Window &w, GtkPlotPCPoint &a, GtkPlotPCPoint &b);

// The pieces of the polyline inside the window, each of at least two points. A piece ends
// where the line leaves the window and the next begins where it comes back.
std::vector<std::vector<GtkPlotPCPoint>> clip_polyline (const Window &w, const GtkPlotPCPoint *p,
                                                        int n);

// The polygon cut to the window (the parts outside follow its border). Empty when nothing
// of it is inside; a vertex that is NaN is left out.
std::vector<GtkPlotPCPoint> clip_polygon (const Window &w, const GtkPlotPCPoint *p, int n);

} // namespace kv::plot
