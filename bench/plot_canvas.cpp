// A page of 1,000 drawing children (texts, rectangles, ellipses, lines with arrows) and two
// plots of 1,000 points, 800 x 600 pixels: a full repaint, one pointer motion while one
// rectangle is dragged across the page (outline only), and the repaint at its release.
// The same page, the same drag driven by the same synthetic pointer events, in GnomeCanvas
// when it is installed (libgnomecanvas2-dev), side by side in one run.
#include <korvane/korvane.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#ifdef KV_WITH_GNOMECANVAS
#include <libgnomecanvas/libgnomecanvas.h>
#endif

namespace {

constexpr int page_w = 800, page_h = 600, points = 1000;

double
now_ms ()
{
  using namespace std::chrono;
  return duration<double, std::milli> (steady_clock::now ().time_since_epoch ()).count ();
}

// Everything asked of the server done, and the windows' pending exposures painted (a
// canvas that paints from its expose handler has only then paid its drawing).
void
sync ()
{
  gdk_window_process_all_updates ();
  gdk_display_sync (gdk_display_get_default ());
}

void
settle ()
{
  // Handling events can cause new ones, for instance a resize that leads to an exposure, so the
  // queue is drained and synced three times. Nothing here blocks.
  for (int i = 0; i < 3; ++i) {
    while (gtk_events_pending ())
      gtk_main_iteration_do (FALSE);
    sync ();
  }
}

// Pointer events as the window system would deliver them to `window`.
void
pointer_event (GdkWindow *window, GdkEventType type, int x, int y)
{
  GdkEvent *ev = gdk_event_new (type);
  if (type == GDK_MOTION_NOTIFY) {
    // gdk_event_free drops a reference to the event's window, so the event must own one of its
    // own.
    ev->motion.window = GDK_WINDOW (g_object_ref (window));
    ev->motion.send_event = TRUE;
    ev->motion.time = GDK_CURRENT_TIME;
    ev->motion.x = x;
    ev->motion.y = y;
    // A motion during a drag carries the held button in its state, so a handler that looks at the
    // state sees a drag and not a hover.
    ev->motion.state = GDK_BUTTON1_MASK;
    ev->motion.device = gdk_device_get_core_pointer ();
  } else {
    ev->button.window = GDK_WINDOW (g_object_ref (window));
    ev->button.send_event = TRUE;
    ev->button.time = GDK_CURRENT_TIME;
    ev->button.x = x;
    ev->button.y = y;
    ev->button.button = 1;
    // In X the state describes the buttons just before the event: none at the press, button 1 at
    // the release.
    ev->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
    ev->button.device = gdk_device_get_core_pointer ();
  }
  // Dispatches the event directly, so the handlers have run when this returns and their work falls
  // inside the caller's timing.
  gtk_main_do_event (ev);
  gdk_event_free (ev);
}

// A fixed pseudo-random page, the same for both canvases.
struct Item {
  int kind; // 0 text, 1 rectangle, 2 ellipse, 3 line
  // Fractions of the page, not pixels, with x1 < x2 and y1 < y2; each canvas converts them in its
  // own way.
  double x1, y1, x2, y2;
};

std::vector<Item>
page_items (int n)
{
  std::vector<Item> items;
  unsigned s = 12345;
  // The unsigned state wraps modulo 2^32, and 16 of its bits give a value in [0, 1). From the seed
  // 12345 the first state is 3554416254, the bits are 56342 and the value is about 0.860, so the
  // first x is about 0.794.
  auto next = [&s] { s = s * 1103515245u + 12345u; return double ((s >> 8) & 0xffff) / 65536.0; };
  for (int i = 0; i < n; ++i) {
    double x = 0.02 + 0.9 * next (), y = 0.02 + 0.9 * next ();
    // Corners start between 0.02 and 0.92 and sizes lie between 0.02 and 0.07, so an item ends
    // before 0.99 and stays on the page. Braces evaluate from left to right, which fixes the order
    // of the two draws. The kinds take turns, so 1,000 items hold 250 of each.
    items.push_back ({i % 4, x, y, x + 0.02 + 0.05 * next (), y + 0.02 + 0.05 * next ()});
  }
  return items;
}

// Filled by main before the first canvas is built. The first index is the plot; x runs from 0 to 1
// and y stays within -1 to 1.
double wave_x[2][points], wave_y[2][points];

struct Timings {
  // Medians in milliseconds.
  double repaint, motion, release;
};

double
median (std::vector<double> v)
{
  // v is a copy, so the caller's samples keep their order. An even count takes the upper of the
  // two middle values: the eleventh of 20.
  std::sort (v.begin (), v.end ());
  return v.empty () ? 0 : v[v.size () / 2];
}

// Drags the rectangle whose top-left pixel is (x, y) across the page by steps of (6, 1),
// `moves` motions at a time, timing each motion and each release (medians: a busy shared
// server makes single samples jump).
template <class Press, class Move, class Release>
void
drag_timings (int x, int y, int rounds, int moves, Press press, Move move, Release release,
              double *motion, double *release_ms)
{
  std::vector<double> m, r;
  for (int round = 0; round < rounds; ++round) {
    // Five pixels inside the corner, so the press lands within the 40 x 30 rectangle and not on
    // its edge.
    press (x + 5, y + 5);
    // Finishes the work of the press before the first motion is timed.
    sync ();
    for (int i = 1; i <= moves; ++i) {
      double t = now_ms ();
      move (x + 5 + 6 * i, y + 5 + i);
      // The sync is part of the sample: it adds the pending exposures and the server's drawing to
      // the handler's own time.
      sync ();
      m.push_back (now_ms () - t);
    }
    double t = now_ms ();
    release (x + 5 + 6 * moves, y + 5 + moves);
    sync ();
    r.push_back (now_ms () - t);
    // The next round presses where the rectangle should now lie, so the release must really have
    // moved it there. Ten rounds of ten moves shift it by (600, 100): from (40, 360) to (640,
    // 460), still inside 800 x 600.
    x += 6 * moves;
    y += moves;
  }
  *motion = median (m);
  *release_ms = median (r);
}

Timings
korvane (int children, GtkWidget *window)
{
  GtkWidget *widget = gtk_plot_canvas_new (page_w, page_h, 1.0);
  GtkPlotCanvas *canvas = GTK_PLOT_CANVAS (widget);
  gtk_container_add (GTK_CONTAINER (window), widget);
  gtk_widget_show_all (window);
  // The widget needs its window and its size before the page is filled and painted.
  settle ();
  canvas->flags = GTK_PLOT_CANVAS_ALLOW_ITEM_SELECT | GTK_PLOT_CANVAS_ALLOW_ITEM_DRAG;
  for (int p = 0; p < 2; ++p) {
    GtkPlot *plot = GTK_PLOT (gtk_plot_new (nullptr));
    gtk_widget_show (GTK_WIDGET (plot));
    // The plots start at 0.08 and 0.56 of the width and are 0.38 wide, so the second ends at 0.94
    // and they don't overlap.
    gtk_plot_canvas_add_plot (canvas, plot, 0.08 + 0.48 * p, 0.1);
    gtk_plot_resize (plot, 0.38, 0.35);
    gtk_plot_set_range (plot, 0, 1, -1, 1);
    GtkPlotData *data = GTK_PLOT_DATA (gtk_plot_data_new ());
    gtk_plot_data_set_points (data, wave_x[p], wave_y[p], nullptr, nullptr, points);
    // Switches the symbols off, so the 1,000 points are not marked one by one; the peer draws a
    // bare line too.
    gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_NONE, GTK_PLOT_SYMBOL_EMPTY, 0, 0,
                              &widget->style->black, &widget->style->black);
    gtk_widget_show (GTK_WIDGET (data));
    gtk_plot_add_data (plot, data);
  }
  GdkColor fill = {0, 0xc000, 0xd000, 0xffff};
  // Fills in the pixel value that drawing on an X colormap needs. The peer's "#c0d0ff" is the same
  // pale blue.
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &fill, FALSE, TRUE);
  for (const Item &it : page_items (children)) {
    switch (it.kind) {
    case 0:
      // Placed at y2, the lower edge of the item; the peer anchors its text at the same lower left
      // point.
      gtk_plot_canvas_put_text (canvas, it.x1, it.y2, "Helvetica", 12, 0, nullptr, nullptr,
                                TRUE, GTK_JUSTIFY_LEFT, "text");
      break;
    case 1:
      gtk_plot_canvas_put_rectangle (canvas, it.x1, it.y1, it.x2, it.y2, GTK_PLOT_LINE_SOLID, 1,
                                     nullptr, &fill, GTK_PLOT_BORDER_LINE, TRUE);
      break;
    case 2:
      gtk_plot_canvas_put_ellipse (canvas, it.x1, it.y1, it.x2, it.y2, GTK_PLOT_LINE_SOLID, 1,
                                   nullptr, &fill, TRUE);
      break;
    default:
      gtk_plot_canvas_put_line (canvas, it.x1, it.y1, it.x2, it.y2, GTK_PLOT_LINE_SOLID, 1,
                                nullptr, GTK_PLOT_CANVAS_ARROW_END);
      break;
    }
  }
  // The dragged rectangle, added last so that it is on top.
  GtkPlotCanvasChild *rect = gtk_plot_canvas_put_rectangle (
      canvas, 0.05, 0.6, 0.05 + 40.0 / page_w, 0.6 + 30.0 / page_h, GTK_PLOT_LINE_SOLID, 1,
      nullptr, &fill, GTK_PLOT_BORDER_LINE, TRUE);
  // The dragged rectangle is 40 x 30 pixels, 0.05 of the page each way. This first full paint is
  // not timed, so the samples below start from a page already drawn.
  gtk_plot_canvas_paint (canvas);
  gtk_plot_canvas_refresh (canvas);
  settle ();

  Timings t;
  std::vector<double> paints;
  for (int i = 0; i < 20; ++i) {
    double start = now_ms ();
    gtk_plot_canvas_paint (canvas);
    gtk_plot_canvas_refresh (canvas);
    // Without the sync a sample would leave out the exposures and the server's share of the
    // repaint.
    sync ();
    paints.push_back (now_ms () - start);
  }
  t.repaint = median (paints);

  GdkWindow *win = widget->window;
  int x0, y0;
  // The drag works in window pixels, while the rectangle keeps its corner in page fractions, so
  // the corner is converted first.
  gtk_plot_canvas_get_pixel (canvas, rect->rx1, rect->ry1, &x0, &y0);
  // Press and release at the same spot, so this click doesn't move the rectangle and x0, y0 still
  // hold for the drags.
  pointer_event (win, GDK_BUTTON_PRESS, x0 + 5, y0 + 5); // select
  pointer_event (win, GDK_BUTTON_RELEASE, x0 + 5, y0 + 5);
  // Ten rounds of ten moves give 100 motion samples but only 10 release samples.
  drag_timings (
      x0, y0, 10, 10, [win] (int x, int y) { pointer_event (win, GDK_BUTTON_PRESS, x, y); },
      [win] (int x, int y) { pointer_event (win, GDK_MOTION_NOTIFY, x, y); },
      [win] (int x, int y) { pointer_event (win, GDK_BUTTON_RELEASE, x, y); }, &t.motion,
      &t.release);
  // A GtkWindow holds a single child, so the canvas must go before the next run adds its own to
  // the same window.
  gtk_widget_destroy (widget);
  settle ();
  return t;
}

