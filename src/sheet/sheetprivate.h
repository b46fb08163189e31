// What the sheet's source files share and callers never see.
#pragma once

#include <korvane/gtksheet.h>

#include "frame/kvenum.h"
#include "frame/kvframe.h"
#include "sheet/sheetattr.h"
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
  // Offsets at which the whole visible range was last painted into the backing
  // pixmap; a scroll then moves the pixmap and paints only the new strip.
  bool painted = false;
  gint painted_x_offset = 0;
  gint painted_y_offset = 0;
  // The write-through handler on the entry's "changed", connected at most once.
  GtkWidget *write_through_entry = nullptr;
  gulong write_through = 0;
  // True while the editor offers one of its key presses to the sheet.
  bool editor_forwarding = false;

  GdkWindow *cursor_window = nullptr; // where current_cursor was last set
  gint pointer_x = 0, pointer_y = 0;  // last pointer position a press or motion reported
  bool pointer_sent = false;          // ... by an event sent by a client, not the server
  gint border_drag_start = 0;         // size of the dragged row or column before the drag

  // The attribute defaults, worked out once per style and per realized state (a fill
  // asks for them with every cell).
  kv::AttrDefaults defaults{};
  GtkStyle *defaults_style = nullptr;
  bool defaults_realized = false;
  bool defaults_known = false;
  // The shared record a cell without one gets from gtk_sheet_set_cell, per justification,
  // with one reference of its own; made from the defaults above and dropped with them.
  GtkSheetAttributes *justified_defaults[4] = {};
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
// A cell with a non-empty text: what blocks spilling texts and the editor's growth.
inline bool
sheet_cell_has_text (GtkSheet *s, gint row, gint column)
{
  GtkSheetCellRecord *cell = sheet_store (s).cell (row, column);
  return cell && cell->text && cell->text[0];
}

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
// The first row at or after `row` that takes room on screen, or one past the last; loops
// over the rows on screen step with it past hidden ones.
inline gint sheet_next_shown_row (GtkSheet *sheet, gint row) { return sheet_store (sheet).next_shown_row (row); }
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
// After a re-layout of the rows (vertical) or columns: forces the adjustment's
// "value_changed", whose handler redraws; without the adjustment, redraws here.
void sheet_relayout (GtkSheet *sheet, bool vertical);

// True when the selection mode forbids extending a selection. The field is public: read as an int.
inline bool
sheet_single_selection (GtkSheet *sheet)
{
  const int mode = kv::enum_int (sheet->selection_mode);
  return mode == GTK_SELECTION_SINGLE || mode == GTK_SELECTION_NONE;
}

// ---- What reaches X -----------------------------------------------------------
// Coordinates are 16-bit on the wire: clamp before they wrap.
inline gint
sheet_clamp16 (gint64 v)
{
  return gint (v < -32767 ? -32767 : v > 32767 ? 32767 : v);
}
// Window and pixmap sizes: 1..32767.
inline gint
sheet_window_size (gint64 v)
{
  return gint (v < 1 ? 1 : v > 32767 ? 32767 : v);
}
// Moves and resizes a window within what X accepts.
void sheet_move_resize (GdkWindow *window, gint64 x, gint64 y, gint64 width, gint64 height);
// A colour an application handed in, with the pixel of its red, green and blue in the
// sheet's colour map: stored colours may carry any pixel, also none at all.
GdkColor sheet_pixel_color (GtkSheet *sheet, const GdkColor &color);
inline void
sheet_gc_set_foreground (GtkSheet *sheet, GdkGC *gc, const GdkColor &color)
{
  GdkColor c = sheet_pixel_color (sheet, color);
  gdk_gc_set_foreground (gc, &c);
}

// ---- Windows and display hooks (sheetwindows.cpp) --------------------------
// A child window of `parent` with the widget's visual and colormap, the widget as its
// user data, and the cursor if one is given.
GdkWindow *sheet_new_window (GdkWindow *parent, GtkWidget *widget, GdkRectangle area,
                             gint event_mask, GdkCursor *cursor);
// Clears the user data, destroys the window and the field.
void sheet_destroy_window (GdkWindow **window);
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
// Redraws after a scroll: moves the pixmap when only the rows moved a little.
void sheet_scroll_draw (GtkSheet *sheet);
// Repaints one title button: (row, -1) or (-1, column).
void sheet_button_draw (GtkSheet *sheet, gint row, gint column);
// A title button's rectangle in its strip's window: (row, -1) or (-1, column), both valid.
GdkRectangle sheet_button_area (GtkSheet *sheet, gint row, gint column);
void sheet_ensure_pixmap (GtkSheet *sheet);
// Places the editor over the active cell (geometry only: a size allocation calls it, and
// must not queue another resize), and the child widgets in their cells.
void sheet_place_editor (GtkSheet *sheet);
void sheet_position_children (GtkSheet *sheet);
// Makes `entry_window` for an editor without a window of its own (when realized).
void sheet_make_entry_window (GtkSheet *sheet);
// The editor's own window, or the one the sheet made for it.
GdkWindow *sheet_editor_window (GtkSheet *sheet);

// Orders a caller's range and clamps it to 0..max_row, 0..max_column; false when
// nothing of it is inside.
bool sheet_normalise_range (const GtkSheetRange &in, gint max_row, gint max_column,
                            GtkSheetRange *out);

