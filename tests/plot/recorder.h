// A paint context that records every call it receives, for checking what the plot and
// its datasets draw.
#pragma once

#include <korvane/gtkplotpc.h>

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

} // namespace kvtest
