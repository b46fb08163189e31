// Dataset drawing, checked through a recording paint context, pixels and Ghostscript.
#include <korvane/korvane.h>

#include "kvtest.h"
#include "recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using kvtest::calls_of;
using kvtest::PcCall;
using Points = std::vector<GtkPlotPCPoint>;

// A 400 x 400 plot whose area covers it, ranges [0, 10] both ways: (x, y) is at pixel
// (40 x, 400 - 40 y). Its painter is swapped for a recorder.
class DataDraw : public kvtest::RecordingPlotTest {
protected:
  void SetUp () override
  {
    host (gtk_plot_new, 400, 400);
    // A relative position of 0, 0 and size of 1, 1 makes the plot area fill the widget, which
    // gives 400 / 10 = 40 pixels per unit.
    gtk_plot_move_resize (plot, 0, 0, 1, 1);
    gtk_plot_set_range (plot, 0, 10, 0, 10);
    // The pixel numbers in these tests rest on this size, so a different allocation stops the test
    // here.
    ASSERT_EQ (GTK_WIDGET (plot)->allocation.width, 400);
    ASSERT_EQ (GTK_WIDGET (plot)->allocation.height, 400);
  }

  // The vectors come in by reference because the dataset keeps pointers to their storage instead
  // of copying it. They must outlive the paints and must not be resized in between. The caller
  // gets a borrowed pointer.
  GtkPlotData *add (std::vector<double> &x, std::vector<double> &y)
  {
    GtkPlotData *data = GTK_PLOT_DATA (gtk_plot_data_new ());
    gtk_plot_data_set_points (data, x.data (), y.data (), nullptr, nullptr, int (x.size ()));
    gtk_widget_show (GTK_WIDGET (data));
    gtk_plot_add_data (plot, data);
    return data;
  }
  // Clears the record first, so that a later call to of() sees this paint only.
  void paint (GtkPlotData *data)
  {
    kvtest::recorded (rec).clear ();
    gtk_plot_data_paint (data);
  }
  std::vector<PcCall> of (const char *op) { return calls_of (rec, op); }

};

// Pixel y grows downwards, so the data y is flipped: (1, 1) becomes (40, 360).
GtkPlotPCPoint
px (double x, double y)
{
  return {40 * x, 400 - 40 * y};
}

// The size check returns from this helper before a shorter list could be read past its end. It
// does not stop the calling test, which goes on with its next statement.
void
expect_points (const Points &got, const Points &want)
{
  ASSERT_EQ (got.size (), want.size ());
  for (size_t i = 0; i < want.size (); ++i) {
    EXPECT_NEAR (got[i].x, want[i].x, 1e-9) << "vertex " << i;
    EXPECT_NEAR (got[i].y, want[i].y, 1e-9) << "vertex " << i;
  }
}

GdkColor
black ()
{
  GdkColor c;
  gdk_color_black (gdk_colormap_get_system (), &c);
  return c;
}

TEST_F (DataDraw, LastPointsAndTheSegmentThatJoinsThem)
{
  std::vector<double> x{1, 2, 3, 4, 5}, y{1, 2, 1, 2, 1};
  GtkPlotData *data = add (x, y);
  GdkColor c = black ();
  gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_SQUARE, GTK_PLOT_SYMBOL_EMPTY, 6, 1, &c, &c);
  kvtest::recorded (rec).clear ();
  // Asks for the last two of five points. The line starts one point earlier, at (3, 1), so that
  // the new segment joins what was drawn before, while symbols appear only at the two new points.
  gtk_plot_data_draw_points (data, 2);
  auto lines = of ("draw_lines");
  ASSERT_EQ (lines.size (), 1u);
  expect_points (lines[0].points, {px (3, 1), px (4, 2), px (5, 1)});
  auto squares = of ("draw_rectangle");
  ASSERT_EQ (squares.size (), 2u);
  // The square of size 6 is centred on its point, so its left edge is 3 pixels to the left: 160 -
  // 3 = 157 for x = 4.
  EXPECT_DOUBLE_EQ (squares[0].v[0], px (4, 2).x - 3);
  EXPECT_DOUBLE_EQ (squares[1].v[0], px (5, 1).x - 3);
  // Every paint is bracketed.
  EXPECT_EQ (of ("gsave").size (), of ("grestore").size ());
}

TEST_F (DataDraw, SinglePointAndMissingArraysDrawNoLine)
{
  std::vector<double> x{1}, y{1};
  GtkPlotData *data = add (x, y);
  paint (data);
  EXPECT_TRUE (of ("draw_lines").empty ());
  // With filling on and a count of zero there is no outline to close, so no polygon may be drawn.
  gtk_plot_data_set_numpoints (data, 0);
  gtk_plot_data_fill_area (data, TRUE);
  paint (data);
  EXPECT_TRUE (of ("draw_polygon").empty ());
  // Arrays taken away but a count left behind: nothing is read.
  gtk_plot_data_set_points (data, nullptr, nullptr, nullptr, nullptr, 1000);
  // Walks the connectors by number, which relies on their values being consecutive from NONE to
  // MIDDLE_STEP. Each one has its own way of building vertices and has to cope with null arrays.
  for (int c = GTK_PLOT_CONNECT_NONE; c <= GTK_PLOT_CONNECT_MIDDLE_STEP; ++c) {
    gtk_plot_data_set_connector (data, GtkPlotConnector (c));
    paint (data);
    EXPECT_TRUE (of ("draw_lines").empty ());
    EXPECT_TRUE (of ("draw_polygon").empty ());
  }
}

