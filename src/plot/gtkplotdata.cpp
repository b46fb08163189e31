// GtkPlotData: the dataset record, its accessors, and how a dataset paints itself on its
// plot: connectors, fill, drop lines, error bars, symbols, labels and legends.
#include <korvane/gtkplotdata.h>
#include <korvane/gtkplotcairo.h>
#include <korvane/gtkplotgdk.h>
#include <korvane/gtkplotpolar.h>
#include <korvane/gtkpsfont.h>

#include "frame/kvframe.h"
#include "plot/gtkplotinternal.h"
#include "plot/plotcolumns.h"
#include "plot/plotconnector.h"
#include "plot/plotgradient.h"
#include "plot/plotsampling.h"
#include "plot/plotspline.h"
#include "plot/plotsymbol.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

using kv::plot::roundint;
using Points = std::vector<GtkPlotPCPoint>;

// LAST_SIGNAL is not a signal; it gives the size of data_signals.
enum { DRAW_DATA, LAST_SIGNAL };
guint data_signals[LAST_SIGNAL];
// The widget class, set in class_init; destroy and finalize chain to it.
gpointer parent_class;

// Colours allocated for level values during one paint: each distinct colour once, all
// released before the next paint and at destroy.
struct DataState {
  std::unordered_map<guint64, GdkColor> colours;
  // True while this dataset holds its reference from gtk_psfont_init, so that destroy gives it
  // back once.
  bool font_table_held = false;
};

DataState *
state_of (GtkPlotData *data)
{
  return kv::private_get<DataState> (data, GTK_TYPE_PLOT_DATA);
}

// Gives the stored pixels back to the system colormap and forgets them. Colours copied out of the
// map earlier must not be drawn with after this.
void
release_colours (GtkPlotData *data)
{
  DataState *state = state_of (data);
  if (state->colours.empty ())
    return;
  GdkColormap *map = gdk_colormap_get_system ();
  for (auto &entry : state->colours)
    gdk_colormap_free_colors (map, &entry.second, 1);
  state->colours.clear ();
}

// Returns the colour with a pixel from the colormap. A colour asked for before comes from the map
// without a new allocation, so one free per entry in release_colours is enough.
GdkColor
allocated (GtkPlotData *data, GdkColor colour)
{
  DataState *state = state_of (data);
  // Packs the three 16-bit parts side by side: red 1, green 2, blue 3 give 0x000100020003. Taken
  // before allocation, so the key is the colour as requested.
  guint64 key = (guint64 (colour.red) << 32) | (guint64 (colour.green) << 16) | colour.blue;
  auto found = state->colours.find (key);
  if (found != state->colours.end ())
    return found->second;
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &colour, FALSE, TRUE);
  state->colours.emplace (key, colour);
  return colour;
}

} // namespace

// Size of the legend text in the plot's legend font, scaled by the magnification. The null test
// means a dataset without a legend can be measured too; callers use ascent + descent as their line
// height.
kv::plot::LegendMetrics
kv::plot::measure_legend (GtkPlotData *data)
{
  GtkPlot *plot = data->plot;
  const GtkPlotText &attr = plot->legends_attr;
  LegendMetrics out{0, 0, 0, 0};
  gtk_plot_text_get_size (data->legend ? data->legend : "", attr.angle, attr.font,
                          roundint (plot->magnification * attr.height), &out.width, &out.height,
                          &out.ascent, &out.descent);
  return out;
}

// `label` must have room for level_label_size characters. The precision is limited here, when
// printing, because the setter stores it unchecked.
void
kv::plot::level_label (GtkPlotData *data, double value, char *label)
{
  gchar format[16];
  // Builds the format from the precision: 3 gives "%.3f", so 0.5 is printed as "0.500".
  // g_ascii_formatd writes a decimal point whatever the locale.
  g_snprintf (format, sizeof format, "%%.%df", std::clamp (data->legend_precision, 0, 30));
  g_ascii_formatd (label, level_label_size, format, value);
}

// Lets other dataset classes put their colours in the same per-paint store, so they are released
// along with the rest.
GdkColor
kv::plot::dataset_colour (GtkPlotData *data, const GdkColor &colour)
{
  return allocated (data, colour);
}

void
kv::plot::release_dataset_colours (GtkPlotData *data)
{
  release_colours (data);
}

namespace {

// The gradient's colour at `value`, ready to draw with. gtk_plot_data_get_gradient_level does the
// same sum without the allocation.
GdkColor
level_colour (GtkPlotData *data, double value)
{
  GdkColor c = kv::plot::gradient_color (data->color_min, data->color_max, data->gradient_mask,
                                         data->gradient.begin, data->gradient.end, value);
  return allocated (data, c);
}

// ---- Transforms -------------------------------------------------------------

// The plot's transform, set up once for all the points of a paint. The plain plot's is
// worked out here, with the same arithmetic as its get_pixel; other classes' (polar,
// 3-D, an application's) go through their slots.
struct Transform {
  GtkPlot *plot;
  // Taken from the class of this very plot, so a subclass that replaces a slot is honoured.
  void (*get_pixel) (GtkPlot *, gdouble, gdouble, gdouble *, gdouble *);
  void (*get_point) (GtkPlot *, gint, gint, gdouble *, gdouble *);
  bool polar;
  // True when area_map could describe the plot; `map` has a meaning only then.
  bool mapped;
  kv::plot::AreaMap map;

  std::optional<kv::plot::Pixels3D> three_d; // in a 3-D plot, points are (x, y, z)