// ---- Attributes (gtksheetattr.cpp) ------------------------------------------
kv::AttrDefaults sheet_attr_defaults (GtkSheet *sheet);
GtkJustification sheet_own_justification (GtkSheet *sheet, gint row, gint column);
// Gives a cell its own justification, as gtk_sheet_set_cell stores it: a record equal
// to the defaults is dropped. `priv` is the sheet's own, looked up once by the caller.
void sheet_store_justification (GtkSheet *sheet, SheetPrivate *priv, GtkSheetCellRecord *cell,
                                GtkJustification justification);

// ---- Drawing (gtksheetdraw.cpp) ---------------------------------------------
// Copies a range's area (with the selection's margins) from the pixmap to the window.
void sheet_draw_backing_pixmap (GtkSheet *sheet, GtkSheetRange range);
// Inverts the selected cells inside `range` and outlines the selection.
void sheet_draw_selection (GtkSheet *sheet, GtkSheetRange range);
// Three-pixel inverted frame around a range, with its corner handles.
void sheet_selection_outline (GtkSheet *sheet, GtkSheetRange range);
void sheet_draw_corners (GtkSheet *sheet, GtkSheetRange range);
// Frame around the active cell (the selected range in the normal state).
void sheet_draw_active_cell (GtkSheet *sheet);
// Shows a title button pressed (GTK_STATE_ACTIVE) or released; repaints on change.
void sheet_button_set_pressed (GtkSheet *sheet, gint row, gint column, bool pressed);
// Border-drag feedback at drag_x / drag_y, and range move or resize feedback.
void sheet_draw_xor_vline (GtkSheet *sheet);
void sheet_draw_xor_hline (GtkSheet *sheet);
void sheet_draw_xor_rectangle (GtkSheet *sheet, GtkSheetRange range);
// Removes the selection's inversion over a range and releases its title buttons.
void sheet_unselect_drawing (GtkSheet *sheet, GtkSheetRange range);
// A title button left pressed while off screen is released as it comes into view, when
// it lies outside the selection.
void sheet_button_settle (GtkSheet *sheet, gint row, gint column);
// Cell state as the selection drawing sees it.
bool sheet_cell_selected (GtkSheet *sheet, gint row, gint column);
// The window rectangle of a cell (hidden rows are zero-height), cut to X's coordinates.
GdkRectangle sheet_cell_rectangle (GtkSheet *sheet, gint row, gint column);

// ---- Active cell and editor (gtksheetedit.cpp) ------------------------------
void sheet_create_editor (GtkSheet *sheet);
// Drops the editor (and the window made for it) at destroy.
void sheet_destroy_editor (GtkSheet *sheet);
gboolean sheet_activate_cell (GtkSheet *sheet, gint row, gint column);
gboolean sheet_deactivate_cell (GtkSheet *sheet);
void sheet_hide_active_cell (GtkSheet *sheet);
void sheet_show_active_cell (GtkSheet *sheet);

// ---- Selection and interaction (gtksheetselect.cpp, gtksheetkeys.cpp, gtksheetpointer.cpp)
// Moves the active cell to (row, column) through "traverse"; -1 names a title button,
// (-1, -1) the corner. `*proceed` becomes false when the move was refused.
void sheet_click_cell (GtkSheet *sheet, gint row, gint column, gboolean *proceed);
// Grows the selection from the active cell to (row, column), scrolling it into view.
void sheet_extend_selection (GtkSheet *sheet, gint row, gint column);
// Presses the title buttons of a new selection, redraws it and emits "select_range".
void sheet_select_range_internal (GtkSheet *sheet, const GtkSheetRange *range);
// Removes the selection's drawing (null: selected_range) and releases its title
// buttons; `state` is left alone.
void sheet_unselect (GtkSheet *sheet, const GtkSheetRange *range);
gboolean sheet_key_press (GtkWidget *widget, GdkEventKey *event);
gboolean sheet_button_press (GtkWidget *widget, GdkEventButton *event);
gboolean sheet_button_release (GtkWidget *widget, GdkEventButton *event);
gboolean sheet_motion (GtkWidget *widget, GdkEventMotion *event);
// The pointer came into one of the sheet's windows: its cursor, as motion there sets it.
gboolean sheet_enter (GtkWidget *widget, GdkEventCrossing *event);
gboolean sheet_grab_broken (GtkWidget *widget, GdkEventGrabBroken *event);
// Removes the drag and clip timers and ends a gesture (unrealize, destroy).
void sheet_stop_timers (GtkSheet *sheet);

// ---- Children (gtksheetchildren.cpp) ----------------------------------------------
// Creates the window of a window-less child and realizes it (sheet realized).
void sheet_realize_child (GtkSheet *sheet, GtkSheetPlacedChild *child);
// Places a title-button child inside its button's rectangle (title window coordinates).
void sheet_place_button_child (GtkSheet *sheet, GtkSheetPlacedChild *child, GdkRectangle area,
                               GtkStateType state);
// What a title button needs for its child: the child's requisition plus the corner
// button style's thickness; 0, 0 without a child.
GtkRequisition sheet_button_child_size (GtkSheet *sheet, const GtkSheetTitleButton &button);