TEST_F (DataDraw, StepConnectors)
{
  std::vector<double> x{0, 1, 2}, y{0, 1, 0};
  GtkPlotData *data = add (x, y);
  GtkPlotPCPoint p0 = px (0, 0), p1 = px (1, 1), p2 = px (2, 0);
  // HV goes across at the old y and then up or down at the new x; VH does the reverse. The middle
  // step changes y halfway between two points: 20 lies between pixels 0 and 40, and 60 between 40
  // and 80.
  struct Case {
    GtkPlotConnector connector;
    Points want;
  } cases[] = {
      {GTK_PLOT_CONNECT_HV_STEP, {p0, {p1.x, p0.y}, p1, {p2.x, p1.y}, p2}},
      {GTK_PLOT_CONNECT_VH_STEP, {p0, {p0.x, p1.y}, p1, {p1.x, p2.y}, p2}},
      {GTK_PLOT_CONNECT_MIDDLE_STEP, {p0, {20, p0.y}, {20, p1.y}, {60, p1.y}, {60, p2.y}, p2}},
      {GTK_PLOT_CONNECT_STRAIGHT, {p0, p1, p2}},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE (k.connector);
    gtk_plot_data_set_connector (data, k.connector);
    paint (data);
    auto lines = of ("draw_lines");
    ASSERT_EQ (lines.size (), 1u);
    expect_points (lines[0].points, k.want);
  }
  // NONE is checked apart from the table because it must produce no draw_lines call at all, not an
  // empty one.
  gtk_plot_data_set_connector (data, GTK_PLOT_CONNECT_NONE);
  paint (data);
  EXPECT_TRUE (of ("draw_lines").empty ());
}

TEST_F (DataDraw, SplineSamplesTheCurve)
{
  std::vector<double> x{0, 1, 2}, y{0, 1, 0};
  GtkPlotData *data = add (x, y);
  gtk_plot_data_set_connector (data, GTK_PLOT_CONNECT_SPLINE);
  paint (data);
  auto lines = of ("draw_lines");
  ASSERT_EQ (lines.size (), 1u);
  const Points &v = lines[0].points;
  // Columns 0 to 80 every half pixel: 161 samples.
  ASSERT_EQ (v.size (), 161u);
  // Column 20 is x = 0.5, where the spline is 0.6875.
  EXPECT_NEAR (v[40].x, 20, 1e-9);
  // A natural spline through (0, 0), (1, 1) and (2, 0) has second derivative 0 at the ends and -3
  // in the middle. At x = 0.5 that adds 3 / 16 to the straight-line value 0.5, giving 0.6875, or
  // pixel 372.5.
  EXPECT_NEAR (v[40].y, 400 - 40 * 0.6875, 1e-9);
  // Sample 41 stands at 20.5, which is truncated to column 20, the same column as sample 40.
  EXPECT_NEAR (v[41].x, 20, 1e-9); // the half-pixel step samples each column twice
  EXPECT_NEAR (v[160].y, 400, 1e-9);

  // Repeated x: straight segments instead.
  std::vector<double> rx{0, 1, 1, 2}, ry{0, 1, 2, 0};
  // A spline divides by the distance between neighbouring x values, which is zero between the
  // second and third points here.
  gtk_plot_data_set_points (data, rx.data (), ry.data (), nullptr, nullptr, 4);
  paint (data);
  lines = of ("draw_lines");
  ASSERT_EQ (lines.size (), 1u);
  expect_points (lines[0].points, {px (0, 0), px (1, 1), px (1, 2), px (2, 0)});
  // A step that cannot advance is refused.
  data->x_step = 0;
  // The distinct x values are put back so that the zero step is the only reason left for drawing
  // nothing.
  gtk_plot_data_set_points (data, x.data (), y.data (), nullptr, nullptr, 3);
  paint (data);
  EXPECT_TRUE (of ("draw_lines").empty ());
}

TEST_F (DataDraw, FillClosesAlongZero)
{
  std::vector<double> x{1, 2, 3}, y{2, 3, 2};
  GtkPlotData *data = add (x, y);
  gtk_plot_data_fill_area (data, TRUE);
  paint (data);
  // With filling on, the points go out as one polygon in place of the polyline.
  EXPECT_TRUE (of ("draw_lines").empty ());
  auto polygons = of ("draw_polygon");
  ASSERT_EQ (polygons.size (), 1u);
  EXPECT_TRUE (polygons[0].filled);
  // After the last point the outline drops to y = 0 at x = 3, runs back to x = 1 and closes from
  // there up to the first point.
  expect_points (polygons[0].points, {px (1, 2), px (2, 3), px (3, 2), px (3, 0), px (1, 0)});
}

// Returns the plain square root and flags negative x as an error. The flag is written on both
// paths, so a caller never sees a stale one; the 0 returned with an error is only a filler.
double
minus_sqrt (GtkPlot *, GtkPlotData *, double x, gboolean *error)
{
  *error = x < 0;
  return x < 0 ? 0 : std::sqrt (x);
}

