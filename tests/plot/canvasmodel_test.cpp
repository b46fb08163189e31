// The canvas's page arithmetic without a display: pixel sizes, grip zones, resizing, the
// grid, arrow heads and the order of the hit search.
#include "plot/canvasmodel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace kv::canvas;

TEST (CanvasModel, PixelSizesRoundAndStayWithinWhatXAccepts)
{
  struct Case {
    double magnification;
    int size, pixels;
  } cases[] = {
    {1.0, 100, 100}, {1.0, 150, 150}, {0.5, 101, 51}, {0.5, 100, 50}, {2.0, 101, 202},
    {0.249, 10, 2},  // 2.49
    {0.24901, 10, 3}, // 2.4901
    {0.5, 5, 3},     // 2.5
    {1e-9, 100, 1},  {1e6, 100000, max_pixels},
  };
  for (const Case &c : cases)
    EXPECT_EQ (pixel_size (c.magnification, c.size), c.pixels) << c.magnification << " x " << c.size;
  EXPECT_EQ (to_pixel (0.5, 101), 50);
  EXPECT_EQ (to_pixel (0.5, 151), 75);
  EXPECT_DOUBLE_EQ (to_fraction (50, 200), 0.25);
  EXPECT_EQ (to_fraction (5, 0), 0.0);
}

TEST (CanvasModel, GripZonesOfABox)
{
  const Box box = {100, 100, 40, 20}; // wide enough for middle grips, tall enough too
  struct Case {
    int x, y, grip;
  } cases[] = {
    {100, 100, grip_top_left},    {97, 97, grip_top_left},    {96, 100, grip_outside},
    {140, 100, grip_top_right},   {100, 120, grip_bottom_left}, {143, 123, grip_bottom_right},
    {100, 110, grip_left},        {140, 110, grip_right},     {120, 100, grip_top},
    {120, 120, grip_bottom},      {110, 105, grip_inside},    {150, 150, grip_outside},
    {120, 123, grip_bottom},      {120, 124, grip_outside},
  };
  for (const Case &c : cases)
    EXPECT_EQ (grip_at (box, c.x, c.y), c.grip) << c.x << "," << c.y;

  // Middle grips need more than 12 pixels along their side.
  EXPECT_EQ (grip_at ({0, 0, 40, 12}, 0, 6), grip_inside);
  EXPECT_EQ (grip_at ({0, 0, 40, 13}, 0, 6), grip_left);
  EXPECT_EQ (grip_at ({0, 0, 12, 40}, 6, 0), grip_inside);
  EXPECT_EQ (grip_at ({0, 0, 13, 40}, 6, 0), grip_top);
  // On a narrow box both corner bands meet: the later test, the right one, wins.
  EXPECT_EQ (grip_at ({0, 0, 6, 30}, 3, 0), grip_top_right);

  EXPECT_EQ (grip_squares ({0, 0, 12, 12}).size (), 4u);
  EXPECT_EQ (grip_squares ({0, 0, 13, 13}).size (), 8u);
  Box corner = grip_squares ({10, 20, 5, 5})[0];
  EXPECT_EQ (corner.x, 7);
  EXPECT_EQ (corner.y, 17);
  EXPECT_EQ (corner.width, 7);
}

TEST (CanvasModel, ResizingMovesTheSideOppositeTheFixedOne)
{
  const Box box = {100, 100, 50, 40};
  const int all = width_resizable | height_resizable;
  struct Case {
    int grip, flags, px, py;
    Box out;
  } cases[] = {
    {grip_right, all, 170, 0, {100, 100, 70, 40}},
    {grip_left, all, 120, 0, {120, 100, 30, 40}},
    {grip_left, all, 160, 0, {150, 100, 10, 40}}, // past the fixed edge: flipped
    {grip_bottom, all, 0, 160, {100, 100, 50, 60}},
    {grip_top_left, all, 90, 80, {90, 80, 60, 60}},
    {grip_bottom_right, width_resizable, 200, 300, {100, 100, 100, 40}},
    {grip_bottom_right, 0, 200, 300, {100, 100, 50, 40}},
  };
  for (const Case &c : cases) {
    Box out;
    ASSERT_TRUE (resized (box, c.grip, c.flags, c.px, c.py, 0, 0, &out)) << c.grip;
    EXPECT_EQ (out.x, c.out.x) << c.grip;
    EXPECT_EQ (out.y, c.out.y) << c.grip;
    EXPECT_EQ (out.width, c.out.width) << c.grip;
    EXPECT_EQ (out.height, c.out.height) << c.grip;
  }
  Box out;
  EXPECT_FALSE (resized (box, grip_right, all, 111, 0, 12, 12, &out)) << "11 pixels wide";
  EXPECT_TRUE (resized (box, grip_right, all, 112, 0, 12, 12, &out));
}

TEST (CanvasModel, GridPositionsAndAStepThatWouldNeverEnd)
{
  EXPECT_EQ (grid_positions (20, 61), (std::vector<int>{0, 20, 40, 60}));
  EXPECT_EQ (grid_positions (20, 60), (std::vector<int>{0, 20, 40}));
  EXPECT_TRUE (grid_positions (0, 100).empty ());
  EXPECT_TRUE (grid_positions (-5, 100).empty ());
  EXPECT_EQ (grid_positions (1 << 30, max_pixels).size (), 1u);
}

