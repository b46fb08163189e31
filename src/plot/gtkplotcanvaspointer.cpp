// The canvas under the mouse: finding the item under a press, selecting it, moving and
// resizing it or dragging a rubber band, with outlines drawn inverted on the window.
#include <korvane/gtkplotcanvas.h>

#include <korvane/gtkplotgdk.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/kvframe.h"
#include "plot/canvasprivate.h"
#include "plot/plotscale.h"

using namespace kv::canvas;
using kv::plot::roundint;
using kv::plot::truncate;

namespace {

// ---- Outlines ------------------------------------------------------------------

// X carries 16-bit coordinates.
int
x11 (long long v)
{
  // Callers pass sums in long long so nothing overflows before the clamp: 40000 comes back as
  // 32767, -50000 as -32767.
  return int (std::clamp<long long> (v, -32767, 32767));
}

// An inverting context: drawing the same outline twice restores the window.
GdkGC *
inverting_gc (GtkWidget *widget)
{
  GdkGCValues values;
  // The context starts from the style's normal foreground values, and the mask below picks which
  // of them are passed on, so the line width comes from the style. Including inferiors lets the
  // outline run across child windows instead of being clipped by them. The caller owns the new
  // context and must unref it.
  gdk_gc_get_values (widget->style->fg_gc[GTK_STATE_NORMAL], &values);
  values.function = GDK_INVERT;
  values.foreground = widget->style->white;
  values.subwindow_mode = GDK_INCLUDE_INFERIORS;
  return gdk_gc_new_with_values (widget->window, &values,
                                 GdkGCValuesMask (GDK_GC_FOREGROUND | GDK_GC_FUNCTION |
                                                  GDK_GC_SUBWINDOW | GDK_GC_LINE_WIDTH));
}

void
rectangle (GdkWindow *window, GdkGC *gc, bool filled, const Box &b)
{
  // Each edge is clamped by itself and the size is taken from the clamped edges, so a box that
  // runs out of range is cut off rather than shifted. With x 32000 and width 2000, the right edge
  // becomes 32767 and the drawn width 767.
  const int x = x11 (b.x), y = x11 (b.y);
  gdk_draw_rectangle (window, gc, filled, x, y, x11 ((long long) b.x + b.width) - x,
                      x11 ((long long) b.y + b.height) - y);
}

// The dataset of the dragged point, drawn inverted with the point where the pointer has
// taken it.
void
draw_dragged_data (GtkPlotCanvas *canvas, GdkGC *gc)
{
  GtkPlotData *data = canvas->active_data;
  const int i = canvas->active_point;
  // The index is checked against the dataset's present size, because the dataset may have changed
  // since the point was picked.
  if (!data || !GTK_IS_PLOT_DATA (data) || !data->plot || i < 0 || i >= data->num_points ||
      !data->x || !data->y)
    return;
  GtkPlot *plot = data->plot;
  if (!GTK_IS_PLOT_GDK (plot->pc) || !gtk_widget_get_realized (GTK_WIDGET (plot)))
    return;
  GtkWidget *widget = GTK_WIDGET (canvas);
  gdouble px = 0, py = 0, nx = 0, ny = 0;
  // The point's stored place goes to pixels, gets the pointer's travel since the press added, and
  // goes back to data coordinates. A point at pixel 100 with press 100 and pointer 130 is drawn at
  // 130. apply_drag uses the same sum, so a release puts the point where this drew it.
  gtk_plot_get_pixel (plot, data->x[i], data->y[i], &px, &py);
  gtk_plot_get_point (plot, truncate (px) + canvas->pointer_x - canvas->press_x,
                      truncate (py) + canvas->pointer_y - canvas->press_y, &nx, &ny);
  // The moved coordinates are written into the dataset only for the length of the draw. They must
  // be put back before returning, since this runs for each outline drawn during a move and the
  // next call works from the stored place again.
  const double ox = data->x[i], oy = data->y[i];
  data->x[i] = nx;
  data->y[i] = ny;
  GtkPlotGdk *gdk = GTK_PLOT_GDK (plot->pc);
  GdkDrawable *drawable = plot->drawable, *gdk_drawable = gdk->drawable;
  GdkGC *own_gc = gdk->gc;
  GdkWindow *own_window = gdk->window;
  const int depth = gdk->save_depth;
  // The plot and its drawing context are both pointed at the window, so the points go there with
  // the inverting context and not to the plot's usual drawable. Each field changed here is
  // restored below; a return added in between would leave the plot drawing to the window.
  plot->drawable = widget->window;
  gdk->drawable = widget->window;
  gdk->window = widget->window;
  gdk->gc = gc; // held by us for the one open level
  gdk->save_depth = 1;
  gtk_plot_data_draw_points (data, data->num_points);
  gdk->gc = own_gc;
  gdk->save_depth = depth;
  gdk->drawable = gdk_drawable;
  gdk->window = own_window;
  plot->drawable = drawable;
  data->x[i] = ox;
  data->y[i] = oy;
}

enum class Outline { grips, dashed, point };

// The kind follows from the active item alone. A rubber band has type NONE and so gets the dashed
// box, and an item with no case of its own gets grips.
Outline
outline_kind (GtkPlotCanvas *canvas)
{
  switch (canvas->active_item.type) {
  case GTK_PLOT_CANVAS_NONE: return Outline::dashed;
  case GTK_PLOT_CANVAS_DATA: return Outline::point;
  default: return Outline::grips;
  }
}

// Onto the window only, never into the pixmap.
void
draw_outline (GtkPlotCanvas *canvas, const GtkAllocation &area, Outline kind)
{
  GtkWidget *widget = GTK_WIDGET (canvas);
  if (!gtk_widget_get_realized (widget) || !widget->window)
    return;
  // A new context is made for each outline and dropped at the end, so line attributes set for the
  // dashed kind do not carry over to the next one.
  GdkGC *gc = inverting_gc (widget);
  GdkWindow *window = widget->window;
  const Box box = box_of (area);
  switch (kind) {
  case Outline::dashed:
    gdk_gc_set_line_attributes (gc, 1, GDK_LINE_ON_OFF_DASH, GDK_CAP_BUTT, GDK_JOIN_MITER);
    rectangle (window, gc, false, box);
    break;
  case Outline::grips:
    rectangle (window, gc, false, box);
    // Where a square covers the box's line, the pixels are inverted twice in one pass. A second
    // identical pass still restores them, because it repeats the same number of inversions on each
    // pixel.
    for (const Box &square : grip_squares (box))
      rectangle (window, gc, true, square);
    break;
  case Outline::point: {
    // Centred on the point, with a tick inward from the middle of each side.
    const int w = box.width, h = box.height;
    // For a point the box's x and y are its centre, not its corner. A 20 by 20 box at (100, 50)
    // has its corner at (90, 40), its left tick from 91 to 96 and its right tick from 109 to 104,
    // both at height 50.
    const int x = box.x - w / 2, y = box.y - h / 2;
    rectangle (window, gc, false, {x, y, w, h});
    const int cx = x11 (box.x), cy = x11 (box.y);
    gdk_draw_line (window, gc, x11 (x + 1), cy, x11 (x + 6), cy);
    gdk_draw_line (window, gc, x11 (x + w - 1), cy, x11 (x + w - 6), cy);
    gdk_draw_line (window, gc, cx, x11 (y + 1), cx, x11 (y + 6));
    gdk_draw_line (window, gc, cx, x11 (y + h - 1), cx, x11 (y + h - 6));
    // The moved dataset is part of the outline only while the action is a move, so code that takes
    // such an outline away must draw it before clearing the action.
    if (canvas->action == GTK_PLOT_CANVAS_ACTION_MOVE)
      draw_dragged_data (canvas, gc);
    break;
  }
  }
  g_object_unref (gc);
}

void
draw_active_outline (GtkPlotCanvas *canvas)
{
  draw_outline (canvas, canvas->drag_area, outline_kind (canvas));
}

// ---- Pointer ---------------------------------------------------------------------

void
grab_pointer (GtkPlotCanvas *canvas, guint32 time)
{
  // With owner_events FALSE, events are reported relative to the canvas window even when the
  // pointer leaves it. The hint mask makes X send a single motion event and then wait until the
  // pointer is queried, which pointer_at does. A slow redraw therefore does not build up a queue
  // of old motions.
  gdk_pointer_grab (GTK_WIDGET (canvas)->window, FALSE,
                    GdkEventMask (GDK_POINTER_MOTION_HINT_MASK | GDK_BUTTON1_MOTION_MASK |
                                  GDK_BUTTON_RELEASE_MASK),
                    nullptr, nullptr, time);
}

void
ungrab_pointer (GtkPlotCanvas *canvas, guint32 time)
{
  gdk_display_pointer_ungrab (gtk_widget_get_display (GTK_WIDGET (canvas)), time);
}

// Where the pointer is: the event's place, or for a motion hint the pointer's own.
void
pointer_at (GtkWidget *widget, GdkWindow *window, gdouble ex, gdouble ey, bool hint, int *x,
            int *y)
{
  // A hint only says that the pointer moved; asking for its place gives the current one and lets X
  // send the next hint. Without this query the drag would stall.
  if (hint && window) {
    gint px = 0, py = 0;
    gdk_window_get_pointer (window, &px, &py, nullptr);
    *x = px;
    *y = py;
    return;
  }
  (void) widget;
  *x = truncate (ex);
  *y = truncate (ey);
}

bool
is_3d (GtkPlot *plot)
{
  // The 3-D plot registers its type when first used.
  GType type = g_type_from_name ("GtkPlot3D");
  // A zero type means that nothing has registered the 3-D plot yet, so no plot can be one.
  return type && g_type_is_a (G_OBJECT_TYPE (plot), type);
}

GtkPlotAxis *
axis_of (GtkPlot *plot, int axis)
{
  switch (axis) {
  case GTK_PLOT_AXIS_LEFT: return plot->left;
  case GTK_PLOT_AXIS_RIGHT: return plot->right;
  case GTK_PLOT_AXIS_TOP: return plot->top;
  default: return plot->bottom;
  }
}

// The field of the plot that refers to an axis.
GtkPlotAxis **
axis_slot (GtkPlot *plot, int axis)
{
  // The address of the field is returned, not the axis. find_candidate stores it as the data of an
  // axis item, whereas a title item stores the axis itself, so the two must be cast differently.
  switch (axis) {
  case GTK_PLOT_AXIS_LEFT: return &plot->left;
  case GTK_PLOT_AXIS_RIGHT: return &plot->right;
  case GTK_PLOT_AXIS_TOP: return &plot->top;
  default: return &plot->bottom;
  }
}

PlotBoxes
boxes_of (GtkPlotCanvas *canvas, GtkPlot *plot)
{
  PlotBoxes b;
  b.three_d = is_3d (plot);
  const GtkAllocation a = GTK_WIDGET (plot)->allocation;
  for (int axis : {GTK_PLOT_AXIS_LEFT, GTK_PLOT_AXIS_RIGHT, GTK_PLOT_AXIS_TOP, GTK_PLOT_AXIS_BOTTOM}) {
    GtkPlotAxis *ax = axis_of (plot, axis);
    if (!ax || !ax->title_visible || !ax->title.text)
      continue;
    const GtkPlotText &t = ax->title;
    // Title positions are fractions of the plot's allocation: 0.5 in a plot 400 wide that starts
    // at 10 gives 210. The text area's own offset is added afterwards, because angle and
    // justification shift the box away from that anchor.
    const int x = a.x + truncate (t.x * a.width), y = a.y + truncate (t.y * a.height);
    gint ox = 0, oy = 0, w = 0, h = 0;
    gtk_plot_text_get_area (t.text, t.angle, GtkJustification (std::clamp (raw (t.justification), 0, 3)),
                            t.font ? t.font : "Helvetica",
                            roundint (canvas->magnification * t.height), &ox, &oy, &w, &h);
    b.titles.push_back ({axis, {x + ox, y + oy, w, h}});
  }
  b.has_legends = plot->show_legends;
  if (b.has_legends)
    b.legends = box_of (gtk_plot_legends_get_allocation (plot));
  b.area = box_of (gtk_plot_get_internal_allocation (plot));
  return b;
}

// What item.data points to depends on item.type: a child record, an axis, an axis field, a plot or
// a dataset. The plot stays null for a drawing child, and data and point are set only when a data
// point was hit.
struct Candidate {
  bool found = false;
  GtkPlotCanvasChild item{};
  GtkPlot *plot = nullptr;
  int grip = GTK_PLOT_CANVAS_GRIP_OUTSIDE;
  // A data point:
  GtkPlotData *data = nullptr;
  int point = -1;
};

// The first point of a point dataset of `plot` within 6 pixels of (px, py).
bool
find_point (GtkPlot *plot, int px, int py, Candidate *c)
{
  if (!plot || is_3d (plot))
    return false;
  // The first match in list order wins, even if a later point lies nearer. The candidate is
  // written only on a match, so a failed search leaves it as it was.
  for (GList *l = plot->data_sets; l; l = l->next) {
    GtkPlotData *data = GTK_PLOT_DATA (l->data);
    if (data->is_function || !data->x || !data->y)
      continue;
    for (int i = 0; i < data->num_points; ++i) {
      gdouble x = 0, y = 0;
      gtk_plot_get_pixel (plot, data->x[i], data->y[i], &x, &y);
      if (!near_point (x, y, px, py))
        continue;
      c->found = true;
      c->plot = plot;
      c->data = data;
      c->point = i;
      c->grip = GTK_PLOT_CANVAS_GRIP_INSIDE;
      c->item.type = GTK_PLOT_CANVAS_DATA;
      c->item.data = data;
      c->item.flags = GTK_PLOT_CANVAS_CHILD_MOVABLE;
      // The position is the point's own pixel and not a corner; draw_outline centres the 20 pixel
      // box on it.
      c->item.allocation = {truncate (x), truncate (y), 20, 20};
      return true;
    }
  }
  return false;
}

Candidate
find_candidate (GtkPlotCanvas *canvas, int px, int py)
{
  std::vector<Box> children;
  std::vector<GtkPlotCanvasChild *> records;
  // The two vectors are filled in step, so the index that search returns for a box also finds its
  // record. The plots below are handled the same way.
  for (GList *l = canvas->children; l; l = l->next) {
    GtkPlotCanvasChild *child = static_cast<GtkPlotCanvasChild *> (l->data);
    records.push_back (child);
    children.push_back (child_box (canvas, child));
  }
  std::vector<PlotBoxes> plots;
  std::vector<GtkPlot *> plot_list;
  for (GList *l = canvas->plots; l; l = l->next) {
    plot_list.push_back (GTK_PLOT (l->data));
    plots.push_back (boxes_of (canvas, GTK_PLOT (l->data)));
  }
  const Hit hit = search (children, plots, px, py);

  Candidate c;
  c.item.state = GTK_STATE_SELECTED;
  if (hit.kind != Hit::none) {
    c.found = true;
    c.grip = hit.grip;
    c.item.allocation = allocation_of (hit.box);
  }
  GtkPlot *plot = hit.plot >= 0 ? plot_list[hit.plot] : nullptr;
  switch (hit.kind) {
  case Hit::none:
    break;
  case Hit::child: {
    GtkPlotCanvasChild *child = records[hit.index];
    c.item.type = child->type;
    c.item.data = child;
    c.item.flags = child->flags;
    c.item.min_width = std::max (0, child->min_width);
    c.item.min_height = std::max (0, child->min_height);
    break;
  }
  case Hit::title:
    c.plot = plot;
    c.item.type = GTK_PLOT_CANVAS_TITLE;
    c.item.data = axis_of (plot, hit.index);
    c.item.flags = GTK_PLOT_CANVAS_CHILD_MOVABLE;
    break;
  case Hit::legends:
    c.plot = plot;
    c.item.type = GTK_PLOT_CANVAS_LEGENDS;
    c.item.data = plot;
    c.item.flags = GTK_PLOT_CANVAS_CHILD_MOVABLE;
    break;
  case Hit::axis:
    c.plot = plot;
    c.item.type = GTK_PLOT_CANVAS_AXIS;
    c.item.data = axis_slot (plot, hit.index);
    // Without the movable flag motion_notify leaves the outline where it is, and apply_drag has
    // nothing to move for an axis.
    c.item.flags = 0;
    break;
  case Hit::area:
    c.plot = plot;
    c.item.type = GTK_PLOT_CANVAS_PLOT;
    c.item.data = plot;
    c.item.flags = 7;
    c.item.min_width = c.item.min_height = 12;
    break;
  }
  // Data points, in the plot that was active at the press or else the candidate's.
  GtkPlot *searched = canvas->active_plot ? canvas->active_plot : c.plot;
  // The active plot is looked up in the canvas's list first, by pointer only, since find_point
  // reads its fields. A point that is found replaces whatever search returned, so a press on a
  // text lying over a data point picks the point.
  if (searched && g_list_find (canvas->plots, searched)) {
    Candidate point = c;
    if (find_point (searched, px, py, &point))
      c = point;
  }
  return c;
}

bool
same_item (GtkPlotCanvas *canvas, const Candidate &c, int remembered_point)
{
  // This separates a press that selects from one that drags: the first press on an item selects
  // it, and a further press on the same item while it is selected starts the drag.
  if (raw (canvas->state) != GTK_STATE_SELECTED || canvas->active_item.type != c.item.type ||
      canvas->active_item.data != c.item.data)
    return false;
  if (!is_drawing_child (c.item.type) && canvas->active_plot != c.plot)
    return false;
  // All points of a dataset share one item.data, so the index has to match as well. It is compared
  // with the remembered index because button_press has already overwritten active_point with the
  // new one.
  if (c.item.type == GTK_PLOT_CANVAS_DATA && c.point != remembered_point)
    return false;
  return true;
}

gboolean
start_region (GtkPlotCanvas *canvas, GdkEventButton *event, const Candidate &c, int px, int py)
{
  // The old selection goes first, even when regions are not allowed or a handler refuses this one.
  // A press on empty canvas therefore at least clears the selection.
  gtk_plot_canvas_unselect (canvas);
  if (!(canvas->flags & GTK_PLOT_CANVAS_ALLOW_REGION_SELECT))
    return TRUE;
  GtkPlot *plot = c.found && !is_drawing_child (c.item.type) ? c.plot : nullptr;
  GtkPlotCanvasChild region{};
  region.type = GTK_PLOT_CANVAS_NONE;
  region.data = plot;
  region.flags = GTK_PLOT_CANVAS_CHILD_WIDTH_RESIZABLE | GTK_PLOT_CANVAS_CHILD_HEIGHT_RESIZABLE;
  region.state = GTK_STATE_SELECTED;
  region.allocation = {px, py, 0, 0};
  if (!kv::signal_emit_veto (canvas, signals[SELECT_ITEM], event, &region))
    return TRUE;
  canvas->active_item = region;
  // The handler received a pointer to the region and could have changed its data, so it is set
  // again to agree with active_plot.
  canvas->active_item.data = plot;
  canvas->active_plot = plot;
  canvas->state = GTK_STATE_SELECTED;
  canvas->action = GTK_PLOT_CANVAS_ACTION_REGION;
  canvas->drag_grip = c.found ? c.grip : GTK_PLOT_CANVAS_GRIP_OUTSIDE;
  canvas->press_x = canvas->pointer_x = px;
  canvas->press_y = canvas->pointer_y = py;
  canvas->drag_area = {px, py, 0, 0};
  grab_pointer (canvas, event->time);
  // An outline of no size is drawn now because motion_notify starts by drawing the old outline
  // again to remove it.
  draw_active_outline (canvas);
  return TRUE;
}

// Moving and resizing a drawing child needs no plot; every other drag acts on one.
bool
drag_applies (GtkPlotCanvas *canvas)
{
  if (canvas->action == GTK_PLOT_CANVAS_ACTION_NONE)
    return false;
  return canvas->active_plot || canvas->action == GTK_PLOT_CANVAS_ACTION_REGION ||
         is_drawing_child (canvas->active_item.type);
}

// Emits "move_item" and, for a resize of a child or a plot (`sized`), "resize_item", which
// share one answer. Texts, titles, legends and points only move: they report no size.
bool
ask_move (GtkPlotCanvas *canvas, GtkPlotCanvasChild *item, double x, double y, double w = 0,
          double h = 0, bool sized = false)
{
  gboolean ok = kv::signal_emit_veto (canvas, signals[MOVE_ITEM], item, x, y);
  // When a resize has a "resize_item" handler, its answer replaces the one from "move_item".
  // Without such a handler the signal is not emitted, so the answer to the move stands.
  if (sized && canvas->action == GTK_PLOT_CANVAS_ACTION_RESIZE &&
      g_signal_has_handler_pending (canvas, signals[RESIZE_ITEM], 0, FALSE))
    ok = kv::signal_emit_veto (canvas, signals[RESIZE_ITEM], item, w, h);
  return ok;
}

// Applies the drag to the active item; false when a handler refused.
bool
apply_drag (GtkPlotCanvas *canvas, bool *child_only, Box *old_extent)
{
  GtkPlotCanvasChild *item = &canvas->active_item;
  const GtkAllocation &area = canvas->drag_area;
  gdouble rw, rh, rx, ry, dx, dy;
  // The same conversion is used for a size, a position and a difference, which works only while it
  // is a plain scaling with no offset. The difference is how far the outline has gone from the
  // item's stored allocation.
  gtk_plot_canvas_get_position (canvas, area.width, area.height, &rw, &rh);
  gtk_plot_canvas_get_position (canvas, area.x, area.y, &rx, &ry);
  gtk_plot_canvas_get_position (canvas, area.x - item->allocation.x,
                                area.y - item->allocation.y, &dx, &dy);
  *child_only = false;
  switch (item->type) {
  case GTK_PLOT_CANVAS_TEXT: {
    GtkPlotCanvasChild *child = static_cast<GtkPlotCanvasChild *> (item->data);
    GtkPlotText *text = static_cast<GtkPlotText *> (child->data);
    // The text moves by the difference and is not set to the outline's corner, because its anchor
    // need not be the corner of its box.
    if (!text || !ask_move (canvas, item, text->x + dx, text->y + dy))
      return false;
    *old_extent = child_extent (canvas, child);
    text->x += dx;
    text->y += dy;
    // The box follows the text at once; the paint places it exactly.
    child->rx1 += dx, child->rx2 += dx, child->ry1 += dy, child->ry2 += dy;
    *child_only = true;
    break;
  }
  case GTK_PLOT_CANVAS_LINE:
  case GTK_PLOT_CANVAS_RECTANGLE:
  case GTK_PLOT_CANVAS_ELLIPSE:
  case GTK_PLOT_CANVAS_CUSTOM: {
    GtkPlotCanvasChild *child = static_cast<GtkPlotCanvasChild *> (item->data);
    // The smaller coordinates are used so that nx1 and ny1 are the top left corner whichever way
    // the child was drawn.
    const double x1 = std::min (child->rx1, child->rx2), y1 = std::min (child->ry1, child->ry2);
    const double nx1 = x1 + dx, ny1 = y1 + dy, nx2 = nx1 + rw, ny2 = ny1 + rh;
    if (!ask_move (canvas, child, nx1, ny1, rw, rh, true))
      return false;
    *old_extent = child_extent (canvas, child);
    // The child keeps its direction: the first corner stays the smaller or the larger.
    const bool xs = child->rx1 <= child->rx2, ys = child->ry1 <= child->ry2;
    // With rx1 0.6 and rx2 0.2, a shift of 0.1 and a width of 0.4 give nx1 0.3 and nx2 0.7. As rx1
    // was the larger, it becomes 0.7 and rx2 0.3, so a line keeps its start and end.
    child->rx1 = xs ? nx1 : nx2;
    child->rx2 = xs ? nx2 : nx1;
    child->ry1 = ys ? ny1 : ny2;
    child->ry2 = ys ? ny2 : ny1;
    *child_only = true;
    break;
  }
  case GTK_PLOT_CANVAS_TITLE: {
    GtkPlotAxis *axis = static_cast<GtkPlotAxis *> (item->data);
    if (!ask_move (canvas, item, axis->title.x + dx, axis->title.y + dy))
      return false;
    axis->title.x += dx;
    axis->title.y += dy;
    break;
  }
  case GTK_PLOT_CANVAS_LEGENDS: {
    GtkPlot *plot = static_cast<GtkPlot *> (item->data);
    gdouble lx, ly;
    // The shift is divided by the plot's size to become a fraction of it: 0.1 across a plot 0.5
    // wide moves the legends by 0.2.
    gtk_plot_legends_get_position (plot, &lx, &ly);
    // Fractions of the plot area; an area of no size keeps them.
    if (plot->width != 0)
      lx += dx / plot->width;
    if (plot->height != 0)
      ly += dy / plot->height;
    if (!ask_move (canvas, item, lx, ly))
      return false;
    gtk_plot_legends_move (plot, lx, ly);
    break;
  }
  case GTK_PLOT_CANVAS_PLOT:
    if (!ask_move (canvas, item, rx, ry, rw, rh, true))
      return false;
    gtk_plot_move_resize (static_cast<GtkPlot *> (item->data), rx, ry, rw, rh);
    break;
  case GTK_PLOT_CANVAS_DATA: {
    GtkPlotData *data = canvas->active_data;
    const int i = canvas->active_point;
    // A point that is gone is not a refusal: nothing moves, but the function still reports a
    // change and returns true.
    if (!data || i < 0)
      break;
    if (i >= data->num_points || !data->x || !data->y || !data->plot)
      break;
    gdouble px = 0, py = 0, nx = 0, ny = 0;
    gtk_plot_get_pixel (data->plot, data->x[i], data->y[i], &px, &py);
    gtk_plot_get_point (data->plot, truncate (px) + canvas->pointer_x - canvas->press_x,
                        truncate (py) + canvas->pointer_y - canvas->press_y, &nx, &ny);
    if (!ask_move (canvas, item, nx, ny))
      return false;
    // The new values are written straight into the dataset's arrays, and only once the handler has
    // agreed.
    data->x[i] = nx;
    data->y[i] = ny;
    break;
  }
  default: // an axis: nothing moves
    break;
  }
  emit_changed (canvas);
  return true;
}

Box
united (const Box &a, const Box &b)
{
  const int x = std::min (a.x, b.x), y = std::min (a.y, b.y);
  // The far edges are summed in long long so that large boxes cannot overflow, and the size is
  // capped before it returns to int. Boxes from 10 to 30 and from 25 to 55 unite to x 10, width
  // 45.
  const long long r = std::max ((long long) a.x + a.width, (long long) b.x + b.width);
  const long long d = std::max ((long long) a.y + a.height, (long long) b.y + b.height);
  return {x, y, int (std::min<long long> (r - x, max_pixels * 2LL)),
          int (std::min<long long> (d - y, max_pixels * 2LL))};
}

} // namespace

