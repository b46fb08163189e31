// Cutting segments, polylines and polygons to a square window.
#include "plot/plotclip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using kv::plot::Window;

const Window window = {-100, 100};

bool
near (const GtkPlotPCPoint &p, double x, double y)
{
  return std::fabs (p.x - x) < 1e-9 && std::fabs (p.y - y) < 1e-9;
}

TEST (PlotClip, Segments)
{
  struct Case {
    GtkPlotPCPoint a, b;
    bool kept;
    GtkPlotPCPoint ca, cb;
  };
  const Case cases[] = {
      {{-50, 10}, {50, 20}, true, {-50, 10}, {50, 20}},         // inside: untouched
      {{0, 0}, {400, 200}, true, {0, 0}, {100, 50}},            // one end out: slope kept
      {{-300, -150}, {300, 150}, true, {-100, -50}, {100, 50}}, // both out, crossing
      {{200, 0}, {300, 50}, false, {}, {}},                     // out beside the window
      {{-300, 150}, {150, 300}, false, {}, {}},                 // passes a corner outside
      {{NAN, 0}, {10, 10}, false, {}, {}},
      {{0, 0}, {INFINITY, 10}, false, {}, {}},
      {{150, 100}, {-150, 100}, true, {100, 100}, {-100, 100}}, // along the border
  };
  for (const Case &c : cases) {
    GtkPlotPCPoint a = c.a, b = c.b;
    SCOPED_TRACE (testing::Message () << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y);
    ASSERT_EQ (kv::plot::clip_segment (window, a, b), c.kept);
    if (c.kept) {
      EXPECT_TRUE (near (a, c.ca.x, c.ca.y)) << a.x << "," << a.y;
      EXPECT_TRUE (near (b, c.cb.x, c.cb.y)) << b.x << "," << b.y;
    }
  }
}

TEST (PlotClip, PolylineSplitsWhereItLeavesAndComesBack)
{
  const GtkPlotPCPoint line[] = {{0, 0}, {50, 0}, {300, 0}, {300, 50}, {50, 50}, {NAN, 0}, {0, 60}, {10, 60}};
  auto pieces = kv::plot::clip_polyline (window, line, 8);
  ASSERT_EQ (pieces.size (), 3u);
  ASSERT_EQ (pieces[0].size (), 3u);
  EXPECT_TRUE (near (pieces[0][2], 100, 0));
  ASSERT_EQ (pieces[1].size (), 2u);
  EXPECT_TRUE (near (pieces[1][0], 100, 50));
  EXPECT_TRUE (near (pieces[1][1], 50, 50));
  ASSERT_EQ (pieces[2].size (), 2u);
  EXPECT_TRUE (near (pieces[2][0], 0, 60));
  EXPECT_TRUE (kv::plot::clip_polyline (window, line, 1).empty ());
  EXPECT_TRUE (kv::plot::all_inside (window, line, 2));
  EXPECT_FALSE (kv::plot::all_inside (window, line, 3));
}

// Twice the area of a ring, by the shoelace formula.
double
area2 (const std::vector<GtkPlotPCPoint> &r)
{
  double a = 0;
  for (std::size_t i = 0; i < r.size (); ++i) {
    const GtkPlotPCPoint &p = r[i], &q = r[(i + 1) % r.size ()];
    a += p.x * q.y - q.x * p.y;
  }
  return std::fabs (a);
}

TEST (PlotClip, Polygons)
{
  // Inside: as given.
  const GtkPlotPCPoint small[] = {{0, 0}, {10, 0}, {0, 10}};
  EXPECT_EQ (kv::plot::clip_polygon (window, small, 3).size (), 3u);
  // Covering the window: the window itself.
  const GtkPlotPCPoint big[] = {{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}};
  auto cut = kv::plot::clip_polygon (window, big, 4);
  EXPECT_DOUBLE_EQ (area2 (cut), 2 * 200.0 * 200.0);
  // A triangle through the window: the part inside, with the slope of its sides kept.
  const GtkPlotPCPoint wedge[] = {{0, 0}, {1000, 500}, {0, 500}};
  cut = kv::plot::clip_polygon (window, wedge, 3);
  // Inside the window: the trapezoid under y = x / 2 from x = 0 to 100, up to y = 100.
  EXPECT_DOUBLE_EQ (area2 (cut), 2 * (100.0 * 100.0 - 0.5 * 100.0 * 50.0));
  for (const GtkPlotPCPoint &p : cut)
    EXPECT_TRUE (window.contains (p));
  // Wholly outside, or NaN vertices only: nothing.
  const GtkPlotPCPoint away[] = {{200, 200}, {300, 200}, {300, 300}};
  EXPECT_TRUE (kv::plot::clip_polygon (window, away, 3).empty ());
  const GtkPlotPCPoint nan[] = {{NAN, 0}, {0, NAN}};
  EXPECT_TRUE (kv::plot::clip_polygon (window, nan, 2).empty ());
}

} // namespace
