// Surfaces and contours at scale, side by side with their peers in the same run:
//   1. contour lines of sin(x) cos(y) on a 500 x 500 grid over [-2 pi, 2 pi]^2, ten levels
//      -0.9, -0.7, ..., 0.9, exported to PostScript; matplotlib (timed inside the
//      interpreter, data present to file written) and gnuplot;
//   2. a shaded 200 x 200 surface with its mesh painted into an 800 x 600 pixmap, against a
//      plain loop of gdk_draw_polygon calls over the same projected quads in the same order,
//      and how both grow from 50^2 to 400^2;
//   3. the same surface exported to PostScript, against gnuplot's pm3d.
// Every PostScript file is rendered by Ghostscript.
#include <korvane/korvane.h>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double
seconds_since (Clock::time_point t0)
{
  return std::chrono::duration<double> (Clock::now () - t0).count ();
}

void
settle ()
{
  for (int i = 0; i < 3; ++i) {
    while (gtk_events_pending ())
      gtk_main_iteration_do (FALSE);
    gdk_flush ();
  }
}

void
sync_server ()
{
  gdk_display_sync (gdk_display_get_default ());
}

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

int
shell (const std::string &command, std::string *out = nullptr)
{
  FILE *p = popen (command.c_str (), "r");
  if (!p)
    return -1;
  char buf[4096];
  size_t n;
  while ((n = std::fread (buf, 1, sizeof buf, p)) > 0)
    if (out)
      out->append (buf, n);
  int rc = pclose (p);
  return WIFEXITED (rc) ? WEXITSTATUS (rc) : -1;
}

bool
have (const char *program)
{
  return shell (std::string ("command -v ") + program + " >/dev/null 2>&1") == 0;
}

bool
renders (const std::string &ps)
{
  return shell ("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + ps + "' >/dev/null 2>&1") == 0;
}

// Best of three runs of a gnuplot script; the process start is part of it.
double
time_gnuplot (const std::string &script)
{
  std::string path = temp_path ("script.gp");
  FILE *f = std::fopen (path.c_str (), "w");
  std::fputs (script.c_str (), f);
  std::fclose (f);
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    auto t0 = Clock::now ();
    if (shell ("gnuplot '" + path + "' 2>/dev/null") != 0)
      return -1;
    best = std::min (best, seconds_since (t0));
  }
  return best;
}

void
report (const char *what, const char *ours, double a, const char *theirs, double b, double target)
{
  std::printf ("%-34s %s %8.1f ms   %s %8.1f ms   ratio %.3f (target <= %.2f)%s\n", what, ours,
               a * 1e3, theirs, b * 1e3, a / b, target, a / b <= target ? "" : "  ** MISSED");
}

// A grid of n x n points over [lo, hi]^2, x fastest, with z = f(x, y).
struct Grid {
  int n;
  std::vector<double> x, y, z;
  Grid (int n_, double lo, double hi, double (*f) (double, double)) : n (n_)
  {
    x.resize (size_t (n) * n);
    y.resize (x.size ());
    z.resize (x.size ());
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        size_t k = size_t (j) * n + i;
        x[k] = lo + (hi - lo) * i / (n - 1);
        y[k] = lo + (hi - lo) * j / (n - 1);
        z[k] = f (x[k], y[k]);
      }
  }
};

double
wave (double x, double y)
{
  return std::sin (x) * std::cos (y);
}

// ---- 1. Contours to PostScript ------------------------------------------------------

