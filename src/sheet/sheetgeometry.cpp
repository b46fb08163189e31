// GtkSheet geometry: positions, pixel lookup, title strips, sizes, adjustments and scrolling.
#include "sheet/sheetprivate.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels added past the last row or column when the upper bound of each adjustment is worked out,
// so the user can scroll slightly beyond the end of the cells.
constexpr gint scroll_slack = 80;
// Horizontal step set whenever the scrollbars are adjusted. The next scroll that moves the sheet
// replaces it with a step taken from the column widths.
constexpr gint column_step = 80;
constexpr gint min_row_title_width = 10;

// Pixel sums are made in gint64 and brought back through here, so they saturate instead of
// wrapping: G_MAXINT + 100 becomes G_MAXINT, not a large negative position.
gint
clamp_int (gint64 v)
{
  return gint (std::clamp<gint64> (v, G_MININT, G_MAXINT));
}

} // namespace

// ---- Positions and lookup ----------------------------------------------------

void
sheet_update_positions (GtkSheet *sheet)
{
  // The origins go in before the updates, so positions are worked out with the current title
  // sizes. Code that needs the distance from the first cell subtracts the same title size from
  // top_y or left_x again.
  kv::SheetStore &store = sheet_store (sheet);
  store.set_row_origin (title_height (sheet));
  store.set_column_origin (title_width (sheet));
  store.update_rows ();
  store.update_columns ();
}

// `row` is the first row whose position may be stale. Callers pass row + 1 after a size change,
// because the row's own start stays put (this is one past the end for the last row), and 0 when a
// title strip changed, because then all rows move. While the sheet is frozen the update is put off
// until something calls sheet_update_positions.
void
sheet_rows_changed (GtkSheet *sheet, gint row)
{
  kv::SheetStore &store = sheet_store (sheet);
  store.set_row_origin (title_height (sheet));
  store.rows_changed (row);
  if (!sheet_frozen (sheet))
    store.update_rows ();
}

void
sheet_columns_changed (GtkSheet *sheet, gint column)
{
  kv::SheetStore &store = sheet_store (sheet);
  store.set_column_origin (title_width (sheet));
  store.columns_changed (column);
  if (!sheet_frozen (sheet))
    store.update_columns ();
}

// `y` is a window coordinate. y_offset is the scroll position negated, so subtracting it adds the
// scrolled distance: y = 30 with y_offset = -200 looks up position 230. Positions are refreshed
// first, so the lookup is right even after changes made while frozen.
gint
sheet_row_from_ypixel (GtkSheet *sheet, gint y)
{
  sheet_update_positions (sheet);
  return sheet_store (sheet).row_at (clamp_int (gint64 (y) - sheet->y_offset));
}

gint
sheet_column_from_xpixel (GtkSheet *sheet, gint x)
{
  sheet_update_positions (sheet);
  return sheet_store (sheet).column_at (clamp_int (gint64 (x) - sheet->x_offset));
}

namespace {

// Looks up the row one pixel inside the cell area. With a column title strip 20 pixels high that
// is y = 21, because the strip covers the rows beneath it.
gint
first_visible_row (GtkSheet *sheet)
{
  return sheet_row_from_ypixel (sheet, column_titles_shown (sheet)
                                           ? sheet->column_title_area.height + 1
                                           : 1);
}

gint
first_visible_column (GtkSheet *sheet)
{
  return sheet_column_from_xpixel (sheet, row_titles_shown (sheet)
                                              ? sheet->row_title_area.width + 1
                                              : 1);
}

// Reads y_offset and cell_window_height through the lookups, so it must run after either of them
// changes and before code that draws or lays out from visible_range.
void
recompute_visible_rows (GtkSheet *sheet)
{
  sheet->visible_range.top_row = first_visible_row (sheet);
  sheet->visible_range.bottom_row =
      sheet_row_from_ypixel (sheet, gint (sheet->cell_window_height) - 1);
}

void
recompute_visible_columns (GtkSheet *sheet)
{
  sheet->visible_range.left_column = first_visible_column (sheet);
  sheet->visible_range.right_column =
      sheet_column_from_xpixel (sheet, gint (sheet->cell_window_width));
}

} // namespace

void
sheet_recompute_visible_range (GtkSheet *sheet)
{
  recompute_visible_rows (sheet);
  recompute_visible_columns (sheet);
}

// Two spans overlap when each starts no later than the other ends: rows 18 to 30 overlap visible
// rows 5 to 20 because 18 <= 20 and 30 >= 5. Touching one visible row and one visible column is
// enough. The test uses visible_range as last computed, and an index that row_ok or column_ok
// rejects gives FALSE.
gboolean
sheet_range_isvisible (GtkSheet *sheet, GtkSheetRange r)
{
  if (!row_ok (sheet, r.top_row) || !row_ok (sheet, r.bottom_row) ||
      !column_ok (sheet, r.left_column) || !column_ok (sheet, r.right_column))
    return FALSE;
  const GtkSheetRange &v = sheet->visible_range;
  return r.top_row <= v.bottom_row && r.bottom_row >= v.top_row &&
         r.left_column <= v.right_column && r.right_column >= v.left_column;
}

gboolean
sheet_cell_isvisible (GtkSheet *sheet, gint row, gint column)
{
  return sheet_range_isvisible (sheet, GtkSheetRange{row, column, row, column});
}

// ---- Scrollbars ------------------------------------------------------------

