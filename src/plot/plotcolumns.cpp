#include "plot/plotcolumns.h"

namespace kv::plot {

std::size_t
merge_columns (const GtkPlotPCPoint *in, std::size_t n, GtkPlotPCPoint *out, int (*pixel) (double))
{
  std::size_t kept = 0;
  std::size_t i = 0;
  while (i < n) {
    int column = pixel (in[i].x);
    std::size_t j = i + 1;
    std::size_t lo = i, hi = i;
    int ylo = pixel (in[i].y), yhi = ylo;
    while (j < n && pixel (in[j].x) == column) {
      int y = pixel (in[j].y);
      if (y < ylo)
        ylo = y, lo = j;
      if (y > yhi)
        yhi = y, hi = j;
      ++j;
    }
    std::size_t last = j - 1;
    // First, then the extremes in the order met, then last; each index once.
    std::size_t pick[4] = {i, lo < hi ? lo : hi, lo < hi ? hi : lo, last};
    std::size_t prev = n;
    for (std::size_t k : pick)
      if (k != prev && (prev == n || k > prev)) {
        out[kept++] = in[k];
        prev = k;
      }
    i = j;
  }
  return kept;
}

} // namespace kv::plot
