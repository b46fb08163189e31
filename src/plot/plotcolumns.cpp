/*
 * Turns data points into rounded device pixels and thins a polyline column by column.
 * merge_columns feeds rounded vertices to a ColumnMerger, whose close_column writes out the
 * indices worth keeping at each column change and at finish (). linear_device_pixels maps points
 * in bulk for linear ranges, with a scalar loop where SSE2 is absent; both give finite points the
 * same pixels.
 */
#include "plot/plotcolumns.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kv::plot {

void
ColumnMerger::close_column ()
{
  if (!open_)
    return;
  // One vertex can fill several of the six roles; sorting restores line order and puts repeats
  // side by side. Rows 5, 9, 9, 9 at indices 0 to 3 pick 0, 1, 0, 1, 0, 3, so 0, 1 and 3 are kept.
  std::size_t pick[6] = {first_, second_, lo_, hi_, turned_ ? before_last_ : last_, last_};
  std::sort (pick, pick + 6);
  for (int k = 0; k < 6; ++k)
    if (k == 0 || pick[k] != pick[k - 1])
      out_.push_back (pick[k]);
  open_ = false;
}

void
linear_device_pixels (const AreaMap &map, const double *xs, const double *ys, int n, int *column,
                      int *row, bool *gaps)
{
  const double limit = RangeMap::fraction_limit ();
#if defined(__SSE2__)
  // x and y side by side. Every step is the scalar one: a finite fraction cannot be NaN
  // (the span is finite and not zero), so the clamps are plain minima and maxima, and
  // bottom - height * f is bottom + (-height) * f to the last bit.
  const __m128d half = _mm_set1_pd (0.5), zero = _mm_setzero_pd ();
  const __m128d low = _mm_set_pd (map.y.low (), map.x.low ());
  const __m128d span = _mm_set_pd (map.y.span (), map.x.span ());
  const __m128d f_lo = _mm_set1_pd (-limit), f_hi = _mm_set1_pd (limit);
  const __m128d base = _mm_set_pd (map.bottom, map.left);
  const __m128d scale = _mm_set_pd (-map.height, map.width);
  const __m128d p_lo = _mm_set1_pd (-32767.0), p_hi = _mm_set1_pd (32767.0);
  const __m128d round = _mm_set1_pd (0.50999999471);
  int finite = 3;
  for (int i = 0; i < n; ++i) {
    __m128d v = _mm_set_pd (ys[i], xs[i]);
    // Infinity or NaN minus itself is NaN, so the comparison fails and the mask turns that
    // coordinate into 0.
    const __m128d ok = _mm_cmpeq_pd (_mm_sub_pd (v, v), zero);
    finite &= _mm_movemask_pd (ok);
    v = _mm_and_pd (v, ok);
    // The value is halved because RangeMap keeps its bounds halved, so that the span of a huge
    // range cannot overflow.
    __m128d f = _mm_div_pd (_mm_sub_pd (_mm_mul_pd (v, half), low), span);
    f = _mm_min_pd (_mm_max_pd (f, f_lo), f_hi);
    __m128d p = _mm_add_pd (base, _mm_mul_pd (scale, f));
    // Clamping comes before the conversion, which could not hold a huge value; 10.3 ends as 10 and
    // 10.5 as 11.
    p = _mm_add_pd (_mm_min_pd (_mm_max_pd (p, p_lo), p_hi), round);
    const __m128i q = _mm_cvttpd_epi32 (p);
    column[i] = _mm_cvtsi128_si32 (q);
    row[i] = _mm_cvtsi128_si32 (_mm_shuffle_epi32 (q, 1));
  }
  *gaps = finite != 3;
#else
  bool missing = false;
  for (int i = 0; i < n; ++i) {
    const bool ok = std::isfinite (xs[i]) && std::isfinite (ys[i]);
    missing = missing || !ok;
    double px, py;
    map.linear_pixel (ok ? xs[i] : 0.0, ok ? ys[i] : 0.0, &px, &py);
    column[i] = int (std::clamp (px, -32767.0, 32767.0) + 0.50999999471);
    row[i] = int (std::clamp (py, -32767.0, 32767.0) + 0.50999999471);
  }
  *gaps = missing;
  (void) limit;
#endif
}

std::size_t
merge_columns (const GtkPlotPCPoint *in, std::size_t n, GtkPlotPCPoint *out, int (*pixel) (double))
{
  std::vector<std::size_t> kept;
  ColumnMerger merger (kept);
  for (std::size_t i = 0; i < n; ++i)
    merger.push (i, pixel (in[i].x), pixel (in[i].y));
  merger.finish ();
  // Kept indices rise strictly, so kept[k] >= k and out may be the same array as in.
  for (std::size_t k = 0; k < kept.size (); ++k)
    out[k] = in[kept[k]];
  return kept.size ();
}

} // namespace kv::plot
