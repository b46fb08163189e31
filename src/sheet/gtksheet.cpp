// GtkSheet: type, construction, cell contents, structural edits, titles and tear-down.
#include "sheet/sheetprivate.h"

#include "sheet/sheettext.h"

#include <algorithm>
#include <cstring>

// Signal ids, filled in by gtk_sheet_class_init and indexed by the SHEET_ constants. They are
// zero, which is no valid signal id, until the class has been set up.
guint sheet_signals[SHEET_LAST_SIGNAL];
// Set in gtk_sheet_class_init; sheet_destroy and sheet_finalize chain up through it.
gpointer sheet_parent_class;

namespace {

constexpr gint default_row_title_width = 80;

void gtk_sheet_class_init (GtkSheetClass *klass);
void gtk_sheet_init (GtkSheet *sheet);

} // namespace

// The type named here is the one gtk_sheet_init constructs the record with and sheet_finalize
// destructs it with. The three must agree, and the record may be used only between those two
// calls.
SheetPrivate *
sheet_private (GtkSheet *sheet)
{
  return kv::private_get<SheetPrivate> (sheet, GTK_TYPE_SHEET);
}

// Null while the widget has no style, so callers must be ready for a missing font.
GdkFont *
sheet_style_font (GtkSheet *sheet)
{
  GtkStyle *style = GTK_WIDGET (sheet)->style;
  return style ? gtk_style_get_font (style) : nullptr;
}

// Worked out from the style at the time of the call, so rows added after a style change can differ
// from older ones. A font with ascent 12 and descent 3 gives 12 + 6 + 8 = 26 pixels; without a
// font the height is 24.
gint
sheet_default_row_height (GtkSheet *sheet)
{
  GdkFont *font = sheet_style_font (sheet);
  if (!font)
    return 24;
  return font->ascent + 2 * font->descent + 8;
}

// ---- Type and boxed range ---------------------------------------------------

GtkType
gtk_sheet_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_sheet_class_init, gtk_sheet_init> (GTK_TYPE_CONTAINER, "GtkSheet");
  return type;
}

namespace {

// A bytewise copy is enough only while the range holds plain numbers; a pointer member would need
// its own duplicate here and its own release. The memory comes from GLib's allocator, which is why
// g_free is registered as the matching free function.
gpointer
range_copy (gpointer range)
{
  return g_memdup2 (range, sizeof (GtkSheetRange));
}

} // namespace

GType
gtk_sheet_range_get_type (void)
{
  static GType type = 0;
  if (!type)
    type = kv::boxed_type_register ("GtkSheetRange", range_copy, g_free);
  return type;
}

// Ranges from callers may be reversed or reach past the sheet: order and clamp them.
// False when nothing of the range lies inside 0..max_row, 0..max_column.
bool
sheet_normalise_range (const GtkSheetRange &in, gint max_row, gint max_column, GtkSheetRange *out)
{
  // All four ends are read into locals before anything is written, so `out` may be the same object
  // as `in`. With max_row 5, rows 7 to -2 become 0 to 5, while rows 8 to 9 give false and leave
  // `out` untouched.
  gint r0 = std::min (in.top_row, in.bottom_row), r1 = std::max (in.top_row, in.bottom_row);
  gint c0 = std::min (in.left_column, in.right_column);
  gint c1 = std::max (in.left_column, in.right_column);
  // A negative maximum means there is nothing to lie inside of; clear_range relies on this when it
  // passes the last allocated row and column.
  if (r1 < 0 || c1 < 0 || r0 > max_row || c0 > max_column || max_row < 0 || max_column < 0)
    return false;
  *out = {std::max (r0, 0), std::max (c0, 0), std::min (r1, max_row), std::min (c1, max_column)};
  return true;
}

