// GtkPlotSurface: a grid of points or a sampled function z(x, y), drawn cell by cell back
// to front as four lit triangles each, in 3-D plots projected, in 2-D plots flat.
#include <korvane/gtkplot3d.h>
#include <korvane/gtkplotsurface.h>

#include "frame/kvframe.h"
#include "plot/gtkplotinternal.h"
#include "plot/plotgradient.h"
#include "plot/plotsurfacemodel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using kv::plot::roundint;
using kv::plot::Vec3;

// Set in class_init and read in finalize, which chains to it once the private state is destroyed.
gpointer parent_class;

// What one paint works out once: the projection, the lighting, the grid colours, and the
// pixels of the triangle being handed to draw_polygon.
// A grid point as the cell loop reads it: data, pixel, and whether it is drawn at all.
struct GridPoint {
  GtkPlotVector v;
  GtkPlotPCPoint p;
  // False when x, y, z or the pixel is not finite. One such corner is enough for the cell loop to
  // skip the whole cell.
  bool ok;
};

// A line of the cell being drawn, held until its four triangles are filled.
struct CellLine {
  bool away;           // in the background grid colour
  int n;               // 2 (a cell edge) or 4 (a triangle's outline, closed)
  // With n == 2 just p[0] and p[1] are filled; with n == 4 the last point repeats the first, which
  // closes the outline.
  GtkPlotPCPoint p[4];
};

// One of these belongs to each surface, built in init and destroyed in finalize. What real_draw
// works out at its start holds for that paint alone; a null `plot` afterwards is how surface_pixel
// knows that no paint is running.
struct SurfaceState {
  bool painting = false;
  // Raised once by each real_draw that gets as far as painting, so whoever reads it through
  // surface_paint_serial can tell one paint from the next.
  unsigned serial = 0;
  // The plot being painted into and its 2-D pixel operation.
  GtkPlot *plot = nullptr;
  // The plot class's own operation, used for a 2-D plot when `mapped` is false.
  void (*get_pixel) (GtkPlot *, gdouble, gdouble, gdouble *, gdouble *) = nullptr;
  bool mapped = false; // the plain plot's transform, prepared once: `map`
  kv::plot::AreaMap map;
  // Holds a value just while a 3-D plot is being painted. real_draw_polygon reads its presence as
  // the answer to whether the plot is 3-D.
  std::optional<kv::plot::Pixels3D> three_d;
  kv::plot::Hsv base{-1, 0, 0};
  Vec3 light{0, 0, 1};
  GdkColor foreground{}, background{};
  // The address of the triangle now being handed to draw_polygon. surface_triangle_pixels compares
  // addresses, not contents, to know that pending_pixels already holds the answer.
  const GtkPlotVector *pending = nullptr;
  GtkPlotPCPoint pending_pixels[3] = {};
  // Kept between paints so that a repaint does not allocate the grid anew.
  std::vector<GridPoint> points;
  // While the surface's own triangles draw a cell: its lines, and the colour the painter
  // was last given (so that equal colours in a row are set once).
  bool in_cell = false;
  std::vector<CellLine> lines;
  // The polyline that draw_cell_lines is putting together. It is cleared rather than freed, so its
  // storage serves the following cells.
  std::vector<GtkPlotPCPoint> run;
  bool have_colour = false;
  // Means something just while have_colour is true.
  GdkColor current{};
  std::string warned; // the last problem told, so that it is not told at every paint
};

// The surface being painted and its state: its triangles ask for it once each, so the
// type system is asked only for other surfaces.
GtkPlotSurface *painting_surface = nullptr;
// Goes with painting_surface: real_draw saves, sets and restores the two together, so that a paint
// started inside another one gives the outer surface its state back.
SurfaceState *painting_state = nullptr;

// Finds the state by a pointer comparison for the surface being painted and by the private data
// lookup for others. It is called several times per triangle, so the short way matters.
SurfaceState *
state_of (GtkPlotSurface *surface)
{
  if (surface == painting_surface)
    return painting_state;
  return kv::private_get<SurfaceState> (surface, GTK_TYPE_PLOT_SURFACE);
}

bool
finite (const GtkPlotPCPoint &p)
{
  // Both coordinates count: one NaN or infinity makes the pixel unusable.
  return std::isfinite (p.x) && std::isfinite (p.y);
}

bool
finite (const GtkPlotVector &v)
{
  return std::isfinite (v.x) && std::isfinite (v.y) && std::isfinite (v.z);
}

Vec3
vec (const GtkPlotVector &v)
{
  return {v.x, v.y, v.z};
}

// A grid that cannot be drawn is told once for each cause, not at every paint.
void
warn_once (GtkPlotSurface *surface, const std::string &message)
{
  // Just the last message is kept, so a different problem in between lets the first one be told
  // again.
  SurfaceState *state = state_of (surface);
  if (state->warned == message)
    return;
  state->warned = message;
  g_warning ("%s", message.c_str ());
}

