// GtkPlotCSurface: a surface whose triangles are coloured by the dataset's gradient bands,
// with contour lines at the band borders (and their copies on the 3-D box's floor).
#include <korvane/gtkplot3d.h>
#include <korvane/gtkplotcsurface.h>

#include "frame/kvframe.h"
#include "plot/gtkplotinternal.h"
#include "plot/plotcontour.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using kv::plot::ContourStep;
using kv::plot::CPoint;
using kv::plot::roundint;

// Set by class_init. csurface_draw_data and finalize chain through it, so it must hold the surface
// class before the first instance is painted or freed.
gpointer parent_class;

// Prepared once per paint: the levels ascending with their allocated colours.
struct ContourState {
  // Switches the filled bands alone: with it false, contour lines, floor copies and the mesh are
  // still drawn.
  bool bands = true;
  unsigned serial = 0; // the surface paint the levels were prepared for
  // Runs parallel to `colours`: entry i of one belongs to entry i of the other, and a step's
  // `level` indexes both. Refill them together.
  std::vector<double> levels;
  std::vector<GdkColor> colours;
  GdkColor foreground{};
  // Handed to contour_triangle for each triangle; as a member it can keep its memory from one
  // triangle to the next.
  std::vector<ContourStep> steps;
  bool painting = false;    // within the surface's paint, where only we set colours
  GtkPlot *plot = nullptr;  // the plot of this paint, and whether it is a 3-D one
  bool three_d = false;
  bool have_colour = false; // `current` is what the painter last got from us
  GdkColor current{};
};

// The contour surface being painted, whose triangles need not ask the type system.
GtkPlotCSurface *painting_surface = nullptr;
// Belongs to painting_surface. The two are set and restored together, because state_of returns
// this pointer as soon as the surface matches.
ContourState *painting_state = nullptr;

ContourState *
state_of (GtkPlotCSurface *surface)
{
  // Reached for each triangle, so during a paint the lookup of the private data is replaced by one
  // pointer comparison.
  if (surface == painting_surface)
    return painting_state;
  return kv::private_get<ContourState> (surface, GTK_TYPE_PLOT_CSURFACE);
}

// The gradient's level values, lowest first, and their colours.
void
prepare (GtkPlotCSurface *surface, ContourState *state)
{
  GtkPlotData *data = GTK_PLOT_DATA (surface);
  // Colours from dataset_colour stay allocated until the dataset's colours are released, so the
  // copies made here are tied to one surface paint through this serial.
  state->serial = kv::plot::surface_paint_serial (GTK_PLOT_SURFACE (surface));
  state->levels.clear ();
  // nmajorticks counts intervals, so there is one more border value than ticks: 10 ticks give 11
  // levels, 0 ticks still give one.
  if (data->gradient.major_values && data->gradient.nmajorticks >= 0)
    state->levels.assign (data->gradient.major_values,
                          data->gradient.major_values + data->gradient.nmajorticks + 1);
  state->levels.erase (std::remove_if (state->levels.begin (), state->levels.end (),
                                       [] (double v) { return !std::isfinite (v); }),
                       state->levels.end ());
  // NaN had to go first, since it breaks the ordering std::sort relies on. A gradient that runs
  // downwards changes order here, so from now on an index no longer matches major_values.
  std::sort (state->levels.begin (), state->levels.end ());
  state->colours.clear ();
  // Walks the sorted levels, not major_values, which keeps colours[i] paired with levels[i].
  for (double v : state->levels) {
    GdkColor c{};
    gtk_plot_data_get_gradient_level (data, v, &c);
    state->colours.push_back (kv::plot::dataset_colour (data, c));
  }
  state->foreground = kv::plot::dataset_colour (data, GTK_PLOT_SURFACE (surface)->grid_foreground);
}

// Sets a colour unless the painter has it already from the last call.
void
use_colour (GtkPlot *plot, ContourState *state, const GdkColor &c)
{
  // Compares red, green and blue but not the pixel value. Outside a paint the test fails at once
  // and the colour is set.
  if (state->painting && state->have_colour && state->current.red == c.red &&
      state->current.green == c.green && state->current.blue == c.blue)
    return;
  gtk_plot_pc_set_color (plot->pc, &c);
  state->current = c;
  // Remembered during a paint only; outside one, other code may set the painter's colour between
  // two calls.
  state->have_colour = state->painting;
}

bool
finite (const GtkPlotPCPoint &p)
{
  return std::isfinite (p.x) && std::isfinite (p.y);
}

