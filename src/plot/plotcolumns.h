// Thinning a screen polyline without changing the pixels it draws.
#pragma once

#include <korvane/gtkplotpc.h>

#include <cstddef>

namespace kv::plot {

// Consecutive vertices that land on one pixel column (after `pixel`, the painter's
// rounding) are joined by vertical segments only: the column's pixels are those between
// its lowest and highest vertex. Each column keeps its first vertex and the first that
// moves away from it, its lowest and highest, and its last with the last that moves to
// it, so the joins with the neighbouring columns stay as they were. Right for solid lines
// of any width with miter joins (a reversal's miter falls back to a bevel, which adds
// nothing). Writes the kept vertices, in order, to out (room for n); returns their count.
std::size_t merge_columns (const GtkPlotPCPoint *in, std::size_t n, GtkPlotPCPoint *out,
                           int (*pixel) (double));

} // namespace kv::plot