// ---- Handlers ----------------------------------------------------------------------

namespace kv::canvas {

gboolean
button_press (GtkWidget *widget, GdkEventButton *event)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (widget), FALSE);
  kv_return_val_if_fail (event != NULL, FALSE);
  GtkPlotCanvas *canvas = GTK_PLOT_CANVAS (widget);
  if (event->button != 1)
    return FALSE;
  // The second and third presses of a double click come as presses of their own first.
  if (event->type != GDK_BUTTON_PRESS)
    return TRUE;
  ungrab_pointer (canvas, event->time);
  if (!gtk_widget_has_focus (widget))
    gtk_widget_grab_focus (widget);
  int px, py;
  pointer_at (widget, event->window, event->x, event->y, false, &px, &py);

  // The previous point and plot are kept because they are overwritten before the handler is asked,
  // and a refusal has to bring them back.
  GtkPlot *plot0 = canvas->active_plot;
  GtkPlotData *data0 = canvas->active_data;
  const int point0 = canvas->active_point;
  const double x0 = canvas->active_x, y0 = canvas->active_y;
  Candidate c = find_candidate (canvas, px, py);
  if (!c.found)
    return start_region (canvas, event, c, px, py);

  if (c.item.type == GTK_PLOT_CANVAS_DATA) {
    // The active point is set before the signal so that a handler can read which point was
    // pressed.
    canvas->active_data = c.data;
    canvas->active_point = c.point;
    canvas->active_x = c.data->x[c.point];
    canvas->active_y = c.data->y[c.point];
    // The press is moved onto the point itself. A press at 103 on a point at 100 counts as 100, so
    // during the drag the point sits under the pointer and not 3 pixels beside it.
    px = c.item.allocation.x;
    py = c.item.allocation.y;
  }
  if (c.plot)
    canvas->active_plot = c.plot;
  // Handlers may drop the last reference to the canvas, which is still used after the signal.
  g_object_ref (canvas);
  const gboolean accepted = kv::signal_emit_veto (canvas, signals[SELECT_ITEM], event, &c.item);
  if (!accepted)
    canvas->active_plot = plot0;

  gboolean handled = TRUE;
  const bool point = c.item.type == GTK_PLOT_CANVAS_DATA;
  if (!same_item (canvas, c, point0)) {
    const int needed = point ? GTK_PLOT_CANVAS_ALLOW_POINT_SELECT : GTK_PLOT_CANVAS_ALLOW_ITEM_SELECT;
    if ((canvas->flags & needed) && accepted) {
      // This must come before the new item is stored, since it removes the old outline using the
      // old item and drag area.
      gtk_plot_canvas_unselect (canvas);
      canvas->active_item = c.item;
      canvas->drag_area = c.item.allocation;
      canvas->state = GTK_STATE_SELECTED;
      canvas->action = GTK_PLOT_CANVAS_ACTION_NONE;
      draw_active_outline (canvas);
    } else {
      if (point && !accepted) {
        canvas->active_data = data0;
        canvas->active_point = point0;
        canvas->active_x = x0;
        canvas->active_y = y0;
      }
      // An item that may not be selected lets the press begin a rubber band instead. That emits
      // "select_item" a second time, now with the region as the item.
      handled = start_region (canvas, event, c, px, py);
    }
  } else {
    const int needed = point ? GTK_PLOT_CANVAS_ALLOW_POINT_DRAG : GTK_PLOT_CANVAS_ALLOW_ITEM_DRAG;
    if (canvas->flags & needed) {
      // A grip other than the inside one resizes. Data points are always found with the inside
      // grip, so they only move.
      canvas->action = c.grip == GTK_PLOT_CANVAS_GRIP_INSIDE ? GTK_PLOT_CANVAS_ACTION_MOVE
                                                             : GTK_PLOT_CANVAS_ACTION_RESIZE;
      grab_pointer (canvas, event->time);
      canvas->drag_grip = c.grip;
      // Pointer and press start out equal, so a release without any motion goes through apply_drag
      // with no travel.
      canvas->press_x = canvas->pointer_x = px;
      canvas->press_y = canvas->pointer_y = py;
    } else {
      handled = start_region (canvas, event, c, px, py);
    }
  }
  g_object_unref (canvas);
  return handled;
}

