// GtkSheet pointer gestures: clicks and drag selections, moving and resizing the
// selected block, resizing rows and columns by their title borders, the cursors that
// announce them, the 20 ms drag timer that scrolls, and the marching clip marker.
#include "sheet/sheetprivate.h"
#include "sheet/sheetselection.h"

#include <algorithm>
#include <cstdlib>

namespace {

namespace sel = kv::selection;

constexpr guint drag_period = 20;  // ms
constexpr guint clip_period = 200; // ms
// The distance is inclusive: a pointer 3 pixels from a border still hits it, one 4 pixels away
// does not.
constexpr gint border_slack = 3;   // a border is hit this close on either side
constexpr gint left_edge_slack = 4; // this close right of a left edge: the previous border
// Equals one dash period of clip_tick, 4 pixels on plus 4 off, so going from phase 7 back to 0
// shifts the dashes by one pixel like the other steps. A change of the dash lengths needs a
// matching change here.
constexpr gint clip_phases = 8;

// The flags that mean a drag is under way. sheet_button_press starts a block move or resize only
// while none of them is set, and sheet_stop_timers clears them together.
constexpr guint16 gesture_flags = GTK_SHEET_FLAG_IN_SELECTION | GTK_SHEET_FLAG_IN_RANGE_MOVE |
                                  GTK_SHEET_FLAG_IN_RANGE_RESIZE |
                                  GTK_SHEET_FLAG_IN_COLUMN_RESIZE | GTK_SHEET_FLAG_IN_ROW_RESIZE;

// True when at least one bit of `flag` is set, so callers may pass several flags joined with | to
// ask whether one of them holds.
bool
has (const GtkSheet *s, guint16 flag)
{
  return (s->flags & flag) != 0;
}

// Zeroing the id makes a second call do nothing. Both timer callbacks return TRUE, so their
// sources run until they are removed through here.
void
remove_source (guint *id)
{
  if (*id) {
    g_source_remove (*id);
    *id = 0;
  }
}

// Event coordinates as coordinates of the sheet's own window (= the cell window's).
void
sheet_point (GtkSheet *sheet, GdkWindow *window, gdouble ex, gdouble ey, gint *x, gint *y)
{
  *x = gint (ex);
  *y = gint (ey);
  // A title window has its own origin, shifted along one axis from the sheet's window. Adding the
  // title area's offset on that axis lets one set of position lookups serve title and cell events
  // alike.
  if (window == sheet->column_title_window)
    *x += sheet->column_title_area.x;
  else if (window == sheet->row_title_window)
    *y += sheet->row_title_area.y;
}

// Where the pointer is. After events from the server, the server says; after events a
// client sent (a test driver, an input method), where those put it.
void
pointer (GtkSheet *sheet, gint *x, gint *y)
{
  SheetPrivate *priv = sheet_private (sheet);
  *x = priv->pointer_x;
  *y = priv->pointer_y;
  // The window is tested first because the server can only be asked about a realized widget;
  // without a window the remembered position stands.
  GtkWidget *widget = GTK_WIDGET (sheet);
  if (!priv->pointer_sent && widget->window)
    gdk_window_get_pointer (widget->window, x, y, nullptr);
}

// Press, release and motion store their position here before they act on it, because drag_tick and
// end_border_drag get no coordinates passed in and read them back through pointer().
void
remember_pointer (GtkSheet *sheet, gint x, gint y, gboolean sent)
{
  SheetPrivate *priv = sheet_private (sheet);
  priv->pointer_x = x;
  priv->pointer_y = y;
  priv->pointer_sent = sent;
}

// Edges in window coordinates, wide enough for a position near G_MAXINT plus a size.
gint64
column_left (GtkSheet *s, gint c)
{
  // The cast comes before the addition; adding two gint values first could overflow before the
  // result is widened.
  return gint64 (s->columns[c].left_x) + s->x_offset;
}

gint64
row_top (GtkSheet *s, gint r)
{
  return gint64 (s->rows[r].top_y) + s->y_offset;
}

// The column (row) whose right (bottom) border a pointer at `p` grabs, or -1. Near a
// left edge the border belongs to the previous visible column; with none, nothing.
gint
border_at (GtkSheet *s, bool columns, gint p)
{
  gint i = columns ? sheet_column_from_xpixel (s, p) : sheet_row_from_ypixel (s, p);
  auto start = [&] (gint k) { return columns ? column_left (s, k) : row_top (s, k); };
  auto size = [&] (gint k) { return gint64 (columns ? s->columns[k].width : s->rows[k].height); };
  auto shown = [&] (gint k) { return columns ? s->columns[k].is_visible : s->rows[k].is_visible; };
  auto sensitive = [&] (gint k) {
    return columns ? s->columns[k].is_sensitive : s->rows[k].is_sensitive;
  };
  // With a column starting at 100 and 80 wide, the border is at 181, so a pointer from 178 to 184
  // grabs it while the lookup still names that column. A pointer at 104 or less goes to the
  // previous column instead. Index 0 has no predecessor and is tested against its own right or
  // bottom border wherever the pointer is.
  if (p > start (i) + left_edge_slack || i == 0) {
    gint64 border = start (i) + size (i) + 1;
    return std::abs (p - border) <= border_slack && sensitive (i) ? i : -1;
  }
  gint k = i - 1;
  // Hidden columns or rows are passed over, so the drag changes the one seen next to the edge. An
  // insensitive one found there gives -1; the search does not go on past it.
  while (k >= 0 && !shown (k))
    --k;
  return k >= 0 && sensitive (k) ? k : -1;
}

// Keeps one cursor object for the sheet and remembers which window it was last set on. The early
// return needs both type and window to match: the same type over another window must still be set
// there, though the object is reused. The sheet owns one reference, dropped when the type changes.
void
set_cursor (GtkSheet *sheet, GdkWindow *window, GdkCursorType type)
{
  SheetPrivate *priv = sheet_private (sheet);
  GdkCursor *current = sheet->current_cursor;
  if (current && gdk_cursor_get_cursor_type (current) == type && priv->cursor_window == window)
    return;
  if (!current || gdk_cursor_get_cursor_type (current) != type) {
    if (current)
      gdk_cursor_unref (current);
    sheet->current_cursor = gdk_cursor_new (type);
  }
  priv->cursor_window = window;
  if (window)
    gdk_window_set_cursor (window, sheet->current_cursor);
}

// Tells the type last set, whichever window it was set on. sheet_button_press therefore calls
// cell_cursor for the press point before it asks.
bool
cursor_is (GtkSheet *sheet, GdkCursorType type)
{
  return sheet->current_cursor && gdk_cursor_get_cursor_type (sheet->current_cursor) == type;
}

// The cursor over the cell window tells what a press there starts.
void
cell_cursor (GtkSheet *sheet, gint x, gint y)
{
  const GtkSheetRange &r = sheet->selected_range;
  // Without a valid selection the cursor stays as it is; the checks also guard the array lookups
  // below.
  if (!row_ok (sheet, r.top_row) || !row_ok (sheet, r.bottom_row) ||
      !column_ok (sheet, r.left_column) || !column_ok (sheet, r.right_column))
    return;
  sheet_update_positions (sheet);
  gint64 x0 = column_left (sheet, r.left_column);
  gint64 x1 = column_left (sheet, r.right_column) + sheet->columns[r.right_column].width;
  gint64 y0 = row_top (sheet, r.top_row);
  gint64 y1 = row_top (sheet, r.bottom_row) + sheet->rows[r.bottom_row].height;
  // The resize handle of whole rows (columns) sits at the first visible column (row).
  gint64 cx = sheet->state == GTK_SHEET_STATE_ROWS
                  ? column_left (sheet, sheet->visible_range.left_column)
                  : x1;
  // For whole columns the bottom of the selection may be far below the window, so the handle is
  // put at the top visible row, where it can be reached.
  gint64 cy = sheet->state == GTK_SHEET_STATE_COLUMNS
                  ? row_top (sheet, sheet->visible_range.top_row)
                  : y1;
  auto near = [] (gint64 a, gint64 b) { return std::abs (a - b) <= border_slack; };
  // Each edge is lengthened by the slack at both ends, so a pointer just outside a corner counts
  // as on the border too. The corner test then decides between the two.
  bool on_border = ((near (x, x0) || near (x, x1)) && y >= y0 - border_slack &&
                    y <= y1 + border_slack) ||
                   ((near (y, y0) || near (y, y1)) && x >= x0 - border_slack &&
                    x <= x1 + border_slack);
  bool on_corner = near (x, cx) && near (y, cy);
  // For a plain block whose bottom right corner is at (180, 60), a pointer at (182, 61) is on both
  // border and corner and gets the sizing cursor. At (182, 40), with the top edge at 20, it is on
  // the border alone and gets the arrow that announces a move. While a block is being resized,
  // leaving the corner falls through to the return, so the sizing cursor stays.
  GdkCursorType type = GDK_PLUS;
  if (!on_border && !on_corner && !has (sheet, GTK_SHEET_FLAG_IN_RANGE_RESIZE))
    type = GDK_PLUS;
  else if (on_border && !on_corner && !has (sheet, GTK_SHEET_FLAG_IN_RANGE_RESIZE))
    type = GDK_TOP_LEFT_ARROW;
  else if (on_corner && !has (sheet, GTK_SHEET_FLAG_IN_RANGE_MOVE))
    type = GDK_SIZING;
  else
    return;
  set_cursor (sheet, sheet->cell_window, type);
}

void
title_cursor (GtkSheet *sheet, bool columns, gint p)
{
  guint16 fixed = columns ? GTK_SHEET_FLAG_COLUMN_SIZES_FIXED : GTK_SHEET_FLAG_ROW_SIZES_FIXED;
  guint16 resizing = columns ? GTK_SHEET_FLAG_IN_COLUMN_RESIZE : GTK_SHEET_FLAG_IN_ROW_RESIZE;
  if (has (sheet, fixed))
    return;
  GdkWindow *window = columns ? sheet->column_title_window : sheet->row_title_window;
  // During a selection drag the borders are not offered, since a press there is not what the user
  // is doing. During a border drag the double arrow is kept even when the pointer strays off the
  // border, because the second branch is skipped while `resizing` is set.
  if (!has (sheet, GTK_SHEET_FLAG_IN_SELECTION) && border_at (sheet, columns, p) >= 0)
    set_cursor (sheet, window, columns ? GDK_SB_H_DOUBLE_ARROW : GDK_SB_V_DOUBLE_ARROW);
  else if (!has (sheet, resizing))
    set_cursor (sheet, window, GDK_TOP_LEFT_ARROW);
}

// The cursor for the pointer at (x, y) of the sheet's window, over one of its windows.
void
pointer_cursor (GtkSheet *sheet, GdkWindow *window, gint x, gint y)
{
  sheet_update_positions (sheet);
  if (window == sheet->column_title_window)
    title_cursor (sheet, true, x);
  else if (window == sheet->row_title_window)
    title_cursor (sheet, false, y);
  else if (window == sheet->cell_window)
    cell_cursor (sheet, x, y);
}

// ---- Sizes while a border is dragged -----------------------------------------------

gint
minimum_size (GtkSheet *sheet, bool columns, gint index)
{
  // A title button with a child widget must leave room for that widget's request. Otherwise a
  // column may shrink to 10 pixels and a row to the default row height, plus the style's thickness
  // when the corner button supplies a style.
  const GtkSheetTitleButton &b = columns ? sheet->columns[index].button : sheet->rows[index].button;
  GtkRequisition need = sheet_button_child_size (sheet, b);
  if (b.child && b.child->widget)
    return columns ? need.width : need.height;
  GtkStyle *style = sheet->corner_button ? sheet->corner_button->style : nullptr;
  gint thickness = style ? (columns ? style->xthickness : style->ythickness) : 0;
  return (columns ? 10 : sheet_default_row_height (sheet)) + thickness;
}

// Takes the pointer position `*p` of a dragged border, raised to the smallest size the
// title button allows, stores the size and lays out the title buttons.
gint
drag_size (GtkSheet *sheet, bool columns, gint *p)
{
  // `*p` is both input and output: sheet_motion compares the corrected value with the line already
  // drawn. With a left edge at 100 and a minimum of 20, a pointer at 90 gives `*p` 120 and size
  // 20; a pointer at 150 stays and gives 50.
  gint i = columns ? sheet->drag_cell.column : sheet->drag_cell.row;
  gint64 start = columns ? column_left (sheet, i) : row_top (sheet, i);
  gint min = minimum_size (sheet, columns, i);
  // The pointer is in the window; a border far past it is held to what a pointer can reach.
  *p = gint (std::clamp<gint64> (std::max<gint64> (*p, start + min), G_MININT, G_MAXINT));
  gint size = gint (std::clamp<gint64> (*p - start, min, G_MAXINT));
  if (columns) {
    sheet->columns[i].width = size;
    // Starts at i + 1 because the dragged column keeps its own left edge; the ones after it shift.
    // This has to come before the lookup below, which finds the last visible column from the new
    // positions, and the title buttons are laid out last.
    sheet_columns_changed (sheet, i + 1);
    sheet->visible_range.right_column =
        sheet_column_from_xpixel (sheet, gint (sheet->cell_window_width));
    sheet_size_allocate_column_title_buttons (sheet);
  } else {
    sheet->rows[i].height = size;
    sheet_rows_changed (sheet, i + 1);
    sheet->visible_range.bottom_row =
        sheet_row_from_ypixel (sheet, gint (sheet->cell_window_height) - 1);
    sheet_size_allocate_row_title_buttons (sheet);
  }
  return size;
}

// ---- Timers ---------------------------------------------------------------------------

gboolean
drag_tick (gpointer data)
{
  // GLib runs timeout callbacks without the GDK lock, so the callback takes it itself and must
  // release it on the way out.
  gdk_threads_enter ();
  GtkSheet *sheet = GTK_SHEET (data);
  if (sheet_realized (sheet)) {
    gint x, y;
    // A pointer resting outside the window sends no motion events, so each tick asks for the
    // position again and a drag can go on extending the selection while the mouse is still.
    pointer (sheet, &x, &y);
    gint row = sheet_row_from_ypixel (sheet, y), column = sheet_column_from_xpixel (sheet, x);
    if (has (sheet, GTK_SHEET_FLAG_IN_SELECTION))
      sheet_extend_selection (sheet, row, column);
    else if (has (sheet, GTK_SHEET_FLAG_IN_RANGE_MOVE | GTK_SHEET_FLAG_IN_RANGE_RESIZE) &&
             sheet_move_query (sheet, row, column))
      sheet_draw_xor_rectangle (sheet, sheet->drag_range);
  }
  gdk_threads_leave ();
  // TRUE keeps the timer running; it ends when remove_source is called at the end of the gesture.
  return TRUE;
}

void
start_drag_timer (GtkSheet *sheet)
{
  // A press whose release never came may have left a timer behind; removing it first keeps two
  // from running with one id.
  remove_source (&sheet->drag_timer);
  sheet->drag_timer = g_timeout_add (drag_period, drag_tick, sheet);
}

// The four one-pixel edges of the marker, in window coordinates, clamped so that the
// X server's 16-bit coordinates cannot wrap.
GdkRectangle
marker_box (GtkSheet *sheet)
{
  const GtkSheetRange &r = sheet->clip_range;
  sheet_update_positions (sheet);
  // Positions are held to between -2 and two pixels past the window size, so a clamped edge lies
  // outside the visible area. In a window 400 wide, a range from -5000 to 9000 gives x0 = -2, x1 =
  // 402 and a width of 404.
  gint64 lim_x = gint64 (sheet->cell_window_width) + 2, lim_y = gint64 (sheet->cell_window_height) + 2;
  auto cx = [&] (gint64 v) { return gint (std::clamp<gint64> (v, -2, lim_x)); };
  auto cy = [&] (gint64 v) { return gint (std::clamp<gint64> (v, -2, lim_y)); };
  gint x0 = cx (column_left (sheet, r.left_column) + 1);
  gint y0 = cy (row_top (sheet, r.top_row) + 1);
  gint x1 = cx (column_left (sheet, r.right_column) + sheet->columns[r.right_column].width);
  gint y1 = cy (row_top (sheet, r.bottom_row) + sheet->rows[r.bottom_row].height);
  // A range of zero width has x1 one less than x0, because x0 starts one pixel in; the lower limit
  // turns that -1 into 0.
  return {x0, y0, std::max (x1 - x0, 0), std::max (y1 - y0, 0)};
}

// Copies four one-pixel strips from the backing pixmap over the marker instead of redrawing cells.
// The strips are one longer than the box because an unfilled gdk_draw_rectangle covers width + 1
// by height + 1 pixels.
void
restore_marker (GtkSheet *sheet, const GdkRectangle &b)
{
  GdkGC *gc = GTK_WIDGET (sheet)->style->fg_gc[GTK_STATE_NORMAL];
  const GdkRectangle edges[] = {{b.x, b.y, b.width + 1, 1},
                                {b.x, b.y + b.height, b.width + 1, 1},
                                {b.x, b.y, 1, b.height + 1},
                                {b.x + b.width, b.y, 1, b.height + 1}};
  for (const GdkRectangle &e : edges)
    gdk_draw_drawable (sheet->cell_window, gc, sheet->backing_pixmap, e.x, e.y, e.x, e.y, e.width,
                       e.height);
}

gboolean
clip_tick (gpointer data)
{
  gdk_threads_enter ();
  GtkSheet *sheet = GTK_SHEET (data);
  GtkWidget *widget = GTK_WIDGET (sheet);
  // When a condition fails the tick draws nothing and leaves the phase alone, but the timer goes
  // on, so the marker resumes by itself once the range can be seen again or the border drag ends.
  if (gtk_widget_is_drawable (widget) && sheet->cell_window && sheet->backing_pixmap &&
      sheet->xor_gc && sheet_range_isvisible (sheet, sheet->clip_range) &&
      !has (sheet, GTK_SHEET_FLAG_IN_COLUMN_RESIZE | GTK_SHEET_FLAG_IN_ROW_RESIZE)) {
    GdkRectangle box = marker_box (sheet);
    // The old dashes go before the new ones are drawn; otherwise the shifted pattern would mix
    // with that of the previous tick.
    restore_marker (sheet, box);
    sheet->clip_phase = (sheet->clip_phase + 1) % clip_phases;
    gint8 dashes[] = {4, 4};
    gdk_gc_set_dashes (sheet->xor_gc, sheet->clip_phase, dashes, 2);
    gdk_gc_set_line_attributes (sheet->xor_gc, 1, GDK_LINE_ON_OFF_DASH, GDK_CAP_BUTT,
                                GDK_JOIN_MITER);
    GdkRectangle region = {title_width (sheet), title_height (sheet),
                           gint (sheet->cell_window_width), gint (sheet->cell_window_height)};
    // Clipping to the area right of and below the titles keeps marker edges of partly scrolled
    // ranges from being drawn over them.
    gdk_gc_set_clip_rectangle (sheet->xor_gc, &region);
    gdk_draw_rectangle (sheet->cell_window, sheet->xor_gc, FALSE, box.x, box.y, box.width,
                        box.height);
    // The GC belongs to the sheet and outlives this tick, so the clip, line style and dash offset
    // are put back for whoever draws with it next.
    gdk_gc_set_clip_rectangle (sheet->xor_gc, nullptr);
    gdk_gc_set_line_attributes (sheet->xor_gc, 1, GDK_LINE_SOLID, GDK_CAP_BUTT, GDK_JOIN_MITER);
    gdk_gc_set_dashes (sheet->xor_gc, 0, dashes, 2);
  }
  gdk_threads_leave ();
  return TRUE;
}

// ---- Gestures -----------------------------------------------------------------------

void
grab_pointer (GtkSheet *sheet, GdkWindow *window, guint32 time)
{
  // With owner events off, the events of the drag are reported relative to `window` even when the
  // pointer leaves it, so sheet_point goes on translating them correctly. The hint mask limits
  // motion events until the position is queried, which sheet_motion does for hints.
  gdk_pointer_grab (window, FALSE,
                    GdkEventMask (GDK_POINTER_MOTION_HINT_MASK | GDK_BUTTON1_MOTION_MASK |
                                  GDK_BUTTON_RELEASE_MASK),
                    nullptr, nullptr, time);
  (void) sheet;
}

void
ungrab_pointer (GtkSheet *sheet, guint32 time)
{
  gdk_display_pointer_ungrab (gtk_widget_get_display (GTK_WIDGET (sheet)), time);
}

// Once only: a press whose release never came must not leave a second grab behind.
void
add_grab (GtkWidget *widget)
{
  if (gtk_grab_get_current () != widget)
    gtk_grab_add (widget);
}

// Pulls the keyboard focus from the editor to the sheet.
void
focus_sheet (GtkSheet *sheet)
{
  gtk_widget_grab_focus (GTK_WIDGET (sheet));
}

// Turns the selection into the block a move or resize drags; false when the active
// cell would not let go.
bool
prepare_block_drag (GtkSheet *sheet)
{
  // Outside the normal state there is already a block to drag. In the normal state the edited cell
  // has to be closed first, and that can be refused, so the caller runs this before it takes a
  // grab or starts the timer.
  if (sheet->state != GTK_SHEET_STATE_NORMAL)
    return true;
  GtkSheetPosition active = sheet->active_cell;
  if (!sheet_deactivate_cell (sheet))
    return false;
  GtkSheetRange r = sheet->selected_range;
  sheet->state = GTK_SHEET_STATE_RANGE;
  gtk_sheet_select_range (sheet, &r);
  // The active cell was saved before it was deactivated and is put back here, because
  // end_block_drag later moves it by the distance the block travelled.
  sheet->active_cell = active;
  return true;
}

// Ends a border drag both ways: `apply` takes the size from the final pointer position, otherwise
// the size saved at the press returns. The press drew the feedback line and sheet_motion kept it
// at the current drag position, so drawing it once more in xor mode erases it.
void
end_border_drag (GtkSheet *sheet, bool columns, guint32 time, bool apply)
{
  gint x, y;
  pointer (sheet, &x, &y);
  sheet->flags &= ~((columns ? GTK_SHEET_FLAG_IN_COLUMN_RESIZE : GTK_SHEET_FLAG_IN_ROW_RESIZE) |
                    GTK_SHEET_FLAG_IN_SELECTION);
  ungrab_pointer (sheet, time);
  columns ? sheet_draw_xor_vline (sheet) : sheet_draw_xor_hline (sheet);
  if (!apply) {
    // The title buttons followed the drag: they go back with the size.
    gint start = sheet_private (sheet)->border_drag_start;
    gint64 edge = columns ? column_left (sheet, sheet->drag_cell.column)
                          : row_top (sheet, sheet->drag_cell.row);
    // drag_size expects a border position, not a size, so the old size is added to the edge: an
    // edge at 100 and an old width of 80 give 180, from which drag_size gets 80 again.
    gint p = gint (std::clamp<gint64> (edge + start, G_MININT, G_MAXINT));
    drag_size (sheet, columns, &p);
    return;
  }
  gint p = columns ? x : y;
  gint size = drag_size (sheet, columns, &p);
  if (columns) {
    gtk_sheet_set_column_width (sheet, sheet->drag_cell.column, guint (size));
    sheet->last_hvalue = -1;
    sheet_emit_value_changed (sheet->hadjustment);
  } else {
    gtk_sheet_set_row_height (sheet, sheet->drag_cell.row, guint (size));
    sheet->last_vvalue = -1;
    sheet_emit_value_changed (sheet->vadjustment);
  }
}

// Order matters: the outline is erased while drag_range still says where it is, and the old
// selection is cleared before selected_range is replaced. Both ranges are copied first because the
// two fields swap contents below.
void
end_block_drag (GtkSheet *sheet, bool move, guint32 time)
{
  sheet_draw_xor_rectangle (sheet, sheet->drag_range);
  sheet->flags &= ~(move ? GTK_SHEET_FLAG_IN_RANGE_MOVE : GTK_SHEET_FLAG_IN_RANGE_RESIZE);
  ungrab_pointer (sheet, time);
  sheet_unselect (sheet, nullptr);
  const GtkSheetRange old = sheet->selected_range, now = sheet->drag_range;
  // A block moved from rows 2-4 to rows 5-7 gives d_row 3, so an active cell in row 2 lands in row
  // 5. A resize that leaves the top left corner in place gives 0 for both and the active cell
  // stays.
  gint d_row = now.top_row - old.top_row, d_column = now.left_column - old.left_column;
  sheet->active_cell.row += d_row;
  sheet->active_cell.column += d_column;
  // A move carries the anchor along with the block. A resize sets it to a corner of the new range:
  // when rows 2-4 grow to 2-6, the anchor row becomes 6, and a later extension goes on from there.
  if (move) {
    sheet->selection_anchor.row += d_row;
    sheet->selection_anchor.column += d_column;
  } else {
    if (now.top_row < old.top_row)
      sheet->selection_anchor.row = now.top_row;
    if (now.bottom_row >= old.bottom_row)
      sheet->selection_anchor.row = now.bottom_row;
    if (now.left_column < old.left_column)
      sheet->selection_anchor.column = now.left_column;
    if (now.right_column >= old.right_column)
      sheet->selection_anchor.column = now.right_column;
    if (sheet->state == GTK_SHEET_STATE_NORMAL)
      sheet->state = GTK_SHEET_STATE_RANGE;
  }
  sheet->selected_range = now;
  sheet->drag_range = old;
  // Handlers get pointers to copies, so writing through them does not alter the sheet's fields. By
  // now selected_range already holds the new block and drag_range the old one.
  GtkSheetRange a = old, b = now;
  g_signal_emit (sheet, sheet_signals[move ? SHEET_MOVE_RANGE : SHEET_RESIZE_RANGE], 0, &a, &b);
  // Read again after the signal, since a handler may have changed the selection; what it left is
  // what gets selected.
  GtkSheetRange r = sheet->selected_range;
  gtk_sheet_select_range (sheet, &r);
}

// The end of every pointer gesture: the timer, the grabs and the gesture flag go.
void
finish_gesture (GtkSheet *sheet, guint32 time)
{
  ungrab_pointer (sheet, time);
  remove_source (&sheet->drag_timer);
  gtk_grab_remove (GTK_WIDGET (sheet));
  sheet->flags &= ~GTK_SHEET_FLAG_IN_SELECTION;
}

// The distance is counted from the cell where the drag began and applied to the unchanged
// selected_range, so errors do not add up from one motion to the next. Grabbed in row 3 with the
// pointer now in row 5, d_row is 2 however many events lay between.
void
motion_block_drag (GtkSheet *sheet, bool move, gint x, gint y)
{
  gint row = sheet_row_from_ypixel (sheet, y), column = sheet_column_from_xpixel (sheet, x);
  gint d_row = row - sheet->drag_cell.row, d_column = column - sheet->drag_cell.column;
  // Whole columns can be dragged sideways but not up or down, and whole rows the other way round.
  if (sheet->state == GTK_SHEET_STATE_COLUMNS)
    d_row = 0;
  if (sheet->state == GTK_SHEET_STATE_ROWS)
    d_column = 0;
  GtkSheetRange next;
  bool ok;
  if (move) {
    // Updated for a move alone: a resize needs drag_x and drag_y to stay at the press point, from
    // which it measures the direction below.
    sheet->drag_x = x;
    sheet->drag_y = y;
    ok = sel::shifted (sheet->selected_range, d_row, d_column, sheet->last_row,
                       sheet->last_column, &next);
    // A moved block keeps its size, so comparing the top left corner is enough. A resize can
    // change the far edges, so it compares the whole range.
    if (ok && next.top_row == sheet->drag_range.top_row &&
        next.left_column == sheet->drag_range.left_column)
      return;
  } else {
    // The direction is the one the pointer went from where it grabbed the corner:
    // measured from the cell's top-left corner, a drag straight down a few rows of an
    // 80-pixel column would widen the block instead.
    bool vertical = std::abs (x - sheet->drag_x) <= std::abs (y - sheet->drag_y);
    ok = sel::resized (sheet->selected_range, d_row, d_column, vertical, sheet->last_row,
                       sheet->last_column, &next);
    if (ok && sel::same (next, sheet->drag_range))
      return;
  }
  // A target that cannot be had leaves the last outline standing, and a release then uses that
  // one.
  if (!ok)
    return;
  // Drawing in xor mode twice erases, so the old outline is drawn again before drag_range changes.
  // drag_range must match what is on the screen, because end_block_drag and sheet_grab_broken
  // erase by the same means.
  sheet_draw_xor_rectangle (sheet, sheet->drag_range);
  sheet->drag_range = next;
  sheet_draw_xor_rectangle (sheet, sheet->drag_range);
}

} // namespace