void
sheet_emit_value_changed (GtkAdjustment *adjustment)
{
  if (adjustment)
    g_signal_emit_by_name (adjustment, "value_changed");
}

// Forces a full redraw of one axis. The last value of -1 tells value_changed not to take its early
// exit for an unchanged first row. If the sheet is frozen the handler returns before it touches
// that -1, so the full redraw is still owed at the next value change after the thaw.
void
sheet_relayout (GtkSheet *sheet, bool vertical)
{
  (vertical ? sheet->last_vvalue : sheet->last_hvalue) = -1;
  if (GtkAdjustment *adjustment = vertical ? sheet->vadjustment : sheet->hadjustment) {
    g_signal_emit_by_name (adjustment, "value_changed");
    return;
  }
  // No adjustment, no handler: the redraw it would have made, at the sheet's offset.
  if (sheet_frozen (sheet))
    return;
  // Follows the order of value_changed: positions, visible range, children, cells, then title
  // buttons, since the later steps depend on the range found by the earlier ones. The offset is
  // left alone because there is no adjustment to take it from.
  sheet_update_positions (sheet);
  if (vertical)
    recompute_visible_rows (sheet);
  else
    recompute_visible_columns (sheet);
  sheet_position_children (sheet);
  sheet_range_draw (sheet, nullptr);
  if (vertical) {
    sheet_size_allocate_row_title_buttons (sheet);
    sheet_size_allocate_corner (sheet);
  } else {
    sheet_size_allocate_column_title_buttons (sheet);
  }
}

// Sets the bounds, page and steps of whichever adjustments exist and announces them with
// "changed". The value is neither read nor clamped here, so the sheet does not move.
void
sheet_adjust_scrollbars (GtkSheet *sheet)
{
  sheet_update_positions (sheet);
  kv::SheetStore &store = sheet_store (sheet);
  if (GtkAdjustment *v = sheet->vadjustment) {
    v->page_size = sheet->cell_window_height;
    v->page_increment = sheet->cell_window_height / 2;
    v->step_increment = sheet_default_row_height (sheet);
    v->lower = 0;
    // The title height is counted because page_size is the whole window, strip included. With a
    // strip of 20, rows totalling 1000 and a window of 320, upper is 1100 and the furthest value
    // is 1100 - 320 = 780, which is 80 past the 700 that brings the last row to the bottom edge.
    // The sum is made in double so that it cannot overflow gint.
    v->upper = double (title_height (sheet)) + double (store.visible_height ()) + scroll_slack;
    g_signal_emit_by_name (v, "changed");
  }
  if (GtkAdjustment *h = sheet->hadjustment) {
    h->page_size = sheet->cell_window_width;
    h->page_increment = sheet->cell_window_width / 2;
    h->step_increment = column_step;
    h->lower = 0;
    h->upper = double (title_width (sheet)) + double (store.visible_width ()) + scroll_slack;
    g_signal_emit_by_name (h, "changed");
  }
}

