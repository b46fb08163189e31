// Dataset geometry without a display: connectors, spline, sampling, gradient, symbols.
#include "plot/plotcolumns.h"
#include "plot/plotconnector.h"
#include "plot/plotgradient.h"
#include "plot/plotsampling.h"
#include "plot/plotspline.h"
#include "plot/plotsymbol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Points = std::vector<GtkPlotPCPoint>;

// Works on vertices in order. The size check is fatal and returns from this helper at once, so the
// loop cannot index past a shorter got. ASSERT_EQ needs a void function, and the calling test
// carries on after such a failure.
void
expect_points (const Points &got, const Points &want)
{
  ASSERT_EQ (got.size (), want.size ());
  for (size_t i = 0; i < want.size (); ++i) {
    EXPECT_DOUBLE_EQ (got[i].x, want[i].x) << "vertex " << i;
    EXPECT_DOUBLE_EQ (got[i].y, want[i].y) << "vertex " << i;
  }
}

const Points three = {{0, 100}, {10, 90}, {20, 100}};

TEST (Connector, HorizontalThenVerticalSteps)
{
  Points out;
  // Each gap adds one corner, at the next point's x and the previous point's y, so n points give
  // 2n - 1 vertices: 3 give 5. The first corner is (10, 100).
  kv::plot::step_hv (three.data (), 3, out);
  expect_points (out, {{0, 100}, {10, 100}, {10, 90}, {20, 90}, {20, 100}});
}

TEST (Connector, VerticalThenHorizontalSteps)
{
  Points out;
  // The corner sits at the previous x and the next y instead, so the first one is (0, 90). The
  // count is again 2n - 1.
  kv::plot::step_vh (three.data (), 3, out);
  expect_points (out, {{0, 100}, {0, 90}, {10, 90}, {10, 100}, {20, 100}});
}

TEST (Connector, MiddleStepsHaveSixVertices)
{
  Points out;
  // The riser stands halfway between neighbours: (0 + 10) / 2 = 5, then (10 + 20) / 2 = 15. With
  // two vertices per gap plus both ends that makes six, and the data point (10, 90) is not itself
  // a vertex.
  kv::plot::step_middle (three.data (), 3, out);
  expect_points (out, {{0, 100}, {5, 100}, {5, 90}, {15, 90}, {15, 100}, {20, 100}});
}

TEST (Connector, StepsOfNothingOrOnePoint)
{
  // The stale vertex proves that the output is replaced, not appended to, even when the input is
  // null with a count of zero. A single point comes back once, although two vertices per gap plus
  // two ends would suggest it twice.
  Points out{{1, 1}};
  kv::plot::step_hv (nullptr, 0, out);
  EXPECT_TRUE (out.empty ());
  kv::plot::step_middle (three.data (), 1, out);
  expect_points (out, {{0, 100}});
}

TEST (Connector, FillPolygonClosesAlongTheBase)
{
  Points line = three;
  // The line is extended in place. The base point under the last vertex comes first, then the one
  // under the first vertex; swapped, the polygon's sides would cross. An empty line stays empty
  // instead of becoming two base points.
  kv::plot::close_fill (line, {20, 120}, {0, 120});
  expect_points (line, {{0, 100}, {10, 90}, {20, 100}, {20, 120}, {0, 120}});
  Points empty;
  kv::plot::close_fill (empty, {20, 120}, {0, 120});
  EXPECT_TRUE (empty.empty ());
}

TEST (Connector, NonFiniteVerticesSplitTheLine)
{
  const double nan = std::nan ("");
  // A NaN y and an infinite x each end a run. The runs are 0 to 1, with two points, and 3 to 5,
  // with three. The lone point at 7 is not reported, because one vertex makes no line.
  Points p = {{0, 0}, {1, 1}, {2, nan}, {3, 3}, {4, 4}, {5, 5}, {HUGE_VAL, 6}, {7, 7}};
  std::vector<std::pair<double, int>> runs;
  kv::plot::finite_runs (p.data (), int (p.size ()), [&] (const GtkPlotPCPoint *s, int n) {
    runs.push_back ({s->x, n});
  });
  EXPECT_EQ (runs, (std::vector<std::pair<double, int>>{{0, 2}, {3, 3}}));
}

