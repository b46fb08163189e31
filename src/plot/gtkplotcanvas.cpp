// GtkPlotCanvas: the class, its life, the page's size and magnification, plots and
// drawing children. Painting is in gtkplotcanvasdraw.cpp, the pointer in
// gtkplotcanvaspointer.cpp, PostScript export in gtkplotexport.cpp.
#include <korvane/gtkplotcanvas.h>

#include <korvane/gtkplotcairo.h>
#include <korvane/gtkplotgdk.h>
#include <korvane/gtkpsfont.h>

#include <cmath>
#include <cstring>

#include "frame/kvframe.h"
#include "plot/canvasprivate.h"
#include "plot/gtkplotinternal.h"

namespace kv::canvas {

// Keeps a canvas widget whose page is drawn in a backing pixmap and copied to the window. Page
// size times magnification gives the pixel size; make_pixmap creates the pixmap, fills it and
// hands it to the painters and plots, gtk_plot_canvas_paint draws into it, and canvas_expose or
// refresh copies it out. Positions of children are fractions of the page, so they hold at any
// magnification. Code that changes what lies beneath the children clears under_valid, and most
// setters end in emit_changed. release_pixmap must take the pixmap from plots and painters before
// it is dropped.
guint signals[LAST_SIGNAL];

Private *
priv (GtkPlotCanvas *canvas)
{
  return kv::private_get<Private> (canvas, gtk_plot_canvas_get_type ());
}

// Emits "changed", or only notes that it is due while a paint or another emission is under way.
// This keeps handlers from running in the middle of a paint and from nesting without end.
void
emit_changed (GtkPlotCanvas *canvas)
{
  Private *p = priv (canvas);
  if (p->painting || p->emitting) {
    p->changed_pending = true;
    return;
  }
  p->emitting = true;
  // A handler may drop the last outside reference to the canvas, and p lives inside it.
  g_object_ref (canvas);
  // Changes that handlers make go out as one more emission each, a bounded number of times.
  for (int round = 0; round < 8; ++round) {
    // Cleared before the emission, so that afterwards it tells whether a handler changed
    // something. A handler that changes the canvas each time is called 8 times, and then the loop
    // gives up.
    p->changed_pending = false;
    g_signal_emit (canvas, signals[CHANGED], 0);
    if (!p->changed_pending)
      break;
  }
  p->changed_pending = false;
  p->emitting = false;
  // Comes last, as it may free the canvas and p with it.
  g_object_unref (canvas);
}

} // namespace kv::canvas

using namespace kv::canvas;

