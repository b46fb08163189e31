// Geometry of the thirteen point symbols.
#pragma once

#include <korvane/gtkplotpc.h>

namespace kv::plot {

struct SymbolShape {
  enum Kind { NONE, RECTANGLE, CIRCLE, POLYGON, SEGMENTS, POINT };
  Kind kind = NONE;
  // POLYGON: n vertices; SEGMENTS: n / 2 lines, as pairs of ends.
  GtkPlotPCPoint p[8]; // the first n only
  int n = 0;
  // RECTANGLE: top-left corner and size s; CIRCLE: centre and diameter; POINT: position.
  double x = 0, y = 0, size = 0;
};

// The shape of symbol `type` (the GtkPlotSymbolType values) of size s pixels centred at
// (px, py). y0 is the pixel y of data y = 0, the foot of an impulse.
SymbolShape symbol_shape (int type, double px, double py, double s, double y0);

} // namespace kv::plot
