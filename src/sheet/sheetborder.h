// Border lines without a display: a wide axis-parallel line cut to the part of it that can
// touch the drawable. X draws a wide line span by span over its whole width and length, so a
// border thousands of pixels wide kept the server busy for seconds per repaint; the cut line
// covers the same pixels of the drawable and stays within what X carries.
#pragma once

#include <glib.h>

namespace kv {

struct BorderLine {
  gint across;      // the line's position across its axis (x of a vertical line)
  gint from, to;    // its ends along the axis, from <= to
  gint width;       // at least 1, at most the drawable's size across plus a few pixels
  gint dash_offset; // how far `from` moved: keeps a dashed line's pattern in place
};

// A line of `width` >= 1 pixels centred on `across`, from `from` to `to` along its axis, on a
// drawable `across_size` pixels wide across the axis and `along_size` long along it. False
// when no pixel of the line lies on the drawable.
bool border_line_cut (gint64 across, gint64 from, gint64 to, gint64 width, gint64 across_size,
                      gint64 along_size, BorderLine *out);

} // namespace kv
