// Surfaces and contours without a display: grid sizes, the painter's order, lighting,
// and the contour plan of single triangles.
#include "plot/plotcontour.h"
#include "plot/plotsurfacemodel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

using kv::plot::ContourStep;
using kv::plot::CPoint;
using kv::plot::Vec3;

TEST (SurfaceModel, GridSizesAndSampleCounts)
{
  long long n = -1;
  EXPECT_TRUE (kv::plot::grid_size (3, 4, &n));
  EXPECT_EQ (n, 12);
  EXPECT_TRUE (kv::plot::grid_size (2048, 2048, &n));
  EXPECT_FALSE (kv::plot::grid_size (2049, 2048, &n));
  EXPECT_FALSE (kv::plot::grid_size (INT_MAX, INT_MAX, &n)) << "no overflow into a small count";
  EXPECT_FALSE (kv::plot::grid_size (-1, 4, &n));

  int count = 0;
  EXPECT_TRUE (kv::plot::sample_count (0, 1, 0.05, &count));
  EXPECT_EQ (count, 21);
  EXPECT_TRUE (kv::plot::sample_count (2, 2, 0.05, &count));
  EXPECT_EQ (count, 1);
  for (double step : {0.0, -0.1, double (NAN), double (INFINITY)})
    EXPECT_FALSE (kv::plot::sample_count (0, 1, step, &count)) << step;
  EXPECT_FALSE (kv::plot::sample_count (0, NAN, 0.1, &count));
  EXPECT_FALSE (kv::plot::sample_count (0, 1e300, 1e-300, &count));
}

// Far cells first: the outer loop runs over columns, each from the far end.
TEST (SurfaceModel, CellsInPaintersOrder)
{
  struct Case {
    bool near_row, near_column;
    std::vector<int> first_corners; // corner a of each cell, in order
    double sign;
  } cases[] = {
    {false, false, {0, 3, 1, 4}, -1},
    {true, false, {6, 3, 7, 4}, 1},
    {false, true, {2, 5, 1, 4}, 1},
    {true, true, {8, 5, 7, 4}, -1},
  };
  for (const Case &c : cases) {
    kv::plot::CellOrder order = kv::plot::cell_order (3, 3, c.near_row, c.near_column);
    std::vector<int> got;
    kv::plot::for_each_cell (3, 3, order, [&] (int i, int j, int a, int b, int cc, int d) {
      got.push_back (a);
      EXPECT_EQ (a, j * 3 + i);
      EXPECT_EQ (b, j * 3 + i + order.di);
      EXPECT_EQ (cc, (j + order.dj) * 3 + i + order.di);
      EXPECT_EQ (d, (j + order.dj) * 3 + i);
    });
    EXPECT_EQ (got, c.first_corners) << c.near_row << c.near_column;
    EXPECT_EQ (kv::plot::orientation_sign (order), c.sign);
  }
  int cells = 0;
  kv::plot::for_each_cell (1, 5, {}, [&] (int, int, int, int, int, int) { ++cells; });
  kv::plot::for_each_cell (5, 1, {}, [&] (int, int, int, int, int, int) { ++cells; });
  EXPECT_EQ (cells, 0) << "a grid below 2 x 2 has no cells";
}

TEST (SurfaceModel, LightFactor)
{
  const Vec3 m{0, 0, 0}, p1{1, 0, 0}, p2{0, 1, 0};
  struct Case {
    Vec3 a, b, light;
    double f;
  } cases[] = {
    {p1, p2, {0, 0, 1}, 1.0},            // normal along the light
    {p1, p2, {0, 0, -3}, 1.0},           // either side, any length
    {p1, p2, {1, 0, 0}, 0.0},            // perpendicular
    {p1, p2, {0, 1, 1}, std::sqrt (0.5)},
    {p1, {2, 0, 0}, {0, 0, 1}, 0.0},     // a flat triangle has no normal
    {p1, p2, {0, 0, 0}, 0.0},            // no light
    {p1, p2, {NAN, 0, 1}, 0.0},
    {p1, {0, INFINITY, 0}, {0, 0, 1}, 0.0},
  };
  for (const Case &c : cases)
    EXPECT_NEAR (kv::plot::light_factor (m, c.a, c.b, -1, c.light), c.f, 1e-12)
      << c.light.x << " " << c.light.y << " " << c.light.z;
}

TEST (SurfaceModel, ShadeKeepsTheHueAndClampsChannels)
{
  guint16 r, g, b;
  const kv::plot::Hsv blue{240, 1, 1};
  kv::plot::shade (blue, 1.0, 0.3, &r, &g, &b); // lit full: capped at 1
  EXPECT_EQ (r, 0);
  EXPECT_EQ (g, 0);
  EXPECT_EQ (b, 65535);
  kv::plot::shade (blue, 0.0, 0.3, &r, &g, &b); // unlit: the ambient level
  EXPECT_EQ (b, guint16 (0.3 * 65535));
  EXPECT_EQ (r, guint16 (0.3 * 0.7 * 65535));
  EXPECT_EQ (g, r);
  kv::plot::shade (blue, 0.0, -2.0, &r, &g, &b); // a negative ambient is black, not wrapped
  EXPECT_EQ (r + g + b, 0);
  kv::plot::shade (blue, 1.0, 7.0, &r, &g, &b);
  EXPECT_EQ (b, 65535);
  const kv::plot::Hsv grey{-1, 0, 0.5};
  for (double f : {0.0, 0.4, 1.0}) {
    kv::plot::shade (grey, f, 0.3, &r, &g, &b);
    EXPECT_EQ (r, g);
    EXPECT_EQ (g, b);
    EXPECT_EQ (r, guint16 (std::fmin (0.5 * f + 0.3, 1) * 65535)) << f;
  }
}