namespace {

// New bounds or page sizes do not move the sheet; scrolling is driven by "value_changed" alone.
void
adjustment_changed (GtkAdjustment *adjustment, gpointer data)
{
  kv_return_if_fail (adjustment != NULL);
  kv_return_if_fail (data != NULL);
}

// The editor leaves with its cell: an empty one is cleared, and its window hidden.
void
hide_editor_if_scrolled_away (GtkSheet *sheet)
{
  GtkWidget *editor = sheet->sheet_entry;
  // Relies on visible_range being recomputed for the new offset, so value_changed calls this after
  // that step. A negative active row or column means there is no cell to follow.
  if (!editor || !gtk_widget_get_realized (editor) || sheet->state != GTK_SHEET_STATE_NORMAL ||
      sheet->active_cell.row < 0 || sheet->active_cell.column < 0 ||
      sheet_cell_isvisible (sheet, sheet->active_cell.row, sheet->active_cell.column))
    return;
  GtkWidget *entry = gtk_sheet_get_entry (sheet);
  const gchar *text = entry ? gtk_entry_get_text (GTK_ENTRY (entry)) : nullptr;
  // A missing entry counts as empty here. When there is text, this function leaves it as it is and
  // just hides the window.
  if (!text || !*text)
    gtk_sheet_cell_clear (sheet, sheet->active_cell.row, sheet->active_cell.column);
  if (GdkWindow *w = sheet_editor_window (sheet))
    gdk_window_hide (w);
}

// Rows and columns share the snapping; `Axis` names the fields that differ.
struct Axis {
  bool vertical;
  // Pointers to members let one function body read and write either the vertical or the horizontal
  // fields of whichever sheet it is given.
  GtkAdjustment *GtkSheet::*adjustment;
  // The adjustment value seen last, or -1 to demand a full redraw.
  gfloat GtkSheet::*last_value;
  // The scroll position negated, so zero or less once value_changed has set it.
  gint GtkSheet::*offset;
};

constexpr Axis vertical_axis{true, &GtkSheet::vadjustment, &GtkSheet::last_vvalue,
                             &GtkSheet::y_offset};
constexpr Axis horizontal_axis{false, &GtkSheet::hadjustment, &GtkSheet::last_hvalue,
                               &GtkSheet::x_offset};

// The stored size, even when the row or column is hidden. Code that wants the space taken on
// screen must check visible_at as well.
gint
size_of (GtkSheet *s, const Axis &a, gint i)
{
  return a.vertical ? s->rows[i].height : s->columns[i].width;
}

// The start before scrolling, with the title strip included; subtract the title size to compare it
// with an adjustment value.
gint
start_of (GtkSheet *s, const Axis &a, gint i)
{
  return a.vertical ? s->rows[i].top_y : s->columns[i].left_x;
}

bool
visible_at (GtkSheet *s, const Axis &a, gint i)
{
  return a.vertical ? s->rows[i].is_visible : s->columns[i].is_visible;
}

gint
last_of (GtkSheet *s, const Axis &a)
{
  return a.vertical ? s->last_row : s->last_column;
}

// First index whose running total of visible sizes exceeds `value` (the last if none).
gint
index_past (GtkSheet *s, const Axis &a, gint64 value)
{
  // Binary search over the end positions, which never decrease. A hidden row ends where the one
  // before it ends, so it is passed over: with heights 20, 20 (hidden) and 30 the totals are 20,
  // 20 and 50, so value 19 gives index 0 and value 20 gives index 2. At least one row or column
  // must exist, since the last one is read straight away.
  gint origin = a.vertical ? title_height (s) : title_width (s);
  gint lo = 0, hi = last_of (s, a);
  auto total = [&] (gint i) {
    return gint64 (start_of (s, a, i)) + (visible_at (s, a, i) ? size_of (s, a, i) : 0) - origin;
  };
  // Settles the case where no total exceeds `value`. From here on the answer lies between lo and
  // hi, which the loop keeps true as it halves the span.
  if (total (hi) <= value)
    return hi;
  while (lo < hi) {
    gint mid = lo + (hi - lo) / 2;
    if (total (mid) > value)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

// Snaps a scroll to whole rows or columns. It finds the one holding the new value, returns early
// if that is already first on screen, and otherwise writes back the snapped value, moves the
// offset and redraws. The adjustment need not have bounds that match the sheet, because index_past
// limits the index itself.
void
value_changed (GtkSheet *sheet, const Axis &a, GtkAdjustment *adjustment)
{
  // Leaves the last value untouched, so a pending -1 survives the freeze.
  if (sheet_frozen (sheet))
    return;
  sheet_update_positions (sheet);
  gint first = a.vertical ? first_visible_row (sheet) : first_visible_column (sheet);
  gint origin = a.vertical ? title_height (sheet) : title_width (sheet);
  gdouble value = adjustment->value;
  gint i = index_past (sheet, a, gint64 (std::floor (value)));
  gint64 pos = gint64 (start_of (sheet, a, i)) - origin;

  // One arrow step advances a whole row even when the row is taller than the step.
  gfloat &last = sheet->*a.last_value;
  gint already = a.vertical ? sheet->visible_range.top_row : sheet->visible_range.right_column;
  // Take rows of 20 and 100 pixels with the sheet at 20 and a step of 20. An arrow click gives 40,
  // which still lies in row 1, the first visible row, and the early exit below would leave the
  // cells where they are. Here pos becomes 20 + 100 = 120 and i becomes 2, so the click moves on
  // to the next row.
  if (value > last && last > 0 && adjustment->step_increment < size_of (sheet, a, i) &&
      i == first && i != last_of (sheet, a) && value - last >= adjustment->step_increment &&
      already != i + 1) {
    pos += size_of (sheet, a, i);
    ++i;
  }
  // The value moved but stayed within the first visible row, so nothing on screen changes. The
  // value is still remembered, so the next move is measured from it.
  if (last >= 0 && i == first) {
    last = gfloat (value);
    return;
  }
  bool forced = last < 0; // a re-layout asks for a full redraw
  last = gfloat (value);
  // The field is written directly, which emits no signal, so this handler is not entered again by
  // its own snapping.
  adjustment->value = gdouble (pos);
  // The smaller neighbour is used so that a step back does not jump over the previous row. With
  // rows of 50 and 30 and the sheet at 50, the step is 30; one step back gives 20, which lies in
  // row 0 and snaps to 0.
  adjustment->step_increment =
      i == 0 ? size_of (sheet, a, 0) : std::min (size_of (sheet, a, i - 1), size_of (sheet, a, i));
  sheet->*a.offset = -clamp_int (pos);

  // Must follow the new offset, which the lookups read, and come before the editor check, the
  // drawing and the title buttons, which rely on the new range.
  if (a.vertical)
    recompute_visible_rows (sheet);
  else
    recompute_visible_columns (sheet);
  hide_editor_if_scrolled_away (sheet);
  sheet_position_children (sheet);
  if (forced)
    sheet_range_draw (sheet, nullptr);
  else
    sheet_scroll_draw (sheet);
  if (a.vertical) {
    sheet_size_allocate_row_title_buttons (sheet);
    sheet_size_allocate_corner (sheet);
  } else {
    sheet_size_allocate_column_title_buttons (sheet);
  }
}

void
vadjustment_value_changed (GtkAdjustment *adjustment, gpointer data)
{
  kv_return_if_fail (adjustment != NULL);
  kv_return_if_fail (data != NULL);
  kv_return_if_fail (GTK_IS_SHEET (data));
  value_changed (GTK_SHEET (data), vertical_axis, adjustment);
}

void
hadjustment_value_changed (GtkAdjustment *adjustment, gpointer data)
{
  kv_return_if_fail (adjustment != NULL);
  kv_return_if_fail (data != NULL);
  kv_return_if_fail (GTK_IS_SHEET (data));
  value_changed (GTK_SHEET (data), horizontal_axis, adjustment);
}

// Replaces one adjustment slot; a null adjustment empties it. Passing the adjustment already in
// place does nothing, which also avoids dropping and retaking its reference.
void
set_adjustment (GtkSheet *sheet, const Axis &a, GtkAdjustment *adjustment)
{
  GtkAdjustment *&slot = sheet->*a.adjustment;
  if (slot == adjustment)
    return;
  GtkAdjustment *old = slot;
  if (old) {
    // Matching on the sheet as user data removes both the "changed" and the "value_changed"
    // handler in one call. It comes before the unref because ours may be the last reference.
    g_signal_handlers_disconnect_matched (old, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, sheet);
    slot = nullptr;
    g_object_unref (old);
  }
  slot = adjustment;
  if (adjustment) {
    // Takes ownership of a new adjustment's floating reference, or adds a reference to one that is
    // already owned. Either way the sheet holds one reference, released when the slot changes.
    g_object_ref_sink (adjustment);
    g_signal_connect (adjustment, "changed", G_CALLBACK (adjustment_changed), sheet);
    g_signal_connect (adjustment, "value_changed",
                      G_CALLBACK (a.vertical ? vadjustment_value_changed
                                             : hadjustment_value_changed),
                      sheet);
  }
  // A replacement just has its value remembered, so its next signal is compared with that value
  // and the sheet does not move yet. Setting the first adjustment, or removing one, queues a
  // resize instead, and the allocation then sets the bounds.
  if (old && adjustment)
    sheet->*a.last_value = gfloat (adjustment->value);
  else
    gtk_widget_queue_resize (GTK_WIDGET (sheet));
}

} // namespace

// Each slot is emptied before its handlers go and its reference is dropped, so code run by the
// unref finds no adjustment on the sheet. Unlike setting a null adjustment, this queues no resize.
void
sheet_release_adjustments (GtkSheet *sheet)
{
  for (GtkAdjustment **slot : {&sheet->hadjustment, &sheet->vadjustment})
    if (GtkAdjustment *adjustment = *slot) {
      *slot = nullptr;
      g_signal_handlers_disconnect_matched (adjustment, G_SIGNAL_MATCH_DATA, 0, 0, nullptr,
                                            nullptr, sheet);
      g_object_unref (adjustment);
    }
}

void
sheet_set_scroll_adjustments (GtkSheet *sheet, GtkAdjustment *hadjustment,
                              GtkAdjustment *vadjustment)
{
  if (sheet->hadjustment != hadjustment)
    gtk_sheet_set_hadjustment (sheet, hadjustment);
  if (sheet->vadjustment != vadjustment)
    gtk_sheet_set_vadjustment (sheet, vadjustment);
}

// The pointer is borrowed: no reference is added for the caller, and it is NULL when no adjustment
// is set.
GtkAdjustment *
gtk_sheet_get_hadjustment (GtkSheet *sheet)
{
  kv_return_val_if_fail (sheet != NULL, NULL);
  kv_return_val_if_fail (GTK_IS_SHEET (sheet), NULL);
  return sheet->hadjustment;
}

GtkAdjustment *
gtk_sheet_get_vadjustment (GtkSheet *sheet)
{
  kv_return_val_if_fail (sheet != NULL, NULL);
  kv_return_val_if_fail (GTK_IS_SHEET (sheet), NULL);
  return sheet->vadjustment;
}

// NULL is accepted and removes the current adjustment.
void
gtk_sheet_set_hadjustment (GtkSheet *sheet, GtkAdjustment *adjustment)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (adjustment)
    kv_return_if_fail (GTK_IS_ADJUSTMENT (adjustment));
  set_adjustment (sheet, horizontal_axis, adjustment);
}

void
gtk_sheet_set_vadjustment (GtkSheet *sheet, GtkAdjustment *adjustment)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (adjustment)
    kv_return_if_fail (GTK_IS_ADJUSTMENT (adjustment));
  set_adjustment (sheet, vertical_axis, adjustment);
}

