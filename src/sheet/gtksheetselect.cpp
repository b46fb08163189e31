// GtkSheet selection: selection modes, row, column and block selections, moving the
// active cell through "traverse", extending a selection and removing its drawing.
#include "sheet/sheetprivate.h"

#include "sheet/sheetselection.h"

#include <algorithm>

namespace {

namespace sel = kv::selection;

bool
intersect (const GtkSheetRange &a, const GtkSheetRange &b, GtkSheetRange *out)
{
  *out = {std::max (a.top_row, b.top_row), std::max (a.left_column, b.left_column),
          std::min (a.bottom_row, b.bottom_row), std::min (a.right_column, b.right_column)};
  return out->top_row <= out->bottom_row && out->left_column <= out->right_column;
}

// Title buttons of [from, to] on one axis pressed or released. Only those on screen:
// a selection of a million rows must not walk a million records; buttons that scroll
// into view are put right when their strip is laid out.
void
press_buttons (GtkSheet *sheet, bool rows, gint from, gint to, bool pressed)
{
  const GtkSheetRange &v = sheet->visible_range;
  gint first = std::max ({from, 0, rows ? v.top_row : v.left_column});
  gint last = std::min ({to, rows ? sheet->last_row : sheet->last_column,
                         rows ? v.bottom_row : v.right_column});
  for (gint i = rows ? sheet_next_shown_row (sheet, first) : first; i <= last;
       i = rows ? sheet_next_shown_row (sheet, i + 1) : i + 1)
    sheet_button_set_pressed (sheet, rows ? i : -1, rows ? -1 : i, pressed);
}

// Releases what leaves the selection on one axis and presses the new part.
void
follow_buttons (GtkSheet *sheet, bool rows, gint old0, gint old1, gint new0, gint new1)
{
  press_buttons (sheet, rows, old0, std::min (old1, new0 - 1), false);
  press_buttons (sheet, rows, std::max (old0, new1 + 1), old1, false);
  press_buttons (sheet, rows, new0, new1, true);
}

// Replaces the drawn selection: the old block comes back from the pixmap (its margins
// with it), then the new one is inverted and outlined. The pixmap is the truth, so no
// inversion can be left behind by a missed step.
void
change_selection (GtkSheet *sheet, const GtkSheetRange &range)
{
  GtkSheetRange old_visible;
  bool drawn = gtk_widget_is_drawable (GTK_WIDGET (sheet)) && sheet->cell_window;
  if (drawn && sheet_range_isvisible (sheet, sheet->selected_range) &&
      intersect (sheet->selected_range, sheet->visible_range, &old_visible))
    sheet_draw_backing_pixmap (sheet, old_visible);
  sheet->selected_range = range;
  if (drawn && sheet_range_isvisible (sheet, range))
    sheet_draw_selection (sheet, range);
}

// Leaves the normal state for a selection: the editor goes, or the old selection's
// drawing. A refused deactivation does not keep a row, column or block from being
// selected: the editor stays inert while the state is not normal.
void
leave_current (GtkSheet *sheet)
{
  if (sheet->state == GTK_SHEET_STATE_NORMAL)
    sheet_deactivate_cell (sheet);
  else
    sheet_unselect (sheet, nullptr);
}

void
emit_range (GtkSheet *sheet, guint signal, const GtkSheetRange &range)
{
  GtkSheetRange copy = range; // handlers may change the sheet's own fields
  g_signal_emit (sheet, sheet_signals[signal], 0, &copy);
}

} // namespace

void
sheet_unselect (GtkSheet *sheet, const GtkSheetRange *range)
{
  kv_return_if_fail (GTK_WIDGET_REALIZED(GTK_WIDGET(sheet)));
  sheet_unselect_drawing (sheet, range ? *range : sheet->selected_range);
}

void
sheet_select_range_internal (GtkSheet *sheet, const GtkSheetRange *range)
{
  GtkSheetRange r = range ? *range : sheet->selected_range;
  if (r.top_row < 0 || r.left_column < 0 || r.bottom_row < 0 || r.right_column < 0)
    return;
  const GtkSheetRange old = sheet->selected_range;
  if (sheet->state == GTK_SHEET_STATE_COLUMNS || sheet->state == GTK_SHEET_STATE_RANGE)
    follow_buttons (sheet, false, old.left_column, old.right_column, r.left_column,
                    r.right_column);
  if (sheet->state == GTK_SHEET_STATE_ROWS || sheet->state == GTK_SHEET_STATE_RANGE)
    follow_buttons (sheet, true, old.top_row, old.bottom_row, r.top_row, r.bottom_row);
  if (sel::same (r, old)) {
    GtkSheetRange shown;
    if (sheet_realized (sheet) && sheet_range_isvisible (sheet, r) &&
        intersect (r, sheet->visible_range, &shown)) {
      sheet_draw_backing_pixmap (sheet, shown);
      sheet_draw_selection (sheet, r);
    }
  } else {
    change_selection (sheet, r);
  }
  emit_range (sheet, SHEET_SELECT_RANGE, r);
}

