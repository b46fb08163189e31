// GtkSheet's active cell and its editor: creating and replacing the editor,
// activating and deactivating cells, writing every edit through to the cell, and the
// editor's place, room and colours.
#include "sheet/sheetprivate.h"
#include "sheet/sheettext.h"

#include <korvane/gtkitementry.h>

#include <algorithm>
#include <cstring>

namespace {

// The entry's field is public: read it as the int it holds.
int
entry_justification (GtkItemEntry *ie)
{
  return kv::enum_int (ie->justification);
}

// Null means either that there is no editor or that its entry is not a GtkItemEntry; callers take
// null as the sign to skip growth limits, graphics contexts and justification.
GtkItemEntry *
item_entry (GtkSheet *sheet)
{
  GtkWidget *entry = sheet->sheet_entry ? gtk_sheet_get_entry (sheet) : nullptr;
  return entry && GTK_IS_ITEM_ENTRY (entry) ? GTK_ITEM_ENTRY (entry) : nullptr;
}

// The entry can be the editor widget itself or a different widget that gtk_sheet_get_entry finds
// for it, so text goes through this result and not through sheet_entry.
GtkWidget *
the_entry (GtkSheet *sheet)
{
  return sheet->sheet_entry ? gtk_sheet_get_entry (sheet) : nullptr;
}

// The pair {-1, -1} stands for "no active cell" and fails this test. Functions below store that
// pair for a while to make the sheet act as if nothing were being edited.
bool
active_ok (GtkSheet *sheet)
{
  return row_ok (sheet, sheet->active_cell.row) && column_ok (sheet, sheet->active_cell.column);
}

// ---- Write-through ----------------------------------------------------------------

void
write_through (GtkWidget *, gpointer data)
{
  kv_return_if_fail (data != NULL);
  kv_return_if_fail (GTK_IS_SHEET (data));
  GtkSheet *sheet = GTK_SHEET (data);
  // An edit counts only while the editor is visible over a valid cell in the normal state; a
  // change to the entry at another time must not reach the sheet.
  if (!sheet->sheet_entry || !gtk_widget_get_visible (sheet->sheet_entry) ||
      sheet->state != GTK_SHEET_STATE_NORMAL || !active_ok (sheet))
    return;
  GtkWidget *entry = the_entry (sheet);
  if (!entry)
    return;
  // Storing must neither move nor redraw the editor that covers the cell.
  GtkSheetPosition cell = sheet->active_cell;
  sheet->active_cell = {-1, -1};
  // The flag is raised directly, without touching freeze_count, so the count still tells whether
  // somebody else has frozen the sheet.
  sheet->flags |= GTK_SHEET_FLAG_FROZEN;
  const gchar *text = gtk_entry_get_text (GTK_ENTRY (entry));
  // An emptied entry clears the cell instead of storing an empty string in it.
  if (text && *text)
    gtk_sheet_set_cell (sheet, cell.row, cell.column,
                        sheet_own_justification (sheet, cell.row, cell.column), text);
  else
    gtk_sheet_cell_clear (sheet, cell.row, cell.column);
  // With a count above zero an outer freeze is still in force, and dropping the flag here would
  // end it early.
  if (sheet->freeze_count == 0)
    sheet->flags &= ~GTK_SHEET_FLAG_FROZEN;
  sheet->active_cell = cell;
}

// Safe to repeat for the same entry: the stored handler id and entry show that the connection
// exists, so one edit is not written twice.
void
connect_write_through (GtkSheet *sheet)
{
  SheetPrivate *priv = sheet_private (sheet);
  GtkWidget *entry = the_entry (sheet);
  if (!entry || (priv->write_through && priv->write_through_entry == entry))
    return;
  priv->write_through_entry = entry;
  priv->write_through = g_signal_connect (entry, "changed", G_CALLBACK (write_through), sheet);
}

// Must run while the connected entry is still alive, because the handler is removed through the
// stored pointer. Clearing both fields lets the next connect start afresh.
void
disconnect_write_through (GtkSheet *sheet)
{
  SheetPrivate *priv = sheet_private (sheet);
  if (priv->write_through && priv->write_through_entry)
    g_signal_handler_disconnect (priv->write_through_entry, priv->write_through);
  priv->write_through = 0;
  priv->write_through_entry = nullptr;
}

// Puts a text into the entry without writing it back into the cell it came from.
void
entry_show_text (GtkSheet *sheet, GtkWidget *entry, const gchar *text,
                 GtkJustification justification)
{
  SheetPrivate *priv = sheet_private (sheet);
  // The block applies just when the handler sits on this very entry. Setting text emits "changed",
  // which would otherwise store the cell's own text back into it.
  bool blocked = priv->write_through && priv->write_through_entry == entry;
  if (blocked)
    g_signal_handler_block (entry, priv->write_through);
  // Showing the same text again keeps the cursor where the user left it.
  bool same = std::strcmp (gtk_entry_get_text (GTK_ENTRY (entry)), text) == 0;
  // A GtkItemEntry takes its justification along with the text, and takes it alone when the text
  // is unchanged. A plain GtkEntry gets the text and the justification is ignored.
  if (GTK_IS_ITEM_ENTRY (entry)) {
    GtkItemEntry *ie = GTK_ITEM_ENTRY (entry);
    if (!same)
      gtk_item_entry_set_text (ie, text, justification);
    else if (entry_justification (ie) != justification)
      gtk_item_entry_set_justification (ie, justification);
  } else if (!same) {
    gtk_entry_set_text (GTK_ENTRY (entry), text);
  }
  if (blocked)
    g_signal_handler_unblock (entry, priv->write_through);
}

// ---- Keys ---------------------------------------------------------------------------

// Every key pressed in the editor is offered to the sheet first.
gboolean
editor_key_press (GtkWidget *, GdkEventKey *event, gpointer data)
{
  GtkSheet *sheet = GTK_SHEET (data);
  SheetPrivate *priv = sheet_private (sheet);
  // The flag is up exactly for the length of the emission, so sheet code that runs inside it can
  // tell a forwarded key from one pressed on the sheet itself.
  priv->editor_forwarding = true;
  gboolean handled = FALSE;
  g_signal_emit_by_name (sheet, "key_press_event", event, &handled);
  priv->editor_forwarding = false;
  // TRUE stops the entry from handling the key as well; FALSE lets it be typed as usual.
  return handled;
}

} // namespace

