// GtkSheet windows: realize, map, the children's places and the container slots.
// Painting lives in gtksheetdraw.cpp, the editor in gtksheetedit.cpp.
#include "sheet/sheetprivate.h"

#include <algorithm>
#include <vector>

// Takes 64-bit places, since positions in a long sheet can exceed the 16 bits X has for window
// coordinates; the helpers cut them down just before the call.
void
sheet_move_resize (GdkWindow *window, gint64 x, gint64 y, gint64 width, gint64 height)
{
  gdk_window_move_resize (window, sheet_clamp16 (x), sheet_clamp16 (y), sheet_window_size (width),
                          sheet_window_size (height));
}

GdkColor
sheet_pixel_color (GtkSheet *sheet, const GdkColor &color)
{
  GdkColor c = color;
  gdk_rgb_find_color (gtk_widget_get_colormap (GTK_WIDGET (sheet)), &c);
  return c;
}

GdkWindow *
sheet_new_window (GdkWindow *parent, GtkWidget *widget, GdkRectangle area, gint event_mask,
                  GdkCursor *cursor)
{
  GdkWindowAttr attributes = {};
  attributes.window_type = GDK_WINDOW_CHILD;
  attributes.x = sheet_clamp16 (area.x);
  attributes.y = sheet_clamp16 (area.y);
  attributes.width = sheet_window_size (area.width);
  attributes.height = sheet_window_size (area.height);
  attributes.wclass = GDK_INPUT_OUTPUT;
  attributes.visual = gtk_widget_get_visual (widget);
  attributes.colormap = gtk_widget_get_colormap (widget);
  attributes.event_mask = event_mask;
  attributes.cursor = cursor;
  // The cursor bit is set only with a cursor; without it the window shows its parent's, as
  // entry_window does.
  gint mask = GDK_WA_X | GDK_WA_Y | GDK_WA_VISUAL | GDK_WA_COLORMAP | (cursor ? GDK_WA_CURSOR : 0);
  GdkWindow *window = gdk_window_new (parent, &attributes, mask);
  // GDK events reach a widget through the window's user data, so without this the sheet would get
  // none from the window.
  gdk_window_set_user_data (window, widget);
  return window;
}

void
sheet_destroy_window (GdkWindow **window)
{
  if (*window) {
    // The link to the widget goes first, so that events still queued for the window no longer find
    // the sheet.
    gdk_window_set_user_data (*window, nullptr);
    gdk_window_destroy (*window);
    *window = nullptr;
  }
}

namespace {

void
release_gc (GdkGC **gc)
{
  kv::clear_object (gc);
}

} // namespace

// Gives a windowless editor a window inside cell_window, sized by the editor's request. It needs
// cell_window to exist, and does nothing when entry_window is already there or the editor brings
// its own window.
void
sheet_make_entry_window (GtkSheet *sheet)
{
  GtkWidget *editor = sheet->sheet_entry;
  if (!editor || gtk_widget_get_has_window (editor) || sheet->entry_window)
    return;
  GtkRequisition r;
  gtk_widget_size_request (editor, &r);
  GtkWidget *widget = GTK_WIDGET (sheet);
  sheet->entry_window =
      sheet_new_window (sheet->cell_window, widget, GdkRectangle{0, 0, r.width, r.height},
                        GDK_EXPOSURE_MASK, nullptr);
  gtk_style_set_background (widget->style, sheet->entry_window, GTK_STATE_NORMAL);
}