  explicit Transform (GtkPlot *p)
  {
    plot = p;
    GtkPlotClass *klass = reinterpret_cast<GtkPlotClass *> (G_OBJECT_GET_CLASS (p));
    get_pixel = klass->get_pixel;
    get_point = klass->get_point;
    polar = GTK_IS_PLOT_POLAR (p);
    mapped = kv::plot::area_map (p, &map);
    // Holds a value for 3-D plots alone; the drawing code tests it to tell the two kinds apart.
    if (GTK_IS_PLOT3D (p))
      three_d.emplace (GTK_PLOT3D (p));
  }
  // The pixel of a point: (x, y, z) in a 3-D plot, (x, y) in any other.
  GtkPlotPCPoint pixel3 (double x, double y, double z) const
  {
    if (!three_d)
      return pixel (x, y);
    kv::plot::Pixel3 p = (*three_d) (x, y, z);
    return {p.x, p.y};
  }
  // A missing value (NaN or infinite) has no pixel: lines break there, no mark is drawn.
  GtkPlotPCPoint pixel (double x, double y) const
  {
    // Stays NaN when a coordinate is missing, which is what finite() and LineDrawer::add look for.
    GtkPlotPCPoint p{NAN, NAN};
    if (std::isfinite (x) && std::isfinite (y)) {
      if (mapped)
        map.pixel (x, y, &p.x, &p.y);
      else
        get_pixel (plot, x, y, &p.x, &p.y);
    }
    return p;
  }
  // The data x of pixel column `column` (already truncated).
  double column_x (int column) const
  {
    // The inverse transform at row 0; the y it yields is dropped.
    double x = 0, y = 0;
    get_point (plot, column, 0, &x, &y);
    return x;
  }
};

// Vertex buffers reused from paint to paint: a long line would otherwise fault in fresh
// memory every time. A paint within a paint takes a buffer of its own.
class Scratch {
public:
  // Takes a buffer out of the pool, or makes one when the pool is empty. Clearing drops the old
  // points but keeps the memory, which is the gain.
  Scratch ()
  {
    auto &free = pool ();
    if (free.empty ()) {
      buffer_ = std::make_unique<Points> ();
    } else {
      buffer_ = std::move (free.back ());
      free.pop_back ();
    }
    buffer_->clear ();
  }
  // Hands the buffer back with its memory. References into it end here, since the next Scratch may
  // take the same buffer.
  ~Scratch () { pool ().push_back (std::move (buffer_)); }
  Scratch (const Scratch &) = delete;
  Scratch &operator= (const Scratch &) = delete;
  Points &operator* () { return *buffer_; }
  Points *operator-> () { return buffer_.get (); }

private:
  // One pool shared by all datasets. Nothing locks it, so painting has to stay on one thread.
  static std::vector<std::unique_ptr<Points>> &pool ()
  {
    static std::vector<std::unique_ptr<Points>> free;
    return free;
  }
  std::unique_ptr<Points> buffer_;
};

bool
finite (const GtkPlotPCPoint &p)
{
  return std::isfinite (p.x) && std::isfinite (p.y);
}

// Optional columns such as z or dx may be null; a null column counts as zero for each point.
double
value_or_zero (const gdouble *array, int i)
{
  return array ? array[i] : 0.0;
}

// Restricts drawing to the plot's inner area. The callers lift it again by passing a null
// rectangle.
void
clip_to_area (GtkPlot *plot)
{
  GtkAllocation area = gtk_plot_get_internal_allocation (plot);
  GdkRectangle rect{area.x, area.y, area.width, area.height};
  gtk_plot_pc_clip (plot->pc, &rect);
}

// The painter's rounding of a device coordinate.
inline int
device_pixel (double v)
{
  // The clamp keeps the value in 16-bit coordinate range before the conversion. 10.4 becomes 10
  // and 10.5 becomes 11. A changed rounding would group vertices into other columns than the
  // painter draws.
  return int (std::clamp (v, -32767.0, 32767.0) + 0.50999999471);
}

// Columns a quarter of a device unit wide: what the cairo painter draws smoothly, or on a
// page, cannot show vertices that close apart.
inline int
quarter_unit (double v)
{
  // The same rounding on four times the value: 10.3 gives 41 and 10.4 gives 42, although both fall
  // in pixel 10. The clamp keeps the product within an int.
  return int (std::clamp (4 * v, -1e9, 1e9) + 0.50999999471);
}

// Smooth drawing on the screen keeps its look with pixel columns; pages and exported
// images, which may be enlarged, get quarter units.
bool
quarter_columns (GtkPlotPC *pc)
{
  if (!GTK_IS_PLOT_CAIRO (pc))
    return false;
  cairo_t *cr = GTK_PLOT_CAIRO (pc)->cairo;
  // A painter without a cairo context counts as not on screen and gets the finer columns.
  return !cr || cairo_surface_get_type (cairo_get_target (cr)) != CAIRO_SURFACE_TYPE_XLIB;
}

// Solid lines keep their look when the vertices of one column are merged: the screen
// painter's pixel columns keep every pixel, the cairo painter's quarter units every visible
// detail.
bool
columns_mergeable (GtkPlot *plot, const GtkPlotLine &line)
{
  // Dashes are measured along the path, so dropping vertices would shift them; other styles keep
  // each vertex, as do painters of another kind.
  return (GTK_IS_PLOT_GDK (plot->pc) || GTK_IS_PLOT_CAIRO (plot->pc))
         && kv::plot::line_style (line) == GTK_PLOT_LINE_SOLID;
}

// Draws a line handed over vertex by vertex, broken where a vertex is missing; solid
// screen lines are thinned per pixel column on the way.
class LineDrawer {
public:
  // Decides once, from the painter and the line style, whether to thin and how wide a column is.
  // The line attributes must already be set: nothing here sets them.
  LineDrawer (GtkPlot *plot, const GtkPlotLine &line)
    : plot_ (plot), merge_ (columns_mergeable (plot, line)),
      quarters_ (quarter_columns (plot->pc)), merger_ (kept_)
  {
  }
  // Draws what is still held. The object has to go out of scope before its caller lifts the clip.
  ~LineDrawer () { end_run (); }
  void add (const GtkPlotPCPoint &p)
  {
    // A missing point closes the current run, so the line shows a gap rather than a bridge.
    if (!finite (p)) {
      end_run ();
      return;
    }
    // The merger gets the index the point is about to have, so this must come before push_back.
    if (merge_)
      merger_.push (points_->size (), cell (p.x), cell (p.y));
    points_->push_back (p);
  }
  // Points xs[first .. last] of the plain plot, mapped here with its transform's own
  // arithmetic. Thinned ones are mapped once more for the vertices kept, so a long line
  // is never held. A finite point always has a finite pixel.
  void add_mapped (const kv::plot::AreaMap &map, const double *xs, const double *ys, int first,
                   int last)
  {
    if (!merge_) {
      for (int i = first; i <= last; ++i) {
        GtkPlotPCPoint p{NAN, NAN};
        if (std::isfinite (xs[i]) && std::isfinite (ys[i]))
          map.pixel (xs[i], ys[i], &p.x, &p.y);
        add (p);
      }
      end_run ();
      return;
    }
    // Setting xs_ tells end_run that the kept indices refer to the caller's arrays and not to
    // points_.
    map_ = map;
    xs_ = xs;
    ys_ = ys;
    // A block at a time: the mapping runs apart from the thinning.
    const kv::plot::AreaMap m = map;
    const bool linear = m.linear ();
    constexpr int block = 512;
    int column[block], row[block];
    // 1200 points go through in blocks of 512, 512 and 176. A block border does not end a run, so
    // the merger carries its column across.
    for (int start = first; start <= last; start += block) {
      const int n = std::min (block, last - start + 1);
      bool gaps = false;
      // The screen painter's pixels two coordinates at a time; quarter units one by one.
      if (linear && !quarters_) {
        kv::plot::linear_device_pixels (m, xs + start, ys + start, n, column, row, &gaps);
      } else {
        for (int k = 0; k < n; ++k) {
          const double x = xs[start + k], y = ys[start + k];
          const bool missing = !std::isfinite (x) || !std::isfinite (y);
          gaps = gaps || missing;
          double px, py;
          // A missing point is mapped as (0, 0), because turning NaN into an int is undefined. The
          // cell it yields is not used: `gaps` sends the block down the point-by-point path.
          m.pixel (missing ? 0.0 : x, missing ? 0.0 : y, &px, &py);
          column[k] = cell (px);
          row[k] = cell (py);
        }
      }
      // Without gaps the block is handed over whole; the loop below is for blocks in which a run
      // may have to end.
      if (!gaps) {
        merger_.push_block (std::size_t (start), column, row, n);
        continue;
      }
      for (int k = 0; k < n; ++k) {
        if (!std::isfinite (xs[start + k]) || !std::isfinite (ys[start + k])) {
          end_run ();
          continue;
        }
        merger_.push (std::size_t (start + k), column[k], row[k]);
      }
    }
    // Must precede clearing xs_, since the last run's vertices are still mapped from the arrays.
    end_run ();
    xs_ = ys_ = nullptr;
  }

private:
  int cell (double v) const { return quarters_ ? quarter_unit (v) : device_pixel (v); }
  // Ends the current run: reduces it to the vertices the merger kept, draws them and leaves the
  // buffers empty for the next run. Calling it with nothing held draws nothing.
  void end_run ()
  {
    if (merge_) {
      merger_.finish ();
      if (xs_) {
        // Index mode: points_ holds nothing yet, and the kept points alone are mapped a second
        // time, now with their full precision.
        points_->clear ();
        for (std::size_t i : kept_) {
          GtkPlotPCPoint p;
          map_.pixel (xs_[i], ys_[i], &p.x, &p.y);
          points_->push_back (p);
        }
      } else {
        // Compacts in place. This relies on kept_ being ascending, so that kept_[k] is at least k:
        // with 0, 3, 7 kept, slots 3 and 7 move to 1 and 2 before anything overwrites them.
        for (std::size_t k = 0; k < kept_.size (); ++k)
          (*points_)[k] = (*points_)[kept_[k]];
        points_->resize (kept_.size ());
      }
      kept_.clear ();
    }
    // A lone vertex, for example between two gaps, makes no line.
    if (points_->size () >= 2)
      gtk_plot_pc_draw_lines (plot_->pc, points_->data (), int (points_->size ()));
    points_->clear ();
  }
  GtkPlot *plot_;
  bool merge_;
  bool quarters_; // cairo: quarter-unit columns
  Scratch points_;
  // Declared before merger_, which is constructed with it; members are built in the order of
  // declaration.
  std::vector<std::size_t> kept_;
  kv::plot::ColumnMerger merger_;
  // While add_mapped runs: where the merger's indices point.
  kv::plot::AreaMap map_;
  // Null except while add_mapped runs.
  const double *xs_ = nullptr, *ys_ = nullptr;
};

// Drops missing vertices from the caller's vector and fills the rest as one polygon. A gap is
// therefore bridged, where a line would break.
void
fill (GtkPlot *plot, Points &points)
{
  points.erase (std::remove_if (points.begin (), points.end (),
                                [] (const GtkPlotPCPoint &p) {
                                  return !std::isfinite (p.x) || !std::isfinite (p.y);
                                }),
                points.end ());
  if (points.size () >= 3)
    gtk_plot_pc_draw_polygon (plot->pc, TRUE, points.data (), int (points.size ()));
}

// The spline connector: samples the spline along pixel columns. Exact repeats are merged
// first; x that is not strictly increasing falls back to straight segments.
void
spline_vertices (GtkPlotData *data, const Transform &t, Points &out)
{
  // Gaps are left out before the spline is fitted, so the curve runs across them.
  int n = data->num_points;
  std::vector<double> xs, ys;
  xs.reserve (n);
  ys.reserve (n);
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite (data->x[i]) || !std::isfinite (data->y[i]))
      continue;
    // Compares with the point before only: two equal x with different y are kept and make the
    // derivatives fail below.
    if (!xs.empty () && xs.back () == data->x[i] && ys.back () == data->y[i])
      continue;
    xs.push_back (data->x[i]);
    ys.push_back (data->y[i]);
  }
  std::vector<double> y2;
  out.clear ();
  if (!kv::plot::spline_second_derivatives (xs.data (), ys.data (), int (xs.size ()), y2)) {
    // The fallback goes back to the dataset's own points, missing ones included, so the straight
    // line breaks at the gaps again.
    for (int i = 0; i < n; ++i)
      out.push_back (t.pixel (data->x[i], data->y[i]));
    return;
  }
  int m = int (xs.size ());
  // Only the pixel x of the two ends is used; it bounds the columns to sample.
  double p0 = t.pixel (xs.front (), 0).x, p1 = t.pixel (xs.back (), 0).x;
  if (!std::isfinite (p0) || !std::isfinite (p1))
    return;
  // For each column the sampler asks for its data x, and the spline's y there becomes the next
  // vertex. The vertices thus follow the screen's resolution, not the number of points.
  kv::plot::sample_columns (p0, p1, data->x_step, [&] (int c) { return t.column_x (c); },
                            [&] (double x) {
                              double y = kv::plot::spline_eval (xs.data (), ys.data (),
                                                               y2.data (), m, x);
                              out.push_back (t.pixel (x, y));
                            });
}