TEST_F (DataDraw, FunctionErrorsSplitRuns)
{
  // The x range of 2 units over 400 pixels puts x = 0 at pixel 200. The y range of 2 gives 200
  // pixels per unit, so the curve ends at (400, 200), where x and its root are both 1.
  gtk_plot_set_range (plot, -1, 1, 0, 2);
  GtkPlotData *f = GTK_PLOT_DATA (gtk_plot_data_new_function (minus_sqrt));
  gtk_widget_show (GTK_WIDGET (f));
  gtk_plot_add_data (plot, f);
  paint (f);
  auto lines = of ("draw_lines");
  // The samples left of zero fail and are dropped, which leaves a single run and therefore a
  // single polyline.
  ASSERT_EQ (lines.size (), 1u);
  for (const GtkPlotPCPoint &p : lines[0].points)
    EXPECT_GE (p.x, 200 - 1e-9); // x >= 0 lies right of the middle
  EXPECT_NEAR (lines[0].points.back ().x, 400, 1e-9);
  EXPECT_NEAR (lines[0].points.back ().y, 400 - 200 * 1.0, 1e-9);
  // Many samples, not one: the pixel column is truncated, never the data x.
  EXPECT_GT (lines[0].points.size (), 300u);
  // Painting a function must leave no sampled arrays or point count behind in the dataset.
  EXPECT_EQ (f->x, nullptr);
  EXPECT_EQ (f->num_points, 0);
}

TEST_F (DataDraw, ClippingAndImpulses)
{
  // The second point has y = 20, twice the top of the range, so it maps to pixel y = -400, above
  // the widget.
  std::vector<double> x{2, 4}, y{5, 20};
  GtkPlotData *data = add (x, y);
  GdkColor c = black ();
  gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_CIRCLE, GTK_PLOT_SYMBOL_EMPTY, 6, 1, &c, &c);
  paint (data);
  EXPECT_EQ (of ("draw_circle").size (), 2u); // out of range is drawn unless clipped
  EXPECT_TRUE (of ("clip").empty ());

  // With clipping on, the symbol outside the range is skipped, and the drawing is bracketed by
  // setting the clip rectangle and removing it again.
  gtk_plot_clip_data (plot, TRUE);
  paint (data);
  EXPECT_EQ (of ("draw_circle").size (), 1u);
  auto clips = of ("clip");
  ASSERT_EQ (clips.size (), 2u);
  EXPECT_EQ (clips[0].v, (std::vector<double>{0, 0, 400, 400}));
  EXPECT_TRUE (clips[1].clip_none);

  gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_IMPULSE, GTK_PLOT_SYMBOL_EMPTY, 6, 1, &c, &c);
  gtk_plot_data_set_connector (data, GTK_PLOT_CONNECT_NONE);
  paint (data);
  auto impulses = of ("draw_line");
  ASSERT_EQ (impulses.size (), 2u); // an impulse is drawn even when clipped
  // The impulse runs from the point at (80, 200) down to y = 0 at pixel 400.
  EXPECT_EQ (impulses[0].v, (std::vector<double>{80, 200, 80, 400}));
}

TEST_F (DataDraw, SymbolSizeFollowsMagnification)
{
  std::vector<double> x{5}, y{5};
  GtkPlotData *data = add (x, y);
  GdkColor c = black ();
  gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_SQUARE, GTK_PLOT_SYMBOL_OPAQUE, 6, 1, &c, &c);
  gtk_plot_set_magnification (plot, 2.0);
  paint (data);
  auto squares = of ("draw_rectangle");
  ASSERT_EQ (squares.size (), 2u); // opaque background, then the outline
  EXPECT_TRUE (squares[0].filled);
  EXPECT_FALSE (squares[1].filled);
  // Magnification 2 turns size 6 into 12, and the square stays centred on (200, 200), so it starts
  // at 194.
  EXPECT_EQ (squares[1].v, (std::vector<double>{194, 194, 12, 12}));

  // Star: the plus and two diagonals.
  gtk_plot_set_magnification (plot, 1.0);
  gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_STAR, GTK_PLOT_SYMBOL_EMPTY, 8, 1, &c, &c);
  paint (data);
  auto lines = of ("draw_line");
  ASSERT_EQ (lines.size (), 4u);
  // A star of size 8 has arms of 4 pixels. A diagonal arm of that length reaches 4 / sqrt (2),
  // about 2.83 pixels, along each axis, which is what this expression gives.
  double d = 8 * std::sqrt (2.0) / 4;
  EXPECT_EQ (lines[0].v, (std::vector<double>{196, 200, 204, 200}));
  EXPECT_NEAR (lines[2].v[0], 200 - d, 1e-12);
}

TEST_F (DataDraw, ErrorBarEnds)
{
  std::vector<double> x{5}, y{5}, dx{1}, dy{2};
  GtkPlotData *data = add (x, y);
  gtk_plot_data_set_dx (data, dx.data ());
  gtk_plot_data_set_dy (data, dy.data ());
  gtk_plot_data_show_xerrbars (data);
  gtk_plot_data_show_yerrbars (data);
  // An error of 1 in x is 40 pixels each way, so that bar spans 160 to 240. An error of 2 in y is
  // 80 pixels each way and spans 280 to 120.
  paint (data);
  auto bars = of ("draw_lines");
  ASSERT_EQ (bars.size (), 2u);
  // Caps of 8 pixels: 4 each way.
  expect_points (bars[0].points, {{160, 196}, {160, 204}, {160, 200}, {240, 200}, {240, 196}, {240, 204}});
  expect_points (bars[1].points, {{196, 280}, {204, 280}, {200, 280}, {200, 120}, {196, 120}, {204, 120}});
}

