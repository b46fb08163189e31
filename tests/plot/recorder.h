// A paint context that records every call it receives, for checking what the plot and
// its datasets draw.
#pragma once

#include <korvane/gtkplot.h>
#include <korvane/gtkplotpc.h>

#include <gtest/gtest.h>

#include "kvtest.h"

#include <string>
#include <vector>

namespace kvtest {

struct PcCall {
  std::string op;
  bool filled = false;
  std::vector<double> v;                // coordinates and sizes, in call order
  std::vector<GtkPlotPCPoint> points;   // draw_lines, draw_polygon
  GdkColor color{};                     // set_color
  bool clip_none = false;               // clip (NULL)
  int angle = 0, justification = 0, height = 0;
  std::string text, font;               // draw_string
};

struct Recorder {
  GtkPlotPC pc;
  std::vector<PcCall> *calls;
};

struct RecorderClass {
  GtkPlotPCClass parent_class;
};

GtkType recorder_get_type ();
// A new recorder, owned by the caller (one reference, sunk).
GtkPlotPC *recorder_new ();
std::vector<PcCall> &recorded (GtkPlotPC *pc);
// Calls with this operation name, in order.
std::vector<PcCall> calls_of (GtkPlotPC *pc, const std::string &op);

// A plot shown in a window of its own, painting into a pixmap, with its painter swapped
// for a recorder; TearDown puts the painter back.
class RecordingPlotTest : public ::testing::Test {
protected:
  // `make` builds the plot for the pixmap; it is given a width x height allocation.
  void host (GtkWidget *(*make) (GdkDrawable *), int width, int height)
  {
    window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
    gtk_widget_realize (window);
    pixmap = gdk_pixmap_new (window->window, width, height, -1);
    plot = GTK_PLOT (make (pixmap));
    gtk_widget_set_size_request (GTK_WIDGET (plot), width, height);
    gtk_container_add (GTK_CONTAINER (window), GTK_WIDGET (plot));
    show_and_wait (window);
    gtk_plot_set_drawable (plot, pixmap);
    own = plot->pc;
    rec = recorder_new ();
    plot->pc = rec;
  }
  void TearDown () override
  {
    if (rec) {
      plot->pc = own;
      g_object_unref (rec);
    }
    gtk_widget_destroy (window);
    g_object_unref (pixmap);
  }

  GtkWidget *window = nullptr;
  GdkPixmap *pixmap = nullptr;
  GtkPlot *plot = nullptr;
  GtkPlotPC *own = nullptr;
  GtkPlotPC *rec = nullptr;
};

} // namespace kvtest