void
sheet_stop_timers (GtkSheet *sheet)
{
  // Both callbacks receive the sheet as a bare pointer without a reference, so the timers have to
  // be gone before the sheet is.
  remove_source (&sheet->drag_timer);
  remove_source (&sheet->clip_timer);
  // Without the timer there is no marker; without windows no gesture, and no grab.
  sheet->flags &= ~(gesture_flags | GTK_SHEET_FLAG_IN_CLIP);
  // Forgetting the window makes the next set_cursor set the cursor again, even if the type is the
  // same as before.
  sheet_private (sheet)->cursor_window = nullptr;
  if (gtk_widget_has_grab (GTK_WIDGET (sheet)))
    gtk_grab_remove (GTK_WIDGET (sheet));
}

gboolean
sheet_button_press (GtkWidget *widget, GdkEventButton *event)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_SHEET (widget), FALSE);
  kv_return_val_if_fail (event != NULL, FALSE);
  GtkSheet *sheet = GTK_SHEET (widget);
  // GDK reports double and triple clicks as extra events of their own types; they are dropped here
  // because the plain presses that come with them do the work.
  if (event->type != GDK_BUTTON_PRESS || event->button != 1)
    return TRUE;
  gint x, y;
  sheet_point (sheet, event->window, event->x, event->y, &x, &y);
  remember_pointer (sheet, x, y, event->send_event);
  sheet_update_positions (sheet);

  if (event->window == sheet->column_title_window ||
      event->window == sheet->row_title_window) {
    bool columns = event->window == sheet->column_title_window;
    guint16 fixed = columns ? GTK_SHEET_FLAG_COLUMN_SIZES_FIXED : GTK_SHEET_FLAG_ROW_SIZES_FIXED;
    gint border = has (sheet, fixed) ? -1 : border_at (sheet, columns, columns ? x : y);
    if (border >= 0) {
      // Kept so that end_border_drag can give the size back if the grab is lost; motion overwrites
      // the stored width or height during the drag.
      sheet_private (sheet)->border_drag_start =
          columns ? sheet->columns[border].width : sheet->rows[border].height;
      if (columns) {
        sheet->drag_cell.column = border;
        sheet->drag_x = x;
        sheet->flags |= GTK_SHEET_FLAG_IN_COLUMN_RESIZE;
      } else {
        sheet->drag_cell.row = border;
        sheet->drag_y = y;
        sheet->flags |= GTK_SHEET_FLAG_IN_ROW_RESIZE;
      }
      grab_pointer (sheet, event->window, event->time);
      // Draws the first feedback line at drag_x or drag_y, which must be set by then. sheet_motion
      // and end_border_drag count on this line being there to erase.
      columns ? sheet_draw_xor_vline (sheet) : sheet_draw_xor_hline (sheet);
      return TRUE;
    }
    gint index = columns ? sheet_column_from_xpixel (sheet, x) : sheet_row_from_ypixel (sheet, y);
    bool sensitive = columns ? sheet->columns[index].is_sensitive : sheet->rows[index].is_sensitive;
    if (!sensitive)
      return TRUE;
    gboolean proceed;
    // A -1 for the row or the column says that the click was on a title and means the whole column
    // or row.
    sheet_click_cell (sheet, columns ? -1 : index, columns ? index : -1, &proceed);
    add_grab (widget);
    start_drag_timer (sheet);
    focus_sheet (sheet);
    sheet->flags |= GTK_SHEET_FLAG_IN_SELECTION;
    return TRUE;
  }

  if (event->window != sheet->cell_window)
    return TRUE;
  gint row = sheet_row_from_ypixel (sheet, y), column = sheet_column_from_xpixel (sheet, x);
  // The press acts on what the cursor at the press point announces.
  cell_cursor (sheet, x, y);
  bool single = sheet_single_selection (sheet);
  // If an earlier gesture's flag is still set, the press is handled as an ordinary click instead
  // of starting a second block drag on top.
  bool idle = !has (sheet, gesture_flags);
  bool resize = !single && cursor_is (sheet, GDK_SIZING) && idle;
  bool move = !resize && cursor_is (sheet, GDK_TOP_LEFT_ARROW) && idle;
  if ((resize || move) && !prepare_block_drag (sheet))
    return FALSE;

  grab_pointer (sheet, sheet->cell_window, event->time);
  add_grab (widget);
  start_drag_timer (sheet);
  focus_sheet (sheet);

  if (resize || move) {
    const GtkSheetRange &s = sheet->selected_range;
    sheet->drag_x = x;
    sheet->drag_y = y;
    if (resize) {
      // The handle can be grabbed up to 3 pixels outside the block, where the lookup names the
      // next cell. With bottom row 4, a press in row 5 counts as row 4; otherwise the drag would
      // start with a distance already off by one.
      row = std::min (row, s.bottom_row);
      column = std::min (column, s.right_column);
    } else {
      // A border is likewise hit from just outside, so the start cell is brought one step back
      // towards the block: with top row 2, a press in row 1 counts as row 2. A press inside is
      // left as it is.
      row += row < s.top_row ? 1 : row > s.bottom_row ? -1 : 0;
      column += column < s.left_column ? 1 : column > s.right_column ? -1 : 0;
    }
    sheet->drag_cell = {row, column};
    sheet->drag_range = sheet->selected_range;
    sheet_draw_xor_rectangle (sheet, sheet->drag_range);
    sheet->flags |= resize ? GTK_SHEET_FLAG_IN_RANGE_RESIZE : GTK_SHEET_FLAG_IN_RANGE_MOVE;
    return TRUE;
  }
  gboolean proceed;
  sheet_click_cell (sheet, row, column, &proceed);
  // If the click was refused, dragging does not select. The timer and grabs taken above stay until
  // the release, where finish_gesture drops them regardless of the flag.
  if (proceed)
    sheet->flags |= GTK_SHEET_FLAG_IN_SELECTION;
  return TRUE;
}