// ---- Creating the editor ---------------------------------------------------------------

void
sheet_destroy_editor (GtkSheet *sheet)
{
  // The handler goes first, since it needs the live entry, and so that nothing that happens during
  // teardown is written into a cell.
  disconnect_write_through (sheet);
  sheet_destroy_window (&sheet->entry_window);
  if (GtkWidget *old = sheet->sheet_entry) {
    // The field is cleared before the widget is taken apart, so code called during destruction
    // finds no editor instead of a dying one.
    sheet->sheet_entry = nullptr;
    if (old->parent)
      gtk_widget_unparent (old);
    gtk_widget_destroy (old);
    g_object_unref (old); // the reference taken when it was made
  }
}

// Leaves the new editor without write-through and without text. The caller shows the active cell
// and then connects, as gtk_sheet_change_entry does.
void
sheet_create_editor (GtkSheet *sheet)
{
  GtkWidget *widget = GTK_WIDGET (sheet);
  sheet_destroy_editor (sheet);

  GtkWidget *editor = nullptr;
  GType type = sheet->entry_type;
  // The type is tested before it is instantiated, because g_object_new cannot make an abstract or
  // non-instantiatable type. A type of 0 selects the default editor without a warning.
  bool widget_type = type && g_type_is_a (type, GTK_TYPE_WIDGET) &&
                     G_TYPE_IS_INSTANTIATABLE (type) && !G_TYPE_IS_ABSTRACT (type);
  if (widget_type) {
    // Sinking the floating reference makes the sheet an owner, so the widget stays alive even
    // while it has no parent.
    editor = GTK_WIDGET (g_object_ref_sink (g_object_new (type, nullptr)));
    // Stored provisionally because gtk_sheet_get_entry looks at the sheet's current editor. A
    // widget that yields no entry is withdrawn again and the default takes its place.
    sheet->sheet_entry = editor;
    if (!gtk_sheet_get_entry (sheet)) {
      sheet->sheet_entry = nullptr;
      gtk_widget_destroy (editor);
      g_object_unref (editor);
      editor = nullptr;
    }
  }
  if (type && !editor)
    g_warning ("Entry type must be GtkEntry subclass, using default");
  if (!editor)
    editor = GTK_WIDGET (g_object_ref_sink (gtk_item_entry_new ()));
  sheet->sheet_entry = editor;
  if (widget->style)
    gtk_widget_set_style (editor, widget->style);
  gtk_widget_size_request (editor, nullptr);

  // Before the sheet is realized there is no window to put the editor in, so it stays without a
  // parent and sheet_destroy_editor has to check for one.
  if (gtk_widget_get_realized (widget)) {
    sheet_make_entry_window (sheet);
    // The parent window has to be set before the editor is realized, as realizing creates its
    // windows inside it.
    gtk_widget_set_parent_window (editor,
                                  sheet->entry_window ? sheet->entry_window : sheet->cell_window);
    gtk_widget_set_parent (editor, widget);
    if (!gtk_widget_get_realized (editor))
      gtk_widget_realize (editor);
  }
  if (GtkWidget *entry = gtk_sheet_get_entry (sheet)) {
    g_signal_connect (entry, "key_press_event", G_CALLBACK (editor_key_press), sheet);
  }
  gtk_widget_show (editor);
}

