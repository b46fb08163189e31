// Thinning a screen polyline without changing the pixels it draws.
#pragma once

#include <korvane/gtkplotpc.h>

#include "plot/plotscale.h"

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
// The merger takes the vertices one at a time, by index, with their rounded pixel, so a
// line can be thinned while it is mapped, without holding all its vertices; the indices
// of kept ones are appended to `out` in order, a column's as soon as the next column
// starts or finish () is called.
class ColumnMerger {
public:
  explicit ColumnMerger (std::vector<std::size_t> &out) : out_ (out) {}
  // Indices increase from one vertex to the next.
  void push (std::size_t index, int column, int row)
  {
    if (!open_ || column != column_) {
      close_column ();
      open_ = true;
      column_ = column;
      row_first_ = row_lo_ = row_hi_ = row_last_ = row;
      moved_ = turned_ = false;
      first_ = second_ = lo_ = hi_ = before_last_ = last_ = index;
      return;
    }
    // Selects rather than branches: rows wander unpredictably within a column.
    const bool move = !moved_ && row != row_first_;
    second_ = move ? index : second_;
    moved_ = moved_ || move;
    const bool lower = row < row_lo_, higher = row > row_hi_, changed = row != row_last_;
    row_lo_ = lower ? row : row_lo_;
    lo_ = lower ? index : lo_;
    row_hi_ = higher ? row : row_hi_;
    hi_ = higher ? index : hi_;
    // The vertex before the run that ends the column moves onto its last row.
    turned_ = turned_ || changed;
    before_last_ = changed ? last_ : before_last_;
    row_last_ = row;
    last_ = index;
  }
  // push (index + k, column[k], row[k]) for k < n, with the open column's state held in
  // registers.
  void push_block (std::size_t index, const int *column, const int *row, int n)
  {
    for (int k = 0; k < n;) {
      if (!open_ || column[k] != column_) {
        push (index + std::size_t (k), column[k], row[k]);
        ++k;
        continue;
      }
      const int c = column_, row_first = row_first_;
      int row_lo = row_lo_, row_hi = row_hi_, row_last = row_last_;
      bool moved = moved_, turned = turned_;
      std::size_t second = second_, lo = lo_, hi = hi_, before_last = before_last_, last = last_;
      for (; k < n && column[k] == c; ++k) {
        const int r = row[k];
        const std::size_t i = index + std::size_t (k);
        const bool move = !moved && r != row_first;
        second = move ? i : second;
        moved = moved || move;
        const bool lower = r < row_lo, higher = r > row_hi, changed = r != row_last;
        row_lo = lower ? r : row_lo;
        lo = lower ? i : lo;
        row_hi = higher ? r : row_hi;
        hi = higher ? i : hi;
        turned = turned || changed;
        before_last = changed ? last : before_last;
        row_last = r;
        last = i;
      }
      row_lo_ = row_lo, row_hi_ = row_hi, row_last_ = row_last;
      moved_ = moved, turned_ = turned;
      second_ = second, lo_ = lo, hi_ = hi, before_last_ = before_last, last_ = last;
    }
  }
  // Ends the line: keeps the last column's vertices and starts afresh.
  void finish () { close_column (); }

private:
  void close_column ();
  std::vector<std::size_t> &out_;
  bool open_ = false;
  int column_ = 0;
  int row_first_ = 0, row_lo_ = 0, row_hi_ = 0, row_last_ = 0;
  bool moved_ = false;  // some vertex left the first one's row
  bool turned_ = false; // the last row was reached from another
  std::size_t first_ = 0, second_ = 0, lo_ = 0, hi_ = 0, before_last_ = 0, last_ = 0;
};

// The painter's rounded pixels (clamped to +-32767, plus 0.50999999471, truncated) of the
// points (xs[i], ys[i]), i < n, under `map`, both of whose ranges are linear: exactly
// those of map.pixel. A point with a coordinate that is not finite gets some pixel and
// sets *gaps.
void linear_device_pixels (const AreaMap &map, const double *xs, const double *ys, int n,
                           int *column, int *row, bool *gaps);

// The same over a whole array: writes the kept vertices, in order, to out (room for n),
// with `pixel` the painter's rounding; returns their count.
std::size_t merge_columns (const GtkPlotPCPoint *in, std::size_t n, GtkPlotPCPoint *out,
                           int (*pixel) (double));

} // namespace kv::plot
