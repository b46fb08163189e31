// Interaction on a shown 1,000,000-row sheet, near row 0 against near row 900,000:
// a pointer drag-selection across 50 rows that scrolls the sheet as it goes, and
// 1,000 arrow-key moves of the active cell (each one traverses, stores, redraws and
// shows the editor again). Events go through the toolkit as the window system's would.
#include <korvane/korvane.h>

#include "sheet/sheetprivate.h"

#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Checks that handling input costs about the same far down a sheet as at its top. main builds one
// sheet and, in each round, runs the drag and the arrow keys near both rows; the medians are then
// divided, far by near. Each gesture first moves to its start position outside the timed span,
// then sends synthetic events one at a time and lets the toolkit finish its work after each step.
// The gestures read the sheet's internal fields to aim the pointer and to verify where they ended.
constexpr int rows = 1000000;
constexpr int columns = 10;
constexpr int drag_rows = 50;
constexpr int key_moves = 1000;
constexpr int rounds = 5;

// The starting point of this clock has no meaning, so only differences between two calls are used.
double
now ()
{
  return std::chrono::duration<double> (std::chrono::steady_clock::now ().time_since_epoch ())
      .count ();
}

void
settle ()
{
  gdk_window_process_all_updates ();
  while (gtk_events_pending ())
    gtk_main_iteration_do (FALSE);
}

// Takes over the event. Freeing it also drops the reference on its window, so the builders below
// add one with g_object_ref before storing the window.
void
put (GdkEvent *ev)
{
  gtk_main_do_event (ev);
  gdk_event_free (ev);
}

void
button (GtkSheet *s, GdkEventType type, gint x, gint y)
{
  GdkEvent *ev = gdk_event_new (type);
  ev->button.window = GDK_WINDOW (g_object_ref (s->cell_window));
  ev->button.send_event = TRUE;
  ev->button.x = x;
  ev->button.y = y;
  ev->button.button = 1;
  // The state describes the buttons just before the event: none for the press, button 1 for the
  // release.
  ev->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
  ev->button.device = gdk_device_get_core_pointer ();
  put (ev);
}

void
motion (GtkSheet *s, gint x, gint y)
{
  GdkEvent *ev = gdk_event_new (GDK_MOTION_NOTIFY);
  ev->motion.window = GDK_WINDOW (g_object_ref (s->cell_window));
  ev->motion.send_event = TRUE;
  ev->motion.x = x;
  ev->motion.y = y;
  ev->motion.state = GDK_BUTTON1_MASK;
  ev->motion.device = gdk_device_get_core_pointer ();
  put (ev);
}

// Sends a press and a release to the toplevel, from where GTK passes keys to the focused widget.
// go_to grabs the focus for that reason.
void
key (GtkWidget *top, guint keyval)
{
  for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
    GdkEvent *ev = gdk_event_new (type);
    ev->key.window = GDK_WINDOW (g_object_ref (top->window));
    ev->key.send_event = TRUE;
    ev->key.keyval = keyval;
    // Allocated because gdk_event_free frees the string together with the event.
    ev->key.string = g_strdup ("");
    GdkKeymapKey *keys = nullptr;
    gint n = 0;
    // The first key found for the symbol supplies the hardware code; with no match the code stays
    // 0.
    if (gdk_keymap_get_entries_for_keyval (gdk_keymap_get_default (), keyval, &keys, &n) && n)
      ev->key.hardware_keycode = keys[0].keycode;
    g_free (keys);
    put (ev);
  }
}

struct Shown {
  GtkWidget *window;
  GtkSheet *s;
  Shown ()
  {
    window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size (GTK_WINDOW (window), 640, 480);
    GtkWidget *scrolled = gtk_scrolled_window_new (nullptr, nullptr);
    s = GTK_SHEET (gtk_sheet_new (rows, columns, "bench"));
    gtk_container_add (GTK_CONTAINER (scrolled), GTK_WIDGET (s));
    gtk_container_add (GTK_CONTAINER (window), scrolled);
    gtk_widget_show_all (window);
    // Waits for the sheet to be mapped, with pauses adding up to at most 0.4 s.
    for (int i = 0; i < 200 && !gtk_widget_get_mapped (GTK_WIDGET (s)); ++i)
      settle (), g_usleep (2000);
    settle ();
    // Fills one cell in every 997th row, 1,004 in all, which puts text along the full height
    // without a full fill.
    for (int r = 0; r < rows; r += 997)
      gtk_sheet_set_cell_text (s, r, r % columns, "some text");
  }
  ~Shown () { gtk_widget_destroy (window); }