TEST (Spline, ValuesAtKnownPoints)
{
  // With zero second derivatives at the ends, the middle one solves (2/3)m = -2, so m = -3. At 0.5
  // the straight line gives 0.5 and the cubic term adds (0.125 - 0.5) * -3 / 6 = 0.1875, which
  // makes 0.6875. By symmetry 1.5 gives the same.
  const double x[] = {0, 1, 2}, y[] = {0, 1, 0};
  std::vector<double> y2;
  ASSERT_TRUE (kv::plot::spline_second_derivatives (x, y, 3, y2));
  EXPECT_DOUBLE_EQ (kv::plot::spline_eval (x, y, y2.data (), 3, 0.5), 0.6875);
  EXPECT_DOUBLE_EQ (kv::plot::spline_eval (x, y, y2.data (), 3, 1.5), 0.6875);
  for (int i = 0; i < 3; ++i)
    EXPECT_DOUBLE_EQ (kv::plot::spline_eval (x, y, y2.data (), 3, x[i]), y[i]);
  // Natural ends, and the straight line through two points.
  EXPECT_DOUBLE_EQ (y2[0], 0.0);
  EXPECT_DOUBLE_EQ (y2[2], 0.0);
  const double lx[] = {0, 4}, ly[] = {1, 3};
  // y2 still holds three values from the first spline, so the solver has to cope with a used
  // vector. Both second derivatives are zero here, and x = 1 gives 1 + 2 * 1/4 = 1.5.
  ASSERT_TRUE (kv::plot::spline_second_derivatives (lx, ly, 2, y2));
  EXPECT_DOUBLE_EQ (kv::plot::spline_eval (lx, ly, y2.data (), 2, 1), 1.5);
  // A cubic's spline with natural ends matches a parabola only roughly; a line exactly.
  const double qx[] = {0, 1, 2, 3, 4}, qy[] = {1, 3, 5, 7, 9};
  ASSERT_TRUE (kv::plot::spline_second_derivatives (qx, qy, 5, y2));
  EXPECT_NEAR (kv::plot::spline_eval (qx, qy, y2.data (), 5, 2.25), 5.5, 1e-12);
}

TEST (Spline, RefusesPointsThatAreNotStrictlyIncreasing)
{
  // Starts non-empty to show that a refusal clears y2, so no caller can go on with old
  // derivatives.
  std::vector<double> y2{1.0};
  const double repeated[] = {0, 1, 1, 2}, decreasing[] = {0, 2, 1, 3}, ys[] = {0, 1, 2, 3};
  // NaN compares false with everything, so a test for "not greater than the one before" catches it
  // while a test for "less or equal" would let it through.
  const double nan[] = {0, std::nan (""), 2, 3};
  EXPECT_FALSE (kv::plot::spline_second_derivatives (repeated, ys, 4, y2));
  EXPECT_TRUE (y2.empty ());
  EXPECT_FALSE (kv::plot::spline_second_derivatives (decreasing, ys, 4, y2));
  EXPECT_FALSE (kv::plot::spline_second_derivatives (nan, ys, 4, y2));
  // One point is too few to solve for, yet the evaluation below accepts n = 1 with null
  // derivatives and returns that point's y, 3, for any x.
  EXPECT_FALSE (kv::plot::spline_second_derivatives (ys, ys, 1, y2));
  EXPECT_FALSE (kv::plot::spline_second_derivatives (nullptr, ys, 3, y2));
  // One point evaluates to itself.
  EXPECT_DOUBLE_EQ (kv::plot::spline_eval (ys, ys + 3, nullptr, 1, 7.0), 3.0);
}

// Column p of a plot whose data x is p / 100: the column is truncated, never the data x.
double
column_x (int p)
{
  return p / 100.0;
}

