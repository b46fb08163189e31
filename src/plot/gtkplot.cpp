/*
 * Implements the GtkPlot widget, which maps data to pixels and paints background, grids, axes,
 * datasets, texts and legends through the painter in plot->pc. gtk_plot_paint leads by way of
 * kv::plot::paint to the class's draw_plot; on screen the result lands on plot->drawable, from
 * which gtk_plot_refresh copies it to the window. Setters such as gtk_plot_set_xrange store a
 * value and call emit_changed, which holds "changed" back during a paint or another emission.
 * Dataset painting, extents and legend sizes go through the table given to set_dataset_ops and are
 * left out while there is none.
 */
#include <korvane/gtkplot.h>

#include <korvane/gtkplotcairo.h>
#include <korvane/gtkplotdata.h>
#include <korvane/gtkplotgdk.h>
#include <korvane/gtkpsfont.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "frame/kvenum.h"
#include "frame/kvframe.h"
#include "plot/gtkplotinternal.h"
#include "plot/kvcairofont.h"
#include "plot/kvtextlayout.h"
#include "plot/plotscale.h"

using kv::plot::roundint;
using kv::plot::truncate;

namespace {

enum { CHANGED, MOVED, RESIZED, LAST_SIGNAL };
guint plot_signals[LAST_SIGNAL];
gpointer parent_class;

// Hidden per-plot state.
struct PlotPrivate {
  // Stays at 0 or 1, since paint returns at once when it is already set.
  int painting;         // depth of draw_plot calls in progress
  bool changed_pending; // a "changed" asked for while painting or emitting
  bool emitting;        // "changed" handlers are running
  bool holds_fonts;     // one reference on the font table, dropped once
  bool exporting;       // a PostScript export is painting the plot
  // Null while the plot paints with its screen painter, so the pointer also tells
  // gtk_plot_get_antialias the mode. When set, the plot owns both this painter and the one in
  // plot->pc.
  GtkPlotPC *screen_pc; // the screen painter, set aside while the plot paints smoothly
};

PlotPrivate *
priv (GtkPlot *plot)
{
  return kv::private_get<PlotPrivate> (plot, gtk_plot_get_type ());
}

const kv::plot::DatasetOps *installed_ops;

// The default pattern lengths of each line style, in device units.
struct Dashes {
  int count;
  double values[6];
};
// Indexed by the line style's number, so the rows must keep the order of GtkPlotLineStyle.
// apply_line checks the range before it looks here.
const Dashes dash_table[] = {
  {0, {}},                   // none
  {0, {}},                   // solid
  {2, {2, 3}},               // dotted
  {2, {6, 4}},               // dashed
  {4, {6, 4, 2, 4}},         // dot-dash
  {6, {6, 4, 2, 4, 2, 4}},   // dot-dot-dash
  {6, {6, 4, 6, 4, 2, 4}},   // dot-dash-dash
};

kv::plot::Range
xrange (GtkPlot *plot)
{
  return {plot->xmin, plot->xmax, kv::plot::scale_of (plot->xscale)};
}

kv::plot::Range
yrange (GtkPlot *plot)
{
  return {plot->ymin, plot->ymax, kv::plot::scale_of (plot->yscale)};
}

// The plot area in pixels during painting.
GdkRectangle
area_pixels (GtkPlot *plot)
{
  // Uses truncate where gtk_plot_get_internal_allocation uses roundint, so the two may differ by a
  // pixel; painting has to keep to this one to agree with make_area_map.
  GtkAllocation a = GTK_WIDGET (plot)->allocation;
  return {truncate (a.x + plot->x * a.width), truncate (a.y + plot->y * a.height),
          truncate (plot->width * a.width), truncate (plot->height * a.height)};
}

// Collects what turns data into pixels. Pixel rows grow downwards, so the vertical origin is the
// bottom edge of the area: for an allocation 340 high at y 0, with plot->y 0.1 and height 0.6, it
// is 34 + 204 = 238.
kv::plot::AreaMap
make_area_map (GtkPlot *plot)
{
  GtkAllocation a = GTK_WIDGET (plot)->allocation;
  double h = plot->height * a.height;
  return {kv::plot::RangeMap (xrange (plot)), kv::plot::RangeMap (yrange (plot)),
          double (a.x + truncate (plot->x * a.width)), plot->width * a.width,
          double (a.y + truncate (plot->y * a.height) + truncate (h)), h};
}

// Builds the map anew for each point; code with many points can get it once from area_map.
void
real_get_pixel (GtkPlot *plot, gdouble x, gdouble y, gdouble *px, gdouble *py)
{
  make_area_map (plot).pixel (x, y, px, py);
}

void
real_get_point (GtkPlot *plot, gint px, gint py, gdouble *x, gdouble *y)
{
  GtkAllocation a = GTK_WIDGET (plot)->allocation;
  double w = plot->width * a.width;
  double h = plot->height * a.height;
  // In doubles: any pixel an application asks about, INT_MIN included, has an answer.
  double c = roundint (plot->x * a.width);
  double d = roundint (plot->y * a.height);
  double e = roundint (h);
  double fx = w != 0.0 ? ((double) px - a.x - c) / w : 0.0;
  // Measured upwards from the bottom edge: with a.y 0, d 34, e 204 and h 204, pixel row 136 gives
  // 102 / 204 = 0.5. An area without height answers with fraction 0 instead of dividing by zero.
  double fy = h != 0.0 ? ((double) a.y + e + d - py) / h : 0.0;
  *x = xrange (plot).value (fx);
  *y = yrange (plot).value (fy);
}

void
draw_grid (GtkPlot *plot, GtkPlotAxis *axis, const GtkPlotLine &line, const double *values,
           int n, bool vertical)
{
  for (int i = 0; i < n; ++i) {
    double v = values[i];
    // Ticks below the axis minimum are skipped. Those beyond the maximum are not tested here; the
    // clip set by real_draw_plot cuts them off.
    if (v < axis->min)
      continue;
    double x1, y1, x2, y2;
    if (vertical) {
      gtk_plot_get_pixel (plot, v, plot->ymin, &x1, &y1);
      gtk_plot_get_pixel (plot, v, plot->ymax, &x2, &y2);
    } else {
      gtk_plot_get_pixel (plot, plot->xmin, v, &x1, &y1);
      gtk_plot_get_pixel (plot, plot->xmax, v, &x2, &y2);
    }
    gtk_plot_draw_line (plot, line, x1, y1, x2, y2);
  }
}

// The default draw_plot. What is painted later covers what came before: background, zero lines,
// grids, axes, datasets, texts, legends. The painter's state is saved at the start and restored at
// the end.
void
real_draw_plot (GtkPlot *plot)
{
  GtkPlotPC *pc = plot->pc;
  gtk_plot_pc_gsave (pc);
  GdkRectangle area = area_pixels (plot);
  gtk_plot_pc_set_color (pc, &plot->background);
  if (!(plot->flags & GTK_PLOT_TRANSPARENT))
    gtk_plot_pc_draw_rectangle (pc, TRUE, area.x, area.y, area.width, area.height);

  // Range setters store their values without touching the ticks, so these are worked out on each
  // paint, before the grids read them.
  for (GtkPlotAxis *axis : {plot->left, plot->right, plot->bottom, plot->top})
    kv::plot::axis_compute_ticks (plot, axis);

  // The clip covers the zero lines and grids; it is lifted before the axes, whose titles lie
  // outside the area.
  gtk_plot_pc_clip (pc, &area);
  double x1, y1, x2, y2;
  if (plot->show_x0 && plot->xmin <= 0.0 && 0.0 <= plot->xmax) {
    gtk_plot_get_pixel (plot, 0.0, plot->ymin, &x1, &y1);
    gtk_plot_get_pixel (plot, 0.0, plot->ymax, &x2, &y2);
    gtk_plot_draw_line (plot, plot->x0_line, x1, y1, x2, y2);
  }
  if (plot->show_y0 && plot->ymin <= 0.0 && 0.0 <= plot->ymax) {
    gtk_plot_get_pixel (plot, plot->xmin, 0.0, &x1, &y1);
    gtk_plot_get_pixel (plot, plot->xmax, 0.0, &x2, &y2);
    gtk_plot_draw_line (plot, plot->y0_line, x1, y1, x2, y2);
  }
  // The bottom axis supplies the vertical grid lines and the left one the horizontal lines. In
  // each direction minor lines go first, so major ones lie on top.
  GtkPlotAxis *b = plot->bottom, *l = plot->left;
  if (b->show_minor_grid)
    draw_grid (plot, b, b->minor_grid, b->ticks.minor_values, b->ticks.nminorticks, true);
  if (b->show_major_grid)
    draw_grid (plot, b, b->major_grid, b->ticks.major_values, b->ticks.nmajorticks, true);
  if (l->show_minor_grid)
    draw_grid (plot, l, l->minor_grid, l->ticks.minor_values, l->ticks.nminorticks, false);
  if (l->show_major_grid)
    draw_grid (plot, l, l->major_grid, l->ticks.major_values, l->ticks.nmajorticks, false);
  gtk_plot_pc_clip (pc, nullptr);

  // Read as pixel directions, with y downwards, (tx, ty) points from an axis at its usual side
  // into the plot area: the bottom axis has (0, -1), the left one (1, 0).
  struct Placement {
    GtkPlotAxis *axis;
    gfloat align;
    double tx, ty;
    bool horizontal;
  } placements[] = {
    {plot->bottom, plot->bottom_align, 0, -1, true},
    {plot->top, plot->top_align, 0, 1, true},
    {plot->left, plot->left_align, 1, 0, false},
    {plot->right, plot->right_align, -1, 0, false},
  };
  for (const Placement &p : placements) {
    if (!p.axis->visible)
      continue;
    // The align places an axis between the ends of the other range: 0 is the minimum, 1 the
    // maximum, and 0.5 with ymin 0 and ymax 10 puts a horizontal axis at y = 5.
    double a = p.align;
    if (p.horizontal) {
      p.axis->origin.x = plot->xmin;
      p.axis->origin.y = (1.0 - a) * plot->ymin + a * plot->ymax;
    } else {
      p.axis->origin.x = (1.0 - a) * plot->xmin + a * plot->xmax;
      p.axis->origin.y = plot->ymin;
    }
    kv::plot::axis_draw (plot, p.axis, p.tx, p.ty);
  }

  // A handler run by a dataset may have destroyed the plot and with it the painter, so pc must not
  // be touched again, not even to restore its state.
  if (!kv::plot::paint_datasets (plot))
    return;

  for (GList *t = plot->text; t; t = t->next)
    gtk_plot_draw_text (plot, *static_cast<GtkPlotText *> (t->data));

  GTK_PLOT_CLASS (GTK_OBJECT_GET_CLASS (plot))->draw_legends (plot);
  gtk_plot_pc_grestore (pc);
}

void
real_draw_legends (GtkPlot *plot)
{
  if (!plot->show_legends)
    return;
  GtkPlotPC *pc = plot->pc;
  double m = plot->magnification;
  gtk_plot_pc_gsave (pc);
  GtkAllocation box = gtk_plot_legends_get_allocation (plot);
  if (!plot->legends_attr.transparent) {
    gtk_plot_pc_set_color (pc, &plot->legends_attr.bg);
    gtk_plot_pc_draw_rectangle (pc, TRUE, box.x, box.y, box.width, box.height);
  }
  plot->legends_width = box.width;
  plot->legends_height = box.height;

  if (installed_ops) {
    // Rows start 4 units below the top of the box, whose height starts at 8 units in
    // gtk_plot_legends_get_allocation. Both loops skip the same datasets and add heights with
    // legend_sum, so rows and box stay in step.
    int offset = roundint (4 * m);
    for (GList *l = plot->data_sets; l; l = l->next) {
      gint w = 0, h = 0;
      if (!installed_ops->legend_size (GTK_WIDGET (l->data), &w, &h))
        continue;
      installed_ops->draw_legend (GTK_WIDGET (l->data), box.x + roundint (4 * m), box.y + offset);
      offset = kv::plot::legend_sum (offset, h);
    }
  }

  gtk_plot_pc_set_lineattr (pc, plot->legends_border_width, GDK_LINE_SOLID, GDK_CAP_NOT_LAST,
                            GDK_JOIN_MITER);
  gtk_plot_pc_set_color (pc, &plot->legends_attr.fg);
  // Read as an int, as the public field may hold anything. A value outside the enumeration still
  // gets the plain frame.
  const int border = kv::enum_int (plot->legends_border);
  if (border != GTK_PLOT_BORDER_NONE)
    gtk_plot_pc_draw_rectangle (pc, FALSE, box.x, box.y, box.width, box.height);
  gtk_plot_pc_set_lineattr (pc, 0, GDK_LINE_SOLID, GDK_CAP_NOT_LAST, GDK_JOIN_MITER);
  if (border == GTK_PLOT_BORDER_SHADOW) {
    // Two filled strips make the shadow. For a box at (10, 10) of 100 × 40 and s 3 they are 100 ×
    // 3 at (13, 50) and 3 × 40 at (110, 13).
    int s = roundint (m * plot->legends_shadow_width);
    gtk_plot_pc_draw_rectangle (pc, TRUE, box.x + s, box.y + box.height, box.width, s);
    gtk_plot_pc_draw_rectangle (pc, TRUE, box.x + box.width, box.y + s, s, box.height);
  }
  gtk_plot_pc_grestore (pc);
}

void
free_text (GtkPlotText *text)
{
  g_free (text->font);
  g_free (text->text);
  g_free (text);
}

// GTK may run destroy more than once on an object. Each part is therefore released and its pointer
// cleared, or its list emptied, so that a second run finds nothing left to release.
void
gtk_plot_destroy (GtkObject *object)
{
  kv_return_if_fail (object != NULL);
  kv_return_if_fail (GTK_IS_PLOT (object));
  GtkPlot *plot = GTK_PLOT (object);
  for (GtkPlotAxis **axis : {&plot->bottom, &plot->top, &plot->left, &plot->right}) {
    // Destroying asks other holders to let go; clear_object then drops the plot's own reference
    // from make_axis.
    if (*axis)
      gtk_object_destroy (GTK_OBJECT (*axis));
    kv::clear_object (axis);
  }
  kv::clear_pointer (&plot->legends_attr.font, g_free);
  kv::clear_pointer (&plot->legends_attr.text, g_free);
  while (plot->text) {
    GtkPlotText *text = static_cast<GtkPlotText *> (plot->text->data);
    plot->text = g_list_delete_link (plot->text, plot->text);
    free_text (text);
  }
  while (plot->data_sets) {
    GtkWidget *data = GTK_WIDGET (plot->data_sets->data);
    // Taken off the list first: destroying the widget can run application handlers, which then see
    // a list without it. The last unref gives back the reference taken in gtk_plot_add_data.
    plot->data_sets = g_list_delete_link (plot->data_sets, plot->data_sets);
    // The application may hold the dataset longer: it must not point at a dead plot.
    if (GTK_IS_PLOT_DATA (data))
      GTK_PLOT_DATA (data)->plot = nullptr;
    gtk_widget_destroy (data);
    g_object_unref (data);
  }
  kv::chain_destroy (parent_class, object);
  if (plot->pc)
    gtk_object_destroy (GTK_OBJECT (plot->pc));
  kv::clear_object (&plot->pc);
  PlotPrivate *p = priv (plot);
  if (p->screen_pc)
    gtk_object_destroy (GTK_OBJECT (p->screen_pc));
  kv::clear_object (&p->screen_pc);
  if (p->holds_fonts) {
    p->holds_fonts = false;
    gtk_psfont_unref ();
  }
}

void
gtk_plot_size_request (GtkWidget *widget, GtkRequisition *requisition)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_PLOT (widget));
  kv_return_if_fail (requisition != NULL);
  // The same 420 × 340 by which gtk_plot_construct divides its title offsets.
  requisition->width = 420;
  requisition->height = 340;
}