// The sizes come as doubles because draw_function also passes estimates of range divided by step,
// which may be far beyond an int.
void
warn_size (GtkPlotSurface *surface, double nx, double ny)
{
  gchar *text = g_strdup_printf ("GtkPlotSurface: a grid of %.0f x %.0f points is beyond the "
                                 "%lld a surface draws", nx, ny, kv::plot::max_surface_points);
  warn_once (surface, text);
  g_free (text);
}

kv::plot::Hsv
hsv_of (const GdkColor &c)
{
  // GdkColor channels are 16 bits wide, so 65535 becomes 1.0.
  return kv::plot::rgb_to_hsv (c.red / 65535.0, c.green / 65535.0, c.blue / 65535.0);
}

// The pixel field is left out on purpose: a freshly shaded colour has no pixel value yet when it
// is compared with the painter's current one.
bool
same_rgb (const GdkColor &a, const GdkColor &b)
{
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Sets a colour unless, within the cell loop, the painter has it already.
void
use_colour (GtkPlot *plot, SurfaceState *state, const GdkColor &c)
{
  if (state->in_cell && state->have_colour && same_rgb (state->current, c))
    return;
  gtk_plot_pc_set_color (plot->pc, &c);
  state->current = c;
  // A colour set outside a cell is not remembered, since other drawing may change the painter's
  // colour before the next call.
  state->have_colour = state->in_cell;
}

// Fills one triangle in its lit colour, then draws or holds its lines. points[0] is the cell's
// middle when real_draw calls, so points[1] to points[2] is the cell's edge. It also works outside
// a paint, where it reads colours, light and plot type afresh instead of from the state.
void
real_draw_polygon (GtkPlotSurface *surface, const GtkPlotVector *points, gdouble sign)
{
  // The type check is left out for the surface being painted, as this runs four times per cell.
  if (!surface || surface != painting_surface)
    kv_return_if_fail (GTK_IS_PLOT_SURFACE (surface));
  kv_return_if_fail (points != NULL);
  GtkPlotData *data = &surface->data;
  GtkPlot *plot = data->plot;
  if (!plot || !plot->pc)
    return;
  GtkPlotPCPoint p[3];
  kv::plot::surface_triangle_pixels (surface, points, p);
  // A triangle with a corner that has no finite pixel is dropped whole, its lines included.
  if (!finite (p[0]) || !finite (p[1]) || !finite (p[2]))
    return;
  SurfaceState *state = state_of (surface);
  // During a paint the colour is already converted to HSV and the light already fetched, so
  // neither is done again for each triangle.
  kv::plot::Hsv base = state->painting ? state->base : hsv_of (surface->color);
  Vec3 light = state->painting ? state->light : vec (surface->light);
  double f = kv::plot::light_factor (vec (points[0]), vec (points[1]), vec (points[2]), sign, light);
  GdkColor lit{};
  kv::plot::shade (base, f, surface->ambient, &lit.red, &lit.green, &lit.blue);
  // If the painter already has this colour, use_colour below returns without touching `lit`, so
  // the dataset_colour call can be spared.
  if (!(state->in_cell && state->have_colour && same_rgb (state->current, lit)))
    lit = kv::plot::dataset_colour (data, lit);
  // state->plot matches during a paint alone; otherwise the type system has to be asked.
  bool three_d = state->plot == plot ? bool (state->three_d) : GTK_IS_PLOT3D (plot);
  // In a 2-D plot this stays false, so lines there take the foreground colour.
  bool away = three_d &&
              kv::plot::faces_away (sign, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);

  use_colour (plot, state, lit);
  gtk_plot_pc_draw_polygon (plot->pc, TRUE, p, 3);
  if (!surface->show_mesh && !surface->show_grid)
    return;
  if (state->in_cell) {
    // Drawn once the cell's four triangles are filled, joined where they meet.
    CellLine line{away, 0, {}};
    // The mesh wins when both flags are set: its outlines already contain the cell's edges.
    if (surface->show_mesh) {
      line.n = 4;
      line.p[0] = p[0], line.p[1] = p[1], line.p[2] = p[2], line.p[3] = p[0];
    } else {
      // The side opposite the middle, which is the cell's own edge. The two sides that meet in the
      // middle are mesh lines and are left out.
      line.n = 2;
      line.p[0] = p[1], line.p[1] = p[2];
    }
    state->lines.push_back (line);
    return;
  }
  // Reached during a paint when the class has its own draw_polygon and that one calls this
  // function: in_cell is then false, and the line is drawn at once in the colours fetched at the
  // start of the paint.
  GdkColor colour = state->painting ? (away ? state->background : state->foreground)
                                    : kv::plot::dataset_colour (data, away ? surface->grid_background
                                                                           : surface->grid_foreground);
  gtk_plot_pc_set_color (plot->pc, &colour);
  if (surface->show_mesh)
    gtk_plot_pc_draw_polygon (plot->pc, FALSE, p, 3);
  else
    gtk_plot_pc_draw_line (plot->pc, p[1].x, p[1].y, p[2].x, p[2].y);
}

// The cell's grid or mesh lines, after its fills: lines of one colour that meet end to
// start are one polyline (a cell's edges, or its four outlines, are one request each).
void
draw_cell_lines (GtkPlot *plot, SurfaceState *state)
{
  // With the grid shown, the held edges c0-c1, c1-c2, c2-c3 and c3-c0 in one colour become a
  // single run of 5 points. With the mesh, four closed outlines that start and end in the middle
  // give 1 + 4 * 3 = 13 points.
  std::vector<GtkPlotPCPoint> &run = state->run;
  bool away = false;
  auto flush = [&] () {
    // Nothing to draw yet, as on the first line of a cell, when the run is still empty.
    if (run.size () < 2)
      return;
    use_colour (plot, state, away ? state->background : state->foreground);
    gtk_plot_pc_draw_lines (plot->pc, run.data (), int (run.size ()));
    run.clear ();
  };
  run.clear ();
  for (const CellLine &l : state->lines) {
    // Comparing the doubles exactly is enough, because neighbouring triangles copy the same stored
    // pixel. A dropped triangle or a change between foreground and background breaks the run.
    bool joins = !run.empty () && l.away == away && run.back ().x == l.p[0].x && run.back ().y == l.p[0].y;
    if (!joins) {
      flush ();
      run.clear ();
      run.push_back (l.p[0]);
      away = l.away;
    }
    // p[0] is skipped, being the last point of the run already.
    run.insert (run.end (), l.p + 1, l.p + l.n);
  }
  flush ();
  state->lines.clear ();
}

// The cells of the grid in the dataset's x, y and z arrays, far ones first.
void
real_draw (GtkPlotSurface *surface)
{
  GtkPlotData *data = GTK_PLOT_DATA (surface);
  GtkPlot *plot = data->plot;
  if (!kv::plot::shows (plot) || !plot->pc || !data->x || !data->y || !data->z)
    return;
  // Local copies, because ny may be cut below without changing the size the surface reports.
  int nx = surface->nx, ny = surface->ny;
  long long count = 0;
  if (!kv::plot::grid_size (nx, ny, &count)) {
    warn_size (surface, nx, ny);
    return;
  }
  // The arrays hold num_points values: only the rows they fill are drawn.
  if (count > data->num_points)
    ny = nx > 0 ? std::max (data->num_points, 0) / nx : 0;
  // With nx = 4, ny = 3 and 10 values, 12 points are wanted, so ny becomes 10 / 4 = 2 and the two
  // left over are ignored. Under two points in either direction there is no cell to draw.
  if (nx < 2 || ny < 2)
    return;
  // Counted again, as ny may have been cut.
  count = (long long) nx * ny;

  // Taken from the object's class, so a derived class can draw the triangles its own way while
  // this function keeps the projection, the order and the gaps.
  GtkPlotSurfaceClass *klass = GTK_PLOT_SURFACE_CLASS (GTK_OBJECT_GET_CLASS (surface));
  if (!klass->draw_polygon)
    return;
  // From here on there is no early return, so the matching grestore at the end is reached.
  gtk_plot_pc_gsave (plot->pc);
  // Comes before the first dataset_colour call of this paint, so that the colours taken below are
  // not the ones given up here.
  kv::plot::release_dataset_colours (data);
  gtk_plot_pc_set_lineattr (plot->pc, 1, GDK_LINE_SOLID, GDK_CAP_BUTT, GDK_JOIN_MITER);

  SurfaceState *state = state_of (surface);
  // Kept for the end: the paint may run inside that of another surface.
  GtkPlotSurface *outer_surface = painting_surface;
  SurfaceState *outer_state = painting_state;
  // Set before the first surface_pixel call below, which finds its state through these two.
  painting_surface = surface;
  painting_state = state;
  state->painting = true;
  ++state->serial;
  state->plot = plot;
  state->get_pixel = GTK_PLOT_CLASS (GTK_OBJECT_GET_CLASS (plot))->get_pixel;
  state->mapped = kv::plot::area_map (plot, &state->map);
  GtkPlot3D *p3 = GTK_IS_PLOT3D (plot) ? GTK_PLOT3D (plot) : nullptr;
  if (p3)
    state->three_d.emplace (p3);
  state->base = hsv_of (surface->color);
  state->light = vec (surface->light);
  // Both grid colours are resolved once here; draw_cell_lines picks between them by each line's
  // `away`.
  state->foreground = kv::plot::dataset_colour (data, surface->grid_foreground);
  state->background = kv::plot::dataset_colour (data, surface->grid_background);

  // Every grid point is projected once, into a copy by columns, the order in which the
  // cell loop (columns outside, rows inside) reads them.
  std::vector<GridPoint> &pts = state->points;
  // The buffer keeps its storage from the last paint. Old entries do no harm, since the loop below
  // overwrites all of them.
  pts.resize (size_t (count));
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      size_t k = size_t (j) * nx + i;
      // The arrays run row by row, this copy column by column. With nx = 4 and ny = 3, the point i
      // = 2, j = 1 is read from index 1 * 4 + 2 = 6 and stored at 2 * 3 + 1 = 7.
      GridPoint &g = pts[size_t (i) * ny + j];
      g.v = {data->x[k], data->y[k], data->z[k]};
      // A z that is not finite drops the point in a 2-D plot too, although the pixel there depends
      // on x and y alone. This is how a failed function sample, stored as NAN, becomes a gap.
      g.ok = finite (g.v);
      g.p = g.ok ? kv::plot::surface_pixel (surface, g.v.x, g.v.y, g.v.z) : GtkPlotPCPoint{NAN, NAN};
      g.ok = g.ok && finite (g.p);
    }

  // A 2-D plot has no depth, so the default order serves.
  kv::plot::CellOrder order;
  if (p3) {
    const kv::plot::Pixels3D &pix = *state->three_d;
    // Three corners of the grid are compared by depth: the first point, the first point of the
    // last row and the last point of the first row. They are taken at z = 0, so the surface's own
    // height has no say in which cells come first.
    long long last_row = (long long) (ny - 1) * nx;
    double d0 = pix (data->x[0], data->y[0], 0).z;
    double drow = pix (data->x[last_row], data->y[last_row], 0).z;
    double dcol = pix (data->x[nx - 1], data->y[nx - 1], 0).z;
    order = kv::plot::cell_order (nx, ny, d0 < drow, d0 < dcol);
  }
  // The corners below are visited by way of order.di and order.dj, so the way round a cell turns
  // with them. The sign comes from the same order and goes into the lighting and facing tests of
  // each triangle.
  const double sign = kv::plot::orientation_sign (order);
  // The surface's own triangles hold their lines until the cell is filled; another
  // class's draw their own way.
  const bool own = klass->draw_polygon == real_draw_polygon;
  // What colour the painter has at this point is unknown, so the first triangle must set its own.
  state->have_colour = false;

  kv::plot::for_each_cell (nx, ny, order, [&] (int i, int j, int, int, int, int) {
    // The corners go round the cell, not across it, so c[k] and c[(k + 1) % 4] share an edge. For
    // k = 3 that is c[3] and c[0].
    const GridPoint *c[4] = {&pts[size_t (i) * ny + j], &pts[size_t (i + order.di) * ny + j],
                             &pts[size_t (i + order.di) * ny + j + order.dj],
                             &pts[size_t (i) * ny + j + order.dj]};
    if (!c[0]->ok || !c[1]->ok || !c[2]->ok || !c[3]->ok)
      return; // a missing value leaves a gap
    // The mean of the corners is the tip the four triangles share: corner heights 0, 0, 4 and 0
    // put it at 1.
    GtkPlotVector m = {(c[0]->v.x + c[1]->v.x + c[2]->v.x + c[3]->v.x) / 4.0,
                       (c[0]->v.y + c[1]->v.y + c[2]->v.y + c[3]->v.y) / 4.0,
                       (c[0]->v.z + c[1]->v.z + c[2]->v.z + c[3]->v.z) / 4.0};
    // The middle is projected from its data. Averaging the four corner pixels would give another
    // place wherever the mapping is not linear.
    GtkPlotPCPoint pm = kv::plot::surface_pixel (surface, m.x, m.y, m.z);
    state->in_cell = own;
    for (int k = 0; k < 4; ++k) {
      GtkPlotVector triangle[3] = {m, c[k]->v, c[(k + 1) % 4]->v};
      // Lets surface_triangle_pixels return these pixels instead of projecting the corners again.
      // They must be in the same order as the triangle's points.
      state->pending = triangle;
      state->pending_pixels[0] = pm;
      state->pending_pixels[1] = c[k]->p;
      state->pending_pixels[2] = c[(k + 1) % 4]->p;
      klass->draw_polygon (surface, triangle, sign);
      // `triangle` ends with this pass. A later array at the same address would otherwise be given
      // these pixels.
      state->pending = nullptr;
    }
    // Drawn after all four fills, so that a neighbouring triangle's fill does not cover part of a
    // line. The list is empty when grid and mesh are off or the triangles were dropped.
    if (own && !state->lines.empty ())
      draw_cell_lines (plot, state);
    state->in_cell = false;
  });

  // From here on, calls to draw_polygon or surface_pixel go by the current fields of the surface
  // and the plot again, not by this paint's copies.
  state->painting = false;
  state->plot = nullptr;
  state->three_d.reset ();
  painting_surface = outer_surface;
  painting_state = outer_state;
  gtk_plot_pc_grestore (plot->pc);
}