// NaN and infinite values are missing data: the line breaks there and they get no symbol,
// error bar, drop line or label; nothing non-finite reaches the painter.
TEST_F (DataDraw, MissingValuesBreakTheLineAndDrawNoMarks)
{
  const double nan = std::nan (""), inf = INFINITY;
  // Points 0, 2 and 3 are complete; point 1 has no y, point 4 an infinite y and point 5 no x.
  // Point 3 is good except for its error, so it keeps its symbol, label and drop line but gets no
  // error bar.
  std::vector<double> x{1, 2, 3, 4, 5, nan}, y{1, nan, 1, 2, inf, 3}, dy{1, 1, 1, nan, 1, 1};
  gchar l[] = "p";
  gchar *labels[] = {l, l, l, l, l, l};
  GtkPlotData *data = add (x, y);
  GdkColor c = black ();
  gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_SQUARE, GTK_PLOT_SYMBOL_EMPTY, 6, 1, &c, &c);
  gtk_plot_data_set_dy (data, dy.data ());
  gtk_plot_data_show_yerrbars (data);
  // The drop lines are off by default, since x_line starts with style NONE; a solid style turns
  // them on.
  gtk_plot_data_set_x_attributes (data, GTK_PLOT_LINE_SOLID, 1, &c);
  gtk_plot_data_set_labels (data, labels);
  gtk_plot_data_show_labels (data, TRUE);
  // The three connectors build their vertices in different ways, so the break at a missing value
  // is checked for each of them.
  for (int connector : {GTK_PLOT_CONNECT_STRAIGHT, GTK_PLOT_CONNECT_SPLINE, GTK_PLOT_CONNECT_HV_STEP}) {
    SCOPED_TRACE (connector);
    gtk_plot_data_set_connector (data, GtkPlotConnector (connector));
    paint (data);
    for (const PcCall &call : kvtest::recorded (rec)) {
      for (double v : call.v)
        EXPECT_TRUE (std::isfinite (v)) << call.op;
      for (const GtkPlotPCPoint &p : call.points)
        EXPECT_TRUE (std::isfinite (p.x) && std::isfinite (p.y)) << call.op;
    }
    EXPECT_EQ (of ("draw_rectangle").size (), 3u) << "points 0, 2 and 3";
    EXPECT_EQ (of ("draw_string").size (), 3u);
    EXPECT_EQ (of ("draw_line").size (), 3u) << "one drop line each";
    // Two error bars (points 0 and 2); the line only between points 2 and 3.
    auto lines = of ("draw_lines");
    // This stops the test before lines[0] is read from an empty list; the line below then pins the
    // exact count. The connecting line is recorded ahead of the error bars, so it is at index 0.
    ASSERT_GE (lines.size (), 3u);
    EXPECT_EQ (lines.size (), 3u);
    // Point 0 stands alone, as its neighbour is missing, so the only segment joins points 2 and 3.
    // The other connectors place extra vertices between the two and are checked by count only.
    if (connector == GTK_PLOT_CONNECT_STRAIGHT)
      expect_points (lines[0].points, {px (3, 1), px (4, 2)});
  }
}

TEST_F (DataDraw, LabelsSitAboveTheirPoints)
{
  std::vector<double> x{2, 5}, y{2, 5};
  gchar a[] = "first", empty[] = "";
  // The second label is an empty string, which must not reach the painter as a draw_string call.
  gchar *labels[] = {a, empty};
  GtkPlotData *data = add (x, y);
  gtk_plot_data_set_labels (data, labels);
  gtk_plot_data_show_labels (data, TRUE);
  paint (data);
  auto strings = of ("draw_string");
  ASSERT_EQ (strings.size (), 1u);
  EXPECT_EQ (strings[0].text, "first");
  // Symbol size 6 plus offset 6 above the point; the labels' own angle and font.
  EXPECT_EQ (strings[0].v, (std::vector<double>{80, 320 - 12}));
  EXPECT_EQ (strings[0].angle, 90);
  EXPECT_EQ (strings[0].font, "Helvetica");
  EXPECT_EQ (strings[0].height, 18);
}

TEST_F (DataDraw, PerPointColoursAndSizes)
{
  // The da array picks the colour of a point along the gradient and the a array its size. The
  // values 0.5 in da repeat so that reuse of a colour can be checked.
  std::vector<double> x{1, 2, 3, 4}, y{1, 1, 1, 1}, da{0, 0.5, 1, 0.5}, a{0.1, 0.2, 0.3, 0.4};
  GtkPlotData *data = add (x, y);
  GdkColor c = black ();
  gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_CIRCLE, GTK_PLOT_SYMBOL_FILLED, 6, 1, &c, &c);
  gtk_plot_data_set_connector (data, GTK_PLOT_CONNECT_NONE);
  gtk_plot_data_set_da (data, da.data ());
  gtk_plot_data_set_a (data, a.data ());
  paint (data);
  auto circles = of ("draw_circle");
  // Circles come in pairs, fill then outline, so point i has its outline at index 2i + 1.
  ASSERT_EQ (circles.size (), 8u); // fill and outline per point
  EXPECT_EQ (circles[1].v[2], 4);   // |pixel of 1.1 - pixel of 1| = 4, truncated
  // For the last point a is 0.4, and 0.4 * 40 = 16 pixels.
  EXPECT_EQ (circles[7].v[2], 16);
  std::vector<GdkColor> colours;
  // The first eight colour changes also come in pairs, fill then border, so the fills stand at the
  // even indices 0, 2, 4 and 6.
  for (const PcCall &k : of ("set_color"))
    colours.push_back (k.color);
  ASSERT_GE (colours.size (), 8u);
  EXPECT_EQ (colours[0].blue, 65535);  // da 0: blue fill
  EXPECT_EQ (colours[2].green, 65535); // da 0.5: green
  EXPECT_EQ (colours[4].red, 65535);   // da 1: red
  // Points 1 and 3 share da 0.5, so their fills must carry the same allocated pixel value.
  EXPECT_EQ (colours[2].pixel, colours[6].pixel); // one allocation per colour
  // The symbol's own look is back after the paint.
  EXPECT_EQ (data->symbol.size, 6);
  EXPECT_EQ (data->symbol.color.red, c.red);
}