// Draws one triangle. contour_triangle cuts it at the levels; for each cut piece come the floor
// copy, the filled band and then the contour line, so the line lies over its own fill. The mesh or
// grid edge follows after all pieces, where no later band of this triangle can cover it.
void
csurface_draw_polygon (GtkPlotSurface *surface, const GtkPlotVector *points, gdouble)
{
  // The surface being painted is known by its address and skips the type check; a call for another
  // surface is checked in full.
  if (!surface || surface != reinterpret_cast<GtkPlotSurface *> (painting_surface))
    kv_return_if_fail (GTK_IS_PLOT_CSURFACE (surface));
  kv_return_if_fail (points != NULL);
  // Checked above: called once per triangle, the casts need not check again.
  GtkPlotCSurface *cs = reinterpret_cast<GtkPlotCSurface *> (surface);
  GtkPlot *plot = surface->data.plot;
  if (!plot || !plot->pc)
    return;
  ContourState *state = state_of (cs);
  // An empty table is prepared again even with a matching serial, so levels that appear later are
  // picked up at the next triangle.
  if (state->serial != kv::plot::surface_paint_serial (surface) || state->levels.empty ())
    prepare (cs, state);
  if (state->levels.empty ())
    return;

  GtkPlotPCPoint corner[3];
  kv::plot::surface_triangle_pixels (surface, points, corner);
  // One corner without a pixel drops the whole triangle, its floor copies included.
  if (!finite (corner[0]) || !finite (corner[1]) || !finite (corner[2]))
    return;
  const CPoint tri[3] = {{points[0].x, points[0].y, points[0].z},
                         {points[1].x, points[1].y, points[1].z},
                         {points[2].x, points[2].y, points[2].z}};
  kv::plot::contour_triangle (tri, state->levels.data (), int (state->levels.size ()), state->steps);

  // The 3-D type test runs once per paint: csurface_draw_data clears `plot` at the end, so the
  // next paint's first triangle tests again. Outside a paint it runs for each call.
  if (!state->painting || state->plot != plot) {
    state->plot = plot;
    state->three_d = GTK_IS_PLOT3D (plot);
  }
  GtkPlot3D *p3 = state->three_d ? reinterpret_cast<GtkPlot3D *> (plot) : nullptr;
  // A cut point exactly equal to a corner takes the pixel already worked out for it, so it lands
  // on the same spot as the corner and saves a transform.
  auto pixel = [&] (const CPoint &p) {
    for (int k = 0; k < 3; ++k)
      if (p.x == tri[k].x && p.y == tri[k].y && p.z == tri[k].z)
        return corner[k];
    return kv::plot::surface_pixel (surface, p.x, p.y, p.z);
  };
  for (const ContourStep &step : state->steps) {
    const GdkColor &colour = state->colours[step.level];
    // The triangle lies in one band: it is filled from its corners, and there is no contour line
    // to draw, hence the `continue` past step.a and step.b.
    if (step.kind == ContourStep::WHOLE) {
      if (state->bands) {
        use_colour (plot, state, colour);
        gtk_plot_pc_draw_polygon (plot->pc, TRUE, corner, 3);
      }
      continue;
    }
    GtkPlotPCPoint a = pixel (step.a), b = pixel (step.b);
    // The contour segment keeps its x and y and takes the floor's z. It is drawn in the level's
    // colour and depends on neither lines_visible nor bands.
    if (p3 && cs->projection_visible) {
      GtkPlotPCPoint fa = kv::plot::surface_pixel (surface, step.a.x, step.a.y, p3->origin.z);
      GtkPlotPCPoint fb = kv::plot::surface_pixel (surface, step.b.x, step.b.y, p3->origin.z);
      if (finite (fa) && finite (fb)) {
        use_colour (plot, state, colour);
        gtk_plot_pc_draw_line (plot->pc, fa.x, fa.y, fb.x, fb.y);
      }
    }
    // Fewer than three corners enclose no area. `part` has room for four, so contour_triangle must
    // not hand over a larger polygon.
    if (state->bands && step.n >= 3) {
      GtkPlotPCPoint part[4];
      bool ok = true;
      // `ok` stands last so that the assignment to part[k] runs for each corner, even after an
      // earlier one failed.
      for (int k = 0; k < step.n; ++k)
        ok = finite (part[k] = pixel (step.polygon[k])) && ok;
      if (ok) {
        use_colour (plot, state, colour);
        gtk_plot_pc_draw_polygon (plot->pc, TRUE, part, step.n);
      }
    }
    if (cs->lines_visible && finite (a) && finite (b)) {
      use_colour (plot, state, state->foreground);
      gtk_plot_pc_draw_line (plot->pc, a.x, a.y, b.x, b.y);
    }
  }

  // The mesh wins over the grid: it outlines the full triangle, while the grid alone draws just
  // the edge from corner 1 to corner 2.
  if (surface->show_mesh || surface->show_grid) {
    use_colour (plot, state, state->foreground);
    if (surface->show_mesh)
      gtk_plot_pc_draw_polygon (plot->pc, FALSE, corner, 3);
    else
      gtk_plot_pc_draw_line (plot->pc, corner[1].x, corner[1].y, corner[2].x, corner[2].y);
  }
}