// A function surface is sampled over the plot's x and y ranges first; its samples stand in
// for the dataset's arrays while the grid is drawn.
void
draw_function (GtkPlotSurface *surface)
{
  GtkPlotData *data = GTK_PLOT_DATA (surface);
  GtkPlot *plot = data->plot;
  if (!data->function_3d)
    return;
  int nx = 0, ny = 0;
  long long count = 0;
  // Written as a negated comparison so that a NaN step is caught along with zero and negative
  // ones.
  if (!(surface->xstep > 0.0) || !(surface->ystep > 0.0) || !std::isfinite (surface->xstep) ||
      !std::isfinite (surface->ystep)) {
    gchar text[G_ASCII_DTOSTR_BUF_SIZE * 2 + 96];
    g_snprintf (text, sizeof text, "GtkPlotSurface: sampling steps %g and %g: both must be "
                "finite and above 0", surface->xstep, surface->ystep);
    warn_once (surface, text);
    return;
  }
  if (!kv::plot::sample_count (plot->xmin, plot->xmax, surface->xstep, &nx) ||
      !kv::plot::sample_count (plot->ymin, plot->ymax, surface->ystep, &ny)) {
    // The absolute value keeps the estimate positive when the range runs backwards: 1000 down to 0
    // in steps of 0.001 is told as 1000000.
    warn_size (surface, std::fabs ((plot->xmax - plot->xmin) / surface->xstep),
               std::fabs ((plot->ymax - plot->ymin) / surface->ystep));
    return;
  }
  if (!kv::plot::grid_size (nx, ny, &count)) {
    warn_size (surface, nx, ny);
    return;
  }
  // These live until the function returns, so the dataset must have its own pointers back before
  // then.
  std::vector<double> xs (count), ys (count), zs (count);
  // The function is the application's: it may take the dataset out of its plot.
  g_object_ref (plot);
  // The coordinates grow by adding the step, and the sums passed to the function are the very ones
  // stored, so each z belongs exactly to its x and y.
  double y = plot->ymin;
  for (int j = 0; j < ny; ++j, y += surface->ystep) {
    double x = plot->xmin;
    for (int i = 0; i < nx; ++i, x += surface->xstep) {
      long long k = (long long) j * nx + i;
      // Cleared for each sample, so one failure does not carry over to the next.
      gboolean error = FALSE;
      double z = data->function_3d (plot, data, x, y, &error);
      xs[k] = x;
      ys[k] = y;
      zs[k] = error ? NAN : z;
    }
  }
  // Asked again after the calls to the function. If the dataset has left this plot, the samples
  // fit ranges that no longer concern it and are thrown away. The reference taken above keeps
  // `plot` alive for this test and for the unref.
  if (data->plot == plot) {
    // The sampled size stays in the surface after the paint, whereas the arrays and num_points are
    // put back below.
    surface->nx = nx;
    surface->ny = ny;
    gdouble *x0 = data->x, *y0 = data->y, *z0 = data->z;
    gint n0 = data->num_points;
    data->x = xs.data ();
    data->y = ys.data ();
    data->z = zs.data ();
    // Must match the borrowed arrays, because real_draw cuts its rows by num_points.
    data->num_points = int (count);
    real_draw (surface);
    data->x = x0;
    data->y = y0;
    data->z = z0;
    data->num_points = n0;
  }
  g_object_unref (plot);
}