gboolean
gtk_plot_expose (GtkWidget *widget, GdkEventExpose *event)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT (widget), FALSE);
  kv_return_val_if_fail (event != NULL, FALSE);
  GtkPlot *plot = GTK_PLOT (widget);
  // An exposure paints the whole plot again on the drawable, but copies just the exposed rectangle
  // to the window.
  gtk_plot_paint (plot);
  gtk_plot_refresh (plot, &event->area);
  return FALSE;
}

void
gtk_plot_class_init (GtkPlotClass *klass)
{
  parent_class = gtk_type_class (gtk_misc_get_type ());
  // The private area must be declared here, before an instance exists; priv depends on it from
  // gtk_plot_init on.
  kv::private_class_init<PlotPrivate> (klass);
  GTK_OBJECT_CLASS (klass)->destroy = gtk_plot_destroy;
  GtkWidgetClass *widget_class = GTK_WIDGET_CLASS (klass);
  widget_class->size_request = gtk_plot_size_request;
  widget_class->expose_event = gtk_plot_expose;

  GtkType type = GTK_CLASS_TYPE (klass);
  plot_signals[CHANGED] = gtk_signal_new ("changed", GTK_RUN_LAST, type,
                                          GTK_SIGNAL_OFFSET (GtkPlotClass, changed),
                                          kv_marshal_VOID__VOID, GTK_TYPE_NONE, 0);
  // The two pointers lead to the gdouble values of gtk_plot_move, so a handler can change them, or
  // return FALSE to stop the move. "resized" works the same way for gtk_plot_resize.
  plot_signals[MOVED] =
    gtk_signal_new ("moved", GTK_RUN_LAST, type, GTK_SIGNAL_OFFSET (GtkPlotClass, moved),
                    kv_marshal_BOOLEAN__POINTER_POINTER, GTK_TYPE_BOOL, 2, GTK_TYPE_POINTER,
                    GTK_TYPE_POINTER);
  plot_signals[RESIZED] =
    gtk_signal_new ("resized", GTK_RUN_LAST, type, GTK_SIGNAL_OFFSET (GtkPlotClass, resized),
                    kv_marshal_BOOLEAN__POINTER_POINTER, GTK_TYPE_BOOL, 2, GTK_TYPE_POINTER,
                    GTK_TYPE_POINTER);
  klass->changed = nullptr;
  klass->moved = nullptr;
  klass->resized = nullptr;
  // A subclass may replace these. area_map compares get_pixel with real_get_pixel to notice that.
  klass->draw_plot = real_draw_plot;
  klass->draw_legends = real_draw_legends;
  klass->get_pixel = real_get_pixel;
  klass->get_point = real_get_point;
}

