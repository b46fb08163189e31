// Surfaces and contour surfaces: what a paint hands the painter in 2-D and 3-D plots,
// shading read back as pixels, PostScript through Ghostscript, bad arguments.
#include <korvane/korvane.h>

#include "kvtest.h"
#include "recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using kvtest::calls_of;
using kvtest::PcCall;

// The pixel field is left out, because it depends on colour allocation and may differ between two
// equal colours.
bool
same_rgb (const GdkColor &a, const GdkColor &b)
{
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// An n x n grid over [0, 1]^2 with z from `f`, in arrays the test keeps.
struct Grid {
  // Points are stored row by row with x changing fastest, so point (i, j) sits at index j * n + i;
  // for n = 3, index 4 is the middle. n must be at least 2, or the coordinates divide by zero.
  std::vector<double> x, y, z;
  Grid (int n, double (*f) (double, double))
  {
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        x.push_back (i / double (n - 1));
        y.push_back (j / double (n - 1));
        z.push_back (f (x.back (), y.back ()));
      }
  }
};

double flat (double, double) { return 0.5; }
double ramp (double x, double) { return x; }
double bowl (double x, double y) { return (x - 0.5) * (x - 0.5) + (y - 0.5) * (y - 0.5); }

// Every painter call paired with the colour it was drawn in.
struct Drawn {
  PcCall call;
  GdkColor colour;
};
// Replays the recording in order, remembering the latest set_color, and returns the calls named op
// with the colour in force at that moment. Calls made before the first set_color are paired with
// black.
std::vector<Drawn>
drawn (GtkPlotPC *rec, const std::string &op)
{
  std::vector<Drawn> out;
  GdkColor current{};
  for (const PcCall &c : kvtest::recorded (rec)) {
    if (c.op == "set_color")
      current = c.color;
    else if (c.op == op)
      out.push_back ({c, current});
  }
  return out;
}

std::vector<Drawn>
fills (GtkPlotPC *rec)
{
  std::vector<Drawn> out;
  for (const Drawn &d : drawn (rec, "draw_polygon"))
    if (d.call.filled)
      out.push_back (d);
  return out;
}

// 2-D and 3-D plots of 400 x 400 covering their window, painting into a recorder.
class SurfacePaint : public kvtest::RecordingPlotTest {
protected:
  // The makers are static so that they convert to the plain function pointer that host takes.
  static GtkWidget *make2d (GdkDrawable *d) { return gtk_plot_new (d); }
  static GtkWidget *make3d (GdkDrawable *d) { return gtk_plot3d_new_with_size (d, 1, 1); }
  void open (bool three_d)
  {
    host (three_d ? make3d : make2d, 400, 400);
    gtk_plot_move_resize (plot, 0, 0, 1, 1);
    gtk_plot_set_range (plot, 0, 1, 0, 1);
    // Legends, axes and planes are switched off so that the recorded polygons, lines and strings
    // come from the dataset alone. Counts such as 16 fills depend on this.
    gtk_plot_hide_legends (plot);
    if (three_d)
      for (GtkPlotPlane plane : {GTK_PLOT_PLANE_XY, GTK_PLOT_PLANE_YZ, GTK_PLOT_PLANE_ZX})
        gtk_plot3d_plane_set_visible (GTK_PLOT3D (plot), plane, FALSE);
    else
      for (GtkPlotAxisPos a : {GTK_PLOT_AXIS_LEFT, GTK_PLOT_AXIS_RIGHT, GTK_PLOT_AXIS_TOP, GTK_PLOT_AXIS_BOTTOM})
        gtk_plot_axis_set_visible (plot, a, FALSE);
  }
  // The dataset keeps pointers into g and reads them at each paint. The Grid must therefore
  // outlive the paints, and a test can change a value in place and simply paint again.
  template <class T>
  T *add (GtkWidget *widget, Grid &g, int n)
  {
    T *s = (T *) widget;
    gtk_plot_surface_set_points (GTK_PLOT_SURFACE (s), g.x.data (), g.y.data (), g.z.data (),
                                 nullptr, nullptr, nullptr, n, n);
    gtk_widget_show (widget);
    gtk_plot_add_data (plot, GTK_PLOT_DATA (s));
    return s;
  }
  // The recording is emptied first, so what is read afterwards belongs to this paint alone. Copies
  // returned by fills or drawn stay valid across paints.
  void paint ()
  {
    kvtest::recorded (rec).clear ();
    gtk_plot_paint (plot);
  }
};

