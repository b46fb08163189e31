// Bar, box and arrow geometry without a display, through a plain linear pixel mapping.
#include "plot/plotbbfgeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kv::plot;

namespace {

// (x, y) -> (40 x, 400 - 40 y), NaN where a value is missing, as the plot maps.
GtkPlotPCPoint
px (double x, double y)
{
  if (!std::isfinite (x) || !std::isfinite (y))
    return {NAN, NAN};
  return {40 * x, 400 - 40 * y};
}

void
expect_rect (const PixelRect &r, double x, double y, double w, double h)
{
  EXPECT_NEAR (r.x, x, 1e-9);
  EXPECT_NEAR (r.y, y, 1e-9);
  EXPECT_NEAR (r.width, w, 1e-9);
  EXPECT_NEAR (r.height, h, 1e-9);
}

void
expect_point (const GtkPlotPCPoint &p, double x, double y, double tolerance = 1e-9)
{
  EXPECT_NEAR (p.x, x, tolerance);
  EXPECT_NEAR (p.y, y, tolerance);
}

TEST (BarGeometry, CornersFromTheBaseToTheValue)
{
  struct Case {
    const char *name;
    int orientation;
    double x, y, w, xmin, ymin;
    DataCorners want;
  } cases[] = {
      // The base is max (ymin, 0): 0 below a negative range start, the start otherwise.
      {"vertical over 0", MARK_VERTICAL, 2, 5, 0.05, 0, -1, {1.95, 5, 2.05, 0}},
      {"vertical from ymin", MARK_VERTICAL, 2, 5, 0.05, 0, 1, {1.95, 5, 2.05, 1}},
      {"negative value", MARK_VERTICAL, 2, -3, 0.05, 0, -5, {1.95, -3, 2.05, 0}},
      // Horizontal: x is the position on the vertical axis, y the length.
      {"horizontal", MARK_HORIZONTAL, 3, 7, 0.05, -2, 0, {7, 3.05, 0, 2.95}},
      {"horizontal from xmin", MARK_HORIZONTAL, 3, 7, 0.05, 2, 0, {7, 3.05, 2, 2.95}},
      {"zero width", MARK_VERTICAL, 2, 5, 0, 0, -1, {2, 5, 2, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.name);
    DataCorners got;
    ASSERT_TRUE (bar_corners (c.orientation, c.x, c.y, c.w, c.xmin, c.ymin, &got));
    EXPECT_NEAR (got.x1, c.want.x1, 1e-12);
    EXPECT_NEAR (got.y1, c.want.y1, 1e-12);
    EXPECT_NEAR (got.x2, c.want.x2, 1e-12);
    EXPECT_NEAR (got.y2, c.want.y2, 1e-12);
  }
  DataCorners unused;
  EXPECT_FALSE (bar_corners (2, 2, 5, 0.05, 0, 0, &unused));
  EXPECT_FALSE (bar_corners (-1, 2, 5, 0.05, 0, 0, &unused));
}

TEST (BarGeometry, RectanglesInPixels)
{
  PixelRect r;
  // x 1.95 .. 2.05 -> 78 .. 82; y 0 .. 5 -> 400 .. 200.
  ASSERT_TRUE (bar_rect (MARK_VERTICAL, 2, 5, 0.05, 0, -1, px, &r));
  expect_rect (r, 78, 200, 4, 200);
  // A negative bar hangs below its base.
  ASSERT_TRUE (bar_rect (MARK_VERTICAL, 2, -3, 0.05, 0, -5, px, &r));
  expect_rect (r, 78, 400, 4, 120);
  ASSERT_TRUE (bar_rect (MARK_HORIZONTAL, 3, 7, 0.25, 0, 0, px, &r));
  expect_rect (r, 0, 270, 280, 20);
  // A zero width is a rectangle of zero thickness.
  ASSERT_TRUE (bar_rect (MARK_VERTICAL, 2, 5, 0, 0, 0, px, &r));
  EXPECT_EQ (r.width, 0);
  EXPECT_EQ (r.height, 200);
  // Missing values are gaps, whichever coordinate lacks.
  for (double bad : {NAN, INFINITY, -INFINITY}) {
    EXPECT_FALSE (bar_rect (MARK_VERTICAL, bad, 5, 0.05, 0, 0, px, &r));
    EXPECT_FALSE (bar_rect (MARK_VERTICAL, 2, bad, 0.05, 0, 0, px, &r));
    EXPECT_FALSE (bar_rect (MARK_VERTICAL, 2, 5, bad, 0, 0, px, &r));
    EXPECT_FALSE (bar_rect (MARK_HORIZONTAL, 2, bad, 0.05, 0, 0, px, &r));
  }
}

TEST (BarGeometry, ClampingKeepsWhatLiesInsideTheWindow)
{
  PixelRect window;
  window.x = -2;
  window.y = -2;
  window.width = 404;
  window.height = 404;
  PixelRect tall;
  tall.x = 78;
  tall.y = -4e8; // a value a million ranges above the top
  tall.width = 4;
  tall.height = 4e8 + 400;
  expect_rect (clamp_rect (tall, window), 78, -2, 4, 402);
  PixelRect inside;
  inside.x = 10;
  inside.y = 20;
  inside.width = 30;
  inside.height = 40;
  expect_rect (clamp_rect (inside, window), 10, 20, 30, 40);
  // Wholly outside: nothing of it is left inside the window.
  PixelRect away = inside;
  away.x = 1e7;
  PixelRect c = clamp_rect (away, window);
  EXPECT_EQ (c.width, 0);
  EXPECT_EQ (c.x, 402);
}

TEST (BoxGeometry, BoxesAndWhiskers)
{
  BoxShape b;
  // Vertical: centred on (5, 5), 2 long: y 4 .. 6 -> pixels 240 .. 160; 8 across.
  ASSERT_TRUE (box_shape (MARK_VERTICAL, 5, 5, 2, 1, false, 8, 4, px, &b));
  expect_rect (b.rect, 196, 160, 8, 80);
  EXPECT_FALSE (b.whiskers);
  ASSERT_TRUE (box_shape (MARK_VERTICAL, 5, 5, 2, 1, true, 8, 4, px, &b));
  ASSERT_TRUE (b.whiskers);
  // Caps at y 7 and 3 (the ends of the box plus dz), joined through the point.
  GtkPlotPCPoint want_v[6] = {{196, 120}, {204, 120}, {200, 120}, {200, 280}, {196, 280}, {204, 280}};
  for (int i = 0; i < 6; ++i)
    expect_point (b.whisker[i], want_v[i].x, want_v[i].y);

  // Horizontal, with dz = 0: the whiskers shrink to the end caps and the line through.
  ASSERT_TRUE (box_shape (MARK_HORIZONTAL, 5, 5, 2, 0, true, 8, 4, px, &b));
  expect_rect (b.rect, 160, 196, 80, 8);
  GtkPlotPCPoint want_h[6] = {{160, 196}, {160, 204}, {160, 200}, {240, 200}, {240, 196}, {240, 204}};
  for (int i = 0; i < 6; ++i)
    expect_point (b.whisker[i], want_h[i].x, want_h[i].y);

  // The length is truncated to whole pixels; a negative length is measured the same.
  ASSERT_TRUE (box_shape (MARK_VERTICAL, 5, 5, -0.0625, 0, false, 8, 4, px, &b));
  EXPECT_EQ (b.rect.height, 2); // 2.5 pixels
  EXPECT_NEAR (b.rect.y, 198.75, 1e-9);
}

TEST (BoxGeometry, MissingValuesAndUnknownOrientations)
{
  BoxShape b;
  EXPECT_FALSE (box_shape (MARK_VERTICAL, 5, NAN, 2, 1, true, 8, 4, px, &b));
  EXPECT_FALSE (box_shape (MARK_VERTICAL, 5, 5, INFINITY, 1, true, 8, 4, px, &b));
  EXPECT_FALSE (box_shape (7, 5, 5, 2, 1, true, 8, 4, px, &b));
  // A missing dz loses the whiskers only.
  ASSERT_TRUE (box_shape (MARK_VERTICAL, 5, 5, 2, NAN, true, 8, 4, px, &b));
  EXPECT_FALSE (b.whiskers);
  expect_rect (b.rect, 196, 160, 8, 80);
}

TEST (ArrowGeometry, CentredOnTheStartWithItsHeadAtTheTip)
{
  ArrowShape a;
  // 40 pixels to the right from (100, 100): it runs from 80 to 120.
  ASSERT_TRUE (arrow_shape ({100, 100}, {140, 100}, 1, 8, 8, &a));
  expect_point (a.shaft[0], 80, 100);
  expect_point (a.shaft[1], 118, 100); // 2 line widths short of the tip
  expect_point (a.head[0], 112, 96);
  expect_point (a.head[1], 120, 100);
  expect_point (a.head[2], 112, 104);

  // Straight up the screen (dy < 0) and straight down.
  ASSERT_TRUE (arrow_shape ({100, 100}, {100, 60}, 1, 8, 6, &a));
  expect_point (a.shaft[0], 100, 120);
  expect_point (a.head[1], 100, 80);
  expect_point (a.head[0], 97, 88);
  expect_point (a.head[2], 103, 88);
  ASSERT_TRUE (arrow_shape ({100, 100}, {100, 140}, 2, 8, 6, &a));
  expect_point (a.shaft[0], 100, 80);
  expect_point (a.shaft[1], 100, 116);
  expect_point (a.head[1], 100, 120);

  // A diagonal: the head points back along the vector.
  ASSERT_TRUE (arrow_shape ({0, 0}, {30, 40}, 0, 10, 0, &a));
  expect_point (a.head[1], 15, 20);
  expect_point (a.head[0], 9, 12);
}

TEST (ArrowGeometry, NoArrowForAZeroOrSubPixelVector)
{
  ArrowShape a;
  EXPECT_FALSE (arrow_shape ({100, 100}, {100, 100}, 1, 8, 8, &a));
  EXPECT_FALSE (arrow_shape ({100, 100}, {100.9, 99.1}, 1, 8, 8, &a));
  EXPECT_FALSE (arrow_shape ({100, 100}, {NAN, 100}, 1, 8, 8, &a));
  EXPECT_FALSE (arrow_shape ({INFINITY, 100}, {0, 100}, 1, 8, 8, &a));
  EXPECT_FALSE (arrow_shape ({0, 0}, {40, 0}, NAN, 8, 8, &a));
  // One whole pixel in one direction is enough.
  EXPECT_TRUE (arrow_shape ({100, 100}, {100.2, 101}, 1, 8, 8, &a));
}

} // namespace
