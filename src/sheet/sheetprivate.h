// What the sheet's source files share and callers never see.
#pragma once

#include <korvane/gtksheet.h>

#include "frame/kvframe.h"
#include "sheet/sheetstore.h"

enum {
  SHEET_SET_SCROLL_ADJUSTMENTS,
  SHEET_SELECT_ROW,
  SHEET_SELECT_COLUMN,
  SHEET_SELECT_RANGE,
  SHEET_CLIP_RANGE,
  SHEET_RESIZE_RANGE,
  SHEET_MOVE_RANGE,
  SHEET_TRAVERSE,
  SHEET_DEACTIVATE,
  SHEET_ACTIVATE,
  SHEET_SET_CELL,
  SHEET_CLEAR_CELL,
  SHEET_CHANGED,
  SHEET_NEW_COLUMN_WIDTH,
  SHEET_NEW_ROW_HEIGHT,
  SHEET_LAST_SIGNAL
};

extern guint sheet_signals[SHEET_LAST_SIGNAL];
extern gpointer sheet_parent_class;

struct SheetPrivate {
  kv::SheetStore store;
};

SheetPrivate *sheet_private (GtkSheet *sheet);
inline kv::SheetStore &
sheet_store (GtkSheet *sheet)
{
  return sheet_private (sheet)->store;
}

inline bool row_ok (const GtkSheet *s, gint row) { return row >= 0 && row <= s->last_row; }
inline bool column_ok (const GtkSheet *s, gint column) { return column >= 0 && column <= s->last_column; }
inline bool sheet_frozen (const GtkSheet *s) { return (s->flags & GTK_SHEET_FLAG_FROZEN) != 0; }
inline bool
column_titles_shown (const GtkSheet *s)
{
  return (s->flags & GTK_SHEET_FLAG_COLUMN_TITLES_SHOWN) != 0;
}
inline bool
row_titles_shown (const GtkSheet *s)
{
  return (s->flags & GTK_SHEET_FLAG_ROW_TITLES_SHOWN) != 0;
}
// Height of the column-title strip and width of the row-title strip when shown, else 0.
inline gint title_height (const GtkSheet *s) { return column_titles_shown (s) ? s->column_title_area.height : 0; }
inline gint title_width (const GtkSheet *s) { return row_titles_shown (s) ? s->row_title_area.width : 0; }
inline bool sheet_realized (GtkSheet *s) { return gtk_widget_get_realized (GTK_WIDGET (s)); }

// Font ascent + 2 descents + 8, from the sheet style's font.
gint sheet_default_row_height (GtkSheet *sheet);
GdkFont *sheet_style_font (GtkSheet *sheet);

// ---- Geometry (sheetgeometry.cpp) -----------------------------------------
// Brings row and column positions up to date (deferred while frozen).
void sheet_update_positions (GtkSheet *sheet);
// Positions are stale from these indices on; recomputed at once unless frozen.
void sheet_rows_changed (GtkSheet *sheet, gint row);
void sheet_columns_changed (GtkSheet *sheet, gint column);
// Window coordinates to row and column.
gint sheet_row_from_ypixel (GtkSheet *sheet, gint y);
gint sheet_column_from_xpixel (GtkSheet *sheet, gint x);
void sheet_recompute_visible_range (GtkSheet *sheet);
gboolean sheet_range_isvisible (GtkSheet *sheet, GtkSheetRange range);
gboolean sheet_cell_isvisible (GtkSheet *sheet, gint row, gint column);
void sheet_adjust_scrollbars (GtkSheet *sheet);
// Scrolls (row, column) into view; true when the sheet moved.
gboolean sheet_move_query (GtkSheet *sheet, gint row, gint column);
void sheet_size_allocate_corner (GtkSheet *sheet);
void sheet_size_allocate_column_title_buttons (GtkSheet *sheet);
void sheet_size_allocate_row_title_buttons (GtkSheet *sheet);
void sheet_size_request (GtkWidget *widget, GtkRequisition *requisition);
void sheet_size_allocate (GtkWidget *widget, GtkAllocation *allocation);
void sheet_set_scroll_adjustments (GtkSheet *sheet, GtkAdjustment *hadjustment,
                                   GtkAdjustment *vadjustment);
// Disconnects and drops both adjustments.
void sheet_release_adjustments (GtkSheet *sheet);
// Emits "value_changed" on an adjustment that may be null.
void sheet_emit_value_changed (GtkAdjustment *adjustment);

// ---- Windows and display hooks (sheetwindows.cpp) --------------------------
void sheet_realize (GtkWidget *widget);
void sheet_unrealize (GtkWidget *widget);
void sheet_map (GtkWidget *widget);
void sheet_unmap (GtkWidget *widget);
void sheet_style_set (GtkWidget *widget, GtkStyle *previous);
gboolean sheet_expose (GtkWidget *widget, GdkEventExpose *event);
void sheet_forall (GtkContainer *container, gboolean include_internals, GtkCallback callback,
                   gpointer data);
void sheet_remove (GtkContainer *container, GtkWidget *widget);
// Redraws the cells of a range (null: the visible range) once visible and mapped.
void sheet_range_draw (GtkSheet *sheet, const GtkSheetRange *range);
// Repaints one title button: (row, -1) or (-1, column).
void sheet_button_draw (GtkSheet *sheet, gint row, gint column);
void sheet_ensure_pixmap (GtkSheet *sheet);
// Places the editor over the active cell, and the child widgets in their cells.
void sheet_place_editor (GtkSheet *sheet);
void sheet_position_children (GtkSheet *sheet);
// The editor's own window, or the one the sheet made for it.
GdkWindow *sheet_editor_window (GtkSheet *sheet);