TEST (CanvasModel, ArrowHeads)
{
  Point head[3];
  // Along +x: base 8 back from the tip, 4 to each side.
  arrow_head (0, 0, 100, 0, 8, 8, true, head);
  EXPECT_DOUBLE_EQ (head[1].x, 100);
  EXPECT_NEAR (head[0].x, 92, 1e-9);
  EXPECT_NEAR (head[0].y, -4, 1e-9);
  EXPECT_NEAR (head[2].y, 4, 1e-9);
  // At the origin the head points back at the first point.
  arrow_head (0, 0, 100, 0, 8, 8, false, head);
  EXPECT_DOUBLE_EQ (head[1].x, 0);
  EXPECT_NEAR (head[0].x, 8, 1e-9);
  // Vertical lines point straight down and up.
  for (double y2 : {100.0, -100.0}) {
    arrow_head (50, 0, 50, y2, 10, 6, true, head);
    EXPECT_DOUBLE_EQ (head[1].y, y2);
    EXPECT_NEAR (head[0].y, y2 - std::copysign (10, y2), 1e-9);
    EXPECT_NEAR (head[0].y, head[2].y, 1e-9);
    EXPECT_NEAR (std::fabs (head[0].x - head[2].x), 6, 1e-9);
    EXPECT_NEAR ((head[0].x + head[2].x) / 2, 50, 1e-9);
  }
}

PlotBoxes
plot_at (Box area)
{
  PlotBoxes p;
  p.area = area;
  return p;
}

TEST (CanvasModel, HitSearchOrder)
{
  // Two overlapping children: the one added last is found.
  std::vector<Box> children = {{10, 10, 50, 50}, {30, 30, 50, 50}};
  Hit h = search (children, {}, 40, 40);
  EXPECT_EQ (h.kind, Hit::child);
  EXPECT_EQ (h.index, 1);
  EXPECT_EQ (h.grip, grip_inside);

  // A legends box over a child wins; a title over both wins over the child only.
  PlotBoxes plot = plot_at ({100, 100, 200, 200});
  plot.has_legends = true;
  plot.legends = {35, 35, 20, 20};
  plot.titles.push_back ({2, {30, 30, 40, 10}});
  h = search (children, {plot}, 40, 40);
  EXPECT_EQ (h.kind, Hit::legends);
  EXPECT_EQ (h.plot, 0);
  h = search (children, {plot}, 65, 33);
  EXPECT_EQ (h.kind, Hit::title);
  EXPECT_EQ (h.index, 2);

  // Within a plot the first visible title hit ends its search; a later plot's wins.
  PlotBoxes a = plot_at ({0, 0, 1, 1}), b = plot_at ({0, 0, 1, 1});
  a.titles = {{0, {0, 0, 20, 20}}, {1, {0, 0, 20, 20}}};
  b.titles = {{3, {0, 0, 20, 20}}};
  h = search ({}, {a, b}, 10, 10);
  EXPECT_EQ (h.plot, 1);
  EXPECT_EQ (h.index, 3);
  // Legends: the first plot's.
  a.titles.clear (), b.titles.clear ();
  a.has_legends = b.has_legends = true;
  a.legends = b.legends = {0, 0, 20, 20};
  h = search ({}, {a, b}, 10, 10);
  EXPECT_EQ (h.kind, Hit::legends);
  EXPECT_EQ (h.plot, 0);

  // Axes and plot areas only when nothing else was found.
  PlotBoxes p = plot_at ({100, 100, 200, 100});
  struct Case {
    int x, y;
    Hit::Kind kind;
    int index;
  } cases[] = {
    {95, 150, Hit::axis, 0},   // left band
    {305, 150, Hit::axis, 1},  // right band
    {200, 95, Hit::axis, 2},   // top band
    {200, 204, Hit::axis, 3},  // bottom band
    {200, 150, Hit::area, -1}, // inside
    {101, 150, Hit::area, -1}, // the area's grip zone reaches over the band
    {80, 150, Hit::none, -1},
  };
  for (const Case &c : cases) {
    h = search ({}, {p}, c.x, c.y);
    EXPECT_EQ (h.kind, c.kind) << c.x << "," << c.y;
    EXPECT_EQ (h.index, c.index) << c.x << "," << c.y;
  }
  EXPECT_EQ (search ({{190, 140, 20, 20}}, {p}, 200, 150).kind, Hit::child);
  // A 3-D plot has no axis bands, and its titles are not searched.
  p.three_d = true;
  p.titles = {{0, {90, 140, 8, 20}}};
  EXPECT_EQ (search ({}, {p}, 98, 150).kind, Hit::area) << "within the area's grip zone";
  EXPECT_EQ (search ({}, {p}, 91, 150).kind, Hit::none);
}

TEST (CanvasModel, DataPointsAreNearWithinSixPixels)
{
  EXPECT_TRUE (near_point (106, 94, 100, 100));
  EXPECT_TRUE (near_point (106.9, 100, 100, 100));
  EXPECT_FALSE (near_point (107, 100, 100, 100));
  EXPECT_FALSE (near_point (100, 93, 100, 100));
  EXPECT_FALSE (near_point (NAN, 100, 100, 100));
}

} // namespace