void
gtk_sheet_change_entry (GtkSheet *sheet, GtkType entry_type)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  // Hiding stores the old editor's text in the cell before that editor is destroyed; showing then
  // loads it into the new one. In other states no cell is being edited, so both steps are left
  // out.
  bool normal = sheet->state == GTK_SHEET_STATE_NORMAL;
  if (normal)
    sheet_hide_active_cell (sheet);
  sheet->entry_type = entry_type;
  sheet_create_editor (sheet);
  if (normal) {
    sheet_show_active_cell (sheet);
    connect_write_through (sheet);
  }
}

// ---- Activation ------------------------------------------------------------------------

namespace {

// A column of -1 addresses the row's title button and a row of -1 the column's.
void
set_title_buttons (GtkSheet *sheet, gint row, gint column, bool pressed)
{
  sheet_button_set_pressed (sheet, row, -1, pressed);
  sheet_button_set_pressed (sheet, -1, column, pressed);
}

} // namespace

gboolean
sheet_activate_cell (GtkSheet *sheet, gint row, gint column)
{
  if (!row_ok (sheet, row) || !column_ok (sheet, column))
    return FALSE;
  if (sheet->state != GTK_SHEET_STATE_NORMAL) {
    // The state changes before anything is shown, because sheet_show_active_cell returns at once
    // in any other state.
    sheet->state = GTK_SHEET_STATE_NORMAL;
    sheet_unselect_drawing (sheet, sheet->selected_range);
  }
  // The selection shrinks to the one cell, which also becomes the anchor for a later range.
  sheet->selected_range = {row, column, row, column};
  sheet->active_cell = {row, column};
  sheet->selection_anchor = {row, column};
  set_title_buttons (sheet, row, column, true);
  // Must precede the show call, which does nothing while this flag is set.
  sheet->flags &= ~GTK_SHEET_FLAG_IN_SELECTION;
  sheet_show_active_cell (sheet);
  // Connected after the cell's text has been loaded, so that a first load is not taken for an
  // edit.
  connect_write_through (sheet);
  // The result is ignored: by now the cell is active, and a handler cannot refuse it here.
  kv::signal_emit_veto (sheet, sheet_signals[SHEET_ACTIVATE], row, column);
  return TRUE;
}

gboolean
sheet_deactivate_cell (GtkSheet *sheet)
{
  // FALSE here means "not possible now" and not a veto, so gtk_sheet_set_active_cell tests the
  // same conditions before it calls.
  if (!sheet_realized (sheet) || sheet->state != GTK_SHEET_STATE_NORMAL)
    return FALSE;
  // Having no active cell counts as success, as there is nothing to let go of.
  if (!active_ok (sheet))
    return TRUE;
  // A veto returns before anything has changed: the editor stays up, connected and on its cell.
  if (!kv::signal_emit_veto (sheet, sheet_signals[SHEET_DEACTIVATE], sheet->active_cell.row,
                             sheet->active_cell.column))
    return FALSE;
  disconnect_write_through (sheet);
  // Hiding needs the active cell still set, since it stores the entry's text there; the position
  // is cleared afterwards.
  sheet_hide_active_cell (sheet);
  sheet->active_cell = {-1, -1};
  return TRUE;
}

gboolean
gtk_sheet_set_active_cell (GtkSheet *sheet, gint row, gint column)
{
  kv_return_val_if_fail (sheet != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_SHEET (sheet), FALSE);
  // Checked before the old cell is let go, so a bad target leaves the current cell active.
  if (!row_ok (sheet, row) || !column_ok (sheet, column))
    return FALSE;
  // Only an edited cell can refuse to let go; a selection has none, and activating the
  // new cell removes it.
  if (sheet_realized (sheet) && sheet->state == GTK_SHEET_STATE_NORMAL &&
      !sheet_deactivate_cell (sheet))
    return FALSE;
  sheet->active_cell = {row, column};
  return sheet_activate_cell (sheet, row, column);
}