void
sheet_click_cell (GtkSheet *sheet, gint row, gint column, gboolean *proceed)
{
  *proceed = TRUE;
  if (row > sheet->last_row || column > sheet->last_column)
    return;
  if (row >= 0 && column >= 0 &&
      (!sheet->rows[row].is_visible || !sheet->columns[column].is_visible))
    return;
  *proceed = kv::signal_emit_veto (sheet, sheet_signals[SHEET_TRAVERSE], sheet->active_cell.row,
                                   sheet->active_cell.column, &row, &column);
  // A handler may have rewritten the target: read it as a caller's index again.
  if (*proceed && (row > sheet->last_row || column > sheet->last_column || row < -1 || column < -1))
    *proceed = FALSE;
  if (!*proceed) {
    if (sheet->state != GTK_SHEET_STATE_NORMAL)
      sheet_activate_cell (sheet, sheet->active_cell.row, sheet->active_cell.column);
    return;
  }
  bool autoscroll = (sheet->flags & GTK_SHEET_FLAG_AUTOSCROLL) != 0;
  if (row == -1 && column >= 0) {
    if (autoscroll)
      sheet_move_query (sheet, -1, column);
    gtk_sheet_select_column (sheet, column);
    return;
  }
  if (column == -1 && row >= 0) {
    if (autoscroll)
      sheet_move_query (sheet, row, -1);
    gtk_sheet_select_row (sheet, row);
    return;
  }
  if (row == -1 && column == -1) {
    sheet->state = GTK_SHEET_STATE_RANGE;
    sheet->selected_range = {0, 0, sheet->last_row, sheet->last_column};
    sheet->active_cell = {0, 0};
    gtk_sheet_select_range (sheet, nullptr);
    return;
  }
  if (row < 0 || column < 0) {
    sheet_activate_cell (sheet, sheet->active_cell.row, sheet->active_cell.column);
    return;
  }
  if (sheet->state == GTK_SHEET_STATE_NORMAL) {
    // The editor stays bound to the cell it edits until deactivation succeeds: moving
    // on without it would write that editor's text into the new cell.
    if (sheet_realized (sheet) && row_ok (sheet, sheet->active_cell.row) &&
        column_ok (sheet, sheet->active_cell.column) && !sheet_deactivate_cell (sheet)) {
      *proceed = FALSE;
      return;
    }
  } else {
    sheet->state = GTK_SHEET_STATE_NORMAL;
    sheet_unselect (sheet, nullptr);
  }
  // The gesture starts before the scroll: its redraw must not bring the editor back.
  sheet->flags |= GTK_SHEET_FLAG_IN_SELECTION;
  if (autoscroll)
    sheet_move_query (sheet, row, column);
  sheet->active_cell = {row, column};
  sheet->selection_anchor = {row, column};
  sheet->selected_range = {row, column, row, column};
  sheet->state = GTK_SHEET_STATE_NORMAL;
  sheet_draw_active_cell (sheet);
}

void
sheet_extend_selection (GtkSheet *sheet, gint row, gint column)
{
  if (sheet_single_selection (sheet) || !row_ok (sheet, row) || !column_ok (sheet, column))
    return;
  // Whole rows (columns) reach across the sheet: compare the far corner they lead to,
  // so a pointer resting on a row title does not turn the rows into a block.
  if (sheet->state == GTK_SHEET_STATE_ROWS)
    column = sheet->last_column;
  if (sheet->state == GTK_SHEET_STATE_COLUMNS)
    row = sheet->last_row;
  if (row == sheet->selection_anchor.row && column == sheet->selection_anchor.column)
    return;
  sheet_move_query (sheet, row, column);
  gtk_widget_grab_focus (GTK_WIDGET (sheet));
  if (sheet->flags & GTK_SHEET_FLAG_IN_RANGE_MOVE)
    return;
  bool was_normal = sheet->state == GTK_SHEET_STATE_NORMAL;
  if (was_normal) {
    sheet->state = GTK_SHEET_STATE_RANGE;
    const GtkSheetPosition a = sheet->active_cell;
    if (row_ok (sheet, a.row) && column_ok (sheet, a.column)) {
      sheet->selected_range = {a.row, a.column, a.row, a.column};
      if (sheet_realized (sheet)) {
        sheet_draw_backing_pixmap (sheet, sheet->selected_range);
        sheet_draw_selection (sheet, sheet->selected_range);
      }
    }
  }
  sheet->state = GTK_SHEET_STATE_RANGE;
  sheet->selection_anchor = {row, column};
  GtkSheetPosition a = sheet->active_cell;
  a.row = std::clamp (a.row, 0, sheet->last_row);
  a.column = std::clamp (a.column, 0, sheet->last_column);
  GtkSheetRange r = sel::block (a, sheet->selection_anchor);
  if (was_normal || !sel::same (r, sheet->selected_range))
    sheet_select_range_internal (sheet, &r);
}