namespace {

// ---- Small helpers ------------------------------------------------------------

void
emit_changed (GtkSheet *sheet, gint row, gint column)
{
  // Handlers run before this returns and may edit the sheet. Callers therefore emit last, or look
  // their cells up again afterwards instead of using an earlier pointer.
  g_signal_emit (sheet, sheet_signals[SHEET_CHANGED], 0, row, column);
}

void
emit_clear_cell (GtkSheet *sheet, gint row, gint column)
{
  g_signal_emit (sheet, sheet_signals[SHEET_CLEAR_CELL], 0, row, column);
}

// Redraws one row between the first and last visible columns.
void
draw_row (GtkSheet *sheet, gint row)
{
  if (sheet_frozen (sheet))
    return;
  // Only the column span comes from the visible range; the row is passed on as given, whether or
  // not it is scrolled into view.
  GtkSheetRange range = {row, sheet->visible_range.left_column, row,
                         sheet->visible_range.right_column};
  sheet_range_draw (sheet, &range);
}

// Pulls a position into the sheet. last_row and last_column must be at least 0, since std::clamp
// needs its low bound not to exceed its high one.
void
clamp_position (GtkSheet *s, GtkSheetPosition *p, bool allow_none)
{
  // Both coordinates must be negative to count as "no cell"; a position with just one negative
  // coordinate is clamped like any other.
  if (allow_none && p->row < 0 && p->column < 0)
    return;
  p->row = std::clamp (p->row, 0, s->last_row);
  p->column = std::clamp (p->column, 0, s->last_column);
}

// After a delete: what pointed past the end points at the last row and column.
void
clamp_to_sheet (GtkSheet *s)
{
  // Only the active cell may stay unset; the anchor and the drag cell are always given a real
  // place.
  clamp_position (s, &s->active_cell, true);
  clamp_position (s, &s->selection_anchor, false);
  clamp_position (s, &s->drag_cell, false);
  for (GtkSheetRange *r : {&s->selected_range, &s->clip_range, &s->drag_range}) {
    GtkSheetRange n;
    // A range wholly outside the sheet has just its high values pulled in: with last_row 5, rows 8
    // to 9 become 5 to 5. Negative coordinates survive, so a range marked unset with -1 stays
    // unset.
    if (!sheet_normalise_range (*r, s->last_row, s->last_column, &n))
      n = {std::min (r->top_row, s->last_row), std::min (r->left_column, s->last_column),
           std::min (r->bottom_row, s->last_row), std::min (r->right_column, s->last_column)};
    *r = n;
  }
  // The visible range is recomputed by the next re-layout, which a frozen or unrealized
  // sheet defers; until then it must not name rows or columns that are gone.
  GtkSheetRange &v = s->visible_range;
  v = {std::min (v.top_row, s->last_row), std::min (v.left_column, s->last_column),
       std::min (v.bottom_row, s->last_row), std::min (v.right_column, s->last_column)};
  // In row or column selections the range still spans the whole other axis.
  if (s->state == GTK_SHEET_STATE_ROWS)
    s->selected_range.right_column = s->last_column;
  if (s->state == GTK_SHEET_STATE_COLUMNS)
    s->selected_range.bottom_row = s->last_row;
}

// ---- Class -------------------------------------------------------------------

void sheet_destroy (GtkObject *object);
void sheet_finalize (GObject *object);
void corner_pressed (GtkWidget *button, GtkSheet *sheet);

// Runs once, before the first sheet exists. It keeps the parent class for chaining up, registers
// the signals, then replaces the inherited handlers.
void
gtk_sheet_class_init (GtkSheetClass *klass)
{
  GObjectClass *gobject_class = G_OBJECT_CLASS (klass);
  GtkObjectClass *object_class = GTK_OBJECT_CLASS (klass);
  GtkWidgetClass *widget_class = GTK_WIDGET_CLASS (klass);
  GtkContainerClass *container_class = GTK_CONTAINER_CLASS (klass);

  sheet_parent_class = gtk_type_class (GTK_TYPE_CONTAINER);
  kv::private_class_init<SheetPrivate> (klass);

  GtkType type = GTK_CLASS_TYPE (object_class);
  // Static scope lets an emission pass the caller's range without copying it. The range must stay
  // alive until the emission ends, and a handler that wants to keep it has to copy it.
  const GType range = GTK_TYPE_SHEET_RANGE | G_SIGNAL_TYPE_STATIC_SCOPE;
  sheet_signals[SHEET_SET_SCROLL_ADJUSTMENTS] = gtk_signal_new (
      "set_scroll_adjustments", GTK_RUN_LAST, type,
      GTK_SIGNAL_OFFSET (GtkSheetClass, set_scroll_adjustments), kv_marshal_VOID__OBJECT_OBJECT,
      G_TYPE_NONE, 2, GTK_TYPE_ADJUSTMENT, GTK_TYPE_ADJUSTMENT);
  sheet_signals[SHEET_SELECT_ROW] =
      gtk_signal_new ("select_row", GTK_RUN_LAST, type, GTK_SIGNAL_OFFSET (GtkSheetClass, select_row),
                      kv_marshal_VOID__INT, G_TYPE_NONE, 1, G_TYPE_INT);
  sheet_signals[SHEET_SELECT_COLUMN] = gtk_signal_new (
      "select_column", GTK_RUN_LAST, type, GTK_SIGNAL_OFFSET (GtkSheetClass, select_column),
      kv_marshal_VOID__INT, G_TYPE_NONE, 1, G_TYPE_INT);
  sheet_signals[SHEET_SELECT_RANGE] = gtk_signal_new (
      "select_range", GTK_RUN_LAST, type, GTK_SIGNAL_OFFSET (GtkSheetClass, select_range),
      kv_marshal_VOID__BOXED, G_TYPE_NONE, 1, range);
  sheet_signals[SHEET_CLIP_RANGE] =
      gtk_signal_new ("clip_range", GTK_RUN_LAST, type, GTK_SIGNAL_OFFSET (GtkSheetClass, clip_range),
                      kv_marshal_VOID__BOXED, G_TYPE_NONE, 1, range);
  sheet_signals[SHEET_RESIZE_RANGE] = gtk_signal_new (
      "resize_range", GTK_RUN_LAST, type, GTK_SIGNAL_OFFSET (GtkSheetClass, resize_range),
      kv_marshal_VOID__BOXED_BOXED, G_TYPE_NONE, 2, range, range);
  sheet_signals[SHEET_MOVE_RANGE] =
      gtk_signal_new ("move_range", GTK_RUN_LAST, type, GTK_SIGNAL_OFFSET (GtkSheetClass, move_range),
                      kv_marshal_VOID__BOXED_BOXED, G_TYPE_NONE, 2, range, range);
  // The two pointers travel as bare addresses, neither copied nor freed by the signal system.
  // There is no accumulator, so with several handlers the emitter sees the value returned by the
  // last one; this holds for "deactivate" and "activate" as well.
  sheet_signals[SHEET_TRAVERSE] = gtk_signal_new (
      "traverse", GTK_RUN_LAST, type, GTK_SIGNAL_OFFSET (GtkSheetClass, traverse),
      kv_marshal_BOOLEAN__INT_INT_POINTER_POINTER, G_TYPE_BOOLEAN, 4, G_TYPE_INT, G_TYPE_INT,
      G_TYPE_POINTER, G_TYPE_POINTER);
  sheet_signals[SHEET_DEACTIVATE] =
      gtk_signal_new ("deactivate", GTK_RUN_LAST, type, GTK_SIGNAL_OFFSET (GtkSheetClass, deactivate),
                      kv_marshal_BOOLEAN__INT_INT, G_TYPE_BOOLEAN, 2, G_TYPE_INT, G_TYPE_INT);
  sheet_signals[SHEET_ACTIVATE] =
      gtk_signal_new ("activate", GTK_RUN_LAST, type, GTK_SIGNAL_OFFSET (GtkSheetClass, activate),
                      kv_marshal_BOOLEAN__INT_INT, G_TYPE_BOOLEAN, 2, G_TYPE_INT, G_TYPE_INT);
  sheet_signals[SHEET_SET_CELL] =
      gtk_signal_new ("set_cell", GTK_RUN_LAST, type, GTK_SIGNAL_OFFSET (GtkSheetClass, set_cell),
                      kv_marshal_VOID__INT_INT, G_TYPE_NONE, 2, G_TYPE_INT, G_TYPE_INT);
  sheet_signals[SHEET_CLEAR_CELL] =
      gtk_signal_new ("clear_cell", GTK_RUN_LAST, type, GTK_SIGNAL_OFFSET (GtkSheetClass, clear_cell),
                      kv_marshal_VOID__INT_INT, G_TYPE_NONE, 2, G_TYPE_INT, G_TYPE_INT);
  sheet_signals[SHEET_CHANGED] =
      gtk_signal_new ("changed", GTK_RUN_LAST, type, GTK_SIGNAL_OFFSET (GtkSheetClass, changed),
                      kv_marshal_VOID__INT_INT, G_TYPE_NONE, 2, G_TYPE_INT, G_TYPE_INT);
  sheet_signals[SHEET_NEW_COLUMN_WIDTH] = gtk_signal_new (
      "new_column_width", GTK_RUN_LAST, type, GTK_SIGNAL_OFFSET (GtkSheetClass, new_column_width),
      kv_marshal_VOID__INT_INT, G_TYPE_NONE, 2, G_TYPE_INT, G_TYPE_INT);
  sheet_signals[SHEET_NEW_ROW_HEIGHT] = gtk_signal_new (
      "new_row_height", GTK_RUN_LAST, type, GTK_SIGNAL_OFFSET (GtkSheetClass, new_row_height),
      kv_marshal_VOID__INT_INT, G_TYPE_NONE, 2, G_TYPE_INT, G_TYPE_INT);
  // GTK finds the signal through this id when a scrolled window hands over its adjustments. Left
  // at zero, the sheet would count as a widget that cannot scroll natively.
  widget_class->set_scroll_adjustments_signal = sheet_signals[SHEET_SET_SCROLL_ADJUSTMENTS];

  gobject_class->finalize = sheet_finalize;
  object_class->destroy = sheet_destroy;

  widget_class->realize = sheet_realize;
  widget_class->unrealize = sheet_unrealize;
  widget_class->map = sheet_map;
  widget_class->unmap = sheet_unmap;
  widget_class->style_set = sheet_style_set;
  widget_class->size_request = sheet_size_request;
  widget_class->size_allocate = sheet_size_allocate;
  widget_class->expose_event = sheet_expose;
  widget_class->key_press_event = sheet_key_press;
  widget_class->button_press_event = sheet_button_press;
  widget_class->button_release_event = sheet_button_release;
  widget_class->motion_notify_event = sheet_motion;
  widget_class->enter_notify_event = sheet_enter;
  widget_class->grab_broken_event = sheet_grab_broken;
  // Null replaces the handlers copied from the parent class, so a focus change runs no class code
  // of its own.
  widget_class->focus_in_event = nullptr;
  widget_class->focus_out_event = nullptr;

  // With the inherited handler gone, gtk_container_add places nothing in a sheet.
  container_class->add = nullptr;
  container_class->remove = sheet_remove;
  // GTK 2 unrealizes and restyles through forall: it visits the editor and children
  // only as internals, so gtk_container_foreach still sees none of them.
  container_class->forall = sheet_forall;

  // The one signal of the sheet's own with a default handler. The slots set to null below are
  // there for subclasses: as the signals are RUN_LAST, a handler put there runs after ordinary
  // connected ones and before those connected with "after".
  klass->set_scroll_adjustments = sheet_set_scroll_adjustments;
  klass->select_row = nullptr;
  klass->select_column = nullptr;
  klass->select_range = nullptr;
  klass->clip_range = nullptr;
  klass->resize_range = nullptr;
  klass->move_range = nullptr;
  klass->traverse = nullptr;
  klass->deactivate = nullptr;
  klass->activate = nullptr;
  klass->set_cell = nullptr;
  klass->clear_cell = nullptr;
  klass->changed = nullptr;
  klass->new_column_width = nullptr;
  klass->new_row_height = nullptr;
}

// Puts every field into a known state and leaves a usable sheet of one row and one column, without
// an editor or a corner button. Those two come from gtk_sheet_construct.
void
gtk_sheet_init (GtkSheet *sheet)
{
  // Comes first: the store bound at the end of this function lives in this record.
  SheetPrivate *priv = kv::private_construct<SheetPrivate> (sheet, GTK_TYPE_SHEET);
  GtkWidget *widget = GTK_WIDGET (sheet);
  gtk_widget_set_has_window (widget, TRUE);
  gtk_widget_set_can_focus (widget, TRUE);
  // Cells are painted into our own backing pixmap.
  gtk_widget_set_double_buffered (widget, FALSE);

  sheet->flags = 0;
  sheet->selection_mode = GTK_SELECTION_BROWSE;
  sheet->freeze_count = 0;
  sheet->children = nullptr;
  sheet->title = nullptr;
  sheet->visible_range = {0, 0, 0, 0};
  sheet->active_cell = {0, 0};
  sheet->sheet_entry = nullptr;
  sheet->entry_window = nullptr;
  sheet->entry_type = 0;
  sheet->selection_anchor = {0, 0};
  sheet->drag_timer = 0;
  sheet->clip_timer = 0;
  sheet->clip_phase = 0;
  sheet->corner_button = nullptr;
  sheet->state = GTK_SHEET_STATE_NORMAL;
  sheet->selected_range = {0, 0, 0, 0};
  sheet->cell_window = nullptr;
  sheet->cell_window_width = 0;
  sheet->cell_window_height = 0;
  sheet->backing_pixmap = nullptr;
  sheet->x_offset = 0;
  sheet->y_offset = 0;
  sheet->last_hvalue = 0;
  sheet->last_vvalue = 0;
  // One height serves both the column title strip and the first row of the store.
  gint row_height = sheet_default_row_height (sheet);
  sheet->column_title_area = {0, 0, 0, row_height};
  sheet->column_title_window = nullptr;
  sheet->row_title_area = {0, 0, default_row_title_width, 0};
  sheet->row_title_window = nullptr;
  sheet->hadjustment = nullptr;
  sheet->vadjustment = nullptr;
  sheet->xor_gc = nullptr;
  sheet->cell_fg_gc = nullptr;
  sheet->cell_bg_gc = nullptr;
  // The sheet owns this cursor reference until sheet_finalize drops it.
  sheet->current_cursor = gdk_cursor_new (GDK_PLUS);
  sheet->drag_x = sheet->drag_y = 0;
  sheet->drag_cell = {0, 0};
  sheet->drag_range = {0, 0, 0, 0};
  sheet->clip_range = {0, 0, 0, 0};
  // A sheet made without construction still has its one row and column.
  priv->store.bind (sheet, row_height);
  // Has to follow the binding, which provides the row and column whose positions are worked out.
  sheet_update_positions (sheet);
}

} // namespace