void
gtk_sheet_get_active_cell (GtkSheet *sheet, gint *row, gint *column)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  // Either pointer may be null. Both values are -1 when no cell is active.
  if (row)
    *row = sheet->active_cell.row;
  if (column)
    *column = sheet->active_cell.column;
}

// ---- Showing and hiding the editor -------------------------------------------------------

void
sheet_hide_active_cell (GtkSheet *sheet)
{
  if (!sheet_realized (sheet) || !active_ok (sheet))
    return;
  GtkSheetPosition cell = sheet->active_cell;
  // With no freeze outstanding the flag is dropped, so that storing the text can redraw the row.
  if (sheet->freeze_count == 0)
    sheet->flags &= ~GTK_SHEET_FLAG_FROZEN;
  GtkWidget *entry = the_entry (sheet);
  const gchar *text = entry ? gtk_entry_get_text (GTK_ENTRY (entry)) : nullptr;
  // The row is redrawn with the new text while the editor still covers it; it must not
  // bring the editor back.
  sheet->active_cell = {-1, -1};
  if (!text || !*text) {
    gtk_sheet_cell_clear (sheet, cell.row, cell.column);
  } else {
    // The text belongs to the entry, and storing it may run handlers that change the entry, so a
    // copy is passed on.
    gchar *copy = g_strdup (text);
    gtk_sheet_set_cell (sheet, cell.row, cell.column,
                        sheet_own_justification (sheet, cell.row, cell.column), copy);
    g_free (copy);
    g_signal_emit (sheet, sheet_signals[SHEET_SET_CELL], 0, cell.row, cell.column);
  }
  sheet->active_cell = cell;
  if (!active_ok (sheet)) // a handler shrank the sheet
    return;
  set_title_buttons (sheet, cell.row, cell.column, false);
  if (GdkWindow *w = sheet_editor_window (sheet))
    gdk_window_hide (w);
  // The saved picture of the cell is copied over the place the editor covered, with a margin for
  // the grid lines. A cell at x 100 and 80 wide is restored from 99 up to, but not including, 183.
  if (sheet->backing_pixmap && sheet->cell_window) {
    GdkRectangle r = sheet_cell_rectangle (sheet, cell.row, cell.column);
    gdk_draw_drawable (sheet->cell_window, GTK_WIDGET (sheet)->style->fg_gc[GTK_STATE_NORMAL],
                       sheet->backing_pixmap, r.x - 1, r.y - 1, r.x - 1, r.y - 1, r.width + 4,
                       r.height + 4);
  }
  GtkWidget *toplevel = gtk_widget_get_toplevel (GTK_WIDGET (sheet));
  // The focus moves to the sheet before the entry is hidden, so that keys keep arriving at the
  // sheet. Focus held by another widget is left alone.
  if (entry && GTK_IS_WINDOW (toplevel) && gtk_window_get_focus (GTK_WINDOW (toplevel)) == entry)
    gtk_widget_grab_focus (GTK_WIDGET (sheet));
  if (sheet->sheet_entry)
    gtk_widget_hide (sheet->sheet_entry);
}

