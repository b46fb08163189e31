// Painting the canvas: the page, the layout grid, the plots and the drawing children,
// all through the paint context the canvas holds or is lent.
#include <korvane/gtkplotcanvas.h>

#include <korvane/gtkplotcairo.h>
#include <korvane/gtkplotgdk.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/kvframe.h"
#include "plot/canvasprivate.h"
#include "plot/gtkplotinternal.h"
#include "plot/kvcairofont.h"
#include "plot/plotscale.h"

using namespace kv::canvas;
using kv::plot::roundint;

namespace {

// Colours are the application's: drawn with the pixel of their red, green and blue.
GdkColor
drawn (GtkPlotCanvas *canvas, GdkColor color)
{
  gdk_colormap_alloc_color (gtk_widget_get_colormap (GTK_WIDGET (canvas)), &color, FALSE, TRUE);
  return color;
}

void
set_color (GtkPlotCanvas *canvas, const GdkColor &color)
{
  GdkColor c = drawn (canvas, color);
  gtk_plot_pc_set_color (canvas->pc, &c);
}

// A child's line style, widths magnified; false for none (nothing is stroked).
bool
apply_line (GtkPlotCanvas *canvas, const GtkPlotLine &line, double width)
{
  GtkPlotLine l = line;
  l.color = drawn (canvas, line.color);
  kv::plot::apply_line (canvas->pc, l, gfloat (width));
  int style = raw (line.line_style);
  return style >= GTK_PLOT_LINE_SOLID && style <= GTK_PLOT_LINE_DOT_DASH_DASH;
}

void
draw_text_child (GtkPlotCanvas *canvas, GtkPlotCanvasChild *child, bool announce)
{
  GtkPlotText *text = static_cast<GtkPlotText *> (child->data);
  if (!text)
    return;
  place_text_child (canvas, child);
  if (GtkPlotGdk *gdk = GTK_IS_PLOT_GDK (canvas->pc) ? GTK_PLOT_GDK (canvas->pc) : nullptr)
    gdk->window = GTK_WIDGET (canvas)->window;
  int j = raw (text->justification);
  GdkColor fg = drawn (canvas, text->fg), bg = drawn (canvas, text->bg);
  gtk_plot_pc_draw_string (canvas->pc, to_pixel (text->x, canvas->pixmap_width),
                           to_pixel (text->y, canvas->pixmap_height), text->angle, &fg, &bg,
                           text->transparent, text->reserved1, text->reserved2,
                           text->reserved3, text->font ? text->font : "Helvetica",
                           roundint (canvas->magnification * text->height),
                           GtkJustification (std::clamp (j, 0, 3)), text->text);
  if (announce)
    emit_changed (canvas);
}

void
draw_arrow (GtkPlotCanvas *canvas, const GtkPlotCanvasLine *line, double x1, double y1,
            double x2, double y2, bool at_end)
{
  const double m = canvas->magnification;
  Point head[3];
  arrow_head (x1, y1, x2, y2, line->arrow_length * m, line->arrow_width * m, at_end, head);
  GtkPlotPCPoint points[3] = {{head[0].x, head[0].y}, {head[1].x, head[1].y}, {head[2].x, head[2].y}};
  GtkPlotPC *pc = canvas->pc;
  switch (line->arrow_style) {
  case GTK_PLOT_CANVAS_ARROW_OPEN:
    gtk_plot_pc_draw_lines (pc, points, 3);
    break;
  case GTK_PLOT_CANVAS_ARROW_HOLLOW:
    set_color (canvas, canvas->background);
    gtk_plot_pc_draw_polygon (pc, TRUE, points, 3);
    set_color (canvas, line->line.color);
    gtk_plot_pc_draw_polygon (pc, FALSE, points, 3);
    break;
  default: // filled, and any number the application stored
    gtk_plot_pc_draw_polygon (pc, TRUE, points, 3);
    break;
  }
}

void
draw_line_child (GtkPlotCanvas *canvas, GtkPlotCanvasChild *child)
{
  const GtkPlotCanvasLine *line = static_cast<GtkPlotCanvasLine *> (child->data);
  if (!line)
    return;
  const int x1 = to_pixel (child->rx1, canvas->pixmap_width);
  const int y1 = to_pixel (child->ry1, canvas->pixmap_height);
  const int x2 = to_pixel (child->rx2, canvas->pixmap_width);
  const int y2 = to_pixel (child->ry2, canvas->pixmap_height);
  if (x1 == x2 && y1 == y2)
    return;
  const double width = line->line.line_width * canvas->magnification;
  // The line in its own style; a line of style none is not drawn at all.
  if (!apply_line (canvas, line->line, width))
    return;
  gtk_plot_pc_draw_line (canvas->pc, x1, y1, x2, y2);
  // Heads are always solid.
  gtk_plot_pc_set_lineattr (canvas->pc, gfloat (width), GDK_LINE_SOLID, GDK_CAP_NOT_LAST,
                            GDK_JOIN_MITER);
  if (line->arrow_mask & GTK_PLOT_CANVAS_ARROW_END)
    draw_arrow (canvas, line, x1, y1, x2, y2, true);
  if (line->arrow_mask & GTK_PLOT_CANVAS_ARROW_ORIGIN)
    draw_arrow (canvas, line, x1, y1, x2, y2, false);
}

void
draw_rectangle_child (GtkPlotCanvas *canvas, GtkPlotCanvasChild *child)
{
  const GtkPlotCanvasRectangle *rect = static_cast<GtkPlotCanvasRectangle *> (child->data);
  if (!rect)
    return;
  const GtkAllocation &a = child->allocation;
  GtkPlotPC *pc = canvas->pc;
  if (rect->filled) {
    set_color (canvas, rect->bg);
    gtk_plot_pc_draw_rectangle (pc, TRUE, a.x, a.y, a.width, a.height);
  }
  if (rect->border == GTK_PLOT_BORDER_NONE)
    return;
  if (!apply_line (canvas, rect->line, rect->line.line_width * canvas->magnification))
    return;
  gtk_plot_pc_draw_rectangle (pc, FALSE, a.x, a.y, a.width, a.height);
  if (rect->border == GTK_PLOT_BORDER_SHADOW) {
    int s = roundint (rect->shadow_width * canvas->magnification);
    gtk_plot_pc_draw_rectangle (pc, TRUE, a.x + s, a.y + a.height, a.width, s);
    gtk_plot_pc_draw_rectangle (pc, TRUE, a.x + a.width, a.y + s, s, a.height);
  }
}

void
draw_ellipse_child (GtkPlotCanvas *canvas, GtkPlotCanvasChild *child)
{
  const GtkPlotCanvasEllipse *ellipse = static_cast<GtkPlotCanvasEllipse *> (child->data);
  if (!ellipse)
    return;
  const GtkAllocation &a = child->allocation;
  if (ellipse->filled) {
    set_color (canvas, ellipse->bg);
    gtk_plot_pc_draw_ellipse (canvas->pc, TRUE, a.x, a.y, a.width, a.height);
  }
  if (apply_line (canvas, ellipse->line, ellipse->line.line_width * canvas->magnification))
    gtk_plot_pc_draw_ellipse (canvas->pc, FALSE, a.x, a.y, a.width, a.height);
}

void
draw_grid (GtkPlotCanvas *canvas)
{
  if (!apply_line (canvas, canvas->grid_line, canvas->grid_line.line_width))
    return;
  const int w = canvas->pixmap_width, h = canvas->pixmap_height;
  for (int x : grid_positions (canvas->grid_step, w))
    gtk_plot_pc_draw_line (canvas->pc, x, 0, x, h);
  for (int y : grid_positions (canvas->grid_step, h))
    gtk_plot_pc_draw_line (canvas->pc, 0, y, w, y);
}

// Plots paint through the canvas's painter at its magnification; each gets its own
// painter back after.
void
paint_plots (GtkPlotCanvas *canvas, GtkPlotPC *pc, bool screen)
{
  // Handlers of a dataset's "draw_data" may remove plots: walk a held copy.
  GList *plots = g_list_copy_deep (canvas->plots, [] (gconstpointer p, gpointer) {
    return g_object_ref (const_cast<gpointer> (p));
  }, nullptr);
  for (GList *l = plots; l; l = l->next) {
    GtkPlot *plot = GTK_PLOT (l->data);
    if (!g_list_find (canvas->plots, plot) || !plot->pc)
      continue;
    // An unrealized plot paints only for a painter that needs no window (export).
    if (screen && !gtk_widget_get_realized (GTK_WIDGET (plot)))
      continue;
    // Given before the painter is lent: the plot's own painters follow the pixmap, and a
    // lent cairo painter is not rebound in the middle of the page.
    gtk_plot_set_drawable (plot, canvas->pixmap);
    GtkPlotPC *own = plot->pc;
    // Lent with a reference of its own, which a plot destroyed while it paints drops.
    plot->pc = GTK_PLOT_PC (g_object_ref (pc));
    plot->magnification = canvas->magnification;
    // For a file, a plot that was never shown still paints its datasets.
    if (!screen)
      kv::plot::set_exporting (plot, true);
    kv::plot::paint (plot);
    if (!screen)
      kv::plot::set_exporting (plot, false);
    if (plot->pc == pc) {
      plot->pc = own;
      g_object_unref (pc);
      kv::plot::flush_changed (plot);
    } else if (own) {
      gtk_object_destroy (GTK_OBJECT (own));
      g_object_unref (own);
    }
  }
  g_list_free_full (plots, g_object_unref);
}

void
keep_under (GtkPlotCanvas *canvas)
{
  Private *p = priv (canvas);
  GtkWidget *widget = GTK_WIDGET (canvas);
  if (!p->under && widget->window)
    p->under = gdk_pixmap_new (canvas->pixmap, canvas->pixmap_width, canvas->pixmap_height, -1);
  if (!p->under)
    return;
  gdk_draw_drawable (p->under, widget->style->fg_gc[GTK_STATE_NORMAL], canvas->pixmap, 0, 0, 0,
                     0, -1, -1);
  p->under_valid = true;
}

// Draws the children in list order. A custom child's drawing may remove children:
// after a removal only records still on the list are drawn.
void
draw_children (GtkPlotCanvas *canvas, const Box *area)
{
  Private *p = priv (canvas);
  std::vector<GtkPlotCanvasChild *> children;
  for (GList *l = canvas->children; l; l = l->next)
    children.push_back (static_cast<GtkPlotCanvasChild *> (l->data));
  const unsigned generation = p->generation;
  for (GtkPlotCanvasChild *child : children) {
    if (p->generation != generation && !g_list_find (canvas->children, child))
      continue;
    if (area) {
      Box e = child_extent (canvas, child);
      if (e.x >= area->x + area->width || area->x >= e.x + e.width ||
          e.y >= area->y + area->height || area->y >= e.y + e.height)
        continue;
    }
    draw_child (canvas, child, false);
  }
}

void
flush_changed (GtkPlotCanvas *canvas)
{
  Private *p = priv (canvas);
  if (p->changed_pending && !p->painting && !p->emitting) {
    p->changed_pending = false;
    emit_changed (canvas);
  }
}

} // namespace