TEST_F (DataDraw, LegendSizesFromTheFont)
{
  std::vector<double> x{1}, y{1};
  GtkPlotData *data = add (x, y);
  gtk_plot_data_set_legend (data, "Sine");
  gint tw, th, ta, td;
  // Measured with the angle, font and height that the legend itself uses, so the expected sizes
  // follow whatever fonts the display has.
  gtk_plot_text_get_size ("Sine", plot->legends_attr.angle, plot->legends_attr.font,
                          plot->legends_attr.height, &tw, &th, &ta, &td);
  ASSERT_GT (tw, 0);
  gint w = 0, h = 0;
  // Called through the class slot, the way a derived dataset class would override it.
  GTK_PLOT_DATA_CLASS (GTK_OBJECT_GET_CLASS (data))->get_legend_size (data, &w, &h);
  EXPECT_EQ (w, 30 + 12 + tw);
  EXPECT_EQ (h, std::max (ta + td, 6 + 2));
  gtk_plot_data_gradient_set_visible (data, TRUE);
  GTK_PLOT_DATA_CLASS (GTK_OBJECT_GET_CLASS (data))->get_legend_size (data, &w, &h);
  // The visible gradient adds twelve text lines below the height of the ordinary legend entry.
  EXPECT_EQ (h, std::max (ta + td, 8) + (ta + td) * 12);

  // The gradient legend: a colour bar row per pixel, then 11 level labels top down.
  kvtest::recorded (rec).clear ();
  GTK_PLOT_DATA_CLASS (GTK_OBJECT_GET_CLASS (data))->draw_legend (data, 10, 10);
  auto strings = of ("draw_string");
  // Twelve strings are the title and the 11 levels from 1.000 down to 0.000; the three decimals
  // come from the default legend precision.
  ASSERT_EQ (strings.size (), 12u);
  EXPECT_EQ (strings[0].text, "Sine");
  EXPECT_EQ (strings[1].text, "1.000");
  EXPECT_EQ (strings[11].text, "0.000");
  int lh = ta + td;
  // Neighbouring level labels are one text line, ascent plus descent, apart.
  EXPECT_EQ (strings[2].v[1] - strings[1].v[1], lh);
}

void
expect_rgb (const GdkColor &c, int r, int g, int b)
{
  EXPECT_EQ (c.red, r);
  EXPECT_EQ (c.green, g);
  EXPECT_EQ (c.blue, b);
}

TEST_F (DataDraw, GradientTable)
{
  GtkPlotData *data = GTK_PLOT_DATA (g_object_ref_sink (gtk_plot_data_new ()));
  ASSERT_NE (data->gradient.major_values, nullptr);
  EXPECT_EQ (data->gradient.nmajorticks, 10);
  // Ten major intervals have eleven bounds, so the table is read up to and including index 10.
  for (int i = 0; i <= 10; ++i)
    EXPECT_NEAR (data->gradient.major_values[i], i / 10.0, 1e-12);
  GdkColor c;
  gtk_plot_data_get_gradient_level (data, 0.0, &c);
  // The default mask sweeps the hue from blue at the minimum to red at the maximum, which passes
  // through pure green halfway.
  expect_rgb (c, 0, 0, 65535);
  gtk_plot_data_get_gradient_level (data, 0.5, &c);
  expect_rgb (c, 0, 65535, 0);
  gtk_plot_data_get_gradient_level (data, 1.0, &c);
  expect_rgb (c, 65535, 0, 0);
  // With the mask cleared the hue no longer sweeps: level 0.7 comes out almost pure red instead of
  // a colour between green and red.
  gtk_plot_data_set_gradient_mask (data, 0);
  gtk_plot_data_get_gradient_level (data, 0.7, &c);
  expect_rgb (c, 65535, 1092, 0);

  // Equal bounds give a range of zero width, where scaling the level would compute (3 - 3) / (3 -
  // 3), which is not a number.
  gtk_plot_data_set_gradient (data, 3, 3, 4);
  gtk_plot_data_get_gradient_level (data, 3, &c);
  EXPECT_EQ (c.red, 65535); // one colour, no NaN
  {
    kvtest::LogCapture log;
    // Zero levels are refused with one critical, and so is a huge count.
    gtk_plot_data_set_gradient (data, 0, 1, 0);
    EXPECT_EQ (log.criticals (), 1);
    // Billions of levels would exhaust memory (and overflowed the count before that).
    gtk_plot_data_set_gradient (data, 0, 1, G_MAXINT);
    EXPECT_EQ (log.criticals (), 2);
  }
  gdouble lo, hi;
  gint n;
  // The refused calls must leave the last accepted gradient as it was, with 4 levels starting at
  // 3.
  gtk_plot_data_get_gradient (data, &lo, &hi, &n);
  EXPECT_EQ (n, 4);
  EXPECT_EQ (lo, 3);
  gtk_widget_destroy (GTK_WIDGET (data));
  g_object_unref (data);
}