namespace {

// How far a GtkItemEntry may grow while text is typed, by its justification.
void
set_editor_room (GtkSheet *sheet)
{
  GtkItemEntry *ie = item_entry (sheet);
  // Without text spill the editor keeps the cell's width, so its limit is not worked out.
  if (!ie || (sheet->flags & GTK_SHEET_FLAG_NO_TEXT_SPILL))
    return;
  gint row = sheet->active_cell.row, column = sheet->active_cell.column;
  const GtkSheetRange &v = sheet->visible_range;
  // Hidden columns add nothing, and the sums are 64-bit so that many wide columns cannot overflow
  // them.
  auto width_of = [&] (gint c) {
    return gint64 (sheet->columns[c].is_visible ? sheet->columns[c].width : 0);
  };
  gint64 following = 0, following_all = 0, preceding = 0;
  bool blocked = false;
  // One sum stops at the first cell with text, the other runs to the last visible column. With
  // columns 80 wide after the active one and text in the second of three, following is 80 and
  // following_all is 240.
  for (gint c = column + 1; c <= v.right_column; ++c) {
    following_all += width_of (c);
    blocked = blocked || sheet_cell_has_text (sheet, row, c);
    if (!blocked)
      following += width_of (c);
  }
  for (gint c = column - 1; c >= v.left_column && !sheet_cell_has_text (sheet, row, c); --c)
    preceding += width_of (c);
  gint64 room;
  switch (entry_justification (ie)) {
  case GTK_JUSTIFY_RIGHT:
    room = preceding;
    break;
  case GTK_JUSTIFY_CENTER:
    // Centred text grows equally both ways, so the narrower side decides: 240 after and 100 before
    // give 200, to which the cell's own width is added.
    room = 2 * std::min (following_all, preceding);
    break;
  default:
    room = following;
    break;
  }
  // The entry's own column always counts: a room of 0 would mean "no limit" to it.
  room += sheet->columns[column].width;
  // Text that grows to the right is also cut at the window's edge: a cell starting at 500 in a
  // window 560 wide leaves at most 60.
  if (const int j = entry_justification (ie); j != GTK_JUSTIFY_RIGHT && j != GTK_JUSTIFY_CENTER) {
    gint left = sheet_cell_rectangle (sheet, row, column).x;
    room = std::min<gint64> (room, std::max<gint64> (gint64 (sheet->cell_window_width) - left, 0));
  }
  ie->max_width = gint (std::min<gint64> (room, G_MAXINT));
}

} // namespace

namespace {

// Gives the editor the active cell's colours and font. The style is replaced only when
// they differ (colours by red, green and blue): a new style queues a resize.
void
style_editor (GtkSheet *sheet)
{
  GtkWidget *editor = sheet->sheet_entry;
  if (!editor || !gtk_widget_get_realized (editor) || !active_ok (sheet))
    return;
  GtkSheetAttributes a;
  gtk_sheet_get_attributes (sheet, sheet->active_cell.row, sheet->active_cell.column, &a);
  GdkFont *font = a.font ? a.font : sheet_style_font (sheet);
  GtkWidget *entry = the_entry (sheet);
  GtkStyle *style = editor->style;
  // Fonts are compared by pointer, colours by value.
  if (!kv::same_color (style->bg[GTK_STATE_NORMAL], a.background) ||
      (font && gtk_style_get_font (style) != font)) {
    // A style can be shared with other widgets, so a copy is changed. The widgets hold their own
    // references, which is why ours is dropped at the end.
    GtkStyle *copy = gtk_style_copy (style);
    copy->bg[GTK_STATE_NORMAL] = a.background;
    if (font)
      gtk_style_set_font (copy, font);
    gtk_widget_set_style (editor, copy);
    if (entry && entry != editor)
      gtk_widget_set_style (entry, copy);
    g_object_unref (copy);
  }
  // Drawing uses pixel values, so both colours are resolved even when the style was kept.
  GdkColor foreground = sheet_pixel_color (sheet, a.foreground);
  GdkColor background = sheet_pixel_color (sheet, a.background);
  if (GtkItemEntry *ie = item_entry (sheet); ie && ie->text_gc && ie->background_gc) {
    gdk_gc_set_foreground (ie->text_gc, &foreground);
    gdk_gc_set_foreground (ie->background_gc, &background);
  }
  if (entry && GTK_ENTRY (entry)->text_area)
    gdk_window_set_background (GTK_ENTRY (entry)->text_area, &background);
  if (GdkWindow *w = sheet_editor_window (sheet))
    gdk_window_set_background (w, &background);
}

} // namespace