// The connecting line through the last k points (steps and splines use all points).
void
draw_connector (GtkPlotData *data, int k)
{
  // Straight unfilled lines stream through LineDrawer. The rest build a vertex list first, which
  // is then filled or drawn as a line.
  GtkPlot *plot = data->plot;
  int connector = kv::enum_int (data->line_connector);
  if (kv::plot::line_style (data->line) == GTK_PLOT_LINE_NONE || connector == GTK_PLOT_CONNECT_NONE)
    return;
  if (!data->x || !data->y || data->num_points < 2)
    return;
  // Callers ask for one point more than is new, to join the new ones to the old. With 100 points
  // and 5 new ones k is 6, and the line runs from point 94 to 99.
  k = std::min (k, data->num_points);
  if (k < 2)
    return;

  Transform t (plot);
  // Polar and 3-D points are joined by straight segments between their pixels.
  if (t.polar || t.three_d || connector < GTK_PLOT_CONNECT_STRAIGHT ||
      connector > GTK_PLOT_CONNECT_MIDDLE_STEP)
    connector = GTK_PLOT_CONNECT_STRAIGHT;

  // A step's or spline's shape is worked out from the full set, so these start at point 0 whatever
  // k is.
  int first = connector == GTK_PLOT_CONNECT_STRAIGHT ? data->num_points - k : 0;
  int last = data->num_points - 1;
  if (connector == GTK_PLOT_CONNECT_STRAIGHT && !data->fill_area) {
    // Mapped and drawn as it goes: nothing holds the whole line.
    if (plot->clip_data)
      clip_to_area (plot);
    gtk_plot_set_line_attributes (plot, data->line);
    {
      // The braces around this end the object, and so draw the last run, while the clip is still
      // in force.
      LineDrawer line (plot, data->line);
      // The fast path reads x and y from the arrays directly; plots with their own transform, and
      // 3-D ones, are mapped point by point.
      if (t.mapped && !t.three_d)
        line.add_mapped (t.map, data->x, data->y, first, last);
      else
        for (int i = first; i <= last; ++i)
          line.add (t.pixel3 (data->x[i], data->y[i], value_or_zero (data->z, i)));
    }
    if (plot->clip_data)
      gtk_plot_pc_clip (plot->pc, nullptr);
    return;
  }

  // Two buffers, because the step functions read pixels while they write vertices.
  Scratch pixel_buffer, vertex_buffer;
  Points &pixels = *pixel_buffer, &vertices = *vertex_buffer;
  if (connector == GTK_PLOT_CONNECT_SPLINE) {
    spline_vertices (data, t, vertices);
  } else {
    pixels.resize (std::size_t (last - first + 1));
    for (int i = first; i <= last; ++i)
      pixels[std::size_t (i - first)] = t.pixel3 (data->x[i], data->y[i], value_or_zero (data->z, i));
    switch (connector) {
    case GTK_PLOT_CONNECT_HV_STEP:
      kv::plot::step_hv (pixels.data (), int (pixels.size ()), vertices);
      break;
    case GTK_PLOT_CONNECT_VH_STEP:
      kv::plot::step_vh (pixels.data (), int (pixels.size ()), vertices);
      break;
    case GTK_PLOT_CONNECT_MIDDLE_STEP:
      kv::plot::step_middle (pixels.data (), int (pixels.size ()), vertices);
      break;
    default:
      // Straight lines get here when filled. Swapping makes the pixels the vertices without a
      // copy.
      vertices.swap (pixels);
      break;
    }
  }
  if (vertices.size () < 2)
    return;

  if (plot->clip_data)
    clip_to_area (plot);
  gtk_plot_set_line_attributes (plot, data->line);
  // A filled area closes along y = 0, which a 3-D box does not have.
  if (data->fill_area && !t.three_d) {
    // Adds the feet on y = 0 under the last and then the first point, so the outline returns to
    // where it began.
    kv::plot::close_fill (vertices, t.pixel (data->x[last], 0), t.pixel (data->x[first], 0));
    fill (plot, vertices);
  } else {
    // Also taken by a 3-D plot with fill_area set, which then shows the plain line.
    LineDrawer line (plot, data->line);
    for (const GtkPlotPCPoint &v : vertices)
      line.add (v);
  }
  if (plot->clip_data)
    gtk_plot_pc_clip (plot->pc, nullptr);
}

// In a 3-D plot: from each point to the back planes, x, y and z in turn.
void
draw_drop_lines_3d (GtkPlotData *data, const Transform &t, int n)
{
  GtkPlot *plot = data->plot;
  GtkPlot3D *p3 = GTK_PLOT3D (plot);
  for (int i = data->num_points - n; i < data->num_points; ++i) {
    double x = data->x[i], y = data->y[i], z = value_or_zero (data->z, i);
    // Points outside the x or z range get no drop lines; a z column that is missing counts as zero
    // here.
    if (x < plot->xmin || x > plot->xmax || z < p3->zmin || z > p3->zmax)
      continue;
    GtkPlotPCPoint p = t.pixel3 (x, y, z);
    if (!finite (p))
      continue;
    // Each end shares two coordinates with the point and takes the third from the box's origin. An
    // end without a pixel drops its own line and leaves the other two.
    GtkPlotPCPoint ends[3] = {t.pixel3 (p3->origin.x, y, z), t.pixel3 (x, p3->origin.y, z),
                              t.pixel3 (x, y, p3->origin.z)};
    const GtkPlotLine *lines[3] = {&data->x_line, &data->y_line, &data->z_line};
    for (int k = 0; k < 3; ++k)
      if (finite (ends[k]))
        gtk_plot_draw_line (plot, *lines[k], p.x, p.y, ends[k].x, ends[k].y);
  }
}

// Draws the x, y and, in 3-D, z drop lines of the last n points. n must not exceed num_points,
// which draw_last_points sees to.
void
draw_drop_lines (GtkPlotData *data, int n)
{
  GtkPlot *plot = data->plot;
  if (!data->x || !data->y || n <= 0)
    return;
  Transform t (plot);
  // z_line counts in a 3-D plot only; in a flat one it has nothing to draw, so it must not keep
  // the loop going.
  if (kv::plot::line_style (data->x_line) == GTK_PLOT_LINE_NONE &&
      kv::plot::line_style (data->y_line) == GTK_PLOT_LINE_NONE &&
      (!t.three_d || kv::plot::line_style (data->z_line) == GTK_PLOT_LINE_NONE))
    return;
  if (plot->clip_data)
    clip_to_area (plot);
  if (t.three_d) {
    draw_drop_lines_3d (data, t, n);
    if (plot->clip_data)
      gtk_plot_pc_clip (plot->pc, nullptr);
    return;
  }
  // Lines only, drawn through the plot: nothing here calls application code.
  kv::plot::PaintBatch batch (plot->pc);
  for (int i = data->num_points - n; i < data->num_points; ++i) {
    double x = data->x[i], y = data->y[i];
    if (x < plot->xmin || x > plot->xmax)
      continue;
    GtkPlotPCPoint p = t.pixel (x, y);
    if (!finite (p))
      continue;
    // The foot lies on y = 0, or on the lower edge when the axis starts above it: ymin = -5 gives
    // 0, ymin = 2 gives 2. The side line treats xmin in the same way.
    GtkPlotPCPoint foot = t.pixel (x, std::max (plot->ymin, 0.0));
    GtkPlotPCPoint side = t.pixel (std::max (plot->xmin, 0.0), y);
    gtk_plot_draw_line (plot, data->x_line, p.x, p.y, foot.x, foot.y);
    gtk_plot_draw_line (plot, data->y_line, p.x, p.y, side.x, side.y);
  }
  if (plot->clip_data)
    gtk_plot_pc_clip (plot->pc, nullptr);
}

// ---- Sampling functions ---------------------------------------------------------

void
draw_function (GtkPlotData *data)
{
  // Samples the function over the plot's x range and draws the result as if it were the dataset's
  // own points. The stored points are cleared meanwhile and stay cleared.
  GtkPlot *plot = data->plot;
  data->num_points = 0;
  if (!data->function)
    return;
  Transform t (plot);
  // The range in pixels, so the number of samples follows the plot's width on the device.
  double p0 = t.pixel (plot->xmin, 0).x, p1 = t.pixel (plot->xmax, 0).x;
  kv::plot::sample_function (
      p0, p1, data->x_step, [&] (int c) { return t.column_x (c); },
      [&] (double x, bool *error) {
        // The application reports failure through a gboolean, the sampler expects a bool; both
        // values pass through here.
        gboolean err = FALSE;
        double y = data->function (plot, data, x, &err);
        *error = err;
        return y;
      },
      [&] (const double *x, const double *y, int n) {
        // The run stands in for the dataset's points while its line is drawn.
        data->x = const_cast<double *> (x);
        data->y = const_cast<double *> (y);
        data->num_points = n;
        // Draws the complete run before returning, since the arrays are lent for this call.
        draw_connector (data, n);
      });
  // Dropped again because they pointed at the sampler's arrays, which later reads of the dataset
  // must not reach.
  data->x = nullptr;
  data->y = nullptr;
  data->num_points = 0;
}

// ---- Symbols ------------------------------------------------------------------

// The colour and line the last symbol pass set, so that a run of symbols drawn with
// nothing in between does not set the same state again for every point.
struct Pen {
  // False means that the painter's state is unknown, so the next pass sets both colour and line.
  bool valid = false;
  GdkColor colour{};
  float width = 0;
};

// The painter's operations for the many calls of symbols: the plot's own painter needs
// no type check per call.
GtkPlotPCClass *
painter_class (GtkPlot *plot)
{
  // An unchecked cast, so pc must not be null. A painter may leave slots empty, which is why the
  // callers test them.
  return reinterpret_cast<GtkPlotPCClass *> (reinterpret_cast<GTypeInstance *> (plot->pc)->g_class);
}

// Sets colour and line attributes together, or neither when the pen shows both in place. Without a
// pen it sets them each time.
void
set_symbol_pass (GtkPlot *plot, Pen *pen, const GdkColor &colour, float width)
{
  if (pen && pen->valid && pen->width == width && pen->colour.pixel == colour.pixel &&
      pen->colour.red == colour.red && pen->colour.green == colour.green &&
      pen->colour.blue == colour.blue)
    return;
  GtkPlotPCClass *k = painter_class (plot);
  if (k->set_color)
    k->set_color (plot->pc, &colour);
  if (k->set_lineattr)
    k->set_lineattr (plot->pc, width, GDK_LINE_SOLID, GDK_CAP_NOT_LAST, GDK_JOIN_MITER);
  if (pen)
    *pen = {true, colour, width};
}

// The same on the screen painter, whose fills ignore the line attributes: a fill changes
// only the colour, and symbols filled and outlined in turn change colours only.
void
screen_symbol_pass (GtkPlot *plot, Pen *pen, const GdkColor &colour, float width, bool fill)
{
  // `pen` must not be null here, and both slots used below must exist; plain_symbols checks the
  // slots before it chooses this path.
  if (!pen->valid) {
    set_symbol_pass (plot, pen, colour, width);
    return;
  }
  GtkPlotPCClass *k = painter_class (plot);
  if (pen->colour.pixel != colour.pixel || pen->colour.red != colour.red ||
      pen->colour.green != colour.green || pen->colour.blue != colour.blue) {
    k->set_color (plot->pc, &colour);
    pen->colour = colour;
  }
  // A fill leaves the width alone, and the pen keeps recording the one in force. With outlines of
  // width 1, the first symbol sets 0 and then 1; later symbols change colours only.
  if (!fill && pen->width != width) {
    k->set_lineattr (plot->pc, width, GDK_LINE_SOLID, GDK_CAP_NOT_LAST, GDK_JOIN_MITER);
    pen->width = width;
  }
}