namespace {

gpointer parent_class;

// A shallow copy for the boxed type: its data pointer is the original's, which still owns what it
// points to.
GtkPlotCanvasChild *
child_copy (const GtkPlotCanvasChild *child)
{
  GtkPlotCanvasChild *copy = g_new (GtkPlotCanvasChild, 1);
  *copy = *child;
  return copy;
}

// Frees the record alone, to match child_copy. Freeing the data as well would take it from the
// original child; destroy_child is the one for a child the canvas owns.
void
child_free (GtkPlotCanvasChild *child)
{
  g_free (child);
}

// A child and everything it owns.
void
destroy_child (GtkPlotCanvasChild *child)
{
  // A text holds two strings outside its data block; they go first, while the block can still be
  // read.
  if (child->type == GTK_PLOT_CANVAS_TEXT && child->data) {
    GtkPlotText *text = static_cast<GtkPlotText *> (child->data);
    g_free (text->font);
    g_free (text->text);
  }
  // Applies to every type, so data that an application hangs on a custom child must come from
  // GLib's allocator. Null is fine.
  g_free (child->data);
  g_free (child);
}

// The screen painter, also while it is set aside for the smooth one.
GtkPlotGdk *
screen_painter (GtkPlotCanvas *canvas)
{
  // While smoothing is on, canvas->pc is the cairo painter and the GDK one waits in screen_pc.
  if (GtkPlotPC *aside = priv (canvas)->screen_pc)
    return GTK_PLOT_GDK (aside);
  // Null when the canvas has no painter or one of another kind; callers test for it.
  return canvas->pc && GTK_IS_PLOT_GDK (canvas->pc) ? GTK_PLOT_GDK (canvas->pc) : nullptr;
}

// Plots keep no pointer to a pixmap the canvas no longer has.
void
release_pixmap (GtkPlotCanvas *canvas)
{
  Private *p = priv (canvas);
  if (p->swapped_page) {
    // Released in the middle of a partial repaint: the scratch pixmap stood in for the page.
    canvas->pixmap = p->swapped_page;
    // The page is back in canvas->pixmap, so the scratch pixmap can be released below without
    // being taken for the page.
    p->swapped_page = nullptr;
  }
  kv::clear_object (&p->under);
  kv::clear_object (&p->scratch);
  p->under_valid = false;
  if (!canvas->pixmap)
    return;
  // Only plots that draw on this very pixmap are changed; one that was given another drawable
  // keeps it.
  for (GList *l = canvas->plots; l; l = l->next)
    if (GTK_PLOT (l->data)->drawable == canvas->pixmap)
      gtk_plot_set_drawable (GTK_PLOT (l->data), nullptr);
  if (GtkPlotGdk *gdk = screen_painter (canvas)) {
    gtk_plot_gdk_set_drawable (gdk, nullptr);
    gdk->window = nullptr;
  }
  // The cairo context refers to the pixmap and has to go before it.
  bind_smooth (canvas, nullptr);
  kv::clear_object (&canvas->pixmap);
}

// A pixmap X cannot give (a page too large for the server's memory) leaves none.
GdkPixmap *
new_pixmap (GdkWindow *window, int width, int height)
{
  // An X error comes back later than its request. The flush waits for it inside the trap; without
  // that it would arrive after the pop and, by GDK's default, end the program.
  gdk_error_trap_push ();
  GdkPixmap *pixmap = gdk_pixmap_new (window, width, height, -1);
  gdk_flush ();
  if (gdk_error_trap_pop ()) {
    g_warning ("GtkPlotCanvas: no %d x %d pixmap for the page", width, height);
    // GDK may have made its object although the server refused the pixmap.
    if (pixmap)
      g_object_unref (pixmap);
    return nullptr;
  }
  return pixmap;
}

void
fill_page (GtkPlotCanvas *canvas)
{
  GtkPlotPC *pc = canvas->pc;
  // A copy, because allocating writes the pixel value into the colour.
  GdkColor bg = canvas->background;
  gdk_colormap_alloc_color (gtk_widget_get_colormap (GTK_WIDGET (canvas)), &bg, FALSE, TRUE);
  // The painter gets its earlier colour back afterwards.
  gtk_plot_pc_gsave (pc);
  gtk_plot_pc_set_color (pc, &bg);
  gtk_plot_pc_draw_rectangle (pc, TRUE, 0, 0, canvas->pixmap_width, canvas->pixmap_height);
  gtk_plot_pc_grestore (pc);
}

// The backing pixmap at the page's pixel size, filled with the background and handed to
// the plots (at map, at the first exposure and on a new size while mapped).
void
make_pixmap (GtkPlotCanvas *canvas)
{
  GtkWidget *widget = GTK_WIDGET (canvas);
  // Needs a realized widget, whose window gives screen and depth, and a painter, which is gone
  // after destroy.
  if (!widget->window || !canvas->pc)
    return;
  gint w = 0, h = 0;
  if (canvas->pixmap)
    gdk_drawable_get_size (canvas->pixmap, &w, &h);
  // A pixmap of the right size is kept and only filled again. On a new size the old one is
  // released first, so two large pages need not exist together.
  if (!canvas->pixmap || w != canvas->pixmap_width || h != canvas->pixmap_height) {
    release_pixmap (canvas);
    canvas->pixmap = new_pixmap (widget->window, canvas->pixmap_width, canvas->pixmap_height);
    if (!canvas->pixmap)
      return;
  }
  Private *p = priv (canvas);
  // The page is about to be blank, so a saved copy of what lies beneath the children no longer
  // fits.
  p->under_valid = false;
  if (GtkPlotGdk *gdk = screen_painter (canvas)) {
    gtk_plot_gdk_set_drawable (gdk, canvas->pixmap);
    gdk->window = widget->window;
  }
  bind_smooth (canvas, canvas->pixmap);
  fill_page (canvas);
  // The background may have been drawn by cairo; it must reach the pixmap before GDK calls work on
  // it.
  flush_smooth (canvas);
  hand_pixmap_to_plots (canvas);
  // The page has a background but no plots yet. An exposure sees this flag and paints before it
  // copies.
  p->needs_paint = true;
}

void
on_plot_changed (GtkPlot *, gpointer canvas)
{
  // What lies under the children is no longer what was painted.
  priv (GTK_PLOT_CANVAS (canvas))->under_valid = false;
}

// ---- Widget slots ----------------------------------------------------------------

void
canvas_destroy (GtkObject *object)
{
  // May run more than once, as GTK allows for destroy, so each resource is cleared or flagged when
  // it is released.
  kv_return_if_fail (object != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (object));
  GtkPlotCanvas *canvas = GTK_PLOT_CANVAS (object);
  Private *p = priv (canvas);
  // A drag in progress holds the pointer, and without this the grab would outlive the canvas.
  if (canvas->action != GTK_PLOT_CANVAS_ACTION_NONE)
    gdk_display_pointer_ungrab (gtk_widget_get_display (GTK_WIDGET (canvas)), GDK_CURRENT_TIME);
  canvas->action = GTK_PLOT_CANVAS_ACTION_NONE;
  canvas->state = GTK_STATE_NORMAL;
  canvas->active_item.type = GTK_PLOT_CANVAS_NONE;
  canvas->active_item.data = nullptr;
  while (canvas->children) {
    GtkPlotCanvasChild *child = static_cast<GtkPlotCanvasChild *> (canvas->children->data);
    // Unlinked before it is freed, so the list never holds a dead record.
    canvas->children = g_list_delete_link (canvas->children, canvas->children);
    destroy_child (child);
  }
  // Must come before the painters go and before the parent class removes the plots, since it
  // reaches both.
  release_pixmap (canvas);
  if (canvas->cursor) {
    GdkCursor *cursor = canvas->cursor;
    // The field is empty before the cursor is released, so a second pass finds nothing to do.
    canvas->cursor = nullptr;
    gdk_cursor_unref (cursor);
  }
  if (canvas->pc)
    gtk_object_destroy (GTK_OBJECT (canvas->pc));
  kv::clear_object (&canvas->pc);
  // Only a second name for canvas->pc without a reference of its own, so it is just forgotten.
  p->smooth = nullptr;
  // Exists here only if smoothing was on; otherwise the screen painter was canvas->pc and is gone
  // already.
  if (p->screen_pc)
    gtk_object_destroy (GTK_OBJECT (p->screen_pc));
  kv::clear_object (&p->screen_pc);
  kv::chain_destroy (parent_class, object);
  // Gives back the font use taken at init, once however often destroy runs, and after the parent
  // class has let go of the plots.
  if (p->holds_fonts) {
    p->holds_fonts = false;
    gtk_psfont_unref ();
  }
}

void
canvas_map (GtkWidget *widget)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (widget));
  GtkPlotCanvas *canvas = GTK_PLOT_CANVAS (widget);
  GTK_WIDGET_CLASS (parent_class)->map (widget);
  // Hiding and showing the canvas again keeps the page that was painted.
  if (!canvas->pixmap) {
    make_pixmap (canvas);
    gtk_plot_canvas_paint (canvas);
  }
  // Made anew even if the shape is the same, because the cursor from init was never set on a
  // window.
  set_cursor (canvas, GDK_TOP_LEFT_ARROW, true);
}

void
canvas_unrealize (GtkWidget *widget)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (widget));
  GtkPlotCanvas *canvas = GTK_PLOT_CANVAS (widget);
  // The pixmap was made for this window's screen and depth.
  release_pixmap (canvas);
  // The parent class destroys the window, so it runs after the pixmap has been taken from the
  // painters.
  GTK_WIDGET_CLASS (parent_class)->unrealize (widget);
}

gboolean
canvas_expose (GtkWidget *widget, GdkEventExpose *event)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (widget), FALSE);
  kv_return_val_if_fail (event != NULL, FALSE);
  GtkPlotCanvas *canvas = GTK_PLOT_CANVAS (widget);
  // An event may still arrive after the widget was hidden.
  if (!gtk_widget_get_visible (widget) || !gtk_widget_get_mapped (widget))
    return FALSE;
  if (!canvas->pixmap)
    make_pixmap (canvas);
  // A pixmap made for a new size shows the page once painted (as a redraw after a resize
  // always did).
  if (canvas->pixmap && priv (canvas)->needs_paint)
    gtk_plot_canvas_paint (canvas);
  // The server may have refused the pixmap; then nothing is drawn.
  if (!canvas->pixmap)
    return FALSE;
  GdkRectangle page = {0, 0, canvas->pixmap_width, canvas->pixmap_height}, r;
  // Copies only the part of the page that was exposed.
  if (gdk_rectangle_intersect (&event->area, &page, &r))
    gdk_draw_drawable (widget->window, widget->style->fg_gc[GTK_STATE_NORMAL], canvas->pixmap,
                       r.x, r.y, r.x, r.y, r.width, r.height);
  // An allocation larger than the page shows the widget's background beyond it.
  GdkRegion *rest = gdk_region_rectangle (&event->area);
  GdkRegion *on_page = gdk_region_rectangle (&page);
  // What is left lies outside the page. With a page of 100 x 150 in a fully exposed window of 200
  // x 150, it is the strip from x = 100 to 199.
  gdk_region_subtract (rest, on_page);
  GdkRectangle *parts = nullptr;
  gint n = 0;
  gdk_region_get_rectangles (rest, &parts, &n);
  for (gint i = 0; i < n; ++i)
    gdk_draw_rectangle (widget->window, widget->style->bg_gc[GTK_STATE_NORMAL], TRUE, parts[i].x,
                        parts[i].y, parts[i].width, parts[i].height);
  // The caller owns the array that GDK returns.
  g_free (parts);
  gdk_region_destroy (on_page);
  gdk_region_destroy (rest);
  // FALSE lets other handlers of the event run.
  return FALSE;
}