gboolean
sheet_button_release (GtkWidget *widget, GdkEventButton *event)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_SHEET (widget), FALSE);
  kv_return_val_if_fail (event != NULL, FALSE);
  GtkSheet *sheet = GTK_SHEET (widget);
  if (event->button != 1)
    return TRUE;
  gint x, y;
  sheet_point (sheet, event->window, event->x, event->y, &x, &y);
  remember_pointer (sheet, x, y, event->send_event);
  if (has (sheet, GTK_SHEET_FLAG_IN_COLUMN_RESIZE) || has (sheet, GTK_SHEET_FLAG_IN_ROW_RESIZE)) {
    // A border drag started neither the timer nor a GTK grab, so it returns without
    // finish_gesture; end_border_drag gives up the pointer itself.
    end_border_drag (sheet, has (sheet, GTK_SHEET_FLAG_IN_COLUMN_RESIZE), event->time, true);
    return TRUE;
  }
  if (has (sheet, GTK_SHEET_FLAG_IN_RANGE_MOVE))
    end_block_drag (sheet, true, event->time);
  else if (has (sheet, GTK_SHEET_FLAG_IN_RANGE_RESIZE))
    end_block_drag (sheet, false, event->time);
  // Still in the normal state means the press never grew into a range: it was a click, and the
  // cell opens for editing on release. The flag and the pointer grab go first, so that activation
  // runs with no gesture in force.
  if (sheet->state == GTK_SHEET_STATE_NORMAL && has (sheet, GTK_SHEET_FLAG_IN_SELECTION)) {
    sheet->flags &= ~GTK_SHEET_FLAG_IN_SELECTION;
    ungrab_pointer (sheet, event->time);
    sheet_activate_cell (sheet, sheet->active_cell.row, sheet->active_cell.column);
  }
  finish_gesture (sheet, event->time);
  return TRUE;
}