// ---- Public calls ------------------------------------------------------------------

void
gtk_sheet_set_selection_mode (GtkSheet *sheet, GtkSelectionMode mode)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  kv_return_if_fail_enum (mode, GTK_SELECTION_NONE, GTK_SELECTION_MULTIPLE);
  if (sheet_realized (sheet))
    sheet_unselect (sheet, nullptr);
  sheet->selection_mode = mode;
}

GtkSheetState
gtk_sheet_get_state (GtkSheet *sheet)
{
  kv_return_val_if_fail (sheet != NULL, GTK_SHEET_STATE_NORMAL);
  kv_return_val_if_fail (GTK_IS_SHEET (sheet), GTK_SHEET_STATE_NORMAL);
  return sheet->state;
}

GtkStateType
gtk_sheet_cell_get_state (GtkSheet *sheet, gint row, gint column)
{
  kv_return_val_if_fail (sheet != NULL, GTK_STATE_NORMAL);
  kv_return_val_if_fail (GTK_IS_SHEET (sheet), GTK_STATE_NORMAL);
  if (!row_ok (sheet, row) || !column_ok (sheet, column))
    return GTK_STATE_NORMAL;
  return sel::cell_selected (sheet->state, sheet->selected_range, row, column) ? GTK_STATE_SELECTED
                                                                              : GTK_STATE_NORMAL;
}

void
gtk_sheet_select_row (GtkSheet *sheet, gint row)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (!row_ok (sheet, row))
    return;
  leave_current (sheet);
  sheet->state = GTK_SHEET_STATE_ROWS;
  sheet->selected_range = {row, 0, row, sheet->last_column};
  sheet->active_cell = {row, 0};
  // Shift and a key grow the rows from here.
  sheet->selection_anchor = {row, sheet->last_column};
  g_signal_emit (sheet, sheet_signals[SHEET_SELECT_ROW], 0, row);
  sheet_select_range_internal (sheet, nullptr);
}

void
gtk_sheet_select_column (GtkSheet *sheet, gint column)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (!column_ok (sheet, column))
    return;
  leave_current (sheet);
  sheet->state = GTK_SHEET_STATE_COLUMNS;
  sheet->selected_range = {0, column, sheet->last_row, column};
  sheet->active_cell = {0, column};
  sheet->selection_anchor = {sheet->last_row, column};
  g_signal_emit (sheet, sheet_signals[SHEET_SELECT_COLUMN], 0, column);
  sheet_select_range_internal (sheet, nullptr);
}

void
gtk_sheet_select_range (GtkSheet *sheet, const GtkSheetRange *range)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  GtkSheetRange r;
  // Reversed corners are put in order and bounds past the sheet cut, never indexed.
  if (!sel::normalise (range ? *range : sheet->selected_range, sheet->last_row,
                       sheet->last_column, &r))
    return;
  leave_current (sheet);
  sheet->selected_range = r;
  sheet->active_cell = {r.top_row, r.left_column};
  sheet->selection_anchor = {r.bottom_row, r.right_column};
  sheet->state = GTK_SHEET_STATE_RANGE;
  sheet_select_range_internal (sheet, nullptr);
}

void
gtk_sheet_unselect_range (GtkSheet *sheet)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (sheet->state == GTK_SHEET_STATE_NORMAL)
    return; // nothing selected beyond the active cell, which stays as it is
  sheet_unselect (sheet, nullptr);
  sheet->state = GTK_SHEET_STATE_NORMAL;
  sheet_activate_cell (sheet, sheet->active_cell.row, sheet->active_cell.column);
}