TEST_F (SurfacePaint, CellsAsFourTrianglesWithGridOrMesh)
{
  open (false);
  Grid g (3, ramp);
  GtkPlotSurface *s = add<GtkPlotSurface> (gtk_plot_surface_new (), g, 3);
  EXPECT_EQ (GTK_PLOT_DATA (s)->num_points, 9);
  paint ();
  std::vector<Drawn> f = fills (rec);
  // A 3 x 3 grid has 2 x 2 cells, and four triangles in each make 16.
  ASSERT_EQ (f.size (), 16u);
  // Each triangle starts at its cell's centre; the first cell is (0, 0) .. (0.5, 0.5).
  gdouble cx, cy;
  // The ramp is linear, but only the position matters in 2-D. The comparison below is exact, so
  // the centre has to come from the same conversion that the plot uses.
  gtk_plot_get_pixel (plot, 0.25, 0.25, &cx, &cy);
  for (int k = 0; k < 4; ++k) {
    ASSERT_EQ (f[k].call.points.size (), 3u);
    EXPECT_EQ (f[k].call.points[0].x, cx);
    EXPECT_EQ (f[k].call.points[0].y, cy);
  }
  // Only the cell edges by default, in the grid's foreground, after the cell's fills: its
  // four edges joined into one line round the cell.
  auto same_point = [] (const GtkPlotPCPoint &a, const GtkPlotPCPoint &b) { return a.x == b.x && a.y == b.y; };
  std::vector<Drawn> lines = drawn (rec, "draw_lines");
  ASSERT_EQ (lines.size (), 4u);
  for (const Drawn &l : lines)
    EXPECT_TRUE (same_rgb (l.colour, s->grid_foreground));
  // Four edges need five points, the last equal to the first. Triangle k has the cell's centre as
  // point 0 and one outer edge as points 1 and 2, so edge k of the line must run between those
  // two.
  ASSERT_EQ (lines[0].call.points.size (), 5u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE (same_point (lines[0].call.points[k], f[k].call.points[1])) << k;
    EXPECT_TRUE (same_point (lines[0].call.points[k + 1], f[k].call.points[2])) << k;
  }
  const std::vector<PcCall> &all = kvtest::recorded (rec);
  size_t fourth_fill = 0, first_line = 0;
  // The short-circuit means fills_seen grows only on draw_polygon calls. fourth_fill thus ends as
  // the position of the first cell's last triangle, and first_line as that of the first line after
  // the start of the recording.
  for (size_t k = 0, fills_seen = 0; k < all.size (); ++k) {
    if (all[k].op == "draw_polygon" && ++fills_seen == 4)
      fourth_fill = k;
    if (all[k].op == "draw_lines" && !first_line)
      first_line = k;
  }
  EXPECT_LT (fourth_fill, first_line) << "a cell's lines come after its fills";
  // draw_line and draw_lines are separate painter calls: cell outlines use the joined form, and
  // the single form is left to contour borders.
  EXPECT_TRUE (calls_of (rec, "draw_line").empty ());

  // The mesh: each triangle outlined, from the cell's centre round and back, one line.
  gtk_plot_surface_set_mesh_visible (s, TRUE);
  paint ();
  EXPECT_EQ (calls_of (rec, "draw_polygon").size (), 16u);
  lines = drawn (rec, "draw_lines");
  ASSERT_EQ (lines.size (), 4u);
  // Four triangles of three points each, plus a return to the start, make 13. Point 3 * k + e of
  // the line is point e of triangle k; the fills from the earlier paint serve as reference, since
  // the mesh does not move them.
  ASSERT_EQ (lines[0].call.points.size (), 13u);
  for (int k = 0; k < 4; ++k)
    for (int e = 0; e < 3; ++e)
      EXPECT_TRUE (same_point (lines[0].call.points[3 * k + e], f[k].call.points[e])) << k << e;
  EXPECT_TRUE (same_point (lines[0].call.points[12], f[0].call.points[0]));

  gtk_plot_surface_set_mesh_visible (s, FALSE);
  gtk_plot_surface_set_grid_visible (s, FALSE);
  paint ();
  EXPECT_EQ (calls_of (rec, "draw_polygon").size (), 16u);
  EXPECT_TRUE (calls_of (rec, "draw_lines").empty ());

  // Below two points along either direction there is no cell.
  gtk_plot_surface_set_nx (s, 1);
  paint ();
  EXPECT_TRUE (calls_of (rec, "draw_polygon").empty ());
  // A grid larger than its arrays draws only the rows they hold.
  gtk_plot_surface_set_nx (s, 3);
  // Six points fill two of the three rows, which leaves one row of two cells: 2 * 4 = 8 triangles.
  gtk_plot_data_set_numpoints (GTK_PLOT_DATA (s), 6);
  paint ();
  EXPECT_EQ (fills (rec).size (), 8u);
}

TEST_F (SurfacePaint, NonFiniteValuesAreGaps)
{
  open (true);
  Grid g (3, flat);
  g.z[4] = NAN; // the middle point: every cell touches it
  g.x[0] = INFINITY;
  add<GtkPlotSurface> (gtk_plot_surface_new (), g, 3);
  paint ();
  EXPECT_TRUE (fills (rec).empty ());
  // Repairing the value in the test's own array is enough, as the next paint reads it again.
  // Corner point 0 is still infinite and belongs to one cell, so 3 * 4 = 12 fills remain.
  g.z[4] = 0.5;
  paint ();
  ASSERT_EQ (fills (rec).size (), 12u) << "only the cell with the infinite x is missing";
  for (const Drawn &d : fills (rec))
    for (const GtkPlotPCPoint &p : d.call.points)
      EXPECT_TRUE (std::isfinite (p.x) && std::isfinite (p.y));
}

// In a 3-D plot a cell is drawn before every neighbour that lies nearer the viewer, in
// any orientation.
TEST_F (SurfacePaint, BackToFrontInEveryOrientation)
{
  open (true);
  GtkPlot3D *p3 = GTK_PLOT3D (plot);
  const int n = 5;
  Grid g (n, bowl);
  add<GtkPlotSurface> (gtk_plot_surface_new (), g, n);
  for (double angle : {0.0, 90.0, 90.0, 90.0, 45.0}) {
    gtk_plot3d_rotate_z (p3, angle);
    paint ();
    std::vector<Drawn> f = fills (rec);
    ASSERT_EQ (f.size (), size_t (16 * 4));
    // Which cell each group of four fills is, by its centre's pixel.
    std::map<std::pair<int, int>, int> drawn_at;
    // Both maps are keyed by cell (i, j): one holds the cell's place in the drawing order, the
    // other its distance from the viewer.
    std::map<std::pair<int, int>, double> depth;
    for (int i = 0; i + 1 < n; ++i)
      for (int j = 0; j + 1 < n; ++j) {
        double x = (i + 0.5) / (n - 1), y = (j + 0.5) / (n - 1);
        // The centre's height is the mean of its four corners. For cell (0, 0) that is (0.5 +
        // 0.3125 + 0.3125 + 0.125) / 4 = 0.3125. The literal 4.0 is n - 1 and must change together
        // with n.
        double z = (bowl (i / 4.0, j / 4.0) + bowl ((i + 1) / 4.0, j / 4.0) +
                    bowl (i / 4.0, (j + 1) / 4.0) + bowl ((i + 1) / 4.0, (j + 1) / 4.0)) / 4;
        gdouble px, py, pz;
        gtk_plot3d_get_pixel (p3, x, y, z, &px, &py, &pz);
        // Depth is taken at z = 0, so cells are ranked by their place on the base plane and not by
        // the height of the bowl.
        gtk_plot3d_get_pixel (p3, x, y, 0, nullptr, nullptr, &depth[{i, j}]);
        // Fills come in groups of four per cell, and the first point of a group is the cell's
        // centre. The match is exact, so a centre computed differently would be absent from the
        // map and caught by the size check below.
        for (size_t k = 0; k < f.size (); k += 4)
          if (f[k].call.points[0].x == px && f[k].call.points[0].y == py)
            drawn_at[{i, j}] = int (k / 4);
      }
    ASSERT_EQ (drawn_at.size (), 16u) << angle;
    for (auto &[cell, order] : drawn_at) {
      // Looking only at the next cell along x and along y visits each neighbouring pair once.
      for (std::pair<int, int> next : {std::pair{cell.first + 1, cell.second}, std::pair{cell.first, cell.second + 1}}) {
        // Cells at the far edge have no such neighbour, and two cells at equal depth may be drawn
        // in either order.
        if (!drawn_at.count (next) || depth[next] == depth[cell])
          continue;
        // A larger depth means farther away. With depths 5 and 3 and orders 2 and 7, both
        // comparisons are true and the pair passes; with orders 7 and 2 they disagree and it
        // fails.
        bool farther_first = (depth[cell] > depth[next]) == (order < drawn_at[next]);
        EXPECT_TRUE (farther_first) << "angle " << angle << " cell " << cell.first << "," << cell.second;
      }
    }
  }
}