// Asks for the whole page, or for what GtkFixed needs for its children if that is more.
void
canvas_size_request (GtkWidget *widget, GtkRequisition *requisition)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (widget));
  kv_return_if_fail (requisition != NULL);
  GtkPlotCanvas *canvas = GTK_PLOT_CANVAS (widget);
  GTK_WIDGET_CLASS (parent_class)->size_request (widget, requisition);
  requisition->width = MAX (requisition->width, canvas->pixmap_width);
  requisition->height = MAX (requisition->height, canvas->pixmap_height);
}

gboolean
canvas_focus_in (GtkWidget *widget, GdkEventFocus *)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (widget), FALSE);
  GTK_WIDGET_SET_FLAGS (widget, GTK_HAS_FOCUS);
  return FALSE;
}

gboolean
canvas_focus_out (GtkWidget *widget, GdkEventFocus *)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (widget), FALSE);
  GTK_WIDGET_UNSET_FLAGS (widget, GTK_HAS_FOCUS);
  // The selection does not outlast the focus.
  gtk_plot_canvas_unselect (GTK_PLOT_CANVAS (widget));
  return FALSE;
}

void
canvas_remove (GtkContainer *container, GtkWidget *widget)
{
  kv_return_if_fail (container != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (container));
  GtkPlotCanvas *canvas = GTK_PLOT_CANVAS (container);
  // Comes first: a drag may hold the plot that is about to go.
  gtk_plot_canvas_cancel_action (canvas);
  // Other widgets placed in the container are not on this list and go straight to the parent
  // class.
  if (GList *link = g_list_find (canvas->plots, widget)) {
    GtkPlot *plot = GTK_PLOT (widget);
    canvas->plots = g_list_delete_link (canvas->plots, link);
    --canvas->num_plots;
    // Must name the same function and data as the connection in gtk_plot_canvas_add_plot. A plot
    // that the application keeps would otherwise call back with a canvas that may be gone.
    g_signal_handlers_disconnect_by_func (plot, (gpointer) on_plot_changed, canvas);
    // Nothing keeps pointing at a plot that is gone, nor the plot at our pixmap.
    if (canvas->active_plot == plot)
      canvas->active_plot = nullptr;
    if (canvas->active_data && canvas->active_data->plot == plot) {
      // The dataset goes together with its plot, and an index without a dataset means nothing.
      canvas->active_data = nullptr;
      canvas->active_point = -1;
    }
    // A plot living on elsewhere must not draw on this page.
    if (canvas->pixmap && plot->drawable == canvas->pixmap)
      gtk_plot_set_drawable (plot, nullptr);
    priv (canvas)->under_valid = false;
  }
  // Comes last, as it may drop the last reference to the plot, which is still used above.
  GTK_CONTAINER_CLASS (parent_class)->remove (container, widget);
}

void
gtk_plot_canvas_class_init (GtkPlotCanvasClass *klass)
{
  parent_class = gtk_type_class (gtk_fixed_get_type ());
  kv::private_class_init<Private> (klass);
  GTK_OBJECT_CLASS (klass)->destroy = canvas_destroy;
  GtkWidgetClass *widget_class = GTK_WIDGET_CLASS (klass);
  widget_class->map = canvas_map;
  widget_class->unrealize = canvas_unrealize;
  widget_class->size_request = canvas_size_request;
  widget_class->button_press_event = button_press;
  widget_class->button_release_event = button_release;
  widget_class->motion_notify_event = motion_notify;
  widget_class->expose_event = canvas_expose;
  widget_class->focus_in_event = canvas_focus_in;
  widget_class->focus_out_event = canvas_focus_out;
  widget_class->grab_broken_event = grab_broken;
  GTK_CONTAINER_CLASS (klass)->remove = canvas_remove;

  GtkType type = GTK_CLASS_TYPE (klass);
  // Records pass by address: handlers see, and may change, the canvas's own.
  const GType item = GTK_TYPE_PLOT_CANVAS_CHILD | G_SIGNAL_TYPE_STATIC_SCOPE;
  // The event too is passed without a copy.
  const GType event = GDK_TYPE_EVENT | G_SIGNAL_TYPE_STATIC_SCOPE;
  // The boolean result lets handlers answer; remove_child reads that of "delete_item" as leave to
  // go on.
  signals[SELECT_ITEM] = gtk_signal_new ("select_item", GTK_RUN_LAST, type,
                                         GTK_SIGNAL_OFFSET (GtkPlotCanvasClass, select_item),
                                         kv_marshal_BOOLEAN__BOXED_BOXED, GTK_TYPE_BOOL, 2,
                                         event, item);
  signals[MOVE_ITEM] = gtk_signal_new ("move_item", GTK_RUN_LAST, type,
                                       GTK_SIGNAL_OFFSET (GtkPlotCanvasClass, move_item),
                                       kv_marshal_BOOLEAN__BOXED_DOUBLE_DOUBLE, GTK_TYPE_BOOL, 3,
                                       item, GTK_TYPE_DOUBLE, GTK_TYPE_DOUBLE);
  signals[RESIZE_ITEM] = gtk_signal_new ("resize_item", GTK_RUN_LAST, type,
                                         GTK_SIGNAL_OFFSET (GtkPlotCanvasClass, resize_item),
                                         kv_marshal_BOOLEAN__BOXED_DOUBLE_DOUBLE, GTK_TYPE_BOOL,
                                         3, item, GTK_TYPE_DOUBLE, GTK_TYPE_DOUBLE);
  signals[DELETE_ITEM] = gtk_signal_new ("delete_item", GTK_RUN_LAST, type,
                                         GTK_SIGNAL_OFFSET (GtkPlotCanvasClass, delete_item),
                                         kv_marshal_BOOLEAN__BOXED, GTK_TYPE_BOOL, 1, item);
  signals[SELECT_REGION] =
    gtk_signal_new ("select_region", GTK_RUN_LAST, type,
                    GTK_SIGNAL_OFFSET (GtkPlotCanvasClass, select_region),
                    kv_marshal_VOID__DOUBLE_DOUBLE_DOUBLE_DOUBLE, GTK_TYPE_NONE, 4,
                    GTK_TYPE_DOUBLE, GTK_TYPE_DOUBLE, GTK_TYPE_DOUBLE, GTK_TYPE_DOUBLE);
  signals[CHANGED] = gtk_signal_new ("changed", GTK_RUN_LAST, type,
                                     GTK_SIGNAL_OFFSET (GtkPlotCanvasClass, changed),
                                     kv_marshal_VOID__VOID, GTK_TYPE_NONE, 0);
  klass->select_item = nullptr;
  klass->move_item = nullptr;
  klass->resize_item = nullptr;
  klass->delete_item = nullptr;
  klass->select_region = nullptr;
  klass->changed = nullptr;
}