// During the surface's paint only the triangles set colours, so a triangle need not set
// again what the one before left; outside it, every call sets its own.
void
csurface_draw_data (GtkPlotData *data)
{
  GtkPlotCSurface *cs = GTK_PLOT_CSURFACE (data);
  ContourState *state = state_of (cs);
  // Kept on the stack so that a contour surface painted from within another's paint gives the
  // outer one its cached state back.
  GtkPlotCSurface *outer_surface = painting_surface;
  ContourState *outer_state = painting_state;
  painting_surface = cs;
  painting_state = state;
  state->painting = true;
  // The painter's colour is unknown at this point, so the first triangle has to set its own.
  state->have_colour = false;
  GTK_PLOT_DATA_CLASS (parent_class)->draw_data (data);
  state->painting = false;
  state->have_colour = false;
  state->plot = nullptr;
  painting_surface = outer_surface;
  painting_state = outer_state;
}

// Must agree with csurface_draw_legend: the title line, then one row per level. With 10 ticks and
// a text line of 15 pixels, the 11 rows add 165 to the height.
void
csurface_get_legend_size (GtkPlotData *data, gint *width, gint *height)
{
  kv_return_if_fail (GTK_IS_PLOT_CSURFACE (data));
  kv_return_if_fail (data->plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT(data->plot));
  // A plot being exported need not be on screen, so a realized widget is asked for only otherwise.
  if (!kv::plot::exporting (data->plot))
    kv_return_if_fail (GTK_WIDGET_REALIZED(data->plot));
  kv_return_if_fail (width != NULL && height != NULL);
  GtkPlot *plot = data->plot;
  double m = plot->magnification;
  kv::plot::LegendMetrics text = kv::plot::measure_legend (data);
  int lh = text.ascent + text.descent;
  *width = kv::plot::legend_sum (roundint (12 * m), text.width);
  *height = std::max (text.height, roundint (m * data->symbol.size));
  if (!data->show_gradient || !data->gradient.major_values || data->gradient.nmajorticks < 0)
    return;
  // The product below is formed in long long because levels times line height could exceed an int
  // before legend_sum sees it.
  int levels = data->gradient.nmajorticks + 1;
  *height = kv::plot::legend_sum (*height, (long long) levels * lh);
  const GtkPlotText &attr = plot->legends_attr;
  // Labels are drawn 4 units right of the swatch; counting 12 here leaves 8 units, times the
  // magnification, free after the widest label.
  int label_x = roundint (m * (plot->legends_line_width + 12));
  for (int i = 0; i < levels; ++i) {
    gchar label[kv::plot::level_label_size];
    kv::plot::level_label (data, data->gradient.major_values[i], label);
    gint w = 0, h = 0, a = 0, d = 0;
    gtk_plot_text_get_size (label, attr.angle, attr.font, roundint (m * attr.height), &w, &h, &a, &d);
    *width = std::max (*width, kv::plot::legend_sum (label_x, w));
  }
}

// Title first, then the swatches from the last gradient value down to the first, each with its
// label to the right.
void
csurface_draw_legend (GtkPlotData *data, gint x, gint y)
{
  kv_return_if_fail (GTK_IS_PLOT_CSURFACE (data));
  kv_return_if_fail (data->plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT(data->plot));
  if (!kv::plot::exporting (data->plot))
    kv_return_if_fail (GTK_WIDGET_REALIZED(data->plot));
  GtkPlot *plot = data->plot;
  double m = plot->magnification;
  kv::plot::LegendMetrics text = kv::plot::measure_legend (data);
  int lh = text.ascent + text.descent;
  GtkPlotText t = plot->legends_attr;
  t.justification = GTK_JUSTIFY_LEFT;
  if (data->legend && data->legend[0]) {
    t.text = data->legend;
    kv::plot::draw_text_at (plot, t, x + roundint (4 * m), y + text.ascent);
  }
  if (!data->show_gradient || !data->gradient.major_values || data->gradient.nmajorticks < 0)
    return;
  int L = roundint (m * plot->legends_line_width);
  int tx = x + roundint (m * (plot->legends_line_width + 4));
  int row = y;
  for (int i = data->gradient.nmajorticks; i >= 0; --i) {
    // Advanced before drawing, so the first swatch starts one line below the title: with y = 100
    // and lines of 15, 11 swatches start at 115, 130 and so on to 265.
    row = kv::plot::legend_sum (row, lh);
    double v = data->gradient.major_values[i];
    GdkColor c{};
    gtk_plot_data_get_gradient_level (data, v, &c);
    c = kv::plot::dataset_colour (data, c);
    gtk_plot_pc_set_color (plot->pc, &c);
    gtk_plot_pc_draw_rectangle (plot->pc, TRUE, x, row, L, lh);
    gchar label[kv::plot::level_label_size];
    kv::plot::level_label (data, v, label);
    t.text = label;
    kv::plot::draw_text_at (plot, t, tx, row + text.ascent);
  }
}