// Works on a dataset that was never added to a plot: the defaults and the accessors must not need
// one.
TEST (DataModel, DefaultsAndAccessors)
{
  GtkPlotData *data = GTK_PLOT_DATA (g_object_ref_sink (gtk_plot_data_new ()));
  EXPECT_FALSE (data->is_function);
  EXPECT_TRUE (data->show_legend);
  EXPECT_EQ (data->symbol.size, 6);
  EXPECT_EQ (data->line.line_style, GTK_PLOT_LINE_SOLID);
  EXPECT_EQ (data->line_connector, GTK_PLOT_CONNECT_STRAIGHT);
  EXPECT_EQ (data->x_line.line_style, GTK_PLOT_LINE_NONE);
  EXPECT_EQ (data->xerrbar_caps, 8);
  EXPECT_EQ (data->labels_offset, 6);
  EXPECT_EQ (data->labels_attr.height, 18);
  EXPECT_EQ (data->labels_attr.angle, 90);
  EXPECT_DOUBLE_EQ (data->x_step, 0.5);
  EXPECT_EQ (data->color_min.blue, 65535);
  EXPECT_EQ (data->color_max.red, 65535);
  EXPECT_EQ (data->gradient_mask, GTK_PLOT_GRADIENT_H);
  EXPECT_EQ (data->legend_precision, 3);

  double x[3] = {1, 2, 3}, y[3] = {4, 5, 6};
  gtk_plot_data_set_points (data, x, y, nullptr, nullptr, 3);
  gint n = 0;
  // The getter returns the very pointer that was set, so the dataset does not copy the array and
  // the caller has to keep it alive.
  EXPECT_EQ (gtk_plot_data_get_x (data, &n), x);
  EXPECT_EQ (n, 3);
  gtk_plot_data_set_z (data, x);
  EXPECT_EQ (gtk_plot_data_get_z (data, &n), x);
  gtk_plot_data_set_numpoints (data, 2);
  EXPECT_EQ (gtk_plot_data_get_numpoints (data), 2);

  gtk_plot_data_set_legend (data, "one");
  // A null legend is ignored and the old text stays, whereas a null name further down clears the
  // name.
  gtk_plot_data_set_legend (data, nullptr);
  EXPECT_STREQ (data->legend, "one");
  gtk_plot_data_set_name (data, "n");
  gtk_plot_data_set_name (data, nullptr);
  EXPECT_EQ (data->name, nullptr);

  // Starts as TRUE so that the FALSE below can only have been written by the getter.
  gboolean shown = TRUE;
  gtk_plot_data_show_labels (data, FALSE);
  EXPECT_EQ (gtk_plot_data_get_labels (data, &shown), nullptr);
  EXPECT_FALSE (shown);

  GdkColor red{0, 65535, 0, 0}, green{0, 0, 65535, 0};
  gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_DIAMOND, GTK_PLOT_SYMBOL_FILLED, 9, 2.5, &red, &green);
  GtkPlotSymbolType type;
  GtkPlotSymbolStyle style;
  gint size;
  gfloat width;
  GdkColor fill, border;
  gtk_plot_data_get_symbol (data, &type, &style, &size, &width, &fill, &border);
  EXPECT_EQ (type, GTK_PLOT_SYMBOL_DIAMOND);
  EXPECT_EQ (style, GTK_PLOT_SYMBOL_FILLED);
  EXPECT_EQ (size, 9);
  EXPECT_FLOAT_EQ (width, 2.5f);
  EXPECT_EQ (fill.red, 65535);
  EXPECT_EQ (border.green, 65535);

  // One of the two colours may be null; the other is still stored.
  gtk_plot_data_labels_set_attributes (data, "Times-Roman", 10, 0, &red, nullptr);
  EXPECT_STREQ (data->labels_attr.font, "Times-Roman");
  EXPECT_EQ (data->labels_attr.fg.red, 65535);
  gtk_plot_data_set_gradient_colors (data, &red, &green);
  GdkColor lo, hi;
  gtk_plot_data_get_gradient_colors (data, &lo, &hi);
  EXPECT_EQ (lo.red, 65535);
  EXPECT_EQ (hi.green, 65535);

  // Only the address matters: the link is an opaque pointer handed back unchanged, so the int
  // needs no value.
  int link;
  gtk_plot_data_set_link (data, &link);
  EXPECT_EQ (gtk_plot_data_get_link (data), &link);
  gtk_plot_data_remove_link (data);
  EXPECT_EQ (gtk_plot_data_get_link (data), nullptr);

  gtk_widget_destroy (GTK_WIDGET (data));
  gtk_widget_destroy (GTK_WIDGET (data)); // destroy may run twice
  g_object_unref (data);
}

// Well-formed values for the remaining parameters of the calls below, so that the object argument
// is the one at fault.
double v[1];
gint n;
GdkColor c;

