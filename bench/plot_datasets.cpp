// Datasets at scale, side by side with gnuplot in the same run:
//   1. a 1,000,000-point line exported to PostScript (7 x 5 inches);
//   2. 100,000 open circles exported to PostScript;
//   3. the 1,000,000-point line painted into an 800 x 600 pixmap, against one
//      gdk_draw_lines call of the same, already transformed points.
// Every PostScript file is rendered by Ghostscript.
#include <korvane/korvane.h>

#include <gdk/gdkx.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Times the plotting library against a reference on the same points and prints each pair as a
// ratio. main builds the two point sets once, then runs three blocks: the first two share one plot
// and swap datasets on it, the third uses a plot of its own. Where gnuplot is the rival, it gets
// the points as a binary file and the same axis ranges. Checks by Ghostscript, file writing and
// point conversion stay outside the timed spans, and painting times end with a wait for the X
// server, because drawing requests are only queued.
double
seconds_since (Clock::time_point t0)
{
  return std::chrono::duration<double> (Clock::now () - t0).count ();
}

// Handling one event can queue others, so the queue is drained three times, each pass ending with
// a flush that lets the server answer before the next.
void
settle ()
{
  for (int i = 0; i < 3; ++i) {
    while (gtk_events_pending ())
      gtk_main_iteration_do (FALSE);
    gdk_flush ();
  }
}

// Waits until the X server has executed everything sent so far.
void
sync_server ()
{
  gdk_display_sync (gdk_display_get_default ());
}

// The directory is made on the first call and kept in the static, so later names land beside the
// first. mkdtemp writes the final name into its argument, which is why the pattern is a writable
// array. main leaves the directory in place, so the printed paths stay valid after the run.
std::string
temp_path (const char *name)
{
  static std::string dir;
  if (dir.empty ()) {
    char pattern[] = "/tmp/kvbench-XXXXXX";
    dir = mkdtemp (pattern);
  }
  return dir + "/" + name;
}

// std::system returns a wait status, not an exit code, so it has to be unpacked. A command ended
// by a signal gives -1, which no caller takes for success.
int
shell (const std::string &command)
{
  int rc = std::system (command.c_str ());
  return WIFEXITED (rc) ? WEXITSTATUS (rc) : -1;
}

bool
have_gnuplot ()
{
  return shell ("command -v gnuplot >/dev/null 2>&1") == 0;
}

// Ghostscript must render the file without error.
bool
renders (const std::string &ps)
{
  return shell ("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + ps + "' >/dev/null 2>&1") == 0;
}

// Stores x and y alternately as raw doubles, 16 bytes a point, which is the layout the
// '%double%double' format in time_gnuplot reads. The 1,000,000-point line makes 16,000,000 bytes.
// y must be at least as long as x.
void
write_binary (const std::string &path, const std::vector<double> &x, const std::vector<double> &y)
{
  FILE *f = std::fopen (path.c_str (), "wb");
  for (size_t i = 0; i < x.size (); ++i) {
    double xy[2] = {x[i], y[i]};
    std::fwrite (xy, sizeof xy, 1, f);
  }
  std::fclose (f);
}

// Best of three runs of gnuplot on the binary file; the process start is part of it.
double
time_gnuplot (const std::string &data, const std::string &out, const char *style,
              double xmin, double xmax, double ymin, double ymax)
{
  // %g keeps six significant digits, enough for the limits used here: 1000000 is written as 1e+06
  // and -1.2 as -1.2.
  char ranges[200];
  std::snprintf (ranges, sizeof ranges, "set xrange [%g:%g]; set yrange [%g:%g]; ", xmin, xmax,
                 ymin, ymax);
  // The script goes to the shell inside double quotes, so it may hold single quotes but no double
  // ones. The same applies to the style text passed in.
  std::string script = "set terminal postscript size 7,5; set output '" + out + "'; " + ranges +
                       "plot '" + data + "' binary format='%double%double' using 1:2 " + style +
                       " notitle";
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    auto t0 = Clock::now ();
    // The first failed run ends the measurement with -1 in place of a time.
    if (shell ("gnuplot -e \"" + script + "\" 2>/dev/null") != 0)
      return -1;
    best = std::min (best, seconds_since (t0));
  }
  return best;
}

struct Shown {
  GtkWidget *window;
  GtkPlot *plot;
};

// A plot alone in a window of w x h pixels, shown, so it is mapped and allocated.
Shown
plot_window (int w, int h, GdkPixmap **pixmap)
{
  GtkWidget *window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size (GTK_WINDOW (window), w, h);
  // window->window does not exist until the widget is realized, and the pixmap needs it to take
  // its depth from. The pixmap's reference goes to the caller, who drops it after destroying the
  // window.
  gtk_widget_realize (window);
  *pixmap = gdk_pixmap_new (window->window, w, h, -1);
  GtkWidget *plot = gtk_plot_new (*pixmap);
  gtk_container_add (GTK_CONTAINER (window), plot);
  gtk_widget_show_all (window);
  settle ();
  gtk_plot_set_drawable (GTK_PLOT (plot), *pixmap);
  gtk_plot_move_resize (GTK_PLOT (plot), 0.1, 0.1, 0.8, 0.8);
  return {window, GTK_PLOT (plot)};
}