// The draw_data operation.
void
gtk_plot_surface_draw_private (GtkPlotData *data)
{
  kv_return_if_fail (GTK_IS_PLOT_SURFACE(data));
  kv_return_if_fail (GTK_PLOT_DATA(data)->plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT(GTK_PLOT_DATA(data)->plot));
  // An export does not need the widget to be realized; drawing on screen does.
  if (!kv::plot::exporting (data->plot))
    kv_return_if_fail (GTK_WIDGET_REALIZED(GTK_PLOT_DATA(data)->plot));
  GtkPlotSurface *surface = GTK_PLOT_SURFACE (data);
  if (data->is_function)
    draw_function (surface);
  else
    real_draw (surface);
}

// Draws a filled sample as tall as the text, then the name beside it with a gap of 4 units before
// scaling. With magnification 2 and a line width of 30 the sample is 60 wide and the text starts
// at x + 68.
void
gtk_plot_surface_draw_legend (GtkPlotData *data, gint x, gint y)
{
  kv_return_if_fail (GTK_IS_PLOT_SURFACE (data));
  kv_return_if_fail (data->plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT(data->plot));
  if (!kv::plot::exporting (data->plot))
    kv_return_if_fail (GTK_WIDGET_REALIZED(data->plot));
  GtkPlot *plot = data->plot;
  double m = plot->magnification;
  kv::plot::LegendMetrics text = kv::plot::measure_legend (data);
  GdkColor colour = kv::plot::dataset_colour (data, GTK_PLOT_SURFACE (data)->color);
  gtk_plot_pc_set_color (plot->pc, &colour);
  gtk_plot_pc_draw_rectangle (plot->pc, TRUE, x, y, roundint (m * plot->legends_line_width),
                              text.ascent + text.descent);
  if (data->legend && data->legend[0]) {
    // A local copy, so the plot's own legend attributes keep their text and justification.
    GtkPlotText t = plot->legends_attr;
    t.text = data->legend;
    t.justification = GTK_JUSTIFY_LEFT;
    kv::plot::draw_text_at (plot, t, x + roundint (m * (plot->legends_line_width + 4)),
                            y + text.ascent);
  }
}