// Seen from the other side, the same triangles take the background grid colour.
TEST_F (SurfacePaint, FacingDecidesTheMeshColour)
{
  open (true);
  // The ramp is a flat slope, so its triangles all face the same way and each paint should use a
  // single outline colour.
  Grid g (3, ramp);
  GtkPlotSurface *s = add<GtkPlotSurface> (gtk_plot_surface_new (), g, 3);
  gtk_plot_surface_set_mesh_visible (s, TRUE);
  // Collecting only the green channel is enough as long as the two grid colours differ in it. If
  // they did not, the EXPECT_NE further down would fail.
  auto outline_colours = [&] () {
    std::set<guint16> greens;
    for (const Drawn &d : drawn (rec, "draw_lines"))
      greens.insert (d.colour.green);
    return greens;
  };
  paint ();
  std::set<guint16> before = outline_colours ();
  gtk_plot3d_rotate_x (GTK_PLOT3D (plot), 180);
  paint ();
  std::set<guint16> after = outline_colours ();
  // Exactly one colour is required before the sets are dereferenced, since begin () of an empty
  // set can't be read.
  ASSERT_EQ (before.size (), 1u);
  ASSERT_EQ (after.size (), 1u);
  std::set<guint16> both = {s->grid_foreground.green, s->grid_background.green};
  EXPECT_NE (*before.begin (), *after.begin ());
  EXPECT_TRUE (both.count (*before.begin ()) && both.count (*after.begin ()));
}

// The sampled function is given no user pointer, so its counters are globals. A test that reads
// them must reset them just before the paint it measures.
guint32 calls_seen;
std::set<double> xs_seen;
gdouble
saddle (GtkPlot *, GtkPlotData *, gdouble x, gdouble y, gboolean *error)
{
  ++calls_seen;
  xs_seen.insert (x);
  *error = FALSE;
  return x * y;
}

TEST_F (SurfacePaint, FunctionSampledOverThePlotRanges)
{
  open (false);
  GtkPlotSurface *s = GTK_PLOT_SURFACE (gtk_plot_surface_new_function (saddle));
  EXPECT_TRUE (GTK_PLOT_DATA (s)->is_function);
  gtk_widget_show (GTK_WIDGET (s));
  gtk_plot_add_data (plot, GTK_PLOT_DATA (s));
  gtk_plot_set_range (plot, 0, 1, 0, 2);
  gtk_plot_surface_set_ystep (s, 0.5);
  // The reset comes after the setup, so the counts cover only the sampling done by this paint.
  calls_seen = 0;
  xs_seen.clear ();
  paint ();
  // The ranges and steps fix the grid: 1 / 0.05 + 1 = 21 points along x and 2 / 0.5 + 1 = 5 along
  // y. The function is called once per point, 105 times in all.
  EXPECT_EQ (gtk_plot_surface_get_nx (s), 21);
  EXPECT_EQ (gtk_plot_surface_get_ny (s), 5);
  EXPECT_EQ (calls_seen, 21u * 5u);
  // Five rows of 21 samples leave just 21 distinct x values, so each row uses bit-identical x
  // positions.
  EXPECT_EQ (xs_seen.size (), 21u);
  EXPECT_EQ (*xs_seen.begin (), 0.0);
  EXPECT_EQ (fills (rec).size (), 20u * 4u * 4u);
  EXPECT_EQ (GTK_PLOT_DATA (s)->x, nullptr) << "the samples are not left behind";

  // Steps of 0 or below are refused; a sampling too fine to hold is told once and skipped.
  {
    kvtest::LogCapture log;
    gtk_plot_surface_set_xstep (s, 0);
    gtk_plot_surface_set_ystep (s, -1);
    EXPECT_EQ (log.criticals (), 2);
  }
  // The refused step of 0 left the default in place.
  EXPECT_EQ (gtk_plot_surface_get_xstep (s), 0.05);
  // Over a range of 1 this step asks for about a thousand million points along x alone. Of the two
  // paints below, only one may warn, and neither may draw.
  gtk_plot_surface_set_xstep (s, 1e-9);
  {
    kvtest::LogCapture log;
    paint ();
    paint ();
    EXPECT_EQ (log.warnings (), 1);
    EXPECT_TRUE (fills (rec).empty ());
  }
}

TEST_F (SurfacePaint, GridSizesAreChecked)
{
  open (false);
  Grid g (3, ramp);
  GtkPlotSurface *s = add<GtkPlotSurface> (gtk_plot_surface_new (), g, 3);
  kvtest::LogCapture log;
  gtk_plot_surface_set_points (s, g.x.data (), g.y.data (), g.z.data (), nullptr, nullptr, nullptr, -1, 3);
  gtk_plot_surface_set_nx (s, 1 << 22);
  // 65536 * 65536 is 2^32, whose low 32 bits are 0, so a size check made on a 32-bit product would
  // let it through.
  gtk_plot_surface_set_points (s, g.x.data (), g.y.data (), g.z.data (), nullptr, nullptr, nullptr,
                               1 << 16, 1 << 16);
  EXPECT_EQ (log.criticals (), 3);
  // A refused call must change nothing, not even part of the grid: the sizes and the point count
  // are still those of the first set_points.
  EXPECT_EQ (s->nx, 3);
  EXPECT_EQ (s->ny, 3);
  EXPECT_EQ (GTK_PLOT_DATA (s)->num_points, 9);
}

