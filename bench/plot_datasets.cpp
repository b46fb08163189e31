// Datasets at scale, each beside its baseline in the same run:
//   1. a 1,000,000-point line exported to PostScript (7 x 5 inches), against GtkPlotPS
//      drawing the same points alone, and against gnuplot;
//   2. 100,000 open circles exported to PostScript, against gnuplot;
//   3. the 1,000,000-point line repainted into an 800 x 600 pixmap, against one
//      gdk_draw_lines call of the same points, already mapped to pixels;
//   4. 100,000 symbols of each shape and style repainted into the same pixmap, against
//      raw Xlib drawing the same shapes with one batched request per pass.
// Every PostScript file is rendered by Ghostscript. Screen figures wait for the X server
// and are medians of 7 repaints; ours and the baseline take turns, so both see the same
// load.
#include <korvane/korvane.h>

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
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

double
median (std::vector<double> v)
{
  std::sort (v.begin (), v.end ());
  return v[v.size () / 2];
}

// Medians of `runs` timings of a and b, run in turns.
void
side_by_side (const std::function<void ()> &a, const std::function<void ()> &b, double *ta,
              double *tb, int runs = 7)
{
  std::vector<double> va, vb;
  for (int run = 0; run < runs; ++run) {
    auto t0 = Clock::now ();
    a ();
    va.push_back (seconds_since (t0));
    t0 = Clock::now ();
    b ();
    vb.push_back (seconds_since (t0));
  }
  *ta = median (va);
  *tb = median (vb);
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

void
export_7x5 (GtkPlot *plot, const std::string &path)
{
  gtk_plot_export_ps_with_size (plot, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE,
                                GTK_PLOT_UNIT_INCHES, 7, 5);
}

// Best of three exports.
double
time_export (GtkPlot *plot, const std::string &path)
{
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    auto t0 = Clock::now ();
    export_7x5 (plot, path);
    best = std::min (best, seconds_since (t0));
  }
  return best;
}

bool all_met = true;

void
report (const char *what, const char *ours, double a, const char *theirs, double b, double target)
{
  bool met = a / b <= target;
  all_met = all_met && met;
  std::printf ("%-40s %s %8.2f ms   %-16s %8.2f ms   ratio %.3f (target <= %.2f)%s\n", what,
               ours, a * 1e3, theirs, b * 1e3, a / b, target, met ? "" : "  ** MISSED");
  std::fflush (stdout);
}

GdkColor
named (const char *name)
{
  GdkColor c{};
  gdk_color_parse (name, &c);
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &c, FALSE, TRUE);
  return c;
}

// The painter's rounding.
short
px (double v)
{
  return short (std::clamp (v, -32767.0, 32767.0) + 0.50999999471);
}

// ---- Raw Xlib drawing of symbol shapes: the baseline of the symbol repaints --------

struct RawShapes {
  std::vector<XArc> arcs;
  std::vector<XRectangle> rects;
  std::vector<std::vector<XPoint>> polygons;
  std::vector<XSegment> edges;
};

RawShapes
raw_shapes (GtkPlotSymbolType type, const std::vector<GtkPlotPCPoint> &centres, double s)
{
  RawShapes out;
  const double pi = std::acos (-1.0), c30 = std::cos (pi / 6), s30 = std::sin (pi / 6);
  const double r = s / 2;
  for (const GtkPlotPCPoint &c : centres) {
    double x = c.x, y = c.y;
    std::vector<GtkPlotPCPoint> p;
    switch (type) {
    case GTK_PLOT_SYMBOL_CIRCLE:
      out.arcs.push_back ({px (x - r), px (y - r), (unsigned short) px (s), (unsigned short) px (s), 0, 25000});
      continue;
    case GTK_PLOT_SYMBOL_SQUARE:
      out.rects.push_back ({px (x - r), px (y - r), (unsigned short) px (s), (unsigned short) px (s)});
      continue;
    case GTK_PLOT_SYMBOL_UP_TRIANGLE:
      p = {{x - c30 * r, y + s30 * r}, {x + c30 * r, y + s30 * r}, {x, y - r}};
      break;
    case GTK_PLOT_SYMBOL_DOWN_TRIANGLE:
      p = {{x - c30 * r, y - s30 * r}, {x + c30 * r, y - s30 * r}, {x, y + r}};
      break;
    case GTK_PLOT_SYMBOL_RIGHT_TRIANGLE:
      p = {{x - s30 * r, y - c30 * r}, {x - s30 * r, y + c30 * r}, {x + r, y}};
      break;
    case GTK_PLOT_SYMBOL_LEFT_TRIANGLE:
      p = {{x + s30 * r, y - c30 * r}, {x + s30 * r, y + c30 * r}, {x - r, y}};
      break;
    default: // diamond
      p = {{x - r, y}, {x, y - r}, {x + r, y}, {x, y + r}};
      break;
    }
    std::vector<XPoint> poly;
    for (const GtkPlotPCPoint &q : p)
      poly.push_back ({px (q.x), px (q.y)});
    for (size_t i = 0; i < poly.size (); ++i) {
      const XPoint &a = poly[i], &b = poly[(i + 1) % poly.size ()];
      out.edges.push_back ({a.x, a.y, b.x, b.y});
    }
    out.polygons.push_back (std::move (poly));
  }
  return out;
}

