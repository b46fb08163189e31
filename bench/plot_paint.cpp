// Paints a plot with four labelled axes, grids and major and minor ticks into an
// 800 x 600 pixmap 1,000 times, then exports it to PostScript 100 times.
#include <korvane/korvane.h>


#include <chrono>
#include <cstdio>
#include <string>

#include <glib/gstdio.h>

namespace {

// Measures the average cost of repainting and of exporting one heavily decorated plot with no
// dataset in it. main shows the widget, gives it an off-screen pixmap to draw on, sets up the axes
// and paints once before any timing. The two timed loops then run one after the other on the same
// unchanged plot, and each total is divided by its count.
double
seconds_since (std::chrono::steady_clock::time_point start)
{
  return std::chrono::duration<double> (std::chrono::steady_clock::now () - start).count ();
}

void
settle ()
{
  while (gtk_events_pending ())
    gtk_main_iteration_do (FALSE);
  gdk_flush ();
}

} // namespace

int
main (int argc, char **argv)
{
  gtk_init (&argc, &argv);
  GtkWidget *window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  GtkWidget *widget = gtk_plot_new (nullptr);
  gtk_widget_set_size_request (widget, 800, 600);
  gtk_container_add (GTK_CONTAINER (window), widget);
  gtk_widget_show_all (window);
  settle ();
  GtkPlot *plot = GTK_PLOT (widget);

  // The pixmap takes its depth from window->window, which exists only once the window has been
  // shown. That is why the plot starts with a null drawable and gets this one afterwards.
  GdkPixmap *pixmap = gdk_pixmap_new (window->window, 800, 600, -1);
  gtk_plot_set_drawable (plot, pixmap);
  gtk_plot_set_range (plot, -3, 17, 0, 250);
  gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_X, 2, 3);
  gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_Y, 25, 4);
  gtk_plot_grids_set_visible (plot, TRUE, TRUE, TRUE, TRUE);
  for (GtkPlotAxisPos pos :
       {GTK_PLOT_AXIS_LEFT, GTK_PLOT_AXIS_RIGHT, GTK_PLOT_AXIS_TOP, GTK_PLOT_AXIS_BOTTOM}) {
    gtk_plot_axis_show_ticks (plot, pos, GTK_PLOT_TICKS_IN | GTK_PLOT_TICKS_OUT,
                              GTK_PLOT_TICKS_IN);
    gtk_plot_axis_show_labels (plot, pos, GTK_PLOT_TICKS_OUT);
  }
  gtk_plot_axis_set_labels_numbers (plot, GTK_PLOT_AXIS_TOP, GTK_PLOT_LABEL_EXP, 1);
  gtk_plot_axis_set_labels_numbers (plot, GTK_PLOT_AXIS_RIGHT, GTK_PLOT_LABEL_POW, 1);
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_BOTTOM, "Time (s)");
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_LEFT, "Power (W)");
  gtk_plot_paint (plot); // warm the font caches
  // Finishes the warm-up's drawing on the server before the clock starts.
  gdk_display_sync (gdk_display_get_default ());

  const int paints = 1000;
  auto start = std::chrono::steady_clock::now ();
  for (int i = 0; i < paints; ++i)
    gtk_plot_paint (plot);
  // One wait after the whole loop brings the server's work into the total without adding a round
  // trip to each paint.
  gdk_display_sync (gdk_display_get_default ());
  double paint_time = seconds_since (start);

  gchar *dir = g_dir_make_tmp ("korvane-bench-XXXXXX", nullptr);
  std::string path = std::string (dir) + "/plot.ps";
  const int exports = 100;
  int failed = 0;
  start = std::chrono::steady_clock::now ();
  // Each export overwrites the same file. A failed one is counted but its time stays in the
  // average, so the output flags it.
  for (int i = 0; i < exports; ++i)
    if (!gtk_plot_export_ps (plot, path.c_str (), GTK_PLOT_ORIENT_LANDSCAPE, FALSE,
                             GTK_PLOT_PAGE_LETTER))
      ++failed;
  double export_time = seconds_since (start);
  // The file has to go first, as g_rmdir removes only an empty directory.
  g_remove (path.c_str ());
  g_rmdir (dir);
  g_free (dir);

  printf ("plot_paint: %d paints of an 800x600 plot (4 axes, grids, ticks, labels)\n", paints);
  printf ("  per paint:  %8.3f ms\n", paint_time / paints * 1e3);
  printf ("plot_paint: %d PostScript exports of the same plot%s\n", exports,
          failed ? " (SOME FAILED)" : "");
  printf ("  per export: %8.3f ms\n", export_time / exports * 1e3);

  gtk_widget_destroy (window);
  g_object_unref (pixmap);
  // The status reports failed exports only; no time limit is checked.
  return failed ? 1 : 0;
}