// The C++ members of ContourState are destroyed while the instance still exists; chaining up comes
// last.
void
gtk_plot_csurface_finalize (GObject *object)
{
  kv::private_destruct<ContourState> (object, GTK_TYPE_PLOT_CSURFACE);
  kv::chain_finalize (parent_class, object);
}

// Replaces four slots, and the rest stay inherited. The private data has to be declared on the
// class before an instance can construct its ContourState.
void
gtk_plot_csurface_class_init (GtkPlotCSurfaceClass *klass)
{
  parent_class = gtk_type_class (gtk_plot_surface_get_type ());
  kv::private_class_init<ContourState> (klass);
  G_OBJECT_CLASS (klass)->finalize = gtk_plot_csurface_finalize;
  GtkPlotDataClass *data_class = GTK_PLOT_DATA_CLASS (klass);
  data_class->draw_data = csurface_draw_data;
  data_class->draw_legend = csurface_draw_legend;
  data_class->get_legend_size = csurface_get_legend_size;
  GTK_PLOT_SURFACE_CLASS (klass)->draw_polygon = csurface_draw_polygon;
}

// Constructing ContourState runs its member initialisers, so bands start visible. show_gradient is
// turned on here because the base dataset starts with it off.
void
gtk_plot_csurface_init (GtkPlotCSurface *surface)
{
  kv::private_construct<ContourState> (surface, GTK_TYPE_PLOT_CSURFACE);
  surface->lines_visible = TRUE;
  surface->projection_visible = TRUE;
  GTK_PLOT_DATA (surface)->show_gradient = TRUE;
}

} // namespace

// Registers the type at the first call and returns the stored id afterwards.
GtkType
gtk_plot_csurface_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_plot_csurface_class_init, gtk_plot_csurface_init> (
      gtk_plot_surface_get_type (), "GtkPlotCSurface");
  return type;
}

GtkWidget *
gtk_plot_csurface_new (void)
{
  return GTK_WIDGET (gtk_type_new (gtk_plot_csurface_get_type ()));
}

GtkWidget *
gtk_plot_csurface_new_function (GtkPlotFunc3D function)
{
  GtkWidget *surface = gtk_plot_csurface_new ();
  gtk_plot_csurface_construct_function (GTK_PLOT_CSURFACE (surface), function);
  return surface;
}

// The function is kept by the parent surface; contours need nothing extra, since they are cut from
// the triangles at paint time.
void
gtk_plot_csurface_construct_function (GtkPlotCSurface *surface, GtkPlotFunc3D function)
{
  kv_return_if_fail (GTK_IS_PLOT_CSURFACE (surface));
  gtk_plot_surface_construct_function (GTK_PLOT_SURFACE (surface), function);
}

void
gtk_plot_csurface_set_lines_visible (GtkPlotCSurface *surface, gboolean visible)
{
  kv_return_if_fail (GTK_IS_PLOT_CSURFACE (surface));
  surface->lines_visible = visible;
}

gboolean
gtk_plot_csurface_get_lines_visible (GtkPlotCSurface *surface)
{
  kv_return_val_if_fail (GTK_IS_PLOT_CSURFACE (surface), FALSE);
  return surface->lines_visible;
}

void
gtk_plot_csurface_set_bands_visible (GtkPlotCSurface *surface, gboolean visible)
{
  kv_return_if_fail (GTK_IS_PLOT_CSURFACE (surface));
  // Lives in the private state, unlike lines_visible. Nothing here asks for a redraw, so the
  // change shows at the next paint.
  state_of (surface)->bands = visible;
}

gboolean
gtk_plot_csurface_get_bands_visible (GtkPlotCSurface *surface)
{
  kv_return_val_if_fail (GTK_IS_PLOT_CSURFACE (surface), FALSE);
  return state_of (surface)->bands;
}