void
gtk_plot_surface_finalize (GObject *object)
{
  // Comes before the chain call, while the object itself still exists.
  kv::private_destruct<SurfaceState> (object, GTK_TYPE_PLOT_SURFACE);
  kv::chain_finalize (parent_class, object);
}

void
gtk_plot_surface_class_init (GtkPlotSurfaceClass *klass)
{
  parent_class = gtk_type_class (gtk_plot_data_get_type ());
  kv::private_class_init<SurfaceState> (klass);
  G_OBJECT_CLASS (klass)->finalize = gtk_plot_surface_finalize;
  GtkPlotDataClass *data_class = GTK_PLOT_DATA_CLASS (klass);
  data_class->draw_data = gtk_plot_surface_draw_private;
  data_class->draw_legend = gtk_plot_surface_draw_legend;
  // real_draw compares the class's pointer with this function to decide whether lines are held
  // back until the cell is filled.
  klass->draw_polygon = real_draw_polygon;
}

// Asks for a shared, read-only colour and accepts the nearest match if the exact one cannot be
// had.
GdkColor
system_colour (const char *name)
{
  GdkColor c{};
  gdk_color_parse (name, &c);
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &c, FALSE, TRUE);
  return c;
}

void
gtk_plot_surface_init (GtkPlotSurface *surface)
{
  // Comes first, so that the state is there before anything asks for it through state_of.
  kv::private_construct<SurfaceState> (surface, GTK_TYPE_PLOT_SURFACE);
  surface->color = system_colour ("blue");
  surface->shadow = system_colour ("gray30");
  surface->grid_foreground = system_colour ("black");
  surface->grid_background = system_colour ("dark green");
  surface->light = {0.0, 0.0, 1.0};
  surface->ambient = 0.3;
  // With no grid size nothing is drawn from arrays until one is set. A function surface gets its
  // size when it is sampled.
  surface->nx = surface->ny = 0;
  surface->show_grid = TRUE;
  surface->show_mesh = FALSE;
  surface->xstep = surface->ystep = 0.05;
}

