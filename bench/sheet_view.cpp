// Painting a 1,000,000 x 20 sheet in a 1200 x 900 window, side by side with a
// fixed-height GtkTreeView of the same strings: the first full paint, a full repaint at
// row 0 and at row 900,000, the jump to row 900,000 with its paint, and 1,000 one-row
// scroll steps. Texts have one length on every row ("r0000012c03"), so that what is
// drawn at row 0 and at row 900,000 is alike. Every time includes the X server's work (a round trip ends each one).
//
// Each widget runs in a child process of its own, so that neither pays for the other's
// memory.
//
// Then interaction on the same sheet, near row 0 against near row 900,000: a pointer
// drag-selection across 50 rows that scrolls the sheet as it goes, and 1,000 arrow-key
// moves of the active cell (each traverses, stores the editor's text, redraws and shows
// the editor again). The events go through the toolkit as the window system's would.
#include <korvane/korvane.h>

#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int rows = 1000000;
constexpr int columns = 20;
constexpr int jump_row = 900000;
constexpr int steps = 1000;
constexpr int repaints = 101;
constexpr int drag_rows = 50;
constexpr int key_moves = 1000;
constexpr int interaction_rounds = 7;

double
now ()
{
  return std::chrono::duration<double> (std::chrono::steady_clock::now ().time_since_epoch ())
      .count ();
}

// Runs everything queued, paints what is invalid, and waits for the server.
void
settle ()
{
  while (gtk_events_pending ())
    gtk_main_iteration_do (FALSE);
  gdk_window_process_all_updates ();
  gdk_display_sync (gdk_display_get_default ());
  while (gtk_events_pending ())
    gtk_main_iteration_do (FALSE);
}

struct Result {
  double first_paint = 0;
  double repaint_top = 0;  // seconds per full repaint at row 0
  double repaint_far = 0;  // at row 900,000
  double jump = 0;         // scroll to row 900,000 and its paint
  double step_total = 0;   // 1,000 one-row steps
  double drag_top = 0, drag_far = 0; // a 50-row drag-selection near row 0, near 900,000
  double keys_top = 0, keys_far = 0; // 1,000 arrow-key moves near row 0, near 900,000
};

GtkWidget *
window_with (GtkWidget *child)
{
  GtkWidget *window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size (GTK_WINDOW (window), 1200, 900);
  GtkWidget *scroller = gtk_scrolled_window_new (nullptr, nullptr);
  gtk_scrolled_window_set_policy (GTK_SCROLLED_WINDOW (scroller), GTK_POLICY_ALWAYS,
                                  GTK_POLICY_ALWAYS);
  gtk_container_add (GTK_CONTAINER (scroller), child);
  gtk_container_add (GTK_CONTAINER (window), scroller);
  return window;
}

// Shows the window and waits for its first complete paint.
double
show (GtkWidget *window)
{
  double t0 = now ();
  gtk_widget_show_all (window);
  while (!gtk_widget_get_mapped (window))
    gtk_main_iteration ();
  settle ();
  return now () - t0;
}

// Median of single repaints: one slow round trip should not decide the ratio.
template <class Repaint>
double
per_repaint (Repaint repaint)
{
  double t[repaints];
  for (int i = 0; i < repaints; ++i) {
    double t0 = now ();
    repaint ();
    settle ();
    t[i] = now () - t0;
  }
  std::sort (t, t + repaints);
  return t[repaints / 2];
}

template <class Step>
double
scroll_steps (GtkAdjustment *v, double step, Step after)
{
  double t0 = now ();
  for (int i = 0; i < steps; ++i) {
    gtk_adjustment_set_value (v, v->value + step);
    after ();
    settle ();
  }
  return now () - t0;
}

// ---- Interaction -----------------------------------------------------------------------

void
deliver (GdkEvent *ev)
{
  gtk_main_do_event (ev);
  gdk_event_free (ev);
}

