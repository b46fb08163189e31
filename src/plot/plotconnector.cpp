/*
 * Builds the corner points of stepped lines and closes a line into a fillable outline; the step
 * functions clear out first, so p must not point into it.
 */
#include "plot/plotconnector.h"

namespace kv::plot {

// (0,0) and (2,4) give (0,0), (2,0), (2,4).
void
step_hv (const GtkPlotPCPoint *p, int n, std::vector<GtkPlotPCPoint> &out)
{
  out.clear ();
  if (n <= 0)
    return;
  out.reserve (2 * n - 1);
  for (int i = 0; i < n; ++i) {
    out.push_back (p[i]);
    if (i + 1 < n)
      out.push_back ({p[i + 1].x, p[i].y});
  }
}

void
step_vh (const GtkPlotPCPoint *p, int n, std::vector<GtkPlotPCPoint> &out)
{
  out.clear ();
  if (n <= 0)
    return;
  out.reserve (2 * n - 1);
  for (int i = 0; i < n; ++i) {
    out.push_back (p[i]);
    if (i + 1 < n)
      out.push_back ({p[i].x, p[i + 1].y});
  }
}

void
step_middle (const GtkPlotPCPoint *p, int n, std::vector<GtkPlotPCPoint> &out)
{
  out.clear ();
  if (n <= 0)
    return;
  // One first point, two per gap and one last: (0,0) and (2,4) become (0,0), (1,0), (1,4), (2,4).
  out.reserve (2 * n);
  out.push_back (p[0]);
  for (int i = 1; i < n; ++i) {
    double mx = (p[i - 1].x + p[i].x) / 2.0;
    out.push_back ({mx, p[i - 1].y});
    out.push_back ({mx, p[i].y});
  }
  if (n > 1)
    out.push_back (p[n - 1]);
}

void
close_fill (std::vector<GtkPlotPCPoint> &line, GtkPlotPCPoint base_last, GtkPlotPCPoint base_first)
{
  if (line.empty ())
    return;
  // base_last goes first because the line has just ended at its last point.
  line.push_back (base_last);
  line.push_back (base_first);
}

} // namespace kv::plot