void
draw_shape (GtkPlot *plot, const kv::plot::SymbolShape &shape, gboolean filled)
{
  // Calls the painter's slots directly and skips a shape whose slot is empty. Colour and line must
  // have been set by one of the passes before.
  GtkPlotPC *pc = plot->pc;
  GtkPlotPCClass *k = painter_class (plot);
  switch (shape.kind) {
  case kv::plot::SymbolShape::RECTANGLE:
    if (k->draw_rectangle)
      k->draw_rectangle (pc, filled, shape.x, shape.y, shape.size, shape.size);
    break;
  case kv::plot::SymbolShape::CIRCLE:
    if (k->draw_circle)
      k->draw_circle (pc, filled, shape.x, shape.y, shape.size);
    break;
  case kv::plot::SymbolShape::POLYGON:
    // The slot takes a non-const pointer, hence the cast.
    if (k->draw_polygon)
      k->draw_polygon (pc, filled, const_cast<GtkPlotPCPoint *> (shape.p), shape.n);
    break;
  case kv::plot::SymbolShape::SEGMENTS:
    // Points come in pairs: four of them make the segments 0-1 and 2-3. An odd one left over is
    // ignored.
    if (k->draw_line)
      for (int i = 0; i + 1 < shape.n; i += 2)
        k->draw_line (pc, shape.p[i].x, shape.p[i].y, shape.p[i + 1].x, shape.p[i + 1].y);
    break;
  case kv::plot::SymbolShape::POINT:
    if (k->draw_point)
      k->draw_point (pc, shape.x, shape.y);
    break;
  case kv::plot::SymbolShape::NONE:
    break;
  }
}

// `base` is the pixel y an impulse starts from; NaN: that of data y = 0.
void
symbol_at (GtkPlotData *data, const Transform &t, double px, double py, Pen *pen = nullptr,
           double base = NAN)
{
  // Draws one symbol at a pixel position: the inside first, if the style has one, then the outline
  // over it. The ranges are not tested here; that is the caller's part.
  GtkPlot *plot = data->plot;
  const GtkPlotSymbol &symbol = data->symbol;
  const int type = kv::enum_int (symbol.symbol_type), style = kv::enum_int (symbol.symbol_style);
  if (type == GTK_PLOT_SYMBOL_NONE || !std::isfinite (px) || !std::isfinite (py))
    return;
  double y0 = py;
  // Without a base the stem starts at the pixel of y = 0; the x used for it does not matter in a
  // flat plot.
  if (type == GTK_PLOT_SYMBOL_IMPULSE)
    y0 = std::isfinite (base) ? base : t.pixel (plot->xmin, 0).y;
  double s = symbol.size * plot->magnification;
  kv::plot::SymbolShape shape = kv::plot::symbol_shape (type, px, py, s, y0);
  // An opaque symbol hides what lies under it by filling with the plot's background; a filled one
  // uses its own colour. An empty one gets the outline alone.
  if (style == GTK_PLOT_SYMBOL_OPAQUE) {
    set_symbol_pass (plot, pen, plot->background, 0);
    draw_shape (plot, shape, TRUE);
  }
  if (style == GTK_PLOT_SYMBOL_FILLED) {
    set_symbol_pass (plot, pen, symbol.color, 0);
    draw_shape (plot, shape, TRUE);
  }
  set_symbol_pass (plot, pen, symbol.border.color, symbol.border.line_width);
  draw_shape (plot, shape, FALSE);
}

// True when it drew (and so changed the painter's colour and line).
bool
draw_error_bars (GtkPlotData *data, const Transform &t, double x, double y, double z, double dx,
                 double dy, double dz, GtkPlotPCPoint p)
{
  GtkPlot *plot = data->plot;
  // A 3-D plot has z bars only.
  if (t.three_d) {
    if (!data->show_zerrbars)
      return false;
  } else if (!data->show_xerrbars && !data->show_yerrbars) {
    return false;
  }
  // Taken from the symbol's colour, so bars follow the colour draw_symbols puts there for a point
  // with a `da` value.
  gtk_plot_pc_set_color (plot->pc, &data->symbol.color);
  gtk_plot_pc_set_lineattr (plot->pc, data->symbol.border.line_width / 2, GDK_LINE_SOLID,
                            GDK_CAP_NOT_LAST, GDK_JOIN_MITER);
  double m = plot->magnification;
  if (t.three_d) {
    // Half the cap: 8 units at magnification 1 reach 4 pixels to either side.
    double c = m * data->zerrbar_caps * 0.5;
    GtkPlotPCPoint lo = t.pixel3 (x, y, z - dz), hi = t.pixel3 (x, y, z + dz);
    // One polyline of six points: along the lower cap, back to its middle, up the bar, then out
    // along both sides of the upper cap.
    GtkPlotPCPoint bar[6] = {{lo.x - c, lo.y}, {lo.x + c, lo.y}, lo,
                             hi,               {hi.x - c, hi.y}, {hi.x + c, hi.y}};
    if (finite (lo) && finite (hi))
      gtk_plot_pc_draw_lines (plot->pc, bar, 6);
    // True even when an end had no pixel: the colour and line were changed above, and the caller's
    // pen must know.
    return true;
  }
  if (data->show_xerrbars) {
    double c = m * data->xerrbar_caps * 0.5;
    GtkPlotPCPoint lo = t.pixel (x - dx, y), hi = t.pixel (x + dx, y);
    // Uses the point's own pixel y for both ends, so the bar stays level with the symbol.
    GtkPlotPCPoint bar[6] = {{lo.x, p.y - c}, {lo.x, p.y + c}, {lo.x, p.y},
                             {hi.x, p.y},     {hi.x, p.y - c}, {hi.x, p.y + c}};
    if (finite (lo) && finite (hi))
      gtk_plot_pc_draw_lines (plot->pc, bar, 6);
  }
  if (data->show_yerrbars) {
    double c = m * data->yerrbar_caps * 0.5;
    GtkPlotPCPoint lo = t.pixel (x, y - dy), hi = t.pixel (x, y + dy);
    GtkPlotPCPoint bar[6] = {{p.x - c, lo.y}, {p.x + c, lo.y}, {p.x, lo.y},
                             {p.x, hi.y},     {p.x - c, hi.y}, {p.x + c, hi.y}};
    if (finite (lo) && finite (hi))
      gtk_plot_pc_draw_lines (plot->pc, bar, 6);
  }
  return true;
}

void
draw_label (GtkPlotData *data, const char *label, double px, double py)
{
  GtkPlot *plot = data->plot;
  GtkPlotText text = data->labels_attr;
  text.text = const_cast<gchar *> (label);
  // The label is raised by the symbol's size plus the offset: 6 and 6 at magnification 1 make 12
  // pixels. The cast lets the sum be formed in double.
  int lift = roundint (plot->magnification * ((double) data->symbol.size + data->labels_offset));
  kv::plot::draw_text_at (plot, text, kv::plot::truncate (px), kv::plot::truncate (py - lift));
}

// Declared early because draw_symbols compares the class slot with it to find out whether the
// drawing was overridden.
void real_draw_symbol (GtkPlotData *data, gdouble x, gdouble y, gdouble z, gdouble a, gdouble dx,
                       gdouble dy, gdouble dz, gdouble da);

// The default point: skipped outside the ranges, then error bars and the symbol.
void
default_symbol (GtkPlotData *data, const Transform &t, double x, double y, double z, double dx,
                double dy, double dz, Pen *pen)
{
  GtkPlot *plot = data->plot;
  if (t.three_d) {
    GtkPlot3D *p3 = GTK_PLOT3D (plot);
    if (x < plot->xmin || x > plot->xmax)
      return;
    // An impulse is exempt from the y and z tests: its stem may cross the area although its tip
    // lies outside.
    if (plot->clip_data && kv::enum_int (data->symbol.symbol_type) != GTK_PLOT_SYMBOL_IMPULSE &&
        (y < plot->ymin || y > plot->ymax || z < p3->zmin || z > p3->zmax))
      return;
  } else if (t.polar) {
    // The ranges are crossed in a polar plot: y is held against xmin to xmax, and x, the radius,
    // against ymin to ymax.
    if (plot->clip_data && (y < plot->xmin || y > plot->xmax || x < plot->ymin || x > plot->ymax))
      return;
  } else {
    if (x < plot->xmin || x > plot->xmax)
      return;
    if (plot->clip_data && kv::enum_int (data->symbol.symbol_type) != GTK_PLOT_SYMBOL_IMPULSE &&
        (y < plot->ymin || y > plot->ymax))
      return;
  }
  GtkPlotPCPoint p = t.pixel3 (x, y, z);
  if (!finite (p))
    return;
  // The call stands first, so the bars are drawn with or without a pen. After them the pen no
  // longer matches the painter.
  if (draw_error_bars (data, t, x, y, z, dx, dy, dz, p) && pen)
    pen->valid = false;
  // In a 3-D plot an impulse starts from z = 0 under its own x and y; NaN leaves the choice to
  // symbol_at.
  symbol_at (data, t, p.x, p.y, pen, t.three_d ? t.pixel3 (x, y, 0).y : NAN);
}