// ---- Contour triangles -------------------------------------------------------------

std::vector<double>
tenths ()
{
  std::vector<double> l;
  for (int k = 0; k <= 10; ++k)
    l.push_back (k / 10.0);
  return l;
}

std::vector<ContourStep>
plan (const CPoint (&tri)[3], const std::vector<double> &levels)
{
  std::vector<ContourStep> steps;
  kv::plot::contour_triangle (tri, levels.data (), int (levels.size ()), steps);
  return steps;
}

double
area (const CPoint *p, int n)
{
  double a = 0;
  for (int k = 0; k < n; ++k)
    a += p[k].x * p[(k + 1) % n].y - p[(k + 1) % n].x * p[k].y;
  return std::fabs (a) / 2;
}

TEST (Contour, FlatTriangleIsOneFillWithoutLines)
{
  const CPoint tri[3] = {{0, 0, 0.55}, {1, 0, 0.55}, {0, 1, 0.55}};
  std::vector<ContourStep> s = plan (tri, tenths ());
  ASSERT_EQ (s.size (), 1u);
  EXPECT_EQ (s[0].kind, ContourStep::WHOLE);
  EXPECT_EQ (s[0].level, 6);
}

TEST (Contour, SpanningTriangleHasTenBands)
{
  const CPoint tri[3] = {{0, 0, 0.05}, {1, 0, 0.95}, {0, 1, 0.5}};
  std::vector<ContourStep> s = plan (tri, tenths ());
  ASSERT_EQ (s.size (), 10u);
  EXPECT_EQ (s[0].kind, ContourStep::WHOLE);
  EXPECT_EQ (s[0].level, 10);
  for (int k = 1; k < 10; ++k) {
    EXPECT_EQ (s[k].kind, ContourStep::BAND);
    EXPECT_EQ (s[k].level, 10 - k) << "highest first, down to the colour of 0.1";
    EXPECT_DOUBLE_EQ (s[k].a.z, s[k].level / 10.0);
    EXPECT_GE (s[k].n, 3);
  }
  // Each band's part below shrinks as the levels fall.
  for (int k = 2; k < 10; ++k)
    EXPECT_LT (area (s[k].polygon, s[k].n), area (s[k - 1].polygon, s[k - 1].n));
}

TEST (Contour, VertexOnALevel)
{
  // A corner exactly on 0.5 and the others below: the whole triangle is in 0.5's band.
  const CPoint low[3] = {{0, 0, 0.5}, {1, 0, 0.2}, {0, 1, 0.3}};
  std::vector<ContourStep> s = plan (low, tenths ());
  ASSERT_FALSE (s.empty ());
  EXPECT_EQ (s[0].kind, ContourStep::WHOLE);
  EXPECT_EQ (s[0].level, 5);
  // The others above: the level only touches the corner, so it draws nothing there.
  const CPoint high[3] = {{0, 0, 0.5}, {1, 0, 0.58}, {0, 1, 0.56}};
  s = plan (high, tenths ());
  ASSERT_EQ (s.size (), 1u);
  EXPECT_EQ (s[0].level, 6);
}

// The level through the cell's centre (corner 0) also cuts the opposite edge: the line
// runs from the centre to that cut and the part below keeps the lower colour.
TEST (Contour, LevelThroughTheCellCentreCuttingTheOppositeEdge)
{
  const CPoint tri[3] = {{0, 0, 0.5}, {1, 0, 0.2}, {0, 1, 0.8}};
  CPoint a, b;
  ASSERT_TRUE (kv::plot::level_segment (tri, 0.5, &a, &b));
  EXPECT_EQ (a.x, 0);
  EXPECT_EQ (a.y, 0);
  EXPECT_DOUBLE_EQ (b.x, 0.5);
  EXPECT_DOUBLE_EQ (b.y, 0.5);

  std::vector<ContourStep> s = plan (tri, tenths ());
  const ContourStep *at_half = nullptr;
  for (const ContourStep &step : s)
    if (step.kind == ContourStep::BAND && step.level == 5)
      at_half = &step;
  ASSERT_NE (at_half, nullptr) << "the line at 0.5 is kept";
  EXPECT_NE (at_half->a.x + at_half->a.y, at_half->b.x + at_half->b.y);
  // Below 0.5: the half of the triangle towards corner 1, each vertex listed once.
  EXPECT_EQ (at_half->n, 3);
  EXPECT_DOUBLE_EQ (area (at_half->polygon, at_half->n), 0.25);
}

TEST (Contour, AboveTheTopLevelAndGaps)
{
  // Reaching above the highest level: the band below it is still filled, the rest not.
  const CPoint tri[3] = {{0, 0, 0.95}, {1, 0, 1.2}, {0, 1, 0.97}};
  std::vector<ContourStep> s = plan (tri, tenths ());
  ASSERT_EQ (s.size (), 1u);
  EXPECT_EQ (s[0].kind, ContourStep::BAND);
  EXPECT_EQ (s[0].level, 10);
  EXPECT_DOUBLE_EQ (s[0].a.z, 1.0);

  const CPoint gap[3] = {{0, 0, 0.2}, {1, 0, NAN}, {0, 1, 0.7}};
  EXPECT_TRUE (plan (gap, tenths ()).empty ());
  EXPECT_TRUE (plan (tri, {}).empty ());
  // Under the lowest level: one fill in its colour.
  const CPoint under[3] = {{0, 0, -3}, {1, 0, -2}, {0, 1, -1}};
  s = plan (under, tenths ());
  ASSERT_EQ (s.size (), 1u);
  EXPECT_EQ (s[0].kind, ContourStep::WHOLE);
  EXPECT_EQ (s[0].level, 0);
}

} // namespace
