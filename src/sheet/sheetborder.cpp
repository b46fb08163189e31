// Border lines cut to the drawable.
#include "sheet/sheetborder.h"

#include <algorithm>

namespace kv {

namespace {

// Lines keep this many pixels beyond the drawable on each side, so that their cut ends and
// edges, wherever X rounds them, lie outside it.
constexpr gint64 margin = 2;

} // namespace

bool
border_line_cut (gint64 across, gint64 from, gint64 to, gint64 width, gint64 across_size,
                 gint64 along_size, BorderLine *out)
{
  if (width < 1 || across_size < 1 || along_size < 1)
    return false;
  if (from > to)
    std::swap (from, to);
  // The line's edges in half pixels; both have the width's parity.
  gint64 lo = 2 * across - width, hi = 2 * across + width;
  const gint64 first = -2 * margin, last = 2 * (across_size + margin);
  if (hi < first || lo > last || to < -margin || from > along_size + margin)
    return false;
  bool lo_cut = lo < first, hi_cut = hi > last;
  if (lo_cut)
    lo = first - (lo & 1);
  if (hi_cut)
    hi = last + (hi & 1);
  // The centre must stay a whole pixel: move a cut edge (never a kept one) by a pixel.
  if ((lo + hi) % 4 != 0) {
    if (hi_cut)
      hi += 2;
    else
      lo -= 2;
  }
  gint64 cut_from = std::max (from, -margin), cut_to = std::min (to, along_size + margin);
  out->across = gint ((lo + hi) / 4);
  out->width = gint ((hi - lo) / 2);
  out->from = gint (cut_from);
  out->to = gint (cut_to);
  out->dash_offset = gint ((cut_from - from) % 4096);
  return true;
}

} // namespace kv