namespace {

// Puts the child under the sheet with `parent_window` as the window it will be realized in. Three
// cases: owned by another container, without a parent, or already the sheet's.
void
adopt (GtkSheet *sheet, GtkWidget *child, GdkWindow *parent_window)
{
  if (!child)
    return;
  if (child->parent && child->parent != GTK_WIDGET (sheet)) {
    // Removal drops the old container's reference, which may be the last one; this one keeps the
    // child alive until gtk_widget_set_parent takes its own.
    g_object_ref (child);
    gtk_container_remove (GTK_CONTAINER (child->parent), child);
    gtk_widget_set_parent_window (child, parent_window);
    gtk_widget_set_parent (child, GTK_WIDGET (sheet));
    g_object_unref (child);
    return;
  }
  // A widget looks up its parent window while being realized, so this must come before set_parent
  // or realize below.
  gtk_widget_set_parent_window (child, parent_window);
  if (!child->parent)
    gtk_widget_set_parent (child, GTK_WIDGET (sheet));
  else if (!gtk_widget_get_realized (child))
    gtk_widget_realize (child);
}

} // namespace

// The sheet's own entry_window wins; otherwise an editor with a window gives that, which is still
// null until the editor is realized. Null also means no editor, or a windowless one before
// sheet_make_entry_window.
GdkWindow *
sheet_editor_window (GtkSheet *sheet)
{
  if (sheet->entry_window)
    return sheet->entry_window;
  GtkWidget *editor = sheet->sheet_entry;
  return editor && gtk_widget_get_has_window (editor) ? editor->window : nullptr;
}

void
sheet_realize (GtkWidget *widget)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_SHEET (widget));
  GtkSheet *sheet = GTK_SHEET (widget);
  // Set before the children are touched: realizing a child realizes an unrealized parent first, so
  // adopt would otherwise lead back into this function.
  gtk_widget_set_realized (widget, TRUE);
  sheet_update_positions (sheet);

  // Entering: a pointer that moves from one of the sheet's windows into another gets no
  // motion event there for that move, only the crossing; the cursor follows both.
  gint events = gtk_widget_get_events (widget) | GDK_EXPOSURE_MASK | GDK_POINTER_MOTION_MASK |
                GDK_POINTER_MOTION_HINT_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                GDK_KEY_PRESS_MASK | GDK_ENTER_NOTIFY_MASK;
  // The border is taken off on both sides: an allocation 200 wide with border 2 gives a window 196
  // wide at x + 2.
  gint b = gint (GTK_CONTAINER (widget)->border_width);
  GdkRectangle area = {widget->allocation.x + b, widget->allocation.y + b,
                       widget->allocation.width - 2 * b, widget->allocation.height - 2 * b};
  GdkCursor *arrow = gdk_cursor_new (GDK_TOP_LEFT_ARROW);
  widget->window =
      sheet_new_window (gtk_widget_get_parent_window (widget), widget, area, events, arrow);
  // Attaching needs a window for its colormap and depth and may return another style, so the
  // result must be stored; the colours and backgrounds below rely on it.
  widget->style = gtk_style_attach (widget->style, widget->window);
  gtk_style_set_background (widget->style, widget->window, GTK_STATE_NORMAL);

  GdkRectangle ct = {title_width (sheet), 0, sheet->column_title_area.width,
                     sheet->column_title_area.height};
  sheet->column_title_window = sheet_new_window (widget->window, widget, ct, events, arrow);
  gtk_style_set_background (widget->style, sheet->column_title_window, GTK_STATE_NORMAL);
  GdkRectangle rt = {0, title_height (sheet), sheet->row_title_area.width,
                     sheet->row_title_area.height};
  sheet->row_title_window = sheet_new_window (widget->window, widget, rt, events, arrow);
  gtk_style_set_background (widget->style, sheet->row_title_window, GTK_STATE_NORMAL);
  gdk_cursor_unref (arrow);

  GdkCursor *plus = gdk_cursor_new (GDK_PLUS);
  GdkRectangle cells = {0, 0, gint (sheet->cell_window_width), gint (sheet->cell_window_height)};
  sheet->cell_window = sheet_new_window (widget->window, widget, cells, events, plus);
  gdk_cursor_unref (plus);
  gdk_window_set_background (sheet->cell_window, &widget->style->white);
  gdk_window_show (sheet->cell_window);

  sheet_ensure_pixmap (sheet);

  release_gc (&sheet->cell_fg_gc);
  release_gc (&sheet->cell_bg_gc);
  sheet->cell_fg_gc = gdk_gc_new (widget->window);
  sheet->cell_bg_gc = gdk_gc_new (widget->window);
  GdkColormap *colormap = gtk_widget_get_colormap (widget);
  // Allocation fills in the pixel values of the style's white and black; the GC values below copy
  // the white one.
  gdk_colormap_alloc_color (colormap, &widget->style->white, FALSE, TRUE);
  gdk_colormap_alloc_color (colormap, &widget->style->black, FALSE, TRUE);
  GdkGCValues values = {};
  values.foreground = widget->style->white;
  // Inverting makes a shape drawn twice vanish again, and including inferiors carries it across
  // child windows lying over the cells.
  values.function = GDK_INVERT;
  values.subwindow_mode = GDK_INCLUDE_INFERIORS;
  release_gc (&sheet->xor_gc);
  sheet->xor_gc = gdk_gc_new_with_values (
      widget->window, &values, GdkGCValuesMask (GDK_GC_FOREGROUND | GDK_GC_FUNCTION | GDK_GC_SUBWINDOW));

  // The entry window comes first because adopt takes it as the editor's parent; an editor with its
  // own window goes straight into cell_window.
  sheet_make_entry_window (sheet);
  adopt (sheet, sheet->sheet_entry, sheet->entry_window ? sheet->entry_window : sheet->cell_window);
  adopt (sheet, sheet->corner_button, sheet->cell_window);

  if (!sheet->current_cursor)
    sheet->current_cursor = gdk_cursor_new (GDK_PLUS);
  if (column_titles_shown (sheet))
    gdk_window_show (sheet->column_title_window);
  if (row_titles_shown (sheet))
    gdk_window_show (sheet->row_title_window);
  sheet_size_allocate_row_title_buttons (sheet);
  sheet_size_allocate_column_title_buttons (sheet);
  if (sheet->title)
    gtk_sheet_set_title (sheet, sheet->title);

  for (GList *l = sheet->children; l; l = l->next) {
    auto *child = static_cast<GtkSheetPlacedChild *> (l->data);
    if (child->widget && gtk_widget_get_visible (child->widget))
      sheet_realize_child (sheet, child);
  }
}

