// The 3-D projection, rotations and box geometry, without a display.
#include "plot/plot3dprojection.h"
#include "plot/plotscale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kv::plot::Frame3D;
using kv::plot::Pixel3;
using kv::plot::Projection;
using kv::plot::Vec3;

// A 400 x 300 allocation at (10, 20), the plot area covering it; reset orientation.
Frame3D
frame ()
{
  Frame3D f;
  f.ax = 10, f.ay = 20, f.W = 400, f.H = 300;
  f.x = 0, f.y = 0, f.width = 1, f.height = 1;
  return f;
}

void
expect_vec (Vec3 got, Vec3 want, double tolerance = 1e-12)
{
  EXPECT_NEAR (got.x, want.x, tolerance);
  EXPECT_NEAR (got.y, want.y, tolerance);
  EXPECT_NEAR (got.z, want.z, tolerance);
}

TEST (Projection3D, CentreAndBoxCornersWithTheResetOrientation)
{
  Projection p (frame ());
  ASSERT_EQ (p.width, 400);
  ASSERT_EQ (p.height, 300);
  const int s = int (300 / std::sqrt (2.0));
  EXPECT_EQ (p.scale, s);
  const double cx = 10 + 200, cy = 20 + 150;

  Pixel3 c = p.pixel (0.5, 0.5, 0.5);
  EXPECT_EQ (c.x, cx);
  EXPECT_EQ (c.y, cy);
  EXPECT_EQ (c.z, 0);

  // x points into the screen, y to the right, z up: P = u e1 + v e2 + t e3 - K.
  struct Case {
    Vec3 u;
    Vec3 P;
  } cases[] = {
    {{0, 0, 0}, {-0.5, 0.5, -0.5}}, {{1, 0, 0}, {-0.5, 0.5, 0.5}},
    {{1, 1, 0}, {0.5, 0.5, 0.5}},   {{0, 1, 0}, {0.5, 0.5, -0.5}},
    {{0, 0, 1}, {-0.5, -0.5, -0.5}}, {{1, 0, 1}, {-0.5, -0.5, 0.5}},
    {{1, 1, 1}, {0.5, -0.5, 0.5}},  {{0, 1, 1}, {0.5, -0.5, -0.5}},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE (testing::Message () << k.u.x << k.u.y << k.u.z);
    Pixel3 q = p.pixel (k.u.x, k.u.y, k.u.z);
    EXPECT_EQ (q.x, cx + kv::plot::roundint (k.P.x * s));
    EXPECT_EQ (q.y, cy + kv::plot::roundint (k.P.y * s));
    EXPECT_EQ (q.z, kv::plot::roundint (k.P.z * s));
  }
  // (xmin, ymax, zmin): right of and below the centre by half the scale.
  Pixel3 q = p.pixel (0, 1, 0);
  EXPECT_EQ (q.x - cx, kv::plot::roundint (s / 2.0));
  EXPECT_EQ (q.y - cy, kv::plot::roundint (s / 2.0));
}

TEST (Projection3D, RangesAndFactors)
{
  Frame3D f = frame ();
  f.xmin = -10, f.xmax = 10, f.ymin = 100, f.ymax = 200, f.zmin = -1, f.zmax = 0;
  Projection p (f);
  Pixel3 a = p.pixel (0, 150, -0.5), b = Projection (frame ()).pixel (0.5, 0.5, 0.5);
  EXPECT_EQ (a.x, b.x);
  EXPECT_EQ (a.y, b.y);

  // A factor stretches its axis once: twice the offset from the centre along data y.
  Frame3D g = frame ();
  g.yfactor = 2;
  Pixel3 c = Projection (frame ()).pixel (0.5, 1, 0.5), d = Projection (g).pixel (0.5, 1, 0.5);
  Pixel3 centre = Projection (g).pixel (0.5, 0.5, 0.5);
  EXPECT_EQ (centre.x, 210);
  EXPECT_NEAR (d.x - 210, 2 * (c.x - 210), 1.0);

  // Factors that are not finite and positive, and ranges of no width or no number, still
  // give finite pixels: they are read as a factor of 1 and a widened range.
  for (double bad : {0.0, -3.0, double (NAN), double (INFINITY)}) {
    Frame3D h = frame ();
    h.xfactor = h.yfactor = h.zfactor = bad;
    Pixel3 e = Projection (h).pixel (0, 1, 0), want = Projection (frame ()).pixel (0, 1, 0);
    EXPECT_EQ (e.x, want.x) << bad;
    EXPECT_EQ (e.y, want.y) << bad;
  }
  Frame3D z = frame ();
  z.xmin = z.xmax = 2;
  z.zmin = NAN;
  z.zmax = INFINITY;
  Pixel3 e = Projection (z).pixel (2, 0.5, 0);
  EXPECT_TRUE (std::isfinite (e.x) && std::isfinite (e.y) && std::isfinite (e.z));

  // A coordinate that is no number has no pixel.
  for (Pixel3 gap : {p.pixel (NAN, 150, 0), p.pixel (0, INFINITY, 0), p.pixel (0, 150, -INFINITY)}) {
    EXPECT_TRUE (std::isnan (gap.x));
    EXPECT_TRUE (std::isnan (gap.y));
    EXPECT_TRUE (std::isnan (gap.z));
  }
}

