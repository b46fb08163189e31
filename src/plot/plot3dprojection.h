// The 3-D plot's orthographic projection, the rotations of its orientation and the
// geometry of its box. Plain C++, no display: the 3-D plot, its datasets and tests share it.
#pragma once

namespace kv::plot {

struct Vec3 {
  double x = 0.0, y = 0.0, z = 0.0;
};

inline Vec3 operator+ (Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator- (Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator* (double k, Vec3 a) { return {k * a.x, k * a.y, k * a.z}; }
inline double dot (Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross (Vec3 a, Vec3 b)
{
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Everything the projection reads from a 3-D plot.
struct Frame3D {
  double ax = 0.0, ay = 0.0;          // allocation origin, pixels
  double W = 0.0, H = 0.0;            // allocation size, pixels
  double x = 0.0, y = 0.0;            // plot area origin, fractions of the allocation
  double width = 1.0, height = 1.0;   // plot area size, fractions
  double xmin = 0.0, xmax = 1.0, ymin = 0.0, ymax = 1.0, zmin = 0.0, zmax = 1.0;
  Vec3 e1{0, 0, 1}, e2{1, 0, 0}, e3{0, -1, 0}; // screen images of the unit data axes
  double xfactor = 1.0, yfactor = 1.0, zfactor = 1.0;
  Vec3 center{0.5, 0.5, 0.5};         // unit point mapped to the frame's centre
};

// A point in pixels: screen x, screen y and depth (larger is farther from the viewer).
struct Pixel3 {
  double x, y, z;
};

// The projection of one paint. Zero-width or non-finite ranges are widened (never divided
// by); factors that are not finite and positive count as 1.
class Projection {
public:
  explicit Projection (const Frame3D &frame);

  // The pixel of a data point; all three NaN when a coordinate is not finite (a gap).
  Pixel3 pixel (double x, double y, double z) const;
  // The pixel of a point of the unit cube (0 at each minimum, 1 at each maximum).
  Pixel3 unit_pixel (Vec3 u) const;
  // Where a data point lies in the unit cube, per axis.
  Vec3 unit (double x, double y, double z) const;
  // The screen offset (x, y) of a vector given in unit coordinates, before scaling to pixels.
  Vec3 screen_direction (Vec3 u) const;

  int left, top, width, height; // the frame, pixels, with the allocation origin
  int scale;                    // pixels per unit of the scaled basis
  Vec3 E1, E2, E3, K;           // scaled basis and projected centre

private:
  double xmin_, xspan_, ymin_, yspan_, zmin_, zspan_;
};

// Turns the orientation [e1 e2 e3] by an angle in degrees about data x, y or z (the
// orientation times the rotation by minus the angle). A non-finite angle changes nothing.
void rotate_x (Vec3 &e1, Vec3 &e2, Vec3 &e3, double degrees);
void rotate_y (Vec3 &e1, Vec3 &e2, Vec3 &e3, double degrees);
void rotate_z (Vec3 &e1, Vec3 &e2, Vec3 &e3, double degrees);
// Rotates one vector in place about x, then y, then z (positive angles in degrees).
void rotate_vector (Vec3 &v, double ax, double ay, double az);

// The corners of the unit cube, numbered 0 (0,0,0), 1 (1,0,0), 2 (1,1,0), 3 (0,1,0),
// 4 (0,0,1), 5 (1,0,1), 6 (1,1,1), 7 (0,1,1).
Vec3 cube_corner (int index);
// The corner farthest from the viewer: the largest depth, the first of equals.
int deepest_corner (Vec3 e1, Vec3 e2, Vec3 e3);
// The corner opposite `corner` in all three coordinates.
int opposite_corner (int corner);

enum class Plane { xy, yz, zx };
// The four corners of a back plane, the face through the deepest corner.
void back_face (Plane plane, int deepest, int corners[4]);

// The outward direction, in unit coordinates, of labels on an edge of the box: from the
// cube's centre to the edge point `on_edge`, without its component along `axis`,
// normalised. Zero when the edge passes through the centre.
Vec3 label_direction (Vec3 on_edge, Vec3 axis);

} // namespace kv::plot
