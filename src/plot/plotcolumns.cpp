#include "plot/plotcolumns.h"

#include <algorithm>

namespace kv::plot {

void
ColumnMerger::close_column ()
{
  if (!open_)
    return;
  Vertex pick[6] = {first_, moved_ ? second_ : first_, lo_, hi_, turned_ ? before_last_ : last_,
                    last_};
  std::sort (pick, pick + 6, [] (const Vertex &a, const Vertex &b) { return a.index < b.index; });
  for (int k = 0; k < 6; ++k)
    if (k == 0 || pick[k].index != pick[k - 1].index)
      out_.push_back (pick[k].p);
  open_ = false;
}

void
ColumnMerger::push (const GtkPlotPCPoint &p, int column, int row)
{
  const Vertex v{count_++, p};
  if (!open_ || column != column_) {
    close_column ();
    open_ = true;
    column_ = column;
    row_first_ = row_lo_ = row_hi_ = row_last_ = row;
    moved_ = turned_ = false;
    first_ = lo_ = hi_ = last_ = v;
    return;
  }
  if (!moved_ && row != row_first_) {
    moved_ = true;
    second_ = v;
  }
  if (row < row_lo_)
    row_lo_ = row, lo_ = v;
  if (row > row_hi_)
    row_hi_ = row, hi_ = v;
  if (row != row_last_) {
    // The vertex before the run that ends the column moves onto its last row.
    turned_ = true;
    before_last_ = last_;
  }
  row_last_ = row;
  last_ = v;
}

void
ColumnMerger::finish ()
{
  close_column ();
  count_ = 0;
}

std::size_t
merge_columns (const GtkPlotPCPoint *in, std::size_t n, GtkPlotPCPoint *out, int (*pixel) (double))
{
  std::vector<GtkPlotPCPoint> kept;
  ColumnMerger merger (kept);
  for (std::size_t i = 0; i < n; ++i)
    merger.push (in[i], pixel (in[i].x), pixel (in[i].y));
  merger.finish ();
  std::copy (kept.begin (), kept.end (), out);
  return kept.size ();
}

} // namespace kv::plot