// The default symbols of the plain plot, all of one size and colour: what default_symbol
// does for each point, with the transform and the symbol's settings taken once.
void
plain_symbols (GtkPlotData *data, const Transform &t, int n, Pen *pen)
{
  // Expects x and y, a mapped plot that is neither polar nor 3-D, no bars, labels, `a` or `da`,
  // and a non-null pen. draw_symbols tests this before calling.
  GtkPlot *plot = data->plot;
  const GtkPlotSymbol &symbol = data->symbol;
  const int type = kv::enum_int (symbol.symbol_type), style = kv::enum_int (symbol.symbol_style);
  if (type == GTK_PLOT_SYMBOL_NONE)
    return;
  const kv::plot::AreaMap m = t.map;
  const bool linear = m.linear ();
  const double s = symbol.size * plot->magnification;
  const double y0 = type == GTK_PLOT_SYMBOL_IMPULSE ? t.pixel (plot->xmin, 0).y : 0.0;
  // The same exemption of impulses from the y test as in default_symbol.
  const bool clip_y = plot->clip_data && type != GTK_PLOT_SYMBOL_IMPULSE;
  const double xmin = plot->xmin, xmax = plot->xmax, ymin = plot->ymin, ymax = plot->ymax;
  // The points are mapped a block at a time, apart from the drawing, so that the
  // divisions of the transform overlap.
  const bool empty = style != GTK_PLOT_SYMBOL_OPAQUE && style != GTK_PLOT_SYMBOL_FILLED;
  // For empty symbols the pen is set at the first one shown, so a pass with no visible point
  // leaves the painter untouched.
  bool pen_set = false;
  // The short cut on fills holds for the screen painter alone and calls both slots unchecked, so
  // they are tested here.
  const bool screen = GTK_IS_PLOT_GDK (plot->pc) && painter_class (plot)->set_color &&
                      painter_class (plot)->set_lineattr;
  constexpr int block = 256;
  GtkPlotPCPoint centre[block];
  bool shown[block];
  for (int start = data->num_points - n; start < data->num_points; start += block) {
    const int count = std::min (block, data->num_points - start);
    for (int k = 0; k < count; ++k) {
      const double x = data->x[start + k], y = data->y[start + k];
      // A comparison with NaN is false, so a missing x counts as not shown. y needs its own test,
      // because its range is checked only when clipping.
      shown[k] = x >= xmin && x <= xmax && std::isfinite (y) && !(clip_y && (y < ymin || y > ymax));
      // A hidden point is mapped from the corner of the range instead, so that the loop works on
      // plain numbers; its result is skipped below.
      const double vx = shown[k] ? x : xmin, vy = shown[k] ? y : ymin;
      if (linear)
        m.linear_pixel (vx, vy, &centre[k].x, &centre[k].y);
      else
        m.pixel (vx, vy, &centre[k].x, &centre[k].y);
    }
    for (int k = 0; k < count; ++k) {
      if (!shown[k])
        continue;
      const double px = centre[k].x, py = centre[k].y;
      kv::plot::SymbolShape shape =
        kv::plot::symbol_shape (type, px, py, s, type == GTK_PLOT_SYMBOL_IMPULSE ? y0 : py);
      // Outline only, so colour and width stay the same for the full pass.
      if (empty) {
        // One pen throughout, set before the first.
        if (!pen_set)
          set_symbol_pass (plot, pen, symbol.border.color, symbol.border.line_width);
        pen_set = true;
        draw_shape (plot, shape, FALSE);
        continue;
      }
      const GdkColor &inside = style == GTK_PLOT_SYMBOL_OPAQUE ? plot->background : symbol.color;
      if (screen) {
        screen_symbol_pass (plot, pen, inside, 0, true);
        draw_shape (plot, shape, TRUE);
        screen_symbol_pass (plot, pen, symbol.border.color, symbol.border.line_width, false);
      } else {
        set_symbol_pass (plot, pen, inside, 0);
        draw_shape (plot, shape, TRUE);
        set_symbol_pass (plot, pen, symbol.border.color, symbol.border.line_width);
      }
      draw_shape (plot, shape, FALSE);
    }
  }
}

void
draw_symbols (GtkPlotData *data, int n)
{
  // Draws the symbols, error bars and labels of the last n points. Plain cases take the fast loop;
  // otherwise each point goes through default_symbol or, if a class replaced it, through its
  // draw_symbol slot.
  GtkPlot *plot = data->plot;
  if (!data->x || !data->y || n <= 0)
    return;
  GtkPlotDataClass *klass = GTK_PLOT_DATA_CLASS (GTK_OBJECT_GET_CLASS (data));
  // A plain line: the default operation would draw nothing for any of its points.
  Transform t (plot);
  bool labels = data->show_labels && data->labels;
  bool bars = t.three_d ? data->show_zerrbars : data->show_xerrbars || data->show_yerrbars;
  // The early return needs the default slot: an overriding draw_symbol may draw even without a
  // symbol type, so it is still called.
  if (klass->draw_symbol == real_draw_symbol &&
      kv::enum_int (data->symbol.symbol_type) == GTK_PLOT_SYMBOL_NONE && !bars && !labels)
    return;
  bool polar = t.polar;
  // The default symbols call no application code (labels may: "changed" handlers), so
  // the screen painter may gather them.
  std::optional<kv::plot::PaintBatch> batch;
  // Lives until the function returns, so it spans both the fast loop and the general one.
  if (klass->draw_symbol == real_draw_symbol && !labels)
    batch.emplace (plot->pc);
  Pen pen;
  // Each condition excludes something that plain_symbols does not handle, such as sizes or colours
  // that vary by point.
  if (klass->draw_symbol == real_draw_symbol && !labels && !bars && !data->da && !data->a &&
      !polar && !t.three_d && t.mapped) {
    plain_symbols (data, t, n, &pen);
    return;
  }
  for (int i = data->num_points - n; i < data->num_points; ++i) {
    double x = data->x[i], y = data->y[i];
    // A polar plot's x is a radius: its own test lies in draw_symbol.
    if (!polar && (x < plot->xmin || x > plot->xmax))
      continue;
    // The loop writes the point's own size and colour into the dataset, where the drawing code and
    // an overriding slot read them. They are saved here and put back below.
    gint size = data->symbol.size;
    GdkColor color = data->symbol.color, border = data->symbol.border.color;
    if (data->da) {
      GdkColor c = level_colour (data, data->da[i]);
      data->symbol.color = c;
      data->symbol.border.color = c;
    }
    // `a` is a length in data units along x: with 10 pixels to a unit, a = 2 gives the size 20.
    // The limit keeps the conversion within an int, and a width that is not finite becomes 0.
    if (data->a && !polar && !t.three_d) {
      double w = std::fabs (t.pixel (x + data->a[i], y).x - t.pixel (x, y).x);
      data->symbol.size = std::isfinite (w) ? int (std::min (w, 1e6)) : 0;
    }
    if (klass->draw_symbol == real_draw_symbol) {
      default_symbol (data, t, x, y, value_or_zero (data->z, i), value_or_zero (data->dx, i),
                      value_or_zero (data->dy, i), value_or_zero (data->dz, i), &pen);
    } else if (klass->draw_symbol) {
      klass->draw_symbol (data, x, y, value_or_zero (data->z, i), value_or_zero (data->a, i),
                          value_or_zero (data->dx, i), value_or_zero (data->dy, i),
                          value_or_zero (data->dz, i), value_or_zero (data->da, i));
      // The slot may have left the painter with another colour or line.
      pen.valid = false;
    }
    // Restored before the label is drawn, so draw_label lifts the text by the dataset's size and
    // not by the point's.
    data->symbol.size = size;
    data->symbol.color = color;
    data->symbol.border.color = border;
    // Null and empty entries are skipped, so single points can go without a label.
    if (labels && data->labels[i] && data->labels[i][0]) {
      GtkPlotPCPoint p = t.pixel3 (x, y, value_or_zero (data->z, i));
      if (finite (p)) {
        draw_label (data, data->labels[i], p.x, p.y);
        // Text drawing may change the painter's colour, so the next symbol has to set its own.
        pen.valid = false;
      }
    }
  }
}

// Drawing is asked of a dataset that has a realized plot, or one being exported.
#define CHECK_DRAWABLE(dataset)                                \
  kv_return_if_fail (GTK_IS_PLOT_DATA (dataset));              \
  kv_return_if_fail (dataset->plot != NULL);                   \
  kv_return_if_fail (GTK_IS_PLOT(dataset->plot));              \
  if (!kv::plot::exporting (dataset->plot))                    \
    kv_return_if_fail (GTK_WIDGET_REALIZED(dataset->plot))

// The common path of a full paint and of drawing newly added points. Connector, drop lines and
// symbols follow in that order, so symbols end up on top.
void
draw_last_points (GtkPlotData *data, int n)
{
  GtkPlot *plot = data->plot;
  if (!kv::plot::shows (plot) || !GTK_WIDGET_VISIBLE (data))
    return;
  if (!plot->pc)
    return;
  gtk_plot_pc_gsave (plot->pc);
  // Frees the colours of the previous paint, not of this one: those just drawn stay allocated
  // while they are on the screen.
  release_colours (data);
  // The inner max keeps the upper bound from falling below 0, as std::clamp requires.
  n = std::clamp (n, 0, std::max (data->num_points, 0));
  if (data->is_function) {
    draw_function (data);
  } else {
    // One more than n, to join the first new point to the one before it. With n = 0 this asks for
    // one point, and nothing is drawn.
    draw_connector (data, n + 1);
    draw_drop_lines (data, n);
    draw_symbols (data, n);
  }
  gtk_plot_pc_grestore (plot->pc);
}

// ---- Class slots ------------------------------------------------------------------

void
real_draw_data (GtkPlotData *dataset)
{
  // Leaves the function when the dataset has no plot, or one that is neither realized nor being
  // exported.
  CHECK_DRAWABLE (dataset);
  draw_last_points (dataset, dataset->num_points);
}

void
real_draw_symbol (GtkPlotData *data, gdouble x, gdouble y, gdouble z, gdouble, gdouble dx,
                  gdouble dy, gdouble dz, gdouble)
{
  // Reached when other code calls the slot. It ignores `a` and `da`, and with no pen it sets the
  // painter's state for each symbol.
  CHECK_DRAWABLE (data);
  default_symbol (data, Transform (data->plot), x, y, z, dx, dy, dz, nullptr);
}

using kv::plot::LegendMetrics;
using kv::plot::measure_legend;

// Height of the symbol's sample in a legend: size 6 with a border of 1 gives 6 + 2 = 8 at
// magnification 1. The border is not magnified.
int
symbol_box (GtkPlotData *data)
{
  return kv::plot::legend_sum (roundint (data->plot->magnification * data->symbol.size),
                               kv::plot::truncate (2.0 * data->symbol.border.line_width));
}

