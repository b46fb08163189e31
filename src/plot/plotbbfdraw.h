// Painting shared by the bar, box and flux datasets: the pixel transform they draw
// with, the rectangle of a bar or box, and their legend texts.
#pragma once

#include <korvane/gtkplotdata.h>

#include "frame/kvcheck.h"
#include "plot/gtkplotinternal.h"
#include "plot/plotbbfgeometry.h"

#include <cstring>

// The checks before a point or a legend entry is drawn: the dataset has a plot, a plot
// that is realized, unless it is being exported.
#define KV_CHECK_PLOT_OF(dataset)                              \
  kv_return_if_fail (dataset->plot != NULL);                   \
  kv_return_if_fail (GTK_IS_PLOT(dataset->plot));              \
  if (!kv::plot::exporting (dataset->plot))                    \
    kv_return_if_fail (GTK_WIDGET_REALIZED(dataset->plot))

namespace kv::plot {

// An enumeration field that applications may write directly, read as the integer it holds.
template <class E>
int
raw_int (const E &field)
{
  static_assert (sizeof (E) == sizeof (int));
  int v;
  std::memcpy (&v, &field, sizeof v);
  return v;
}

template <class E>
void
store_raw_int (E *field, int v)
{
  static_assert (sizeof (E) == sizeof (int));
  std::memcpy (field, &v, sizeof v);
}

// Horizontal or vertical, whatever the caller's integer.
inline bool
known_orientation (const GtkOrientation &orientation)
{
  int v = raw_int (orientation);
  return v == GTK_ORIENTATION_HORIZONTAL || v == GTK_ORIENTATION_VERTICAL;
}

// The plot's 2-D pixel of (x, y) through its class; NaN where a value is missing.
struct PlotPixel {
  explicit PlotPixel (GtkPlot *plot);
  GtkPlotPCPoint operator() (double x, double y) const;

  GtkPlot *plot;
  void (*get_pixel) (GtkPlot *, gdouble, gdouble, gdouble *, gdouble *);
};

// A bar's or box's rectangle: with the opaque style a fill in the plot background, with
// the filled style a fill in the symbol colour, then the outline in the border's colour
// and width.
void draw_mark_rect (GtkPlotData *data, const PixelRect &rect);

// A new bar's or box's look: filled white rectangles with a solid black one-pixel outline.
void set_mark_rect_defaults (GtkPlotData *data);

// The dataset's legend text in the plot's legend attributes, measured at the plot's
// magnification.
struct LegendText {
  int ascent = 0, descent = 0;
};
LegendText legend_text (GtkPlotData *data);
// Draws it with its anchor at pixel (x, y).
void draw_legend_text (GtkPlotData *data, int x, int y);

// The legend entry of a bar or box at its top-left pixel: the text, then a sample
// rectangle as wide as the legend line and as tall as the text, then the gradient
// legend when the dataset shows one.
void draw_rect_legend (GtkPlotData *data, int x, int y);

} // namespace kv::plot