// Sinks the floating reference, so that the plot owns the axis until gtk_plot_destroy.
GtkPlotAxis *
make_axis (GtkPlotOrientation orientation)
{
  return GTK_PLOT_AXIS (g_object_ref_sink (gtk_plot_axis_new (orientation)));
}

void
gtk_plot_init (GtkPlot *plot)
{
  GtkWidget *widget = GTK_WIDGET (plot);
  // Without a window of its own the plot draws in its parent's, which is why the pixel sums in
  // this code add the allocation's x and y.
  gtk_widget_set_has_window (widget, FALSE);
  *priv (plot) = PlotPrivate{};

  GtkStyle *style = gtk_widget_get_style (widget);
  GdkColormap *colormap = gtk_widget_get_colormap (widget);
  // Allocation fills in the pixel values; the two colours are copied into the plot's fields below
  // and could lack them otherwise.
  gdk_colormap_alloc_color (colormap, &style->black, FALSE, TRUE);
  gdk_colormap_alloc_color (colormap, &style->white, FALSE, TRUE);

  plot->drawable = nullptr;
  plot->flags = 0;
  plot->magnification = 1.0;
  plot->clip_data = FALSE;
  plot->background = style->white;
  plot->show_x0 = plot->show_y0 = FALSE;
  // Position and size are fractions of the allocation: 0.15 of a width of 420 is pixel 63.
  plot->x = 0.15;
  plot->y = 0.1;
  plot->width = 0.6;
  plot->height = 0.6;
  plot->xmin = plot->ymin = 0.0;
  plot->xmax = plot->ymax = 1.0;
  plot->xscale = plot->yscale = GTK_PLOT_SCALE_LINEAR;
  plot->bottom = make_axis (GTK_PLOT_AXIS_X);
  plot->top = make_axis (GTK_PLOT_AXIS_X);
  plot->left = make_axis (GTK_PLOT_AXIS_Y);
  plot->right = make_axis (GTK_PLOT_AXIS_Y);
  plot->bottom_align = 0.0f;
  plot->top_align = 1.0f;
  plot->left_align = 0.0f;
  plot->right_align = 1.0f;
  plot->x0_line = {GTK_PLOT_LINE_SOLID, 0.0f, style->black};
  plot->y0_line = {GTK_PLOT_LINE_SOLID, 0.0f, style->black};
  plot->legends_x = 0.6;
  plot->legends_y = 0.1;
  plot->legends_width = plot->legends_height = 0;
  plot->legends_border = GTK_PLOT_BORDER_LINE;
  plot->legends_line_width = 30;
  plot->legends_border_width = 1;
  plot->legends_shadow_width = 3;
  plot->show_legends = TRUE;
  memset (&plot->legends_attr, 0, sizeof plot->legends_attr);
  plot->legends_attr.font = g_strdup ("Helvetica");
  plot->legends_attr.height = 12;
  plot->legends_attr.fg = style->black;
  plot->legends_attr.bg = style->white;
  plot->legends_attr.transparent = FALSE;
  plot->data_sets = nullptr;
  plot->text = nullptr;
  // The screen painter starts without a drawable. Its floating reference is sunk, since the plot
  // owns its painter.
  plot->pc = GTK_PLOT_PC (g_object_ref_sink (gtk_plot_gdk_new (nullptr)));

  plot->left->labels_attr.justification = GTK_JUSTIFY_RIGHT;
  plot->right->labels_attr.justification = GTK_JUSTIFY_LEFT;
  plot->right->title.angle = 270;
  for (GtkPlotAxis *axis : {plot->left, plot->right, plot->top, plot->bottom})
    kv::plot::axis_compute_ticks (plot, axis);

  // Paired with gtk_psfont_unref in gtk_plot_destroy; holds_fonts lets that happen once even if
  // destroy runs again.
  gtk_psfont_init ();
  priv (plot)->holds_fonts = true;
}

} // namespace

// ---- Shared with the axis and dataset code ----------------------------------