// Room for the line sample, the text beside it and, below, the gradient bar if it is shown.
void
real_get_legend_size (GtkPlotData *data, gint *width, gint *height)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  kv_return_if_fail (data->plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT(data->plot));
  kv_return_if_fail (width != NULL);
  kv_return_if_fail (height != NULL);
  GtkPlot *plot = data->plot;
  LegendMetrics text = measure_legend (data);
  double m = plot->magnification;
  int lh = text.ascent + text.descent;
  *width = kv::plot::legend_sum (roundint (m * ((double) plot->legends_line_width + 12)), text.width);
  *height = std::max (lh, symbol_box (data));
  // With 10 levels the legend comes to 13 lines if the symbol is no taller than the text: the bar
  // starts two lines down, runs for ten, and its lowest label reaches half a line further.
  if (data->show_gradient)
    *height = kv::plot::legend_sum (*height, (long long) lh * (data->gradient.nmajorticks + 2));
}

// Paints the colours as a bar, one line per pixel row, then frames it and adds a label with two
// tick marks for each level. At least one interval is needed.
void
draw_gradient_legend (GtkPlotData *data, int x, int y)
{
  GtkPlot *plot = data->plot;
  if (!data->show_gradient || !data->gradient.major_values || data->gradient.nmajorticks < 1)
    return;
  LegendMetrics text = measure_legend (data);
  double m = plot->magnification;
  int lh = text.ascent + text.descent;
  int levels = data->gradient.nmajorticks;
  // A bar taller than any drawable could not be seen: it stops there, one row a pixel.
  int H = int (std::min<long long> ((long long) lh * levels, 1 << 15));
  int L = roundint (m * plot->legends_line_width);
  double begin = data->gradient.begin, end = data->gradient.end;

  // One row per pixel, whatever the range: an empty range cannot stall the loop.
  gtk_plot_pc_set_lineattr (plot->pc, 0, GDK_LINE_SOLID, GDK_CAP_NOT_LAST, GDK_JOIN_MITER);
  for (int row = 0; row <= H; ++row) {
    // Runs from `end` at the top to `begin` at the bottom: with 0 to 1 and H = 150, row 75 has the
    // value 0.5. The test avoids a division by zero when the text has no height.
    double v = H > 0 ? end - row * (end - begin) / H : end;
    GdkColor c = level_colour (data, v);
    gtk_plot_pc_set_color (plot->pc, &c);
    gtk_plot_pc_draw_line (plot->pc, x, y + row, x + L, y + row);
  }

  gtk_plot_pc_set_color (plot->pc, &plot->legends_attr.fg);
  gtk_plot_pc_set_lineattr (plot->pc, plot->legends_border_width, GDK_LINE_SOLID,
                            GDK_CAP_NOT_LAST, GDK_JOIN_MITER);
  // Drawn after the rows so that they do not cover the frame.
  gtk_plot_pc_draw_rectangle (plot->pc, FALSE, x, y, L, H);

  // Half a line above the bar, so that a label is centred on its mark: ty + lh / 2 is the bar's
  // top for the first one.
  int ty = y - lh / 2;
  int tx = x + roundint (m * ((double) plot->legends_line_width + 4));
  // Downwards, to match the bar. There are levels + 1 values, so the last index is `levels`
  // itself.
  for (int i = levels; i >= 0; --i) {
    gchar label[kv::plot::level_label_size];
    kv::plot::level_label (data, data->gradient.major_values[i], label);
    GtkPlotText t = plot->legends_attr;
    t.text = label;
    t.justification = GTK_JUSTIFY_LEFT;
    kv::plot::draw_text_at (plot, t, tx, ty + text.ascent);
    // Set again for each level, because the label was drawn since and the marks need the frame's
    // colour and width.
    gtk_plot_pc_set_color (plot->pc, &plot->legends_attr.fg);
    gtk_plot_pc_set_lineattr (plot->pc, plot->legends_border_width, GDK_LINE_SOLID,
                              GDK_CAP_NOT_LAST, GDK_JOIN_MITER);
    gtk_plot_pc_draw_line (plot->pc, x, ty + lh / 2, x + roundint (4 * m), ty + lh / 2);
    gtk_plot_pc_draw_line (plot->pc, x + L, ty + lh / 2,
                           x + roundint (m * ((double) plot->legends_line_width - 4)), ty + lh / 2);
    // One line per interval, the same spacing H was computed from.
    ty += lh;
  }
}

void
real_draw_legend (GtkPlotData *data, gint x, gint y)
{
  CHECK_DRAWABLE (data);
  GtkPlot *plot = data->plot;
  double m = plot->magnification;
  LegendMetrics text = measure_legend (data);
  int lh = std::max (text.height, symbol_box (data));
  int L = roundint (m * plot->legends_line_width);
  gtk_plot_pc_gsave (plot->pc);
  bool impulse = kv::enum_int (data->symbol.symbol_type) == GTK_PLOT_SYMBOL_IMPULSE;
  // An impulse dataset shows a line sample even without a connector, since stems are what it
  // draws.
  if (kv::enum_int (data->line_connector) != GTK_PLOT_CONNECT_NONE || impulse)
    gtk_plot_draw_line (plot, data->line, x, y + lh / 2, x + L, y + lh / 2);
  // Centred on the line sample. An impulse is left out; its stem would start from the pixel of y =
  // 0, somewhere in the plot.
  if (!impulse)
    symbol_at (data, Transform (plot), x + L / 2, y + lh / 2);
  if (data->legend && data->legend[0]) {
    GtkPlotText t = plot->legends_attr;
    t.text = data->legend;
    kv::plot::draw_text_at (plot, t, x + roundint (m * ((double) plot->legends_line_width + 4)),
                            y + lh - text.descent);
  }
  kv::plot::draw_gradient_legend_below (data, x, y);
  gtk_plot_pc_grestore (plot->pc);
}

// ---- What the plot calls --------------------------------------------------------

void
ops_paint (GtkWidget *widget)
{
  gtk_plot_data_paint (GTK_PLOT_DATA (widget));
}

void
ops_extent (GtkWidget *widget, kv::plot::Extent *x, kv::plot::Extent *y)
{
  // Functions and datasets without both arrays add nothing to the extent, so they do not influence
  // a range derived from it.
  GtkPlotData *data = GTK_PLOT_DATA (widget);
  if (data->is_function || !data->x || !data->y)
    return;
  for (int i = 0; i < data->num_points; ++i) {
    x->add (data->x[i]);
    y->add (data->y[i]);
  }
}

gboolean
ops_legend_size (GtkWidget *widget, gint *width, gint *height)
{
  GtkPlotData *data = GTK_PLOT_DATA (widget);
  // FALSE tells the plot that this dataset has no legend. TRUE with a size of 0 by 0 is possible
  // when the class has no size slot.
  if (!GTK_WIDGET_VISIBLE (widget) || !data->show_legend || !data->plot)
    return FALSE;
  GtkPlotDataClass *klass = GTK_PLOT_DATA_CLASS (GTK_OBJECT_GET_CLASS (data));
  *width = *height = 0;
  if (klass->get_legend_size)
    klass->get_legend_size (data, width, height);
  return TRUE;
}

void
ops_draw_legend (GtkWidget *widget, gint x, gint y)
{
  GtkPlotData *data = GTK_PLOT_DATA (widget);
  // Goes through the class slot, so a derived dataset such as the contour surface draws its own
  // legend.
  GtkPlotDataClass *klass = GTK_PLOT_DATA_CLASS (GTK_OBJECT_GET_CLASS (data));
  if (klass->draw_legend)
    klass->draw_legend (data, x, y);
}

// The plot reaches datasets through this table. Its address is registered in class_init, so it has
// to last as long as the program.
const kv::plot::DatasetOps dataset_ops = {ops_paint, ops_extent, ops_legend_size, ops_draw_legend};

// ---- Life -------------------------------------------------------------------

void
store_levels (GtkPlotData *data)
{
  // Recomputes the border values from begin, end and nmajorticks. These three must be set before
  // the call.
  std::vector<double> levels = kv::plot::gradient_levels (data->gradient.begin, data->gradient.end,
                                                         data->gradient.nmajorticks);
  kv::clear_pointer (&data->gradient.major_values, g_free);
  kv::clear_pointer (&data->gradient.major, g_free);
  // At least one element, because g_new returns null for zero, and the legends take a null array
  // to mean that there are no levels.
  data->gradient.major_values = g_new (gdouble, levels.size () ? levels.size () : 1);
  std::copy (levels.begin (), levels.end (), data->gradient.major_values);
  // The distance between borders: 0 to 1 in 10 intervals gives 0.1, and it is negative when the
  // gradient runs downwards.
  data->gradient.step = data->gradient.nmajorticks > 0
                            ? (data->gradient.end - data->gradient.begin) / data->gradient.nmajorticks
                            : 0.0;
}

void
gtk_plot_data_destroy (GtkObject *object)
{
  kv_return_if_fail (object != NULL);
  kv_return_if_fail (GTK_IS_PLOT_DATA (object));
  GtkPlotData *data = GTK_PLOT_DATA (object);
  // A destroyed dataset leaves its plot, which would otherwise still scan its arrays.
  if (data->plot && GTK_IS_PLOT (data->plot))
    gtk_plot_remove_data (data->plot, data);
  // Cleared so that a later call on the destroyed dataset stops at its test for a plot.
  data->plot = nullptr;
  release_colours (data);
  // clear_pointer resets what it frees, so a second destroy finds null here. The data arrays are
  // not freed: the setters store the caller's pointers.
  kv::clear_pointer (&data->labels_attr.font, g_free);
  kv::clear_pointer (&data->labels_attr.text, g_free);
  kv::clear_pointer (&data->legend, g_free);
  kv::clear_pointer (&data->name, g_free);
  kv::clear_pointer (&data->gradient.major, g_free);
  kv::clear_pointer (&data->gradient.minor, g_free);
  kv::clear_pointer (&data->gradient.major_values, g_free);
  kv::clear_pointer (&data->gradient.minor_values, g_free);
  // The font table reference is dropped once, however often destroy runs.
  if (state_of (data)->font_table_held) {
    state_of (data)->font_table_held = false;
    gtk_psfont_unref ();
  }
  kv::chain_destroy (parent_class, object);
}

// The private state goes here and not in destroy, because destroy may run more than once and reads
// it each time.
void
gtk_plot_data_finalize (GObject *object)
{
  kv::private_destruct<DataState> (object, GTK_TYPE_PLOT_DATA);
  kv::chain_finalize (parent_class, object);
}