// ---- Moving to a cell ------------------------------------------------------------

namespace {

// The adjustment value that puts index `i` at fraction `align` of the cell area, as
// near as whole-row scrolling allows. The area excludes the title strip.
gint64
aligned_value (GtkSheet *sheet, const Axis &a, gint i, gfloat align)
{
  // Positions here count from the first cell, as adjustment values do, and must be up to date on
  // entry; gtk_sheet_moveto sees to that.
  gint origin = a.vertical ? title_height (sheet) : title_width (sheet);
  gint64 area = gint64 (a.vertical ? sheet->cell_window_height : sheet->cell_window_width) - origin;
  gint64 top = gint64 (start_of (sheet, a, i)) - origin;
  gint size = visible_at (sheet, a, i) ? size_of (sheet, a, i) : 0;
  if (align <= 0)
    return top;
  // The first row from which rows down to i's bottom still fit in the area.
  gint64 want = top - gint64 (std::llround (double (align) * double (area - size)));
  // A negative `want` means the rows before i do not fill the area, so the search starts from 0
  // and the sheet stays at its top.
  gint f = index_past (sheet, a, std::max<gint64> (want, 0));
  gint64 f_top = gint64 (start_of (sheet, a, f)) - origin;
  // Rounds up so that i's bottom is not cut off. With rows of 20 pixels, an area of 110 and i =
  // 10, top is 200 and `want` is 200 - 90 = 110. That falls in row 5, which starts at 100, so the
  // result is row 6 at 120, and rows 6 to 10 take 100 pixels. The test f < i keeps a row taller
  // than the area at its own top.
  if (align >= 1) {
    if (f_top < want && f < i)
      f_top = gint64 (start_of (sheet, a, f + 1)) - origin;
    return f_top;
  }
  // Round to the nearer whole-row start.
  gint64 next = f < i ? gint64 (start_of (sheet, a, f + 1)) - origin : f_top;
  // With the same rows and align 0.5, `want` is 200 - 45 = 155. Row 7 starts at 140 and row 8 at
  // 160; 160 is nearer and is returned. A tie goes to the earlier row.
  return want - f_top <= next - want ? f_top : next;
}

// The adjustment must not be null. Setting the last value to -1 makes value_changed apply the
// position and redraw even when the first row stays the same.
void
move_axis (GtkSheet *sheet, const Axis &a, gint i, gfloat align)
{
  GtkAdjustment *adjustment = sheet->*a.adjustment;
  gint64 value = std::max<gint64> (aligned_value (sheet, a, i, align), 0);
  adjustment->value = gdouble (value);
  sheet->*a.last_value = -1;
  sheet_emit_value_changed (adjustment);
}

} // namespace