gboolean
sheet_motion (GtkWidget *widget, GdkEventMotion *event)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_SHEET (widget), FALSE);
  kv_return_val_if_fail (event != NULL, FALSE);
  GtkSheet *sheet = GTK_SHEET (widget);
  if (!sheet_realized (sheet))
    return FALSE;
  gint x, y;
  GdkModifierType mask = GdkModifierType (event->state);
  if (event->is_hint) {
    // For a hint the server is asked for the current position, which also lets it send the next
    // motion event. The answer is relative to the sheet's window already, so sheet_point is not
    // applied.
    gdk_window_get_pointer (widget->window, &x, &y, &mask);
  } else {
    sheet_point (sheet, event->window, event->x, event->y, &x, &y);
  }
  remember_pointer (sheet, x, y, event->send_event);
  pointer_cursor (sheet, event->window, x, y);

  if (!(mask & GDK_BUTTON1_MASK))
    return FALSE;
  for (bool columns : {true, false}) {
    if (!has (sheet, columns ? GTK_SHEET_FLAG_IN_COLUMN_RESIZE : GTK_SHEET_FLAG_IN_ROW_RESIZE))
      continue;
    gint p = columns ? x : y;
    // Compared after the minimum has been applied to p: a pointer moving about below the smallest
    // size yields the same p, and the line is not redrawn.
    drag_size (sheet, columns, &p);
    // A reference, so the assignment between the two draws moves the line itself: the first draw
    // erases it at the old place, the second shows it at the new one.
    gint &drag = columns ? sheet->drag_x : sheet->drag_y;
    if (p != drag) {
      columns ? sheet_draw_xor_vline (sheet) : sheet_draw_xor_hline (sheet);
      drag = p;
      columns ? sheet_draw_xor_vline (sheet) : sheet_draw_xor_hline (sheet);
    }
    return TRUE;
  }
  if (has (sheet, GTK_SHEET_FLAG_IN_RANGE_MOVE) || has (sheet, GTK_SHEET_FLAG_IN_RANGE_RESIZE)) {
    motion_block_drag (sheet, has (sheet, GTK_SHEET_FLAG_IN_RANGE_MOVE), x, y);
    return TRUE;
  }
  gint row = sheet_row_from_ypixel (sheet, y), column = sheet_column_from_xpixel (sheet, x);
  // Small movements inside the pressed cell do not extend the selection, so a slightly unsteady
  // click remains a click.
  if (sheet->state == GTK_SHEET_STATE_NORMAL && row == sheet->active_cell.row &&
      column == sheet->active_cell.column)
    return TRUE;
  if (has (sheet, GTK_SHEET_FLAG_IN_SELECTION))
    sheet_extend_selection (sheet, row, column);
  return TRUE;
}