// The grid size nx x ny is what the arrays hold: refused when it is negative or too big.
bool
grid_acceptable (int nx, int ny)
{
  // grid_size wants somewhere to put the product; just its verdict matters here.
  long long count;
  return kv::plot::grid_size (nx, ny, &count);
}

// Keeps num_points equal to nx * ny. Callers check the size with grid_acceptable first, since the
// product is taken as an int here.
void
store_grid (GtkPlotSurface *surface, int nx, int ny)
{
  surface->nx = nx;
  surface->ny = ny;
  GTK_PLOT_DATA (surface)->num_points = nx * ny;
}

} // namespace

// ---- Shared with the contour surface ------------------------------------------------

GtkPlotPCPoint
kv::plot::surface_pixel (GtkPlotSurface *surface, double x, double y, double z)
{
  // The answer when there is no plot, or when x or y is not finite in a 2-D plot. Callers test the
  // result with finite.
  GtkPlotPCPoint out{NAN, NAN};
  SurfaceState *state = state_of (surface);
  // The second comparison matters if the dataset changes plots during a paint: what was prepared
  // belongs to the old plot.
  if (state->plot && state->plot == surface->data.plot) {
    // Within a paint: the projection and the pixel operation found at its start.
    if (state->three_d) {
      Pixel3 p = (*state->three_d) (x, y, z);
      return {p.x, p.y};
    }
    if (!std::isfinite (x) || !std::isfinite (y))
      return out;
    // The prepared transform spares a call through the class for each point; without one, the
    // plot's own operation does the work.
    if (state->mapped)
      state->map.pixel (x, y, &out.x, &out.y);
    else
      state->get_pixel (state->plot, x, y, &out.x, &out.y);
    return out;
  }
  GtkPlot *plot = GTK_PLOT_DATA (surface)->plot;
  if (!plot)
    return out;
  if (GTK_IS_PLOT3D (plot)) {
    Pixel3 p = state->three_d ? (*state->three_d) (x, y, z) : Pixels3D (GTK_PLOT3D (plot)) (x, y, z);
    return {p.x, p.y};
  }
  if (std::isfinite (x) && std::isfinite (y))
    gtk_plot_get_pixel (plot, x, y, &out.x, &out.y);
  return out;
}

void
kv::plot::surface_triangle_pixels (GtkPlotSurface *surface, const GtkPlotVector *points,
                                   GtkPlotPCPoint out[3])
{
  // Any other array, such as a copy made by another draw_polygon, is projected point by point and
  // gives the pixels of its own values.
  SurfaceState *state = state_of (surface);
  for (int k = 0; k < 3; ++k)
    out[k] = points == state->pending
                 ? state->pending_pixels[k]
                 : surface_pixel (surface, points[k].x, points[k].y, points[k].z);
}

unsigned
kv::plot::surface_paint_serial (GtkPlotSurface *surface)
{
  return state_of (surface)->serial;
}

// ---- Public interface ------------------------------------------------------------

