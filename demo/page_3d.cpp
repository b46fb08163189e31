// The 3-D plot: a shaded function surface in its box, three buttons that turn it about x,
// y and z, and a print button that writes the view to demo3d.ps.
#include "demopage.h"
#include "plothost.h"

#include <cmath>
#include <string>

namespace {

// A damped ripple: z = cos(r) e^(-r/4) over r = |(x, y)|.
gdouble
ripple (GtkPlot *, GtkPlotData *, gdouble x, gdouble y, gboolean *error)
{
  *error = FALSE;
  // The formula is finite for every x and y, so no point is ever flagged as an error. At the
  // origin r = 0 gives 1; at (3, 4), r = 5 gives about 0.28 * 0.29 = 0.08.
  double r = std::hypot (x, y);
  return std::cos (r) * std::exp (-r / 4);
}

// One handler serves all three buttons and tells them apart by the first letter of their "axis"
// string, so a button must carry that string before it can be clicked. Anything but x or y turns
// about z.
void
turn (GtkButton *button, gpointer plot)
{
  const char *axis = (const char *) g_object_get_data (G_OBJECT (button), "axis");
  GtkPlot3D *p3 = GTK_PLOT3D (plot);
  if (axis[0] == 'x')
    gtk_plot3d_rotate_x (p3, 10);
  else if (axis[0] == 'y')
    gtk_plot3d_rotate_y (p3, 10);
  else
    gtk_plot3d_rotate_z (p3, 10);
  gtk_widget_queue_draw (GTK_WIDGET (plot));
}

// The file name is relative, so the output lands in the working directory; export_files takes its
// directory from the caller instead. A failure is only reported on stderr.
void
print (GtkButton *, gpointer plot)
{
  if (!gtk_plot_export_ps (GTK_PLOT (plot), "demo3d.ps", GTK_PLOT_ORIENT_PORTRAIT, FALSE,
                           GTK_PLOT_PAGE_LETTER))
    g_printerr ("demo3d.ps could not be written\n");
}

GtkWidget *
build ()
{
  GtkWidget *widget = gtk_plot3d_new_with_size (nullptr, 0.7, 0.7);
  GtkPlot *plot = GTK_PLOT (widget);
  GtkPlot3D *p3 = GTK_PLOT3D (widget);
  GtkWidget *page = demo::plot_page ("GtkPlot3D with a GtkPlotSurface: z = cos(r) e^(-r/4), "
                                     "sampled every 0.25, lit from above; turn it with the buttons.",
                                     widget, 620, 520, GTK_PLOT_ORIENT_PORTRAIT, "demo3d");
  gtk_plot_move (plot, 0.15, 0.13);
  gtk_plot_set_range (plot, -6, 6, -6, 6);
  // The ripple fits with room to spare: it peaks at 1 in the centre and dips to about -0.47 near r
  // = 2.9.
  gtk_plot3d_set_zrange (p3, -1, 1);
  gtk_plot3d_axis_set_ticks (p3, GTK_PLOT_AXIS_X, 2, 1);
  gtk_plot3d_axis_set_ticks (p3, GTK_PLOT_AXIS_Y, 2, 1);
  gtk_plot3d_axis_set_ticks (p3, GTK_PLOT_AXIS_Z, 0.5, 1);
  // No decimals are needed here, as x and y have ticks 2 apart; z, with ticks at 0.5, is not given
  // this format.
  gtk_plot_axis_set_labels_numbers (plot, GTK_PLOT_AXIS_BOTTOM, GTK_PLOT_LABEL_FLOAT, 0);
  gtk_plot_axis_set_labels_numbers (plot, GTK_PLOT_AXIS_LEFT, GTK_PLOT_LABEL_FLOAT, 0);
  // The 2-D axis names stand in for the 3-D ones: bottom is x, left is y, top is z.
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_BOTTOM, "x");
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_LEFT, "y");
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_TOP, "z");
  gtk_plot3d_major_grids_set_visible (p3, TRUE, TRUE, TRUE);
  gtk_plot_legends_move (plot, 0.8, 0.0);

  GtkPlotSurface *surface = GTK_PLOT_SURFACE (gtk_plot_surface_new_function (ripple));
  // Over -6 to 6 a step of 0.25 makes 48 intervals each way; halving both steps would quadruple
  // the evaluations of ripple.
  gtk_plot_surface_set_xstep (surface, 0.25);
  gtk_plot_surface_set_ystep (surface, 0.25);
  GdkColor teal = demo::colour (0x1000, 0x8000, 0xa000);
  gtk_plot_surface_set_color (surface, &teal);
  GdkColor mesh = demo::colour (0x2000, 0x3000, 0x3000);
  gtk_plot_surface_set_grid_foreground (surface, &mesh);
  gtk_plot_surface_set_light (surface, 0.3, 0.2, 1);
  gtk_plot_surface_set_ambient (surface, 0.15);
  gtk_plot_data_set_legend (GTK_PLOT_DATA (surface), "cos(r) e\\S-r/4");
  gtk_widget_show (GTK_WIDGET (surface));
  gtk_plot_add_data (plot, GTK_PLOT_DATA (surface));

  GtkWidget *buttons = gtk_hbox_new (FALSE, 6);
  for (const char *axis : {"x", "y", "z"}) {
    std::string text = std::string ("Rotate about ") + axis;
    GtkWidget *button = gtk_button_new_with_label (text.c_str ());
    // Only the pointer is stored, which is enough because the string literals outlive the buttons.
    g_object_set_data (G_OBJECT (button), "axis", (gpointer) axis);
    g_signal_connect (button, "clicked", G_CALLBACK (turn), plot);
    gtk_box_pack_start (GTK_BOX (buttons), button, FALSE, FALSE, 0);
  }
  GtkWidget *printer = gtk_button_new_with_label ("Print to demo3d.ps");
  g_signal_connect (printer, "clicked", G_CALLBACK (print), plot);
  gtk_box_pack_end (GTK_BOX (buttons), printer, FALSE, FALSE, 0);
  gtk_box_pack_start (GTK_BOX (page), buttons, FALSE, FALSE, 0);
  return page;
}

std::vector<std::string>
export_files (GtkWidget *page, const std::string &dir)
{
  std::vector<std::string> written;
  demo::export_letter (page, dir, "demo3d.ps", GTK_PLOT_ORIENT_PORTRAIT, written);
  return written;
}

// Constructed during static initialization, before main runs. The DemoPage is a temporary, so the
// registrar has to copy it.
const DemoRegistrar registrar ({"3d", "3-D", 50, build, export_files});

} // namespace
