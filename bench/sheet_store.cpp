// Filling a 1,000,000 x 10 sheet against a GtkListStore of the same strings, side by side,
// once with gtk_sheet_set_cell_text and once with gtk_sheet_set_cell (which gives every
// cell a justification, so attributes); then pixel lookup near row 10 and near row
// 900,000 of the first sheet, and a background over a whole column of the second.
//
// Each fill runs in a child process of its own, so that its peak memory (VmHWM less the
// resident size it started with) is its own.
#include <korvane/korvane.h>

#include "sheet/sheetprivate.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int rows = 1000000;
constexpr int columns = 10;

long
status_kb (const char *key)
{
  FILE *f = fopen ("/proc/self/status", "r");
  if (!f)
    return 0;
  char line[256];
  long value = 0;
  size_t n = strlen (key);
  while (fgets (line, sizeof line, f))
    if (strncmp (line, key, n) == 0 && line[n] == ':')
      sscanf (line + n + 1, "%ld", &value);
  fclose (f);
  return value;
}

// "r%dc%d" without printf's format parsing, so that the string making both sides
// pay stays small beside what is measured: the containers.
void
cell_text (char *out, int r, int c)
{
  char *p = out;
  *p++ = 'r';
  p = std::to_chars (p, out + 30, r).ptr;
  *p++ = 'c';
  p = std::to_chars (p, out + 31, c).ptr;
  *p = 0;
}

double
now ()
{
  return std::chrono::duration<double> (std::chrono::steady_clock::now ().time_since_epoch ())
      .count ();
}

struct Result {
  double seconds;
  long peak_kb;
  double near_top_ns, near_end_ns;       // row under y
  double info_top_ns, info_end_ns;       // gtk_sheet_get_pixel_info
  double background_seconds;             // gtk_sheet_range_set_background over column 0
  long background_kb;                    // what that adds to the peak
};

// Nanoseconds per call of `f` over many calls, with the sheet scrolled near `row`.
template <class F>
double
per_call (F f)
{
  constexpr int calls = 200000;
  volatile gint sink = 0;
  double t0 = now ();
  for (int i = 0; i < calls; ++i)
    sink = sink + f (i);
  return (now () - t0) / calls * 1e9;
}

GtkSheet *
filled_sheet (bool justified, Result *res)
{
  long base = status_kb ("VmRSS");
  double t0 = now ();
  GtkSheet *sheet = GTK_SHEET (g_object_ref_sink (gtk_sheet_new (rows, columns, nullptr)));
  gtk_sheet_freeze (sheet);
  char text[32];
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      cell_text (text, r, c);
      if (justified)
        gtk_sheet_set_cell (sheet, r, c, GTK_JUSTIFY_LEFT, text);
      else
        gtk_sheet_set_cell_text (sheet, r, c, text);
    }
  gtk_sheet_thaw (sheet);
  res->seconds = now () - t0;
  res->peak_kb = status_kb ("VmHWM") - base;
  return sheet;
}

void
drop (GtkSheet *sheet)
{
  gtk_widget_destroy (GTK_WIDGET (sheet));
  g_object_unref (sheet);
}

Result
fill_sheet ()
{
  Result res{};
  GtkSheet *sheet = filled_sheet (false, &res);

  // A window's worth of pixels below the top of the target row, as a pointer would hit.
  auto lookup_near = [&] (int row, bool info) {
    sheet->y_offset = -(sheet->rows[row].top_y - sheet->column_title_area.height);
    return per_call ([&] (int i) {
      gint y = sheet->column_title_area.height + (i * 7) % 600, r = 0, c = 0;
      if (info)
        gtk_sheet_get_pixel_info (sheet, (i * 13) % 800, y, &r, &c);
      else
        r = sheet_row_from_ypixel (sheet, y);
      return r + c;
    });
  };
  res.near_top_ns = lookup_near (10, false);
  res.near_end_ns = lookup_near (900000, false);
  res.info_top_ns = lookup_near (10, true);
  res.info_end_ns = lookup_near (900000, true);
  drop (sheet);
  return res;
}

Result
fill_sheet_justified ()
{
  Result res{};
  GtkSheet *sheet = filled_sheet (true, &res);
  long before = status_kb ("VmHWM");
  GdkColor yellow = {0, 0xffff, 0xffff, 0};
  GtkSheetRange column = {0, 0, rows - 1, 0};
  double t0 = now ();
  gtk_sheet_range_set_background (sheet, &column, &yellow);
  res.background_seconds = now () - t0;
  res.background_kb = status_kb ("VmHWM") - before;
  drop (sheet);
  return res;
}