gboolean
sheet_enter (GtkWidget *widget, GdkEventCrossing *event)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_SHEET (widget), FALSE);
  kv_return_val_if_fail (event != NULL, FALSE);
  GtkSheet *sheet = GTK_SHEET (widget);
  if (!sheet_realized (sheet))
    return FALSE;
  gint x, y;
  sheet_point (sheet, event->window, event->x, event->y, &x, &y);
  // Sets the cursor without remembering the position, so a crossing event does not change what
  // pointer() reports to the timer.
  pointer_cursor (sheet, event->window, x, y);
  return FALSE;
}

gboolean
sheet_grab_broken (GtkWidget *widget, GdkEventGrabBroken *event)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_SHEET (widget), FALSE);
  kv_return_val_if_fail (event != NULL, FALSE);
  GtkSheet *sheet = GTK_SHEET (widget);
  // A lost grab ends the gesture where it stands: feedback erased, nothing applied.
  if (has (sheet, GTK_SHEET_FLAG_IN_COLUMN_RESIZE))
    end_border_drag (sheet, true, GDK_CURRENT_TIME, false);
  if (has (sheet, GTK_SHEET_FLAG_IN_ROW_RESIZE))
    end_border_drag (sheet, false, GDK_CURRENT_TIME, false);
  // Unlike end_block_drag, this emits no signal and leaves selected_range alone. Resetting
  // drag_range to it discards the target that had been outlined.
  if (has (sheet, GTK_SHEET_FLAG_IN_RANGE_MOVE | GTK_SHEET_FLAG_IN_RANGE_RESIZE)) {
    sheet_draw_xor_rectangle (sheet, sheet->drag_range);
    sheet->flags &= ~(GTK_SHEET_FLAG_IN_RANGE_MOVE | GTK_SHEET_FLAG_IN_RANGE_RESIZE);
    sheet->drag_range = sheet->selected_range;
  }
  // Noted before the flag is cleared, because the activation below has to know whether a click was
  // in progress; it then opens the cell just as a release would.
  bool selecting = has (sheet, GTK_SHEET_FLAG_IN_SELECTION);
  remove_source (&sheet->drag_timer);
  gtk_grab_remove (widget);
  sheet->flags &= ~GTK_SHEET_FLAG_IN_SELECTION;
  if (selecting && sheet->state == GTK_SHEET_STATE_NORMAL)
    sheet_activate_cell (sheet, sheet->active_cell.row, sheet->active_cell.column);
  return TRUE;
}

