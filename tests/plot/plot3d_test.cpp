// The 3-D plot: construction, projection through the widget, setters, what a paint draws,
// pixels on the screen and PostScript.
#include <korvane/korvane.h>

#include "kvtest.h"
#include "recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

using kvtest::calls_of;
using kvtest::PcCall;

// Checks a 3-D plot widget from its initial state through projection and setters to what it draws,
// on a recorder, on a pixmap and in PostScript. Tests without a window take a plot from new_plot3d
// and give it back through release; the Plot3DPaint fixture hosts one, paints it and reads the
// recorded calls. The paint tests take their expected positions from gtk_plot3d_get_pixel, so they
// rest on ProjectionThroughTheWidget, which checks that function against worked numbers. An
// allocation has to come before any pixel is asked for, and a paint before the origin or the
// recorded calls are read.
GtkPlot3D *
new_plot3d ()
{
  return GTK_PLOT3D (g_object_ref_sink (gtk_plot3d_new (nullptr)));
}

// Counterpart of new_plot3d, whose ref_sink turned the floating reference into one the test owns.
// The destroy comes first because it needs a live object; the unref then drops the test's own
// reference.
void
release (gpointer widget)
{
  gtk_widget_destroy (GTK_WIDGET (widget));
  g_object_unref (widget);
}