namespace kv::canvas {

void
place_text_child (GtkPlotCanvas *canvas, GtkPlotCanvasChild *child)
{
  const GtkPlotText *text = static_cast<GtkPlotText *> (child->data);
  if (child->type != GTK_PLOT_CANVAS_TEXT || !text)
    return;
  const int ax = to_pixel (text->x, canvas->pixmap_width);
  const int ay = to_pixel (text->y, canvas->pixmap_height);
  // Measured with the fonts the canvas draws it in.
  kv::CairoMeasureScope measure (canvas->pc && GTK_IS_PLOT_CAIRO (canvas->pc));
  gint x = 0, y = 0, w = 0, h = 0;
  gtk_plot_text_get_area (text->text, text->angle, text->justification,
                          text->font ? text->font : "Helvetica",
                          roundint (canvas->magnification * text->height), &x, &y, &w, &h);
  gtk_plot_canvas_get_position (canvas, ax + x, ay + y, &child->rx1, &child->ry1);
  gtk_plot_canvas_get_position (canvas, ax + x + w, ay + y + h, &child->rx2, &child->ry2);
}

void
draw_child (GtkPlotCanvas *canvas, GtkPlotCanvasChild *child, bool announce)
{
  GtkPlotPC *pc = canvas->pc;
  if (!pc || (on_screen (canvas, pc) && !canvas->pixmap))
    return;
  gtk_plot_pc_gsave (pc);
  child->allocation = allocation_of (child_box (canvas, child));
  switch (child->type) {
  case GTK_PLOT_CANVAS_TEXT:
    draw_text_child (canvas, child, announce);
    break;
  case GTK_PLOT_CANVAS_LINE:
    draw_line_child (canvas, child);
    break;
  case GTK_PLOT_CANVAS_RECTANGLE:
    draw_rectangle_child (canvas, child);
    break;
  case GTK_PLOT_CANVAS_ELLIPSE:
    draw_ellipse_child (canvas, child);
    break;
  default:
    if (child->draw)
      child->draw (canvas, child);
    break;
  }
  gtk_plot_pc_grestore (pc);
  if (pc == priv (canvas)->smooth)
    flush_smooth (canvas);
  if (announce)
    emit_changed (canvas);
}

Box
child_extent (GtkPlotCanvas *canvas, const GtkPlotCanvasChild *child)
{
  const double m = canvas->magnification;
  double margin = 2;
  auto widen = [&] (const GtkPlotLine &line) { margin += std::max (0.0, line.line_width * m) / 2 + 1; };
  switch (child->type) {
  case GTK_PLOT_CANVAS_TEXT:
    break;
  case GTK_PLOT_CANVAS_LINE:
    if (auto *l = static_cast<const GtkPlotCanvasLine *> (child->data)) {
      widen (l->line);
      margin += std::max (0.0, std::max (l->arrow_width * m / 2, l->arrow_length * m));
    }
    break;
  case GTK_PLOT_CANVAS_RECTANGLE:
    if (auto *r = static_cast<const GtkPlotCanvasRectangle *> (child->data)) {
      widen (r->line);
      margin += std::max (0.0, r->shadow_width * m);
    }
    break;
  case GTK_PLOT_CANVAS_ELLIPSE:
    if (auto *e = static_cast<const GtkPlotCanvasEllipse *> (child->data))
      widen (e->line);
    break;
  default:
    // An application's drawing may go anywhere.
    return {0, 0, canvas->pixmap_width, canvas->pixmap_height};
  }
  Box b = child_box (canvas, child);
  const int g = int (std::min (margin, double (max_pixels)));
  return {b.x - g, b.y - g, b.width + 2 * g, b.height + 2 * g};
}

void
paint_page (GtkPlotCanvas *canvas)
{
  Private *p = priv (canvas);
  GtkPlotPC *pc = canvas->pc;
  const bool screen = on_screen (canvas, pc);
  if (!pc || p->painting || (screen && !canvas->pixmap))
    return;
  // A handler may destroy the canvas while it paints: both stay alive until the end.
  g_object_ref (canvas);
  g_object_ref (pc);
  ++p->painting;
  // Texts are laid out with the fonts of the painter that draws them.
  kv::CairoMeasureScope measure (GTK_IS_PLOT_CAIRO (pc));
  gtk_plot_pc_gsave (pc);
  set_color (canvas, canvas->background);
  gtk_plot_pc_draw_rectangle (pc, TRUE, 0, 0, canvas->pixmap_width, canvas->pixmap_height);
  // The grid is a layout aid on screen; it never reaches a file.
  if (screen && canvas->show_grid)
    draw_grid (canvas);
  paint_plots (canvas, pc, screen);
  if (screen && canvas->pixmap) {
    flush_smooth (canvas);
    keep_under (canvas);
  }
  draw_children (canvas, nullptr);
  gtk_plot_pc_grestore (pc);
  --p->painting;
  if (screen) {
    flush_smooth (canvas);
    p->needs_paint = false;
  }
  g_object_unref (pc);
  flush_changed (canvas);
  g_object_unref (canvas);
}

void
repaint_area (GtkPlotCanvas *canvas, const Box &area)
{
  Private *p = priv (canvas);
  GtkWidget *widget = GTK_WIDGET (canvas);
  GdkRectangle page = {0, 0, canvas->pixmap_width, canvas->pixmap_height};
  GdkRectangle r = {area.x, area.y, area.width, area.height};
  if (!on_screen (canvas, canvas->pc) || !canvas->pixmap || !p->under_valid ||
      p->painting || !widget->window) {
    gtk_plot_canvas_paint (canvas);
    gtk_plot_canvas_refresh (canvas);
    return;
  }
  if (!gdk_rectangle_intersect (&r, &page, &r))
    return;
  if (!p->scratch)
    p->scratch = gdk_pixmap_new (canvas->pixmap, canvas->pixmap_width, canvas->pixmap_height, -1);
  GdkGC *gc = widget->style->fg_gc[GTK_STATE_NORMAL];
  gdk_draw_drawable (p->scratch, gc, p->under, r.x, r.y, r.x, r.y, r.width, r.height);

  // The children are drawn whole into the scratch pixmap, which stands in for the page
  // (custom drawings that use canvas->pixmap go there too); only the area is copied back.
  g_object_ref (canvas);
  GtkPlotPC *pc = GTK_PLOT_PC (g_object_ref (canvas->pc));
  // The screen or the smooth painter, whichever the canvas holds, draws into the scratch.
  auto point_at = [canvas, pc] (GdkDrawable *drawable) {
    if (GTK_IS_PLOT_GDK (pc))
      gtk_plot_gdk_set_drawable (GTK_PLOT_GDK (pc), drawable);
    else
      bind_smooth (canvas, drawable);
  };
  p->swapped_page = canvas->pixmap;
  canvas->pixmap = p->scratch;
  point_at (p->scratch);
  ++p->painting;
  {
    kv::CairoMeasureScope measure (GTK_IS_PLOT_CAIRO (pc));
    gtk_plot_pc_gsave (pc);
    Box clip = {r.x, r.y, r.width, r.height};
    draw_children (canvas, &clip);
    gtk_plot_pc_grestore (pc);
  }
  --p->painting;
  flush_smooth (canvas);
  // Nothing to put back when the pixmap was released meanwhile (destroyed, unrealized).
  if (p->swapped_page) {
    canvas->pixmap = p->swapped_page;
    p->swapped_page = nullptr;
    point_at (canvas->pixmap);
    gdk_draw_drawable (canvas->pixmap, gc, p->scratch, r.x, r.y, r.x, r.y, r.width, r.height);
    if (widget->window)
      gdk_draw_drawable (widget->window, gc, canvas->pixmap, r.x, r.y, r.x, r.y, r.width,
                         r.height);
  }
  g_object_unref (pc);
  flush_changed (canvas);
  g_object_unref (canvas);
}

} // namespace kv::canvas

extern "C" {

void
gtk_plot_canvas_paint (GtkPlotCanvas *canvas)
{
  kv_return_if_fail (canvas != NULL);
  kv_return_if_fail (GTK_IS_PLOT_CANVAS (canvas));
  if (gtk_widget_get_realized (GTK_WIDGET (canvas)) && !canvas->pixmap)
    return;
  paint_page (canvas);
}

} // extern "C"