// A negative align leaves that axis alone, and one above 1 counts as 1. Both indices must still be
// valid, even the one for an axis that does not move, or the call does nothing.
void
gtk_sheet_moveto (GtkSheet *sheet, gint row, gint column, gfloat row_align, gfloat col_align)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  kv_return_if_fail (sheet->hadjustment != NULL);
  kv_return_if_fail (sheet->vadjustment != NULL);
  if (!row_ok (sheet, row) || !column_ok (sheet, column))
    return;
  sheet_update_positions (sheet);
  if (row_align >= 0)
    move_axis (sheet, vertical_axis, row, std::min (row_align, 1.0f));
  if (col_align >= 0)
    move_axis (sheet, horizontal_axis, column, std::min (col_align, 1.0f));
}

// Scrolls the cell into view if needed, and returns TRUE when it asked for a move. An axis keeps
// its align of -1 unless it has to scroll. With whole columns selected the rows are left alone,
// and with whole rows selected the columns are.
gboolean
sheet_move_query (GtkSheet *sheet, gint row, gint column)
{
  sheet_update_positions (sheet);
  gint new_row = -1, new_col = -1;
  gfloat row_align = -1, col_align = -1;
  const GtkSheetRange &v = sheet->visible_range;
  if (sheet->state != GTK_SHEET_STATE_COLUMNS && row_ok (sheet, row)) {
    // The bottom visible row may be cut off, so it counts as needing a scroll. The exception is
    // the last row when it fits: a top of 480, an offset of -200 and a height of 20 end at 300,
    // which fits a window of 300.
    if (row >= v.bottom_row) {
      const GtkSheetRowInfo &last = sheet->rows[sheet->last_row];
      bool fits = v.bottom_row == sheet->last_row &&
                  gint64 (last.top_y) + sheet->y_offset + last.height <=
                      gint64 (sheet->cell_window_height);
      if (!fits) {
        // Aims one row further, so the wanted row ends up fully shown with its successor below it,
        // or at the very bottom if it is the last.
        new_row = std::min (row + 1, sheet->last_row);
        row_align = 1;
      }
    }
    if (row < v.top_row) {
      new_row = row;
      row_align = 0;
    }
  }
  if (sheet->state != GTK_SHEET_STATE_ROWS && column_ok (sheet, column)) {
    if (column >= v.right_column) {
      const GtkSheetColumnInfo &last = sheet->columns[sheet->last_column];
      bool fits = v.right_column == sheet->last_column &&
                  gint64 (last.left_x) + sheet->x_offset + last.width <=
                      gint64 (sheet->cell_window_width);
      if (!fits) {
        new_col = std::min (column + 1, sheet->last_column);
        col_align = 1;
      }
    }
    if (column < v.left_column) {
      new_col = column;
      col_align = 0;
    }
  }
  if (row_align < 0 && col_align < 0)
    return FALSE;
  // gtk_sheet_moveto insists on both adjustments, even to move along one axis.
  if (!sheet->hadjustment || !sheet->vadjustment)
    return FALSE;
  // An axis that does not move still needs a valid index, so a -1 is raised to 0; its negative
  // align keeps that 0 from having any effect.
  gtk_sheet_moveto (sheet, new_row >= 0 ? new_row : std::max (row, 0),
                    new_col >= 0 ? new_col : std::max (column, 0), row_align, col_align);
  return TRUE;
}

// ---- Sizes and visibility ------------------------------------------------------------

void
gtk_sheet_set_column_width (GtkSheet *sheet, gint column, guint width)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  // A width past G_MAXINT is a negative one that went through guint.
  if (!column_ok (sheet, column) || width > guint (G_MAXINT))
    return;
  sheet->columns[column].width = gint (width);
  // Starts at the next column, because this one keeps its left edge and only those after it shift.
  sheet_columns_changed (sheet, column + 1);
  // A frozen or unrealized sheet keeps the new width but skips layout and drawing. The visible
  // range is redone first because the title buttons are laid out from it.
  if (sheet_realized (sheet) && !sheet_frozen (sheet)) {
    // Columns moved in or out at the right edge.
    recompute_visible_columns (sheet);
    sheet_size_allocate_column_title_buttons (sheet);
    sheet_adjust_scrollbars (sheet);
    sheet_place_editor (sheet);
    sheet_position_children (sheet);
    sheet_range_draw (sheet, nullptr);
  }
  // Both signals go out even while the sheet is frozen or unrealized, after the new width is
  // stored, so handlers read the new state. In the first, -1 stands in for the row.
  g_signal_emit (sheet, sheet_signals[SHEET_CHANGED], 0, -1, column);
  g_signal_emit (sheet, sheet_signals[SHEET_NEW_COLUMN_WIDTH], 0, column, gint (width));
}

