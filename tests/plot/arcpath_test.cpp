// Arcs the screen painter hands to X as polylines, or not at all, without a display.
#include "plot/plotarcpath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kv::plot;

TEST (ArcPath, ArcsOutsideTheDrawableAreSkippedOnlyWhenTheirStrokeCannotReachIt)
{
  struct Case {
    double x, y, w, h, lw;
    bool misses;
  } cases[] = {
    {10, 10, 50, 50, 1, false},
    {-32766, -32766, 32767, 32767, 945, false}, // its stroke reaches the corner
    {-32766, -32766, 32000, 32000, 2, true},
    {32767, 32767, 32767, 32767, 32767, true},  // wholly beyond the far corner
    {510, 10, 50, 50, 0, true},
    {510, 10, 50, 50, 30, false},               // half the width reaches back in
    {-60, -60, 50, 50, 10, true},
    {-60, -60, 50, 50, 30, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ (arc_misses (c.x, c.y, c.w, c.h, c.lw, 500, 400), c.misses)
        << c.x << "," << c.y << " " << c.w << "x" << c.h << " lw " << c.lw;
}

TEST (ArcPath, OnlyWideDashedArcsPastTheBudgetBecomePolylines)
{
  EXPECT_FALSE (arc_as_polyline (32767, 32767, 0, true));    // thin: the server is quick
  EXPECT_FALSE (arc_as_polyline (32767, 32767, 1000, false)); // solid: quick too
  EXPECT_FALSE (arc_as_polyline (100, 100, 20, true));        // an ordinary dashed circle
  EXPECT_TRUE (arc_as_polyline (2000, 2000, 256, true));
  EXPECT_TRUE (arc_as_polyline (32767, 32767, 16, true));
}

TEST (ArcPath, PolylineFollowsTheEllipseFromAngleZeroCounterClockwise)
{
  struct Case {
    double x, y, w, h;
  } cases[] = {{0, 0, 40, 40}, {100, 50, 300, 80}, {-16000, -16000, 32000, 32000}, {5, 5, 1, 1}};
  std::vector<GdkPoint> pts;
  for (const Case &c : cases) {
    ellipse_polyline (c.x, c.y, c.w, c.h, pts);
    ASSERT_GE (pts.size (), 17u);
    double rx = c.w / 2, ry = c.h / 2, cx = c.x + rx, cy = c.y + ry;
    EXPECT_EQ (pts.front ().x, pts.back ().x);
    EXPECT_EQ (pts.front ().y, pts.back ().y);
    EXPECT_NEAR (pts.front ().x, cx + rx, 0.5);
    EXPECT_NEAR (pts.front ().y, cy, 0.5);
    // a quarter of the way round is the top: y grows downwards on screen
    const GdkPoint &q = pts[(pts.size () - 1) / 4];
    EXPECT_LT (q.y, cy + 0.5);
    for (size_t i = 1; i < pts.size (); i++) {
      double dx = pts[i].x - pts[i - 1].x, dy = pts[i].y - pts[i - 1].y;
      EXPECT_LE (std::hypot (dx, dy), 12.0) << "chord " << i;
      if (rx >= 1 && ry >= 1) {
        // rounded to whole pixels, every vertex lies on the curve
        double u = (pts[i].x - cx) / rx, v = (pts[i].y - cy) / ry;
        EXPECT_LE (std::fabs (std::hypot (u, v) - 1) * std::min (rx, ry), 0.75) << "vertex " << i;
      }
    }
  }
}