// Gives each field a value that the other methods can work with before construct is called: a page
// of 100 x 150 at magnification 1, with no pixmap, plots or children.
void
gtk_plot_canvas_init (GtkPlotCanvas *canvas)
{
  GtkWidget *widget = GTK_WIDGET (canvas);
  // GtkFixed has no window of its own in GTK 2: the canvas needs one for its events,
  // cursor and outlines.
  gtk_widget_set_has_window (widget, TRUE);
  gtk_widget_set_can_focus (widget, TRUE);
  // The backing pixmap is the double buffer.
  gtk_widget_set_double_buffered (widget, FALSE);
  // Has to come before the first use of priv.
  kv::private_construct<Private> (canvas, gtk_plot_canvas_get_type ());

  GtkStyle *style = gtk_widget_get_style (widget);
  GdkColormap *colormap = gtk_widget_get_colormap (widget);
  gdk_colormap_alloc_color (colormap, &style->black, FALSE, TRUE);
  gdk_colormap_alloc_color (colormap, &style->white, FALSE, TRUE);
  // Adds to the events already asked for. With the hint mask GDK holds back further motion events
  // until the pointer's position has been asked for.
  gtk_widget_set_events (widget, gtk_widget_get_events (widget) | GDK_EXPOSURE_MASK |
                                     GDK_POINTER_MOTION_MASK | GDK_POINTER_MOTION_HINT_MASK |
                                     GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);

  canvas->flags = 0;
  canvas->state = GTK_STATE_NORMAL;
  canvas->pixmap_width = canvas->width = 100;
  canvas->pixmap_height = canvas->height = 150;
  canvas->magnification = 1.0;
  canvas->show_grid = FALSE;
  canvas->grid_step = 20;
  GdkColor grey;
  gdk_color_parse ("grey90", &grey);
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &grey, FALSE, TRUE);
  canvas->grid_line = {GTK_PLOT_LINE_SOLID, 0.0f, grey};
  canvas->action = GTK_PLOT_CANVAS_ACTION_NONE;
  canvas->pixmap = nullptr;
  canvas->background = style->white;
  canvas->active_plot = nullptr;
  canvas->active_data = nullptr;
  // -1 stands for no active point.
  canvas->active_point = -1;
  canvas->active_x = canvas->active_y = 0.0;
  // Clears the whole record, as its address is given out by get_active_item.
  std::memset (&canvas->active_item, 0, sizeof canvas->active_item);
  canvas->active_item.type = GTK_PLOT_CANVAS_NONE;
  canvas->active_item.state = GTK_STATE_NORMAL;
  canvas->drag_grip = GTK_PLOT_CANVAS_GRIP_OUTSIDE;
  canvas->press_x = canvas->press_y = 0;
  canvas->pointer_x = canvas->pointer_y = 0;
  canvas->drag_area = {0, 0, 0, 0};
  canvas->plots = nullptr;
  canvas->children = nullptr;
  canvas->num_plots = 0;
  canvas->cursor = gdk_cursor_new (GDK_TOP_LEFT_ARROW);
  // Sinking the floating reference makes the canvas the owner. The painter has no drawable until
  // make_pixmap gives it one.
  canvas->pc = GTK_PLOT_PC (g_object_ref_sink (gtk_plot_gdk_new (nullptr)));
  gtk_psfont_init ();
  // Pairs with the release in canvas_destroy.
  priv (canvas)->holds_fonts = true;
}

// Applications may pass any integer as the enum, so the range is tested on the plain number. The
// test relies on the styles being numbered without a break from NONE to DOT_DASH_DASH.
bool
acceptable_style (const GtkPlotLineStyle &style)
{
  return raw (style) >= GTK_PLOT_LINE_NONE && raw (style) <= GTK_PLOT_LINE_DOT_DASH_DASH;
}

// The same range test for borders, from NONE to SHADOW.
bool
acceptable_border (const GtkPlotBorderStyle &border)
{
  return raw (border) >= GTK_PLOT_BORDER_NONE && raw (border) <= GTK_PLOT_BORDER_SHADOW;
}

// Repaints a child's old and new place after a change from the application.
void
child_changed (GtkPlotCanvas *canvas)
{
  // The whole page is painted, so neither the old nor the new place has to be worked out.
  gtk_plot_canvas_paint (canvas);
  gtk_plot_canvas_refresh (canvas);
  emit_changed (canvas);
}

} // namespace

// ---- Shared with painting and the pointer -----------------------------------------

namespace kv::canvas {

// Makes every plot draw on the page's pixmap and sends it its present allocation again, so that it
// goes through its allocation code with the new drawable. Without a pixmap it does nothing.
void
hand_pixmap_to_plots (GtkPlotCanvas *canvas)
{
  if (!canvas->pixmap)
    return;
  for (GList *l = canvas->plots; l; l = l->next) {
    GtkPlot *plot = GTK_PLOT (l->data);
    gtk_plot_set_drawable (plot, canvas->pixmap);
    // A copy, since the call below writes to the widget's own field.
    GtkAllocation a = GTK_WIDGET (plot)->allocation;
    gtk_widget_size_allocate (GTK_WIDGET (plot), &a);
  }
}

Box
child_box (GtkPlotCanvas *canvas, const GtkPlotCanvasChild *child)
{
  // x goes by the page's width and y by its height, so the box has to be asked for again after a
  // change of size.
  return corners_box (to_pixel (child->rx1, canvas->pixmap_width),
                      to_pixel (child->ry1, canvas->pixmap_height),
                      to_pixel (child->rx2, canvas->pixmap_width),
                      to_pixel (child->ry2, canvas->pixmap_height));
}

// Shows the given cursor shape. Unless `renew` is set, a shape already in use is left alone, which
// spares the server a request at each pointer motion.
void
set_cursor (GtkPlotCanvas *canvas, int glyph, bool renew)
{
  if (!renew && canvas->cursor && gdk_cursor_get_cursor_type (canvas->cursor) == glyph)
    return;
  if (canvas->cursor)
    gdk_cursor_unref (canvas->cursor);
  canvas->cursor = gdk_cursor_new_for_display (gtk_widget_get_display (GTK_WIDGET (canvas)),
                                               GdkCursorType (glyph));
  // Before the window exists only the field is set; canvas_map puts a cursor on the window.
  if (GTK_WIDGET (canvas)->window)
    gdk_window_set_cursor (GTK_WIDGET (canvas)->window, canvas->cursor);
}

// Tells whether a painter draws for the screen. Another cairo painter lent to the canvas, as for
// an export, does not count; only its own smooth one does.
bool
on_screen (GtkPlotCanvas *canvas, GtkPlotPC *pc)
{
  return pc && (GTK_IS_PLOT_GDK (pc) || pc == priv (canvas)->smooth);
}

// Points the smooth painter at a drawable, or takes its context away when the drawable is null.
// Without smoothing it does nothing, so callers need not ask.
void
bind_smooth (GtkPlotCanvas *canvas, GdkDrawable *drawable)
{
  GtkPlotPC *smooth = priv (canvas)->smooth;
  if (!smooth)
    return;
  cairo_t *cr = drawable ? gdk_cairo_create (drawable) : nullptr;
  gtk_plot_cairo_set_cairo (GTK_PLOT_CAIRO (smooth), cr);
  // The painter took a reference of its own, so this one from gdk_cairo_create is given up.
  if (cr)
    cairo_destroy (cr);
}

// Needed between drawing with cairo and using the same pixmap through GDK, which would otherwise
// miss what cairo still holds back.
void
flush_smooth (GtkPlotCanvas *canvas)
{
  GtkPlotPC *smooth = priv (canvas)->smooth;
  if (smooth && GTK_PLOT_CAIRO (smooth)->cairo)
    cairo_surface_flush (cairo_get_target (GTK_PLOT_CAIRO (smooth)->cairo));
}

} // namespace kv::canvas