// Undoes sheet_realize from the inside out: timers, child widgets, their windows, cursor and GCs,
// the sheet's windows, the pixmap. The parent class runs last, as widget->window is left to it.
void
sheet_unrealize (GtkWidget *widget)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_SHEET (widget));
  GtkSheet *sheet = GTK_SHEET (widget);
  sheet_stop_timers (sheet);
  // Children live in our windows: they go before the windows do.
  sheet_forall (
      GTK_CONTAINER (widget), TRUE, [] (GtkWidget *w, gpointer) { gtk_widget_unrealize (w); },
      nullptr);
  for (GList *l = sheet->children; l; l = l->next)
    sheet_destroy_window (&static_cast<GtkSheetPlacedChild *> (l->data)->window);
  if (sheet->current_cursor) {
    gdk_cursor_unref (sheet->current_cursor);
    sheet->current_cursor = nullptr;
  }
  release_gc (&sheet->xor_gc);
  release_gc (&sheet->cell_fg_gc);
  release_gc (&sheet->cell_bg_gc);
  // entry_window lies inside cell_window and GDK destroys subwindows with their parent, so it has
  // to go first or its pointer would outlive it.
  sheet_destroy_window (&sheet->entry_window);
  sheet_destroy_window (&sheet->cell_window);
  sheet_destroy_window (&sheet->column_title_window);
  sheet_destroy_window (&sheet->row_title_window);
  kv::clear_object (&sheet->backing_pixmap);
  GtkWidgetClass *parent = GTK_WIDGET_CLASS (sheet_parent_class);
  if (parent->unrealize)
    parent->unrealize (widget);
}