// 3-D autoscale takes a surface's grid and passes over a dataset without z.
TEST_F (SurfacePaint, AutoscaleSkipsDatasetsWithoutZ)
{
  open (true);
  Grid g (3, ramp);
  // The grid now spans 2 to 5 in x and, after the next loop, -4 to 0 in z.
  for (double &v : g.x)
    v = 2 + 3 * v;
  for (double &v : g.z)
    v = -4 * v;
  add<GtkPlotSurface> (gtk_plot_surface_new (), g, 3);
  // This dataset has no z. Were it counted, its point at 100 would push xmax and ymax to 100.
  static double x[] = {100}, y[] = {100};
  GtkPlotData *flat_set = GTK_PLOT_DATA (gtk_plot_data_new ());
  gtk_plot_data_set_points (flat_set, x, y, nullptr, nullptr, 1);
  gtk_plot_add_data (plot, flat_set);
  gtk_plot3d_autoscale (GTK_PLOT3D (plot));
  // The expected ranges cover 0 to 1 as well as the data: xmin is 0 although x starts at 2, and
  // zmax is 1 although z ends at 0.
  EXPECT_EQ (plot->xmin, 0.0);
  EXPECT_EQ (plot->xmax, 5.0);
  EXPECT_EQ (plot->ymax, 1.0);
  EXPECT_EQ (GTK_PLOT3D (plot)->zmin, -4.0);
  EXPECT_EQ (GTK_PLOT3D (plot)->zmax, 1.0);
}

TEST_F (SurfacePaint, Legend)
{
  open (false);
  Grid g (2, ramp);
  GtkPlotSurface *s = add<GtkPlotSurface> (gtk_plot_surface_new (), g, 2);
  gtk_plot_data_set_legend (GTK_PLOT_DATA (s), "heat");
  gtk_plot_show_legends (plot);
  paint ();
  gint w, h, ascent, descent;
  // The text is measured in the legend's own font, because the colour sample must be as tall as
  // the text's ascent plus descent.
  gtk_plot_text_get_size ("heat", 0, plot->legends_attr.font, plot->legends_attr.height, &w, &h,
                          &ascent, &descent);
  bool found = false;
  // The surface itself is painted with polygons, so a filled rectangle in the surface's colour is
  // the legend's sample. Values 2 and 3 of the call are its width and height.
  for (const Drawn &r : drawn (rec, "draw_rectangle"))
    if (r.call.filled && same_rgb (r.colour, s->color)) {
      found = true;
      EXPECT_EQ (r.call.v[2], plot->legends_line_width);
      EXPECT_EQ (r.call.v[3], ascent + descent);
    }
  EXPECT_TRUE (found);
  std::vector<PcCall> texts = calls_of (rec, "draw_string");
  // The axes are hidden and draw no tick labels, which leaves the legend as the only string.
  ASSERT_EQ (texts.size (), 1u);
  EXPECT_EQ (texts[0].text, "heat");
}

// ---- Contour surfaces ----------------------------------------------------------------

// The colour of gradient level `v` as the dataset gives it.
GdkColor
level_colour (GtkPlotData *data, double v)
{
  GdkColor c{};
  gtk_plot_data_get_gradient_level (data, v, &c);
  return c;
}

TEST_F (SurfacePaint, FlatContourCellIsOneBand)
{
  open (false);
  Grid g (2, [] (double, double) { return 0.55; });
  GtkPlotCSurface *cs = add<GtkPlotCSurface> (gtk_plot_csurface_new (), g, 2);
  GtkPlotData *data = GTK_PLOT_DATA (cs);
  EXPECT_TRUE (data->show_gradient);
  EXPECT_TRUE (cs->lines_visible && cs->projection_visible);
  gtk_plot_surface_set_grid_visible (GTK_PLOT_SURFACE (cs), FALSE);
  paint ();
  std::vector<Drawn> f = fills (rec);
  ASSERT_EQ (f.size (), 4u);
  // A band takes the colour of the level at its upper end. 0.55 lies between 0.5 and 0.6, so the
  // expected colour is that of index 6.
  for (const Drawn &d : f)
    EXPECT_TRUE (same_rgb (d.colour, level_colour (data, data->gradient.major_values[6])));
  // Contour lines are on by default, but no level border crosses a flat cell, so none is drawn.
  EXPECT_TRUE (calls_of (rec, "draw_line").empty ());
}

// A cell rising from 0.05 to 0.95 along x: ten bands, their borders as lines; with lines
// off, only the bands; in 3-D the lines come twice, once on the floor.
TEST_F (SurfacePaint, ContourBandsAndLines)
{
  open (false);
  Grid g (2, [] (double x, double) { return 0.05 + 0.9 * x; });
  GtkPlotCSurface *cs = add<GtkPlotCSurface> (gtk_plot_csurface_new (), g, 2);
  GtkPlotData *data = GTK_PLOT_DATA (cs);
  gtk_plot_surface_set_grid_visible (GTK_PLOT_SURFACE (cs), FALSE);
  paint ();
  std::set<std::vector<guint16>> colours;
  for (const Drawn &d : fills (rec))
    colours.insert ({d.colour.red, d.colour.green, d.colour.blue});
  // The heights cross the borders 0.1 to 0.9, giving ten bands coloured by levels 1 to 10. Level 0
  // is the upper end of no band, so its colour must not appear.
  EXPECT_EQ (colours.size (), 10u);
  GdkColor lowest = level_colour (data, data->gradient.major_values[1]);
  EXPECT_TRUE (colours.count ({lowest.red, lowest.green, lowest.blue}));
  GdkColor zero = level_colour (data, data->gradient.major_values[0]);
  EXPECT_FALSE (colours.count ({zero.red, zero.green, zero.blue}));
  // Nine borders cross the cell; each of its four triangles holds a piece of each.
  std::vector<Drawn> lines = drawn (rec, "draw_line");
  std::set<double> xs;
  for (const Drawn &l : lines) {
    EXPECT_TRUE (same_rgb (l.colour, GTK_PLOT_SURFACE (cs)->grid_foreground));
    EXPECT_NEAR (l.call.v[0], l.call.v[2], 1e-6) << "a border runs along y";
    // Pieces of one border come from different triangles and may differ slightly in the last
    // digits. Rounding to a hundredth of a pixel merges them into one entry per border.
    xs.insert (std::round (l.call.v[0] * 100) / 100);
  }
  EXPECT_EQ (xs.size (), 9u);
  // The border at 0.5 runs through the cell's centre: it is drawn there too.
  gdouble mx, my;
  // Height 0.5 falls at x = (0.5 - 0.05) / 0.9 = 0.5, where the four triangles share a corner. A
  // border through a shared corner is the case most easily lost, so it is checked by itself.
  gtk_plot_get_pixel (plot, 0.5, 0.5, &mx, &my);
  EXPECT_TRUE (xs.count (std::round (mx * 100) / 100));
  size_t with_lines = lines.size ();

  gtk_plot_csurface_set_lines_visible (cs, FALSE);
  EXPECT_FALSE (gtk_plot_csurface_get_lines_visible (cs));
  paint ();
  EXPECT_TRUE (calls_of (rec, "draw_line").empty ());
  EXPECT_FALSE (fills (rec).empty ());

  gtk_plot_csurface_set_lines_visible (cs, TRUE);
  gtk_plot_csurface_set_bands_visible (cs, FALSE);
  paint ();
  EXPECT_TRUE (fills (rec).empty ());
  // Lines do not depend on the bands: with the fills gone, the same number of pieces is drawn.
  EXPECT_EQ (calls_of (rec, "draw_line").size (), with_lines);
}

