// Plain versions of the drawing and active-cell operations (see sheetpending.h).
#include "sheet/sheetpending.h"

// A weak definition gives way at link time to an ordinary one of the same name, without a
// duplicate symbol error.
#define KV_PENDING __attribute__ ((weak))

KV_PENDING void
sheet_draw_backing_pixmap (GtkSheet *sheet, GtkSheetRange range)
{
  sheet_range_draw (sheet, &range);
}

// These do nothing, so callers can invoke them unconditionally.
KV_PENDING void sheet_draw_selection (GtkSheet *, GtkSheetRange) {}
KV_PENDING void sheet_selection_outline (GtkSheet *, GtkSheetRange) {}
KV_PENDING void sheet_draw_corners (GtkSheet *, GtkSheetRange) {}
KV_PENDING void sheet_draw_active_cell (GtkSheet *) {}
KV_PENDING void sheet_draw_xor_vline (GtkSheet *) {}
KV_PENDING void sheet_draw_xor_hline (GtkSheet *) {}
KV_PENDING void sheet_draw_xor_rectangle (GtkSheet *, GtkSheetRange) {}

// A negative row picks a column title button, a negative column a row title button. Invalid
// indices are ignored, and an unchanged state causes no redraw.
KV_PENDING void
sheet_button_set_pressed (GtkSheet *sheet, gint row, gint column, bool pressed)
{
  GtkSheetTitleButton *b = nullptr;
  if (row < 0 && column_ok (sheet, column))
    b = &sheet->columns[column].button;
  else if (column < 0 && row_ok (sheet, row))
    b = &sheet->rows[row].button;
  if (!b)
    return;
  GtkStateType state = pressed ? GTK_STATE_ACTIVE : GTK_STATE_NORMAL;
  if (b->state != state) {
    b->state = state;
    sheet_button_draw (sheet, row, column);
  }
}

KV_PENDING gboolean
sheet_activate_cell (GtkSheet *sheet, gint row, gint column)
{
  if (!row_ok (sheet, row) || !column_ok (sheet, column))
    return FALSE;
  // Any other selection is dropped first, so the fields set below describe just this cell.
  if (sheet->state != GTK_SHEET_STATE_NORMAL) {
    sheet->state = GTK_SHEET_STATE_NORMAL;
    sheet_unselect (sheet, nullptr);
  }
  sheet->selected_range = {row, column, row, column};
  sheet->active_cell = {row, column};
  sheet->selection_anchor = {row, column};
  sheet_button_set_pressed (sheet, row, -1, true);
  sheet_button_set_pressed (sheet, -1, column, true);
  sheet->flags &= ~GTK_SHEET_FLAG_IN_SELECTION;
  // The handler's answer is not used: the cell is already active by now.
  kv::signal_emit_veto (sheet, sheet_signals[SHEET_ACTIVATE], row, column);
  return TRUE;
}

KV_PENDING gboolean
sheet_deactivate_cell (GtkSheet *sheet)
{
  if (!sheet_realized (sheet) || sheet->state != GTK_SHEET_STATE_NORMAL)
    return FALSE;
  // Asked before anything is changed, so a handler that refuses leaves the cell active and its
  // buttons pressed.
  if (!kv::signal_emit_veto (sheet, sheet_signals[SHEET_DEACTIVATE], sheet->active_cell.row,
                             sheet->active_cell.column))
    return FALSE;
  // There may be no active cell, in which case its index is -1 and no button is released.
  if (row_ok (sheet, sheet->active_cell.row))
    sheet_button_set_pressed (sheet, sheet->active_cell.row, -1, false);
  if (column_ok (sheet, sheet->active_cell.column))
    sheet_button_set_pressed (sheet, -1, sheet->active_cell.column, false);
  sheet->active_cell = {-1, -1};
  return TRUE;
}