void
pointer_event (GtkSheet *s, GdkEventType type, gint x, gint y)
{
  GdkEvent *ev = gdk_event_new (type);
  ev->any.window = GDK_WINDOW (g_object_ref (s->cell_window));
  ev->any.send_event = TRUE;
  if (type == GDK_MOTION_NOTIFY) {
    ev->motion.x = x;
    ev->motion.y = y;
    ev->motion.state = GDK_BUTTON1_MASK;
    ev->motion.device = gdk_device_get_core_pointer ();
  } else {
    ev->button.x = x;
    ev->button.y = y;
    ev->button.button = 1;
    ev->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
    ev->button.device = gdk_device_get_core_pointer ();
  }
  deliver (ev);
}

void
key_event (GtkWidget *top, guint keyval)
{
  for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
    GdkEvent *ev = gdk_event_new (type);
    ev->key.window = GDK_WINDOW (g_object_ref (top->window));
    ev->key.send_event = TRUE;
    ev->key.keyval = keyval;
    ev->key.string = g_strdup ("");
    GdkKeymapKey *keys = nullptr;
    gint n = 0;
    if (gdk_keymap_get_entries_for_keyval (gdk_keymap_get_default (), keyval, &keys, &n) && n)
      ev->key.hardware_keycode = keys[0].keycode;
    g_free (keys);
    deliver (ev);
  }
}

void
go_to (GtkSheet *s, gint row)
{
  gtk_sheet_moveto (s, row, 0, 0, 0);
  settle ();
  gtk_sheet_set_active_cell (s, row + 1, 1);
  settle ();
}

gint
centre_x (GtkSheet *s, gint c)
{
  return s->columns[c].left_x + s->x_offset + s->columns[c].width / 2;
}

gint
centre_y (GtkSheet *s, gint r)
{
  return s->rows[r].top_y + s->y_offset + s->rows[r].height / 2;
}

// A drag from the first visible row down across 50 rows, the pointer held just below
// the window so that every step scrolls.
double
drag (GtkSheet *s, gint near)
{
  go_to (s, near);
  gint start = s->visible_range.top_row + 1;
  gint below = gint (s->cell_window_height) + 4;
  double t0 = now ();
  pointer_event (s, GDK_BUTTON_PRESS, centre_x (s, 1), centre_y (s, start));
  while (s->selected_range.bottom_row < start + drag_rows) {
    pointer_event (s, GDK_MOTION_NOTIFY, centre_x (s, 2), below);
    settle ();
  }
  pointer_event (s, GDK_BUTTON_RELEASE, centre_x (s, 2), below);
  settle ();
  double t = now () - t0;
  // A step may scroll a partly shown row fully into view and so take two rows.
  if (s->selected_range.top_row != start || s->selected_range.bottom_row > start + drag_rows + 5)
    fprintf (stderr, "bench_sheet_view: the drag selected rows %d..%d, not %d..%d\n",
             s->selected_range.top_row, s->selected_range.bottom_row, start, start + drag_rows);
  return t;
}

// 1,000 arrow moves: down the rows and back up, the sheet scrolling as it goes.
double
arrows (GtkSheet *s, GtkWidget *window, gint near)
{
  go_to (s, near);
  gint first = s->active_cell.row;
  double t0 = now ();
  for (int i = 0; i < key_moves; ++i) {
    key_event (window, i < key_moves / 2 ? GDK_Down : GDK_Up);
    settle ();
  }
  double t = now () - t0;
  if (s->active_cell.row != first)
    fprintf (stderr, "bench_sheet_view: the arrows ended on row %d, not %d\n", s->active_cell.row,
             first);
  return t;
}

template <class F>
double
median_of_rounds (F f)
{
  double t[interaction_rounds];
  for (int i = 0; i < interaction_rounds; ++i)
    t[i] = f ();
  std::sort (t, t + interaction_rounds);
  return t[interaction_rounds / 2];
}