TEST_F (SurfacePaint, ContourLinesProjectedOntoTheFloorIn3D)
{
  open (true);
  GtkPlot3D *p3 = GTK_PLOT3D (plot);
  Grid g (2, [] (double x, double) { return 0.05 + 0.9 * x; });
  GtkPlotCSurface *cs = add<GtkPlotCSurface> (gtk_plot_csurface_new (), g, 2);
  gtk_plot_surface_set_grid_visible (GTK_PLOT_SURFACE (cs), FALSE);
  paint ();
  std::vector<PcCall> lines = calls_of (rec, "draw_line");
  ASSERT_FALSE (lines.empty ());
  // Each line on the surface has a copy on the floor, so the count must be even.
  ASSERT_EQ (lines.size () % 2, 0u);
  // The border at 0.5 runs along x = 0.5; its copy lies on the floor, z = origin.z.
  int on_floor = 0;
  // The three y values are the ends of the cell and its centre, where pieces of this border can
  // end.
  for (double y : {0.0, 0.5, 1.0}) {
    gdouble fx, fy, fz;
    gtk_plot3d_get_pixel (p3, 0.5, y, p3->origin.z, &fx, &fy, &fz);
    // A call holds x and y of one end, then of the other, so e = 0 and e = 2 select the ends. A
    // distance under 1.5 pixels counts as a hit.
    for (const PcCall &l : lines)
      for (int e = 0; e < 4; e += 2)
        if (std::fabs (l.v[e] - fx) < 1.5 && std::fabs (l.v[e + 1] - fy) < 1.5)
          ++on_floor;
  }
  EXPECT_GT (on_floor, 0);
  // Switching off the projection removes the floor copies and leaves exactly half of the lines.
  cs->projection_visible = FALSE;
  paint ();
  EXPECT_EQ (calls_of (rec, "draw_line").size (), lines.size () / 2);
}

TEST_F (SurfacePaint, ContourLegendListsEveryLevelHighestFirst)
{
  open (false);
  Grid g (2, ramp);
  GtkPlotCSurface *cs = add<GtkPlotCSurface> (gtk_plot_csurface_new (), g, 2);
  GtkPlotData *data = GTK_PLOT_DATA (cs);
  gtk_plot_data_set_legend (data, "depth");
  // Four steps from 0 to 1 are 0.25 each, which gives five levels. With a precision of 2 they read
  // 1.00 down to 0.00.
  gtk_plot_data_set_gradient (data, 0, 1, 4);
  gtk_plot_data_set_legend_precision (data, 2);
  gtk_plot_show_legends (plot);
  paint ();
  std::vector<std::string> texts;
  for (const PcCall &c : calls_of (rec, "draw_string"))
    texts.push_back (c.text);
  EXPECT_EQ (texts, (std::vector<std::string>{"depth", "1.00", "0.75", "0.50", "0.25", "0.00"}));
  gint w = 0, h = 0;
  GTK_PLOT_DATA_CLASS (GTK_OBJECT_GET_CLASS (data))->get_legend_size (data, &w, &h);
  gint tw, th, ta, td;
  gtk_plot_text_get_size ("depth", 0, plot->legends_attr.font, plot->legends_attr.height, &tw, &th, &ta, &td);
  // The title row is as tall as its text or the symbol, whichever is larger, and the five level
  // rows below it are each one ascent plus descent high.
  EXPECT_EQ (h, std::max (th, data->symbol.size) + 5 * (ta + td));
  EXPECT_GE (w, 12 + tw);
}

// ---- Pixels and PostScript ---------------------------------------------------------

// A 2-D plot of 400 x 400 painting into a pixmap through its own screen painter.
class SurfaceScreen : public ::testing::Test {
protected:
  void SetUp () override
  {
    window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
    // The window must be realized first, as the pixmap takes its depth from window->window. This
    // fixture keeps the plot's own painter, so tests read real pixels and not recorded calls.
    gtk_widget_realize (window);
    pixmap = gdk_pixmap_new (window->window, 400, 400, -1);
    plot = GTK_PLOT (gtk_plot_new (pixmap));
    gtk_widget_set_size_request (GTK_WIDGET (plot), 400, 400);
    gtk_container_add (GTK_CONTAINER (window), GTK_WIDGET (plot));
    kvtest::show_and_wait (window);
    gtk_plot_set_drawable (plot, pixmap);
    gtk_plot_move_resize (plot, 0, 0, 1, 1);
    gtk_plot_set_range (plot, 0, 1, 0, 1);
    gtk_plot_hide_legends (plot);
  }
  void TearDown () override
  {
    gtk_widget_destroy (window);
    g_object_unref (pixmap);
  }
  GtkWidget *window = nullptr;
  GdkPixmap *pixmap = nullptr;
  GtkPlot *plot = nullptr;
};

// Packs three channels from 0 to 1 as 0xRRGGBB, cutting down to 16 bits and then to the top byte.
// For example 0.3 becomes 19660 and then 76.
guint32
rgb8 (double r, double g, double b)
{
  auto c = [] (double v) { return guint32 (guint16 (v * 65535) >> 8); };
  return c (r) << 16 | c (g) << 8 | c (b);
}