// From the data present to the file written: a plot, its contour surface, the export.
double
korvane_contour (Grid &g, const std::string &path)
{
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    auto t0 = Clock::now ();
    GtkPlot *plot = GTK_PLOT (g_object_ref_sink (gtk_plot_new (nullptr)));
    GtkAllocation a = {0, 0, 504, 360};
    gtk_widget_size_allocate (GTK_WIDGET (plot), &a);
    gtk_plot_set_range (plot, -2 * M_PI, 2 * M_PI, -2 * M_PI, 2 * M_PI);
    gtk_plot_hide_legends (plot);
    GtkPlotCSurface *cs = GTK_PLOT_CSURFACE (gtk_plot_csurface_new ());
    GtkPlotSurface *s = GTK_PLOT_SURFACE (cs);
    gtk_plot_surface_set_points (s, g.x.data (), g.y.data (), g.z.data (), nullptr, nullptr,
                                 nullptr, g.n, g.n);
    gtk_plot_surface_set_grid_visible (s, FALSE);
    gtk_plot_csurface_set_bands_visible (cs, FALSE);
    gtk_plot_data_set_gradient (GTK_PLOT_DATA (cs), -0.9, 0.9, 9);
    gtk_widget_show (GTK_WIDGET (cs));
    gtk_plot_add_data (plot, GTK_PLOT_DATA (cs));
    gtk_plot_export_ps_with_size (plot, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE,
                                  GTK_PLOT_UNIT_INCHES, 7, 5);
    gtk_widget_destroy (GTK_WIDGET (plot));
    g_object_unref (plot);
    best = std::min (best, seconds_since (t0));
  }
  return best;
}

double
matplotlib_contour (const std::string &path)
{
  std::string script = temp_path ("contour.py");
  FILE *f = std::fopen (script.c_str (), "w");
  std::fprintf (f,
    "import time, numpy as np, matplotlib\n"
    "matplotlib.use('PS')\n"
    "import matplotlib.pyplot as plt\n"
    "v = np.linspace(-2 * np.pi, 2 * np.pi, 500)\n"
    "X, Y = np.meshgrid(v, v)\n"
    "Z = np.sin(X) * np.cos(Y)\n"
    "levels = [-0.9 + 0.2 * k for k in range(10)]\n"
    "best = 1e30\n"
    "for run in range(3):\n"
    "    t0 = time.perf_counter()\n"
    "    fig = plt.figure(figsize=(7, 5))\n"
    "    ax = fig.add_subplot()\n"
    "    ax.contour(X, Y, Z, levels=levels)\n"
    "    fig.savefig('%s')\n"
    "    plt.close(fig)\n"
    "    best = min(best, time.perf_counter() - t0)\n"
    "print(best)\n", path.c_str ());
  std::fclose (f);
  std::string out;
  if (shell ("/usr/bin/python3 '" + script + "' 2>/dev/null", &out) != 0)
    return -1;
  return std::atof (out.c_str ());
}

double
gnuplot_contour (const std::string &path)
{
  return time_gnuplot ("set terminal postscript size 7,5\nset output '" + path + "'\n"
                       "set xrange [-2*pi:2*pi]\nset yrange [-2*pi:2*pi]\n"
                       "set isosamples 500,500\nset samples 500,500\n"
                       "set contour base\nunset surface\nset view map\n"
                       "set cntrparam levels discrete -0.9,-0.7,-0.5,-0.3,-0.1,0.1,0.3,0.5,0.7,0.9\n"
                       "splot sin(x)*cos(y) notitle\n");
}

// ---- 2. A shaded surface on the screen -----------------------------------------------

struct Scene {
  GtkWidget *window;
  GdkPixmap *pixmap;
  GtkPlot *plot;
  GtkPlotSurface *surface;
};

// An 800 x 600 3-D plot showing only the surface: no planes, no legend.
Scene
scene (Grid &g)
{
  Scene s;
  s.window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size (GTK_WINDOW (s.window), 800, 600);
  gtk_widget_realize (s.window);
  s.pixmap = gdk_pixmap_new (s.window->window, 800, 600, -1);
  GtkWidget *plot = gtk_plot3d_new_with_size (s.pixmap, 0.9, 0.9);
  gtk_container_add (GTK_CONTAINER (s.window), plot);
  gtk_widget_show_all (s.window);
  settle ();
  s.plot = GTK_PLOT (plot);
  gtk_plot_set_drawable (s.plot, s.pixmap);
  gtk_plot_move (s.plot, 0.05, 0.05);
  gtk_plot_hide_legends (s.plot);
  gtk_plot_set_range (s.plot, -2 * M_PI, 2 * M_PI, -2 * M_PI, 2 * M_PI);
  gtk_plot3d_set_zrange (GTK_PLOT3D (plot), -1, 1);
  for (GtkPlotPlane p : {GTK_PLOT_PLANE_XY, GTK_PLOT_PLANE_YZ, GTK_PLOT_PLANE_ZX})
    gtk_plot3d_plane_set_visible (GTK_PLOT3D (plot), p, FALSE);
  s.surface = GTK_PLOT_SURFACE (gtk_plot_surface_new ());
  gtk_plot_surface_set_points (s.surface, g.x.data (), g.y.data (), g.z.data (), nullptr, nullptr,
                               nullptr, g.n, g.n);
  gtk_plot_surface_set_mesh_visible (s.surface, TRUE);
  gtk_plot_surface_set_light (s.surface, 0.3, 0.2, 1);
  gtk_widget_show (GTK_WIDGET (s.surface));
  gtk_plot_add_data (s.plot, GTK_PLOT_DATA (s.surface));
  return s;
}