namespace kv::plot {

void
emit_changed (GtkPlot *plot)
{
  PlotPrivate *p = priv (plot);
  // Just a note is left here. The loop below picks it up when it came from a handler,
  // flush_changed when it came from a paint.
  if (p->painting || p->emitting) {
    p->changed_pending = true;
    return;
  }
  p->emitting = true;
  // A handler may destroy the plot: it stays held until the emission is over.
  g_object_ref (plot);
  // Changes that handlers make go out as one more emission each round; a handler that
  // always changes something cannot keep this going for ever.
  for (int round = 0; round < 8; ++round) {
    // Cleared before the emission, so that finding it set afterwards means a handler asked again.
    // One change by a handler in round 0 gives a second emission in round 1, and there the loop
    // ends.
    p->changed_pending = false;
    gtk_signal_emit (GTK_OBJECT (plot), plot_signals[CHANGED]);
    if (!p->changed_pending)
      break;
  }
  // A request still open after the eighth round is dropped, not left for the next paint.
  p->changed_pending = false;
  // p lies inside the plot, so it is written before the unref, which may free it.
  p->emitting = false;
  g_object_unref (plot);
}

bool
area_map (GtkPlot *plot, AreaMap *map)
{
  // A subclass with its own get_pixel is not described by the map. The caller gets false, *map
  // stays untouched, and points have to go through gtk_plot_get_pixel.
  if (GTK_PLOT_CLASS (GTK_OBJECT_GET_CLASS (plot))->get_pixel != real_get_pixel)
    return false;
  *map = make_area_map (plot);
  return true;
}

void
paint (GtkPlot *plot)
{
  PlotPrivate *p = priv (plot);
  // A paint asked for by a handler during a paint is dropped, not queued.
  if (p->painting)
    return;
  ++p->painting;
  {
    // Texts are laid out with the fonts of the painter that draws them.
    kv::CairoMeasureScope measure (GTK_IS_PLOT_CAIRO (plot->pc));
    GTK_PLOT_CLASS (GTK_OBJECT_GET_CLASS (plot))->draw_plot (plot);
  }
  // Lowered before flush_changed runs, which does nothing during a paint. A handler may have
  // destroyed the plot meanwhile, hence the test of plot->pc below; the caller must hold a
  // reference.
  --p->painting;
  // What cairo drew reaches the drawable before the owner copies it.
  if (!p->exporting && plot->pc && GTK_IS_PLOT_CAIRO (plot->pc)
      && GTK_PLOT_CAIRO (plot->pc)->cairo)
    cairo_surface_flush (cairo_get_target (GTK_PLOT_CAIRO (plot->pc)->cairo));
}

void
flush_changed (GtkPlot *plot)
{
  PlotPrivate *p = priv (plot);
  // Sends the "changed" that a paint held back. gtk_plot_paint calls it right after paint.
  if (p->changed_pending && !p->painting) {
    p->changed_pending = false;
    emit_changed (plot);
  }
}

void
draw_text_at (GtkPlot *plot, const GtkPlotText &text, int x, int y)
{
  if (!text.text || !*text.text)
    return;
  if (GTK_IS_PLOT_GDK (plot->pc)) {
    // The screen painter needs somewhere to draw and a window for its text pixmaps;
    // other painters (PostScript export) need neither.
    if (!plot->drawable)
      return;
    // Handed over at each text, as the window can change when the widget is realized again.
    GTK_PLOT_GDK (plot->pc)->window = GTK_WIDGET (plot)->window;
  }
  // Heights are stored at magnification 1: 12 becomes 24 at magnification 2.
  gint size = roundint (plot->magnification * text.height);
  gtk_plot_pc_draw_string (plot->pc, x, y, text.angle, &text.fg, &text.bg, text.transparent,
                           text.reserved1, text.reserved2, text.reserved3, text.font, size,
                           kv::justification (text.justification), text.text);
  // Drawing a text is part of painting: only texts drawn on their own announce it.
  if (!priv (plot)->painting)
    emit_changed (plot);
}

bool
exporting (GtkPlot *plot)
{
  return priv (plot)->exporting;
}

// While on, shows answers true for a plot that is not on screen, paint leaves the cairo surface
// unflushed and gtk_plot_set_antialias refuses to switch painters.
void
set_exporting (GtkPlot *plot, bool on)
{
  priv (plot)->exporting = on;
}

bool
shows (GtkPlot *plot)
{
  GtkWidget *widget = GTK_WIDGET (plot);
  // An export does not paint for the screen, so the widget need not be visible or mapped for it.
  return priv (plot)->exporting || (gtk_widget_get_visible (widget) && gtk_widget_get_mapped (widget));
}

bool
paint_datasets (GtkPlot *plot)
{
  if (!installed_ops)
    return true;
  // Walk a held copy, and paint only what is still in the plot.
  GList *sets = g_list_copy_deep (plot->data_sets, [] (gconstpointer data, gpointer) {
    return g_object_ref (const_cast<gpointer> (data));
  }, nullptr);
  // If painting the first dataset removes the second, the copy still holds a reference to it, so
  // its address stays its own and the search of the live list skips it.
  for (GList *l = sets; l; l = l->next)
    if (g_list_find (plot->data_sets, l->data))
      installed_ops->paint (GTK_WIDGET (l->data));
  g_list_free_full (sets, g_object_unref);
  // gtk_plot_destroy clears pc, so a null one means the plot was destroyed on the way.
  return plot->pc != nullptr;
}

void
apply_line (GtkPlotPC *pc, const GtkPlotLine &line, gfloat width)
{
  gtk_plot_pc_set_color (pc, &line.color);
  int style = kv::plot::line_style (line);
  // Guards the index into dash_table. GTK_PLOT_LINE_NONE also ends here, with the colour set but
  // the painter's line attributes as they were.
  if (style < GTK_PLOT_LINE_SOLID || style > GTK_PLOT_LINE_DOT_DASH_DASH)
    return;
  if (style == GTK_PLOT_LINE_SOLID) {
    gtk_plot_pc_set_lineattr (pc, width, GDK_LINE_SOLID, GDK_CAP_NOT_LAST, GDK_JOIN_MITER);
    return;
  }
  Dashes dashes = dash_table[style];
  gtk_plot_pc_set_lineattr (pc, width, GDK_LINE_ON_OFF_DASH, GDK_CAP_NOT_LAST, GDK_JOIN_MITER);
  gtk_plot_pc_set_dash (pc, 0, dashes.values, dashes.count);
}

void
set_dataset_ops (const DatasetOps *ops)
{
  // The pointer is kept, not a copy: the table must last as long as plots are in use. Null
  // switches datasets off.
  installed_ops = ops;
}

const DatasetOps *
dataset_ops ()
{
  return installed_ops;
}

} // namespace kv::plot

// ---- Construction -----------------------------------------------------------

GtkType
gtk_plot_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_plot_class_init, gtk_plot_init> (gtk_misc_get_type (), "GtkPlot");
  return type;
}

GtkWidget *
gtk_plot_new (GdkDrawable *drawable)
{
  GtkPlot *plot = GTK_PLOT (gtk_type_new (gtk_plot_get_type ()));
  gtk_plot_construct (plot, drawable);
  return GTK_WIDGET (plot);
}

GtkWidget *
gtk_plot_new_with_size (GdkDrawable *drawable, gdouble width, gdouble height)
{
  GtkPlot *plot = GTK_PLOT (gtk_type_new (gtk_plot_get_type ()));
  gtk_plot_construct_with_size (plot, drawable, width, height);
  return GTK_WIDGET (plot);
}