TEST_F (SurfaceScreen, ShadingReadBack)
{
  // Left half flat (normal along the light), right half rising steeply along x.
  static double x[] = {0, 0.5, 1, 0, 0.5, 1}, y[] = {0, 0, 0, 1, 1, 1};
  // On the right z climbs 0.5 over an x distance of 0.5. That slope of 1 gives the normal (-1, 0,
  // 1) / sqrt 2 used below.
  static double z[] = {0, 0, 0.5, 0, 0, 0.5};
  GtkPlotSurface *s = GTK_PLOT_SURFACE (gtk_plot_surface_new ());
  gtk_plot_surface_set_points (s, x, y, z, nullptr, nullptr, nullptr, 3, 2);
  gtk_plot_surface_set_grid_visible (s, FALSE);
  gtk_plot_surface_set_ambient (s, 0);
  gtk_widget_show (GTK_WIDGET (s));
  gtk_plot_add_data (plot, GTK_PLOT_DATA (s));
  // For this blue surface a light level v gives red and green v * (1 - v) and blue v; v = 0.3
  // gives 0.21, 0.21, 0.3. The ambient part is added and the sum held at 1: in the second case
  // 0.7071 + 0.3 exceeds 1, so the right half is pure blue.
  struct Case {
    GtkPlotVector light;
    double ambient;
    guint32 left, right;
  } cases[] = {
    // f = 1 on the left; on the right the normal (-1, 0, 1)/sqrt 2 gives f = 0.7071.
    {{0, 0, 1}, 0, 0x0000ff, rgb8 (0.7071 * 0.2929, 0.7071 * 0.2929, 0.7071)},
    // Light along x: the flat half gets the ambient level only.
    {{1, 0, 0}, 0.3, rgb8 (0.3 * 0.7, 0.3 * 0.7, 0.3), 0x0000ff},
    // No light at all: f = 0 everywhere.
    {{0, 0, 0}, 0.2, rgb8 (0.2 * 0.8, 0.2 * 0.8, 0.2), rgb8 (0.2 * 0.8, 0.2 * 0.8, 0.2)},
  };
  for (const Case &c : cases) {
    gtk_plot_surface_set_light (s, c.light.x, c.light.y, c.light.z);
    gtk_plot_surface_set_ambient (s, c.ambient);
    gtk_plot_paint (plot);
    kvtest::flush ();
    // Each channel may be off by one step, because the expected values use rounded factors such as
    // 0.7071 and are cut to 8 bits.
    auto near = [] (guint32 got, guint32 want) {
      for (int shift : {0, 8, 16})
        if (std::abs (int ((got >> shift) & 0xff) - int ((want >> shift) & 0xff)) > 1)
          return false;
      return true;
    };
    // The plot covers the 400-pixel pixmap, so column 100 is x = 0.25 in the flat half and column
    // 300 is x = 0.75 on the slope. The flush comes first because X drawing requests are queued.
    guint32 left = kvtest::pixel (pixmap, 100, 150), right = kvtest::pixel (pixmap, 300, 150);
    EXPECT_TRUE (near (left, c.left)) << std::hex << left << " want " << c.left;
    EXPECT_TRUE (near (right, c.right)) << std::hex << right << " want " << c.right;
  }
}

TEST_F (SurfaceScreen, ContourBandsReadBack)
{
  static double x[] = {0, 1, 0, 1}, y[] = {0, 0, 1, 1}, z[] = {0.05, 0.95, 0.05, 0.95};
  GtkPlotCSurface *cs = GTK_PLOT_CSURFACE (gtk_plot_csurface_new ());
  gtk_plot_surface_set_points (GTK_PLOT_SURFACE (cs), x, y, z, nullptr, nullptr, nullptr, 2, 2);
  gtk_plot_surface_set_grid_visible (GTK_PLOT_SURFACE (cs), FALSE);
  gtk_plot_csurface_set_lines_visible (cs, FALSE);
  gtk_widget_show (GTK_WIDGET (cs));
  gtk_plot_add_data (plot, GTK_PLOT_DATA (cs));
  gtk_plot_paint (plot);
  kvtest::flush ();
  // z = 0.05 + 0.9 x: at x = 0.3, z = 0.32, in the band up to 0.4; at 0.03, the lowest.
  gdouble px, py;
  for (double at : {0.03, 0.3, 0.62, 0.97}) {
    double zv = 0.05 + 0.9 * at;
    // Gives the index of the level at the band's upper end: at 0.62, z = 0.608 and the result is
    // 7. Subtracting 1e-9 keeps a height that lies on a border, but comes out a hair above it, in
    // the lower band.
    int level = int (std::ceil (zv * 10 - 1e-9));
    GdkColor want = level_colour (GTK_PLOT_DATA (cs), GTK_PLOT_DATA (cs)->gradient.major_values[level]);
    // The height does not depend on y, so 0.7 is as good a row as another.
    gtk_plot_get_pixel (plot, at, 0.7, &px, &py);
    guint32 got = kvtest::pixel (pixmap, int (px), int (py));
    EXPECT_EQ (got, guint32 ((want.red >> 8) << 16 | (want.green >> 8) << 8 | (want.blue >> 8)))
      << at << " level " << level;
  }
}

