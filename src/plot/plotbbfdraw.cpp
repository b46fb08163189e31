/*
 * Draws the rectangles and legend entries of datasets through the plot's drawing context, and
 * converts their data points to pixels. A legend entry is measured first, since the text's ascent
 * and descent place the text and set the height of the sample, which goes through the same routine
 * as the marks themselves.
 */
#include "plot/plotbbfdraw.h"

#include <korvane/gtkplottext.h>

#include "plot/gtkplotinternal.h"

#include <cmath>

namespace kv::plot {


// The class's function is looked up once here and reused for each point, so a plot class that
// overrides it is respected.
PlotPixel::PlotPixel (GtkPlot *p)
  : plot (p), get_pixel (GTK_PLOT_CLASS (GTK_OBJECT_GET_CLASS (p))->get_pixel)
{
}

GtkPlotPCPoint
PlotPixel::operator() (double x, double y) const
{
  GtkPlotPCPoint p{NAN, NAN};
  // Both coordinates must be finite before the class is asked; otherwise both results stay NaN.
  if (std::isfinite (x) && std::isfinite (y))
    get_pixel (plot, x, y, &p.x, &p.y);
  return p;
}

void
draw_mark_rect (GtkPlotData *data, const PixelRect &r)
{
  GtkPlotPC *pc = data->plot->pc;
  int style = raw_int (data->symbol.symbol_style);
  if (style == GTK_PLOT_SYMBOL_OPAQUE) {
    gtk_plot_pc_set_color (pc, &data->plot->background);
    gtk_plot_pc_draw_rectangle (pc, TRUE, r.x, r.y, r.width, r.height);
  }
  // The outline comes after the opaque fill and before the filled one only as a setting; it is
  // drawn last, so no fill covers it. Other styles get the outline alone.
  gtk_plot_pc_set_lineattr (pc, data->symbol.border.line_width, GDK_LINE_SOLID, GDK_CAP_NOT_LAST,
                            GDK_JOIN_MITER);
  if (style == GTK_PLOT_SYMBOL_FILLED) {
    gtk_plot_pc_set_color (pc, &data->symbol.color);
    gtk_plot_pc_draw_rectangle (pc, TRUE, r.x, r.y, r.width, r.height);
  }
  gtk_plot_pc_set_color (pc, &data->symbol.border.color);
  gtk_plot_pc_draw_rectangle (pc, FALSE, r.x, r.y, r.width, r.height);
}

namespace {

GtkPlotText
legend_attr (GtkPlotData *data)
{
  // A shallow copy: its strings still belong to the plot and the dataset, so it must not be freed
  // or outlive them. A null legend becomes an empty text.
  GtkPlotText text = data->plot->legends_attr;
  text.text = const_cast<gchar *> (data->legend ? data->legend : "");
  return text;
}

} // namespace

LegendText
legend_text (GtkPlotData *data)
{
  GtkPlot *plot = data->plot;
  GtkPlotText text = legend_attr (data);
  gint width = 0, height = 0;
  LegendText out;
  gtk_plot_text_get_size (text.text, text.angle, text.font,
                          roundint (plot->magnification * text.height), &width, &height,
                          &out.ascent, &out.descent);
  return out;
}

void
draw_legend_text (GtkPlotData *data, int x, int y)
{
  draw_text_at (data->plot, legend_attr (data), x, y);
}

void
set_mark_rect_defaults (GtkPlotData *data)
{
  GdkColormap *map = gdk_colormap_get_system ();
  GdkColor black, white;
  gdk_color_black (map, &black);
  gdk_color_white (map, &white);
  data->symbol.symbol_style = GTK_PLOT_SYMBOL_FILLED;
  data->symbol.color = white;
  data->line = {GTK_PLOT_LINE_SOLID, 1.0f, black};
}

void
draw_rect_legend (GtkPlotData *data, int x, int y)
{
  GtkPlot *plot = data->plot;
  double m = plot->magnification;
  LegendText text = legend_text (data);
  // With magnification 2 and a line width of 30, the text starts 68 pixels in, 8 past the 60-pixel
  // sample.
  draw_legend_text (data, x + roundint (m * (plot->legends_line_width + 4.0)), y + text.ascent);
  PixelRect sample;
  sample.x = x;
  sample.y = y;
  sample.width = roundint (m * plot->legends_line_width);
  sample.height = double (text.ascent) + text.descent;
  draw_mark_rect (data, sample);
  // The entry's size makes room for the gradient legend: it is drawn there.
  draw_gradient_legend_below (data, x, y);
}

} // namespace kv::plot