void
gtk_plot_construct (GtkPlot *plot, GdkDrawable *drawable)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  // No reference is taken, so the owner must keep the drawable alive or hand over another with
  // gtk_plot_set_drawable.
  plot->drawable = drawable;
  plot->x = 0.15;
  plot->y = 0.1;
  plot->width = 0.6;
  plot->height = 0.6;
  // 45 and 35 pixels at the requested size, as fractions. The left title ends up at 0.15 - 45 /
  // 420, which is pixel 63 - 45 = 18 in a width of 420.
  const double side = 45.0 / 420.0, above = 35.0 / 340.0;
  plot->left->title.x = plot->x - side;
  plot->left->title.y = plot->y + plot->height / 2.0;
  plot->right->title.x = plot->x + plot->width + side;
  plot->right->title.y = plot->y + plot->height / 2.0;
  plot->top->title.x = plot->x + plot->width / 2.0;
  plot->top->title.y = plot->y - above;
  plot->bottom->title.x = plot->x + plot->width / 2.0;
  plot->bottom->title.y = plot->y + plot->height + above;
}

void
gtk_plot_construct_with_size (GtkPlot *plot, GdkDrawable *drawable, gdouble width,
                              gdouble height)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  // Must come first: gtk_plot_resize shifts the titles by the difference from the size and places
  // set here.
  gtk_plot_construct (plot, drawable);
  gtk_plot_resize (plot, width, height);
}

// The smooth painter draws on the plot's drawable through a cairo context of its own.
static void
bind_smooth_painter (GtkPlot *plot)
{
  // With no drawable the painter is given a null context. Otherwise the reference from
  // gdk_cairo_create is dropped after the handover, and the painter must hold its own.
  cairo_t *cr = plot->drawable ? gdk_cairo_create (plot->drawable) : nullptr;
  gtk_plot_cairo_set_cairo (GTK_PLOT_CAIRO (plot->pc), cr);
  if (cr)
    cairo_destroy (cr);
}

void
gtk_plot_set_drawable (GtkPlot *plot, GdkDrawable *drawable)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  plot->drawable = drawable;
  PlotPrivate *p = priv (plot);
  // The screen painter set aside follows along, so that it points at the current drawable when
  // smoothing is switched off.
  if (p->screen_pc)
    gtk_plot_gdk_set_drawable (GTK_PLOT_GDK (p->screen_pc), drawable);
  // Without a screen_pc, a cairo painter came from elsewhere and is left alone; with one, it gets
  // a context for the new drawable.
  if (GTK_IS_PLOT_GDK (plot->pc))
    gtk_plot_gdk_set_drawable (GTK_PLOT_GDK (plot->pc), drawable);
  else if (p->screen_pc && GTK_IS_PLOT_CAIRO (plot->pc))
    bind_smooth_painter (plot);
}

void
gtk_plot_set_antialias (GtkPlot *plot, gboolean antialias)
{
  kv_return_if_fail (GTK_IS_PLOT (plot));
  PlotPrivate *p = priv (plot);
  // An export has lent the plot its painter; the switch waits for it to end.
  kv_return_if_fail (!p->exporting);
  // antialias may be any non-zero int, hence the conversion. Nothing happens if the mode is
  // already right or if destroy has taken the painter.
  if (bool (antialias) == (p->screen_pc != nullptr) || !plot->pc)
    return;
  if (antialias) {
    // The reference moves from pc to screen_pc and back again below, so neither move takes or
    // drops one.
    p->screen_pc = plot->pc;
    plot->pc = GTK_PLOT_PC (g_object_ref_sink (gtk_plot_cairo_new (nullptr)));
    bind_smooth_painter (plot);
  } else {
    gtk_object_destroy (GTK_OBJECT (plot->pc));
    g_object_unref (plot->pc);
    plot->pc = p->screen_pc;
    p->screen_pc = nullptr;
  }
  gtk_plot_paint (plot);
  gtk_plot_refresh (plot, nullptr);
}

gboolean
gtk_plot_get_antialias (GtkPlot *plot)
{
  kv_return_val_if_fail (GTK_IS_PLOT (plot), FALSE);
  return priv (plot)->screen_pc != nullptr;
}

GdkDrawable *
gtk_plot_get_drawable (GtkPlot *plot)
{
  kv_return_val_if_fail (plot != NULL, nullptr);
  kv_return_val_if_fail (GTK_IS_PLOT (plot), nullptr);
  return plot->drawable;
}

// ---- Geometry ----------------------------------------------------------------

void
gtk_plot_get_position (GtkPlot *plot, gdouble *x, gdouble *y)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  if (x)
    *x = plot->x;
  if (y)
    *y = plot->y;
}

void
gtk_plot_get_size (GtkPlot *plot, gdouble *width, gdouble *height)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  if (width)
    *width = plot->width;
  if (height)
    *height = plot->height;
}

void
gtk_plot_move (GtkPlot *plot, gdouble x, gdouble y)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  // Asked before anything is stored. Handlers may write through the pointers, so the finite test
  // has to follow the signal.
  if (!kv::signal_emit_veto (plot, plot_signals[MOVED], &x, &y))
    return;
  // A position that is not a number would put every pixel of the plot nowhere.
  if (!std::isfinite (x) || !std::isfinite (y))
    return;
  // Titles are placed in fractions of the allocation too, so they take the same shift: from x 0.15
  // to 0.25 each moves by 0.1.
  double dx = x - plot->x, dy = y - plot->y;
  for (GtkPlotAxis *axis : {plot->left, plot->right, plot->top, plot->bottom}) {
    axis->title.x += dx;
    axis->title.y += dy;
  }
  plot->x = x;
  plot->y = y;
  kv::plot::emit_changed (plot);
}

void
gtk_plot_resize (GtkPlot *plot, gdouble width, gdouble height)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  if (!kv::signal_emit_veto (plot, plot_signals[RESIZED], &width, &height))
    return;
  if (!std::isfinite (width) || !std::isfinite (height))
    return;
  // The top left corner stays, and titles keep centred on their sides. From height 0.6 to 0.8 the
  // left title goes down by 0.1 and the bottom title by 0.2.
  double dw = width - plot->width, dh = height - plot->height;
  plot->left->title.y += dh / 2.0;
  plot->right->title.x += dw;
  plot->right->title.y += dh / 2.0;
  plot->top->title.x += dw / 2.0;
  plot->bottom->title.x += dw / 2.0;
  plot->bottom->title.y += dh;
  plot->width = width;
  plot->height = height;
  kv::plot::emit_changed (plot);
}

void
gtk_plot_move_resize (GtkPlot *plot, gdouble x, gdouble y, gdouble width, gdouble height)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  // Each half can be vetoed on its own; a refused move does not stop the resize.
  gtk_plot_move (plot, x, y);
  gtk_plot_resize (plot, width, height);
  kv::plot::emit_changed (plot);
}

GtkAllocation
gtk_plot_get_internal_allocation (GtkPlot *plot)
{
  GtkAllocation out = {0, 0, 0, 0};
  kv_return_val_if_fail (plot != NULL, out);
  kv_return_val_if_fail (GTK_IS_PLOT (plot), out);
  GtkAllocation a = GTK_WIDGET (plot)->allocation;
  out.x = a.x + roundint (plot->x * a.width);
  out.y = a.y + roundint (plot->y * a.height);
  out.width = roundint (plot->width * a.width);
  out.height = roundint (plot->height * a.height);
  return out;
}

void
gtk_plot_set_magnification (GtkPlot *plot, gdouble magnification)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  // Every length and font size is multiplied by it: a non-finite one would reach the painters.
  if (!std::isfinite (magnification))
    return;
  plot->magnification = magnification;
  kv::plot::emit_changed (plot);
}