// ---- Construction -----------------------------------------------------------------

extern "C" {

GtkType
gtk_plot_canvas_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_plot_canvas_class_init, gtk_plot_canvas_init> (
        gtk_fixed_get_type (), "GtkPlotCanvas");
  return type;
}

// Lets child records travel as signal arguments. The copy it registers is shallow, so a copied
// child must not be used after the original has been destroyed.
GType
gtk_plot_canvas_child_get_type (void)
{
  static GType type = 0;
  if (!type)
    type = kv::boxed_type_register ("GtkPlotCanvasChild", (GBoxedCopyFunc) child_copy,
                                    (GBoxedFreeFunc) child_free);
  return type;
}

GtkWidget *
gtk_plot_canvas_new (gint width, gint height, gdouble magnification)
{
  GtkPlotCanvas *canvas = GTK_PLOT_CANVAS (gtk_type_new (gtk_plot_canvas_get_type ()));
  gtk_plot_canvas_construct (canvas, width, height, magnification);
  return GTK_WIDGET (canvas);
}

void
gtk_plot_canvas_construct (GtkPlotCanvas *canvas, gint width, gint height,
                           gdouble magnification)
{
  kv_return_if_fail (canvas != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (canvas));
  kv_return_if_fail (width > 0 && height > 0);
  canvas->width = width;
  canvas->height = height;
  // The sizes are first worked out with the present magnification, so they fit the new page even
  // if set_magnification turns the given value down.
  canvas->pixmap_width = pixel_size (canvas->magnification, width);
  canvas->pixmap_height = pixel_size (canvas->magnification, height);
  gtk_plot_canvas_set_magnification (canvas, magnification);
}

// Sets the page's size before magnification and brings pixmap, plots and the widget's request in
// line with it. Sizes below 1 are refused.
void
gtk_plot_canvas_set_size (GtkPlotCanvas *canvas, gint width, gint height)
{
  kv_return_if_fail (canvas != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (canvas));
  kv_return_if_fail (width > 0 && height > 0);
  canvas->width = width;
  canvas->height = height;
  canvas->pixmap_width = pixel_size (canvas->magnification, width);
  canvas->pixmap_height = pixel_size (canvas->magnification, height);
  // The pixel sizes above must be set by now, as make_pixmap compares the old pixmap with them.
  if (gtk_widget_get_mapped (GTK_WIDGET (canvas)))
    make_pixmap (canvas);
  for (GList *l = canvas->plots; l; l = l->next) {
    GtkWidget *plot = GTK_WIDGET (l->data);
    // Each plot widget is as large as the page; where the plot itself lies is kept in its own
    // fractions.
    gtk_widget_set_size_request (plot, canvas->pixmap_width, canvas->pixmap_height);
    // At once, so that a paint before the next allocation already fits the page.
    plot->allocation.x = plot->allocation.y = 0;
    plot->allocation.width = canvas->pixmap_width;
    plot->allocation.height = canvas->pixmap_height;
  }
  // Asks the parent for room, which brings a new allocation later.
  gtk_widget_set_size_request (GTK_WIDGET (canvas), canvas->pixmap_width, canvas->pixmap_height);
  emit_changed (canvas);
}

void
gtk_plot_canvas_set_antialias (GtkPlotCanvas *canvas, gboolean antialias)
{
  kv_return_if_fail (canvas != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (canvas));
  Private *p = priv (canvas);
  // A paint (or an export, which lends the canvas its painter) must end first.
  kv_return_if_fail (!p->painting);
  // Nothing to do when the mode is already right, or after destroy, when there is no painter left.
  if (bool (antialias) == (p->smooth != nullptr) || !canvas->pc)
    return;
  if (antialias) {
    // The reference moves along with the pointer, so no count changes.
    p->screen_pc = canvas->pc;
    canvas->pc = GTK_PLOT_PC (g_object_ref_sink (gtk_plot_cairo_new (nullptr)));
    p->smooth = canvas->pc;
    // With no pixmap yet this gives no context; make_pixmap binds the painter later.
    bind_smooth (canvas, canvas->pixmap);
  } else {
    // Forgotten before the painter is destroyed, so it never names a dead object.
    p->smooth = nullptr;
    gtk_object_destroy (GTK_OBJECT (canvas->pc));
    g_object_unref (canvas->pc);
    canvas->pc = p->screen_pc;
    p->screen_pc = nullptr;
  }
  // The page under the children was drawn by the other painter.
  p->under_valid = false;
  // Shows the other painter's work at once. Without a pixmap the first paint will use it anyway.
  if (canvas->pixmap) {
    gtk_plot_canvas_paint (canvas);
    gtk_plot_canvas_refresh (canvas);
  }
}

gboolean
gtk_plot_canvas_get_antialias (GtkPlotCanvas *canvas)
{
  kv_return_val_if_fail (canvas != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (canvas), FALSE);
  return priv (canvas)->smooth != nullptr;
}

// Changes the zoom while the page's own size stays. Zero, negative and infinite values and NaN are
// refused, as no page size follows from them.
void
gtk_plot_canvas_set_magnification (GtkPlotCanvas *canvas, gdouble magnification)
{
  kv_return_if_fail (canvas != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (canvas));
  kv_return_if_fail (std::isfinite (magnification) && magnification > 0.0);
  canvas->magnification = magnification;
  // The plots have to know the new value before set_size makes the pixmap and hands it to them.
  for (GList *l = canvas->plots; l; l = l->next)
    gtk_plot_set_magnification (GTK_PLOT (l->data), magnification);
  // The same width and height give new pixel sizes, because set_size multiplies by the value just
  // stored. It also emits "changed", so a handler is told here and again below.
  gtk_plot_canvas_set_size (canvas, canvas->width, canvas->height);
  emit_changed (canvas);
}

