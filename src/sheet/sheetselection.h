// Selection arithmetic without a display: blocks, cell states, stepping over hidden rows
// and columns, and the blocks a range move or resize leads to.
#pragma once

#include <korvane/gtksheet.h>

#include <algorithm>

namespace kv::selection {

inline bool
same (const GtkSheetRange &a, const GtkSheetRange &b)
{
  return a.top_row == b.top_row && a.left_column == b.left_column &&
         a.bottom_row == b.bottom_row && a.right_column == b.right_column;
}

inline bool
contains (const GtkSheetRange &r, gint row, gint column)
{
  return row >= r.top_row && row <= r.bottom_row && column >= r.left_column &&
         column <= r.right_column;
}

// The block between two cells, smaller index first on each axis.
inline GtkSheetRange
block (GtkSheetPosition a, GtkSheetPosition b)
{
  return {std::min (a.row, b.row), std::min (a.column, b.column), std::max (a.row, b.row),
          std::max (a.column, b.column)};
}

// Whether a cell is selected in a sheet state: rows and columns selections span the
// whole other axis; the normal state selects nothing beyond the active cell.
bool cell_selected (GtkSheetState state, const GtkSheetRange &selected, gint row, gint column);

// A caller's range with its corners ordered and clamped to 0..last_row, 0..last_column.
// False when a bound is negative or nothing of it lies inside the sheet.
bool normalise (const GtkSheetRange &in, gint last_row, gint last_column, GtkSheetRange *out);

// `count` steps from `from` in direction `dir` (+1 or -1), clamped to 0..last, then on
// past hidden indices, but never past 0 or last.
template <class Visible>
gint
step (gint from, gint dir, gint count, gint last, Visible visible)
{
  gint64 target = gint64 (from) + gint64 (dir) * count;
  gint i = gint (std::clamp<gint64> (target, 0, last));
  while (!visible (i) && ((dir > 0 && i < last) || (dir < 0 && i > 0)))
    i += dir;
  return i;
}

// The first shown index from `from` on in direction `dir`; the far end when none is.
template <class Visible>
gint
first_shown (gint from, gint dir, gint last, Visible visible)
{
  gint i = std::clamp (from, 0, last);
  while (!visible (i) && ((dir > 0 && i < last) || (dir < 0 && i > 0)))
    i += dir;
  return i;
}

// The selection shifted by (d_row, d_column); false when it would leave the sheet.
bool shifted (const GtkSheetRange &r, gint d_row, gint d_column, gint last_row, gint last_column,
              GtkSheetRange *out);

// The block a resize drag leads to. The deltas count from the grabbed cell; the block
// only grows, upward (leftward) once the pointer is more than the block's height (width)
// above (left of) it. Only the delta of the chosen direction counts. False when the
// block would leave the sheet.
bool resized (const GtkSheetRange &r, gint d_row, gint d_column, bool vertical, gint last_row,
              gint last_column, GtkSheetRange *out);

} // namespace kv::selection
