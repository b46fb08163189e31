// A 1,000,000-point polyline written through GtkPlotPS, against a plain fprintf writer
// of the same bytes. Target: GtkPlotPS at most 0.3 x the fprintf writer's time.
#include <korvane/korvane.h>

#include <glib/gstdio.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Compares the speed of two ways to write one long path and checks that they agree byte for byte.
// In each of five rounds the library writes its file first, because the plain writer borrows that
// file's header and trailer and formats only the path between them. The best time of each side
// counts, and the files of the last round are compared and rendered.
std::string
slurp (const std::string &path)
{
  std::ifstream in (path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf ();
  return s.str ();
}

double
seconds (Clock::time_point a, Clock::time_point b)
{
  return std::chrono::duration<double> (b - a).count ();
}

} // namespace

int
main (int argc, char **argv)
{
  gtk_init (&argc, &argv);
  // Has to follow gtk_init, which sets the locale from the environment. A locale with a decimal
  // comma would make fprintf write "20,000000" and the files would differ.
  setlocale (LC_ALL, "C"); // the fprintf writer's bytes are the C locale's
  const int n = 1000000;
  std::vector<GtkPlotPCPoint> points (n);
  for (int i = 0; i < n; ++i)
    points[i] = {i * 0.0005 + 20.0, 400.0 + 300.0 * std::sin (i * 0.001) * std::cos (i * 0.00007)};

  gchar *dir = g_dir_make_tmp ("korvane-bench-XXXXXX", nullptr);
  const std::string ours = std::string (dir) + "/polyline.ps";
  const std::string theirs = std::string (dir) + "/fprintf.ps";

  double best_ours = 1e9, best_theirs = 1e9;
  std::string head, tail;
  for (int round = 0; round < 5; ++round) {
    auto t0 = Clock::now ();
    GtkObject *ps = gtk_plot_ps_new (ours.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE, GTK_PLOT_PAGE_A4, 0.5, 0.5);
    // A new GtkObject has a floating reference. Sinking it makes the reference ours, so the unref
    // below releases the object inside the timed span.
    g_object_ref_sink (ps);
    gtk_plot_pc_init (GTK_PLOT_PC (ps));
    gtk_plot_pc_draw_lines (GTK_PLOT_PC (ps), points.data (), n);
    gtk_plot_pc_leave (GTK_PLOT_PC (ps));
    g_object_unref (ps);
    auto t1 = Clock::now ();
    best_ours = std::min (best_ours, seconds (t0, t1));

    {
      // The other writer copies the header and trailer (with this round's date); only
      // the path is formatted.
      std::string text = slurp (ours);
      // The marker is 11 characters and three newlines, hence 14: body is the first byte after it.
      // The trailer starts at the last "showpage", found by searching from the end.
      size_t body = text.find ("%%EndProlog\n\n\n") + 14;
      size_t end = text.rfind ("showpage\n");
      head = text.substr (0, body);
      tail = text.substr (end);
    }
    auto t2 = Clock::now ();
    FILE *f = fopen (theirs.c_str (), "w");
    fputs (head.c_str (), f);
    fprintf (f, "n\n");
    // The first point opens the path and the others extend it. Point 0 is (20, 400), written as
    // "20.000000 400.000000 m".
    fprintf (f, "%f %f m\n", points[0].x, points[0].y);
    for (int i = 1; i < n; ++i)
      fprintf (f, "%f %f l\n", points[i].x, points[i].y);
    fprintf (f, "s\n");
    fputs (tail.c_str (), f);
    fclose (f);
    auto t3 = Clock::now ();
    best_theirs = std::min (best_theirs, seconds (t2, t3));
  }

  bool same = slurp (ours) == slurp (theirs);
  printf ("points: %d, file: %zu bytes, same bytes: %s\n", n, slurp (ours).size (), same ? "yes" : "NO");
  printf ("GtkPlotPS draw_lines: %.3f s\n", best_ours);
  printf ("fprintf writer:       %.3f s\n", best_theirs);
  printf ("ratio: %.3f (target <= 0.3)\n", best_ours / best_theirs);

  std::string cmd = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + ours + "' </dev/null";
  auto g0 = Clock::now ();
  int status = system (cmd.c_str ());
  printf ("ghostscript renders it: %s (%.1f s)\n", status == 0 ? "yes" : "NO", seconds (g0, Clock::now ()));

  remove (ours.c_str ());
  remove (theirs.c_str ());
  g_rmdir (dir);
  g_free (dir);
  // Success needs all three: equal files, a clean Ghostscript exit and the time ratio within its
  // target.
  return same && status == 0 && best_ours <= 0.3 * best_theirs ? 0 : 1;
}