TEST (Sampling, TruncatesThePixelColumnNotTheDataX)
{
  std::vector<double> seen;
  // Both ends are sampled, so 100 / 0.5 + 1 = 201 calls. Two successive samples share a column,
  // and the last, p = 100, stands alone in its own.
  kv::plot::sample_columns (0.0, 100.0, 0.5, column_x, [&] (double x) { seen.push_back (x); });
  ASSERT_EQ (seen.size (), 201u);
  EXPECT_DOUBLE_EQ (seen[0], 0.0);
  EXPECT_DOUBLE_EQ (seen[1], 0.0);  // p = 0.5 is column 0
  EXPECT_DOUBLE_EQ (seen[3], 0.01); // p = 1.5 is column 1
  EXPECT_DOUBLE_EQ (seen.back (), 1.0);
}

TEST (Sampling, ErrorsSplitTheFunctionIntoRuns)
{
  // Columns 0..200 are x in [-1, 1]; errors for x < 0 and at 0.5 <= x < 0.6.
  std::vector<std::vector<double>> runs;
  auto fn = [] (double x, bool *error) {
    *error = x < 0 || (x >= 0.5 && x < 0.6);
    return x * x;
  };
  // Columns 100 to 149 form the first run, x from 0 to 0.49. Columns 150 to 159 fail, and 160 to
  // 200 form the second, x from 0.6 to 1.
  kv::plot::sample_function (0.0, 200.0, 1.0, [] (int p) { return (p - 100) / 100.0; }, fn,
                       [&] (const double *x, const double *y, int n) {
                         // Checks that x and y still belong together at the start of a run, which
                         // a split could shift.
                         EXPECT_DOUBLE_EQ (y[0], x[0] * x[0]);
                         runs.push_back (std::vector<double> (x, x + n));
                       });
  ASSERT_EQ (runs.size (), 2u);
  EXPECT_DOUBLE_EQ (runs[0].front (), 0.0);
  EXPECT_DOUBLE_EQ (runs[0].back (), 0.49);
  EXPECT_DOUBLE_EQ (runs[1].front (), 0.6);
  EXPECT_DOUBLE_EQ (runs[1].back (), 1.0);
}

TEST (Sampling, SinglePointRunsAndNonFiniteValuesDrawNothing)
{
  int calls = 0;
  auto fn = [] (double x, bool *error) {
    *error = int (x) % 2 == 1; // every other sample fails: runs of one point
    // The NaN comes without the error flag, so the value itself has to be checked as well. Samples
    // 0, 2, 6 and 8 are valid but isolated, and a run of one point is not passed on.
    return x == 4 ? std::nan ("") : x;
  };
  kv::plot::sample_function (0.0, 9.0, 1.0, [] (int p) { return double (p); }, fn,
                       [&] (const double *, const double *, int) { ++calls; });
  EXPECT_EQ (calls, 0);
}

TEST (Sampling, RefusedStepsNeverLoop)
{
  // A count of zero means no sampling at all. It covers zero, negative and NaN steps, an infinite
  // end and a reversed range; without it a loop that adds the step might never reach its end.
  EXPECT_EQ (kv::plot::sample_count (0, 100, 0.0), 0);
  EXPECT_EQ (kv::plot::sample_count (0, 100, -1.0), 0);
  EXPECT_EQ (kv::plot::sample_count (0, 100, std::nan ("")), 0);
  EXPECT_EQ (kv::plot::sample_count (0, HUGE_VAL, 1.0), 0);
  EXPECT_EQ (kv::plot::sample_count (100, 0, 1.0), 0);
  EXPECT_EQ (kv::plot::sample_count (0, 100, 0.5), 201);
  // The plain quotient would be about 1e302, far beyond any integer type, so the limit has to
  // apply before the conversion to a count.
  EXPECT_EQ (kv::plot::sample_count (0, 100, 1e-300), kv::plot::max_samples);
  long visits = 0;
  double last = 0;
  kv::plot::sample_columns (0, 100, 1e-300, column_x, [&] (double x) { ++visits, last = x; });
  EXPECT_EQ (visits, kv::plot::max_samples);
  EXPECT_DOUBLE_EQ (last, 1.0); // a capped step still reaches the end
}

