// A plot canvas in a toplevel of its own, shown with its pixels kept private, and
// counters for its signals.
#pragma once

#include <korvane/korvane.h>

#include "kvtest.h"

#include <string>
#include <vector>

namespace canvastest {

struct CanvasFixture {
  // The toplevel owns the canvas once it is added, so only the window is destroyed and canvas is a
  // borrowed pointer.
  GtkWidget *window = nullptr;
  GtkPlotCanvas *canvas = nullptr;

  explicit CanvasFixture (int width = 300, int height = 200, double magnification = 1.0,
                          bool show = true)
  {
    window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
    canvas = GTK_PLOT_CANVAS (gtk_plot_canvas_new (width, height, magnification));
    // A border of the toplevel's own, which show_and_wait sees exposed.
    gtk_container_set_border_width (GTK_CONTAINER (window), 2);
    gtk_container_add (GTK_CONTAINER (window), GTK_WIDGET (canvas));
    if (show) {
      kvtest::keep_pixels_private (window);
      // Realizing the canvas realizes its toplevel first, and gives it the GdkWindow that the next
      // call needs. With show false none of this runs, so screen () has no window to read.
      gtk_widget_realize (GTK_WIDGET (canvas));
      // Read back from the window itself: a client-side window reads wrongly.
      gdk_window_ensure_native (GTK_WIDGET (canvas)->window);
      kvtest::show_and_wait (window);
      // Focus changes from other tests' windows would unselect.
      kvtest::focus (GTK_WIDGET (canvas));
    }
  }
  ~CanvasFixture () { gtk_widget_destroy (window); }

  GtkWidget *widget () const { return GTK_WIDGET (canvas); }
  // Reads what was painted to the pixmap, while screen reads the window. Tests compare the two to
  // tell page content from outlines drawn over it.
  guint32 page (int x, int y) const { return kvtest::pixel (canvas->pixmap, x, y); }
  guint32 screen (int x, int y) const { return kvtest::pixel (GTK_WIDGET (canvas)->window, x, y); }
  // Page fraction of a pixel.
  double fx (int px) const { return double (px) / canvas->pixmap_width; }
  // The cast avoids integer division: on a page 200 high, fy (60) is 0.3. Negative pixels work
  // too, as offsets: fy (-10) is -0.05.
  double fy (int py) const { return double (py) / canvas->pixmap_height; }

  void press (int x, int y, guint button = 1) { kvtest::button_press (widget (), x, y, button); }
  void move (int x, int y) { kvtest::motion (widget (), x, y); }
  void release (int x, int y) { kvtest::button_release (widget (), x, y); }
  // Goes by way of the midpoint, so the canvas sees motion before the end is reached. The press
  // only starts a move or resize when the item was selected by an earlier click.
  void drag (int x0, int y0, int x1, int y1)
  {
    press (x0, y0);
    move ((x0 + x1) / 2, (y0 + y1) / 2);
    move (x1, y1);
    release (x1, y1);
  }
};

inline GdkColor
rgb (guint16 r, guint16 g, guint16 b)
{
  // Channels have 16 bits and the pixel value starts at 0, to be filled in by the allocation
  // below.
  GdkColor c = {0, r, g, b};
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &c, FALSE, TRUE);
  return c;
}

// What the item signals carried, in order.
struct Record {
  std::string signal;
  // Borrowed. It can point at the canvas's own active_item, which changes later, so the type is
  // copied when the signal arrives.
  GtkPlotCanvasChild *item = nullptr;
  int type = -1;
  // A position for move_item, a size in a and b for resize_item, two corners for select_region;
  // otherwise zero.
  double a = 0, b = 0, c = 0, d = 0;
};

struct Recorder {
  std::vector<Record> records;
  // What the handlers return to the canvas. Set one to FALSE before the event to refuse that step.
  gboolean select_answer = TRUE, move_answer = TRUE, resize_answer = TRUE, delete_answer = TRUE;
  int changed = 0;

  // Hands out this as user data, so the recorder must stay at its address while the canvas emits.
  void connect (GtkPlotCanvas *canvas)
  {
    g_signal_connect (canvas, "select_item", G_CALLBACK (on_select), this);
    g_signal_connect (canvas, "move_item", G_CALLBACK (on_move), this);
    g_signal_connect (canvas, "resize_item", G_CALLBACK (on_resize), this);
    g_signal_connect (canvas, "delete_item", G_CALLBACK (on_delete), this);
    g_signal_connect (canvas, "select_region", G_CALLBACK (on_region), this);
    g_signal_connect (canvas, "changed", G_CALLBACK (on_changed), this);
  }
  int count (const std::string &signal) const
  {
    int n = 0;
    for (const Record &r : records)
      n += r.signal == signal;
    return n;
  }
  // Searches from the newest record back, and gives nullptr if there is none. The pointer leads
  // into the vector, so fetch it again after further signals.
  const Record *last (const std::string &signal) const
  {
    for (auto it = records.rbegin (); it != records.rend (); ++it)
      if (it->signal == signal)
        return &*it;
    return nullptr;
  }

  static gboolean on_select (GtkPlotCanvas *, GdkEventButton *, GtkPlotCanvasChild *item, Recorder *r)
  {
    r->records.push_back ({"select_item", item, item->type});
    return r->select_answer;
  }
  static gboolean on_move (GtkPlotCanvas *, GtkPlotCanvasChild *item, gdouble x, gdouble y, Recorder *r)
  {
    r->records.push_back ({"move_item", item, item->type, x, y});
    return r->move_answer;
  }
  static gboolean on_resize (GtkPlotCanvas *, GtkPlotCanvasChild *item, gdouble w, gdouble h, Recorder *r)
  {
    r->records.push_back ({"resize_item", item, item->type, w, h});
    return r->resize_answer;
  }
  static gboolean on_delete (GtkPlotCanvas *, GtkPlotCanvasChild *item, Recorder *r)
  {
    r->records.push_back ({"delete_item", item, item->type});
    return r->delete_answer;
  }
  // Returns nothing, so a region can't be refused as the others can.
  static void on_region (GtkPlotCanvas *, gdouble x1, gdouble y1, gdouble x2, gdouble y2, Recorder *r)
  {
    r->records.push_back ({"select_region", nullptr, -1, x1, y1, x2, y2});
  }
  static void on_changed (GtkPlotCanvas *, Recorder *r) { ++r->changed; }
};

} // namespace canvastest