void
gtk_plot_canvas_set_background (GtkPlotCanvas *canvas, const GdkColor *color)
{
  kv_return_if_fail (canvas != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (canvas));
  kv_return_if_fail (color != NULL);
  canvas->background = *color;
  // An unrealized canvas only keeps the colour; make_pixmap fills the page with it later.
  if (gtk_widget_get_realized (GTK_WIDGET (canvas))) {
    gtk_plot_canvas_paint (canvas);
    gtk_plot_canvas_refresh (canvas);
  }
  emit_changed (canvas);
}

void
gtk_plot_canvas_grid_set_visible (GtkPlotCanvas *canvas, gboolean visible)
{
  kv_return_if_fail (canvas != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (canvas));
  canvas->show_grid = visible;
  // Nothing is painted here. The grid lies beneath the children, so the next paint must not reuse
  // what was saved there.
  priv (canvas)->under_valid = false;
  emit_changed (canvas);
}

void
gtk_plot_canvas_grid_set_step (GtkPlotCanvas *canvas, gint step)
{
  kv_return_if_fail (canvas != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (canvas));
  // A step of 0 would never get the grid across the page.
  kv_return_if_fail (step > 0);
  canvas->grid_step = step;
  priv (canvas)->under_valid = false;
  emit_changed (canvas);
}

void
gtk_plot_canvas_grid_set_attributes (GtkPlotCanvas *canvas, GtkPlotLineStyle style, gint width,
                                     const GdkColor *color)
{
  kv_return_if_fail (canvas != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (canvas));
  kv_return_if_fail (acceptable_style (style));
  // The width comes as an integer here but is kept as a float, like those of the plots' lines.
  kv::plot::set_line (&canvas->grid_line, style, (gfloat) width, color);
  priv (canvas)->under_valid = false;
  emit_changed (canvas);
}

// ---- Plots ----------------------------------------------------------------------

void
gtk_plot_canvas_add_plot (GtkPlotCanvas *canvas, GtkPlot *plot, gdouble x, gdouble y)
{
  kv_return_if_fail (canvas != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (canvas));
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  // A widget can have one parent only, so a plot must leave its old container first.
  kv_return_if_fail (GTK_WIDGET (plot)->parent == NULL);
  GtkWidget *widget = GTK_WIDGET (plot);
  gtk_plot_set_magnification (plot, canvas->magnification);
  gtk_widget_set_size_request (widget, canvas->pixmap_width, canvas->pixmap_height);
  gtk_plot_move (plot, x, y);
  // Sets the axis titles beside the plot, in fractions of the page, and so must follow the move.
  // With x 0.2 and width 0.5 the left title is at 0.1 and the right one at 0.8; with y 0.2 and
  // height 0.5 the top one is at 0.15 and the bottom one at 0.755.
  plot->left->title.x = plot->x - 0.1;
  plot->right->title.x = plot->x + plot->width + 0.1;
  plot->top->title.y = plot->y - 0.05;
  plot->bottom->title.y = plot->y + plot->height + 0.055;

  canvas->plots = g_list_append (canvas->plots, plot);
  // Undone in canvas_remove with the same function and data.
  g_signal_connect (plot, "changed", G_CALLBACK (on_plot_changed), canvas);
  hand_pixmap_to_plots (canvas);
  // Placed at the corner, as the widget covers the page; x and y moved the plot inside it.
  gtk_fixed_put (GTK_FIXED (canvas), widget, 0, 0);
  // Set at once for the same reason as in set_size: a paint may come before GTK allocates.
  widget->allocation.x = widget->allocation.y = 0;
  widget->allocation.width = canvas->pixmap_width;
  widget->allocation.height = canvas->pixmap_height;
  canvas->active_plot = plot;
  ++canvas->num_plots;
  priv (canvas)->under_valid = false;
  emit_changed (canvas);
}

// Stores the pointer without taking a reference; null means no active plot. canvas_remove clears
// it when that plot leaves the canvas.
void
gtk_plot_canvas_set_active_plot (GtkPlotCanvas *canvas, GtkPlot *plot)
{
  kv_return_if_fail (canvas != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (canvas));
  kv_return_if_fail (plot == NULL || GTK_IS_PLOT (plot));
  canvas->active_plot = plot;
}

GtkPlot *
gtk_plot_canvas_get_active_plot (GtkPlotCanvas *canvas)
{
  kv_return_val_if_fail (canvas != NULL, nullptr);
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (canvas), nullptr);
  return canvas->active_plot;
}

GtkPlotData *
gtk_plot_canvas_get_active_data (GtkPlotCanvas *canvas)
{
  kv_return_val_if_fail (canvas != NULL, nullptr);
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (canvas), nullptr);
  return canvas->active_data;
}

// Returns the index of the active point and, through x and y where they are not null, its
// coordinates. Both read 0 when there is no dataset or the index lies outside its arrays, while
// the index is returned as stored.
gint
gtk_plot_canvas_get_active_point (GtkPlotCanvas *canvas, gdouble *x, gdouble *y)
{
  kv_return_val_if_fail (canvas != NULL, -1);
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (canvas), -1);
  gdouble px = 0.0, py = 0.0;
  GtkPlotData *data = canvas->active_data;
  int i = canvas->active_point;
  // Within the dataset's arrays only: the application may have shortened them since.
  if (data && GTK_IS_PLOT_DATA (data) && i >= 0 && i < data->num_points && data->x && data->y) {
    px = data->x[i];
    py = data->y[i];
  }
  if (x)
    *x = px;
  if (y)
    *y = py;
  return i;
}

// Returns the address of a field, not a copy: it must not be freed, and its content changes with
// the selection.
GtkPlotCanvasChild *
gtk_plot_canvas_get_active_item (GtkPlotCanvas *canvas)
{
  kv_return_val_if_fail (canvas != NULL, nullptr);
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (canvas), nullptr);
  return &canvas->active_item;
}

// Turns fractions of the page into pixels at the present magnification. Either result pointer may
// be null.
void
gtk_plot_canvas_get_pixel (GtkPlotCanvas *canvas, gdouble rx, gdouble ry, gint *px, gint *py)
{
  kv_return_if_fail (canvas != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (canvas));
  if (px)
    *px = to_pixel (rx, canvas->pixmap_width);
  if (py)
    *py = to_pixel (ry, canvas->pixmap_height);
}

// The way back from get_pixel. A fraction stays right after a change of size, while a pixel
// position does not.
void
gtk_plot_canvas_get_position (GtkPlotCanvas *canvas, gint px, gint py, gdouble *rx,
                              gdouble *ry)
{
  kv_return_if_fail (canvas != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (canvas));
  if (rx)
    *rx = to_fraction (px, canvas->pixmap_width);
  if (ry)
    *ry = to_fraction (py, canvas->pixmap_height);
}

