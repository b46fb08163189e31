// Vertices of a dataset's connecting line in pixels: steps and the closed fill polygon.
#pragma once

#include <korvane/gtkplotpc.h>

#include <vector>

namespace kv::plot {

// Horizontal first: P0, (P1.x, P0.y), P1, ..., Pn-1.
void step_hv (const GtkPlotPCPoint *p, int n, std::vector<GtkPlotPCPoint> &out);
// Vertical first: P0, (P0.x, P1.y), P1, ..., Pn-1.
void step_vh (const GtkPlotPCPoint *p, int n, std::vector<GtkPlotPCPoint> &out);
// Steps half-way between points: P0, (m1, P0.y), (m1, P1.y), ..., Pn-1.
void step_middle (const GtkPlotPCPoint *p, int n, std::vector<GtkPlotPCPoint> &out);

// Closes a line into the polygon of the area under it: appends the base points under the
// last and the first vertex (the pixels of (x_last, 0) and (x_first, 0)).
void close_fill (std::vector<GtkPlotPCPoint> &line, GtkPlotPCPoint base_last,
                 GtkPlotPCPoint base_first);

// Splits a vertex list at non-finite vertices: calls run (points, count) for each stretch of
// at least two finite vertices, so nothing undefined reaches a painter.
template <class Run>
void
finite_runs (const GtkPlotPCPoint *p, int n, Run run)
{
  int start = 0;
  for (int i = 0; i <= n; ++i) {
    bool ok = i < n && p[i].x - p[i].x == 0.0 && p[i].y - p[i].y == 0.0;
    if (!ok) {
      if (i - start >= 2)
        run (p + start, i - start);
      start = i + 1;
    }
  }
}

} // namespace kv::plot