// Returns the editor itself when it is an entry, otherwise the first entry packed directly into an
// editor that is a table or a box. Entries nested deeper are not searched for, and another kind of
// editor gives null. The widget is still owned by its container, so the caller must not unref it.
GtkWidget *
gtk_sheet_get_entry (GtkSheet *sheet)
{
  kv_return_val_if_fail (sheet != NULL, NULL);
  kv_return_val_if_fail (GTK_IS_SHEET (sheet), NULL);
  kv_return_val_if_fail (sheet->sheet_entry != NULL, NULL);
  GtkWidget *editor = sheet->sheet_entry;
  if (GTK_IS_ENTRY (editor))
    return editor;
  if (!GTK_IS_TABLE (editor) && !GTK_IS_BOX (editor))
    return nullptr;
  // The list is a fresh copy that must be freed here; the widgets in it are not referenced by it.
  GList *children = gtk_container_get_children (GTK_CONTAINER (editor));
  // Tables list their children last-added first; boxes in packing order.
  if (GTK_IS_TABLE (editor))
    children = g_list_reverse (children);
  GtkWidget *found = nullptr;
  for (GList *l = children; l && !found; l = l->next)
    if (GTK_IS_ENTRY (l->data))
      found = GTK_WIDGET (l->data);
  g_list_free (children);
  return found;
}

