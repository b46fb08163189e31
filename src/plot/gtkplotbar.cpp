// GtkPlotBar: each point of the dataset drawn as a bar from the axis base to its value,
// clipped to the plot area. Everything but the point and its legend entry is the dataset's.
#include <korvane/gtkplotbar.h>

#include <korvane/gtkplot3d.h>

#include "frame/kvframe.h"
#include "plot/plotbbfdraw.h"
#include "plot/plotscale.h"

#include <algorithm>
#include <cmath>

namespace {

gpointer parent_class;

// How far beyond the clip a bar's corners may lie: its outline stays outside.
double
outline_margin (const GtkPlotData *data)
{
  double w = data->symbol.border.line_width;
  // A width of 3 gives a margin of 5, and 5000 is capped to give 1002. The finite test comes first
  // because clamp would pass NaN through, and NaN would then spoil the window computed from it.
  return (std::isfinite (w) ? std::clamp (w, 0.0, 1000.0) : 0.0) + 2.0;
}

// Works out the bar's rectangle from x and y alone, ignoring the other point values, and draws
// nothing on 3D plots or when bar_rect reports no rectangle.
void
bar_draw_symbol (GtkPlotData *dataset, gdouble x, gdouble y, gdouble, gdouble, gdouble, gdouble,
                 gdouble, gdouble)
{
  kv_return_if_fail (GTK_IS_PLOT_BAR (dataset));
  kv_return_if_fail (dataset->plot != NULL);
  GtkPlot *plot = dataset->plot;
  if (GTK_IS_PLOT3D (plot))
    return;
  GtkPlotBar *bar = GTK_PLOT_BAR (dataset);
  kv::plot::PixelRect rect;
  if (!kv::plot::bar_rect (kv::plot::raw_int (bar->orientation), x, y, bar->width, plot->xmin,
                           plot->ymin, kv::plot::PlotPixel (plot), &rect))
    return;
  GtkAllocation area = gtk_plot_get_internal_allocation (plot);
  double margin = outline_margin (dataset);
  kv::plot::PixelRect window;
  // Grows the plot area by the margin on all four sides: x = 50 and width 200 with a margin of 5
  // become 45 and 210.
  window.x = area.x - margin;
  window.y = area.y - margin;
  window.width = area.width + 2 * margin;
  window.height = area.height + 2 * margin;
  GdkRectangle clip = {area.x, area.y, area.width, area.height};
  gtk_plot_pc_clip (plot->pc, &clip);
  // Clamping limits the coordinates of very long bars handed to the painter. Edges moved by it
  // land in the margin, outside the clip, so a cut bar shows no false outline at the plot's
  // border.
  kv::plot::draw_mark_rect (dataset, kv::plot::clamp_rect (rect, window));
  // Removes the clip again so that it does not affect whatever is drawn next.
  gtk_plot_pc_clip (plot->pc, nullptr);
}

void
bar_draw_legend (GtkPlotData *data, gint x, gint y)
{
  kv_return_if_fail (GTK_IS_PLOT_BAR (data));
  KV_CHECK_PLOT_OF (data);
  kv::plot::draw_rect_legend (data, x, y);
}

// Overrides how a point and its legend entry are drawn, and inherits the rest from the dataset
// class.
void
gtk_plot_bar_class_init (GtkPlotBarClass *klass)
{
  parent_class = gtk_type_class (gtk_plot_data_get_type ());
  GtkPlotDataClass *data_class = GTK_PLOT_DATA_CLASS (klass);
  data_class->draw_symbol = bar_draw_symbol;
  data_class->draw_legend = bar_draw_legend;
}

void
gtk_plot_bar_init (GtkPlotBar *bar)
{
  // Shared with the box dataset, and run before the bar's own fields are set.
  kv::plot::set_mark_rect_defaults (GTK_PLOT_DATA (bar));
  bar->orientation = GTK_ORIENTATION_VERTICAL;
  bar->width = 0.05;
}

} // namespace

GtkType
gtk_plot_bar_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_plot_bar_class_init, gtk_plot_bar_init> (gtk_plot_data_get_type (),
                                                                         "GtkPlotBar");
  return type;
}

GtkWidget *
gtk_plot_bar_new (GtkOrientation orientation)
{
  GtkWidget *bar = GTK_WIDGET (gtk_type_new (gtk_plot_bar_get_type ()));
  // Refused orientations leave the new dataset vertical.
  kv_return_val_if_fail (kv::plot::known_orientation (orientation), bar);
  gtk_plot_bar_construct (GTK_PLOT_BAR (bar), orientation);
  return bar;
}

void
gtk_plot_bar_construct (GtkPlotBar *bar, GtkOrientation orientation)
{
  kv_return_if_fail (GTK_IS_PLOT_BAR (bar));
  kv_return_if_fail (kv::plot::known_orientation (orientation));
  bar->orientation = orientation;
}

// Zero is accepted. Negative widths and NaN, for which the comparison is false, leave the old
// width in place without a warning. No change is signalled, so the new width shows at the next
// redraw.
void
gtk_plot_bar_set_width (GtkPlotBar *bar, gdouble width)
{
  kv_return_if_fail (GTK_IS_PLOT_BAR (bar));
  if (width >= 0)
    bar->width = width;
}

gdouble
gtk_plot_bar_get_width (GtkPlotBar *bar)
{
  kv_return_val_if_fail (GTK_IS_PLOT_BAR (bar), 0.0);
  return bar->width;
}