// An entry names the function, the type its first argument must have and the arguments that
// follow. A function with the same kind of type check can be covered by adding one entry with
// otherwise valid arguments.
TEST (DataModel, BadArguments)
{
  kvtest::check_bad_calls ({
      KV_BAD (gtk_plot_data_construct_function, GtkPlotData, minus_sqrt),
      KV_BAD (gtk_plot_data_paint, GtkPlotData),
      KV_BAD (gtk_plot_data_draw_points, GtkPlotData, 1),
      KV_BAD (gtk_plot_data_draw_symbol, GtkPlotData, 1.0, 1.0),
      KV_BAD (gtk_plot_data_set_points, GtkPlotData, v, v, v, v, 1),
      KV_BAD (gtk_plot_data_get_points, GtkPlotData, nullptr, nullptr, nullptr, nullptr, &n),
      KV_BAD (gtk_plot_data_set_x, GtkPlotData, v),
      KV_BAD (gtk_plot_data_set_y, GtkPlotData, v),
      KV_BAD (gtk_plot_data_set_z, GtkPlotData, v),
      KV_BAD (gtk_plot_data_set_a, GtkPlotData, v),
      KV_BAD (gtk_plot_data_set_dx, GtkPlotData, v),
      KV_BAD (gtk_plot_data_set_dy, GtkPlotData, v),
      KV_BAD (gtk_plot_data_set_dz, GtkPlotData, v),
      KV_BAD (gtk_plot_data_set_da, GtkPlotData, v),
      KV_BAD (gtk_plot_data_set_labels, GtkPlotData, nullptr),
      KV_BAD (gtk_plot_data_get_x, GtkPlotData, &n),
      KV_BAD (gtk_plot_data_get_y, GtkPlotData, &n),
      KV_BAD (gtk_plot_data_get_z, GtkPlotData, &n),
      KV_BAD (gtk_plot_data_get_a, GtkPlotData, &n),
      KV_BAD (gtk_plot_data_get_dx, GtkPlotData, &n),
      KV_BAD (gtk_plot_data_get_dy, GtkPlotData, &n),
      KV_BAD (gtk_plot_data_get_dz, GtkPlotData, &n),
      KV_BAD (gtk_plot_data_get_da, GtkPlotData, &n),
      KV_BAD (gtk_plot_data_get_labels, GtkPlotData, nullptr),
      KV_BAD (gtk_plot_data_show_labels, GtkPlotData, TRUE),
      KV_BAD (gtk_plot_data_labels_set_attributes, GtkPlotData, "Times-Roman", 10, 0, &c, &c),
      KV_BAD (gtk_plot_data_set_numpoints, GtkPlotData, 1),
      KV_BAD (gtk_plot_data_get_numpoints, GtkPlotData),
      KV_BAD (gtk_plot_data_set_symbol, GtkPlotData, GTK_PLOT_SYMBOL_SQUARE, GTK_PLOT_SYMBOL_EMPTY, 6, 1.0f, &c, &c),
      KV_BAD (gtk_plot_data_get_symbol, GtkPlotData, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
      KV_BAD (gtk_plot_data_set_line_attributes, GtkPlotData, GTK_PLOT_LINE_SOLID, 1.0f, &c),
      KV_BAD (gtk_plot_data_get_line_attributes, GtkPlotData, nullptr, nullptr, nullptr),
      KV_BAD (gtk_plot_data_set_connector, GtkPlotData, GTK_PLOT_CONNECT_SPLINE),
      KV_BAD (gtk_plot_data_get_connector, GtkPlotData),
      KV_BAD (gtk_plot_data_set_x_attributes, GtkPlotData, GTK_PLOT_LINE_SOLID, 1.0f, &c),
      KV_BAD (gtk_plot_data_set_y_attributes, GtkPlotData, GTK_PLOT_LINE_SOLID, 1.0f, &c),
      KV_BAD (gtk_plot_data_set_z_attributes, GtkPlotData, GTK_PLOT_LINE_SOLID, 1.0f, &c),
      KV_BAD (gtk_plot_data_show_xerrbars, GtkPlotData),
      KV_BAD (gtk_plot_data_show_yerrbars, GtkPlotData),
      KV_BAD (gtk_plot_data_show_zerrbars, GtkPlotData),
      KV_BAD (gtk_plot_data_hide_xerrbars, GtkPlotData),
      KV_BAD (gtk_plot_data_hide_yerrbars, GtkPlotData),
      KV_BAD (gtk_plot_data_hide_zerrbars, GtkPlotData),
      KV_BAD (gtk_plot_data_fill_area, GtkPlotData, TRUE),
      KV_BAD (gtk_plot_data_area_is_filled, GtkPlotData),
      KV_BAD (gtk_plot_data_show_legend, GtkPlotData),
      KV_BAD (gtk_plot_data_hide_legend, GtkPlotData),
      KV_BAD (gtk_plot_data_set_legend, GtkPlotData, "x"),
      KV_BAD (gtk_plot_data_set_legend_precision, GtkPlotData, 2),
      KV_BAD (gtk_plot_data_get_legend_precision, GtkPlotData),
      KV_BAD (gtk_plot_data_set_name, GtkPlotData, "x"),
      KV_BAD (gtk_plot_data_set_link, GtkPlotData, nullptr),
      KV_BAD (gtk_plot_data_get_link, GtkPlotData),
      KV_BAD (gtk_plot_data_remove_link, GtkPlotData),
      KV_BAD (gtk_plot_data_set_gradient_mask, GtkPlotData, 1),
      KV_BAD (gtk_plot_data_get_gradient_mask, GtkPlotData),
      KV_BAD (gtk_plot_data_gradient_set_visible, GtkPlotData, TRUE),
      KV_BAD (gtk_plot_data_gradient_visible, GtkPlotData),
      KV_BAD (gtk_plot_data_set_gradient_colors, GtkPlotData, &c, &c),
      KV_BAD (gtk_plot_data_get_gradient_colors, GtkPlotData, &c, &c),
      KV_BAD (gtk_plot_data_set_gradient, GtkPlotData, 0.0, 1.0, 10),
      KV_BAD (gtk_plot_data_get_gradient, GtkPlotData, nullptr, nullptr, nullptr),
      KV_BAD (gtk_plot_data_get_gradient_level, GtkPlotData, 0.5, &c),
      KV_BAD (gtk_plot_polar_construct, GtkPlotPolar, nullptr),
      KV_BAD (gtk_plot_polar_construct_with_size, GtkPlotPolar, nullptr, 0.5, 0.5),
      KV_BAD (gtk_plot_polar_rotate, GtkPlotPolar, 90.0),
  });
}

// Covers the two stages before drawing is possible: no plot at all, then a plot that has no window
// yet.
TEST (DataModel, DrawingWithoutARealizedPlotIsRefused)
{
  GtkPlotData *data = GTK_PLOT_DATA (g_object_ref_sink (gtk_plot_data_new ()));
  {
    kvtest::LogCapture log;
    gtk_plot_data_draw_points (data, 1);
    // The log holds the text of the failed condition, so rewording that check in the library makes
    // this fail.
    EXPECT_TRUE (log.contains ("data->plot != NULL"));
  }
  GtkWidget *plot = gtk_plot_new (nullptr);
  g_object_ref_sink (plot);
  gtk_plot_add_data (GTK_PLOT (plot), data);
  {
    kvtest::LogCapture log;
    gtk_plot_data_draw_symbol (data, 1, 1);
    EXPECT_TRUE (log.contains ("GTK_WIDGET_REALIZED(data->plot)"));
  }
  gtk_widget_destroy (plot);
  g_object_unref (plot);
  gtk_widget_destroy (GTK_WIDGET (data));
  g_object_unref (data);
}

} // namespace

