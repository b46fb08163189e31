#include "widgets/comboplacement.h"

#include <algorithm>
#include <cstdint>

namespace kv::combo {

namespace {

int
to_x (int64_t v)
{
  return int (std::clamp<int64_t> (v, -32767, 32767));
}

} // namespace

PopupPlace
place_popup (const PopupGeometry &g)
{
  // 64-bit sums: the sizes come from allocations and requests that may be anything.
  int64_t x = g.button_x;
  int64_t y = int64_t (g.button_y) + g.button_height;
  int64_t below = int64_t (g.screen_height) - y;
  int64_t above = y - g.button_height;
  if (below < g.height && below < above)
    y = y - g.button_height - g.height;
  int64_t right = int64_t (g.screen_width) - x;
  if (right < g.width && right < x - g.combo_width)
    x = x + g.combo_width - g.width;
  return {to_x (x), to_x (y)};
}

} // namespace kv::combo
