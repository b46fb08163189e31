// GtkSheet keyboard: moving the active cell and growing the selection with keys. The
// editor offers every key to the sheet first; keys the editor then declines travel on
// to the sheet again, and those are not handled twice.
#include "sheet/sheetprivate.h"
#include "sheet/sheetselection.h"

#include <gdk/gdkkeysyms.h>

namespace {

namespace sel = kv::selection;

gint
row_step (GtkSheet *s, gint from, gint dir, gint count)
{
  return sel::step (from, dir, count, s->last_row, [s] (gint i) { return s->rows[i].is_visible; });
}

gint
column_step (GtkSheet *s, gint from, gint dir, gint count)
{
  return sel::step (from, dir, count, s->last_column,
                    [s] (gint i) { return s->columns[i].is_visible; });
}

// The editor, or a widget inside it, holds the keyboard focus of our toplevel.
bool
editor_has_focus (GtkSheet *sheet)
{
  GtkWidget *top = gtk_widget_get_toplevel (GTK_WIDGET (sheet));
  if (!GTK_IS_WINDOW (top) || !sheet->sheet_entry)
    return false;
  GtkWidget *focus = gtk_window_get_focus (GTK_WINDOW (top));
  return focus && (focus == sheet->sheet_entry || gtk_widget_is_ancestor (focus, sheet->sheet_entry));
}

bool
entry_empty (GtkSheet *sheet)
{
  GtkWidget *entry = sheet->sheet_entry ? gtk_sheet_get_entry (sheet) : nullptr;
  const gchar *text = entry ? gtk_entry_get_text (GTK_ENTRY (entry)) : nullptr;
  return !text || !*text;
}

// Clicks the target and makes it the edited cell.
gboolean
move_to (GtkSheet *sheet, gint row, gint column)
{
  gboolean proceed;
  sheet_click_cell (sheet, row, column, &proceed);
  sheet_activate_cell (sheet, sheet->active_cell.row, sheet->active_cell.column);
  return TRUE;
}

// Shift and a direction key: the far corner moves, the active cell stays.
gboolean
extend_by (GtkSheet *sheet, gint d_row, gint d_column, gint count)
{
  if (sheet->state == GTK_SHEET_STATE_NORMAL) {
    gboolean proceed;
    sheet_click_cell (sheet, sheet->active_cell.row, sheet->active_cell.column, &proceed);
    if (!proceed)
      return TRUE;
  }
  GtkSheetPosition a = sheet->selection_anchor;
  a.row = std::clamp (a.row, 0, sheet->last_row);
  a.column = std::clamp (a.column, 0, sheet->last_column);
  if (d_row)
    a.row = row_step (sheet, a.row, d_row, count);
  if (d_column)
    a.column = column_step (sheet, a.column, d_column, count);
  sheet_extend_selection (sheet, a.row, a.column);
  return TRUE;
}

} // namespace