// Near row 0 and near row 900,000 by turns, so that neither side gets a warmer cache.
void
interact (GtkSheet *sheet, GtkWidget *window, Result *r)
{
  r->drag_top = median_of_rounds ([&] { return drag (sheet, 0); });
  r->drag_far = median_of_rounds ([&] { return drag (sheet, jump_row); });
  r->keys_top = median_of_rounds ([&] { return arrows (sheet, window, 0); });
  r->keys_far = median_of_rounds ([&] { return arrows (sheet, window, jump_row); });
}

Result
run_sheet ()
{
  Result r;
  GtkWidget *widget = gtk_sheet_new (rows, columns, "bench");
  GtkSheet *sheet = GTK_SHEET (widget);
  gtk_sheet_freeze (sheet);
  char text[32];
  for (int i = 0; i < rows; ++i)
    for (int c = 0; c < columns; ++c) {
      snprintf (text, sizeof text, "r%07dc%02d", i, c);
      gtk_sheet_set_cell (sheet, i, c, GTK_JUSTIFY_LEFT, text);
    }
  gtk_sheet_thaw (sheet);
  GtkWidget *window = window_with (widget);
  r.first_paint = show (window);
  // A freeze and thaw repaints every visible cell.
  auto repaint = [&] {
    gtk_sheet_freeze (sheet);
    gtk_sheet_thaw (sheet);
  };
  r.repaint_top = per_repaint (repaint);
  double t0 = now ();
  gtk_sheet_moveto (sheet, jump_row, 0, 0, 0);
  settle ();
  r.jump = now () - t0;
  r.repaint_far = per_repaint (repaint);
  GtkAdjustment *v = gtk_sheet_get_vadjustment (sheet);
  r.step_total = scroll_steps (v, sheet->rows[0].height, [] {});
  interact (sheet, window, &r);
  gtk_widget_destroy (window);
  return r;
}

Result
run_tree ()
{
  Result r;
  GType types[columns];
  std::fill (types, types + columns, G_TYPE_STRING);
  GtkListStore *store = gtk_list_store_newv (columns, types);
  gint cols[columns];
  GValue values[columns] = {};
  for (int c = 0; c < columns; ++c) {
    cols[c] = c;
    g_value_init (&values[c], G_TYPE_STRING);
  }
  char text[columns][32];
  for (int i = 0; i < rows; ++i) {
    for (int c = 0; c < columns; ++c) {
      snprintf (text[c], sizeof text[c], "r%07dc%02d", i, c);
      g_value_set_static_string (&values[c], text[c]);
    }
    GtkTreeIter iter;
    gtk_list_store_insert_with_valuesv (store, &iter, -1, cols, values, columns);
  }
  GtkWidget *tree = gtk_tree_view_new ();
  for (int c = 0; c < columns; ++c) {
    GtkTreeViewColumn *column = gtk_tree_view_column_new_with_attributes (
        "", gtk_cell_renderer_text_new (), "text", c, nullptr);
    gtk_tree_view_column_set_sizing (column, GTK_TREE_VIEW_COLUMN_FIXED);
    gtk_tree_view_column_set_fixed_width (column, 80);
    gtk_tree_view_append_column (GTK_TREE_VIEW (tree), column);
  }
  gtk_tree_view_set_fixed_height_mode (GTK_TREE_VIEW (tree), TRUE);
  gtk_tree_view_set_model (GTK_TREE_VIEW (tree), GTK_TREE_MODEL (store));
  g_object_unref (store);
  GtkWidget *window = window_with (tree);
  r.first_paint = show (window);
  auto repaint = [&] { gtk_widget_queue_draw (tree); };
  r.repaint_top = per_repaint (repaint);
  double t0 = now ();
  GtkTreePath *path = gtk_tree_path_new_from_indices (jump_row, -1);
  gtk_tree_view_scroll_to_cell (GTK_TREE_VIEW (tree), path, nullptr, TRUE, 0, 0);
  gtk_tree_path_free (path);
  settle ();
  r.jump = now () - t0;
  r.repaint_far = per_repaint (repaint);
  GdkRectangle cell;
  path = gtk_tree_path_new_from_indices (0, -1);
  gtk_tree_view_get_background_area (GTK_TREE_VIEW (tree), path, nullptr, &cell);
  gtk_tree_path_free (path);
  GtkAdjustment *v = gtk_tree_view_get_vadjustment (GTK_TREE_VIEW (tree));
  r.step_total = scroll_steps (v, cell.height, [] {});
  gtk_widget_destroy (window);
  return r;
}

