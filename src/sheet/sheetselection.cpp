// Selection arithmetic without a display.
#include "sheet/sheetselection.h"

namespace kv::selection {

bool
cell_selected (GtkSheetState state, const GtkSheetRange &s, gint row, gint column)
{
  // Bounds are inclusive, so a one-cell range selects exactly that cell. A range still stored
  // while the sheet is in another state selects nothing, because the default case ignores it.
  bool in_rows = row >= s.top_row && row <= s.bottom_row;
  bool in_columns = column >= s.left_column && column <= s.right_column;
  switch (state) {
  case GTK_SHEET_STATE_ROWS:
    return in_rows;
  case GTK_SHEET_STATE_COLUMNS:
    return in_columns;
  case GTK_SHEET_STATE_RANGE:
    return in_rows && in_columns;
  default:
    return false;
  }
}

bool
normalise (const GtkSheetRange &in, gint last_row, gint last_column, GtkSheetRange *out)
{
  if (in.top_row < 0 || in.left_column < 0 || in.bottom_row < 0 || in.right_column < 0)
    return false;
  gint r0 = std::min (in.top_row, in.bottom_row), r1 = std::max (in.top_row, in.bottom_row);
  gint c0 = std::min (in.left_column, in.right_column);
  gint c1 = std::max (in.left_column, in.right_column);
  // The smaller ends decide whether to refuse, and the larger ones are clamped. With last_row 9,
  // rows 12 to 7 become 7 to 9, while rows 10 to 12 are refused and leave `out` untouched.
  if (r0 > last_row || c0 > last_column)
    return false;
  *out = {r0, c0, std::min (r1, last_row), std::min (c1, last_column)};
  return true;
}

bool
shifted (const GtkSheetRange &r, gint d_row, gint d_column, gint last_row, gint last_column,
         GtkSheetRange *out)
{
  // The sums are 64-bit, since an index plus a large delta could overflow gint before the bounds
  // check sees it.
  gint64 top = gint64 (r.top_row) + d_row, bottom = gint64 (r.bottom_row) + d_row;
  gint64 left = gint64 (r.left_column) + d_column, right = gint64 (r.right_column) + d_column;
  if (top < 0 || left < 0 || bottom > last_row || right > last_column)
    return false;
  *out = {gint (top), gint (left), gint (bottom), gint (right)};
  return true;
}

namespace {

// Growing only: far enough before the block it grows that way, else not at all.
gint
grow_delta (gint d, gint size)
{
  // For size 3, a delta of -5 becomes -2, -3 to -1 become 0, and 2 stays 2.
  if (d < -size)
    return d + size;
  return d < 0 ? 0 : d;
}

} // namespace

bool
resized (const GtkSheetRange &r, gint d_row, gint d_column, bool vertical, gint last_row,
         gint last_column, GtkSheetRange *out)
{
  d_row = grow_delta (d_row, r.bottom_row - r.top_row + 1);
  d_column = grow_delta (d_column, r.right_column - r.left_column + 1);
  if (vertical)
    d_column = 0;
  else
    d_row = 0;
  // One edge moves and the opposite one stays: rows 5 to 7 with an adjusted delta of -2 become 3
  // to 7, with 2 they become 5 to 9.
  gint64 top = r.top_row, bottom = r.bottom_row, left = r.left_column, right = r.right_column;
  (d_row < 0 ? top : bottom) += d_row;
  (d_column < 0 ? left : right) += d_column;
  if (top < 0 || left < 0 || bottom > last_row || right > last_column)
    return false;
  *out = {gint (top), gint (left), gint (bottom), gint (right)};
  return true;
}

} // namespace kv::selection