gboolean
sheet_key_press (GtkWidget *widget, GdkEventKey *key)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_SHEET (widget), FALSE);
  kv_return_val_if_fail (key != NULL, FALSE);
  GtkSheet *sheet = GTK_SHEET (widget);
  // While the editor has the focus every key is offered to us first; one that reaches
  // us otherwise travelled up from the editor after both had declined it.
  bool offered = sheet_private (sheet)->editor_forwarding;
  if (!offered && editor_has_focus (sheet))
    return FALSE;
  GtkWidget *entry = sheet->sheet_entry ? gtk_sheet_get_entry (sheet) : nullptr;

  guint k = key->keyval;
  if ((key->state & GDK_CONTROL_MASK) || k == GDK_Control_L || k == GDK_Control_R)
    return FALSE;
  bool shift_key = k == GDK_Shift_L || k == GDK_Shift_R;
  bool extending = (key->state & GDK_SHIFT_MASK) || shift_key;

  const GtkSheetState state = sheet->state;
  const bool in_selection = (sheet->flags & GTK_SHEET_FLAG_IN_SELECTION) != 0;
  sheet->flags &= ~GTK_SHEET_FLAG_IN_SELECTION;

  const GtkSheetRange &v = sheet->visible_range;
  const gint page = std::max (v.bottom_row - v.top_row + 1, 1);
  gint row = sheet->active_cell.row, column = sheet->active_cell.column;
  const bool rows = state == GTK_SHEET_STATE_ROWS, columns = state == GTK_SHEET_STATE_COLUMNS;
  // Without an active cell, keys start from the first visible one.
  if (!row_ok (sheet, row) || !column_ok (sheet, column)) {
    row = v.top_row;
    column = v.left_column;
  }

  switch (k) {
  case GDK_Return:
  case GDK_KP_Enter:
    if (state == GTK_SHEET_STATE_NORMAL && offered)
      g_signal_stop_emission_by_name (entry, "key_press_event");
    if (columns)
      row = v.top_row - 1;
    if (rows)
      column = v.left_column;
    if (row < sheet->last_row)
      row = row_step (sheet, row, 1, 1);
    return move_to (sheet, row, column);
  case GDK_Tab:
    if (rows)
      column = v.left_column - 1;
    if (columns)
      row = v.top_row;
    if (column < sheet->last_column)
      column = column_step (sheet, column, 1, 1);
    return move_to (sheet, row, column);
  case GDK_ISO_Left_Tab:
    if (rows)
      column = v.left_column;
    if (columns)
      row = v.top_row;
    if (column > 0)
      column = column_step (sheet, column, -1, 1);
    return move_to (sheet, row, column);
  case GDK_Up:
  case GDK_Page_Up: {
    gint n = k == GDK_Up ? 1 : page;
    if (extending)
      return extend_by (sheet, -1, 0, n);
    if (columns)
      row = v.top_row;
    if (rows)
      column = v.left_column;
    return move_to (sheet, row_step (sheet, row, -1, n), column);
  }
  case GDK_Down:
  case GDK_Page_Down: {
    gint n = k == GDK_Down ? 1 : page;
    if (extending)
      return extend_by (sheet, 1, 0, n);
    if (row < sheet->last_row) {
      if (columns)
        row = v.top_row - 1;
      if (rows)
        column = v.left_column;
      row = row_step (sheet, row, 1, n);
    }
    return move_to (sheet, row, column);
  }
  case GDK_Right:
    if (extending)
      return extend_by (sheet, 0, 1, 1);
    if (column >= sheet->last_column) {
      sheet_activate_cell (sheet, sheet->active_cell.row, sheet->active_cell.column);
      return TRUE;
    }
    if (!entry_empty (sheet))
      return FALSE; // the editor moves its text cursor
    column = rows ? v.left_column : column_step (sheet, column, 1, 1);
    if (columns)
      row = v.top_row;
    return move_to (sheet, row, column);
  case GDK_Left:
    if (extending)
      return extend_by (sheet, 0, -1, 1);
    if (!entry_empty (sheet))
      return FALSE;
    if (rows)
      column = v.left_column;
    if (columns)
      row = v.top_row;
    return move_to (sheet, row, column_step (sheet, column, -1, 1));
  case GDK_Home:
    return move_to (sheet,
                    sel::first_shown (0, 1, sheet->last_row,
                                      [sheet] (gint i) { return sheet->rows[i].is_visible; }),
                    column);
  case GDK_End:
    return move_to (sheet,
                    sel::first_shown (sheet->last_row, -1, sheet->last_row,
                                      [sheet] (gint i) { return sheet->rows[i].is_visible; }),
                    column);
  default:
    break;
  }

  if (in_selection)
    sheet->flags |= GTK_SHEET_FLAG_IN_SELECTION;
  // Only Shift itself is swallowed: a shifted character is typed into the cell.
  if (shift_key)
    return TRUE;
  if (rows)
    sheet->active_cell.column = v.left_column;
  if (columns)
    sheet->active_cell.row = v.top_row;
  return FALSE;
}