gboolean
motion_notify (GtkWidget *widget, GdkEventMotion *event)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (widget), FALSE);
  kv_return_val_if_fail (event != NULL, FALSE);
  GtkPlotCanvas *canvas = GTK_PLOT_CANVAS (widget);
  int px, py;
  pointer_at (widget, event->window, event->x, event->y, event->is_hint, &px, &py);
  set_cursor (canvas,
              canvas->action != GTK_PLOT_CANVAS_ACTION_NONE ? grip_cursor (canvas->drag_grip)
                                                            : GDK_TOP_LEFT_ARROW,
              false);
  if (!drag_applies (canvas))
    return TRUE;
  const Outline kind = outline_kind (canvas);
  const GtkPlotCanvasChild &item = canvas->active_item;
  switch (canvas->action) {
  case GTK_PLOT_CANVAS_ACTION_REGION:
    draw_outline (canvas, canvas->drag_area, Outline::dashed);
    canvas->pointer_x = px;
    canvas->pointer_y = py;
    canvas->drag_area = allocation_of (corners_box (canvas->press_x, canvas->press_y, px, py));
    draw_outline (canvas, canvas->drag_area, Outline::dashed);
    break;
  case GTK_PLOT_CANVAS_ACTION_MOVE: {
    if (!(item.flags & GTK_PLOT_CANVAS_CHILD_MOVABLE))
      break;
    // The old outline is drawn again before the pointer changes, because a dragged point's outline
    // is computed from the pointer's position. The new outline follows once pointer and area are
    // updated.
    draw_outline (canvas, canvas->drag_area, kind);
    canvas->pointer_x = px;
    canvas->pointer_y = py;
    GtkAllocation a = item.allocation;
    // The place is worked out from the item's allocation, which stays fixed during the drag, so
    // rounding does not add up from motion to motion. Allocation 50, press 60 and pointer 90 give
    // 80.
    a.x = x11 ((long long) a.x + px - canvas->press_x);
    a.y = x11 ((long long) a.y + py - canvas->press_y);
    canvas->drag_area = a;
    draw_outline (canvas, canvas->drag_area, kind);
    break;
  }
  case GTK_PLOT_CANVAS_ACTION_RESIZE: {
    Box b;
    if (!resized (box_of (item.allocation), canvas->drag_grip, item.flags, px, py, item.min_width,
                  item.min_height, &b))
      break;
    // The pointer may change before the old outline is removed here, since only a point's outline
    // depends on it and points are never resized.
    canvas->pointer_x = px;
    canvas->pointer_y = py;
    draw_outline (canvas, canvas->drag_area, kind);
    canvas->drag_area = allocation_of (b);
    draw_outline (canvas, canvas->drag_area, kind);
    break;
  }
  default:
    break;
  }
  return TRUE;
}

