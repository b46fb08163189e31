// Contour tracing over one triangle: which height bands fill which part of it and where
// the level lines cross it. Plain C++, no display.
#pragma once

#include <vector>

namespace kv::plot {

struct CPoint {
  double x, y, z;
};

// The part of the triangle at or below level g, in edge order: up to 4 vertices, fewer than
// 3 when that part is only a corner or an edge.
int clip_below (const CPoint tri[3], double g, CPoint out[4]);

// Where the plane z = g meets the triangle's edges, edges taken in order (c0-c1, c1-c2,
// c2-c0), t = (g - z_start) / dz within [0, 1], edges with dz = 0 never cut. False unless
// two distinct points are found: a level through a corner that also cuts the opposite
// edge gives the corner and that cut, not the corner twice.
bool level_segment (const CPoint tri[3], double g, CPoint *a, CPoint *b);

// What a contour triangle draws, in order; `level` indexes the ascending level values.
struct ContourStep {
  ContourStep () {} // filled in by the plan; left uninitialised for speed
  enum Kind {
    WHOLE, // the whole triangle in the colour of `level`
    BAND,  // the part at or below `level` (polygon) in its colour, then its line a-b
  } kind;
  int level;
  CPoint polygon[4];
  int n; // vertices of `polygon` (BAND)
  CPoint a, b;
};

// Plans one triangle over levels l[0] < ... < l[n] (ascending, n + 1 values), painting
// from the highest level down so that each band l[k-1] < z <= l[k] ends in the colour of
// l[k] and the part at or below l[0] in that of l[0]. A triangle reaching above l[n] gets
// the band below l[n] too (the part above stays unfilled); a corner that is not finite
// makes the triangle a gap. Only levels between the corners' heights cost anything.
void contour_triangle (const CPoint tri[3], const double *levels, int count,
                       std::vector<ContourStep> &steps);

} // namespace kv::plot