// ---- Construction ------------------------------------------------------------------

void
gtk_sheet_construct (GtkSheet *sheet, guint rows, guint columns, const gchar *title)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  kv::SheetStore &store = sheet_store (sheet);
  gint row_height = sheet_default_row_height (sheet);
  // The store was already bound in gtk_sheet_init; the row height is now taken again from the
  // style in force.
  store.bind (sheet, row_height);
  sheet->flags |= GTK_SHEET_FLAG_ROW_TITLES_SHOWN | GTK_SHEET_FLAG_COLUMN_TITLES_SHOWN |
                  GTK_SHEET_FLAG_AUTOSCROLL | GTK_SHEET_FLAG_JUSTIFY_ENTRY;
  // One row and one column exist already, so asking for 10 appends 9. The test also keeps a count
  // of 0 from wrapping round to a huge number, and the cut to G_MAXINT keeps the cast from going
  // negative.
  if (rows > 1)
    store.append_rows (gint (std::min<guint> (rows - 1, G_MAXINT)), row_height);
  if (columns > 1)
    store.append_columns (gint (std::min<guint> (columns - 1, G_MAXINT)));
  // Both recomputations start at index 0, because even the first row and column may have changed
  // with the new binding.
  sheet_rows_changed (sheet, 0);
  sheet_columns_changed (sheet, 0);

  // Type 0 asks for no particular editor widget; gtk_sheet_construct_with_custom_entry sets its
  // own type after this and creates the editor again.
  sheet->entry_type = 0;
  sheet_create_editor (sheet);

  // A second construction keeps the button it finds, so the "pressed" handler is never connected
  // twice.
  if (!sheet->corner_button) {
    GtkWidget *button = gtk_button_new_with_label (" ");
    // The button has no parent yet, so the sheet takes over its floating reference and holds it
    // until sheet_destroy.
    sheet->corner_button = GTK_WIDGET (g_object_ref_sink (button));
    gtk_widget_ensure_style (button);
    gtk_widget_show (button);
    // The sheet is passed as a bare pointer that nothing keeps alive, which is why sheet_destroy
    // disconnects this handler before it lets go of the button.
    g_signal_connect (button, "pressed", G_CALLBACK (corner_pressed), sheet);
  }
  // A null title keeps whatever title is set, whereas gtk_sheet_set_title refuses null.
  if (title)
    kv::SheetStore::replace_string (&sheet->title, title);
}

// Sizes below the minimum give null before any widget is made. The result carries a floating
// reference, which the container it is added to takes over.
GtkWidget *
gtk_sheet_new (guint rows, guint columns, const gchar *title)
{
  kv_return_val_if_fail (columns >= MINCOLS, NULL);
  kv_return_val_if_fail (rows >= MINROWS, NULL);
  GtkWidget *widget = GTK_WIDGET (gtk_type_new (GTK_TYPE_SHEET));
  gtk_sheet_construct (GTK_SHEET (widget), rows, columns, title);
  return widget;
}

void
gtk_sheet_construct_browser (GtkSheet *sheet, guint rows, guint columns, const gchar *title)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  gtk_sheet_construct (sheet, rows, columns, title);
  // Added after construction, which only adds flags and so leaves these alone. The autoresize flag
  // is what makes gtk_sheet_set_cell widen a column to fit its text.
  sheet->flags |= GTK_SHEET_FLAG_LOCKED | GTK_SHEET_FLAG_AUTORESIZE;
}

GtkWidget *
gtk_sheet_new_browser (guint rows, guint columns, const gchar *title)
{
  kv_return_val_if_fail (columns >= MINCOLS, NULL);
  kv_return_val_if_fail (rows >= MINROWS, NULL);
  GtkWidget *widget = GTK_WIDGET (gtk_type_new (GTK_TYPE_SHEET));
  gtk_sheet_construct_browser (GTK_SHEET (widget), rows, columns, title);
  return widget;
}

// The ordinary construction makes a default editor first. The type is then recorded and the editor
// made anew, so the type must be set before the second sheet_create_editor call.
void
gtk_sheet_construct_with_custom_entry (GtkSheet *sheet, guint rows, guint columns,
                                       const gchar *title, GtkType entry_type)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  gtk_sheet_construct (sheet, rows, columns, title);
  sheet->entry_type = entry_type;
  sheet_create_editor (sheet);
}

GtkWidget *
gtk_sheet_new_with_custom_entry (guint rows, guint columns, const gchar *title,
                                 GtkType entry_type)
{
  kv_return_val_if_fail (columns >= MINCOLS, NULL);
  kv_return_val_if_fail (rows >= MINROWS, NULL);
  GtkWidget *widget = GTK_WIDGET (gtk_type_new (GTK_TYPE_SHEET));
  gtk_sheet_construct_with_custom_entry (GTK_SHEET (widget), rows, columns, title, entry_type);
  return widget;
}

namespace {

// The corner button selects the whole sheet.
void
corner_pressed (GtkWidget *, GtkSheet *sheet)
{
  gboolean proceed;
  // Row and column -1 together stand for the corner. The answer in `proceed` is not looked at: the
  // sheet takes the focus either way.
  sheet_click_cell (sheet, -1, -1, &proceed);
  gtk_widget_grab_focus (GTK_WIDGET (sheet));
}

} // namespace

// ---- Cells ---------------------------------------------------------------------------

void
gtk_sheet_set_cell (GtkSheet *sheet, gint row, gint column, GtkJustification justification,
                    const gchar *text)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  kv_return_if_fail_enum (justification, GTK_JUSTIFY_LEFT, GTK_JUSTIFY_FILL);
  // A place outside the sheet is ignored silently, and no "changed" is emitted for it.
  if (!row_ok (sheet, row) || !column_ok (sheet, column))
    return;
  SheetPrivate *priv = sheet_private (sheet);
  kv::SheetStore &store = priv->store;
  // Creates the cell record if there is none yet; from here on `cell` is used without a null test.
  GtkSheetCellRecord *cell = store.ensure_cell (row, column);

  // Attributes equal to the defaults stay a null pointer.
  sheet_store_justification (sheet, priv, cell, justification);
  store.set_text (cell, text);

  const GtkSheetAttributes *attrs = cell->attributes;
  // A cell without attributes counts as visible. A hidden one still stores its text and reports
  // the change, but neither widens its column nor causes drawing.
  if (!attrs || attrs->is_visible) {
    bool resized = false;
    if ((sheet->flags & GTK_SHEET_FLAG_AUTORESIZE) && !sheet_frozen (sheet)) {
      // Attributes, where present, bring their own font and border; otherwise the style font is
      // measured and the border is 0.
      GdkFont *font = attrs ? attrs->font : sheet_style_font (sheet);
      gint border = attrs ? attrs->border.width : 0;
      gint width = kv::font_text_width (font, text);
      // The column must hold the text, the border and 8 pixels of room. With a border of 2, a
      // column of 80 takes text up to 70 pixels wide; text of 75 widens it to 85. Columns are
      // never narrowed here.
      if (width > sheet->columns[column].width - (border + 8)) {
        gtk_sheet_set_column_width (sheet, column, guint (width + border + 8));
        resized = true;
      }
    }
    // A new width touches more than this row, so the redraw is then left to
    // gtk_sheet_set_column_width.
    if (!resized)
      draw_row (sheet, row);
  }
  // Emitted last because handlers may remove the very cell `cell` points to. Freezing the sheet
  // holds back drawing but not this signal.
  emit_changed (sheet, row, column);
}