gboolean
button_release (GtkWidget *widget, GdkEventButton *event)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (widget), FALSE);
  kv_return_val_if_fail (event != NULL, FALSE);
  GtkPlotCanvas *canvas = GTK_PLOT_CANVAS (widget);
  ungrab_pointer (canvas, event->time);
  if (gtk_widget_get_mapped (widget))
    set_cursor (canvas, GDK_TOP_LEFT_ARROW, true);
  if (!drag_applies (canvas))
    return TRUE;

  if (canvas->action == GTK_PLOT_CANVAS_ACTION_REGION) {
    gdouble x1, y1, x2, y2;
    // The corners are passed in the order of the drag and not sorted: a drag to the left reports
    // x2 smaller than x1.
    gtk_plot_canvas_get_position (canvas, canvas->press_x, canvas->press_y, &x1, &y1);
    gtk_plot_canvas_get_position (canvas, canvas->pointer_x, canvas->pointer_y, &x2, &y2);
    // State and action are reset before the signal, so a handler finds the canvas at rest and what
    // it sets is not overwritten afterwards.
    canvas->state = GTK_STATE_NORMAL;
    canvas->action = GTK_PLOT_CANVAS_ACTION_NONE;
    g_signal_emit (canvas, signals[SELECT_REGION], 0, x1, y1, x2, y2);
    return TRUE;
  }

  g_object_ref (canvas);
  const Outline kind = outline_kind (canvas);
  const Box old_box = box_of (canvas->active_item.allocation);
  bool child_only = false;
  Box old_extent;
  const bool ok = apply_drag (canvas, &child_only, &old_extent);
  canvas->press_x = canvas->pointer_x;
  canvas->press_y = canvas->pointer_y;
  canvas->active_item.allocation.x = canvas->drag_area.x;
  canvas->active_item.allocation.y = canvas->drag_area.y;
  if (ok) {
    if (child_only) {
      // Only the child moved: where it was and where it went, outlines included.
      GtkPlotCanvasChild *child = static_cast<GtkPlotCanvasChild *> (canvas->active_item.data);
      // The area takes in the child's old and new extents and both outlines, then grows by 4
      // pixels on each side: a span from 100 to 150 becomes 96 to 154.
      Box area = united (united (old_extent, child_extent (canvas, child)),
                         united (old_box, box_of (canvas->drag_area)));
      area = {area.x - 4, area.y - 4, area.width + 8, area.height + 8};
      repaint_area (canvas, area);
    } else {
      gtk_plot_canvas_paint (canvas);
      gtk_plot_canvas_refresh (canvas);
    }
    // The next drag measures its travel from this allocation, so it has to take on the new size as
    // well as the new place.
    canvas->active_item.allocation = canvas->drag_area;
    if (kind == Outline::point)
      canvas->state = GTK_STATE_NORMAL;
    else
      draw_outline (canvas, canvas->drag_area, kind);
  } else {
    // Refused: the dragged outline goes, and nothing else changes.
    draw_outline (canvas, canvas->drag_area, kind);
    // With the state normal, same_item fails, so the next press selects the item again before it
    // can be dragged.
    canvas->state = GTK_STATE_NORMAL;
  }
  // The point is forgotten only after the last outline is drawn, since draw_dragged_data needs it
  // to repeat what it drew.
  canvas->active_data = nullptr;
  canvas->active_point = -1;
  canvas->action = GTK_PLOT_CANVAS_ACTION_NONE;
  g_object_unref (canvas);
  return TRUE;
}

