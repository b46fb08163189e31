// GtkPlotFlux: each point of the dataset drawn as the arrow of its vector, centred on the
// point, with the dataset's symbol at the point. In a 3-D plot the vector has a z part.
#include <korvane/gtkplotflux.h>

#include <korvane/gtkplot3d.h>

#include "frame/kvframe.h"
#include "plot/plotbbfdraw.h"
#include "plot/plotscale.h"

#include <cmath>

namespace {

using kv::plot::roundint;

gpointer parent_class;

// The arrow from s to t in the symbol's colour and border width, its head by the style.
void
draw_arrow (GtkPlotFlux *flux, GtkPlotPCPoint s, GtkPlotPCPoint t)
{
  GtkPlotData *data = GTK_PLOT_DATA (flux);
  GtkPlot *plot = data->plot;
  GtkPlotPC *pc = plot->pc;
  double m = plot->magnification;
  float lw = data->symbol.border.line_width;
  kv::plot::ArrowShape arrow;
  if (!kv::plot::arrow_shape (s, t, lw, flux->arrow_length * m, flux->arrow_width * m, &arrow))
    return;
  gtk_plot_pc_set_color (pc, &data->symbol.color);
  gtk_plot_pc_set_lineattr (pc, lw, GDK_LINE_SOLID, GDK_CAP_NOT_LAST, GDK_JOIN_MITER);
  gtk_plot_pc_draw_line (pc, arrow.shaft[0].x, arrow.shaft[0].y, arrow.shaft[1].x, arrow.shaft[1].y);
  switch (kv::plot::raw_int (flux->arrow_style)) {
  case GTK_PLOT_SYMBOL_EMPTY:
    gtk_plot_pc_draw_lines (pc, arrow.head, 3);
    break;
  case GTK_PLOT_SYMBOL_FILLED:
    gtk_plot_pc_draw_polygon (pc, TRUE, arrow.head, 3);
    break;
  case GTK_PLOT_SYMBOL_OPAQUE:
    gtk_plot_pc_set_color (pc, &plot->background);
    gtk_plot_pc_draw_polygon (pc, TRUE, arrow.head, 3);
    gtk_plot_pc_set_color (pc, &data->symbol.color);
    gtk_plot_pc_draw_polygon (pc, FALSE, arrow.head, 3);
    break;
  default:
    break; // no head
  }
}

// The 3-D plot's pixel of a point; NaN where a value is missing.
GtkPlotPCPoint
pixel3d (GtkPlot3D *plot, double x, double y, double z)
{
  GtkPlotPCPoint p{NAN, NAN};
  if (std::isfinite (x) && std::isfinite (y) && std::isfinite (z))
    gtk_plot3d_get_pixel (plot, x, y, z, &p.x, &p.y, nullptr);
  return p;
}

void
flux_draw_symbol (GtkPlotData *dataset, gdouble x, gdouble y, gdouble z, gdouble, gdouble dx,
                  gdouble dy, gdouble dz, gdouble)
{
  kv_return_if_fail (GTK_IS_PLOT_FLUX(dataset));
  KV_CHECK_PLOT_OF (dataset);
  GtkPlot *plot = dataset->plot;
  GtkPlotPCPoint s, t;
  if (GTK_IS_PLOT3D (plot)) {
    s = pixel3d (GTK_PLOT3D (plot), x, y, z);
    t = pixel3d (GTK_PLOT3D (plot), x + dx, y + dy, z + dz);
  } else {
    kv::plot::PlotPixel pixel (plot);
    s = pixel (x, y);
    t = pixel (x + dx, y + dy);
  }
  if (!kv::plot::finite_pixel (s))
    return;
  draw_arrow (GTK_PLOT_FLUX (dataset), s, t);
  gtk_plot_data_draw_symbol (dataset, s.x, s.y);
}

void
flux_draw_legend (GtkPlotData *data, gint x, gint y)
{
  kv_return_if_fail (GTK_IS_PLOT_FLUX (data));
  KV_CHECK_PLOT_OF (data);
  GtkPlot *plot = data->plot;
  double m = plot->magnification;
  kv::plot::LegendText text = kv::plot::legend_text (data);
  // Unlike the bar's, the 4 pixels before the text are not magnified.
  kv::plot::draw_legend_text (data, x + roundint (m * plot->legends_line_width + 4), y + text.ascent);
  double xs = x + roundint (0.5 * m * plot->legends_line_width);
  double ym = y + (text.ascent + text.descent) / 2;
  draw_arrow (GTK_PLOT_FLUX (data), {xs, ym}, {xs + roundint (m * plot->legends_line_width), ym});
  gtk_plot_data_draw_symbol (data, xs, ym);
  // The entry's size makes room for the gradient legend: it is drawn there.
  kv::plot::draw_gradient_legend_below (data, x, y);
}

void
gtk_plot_flux_class_init (GtkPlotFluxClass *klass)
{
  parent_class = gtk_type_class (gtk_plot_data_get_type ());
  GtkPlotDataClass *data_class = GTK_PLOT_DATA_CLASS (klass);
  data_class->draw_symbol = flux_draw_symbol;
  data_class->draw_legend = flux_draw_legend;
}

void
gtk_plot_flux_init (GtkPlotFlux *flux)
{
  GtkPlotData *data = GTK_PLOT_DATA (flux);
  GdkColor black;
  gdk_color_black (gdk_colormap_get_system (), &black);
  data->symbol.symbol_style = GTK_PLOT_SYMBOL_EMPTY;
  data->symbol.color = black;
  data->line = {GTK_PLOT_LINE_SOLID, 1.0f, black};
  flux->arrow_length = 8;
  flux->arrow_width = 8;
  flux->arrow_style = GTK_PLOT_SYMBOL_FILLED;
}

} // namespace

GtkType
gtk_plot_flux_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_plot_flux_class_init, gtk_plot_flux_init> (
        gtk_plot_data_get_type (), "GtkPlotFlux");
  return type;
}

GtkWidget *
gtk_plot_flux_new (void)
{
  return GTK_WIDGET (gtk_type_new (gtk_plot_flux_get_type ()));
}

void
gtk_plot_flux_set_arrow (GtkPlotFlux *flux, gint arrow_length, gint arrow_width, gint arrow_style)
{
  kv_return_if_fail (GTK_IS_PLOT_FLUX (flux));
  flux->arrow_length = arrow_length;
  flux->arrow_width = arrow_width;
  // Any style but the three draws no head: the value is kept as given.
  kv::plot::store_raw_int (&flux->arrow_style, arrow_style);
}

void
gtk_plot_flux_get_arrow (GtkPlotFlux *flux, gint *arrow_length, gint *arrow_width,
                         gint *arrow_style)
{
  kv_return_if_fail (GTK_IS_PLOT_FLUX (flux));
  if (arrow_length)
    *arrow_length = flux->arrow_length;
  if (arrow_width)
    *arrow_width = flux->arrow_width;
  if (arrow_style)
    *arrow_style = kv::plot::raw_int (flux->arrow_style);
}
