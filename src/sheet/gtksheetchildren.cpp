// GtkSheet child widgets: put at a place, attached to a cell, or on a title button;
// their windows, and their places as the sheet scrolls and resizes.
#include "sheet/sheetprivate.h"

#include <algorithm>

namespace {

// Row -1 together with a column of 0 or more, on an attached record, stands for that column's
// title button. A child added by gtk_sheet_put alone keeps attached_to_cell FALSE, so it cannot
// match here whatever its row and column hold.
bool
on_column_button (const GtkSheetPlacedChild *c)
{
  return c->attached_to_cell && c->row == -1 && c->column >= 0;
}

bool
on_row_button (const GtkSheetPlacedChild *c)
{
  return c->attached_to_cell && c->column == -1 && c->row >= 0;
}

// Walks the list from the front and compares widget pointers; records without a widget are
// skipped, and nullptr means the widget is not a child of this sheet.
GtkSheetPlacedChild *
find_child (GtkSheet *sheet, GtkWidget *widget)
{
  for (GList *l = sheet->children; l; l = l->next) {
    auto *child = static_cast<GtkSheetPlacedChild *> (l->data);
    if (child->widget && child->widget == widget)
      return child;
  }
  return nullptr;
}

// The window a child lives in: its title strip's for title-button children.
GdkWindow *
home_window (GtkSheet *sheet, const GtkSheetPlacedChild *child)
{
  if (on_column_button (child))
    return sheet->column_title_window;
  if (on_row_button (child))
    return sheet->row_title_window;
  return GTK_WIDGET (sheet)->window;
}

// Where a widget of size `size` sits in `room` pixels from `start`. Alignments outside
// 0..1 (or NaN) from a caller or a direct write are held to the edges, so the conversion
// to pixels stays defined.
gint
aligned (gint start, gfloat align, gint room, gint size)
{
  // NaN fails the > 0 test and so becomes 0. With start 10, align 0.5, room 100 and size 40 the
  // result is 10 + 30 = 40. A widget larger than its room gives a negative difference: size 140 in
  // room 100 lands at 10 - 20 = -10, hanging over both edges equally.
  gdouble a = align > 0 ? std::min (align, 1.0f) : 0.0;
  return sheet_clamp16 (gint64 (start) + gint64 (a * (gdouble (room) - size)));
}

GtkSheetPlacedChild *
new_record (GtkWidget *widget, gint x, gint y)
{
  auto *child = g_new0 (GtkSheetPlacedChild, 1);
  child->widget = widget;
  child->window = nullptr;
  child->x = x;
  child->y = y;
  child->attached_to_cell = FALSE;
  child->row = 0;
  child->column = 0;
  child->x_align = 0;
  child->y_align = 0;
  return child;
}

// Window first, parent second: GTK realizes a child as soon as it gets a realized parent.
void
adopt_child (GtkSheet *sheet, GtkSheetPlacedChild *child)
{
  GtkWidget *widget = GTK_WIDGET (sheet);
  if (gtk_widget_get_realized (widget)) {
    // The child has no parent yet, so for a window-less widget this call only creates the record's
    // window and points the widget at it; the realize step inside sheet_realize_child waits for a
    // parent.
    if (!gtk_widget_get_has_window (child->widget))
      sheet_realize_child (sheet, child);
    else
      gtk_widget_set_parent_window (child->widget, home_window (sheet, child));
  }
  gtk_widget_set_parent (child->widget, widget);
  // The request fills the size that gtk_widget_get_child_requisition returns later, so it has to
  // come before any positioning or button sizing.
  gtk_widget_size_request (child->widget, nullptr);
  if (gtk_widget_get_visible (widget)) {
    // Picks up a child that setting the parent left unrealized. Mapping is a separate step, which
    // also needs the sheet mapped and the child both visible and child-visible.
    if (gtk_widget_get_realized (widget) && !gtk_widget_get_realized (child->widget))
      sheet_realize_child (sheet, child);
    if (gtk_widget_get_mapped (widget) && gtk_widget_get_visible (child->widget) &&
        gtk_widget_get_child_visible (child->widget) && !gtk_widget_get_mapped (child->widget))
      gtk_widget_map (child->widget);
  }
}

// gdk_window_show raises a window as well as mapping it, which puts the title strips back above a
// child window that was just created beside them.
void
raise_titles (GtkSheet *sheet)
{
  if (!sheet_realized (sheet))
    return;
  if (column_titles_shown (sheet))
    gdk_window_show (sheet->column_title_window);
  if (row_titles_shown (sheet))
    gdk_window_show (sheet->row_title_window);
}

// Maps or unmaps a child (and its window) without touching its visible flag, so a
// child scrolled out of view comes back as the application left it.
void
set_shown (GtkSheetPlacedChild *child, bool shown)
{
  if (gtk_widget_get_child_visible (child->widget) != shown)
    gtk_widget_set_child_visible (child->widget, shown);
  if (child->window) {
    // The window follows the widget's mapped state when showing, so a widget the application has
    // hidden does not leave an empty window on screen. Hiding needs no such test.
    if (shown && gtk_widget_get_mapped (child->widget))
      gdk_window_show (child->window);
    else if (!shown)
      gdk_window_hide (child->window);
  }
}

// The place goes to X: far-away children are held at the edge of what it can address.
void
allocate_at (GtkSheet *sheet, GtkSheetPlacedChild *child, gint64 x, gint64 y,
             const GtkRequisition &r)
{
  // An unmapped child gets no allocation. Callers have already stored the new x and y in the
  // record, and the next positioning after it is mapped applies them.
  if (!sheet_realized (sheet) || !gtk_widget_get_mapped (child->widget))
    return;
  GtkAllocation a = {sheet_clamp16 (x), sheet_clamp16 (y), std::min (r.width, 32767),
                     std::min (r.height, 32767)};
  // A window-less widget draws inside the record's own window. That window takes the place, and
  // the widget is allocated at 0, 0 because its allocation is relative to the window it draws in.
  if (!gtk_widget_get_has_window (child->widget) && child->window) {
    sheet_move_resize (child->window, x, y, r.width, r.height);
    a.x = a.y = 0;
  }
  gtk_widget_size_allocate (child->widget, &a);
  gtk_widget_queue_draw (child->widget);
}

// The caller must have checked the index against the sheet, as sheet_position_children does with
// column_ok and row_ok. A button counts as in view when its strip is shown, its index lies in the
// visible range and its row or column is not hidden.
void
position_button_child (GtkSheet *sheet, GtkSheetPlacedChild *child)
{
  bool columns = on_column_button (child);
  gint index = columns ? child->column : child->row;
  const GtkSheetRange &v = sheet->visible_range;
  bool in_view = columns ? column_titles_shown (sheet) && index >= v.left_column &&
                               index <= v.right_column && sheet->columns[index].is_visible
                         : row_titles_shown (sheet) && index >= v.top_row &&
                               index <= v.bottom_row && sheet->rows[index].is_visible;
  // Visibility is settled before placing, since allocate_at ignores a child that is not mapped.
  set_shown (child, in_view);
  if (!in_view)
    return;
  const GtkSheetTitleButton &b = columns ? sheet->columns[index].button : sheet->rows[index].button;
  bool sensitive = columns ? sheet->columns[index].is_sensitive : sheet->rows[index].is_sensitive;
  // The area is in the title strip's coordinates, which suits a child whose window was chosen by
  // home_window. An insensitive row or column overrides the button's stored state, so its child is
  // greyed too.
  sheet_place_button_child (sheet, child,
                            sheet_button_area (sheet, columns ? -1 : index, columns ? index : -1),
                            sensitive ? b.state : GTK_STATE_INSENSITIVE);
}

} // namespace

