// The cairo painter at scale, side by side with matplotlib in the same run:
//  - a 1,000,000-point line to PDF (target <= 0.5 x matplotlib's PDF backend);
//  - 100,000 open circles to PDF (target <= 1 x) and to a 1600 x 1200 PNG (target <= 1 x
//    matplotlib's Agg);
//  - the line painted smoothly into an 800 x 600 pixmap, beside the screen painter
//    (target < 2 x).
// Times are from data present to file written, best of a few rounds; matplotlib's are taken
// inside its interpreter the same way.
#include <korvane/korvane.h>

#include <glib/gstdio.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double
seconds_since (Clock::time_point start)
{
  // The steady clock can't be set back, so a change of the system time during a round doesn't
  // distort the result.
  return std::chrono::duration<double> (Clock::now () - start).count ();
}

void
settle ()
{
  // Handles the events already queued without blocking, so the window is ready before anything is
  // measured.
  while (gtk_events_pending ())
    gtk_main_iteration_do (FALSE);
  // Waits until the X server has worked through the requests sent so far; otherwise their cost
  // would fall into the first measurement that follows.
  gdk_display_sync (gdk_display_get_default ());
}

const int n_line = 1000000, n_circles = 100000;

void
line_data (std::vector<double> *x, std::vector<double> *y)
{
  x->resize (n_line);
  y->resize (n_line);
  // x runs from 0 to 9.99999 and y stays within -1.1 to 1.1, which is why main plots the line over
  // 0..10 by -1.5..1.5. The Python script repeats both formulas, so a change here must be made
  // there too.
  for (int i = 0; i < n_line; ++i) {
    (*x)[i] = i * 1e-5;
    (*y)[i] = std::sin (i * 1e-4) * std::cos (i * 7e-6) + 0.1 * std::sin (i * 0.013);
  }
}

void
circle_data (std::vector<double> *x, std::vector<double> *y)
{
  x->resize (n_circles);
  y->resize (n_circles);
  guint32 s = 12345;
  // The unsigned multiplication wraps modulo 2^32, and the top 24 bits divided by 2^24 give a
  // value in [0, 1). From the seed 12345 the first state is 87628868, shifted 342300, so the value
  // is about 0.0204 and the first x about 0.204.
  auto next = [&s] { s = s * 1664525u + 1013904223u; return (s >> 8) / double (1 << 24); };
  // Two draws per point, x first and then y. The script draws 2 * n_circles values in the same
  // order and takes the even ones for x and the odd ones for y.
  for (int i = 0; i < n_circles; ++i) {
    (*x)[i] = 10 * next ();
    (*y)[i] = std::sin ((*x)[i]) + 0.5 * next ();
  }
}

GtkPlot *
new_plot (int width, int height, double x0, double x1, double y0, double y1)
{
  // The plot has no parent to own it, so its floating reference becomes a real one that the caller
  // must give back with g_object_unref.
  GtkPlot *plot = GTK_PLOT (g_object_ref_sink (gtk_plot_new (nullptr)));
  // No container lays this plot out, so its size is set by hand before the range is chosen and the
  // export runs.
  GtkAllocation a = {0, 0, width, height};
  gtk_widget_size_allocate (GTK_WIDGET (plot), &a);
  gtk_plot_set_range (plot, x0, x1, y0, y1);
  gtk_plot_hide_legends (plot);
  return plot;
}

GtkPlotData *
add_line (GtkPlot *plot, std::vector<double> &x, std::vector<double> &y)
{
  GtkPlotData *data = GTK_PLOT_DATA (gtk_plot_data_new ());
  // The vectors belong to main and outlive the plots made from them, so these raw pointers stay
  // valid while a plot is in use.
  gtk_plot_data_set_points (data, x.data (), y.data (), nullptr, nullptr, int (x.size ()));
  // GdkColor channels have 16 bits, so each byte is doubled: 0x1f becomes 0x1f1f. The result is
  // #1f77b4, matplotlib's default line colour, which the peer's plot uses as well.
  GdkColor blue = {0, 0x1f1f, 0x7777, 0xb4b4};
  gtk_plot_data_set_line_attributes (data, GTK_PLOT_LINE_SOLID, 1, &blue);
  gtk_widget_show (GTK_WIDGET (data));
  gtk_plot_add_data (plot, data);
  return data;
}