namespace {

// Looks the dataset up by address in the plot's own list, independently of what data->plot says.
bool
lists (GtkWidget *plot, GtkPlotData *data)
{
  return g_list_find (GTK_PLOT (plot)->data_sets, data) != nullptr;
}

} // namespace

// A dataset is in one plot at a time, never points at a plot that is gone, and leaves
// its plot when it is destroyed.
TEST (DataModel, DatasetBelongsToOneLivePlot)
{
  GtkPlotData *data = GTK_PLOT_DATA (g_object_ref_sink (gtk_plot_data_new ()));
  GtkWidget *a = GTK_WIDGET (g_object_ref_sink (gtk_plot_new (nullptr)));
  GtkWidget *b = GTK_WIDGET (g_object_ref_sink (gtk_plot_new (nullptr)));
  gtk_plot_add_data (GTK_PLOT (a), data);
  // Adding to b takes the dataset out of a. A reference left behind by a would make the count
  // below 3 instead of 2.
  gtk_plot_add_data (GTK_PLOT (b), data);
  EXPECT_FALSE (lists (a, data));
  EXPECT_TRUE (lists (b, data));
  EXPECT_EQ (data->plot, GTK_PLOT (b));
  EXPECT_EQ (G_OBJECT (data)->ref_count, 2u); // ours and b's

  // Destroying the plot must clear the dataset's back pointer; otherwise the draw calls below
  // would follow it into released memory.
  gtk_widget_destroy (b);
  g_object_unref (b);
  EXPECT_EQ (data->plot, nullptr);
  {
    kvtest::LogCapture log;
    gtk_plot_data_draw_points (data, 1);
    gtk_plot_data_draw_symbol (data, 1, 1);
    // Each of the two draw calls fails with one critical instead of drawing.
    EXPECT_EQ (log.criticals (), 2);
  }

  // Destroyed while in a plot: the plot lets it go and no longer scans its points.
  GtkPlotData *gone = GTK_PLOT_DATA (gtk_plot_data_new ());
  // Static because the dataset keeps pointers to the arrays.
  static double x[] = {1, 2}, y[] = {3, 4};
  gtk_plot_data_set_points (gone, x, y, nullptr, nullptr, 2);
  // The new dataset is still floating, so the plot takes over that reference and the g_object_ref
  // below adds the test's own.
  gtk_plot_add_data (GTK_PLOT (a), gone);
  g_object_ref (gone);
  gtk_widget_destroy (GTK_WIDGET (gone));
  EXPECT_FALSE (lists (a, gone));
  EXPECT_EQ (gone->plot, nullptr);
  // Only the test's reference is left, which shows that the plot dropped its own when the dataset
  // was destroyed.
  EXPECT_EQ (G_OBJECT (gone)->ref_count, 1u);
  g_object_unref (gone);

  gtk_widget_destroy (a);
  g_object_unref (a);
  gtk_widget_destroy (GTK_WIDGET (data));
  g_object_unref (data);
}