// Passes pointers into the vectors' own storage. The vectors in main outlive each dataset made
// from them. The returned pointer is what main later styles, paints or removes.
GtkPlotData *
add_points (GtkPlot *plot, std::vector<double> &x, std::vector<double> &y)
{
  GtkWidget *data = gtk_plot_data_new ();
  gtk_plot_data_set_points (GTK_PLOT_DATA (data), x.data (), y.data (), nullptr, nullptr,
                            int (x.size ()));
  gtk_widget_show (data);
  gtk_plot_add_data (plot, GTK_PLOT_DATA (data));
  return GTK_PLOT_DATA (data);
}

// Best of three exports.
double
time_export (GtkPlot *plot, const std::string &path)
{
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    auto t0 = Clock::now ();
    gtk_plot_export_ps_with_size (plot, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE,
                                  GTK_PLOT_UNIT_INCHES, 7, 5);
    best = std::min (best, seconds_since (t0));
  }
  return best;
}

// Takes seconds and prints milliseconds. A ratio below 1 means the first side was faster: 0.12 s
// against 0.30 s gives 0.400 and meets a target of 0.5, while 0.20 s gives 0.667 and is marked as
// missed. The mark is text only; the exit status does not depend on it.
void
report (const char *what, const char *ours, double a, const char *theirs, double b, double target)
{
  std::printf ("%-34s %s %8.1f ms   %s %8.1f ms   ratio %.3f (target <= %.2f)%s\n", what, ours,
               a * 1e3, theirs, b * 1e3, a / b, target, a / b <= target ? "" : "  ** MISSED");
}

} // namespace