// ---- Internal operations -----------------------------------------------------------

void
sheet_realize_child (GtkSheet *sheet, GtkSheetPlacedChild *child)
{
  GtkWidget *widget = GTK_WIDGET (sheet);
  GtkWidget *w = child->widget;
  if (!w || !gtk_widget_get_realized (widget))
    return;
  // A widget with its own window needs only the right parent window; child->window stays null for
  // it, and allocate_at then places the widget directly.
  if (gtk_widget_get_has_window (w)) {
    if (!gtk_widget_get_realized (w)) {
      gtk_widget_set_parent_window (w, home_window (sheet, child));
      gtk_widget_realize (w);
    }
    return;
  }
  // The window is made once and kept, so repeated calls go straight on to the realize step below.
  if (!child->window) {
    GtkRequisition r;
    gtk_widget_get_child_requisition (w, &r);
    // This place is provisional: allocate_at moves and resizes the window once the child is
    // mapped.
    child->window = sheet_new_window (
        home_window (sheet, child), widget,
        GdkRectangle{sheet_clamp16 (gint64 (child->x) - sheet->x_offset),
                     sheet_clamp16 (gint64 (child->y) - sheet->y_offset), r.width, r.height},
        GDK_EXPOSURE_MASK, nullptr);
    // A pixmap with a mask has its window cut to the same shape, otherwise the window's background
    // would show through the transparent parts.
    if (GTK_IS_PIXMAP (w)) {
      GdkBitmap *mask = nullptr;
      gtk_pixmap_get (GTK_PIXMAP (w), nullptr, &mask);
      if (mask)
        gdk_window_shape_combine_mask (child->window, mask, 0, 0);
    }
    gtk_style_set_background (widget->style, child->window, GTK_STATE_NORMAL);
    gtk_widget_set_parent_window (w, child->window);
    gdk_window_show (child->window);
  }
  // On the first call from adopt_child the widget has no parent yet, and GTK cannot realize it
  // until it has one.
  if (w->parent && !gtk_widget_get_realized (w))
    gtk_widget_realize (w);
}