#ifdef KV_WITH_GNOMECANVAS

// The state of one drag, shared by the calls of peer_item_event. outline is set from press to
// release and null otherwise; last_x and last_y hold the pointer's last position.
struct PeerDrag {
  GnomeCanvasItem *item = nullptr, *outline = nullptr;
  double last_x = 0, last_y = 0;
};

gboolean
peer_item_event (GnomeCanvasItem *item, GdkEvent *event, PeerDrag *d)
{
  GnomeCanvas *canvas = item->canvas;
  switch (event->type) {
  case GDK_BUTTON_PRESS: {
    double x1, y1, x2, y2;
    gnome_canvas_item_get_bounds (item, &x1, &y1, &x2, &y2);
    // The rectangle itself stays in place during the drag; an unfilled copy of its bounds follows
    // the pointer.
    d->outline = gnome_canvas_item_new (gnome_canvas_root (canvas), gnome_canvas_rect_get_type (),
                                        "x1", x1, "y1", y1, "x2", x2, "y2", y2, "outline_color",
                                        "black", "width_pixels", 1, nullptr);
    d->last_x = event->button.x;
    d->last_y = event->button.y;
    // Does the canvas's update now instead of in its idle handler, so the cost belongs to the step
    // that caused it.
    gnome_canvas_update_now (canvas);
    return TRUE;
  }
  case GDK_MOTION_NOTIFY:
    // A motion without a press before it has no outline to move and is ignored.
    if (d->outline) {
      // Moves are relative, so the last position is subtracted and then updated; with the drag's
      // steps that is (6, 1) each time.
      gnome_canvas_item_move (d->outline, event->motion.x - d->last_x, event->motion.y - d->last_y);
      d->last_x = event->motion.x;
      d->last_y = event->motion.y;
      gnome_canvas_update_now (canvas);
    }
    return TRUE;
  case GDK_BUTTON_RELEASE:
    if (d->outline) {
      double x1, y1, x2, y2, ox1, oy1, ox2, oy2;
      // The outline's bounds are read before it is destroyed, as they are the record of where the
      // drag ended. The rectangle is then moved once, by the distance between the two top left
      // corners.
      gnome_canvas_item_get_bounds (d->outline, &ox1, &oy1, &ox2, &oy2);
      gnome_canvas_item_get_bounds (item, &x1, &y1, &x2, &y2);
      gtk_object_destroy (GTK_OBJECT (d->outline));
      d->outline = nullptr;
      gnome_canvas_item_move (item, ox1 - x1, oy1 - y1);
      gnome_canvas_update_now (canvas);
    }
    return TRUE;
  default:
    return FALSE;
  }
}