// One pass: every shape filled, or every outline, with one request where X has one.
void
raw_pass (Display *dpy, Drawable d, GC gc, const RawShapes &s, bool fill)
{
  if (!s.arcs.empty ())
    (fill ? XFillArcs : XDrawArcs) (dpy, d, gc, const_cast<XArc *> (s.arcs.data ()), int (s.arcs.size ()));
  if (!s.rects.empty ())
    (fill ? XFillRectangles : XDrawRectangles) (dpy, d, gc, const_cast<XRectangle *> (s.rects.data ()),
                                                int (s.rects.size ()));
  if (s.polygons.empty ())
    return;
  if (fill) {
    // X has no request for many polygons: one each, gathered in Xlib's buffer.
    for (const std::vector<XPoint> &p : s.polygons)
      XFillPolygon (dpy, d, gc, const_cast<XPoint *> (p.data ()), int (p.size ()), Convex,
                    CoordModeOrigin);
  } else {
    XDrawSegments (dpy, d, gc, const_cast<XSegment *> (s.edges.data ()), int (s.edges.size ()));
  }
}

} // namespace

int
main (int argc, char **argv)
{
  gtk_init (&argc, &argv);
  const bool gnuplot = have_gnuplot ();
  if (!gnuplot)
    std::printf ("gnuplot is not installed: its side of the figures is skipped\n");

  // The line: x increasing over [0, 10], y = sin 50x + 0.1 sin 3000x.
  const int n_line = 1000000;
  std::vector<double> lx (n_line), ly (n_line);
  for (int i = 0; i < n_line; ++i) {
    lx[i] = 10.0 * i / (n_line - 1);
    ly[i] = std::sin (50 * lx[i]) + 0.1 * std::sin (3000 * lx[i]);
  }
  // The scatter: points of the R2 sequence, x = 10u, y = sin x + v - 0.5.
  const int n_scatter = 100000;
  std::vector<double> sx (n_scatter), sy (n_scatter);
  for (int i = 0; i < n_scatter; ++i) {
    double f1 = 0.5 + 0.7548776662466927 * i, f2 = 0.5 + 0.5698402909980532 * i;
    sx[i] = 10.0 * (f1 - std::floor (f1));
    sy[i] = std::sin (sx[i]) + (f2 - std::floor (f2)) - 0.5;
  }
  GdkColor black = named ("black"), red = named ("red");

  // 1 unit = 1 point: the plot is 504 x 360 pixels, the page area 7 x 5 inches.
  GdkPixmap *ps_pixmap = nullptr;
  Shown ps = plot_window (504, 360, &ps_pixmap);

  // ---- 1. Line to PostScript --------------------------------------------------
  {
    GtkPlotData *line = add_points (ps.plot, lx, ly);
    gtk_plot_data_set_line_attributes (line, GTK_PLOT_LINE_SOLID, 0, &black);
    gtk_plot_set_range (ps.plot, 0, 10, -1.2, 1.2);
    gtk_plot_axis_set_ticks (ps.plot, GTK_PLOT_AXIS_X, 2, 1);
    gtk_plot_axis_set_ticks (ps.plot, GTK_PLOT_AXIS_Y, 0.4, 1);
    std::string ours = temp_path ("line.ps"), alone = temp_path ("line-alone.ps");
    // The same points, mapped as the export maps them: the page shows the plot's own box.
    GtkAllocation a = GTK_WIDGET (ps.plot)->allocation;
    std::vector<GtkPlotPCPoint> mapped (n_line);
    for (int i = 0; i < n_line; ++i) {
      gtk_plot_get_pixel (ps.plot, lx[i], ly[i], &mapped[i].x, &mapped[i].y);
      mapped[i].x -= a.x;
      mapped[i].y -= a.y;
    }
    double t_export, t_alone;
    side_by_side ([&] { export_7x5 (ps.plot, ours); },
                  [&] {
                    GtkObject *pc = gtk_plot_ps_new_with_size (alone.c_str (), GTK_PLOT_ORIENT_PORTRAIT,
                                                               FALSE, GTK_PLOT_UNIT_INCHES, 7, 5,
                                                               504.0 / a.width, 360.0 / a.height);
                    g_object_ref_sink (pc);
                    if (gtk_plot_pc_init (GTK_PLOT_PC (pc))) {
                      gtk_plot_pc_set_lineattr (GTK_PLOT_PC (pc), 0, GDK_LINE_SOLID, GDK_CAP_NOT_LAST,
                                                GDK_JOIN_MITER);
                      gtk_plot_pc_draw_lines (GTK_PLOT_PC (pc), mapped.data (), n_line);
                      gtk_plot_pc_leave (GTK_PLOT_PC (pc));
                    }
                    g_object_unref (pc);
                  },
                  &t_export, &t_alone);
    std::printf ("line: %s %s\n", ours.c_str (), renders (ours) ? "renders in Ghostscript" : "DOES NOT RENDER");
    report ("line, 1M points, PostScript export", "korvane", t_export, "GtkPlotPS lines", t_alone, 1.3);
    if (gnuplot) {
      double t = time_export (ps.plot, ours);
      std::string bin = temp_path ("line.bin"), theirs = temp_path ("line-gnuplot.ps");
      write_binary (bin, lx, ly);
      double g = time_gnuplot (bin, theirs, "with lines", 0, 10, -1.2, 1.2);
      std::printf ("line (gnuplot): %s %s\n", theirs.c_str (),
                   renders (theirs) ? "renders in Ghostscript" : "DOES NOT RENDER");
      report ("line, 1M points, PostScript (best of 3)", "korvane", t, "gnuplot", g, 0.5);
    }
    gtk_plot_remove_data (ps.plot, line);
  }

  // ---- 2. Scatter to PostScript -----------------------------------------------
  {
    GtkPlotData *scatter = add_points (ps.plot, sx, sy);
    gtk_plot_data_set_symbol (scatter, GTK_PLOT_SYMBOL_CIRCLE, GTK_PLOT_SYMBOL_EMPTY, 4, 0.5,
                              &black, &black);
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
  GdkPixmap *pixmap = nullptr;
  Shown screen = plot_window (800, 600, &pixmap);
  {
    GtkPlotData *line = add_points (screen.plot, lx, ly);
    gtk_plot_data_set_line_attributes (line, GTK_PLOT_LINE_SOLID, 0, &black);
    gtk_plot_set_range (screen.plot, 0, 10, -1.2, 1.2);
    gtk_plot_axis_set_ticks (screen.plot, GTK_PLOT_AXIS_X, 2, 1);
    gtk_plot_axis_set_ticks (screen.plot, GTK_PLOT_AXIS_Y, 0.4, 1);
    gtk_plot_paint (screen.plot); // warm fonts and colours
    sync_server ();

    // What the X server itself needs: the same points, mapped, in one call.
    std::vector<GdkPoint> points (n_line);
    for (int i = 0; i < n_line; ++i) {
      double x, y;
      gtk_plot_get_pixel (screen.plot, lx[i], ly[i], &x, &y);
      points[i] = {px (x), px (y)};
    }
    // The dataset's line: width 0, solid, not-last caps, miter joins.
    GdkGC *gc = gdk_gc_new (pixmap);
    gdk_gc_set_line_attributes (gc, 0, GDK_LINE_SOLID, GDK_CAP_NOT_LAST, GDK_JOIN_MITER);
    double ours, theirs;
    side_by_side ([&] { gtk_plot_paint (screen.plot); sync_server (); },
                  [&] { gdk_draw_lines (pixmap, gc, points.data (), n_line); sync_server (); },
                  &ours, &theirs);
    g_object_unref (gc);
    report ("screen, 1M-point line, whole repaint", "korvane", ours, "gdk_draw_lines", theirs, 1.0);
    gtk_plot_remove_data (screen.plot, line);
  }

  // ---- 4. Symbols on the screen -----------------------------------------------
  {
    GtkPlotData *scatter = add_points (screen.plot, sx, sy);
    gtk_plot_data_set_connector (scatter, GTK_PLOT_CONNECT_NONE);
    gtk_plot_set_range (screen.plot, 0, 10, -1.6, 1.6);
    gtk_plot_axis_set_ticks (screen.plot, GTK_PLOT_AXIS_X, 2, 1);
    gtk_plot_axis_set_ticks (screen.plot, GTK_PLOT_AXIS_Y, 0.4, 1);
    const int size = 6;
    std::vector<GtkPlotPCPoint> centres (n_scatter);
    for (int i = 0; i < n_scatter; ++i)
      gtk_plot_get_pixel (screen.plot, sx[i], sy[i], &centres[i].x, &centres[i].y);

    Display *dpy = GDK_DRAWABLE_XDISPLAY (pixmap);
    Drawable d = GDK_DRAWABLE_XID (pixmap);
    GdkGC *gdk_gc = gdk_gc_new (pixmap);
    GC gc = GDK_GC_XGC (gdk_gc);
    const GdkColor &background = screen.plot->background;

    struct Kind {
      GtkPlotSymbolType type;
      const char *name;
    } kinds[] = {{GTK_PLOT_SYMBOL_CIRCLE, "circles"},        {GTK_PLOT_SYMBOL_SQUARE, "squares"},
                 {GTK_PLOT_SYMBOL_UP_TRIANGLE, "up triangles"}, {GTK_PLOT_SYMBOL_DOWN_TRIANGLE, "down triangles"},
                 {GTK_PLOT_SYMBOL_RIGHT_TRIANGLE, "right triangles"},
                 {GTK_PLOT_SYMBOL_LEFT_TRIANGLE, "left triangles"}, {GTK_PLOT_SYMBOL_DIAMOND, "diamonds"}};
    struct Style {
      GtkPlotSymbolStyle style;
      const char *name;
    } styles[] = {{GTK_PLOT_SYMBOL_EMPTY, "empty"}, {GTK_PLOT_SYMBOL_FILLED, "filled"},
                  {GTK_PLOT_SYMBOL_OPAQUE, "opaque"}};
    for (int width : {0, 1})
      for (const Kind &kind : kinds) {
        RawShapes shapes = raw_shapes (kind.type, centres, size);
        for (const Style &style : styles) {
          // Filled symbols are red inside a black border; opaque ones take the background.
          gtk_plot_data_set_symbol (scatter, kind.type, style.style, size, float (width), &red, &black);
          const GdkColor &inside = style.style == GTK_PLOT_SYMBOL_FILLED ? red : background;
          gtk_plot_paint (screen.plot);
          sync_server ();
          double ours, theirs;
          side_by_side ([&] { gtk_plot_paint (screen.plot); sync_server (); },
                        [&] {
                          if (style.style != GTK_PLOT_SYMBOL_EMPTY) {
                            XSetForeground (dpy, gc, inside.pixel);
                            raw_pass (dpy, d, gc, shapes, true);
                          }
                          XSetForeground (dpy, gc, black.pixel);
                          XSetLineAttributes (dpy, gc, width, LineSolid, CapNotLast, JoinMiter);
                          raw_pass (dpy, d, gc, shapes, false);
                          sync_server ();
                        },
                        &ours, &theirs);
          char what[80];
          std::snprintf (what, sizeof what, "screen, 100k %s %s, width %d", style.name, kind.name, width);
          report (what, "korvane", ours, "Xlib batched", theirs, 2.0);
        }
      }
    g_object_unref (gdk_gc);
    gtk_plot_remove_data (screen.plot, scatter);
  }
  gtk_widget_destroy (screen.window);
  g_object_unref (pixmap);

  gtk_widget_destroy (ps.window);
  g_object_unref (ps_pixmap);
  std::printf ("%s\n", all_met ? "all targets met" : "some targets MISSED");
  return 0;
}