// Copies the pixmap to the window without painting, so changes show only if gtk_plot_canvas_paint
// has run before. An unrealized canvas is left alone.
void
gtk_plot_canvas_refresh (GtkPlotCanvas *canvas)
{
  kv_return_if_fail (canvas != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (canvas));
  GtkWidget *widget = GTK_WIDGET (canvas);
  if (!gtk_widget_get_realized (widget) || !canvas->pixmap || !widget->window)
    return;
  // -1 for width and height means the whole pixmap.
  gdk_draw_drawable (widget->window, widget->style->fg_gc[GTK_STATE_NORMAL], canvas->pixmap, 0,
                     0, 0, 0, -1, -1);
}

// ---- Drawing children -----------------------------------------------------------

GtkPlotCanvasChild *
gtk_plot_canvas_child_new (GtkPlotCanvasType type)
{
  const int t = raw (type);
  kv_return_val_if_fail (t >= GTK_PLOT_CANVAS_NONE && t <= GTK_PLOT_CANVAS_CUSTOM, nullptr);
  // Zeroed, so that fields not set below start as 0 or null.
  GtkPlotCanvasChild *child = g_new0 (GtkPlotCanvasChild, 1);
  child->min_width = child->min_height = -1;
  child->state = GTK_STATE_NORMAL;
  child->type = t;
  child->flags = t == GTK_PLOT_CANVAS_TEXT || t == GTK_PLOT_CANVAS_CUSTOM ? 1 : 7;
  switch (t) {
  case GTK_PLOT_CANVAS_TEXT:
    // The strings start as null, so destroy_child can free even a text that was never filled in.
    child->data = g_new0 (GtkPlotText, 1);
    break;
  case GTK_PLOT_CANVAS_LINE:
    child->data = g_new0 (GtkPlotCanvasLine, 1);
    break;
  case GTK_PLOT_CANVAS_RECTANGLE:
    child->data = g_new0 (GtkPlotCanvasRectangle, 1);
    break;
  case GTK_PLOT_CANVAS_ELLIPSE:
    child->data = g_new0 (GtkPlotCanvasEllipse, 1);
    break;
  // The remaining types start without data; for a custom child it is up to the application.
  default:
    break;
  }
  return child;
}

// Places a child at two corners given in fractions of the page and takes it over: from here on
// remove_child or canvas_destroy frees it, and the caller must not.
void
gtk_plot_canvas_put_child (GtkPlotCanvas *canvas, GtkPlotCanvasChild *child, gdouble x1,
                           gdouble y1, gdouble x2, gdouble y2)
{
  kv_return_if_fail (canvas != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (canvas));
  kv_return_if_fail (child != NULL);
  // A record on the list twice would be freed twice.
  kv_return_if_fail (g_list_find (canvas->children, child) == NULL);
  child->rx1 = x1;
  child->ry1 = y1;
  child->rx2 = x2;
  child->ry2 = y2;
  canvas->children = g_list_append (canvas->children, child);
  draw_child (canvas, child, true);
  emit_changed (canvas);
}

// Makes a text child anchored at one point. The strings are copied, so the caller keeps its own;
// the returned record belongs to the canvas.
GtkPlotCanvasChild *
gtk_plot_canvas_put_text (GtkPlotCanvas *canvas, gdouble x, gdouble y, const gchar *font,
                          gint height, gint angle, const GdkColor *fg, const GdkColor *bg,
                          gboolean transparent, GtkJustification justification,
                          const gchar *text)
{
  kv_return_val_if_fail (canvas != NULL, nullptr);
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (canvas), nullptr);
  // Tested as a number, because a value outside the enum could come from the application.
  const int j = raw (justification);
  kv_return_val_if_fail (j >= GTK_JUSTIFY_LEFT && j <= GTK_JUSTIFY_FILL, nullptr);
  GtkStyle *style = gtk_widget_get_style (GTK_WIDGET (canvas));
  GtkPlotCanvasChild *child = gtk_plot_canvas_child_new (GTK_PLOT_CANVAS_TEXT);
  GtkPlotText *record = static_cast<GtkPlotText *> (child->data);
  record->x = x;
  record->y = y;
  record->angle = angle;
  record->fg = fg ? *fg : style->black;
  record->bg = bg ? *bg : style->white;
  record->transparent = transparent;
  record->justification = GtkJustification (j);
  record->font = g_strdup (font ? font : "Helvetica");
  // Without a font the given height is ignored too, and the text is Helvetica at 12.
  record->height = font ? height : 12;
  // A null text stays null.
  record->text = g_strdup (text);
  // Both corners start at the anchor, as the size of the text is not known here.
  child->rx1 = child->rx2 = x;
  child->ry1 = child->ry2 = y;
  canvas->children = g_list_append (canvas->children, child);
  draw_child (canvas, child, true);
  emit_changed (canvas);
  return child;
}

GtkPlotCanvasChild *
gtk_plot_canvas_put_line (GtkPlotCanvas *canvas, gdouble x1, gdouble y1, gdouble x2,
                          gdouble y2, GtkPlotLineStyle style, gfloat width,
                          const GdkColor *color, gint arrow_mask)
{
  kv_return_val_if_fail (canvas != NULL, nullptr);
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (canvas), nullptr);
  // Tested before the child is made: set_attributes has the same test but returns nothing, so the
  // child would be placed with its attributes unset.
  kv_return_val_if_fail (acceptable_style (style), nullptr);
  GtkPlotCanvasChild *child = gtk_plot_canvas_child_new (GTK_PLOT_CANVAS_LINE);
  GtkPlotCanvasLine *line = static_cast<GtkPlotCanvasLine *> (child->data);
  line->line.color = gtk_widget_get_style (GTK_WIDGET (canvas))->black;
  // Set here only; set_attributes changes the arrow mask but neither the size nor the style of the
  // arrow.
  line->arrow_length = 8;
  line->arrow_width = 8;
  line->arrow_style = GTK_PLOT_CANVAS_ARROW_FILLED;
  gtk_plot_canvas_line_set_attributes (child, style, width, color, arrow_mask);
  gtk_plot_canvas_put_child (canvas, child, x1, y1, x2, y2);
  return child;
}