Result
fill_list_store ()
{
  long base = status_kb ("VmRSS");
  double t0 = now ();
  GType types[columns];
  for (GType &t : types)
    t = G_TYPE_STRING;
  GtkListStore *store = gtk_list_store_newv (columns, types);
  char text[columns][32];
  GtkTreeIter iter;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c)
      cell_text (text[c], r, c);
    gtk_list_store_append (store, &iter);
    gtk_list_store_set (store, &iter, 0, text[0], 1, text[1], 2, text[2], 3, text[3], 4, text[4],
                        5, text[5], 6, text[6], 7, text[7], 8, text[8], 9, text[9], -1);
  }
  Result res{};
  res.seconds = now () - t0;
  res.peak_kb = status_kb ("VmHWM") - base;
  g_object_unref (store);
  return res;
}

Result
in_child (Result (*run) ())
{
  int fds[2];
  Result res{};
  if (pipe (fds) != 0)
    return res;
  pid_t pid = fork ();
  if (pid == 0) {
    close (fds[0]);
    Result r = run ();
    ssize_t written = write (fds[1], &r, sizeof r);
    _exit (written == ssize_t (sizeof r) ? 0 : 1);
  }
  close (fds[1]);
  ssize_t got = read (fds[0], &res, sizeof res);
  close (fds[0]);
  int status = 0;
  waitpid (pid, &status, 0);
  if (got != ssize_t (sizeof res))
    fprintf (stderr, "bench_sheet_store: a child failed\n");
  return res;
}

} // namespace

int
main (int argc, char **argv)
{
  gtk_init (&argc, &argv);
  // Fonts, styles and type classes load once, before either side is measured.
  GtkWidget *warm = GTK_WIDGET (g_object_ref_sink (gtk_sheet_new (2, 2, nullptr)));
  gtk_sheet_set_cell_text (GTK_SHEET (warm), 0, 0, "warm");
  gtk_widget_destroy (warm);
  g_object_unref (warm);
  g_object_unref (gtk_list_store_new (1, G_TYPE_STRING));
  Result sheet = in_child (fill_sheet);
  Result justified = in_child (fill_sheet_justified);
  Result list = in_child (fill_list_store);
  printf ("fill %d x %d with \"r%%dc%%d\"      GtkSheet (frozen)   GtkListStore   ratio\n", rows,
          columns);
  printf ("  set_cell_text wall time    %9.3f s         %9.3f s    %5.2f  (target <= 0.50)\n",
          sheet.seconds, list.seconds, sheet.seconds / list.seconds);
  printf ("  set_cell_text peak memory  %9.1f MB        %9.1f MB   %5.2f  (target <= 1.00)\n",
          sheet.peak_kb / 1024.0, list.peak_kb / 1024.0, double (sheet.peak_kb) / list.peak_kb);
  printf ("  set_cell wall time         %9.3f s         %9.3f s    %5.2f  (target <= 0.50)\n",
          justified.seconds, list.seconds, justified.seconds / list.seconds);
  printf ("  set_cell peak memory       %9.1f MB        %9.1f MB   %5.2f  (target <= 1.10)\n",
          justified.peak_kb / 1024.0, list.peak_kb / 1024.0,
          double (justified.peak_kb) / list.peak_kb);
  printf ("background over column 0 of the set_cell sheet\n");
  printf ("  wall time %.3f s; adds %.1f MB to %.1f MB   %5.3f  (target <= 0.05)\n",
          justified.background_seconds, justified.background_kb / 1024.0,
          justified.peak_kb / 1024.0, double (justified.background_kb) / justified.peak_kb);
  printf ("lookup on the filled sheet   near row 10   near row 900000   ratio\n");
  printf ("  row under y                %8.1f ns     %8.1f ns     %5.2f  (target <= 2.00)\n",
          sheet.near_top_ns, sheet.near_end_ns, sheet.near_end_ns / sheet.near_top_ns);
  printf ("  gtk_sheet_get_pixel_info   %8.1f ns     %8.1f ns     %5.2f  (target <= 2.00)\n",
          sheet.info_top_ns, sheet.info_end_ns, sheet.info_end_ns / sheet.info_top_ns);
  return 0;
}