// Every kind exported: the files render, and their text holds tick labels and legends.
TEST (SurfaceExport, EveryKindRendersWithTickLabels)
{
  // The unshown kind is given its size directly and never enters a window, so it exercises an
  // export without anything on screen.
  struct Kind {
    const char *name;
    bool three_d, contour, unshown;
  } kinds[] = {
    {"surface2d", false, false, false}, {"surface3d", true, false, false},
    {"contour2d", false, true, false},  {"contour3d", true, true, false},
    {"unshown3d", true, false, true},
  };
  std::string dir = kvtest::temp_dir ();
  for (const Kind &k : kinds) {
    SCOPED_TRACE (k.name);
    GtkWidget *window = nullptr;
    GtkPlot *plot = GTK_PLOT (k.three_d ? gtk_plot3d_new (nullptr) : gtk_plot_new (nullptr));
    // The test holds its own reference, so the plot survives the destruction of its window until
    // the unref at the end of the loop.
    g_object_ref_sink (plot);
    if (k.unshown) {
      GtkAllocation a = {0, 0, 500, 500};
      gtk_widget_size_allocate (GTK_WIDGET (plot), &a);
    } else {
      window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
      gtk_widget_set_size_request (GTK_WIDGET (plot), 500, 500);
      gtk_container_add (GTK_CONTAINER (window), GTK_WIDGET (plot));
      kvtest::show_and_wait (window);
    }
    gtk_plot_set_range (plot, -1, 1, -1, 1);
    if (k.three_d)
      gtk_plot3d_set_zrange (GTK_PLOT3D (plot), -1, 1);
    GtkWidget *w = k.contour ? gtk_plot_csurface_new_function (saddle)
                             : gtk_plot_surface_new_function (saddle);
    GtkPlotSurface *s = GTK_PLOT_SURFACE (w);
    gtk_plot_surface_set_xstep (s, 0.1);
    gtk_plot_surface_set_ystep (s, 0.1);
    GdkColor orange = kvtest::color ("#ff8000");
    gtk_plot_surface_set_color (s, &orange);
    gtk_plot_surface_set_light (s, 0, 0, 1);
    if (k.contour)
      gtk_plot_data_set_gradient (GTK_PLOT_DATA (s), -1, 1, 8);
    gtk_plot_data_set_legend (GTK_PLOT_DATA (s), "saddle");
    gtk_widget_show (w);
    gtk_plot_add_data (plot, GTK_PLOT_DATA (s));
    std::string path = dir + "/" + k.name + ".ps";
    ASSERT_TRUE (gtk_plot_export_ps (plot, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE,
                                     GTK_PLOT_PAGE_LETTER));
    kvtest::GsResult r = kvtest::gs_check (path);
    EXPECT_EQ (r.status, 0) << r.output;
    std::string text = kvtest::gs_text (path);
    for (const char *s : {"-0.5", "0.5", "saddle"})
      EXPECT_NE (text.find (s), std::string::npos) << s << " in:\n" << text;
    std::string ps = kvtest::read_file (path);
    // 0x80 / 0xff is 0.501961, so this is #ff8000 at full light. The middle of the saddle is
    // nearly level, and with the light along z and the default ambient it reaches that level.
    // Contour surfaces are coloured by level, so their labels are checked in its place.
    if (!k.contour)
      EXPECT_NE (ps.find ("1.000000 0.501961 0.000000"), std::string::npos) << "lit orange";
    else
      EXPECT_NE (text.find ("0.75"), std::string::npos) << "level labels";
    // Destroying the window also destroys the plot inside it; without a window the plot has to be
    // destroyed directly.
    if (window)
      gtk_widget_destroy (window);
    else
      gtk_widget_destroy (GTK_WIDGET (plot));
    g_object_unref (plot);
  }
}

// The bands of an exported contour map land where their heights are on the rendered page.
TEST (SurfaceExport, ContourBandsLandOnTheRenderedPage)
{
  GtkPlot *plot = GTK_PLOT (g_object_ref_sink (gtk_plot_new (nullptr)));
  // There is no window to lay the plot out, so the size is assigned by hand. The page arithmetic
  // below relies on these 500 x 500 pixels.
  GtkAllocation a = {0, 0, 500, 500};
  gtk_widget_size_allocate (GTK_WIDGET (plot), &a);
  gtk_plot_move_resize (plot, 0, 0, 1, 1);
  gtk_plot_set_range (plot, 0, 1, 0, 1);
  gtk_plot_hide_legends (plot);
  for (GtkPlotAxisPos axis : {GTK_PLOT_AXIS_LEFT, GTK_PLOT_AXIS_RIGHT, GTK_PLOT_AXIS_TOP, GTK_PLOT_AXIS_BOTTOM})
    gtk_plot_axis_set_visible (plot, axis, FALSE);
  static double x[] = {0, 1, 0, 1}, y[] = {0, 0, 1, 1}, z[] = {0.05, 0.95, 0.05, 0.95};
  GtkPlotCSurface *cs = GTK_PLOT_CSURFACE (gtk_plot_csurface_new ());
  GtkPlotData *data = GTK_PLOT_DATA (cs);
  gtk_plot_surface_set_points (GTK_PLOT_SURFACE (cs), x, y, z, nullptr, nullptr, nullptr, 2, 2);
  gtk_plot_surface_set_grid_visible (GTK_PLOT_SURFACE (cs), FALSE);
  gtk_plot_csurface_set_lines_visible (cs, FALSE);
  gtk_widget_show (GTK_WIDGET (cs));
  gtk_plot_add_data (plot, data);
  std::string path = kvtest::temp_dir () + "/bands.ps";
  ASSERT_TRUE (gtk_plot_export_ps (plot, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE, GTK_PLOT_PAGE_LETTER));
  // At 72 dots per inch one image pixel is one PostScript point, so page positions serve directly
  // as pixel positions.
  std::string png = kvtest::gs_png (path, 72);
  ASSERT_FALSE (png.empty ());
  GdkPixbuf *page = gdk_pixbuf_new_from_file (png.c_str (), nullptr);
  ASSERT_NE (page, nullptr);
  // The 500 x 500 plot fills the letter page: (px, py) is at (1.224 px, 792 - 1.584 py) in
  // points from the lower left corner, whatever paper Ghostscript renders it on.
  const int height = gdk_pixbuf_get_height (page);
  for (double at : {0.03, 0.3, 0.62, 0.9}) {
    int level = int (std::ceil ((0.05 + 0.9 * at) * 10 - 1e-9));
    GdkColor want = level_colour (data, data->gradient.major_values[level]);
    // Image rows count from the top while the page is anchored at the bottom, so height - 792
    // skips the extra strip on taller paper. The row then lies 30 percent down the plot, 237
    // pixels; at 0.3 the column is 183.
    int col = int (1.224 * 500 * at), row = height - 792 + int (1.584 * 500 * 0.3);
    ASSERT_LT (col, gdk_pixbuf_get_width (page));
    // Rows may be padded, so the offset uses the rowstride and not width times channels.
    const guchar *p = gdk_pixbuf_get_pixels (page) + row * gdk_pixbuf_get_rowstride (page) +
                      col * gdk_pixbuf_get_n_channels (page);
    EXPECT_NEAR (p[0], want.red >> 8, 2) << at;
    EXPECT_NEAR (p[1], want.green >> 8, 2) << at;
    EXPECT_NEAR (p[2], want.blue >> 8, 2) << at;
  }
  g_object_unref (page);
  gtk_widget_destroy (GTK_WIDGET (plot));
  g_object_unref (plot);
}