GtkPlotData *
add_circles (GtkPlot *plot, std::vector<double> &x, std::vector<double> &y)
{
  GtkPlotData *data = GTK_PLOT_DATA (gtk_plot_data_new ());
  gtk_plot_data_set_points (data, x.data (), y.data (), nullptr, nullptr, int (x.size ()));
  // Without a connector the points are not joined by a line, so the circles alone are drawn, as
  // with the peer's 'o' format.
  gtk_plot_data_set_connector (data, GTK_PLOT_CONNECT_NONE);
  GdkColor black = {0, 0, 0, 0};
  // Size 6 and width 1 correspond to the script's ms=4.5 and mew=0.75, both three quarters of the
  // figures here. Change them together.
  gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_CIRCLE, GTK_PLOT_SYMBOL_EMPTY, 6, 1, &black, &black);
  gtk_widget_show (GTK_WIDGET (data));
  gtk_plot_add_data (plot, data);
  return data;
}

template <class F>
double
best_of (int rounds, F f)
{
  // Starts above any real duration, so the first round replaces it. The minimum is kept because
  // other load on the machine can only lengthen a round.
  double best = 1e9;
  for (int i = 0; i < rounds; ++i) {
    auto t0 = Clock::now ();
    f ();
    best = std::min (best, seconds_since (t0));
  }
  return best;
}

// matplotlib's three times, in one interpreter: line PDF, circles PDF, circles PNG.
bool
matplotlib_times (const std::string &dir, double out[3])
{
  std::string script = dir + "/peer.py";
  std::ofstream py (script);
  // The same data, built before the timed functions run. The mask 0xffffffff cuts Python's
  // unbounded integers to the 32 bits that guint32 keeps. A figure of 8 x 6 inches is 576 x 432
  // points, and 16 x 12 inches at 100 dpi is 1600 x 1200 pixels, the sizes main exports.
  py << "import time, numpy as np, matplotlib\n"
        "matplotlib.use('Agg')\n"
        "import matplotlib.pyplot as plt\n"
        "d = '" << dir << "'\n"
        "i = np.arange(" << n_line << ")\n"
        "lx = i * 1e-5\n"
        "ly = np.sin(i * 1e-4) * np.cos(i * 7e-6) + 0.1 * np.sin(i * 0.013)\n"
        "s = 12345\n"
        "def rnd(n):\n"
        "    global s\n"
        "    out = np.empty(n)\n"
        "    for k in range(n):\n"
        "        s = (s * 1664525 + 1013904223) & 0xffffffff\n"
        "        out[k] = (s >> 8) / float(1 << 24)\n"
        "    return out\n"
        "r = rnd(" << 2 * n_circles << ")\n"
        "cx = 10 * r[0::2]\n"
        "cy = np.sin(cx) + 0.5 * r[1::2]\n"
        "def best(f):\n"
        "    b = 1e9\n"
        "    for _ in range(3):\n"
        "        t = time.perf_counter(); f(); b = min(b, time.perf_counter() - t)\n"
        "    return b\n"
        "def line_pdf():\n"
        "    fig, ax = plt.subplots(figsize=(8, 6)); ax.plot(lx, ly, lw=1)\n"
        "    fig.savefig(d + '/mpl_line.pdf'); plt.close(fig)\n"
        "def circles(name, **kw):\n"
        "    fig, ax = plt.subplots(**kw)\n"
        "    ax.plot(cx, cy, 'o', mfc='none', mec='k', ms=4.5, mew=0.75)\n"
        "    fig.savefig(d + name); plt.close(fig)\n"
        "a = best(line_pdf)\n"
        "b = best(lambda: circles('/mpl_circles.pdf', figsize=(8, 6)))\n"
        "c = best(lambda: circles('/mpl_circles.png', figsize=(16, 12), dpi=100))\n"
        "print(a, b, c)\n";
  // Flushes the script to disk before the interpreter opens it.
  py.close ();
  // Debian's own interpreter, where python3-matplotlib is installed.
  std::string cmd = "/usr/bin/python3 '" + script + "'";
  FILE *p = popen (cmd.c_str (), "r");
  if (!p)
    return false;
  int got = fscanf (p, "%lf %lf %lf", &out[0], &out[1], &out[2]);
  // pclose comes first, so the interpreter is waited for even if the numbers didn't parse. A
  // failed import ends with a nonzero status, and the caller then prints its table without the
  // peer's columns.
  return pclose (p) == 0 && got == 3;
}

} // namespace