// Returns zero for a button without a child, so a caller that grows a title to this size leaves it
// alone. A 40 by 16 child with style thicknesses of 2 needs 42 by 18.
GtkRequisition
sheet_button_child_size (GtkSheet *sheet, const GtkSheetTitleButton &button)
{
  GtkRequisition r = {0, 0};
  if (!button.child || !button.child->widget)
    return r;
  gtk_widget_get_child_requisition (button.child->widget, &r);
  GtkStyle *style = sheet->corner_button ? sheet->corner_button->style : nullptr;
  if (style) {
    r.width += style->xthickness;
    r.height += style->ythickness;
  }
  return r;
}

void
sheet_place_button_child (GtkSheet *sheet, GtkSheetPlacedChild *child, GdkRectangle area,
                          GtkStateType state)
{
  if (!child || !child->widget)
    return;
  GtkRequisition r;
  gtk_widget_get_child_requisition (child->widget, &r);
  // The alignment is applied afresh on each call, so x and y are results here and not inputs: a
  // button child follows its button's area whatever was stored before.
  child->x = aligned (area.x, child->x_align, area.width, r.width);
  child->y = aligned (area.y, child->y_align, area.height, r.height);
  // sheet_button_draw comes through here too, so the state is set only when it differs, which
  // avoids change handlers and redraws on each repaint of the button.
  if (gtk_widget_get_state (child->widget) != state)
    gtk_widget_set_state (child->widget, state);
  allocate_at (sheet, child, child->x, child->y, r);
}

void
sheet_position_children (GtkSheet *sheet)
{
  sheet_update_positions (sheet);
  // Allocating may run handlers that change the list: walk a copy.
  GList *copy = g_list_copy (sheet->children);
  for (GList *l = copy; l; l = l->next) {
    auto *child = static_cast<GtkSheetPlacedChild *> (l->data);
    // The pointer is looked up in the live list before it is dereferenced, because a handler run
    // for an earlier child may have removed this record.
    if (!g_list_find (sheet->children, child) || !child->widget)
      continue;
    if (on_column_button (child) || on_row_button (child)) {
      if ((on_column_button (child) && column_ok (sheet, child->column)) ||
          (on_row_button (child) && row_ok (sheet, child->row)))
        position_button_child (sheet, child);
      continue;
    }
    GtkRequisition r;
    gtk_widget_get_child_requisition (child->widget, &r);
    // Attached children are aligned again in their cell on each pass and keep their last place if
    // the cell has no area to give. Children that were only put keep the x and y they were given,
    // so scrolling does not move them.
    if (child->attached_to_cell) {
      GdkRectangle area;
      if (!gtk_sheet_get_cell_area (sheet, child->row, child->column, &area))
        continue;
      child->x = aligned (area.x, child->x_align, area.width, r.width);
      child->y = aligned (area.y, child->y_align, area.height, r.height);
    }
    // x and y count from the corner of the cell region, so the title sizes are added to reach
    // window coordinates. A cell at x 80, 60 wide, with a 20 wide child aligned at 0.5 gives 100;
    // a 40 wide row title makes that 140.
    allocate_at (sheet, child, gint64 (title_width (sheet)) + child->x,
                 gint64 (title_height (sheet)) + child->y, r);
  }
  g_list_free (copy);
}

// ---- Public calls -----------------------------------------------------------------

GtkSheetPlacedChild *
gtk_sheet_put (GtkSheet *sheet, GtkWidget *child, gint x, gint y)
{
  kv_return_val_if_fail (GTK_IS_SHEET(sheet), NULL);
  kv_return_val_if_fail (child != NULL, NULL);
  // Something other than a widget has no parent field to read.
  kv_return_val_if_fail (GTK_IS_WIDGET (child), NULL);
  kv_return_val_if_fail (child->parent == NULL, NULL);
  GtkSheetPlacedChild *record = new_record (child, x, y);
  // The record joins the list before the widget is adopted, so handlers that run while it is
  // realized or mapped already find it there. The caller receives the same record, not a copy.
  sheet->children = g_list_append (sheet->children, record);
  adopt_child (sheet, record);
  sheet_position_children (sheet);
  raise_titles (sheet);
  return record;
}