GnomeCanvasItem *
peer_text (GnomeCanvasGroup *root, double x, double y, const char *text)
{
  // GTK_ANCHOR_SW makes (x, y) the lower left corner of the text.
  return gnome_canvas_item_new (root, gnome_canvas_text_get_type (), "text", text, "x", x, "y", y,
                                "font", "Sans 9", "anchor", GTK_ANCHOR_SW, "fill_color", "black",
                                nullptr);
}

Timings
gnome (int children, GtkWidget *window)
{
  GtkWidget *widget = gnome_canvas_new ();
  GnomeCanvas *canvas = GNOME_CANVAS (widget);
  gtk_widget_set_size_request (widget, page_w, page_h);
  gnome_canvas_set_scroll_region (canvas, 0, 0, page_w, page_h);
  gtk_container_add (GTK_CONTAINER (window), widget);
  gtk_widget_show_all (window);
  settle ();
  GnomeCanvasGroup *root = gnome_canvas_root (canvas);
  // Items stack in the order of creation, so the white page comes first. The properties go through
  // a variadic call that converts nothing, so coordinates must be passed as doubles: 0.0 and not
  // 0.
  gnome_canvas_item_new (root, gnome_canvas_rect_get_type (), "x1", 0.0, "y1", 0.0, "x2",
                         double (page_w), "y2", double (page_h), "fill_color", "white", nullptr);
  // Each plot: its area, a frame, ticks with labels on two axes, titles, the data line.
  for (int p = 0; p < 2; ++p) {
    double ax = page_w * (0.08 + 0.48 * p), ay = page_h * 0.1;
    double aw = page_w * 0.38, ah = page_h * 0.35;
    gnome_canvas_item_new (root, gnome_canvas_rect_get_type (), "x1", ax, "y1", ay, "x2", ax + aw,
                           "y2", ay + ah, "fill_color", "white", "outline_color", "black",
                           "width_pixels", 1, nullptr);
    // Eleven steps, labelled 0.0 to 1.0, with labels along both axes.
    for (int k = 0; k <= 10; ++k) {
      char label[16];
      snprintf (label, sizeof label, "%.1f", k / 10.0);
      double tx = ax + aw * k / 10, ty = ay + ah * k / 10;
      GnomeCanvasPoints *tick = gnome_canvas_points_new (2);
      // coords is a flat list of x, y pairs; the tick runs from the lower edge 8 pixels up into
      // the plot.
      tick->coords[0] = tx, tick->coords[1] = ay + ah, tick->coords[2] = tx, tick->coords[3] = ay + ah - 8;
      gnome_canvas_item_new (root, gnome_canvas_line_get_type (), "points", tick, "fill_color",
                             "black", "width_pixels", 1, nullptr);
      gnome_canvas_points_unref (tick);
      peer_text (root, tx - 8, ay + ah + 14, label);
      peer_text (root, ax - 24, ty + 4, label);
    }
    peer_text (root, ax + aw / 2 - 20, ay + ah + 30, "X Title");
    GnomeCanvasPoints *line = gnome_canvas_points_new (points);
    for (int i = 0; i < points; ++i) {
      line->coords[2 * i] = ax + aw * wave_x[p][i];
      // Pixels grow downwards, so y is flipped: 1 lands on the upper edge, -1 on the lower. With
      // ay = 60 and ah = 210, y = 0 gives 165.
      line->coords[2 * i + 1] = ay + ah * (1 - (wave_y[p][i] + 1) / 2);
    }
    gnome_canvas_item_new (root, gnome_canvas_line_get_type (), "points", line, "fill_color",
                           "black", "width_pixels", 1, nullptr);
    gnome_canvas_points_unref (line);
  }
  // The same sequence of items as in korvane(), scaled here from fractions to pixels.
  for (const Item &it : page_items (children)) {
    double x1 = it.x1 * page_w, y1 = it.y1 * page_h, x2 = it.x2 * page_w, y2 = it.y2 * page_h;
    switch (it.kind) {
    case 0:
      peer_text (root, x1, y2, "text");
      break;
    case 1:
    case 2:
      // Both item types take the same corner and colour properties, so one call serves the two
      // kinds.
      gnome_canvas_item_new (root, it.kind == 1 ? gnome_canvas_rect_get_type ()
                                                : gnome_canvas_ellipse_get_type (),
                             "x1", x1, "y1", y1, "x2", x2, "y2", y2, "fill_color", "#c0d0ff",
                             "outline_color", "black", "width_pixels", 1, nullptr);
      break;
    default: {
      GnomeCanvasPoints *pts = gnome_canvas_points_new (2);
      pts->coords[0] = x1, pts->coords[1] = y1, pts->coords[2] = x2, pts->coords[3] = y2;
      gnome_canvas_item_new (root, gnome_canvas_line_get_type (), "points", pts, "fill_color",
                             "black", "width_pixels", 1, "last_arrowhead", TRUE, "arrow_shape_a",
                             8.0, "arrow_shape_b", 8.0, "arrow_shape_c", 4.0, nullptr);
      gnome_canvas_points_unref (pts);
      break;
    }
    }
  }
  // (40, 360), the same start and the same 40 x 30 pixels as the rectangle in korvane(), and
  // created last here too.
  const double rx = 0.05 * page_w, ry = 0.6 * page_h;
  GnomeCanvasItem *rect = gnome_canvas_item_new (
      root, gnome_canvas_rect_get_type (), "x1", rx, "y1", ry, "x2", rx + 40, "y2", ry + 30,
      "fill_color", "#c0d0ff", "outline_color", "black", "width_pixels", 1, nullptr);
  PeerDrag drag;
  drag.item = rect;
  // The handler keeps a pointer to drag, a local of this function, so the canvas must be destroyed
  // before the function returns.
  g_signal_connect (rect, "event", G_CALLBACK (peer_item_event), &drag);
  gnome_canvas_update_now (canvas);
  settle ();

  Timings t;
  std::vector<double> paints;
  for (int i = 0; i < 20; ++i) {
    double start = now_ms ();
    // An unchanged canvas has nothing to redraw, so the whole page is marked first to force a full
    // repaint.
    gnome_canvas_request_redraw (canvas, 0, 0, page_w, page_h);
    gnome_canvas_update_now (canvas);
    sync ();
    paints.push_back (now_ms () - start);
  }
  t.repaint = median (paints);

  // A GnomeCanvas is a GtkLayout, which takes the events for its contents in bin_window and not in
  // widget->window. No selecting click is needed, because the handler starts a drag on any press.
  GdkWindow *win = GTK_LAYOUT (canvas)->bin_window;
  drag_timings (
      int (rx), int (ry), 10, 10,
      [win] (int x, int y) { pointer_event (win, GDK_BUTTON_PRESS, x, y); },
      [win] (int x, int y) { pointer_event (win, GDK_MOTION_NOTIFY, x, y); },
      [win] (int x, int y) { pointer_event (win, GDK_BUTTON_RELEASE, x, y); }, &t.motion,
      &t.release);
  gtk_widget_destroy (widget);
  settle ();
  return t;
}