GtkType
gtk_plot_surface_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_plot_surface_class_init, gtk_plot_surface_init> (
      gtk_plot_data_get_type (), "GtkPlotSurface");
  return type;
}

GtkWidget *
gtk_plot_surface_new (void)
{
  return GTK_WIDGET (gtk_type_new (gtk_plot_surface_get_type ()));
}

GtkWidget *
gtk_plot_surface_new_function (GtkPlotFunc3D function)
{
  GtkWidget *surface = gtk_plot_surface_new ();
  gtk_plot_surface_construct_function (GTK_PLOT_SURFACE (surface), function);
  return surface;
}

// is_function makes the draw operation sample the function at each paint, so changed ranges or
// steps show without a further call. The dataset's arrays are not read then.
void
gtk_plot_surface_construct_function (GtkPlotSurface *surface, GtkPlotFunc3D function)
{
  kv_return_if_fail (GTK_IS_PLOT_SURFACE (surface));
  GTK_PLOT_DATA (surface)->is_function = TRUE;
  GTK_PLOT_DATA (surface)->function_3d = function;
}

// The colour is copied, so the caller's may go away afterwards. The setter does not ask for a
// redraw.
#define KV_SURFACE_COLOUR_SETTER(name, field)                                            \
  void name (GtkPlotSurface *surface, const GdkColor *color)                             \
  {                                                                                      \
    kv_return_if_fail (GTK_IS_PLOT_SURFACE (surface));                                   \
    kv_return_if_fail (color != NULL);                                                   \
    surface->field = *color;                                                             \
  }

KV_SURFACE_COLOUR_SETTER (gtk_plot_surface_set_color, color)
KV_SURFACE_COLOUR_SETTER (gtk_plot_surface_set_shadow, shadow)
KV_SURFACE_COLOUR_SETTER (gtk_plot_surface_set_grid_foreground, grid_foreground)
KV_SURFACE_COLOUR_SETTER (gtk_plot_surface_set_grid_background, grid_background)

void
gtk_plot_surface_set_grid_visible (GtkPlotSurface *surface, gboolean visible)
{
  kv_return_if_fail (GTK_IS_PLOT_SURFACE (surface));
  surface->show_grid = visible;
}

gboolean
gtk_plot_surface_get_grid_visible (GtkPlotSurface *surface)
{
  kv_return_val_if_fail (GTK_IS_PLOT_SURFACE (surface), FALSE);
  return surface->show_grid;
}

// While this is on, the outlines of all four triangles are drawn, whatever the grid flag says.
void
gtk_plot_surface_set_mesh_visible (GtkPlotSurface *surface, gboolean visible)
{
  kv_return_if_fail (GTK_IS_PLOT_SURFACE (surface));
  surface->show_mesh = visible;
}

gboolean
gtk_plot_surface_get_mesh_visible (GtkPlotSurface *surface)
{
  kv_return_val_if_fail (GTK_IS_PLOT_SURFACE (surface), FALSE);
  return surface->show_mesh;
}

void
gtk_plot_surface_set_light (GtkPlotSurface *surface, gdouble x, gdouble y, gdouble z)
{
  kv_return_if_fail (GTK_IS_PLOT_SURFACE (surface));
  // Stored as given, without scaling it to length 1. A running paint keeps the light it started
  // with.
  surface->light = {x, y, z};
}

void
gtk_plot_surface_set_ambient (GtkPlotSurface *surface, gdouble ambient)
{
  kv_return_if_fail (GTK_IS_PLOT_SURFACE (surface));
  surface->ambient = ambient;
}

// Stores the pointers, not copies, so the arrays must stay valid as long as the surface may draw
// them. x, y and z need nx * ny values each, row by row with x running fastest.
void
gtk_plot_surface_set_points (GtkPlotSurface *surface, gdouble *x, gdouble *y, gdouble *z,
                             gdouble *dx, gdouble *dy, gdouble *dz, gint nx, gint ny)
{
  kv_return_if_fail (GTK_IS_PLOT_SURFACE (surface));
  // Checked before anything is stored, so a refused call leaves the old arrays and size in place.
  kv_return_if_fail (grid_acceptable (nx, ny));
  GtkPlotData *data = GTK_PLOT_DATA (surface);
  data->x = x;
  data->y = y;
  data->z = z;
  data->dx = dx;
  data->dy = dy;
  data->dz = dz;
  store_grid (surface, nx, ny);
}

void
gtk_plot_surface_get_points (GtkPlotSurface *surface, gdouble **x, gdouble **y, gdouble **z,
                             gdouble **dx, gdouble **dy, gdouble **dz, gint *nx, gint *ny)
{
  kv_return_if_fail (GTK_IS_PLOT_SURFACE (surface));
  GtkPlotData *data = GTK_PLOT_DATA (surface);
  // Hands out the stored pointers themselves, not copies. An output that is not wanted may be
  // null.
  if (x)
    *x = data->x;
  if (y)
    *y = data->y;
  if (z)
    *z = data->z;
  if (dx)
    *dx = data->dx;
  if (dy)
    *dy = data->dy;
  if (dz)
    *dz = data->dz;
  if (nx)
    *nx = surface->nx;
  if (ny)
    *ny = surface->ny;
}