// Leaves out the pixel field, which depends on colormap allocation and may differ between two
// equal colours.
bool
same_rgb (const GdkColor &a, const GdkColor &b)
{
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST (Plot3D, Defaults)
{
  GtkPlot3D *p = new_plot3d ();
  GtkPlot *plot = GTK_PLOT (p);
  // These compare pointers: the 3-D axes are the very axis objects of the 2-D plot, so a change
  // made through one name shows through the other. The z axis takes the place of the top axis.
  EXPECT_EQ (p->xaxis, plot->bottom);
  EXPECT_EQ (p->yaxis, plot->left);
  EXPECT_EQ (p->zaxis, plot->top);
  EXPECT_EQ (gtk_plot3d_get_axis (p, GTK_PLOT_AXIS_Z), plot->top);
  // An orientation or side outside the enum yields null rather than some default axis.
  EXPECT_EQ (gtk_plot3d_get_axis (p, GtkPlotOrientation (5)), nullptr);
  EXPECT_EQ (gtk_plot3d_get_side (p, GTK_PLOT_SIDE_YZ), &p->yz);
  EXPECT_EQ (gtk_plot3d_get_side (p, GtkPlotSide (3)), nullptr);
  EXPECT_STREQ (p->xaxis->title.text, "X Title");
  EXPECT_STREQ (p->yaxis->title.text, "Y Title");
  EXPECT_STREQ (p->zaxis->title.text, "Z Title");
  for (GtkPlotAxis *a : {p->xaxis, p->yaxis, p->zaxis}) {
    EXPECT_EQ (a->major_mask, GTK_PLOT_TICKS_OUT);
    EXPECT_EQ (a->minor_mask, GTK_PLOT_TICKS_OUT);
    EXPECT_EQ (a->ticks_length, 8);
    EXPECT_EQ (a->labels_offset, 25);
  }
  // Sides start as copies of their axes, with texts of their own.
  EXPECT_EQ (p->zy.labels_offset, 25);
  EXPECT_STREQ (p->zx.title.text, "Z Title");
  // On two char pointers EXPECT_NE compares addresses, not characters. With the equal text checked
  // just before, it shows a separate copy, so changing or freeing the axis title leaves the side's
  // title alone.
  EXPECT_NE (p->zx.title.text, p->zaxis->title.text);
  EXPECT_EQ (p->zx.ticks.major_values, nullptr);
  EXPECT_TRUE (p->xy_visible && p->yz_visible && p->zx_visible);
  // Channels have 16 bits. 0xf2f2 is 0xf2 in 8 bits and 0xf2f2 / 0xffff = 0.949020 as a fraction,
  // the forms in which the screen and PostScript tests below look for the same colour.
  EXPECT_EQ (p->color_xy.red, 0xf2f2);
  EXPECT_EQ (p->color_yz.red, 0xcccc);
  EXPECT_EQ (p->color_zx.red, 0xa6a6);
  EXPECT_EQ (p->corner.line_style, GTK_PLOT_LINE_SOLID);
  EXPECT_FALSE (p->corner_visible);
  EXPECT_EQ (p->titles_offset, 60);
  EXPECT_EQ (plot->legends_x, 0.8);
  EXPECT_EQ (p->zmin, 0.0);
  EXPECT_EQ (p->zmax, 1.0);
  EXPECT_EQ (gtk_plot3d_get_xfactor (p), 1.0);
  // The default view: reset, then 30 degrees about y and 60 about z.
  EXPECT_NEAR (p->e1.x, -std::sqrt (3.0) / 2, 1e-12);
  // Reset gives e1 = (0, 0, 1) and e3 = (0, -1, 0). The turn about y mixes those two: e3 = cos 30
  // * (0, -1, 0) - sin 30 * (0, 0, 1) = (0, -0.866, -0.5). The turn about z then mixes only e1 and
  // e2, so e3 shows the first angle alone, while e1.x = -sin 60 shows the second.
  EXPECT_NEAR (p->e3.y, -std::sqrt (3.0) / 2, 1e-12);
  EXPECT_NEAR (p->e3.z, -0.5, 1e-12);
  release (p);
}

// A plot3d of 400 x 400 at (30, 40) in its window, with its area covering the allocation.
TEST (Plot3D, ProjectionThroughTheWidget)
{
  GtkPlot3D *p = GTK_PLOT3D (g_object_ref_sink (gtk_plot3d_new_with_size (nullptr, 1, 1)));
  GtkPlot *plot = GTK_PLOT (p);
  gtk_plot_move (plot, 0, 0);
  GtkAllocation a = {30, 40, 400, 400};
  // Allocating by hand gives the plot a size and an offset without a window. The offset differs in
  // x and y, so that a dropped or swapped origin shows in the pixels.
  gtk_widget_size_allocate (GTK_WIDGET (p), &a);
  gdouble px, py, pz;
  gtk_plot3d_get_pixel (p, 0.5, 0.5, 0.5, &px, &py, &pz);
  // The middle of the box lands on the middle of the area, 30 + 200 and 40 + 200, at depth 0. This
  // holds in any orientation, so it is checked before the angles are reset.
  EXPECT_EQ (px, 230);
  EXPECT_EQ (py, 240);
  EXPECT_EQ (pz, 0);

  gtk_plot3d_reset_angles (p);
  // The scale is the shorter side over the square root of 2, cut to a whole number: 400 / 1.41421
  // = 282.8, so s = 282. With the reset orientation (0, 1, 0) lies half the scale right of and
  // below the centre: int (141.51) = 141, giving the pixel (371, 381).
  int s = int (400 / std::sqrt (2.0));
  gtk_plot3d_get_pixel (p, 0, 1, 0, &px, &py, &pz);
  EXPECT_EQ (px, 230 + int (s / 2.0 + 0.50999999471));
  EXPECT_EQ (py, 240 + int (s / 2.0 + 0.50999999471));

  // Factors: only finite ones above 0; a factor stretches once, and resetting the
  // angles keeps it.
  for (double bad : {0.0, -1.0, double (NAN), double (INFINITY)})
    gtk_plot3d_set_yfactor (p, bad);
  EXPECT_EQ (gtk_plot3d_get_yfactor (p), 1.0);
  gtk_plot3d_set_yfactor (p, 2);
  gtk_plot3d_get_pixel (p, 0.5, 1, 0.5, &px, &py, &pz);
  // Half the box times the factor 2 is a whole scale: 230 + 282 = 512. That is beyond the right
  // edge of the allocation at 430, so projected pixels are not clipped to it.
  EXPECT_EQ (px, 230 + s);
  gtk_plot3d_reset_angles (p);
  gtk_plot3d_get_pixel (p, 0.5, 1, 0.5, &px, &py, &pz);
  // Tells two mistakes apart: a reset that lost the factor would give 371, and one that applied it
  // again would go past 512.
  EXPECT_EQ (px, 230 + s);
  EXPECT_EQ (gtk_plot3d_get_yfactor (p), 2.0);

  // Ranges: inverted ones are refused, an empty one taken and read widened.
  gtk_plot3d_set_zrange (p, 5, 1);
  // A refused call leaves both ends as they were; neither the 5 nor the 1 is taken.
  EXPECT_EQ (p->zmin, 0.0);
  EXPECT_EQ (p->zmax, 1.0);
  gtk_plot3d_set_zrange (p, 0, NAN);
  EXPECT_EQ (p->zmax, 1.0);
  gtk_plot3d_set_xrange (p, 2, 2);
  // The empty range is stored exactly as given, in the plot and in the axis alike. The widening
  // happens only when the projection reads it, which spares get_pixel a division by zero.
  EXPECT_EQ (plot->xmin, 2.0);
  EXPECT_EQ (plot->xmax, 2.0);
  EXPECT_EQ (p->xaxis->max, 2.0);
  gtk_plot3d_get_pixel (p, 2, 0.5, 0.5, &px, &py, &pz);
  EXPECT_TRUE (std::isfinite (px) && std::isfinite (py) && std::isfinite (pz));
  // One coordinate that is no number makes all three results NaN, so a caller can test any one of
  // them to find a gap.
  gtk_plot3d_get_pixel (p, NAN, 0.5, 0.5, &px, &py, &pz);
  EXPECT_TRUE (std::isnan (px) && std::isnan (py) && std::isnan (pz));

  // A quarter turn and back restores the orientation.
  GtkPlotVector e2 = p->e2, e3 = p->e3;
  gtk_plot3d_rotate_x (p, 90);
  // Makes sure the first turn did something; if rotate_x had no effect, the round trip below would
  // pass as well. From the reset orientation e2 goes from (1, 0, 0) to (0, 1, 0), a sum of 1.
  EXPECT_GT (std::fabs (p->e2.y - e2.y) + std::fabs (p->e2.z - e2.z), 0.5);
  gtk_plot3d_rotate_x (p, -90);
  EXPECT_NEAR (p->e2.x, e2.x, 1e-12);
  EXPECT_NEAR (p->e2.z, e2.z, 1e-12);
  EXPECT_NEAR (p->e3.y, e3.y, 1e-12);
  GtkPlotVector v = {1, 0, 0};
  // Turns the caller's vector in place: a quarter turn about z takes (1, 0, 0) to (0, 1, 0).
  gtk_plot3d_rotate_vector (p, &v, 0, 0, 90);
  EXPECT_NEAR (v.y, 1.0, 1e-12);
  release (p);
}

TEST (Plot3D, SettersAndGetters)
{
  GtkPlot3D *p = new_plot3d ();
  GdkColor red = kvtest::color ("red"), got{};
  gtk_plot3d_plane_set_color (p, GTK_PLOT_PLANE_ZX, &red);
  EXPECT_TRUE (same_rgb (p->color_zx, red));
  // The plane is outside the enum, so the call has nothing to set and need only return. The side
  // 64 and the orientation 3 further down are the same kind of call.
  gtk_plot3d_plane_set_color (p, GtkPlotPlane (7), &red);
  gtk_plot3d_plane_set_visible (p, GTK_PLOT_PLANE_YZ, FALSE);
  EXPECT_FALSE (gtk_plot3d_plane_visible (p, GTK_PLOT_PLANE_YZ));
  EXPECT_TRUE (gtk_plot3d_plane_visible (p, GTK_PLOT_PLANE_XY));
  // An unknown plane reads as not visible.
  EXPECT_FALSE (gtk_plot3d_plane_visible (p, GtkPlotPlane (-1)));
  gtk_plot3d_corner_set_visible (p, TRUE);
  EXPECT_TRUE (gtk_plot3d_corner_visible (p));
  // The colour may be null while the style and width are still taken.
  gtk_plot3d_corner_set_attributes (p, GTK_PLOT_LINE_DASHED, 2, nullptr);
  GtkPlotLineStyle style;
  gfloat width;
  gtk_plot3d_corner_get_attributes (p, &style, &width, &got);
  EXPECT_EQ (style, GTK_PLOT_LINE_DASHED);
  EXPECT_EQ (width, 2.0f);
  EXPECT_EQ (got.red, 0);
  gtk_plot3d_frame_set_attributes (p, GTK_PLOT_LINE_SOLID, 3, &red);
  gtk_plot3d_frame_get_attributes (p, &style, &width, &got);
  EXPECT_TRUE (same_rgb (got, red));
  // Labels, title and ticks belong to a side, one axis as drawn on one plane, so each call here
  // uses a different side and is read back from that side's own field. Step and minor count belong
  // to the axis itself.
  gtk_plot3d_axis_show_labels (p, GTK_PLOT_SIDE_ZY, GTK_PLOT_TICKS_NONE);
  gtk_plot3d_axis_hide_title (p, GTK_PLOT_SIDE_XZ);
  gtk_plot3d_axis_show_ticks (p, GTK_PLOT_SIDE_YX, GTK_PLOT_TICKS_IN, GTK_PLOT_TICKS_NONE);
  gtk_plot3d_axis_show_labels (p, GtkPlotSide (64), 0);
  EXPECT_EQ (p->zy.label_mask, GTK_PLOT_TICKS_NONE);
  EXPECT_FALSE (p->xz.title_visible);
  EXPECT_EQ (p->yx.major_mask, GTK_PLOT_TICKS_IN);
  EXPECT_EQ (p->yx.minor_mask, GTK_PLOT_TICKS_NONE);
  gtk_plot3d_axis_set_ticks (p, GTK_PLOT_AXIS_Z, 0.25, 4);
  EXPECT_EQ (p->zaxis->ticks.step, 0.25);
  EXPECT_EQ (p->zaxis->ticks.nminor, 4);
  gtk_plot3d_axis_set_ticks_length (p, GtkPlotOrientation (3), 99);
  gtk_plot3d_set_titles_offset (p, 30);
  EXPECT_EQ (gtk_plot3d_get_titles_offset (p), 30);
  gtk_plot3d_major_grids_set_visible (p, TRUE, FALSE, TRUE);
  gboolean x, y, z;
  gtk_plot3d_major_grids_visible (p, &x, &y, &z);
  // The pattern on, off, on would expose a y flag mixed up with a neighbour; x and z share a
  // value.
  EXPECT_TRUE (x && !y && z);
  gtk_plot3d_minor_zgrid_set_attributes (p, GTK_PLOT_LINE_DOTTED, 0.5, &red);
  gtk_plot3d_minor_zgrid_get_attributes (p, &style, &width, &got);
  EXPECT_EQ (style, GTK_PLOT_LINE_DOTTED);
  EXPECT_TRUE (same_rgb (got, red));
  release (p);
}

// A 400 x 400 3-D plot covering its window, painting into a recorder.
class Plot3DPaint : public kvtest::RecordingPlotTest {
protected:
  // Handed to host as the factory for the plot. The size 1, 1 is a fraction of the allocation, so
  // with the move to (0, 0) in SetUp the area fills the whole widget.
  static GtkWidget *make (GdkDrawable *drawable) { return gtk_plot3d_new_with_size (drawable, 1, 1); }
  void SetUp () override
  {
    // Has to come first, since the lines below already use the plot it sets up.
    host (make, 400, 400);
    gtk_plot_move (plot, 0, 0);
    // Keeps legend texts out of the strings that the tests count.
    gtk_plot_hide_legends (plot);
    p3 = GTK_PLOT3D (plot);
  }
  // Clears the recording first, so that the calls read afterwards come from this one paint and not
  // from an earlier one, such as when the window was shown.
  void paint ()
  {
    kvtest::recorded (rec).clear ();
    gtk_plot_paint (plot);
  }
  // Counts how often each text was drawn. The result is a copy, so looking up an absent text with
  // [] gives 0 and touches only the test's own map.
  std::map<std::string, int> strings ()
  {
    std::map<std::string, int> out;
    for (const PcCall &c : calls_of (rec, "draw_string"))
      ++out[c.text];
    return out;
  }
  GtkPlot3D *p3 = nullptr;
};

TEST_F (Plot3DPaint, PlanesInTheirColoursAndLabelsOnTheEdges)
{
  paint ();
  // The origin is the deepest corner, worked out while painting. In the default view depth changes
  // by about 0.43 along x, 0.75 along y and -0.5 along z, so x = 1, y = 1, z = 0 lies farthest
  // away.
  EXPECT_EQ (p3->origin.x, 1.0);
  EXPECT_EQ (p3->origin.y, 1.0);
  EXPECT_EQ (p3->origin.z, 0.0);
  // Each plane: a fill in its colour, then the outline, four corners each.
  std::vector<GdkColor> fills;
  // A reference to the recorder's own list, not a copy: another paint () would clear it under the
  // loop.
  const std::vector<PcCall> &all = kvtest::recorded (rec);
  GdkColor current{};
  // A polygon is matched with its colour by replaying the calls in order and carrying the last
  // set_color forward.
  for (const PcCall &c : all) {
    if (c.op == "set_color")
      current = c.color;
    if (c.op == "draw_polygon" && c.filled) {
      EXPECT_EQ (c.points.size (), 4u);
      fills.push_back (current);
    }
  }
  ASSERT_EQ (fills.size (), 3u);
  EXPECT_TRUE (same_rgb (fills[0], p3->color_xy));
  EXPECT_TRUE (same_rgb (fills[1], p3->color_yz));
  EXPECT_TRUE (same_rgb (fills[2], p3->color_zx));

  // Every axis is labelled on its two planes; titles on both as well.
  std::map<std::string, int> s = strings ();
  // Six is three axes times two planes; all three ranges are 0 to 1 with a step of 0.2, so they
  // share the same label texts.
  for (const char *v : {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"})
    EXPECT_EQ (s[v], 6) << v;
  EXPECT_EQ (s["X Title"], 2);
  EXPECT_EQ (s["Z Title"], 2);

  // A label stands off its tick away from the box: the x labels on the xy plane lie along
  // y = 0 (opposite the deepest corner's y), at z = 0.
  gdouble cx, cy, cz, tx, ty, tz;
  gtk_plot3d_get_pixel (p3, 0.5, 0.5, 0.5, &cx, &cy, &cz);
  gtk_plot3d_get_pixel (p3, 0.4, 0, 0, &tx, &ty, &tz);
  bool found = false;
  for (const PcCall &c : calls_of (rec, "draw_string")) {
    if (c.text != "0.4")
      continue;
    double dx = c.v[0] - tx, dy = c.v[1] - ty;
    // The text "0.4" is drawn six times, and only the distance tells which one belongs to this
    // tick. The limit of 40 pixels leaves room for the labels offset of 25.
    if (std::hypot (dx, dy) > 40)
      continue;
    found = true;
    // The dot product of tick-to-label and centre-to-tick is positive when the label lies farther
    // out. Here the tick is about 46 pixels left of and 190 below the centre, so a label below it
    // passes and one above it fails.
    EXPECT_GT (dx * (tx - cx) + dy * (ty - cy), 0) << "towards the centre";
  }
  // Without this the test would pass if no label came near the tick and the loop checked nothing.
  EXPECT_TRUE (found);
}

TEST_F (Plot3DPaint, HiddenPlanesTakeTheirDecorationsAlong)
{
  static double x[] = {0.2, 0.8}, y[] = {0.5, 0.5}, z[] = {0.5, 0.5};
  GtkPlotData *data = GTK_PLOT_DATA (gtk_plot_data_new ());
  gtk_plot_data_set_points (data, x, y, nullptr, nullptr, 2);
  gtk_plot_data_set_z (data, z);
  gtk_widget_show (GTK_WIDGET (data));
  gtk_plot_add_data (plot, data);
  gtk_plot_put_text (plot, 0.5, 0.1, nullptr, 12, 0, nullptr, nullptr, TRUE, GTK_JUSTIFY_LEFT,
                     "free text");
  // With all planes hidden, whatever is still drawn belongs to the dataset or to the free text.
  for (GtkPlotPlane plane : {GTK_PLOT_PLANE_XY, GTK_PLOT_PLANE_YZ, GTK_PLOT_PLANE_ZX})
    gtk_plot3d_plane_set_visible (p3, plane, FALSE);
  paint ();
  EXPECT_TRUE (calls_of (rec, "draw_polygon").empty ());
  std::map<std::string, int> s = strings ();
  // The size is checked before any lookup, because [] would add a missing key. One entry means
  // that no tick label or axis title is left.
  EXPECT_EQ (s.size (), 1u);
  EXPECT_EQ (s["free text"], 1);
  // The dataset's line joins the 3-D pixels of its points.
  std::vector<PcCall> lines = calls_of (rec, "draw_lines");
  ASSERT_EQ (lines.size (), 1u);
  ASSERT_EQ (lines[0].points.size (), 2u);
  gdouble px, py, pz;
  gtk_plot3d_get_pixel (p3, 0.8, 0.5, 0.5, &px, &py, &pz);
  EXPECT_EQ (lines[0].points[1].x, px);
  EXPECT_EQ (lines[0].points[1].y, py);
}

// Drop lines run to the back planes; of the error bars only z bars are drawn.
TEST_F (Plot3DPaint, DropLinesToTheBackPlanesAndZErrorBars)
{
  // Hides the ticks and outlines too, so that the lines counted below are only those of the
  // dataset.
  for (GtkPlotPlane plane : {GTK_PLOT_PLANE_XY, GTK_PLOT_PLANE_YZ, GTK_PLOT_PLANE_ZX})
    gtk_plot3d_plane_set_visible (p3, plane, FALSE);
  // The second point has z = 2.0, above the default range of 0 to 1, to show what such a point
  // still draws.
  static double x[] = {0.3, 0.6}, y[] = {0.4, 0.7}, z[] = {0.5, 2.0}, d[] = {0.1, 0.1};
  GtkPlotData *data = GTK_PLOT_DATA (gtk_plot_data_new ());
  gtk_plot_data_set_points (data, x, y, d, d, 2);
  gtk_plot_data_set_z (data, z);
  gtk_plot_data_set_dz (data, d);
  // A connecting line would be recorded as draw_lines too and be counted among the error bars.
  gtk_plot_data_set_connector (data, GTK_PLOT_CONNECT_NONE);
  GdkColor black = kvtest::color ("black");
  for (auto set : {gtk_plot_data_set_x_attributes, gtk_plot_data_set_y_attributes,
                   gtk_plot_data_set_z_attributes})
    set (data, GTK_PLOT_LINE_SOLID, 1, &black);
  // The x and y bars are switched on so that the count of bars below proves they are left out in
  // 3-D.
  gtk_plot_data_show_xerrbars (data);
  gtk_plot_data_show_yerrbars (data);
  gtk_plot_data_show_zerrbars (data);
  gtk_widget_show (GTK_WIDGET (data));
  gtk_plot_add_data (plot, data);
  paint ();

  // The default view's deepest corner is (1, 1, 0): the planes x = 1, y = 1 and z = 0.
  gdouble px, py, pz;
  gtk_plot3d_get_pixel (p3, 0.3, 0.4, 0.5, &px, &py, &pz);
  std::vector<PcCall> lines = calls_of (rec, "draw_line");
  ASSERT_EQ (lines.size (), 3u) << "the point above the z range has none";
  // In the order they are drawn: along x to x = 1, along y to y = 1, along z to z = 0. Each end
  // changes one coordinate of the point and keeps the other two.
  const double ends[3][3] = {{1, 0.4, 0.5}, {0.3, 1, 0.5}, {0.3, 0.4, 0}};
  for (int k = 0; k < 3; ++k) {
    gdouble ex, ey, ez;
    gtk_plot3d_get_pixel (p3, ends[k][0], ends[k][1], ends[k][2], &ex, &ey, &ez);
    // Exact comparison works because both sides hold pixels already rounded by the same
    // projection.
    EXPECT_EQ (lines[k].v, (std::vector<double>{px, py, ex, ey})) << k;
  }
  // One bar per point, from z - dz to z + dz.
  std::vector<PcCall> bars = calls_of (rec, "draw_lines");
  // Two bars, not one: the point above the z range loses its drop lines but keeps its error bar.
  ASSERT_EQ (bars.size (), 2u);
  gdouble lx, ly, lz, hx, hy, hz;
  gtk_plot3d_get_pixel (p3, 0.3, 0.4, 0.4, &lx, &ly, &lz);
  gtk_plot3d_get_pixel (p3, 0.3, 0.4, 0.6, &hx, &hy, &hz);
  // Points 2 and 3 of the six are the ends of the bar itself, low end first: 0.5 - 0.1 = 0.4 and
  // 0.5 + 0.1 = 0.6.
  ASSERT_EQ (bars[0].points.size (), 6u);
  EXPECT_EQ (bars[0].points[2].x, lx);
  EXPECT_EQ (bars[0].points[2].y, ly);
  EXPECT_EQ (bars[0].points[3].x, hx);
  EXPECT_EQ (bars[0].points[3].y, hy);
}

TEST_F (Plot3DPaint, CornerLinesStartOppositeTheDeepestCorner)
{
  for (GtkPlotPlane plane : {GTK_PLOT_PLANE_XY, GTK_PLOT_PLANE_YZ, GTK_PLOT_PLANE_ZX})
    gtk_plot3d_plane_set_visible (p3, plane, FALSE);
  gtk_plot3d_corner_set_visible (p3, TRUE);
  // Depth grows with z only: the deepest corner is (0, 0, 1), the nearest (1, 1, 0).
  p3->e1 = {0.8, 0.1, 0};
  p3->e2 = {0.2, 0.7, 0};
  // With e1.z and e2.z at 0, the four corners at z = 1 are equally deep. The tie goes to the first
  // of them, (0, 0, 1), which is why the origin below has x = 0.
  p3->e3 = {0, -0.6, 1};
  paint ();
  EXPECT_EQ (p3->origin.z, 1.0);
  EXPECT_EQ (p3->origin.x, 0.0);
  std::vector<PcCall> lines = calls_of (rec, "draw_line");
  // One line for each of the three box edges that meet at the nearest corner; only their common
  // start is checked.
  ASSERT_EQ (lines.size (), 3u);
  gdouble px, py, pz;
  gtk_plot3d_get_pixel (p3, 1, 1, 0, &px, &py, &pz);
  for (const PcCall &l : lines) {
    EXPECT_EQ (l.v[0], px);
    EXPECT_EQ (l.v[1], py);
  }
}

// Planes read back from the screen: the default view's floor and walls in their colours.
TEST (Plot3DScreen, PlanesOnTheBackingPixmap)
{
  GtkWidget *window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  // The GDK window exists only once the widget is realized, and the pixmap takes its depth from
  // it.
  gtk_widget_realize (window);
  GdkPixmap *pixmap = gdk_pixmap_new (window->window, 400, 400, -1);
  GtkPlot3D *p3 = GTK_PLOT3D (gtk_plot3d_new_with_size (pixmap, 1, 1));
  GtkPlot *plot = GTK_PLOT (p3);
  gtk_widget_set_size_request (GTK_WIDGET (plot), 400, 400);
  // The container takes over the floating reference, so destroying the window also lets go of the
  // plot and release is not needed here.
  gtk_container_add (GTK_CONTAINER (window), GTK_WIDGET (plot));
  kvtest::show_and_wait (window);
  gtk_plot_set_drawable (plot, pixmap);
  gtk_plot_move (plot, 0, 0);
  gtk_plot_hide_legends (plot);
  gtk_plot_paint (plot);
  kvtest::flush ();
  // A spot in data coordinates on one back plane, with the colour expected there as 0xRRGGBB.
  struct Probe {
    double x, y, z;
    guint32 rgb;
  } probes[] = {
    {0.3, 0.6, 0, 0xf2f2f2}, // the floor, xy at z = 0
    {1, 0.4, 0.6, 0xcccccc}, // the wall x = 1
    {0.4, 1, 0.7, 0xa6a6a6}, // the wall y = 1
  };
  for (const Probe &p : probes) {
    gdouble px, py, pz;
    gtk_plot3d_get_pixel (p3, p.x, p.y, p.z, &px, &py, &pz);
    EXPECT_EQ (kvtest::pixel (pixmap, int (px), int (py)), p.rgb) << p.x << " " << p.y << " " << p.z;
  }
  gtk_widget_destroy (window);
  g_object_unref (pixmap);
}

// A plot that was never shown still writes its planes and labels.
TEST (Plot3DExport, UnshownPlotWritesItsPlanesAndLabels)
{
  GtkPlot3D *p3 = GTK_PLOT3D (g_object_ref_sink (gtk_plot3d_new (nullptr)));
  GtkAllocation a = {0, 0, 500, 500};
  // Stands in for the size a window would have given; the export lays the plot out from it.
  gtk_widget_size_allocate (GTK_WIDGET (p3), &a);
  static double x[] = {0.2, 0.5, 0.8}, y[] = {0.2, 0.5, 0.8}, z[] = {0.1, 0.9, 0.4};
  GtkPlotData *data = GTK_PLOT_DATA (gtk_plot_data_new ());
  gtk_plot_data_set_points (data, x, y, nullptr, nullptr, 3);
  gtk_plot_data_set_z (data, z);
  GdkColor black = kvtest::color ("black");
  gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_SQUARE, GTK_PLOT_SYMBOL_FILLED, 8, 1, &black, &black);
  // Legends are not hidden in this test, so this text has to turn up in the exported page.
  gtk_plot_data_set_legend (data, "peaks");
  gtk_widget_show (GTK_WIDGET (data));
  gtk_plot_add_data (GTK_PLOT (p3), data);
  std::string path = kvtest::temp_dir () + "/unshown3d.ps";
  // An assertion that stops the test, since everything after it reads the written file.
  ASSERT_TRUE (gtk_plot_export_ps (GTK_PLOT (p3), path.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE,
                                   GTK_PLOT_PAGE_LETTER));
  kvtest::GsResult r = kvtest::gs_check (path);
  EXPECT_EQ (r.status, 0) << r.output;
  std::string text = kvtest::gs_text (path);
  for (const char *s : {"0.2", "0.8", "X Title", "Y Title", "Z Title", "peaks"})
    EXPECT_NE (text.find (s), std::string::npos) << s << " in:\n" << text;
  std::string ps = kvtest::read_file (path);
  // Three planes in grey, the points' squares in black.
  EXPECT_NE (ps.find ("0.949020 0.949020 0.949020"), std::string::npos);
  // 0xcccc / 0xffff is 0.8, written with six decimals. The search is in the PostScript source
  // itself, as the extracted text holds no colours.
  EXPECT_NE (ps.find ("0.800000 0.800000 0.800000"), std::string::npos);
  release (p3);
}

// Each entry names a function, the type its first argument must have, and the arguments after it.
// A new function that takes a GtkPlot3D needs an entry of its own here.
TEST (Plot3D, BadArguments)
{
  // Static, so that the addresses in the table stay valid wherever its calls are run.
  static GdkColor c = {0, 0, 0, 0};
  static GtkPlotVector v = {0, 0, 0};
  kvtest::check_bad_calls ({
    KV_BAD (gtk_plot3d_construct, GtkPlot3D, nullptr),
    KV_BAD (gtk_plot3d_construct_with_size, GtkPlot3D, nullptr, 1, 1),
    KV_BAD (gtk_plot3d_autoscale, GtkPlot3D),
    KV_BAD (gtk_plot3d_set_xrange, GtkPlot3D, 0, 1),
    KV_BAD (gtk_plot3d_set_yrange, GtkPlot3D, 0, 1),
    KV_BAD (gtk_plot3d_set_zrange, GtkPlot3D, 0, 1),
    KV_BAD (gtk_plot3d_rotate, GtkPlot3D, 1, 2, 3),
    KV_BAD (gtk_plot3d_rotate_vector, GtkPlot3D, &v, 1, 2, 3),
    KV_BAD (gtk_plot3d_rotate_x, GtkPlot3D, 1),
    KV_BAD (gtk_plot3d_rotate_y, GtkPlot3D, 1),
    KV_BAD (gtk_plot3d_rotate_z, GtkPlot3D, 1),
    KV_BAD (gtk_plot3d_reset_angles, GtkPlot3D),
    KV_BAD (gtk_plot3d_get_pixel, GtkPlot3D, 0, 0, 0, nullptr, nullptr, nullptr),
    KV_BAD (gtk_plot3d_set_xfactor, GtkPlot3D, 1),
    KV_BAD (gtk_plot3d_set_yfactor, GtkPlot3D, 1),
    KV_BAD (gtk_plot3d_set_zfactor, GtkPlot3D, 1),
    KV_BAD (gtk_plot3d_get_xfactor, GtkPlot3D),
    KV_BAD (gtk_plot3d_get_yfactor, GtkPlot3D),
    KV_BAD (gtk_plot3d_get_zfactor, GtkPlot3D),
    KV_BAD (gtk_plot3d_plane_set_color, GtkPlot3D, GTK_PLOT_PLANE_XY, &c),
    KV_BAD (gtk_plot3d_plane_set_visible, GtkPlot3D, GTK_PLOT_PLANE_XY, TRUE),
    KV_BAD (gtk_plot3d_plane_visible, GtkPlot3D, GTK_PLOT_PLANE_XY),
    KV_BAD (gtk_plot3d_corner_set_visible, GtkPlot3D, TRUE),
    KV_BAD (gtk_plot3d_corner_visible, GtkPlot3D),
    KV_BAD (gtk_plot3d_corner_set_attributes, GtkPlot3D, GTK_PLOT_LINE_SOLID, 1, &c),
    KV_BAD (gtk_plot3d_corner_get_attributes, GtkPlot3D, nullptr, nullptr, nullptr),
    KV_BAD (gtk_plot3d_frame_set_attributes, GtkPlot3D, GTK_PLOT_LINE_SOLID, 1, &c),
    KV_BAD (gtk_plot3d_frame_get_attributes, GtkPlot3D, nullptr, nullptr, nullptr),
    KV_BAD (gtk_plot3d_get_axis, GtkPlot3D, GTK_PLOT_AXIS_X),
    KV_BAD (gtk_plot3d_get_side, GtkPlot3D, GTK_PLOT_SIDE_XY),
    KV_BAD (gtk_plot3d_axis_show_labels, GtkPlot3D, GTK_PLOT_SIDE_XY, 2),
    KV_BAD (gtk_plot3d_axis_show_title, GtkPlot3D, GTK_PLOT_SIDE_XY),
    KV_BAD (gtk_plot3d_axis_hide_title, GtkPlot3D, GTK_PLOT_SIDE_XY),
    KV_BAD (gtk_plot3d_axis_show_major_ticks, GtkPlot3D, GTK_PLOT_SIDE_XY, 2),
    KV_BAD (gtk_plot3d_axis_show_minor_ticks, GtkPlot3D, GTK_PLOT_SIDE_XY, 2),
    KV_BAD (gtk_plot3d_axis_show_ticks, GtkPlot3D, GTK_PLOT_SIDE_XY, 2, 2),
    KV_BAD (gtk_plot3d_axis_set_ticks, GtkPlot3D, GTK_PLOT_AXIS_X, 0.1, 1),
    KV_BAD (gtk_plot3d_axis_set_major_ticks, GtkPlot3D, GTK_PLOT_AXIS_X, 0.1),
    KV_BAD (gtk_plot3d_axis_set_minor_ticks, GtkPlot3D, GTK_PLOT_AXIS_X, 1),
    KV_BAD (gtk_plot3d_axis_set_ticks_length, GtkPlot3D, GTK_PLOT_AXIS_X, 4),
    KV_BAD (gtk_plot3d_axis_set_ticks_width, GtkPlot3D, GTK_PLOT_AXIS_X, 1),
    KV_BAD (gtk_plot3d_set_titles_offset, GtkPlot3D, 4),
    KV_BAD (gtk_plot3d_get_titles_offset, GtkPlot3D),
    KV_BAD (gtk_plot3d_major_grids_set_visible, GtkPlot3D, TRUE, TRUE, TRUE),
    KV_BAD (gtk_plot3d_minor_grids_set_visible, GtkPlot3D, TRUE, TRUE, TRUE),
    KV_BAD (gtk_plot3d_major_grids_visible, GtkPlot3D, nullptr, nullptr, nullptr),
    KV_BAD (gtk_plot3d_minor_grids_visible, GtkPlot3D, nullptr, nullptr, nullptr),
    KV_BAD (gtk_plot3d_major_zgrid_set_attributes, GtkPlot3D, GTK_PLOT_LINE_SOLID, 1, &c),
    KV_BAD (gtk_plot3d_minor_zgrid_set_attributes, GtkPlot3D, GTK_PLOT_LINE_SOLID, 1, &c),
    KV_BAD (gtk_plot3d_major_zgrid_get_attributes, GtkPlot3D, nullptr, nullptr, nullptr),
    KV_BAD (gtk_plot3d_minor_zgrid_get_attributes, GtkPlot3D, nullptr, nullptr, nullptr),
  });
}

} // namespace