void
gtk_sheet_set_row_height (GtkSheet *sheet, gint row, guint height)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  // Zero is accepted. A negative height converted to guint lands above G_MAXINT and is refused, as
  // for column widths.
  if (!row_ok (sheet, row) || height > guint (G_MAXINT))
    return;
  sheet->rows[row].height = gint (height);
  sheet_rows_changed (sheet, row + 1);
  if (sheet_realized (sheet) && !sheet_frozen (sheet)) {
    recompute_visible_rows (sheet);
    sheet_size_allocate_row_title_buttons (sheet);
    sheet_adjust_scrollbars (sheet);
    sheet_place_editor (sheet);
    sheet_position_children (sheet);
    sheet_range_draw (sheet, nullptr);
  }
  g_signal_emit (sheet, sheet_signals[SHEET_CHANGED], 0, row, -1);
  g_signal_emit (sheet, sheet_signals[SHEET_NEW_ROW_HEIGHT], 0, row, gint (height));
}

void
gtk_sheet_column_set_visibility (GtkSheet *sheet, gint column, gboolean visible)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  // The negations reduce both flags to 0 or 1, so any nonzero `visible` equals TRUE and a call
  // that changes nothing stops here.
  if (!column_ok (sheet, column) || !sheet->columns[column].is_visible == !visible)
    return;
  sheet->columns[column].is_visible = visible ? TRUE : FALSE;
  sheet_columns_changed (sheet, column + 1);
  // A column up to the right edge, shown or hidden, moves every column after it on
  // screen, also one scrolled off to the left.
  if (!sheet_frozen (sheet) && column <= sheet->visible_range.right_column) {
    recompute_visible_columns (sheet);
    if (sheet_realized (sheet))
      sheet_adjust_scrollbars (sheet);
    sheet_range_draw (sheet, nullptr);
    sheet_size_allocate_column_title_buttons (sheet);
  }
}

void
gtk_sheet_row_set_visibility (GtkSheet *sheet, gint row, gboolean visible)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (!row_ok (sheet, row) || !sheet->rows[row].is_visible == !visible)
    return;
  sheet->rows[row].is_visible = visible ? TRUE : FALSE;
  sheet_rows_changed (sheet, row + 1);
  // Rows past the bottom edge do not affect what is on screen, so nothing is redrawn for them. A
  // row above the top edge does count, since it shifts the ones after it.
  if (!sheet_frozen (sheet) && row <= sheet->visible_range.bottom_row) {
    recompute_visible_rows (sheet);
    if (sheet_realized (sheet))
      sheet_adjust_scrollbars (sheet);
    sheet_range_draw (sheet, nullptr);
    sheet_size_allocate_row_title_buttons (sheet);
  }
}

// ---- Title strips ------------------------------------------------------------------

void
gtk_sheet_set_row_titles_width (GtkSheet *sheet, guint width)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  // Widths under 10 pixels or over half of G_MAXINT are ignored without a message, and the old
  // width stays.
  if (width < guint (min_row_title_width) || width > guint (G_MAXINT / 2))
    return;
  sheet->row_title_area.width = gint (width);
  sheet_columns_changed (sheet, 0);
  sheet_rows_changed (sheet, 0);
  // The two calls above skip their update while the sheet is frozen. This one does not, so the
  // visible range is worked out from current positions.
  sheet_update_positions (sheet);
  recompute_visible_columns (sheet);
  sheet_adjust_scrollbars (sheet);
  // The row title strip takes its space from the columns, so the horizontal axis is the one to lay
  // out again.
  sheet_relayout (sheet, false);
  sheet_size_allocate_corner (sheet);
}

void
gtk_sheet_set_column_titles_height (GtkSheet *sheet, guint height)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  // The strip cannot be made lower than a default row; such a height is ignored and the old one
  // kept.
  if (height < guint (sheet_default_row_height (sheet)) || height > guint (G_MAXINT / 2))
    return;
  sheet->column_title_area.height = gint (height);
  sheet_rows_changed (sheet, 0);
  sheet_columns_changed (sheet, 0);
  sheet_update_positions (sheet);
  recompute_visible_rows (sheet);
  sheet_adjust_scrollbars (sheet);
  sheet_relayout (sheet, true);
  sheet_size_allocate_corner (sheet);
}