void
gtk_sheet_attach (GtkSheet *sheet, GtkWidget *widget, gint row, gint column, gfloat x_align,
                  gfloat y_align)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (row < 0 || column < 0) {
    gtk_sheet_button_attach (sheet, widget, row, column, x_align, y_align);
    return;
  }
  // A cell past the sheet has no place to give.
  if (row > sheet->last_row || column > sheet->last_column)
    return;
  GdkRectangle area;
  gtk_sheet_get_cell_area (sheet, row, column, &area);
  GtkSheetPlacedChild *child = gtk_sheet_put (sheet, widget, area.x, area.y);
  if (!child)
    return;
  // gtk_sheet_put has placed the widget as a free child at the cell's corner. Filling these fields
  // late is fine for a cell child, whose window is the sheet's either way, but the alignment takes
  // effect only through the second positioning below.
  child->attached_to_cell = TRUE;
  child->row = row;
  child->column = column;
  child->x_align = x_align;
  child->y_align = y_align;
  sheet_position_children (sheet);
}

void
gtk_sheet_button_attach (GtkSheet *sheet, GtkWidget *widget, gint row, gint column,
                         gfloat x_align, gfloat y_align)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  kv_return_if_fail (GTK_IS_WIDGET (widget));
  kv_return_if_fail (widget->parent == NULL);
  // One index must be exactly -1 and the other must exist: (-1, 3) is the button of column 3 and
  // (2, -1) that of row 2, while (-2, 3) is neither and is dropped.
  bool columns = row == -1 && column_ok (sheet, column);
  bool rows = column == -1 && row_ok (sheet, row);
  if (!columns && !rows)
    return;
  GtkSheetPlacedChild *child = new_record (widget, 0, 0);
  // These fields must be set before adopt_child, which asks home_window for the title strip and
  // would get the sheet's own window from an unattached record.
  child->attached_to_cell = TRUE;
  child->row = row;
  child->column = column;
  child->x_align = x_align;
  child->y_align = y_align;
  GtkSheetTitleButton &button = columns ? sheet->columns[column].button : sheet->rows[row].button;
  // The button and the children list share one record: the button uses it when it is drawn, the
  // list for positioning and exposure.
  button.child = child;
  sheet->children = g_list_append (sheet->children, child);
  adopt_child (sheet, child);

  // Measured only after adoption, since the size request is made there. Titles, columns and rows
  // only grow to fit: a 20 pixel title with a child needing 26 becomes 26, while a need of 18
  // changes nothing.
  GtkRequisition need = sheet_button_child_size (sheet, button);
  if (columns) {
    if (sheet->column_title_area.height < need.height)
      gtk_sheet_set_column_titles_height (sheet, guint (need.height));
    if (sheet->columns[column].width < need.width)
      gtk_sheet_set_column_width (sheet, column, guint (need.width));
    sheet_size_allocate_column_title_buttons (sheet);
  } else {
    if (sheet->row_title_area.width < need.width)
      gtk_sheet_set_row_titles_width (sheet, guint (need.width));
    if (sheet->rows[row].height < need.height)
      gtk_sheet_set_row_height (sheet, row, guint (need.height));
    sheet_size_allocate_row_title_buttons (sheet);
  }
  sheet_position_children (sheet);
}

void
gtk_sheet_move_child (GtkSheet *sheet, GtkWidget *widget, gint x, gint y)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  GtkSheetPlacedChild *child = widget ? find_child (sheet, widget) : nullptr;
  if (!child) {
    g_warning ("Widget must be a GtkSheet child");
    return;
  }
  // For a free child this is the new place. For an attached one it only selects the cell:
  // positioning then aligns the widget in that cell and overwrites both values. A title-button
  // child in view returns to its aligned place on the button.
  child->x = x;
  child->y = y;
  // A title-button child keeps its button: the button's record points at it. The
  // place is in cell-region coordinates; the lookup wants the window's.
  if (!on_column_button (child) && !on_row_button (child)) {
    // Adding the title size in 64 bits and clamping keeps a place near G_MAXINT from wrapping to a
    // negative pixel and picking a wrong row or column.
    auto window_coordinate = [] (gint p, gint title) {
      return gint (std::clamp<gint64> (gint64 (p) + title, G_MININT, G_MAXINT));
    };
    child->row = sheet_row_from_ypixel (sheet, window_coordinate (y, title_height (sheet)));
    child->column = sheet_column_from_xpixel (sheet, window_coordinate (x, title_width (sheet)));
  }
  sheet_position_children (sheet);
}

// Returns the first attached child in list order, so with several in one cell the earliest added
// wins. Children placed only with gtk_sheet_put are not found; row -1 or column -1 finds
// title-button children.
GtkSheetPlacedChild *
gtk_sheet_get_child_at (GtkSheet *sheet, gint row, gint column)
{
  kv_return_val_if_fail (GTK_IS_SHEET(sheet), NULL);
  for (GList *l = sheet->children; l; l = l->next) {
    auto *child = static_cast<GtkSheetPlacedChild *> (l->data);
    if (child->widget && child->attached_to_cell && child->row == row && child->column == column)
      return child;
  }
  return nullptr;
}
