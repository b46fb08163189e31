/*
 * Cuts each run of points sharing a pixel column down to at most six: one pass collects indices, a
 * backward scan finds the last change of row, and sorting them keeps the order and brings repeats
 * together.
 */
#include "plot/plotcolumns.h"

#include <algorithm>

namespace kv::plot {

std::size_t
merge_columns (const GtkPlotPCPoint *in, std::size_t n, GtkPlotPCPoint *out, int (*pixel) (double))
{
  std::size_t kept = 0;
  std::size_t i = 0;
  while (i < n) {
    const int column = pixel (in[i].x);
    const int y_first = pixel (in[i].y);
    std::size_t lo = i, hi = i, second = i;
    int ylo = y_first, yhi = y_first;
    int y_last = y_first;
    std::size_t j = i + 1;
    for (; j < n && pixel (in[j].x) == column; ++j) {
      int y = pixel (in[j].y);
      if (second == i && y != y_first)
        second = j;
      if (y < ylo)
        ylo = y, lo = j;
      if (y > yhi)
        yhi = y, hi = j;
      y_last = y;
    }
    const std::size_t last = j - 1;
    // The last vertex that moves onto the column's last pixel.
    std::size_t before_last = last;
    for (std::size_t k = last; k > i; --k)
      if (pixel (in[k - 1].y) != y_last) {
        before_last = k - 1;
        break;
      }
    // Rows 3, 3, 8, 5, 5 from i = 0 give picks 0, 2, 0, 2, 2, 4, so points 0, 2 and 4 are kept.
    std::size_t pick[6] = {i, second, lo, hi, before_last, last};
    std::sort (pick, pick + 6);
    for (int k = 0; k < 6; ++k)
      if (k == 0 || pick[k] != pick[k - 1])
        out[kept++] = in[pick[k]];
    i = j;
  }
  return kept;
}

} // namespace kv::plot
