// The plot widget: a linear and a logarithmic axis, grids, marked-up titles, a legend
// frame and free texts, painted through a backing pixmap.
#include "demopage.h"
#include "plothost.h"

namespace {

GtkWidget *
build ()
{
  GtkWidget *box = gtk_vbox_new (FALSE, 4);
  gtk_container_set_border_width (GTK_CONTAINER (box), 8);
  GtkWidget *note = gtk_label_new ("GtkPlot: linear x axis, logarithmic y axis, major and minor "
                                   "grids, marked-up titles, a legend frame and free texts.");
  gtk_misc_set_alignment (GTK_MISC (note), 0, 0.5);
  gtk_box_pack_start (GTK_BOX (box), note, FALSE, FALSE, 0);

  GtkWidget *widget = gtk_plot_new (nullptr);
  GtkPlot *plot = GTK_PLOT (widget);
  gtk_widget_set_size_request (widget, 600, 460);
  demo::host_plot (widget);
  gtk_box_pack_start (GTK_BOX (box), widget, TRUE, TRUE, 0);

  gtk_plot_move_resize (plot, 0.14, 0.12, 0.7, 0.68);
  gtk_plot_set_range (plot, 0, 50, 1e-2, 1e4);
  gtk_plot_set_yscale (plot, GTK_PLOT_SCALE_LOG10);
  gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_X, 10, 4);
  gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_Y, 1, 8);
  gtk_plot_grids_set_visible (plot, TRUE, TRUE, TRUE, FALSE);
  GdkColor grid = {0, 0x9000, 0x9000, 0xb000};
  GdkColor fine = {0, 0xc800, 0xc800, 0xd800};
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &grid, FALSE, TRUE);
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &fine, FALSE, TRUE);
  gtk_plot_major_vgrid_set_attributes (plot, GTK_PLOT_LINE_SOLID, 0, &grid);
  gtk_plot_minor_vgrid_set_attributes (plot, GTK_PLOT_LINE_DOTTED, 0, &fine);
  gtk_plot_major_hgrid_set_attributes (plot, GTK_PLOT_LINE_DASHED, 0, &grid);
  GdkColor ivory = {0, 0xffff, 0xfff8, 0xe8e8};
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &ivory, FALSE, TRUE);
  gtk_plot_set_background (plot, &ivory);

  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_BOTTOM, "Time \\it\\N (s)");
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_LEFT, "Count rate N\\s\\8g\\N (s\\S-1\\N)");
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_TOP, "\\BDecay of a source\\N, A(t) = A\\s0\\N e\\S-\\8l\\N\\St");
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_RIGHT, "log\\s10\\N scale");
  gtk_plot_axis_set_labels_numbers (plot, GTK_PLOT_AXIS_LEFT, GTK_PLOT_LABEL_POW, 0);
  gtk_plot_axis_set_labels_numbers (plot, GTK_PLOT_AXIS_RIGHT, GTK_PLOT_LABEL_EXP, 0);
  gtk_plot_axis_set_labels_numbers (plot, GTK_PLOT_AXIS_BOTTOM, GTK_PLOT_LABEL_FLOAT, 0);
  gtk_plot_axis_show_labels (plot, GTK_PLOT_AXIS_TOP, 0);
  gtk_plot_axis_set_labels_suffix (plot, GTK_PLOT_AXIS_BOTTOM, " s");
  gtk_plot_axis_show_ticks (plot, GTK_PLOT_AXIS_BOTTOM, GTK_PLOT_TICKS_IN | GTK_PLOT_TICKS_OUT,
                            GTK_PLOT_TICKS_IN);
  gtk_plot_axis_show_ticks (plot, GTK_PLOT_AXIS_LEFT, GTK_PLOT_TICKS_IN | GTK_PLOT_TICKS_OUT,
                            GTK_PLOT_TICKS_IN);

  GdkColor navy = {0, 0x1000, 0x2000, 0x8000};
  GdkColor paper = {0, 0xffff, 0xffff, 0xffff};
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &navy, FALSE, TRUE);
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &paper, FALSE, TRUE);
  gtk_plot_legends_move (plot, 0.62, 0.06);
  gtk_plot_set_legends_border (plot, GTK_PLOT_BORDER_SHADOW, 4);
  gtk_plot_legends_set_attributes (plot, "Helvetica", 12, &navy, &paper);

  gtk_plot_put_text (plot, 0.30, 0.30, "Times-Italic", 16, 0, &navy, nullptr, TRUE,
                     GTK_JUSTIFY_LEFT, "t\\s1/2\\N = 5.3 a");
  gtk_plot_put_text (plot, 0.30, 0.37, "Helvetica", 12, 0, nullptr, &paper, FALSE,
                     GTK_JUSTIFY_LEFT, "\\8l\\N = ln 2 / t\\s1/2");
  gtk_plot_put_text (plot, 0.80, 0.62, "Courier-Bold", 12, 90, nullptr, nullptr, TRUE,
                     GTK_JUSTIFY_CENTER, "free text at 90\\x176");

  g_object_set_data (G_OBJECT (box), "plot", plot);
  return box;
}

std::vector<std::string>
export_files (GtkWidget *page, const std::string &dir)
{
  GtkPlot *plot = GTK_PLOT (g_object_get_data (G_OBJECT (page), "plot"));
  std::vector<std::string> written;
  std::string ps = dir + "/plot.ps";
  std::string eps = dir + "/plot.eps";
  if (gtk_plot_export_ps (plot, ps.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE,
                          GTK_PLOT_PAGE_LETTER))
    written.push_back (ps);
  if (gtk_plot_export_ps_with_size (plot, eps.c_str (), GTK_PLOT_ORIENT_PORTRAIT, TRUE,
                                    GTK_PLOT_UNIT_INCHES, 6, 4))
    written.push_back (eps);
  return written;
}

const DemoRegistrar registrar ({"plot", "Plot", 30, build, export_files});

} // namespace
