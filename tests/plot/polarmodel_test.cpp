// The polar transforms and ticks, without a display.
#include "plot/plotpolar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>

namespace {

kv::plot::PolarFrame
frame_400x300 (double rotation = 0)
{
  kv::plot::PolarFrame f;
  f.W = 400, f.H = 300;
  f.x = 0, f.y = 0, f.width = 1, f.height = 1;
  f.ymax = 1;
  f.rotation = rotation;
  return f;
}

TEST (PolarTransform, ExamplesOnA400By300Area)
{
  kv::plot::PolarFrame f = frame_400x300 ();
  // The shorter side decides: 300 / 2 = 150, so the circle fits and leaves 50 pixels free at the
  // left and right.
  EXPECT_DOUBLE_EQ (kv::plot::polar_radius (f), 150);
  double px, py;
  kv::plot::polar_pixel (f, 1.0, 0.0, &px, &py);
  EXPECT_NEAR (px, 350, 1e-9);
  EXPECT_NEAR (py, 150, 1e-9);
  kv::plot::polar_pixel (f, 0.5, 90.0, &px, &py);
  EXPECT_NEAR (px, 200, 1e-9);
  EXPECT_NEAR (py, 75, 1e-9);
  // The cosine of 180 degrees is -1, which gives 200 - 150 = 50.
  kv::plot::polar_pixel (f, 1.0, 180.0, &px, &py);
  EXPECT_NEAR (px, 50, 1e-9);
  EXPECT_NEAR (py, 150, 1e-9);
}

TEST (PolarTransform, InverseAndRotation)
{
  kv::plot::PolarFrame f = frame_400x300 ();
  double r, t;
  // The pixel is 150 to the right of the centre, and 150 / 150 * ymax = 1.
  kv::plot::polar_point (f, 350, 150, &r, &t);
  EXPECT_DOUBLE_EQ (r, 1.0);
  EXPECT_DOUBLE_EQ (t, 0.0);
  kv::plot::polar_point (f, 200, 75, &r, &t);
  EXPECT_DOUBLE_EQ (r, 0.5);
  EXPECT_DOUBLE_EQ (t, 90.0);
  // This point is 75 pixels below the centre. Without turning the pixel y axis over it would read
  // as 90.
  kv::plot::polar_point (f, 200, 225, &r, &t);
  EXPECT_DOUBLE_EQ (t, 270.0);
  kv::plot::polar_point (f, 50, 150, &r, &t);
  EXPECT_DOUBLE_EQ (t, 180.0);
  kv::plot::polar_point (f, 300, 250, &r, &t); // dx 100, dy -100
  EXPECT_DOUBLE_EQ (t, 315.0);
  // Both offsets are negative here, so their ratio is 1, as it is at 45 degrees. The signs have to
  // pick the quadrant.
  kv::plot::polar_point (f, 100, 250, &r, &t);
  EXPECT_DOUBLE_EQ (t, 225.0);
  // The centre: radius 0, angle 90 minus the rotation.
  kv::plot::polar_point (f, 200, 150, &r, &t);
  EXPECT_DOUBLE_EQ (r, 0.0);
  EXPECT_DOUBLE_EQ (t, 90.0);

  kv::plot::PolarFrame turned = frame_400x300 (90);
  double px, py;
  kv::plot::polar_pixel (turned, 1.0, 0.0, &px, &py); // angle 0 at the top
  EXPECT_NEAR (px, 200, 1e-9);
  EXPECT_NEAR (py, 0, 1e-9);
  // The rotation is added on the way to pixels and taken off on the way back: a point above the
  // centre is at 90, and 90 - 90 = 0.
  kv::plot::polar_point (turned, 200, 10, &r, &t);
  EXPECT_DOUBLE_EQ (t, 0.0);
  kv::plot::polar_point (turned, 200, 150, &r, &t);
  EXPECT_DOUBLE_EQ (t, 0.0);
  kv::plot::polar_point (frame_400x300 (135), 200, 150, &r, &t);
  EXPECT_DOUBLE_EQ (t, 315.0); // 90 - 135 raised once into [0, 360)
}

TEST (PolarTransform, RoundTripsThroughPixels)
{
  kv::plot::PolarFrame f = frame_400x300 (30);
  // With ymax 2 one unit of radius is 75 pixels, so the radial tolerance of 0.02 allows 1.5 pixels
  // for rounding to whole pixels.
  f.ymax = 2.0;
  for (double r : {0.4, 1.0, 1.9})
    for (double t : {10.0, 100.0, 200.0, 300.0}) {
      double px, py, r2, t2;
      kv::plot::polar_pixel (f, r, t, &px, &py);
      kv::plot::polar_point (f, int (std::lround (px)), int (std::lround (py)), &r2, &t2);
      EXPECT_NEAR (r2, r, 0.02);
      // At radius 0.4 the point is 30 pixels out, where one degree spans about half a pixel.
      // Smaller radii could need a wider tolerance.
      EXPECT_NEAR (t2, t, 1.0);
    }
}

TEST (PolarTransform, AllocationOriginIsIncludedBothWays)
{
  kv::plot::PolarFrame f = frame_400x300 ();
  // The centre moves from (200, 150) to (230, 170), so radius 1 at angle 0 is at x = 230 + 150 =
  // 380. The inverse must take the same shift off again.
  f.ax = 30, f.ay = 20;
  double px, py, r, t;
  kv::plot::polar_pixel (f, 1.0, 0.0, &px, &py);
  EXPECT_NEAR (px, 380, 1e-9);
  EXPECT_NEAR (py, 170, 1e-9);
  kv::plot::polar_point (f, 380, 170, &r, &t);
  EXPECT_DOUBLE_EQ (r, 1.0);
  EXPECT_DOUBLE_EQ (t, 0.0);
}

TEST (PolarTransform, DegenerateFramesStayFinite)
{
  kv::plot::PolarFrame f = frame_400x300 ();
  // There is no scale to divide by when ymax is 0, and the point falls back to the centre.
  f.ymax = 0;
  double px, py, r, t;
  kv::plot::polar_pixel (f, 1.0, 45.0, &px, &py);
  EXPECT_DOUBLE_EQ (px, 200);
  EXPECT_DOUBLE_EQ (py, 150);
  kv::plot::PolarFrame empty = frame_400x300 ();
  // Zero width leaves a radius of 0. The inverse must not divide by it, hence radius 0 for a pixel
  // that is away from the centre.
  empty.width = 0;
  kv::plot::polar_pixel (empty, 1.0, 45.0, &px, &py);
  EXPECT_TRUE (std::isfinite (px) && std::isfinite (py));
  kv::plot::polar_point (empty, 10, 10, &r, &t);
  EXPECT_DOUBLE_EQ (r, 0.0);
  EXPECT_TRUE (std::isfinite (t));
}

TEST (PolarTicks, RadialAndAngularDefaults)
{
  kv::plot::PolarFrame f = frame_400x300 ();
  kv::plot::PolarTicks radial;
  kv::plot::polar_ticks (f, 0.0, 1.0, 0.2, 1, radial);
  ASSERT_EQ (radial.major_values.size (), 6u);
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR (radial.major_values[i], 0.2 * i, 1e-12);
  // The offsets are pixels from the centre: 0.2 / 1 * 150 = 30 for each step.
  EXPECT_EQ (radial.major, (std::vector<int>{0, 30, 60, 90, 120, 150}));
  ASSERT_EQ (radial.minor_values.size (), 5u); // 1.1 lies beyond the range
  EXPECT_NEAR (radial.minor_values[0], 0.1, 1e-12);
  EXPECT_NEAR (radial.minor_values[4], 0.9, 1e-12);

  // The grid keeps the minimum 0.2: ticks start at min itself, not at a multiple of step.
  kv::plot::PolarTicks grid;
  kv::plot::polar_ticks (f, 0.2, 1.0, 0.2, 1, grid);
  ASSERT_EQ (grid.major_values.size (), 5u);
  EXPECT_NEAR (grid.major_values[0], 0.2, 1e-12);
  ASSERT_EQ (grid.minor_values.size (), 4u);
  EXPECT_NEAR (grid.minor_values[0], 0.3, 1e-12);
  EXPECT_NEAR (grid.minor_values[3], 0.9, 1e-12);
  kv::plot::PolarTicks odd;
  // The ticks are 0.25, 0.45, 0.65 and 0.85. The next, 1.05, is past the maximum, so the last tick
  // need not be the maximum.
  kv::plot::polar_ticks (f, 0.25, 1.0, 0.2, 0, odd);
  EXPECT_NEAR (odd.major_values[0], 0.25, 1e-12);
  EXPECT_NEAR (odd.major_values.back (), 0.85, 1e-12);

  kv::plot::PolarTicks angles;
  kv::plot::polar_ticks (f, 0.0, 360.0, 30.0, 1, angles);
  // Twelve steps of 30 give 13 ticks because both ends count. 360 stays in this list even though a
  // painted plot shows no label for it.
  ASSERT_EQ (angles.major_values.size (), 13u);
  EXPECT_DOUBLE_EQ (angles.major_values.back (), 360.0);
  ASSERT_EQ (angles.minor_values.size (), 12u);
  EXPECT_DOUBLE_EQ (angles.minor_values[0], 15.0);
  EXPECT_DOUBLE_EQ (angles.minor_values[11], 345.0);
}

TEST (PolarTicks, BadStepsAndCaps)
{
  kv::plot::PolarFrame f = frame_400x300 ();
  kv::plot::PolarTicks t;
  for (double step : {0.0, -0.2, std::nan (""), HUGE_VAL}) {
    kv::plot::polar_ticks (f, 0.0, 1.0, step, 1, t);
    EXPECT_TRUE (t.major_values.empty () && t.minor_values.empty ());
  }
  // The range asks for 1e18 major ticks, far more than an int can count, so the cap has to hold
  // before any such count is stored or allocated.
  kv::plot::polar_ticks (f, 0.0, 1e12, 1e-6, 1000000000, t);
  EXPECT_EQ (int (t.major_values.size ()), kv::plot::max_polar_ticks);
  EXPECT_EQ (int (t.minor_values.size ()), kv::plot::max_polar_ticks);
  // A step lost against a huge offset gives one tick, not thousands of equal ones.
  kv::plot::polar_ticks (f, 1e20, 1e20, 1.0, 0, t);
  EXPECT_EQ (t.major_values.size (), 1u);
  // One major tick and a huge minor count: the minors past the end are not walked one by one.
  auto start = std::chrono::steady_clock::now ();
  // INT_MAX leaves no room to add 1 in int arithmetic, and with minimum equal to maximum even the
  // first minor tick lies past the end.
  kv::plot::polar_ticks (f, 30.0, 30.0, 30.0, INT_MAX, t);
  EXPECT_EQ (t.major_values.size (), 1u);
  EXPECT_TRUE (t.minor_values.empty ());
  EXPECT_LT (std::chrono::duration<double> (std::chrono::steady_clock::now () - start).count (), 1.0)
      << "a hang guard";
  // Offsets of a huge range stay in int range.
  f.ymax = 1e-300;
  kv::plot::polar_ticks (f, 0.0, 1.0, 0.5, 0, t);
  EXPECT_EQ (t.major.back (), 1000000000);
}

} // namespace