TEST (Surface, DefaultsAndSetters)
{
  // The surface is not put in a container, so the test sinks the floating reference and must
  // release it itself.
  GtkPlotSurface *s = GTK_PLOT_SURFACE (g_object_ref_sink (gtk_plot_surface_new ()));
  EXPECT_TRUE (same_rgb (s->color, kvtest::color ("blue")));
  EXPECT_TRUE (same_rgb (s->shadow, kvtest::color ("gray30")));
  EXPECT_TRUE (same_rgb (s->grid_background, kvtest::color ("dark green")));
  EXPECT_EQ (s->light.z, 1.0);
  EXPECT_EQ (s->ambient, 0.3);
  EXPECT_TRUE (gtk_plot_surface_get_grid_visible (s));
  EXPECT_FALSE (gtk_plot_surface_get_mesh_visible (s));
  EXPECT_EQ (gtk_plot_surface_get_ystep (s), 0.05);
  static double x[4], y[4], z[4], dx[4], dy[4], dz[4];
  gtk_plot_surface_set_points (s, x, y, z, dx, dy, dz, 2, 2);
  gdouble *ox, *oy, *oz, *odx, *ody, *odz;
  gint nx, ny;
  gtk_plot_surface_get_points (s, &ox, &oy, &oz, &odx, &ody, &odz, &nx, &ny);
  // The getter returns the very pointers that were set: the arrays are not copied, and the caller
  // has to keep them alive.
  EXPECT_TRUE (ox == x && oy == y && oz == z && odx == dx && ody == dy && odz == dz);
  EXPECT_EQ (nx * ny, 4);
  EXPECT_EQ (gtk_plot_surface_get_z (s, &nx, &ny), z);
  // The optional arrays can be removed again by setting null.
  gtk_plot_surface_set_dz (s, nullptr);
  EXPECT_EQ (gtk_plot_surface_get_dz (s), nullptr);
  GdkColor red = kvtest::color ("red");
  gtk_plot_surface_set_shadow (s, &red);
  EXPECT_TRUE (same_rgb (s->shadow, red));
  gtk_widget_destroy (GTK_WIDGET (s));
  g_object_unref (s);
}

TEST (Surface, BadArguments)
{
  static GdkColor c = {0, 0, 0, 0};
  static double a[4];
  // Each entry names a function, the type it works on and its remaining arguments. Those are well
  // formed, such as a 2 x 2 grid over an array of four doubles, so they give no second reason for
  // a complaint.
  kvtest::check_bad_calls ({
    KV_BAD (gtk_plot_surface_construct_function, GtkPlotSurface, saddle),
    KV_BAD (gtk_plot_surface_set_color, GtkPlotSurface, &c),
    KV_BAD (gtk_plot_surface_set_shadow, GtkPlotSurface, &c),
    KV_BAD (gtk_plot_surface_set_grid_foreground, GtkPlotSurface, &c),
    KV_BAD (gtk_plot_surface_set_grid_background, GtkPlotSurface, &c),
    KV_BAD (gtk_plot_surface_set_grid_visible, GtkPlotSurface, TRUE),
    KV_BAD (gtk_plot_surface_get_grid_visible, GtkPlotSurface),
    KV_BAD (gtk_plot_surface_set_mesh_visible, GtkPlotSurface, TRUE),
    KV_BAD (gtk_plot_surface_get_mesh_visible, GtkPlotSurface),
    KV_BAD (gtk_plot_surface_set_light, GtkPlotSurface, 0, 0, 1),
    KV_BAD (gtk_plot_surface_set_ambient, GtkPlotSurface, 0.3),
    KV_BAD (gtk_plot_surface_set_points, GtkPlotSurface, a, a, a, a, a, a, 2, 2),
    KV_BAD (gtk_plot_surface_get_points, GtkPlotSurface, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr),
    KV_BAD (gtk_plot_surface_set_x, GtkPlotSurface, a),
    KV_BAD (gtk_plot_surface_set_y, GtkPlotSurface, a),
    KV_BAD (gtk_plot_surface_set_z, GtkPlotSurface, a),
    KV_BAD (gtk_plot_surface_set_dx, GtkPlotSurface, a),
    KV_BAD (gtk_plot_surface_set_dy, GtkPlotSurface, a),
    KV_BAD (gtk_plot_surface_set_dz, GtkPlotSurface, a),
    KV_BAD (gtk_plot_surface_get_x, GtkPlotSurface, nullptr),
    KV_BAD (gtk_plot_surface_get_y, GtkPlotSurface, nullptr),
    KV_BAD (gtk_plot_surface_get_z, GtkPlotSurface, nullptr, nullptr),
    KV_BAD (gtk_plot_surface_get_dx, GtkPlotSurface),
    KV_BAD (gtk_plot_surface_get_dy, GtkPlotSurface),
    KV_BAD (gtk_plot_surface_get_dz, GtkPlotSurface),
    KV_BAD (gtk_plot_surface_set_nx, GtkPlotSurface, 2),
    KV_BAD (gtk_plot_surface_set_ny, GtkPlotSurface, 2),
    KV_BAD (gtk_plot_surface_get_nx, GtkPlotSurface),
    KV_BAD (gtk_plot_surface_get_ny, GtkPlotSurface),
    KV_BAD (gtk_plot_surface_set_xstep, GtkPlotSurface, 0.1),
    KV_BAD (gtk_plot_surface_set_ystep, GtkPlotSurface, 0.1),
    KV_BAD (gtk_plot_surface_get_xstep, GtkPlotSurface),
    KV_BAD (gtk_plot_surface_get_ystep, GtkPlotSurface),
    KV_BAD (gtk_plot_csurface_construct_function, GtkPlotCSurface, saddle),
    KV_BAD (gtk_plot_csurface_set_lines_visible, GtkPlotCSurface, TRUE),
    KV_BAD (gtk_plot_csurface_get_lines_visible, GtkPlotCSurface),
    KV_BAD (gtk_plot_csurface_set_bands_visible, GtkPlotCSurface, TRUE),
    KV_BAD (gtk_plot_csurface_get_bands_visible, GtkPlotCSurface),
  });
}

} // namespace