namespace {

// Children on the visible title buttons of one strip follow its visibility.
void
show_button_children (GtkSheet *sheet, bool columns, bool show)
{
  const GtkSheetRange &v = sheet->visible_range;
  gint from = columns ? v.left_column : v.top_row;
  gint to = columns ? v.right_column : v.bottom_row;
  // Raises a negative start to 0 before indexing, and an end below the start runs no iterations.
  // Buttons scrolled out of view are not touched.
  for (gint i = std::max (from, 0); i <= to; ++i) {
    GtkSheetPlacedChild *child = columns ? sheet->columns[i].button.child
                                         : sheet->rows[i].button.child;
    if (child && child->widget)
      show ? gtk_widget_show (child->widget) : gtk_widget_hide (child->widget);
  }
}

// Shared by the four show and hide calls. Asking for the state a strip already has returns at
// once, with no layout or redraw.
void
set_titles_shown (GtkSheet *sheet, bool columns, bool show)
{
  guint16 flag = columns ? GTK_SHEET_FLAG_COLUMN_TITLES_SHOWN : GTK_SHEET_FLAG_ROW_TITLES_SHOWN;
  if (((sheet->flags & flag) != 0) == show)
    return;
  if (show)
    sheet->flags |= flag;
  else
    sheet->flags &= ~flag;
  sheet_rows_changed (sheet, 0);
  sheet_columns_changed (sheet, 0);
  sheet_update_positions (sheet);
  if (sheet_realized (sheet)) {
    GdkWindow *window = columns ? sheet->column_title_window : sheet->row_title_window;
    if (show) {
      gdk_window_show (window);
    } else {
      gdk_window_hide (window);
      // The corner belongs to both strips, so hiding either one hides it. It comes back through
      // sheet_size_allocate_corner, which requires both to be shown.
      if (sheet->corner_button && gtk_widget_get_visible (sheet->corner_button))
        gtk_widget_hide (sheet->corner_button);
    }
    show_button_children (sheet, columns, show);
    sheet_adjust_scrollbars (sheet);
  }
  // The axes cross over here: the column titles take height, so toggling them lays out the rows
  // (vertical), and toggling the row titles lays out the columns.
  sheet_relayout (sheet, columns);
  if (show)
    sheet_size_allocate_corner (sheet);
}

} // namespace

void
gtk_sheet_show_column_titles (GtkSheet *sheet)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  set_titles_shown (sheet, true, true);
}

void
gtk_sheet_hide_column_titles (GtkSheet *sheet)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  set_titles_shown (sheet, true, false);
}

void
gtk_sheet_show_row_titles (GtkSheet *sheet)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  set_titles_shown (sheet, false, true);
}

void
gtk_sheet_hide_row_titles (GtkSheet *sheet)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  set_titles_shown (sheet, false, false);
}

void
sheet_size_allocate_corner (GtkSheet *sheet)
{
  if (!column_titles_shown (sheet) || !row_titles_shown (sheet) || !sheet->corner_button)
    return;
  GtkRequisition requisition;
  // GTK 2 expects a size request before an allocation. The answer is not used, because the corner
  // takes exactly the width of one strip and the height of the other.
  gtk_widget_size_request (sheet->corner_button, &requisition);
  GtkAllocation allocation = {0, 0, sheet->row_title_area.width, sheet->column_title_area.height};
  gtk_widget_size_allocate (sheet->corner_button, &allocation);
  gtk_widget_show (sheet->corner_button);
}

void
sheet_size_allocate_column_title_buttons (GtkSheet *sheet)
{
  if (!column_titles_shown (sheet) || !sheet_realized (sheet))
    return;
  gint x = title_width (sheet);
  gint width = gint (sheet->cell_window_width) - x;
  GdkRectangle &area = sheet->column_title_area;
  // The window is moved only when its place or width changed, which spares a request to the
  // display server on each scroll.
  if (area.x != x || area.width != width) {
    area.x = x;
    area.width = width;
    sheet_move_resize (sheet->column_title_window, area.x, area.y, area.width, area.height);
  }
  // With the last column in view there may be bare space after its button, so old pixels there are
  // cleared before the buttons are drawn.
  if (sheet->visible_range.right_column == sheet->last_column)
    gdk_window_clear (sheet->column_title_window);
  if (!gtk_widget_is_drawable (GTK_WIDGET (sheet)))
    return;
  // Needs a current visible_range. The -1 in the row position selects a column's title button; the
  // row strip below passes -1 as the column instead.
  for (gint c = sheet->visible_range.left_column; c <= sheet->visible_range.right_column; ++c) {
    sheet_button_settle (sheet, -1, c);
    sheet_button_draw (sheet, -1, c);
  }
}

void
sheet_size_allocate_row_title_buttons (GtkSheet *sheet)
{
  if (!row_titles_shown (sheet) || !sheet_realized (sheet))
    return;
  gint y = title_height (sheet);
  gint height = gint (sheet->cell_window_height) - y;
  GdkRectangle &area = sheet->row_title_area;
  if (area.y != y || area.height != height) {
    area.y = y;
    area.height = height;
    sheet_move_resize (sheet->row_title_window, area.x, area.y, area.width, area.height);
  }
  if (sheet->visible_range.bottom_row == sheet->last_row)
    gdk_window_clear (sheet->row_title_window);
  if (!gtk_widget_is_drawable (GTK_WIDGET (sheet)))
    return;
  gint bottom = std::min (sheet->visible_range.bottom_row, sheet->last_row);
  // Steps from one shown row to the next, so a long run of hidden rows inside the visible range
  // costs no button work.
  for (gint r = sheet_next_shown_row (sheet, sheet->visible_range.top_row); r <= bottom;
       r = sheet_next_shown_row (sheet, r + 1)) {
    sheet_button_settle (sheet, r, -1);
    sheet_button_draw (sheet, r, -1);
  }
}

// ---- Size negotiation -----------------------------------------------------------------