void
gtk_plot_set_background (GtkPlot *plot, const GdkColor *color)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  kv_return_if_fail (color != NULL);
  plot->background = *color;
  // Held across both calls: a handler run by the paint may destroy the plot, and emit_changed
  // still needs it.
  g_object_ref (plot);
  gtk_plot_paint (plot);
  kv::plot::emit_changed (plot);
  g_object_unref (plot);
}

void
gtk_plot_clip_data (GtkPlot *plot, gboolean clip)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  plot->clip_data = clip;
}

// ---- Ranges and scales --------------------------------------------------------

namespace {

// Inverted and non-finite ranges are refused: nothing could be drawn from them.
bool
acceptable (gdouble min, gdouble max)
{
  // Equal ends pass: 5 to 5 is accepted, 5 to 3 is not.
  return std::isfinite (min) && std::isfinite (max) && !(max < min);
}

// The range is kept three times: get_pixel works from the plot's copy, draw_grid tests the axis's.
// Setting them together keeps grid and transform in agreement.
void
store_xrange (GtkPlot *plot, gdouble xmin, gdouble xmax)
{
  plot->xmin = plot->bottom->min = plot->top->min = xmin;
  plot->xmax = plot->bottom->max = plot->top->max = xmax;
}

void
store_yrange (GtkPlot *plot, gdouble ymin, gdouble ymax)
{
  plot->ymin = plot->left->min = plot->right->min = ymin;
  plot->ymax = plot->left->max = plot->right->max = ymax;
}

} // namespace

void
gtk_plot_set_xrange (GtkPlot *plot, gdouble xmin, gdouble xmax)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  if (!acceptable (xmin, xmax))
    return;
  store_xrange (plot, xmin, xmax);
  kv::plot::emit_changed (plot);
}

void
gtk_plot_set_yrange (GtkPlot *plot, gdouble ymin, gdouble ymax)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  if (!acceptable (ymin, ymax))
    return;
  store_yrange (plot, ymin, ymax);
  kv::plot::emit_changed (plot);
}

void
gtk_plot_set_range (GtkPlot *plot, gdouble xmin, gdouble xmax, gdouble ymin, gdouble ymax)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  // All four ends are checked before the first is stored, so a refused call changes nothing.
  if (!acceptable (xmin, xmax) || !acceptable (ymin, ymax))
    return;
  store_xrange (plot, xmin, xmax);
  store_yrange (plot, ymin, ymax);
  kv::plot::emit_changed (plot);
}

void
gtk_plot_get_xrange (GtkPlot *plot, gdouble *xmin, gdouble *xmax)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  if (xmin)
    *xmin = plot->xmin;
  if (xmax)
    *xmax = plot->xmax;
}

void
gtk_plot_get_yrange (GtkPlot *plot, gdouble *ymin, gdouble *ymax)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  if (ymin)
    *ymin = plot->ymin;
  if (ymax)
    *ymax = plot->ymax;
}

void
gtk_plot_set_xscale (GtkPlot *plot, GtkPlotScale scale)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  kv_return_if_fail_enum (scale, GTK_PLOT_SCALE_LINEAR, GTK_PLOT_SCALE_LOG10);
  // Transforms read plot->xscale; gtk_plot_get_xscale and gtk_plot_autoscale read the bottom axis.
  // The copies must be set together.
  plot->xscale = plot->bottom->scale = plot->top->scale = scale;
  kv::plot::emit_changed (plot);
}

void
gtk_plot_set_yscale (GtkPlot *plot, GtkPlotScale scale)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  kv_return_if_fail_enum (scale, GTK_PLOT_SCALE_LINEAR, GTK_PLOT_SCALE_LOG10);
  plot->yscale = plot->left->scale = plot->right->scale = scale;
  kv::plot::emit_changed (plot);
}

GtkPlotScale
gtk_plot_get_xscale (GtkPlot *plot)
{
  kv_return_val_if_fail (plot != NULL, GTK_PLOT_SCALE_LINEAR);
  kv_return_val_if_fail (GTK_IS_PLOT (plot), GTK_PLOT_SCALE_LINEAR);
  // Whatever else the axis field may hold is reported as linear.
  return kv::plot::scale_of (plot->bottom->scale) == kv::plot::Scale::log10 ? GTK_PLOT_SCALE_LOG10
                                                                           : GTK_PLOT_SCALE_LINEAR;
}

GtkPlotScale
gtk_plot_get_yscale (GtkPlot *plot)
{
  kv_return_val_if_fail (plot != NULL, GTK_PLOT_SCALE_LINEAR);
  kv_return_val_if_fail (GTK_IS_PLOT (plot), GTK_PLOT_SCALE_LINEAR);
  return kv::plot::scale_of (plot->left->scale) == kv::plot::Scale::log10 ? GTK_PLOT_SCALE_LOG10
                                                                         : GTK_PLOT_SCALE_LINEAR;
}

namespace {

// Autoscales one coordinate; false leaves it alone.
bool
autoscale_axis (const kv::plot::Extent &extent, GtkPlotAxis *axis, GtkPlotAxis *partner,
                double *low, double *high)
{
  bool log = kv::plot::scale_of (axis->scale) == kv::plot::Scale::log10;
  kv::plot::AutoRange r;
  // On false the caller's *low and *high are left as they came, and so are the ticks.
  if (!kv::plot::autoscale (extent, log ? kv::plot::Scale::log10 : kv::plot::Scale::linear, &r))
    return false;
  if (log) {
    axis->ticks.step = 1.0;
    axis->ticks.nminor = 8;
  } else {
    axis->ticks.step = partner->ticks.step = r.step;
  }
  *low = r.low;
  *high = r.high;
  return true;
}

} // namespace

void
gtk_plot_autoscale (GtkPlot *plot)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  if (!plot->data_sets || !installed_ops)
    return;
  kv::plot::Range xr{plot->xmin, plot->xmax, kv::plot::scale_of (plot->bottom->scale)};
  kv::plot::Range yr{plot->ymin, plot->ymax, kv::plot::scale_of (plot->left->scale)};
  kv::plot::Extent xe (xr), ye (yr);
  for (GList *l = plot->data_sets; l; l = l->next)
    installed_ops->extent (GTK_WIDGET (l->data), &xe, &ye);
  if (!xe.has_data () && !ye.has_data ())
    return;

  // Starting values for a coordinate without data: autoscale_axis leaves them, and
  // gtk_plot_set_range stores the old range again.
  double xmin = plot->xmin, xmax = plot->xmax, ymin = plot->ymin, ymax = plot->ymax;
  autoscale_axis (xe, plot->bottom, plot->top, &xmin, &xmax);
  autoscale_axis (ye, plot->left, plot->right, &ymin, &ymax);
  gtk_plot_set_range (plot, xmin, xmax, ymin, ymax);
  kv::plot::emit_changed (plot);
}

// ---- Axes, grids, zero lines ------------------------------------------------------

GtkPlotAxis *
gtk_plot_get_axis (GtkPlot *plot, GtkPlotAxisPos axis)
{
  // The axis still belongs to the plot; a caller that keeps it takes its own reference.
  kv_return_val_if_fail (plot != NULL, nullptr);
  kv_return_val_if_fail (GTK_IS_PLOT (plot), nullptr);
  // Any other position has no axis.
  switch (kv::enum_int (axis)) {
  case GTK_PLOT_AXIS_LEFT:
    return plot->left;
  case GTK_PLOT_AXIS_RIGHT:
    return plot->right;
  case GTK_PLOT_AXIS_TOP:
    return plot->top;
  case GTK_PLOT_AXIS_BOTTOM:
    return plot->bottom;
  }
  return nullptr;
}