int
main (int argc, char **argv)
{
  gtk_init (&argc, &argv);
  gchar *tmp = g_dir_make_tmp ("korvane-bench-XXXXXX", nullptr);
  const std::string dir = tmp;
  g_free (tmp);
  std::vector<double> lx, ly, cx, cy;

  // Data present to file written: the plot and its dataset are made inside the timing.
  line_data (&lx, &ly);
  // Three rounds, as in the script's best().
  double line_pdf = best_of (3, [&] {
    GtkPlot *plot = new_plot (576, 432, 0, 10, -1.5, 1.5);
    add_line (plot, lx, ly);
    gtk_plot_export_pdf_with_size (plot, (dir + "/line.pdf").c_str (), GTK_PLOT_ORIENT_PORTRAIT,
                                   GTK_PLOT_UNIT_POINTS, 576, 432);
    // Destroying the plot makes it let go of its dataset; the unref then drops the reference
    // new_plot took. Both lie inside the timing, as plt.close does on the other side.
    gtk_widget_destroy (GTK_WIDGET (plot));
    g_object_unref (plot);
  });
  circle_data (&cx, &cy);
  double circles_pdf = best_of (3, [&] {
    GtkPlot *plot = new_plot (576, 432, 0, 10, -1, 1.5);
    add_circles (plot, cx, cy);
    gtk_plot_export_pdf_with_size (plot, (dir + "/circles.pdf").c_str (), GTK_PLOT_ORIENT_PORTRAIT,
                                   GTK_PLOT_UNIT_POINTS, 576, 432);
    gtk_widget_destroy (GTK_WIDGET (plot));
    g_object_unref (plot);
  });
  double circles_png = best_of (3, [&] {
    GtkPlot *plot = new_plot (1600, 1200, 0, 10, -1, 1.5);
    add_circles (plot, cx, cy);
    gtk_plot_export_png (plot, (dir + "/circles.png").c_str (), 1600, 1200);
    gtk_widget_destroy (GTK_WIDGET (plot));
    g_object_unref (plot);
  });

  // The line on the screen: one plot, painted again and again, each way.
  GtkWidget *window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  GtkWidget *widget = gtk_plot_new (nullptr);
  gtk_widget_set_size_request (widget, 800, 600);
  gtk_container_add (GTK_CONTAINER (window), widget);
  gtk_widget_show_all (window);
  // The widget must be realized before the next lines use window->window.
  settle ();
  GtkPlot *plot = GTK_PLOT (widget);
  // Depth -1 takes the depth of the window, so the pixmap matches the screen.
  GdkPixmap *pixmap = gdk_pixmap_new (window->window, 800, 600, -1);
  gtk_plot_set_drawable (plot, pixmap);
  gtk_plot_set_range (plot, 0, 10, -1.5, 1.5);
  gtk_plot_hide_legends (plot);
  add_line (plot, lx, ly);
  // X requests are queued, so without the sync the time would cover sending them but not the
  // server's drawing.
  auto paint = [&] {
    gtk_plot_paint (plot);
    gdk_display_sync (gdk_display_get_default ());
  };
  // One untimed paint first, so that first-use costs stay out of the rounds; the same is done
  // after the switch to smooth painting.
  paint ();
  double screen = best_of (5, paint);
  gtk_plot_set_antialias (plot, TRUE);
  paint ();
  double smooth = best_of (5, paint);
  gtk_widget_destroy (window);
  g_object_unref (pixmap);

  double mpl[3] = {0, 0, 0};
  bool have_mpl = matplotlib_times (dir, mpl);
  printf ("%-40s %10s %12s %8s %8s\n", "", "Korvane", "matplotlib", "ratio", "target");
  // The ratio is Korvane's time over matplotlib's, so smaller is better: 0.8 s against 2.0 s
  // prints 0.40, within a target of 0.5. The division is made only when the peer's times were
  // read.
  auto row = [&] (const char *what, double ours, double theirs, double target) {
    if (have_mpl)
      printf ("%-40s %9.3fs %11.3fs %8.2f %8.2f\n", what, ours, theirs, ours / theirs, target);
    else
      printf ("%-40s %9.3fs %12s\n", what, ours, "(no python3-matplotlib)");
  };
  row ("10^6-point line to PDF", line_pdf, mpl[0], 0.5);
  row ("10^5 open circles to PDF", circles_pdf, mpl[1], 1.0);
  row ("10^5 open circles to 1600x1200 PNG", circles_png, mpl[2], 1.0);
  printf ("%-40s %9.3fs  screen painter %.3fs, ratio %.2f (target < 2)\n",
          "10^6-point line, smooth 800x600 paint", smooth, screen, smooth / screen);

  // g_rmdir removes only an empty directory, so a new output file must be added to this list.
  // Names that don't exist, such as the peer's files after a failed run, do no harm.
  for (const char *f : {"/line.pdf", "/circles.pdf", "/circles.png", "/mpl_line.pdf",
                        "/mpl_circles.pdf", "/mpl_circles.png", "/peer.py"})
    g_remove ((dir + f).c_str ());
  g_rmdir (dir.c_str ());
  return 0;
}
