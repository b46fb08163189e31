/*
 * Turns the data points of a 3-D plot into pixels and works out the geometry of its box. The
 * constructor reduces a frame to integer bounds, a scaled basis and a projected centre; a data
 * point then passes through the unit cube and that basis to rounded pixels. The free functions
 * share no state with it: rotations change the caller's basis vectors in place, so a projection
 * built earlier keeps its old orientation.
 */
#include "plot/plot3dprojection.h"

#include "plot/plotscale.h"

#include <cmath>

namespace kv::plot {

namespace {

constexpr double pi = 3.141592653589793;

bool
finite (Vec3 v)
{
  return std::isfinite (v.x) && std::isfinite (v.y) && std::isfinite (v.z);
}

double
usable_factor (double f)
{
  return std::isfinite (f) && f > 0.0 ? f : 1.0;
}

// A range as the projection reads it: finite and of non-zero width.
void
span_of (double min, double max, double *lo, double *span)
{
  Range r{min, max, Scale::linear};
  double a = r.value (0.0), b = r.value (1.0);
  *lo = a;
  *span = b - a;
  // The second test also catches NaN. The span must end up finite and non-zero because unit ()
  // divides by it.
  if (!(*span != 0.0) || !std::isfinite (*span)) {
    *lo = 0.0;
    *span = 1.0;
  }
}

} // namespace

Projection::Projection (const Frame3D &f)
{
  left = int (f.ax) + roundint (f.x * f.W);
  top = int (f.ay) + roundint (f.y * f.H);
  width = roundint (f.width * f.W);
  height = roundint (f.height * f.H);
  // The face diagonal of a cube with unit factors fits the shorter side: 400 x 300 gives 300 /
  // 1.4142 = 212.1, so 212 pixels per unit.
  scale = truncate ((width < height ? width : height) / std::sqrt (2.0));
  E1 = usable_factor (f.xfactor) * f.e1;
  E2 = usable_factor (f.yfactor) * f.e2;
  E3 = usable_factor (f.zfactor) * f.e3;
  // Needs the scaled basis from the lines above; unit_pixel () subtracts it, which puts the centre
  // point at the middle of the frame.
  K = f.center.x * E1 + f.center.y * E2 + f.center.z * E3;
  span_of (f.xmin, f.xmax, &xmin_, &xspan_);
  span_of (f.ymin, f.ymax, &ymin_, &yspan_);
  span_of (f.zmin, f.zmax, &zmin_, &zspan_);
}

Vec3
Projection::unit (double x, double y, double z) const
{
  return {(x - xmin_) / xspan_, (y - ymin_) / yspan_, (z - zmin_) / zspan_};
}

Vec3
Projection::screen_direction (Vec3 u) const
{
  return u.x * E1 + u.y * E2 + u.z * E3;
}

Pixel3
Projection::unit_pixel (Vec3 u) const
{
  Vec3 p = screen_direction (u) - K;
  if (!finite (u) || !finite (p))
    return {NAN, NAN, NAN};
  // The offset is rounded before the integer centre is added, so moving the frame by whole pixels
  // moves each point equally. Depth gets no frame offset.
  return {double (left + width / 2 + roundint (p.x * scale)),
          double (top + height / 2 + roundint (p.y * scale)), double (roundint (p.z * scale))};
}

Pixel3
Projection::pixel (double x, double y, double z) const
{
  if (!std::isfinite (x) || !std::isfinite (y) || !std::isfinite (z))
    return {NAN, NAN, NAN};
  return unit_pixel (unit (x, y, z));
}

void
rotate_x (Vec3 &, Vec3 &e2, Vec3 &e3, double degrees)
{
  if (!std::isfinite (degrees))
    return;
  // Both new vectors are computed from the old pair before either is stored. With e2 = (1,0,0) and
  // e3 = (0,-1,0), 90 degrees gives e2 = (0,1,0) and e3 = (1,0,0).
  double a = -degrees * pi / 180.0, c = std::cos (a), s = std::sin (a);
  Vec3 y = c * e2 + s * e3, z = (-s) * e2 + c * e3;
  e2 = y;
  e3 = z;
}

void
rotate_y (Vec3 &e1, Vec3 &, Vec3 &e3, double degrees)
{
  if (!std::isfinite (degrees))
    return;
  double a = -degrees * pi / 180.0, c = std::cos (a), s = std::sin (a);
  Vec3 x = c * e1 - s * e3, z = s * e1 + c * e3;
  e1 = x;
  e3 = z;
}

void
rotate_z (Vec3 &e1, Vec3 &e2, Vec3 &, double degrees)
{
  if (!std::isfinite (degrees))
    return;
  double a = -degrees * pi / 180.0, c = std::cos (a), s = std::sin (a);
  Vec3 x = c * e1 + s * e2, y = (-s) * e1 + c * e2;
  e1 = x;
  e2 = y;
}

void
rotate_vector (Vec3 &v, double ax, double ay, double az)
{
  if (!std::isfinite (ax) || !std::isfinite (ay) || !std::isfinite (az))
    return;
  double c = std::cos (ax * pi / 180.0), s = std::sin (ax * pi / 180.0);
  // Each step reads the result of the one before, so the order matters: with three angles of 90,
  // (0,1,0) becomes (0,0,1), then (1,0,0), then (0,1,0).
  v = {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
  c = std::cos (ay * pi / 180.0), s = std::sin (ay * pi / 180.0);
  v = {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
  c = std::cos (az * pi / 180.0), s = std::sin (az * pi / 180.0);
  v = {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

Vec3
cube_corner (int index)
{
  static const Vec3 corners[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                  {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  // The mask wraps the index into the table: 8 reads corner 0.
  return corners[index & 7];
}

int
deepest_corner (Vec3 e1, Vec3 e2, Vec3 e3)
{
  int best = 0;
  double depth = 0.0;
  for (int i = 1; i < 8; ++i) {
    Vec3 c = cube_corner (i);
    double d = c.x * e1.z + c.y * e2.z + c.z * e3.z;
    // Corner 0 is the origin with depth 0, hence the start values; the strict comparison keeps the
    // lowest number among equals.
    if (d > depth) {
      depth = d;
      best = i;
    }
  }
  return best;
}

int
opposite_corner (int corner)
{
  Vec3 c = cube_corner (corner);
  for (int i = 0; i < 8; ++i) {
    Vec3 o = cube_corner (i);
    if (o.x != c.x && o.y != c.y && o.z != c.z)
      return i;
  }
  return 0;
}

void
back_face (Plane plane, int g, int corners[4])
{
  static const int faces[3][2][4] = {
    {{0, 1, 2, 3}, {4, 5, 6, 7}}, // xy: z = 0, z = 1
    {{0, 3, 7, 4}, {1, 2, 6, 5}}, // yz: x = 0, x = 1
    {{0, 4, 5, 1}, {3, 7, 6, 2}}, // zx: y = 0, y = 1
  };
  Vec3 c = cube_corner (g);
  int i = plane == Plane::xy ? 0 : plane == Plane::yz ? 1 : 2;
  // The coordinate that is constant on the plane picks the face: corner 5 is (1,0,1), so for zx y
  // = 0 selects {0, 4, 5, 1}.
  double side = plane == Plane::xy ? c.z : plane == Plane::yz ? c.x : c.y;
  const int *face = faces[i][side != 0.0 ? 1 : 0];
  for (int k = 0; k < 4; ++k)
    corners[k] = face[k];
}

Vec3
label_direction (Vec3 on_edge, Vec3 axis)
{
  Vec3 v = on_edge - Vec3{0.5, 0.5, 0.5};
  double along = dot (v, axis), norm2 = dot (axis, axis);
  // Dividing by the squared length lets the axis have any non-zero length. Edge point (1,0,0) with
  // axis (0,0,1) leaves (0.5,-0.5,0), normalised to about (0.707,-0.707,0).
  if (norm2 > 0.0)
    v = v - (along / norm2) * axis;
  double n = std::sqrt (dot (v, v));
  if (!(n > 1e-12) || !std::isfinite (n))
    return {0, 0, 0};
  return (1.0 / n) * v;
}

} // namespace kv::plot