void
gtk_plot_x0_set_visible (GtkPlot *plot, gboolean visible)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  // The x0 line is the vertical one at x = 0. real_draw_plot leaves it out when 0 is outside the x
  // range.
  plot->show_x0 = visible;
  kv::plot::emit_changed (plot);
}

gboolean
gtk_plot_x0_visible (GtkPlot *plot)
{
  kv_return_val_if_fail (plot != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT (plot), FALSE);
  return plot->show_x0;
}

void
gtk_plot_y0_set_visible (GtkPlot *plot, gboolean visible)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  plot->show_y0 = visible;
  kv::plot::emit_changed (plot);
}

gboolean
gtk_plot_y0_visible (GtkPlot *plot)
{
  kv_return_val_if_fail (plot != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT (plot), FALSE);
  return plot->show_y0;
}

void
gtk_plot_x0line_set_attributes (GtkPlot *plot, GtkPlotLineStyle style, gfloat width,
                                const GdkColor *color)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  kv_return_if_fail_enum (style, GTK_PLOT_LINE_NONE, GTK_PLOT_LINE_DOT_DASH_DASH);
  kv::plot::set_line (&plot->x0_line, style, width, color);
  kv::plot::emit_changed (plot);
}

void
gtk_plot_y0line_set_attributes (GtkPlot *plot, GtkPlotLineStyle style, gfloat width,
                                const GdkColor *color)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  kv_return_if_fail_enum (style, GTK_PLOT_LINE_NONE, GTK_PLOT_LINE_DOT_DASH_DASH);
  kv::plot::set_line (&plot->y0_line, style, width, color);
  kv::plot::emit_changed (plot);
}

void
gtk_plot_grids_set_visible (GtkPlot *plot, gboolean vmajor, gboolean vminor, gboolean hmajor,
                            gboolean hminor)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  // real_draw_plot takes vertical lines from the bottom axis and horizontal ones from the left, so
  // the flags are set there.
  plot->bottom->show_major_grid = vmajor;
  plot->bottom->show_minor_grid = vminor;
  plot->left->show_major_grid = hmajor;
  plot->left->show_minor_grid = hminor;
  kv::plot::emit_changed (plot);
}

void
gtk_plot_grids_visible (GtkPlot *plot, gboolean *vmajor, gboolean *vminor, gboolean *hmajor,
                        gboolean *hminor)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  if (vmajor)
    *vmajor = plot->bottom->show_major_grid;
  if (vminor)
    *vminor = plot->bottom->show_minor_grid;
  if (hmajor)
    *hmajor = plot->left->show_major_grid;
  if (hminor)
    *hminor = plot->left->show_minor_grid;
}

void
gtk_plot_major_vgrid_set_attributes (GtkPlot *plot, GtkPlotLineStyle style, gfloat width,
                                     const GdkColor *color)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  kv_return_if_fail_enum (style, GTK_PLOT_LINE_NONE, GTK_PLOT_LINE_DOT_DASH_DASH);
  kv::plot::set_line (&plot->bottom->major_grid, style, width, color);
  kv::plot::emit_changed (plot);
}

void
gtk_plot_minor_vgrid_set_attributes (GtkPlot *plot, GtkPlotLineStyle style, gfloat width,
                                     const GdkColor *color)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  kv_return_if_fail_enum (style, GTK_PLOT_LINE_NONE, GTK_PLOT_LINE_DOT_DASH_DASH);
  kv::plot::set_line (&plot->bottom->minor_grid, style, width, color);
  kv::plot::emit_changed (plot);
}

void
gtk_plot_major_hgrid_set_attributes (GtkPlot *plot, GtkPlotLineStyle style, gfloat width,
                                     const GdkColor *color)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  kv_return_if_fail_enum (style, GTK_PLOT_LINE_NONE, GTK_PLOT_LINE_DOT_DASH_DASH);
  kv::plot::set_line (&plot->left->major_grid, style, width, color);
  kv::plot::emit_changed (plot);
}

void
gtk_plot_minor_hgrid_set_attributes (GtkPlot *plot, GtkPlotLineStyle style, gfloat width,
                                     const GdkColor *color)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  kv_return_if_fail_enum (style, GTK_PLOT_LINE_NONE, GTK_PLOT_LINE_DOT_DASH_DASH);
  kv::plot::set_line (&plot->left->minor_grid, style, width, color);
  kv::plot::emit_changed (plot);
}

// ---- Legends ----------------------------------------------------------------------

void
gtk_plot_show_legends (GtkPlot *plot)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  plot->show_legends = TRUE;
  kv::plot::emit_changed (plot);
}

void
gtk_plot_hide_legends (GtkPlot *plot)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  plot->show_legends = FALSE;
  kv::plot::emit_changed (plot);
}

void
gtk_plot_set_legends_border (GtkPlot *plot, GtkPlotBorderStyle border, gint shadow_width)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  kv_return_if_fail_enum (border, GTK_PLOT_BORDER_NONE, GTK_PLOT_BORDER_SHADOW);
  plot->legends_border = border;
  // Kept unscaled; real_draw_legends multiplies it by the magnification, and uses it for
  // GTK_PLOT_BORDER_SHADOW alone.
  plot->legends_shadow_width = shadow_width;
  kv::plot::emit_changed (plot);
}

void
gtk_plot_legends_move (GtkPlot *plot, gdouble x, gdouble y)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  // Fractions of the plot area, not of the allocation; gtk_plot_legends_get_allocation turns them
  // into pixels.
  plot->legends_x = x;
  plot->legends_y = y;
  kv::plot::emit_changed (plot);
}

void
gtk_plot_legends_get_position (GtkPlot *plot, gdouble *x, gdouble *y)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  if (x)
    *x = plot->legends_x;
  if (y)
    *y = plot->legends_y;
}

GtkAllocation
gtk_plot_legends_get_allocation (GtkPlot *plot)
{
  GtkAllocation box = {0, 0, 0, 0};
  kv_return_val_if_fail (plot != NULL, box);
  kv_return_val_if_fail (GTK_IS_PLOT (plot), box);
  GtkAllocation a = GTK_WIDGET (plot)->allocation;
  double m = plot->magnification;
  // With an allocation 420 wide at x 0, plot->x 0.15, width 0.6 and legends_x 0.6 this is 63 +
  // 151.2, cut to 214.
  box.x = truncate (a.x + a.width * plot->x + a.width * plot->legends_x * plot->width);
  box.y = truncate (a.y + a.height * plot->y + a.height * plot->legends_y * plot->height);
  // The least size, which a plot without legends keeps. Entries then widen it to the widest of
  // them and add their heights: widths 50 and 80 give 80.
  box.width = roundint (24 * m);
  box.height = roundint (8 * m);
  if (installed_ops)
    for (GList *l = plot->data_sets; l; l = l->next) {
      gint w = 0, h = 0;
      if (!installed_ops->legend_size (GTK_WIDGET (l->data), &w, &h))
        continue;
      box.width = std::max (box.width, w);
      box.height = kv::plot::legend_sum (box.height, h);
    }
  return box;
}

void
gtk_plot_legends_set_attributes (GtkPlot *plot, const gchar *font, gint height,
                                 const GdkColor *fg, const GdkColor *bg)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  g_free (plot->legends_attr.font);
  plot->legends_attr.font = g_strdup (font ? font : "Helvetica");
  plot->legends_attr.height = font ? height : 12;
  GtkStyle *style = gtk_widget_get_style (GTK_WIDGET (plot));
  plot->legends_attr.fg = fg ? *fg : style->black;
  plot->legends_attr.bg = bg ? *bg : style->white;
  // No background colour means a transparent box; the style's white is stored all the same.
  plot->legends_attr.transparent = bg ? FALSE : TRUE;
  kv::plot::emit_changed (plot);
}

