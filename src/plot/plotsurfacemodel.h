// Surfaces without a display: grid sizes, the painter's order of the cells, their four
// triangles, and the lighting of one triangle.
#pragma once

#include "plot/plot3dprojection.h"
#include "plot/plotgradient.h"

namespace kv::plot {

// Most grid points a surface draws, sampled or given: beyond this one paint would need
// gigabytes for the points and their pixels.
constexpr long long max_surface_points = 1LL << 22;

// nx x ny as a point count; false when either is negative or the product is beyond
// max_surface_points.
bool grid_size (int nx, int ny, long long *count);

// Samples along one axis for a function surface: roundint((max - min) / step) + 1. False
// for a step that is not finite and positive, a range that is not finite, or more samples
// than a surface can hold.
bool sample_count (double min, double max, double step, int *count);

// The painter's order of the cells of an nx x ny grid: columns i from `i_first` by `di`
// (nx - 1 of them), rows j likewise; the cell at (i, j) reaches (i + di, j + dj).
struct CellOrder {
  int i_first = 0, di = 1;
  int j_first = 0, dj = 1;
};
// Far cells first: rows run backwards when the first row's start is nearer than the last
// row's start (`near_first_row`), columns when the first point is nearer than the first
// row's end (`near_first_column`).
CellOrder cell_order (int nx, int ny, bool near_first_row, bool near_first_column);

// Calls visit (i, j, a, b, c, d) for every cell in painter's order, outer loop over
// columns; a..d are point indices (j * nx + i) of the corners (i, j), (i + di, j),
// (i + di, j + dj), (i, j + dj). Nothing for nx or ny below 2.
template <class Visit>
void
for_each_cell (int nx, int ny, const CellOrder &order, Visit &&visit)
{
  if (nx < 2 || ny < 2)
    return;
  for (int ci = 0, i = order.i_first; ci < nx - 1; ++ci, i += order.di)
    for (int cj = 0, j = order.j_first; cj < ny - 1; ++cj, j += order.dj) {
      int i2 = i + order.di, j2 = j + order.dj;
      visit (i, j, j * nx + i, j * nx + i2, j2 * nx + i2, j2 * nx + i);
    }
}

// The orientation sign of every triangle drawn with this order.
inline double
orientation_sign (const CellOrder &order)
{
  return -double (order.di) * order.dj;
}

// Lighting: f = min(|N . L| / |N|, 1) with N = (sign (p1 - m)) x (sign (p2 - m)) and L the
// light direction made unit length; 0 when N or the light is zero or not finite.
double light_factor (Vec3 m, Vec3 p1, Vec3 p2, double sign, Vec3 light);

// The lit colour: saturation and value become s f + ambient and v f + ambient, held within
// 0 ... 1, the hue stays; channels 0 ... 65535.
void shade (const Hsv &base, double f, double ambient, guint16 *r, guint16 *g, guint16 *b);

// In a 3-D plot a projected triangle faces away when sign times its screen orientation is
// positive.
inline bool
faces_away (double sign, double x0, double y0, double x1, double y1, double x2, double y2)
{
  return sign * ((x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0)) > 0.0;
}

} // namespace kv::plot