void
gtk_sheet_set_cell_text (GtkSheet *sheet, gint row, gint column, const gchar *text)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (!row_ok (sheet, row) || !column_ok (sheet, column))
    return;
  // Passing the cell's own justification back in keeps a change of text from resetting the
  // alignment.
  gtk_sheet_set_cell (sheet, row, column, sheet_own_justification (sheet, row, column), text);
}

// Gives out the cell's own string, not a copy: the caller must not free it, and must duplicate it
// if it is needed after the cell is changed or cleared. A missing cell, a cell without text and an
// empty text all give null.
gchar *
gtk_sheet_cell_get_text (GtkSheet *sheet, gint row, gint column)
{
  kv_return_val_if_fail (sheet != NULL, NULL);
  kv_return_val_if_fail (GTK_IS_SHEET (sheet), NULL);
  if (!row_ok (sheet, row) || !column_ok (sheet, column))
    return nullptr;
  GtkSheetCellRecord *cell = sheet_store (sheet).cell (row, column);
  if (!cell || !cell->text || !cell->text[0])
    return nullptr;
  return cell->text;
}

namespace {

// Clears (and for a delete, removes) one allocated cell, reporting a lost text.
void
clear_one (GtkSheet *sheet, gint row, gint column, bool remove)
{
  kv::SheetStore &store = sheet_store (sheet);
  GtkSheetCellRecord *cell = store.cell (row, column);
  if (!cell)
    return;
  // Whether there was text has to be remembered now, since the record may be gone by the time it
  // is reported. The signal comes after the removal, so handlers find the cell already empty.
  bool had_text = store.clear_text (cell);
  if (remove)
    store.delete_cell (row, column);
  if (had_text)
    emit_clear_cell (sheet, row, column);
}

void
clear_single (GtkSheet *sheet, gint row, gint column, bool remove)
{
  // Beyond the last allocated row or column no cell record can exist, so there is nothing to clear
  // or redraw.
  if (!row_ok (sheet, row) || !column_ok (sheet, column) || row > sheet->last_alloc_row ||
      column > sheet->last_alloc_column)
    return;
  clear_one (sheet, row, column, remove);
  draw_row (sheet, row);
}

void
clear_range (GtkSheet *sheet, const GtkSheetRange *range, bool remove)
{
  GtkSheetRange r;
  // A null range stands for all allocated cells. Clamping to the allocated area rather than to the
  // sheet keeps this cheap: with 10000 rows of which 3 are allocated, only 3 are visited.
  GtkSheetRange all = {0, 0, sheet->last_alloc_row, sheet->last_alloc_column};
  if (sheet_normalise_range (range ? *range : all, sheet->last_alloc_row, sheet->last_alloc_column, &r))
    // Handlers of "clear_cell" may change the sheet: bounds are read again every step.
    for (gint i = r.top_row; i <= std::min (r.bottom_row, sheet->last_alloc_row); ++i)
      for (gint j = r.left_column; j <= std::min (r.right_column, sheet->last_alloc_column); ++j)
        clear_one (sheet, i, j, remove);
  // One redraw of the whole sheet at the end instead of one for each cell. It is asked for even
  // when the range held no cells.
  if (!sheet_frozen (sheet))
    sheet_range_draw (sheet, nullptr);
}

} // namespace

void
gtk_sheet_cell_clear (GtkSheet *sheet, gint row, gint column)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  // Only the text goes; the cell record stays in the store. gtk_sheet_cell_delete drops the record
  // as well, and the two range functions differ in the same way.
  clear_single (sheet, row, column, false);
}

void
gtk_sheet_cell_delete (GtkSheet *sheet, gint row, gint column)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  clear_single (sheet, row, column, true);
}

void
gtk_sheet_range_clear (GtkSheet *sheet, const GtkSheetRange *range)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  clear_range (sheet, range, false);
}

void
gtk_sheet_range_delete (GtkSheet *sheet, const GtkSheetRange *range)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  clear_range (sheet, range, true);
}

void
gtk_sheet_link_cell (GtkSheet *sheet, gint row, gint column, gpointer link)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (!row_ok (sheet, row) || !column_ok (sheet, column))
    return;
  kv::SheetStore &store = sheet_store (sheet);
  // A link lives in a cell record, so one is created by setting an empty text. This means that
  // linking an unused cell also emits "changed".
  if (!store.cell (row, column))
    gtk_sheet_set_cell_text (sheet, row, column, "");
  // A "changed" handler may have shrunk the sheet meanwhile.
  if (GtkSheetCellRecord *cell = store.cell (row, column))
    cell->link = link;
}

// Null means either that there is no cell or that the cell has no link; the two cannot be told
// apart here.
gpointer
gtk_sheet_get_link (GtkSheet *sheet, gint row, gint column)
{
  kv_return_val_if_fail (sheet != NULL, NULL);
  kv_return_val_if_fail (GTK_IS_SHEET (sheet), NULL);
  if (!row_ok (sheet, row) || !column_ok (sheet, column))
    return nullptr;
  GtkSheetCellRecord *cell = sheet_store (sheet).cell (row, column);
  return cell ? cell->link : nullptr;
}

void
gtk_sheet_remove_link (GtkSheet *sheet, gint row, gint column)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (!row_ok (sheet, row) || !column_ok (sheet, column))
    return;
  // Leaves the cell record in place, including one that gtk_sheet_link_cell created just to hold
  // the link.
  if (GtkSheetCellRecord *cell = sheet_store (sheet).cell (row, column))
    cell->link = nullptr;
}

// ---- Sheet-wide -----------------------------------------------------------------------

guint
gtk_sheet_get_rows_count (GtkSheet *sheet)
{
  kv_return_val_if_fail (sheet != NULL, 0);
  kv_return_val_if_fail (GTK_IS_SHEET (sheet), 0);
  // The sheet stores the last index, so a last_row of 9 gives 10 rows.
  return guint (sheet->last_row + 1);
}

