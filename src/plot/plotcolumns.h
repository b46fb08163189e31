// Thinning a screen polyline without changing the pixels it draws.
#pragma once

#include <korvane/gtkplotpc.h>

#include <cstddef>

namespace kv::plot {

// Consecutive vertices that land on one pixel column (after `pixel`, the painter's rounding)
// are joined by vertical steps only, so for a thin solid line only the column's first,
// lowest, highest and last vertices matter. Writes the kept vertices, in their original
// order, to out (room for n) and returns their count.
std::size_t merge_columns (const GtkPlotPCPoint *in, std::size_t n, GtkPlotPCPoint *out,
                           int (*pixel) (double));

} // namespace kv::plot