gboolean
grab_broken (GtkWidget *widget, GdkEventGrabBroken *event)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (widget), FALSE);
  kv_return_val_if_fail (event != NULL, FALSE);
  GtkPlotCanvas *canvas = GTK_PLOT_CANVAS (widget);
  // Our own grab taking over from the press's implicit one breaks nothing.
  if (event->grab_window && event->grab_window == widget->window)
    return FALSE;
  if (canvas->action == GTK_PLOT_CANVAS_ACTION_NONE)
    return FALSE;
  const Outline kind = outline_kind (canvas);
  // The outline is removed while the action is still set, because a moving point's outline
  // includes its dataset. Clearing the action before the redraw below leaves the dataset out.
  draw_outline (canvas, canvas->drag_area, kind);
  if (canvas->action == GTK_PLOT_CANVAS_ACTION_REGION) {
    canvas->state = GTK_STATE_NORMAL;
  } else {
    // The item stays selected where it was.
    canvas->action = GTK_PLOT_CANVAS_ACTION_NONE;
    canvas->drag_area = canvas->active_item.allocation;
    draw_outline (canvas, canvas->drag_area, kind);
  }
  canvas->action = GTK_PLOT_CANVAS_ACTION_NONE;
  set_cursor (canvas, GDK_TOP_LEFT_ARROW, true);
  return TRUE;
}

} // namespace kv::canvas