guint
gtk_sheet_get_columns_count (GtkSheet *sheet)
{
  kv_return_val_if_fail (sheet != NULL, 0);
  kv_return_val_if_fail (GTK_IS_SHEET (sheet), 0);
  return guint (sheet->last_column + 1);
}

void
gtk_sheet_set_title (GtkSheet *sheet, const gchar *title)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  kv_return_if_fail (title != NULL);
  kv::SheetStore::replace_string (&sheet->title, title);
  if (sheet_realized (sheet))
    sheet_size_allocate_corner (sheet);
}

// Freezes nest: each call needs its own gtk_sheet_thaw. The flag is set exactly while the count is
// above zero, and it is what sheet_frozen callers depend on to put off drawing and layout.
void
gtk_sheet_freeze (GtkSheet *sheet)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  ++sheet->freeze_count;
  sheet->flags |= GTK_SHEET_FLAG_FROZEN;
}

void
gtk_sheet_thaw (GtkSheet *sheet)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  // A thaw without a matching freeze is ignored, so the count cannot drop below zero.
  if (sheet->freeze_count == 0)
    return;
  if (--sheet->freeze_count > 0)
    return;
  // The flag must be cleared before the layout calls, which would otherwise still see a frozen
  // sheet. Positions come first because the scrollbars and the layout are derived from them. Both
  // axes are laid out, columns (false) and then rows (true), as edits to either may have been put
  // off.
  sheet->flags &= ~GTK_SHEET_FLAG_FROZEN;
  sheet_update_positions (sheet);
  sheet_adjust_scrollbars (sheet);
  sheet_relayout (sheet, false);
  sheet_relayout (sheet, true);
}

// ---- Rows and columns: structure ---------------------------------------------------

namespace {

// Cuts a caller's count to what a gint holds.
gint
count_of (guint count)
{
  // A bare cast would turn 3000000000 into a negative number; this gives 2147483647.
  return gint (std::min<guint> (count, G_MAXINT));
}

// Last step of every row edit. It relies on the row positions having been brought up to date by
// sheet_rows_changed. Before realization there is nothing to lay out, and a frozen sheet gets its
// layout from gtk_sheet_thaw.
void
after_row_change (GtkSheet *sheet)
{
  if (!sheet_realized (sheet))
    return;
  sheet_adjust_scrollbars (sheet);
  // Voids the remembered scroll value, as the rows beneath it have moved. This is done even on a
  // frozen sheet.
  sheet->last_vvalue = -1;
  if (!sheet_frozen (sheet))
    sheet_relayout (sheet, true);
}

// The column counterpart of after_row_change: it voids the horizontal scroll value and lays out
// the other axis.
void
after_column_change (GtkSheet *sheet)
{
  if (!sheet_realized (sheet))
    return;
  sheet_adjust_scrollbars (sheet);
  sheet->last_hvalue = -1;
  if (!sheet_frozen (sheet))
    sheet_relayout (sheet, false);
}

// Attached children follow row (column) edits; title-button children of the other
// axis carry index -1 and are never matched.
void
shift_children (GtkSheet *sheet, bool rows, gint from, gint by)
{
  // Inserting 2 rows at 3 is from = 3, by = 2: a child on row 5 moves to 7, one on row 2 stays.
  // Deleting rows 3 and 4 is from = 5, by = -2: the child on row 5 moves to 3. Children placed
  // freely, not attached to a cell, keep their place.
  for (GList *l = sheet->children; l; l = l->next) {
    auto *child = static_cast<GtkSheetPlacedChild *> (l->data);
    if (!child->attached_to_cell)
      continue;
    gint &index = rows ? child->row : child->column;
    if (index >= from)
      index += by;
  }
}

// After a delete the active cell's place holds another cell, or none: it is made active
// again as a click would, so "traverse" and "activate" tell the application. The old
// editor text belonged to a deleted cell and must not be written back, hence (-1, -1).
void
reactivate_after_delete (GtkSheet *sheet)
{
  if (!sheet_realized (sheet))
    return;
  // The target is worked out before the active cell is wiped. If no cell was active, both
  // coordinates clamp to 0 and the first cell is chosen.
  gint row = std::clamp (sheet->active_cell.row, 0, sheet->last_row);
  gint column = std::clamp (sheet->active_cell.column, 0, sheet->last_column);
  sheet->active_cell = {-1, -1};
  gboolean proceed = TRUE;
  sheet_click_cell (sheet, row, column, &proceed);
  // Reads the active cell again instead of using row and column, since a handler may have sent the
  // click elsewhere. When the move was refused, nothing is activated.
  if (proceed)
    sheet_activate_cell (sheet, sheet->active_cell.row, sheet->active_cell.column);
}

// Removes the attached children whose row (or column) lies in from..to, both included. It must run
// before shift_children, which would otherwise move children of deleted cells onto surviving ones.
void
remove_children_in (GtkSheet *sheet, bool rows, gint from, gint to)
{
  bool again = true;
  while (again) {
    again = false;
    for (GList *l = sheet->children; l; l = l->next) {
      auto *child = static_cast<GtkSheetPlacedChild *> (l->data);
      gint index = rows ? child->row : child->column;
      if (child->attached_to_cell && child->widget && index >= from && index <= to) {
        // Removal takes the entry out of the list being walked, so `l` is no longer usable and the
        // search restarts at the head. Each pass shortens the list, which is what ends the loop.
        gtk_container_remove (GTK_CONTAINER (sheet), child->widget);
        again = true; // the list changed under us
        break;
      }
    }
  }
}

} // namespace

void
gtk_sheet_add_row (GtkSheet *sheet, guint count)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  // Read before appending, as last_row moves with the append; it is the first index whose position
  // has to be worked out.
  gint first = sheet->last_row + 1;
  // The store reports how many rows it really added, which may be fewer than asked for; all that
  // follows uses that number.
  gint n = sheet_store (sheet).append_rows (count_of (count), sheet_default_row_height (sheet));
  if (n == 0)
    return;
  sheet_rows_changed (sheet, first);
  // A column selection covers every row, so it has to grow with the sheet.
  if (sheet_realized (sheet) && sheet->state == GTK_SHEET_STATE_COLUMNS)
    sheet->selected_range.bottom_row += n;
  after_row_change (sheet);
}

// Mirrors gtk_sheet_add_row; here it is a row selection that spans all columns and has to grow.
void
gtk_sheet_add_column (GtkSheet *sheet, guint count)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  gint first = sheet->last_column + 1;
  gint n = sheet_store (sheet).append_columns (count_of (count));
  if (n == 0)
    return;
  sheet_columns_changed (sheet, first);
  if (sheet_realized (sheet) && sheet->state == GTK_SHEET_STATE_ROWS)
    sheet->selected_range.right_column += n;
  after_column_change (sheet);
}