TEST (Gradient, LevelTable)
{
  // Ten levels need eleven boundaries. Inner values may carry rounding error, but the last must
  // equal end exactly, hence EXPECT_EQ there.
  std::vector<double> levels = kv::plot::gradient_levels (0.0, 1.0, 10);
  ASSERT_EQ (levels.size (), 11u);
  for (int i = 0; i <= 10; ++i)
    EXPECT_NEAR (levels[i], i / 10.0, 1e-15);
  EXPECT_EQ (levels.back (), 1.0);
  // Steps that do not add up exactly still give nlevels + 1 values, ending at end.
  for (int n : {1, 3, 7, 49, 1000}) {
    levels = kv::plot::gradient_levels (-0.3, 0.7, n);
    ASSERT_EQ (int (levels.size ()), n + 1);
    EXPECT_EQ (levels.front (), -0.3);
    EXPECT_EQ (levels.back (), 0.7);
  }
  // A range of zero width still gives nlevels + 1 values, all equal, while a count of zero or less
  // gives an empty table.
  EXPECT_EQ (kv::plot::gradient_levels (2.0, 2.0, 4), (std::vector<double>{2, 2, 2, 2, 2}));
  EXPECT_TRUE (kv::plot::gradient_levels (0, 1, 0).empty ());
  EXPECT_TRUE (kv::plot::gradient_levels (0, 1, -5).empty ());
  // The limit is inclusive: the maximum itself is accepted and one more is refused.
  EXPECT_TRUE (kv::plot::gradient_levels (0, 1, kv::plot::max_gradient_levels + 1).empty ());
  EXPECT_EQ (kv::plot::gradient_levels (0, 1, kv::plot::max_gradient_levels).size (),
             size_t (kv::plot::max_gradient_levels + 1));
}

// Channels on GdkColor's 0 to 65535 scale, held as int for plain comparison.
struct Rgb {
  int r, g, b;
};

Rgb
level (double value, int mask = 1, double begin = 0, double end = 1)
{
  // GdkColor's fields run pixel, red, green, blue, so the leading zero is the pixel and not a
  // channel.
  GdkColor blue{0, 0, 0, 65535}, red{0, 65535, 0, 0};
  GdkColor c = kv::plot::gradient_color (blue, red, mask, begin, end, value);
  EXPECT_EQ (c.pixel, 0u);
  return {c.red, c.green, c.blue};
}

void
expect_rgb (Rgb got, Rgb want)
{
  EXPECT_EQ (got.r, want.r);
  EXPECT_EQ (got.g, want.g);
  EXPECT_EQ (got.b, want.b);
}

TEST (Gradient, ColoursAtZeroHalfAndOne)
{
  // Bit 1 of the mask interpolates the hue, from blue at 240 degrees down to red at 0. Half-way is
  // 120, green, and a quarter is 180, cyan; the path does not pass through magenta.
  expect_rgb (level (0.0), {0, 0, 65535});
  expect_rgb (level (0.5), {0, 65535, 0});
  expect_rgb (level (1.0), {65535, 0, 0});
  expect_rgb (level (0.25), {0, 65535, 65535}); // cyan half-way to green
  // No bits: hue 1, saturation 1, value 1.
  expect_rgb (level (0.3, 0), {65535, 1092, 0});
}