GtkPlotCanvasChild *
gtk_plot_canvas_put_rectangle (GtkPlotCanvas *canvas, gdouble x1, gdouble y1, gdouble x2,
                               gdouble y2, GtkPlotLineStyle style, gfloat width,
                               const GdkColor *fg, const GdkColor *bg,
                               GtkPlotBorderStyle border, gboolean filled)
{
  kv_return_val_if_fail (canvas != NULL, nullptr);
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (canvas), nullptr);
  kv_return_val_if_fail (acceptable_style (style), nullptr);
  kv_return_val_if_fail (acceptable_border (border), nullptr);
  GtkStyle *s = gtk_widget_get_style (GTK_WIDGET (canvas));
  GtkPlotCanvasChild *child = gtk_plot_canvas_child_new (GTK_PLOT_CANVAS_RECTANGLE);
  GtkPlotCanvasRectangle *rect = static_cast<GtkPlotCanvasRectangle *> (child->data);
  rect->line.color = s->black;
  // Stands when bg is null, since set_attributes then leaves the background alone.
  rect->bg = s->white;
  gtk_plot_canvas_rectangle_set_attributes (child, style, width, fg, bg, border, filled);
  // Not among the attributes, so later calls of set_attributes keep it.
  rect->shadow_width = 3;
  gtk_plot_canvas_put_child (canvas, child, x1, y1, x2, y2);
  return child;
}

GtkPlotCanvasChild *
gtk_plot_canvas_put_ellipse (GtkPlotCanvas *canvas, gdouble x1, gdouble y1, gdouble x2,
                             gdouble y2, GtkPlotLineStyle style, gfloat width,
                             const GdkColor *fg, const GdkColor *bg, gboolean filled)
{
  kv_return_val_if_fail (canvas != NULL, nullptr);
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (canvas), nullptr);
  kv_return_val_if_fail (acceptable_style (style), nullptr);
  GtkStyle *s = gtk_widget_get_style (GTK_WIDGET (canvas));
  GtkPlotCanvasChild *child = gtk_plot_canvas_child_new (GTK_PLOT_CANVAS_ELLIPSE);
  GtkPlotCanvasEllipse *ellipse = static_cast<GtkPlotCanvasEllipse *> (child->data);
  ellipse->line.color = s->black;
  // As for the rectangle, this is what a null bg leaves in place.
  ellipse->bg = s->white;
  gtk_plot_canvas_ellipse_set_attributes (child, style, width, fg, bg, filled);
  gtk_plot_canvas_put_child (canvas, child, x1, y1, x2, y2);
  return child;
}

// Changes the record only. No canvas is given, so nothing is repainted and no "changed" goes out;
// the caller has to paint.
void
gtk_plot_canvas_line_set_attributes (GtkPlotCanvasChild *child, GtkPlotLineStyle style,
                                     gfloat width, const GdkColor *color, gint arrow_mask)
{
  kv_return_if_fail (child != NULL);
  // The data is cast by type, and another child's block could be smaller than the line written
  // into it.
  kv_return_if_fail (child->type == GTK_PLOT_CANVAS_LINE);
  kv_return_if_fail (child->data != NULL);
  kv_return_if_fail (acceptable_style (style));
  GtkPlotCanvasLine *line = static_cast<GtkPlotCanvasLine *> (child->data);
  kv::plot::set_line (&line->line, style, width, color);
  line->arrow_mask = arrow_mask;
}

void
gtk_plot_canvas_rectangle_set_attributes (GtkPlotCanvasChild *child, GtkPlotLineStyle style,
                                          gfloat width, const GdkColor *fg, const GdkColor *bg,
                                          GtkPlotBorderStyle border, gboolean filled)
{
  kv_return_if_fail (child != NULL);
  kv_return_if_fail (child->type == GTK_PLOT_CANVAS_RECTANGLE);
  kv_return_if_fail (child->data != NULL);
  kv_return_if_fail (acceptable_style (style));
  kv_return_if_fail (acceptable_border (border));
  GtkPlotCanvasRectangle *rect = static_cast<GtkPlotCanvasRectangle *> (child->data);
  kv::plot::set_line (&rect->line, style, width, fg);
  // Null keeps the present background, so a caller can change the rest without knowing it.
  if (bg)
    rect->bg = *bg;
  rect->border = border;
  rect->filled = filled;
}

// Works like the rectangle's version, without a border: it writes to the record, keeps the
// background on null and leaves painting to the caller.
void
gtk_plot_canvas_ellipse_set_attributes (GtkPlotCanvasChild *child, GtkPlotLineStyle style,
                                        gfloat width, const GdkColor *fg, const GdkColor *bg,
                                        gboolean filled)
{
  kv_return_if_fail (child != NULL);
  kv_return_if_fail (child->type == GTK_PLOT_CANVAS_ELLIPSE);
  kv_return_if_fail (child->data != NULL);
  kv_return_if_fail (acceptable_style (style));
  GtkPlotCanvasEllipse *ellipse = static_cast<GtkPlotCanvasEllipse *> (child->data);
  kv::plot::set_line (&ellipse->line, style, width, fg);
  if (bg)
    ellipse->bg = *bg;
  ellipse->filled = filled;
}

void
gtk_plot_canvas_child_move (GtkPlotCanvas *canvas, GtkPlotCanvasChild *child, gdouble x1,
                            gdouble y1)
{
  kv_return_if_fail (canvas != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (canvas));
  kv_return_if_fail (child != NULL);
  // The second corner moves by the same step and must be worked out before rx1 is overwritten.
  // From 0.2 and 0.5, a move to 0.3 gives 0.6, so the size stays.
  child->rx2 += x1 - child->rx1;
  child->ry2 += y1 - child->ry1;
  child->rx1 = x1;
  child->ry1 = y1;
  child_changed (canvas);
}

// Sets both corners as given, in fractions of the page, then repaints the page and emits
// "changed".
void
gtk_plot_canvas_child_move_resize (GtkPlotCanvas *canvas, GtkPlotCanvasChild *child,
                                   gdouble x1, gdouble y1, gdouble x2, gdouble y2)
{
  kv_return_if_fail (canvas != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (canvas));
  kv_return_if_fail (child != NULL);
  child->rx1 = x1;
  child->ry1 = y1;
  child->rx2 = x2;
  child->ry2 = y2;
  child_changed (canvas);
}

// Removes and frees a child after asking the "delete_item" handlers. FALSE means only that the
// child was not on this canvas; a refusal by a handler also gives TRUE, so the result does not
// prove that the record is gone.
gboolean
gtk_plot_canvas_remove_child (GtkPlotCanvas *canvas, GtkPlotCanvasChild *child)
{
  kv_return_val_if_fail (canvas != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (canvas), FALSE);
  kv_return_val_if_fail (child != NULL, FALSE);
  if (!g_list_find (canvas->children, child))
    return FALSE;
  if (!kv::signal_emit_veto (canvas, signals[DELETE_ITEM], child))
    return TRUE;
  // A handler may have removed it meanwhile.
  GList *link = g_list_find (canvas->children, child);
  if (!link)
    return TRUE;
  // The selection must not keep pointing at the record.
  if (canvas->active_item.data == child)
    gtk_plot_canvas_cancel_action (canvas);
  canvas->children = g_list_delete_link (canvas->children, link);
  ++priv (canvas)->generation;
  // By now neither the list nor the selection refers to the record. A pointer the application kept
  // is no longer valid.
  destroy_child (child);
  // The page is not painted here, so the child's picture stays until the next paint.
  emit_changed (canvas);
  return TRUE;
}

} // extern "C"