extern "C" {

void
gtk_plot_canvas_unselect (GtkPlotCanvas *canvas)
{
  kv_return_if_fail (canvas != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (canvas));
  // The outline is on the window only while the state is selected; drawing it in another state
  // would add one. It has to be drawn before the type is reset, because the type decides its
  // shape. active_plot is left alone, and find_candidate goes on searching it first for points.
  if (raw (canvas->state) == GTK_STATE_SELECTED)
    draw_active_outline (canvas);
  canvas->action = GTK_PLOT_CANVAS_ACTION_NONE;
  canvas->state = GTK_STATE_NORMAL;
  canvas->active_item.type = GTK_PLOT_CANVAS_NONE;
  canvas->active_item.data = nullptr;
  canvas->active_item.state = GTK_STATE_NORMAL;
  if (gtk_widget_get_mapped (GTK_WIDGET (canvas)))
    set_cursor (canvas, GDK_TOP_LEFT_ARROW, true);
}

void
gtk_plot_canvas_cancel_action (GtkPlotCanvas *canvas)
{
  kv_return_if_fail (canvas != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (canvas));
  // Only the canvas's own grab: another widget's (a menu's) is not ours to end.
  const bool dragging = canvas->action != GTK_PLOT_CANVAS_ACTION_NONE;
  // Unselecting clears the action, so whether a drag was under way has to be read before this
  // call.
  gtk_plot_canvas_unselect (canvas);
  if (dragging)
    ungrab_pointer (canvas, GDK_CURRENT_TIME);
}

} // extern "C"