void
close_scene (Scene &s)
{
  gtk_widget_destroy (s.window);
  g_object_unref (s.pixmap);
}

double
cpu_seconds ()
{
  rusage u{};
  getrusage (RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + 1e-6 * (u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// Best of `runs` wall times, up to the X server having drawn everything; `client` gets
// this process's own share of the best run.
double
best_of (int runs, void (*work) (void *), void *arg, double *client = nullptr)
{
  double best = 1e30;
  for (int run = 0; run < runs; ++run) {
    double c0 = cpu_seconds ();
    auto t0 = Clock::now ();
    work (arg);
    sync_server ();
    double t = seconds_since (t0);
    if (t < best && client)
      *client = cpu_seconds () - c0;
    best = std::min (best, t);
  }
  return best;
}

// The baseline: the cells' quads already projected, their shaded colours already known,
// drawn in the surface's order with one filled and one outlined polygon each.
struct Quads {
  GdkPixmap *pixmap;
  GdkGC *gc;
  std::vector<GdkPoint> corners; // four per quad
  std::vector<GdkColor> fill;    // one per quad
  std::vector<GdkPoint> triangles; // the cells' own triangles: centre and two corners each
  std::vector<GdkColor> shades;    // one per triangle
  GdkColor mesh;
  GdkColor background;
};

void
draw_quads (void *arg)
{
  Quads &q = *static_cast<Quads *> (arg);
  gdk_gc_set_foreground (q.gc, &q.background);
  gdk_draw_rectangle (q.pixmap, q.gc, TRUE, 0, 0, 800, 600);
  for (size_t k = 0; k < q.fill.size (); ++k) {
    gdk_gc_set_foreground (q.gc, &q.fill[k]);
    gdk_draw_polygon (q.pixmap, q.gc, TRUE, &q.corners[4 * k], 4);
    gdk_gc_set_foreground (q.gc, &q.mesh);
    gdk_draw_polygon (q.pixmap, q.gc, FALSE, &q.corners[4 * k], 4);
  }
}

// The same cells as the four lit triangles each that a surface draws, each filled in its
// shade and outlined: what the X server is asked to do, without the library around it.
void
draw_triangles (void *arg)
{
  Quads &q = *static_cast<Quads *> (arg);
  gdk_gc_set_foreground (q.gc, &q.background);
  gdk_draw_rectangle (q.pixmap, q.gc, TRUE, 0, 0, 800, 600);
  for (size_t k = 0; k < q.shades.size (); ++k) {
    gdk_gc_set_foreground (q.gc, &q.shades[k]);
    gdk_draw_polygon (q.pixmap, q.gc, TRUE, &q.triangles[3 * k], 3);
    gdk_gc_set_foreground (q.gc, &q.mesh);
    gdk_draw_polygon (q.pixmap, q.gc, FALSE, &q.triangles[3 * k], 3);
  }
}

Quads
quads_of (Scene &s, Grid &g)
{
  Quads q;
  q.pixmap = s.pixmap;
  q.gc = gdk_gc_new (s.pixmap);
  // The lines the surface draws: one pixel wide, solid.
  gdk_gc_set_line_attributes (q.gc, 1, GDK_LINE_SOLID, GDK_CAP_BUTT, GDK_JOIN_MITER);
  GtkPlot3D *p3 = GTK_PLOT3D (s.plot);
  const int n = g.n;
  std::vector<GdkPoint> px (size_t (n) * n);
  for (size_t k = 0; k < px.size (); ++k) {
    gdouble x, y, z;
    gtk_plot3d_get_pixel (p3, g.x[k], g.y[k], g.z[k], &x, &y, &z);
    px[k] = {gint (x), gint (y)};
  }
  // The surface's order: far columns and rows first.
  gdouble d0, drow, dcol, ignore;
  gtk_plot3d_get_pixel (p3, g.x[0], g.y[0], 0, &ignore, &ignore, &d0);
  gtk_plot3d_get_pixel (p3, g.x[size_t (n - 1) * n], g.y[size_t (n - 1) * n], 0, &ignore, &ignore, &drow);
  gtk_plot3d_get_pixel (p3, g.x[n - 1], g.y[n - 1], 0, &ignore, &ignore, &dcol);
  int i0 = d0 < dcol ? n - 1 : 0, di = d0 < dcol ? -1 : 1;
  int j0 = d0 < drow ? n - 1 : 0, dj = d0 < drow ? -1 : 1;
  GdkColormap *map = gdk_colormap_get_system ();
  for (int ci = 0, i = i0; ci < n - 1; ++ci, i += di)
    for (int cj = 0, j = j0; cj < n - 1; ++cj, j += dj) {
      int idx[4] = {j * n + i, j * n + i + di, (j + dj) * n + i + di, (j + dj) * n + i};
      for (int c : idx)
        q.corners.push_back (px[c]);
      double shade = 0.3 + 0.7 * std::fabs (g.z[idx[0]]);
      GdkColor c = {0, 0, 0, guint16 (std::fmin (shade, 1.0) * 65535)};
      gdk_colormap_alloc_color (map, &c, FALSE, TRUE);
      q.fill.push_back (c);
      double mx = 0, my = 0, mz = 0;
      for (int k : idx)
        mx += g.x[k] / 4, my += g.y[k] / 4, mz += g.z[k] / 4;
      gdouble px3, py3, pz3;
      gtk_plot3d_get_pixel (p3, mx, my, mz, &px3, &py3, &pz3);
      GdkPoint m = {gint (px3), gint (py3)};
      for (int k = 0; k < 4; ++k) {
        q.triangles.insert (q.triangles.end (), {m, px[idx[k]], px[idx[(k + 1) % 4]]});
        GdkColor t = {0, 0, 0, guint16 (std::fmin (shade + 0.01 * k, 1.0) * 65535)};
        gdk_colormap_alloc_color (map, &t, FALSE, TRUE);
        q.shades.push_back (t);
      }
    }
  q.mesh = {0, 0, 0, 0};
  gdk_colormap_alloc_color (map, &q.mesh, FALSE, TRUE);
  q.background = {0, 65535, 65535, 65535};
  gdk_colormap_alloc_color (map, &q.background, FALSE, TRUE);
  return q;
}

void
paint_plot (void *arg)
{
  gtk_plot_paint (static_cast<GtkPlot *> (arg));
}

// ---- 3. The surface to PostScript --------------------------------------------------------

double
korvane_surface_ps (Scene &s, const std::string &path)
{
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    auto t0 = Clock::now ();
    gtk_plot_export_ps_with_size (s.plot, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE,
                                  GTK_PLOT_UNIT_INCHES, 7, 5);
    best = std::min (best, seconds_since (t0));
  }
  return best;
}

double
gnuplot_surface_ps (int n, const std::string &path)
{
  char grid[64];
  std::snprintf (grid, sizeof grid, "set isosamples %d,%d\nset samples %d,%d\n", n, n, n, n);
  return time_gnuplot ("set terminal postscript color size 7,5\nset output '" + path + "'\n"
                       "set xrange [-2*pi:2*pi]\nset yrange [-2*pi:2*pi]\n" + grid +
                       "set pm3d\nunset colorbox\n"
                       "splot sin(x)*cos(y) with pm3d notitle\n");
}

} // namespace

int
main (int argc, char **argv)
{
  gtk_init (&argc, &argv);
  // `bench_plot_surfaces contour` (or `screen`) runs that part alone, for profiling.
  const std::string only = argc > 1 ? argv[1] : "";
  // KV_BENCH_NO_PEERS=1 leaves the peers out, for profiling the library alone.
  const bool peers = !std::getenv ("KV_BENCH_NO_PEERS");
  const bool gnuplot = peers && have ("gnuplot"), python = peers && have ("/usr/bin/python3");
  if (!gnuplot)
    std::printf ("gnuplot is not installed: its side of the figures is skipped\n");

  // ---- 1 ----
  if (only.empty () || only == "contour") {
    Grid g (500, -2 * M_PI, 2 * M_PI, wave);
    std::string ours = temp_path ("contour.ps");
    double t = korvane_contour (g, ours);
    std::printf ("contour: %s %s\n", ours.c_str (), renders (ours) ? "renders in Ghostscript" : "DOES NOT RENDER");
    std::string mpl = temp_path ("contour_mpl.ps");
    double m = python ? matplotlib_contour (mpl) : -1;
    if (m > 0)
      report ("contour 500x500 to PS", "korvane", t, "matplotlib", m, 1.0);
    else
      std::printf ("contour 500x500 to PS: korvane %.1f ms; matplotlib not available\n", t * 1e3);
    if (gnuplot) {
      std::string gp = temp_path ("contour_gp.ps");
      double tg = gnuplot_contour (gp);
      if (tg > 0)
        report ("contour 500x500 to PS", "korvane", t, "gnuplot", tg, 1.0);
    }
  }

  // ---- 2 ----
  double per_cell_ours[4] = {}, per_cell_base[4] = {};
  const int sizes[] = {50, 100, 200, 400};
  for (int k = 0; k < 4 && only != "contour"; ++k) {
    int n = sizes[k];
    Grid g (n, -2 * M_PI, 2 * M_PI, wave);
    Scene s = scene (g);
    gtk_plot_paint (s.plot);
    sync_server ();
    double client_ours = 0, client_base = 0;
    double ours = best_of (5, paint_plot, s.plot, &client_ours);
    Quads q = quads_of (s, g);
    double base = best_of (5, draw_quads, &q, &client_base);
    double client_tri = 0;
    double tri = best_of (5, draw_triangles, &q, &client_tri);
    g_object_unref (q.gc);
    double cells = double (n - 1) * (n - 1);
    per_cell_ours[k] = ours / cells;
    per_cell_base[k] = base / cells;
    char what[64];
    std::snprintf (what, sizeof what, "shaded surface %dx%d on screen", n, n);
    report (what, "korvane", ours, "polygon loop", base, 1.5);
    report ("  the same triangles", "korvane", ours, "triangle loop", tri, 1.5);
    std::printf ("  in this process: korvane %.1f ms, polygon loop %.1f ms, triangle loop %.1f ms\n",
                 client_ours * 1e3, client_base * 1e3, client_tri * 1e3);

    // ---- 3, at 200 x 200 ----
    if (n == 200) {
      std::string path = temp_path ("surface.ps");
      double t = korvane_surface_ps (s, path);
      std::printf ("surface: %s %s\n", path.c_str (), renders (path) ? "renders in Ghostscript" : "DOES NOT RENDER");
      if (gnuplot) {
        std::string gp = temp_path ("surface_gp.ps");
        double tg = gnuplot_surface_ps (n, gp);
        if (tg > 0)
          report ("surface 200x200 to PS", "korvane", t, "gnuplot pm3d", tg, 1.0);
      } else {
        std::printf ("surface 200x200 to PS: korvane %.1f ms\n", t * 1e3);
      }
    }
    close_scene (s);
  }
  std::printf ("growth per cell (us), 50^2 .. 400^2:  korvane");
  for (double c : per_cell_ours)
    std::printf (" %.3f", c * 1e6);
  std::printf ("   polygon loop");
  for (double c : per_cell_base)
    std::printf (" %.3f", c * 1e6);
  std::printf ("\n");
  return 0;
}