TEST (Gradient, OutOfRangeAndDegenerateValues)
{
  // Values outside the range clamp to the nearer end. NaN and a range of zero width have no
  // position in it and give the begin colour.
  expect_rgb (level (-3.0), {0, 0, 65535});
  expect_rgb (level (7.0), {65535, 0, 0});
  expect_rgb (level (std::nan ("")), {0, 0, 65535});
  expect_rgb (level (5.0, 1, 5.0, 5.0), {0, 0, 65535});
  // Value only, from blue (value 1) to black (value 0): hue 1 at half value.
  GdkColor blue{0, 0, 0, 65535}, black{0, 0, 0, 0};
  // Only value is interpolated, to 0.5, while hue stays at 1 degree. Red is 65535 / 2 cut to
  // 32767, and green is a sixtieth of that, 546.125, cut to 546.
  GdkColor c = kv::plot::gradient_color (blue, black, 2, 0, 1, 0.5);
  EXPECT_EQ (c.red, 32767);
  EXPECT_EQ (c.green, 546);
  EXPECT_EQ (c.blue, 0);
  // Hue from black (no hue) to red stays a colour, never an index past the sectors.
  c = kv::plot::gradient_color (black, GdkColor{0, 65535, 0, 0}, 1, 0, 1, 0.3);
  // Black's hue is -1, so at 0.3 the interpolated hue is -0.7. Wrapped to 359.3 it leaves about
  // 764 of blue, and clamped to 0 it leaves none; the bound admits both.
  EXPECT_EQ (c.red, 65535);
  EXPECT_LT (c.blue, 1000);
  EXPECT_EQ (c.green, 0);
}

TEST (Gradient, HexconeRoundTrip)
{
  // The grey and the black have no hue, so the way back must accept the -1 that stands for it.
  for (Rgb rgb : std::vector<Rgb>{{65535, 0, 0}, {1000, 30000, 65535}, {40000, 40000, 40000}, {0, 0, 0}}) {
    kv::plot::Hsv hsv = kv::plot::rgb_to_hsv (rgb.r / 65535.0, rgb.g / 65535.0, rgb.b / 65535.0);
    double r, g, b;
    kv::plot::hsv_to_rgb (hsv, &r, &g, &b);
    EXPECT_NEAR (r * 65535, rgb.r, 1e-6);
    EXPECT_NEAR (g * 65535, rgb.g, 1e-6);
    EXPECT_NEAR (b * 65535, rgb.b, 1e-6);
  }
  EXPECT_EQ (kv::plot::rgb_to_hsv (0.5, 0.5, 0.5).h, -1.0);
  EXPECT_DOUBLE_EQ (kv::plot::rgb_to_hsv (0, 1, 0).h, 120.0);
}

TEST (Symbol, GeometryOfEveryShapeAtOneSize)
{
  const double px = 50, py = 40, s = 12, r = 6;
  const double c = std::cos (M_PI / 6) * r, h = std::sin (M_PI / 6) * r;
  // d is r / sqrt(2), about 4.24, so the diagonals of type 10 are as long as its upright arms.
  // Type 9 reaches the corners of the square instead.
  const double d = s * std::sqrt (2.0) / 4;
  struct Case {
    int type;
    kv::plot::SymbolShape::Kind kind;
    Points points;
  };
  // Pixel y grows downwards, so py - r is the top. Segment points are read in pairs, each pair one
  // stroke. Types outside the known range give NONE with no points.
  const Case cases[] = {
      {0, kv::plot::SymbolShape::NONE, {}},
      {3, kv::plot::SymbolShape::POLYGON, {{px - c, py + h}, {px + c, py + h}, {px, py - r}}},
      {4, kv::plot::SymbolShape::POLYGON, {{px - c, py - h}, {px + c, py - h}, {px, py + r}}},
      {5, kv::plot::SymbolShape::POLYGON, {{px - h, py - c}, {px - h, py + c}, {px + r, py}}},
      {6, kv::plot::SymbolShape::POLYGON, {{px + h, py - c}, {px + h, py + c}, {px - r, py}}},
      {7, kv::plot::SymbolShape::POLYGON, {{px - r, py}, {px, py - r}, {px + r, py}, {px, py + r}}},
      {8, kv::plot::SymbolShape::SEGMENTS, {{px - r, py}, {px + r, py}, {px, py - r}, {px, py + r}}},
      {9, kv::plot::SymbolShape::SEGMENTS, {{px - r, py - r}, {px + r, py + r}, {px - r, py + r}, {px + r, py - r}}},
      {10, kv::plot::SymbolShape::SEGMENTS,
       {{px - r, py}, {px + r, py}, {px, py - r}, {px, py + r},
        {px - d, py - d}, {px + d, py + d}, {px - d, py + d}, {px + d, py - d}}},
      {12, kv::plot::SymbolShape::SEGMENTS, {{px, py}, {px, 90}}},
      {13, kv::plot::SymbolShape::NONE, {}},
      {-1, kv::plot::SymbolShape::NONE, {}},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE (k.type);
    kv::plot::SymbolShape shape = kv::plot::symbol_shape (k.type, px, py, s, 90);
    EXPECT_EQ (shape.kind, k.kind);
    expect_points (Points (shape.p, shape.p + shape.n), k.points);
  }
  kv::plot::SymbolShape square = kv::plot::symbol_shape (1, px, py, s, 0);
  EXPECT_EQ (square.kind, kv::plot::SymbolShape::RECTANGLE);
  // A rectangle is placed by its top left corner, 50 - 6 and 40 - 6, but the circle below by its
  // centre. In both, size is the full 12, not the half.
  EXPECT_DOUBLE_EQ (square.x, 44);
  EXPECT_DOUBLE_EQ (square.y, 34);
  EXPECT_DOUBLE_EQ (square.size, 12);
  kv::plot::SymbolShape circle = kv::plot::symbol_shape (2, px, py, s, 0);
  EXPECT_EQ (circle.kind, kv::plot::SymbolShape::CIRCLE);
  EXPECT_DOUBLE_EQ (circle.x, px);
  EXPECT_DOUBLE_EQ (circle.y, py);
  EXPECT_DOUBLE_EQ (circle.size, 12);
  kv::plot::SymbolShape dot = kv::plot::symbol_shape (11, px, py, s, 0);
  EXPECT_EQ (dot.kind, kv::plot::SymbolShape::POINT);
  EXPECT_DOUBLE_EQ (dot.x, px);
  // An impulse above its foot runs from the point down to y = 0's pixel.
  kv::plot::SymbolShape up = kv::plot::symbol_shape (12, px, 95, s, 90);
  // The smaller y comes first whichever side of the foot the point lies on, as with 40 and 90 in
  // the table.
  expect_points (Points (up.p, up.p + up.n), {{px, 90}, {px, 95}});
}