  // Scrolls first, then activates a cell one row below the target. Both steps are settled here, so
  // the callers' clocks do not include them.
  void go_to (gint row)
  {
    gtk_sheet_moveto (s, row, 0, 0, 0);
    settle ();
    gtk_sheet_set_active_cell (s, row + 1, 1);
    gtk_widget_grab_focus (GTK_WIDGET (s));
    settle ();
  }
  // Centre of a column in cell_window coordinates. With left_x 80, x_offset -30 and width 60 the
  // result is 80. cy does the same for rows, where y_offset is strongly negative far down the
  // sheet.
  gint cx (gint c) const { return s->columns[c].left_x + s->x_offset + s->columns[c].width / 2; }
  gint cy (gint r) const { return s->rows[r].top_y + s->y_offset + s->rows[r].height / 2; }
};

// Seconds for a drag from the first visible row down across 50 rows, the pointer held
// just below the window so that every step scrolls.
double
drag (Shown &w, gint near)
{
  w.go_to (near);
  GtkSheet *s = w.s;
  // One row below the top one, which may be only partly visible.
  gint start = s->visible_range.top_row + 1;
  double t0 = now ();
  button (s, GDK_BUTTON_PRESS, w.cx (1), w.cy (start));
  gint below = gint (s->cell_window_height) + 4;
  // The pointer stays at one spot, so progress comes from the sheet extending the selection at
  // each motion event. The loop ends once 50 rows past the start are selected.
  while (s->selected_range.bottom_row < start + drag_rows) {
    motion (s, w.cx (2), below);
    settle ();
  }
  button (s, GDK_BUTTON_RELEASE, w.cx (2), below);
  settle ();
  double t = now () - t0;
  // A mismatch is reported on stderr, but the time is still returned.
  if (s->selected_range.top_row != start || s->selected_range.bottom_row != start + drag_rows)
    fprintf (stderr, "bench_sheet_interact: the drag selected %d..%d, not %d..%d\n",
             s->selected_range.top_row, s->selected_range.bottom_row, start, start + drag_rows);
  return t;
}

// Seconds for 1,000 arrow moves: down the rows, one column right and left now and then.
double
arrows (Shown &w, gint near)
{
  w.go_to (near);
  GtkSheet *s = w.s;
  gint first = s->active_cell.row;
  double t0 = now ();
  for (int i = 0; i < key_moves; ++i) {
    // Of every ten keys, the fifth goes right and the tenth left, so the column comes back. The
    // other eight go down in the first 500 moves and up in the rest: 400 each way, ending on the
    // starting row.
    guint k = i % 10 == 4 ? GDK_Right : i % 10 == 9 ? GDK_Left : i < key_moves / 2 ? GDK_Down : GDK_Up;
    key (w.window, k);
    settle ();
  }
  double t = now () - t0;
  if (s->active_cell.row != first) // as many moves down as up
    fprintf (stderr, "bench_sheet_interact: the arrows ended on row %d, not %d\n",
             s->active_cell.row, first);
  return t;
}

// Works on its own copy, so the caller's order is kept. Five rounds give index 2, the middle
// value; the vector must not be empty.
double
median (std::vector<double> v)
{
  std::sort (v.begin (), v.end ());
  return v[v.size () / 2];
}

} // namespace

int
main (int argc, char **argv)
{
  gtk_init (&argc, &argv);
  Shown w;
  std::vector<double> drag0, drag9, keys0, keys9;
  // Near and far alternate within a round, so a slow change in the machine's speed affects both
  // sides alike.
  for (int i = 0; i < rounds; ++i) {
    drag0.push_back (drag (w, 0));
    drag9.push_back (drag (w, 900000));
    keys0.push_back (arrows (w, 0));
    keys9.push_back (arrows (w, 900000));
  }
  double d0 = median (drag0), d9 = median (drag9), k0 = median (keys0), k9 = median (keys9);
  printf ("1,000,000 x %d sheet, median of %d        near row 0   near row 900000   ratio\n",
          columns, rounds);
  printf ("  drag-select %d rows, autoscrolling   %8.2f ms     %8.2f ms      %5.2f  (target <= 1.20)\n",
          drag_rows, d0 * 1e3, d9 * 1e3, d9 / d0);
  printf ("  %d arrow-key moves                %8.2f ms     %8.2f ms      %5.2f  (target <= 1.20)\n",
          key_moves, k0 * 1e3, k9 * 1e3, k9 / k0);
  return 0;
}