// Replaces one pointer and leaves nx, ny and num_points alone, so the new array must fit the size
// already set.
#define KV_SURFACE_ARRAY_SETTER(field)                                                   \
  void gtk_plot_surface_set_##field (GtkPlotSurface *surface, gdouble *field)            \
  {                                                                                      \
    kv_return_if_fail (GTK_IS_PLOT_SURFACE (surface));                                   \
    GTK_PLOT_DATA (surface)->field = field;                                              \
  }
// Used for dx, dy and dz; the getters of x, y and z are written out below because they also report
// the grid size.
#define KV_SURFACE_ARRAY_GETTER(field)                                                   \
  gdouble *gtk_plot_surface_get_##field (GtkPlotSurface *surface)                        \
  {                                                                                      \
    kv_return_val_if_fail (GTK_IS_PLOT_SURFACE (surface), nullptr);                      \
    return GTK_PLOT_DATA (surface)->field;                                               \
  }

KV_SURFACE_ARRAY_SETTER (x)
KV_SURFACE_ARRAY_SETTER (y)
KV_SURFACE_ARRAY_SETTER (z)
KV_SURFACE_ARRAY_SETTER (dx)
KV_SURFACE_ARRAY_SETTER (dy)
KV_SURFACE_ARRAY_SETTER (dz)
KV_SURFACE_ARRAY_GETTER (dx)
KV_SURFACE_ARRAY_GETTER (dy)
KV_SURFACE_ARRAY_GETTER (dz)

gdouble *
gtk_plot_surface_get_x (GtkPlotSurface *surface, gint *nx)
{
  kv_return_val_if_fail (GTK_IS_PLOT_SURFACE (surface), nullptr);
  if (nx)
    *nx = surface->nx;
  return GTK_PLOT_DATA (surface)->x;
}

gdouble *
gtk_plot_surface_get_y (GtkPlotSurface *surface, gint *ny)
{
  kv_return_val_if_fail (GTK_IS_PLOT_SURFACE (surface), nullptr);
  if (ny)
    *ny = surface->ny;
  return GTK_PLOT_DATA (surface)->y;
}

gdouble *
gtk_plot_surface_get_z (GtkPlotSurface *surface, gint *nx, gint *ny)
{
  kv_return_val_if_fail (GTK_IS_PLOT_SURFACE (surface), nullptr);
  if (nx)
    *nx = surface->nx;
  if (ny)
    *ny = surface->ny;
  return GTK_PLOT_DATA (surface)->z;
}

// Changes num_points as well: with ny = 5, setting nx to 4 makes it 20. The arrays are not touched
// and must be at least that long.
void
gtk_plot_surface_set_nx (GtkPlotSurface *surface, gint nx)
{
  kv_return_if_fail (GTK_IS_PLOT_SURFACE (surface));
  kv_return_if_fail (grid_acceptable (nx, surface->ny));
  store_grid (surface, nx, surface->ny);
}

void
gtk_plot_surface_set_ny (GtkPlotSurface *surface, gint ny)
{
  kv_return_if_fail (GTK_IS_PLOT_SURFACE (surface));
  // The new ny is judged together with the nx already stored, so a size that is fine by itself may
  // still be refused.
  kv_return_if_fail (grid_acceptable (surface->nx, ny));
  store_grid (surface, surface->nx, ny);
}

gint
gtk_plot_surface_get_nx (GtkPlotSurface *surface)
{
  kv_return_val_if_fail (GTK_IS_PLOT_SURFACE (surface), 0);
  return surface->nx;
}

gint
gtk_plot_surface_get_ny (GtkPlotSurface *surface)
{
  kv_return_val_if_fail (GTK_IS_PLOT_SURFACE (surface), 0);
  return surface->ny;
}

void
gtk_plot_surface_set_xstep (GtkPlotSurface *surface, gdouble xstep)
{
  kv_return_if_fail (GTK_IS_PLOT_SURFACE (surface));
  // The first half refuses zero, negative values and NaN, the second infinity. The old step stays
  // in place.
  kv_return_if_fail (xstep > 0.0 && std::isfinite (xstep));
  surface->xstep = xstep;
}

void
gtk_plot_surface_set_ystep (GtkPlotSurface *surface, gdouble ystep)
{
  kv_return_if_fail (GTK_IS_PLOT_SURFACE (surface));
  kv_return_if_fail (ystep > 0.0 && std::isfinite (ystep));
  surface->ystep = ystep;
}

gdouble
gtk_plot_surface_get_xstep (GtkPlotSurface *surface)
{
  kv_return_val_if_fail (GTK_IS_PLOT_SURFACE (surface), 0.0);
  return surface->xstep;
}

gdouble
gtk_plot_surface_get_ystep (GtkPlotSurface *surface)
{
  kv_return_val_if_fail (GTK_IS_PLOT_SURFACE (surface), 0.0);
  return surface->ystep;
}