void
gtk_sheet_insert_rows (GtkSheet *sheet, guint row, guint count)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  // Rows can be inserted only before an existing one; adding after the last is gtk_sheet_add_row's
  // work. Comparing as unsigned also refuses values too large for a gint, so the casts below are
  // exact.
  if (row > guint (sheet->last_row) || count == 0)
    return;
  gint n = sheet_store (sheet).insert_rows (gint (row), count_of (count),
                                            sheet_default_row_height (sheet));
  if (n == 0)
    return;
  // Positions from the insertion point on are renewed first, then the children are moved to their
  // new rows, so that the layout in after_row_change finds both in step.
  sheet_rows_changed (sheet, gint (row));
  shift_children (sheet, true, gint (row), n);
  if (sheet_realized (sheet) && sheet->state == GTK_SHEET_STATE_COLUMNS)
    sheet->selected_range.bottom_row += n;
  after_row_change (sheet);
}

void
gtk_sheet_insert_columns (GtkSheet *sheet, guint column, guint count)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (column > guint (sheet->last_column) || count == 0)
    return;
  // As with rows, `n` is what the store really inserted, and children and selection are moved by
  // that amount.
  gint n = sheet_store (sheet).insert_columns (gint (column), count_of (count));
  if (n == 0)
    return;
  sheet_columns_changed (sheet, gint (column));
  shift_children (sheet, false, gint (column), n);
  if (sheet_realized (sheet) && sheet->state == GTK_SHEET_STATE_ROWS)
    sheet->selected_range.right_column += n;
  after_column_change (sheet);
}

// The order matters: texts are reported and children removed while the old row numbers still hold,
// then the store shrinks, then everything that names a row is corrected, and only then is a cell
// activated and the sheet laid out.
void
gtk_sheet_delete_rows (GtkSheet *sheet, guint row, guint count)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (row > guint (sheet->last_row) || count == 0)
    return;
  gint p = gint (row);
  // Cuts the count to the rows that exist: with last_row 9, deleting 5 rows from row 8 gives n =
  // 2.
  gint n = std::min (count_of (count), sheet->last_row - p + 1);
  // Report lost texts while the sheet is still whole; handlers may look at it.
  for (gint r = p; r <= std::min (p + n - 1, sheet->last_alloc_row); ++r)
    for (gint c = 0; c <= sheet->last_alloc_column; ++c)
      clear_one (sheet, r, c, false);
  remove_children_in (sheet, true, p, p + n - 1);
  // Handlers of "clear_cell" and the removal of children can run application code that shrinks the
  // sheet, so both the start and the count are checked again before the store is touched.
  if (p > sheet->last_row)
    return;
  n = sheet_store (sheet).delete_rows (p, std::min (n, sheet->last_row - p + 1));
  sheet_rows_changed (sheet, p);
  // Rows behind the deleted block close the gap. `n` is the number the store reported, not the one
  // asked for.
  shift_children (sheet, true, p + n, -n);
  // Must come before the reactivation, which clicks a cell and so needs positions and ranges that
  // lie inside the smaller sheet.
  clamp_to_sheet (sheet);
  reactivate_after_delete (sheet);
  after_row_change (sheet);
}

// Takes the same steps in the same order as gtk_sheet_delete_rows, for the other axis.
void
gtk_sheet_delete_columns (GtkSheet *sheet, guint column, guint count)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (column > guint (sheet->last_column) || count == 0)
    return;
  gint p = gint (column);
  gint n = std::min (count_of (count), sheet->last_column - p + 1);
  // Every allocated row is visited, but only the allocated part of the deleted columns: cells past
  // it hold no text to report.
  for (gint r = 0; r <= sheet->last_alloc_row; ++r)
    for (gint c = p; c <= std::min (p + n - 1, sheet->last_alloc_column); ++c)
      clear_one (sheet, r, c, false);
  remove_children_in (sheet, false, p, p + n - 1);
  if (p > sheet->last_column)
    return;
  n = sheet_store (sheet).delete_columns (p, std::min (n, sheet->last_column - p + 1));
  sheet_columns_changed (sheet, p);
  shift_children (sheet, false, p + n, -n);
  clamp_to_sheet (sheet);
  reactivate_after_delete (sheet);
  after_column_change (sheet);
}

// ---- Rows and columns: titles and buttons --------------------------------------------

void
gtk_sheet_set_row_title (GtkSheet *sheet, gint row, const gchar *title)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  // Sets the name only: nothing is redrawn and no signal is sent, unlike a change to the button's
  // label. The same goes for column titles.
  if (row_ok (sheet, row))
    kv::SheetStore::replace_string (&sheet->rows[row].name, title);
}

void
gtk_sheet_set_column_title (GtkSheet *sheet, gint column, const gchar *title)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (column_ok (sheet, column))
    kv::SheetStore::replace_string (&sheet->columns[column].name, title);
}

namespace {

// Lines of ascent + 2 descents each; an empty label has no height.
gint
label_height (GtkSheet *sheet, const gchar *label)
{
  if (!label || !*label)
    return 0;
  GdkFont *font = sheet_style_font (sheet);
  // With ascent 12 and descent 3 a line is 18 pixels high, so a label with one line break needs
  // 36. Without a font the height is 0.
  gint line = font ? font->ascent + 2 * font->descent : 0;
  gint lines = 1;
  for (const gchar *p = label; *p; ++p)
    if (*p == '\n')
      ++lines;
  return lines * line;
}

// The coordinate that is -1 tells which button is meant: (row, -1) is a row's button, (-1, column)
// a column's. Unlike gtk_sheet_set_cell, a frozen sheet holds back the signal as well as the
// drawing, and neither is made up for here later.
void
button_changed (GtkSheet *sheet, gint row, gint column)
{
  if (sheet_frozen (sheet))
    return;
  sheet_button_draw (sheet, row, column);
  emit_changed (sheet, row, column);
}

} // namespace

void
gtk_sheet_row_button_add_label (GtkSheet *sheet, gint row, const gchar *label)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (!row_ok (sheet, row))
    return;
  kv::SheetStore::replace_string (&sheet->rows[row].button.label, label);
  gint h = label_height (sheet, sheet->rows[row].button.label); // `label` may be gone
  // The row only ever grows: a label 36 pixels high needs 44, and a later, shorter label leaves
  // that height as it is.
  if (sheet->rows[row].height < h + 8)
    gtk_sheet_set_row_height (sheet, row, guint (h + 8));
  button_changed (sheet, row, -1);
}

