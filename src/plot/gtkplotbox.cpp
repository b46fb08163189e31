// GtkPlotBox: each point of the dataset drawn as a box of length z centred on it, with
// whiskers reaching dz beyond both ends when the dataset shows its z error bars.
#include <korvane/gtkplotbox.h>

#include <korvane/gtkplot3d.h>

#include "frame/kvframe.h"
#include "plot/plotbbfdraw.h"
#include "plot/plotscale.h"

namespace {

using kv::plot::roundint;

gpointer parent_class;

// Boxes are not clipped: their corners are only kept where painters can carry them.
kv::plot::PixelRect
device_window ()
{
  kv::plot::PixelRect w;
  w.x = w.y = -16383;
  w.width = w.height = 2 * 16383;
  return w;
}

void
box_draw_symbol (GtkPlotData *dataset, gdouble x, gdouble y, gdouble z, gdouble, gdouble, gdouble,
                 gdouble dz, gdouble)
{
  kv_return_if_fail (GTK_IS_PLOT_BOX(dataset));
  kv_return_if_fail (dataset->plot != NULL);
  GtkPlot *plot = dataset->plot;
  if (!(x >= plot->xmin && x <= plot->xmax) || GTK_IS_PLOT3D (plot))
    return;
  double m = plot->magnification;
  int s = roundint (m * dataset->symbol.size);
  int r = roundint (m * dataset->symbol.size * 0.5);
  kv::plot::BoxShape shape;
  if (!kv::plot::box_shape (kv::plot::raw_int (GTK_PLOT_BOX (dataset)->orientation), x, y, z, dz,
                            dataset->show_zerrbars, s, r, kv::plot::PlotPixel (plot), &shape))
    return;
  // The whiskers in the outline's colour and width: left to whatever the painter last
  // drew with, the first box's whiskers would take the background's colour.
  if (shape.whiskers) {
    gtk_plot_pc_set_color (plot->pc, &dataset->symbol.border.color);
    gtk_plot_pc_set_lineattr (plot->pc, dataset->symbol.border.line_width, GDK_LINE_SOLID,
                              GDK_CAP_NOT_LAST, GDK_JOIN_MITER);
    gtk_plot_pc_draw_lines (plot->pc, shape.whisker, 6);
  }
  kv::plot::draw_mark_rect (dataset, kv::plot::clamp_rect (shape.rect, device_window ()));
}

void
box_draw_legend (GtkPlotData *data, gint x, gint y)
{
  kv_return_if_fail (GTK_IS_PLOT_BOX (data));
  KV_CHECK_PLOT_OF (data);
  kv::plot::draw_rect_legend (data, x, y);
}

void
gtk_plot_box_class_init (GtkPlotBoxClass *klass)
{
  parent_class = gtk_type_class (gtk_plot_data_get_type ());
  GtkPlotDataClass *data_class = GTK_PLOT_DATA_CLASS (klass);
  data_class->draw_symbol = box_draw_symbol;
  data_class->draw_legend = box_draw_legend;
}

void
gtk_plot_box_init (GtkPlotBox *box)
{
  kv::plot::set_mark_rect_defaults (GTK_PLOT_DATA (box));
  box->orientation = GTK_ORIENTATION_VERTICAL;
}

} // namespace

GtkType
gtk_plot_box_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_plot_box_class_init, gtk_plot_box_init> (gtk_plot_data_get_type (),
                                                                         "GtkPlotBox");
  return type;
}

GtkWidget *
gtk_plot_box_new (GtkOrientation orientation)
{
  GtkWidget *box = GTK_WIDGET (gtk_type_new (gtk_plot_box_get_type ()));
  // Refused orientations leave the new dataset vertical.
  kv_return_val_if_fail (kv::plot::known_orientation (orientation), box);
  gtk_plot_box_construct (GTK_PLOT_BOX (box), orientation);
  return box;
}

void
gtk_plot_box_construct (GtkPlotBox *box, GtkOrientation orientation)
{
  kv_return_if_fail (GTK_IS_PLOT_BOX (box));
  kv_return_if_fail (kv::plot::known_orientation (orientation));
  box->orientation = orientation;
}