// Fills the slots that derived datasets override and registers the table through which the plot
// calls datasets.
void
gtk_plot_data_class_init (GtkPlotDataClass *klass)
{
  parent_class = gtk_type_class (gtk_widget_get_type ());
  kv::private_class_init<DataState> (klass);
  GTK_OBJECT_CLASS (klass)->destroy = gtk_plot_data_destroy;
  G_OBJECT_CLASS (klass)->finalize = gtk_plot_data_finalize;

  // The signal is bound to the draw_data slot. GTK_RUN_FIRST makes the class paint before handlers
  // connected normally, so what they draw lies on top.
  data_signals[DRAW_DATA] =
      gtk_signal_new ("draw_data", GTK_RUN_FIRST, GTK_CLASS_TYPE (klass),
                      GTK_SIGNAL_OFFSET (GtkPlotDataClass, draw_data), gtk_marshal_NONE__NONE,
                      GTK_TYPE_NONE, 0);

  klass->draw_data = real_draw_data;
  klass->draw_symbol = real_draw_symbol;
  klass->draw_legend = real_draw_legend;
  klass->get_legend_size = real_get_legend_size;
  kv::plot::set_dataset_ops (&dataset_ops);
}

// For the defaults set in init. These colours are not entered in DataState, so release_colours
// leaves them allocated. A name that cannot be parsed would leave black.
GdkColor
system_colour (const char *name)
{
  GdkColor c{};
  gdk_color_parse (name, &c);
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &c, FALSE, TRUE);
  return c;
}

void
gtk_plot_data_init (GtkPlotData *data)
{
  // First, since state_of is used at the end of this function and needs a constructed DataState.
  kv::private_construct<DataState> (data, GTK_TYPE_PLOT_DATA);
  // A dataset draws through its plot's painter and has no window of its own.
  gtk_widget_set_has_window (GTK_WIDGET (data), FALSE);
  GdkColor black = system_colour ("black"), white = system_colour ("white");

  data->is_function = FALSE;
  data->show_legend = TRUE;
  data->show_labels = FALSE;
  data->fill_area = FALSE;
  data->symbol.symbol_type = GTK_PLOT_SYMBOL_NONE;
  data->symbol.symbol_style = GTK_PLOT_SYMBOL_EMPTY;
  data->symbol.size = 6;
  data->symbol.color = black;
  data->symbol.border = {GTK_PLOT_LINE_SOLID, 1.0f, black};
  data->line = {GTK_PLOT_LINE_SOLID, 1.0f, black};
  data->line_connector = GTK_PLOT_CONNECT_STRAIGHT;
  // Drop lines start with the style NONE, which draw_drop_lines tests to leave early.
  data->x_line = data->y_line = data->z_line = {GTK_PLOT_LINE_NONE, 1.0f, black};
  data->xerrbar_caps = data->yerrbar_caps = data->zerrbar_caps = 8;
  data->labels_offset = 6;
  data->labels_attr.font = g_strdup ("Helvetica");
  data->labels_attr.height = 18;
  data->labels_attr.angle = 90;
  data->labels_attr.fg = black;
  data->labels_attr.bg = white;
  data->labels_attr.transparent = TRUE;
  data->labels_attr.justification = GTK_JUSTIFY_LEFT;
  data->x_step = 0.5;
  data->y_step = 0.5;
  data->color_min = system_colour ("blue");
  data->color_max = system_colour ("red");
  data->gradient_mask = GTK_PLOT_GRADIENT_H;
  data->gradient.nmajorticks = 10;
  data->gradient.begin = 0.0;
  data->gradient.end = 1.0;
  // Needs the begin, end and tick count set just above.
  store_levels (data);
  data->show_gradient = FALSE;
  data->legend_precision = 3;

  // Takes the reference to the font table that destroy returns; the flag ties the two together.
  gtk_psfont_init ();
  state_of (data)->font_table_held = true;
}

} // namespace

void
kv::plot::draw_gradient_legend_below (GtkPlotData *data, gint x, gint y)
{
  // Puts the bar two lines under the legend's top, clear of the dataset's own sample and text.
  int lh = std::max (measure_legend (data).height, symbol_box (data));
  draw_gradient_legend (data, x, y + 2 * lh);
}

// ---- Public interface -------------------------------------------------------------

GtkType
gtk_plot_data_get_type (void)
{
  // Zero until the first call has registered the type; later calls return the stored id.
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_plot_data_class_init, gtk_plot_data_init> (gtk_widget_get_type (),
                                                                           "GtkPlotData");
  return type;
}

GtkWidget *
gtk_plot_data_new (void)
{
  return GTK_WIDGET (gtk_type_new (gtk_plot_data_get_type ()));
}

GtkWidget *
gtk_plot_data_new_function (GtkPlotFunc function)
{
  GtkWidget *data = gtk_plot_data_new ();
  gtk_plot_data_construct_function (GTK_PLOT_DATA (data), function);
  return data;
}

// Turns the dataset into a function one. From then on painting samples the function, and the first
// paint drops x, y and the point count.
void
gtk_plot_data_construct_function (GtkPlotData *data, GtkPlotFunc function)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  data->is_function = TRUE;
  data->function = function;
}

// Paints through the signal, so that an overriding draw_data slot and connected handlers take
// part. A hidden dataset emits nothing.
void
gtk_plot_data_paint (GtkPlotData *data)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  if (GTK_WIDGET_VISIBLE (data))
    gtk_signal_emit (GTK_OBJECT (data), data_signals[DRAW_DATA]);
}

// Draws the last n points over what is there, for data that grows: raise the count, then pass the
// number of new points. It goes around the draw_data signal.
void
gtk_plot_data_draw_points (GtkPlotData *data, gint n)
{
  CHECK_DRAWABLE (data);
  draw_last_points (data, n);
}

// px and py are pixels, not data values; no range is tested and no error bars are drawn.
void
gtk_plot_data_draw_symbol (GtkPlotData *data, gdouble px, gdouble py)
{
  CHECK_DRAWABLE (data);
  symbol_at (data, Transform (data->plot), px, py);
}

// Stores the pointers without copying, so the arrays must outlive their use by the dataset and
// hold num_points values. z, a, dz, da and the labels are left as they were and must be as long
// too.
void
gtk_plot_data_set_points (GtkPlotData *data, gdouble *x, gdouble *y, gdouble *dx, gdouble *dy,
                          gint num_points)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  data->x = x;
  data->y = y;
  data->dx = dx;
  data->dy = dy;
  data->num_points = std::max (num_points, 0);
}

// Hands out the stored pointers, not copies. An argument passed as null is skipped.
void
gtk_plot_data_get_points (GtkPlotData *data, gdouble **x, gdouble **y, gdouble **dx, gdouble **dy,
                          gint *num_points)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  if (x)
    *x = data->x;
  if (y)
    *y = data->y;
  if (dx)
    *dx = data->dx;
  if (dy)
    *dy = data->dy;
  if (num_points)
    *num_points = data->num_points;
}

// Defines a setter and a getter for one column. The setter leaves the point count alone, so the
// new array must hold at least num_points values; null removes the column. The getter reports the
// count even if the column is null.
#define KV_ARRAY_ACCESSORS(field)                                                        \
  void gtk_plot_data_set_##field (GtkPlotData *data, gdouble *field)                     \
  {                                                                                      \
    kv_return_if_fail (GTK_IS_PLOT_DATA (data));                                         \
    data->field = field;                                                                 \
  }                                                                                      \
  gdouble *gtk_plot_data_get_##field (GtkPlotData *data, gint *num_points)               \
  {                                                                                      \
    kv_return_val_if_fail (GTK_IS_PLOT_DATA (data), nullptr);                            \
    if (num_points)                                                                      \
      *num_points = data->num_points;                                                    \
    return data->field;                                                                  \
  }

KV_ARRAY_ACCESSORS (x)
KV_ARRAY_ACCESSORS (y)
KV_ARRAY_ACCESSORS (z)
KV_ARRAY_ACCESSORS (a)
KV_ARRAY_ACCESSORS (dx)
KV_ARRAY_ACCESSORS (dy)
KV_ARRAY_ACCESSORS (dz)
KV_ARRAY_ACCESSORS (da)

void
gtk_plot_data_set_labels (GtkPlotData *data, gchar **labels)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  // Keeps the caller's array and its strings. One entry per point is read, and it may be null.
  data->labels = labels;
}

gchar **
gtk_plot_data_get_labels (GtkPlotData *data, gboolean *show_labels)
{
  // A null result may mean that no labels were set or that the argument was not a dataset.
  kv_return_val_if_fail (GTK_IS_PLOT_DATA (data), nullptr);
  if (show_labels)
    *show_labels = data->show_labels;
  return data->labels;
}

void
gtk_plot_data_show_labels (GtkPlotData *data, gboolean show_labels)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  data->show_labels = show_labels;
}

void
gtk_plot_data_labels_set_attributes (GtkPlotData *data, const gchar *font, gint height, gint angle,
                                     const GdkColor *fg, const GdkColor *bg)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  // The height is taken only along with a font: a call with a null font changes the angle and the
  // colours given, and ignores the height.
  if (font) {
    g_free (data->labels_attr.font);
    data->labels_attr.font = g_strdup (font);
    data->labels_attr.height = height;
  }
  data->labels_attr.angle = angle;
  if (fg)
    data->labels_attr.fg = *fg;
  if (bg)
    data->labels_attr.bg = *bg;
}

void
gtk_plot_data_set_numpoints (GtkPlotData *data, gint num_points)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  // The count applies to each column, so raise it after the arrays have grown. Negative counts
  // become 0.
  data->num_points = std::max (num_points, 0);
}

gint
gtk_plot_data_get_numpoints (GtkPlotData *data)
{
  kv_return_val_if_fail (GTK_IS_PLOT_DATA (data), 0);
  return data->num_points;
}