void
sheet_size_request (GtkWidget *widget, GtkRequisition *requisition)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_SHEET (widget));
  kv_return_if_fail (requisition != NULL);
  GtkSheet *sheet = GTK_SHEET (widget);
  // Asks for three columns of 80 pixels and three default rows, plus the title strips; a row title
  // strip of 50 makes the width 240 + 50 = 290.
  requisition->width = 3 * 80;
  requisition->height = 3 * sheet_default_row_height (sheet);
  requisition->width += title_width (sheet);
  requisition->height += title_height (sheet);
  sheet_recompute_visible_range (sheet);
  // Children are asked because GTK 2 expects it before they are allocated. Their answers do not
  // enlarge the sheet's own request.
  for (GList *l = sheet->children; l; l = l->next) {
    auto *child = static_cast<GtkSheetPlacedChild *> (l->data);
    if (child->widget) {
      GtkRequisition r;
      gtk_widget_size_request (child->widget, &r);
    }
  }
}

void
sheet_size_allocate (GtkWidget *widget, GtkAllocation *allocation)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_SHEET (widget));
  kv_return_if_fail (allocation != NULL);
  GtkSheet *sheet = GTK_SHEET (widget);
  widget->allocation = *allocation;
  // The border is taken off both sides: 200 pixels with a border of 5 leave 190. The result is
  // held at 0 or more because it is stored as unsigned below, where a negative size would turn
  // huge.
  gint b = gint (GTK_CONTAINER (widget)->border_width);
  gint w = std::max (allocation->width - 2 * b, 0);
  gint h = std::max (allocation->height - 2 * b, 0);
  if (gtk_widget_get_realized (widget))
    sheet_move_resize (widget->window, gint64 (allocation->x) + b, gint64 (allocation->y) + b, w, h);
  sheet->cell_window_width = guint (w);
  sheet->cell_window_height = guint (h);
  if (gtk_widget_get_realized (widget))
    sheet_move_resize (sheet->cell_window, 0, 0, w, h);

  GdkRectangle &ct = sheet->column_title_area;
  ct.x = title_width (sheet);
  ct.y = 0;
  ct.width = w - ct.x;
  // Moved here explicitly because the button function below compares against column_title_area,
  // which already holds the new values, and would see nothing to move.
  if (gtk_widget_get_realized (widget) && column_titles_shown (sheet))
    sheet_move_resize (sheet->column_title_window, ct.x, ct.y, ct.width, ct.height);
  sheet_size_allocate_column_title_buttons (sheet);

  GdkRectangle &rt = sheet->row_title_area;
  rt.x = 0;
  rt.y = title_height (sheet);
  rt.height = h - rt.y;
  if (gtk_widget_get_realized (widget) && row_titles_shown (sheet))
    sheet_move_resize (sheet->row_title_window, rt.x, rt.y, rt.width, rt.height);
  sheet_size_allocate_row_title_buttons (sheet);

  // The visible range can be found only now that the window sizes are stored. The title buttons
  // are laid out again because the earlier calls used the previous range.
  sheet_recompute_visible_range (sheet);
  sheet_size_allocate_column_title_buttons (sheet);
  sheet_size_allocate_row_title_buttons (sheet);
  sheet_ensure_pixmap (sheet);
  sheet_position_children (sheet);
  sheet_adjust_scrollbars (sheet);
  sheet_size_allocate_corner (sheet);
  sheet_place_editor (sheet);
}

// ---- Queries ----------------------------------------------------------------------------

void
gtk_sheet_get_visible_range (GtkSheet *sheet, GtkSheetRange *range)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  // Hands out the range as last computed, without refreshing it.
  kv_return_if_fail (range != NULL);
  *range = sheet->visible_range;
}

// Takes window coordinates and allows for scrolling. Either result pointer may be NULL, and with a
// valid sheet the answer is TRUE whatever the pixel.
gboolean
gtk_sheet_get_pixel_info (GtkSheet *sheet, gint x, gint y, gint *row, gint *column)
{
  kv_return_val_if_fail (sheet != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_SHEET (sheet), FALSE);
  gint r = sheet_row_from_ypixel (sheet, y);
  gint c = sheet_column_from_xpixel (sheet, x);
  if (row)
    *row = r;
  if (column)
    *column = c;
  return TRUE;
}

gboolean
gtk_sheet_get_cell_area (GtkSheet *sheet, gint row, gint column, GdkRectangle *area)
{
  kv_return_val_if_fail (sheet != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_SHEET (sheet), FALSE);
  kv_return_val_if_fail (area != NULL, FALSE);
  // An index of -1 is allowed and stands for the title strip; two of them describe the corner.
  if (row > sheet->last_row || column > sheet->last_column || row < -1 || column < -1)
    return FALSE;
  sheet_update_positions (sheet);
  // The area is relative to the first pixel after the title strips, so a cell scrolled off to the
  // left has a negative x. With left_x 130, a title width of 50 and x_offset -80, x is 0.
  area->x = column == -1 ? 0
                         : clamp_int (gint64 (sheet->x_offset) + sheet->columns[column].left_x -
                                      title_width (sheet));
  area->y = row == -1 ? 0
                      : clamp_int (gint64 (sheet->y_offset) + sheet->rows[row].top_y -
                                   title_height (sheet));
  // Reports the stored size, also for a hidden column or row, and the strip's own size for -1.
  area->width = column == -1 ? sheet->row_title_area.width : sheet->columns[column].width;
  area->height = row == -1 ? sheet->column_title_area.height : sheet->rows[row].height;
  return TRUE;
}
