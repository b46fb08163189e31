#include "plotarcpath.h"

#include <algorithm>
#include <cmath>

namespace kv::plot {

namespace {

// size x width beyond which the server's dashed arc takes tenths of a second
constexpr double kDashedArcBudget = 1 << 18;
constexpr int kMaxChords = 16384;

int
clamp_x (double v)
{
  return int (std::lround (std::clamp (v, -32767.0, 32767.0)));
}

} // namespace

bool
arc_misses (double x, double y, double w, double h, double line_width, int dw, int dh)
{
  double grow = std::fabs (line_width) / 2 + 1;
  return x + w + grow < 0 || y + h + grow < 0 || x - grow > dw || y - grow > dh;
}

bool
arc_as_polyline (double w, double h, int line_width, bool dashed)
{
  return dashed && line_width > 1 && (w + h) * line_width > kDashedArcBudget;
}

void
ellipse_polyline (double x, double y, double w, double h, std::vector<GdkPoint> &out)
{
  out.clear ();
  double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
  // Chords of at most 8 pixels keep even a huge circle within a hundredth of a pixel.
  double perimeter = 2 * M_PI * std::max (std::fabs (rx), std::fabs (ry));
  int n = std::clamp (int (std::ceil (perimeter / 8)), 16, kMaxChords);
  out.reserve (n + 1);
  for (int i = 0; i <= n; i++) {
    double a = 2 * M_PI * i / n;
    out.push_back ({clamp_x (cx + rx * std::cos (a)), clamp_x (cy - ry * std::sin (a))});
  }
}

} // namespace kv::plot