bool
in_child (Result (*run) (), Result *out, int argc, char **argv)
{
  int fd[2];
  if (pipe (fd) != 0)
    return false;
  pid_t pid = fork ();
  if (pid == 0) {
    close (fd[0]);
    gtk_init (&argc, &argv);
    Result r = run ();
    ssize_t n = write (fd[1], &r, sizeof r);
    _exit (n == ssize_t (sizeof r) ? 0 : 1);
  }
  close (fd[1]);
  ssize_t n = read (fd[0], out, sizeof *out);
  close (fd[0]);
  int status = 0;
  waitpid (pid, &status, 0);
  return n == ssize_t (sizeof *out) && WIFEXITED (status) && WEXITSTATUS (status) == 0;
}

} // namespace

int
main (int argc, char **argv)
{
  Result sheet, tree;
  if (!in_child (run_sheet, &sheet, argc, argv) || !in_child (run_tree, &tree, argc, argv)) {
    fprintf (stderr, "bench_sheet_view: a child failed\n");
    return 1;
  }
  auto ms = [] (double s) { return s * 1e3; };
  printf ("%d x %d in 1200 x 900          GtkSheet      GtkTreeView   ratio\n", rows, columns);
  printf ("  first full paint            %8.2f ms   %8.2f ms   %5.2f\n", ms (sheet.first_paint),
          ms (tree.first_paint), sheet.first_paint / tree.first_paint);
  printf ("  full repaint at row 0       %8.2f ms   %8.2f ms   %5.2f\n", ms (sheet.repaint_top),
          ms (tree.repaint_top), sheet.repaint_top / tree.repaint_top);
  printf ("  full repaint at row %d  %8.2f ms   %8.2f ms   %5.2f\n", jump_row,
          ms (sheet.repaint_far), ms (tree.repaint_far), sheet.repaint_far / tree.repaint_far);
  printf ("  jump to row %d + paint  %8.2f ms   %8.2f ms   %5.2f  (target <= 1.00)\n", jump_row,
          ms (sheet.jump), ms (tree.jump), sheet.jump / tree.jump);
  printf ("  %d one-row scroll steps   %8.2f ms   %8.2f ms   %5.2f  (target <= 1.00)\n", steps,
          ms (sheet.step_total), ms (tree.step_total), sheet.step_total / tree.step_total);
  printf ("GtkSheet paint at row %d / at row 0: %5.2f  (target <= 1.20)\n", jump_row,
          sheet.repaint_far / sheet.repaint_top);
  printf ("GtkSheet interaction, median of %d   near row 0   near row %d   ratio\n",
          interaction_rounds, jump_row);
  printf ("  drag-select %d rows, scrolling  %8.2f ms     %8.2f ms     %5.2f  (target <= 1.20)\n",
          drag_rows, ms (sheet.drag_top), ms (sheet.drag_far), sheet.drag_far / sheet.drag_top);
  printf ("  %d arrow-key moves           %8.2f ms     %8.2f ms     %5.2f  (target <= 1.20)\n",
          key_moves, ms (sheet.keys_top), ms (sheet.keys_far), sheet.keys_far / sheet.keys_top);
  return 0;
}