void
gtk_sheet_column_button_add_label (GtkSheet *sheet, gint column, const gchar *label)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (!column_ok (sheet, column))
    return;
  kv::SheetStore::replace_string (&sheet->columns[column].button.label, label);
  gint h = label_height (sheet, sheet->columns[column].button.label); // `label` may be gone
  // All column buttons share one title strip, so a tall label on one column raises the strip for
  // every column.
  if (sheet->column_title_area.height < h + 8)
    gtk_sheet_set_column_titles_height (sheet, guint (h + 8));
  button_changed (sheet, -1, column);
}

void
gtk_sheet_row_label_set_visibility (GtkSheet *sheet, gint row, gboolean visible)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (!row_ok (sheet, row))
    return;
  sheet->rows[row].button.label_visible = visible;
  // The label's height was accounted for when it was set, so showing or hiding it changes no row
  // height.
  button_changed (sheet, row, -1);
}

void
gtk_sheet_column_label_set_visibility (GtkSheet *sheet, gint column, gboolean visible)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (!column_ok (sheet, column))
    return;
  sheet->columns[column].button.label_visible = visible;
  button_changed (sheet, -1, column);
}

void
gtk_sheet_rows_labels_set_visibility (GtkSheet *sheet, gboolean visible)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  // Each step redraws one button and emits one "changed" unless the sheet is frozen. last_row is
  // read again every time round, so a handler may add or delete rows meanwhile.
  for (gint r = 0; r <= sheet->last_row; ++r)
    gtk_sheet_row_label_set_visibility (sheet, r, visible);
}

void
gtk_sheet_columns_labels_set_visibility (GtkSheet *sheet, gboolean visible)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  for (gint c = 0; c <= sheet->last_column; ++c)
    gtk_sheet_column_label_set_visibility (sheet, c, visible);
}

void
gtk_sheet_row_button_justify (GtkSheet *sheet, gint row, GtkJustification justification)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  kv_return_if_fail_enum (justification, GTK_JUSTIFY_LEFT, GTK_JUSTIFY_FILL);
  if (!row_ok (sheet, row))
    return;
  sheet->rows[row].button.justification = justification;
  button_changed (sheet, row, -1);
}

void
gtk_sheet_column_button_justify (GtkSheet *sheet, gint column, GtkJustification justification)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  kv_return_if_fail_enum (justification, GTK_JUSTIFY_LEFT, GTK_JUSTIFY_FILL);
  if (!column_ok (sheet, column))
    return;
  sheet->columns[column].button.justification = justification;
  button_changed (sheet, -1, column);
}

void
gtk_sheet_row_set_sensitivity (GtkSheet *sheet, gint row, gboolean sensitive)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (!row_ok (sheet, row))
    return;
  // The flag and the button's state express the same fact and have to be changed together.
  sheet->rows[row].is_sensitive = sensitive;
  sheet->rows[row].button.state = sensitive ? GTK_STATE_NORMAL : GTK_STATE_INSENSITIVE;
  // Draws the button directly instead of going through button_changed, so a change of sensitivity
  // emits no "changed".
  if (sheet_realized (sheet) && !sheet_frozen (sheet))
    sheet_button_draw (sheet, row, -1);
}

void
gtk_sheet_column_set_sensitivity (GtkSheet *sheet, gint column, gboolean sensitive)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (!column_ok (sheet, column))
    return;
  sheet->columns[column].is_sensitive = sensitive;
  sheet->columns[column].button.state = sensitive ? GTK_STATE_NORMAL : GTK_STATE_INSENSITIVE;
  if (sheet_realized (sheet) && !sheet_frozen (sheet))
    sheet_button_draw (sheet, -1, column);
}

void
gtk_sheet_rows_set_sensitivity (GtkSheet *sheet, gboolean sensitive)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  for (gint r = 0; r <= sheet->last_row; ++r)
    gtk_sheet_row_set_sensitivity (sheet, r, sensitive);
}

void
gtk_sheet_columns_set_sensitivity (GtkSheet *sheet, gboolean sensitive)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  for (gint c = 0; c <= sheet->last_column; ++c)
    gtk_sheet_column_set_sensitivity (sheet, c, sensitive);
}

// ---- Tear-down ------------------------------------------------------------------------

namespace {

// GTK may run destroy more than once on the same object, so what is released here is tested first
// or cleared for the next run. Memory that must outlive this call, such as the private record and
// the title, is left to sheet_finalize.
void
sheet_destroy (GtkObject *object)
{
  kv_return_if_fail (object != NULL);
  kv_return_if_fail (GTK_IS_SHEET (object));
  GtkSheet *sheet = GTK_SHEET (object);
  // Cleared first, while the sheet is still whole, so that "clear_cell" handlers get to hear of
  // every lost text.
  if (sheet->cells)
    gtk_sheet_range_clear (sheet, nullptr);
  sheet_destroy_editor (sheet);
  if (sheet->corner_button) {
    GtkWidget *button = sheet->corner_button;
    // The field is emptied before the button is taken apart, so code that runs during its
    // destruction no longer finds it.
    sheet->corner_button = nullptr;
    g_signal_handlers_disconnect_by_func (button, (gpointer) corner_pressed, sheet);
    // Unparenting drops the reference the parent holds; the one taken in gtk_sheet_construct keeps
    // the button valid until the unref below.
    if (button->parent)
      gtk_widget_unparent (button);
    gtk_widget_destroy (button);
    g_object_unref (button);
  }
  // A timer still running would call back into a sheet that is being taken down.
  sheet_stop_timers (sheet);
  sheet_release_adjustments (sheet);
  kv::chain_destroy (sheet_parent_class, object);
  // GtkContainer's own destroy reaches children through gtk_container_foreach, which sees none of
  // the sheet's, so they are removed here. Each round must take the head off the list, or the loop
  // would not end; an entry without a widget cannot go through gtk_container_remove and is
  // unlinked and freed by hand.
  while (sheet->children) {
    auto *child = static_cast<GtkSheetPlacedChild *> (sheet->children->data);
    if (child->widget)
      gtk_container_remove (GTK_CONTAINER (sheet), child->widget);
    else {
      sheet->children = g_list_remove (sheet->children, child);
      g_free (child);
    }
  }
}

// Frees the model silently: nobody is listening any more.
void
sheet_finalize (GObject *object)
{
  GtkSheet *sheet = GTK_SHEET (object);
  // The store goes with the private record, so from here on neither sheet_private nor the cells
  // may be used.
  kv::private_destruct<SheetPrivate> (sheet, GTK_TYPE_SHEET);
  kv::clear_pointer (&sheet->title, g_free);
  if (sheet->current_cursor) {
    gdk_cursor_unref (sheet->current_cursor);
    sheet->current_cursor = nullptr;
  }
  // Has to be last: once the parent's finalize has run, the instance must not be touched again.
  kv::chain_finalize (sheet_parent_class, object);
}

} // namespace