// ---- Free texts ----------------------------------------------------------------------

GtkPlotText *
gtk_plot_put_text (GtkPlot *plot, gdouble x, gdouble y, const gchar *font, gint height,
                   gint angle, const GdkColor *fg, const GdkColor *bg, gboolean transparent,
                   GtkJustification justification, const gchar *text)
{
  kv_return_val_if_fail (plot != NULL, nullptr);
  kv_return_val_if_fail (GTK_IS_PLOT (plot), nullptr);
  // With this upper bound just negative values are refused; justification_arg deals with the rest.
  kv_return_val_if_fail_enum (justification, GTK_JUSTIFY_LEFT, G_MAXINT, nullptr);
  GtkStyle *style = gtk_widget_get_style (GTK_WIDGET (plot));
  GtkPlotText *record = g_new0 (GtkPlotText, 1);
  record->x = x;
  record->y = y;
  record->angle = angle;
  record->fg = fg ? *fg : style->black;
  record->bg = bg ? *bg : style->white;
  record->transparent = transparent;
  record->font = g_strdup (font ? font : "Helvetica");
  record->height = font ? height : 12;
  record->text = g_strdup (text);
  record->justification = kv::justification_arg (justification);
  plot->text = g_list_append (plot->text, record);
  // Drawn at once over what the drawable shows, without a full paint. The record belongs to the
  // plot's list by now; the pointer returned serves gtk_plot_remove_text.
  gtk_plot_draw_text (plot, *record);
  kv::plot::emit_changed (plot);
  return record;
}

gboolean
gtk_plot_remove_text (GtkPlot *plot, GtkPlotText *text)
{
  kv_return_val_if_fail (plot != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT (plot), FALSE);
  // Compares addresses without reading the record, so an unknown pointer gets FALSE.
  GList *link = g_list_find (plot->text, text);
  if (!link)
    return FALSE;
  plot->text = g_list_delete_link (plot->text, link);
  kv::plot::emit_changed (plot);
  return TRUE;
}

// ---- Drawing and transforms ------------------------------------------------------------

void
gtk_plot_paint (GtkPlot *plot)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  if (!gtk_widget_get_realized (GTK_WIDGET (plot)))
    return;
  // Held while painting: a "draw_data" handler may destroy the plot.
  g_object_ref (plot);
  // Paint first, flush second: the "changed" held back during the paint can go out when it is
  // over.
  kv::plot::paint (plot);
  kv::plot::flush_changed (plot);
  g_object_unref (plot);
}

void
gtk_plot_refresh (GtkPlot *plot, GdkRectangle *area)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  GtkWidget *widget = GTK_WIDGET (plot);
  if (!gtk_widget_get_visible (widget) || !gtk_widget_get_mapped (widget) || !plot->drawable ||
      !widget->window)
    return;
  GdkRectangle r = area ? *area
                        : GdkRectangle{widget->allocation.x, widget->allocation.y,
                                       widget->allocation.width, widget->allocation.height};
  // Copy only what the drawable has.
  gint dw = 0, dh = 0;
  gdk_drawable_get_size (plot->drawable, &dw, &dh);
  GdkRectangle have = {0, 0, dw, dh};
  // Also fills r with the common part: a request 500 wide on a drawable 420 wide copies 420
  // columns. Nothing in common means nothing to copy.
  if (!gdk_rectangle_intersect (&r, &have, &r))
    return;
  gdk_draw_drawable (widget->window, widget->style->fg_gc[GTK_STATE_NORMAL], plot->drawable, r.x,
                     r.y, r.x, r.y, r.width, r.height);
}

void
gtk_plot_get_pixel (GtkPlot *plot, gdouble x, gdouble y, gdouble *px, gdouble *py)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  // Local results let callers pass null for a coordinate they do not need, while the class method
  // gets two valid pointers.
  gdouble a = 0.0, b = 0.0;
  GTK_PLOT_CLASS (GTK_OBJECT_GET_CLASS (plot))->get_pixel (plot, x, y, &a, &b);
  if (px)
    *px = a;
  if (py)
    *py = b;
}

void
gtk_plot_get_point (GtkPlot *plot, gint px, gint py, gdouble *x, gdouble *y)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  gdouble a = 0.0, b = 0.0;
  // A subclass that replaces get_pixel needs a matching get_point, or the two stop being inverses.
  GTK_PLOT_CLASS (GTK_OBJECT_GET_CLASS (plot))->get_point (plot, px, py, &a, &b);
  if (x)
    *x = a;
  if (y)
    *y = b;
}

void
gtk_plot_set_line_attributes (GtkPlot *plot, GtkPlotLine line)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  kv::plot::apply_line (plot->pc, line, line.line_width);
}

void
gtk_plot_draw_line (GtkPlot *plot, GtkPlotLine line, gdouble x1, gdouble y1, gdouble x2,
                    gdouble y2)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  // Has to stop here: apply_line leaves the old attributes in force for this style, and the line
  // would be drawn with them.
  if (kv::plot::line_style (line) == GTK_PLOT_LINE_NONE)
    return;
  gtk_plot_set_line_attributes (plot, line);
  gtk_plot_pc_draw_line (plot->pc, x1, y1, x2, y2);
}

void
gtk_plot_draw_text (GtkPlot *plot, GtkPlotText text)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  // text.x and text.y are fractions of the allocation: 0.5 of a width of 420 at x 0 is pixel 210.
  GtkAllocation a = GTK_WIDGET (plot)->allocation;
  // Anchored within the plot's own allocation, like the plot area itself.
  kv::plot::draw_text_at (plot, text, a.x + truncate (text.x * a.width),
                          a.y + truncate (text.y * a.height));
}

// ---- Datasets ----------------------------------------------------------------

void
gtk_plot_add_data (GtkPlot *plot, GtkPlotData *data)
{
  kv_return_if_fail (GTK_IS_PLOT (plot));
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  if (g_list_find (plot->data_sets, data))
    return;
  // A dataset belongs to one plot: adding it here takes it from the other.
  g_object_ref_sink (data);
  // The reference above comes first because gtk_plot_remove_data drops the other plot's, which
  // might be the last one.
  if (data->plot && GTK_IS_PLOT (data->plot))
    gtk_plot_remove_data (data->plot, data);
  plot->data_sets = g_list_append (plot->data_sets, data);
  // Set after the removal, which clears it, and before handlers of "changed" can look at it.
  data->plot = plot;
  kv::plot::emit_changed (plot);
}

GtkPlotData *
gtk_plot_add_function (GtkPlot *plot, GtkPlotFunc function)
{
  kv_return_val_if_fail (GTK_IS_PLOT (plot), nullptr);
  GtkPlotData *data = GTK_PLOT_DATA (gtk_plot_data_new_function (function));
  // The plot now holds the dataset; the caller gets a borrowed pointer.
  gtk_plot_add_data (plot, data);
  return data;
}

gboolean
gtk_plot_remove_data (GtkPlot *plot, GtkPlotData *data)
{
  kv_return_val_if_fail (GTK_IS_PLOT (plot), FALSE);
  GList *link = g_list_find (plot->data_sets, data);
  if (!link)
    return FALSE;
  plot->data_sets = g_list_delete_link (plot->data_sets, link);
  // Cleared while the plot's reference still keeps the dataset alive. After the unref it may be
  // gone, so a caller who wants it longer needs a reference beforehand.
  data->plot = nullptr;
  g_object_unref (data);
  kv::plot::emit_changed (plot);
  return TRUE;
}