void
sheet_place_editor (GtkSheet *sheet)
{
  GtkWidget *editor = sheet->sheet_entry;
  GtkWidget *widget = GTK_WIDGET (sheet);
  if (!editor || !gtk_widget_get_realized (widget) || !gtk_widget_get_mapped (widget) ||
      !active_ok (sheet))
    return;
  // The cell rectangle used below depends on row and column positions, so these are brought up to
  // date first.
  sheet_update_positions (sheet);
  gint row = sheet->active_cell.row, column = sheet->active_cell.column;
  GtkSheetAttributes a;
  gtk_sheet_get_attributes (sheet, row, column, &a);
  GdkFont *font = a.font ? a.font : sheet_style_font (sheet);
  GtkWidget *entry = the_entry (sheet);
  GtkItemEntry *ie = item_entry (sheet);

  gint room = ie ? ie->max_width : 0;
  const gchar *text = entry ? gtk_entry_get_text (GTK_ENTRY (entry)) : nullptr;
  gint text_width = kv::font_text_width (font, text);
  gint column_width = sheet->columns[column].width;
  // At least the column's width and otherwise as wide as the text, up to the room. For a column of
  // 80 and a room of 200, text of 30, 150 and 300 gives 80, 150 and 200.
  gint size = std::max (std::min (room, text_width), column_width);
  GdkRectangle cell = sheet_cell_rectangle (sheet, row, column);
  gint64 x = cell.x, y = cell.y, width = cell.width, height = cell.height;
  if (ie && !(sheet->flags & GTK_SHEET_FLAG_NO_TEXT_SPILL)) {
    width = size;
    // Right-justified text keeps its right edge and grows leftwards: a cell at 100, 80 wide, with
    // size 150 starts at 31. Centred, the same cell starts at 65.
    if (entry_justification (ie) == GTK_JUSTIFY_RIGHT)
      x = gint64 (cell.x) + column_width - size + 1;
    else if (entry_justification (ie) == GTK_JUSTIFY_CENTER)
      x = gint64 (cell.x) + column_width / 2 - size / 2;
  }
  if (!ie) {
    // Other editors draw their own frame: keep the cell's grid line around them.
    x += 2;
    y += 2;
    // A width of 80 becomes 77, while 2 or less becomes 0 and not negative.
    width = width > 2 ? width - 3 : 0;
    height = height > 2 ? height - 3 : 0;
  }
  // An allocation goes to X as a window: within what X carries.
  GtkAllocation r = {sheet_clamp16 (x), sheet_clamp16 (y), gint (std::min<gint64> (width, 32767)),
                     gint (std::min<gint64> (height, 32767))};
  // GTK expects a size request before an allocation; the result itself is not used.
  GtkRequisition req;
  gtk_widget_size_request (editor, &req);
  if (sheet->entry_window) {
    sheet_move_resize (sheet->entry_window, r.x, r.y, r.width, r.height);
    // The window already stands at the cell, so the editor lies at its origin.
    r.x = r.y = 0;
  }
  gtk_widget_size_allocate (editor, &r);
}

void
sheet_show_active_cell (GtkSheet *sheet)
{
  if (!active_ok (sheet) || !sheet_realized (sheet) || sheet->state != GTK_SHEET_STATE_NORMAL ||
      (sheet->flags & GTK_SHEET_FLAG_IN_SELECTION) || !sheet->sheet_entry)
    return;
  gint row = sheet->active_cell.row, column = sheet->active_cell.column;
  GtkWidget *editor = sheet->sheet_entry;
  gtk_widget_show (editor);
  GtkWidget *entry = the_entry (sheet);
  if (!entry)
    return;
  GtkSheetAttributes a;
  gtk_sheet_get_attributes (sheet, row, column, &a);
  // Unless the sheet asks for justified entry, text is edited left-justified whatever the cell's
  // own setting.
  GtkJustification justification =
      (sheet->flags & GTK_SHEET_FLAG_JUSTIFY_ENTRY) ? a.justification : GTK_JUSTIFY_LEFT;
  const gchar *text = gtk_sheet_cell_get_text (sheet, row, column);
  entry_show_text (sheet, entry, text ? text : "", justification);
  // A lock on the sheet overrides a cell that is editable.
  gtk_editable_set_editable (GTK_EDITABLE (entry),
                             !(sheet->flags & GTK_SHEET_FLAG_LOCKED) && a.is_editable);
  gtk_entry_set_visibility (GTK_ENTRY (entry), a.is_visible);

  // The order matters: the room depends on the justification just given to the entry, and placing
  // reads the limit set here.
  set_editor_room (sheet);
  style_editor (sheet);
  sheet_place_editor (sheet);
  if (gtk_widget_get_realized (editor)) {
    if (GdkWindow *w = sheet_editor_window (sheet))
      gdk_window_show (w);
    gtk_widget_queue_draw (editor);
  }
  sheet_draw_active_cell (sheet);
  // Redraws show the editor again; they take the focus only from the sheet itself, so
  // that a cell updated in the background does not steal it from another widget.
  GtkWidget *toplevel = gtk_widget_get_toplevel (GTK_WIDGET (sheet));
  GtkWidget *focus = GTK_IS_WINDOW (toplevel) ? gtk_window_get_focus (GTK_WINDOW (toplevel)) : nullptr;
  // A window without a focus widget also gives it to the entry.
  if (!focus || focus == GTK_WIDGET (sheet) || focus == entry)
    gtk_widget_grab_focus (entry);
}
