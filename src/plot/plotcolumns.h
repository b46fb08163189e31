// Thinning a screen polyline without changing the pixels it draws.
#pragma once

#include <korvane/gtkplotpc.h>

#include <cstddef>
#include <vector>

namespace kv::plot {

// Consecutive vertices that land on one pixel column (after the painter's rounding) are
// joined by vertical segments only: the column's pixels are those between its lowest and
// highest vertex. Each column keeps its first vertex and the first that moves away from
// it, its lowest and highest, and its last with the last that moves to it, so the joins
// with the neighbouring columns stay as they were. Right for solid lines of any width
// with miter joins (a reversal's miter falls back to a bevel, which adds nothing).
//
// The merger takes the vertices one at a time with their rounded pixel, so a line can be
// thinned while it is mapped, without holding all its vertices; kept ones are appended to
// `out` in order, a column's as soon as the next column starts or finish () is called.
class ColumnMerger {
public:
  explicit ColumnMerger (std::vector<GtkPlotPCPoint> &out) : out_ (out) {}
  void push (const GtkPlotPCPoint &p, int column, int row);
  // Ends the line: keeps the last column's vertices and starts afresh.
  void finish ();

private:
  void close_column ();
  struct Vertex {
    std::size_t index;
    GtkPlotPCPoint p;
  };
  std::vector<GtkPlotPCPoint> &out_;
  std::size_t count_ = 0; // vertices pushed since the line began
  bool open_ = false;
  int column_ = 0;
  int row_first_ = 0, row_lo_ = 0, row_hi_ = 0, row_last_ = 0;
  bool moved_ = false;  // some vertex left the first one's row
  bool turned_ = false; // the last row was reached from another
  Vertex first_{}, second_{}, lo_{}, hi_{}, before_last_{}, last_{};
};

// The same over a whole array: writes the kept vertices, in order, to out (room for n),
// with `pixel` the painter's rounding; returns their count.
std::size_t merge_columns (const GtkPlotPCPoint *in, std::size_t n, GtkPlotPCPoint *out,
                           int (*pixel) (double));

} // namespace kv::plot
