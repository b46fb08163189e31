#include "plot/plotcolumns.h"

#include <algorithm>

namespace kv::plot {

void
ColumnMerger::close_column ()
{
  if (!open_)
    return;
  std::size_t pick[6] = {first_, second_, lo_, hi_, turned_ ? before_last_ : last_, last_};
  std::sort (pick, pick + 6);
  for (int k = 0; k < 6; ++k)
    if (k == 0 || pick[k] != pick[k - 1])
      out_.push_back (pick[k]);
  open_ = false;
}

std::size_t
merge_columns (const GtkPlotPCPoint *in, std::size_t n, GtkPlotPCPoint *out, int (*pixel) (double))
{
  std::vector<std::size_t> kept;
  ColumnMerger merger (kept);
  for (std::size_t i = 0; i < n; ++i)
    merger.push (i, pixel (in[i].x), pixel (in[i].y));
  merger.finish ();
  for (std::size_t k = 0; k < kept.size (); ++k)
    out[k] = in[kept[k]];
  return kept.size ();
}

} // namespace kv::plot
