// What the plot's classes share among themselves and nobody else sees.
#pragma once

#include <korvane/gtkplot.h>
#include <korvane/gtkplot3d.h>
#include <korvane/gtkplotdata.h>
#include <korvane/gtkplotsurface.h>

#include "frame/kvenum.h"
#include "plot/plot3dprojection.h"
#include "plot/plotscale.h"

#include <vector>

namespace kv::plot {

// "changed" through here: while the plot paints, emissions are held and coalesced into
// one after the paint, so a handler that repaints can never recurse.
void emit_changed (GtkPlot *plot);
// Paints through the class whether realized or not; a paint already in progress makes
// this do nothing. "changed" asked for meanwhile waits for flush_changed.
void paint (GtkPlot *plot);
void flush_changed (GtkPlot *plot);

// While gtk_plot_export_ps* paints a plot, it draws whether it is shown or not: an export
// of a plot never shown writes the whole page.
bool exporting (GtkPlot *plot);
void set_exporting (GtkPlot *plot, bool exporting);
// A plot draws its parts when it is visible and mapped, or while it is exported.
bool shows (GtkPlot *plot);
// Paints every dataset of the plot in list order. "draw_data" handlers may remove
// datasets or destroy the plot: false when the plot was destroyed meanwhile.
bool paint_datasets (GtkPlot *plot);

// The plot's data-to-pixel transform, prepared for many points: exactly the class's
// get_pixel. False when the class has a get_pixel of its own (polar, 3-D, an
// application's); `map` is then left alone.
bool area_map (GtkPlot *plot, AreaMap *map);

// While one is alive, a screen painter may gather what it is asked to draw into a pixmap
// and send it in far fewer requests; it all reaches the drawable when the last one ends,
// and before anything else does (any other operation, text, clip, save or restore, a
// change of drawable). Open one only around drawing that calls no application code,
// which could otherwise look at the drawable or change the GC behind the painter.
// Other painters ignore it.
class PaintBatch {
public:
  explicit PaintBatch (GtkPlotPC *pc);
  ~PaintBatch ();
  PaintBatch (const PaintBatch &) = delete;
  PaintBatch &operator= (const PaintBatch &) = delete;

private:
  GtkPlotPC *pc_ = nullptr;
};

// Recomputes the ticks of one axis with the plot's transform.
void axis_compute_ticks (GtkPlot *plot, GtkPlotAxis *axis);
// Replaces the tick arrays of `ticks` with these values and pixel offsets.
void store_ticks (GtkPlotTicks *ticks, const std::vector<double> &major_values,
                  const std::vector<int> &major, const std::vector<double> &minor_values,
                  const std::vector<int> &minor);
// Draws the axis line, tick marks, tick labels and title; (tx, ty) points into the plot.
void axis_draw (GtkPlot *plot, GtkPlotAxis *axis, double tx, double ty);
// The label of tick value v in `buffer` (label_size bytes): the application's through
// "tick_label" when the axis asks for custom labels, else the default format. No prefix
// or suffix.
void axis_label_text (GtkPlotAxis *axis, double v, char *buffer);

// Draws a text record with its anchor at a pixel of the plot's drawable.
void draw_text_at (GtkPlot *plot, const GtkPlotText &text, int x, int y);

// How the plot reaches the datasets in `data_sets` (GtkPlotData widgets). The dataset
// class installs these when it registers; until then the plot draws and scans none.
struct DatasetOps {
  // Paints the dataset (its "draw_data").
  void (*paint) (GtkWidget *data);
  // Adds the x and y values of a point dataset; functions add nothing.
  void (*extent) (GtkWidget *data, Extent *x, Extent *y);
  // Size of the dataset's legend entry; FALSE when it shows none.
  gboolean (*legend_size) (GtkWidget *data, gint *width, gint *height);
  // Draws the legend entry with its top-left corner at (x, y).
  void (*draw_legend) (GtkWidget *data, gint x, gint y);
};
void set_dataset_ops (const DatasetOps *ops);
const DatasetOps *dataset_ops ();

// The dataset's colour-gradient legend, when it shows one, below its legend entry whose
// top-left pixel is (x, y): where the default entry puts it and its size makes room.
void draw_gradient_legend_below (GtkPlotData *data, gint x, gint y);

// Paints the plot once through `pc`, lent in place of its own painter, at magnification 1
// and with its box at the origin; restores both after. FALSE when `pc` cannot start.
gboolean export_through (GtkPlot *plot, GtkPlotPC *pc);
// A plot never allocated has no size to scale onto a page: warns and says false.
bool has_size (GtkPlot *plot, const gchar *file_name);

// Pixels of a 3-D plot for one paint: the projection is worked out once, unless the plot's
// class has a 3-D pixel operation of its own, which is then asked for every point. A point
// with a coordinate that is no number has no pixel (NaN).
class Pixels3D {
public:
  explicit Pixels3D (GtkPlot3D *plot);
  Pixel3 operator() (double x, double y, double z) const;
  // The projection of the plot's current state, whatever its class does.
  const Projection &projection () const { return projection_; }

private:
  GtkPlot3D *plot_;
  bool own_operation_;
  Projection projection_;
};

// A colour a dataset draws with, allocated once per paint; released when the dataset
// paints again (`release_dataset_colours`) or is destroyed.
GdkColor dataset_colour (GtkPlotData *data, const GdkColor &colour);
void release_dataset_colours (GtkPlotData *data);

// The dataset's legend text measured in the plot's legend font.
struct LegendMetrics {
  int width, height, ascent, descent;
};
LegendMetrics measure_legend (GtkPlotData *data);
// A gradient level as the legend writes it ("%.*f" with the dataset's legend precision),
// in the C locale's way, into `label` (level_label_size bytes).
constexpr int level_label_size = G_ASCII_DTOSTR_BUF_SIZE + 32;
void level_label (GtkPlotData *data, double value, char *label);

// What a surface's triangle operation uses during a paint. The pixel of a data point of the
// surface's plot: 3-D in a 3-D plot, (x, y) in any other; NaN when it has none.
GtkPlotPCPoint surface_pixel (GtkPlotSurface *surface, double x, double y, double z);
// The pixels of the triangle draw_polygon was handed: the cell loop's own when these are
// its points, projected here otherwise.
void surface_triangle_pixels (GtkPlotSurface *surface, const GtkPlotVector *points,
                              GtkPlotPCPoint out[3]);
// Counts the surface's paints, so that a triangle operation knows when to prepare anew.
unsigned surface_paint_serial (GtkPlotSurface *surface);

// A legend box's height adds up its entries: kept within this, the sum cannot overflow.
constexpr long long max_legend_pixels = 1 << 26;
inline int
legend_sum (long long a, long long b)
{
  long long s = a + b;
  return int (s > max_legend_pixels ? max_legend_pixels : s < -max_legend_pixels ? -max_legend_pixels : s);
}

// The scale an axis or plot record holds, read as an int: anything but log10 is linear.
inline Scale
scale_of (const GtkPlotScale &scale)
{
  return kv::enum_int (scale) == GTK_PLOT_SCALE_LOG10 ? Scale::log10 : Scale::linear;
}

// A line record's style as an int, whatever the application stored there.
inline int
line_style (const GtkPlotLine &line)
{
  return kv::enum_int (line.line_style);
}

// Colour, width and dashes of a line style on a paint context; a style of none or one
// outside the table sets only the colour.
void apply_line (GtkPlotPC *pc, const GtkPlotLine &line, gfloat width);

// Sets a line record; a NULL colour keeps the old one.
inline void
set_line (GtkPlotLine *line, GtkPlotLineStyle style, gfloat width, const GdkColor *color)
{
  line->line_style = style;
  line->line_width = width;
  if (color)
    line->color = *color;
}

} // namespace kv::plot