// The arguments are checked before the first assignment, so a rejected call changes nothing. The
// border's line style is not a parameter and keeps its value.
void
gtk_plot_data_set_symbol (GtkPlotData *data, GtkPlotSymbolType type, GtkPlotSymbolStyle style,
                          gint size, gfloat line_width, const GdkColor *color,
                          const GdkColor *border_color)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  kv_return_if_fail (color != NULL);
  kv_return_if_fail (border_color != NULL);
  kv_return_if_fail_enum (type, GTK_PLOT_SYMBOL_NONE, GTK_PLOT_SYMBOL_IMPULSE);
  kv_return_if_fail_enum (style, GTK_PLOT_SYMBOL_EMPTY, GTK_PLOT_SYMBOL_OPAQUE);
  data->symbol.symbol_type = type;
  data->symbol.symbol_style = style;
  data->symbol.size = size;
  data->symbol.border.line_width = line_width;
  data->symbol.color = *color;
  data->symbol.border.color = *border_color;
}

// Null arguments are skipped. The enums are copied by enum_copy and not by plain assignment.
void
gtk_plot_data_get_symbol (GtkPlotData *data, GtkPlotSymbolType *type, GtkPlotSymbolStyle *style,
                          gint *size, gfloat *line_width, GdkColor *color, GdkColor *border_color)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  if (type)
    kv::enum_copy (type, data->symbol.symbol_type);
  if (style)
    kv::enum_copy (style, data->symbol.symbol_style);
  if (size)
    *size = data->symbol.size;
  if (line_width)
    *line_width = data->symbol.border.line_width;
  if (color)
    *color = data->symbol.color;
  if (border_color)
    *border_color = data->symbol.border.color;
}

// Changes the connecting line; drop lines and the symbol's border have settings of their own.
void
gtk_plot_data_set_line_attributes (GtkPlotData *data, GtkPlotLineStyle style, gfloat width,
                                   const GdkColor *color)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  kv_return_if_fail_enum (style, GTK_PLOT_LINE_NONE, GTK_PLOT_LINE_DOT_DASH_DASH);
  kv::plot::set_line (&data->line, style, width, color);
}

void
gtk_plot_data_get_line_attributes (GtkPlotData *data, GtkPlotLineStyle *style, gfloat *width,
                                   GdkColor *color)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  if (style)
    kv::enum_copy (style, data->line.line_style);
  if (width)
    *width = data->line.line_width;
  if (color)
    *color = data->line.color;
}

// The connector must be one of the known kinds. Polar and 3-D plots keep the setting but draw
// straight segments.
void
gtk_plot_data_set_connector (GtkPlotData *data, GtkPlotConnector connector)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  kv_return_if_fail_enum (connector, GTK_PLOT_CONNECT_NONE, GTK_PLOT_CONNECT_MIDDLE_STEP);
  data->line_connector = connector;
}

// Returned as an int; 0 is also the answer for an argument that is not a dataset.
gint
gtk_plot_data_get_connector (GtkPlotData *data)
{
  kv_return_val_if_fail (GTK_IS_PLOT_DATA (data), 0);
  return kv::enum_int (data->line_connector);
}

// The x line is the one that keeps the point's x and runs down to y = 0 in a flat plot. In a 3-D
// plot it runs along x to the box's origin.
void
gtk_plot_data_set_x_attributes (GtkPlotData *data, GtkPlotLineStyle style, gfloat width,
                                const GdkColor *color)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  kv_return_if_fail_enum (style, GTK_PLOT_LINE_NONE, GTK_PLOT_LINE_DOT_DASH_DASH);
  kv::plot::set_line (&data->x_line, style, width, color);
}

// In a flat plot this line keeps the point's y and runs sideways to x = 0, or to the left edge if
// the axis starts above zero.
void
gtk_plot_data_set_y_attributes (GtkPlotData *data, GtkPlotLineStyle style, gfloat width,
                                const GdkColor *color)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  kv_return_if_fail_enum (style, GTK_PLOT_LINE_NONE, GTK_PLOT_LINE_DOT_DASH_DASH);
  kv::plot::set_line (&data->y_line, style, width, color);
}

// Has an effect in a 3-D plot only; draw_drop_lines does not use the z line in a flat one.
void
gtk_plot_data_set_z_attributes (GtkPlotData *data, GtkPlotLineStyle style, gfloat width,
                                const GdkColor *color)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  kv_return_if_fail_enum (style, GTK_PLOT_LINE_NONE, GTK_PLOT_LINE_DOT_DASH_DASH);
  kv::plot::set_line (&data->z_line, style, width, color);
}

// Each use defines one function that sets a flag to a fixed value. No redraw is asked for, so the
// change shows at the next paint.
#define KV_FLAG_SETTER(name, field, value)                                               \
  void name (GtkPlotData *data)                                                          \
  {                                                                                      \
    kv_return_if_fail (GTK_IS_PLOT_DATA (data));                                         \
    data->field = value;                                                                 \
  }

KV_FLAG_SETTER (gtk_plot_data_show_xerrbars, show_xerrbars, TRUE)
KV_FLAG_SETTER (gtk_plot_data_show_yerrbars, show_yerrbars, TRUE)
KV_FLAG_SETTER (gtk_plot_data_show_zerrbars, show_zerrbars, TRUE)
KV_FLAG_SETTER (gtk_plot_data_hide_xerrbars, show_xerrbars, FALSE)
KV_FLAG_SETTER (gtk_plot_data_hide_yerrbars, show_yerrbars, FALSE)
KV_FLAG_SETTER (gtk_plot_data_hide_zerrbars, show_zerrbars, FALSE)
KV_FLAG_SETTER (gtk_plot_data_show_legend, show_legend, TRUE)
KV_FLAG_SETTER (gtk_plot_data_hide_legend, show_legend, FALSE)

void
gtk_plot_data_fill_area (GtkPlotData *data, gboolean fill)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  // With this set the connector's outline is filled down to y = 0 in place of drawing the line. A
  // 3-D plot draws the line all the same.
  data->fill_area = fill;
}

gboolean
gtk_plot_data_area_is_filled (GtkPlotData *data)
{
  kv_return_val_if_fail (GTK_IS_PLOT_DATA (data), FALSE);
  return data->fill_area;
}

void
gtk_plot_data_set_legend (GtkPlotData *data, const gchar *legend)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  // Null leaves the old legend in place, unlike set_name, where null removes the name.
  if (!legend)
    return;
  g_free (data->legend);
  data->legend = g_strdup (legend);
}

void
gtk_plot_data_set_legend_precision (GtkPlotData *data, gint precision)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  // Stored as given; level_label limits it to 0 to 30 when a value is printed.
  data->legend_precision = precision;
}

gint
gtk_plot_data_get_legend_precision (GtkPlotData *data)
{
  kv_return_val_if_fail (GTK_IS_PLOT_DATA (data), 0);
  return data->legend_precision;
}

void
gtk_plot_data_set_name (GtkPlotData *data, const gchar *name)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  // The dataset owns its copy. g_strdup returns null for null, so a null name clears it.
  g_free (data->name);
  data->name = g_strdup (name);
}

// The pointer is kept for the caller and is neither used nor freed in this file, so its lifetime
// stays with the caller.
void
gtk_plot_data_set_link (GtkPlotData *data, gpointer link)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  data->link = link;
}

gpointer
gtk_plot_data_get_link (GtkPlotData *data)
{
  kv_return_val_if_fail (GTK_IS_PLOT_DATA (data), nullptr);
  return data->link;
}

void
gtk_plot_data_remove_link (GtkPlotData *data)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  data->link = nullptr;
}

void
gtk_plot_data_set_gradient_mask (GtkPlotData *data, gint mask)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  // Handed on unchanged to gradient_color at each colour lookup.
  data->gradient_mask = mask;
}

gint
gtk_plot_data_get_gradient_mask (GtkPlotData *data)
{
  kv_return_val_if_fail (GTK_IS_PLOT_DATA (data), 0);
  return data->gradient_mask;
}

void
gtk_plot_data_gradient_set_visible (GtkPlotData *data, gboolean visible)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  // For a plain dataset this shows or hides the bar in the legend. Colouring points by `da` does
  // not depend on it.
  data->show_gradient = visible;
}

gboolean
gtk_plot_data_gradient_visible (GtkPlotData *data)
{
  kv_return_val_if_fail (GTK_IS_PLOT_DATA (data), FALSE);
  return data->show_gradient;
}

// The ends of the gradient. Level colours are worked out from them at paint time, so nothing has
// to be recomputed here.
void
gtk_plot_data_set_gradient_colors (GtkPlotData *data, const GdkColor *color_min,
                                   const GdkColor *color_max)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  kv_return_if_fail (color_min != NULL);
  kv_return_if_fail (color_max != NULL);
  data->color_min = *color_min;
  data->color_max = *color_max;
}

void
gtk_plot_data_get_gradient_colors (GtkPlotData *data, GdkColor *color_min, GdkColor *color_max)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  if (color_min)
    *color_min = data->color_min;
  if (color_max)
    *color_max = data->color_max;
}

// Both bounds must be finite and there must be at least one interval. min may exceed max: the
// levels then run downwards. The checks come first, so a rejected call leaves the old gradient
// whole.
void
gtk_plot_data_set_gradient (GtkPlotData *data, gdouble min, gdouble max, gint nlevels)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  kv_return_if_fail (nlevels >= 1);
  kv_return_if_fail (nlevels <= kv::plot::max_gradient_levels);
  kv_return_if_fail (std::isfinite (min) && std::isfinite (max));
  data->gradient.begin = min;
  data->gradient.end = max;
  data->gradient.nmajorticks = nlevels;
  // Must follow the three assignments, since it reads them to rebuild the level values and the
  // step.
  store_levels (data);
}

// Returns the number of intervals, the same number set_gradient took; the level values are one
// more.
void
gtk_plot_data_get_gradient (GtkPlotData *data, gdouble *min, gdouble *max, gint *nlevels)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  if (min)
    *min = data->gradient.begin;
  if (max)
    *max = data->gradient.end;
  if (nlevels)
    *nlevels = data->gradient.nmajorticks;
}

// Computes the colour without allocating it. To draw with it, pass it through dataset_colour
// first, as the contour surface does for its bands and legend.
void
gtk_plot_data_get_gradient_level (GtkPlotData *data, gdouble level, GdkColor *color)
{
  kv_return_if_fail (GTK_IS_PLOT_DATA (data));
  kv_return_if_fail (color != NULL);
  *color = kv::plot::gradient_color (data->color_min, data->color_max, data->gradient_mask,
                                     data->gradient.begin, data->gradient.end, level);
}