void
sheet_map (GtkWidget *widget)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_SHEET (widget));
  GtkSheet *sheet = GTK_SHEET (widget);
  if (gtk_widget_get_mapped (widget))
    return;
  // The flag is raised before any child is mapped, since GTK expects a mapped child to have a
  // mapped parent; it also makes a second call return at once.
  gtk_widget_set_mapped (widget, TRUE);
  if (!sheet->current_cursor)
    sheet->current_cursor = gdk_cursor_new (GDK_PLUS);
  gdk_window_show (widget->window);
  gdk_window_show (sheet->cell_window);
  if (sheet->entry_window)
    gdk_window_show (sheet->entry_window);
  if (column_titles_shown (sheet))
    gdk_window_show (sheet->column_title_window);
  if (row_titles_shown (sheet))
    gdk_window_show (sheet->row_title_window);
  if (GtkWidget *editor = sheet->sheet_entry) {
    gtk_widget_show (editor);
    // gtk_widget_show does nothing for an editor that is already visible, so one left unmapped is
    // mapped here.
    if (!gtk_widget_get_mapped (editor))
      gtk_widget_map (editor);
  }
  // The corner button is mapped only when both title strips are shown; with one of them hidden it
  // stays unmapped even if visible.
  GtkWidget *corner = sheet->corner_button;
  if (corner && gtk_widget_get_visible (corner) && !gtk_widget_get_mapped (corner) &&
      column_titles_shown (sheet) && row_titles_shown (sheet))
    gtk_widget_map (corner);
  sheet_range_draw (sheet, nullptr);
  sheet_activate_cell (sheet, sheet->active_cell.row, sheet->active_cell.column);
  for (GList *l = sheet->children; l; l = l->next) {
    auto *child = static_cast<GtkSheetPlacedChild *> (l->data);
    // Visible is the child's own setting, child-visible the one its container makes; both must
    // hold before a child and its window appear.
    if (child->widget && gtk_widget_get_visible (child->widget) &&
        gtk_widget_get_child_visible (child->widget) && !gtk_widget_get_mapped (child->widget)) {
      gtk_widget_map (child->widget);
      if (child->window)
        gdk_window_show (child->window);
    }
  }
  sheet_position_children (sheet);
}

void
sheet_unmap (GtkWidget *widget)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_SHEET (widget));
  GtkSheet *sheet = GTK_SHEET (widget);
  if (!gtk_widget_get_mapped (widget))
    return;
  gtk_widget_set_mapped (widget, FALSE);
  gdk_window_hide (sheet->cell_window);
  if (column_titles_shown (sheet))
    gdk_window_hide (sheet->column_title_window);
  if (row_titles_shown (sheet))
    gdk_window_hide (sheet->row_title_window);
  gdk_window_hide (widget->window);
  if (sheet->entry_window)
    gdk_window_hide (sheet->entry_window);
  for (GtkWidget *w : {sheet->sheet_entry, sheet->corner_button})
    if (w && gtk_widget_get_mapped (w))
      gtk_widget_unmap (w);
  for (GList *l = sheet->children; l; l = l->next) {
    auto *child = static_cast<GtkSheetPlacedChild *> (l->data);
    if (child->widget && gtk_widget_get_mapped (child->widget)) {
      gtk_widget_unmap (child->widget);
      if (child->window)
        gdk_window_hide (child->window);
    }
  }
}

void
sheet_style_set (GtkWidget *widget, GtkStyle *previous)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_SHEET (widget));
  GtkWidgetClass *parent = GTK_WIDGET_CLASS (sheet_parent_class);
  if (parent->style_set)
    parent->style_set (widget, previous);
  // The defaults come from the style: a new one may even reuse the old one's address.
  sheet_private (GTK_SHEET (widget))->defaults_known = false;
  if (gtk_widget_get_realized (widget))
    gtk_style_set_background (widget->style, widget->window,
                              GtkStateType (gtk_widget_get_state (widget)));
}