// ---- Clip marker ----------------------------------------------------------------------

void
gtk_sheet_clip_range (GtkSheet *sheet, const GtkSheetRange *range)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  // A second call while a marker is shown changes nothing; to mark another range,
  // gtk_sheet_unclip_range has to come first.
  if (has (sheet, GTK_SHEET_FLAG_IN_CLIP))
    return;
  GtkSheetRange r;
  // A null range means the current selection. If the range cannot be normalised to the sheet,
  // nothing has been changed yet: no flag, no timer, no signal.
  if (!sel::normalise (range ? *range : sheet->selected_range, sheet->last_row,
                       sheet->last_column, &r))
    return;
  sheet->flags |= GTK_SHEET_FLAG_IN_CLIP;
  sheet->clip_range = r;
  sheet->clip_phase = 0;
  remove_source (&sheet->clip_timer);
  sheet->clip_timer = g_timeout_add (clip_period, clip_tick, sheet);
  // The signal comes last, when flag, range and timer agree, and it passes a copy so that a
  // handler cannot change clip_range through the pointer.
  GtkSheetRange copy = r;
  g_signal_emit (sheet, sheet_signals[SHEET_CLIP_RANGE], 0, &copy);
}

void
gtk_sheet_unclip_range (GtkSheet *sheet)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (!has (sheet, GTK_SHEET_FLAG_IN_CLIP))
    return;
  sheet->flags &= ~GTK_SHEET_FLAG_IN_CLIP;
  // The timer goes before the redraw, so no later tick can paint dashes over the restored cells.
  remove_source (&sheet->clip_timer);
  GtkSheetRange r = sheet->clip_range;
  sheet_range_draw (sheet, &r);
  // Redrawing the clipped range may have painted over part of a selected block, so a visible block
  // is drawn again on top.
  if (sheet->state != GTK_SHEET_STATE_NORMAL && sheet_range_isvisible (sheet, sheet->selected_range))
    sheet_range_draw (sheet, &sheet->selected_range);
}