#endif

} // namespace

int
main (int argc, char **argv)
{
  gtk_init (&argc, &argv);
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < points; ++i) {
      // Dividing by points - 1 makes the last x exactly 1, so the line spans the full range.
      wave_x[p][i] = i / double (points - 1);
      // Plot 0 is sin(6x), as exp(0) is 1; plot 1 is sin(12x) damped by exp(-x). Neither leaves -1
      // to 1, the range the plots are set to.
      wave_y[p][i] = std::sin ((6 + 6 * p) * wave_x[p][i]) * std::exp (-p * wave_x[p][i]);
    }
  GtkWidget *window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  gtk_window_move (GTK_WINDOW (window), 0, 0);

  // Warm the font caches and the server once.
  korvane (40, window);
  // Declared in one statement but run from left to right, the large page first, in the same
  // window.
  Timings k = korvane (1000, window), k10 = korvane (10, window);
  printf ("plot_canvas: 800x600 page, 1,000 children (texts, rectangles, ellipses, lines with\n"
          "  arrows), two plots of 1,000 points; one rectangle dragged (outline), then released\n");
  printf ("  %-28s %10s %12s %12s\n", "", "repaint ms", "motion ms", "release ms");
  printf ("  %-28s %10.3f %12.4f %12.3f\n", "Korvane, 1,000 children", k.repaint, k.motion, k.release);
  printf ("  %-28s %10.3f %12.4f %12.3f\n", "Korvane, 10 children", k10.repaint, k10.motion, k10.release);
  // Near 1 if a motion costs the same however many children the page has: 0.11 ms against 0.10 ms
  // prints 1.10.
  printf ("  motion with 1,000 / with 10 children: %.2f (target <= 1.2)\n", k.motion / k10.motion);
#ifdef KV_WITH_GNOMECANVAS
  // The peer gets the same untimed warm-up on a page of 40 items before its measured run.
  gnome (40, window);
  Timings g = gnome (1000, window);
  printf ("  %-28s %10.3f %12.4f %12.3f\n", "GnomeCanvas, 1,000 children", g.repaint, g.motion, g.release);
  // Korvane's time over the peer's, so a value below 1 means Korvane was faster.
  printf ("  Korvane / GnomeCanvas: repaint %.2f, motion %.2f, release %.2f (target <= 1)\n",
          k.repaint / g.repaint, k.motion / g.motion, k.release / g.release);
#else
  printf ("  GnomeCanvas not built (libgnomecanvas2-dev is not installed)\n");
#endif
  gtk_widget_destroy (window);
  return 0;
}