TEST (Rotation3D, TurnsAndRoundTrips)
{
  Vec3 e1{0, 0, 1}, e2{1, 0, 0}, e3{0, -1, 0};
  const Vec3 o1 = e1, o2 = e2, o3 = e3;
  // A quarter turn about x: e2 <- -e3, e3 <- e2 (a = -90 degrees).
  kv::plot::rotate_x (e1, e2, e3, 90);
  expect_vec (e1, o1);
  expect_vec (e2, {0, 1, 0});
  expect_vec (e3, {1, 0, 0});
  kv::plot::rotate_x (e1, e2, e3, -90);
  expect_vec (e2, o2);
  expect_vec (e3, o3);

  for (auto rotate : {kv::plot::rotate_x, kv::plot::rotate_y, kv::plot::rotate_z}) {
    rotate (e1, e2, e3, 37.5);
    rotate (e1, e2, e3, -37.5);
    expect_vec (e1, o1);
    expect_vec (e2, o2);
    expect_vec (e3, o3);
    rotate (e1, e2, e3, NAN);
    expect_vec (e1, o1);
  }
  kv::plot::rotate_y (e1, e2, e3, 90);
  expect_vec (e1, {0, -1, 0});
  expect_vec (e2, o2);
  expect_vec (e3, {0, 0, -1});

  // One vector: about x, then y, then z, counter-clockwise.
  struct Case {
    Vec3 v;
    double ax, ay, az;
    Vec3 want;
  } cases[] = {
    {{1, 0, 0}, 0, 0, 90, {0, 1, 0}},
    {{0, 1, 0}, 90, 0, 0, {0, 0, 1}},
    {{0, 0, 1}, 0, 90, 0, {1, 0, 0}},
    {{1, 0, 0}, 0, 90, 90, {0, 0, -1}},
    {{0, 1, 0}, 90, 90, 0, {1, 0, 0}},
  };
  for (const Case &c : cases) {
    Vec3 v = c.v;
    kv::plot::rotate_vector (v, c.ax, c.ay, c.az);
    expect_vec (v, c.want);
  }
}

TEST (Box3D, DeepestCornerFacesAndLabelDirections)
{
  // The default view (reset, then 30 degrees about y and 60 about z) looks down on the box
  // with corner 2 (1, 1, 0) farthest away.
  Vec3 e1{0, 0, 1}, e2{1, 0, 0}, e3{0, -1, 0};
  kv::plot::rotate_y (e1, e2, e3, 30);
  kv::plot::rotate_z (e1, e2, e3, 60);
  EXPECT_EQ (kv::plot::deepest_corner (e1, e2, e3), 2);
  // Ties keep the first corner.
  EXPECT_EQ (kv::plot::deepest_corner ({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 4);
  EXPECT_EQ (kv::plot::deepest_corner ({0, 0, -1}, {0, 0, -1}, {0, 0, -1}), 0);

  struct Opposite {
    int corner, opposite;
  } opposites[] = {{0, 6}, {1, 7}, {2, 4}, {3, 5}, {4, 2}, {5, 3}, {6, 0}, {7, 1}};
  for (const Opposite &o : opposites)
    EXPECT_EQ (kv::plot::opposite_corner (o.corner), o.opposite);

  struct Face {
    kv::plot::Plane plane;
    int deepest;
    int corners[4];
  } faces[] = {
    {kv::plot::Plane::xy, 2, {0, 1, 2, 3}}, {kv::plot::Plane::xy, 5, {4, 5, 6, 7}},
    {kv::plot::Plane::yz, 7, {0, 3, 7, 4}}, {kv::plot::Plane::yz, 2, {1, 2, 6, 5}},
    {kv::plot::Plane::zx, 4, {0, 4, 5, 1}}, {kv::plot::Plane::zx, 2, {3, 7, 6, 2}},
  };
  for (const Face &f : faces) {
    int got[4];
    kv::plot::back_face (f.plane, f.deepest, got);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ (got[i], f.corners[i]) << int (f.plane) << " " << f.deepest;
  }

  // The x axis on the edge y = 0, z = 1 points its labels to -y and +z, evenly.
  Vec3 n = kv::plot::label_direction ({0.3, 0, 1}, {1, 0, 0});
  expect_vec (n, {0, -std::sqrt (0.5), std::sqrt (0.5)});
  expect_vec (kv::plot::label_direction ({0.2, 0.5, 0.5}, {1, 0, 0}), {0, 0, 0});
}

} // namespace