int
main (int argc, char **argv)
{
  gtk_init (&argc, &argv);
  const bool gnuplot = have_gnuplot ();
  if (!gnuplot)
    std::printf ("gnuplot is not installed: its side of the figures is skipped\n");

  const int n_line = 1000000;
  std::vector<double> lx (n_line), ly (n_line);
  for (int i = 0; i < n_line; ++i) {
    lx[i] = i;
    // A slow wave of about 6,283 points a period carries a ripple of about 17 points a period. The
    // sum stays within -1.1 to 1.1, so the range of -1.2 to 1.2 used below cuts nothing off.
    ly[i] = std::sin (0.001 * i) + 0.1 * std::sin (0.37 * i);
  }
  const int n_scatter = 100000;
  std::vector<double> sx (n_scatter), sy (n_scatter);
  for (int i = 0; i < n_scatter; ++i) {
    // Fractional parts of fixed multiples spread the points evenly without a random generator, so
    // each run draws the same set. For i = 1, f1 is 1.2549, so x is 2.549; f2 is 1.0698, so y is
    // 0.559 + 0.070 - 0.5, about 0.129. y stays within -1.5 to 1.5.
    double f1 = 0.5 + 0.7548776662466927 * i, f2 = 0.5 + 0.5698402909980532 * i;
    sx[i] = 10.0 * (f1 - std::floor (f1));
    sy[i] = std::sin (sx[i]) + (f2 - std::floor (f2)) - 0.5;
  }

  // 1 unit = 1 point: the plot is 504 x 360 pixels, the page area 7 x 5 inches.
  GdkPixmap *ps_pixmap = nullptr;
  Shown ps = plot_window (504, 360, &ps_pixmap);

  // ---- 1. Line to PostScript --------------------------------------------------
  {
    GtkPlotData *line = add_points (ps.plot, lx, ly);
    gtk_plot_set_range (ps.plot, 0, n_line, -1.2, 1.2);
    gtk_plot_axis_set_ticks (ps.plot, GTK_PLOT_AXIS_X, 200000, 1);
    gtk_plot_axis_set_ticks (ps.plot, GTK_PLOT_AXIS_Y, 0.4, 1);
    std::string ours = temp_path ("line.ps");
    double t = time_export (ps.plot, ours);
    bool ok = renders (ours);
    std::printf ("line: %s %s\n", ours.c_str (), ok ? "renders in Ghostscript" : "DOES NOT RENDER");
    if (gnuplot) {
      std::string bin = temp_path ("line.bin"), theirs = temp_path ("line-gnuplot.ps");
      // Written before the clock in time_gnuplot starts, so gnuplot pays for reading the points
      // but not for producing the file.
      write_binary (bin, lx, ly);
      double g = time_gnuplot (bin, theirs, "with lines", 0, n_line, -1.2, 1.2);
      std::printf ("line (gnuplot): %s %s\n", theirs.c_str (),
                   renders (theirs) ? "renders in Ghostscript" : "DOES NOT RENDER");
      report ("line, 1M points, PostScript", "korvane", t, "gnuplot", g, 0.5);
    } else {
      std::printf ("line, 1M points, PostScript: korvane %.1f ms\n", t * 1e3);
    }
    // The plot is used again for the scatter, whose export must not contain this line.
    gtk_plot_remove_data (ps.plot, line);
  }

  // ---- 2. Scatter to PostScript -----------------------------------------------
  {
    GtkPlotData *scatter = add_points (ps.plot, sx, sy);
    GdkColor black;
    gdk_color_black (gdk_colormap_get_system (), &black);
    gtk_plot_data_set_symbol (scatter, GTK_PLOT_SYMBOL_CIRCLE, GTK_PLOT_SYMBOL_EMPTY, 4, 0.5,
                              &black, &black);
    // Without a connecting line only the symbols are drawn, as gnuplot does for "with points".
    gtk_plot_data_set_connector (scatter, GTK_PLOT_CONNECT_NONE);
    gtk_plot_set_range (ps.plot, 0, 10, -1.6, 1.6);
    gtk_plot_axis_set_ticks (ps.plot, GTK_PLOT_AXIS_X, 2, 1);
    gtk_plot_axis_set_ticks (ps.plot, GTK_PLOT_AXIS_Y, 0.4, 1);
    std::string ours = temp_path ("scatter.ps");
    double t = time_export (ps.plot, ours);
    bool ok = renders (ours);
    std::printf ("scatter: %s %s\n", ours.c_str (), ok ? "renders in Ghostscript" : "DOES NOT RENDER");
    if (gnuplot) {
      std::string bin = temp_path ("scatter.bin"), theirs = temp_path ("scatter-gnuplot.ps");
      write_binary (bin, sx, sy);
      // Point type 6 is the open circle; the terminal's point size 1 is about 4 points across.
      double g = time_gnuplot (bin, theirs, "with points pt 6 ps 1", 0, 10, -1.6, 1.6);
      std::printf ("scatter (gnuplot): %s %s\n", theirs.c_str (),
                   renders (theirs) ? "renders in Ghostscript" : "DOES NOT RENDER");
      report ("scatter, 100k circles, PostScript", "korvane", t, "gnuplot", g, 1.0);
    } else {
      std::printf ("scatter, 100k circles, PostScript: korvane %.1f ms\n", t * 1e3);
    }
    gtk_plot_remove_data (ps.plot, scatter);
  }

  // ---- 3. Line on the screen --------------------------------------------------
  {
    GdkPixmap *pixmap = nullptr;
    Shown screen = plot_window (800, 600, &pixmap);
    GtkPlotData *line = add_points (screen.plot, lx, ly);
    gtk_plot_set_range (screen.plot, 0, n_line, -1.2, 1.2);
    gtk_plot_axis_set_ticks (screen.plot, GTK_PLOT_AXIS_X, 200000, 1);
    gtk_plot_axis_set_ticks (screen.plot, GTK_PLOT_AXIS_Y, 0.4, 1);
    gtk_plot_paint (screen.plot); // warm fonts and colours
    // Drains the warm-up's drawing, which would otherwise be charged to the first timed run.
    sync_server ();

    double ours = 1e30, whole = 1e30;
    for (int run = 0; run < 5; ++run) {
      auto t0 = Clock::now ();
      gtk_plot_data_paint (line);
      // The wait belongs inside the timed span; without it the clock would stop while the server
      // still had drawing to do.
      sync_server ();
      ours = std::min (ours, seconds_since (t0));
      t0 = Clock::now ();
      gtk_plot_paint (screen.plot);
      sync_server ();
      whole = std::min (whole, seconds_since (t0));
    }

    // What the X server itself needs: the same points, transformed, in one request.
    std::vector<GdkPoint> points (n_line);
    for (int i = 0; i < n_line; ++i) {
      double px, py;
      gtk_plot_get_pixel (screen.plot, lx[i], ly[i], &px, &py);
      // Adding a little over a half before truncation rounds a non-negative coordinate to the
      // nearest pixel: 12.3 becomes 12 and 12.6 becomes 13. Fractions from about 0.49 already go
      // up.
      points[i].x = int (px + 0.50999999471);
      points[i].y = int (py + 0.50999999471);
    }
    // The dataset's line: width 1, solid, not-last caps, miter joins.
    GdkGC *gc = gdk_gc_new (pixmap);
    gdk_gc_set_line_attributes (gc, 1, GDK_LINE_SOLID, GDK_CAP_NOT_LAST, GDK_JOIN_MITER);
    double theirs = 1e30;
    for (int run = 0; run < 5; ++run) {
      auto t0 = Clock::now ();
      gdk_draw_lines (pixmap, gc, points.data (), n_line);
      sync_server ();
      theirs = std::min (theirs, seconds_since (t0));
    }
    g_object_unref (gc);
    // Only the dataset's own paint is compared, since the reference draws no axes. The whole
    // plot's time is printed without a target.
    report ("screen, 1M points, 800x600 pixmap", "korvane", ours, "gdk_draw_lines", theirs, 1.5);
    std::printf ("%-34s %8.1f ms (axes, grids and labels included)\n", "screen, whole plot paint",
                 whole * 1e3);
    // The window goes first, so the plot is destroyed while its drawable is still held.
    gtk_widget_destroy (screen.window);
    g_object_unref (pixmap);
  }

  gtk_widget_destroy (ps.window);
  g_object_unref (ps_pixmap);
  return 0;
}