int
round_pixel (double v)
{
  // The cast truncates, so a fraction just above 0.49 already moves to the next column: 0.48 stays
  // in column 0 and 0.5 goes to column 1.
  return int (v + 0.50999999471);
}

TEST (Columns, KeepTheJoinsAndExtremesOfEachColumn)
{
  // Column 0: first, the first to move, lowest, highest, the last to move, last.
  Points in = {{0.1, 5}, {0.2, 5}, {0.3, 6}, {0.4, 1}, {0.45, 9}, {0.46, 3}, {0.47, 4}, {0.48, 4},
               {1.2, 3}, {2.0, 7}, {2.1, 7}, {2.2, 2}};
  // Merging only drops vertices, so room for the input is enough; the returned count then trims
  // the rest.
  Points out (in.size ());
  size_t n = kv::plot::merge_columns (in.data (), in.size (), out.data (), round_pixel);
  out.resize (n);
  // In column 0, 0.2 goes because y has not moved yet, and 0.47 because it repeats the last y.
  // Column 2 has three distinct roles and keeps all three vertices.
  expect_points (out, {{0.1, 5}, {0.3, 6}, {0.4, 1}, {0.45, 9}, {0.46, 3}, {0.48, 4}, {1.2, 3},
                       {2.0, 7}, {2.1, 7}, {2.2, 2}});

  // A dense sine: six vertices per column at most, every column kept.
  Points dense;
  for (int i = 0; i < 100000; ++i)
    dense.push_back ({i * 0.008, 300 + 200 * std::sin (0.001 * i) + 20 * std::sin (0.37 * i)});
  Points thin (dense.size ());
  n = kv::plot::merge_columns (dense.data (), dense.size (), thin.data (), round_pixel);
  // x runs from 0 to 799.992, which rounds to columns 0 to 800, hence 801 columns of about 125
  // vertices each.
  EXPECT_LE (n, 6u * 801);
  EXPECT_GE (n, 800u);
  EXPECT_EQ (kv::plot::merge_columns (nullptr, 0, nullptr, round_pixel), 0u);
}

} // namespace