// Treats every child as internal: with include_internals false, as gtk_container_foreach passes,
// nothing is visited. The order is placed children, editor, corner button.
void
sheet_forall (GtkContainer *container, gboolean include_internals, GtkCallback callback,
              gpointer data)
{
  kv_return_if_fail (container != NULL);
  kv_return_if_fail (GTK_IS_SHEET (container));
  kv_return_if_fail (callback != NULL);
  if (!include_internals)
    return;
  GtkSheet *sheet = GTK_SHEET (container);
  // The callback may remove what it visits: collect first.
  std::vector<GtkWidget *> widgets;
  for (GList *l = sheet->children; l; l = l->next)
    if (GtkWidget *w = static_cast<GtkSheetPlacedChild *> (l->data)->widget)
      widgets.push_back (w);
  if (sheet->sheet_entry && sheet->sheet_entry->parent == GTK_WIDGET (sheet))
    widgets.push_back (sheet->sheet_entry);
  if (sheet->corner_button && sheet->corner_button->parent == GTK_WIDGET (sheet))
    widgets.push_back (sheet->corner_button);
  for (GtkWidget *w : widgets)
    callback (w, data);
}

void
sheet_remove (GtkContainer *container, GtkWidget *widget)
{
  kv_return_if_fail (container != NULL);
  kv_return_if_fail (GTK_IS_SHEET (container));
  GtkSheet *sheet = GTK_SHEET (container);
  for (GList *l = sheet->children; l; l = l->next) {
    auto *child = static_cast<GtkSheetPlacedChild *> (l->data);
    if (child->widget != widget)
      continue;
    // Row -1 marks a child in a column title button, column -1 one in a row title button. The
    // button's pointer is cleared only if it still names this record, which is freed below: row
    // -1, column 3 clears columns[3].button.child.
    if (child->row == -1 && child->column >= 0 && child->column <= sheet->last_column &&
        sheet->columns[child->column].button.child == child)
      sheet->columns[child->column].button.child = nullptr;
    if (child->column == -1 && child->row >= 0 && child->row <= sheet->last_row &&
        sheet->rows[child->row].button.child == child)
      sheet->rows[child->row].button.child = nullptr;
    if (child->window) {
      gdk_window_hide (child->window);
      sheet_destroy_window (&child->window);
    }
    // Unparenting may drop the last reference, so `widget` must not be used after this.
    gtk_widget_unparent (widget);
    child->widget = nullptr;
    sheet->children = g_list_delete_link (sheet->children, l);
    g_free (child);
    // The link `l` is gone, so the loop must end here rather than step to l->next.
    return;
  }
}

// ---- Places ---------------------------------------------------------------------

void
sheet_ensure_pixmap (GtkSheet *sheet)
{
  if (!sheet_realized (sheet))
    return;
  // The pixmap is 80 pixels larger each way, so 600 by 400 asks for 680 by 480; adding in 64 bits
  // cannot overflow before sheet_window_size sees it.
  gint w = sheet_window_size (gint64 (sheet->cell_window_width) + 80);
  gint h = sheet_window_size (gint64 (sheet->cell_window_height) + 80);
  if (sheet->backing_pixmap) {
    gint pw = 0, ph = 0;
    gdk_drawable_get_size (sheet->backing_pixmap, &pw, &ph);
    if (pw == w && ph == h)
      return;
    kv::clear_object (&sheet->backing_pixmap);
  }
  sheet->backing_pixmap = gdk_pixmap_new (sheet->cell_window, w, h, -1);
  sheet_private (sheet)->painted = false; // nothing in it a scroll could move
  // A new pixmap holds undefined contents, so it is redrawn at once unless the sheet is frozen.
  if (!sheet_frozen (sheet))
    sheet_range_draw (sheet, nullptr);
}
