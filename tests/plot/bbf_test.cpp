// Bar, box and flux datasets: their records, their checks, and what they draw through a
// recording paint context.
#include <korvane/korvane.h>

#include "kvtest.h"
#include "recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using kvtest::PcCall;
using Points = std::vector<GtkPlotPCPoint>;

// Writes a number into an enumeration field, as a C application may.
template <class E>
void
poke (E *field, int value)
{
  std::memcpy (field, &value, sizeof value);
}

void
expect_points (const Points &got, const Points &want, double tolerance = 1e-9)
{
  ASSERT_EQ (got.size (), want.size ());
  for (size_t i = 0; i < want.size (); ++i) {
    EXPECT_NEAR (got[i].x, want[i].x, tolerance) << "vertex " << i;
    EXPECT_NEAR (got[i].y, want[i].y, tolerance) << "vertex " << i;
  }
}

void
expect_v (const std::vector<double> &got, const std::vector<double> &want)
{
  ASSERT_EQ (got.size (), want.size ());
  for (size_t i = 0; i < want.size (); ++i)
    EXPECT_NEAR (got[i], want[i], 1e-9) << "value " << i;
}

void
expect_rgb (const GdkColor &c, const GdkColor &want)
{
  EXPECT_EQ (c.red, want.red);
  EXPECT_EQ (c.green, want.green);
  EXPECT_EQ (c.blue, want.blue);
}

TEST (MarkModel, DefaultsAndAccessors)
{
  GdkColor black = kvtest::color ("black"), white = kvtest::color ("white");

  GtkPlotBar *bar = GTK_PLOT_BAR (g_object_ref_sink (gtk_plot_bar_new (GTK_ORIENTATION_HORIZONTAL)));
  GtkPlotBox *box = GTK_PLOT_BOX (g_object_ref_sink (gtk_plot_box_new (GTK_ORIENTATION_VERTICAL)));
  GtkPlotFlux *flux = GTK_PLOT_FLUX (g_object_ref_sink (gtk_plot_flux_new ()));
  EXPECT_STREQ (g_type_name (G_OBJECT_TYPE (bar)), "GtkPlotBar");
  EXPECT_STREQ (g_type_name (G_OBJECT_TYPE (box)), "GtkPlotBox");
  EXPECT_STREQ (g_type_name (G_OBJECT_TYPE (flux)), "GtkPlotFlux");
  for (GtkType t : {gtk_plot_bar_get_type (), gtk_plot_box_get_type (), gtk_plot_flux_get_type ()})
    EXPECT_EQ (g_type_parent (t), gtk_plot_data_get_type ());

  // Bars and boxes fill white with a black outline; a flux draws black, symbol none.
  for (GtkPlotData *data : {GTK_PLOT_DATA (bar), GTK_PLOT_DATA (box)}) {
    EXPECT_EQ (data->symbol.symbol_style, GTK_PLOT_SYMBOL_FILLED);
    expect_rgb (data->symbol.color, white);
  }
  EXPECT_EQ (GTK_PLOT_DATA (flux)->symbol.symbol_style, GTK_PLOT_SYMBOL_EMPTY);
  expect_rgb (GTK_PLOT_DATA (flux)->symbol.color, black);
  for (GtkPlotData *data : {GTK_PLOT_DATA (bar), GTK_PLOT_DATA (box), GTK_PLOT_DATA (flux)}) {
    EXPECT_EQ (data->symbol.symbol_type, GTK_PLOT_SYMBOL_NONE);
    EXPECT_EQ (data->line.line_style, GTK_PLOT_LINE_SOLID);
    EXPECT_FLOAT_EQ (data->line.line_width, 1.0f);
    expect_rgb (data->line.color, black);
    EXPECT_EQ (data->line_connector, GTK_PLOT_CONNECT_STRAIGHT);
  }

  // Only the point and the legend entry are their own.
  auto *base = GTK_PLOT_DATA_CLASS (gtk_type_class (gtk_plot_data_get_type ()));
  for (GtkType t : {gtk_plot_bar_get_type (), gtk_plot_box_get_type (), gtk_plot_flux_get_type ()}) {
    auto *klass = GTK_PLOT_DATA_CLASS (gtk_type_class (t));
    EXPECT_NE (klass->draw_symbol, base->draw_symbol);
    EXPECT_NE (klass->draw_legend, base->draw_legend);
    EXPECT_EQ (klass->draw_data, base->draw_data);
    EXPECT_EQ (klass->get_legend_size, base->get_legend_size);
  }

  EXPECT_EQ (bar->orientation, GTK_ORIENTATION_HORIZONTAL);
  EXPECT_EQ (box->orientation, GTK_ORIENTATION_VERTICAL);
  EXPECT_DOUBLE_EQ (gtk_plot_bar_get_width (bar), 0.05);
  gtk_plot_bar_set_width (bar, -1);
  EXPECT_DOUBLE_EQ (gtk_plot_bar_get_width (bar), 0.05);
  gtk_plot_bar_set_width (bar, NAN);
  EXPECT_DOUBLE_EQ (gtk_plot_bar_get_width (bar), 0.05);
  gtk_plot_bar_set_width (bar, 0);
  EXPECT_DOUBLE_EQ (gtk_plot_bar_get_width (bar), 0);
  gtk_plot_bar_construct (bar, GTK_ORIENTATION_VERTICAL);
  EXPECT_EQ (bar->orientation, GTK_ORIENTATION_VERTICAL);
  gtk_plot_box_construct (box, GTK_ORIENTATION_HORIZONTAL);
  EXPECT_EQ (box->orientation, GTK_ORIENTATION_HORIZONTAL);

  gint length = 0, width = 0, style = -1;
  gtk_plot_flux_get_arrow (flux, &length, &width, &style);
  EXPECT_EQ (length, 8);
  EXPECT_EQ (width, 8);
  EXPECT_EQ (style, GTK_PLOT_SYMBOL_FILLED);
  gtk_plot_flux_set_arrow (flux, 12, 5, GTK_PLOT_SYMBOL_EMPTY);
  gtk_plot_flux_get_arrow (flux, &length, &width, &style);
  EXPECT_EQ (length, 12);
  EXPECT_EQ (width, 5);
  EXPECT_EQ (style, GTK_PLOT_SYMBOL_EMPTY);
  // Any other style means "no head" and is kept as given.
  gtk_plot_flux_set_arrow (flux, 12, 5, 9);
  gtk_plot_flux_get_arrow (flux, nullptr, nullptr, &style);
  EXPECT_EQ (style, 9);

  for (GtkObject *o : {GTK_OBJECT (bar), GTK_OBJECT (box), GTK_OBJECT (flux)}) {
    gtk_object_destroy (o);
    gtk_object_destroy (o); // destroy may run twice
    g_object_unref (o);
  }
}

gint n_out;

TEST (MarkModel, BadArguments)
{
  kvtest::check_bad_calls ({
      KV_BAD (gtk_plot_bar_construct, GtkPlotBar, GTK_ORIENTATION_VERTICAL),
      KV_BAD (gtk_plot_bar_set_width, GtkPlotBar, 0.5),
      KV_BAD (gtk_plot_bar_get_width, GtkPlotBar),
      KV_BAD (gtk_plot_box_construct, GtkPlotBox, GTK_ORIENTATION_VERTICAL),
      KV_BAD (gtk_plot_flux_set_arrow, GtkPlotFlux, 8, 8, 1),
      KV_BAD (gtk_plot_flux_get_arrow, GtkPlotFlux, &n_out, &n_out, &n_out),
  });

  // An orientation outside the enumeration is refused: one critical, nothing stored.
  // C callers can pass any number, as these casts do (a call through a pointer of another
  // type would itself be undefined).
  auto bar_new = [] (int v) { return gtk_plot_bar_new (GtkOrientation (v)); };
  auto box_new = [] (int v) { return gtk_plot_box_new (GtkOrientation (v)); };
  auto bar_construct = [] (GtkPlotBar *bar, int v) { gtk_plot_bar_construct (bar, GtkOrientation (v)); };
  auto box_construct = [] (GtkPlotBox *box, int v) { gtk_plot_box_construct (box, GtkOrientation (v)); };
  kvtest::LogCapture log;
  GtkWidget *bar = bar_new (7);
  EXPECT_EQ (log.criticals (), 1);
  EXPECT_TRUE (log.contains ("(gtk_plot_bar_new)"));
  EXPECT_EQ (GTK_PLOT_BAR (bar)->orientation, GTK_ORIENTATION_VERTICAL);
  gtk_plot_bar_construct (GTK_PLOT_BAR (bar), GTK_ORIENTATION_HORIZONTAL);
  bar_construct (GTK_PLOT_BAR (bar), -1);
  EXPECT_EQ (GTK_PLOT_BAR (bar)->orientation, GTK_ORIENTATION_HORIZONTAL);
  GtkWidget *box = box_new (2);
  EXPECT_EQ (GTK_PLOT_BOX (box)->orientation, GTK_ORIENTATION_VERTICAL);
  box_construct (GTK_PLOT_BOX (box), 2);
  EXPECT_EQ (GTK_PLOT_BOX (box)->orientation, GTK_ORIENTATION_VERTICAL);
  EXPECT_EQ (log.criticals (), 4);
  EXPECT_EQ (log.warnings (), 0);
  EXPECT_TRUE (log.contains ("known_orientation (orientation)"));
  for (GtkWidget *w : {bar, box}) {
    g_object_ref_sink (w);
    gtk_widget_destroy (w);
    g_object_unref (w);
  }
}

// A 400 x 400 plot whose area covers it, x in [0, 10], y in [-5, 5]: (x, y) is at pixel
// (40 x, 200 - 40 y). Its painter is swapped for a recorder.
class MarkDraw : public kvtest::RecordingPlotTest {
protected:
  void SetUp () override
  {
    host (gtk_plot_new, 400, 400);
    gtk_plot_move_resize (plot, 0, 0, 1, 1);
    gtk_plot_set_range (plot, 0, 10, -5, 5);
    ASSERT_EQ (GTK_WIDGET (plot)->allocation.width, 400);
  }

  GtkPlotData *add (GtkWidget *widget, std::vector<double> &x, std::vector<double> &y)
  {
    GtkPlotData *data = GTK_PLOT_DATA (widget);
    gtk_plot_data_set_points (data, x.data (), y.data (), nullptr, nullptr, int (x.size ()));
    gtk_plot_data_set_connector (data, GTK_PLOT_CONNECT_NONE);
    gtk_widget_show (widget);
    gtk_plot_add_data (plot, data);
    return data;
  }
  void paint (GtkPlotData *data)
  {
    kvtest::recorded (rec).clear ();
    gtk_plot_data_paint (data);
  }
  std::vector<PcCall> of (const char *op) { return kvtest::calls_of (rec, op); }
  // The operations recorded, set-up calls left out.
  std::vector<std::string> drawing ()
  {
    std::vector<std::string> ops;
    for (const PcCall &c : kvtest::recorded (rec))
      if (c.op != "gsave" && c.op != "grestore")
        ops.push_back (c.op + (c.op.rfind ("draw_", 0) == 0 ? (c.filled ? "+" : "") : ""));
    return ops;
  }
  static GtkPlotPCPoint px (double x, double y) { return {40 * x, 200 - 40 * y}; }
};

TEST_F (MarkDraw, VerticalBarsStandOnTheBase)
{
  std::vector<double> x{2, 6}, y{5, -2};
  GtkPlotData *data = add (gtk_plot_bar_new (GTK_ORIENTATION_VERTICAL), x, y);
  paint (data);
  auto rects = of ("draw_rectangle");
  ASSERT_EQ (rects.size (), 4u); // fill and outline per bar
  // x 1.95 .. 2.05, y 0 .. 5; the negative bar hangs from 0 down to -2.
  expect_v (rects[1].v, {78, 0, 4, 200});
  expect_v (rects[3].v, {238, 200, 4, 80});
  // Each bar is clipped to the plot area, filled in the symbol colour, then outlined in
  // the border's colour and width.
  std::vector<std::string> one_bar = {"clip", "set_lineattr", "set_color", "draw_rectangle+",
                                      "set_color", "draw_rectangle", "clip"};
  std::vector<std::string> both = one_bar;
  both.insert (both.end (), one_bar.begin (), one_bar.end ());
  EXPECT_EQ (drawing (), both);
  auto clips = of ("clip");
  expect_v (clips[0].v, {0, 0, 400, 400});
  EXPECT_TRUE (clips[1].clip_none);
  auto colours = of ("set_color");
  expect_rgb (colours[0].color, kvtest::color ("white"));
  expect_rgb (colours[1].color, kvtest::color ("black"));
  expect_v (of ("set_lineattr")[0].v, {1, GDK_LINE_SOLID, GDK_CAP_NOT_LAST, GDK_JOIN_MITER});

  // With ymin above 0 the bars start at ymin.
  gtk_plot_set_range (plot, 0, 10, 1, 11);
  paint (data);
  rects = of ("draw_rectangle");
  ASSERT_EQ (rects.size (), 4u);
  expect_v (rects[1].v, {78, 240, 4, 160});

  // The inherited straight connector joins the points' pixels, as for any dataset.
  gtk_plot_set_range (plot, 0, 10, -5, 5);
  gtk_plot_data_set_connector (data, GTK_PLOT_CONNECT_STRAIGHT);
  paint (data);
  auto lines = of ("draw_lines");
  ASSERT_EQ (lines.size (), 1u);
  expect_points (lines[0].points, {px (2, 5), px (6, -2)});
}

TEST_F (MarkDraw, HorizontalBarsAndWidths)
{
  // x is the bar's place on the vertical axis, y its length from max (xmin, 0).
  std::vector<double> x{3}, y{7};
  GtkPlotBar *bar = GTK_PLOT_BAR (gtk_plot_bar_new (GTK_ORIENTATION_HORIZONTAL));
  GtkPlotData *data = add (GTK_WIDGET (bar), x, y);
  gtk_plot_bar_set_width (bar, 0.5);
  paint (data);
  auto rects = of ("draw_rectangle");
  ASSERT_EQ (rects.size (), 2u);
  expect_v (rects[1].v, {0, 60, 280, 40});
  gtk_plot_set_range (plot, 2, 12, -5, 5);
  paint (data);
  expect_v (of ("draw_rectangle")[1].v, {0, 60, 200, 40});

  // Width 0: rectangles of no thickness, still drawn.
  gtk_plot_set_range (plot, 0, 10, -5, 5);
  gtk_plot_bar_set_width (bar, 0);
  paint (data);
  expect_v (of ("draw_rectangle")[1].v, {0, 80, 280, 0});
}

TEST_F (MarkDraw, BarStylesAndValuesFarOffTheRange)
{
  std::vector<double> x{5}, y{1e9};
  GtkPlotData *data = add (gtk_plot_bar_new (GTK_ORIENTATION_VERTICAL), x, y);
  GdkColor red = kvtest::color ("red"), blue = kvtest::color ("blue");
  struct Case {
    GtkPlotSymbolStyle style;
    std::vector<std::string> ops;
  } cases[] = {
      {GTK_PLOT_SYMBOL_EMPTY, {"clip", "set_lineattr", "set_color", "draw_rectangle", "clip"}},
      {GTK_PLOT_SYMBOL_FILLED, {"clip", "set_lineattr", "set_color", "draw_rectangle+", "set_color", "draw_rectangle", "clip"}},
      {GTK_PLOT_SYMBOL_OPAQUE, {"clip", "set_color", "draw_rectangle+", "set_lineattr", "set_color", "draw_rectangle", "clip"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.style);
    gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_NONE, c.style, 6, 2.5, &red, &blue);
    paint (data);
    EXPECT_EQ (drawing (), c.ops);
    // A bar to a value far above the range keeps its pixels up to the top of the area
    // (the corners are held just outside the clip, not cut at the painter's limits).
    auto rects = of ("draw_rectangle");
    const PcCall &outline = rects.back ();
    EXPECT_NEAR (outline.v[0], 198, 1e-9);
    EXPECT_NEAR (outline.v[2], 4, 1e-9);
    EXPECT_LT (outline.v[1], 0);
    EXPECT_GT (outline.v[1], -10);
    EXPECT_NEAR (outline.v[1] + outline.v[3], 200, 1e-9);
    expect_rgb (of ("set_color").back ().color, blue);
    EXPECT_EQ (of ("set_lineattr")[0].v[0], 2.5);
  }
  gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_NONE, GTK_PLOT_SYMBOL_OPAQUE, 6, 1, &red, &blue);
  paint (data);
  expect_rgb (of ("set_color")[0].color, plot->background);
}

TEST_F (MarkDraw, BoxesWithAndWithoutWhiskers)
{
  std::vector<double> x{5, 11}, y{1, 1}, z{2, 2}, dz{1, 1};
  GtkPlotData *data = add (gtk_plot_box_new (GTK_ORIENTATION_VERTICAL), x, y);
  gtk_plot_data_set_z (data, z.data ());
  gtk_plot_data_set_dz (data, dz.data ());
  GdkColor c = kvtest::color ("black");
  gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_NONE, GTK_PLOT_SYMBOL_EMPTY, 8, 1, &c, &c);
  // Without the z error bars: the box alone (the point at x = 11 is off the range).
  paint (data);
  EXPECT_EQ (drawing (), (std::vector<std::string>{"set_lineattr", "set_color", "draw_rectangle"}));
  // y 0 .. 2 -> pixels 200 .. 120, 8 pixels across the point's x = 200.
  expect_v (of ("draw_rectangle")[0].v, {196, 120, 8, 80});

  // With them: the whiskers first, reaching dz beyond both ends, unclipped.
  gtk_plot_data_show_zerrbars (data);
  gtk_plot_set_magnification (plot, 2);
  paint (data);
  EXPECT_EQ (drawing (), (std::vector<std::string>{"set_color", "set_lineattr", "draw_lines",
                                                   "set_lineattr", "set_color", "draw_rectangle"}));
  // In the outline's colour, whatever the painter drew before.
  expect_rgb (of ("set_color")[0].color, data->symbol.border.color);
  expect_points (of ("draw_lines")[0].points,
                 {{192, 80}, {208, 80}, {200, 80}, {200, 240}, {192, 240}, {208, 240}});
  expect_v (of ("draw_rectangle")[0].v, {192, 120, 16, 80});

  // Horizontal boxes lie along x; without z and dz arrays they have no length.
  gtk_plot_set_magnification (plot, 1);
  gtk_plot_box_construct (GTK_PLOT_BOX (data), GTK_ORIENTATION_HORIZONTAL);
  paint (data);
  expect_v (of ("draw_rectangle")[0].v, {160, 156, 80, 8});
  gtk_plot_data_set_z (data, nullptr);
  gtk_plot_data_set_dz (data, nullptr);
  paint (data);
  expect_v (of ("draw_rectangle")[0].v, {200, 156, 0, 8});
  expect_points (of ("draw_lines")[0].points,
                 {{200, 156}, {200, 164}, {200, 160}, {200, 160}, {200, 156}, {200, 164}});
}

TEST_F (MarkDraw, FluxArrowsCentredOnTheirPoints)
{
  std::vector<double> x{5, 2}, y{0, 1}, dx{1, 0}, dy{0, 0};
  GtkPlotData *data = add (gtk_plot_flux_new (), x, y);
  gtk_plot_data_set_dx (data, dx.data ());
  gtk_plot_data_set_dy (data, dy.data ());
  GdkColor black = kvtest::color ("black");
  gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_SQUARE, GTK_PLOT_SYMBOL_EMPTY, 4, 1, &black, &black);
  paint (data);
  // (5, 0) + (1, 0): 40 pixels to the right, centred on (200, 200).
  auto lines = of ("draw_line");
  ASSERT_EQ (lines.size (), 1u); // the zero vector of the second point draws no arrow
  expect_v (lines[0].v, {180, 200, 218, 200});
  auto heads = of ("draw_polygon");
  ASSERT_EQ (heads.size (), 1u);
  EXPECT_TRUE (heads[0].filled);
  expect_points (heads[0].points, {{212, 196}, {220, 200}, {212, 204}});
  // The symbol sits on the point, the arrow's middle; the zero vector keeps its symbol.
  auto squares = of ("draw_rectangle");
  ASSERT_EQ (squares.size (), 2u);
  expect_v (squares[0].v, {198, 198, 4, 4});
  expect_v (squares[1].v, {78, 158, 4, 4});

  // Head styles: two open sides, background then outline, or none for other values.
  struct Case {
    int style;
    std::vector<std::string> head;
  } cases[] = {
      {GTK_PLOT_SYMBOL_EMPTY, {"draw_lines"}},
      {GTK_PLOT_SYMBOL_FILLED, {"draw_polygon+"}},
      {GTK_PLOT_SYMBOL_OPAQUE, {"set_color", "draw_polygon+", "set_color", "draw_polygon"}},
      {3, {}},
      {-1, {}},
  };
  gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_NONE, GTK_PLOT_SYMBOL_EMPTY, 4, 1, &black, &black);
  gtk_plot_data_set_numpoints (data, 1);
  for (const Case &c : cases) {
    SCOPED_TRACE (c.style);
    gtk_plot_flux_set_arrow (GTK_PLOT_FLUX (data), 8, 8, c.style);
    paint (data);
    std::vector<std::string> want = {"set_color", "set_lineattr", "draw_line"};
    want.insert (want.end (), c.head.begin (), c.head.end ());
    EXPECT_EQ (drawing (), want);
  }
  // The head scales with the magnification.
  gtk_plot_flux_set_arrow (GTK_PLOT_FLUX (data), 8, 8, GTK_PLOT_SYMBOL_FILLED);
  gtk_plot_set_magnification (plot, 2);
  paint (data);
  expect_points (of ("draw_polygon")[0].points, {{204, 192}, {220, 200}, {204, 208}});
}

TEST_F (MarkDraw, FluxDirectionsAndGradientColours)
{
  // Straight up, straight down, and a vector of less than a pixel.
  std::vector<double> x{5, 5, 5}, y{0, 0, 0}, dx{0, 0, 0.01}, dy{1, -1, 0.01}, da{0, 1, 0.5};
  GtkPlotData *data = add (gtk_plot_flux_new (), x, y);
  gtk_plot_data_set_dx (data, dx.data ());
  gtk_plot_data_set_dy (data, dy.data ());
  gtk_plot_data_set_da (data, da.data ());
  paint (data);
  auto lines = of ("draw_line");
  ASSERT_EQ (lines.size (), 2u);
  expect_v (lines[0].v, {200, 220, 200, 182});
  expect_v (lines[1].v, {200, 180, 200, 218});
  // Each arrow in the level colour of its da value: blue at 0, red at 1.
  auto colours = of ("set_color");
  ASSERT_EQ (colours.size (), 2u);
  EXPECT_EQ (colours[0].color.blue, 65535);
  EXPECT_EQ (colours[0].color.red, 0);
  EXPECT_EQ (colours[1].color.red, 65535);
  EXPECT_EQ (colours[1].color.blue, 0);
}

// NaN and infinite values are gaps: those points draw nothing, nothing non-finite reaches
// the painter, and the other points are drawn as usual.
TEST_F (MarkDraw, MissingValuesAreGaps)
{
  const double nan = std::nan (""), inf = INFINITY;
  std::vector<double> x{1, nan, 3, 4, 5}, y{1, 1, nan, 1, inf}, z{1, 1, 1, nan, 1}, d{1, 1, 1, nan, 1};
  struct Kind {
    const char *name;
    GtkWidget *(*make) ();
    size_t marks;
  } kinds[] = {
      {"bar", [] { return gtk_plot_bar_new (GTK_ORIENTATION_VERTICAL); }, 2},
      {"box", [] { return gtk_plot_box_new (GTK_ORIENTATION_VERTICAL); }, 1},
      {"flux", [] { return gtk_plot_flux_new (); }, 1},
  };
  for (const Kind &k : kinds) {
    SCOPED_TRACE (k.name);
    GtkPlotData *data = add (k.make (), x, y);
    gtk_plot_data_set_z (data, z.data ());
    gtk_plot_data_set_dx (data, d.data ());
    gtk_plot_data_set_dy (data, d.data ());
    gtk_plot_data_set_dz (data, d.data ());
    gtk_plot_data_show_zerrbars (data);
    gtk_plot_data_set_connector (data, GTK_PLOT_CONNECT_STRAIGHT);
    paint (data);
    for (const PcCall &call : kvtest::recorded (rec)) {
      for (double v : call.v)
        EXPECT_TRUE (std::isfinite (v)) << call.op;
      for (const GtkPlotPCPoint &p : call.points)
        EXPECT_TRUE (std::isfinite (p.x) && std::isfinite (p.y)) << call.op;
    }
    // Bars: points 0 and 3; boxes: point 0 (point 3 has no length); arrows: point 0.
    size_t marks = of (k.name == std::string ("flux") ? "draw_polygon" : "draw_rectangle").size ();
    EXPECT_EQ (marks, k.marks * (k.name == std::string ("flux") ? 1 : 2));
    gtk_plot_remove_data (plot, data);
  }
}

TEST_F (MarkDraw, UnknownOrientationsDrawNothing)
{
  std::vector<double> x{5}, y{1}, z{2};
  GtkPlotBar *bar = GTK_PLOT_BAR (gtk_plot_bar_new (GTK_ORIENTATION_VERTICAL));
  GtkPlotBox *box = GTK_PLOT_BOX (gtk_plot_box_new (GTK_ORIENTATION_VERTICAL));
  add (GTK_WIDGET (bar), x, y);
  gtk_plot_data_set_z (add (GTK_WIDGET (box), x, y), z.data ());
  // The application writes the public field directly.
  poke (&bar->orientation, 2);
  poke (&box->orientation, -3);
  paint (GTK_PLOT_DATA (bar));
  EXPECT_TRUE (of ("draw_rectangle").empty ());
  paint (GTK_PLOT_DATA (box));
  EXPECT_TRUE (of ("draw_rectangle").empty ());
  // Enumerations the dataset draws with are read as numbers too.
  poke (&bar->orientation, GTK_ORIENTATION_VERTICAL);
  poke (&GTK_PLOT_DATA (bar)->symbol.symbol_style, 77);
  paint (GTK_PLOT_DATA (bar));
  EXPECT_EQ (of ("draw_rectangle").size (), 1u); // the outline only
}

// The entries' texts and samples, placed from the legend font's own metrics.
TEST_F (MarkDraw, LegendEntries)
{
  std::vector<double> x{5}, y{1};
  GtkPlotData *bar = add (gtk_plot_bar_new (GTK_ORIENTATION_VERTICAL), x, y);
  GtkPlotData *flux = add (gtk_plot_flux_new (), x, y);
  gtk_plot_data_set_legend (bar, "Rain");
  gtk_plot_data_set_legend (flux, "Flow");
  GdkColor black = kvtest::color ("black");
  gtk_plot_data_set_symbol (flux, GTK_PLOT_SYMBOL_CIRCLE, GTK_PLOT_SYMBOL_EMPTY, 4, 1, &black, &black);
  for (double m : {1.0, 2.0}) {
    SCOPED_TRACE (m);
    gtk_plot_set_magnification (plot, m);
    const GtkPlotText &attr = plot->legends_attr;
    gint tw, th, asc, desc;
    gtk_plot_text_get_size ("Rain", attr.angle, attr.font, int (m * attr.height + 0.51), &tw, &th,
                            &asc, &desc);
    ASSERT_GT (asc, 0);
    int L = int (m * plot->legends_line_width + 0.51);

    kvtest::recorded (rec).clear ();
    GTK_PLOT_DATA_CLASS (GTK_OBJECT_GET_CLASS (bar))->draw_legend (bar, 10, 20);
    auto strings = of ("draw_string");
    ASSERT_EQ (strings.size (), 1u);
    EXPECT_EQ (strings[0].text, "Rain");
    expect_v (strings[0].v, {10.0 + int (m * (plot->legends_line_width + 4) + 0.51), 20.0 + asc});
    auto rects = of ("draw_rectangle");
    ASSERT_EQ (rects.size (), 2u);
    expect_v (rects[1].v, {10, 20, double (L), double (asc + desc)});
    EXPECT_TRUE (of ("gsave").empty ()); // the state is not saved around the entry

    gtk_plot_text_get_size ("Flow", attr.angle, attr.font, int (m * attr.height + 0.51), &tw, &th,
                            &asc, &desc);
    kvtest::recorded (rec).clear ();
    GTK_PLOT_DATA_CLASS (GTK_OBJECT_GET_CLASS (flux))->draw_legend (flux, 10, 20);
    strings = of ("draw_string");
    ASSERT_EQ (strings.size (), 1u);
    EXPECT_EQ (strings[0].text, "Flow");
    // Here the 4 pixels before the text are not magnified.
    expect_v (strings[0].v, {10.0 + L + 4, 20.0 + asc});
    // The arrow spans the sample line's place, the symbol on its middle.
    double xs = 10 + int (0.5 * m * plot->legends_line_width + 0.51), ym = 20 + (asc + desc) / 2;
    auto shaft = of ("draw_line");
    ASSERT_EQ (shaft.size (), 1u);
    EXPECT_NEAR (shaft[0].v[0], xs - L / 2.0, 1e-9);
    EXPECT_NEAR (shaft[0].v[1], ym, 1e-9);
    expect_points (of ("draw_polygon")[0].points, {{xs + L / 2.0 - 8 * m, ym - 4 * m}, {xs + L / 2.0, ym}, {xs + L / 2.0 - 8 * m, ym + 4 * m}});
    auto circles = of ("draw_circle");
    ASSERT_EQ (circles.size (), 1u);
    expect_v (circles[0].v, {xs, ym, 4 * m});
  }

  // A gradient shown: its legend fills the room the entry's size keeps for it.
  gtk_plot_set_magnification (plot, 1);
  for (GtkPlotData *data : {bar, flux}) {
    gtk_plot_data_gradient_set_visible (data, TRUE);
    kvtest::recorded (rec).clear ();
    GTK_PLOT_DATA_CLASS (GTK_OBJECT_GET_CLASS (data))->draw_legend (data, 10, 20);
    auto strings = of ("draw_string");
    ASSERT_EQ (strings.size (), 12u);
    EXPECT_EQ (strings[1].text, "1.000");
    EXPECT_EQ (strings[11].text, "0.000");
    gint w = 0, h = 0;
    GTK_PLOT_DATA_CLASS (GTK_OBJECT_GET_CLASS (data))->get_legend_size (data, &w, &h);
    EXPECT_LE (strings[11].v[1], 20 + h);
    gtk_plot_data_gradient_set_visible (data, FALSE);
  }

  // The entry's size stays the dataset's default measurement.
  gint w = 0, h = 0, w0 = 0, h0 = 0;
  GTK_PLOT_DATA_CLASS (GTK_OBJECT_GET_CLASS (bar))->get_legend_size (bar, &w, &h);
  GTK_PLOT_DATA_CLASS (gtk_type_class (gtk_plot_data_get_type ()))->get_legend_size (bar, &w0, &h0);
  EXPECT_EQ (w, w0);
  EXPECT_EQ (h, h0);
}

TEST_F (MarkDraw, SlotsCheckTheirDataset)
{
  GtkPlotData *orphans[] = {GTK_PLOT_DATA (g_object_ref_sink (gtk_plot_bar_new (GTK_ORIENTATION_VERTICAL))),
                            GTK_PLOT_DATA (g_object_ref_sink (gtk_plot_box_new (GTK_ORIENTATION_VERTICAL))),
                            GTK_PLOT_DATA (g_object_ref_sink (gtk_plot_flux_new ()))};
  for (GtkPlotData *data : orphans) {
    auto *klass = GTK_PLOT_DATA_CLASS (GTK_OBJECT_GET_CLASS (data));
    kvtest::LogCapture log;
    klass->draw_symbol (data, 1, 1, 1, 0, 1, 1, 1, 0);
    klass->draw_legend (data, 0, 0);
    EXPECT_EQ (log.criticals (), 2);
    EXPECT_TRUE (log.contains ("dataset->plot != NULL"));
    EXPECT_TRUE (log.contains ("data->plot != NULL"));
    // Another class's dataset handed to the slot.
    GtkPlotData *plain = GTK_PLOT_DATA (g_object_ref_sink (gtk_plot_data_new ()));
    klass->draw_symbol (plain, 1, 1, 1, 0, 1, 1, 1, 0);
    EXPECT_EQ (log.criticals (), 3);
    gtk_widget_destroy (GTK_WIDGET (plain));
    g_object_unref (plain);
    gtk_widget_destroy (GTK_WIDGET (data));
    g_object_unref (data);
  }
  // An unrealized plot: legends and arrows refuse.
  GtkWidget *hidden = GTK_WIDGET (g_object_ref_sink (gtk_plot_new (nullptr)));
  GtkPlotData *flux = GTK_PLOT_DATA (gtk_plot_flux_new ());
  gtk_plot_add_data (GTK_PLOT (hidden), flux);
  {
    kvtest::LogCapture log;
    GTK_PLOT_DATA_CLASS (GTK_OBJECT_GET_CLASS (flux))->draw_symbol (flux, 1, 1, 1, 0, 1, 1, 1, 0);
    GTK_PLOT_DATA_CLASS (GTK_OBJECT_GET_CLASS (flux))->draw_legend (flux, 0, 0);
    EXPECT_EQ (log.criticals (), 2);
    EXPECT_TRUE (log.contains ("GTK_WIDGET_REALIZED(dataset->plot)"));
    EXPECT_TRUE (log.contains ("GTK_WIDGET_REALIZED(data->plot)"));
  }
  gtk_widget_destroy (hidden);
  g_object_unref (hidden);
}

} // namespace

namespace {

// A 3-D plot covering a 400 x 400 allocation, its painter swapped for a recorder.
class Mark3D : public kvtest::RecordingPlotTest {
protected:
  static GtkWidget *make (GdkDrawable *drawable) { return gtk_plot3d_new_with_size (drawable, 1, 1); }
  void SetUp () override
  {
    host (make, 400, 400);
    gtk_plot_move (plot, 0, 0);
    p3 = GTK_PLOT3D (plot);
  }
  GtkPlotData *add (GtkWidget *widget, std::vector<double> &x, std::vector<double> &y,
                    std::vector<double> &z, const char *legend)
  {
    GtkPlotData *data = GTK_PLOT_DATA (widget);
    gtk_plot_data_set_points (data, x.data (), y.data (), nullptr, nullptr, int (x.size ()));
    gtk_plot_data_set_z (data, z.data ());
    gtk_plot_data_set_connector (data, GTK_PLOT_CONNECT_NONE);
    gtk_plot_data_set_legend (data, legend);
    gtk_widget_show (widget);
    gtk_plot_add_data (plot, data);
    return data;
  }
  std::vector<PcCall> of (const char *op) { return kvtest::calls_of (rec, op); }
  GtkPlotPCPoint pixel (double x, double y, double z)
  {
    GtkPlotPCPoint p;
    gtk_plot3d_get_pixel (p3, x, y, z, &p.x, &p.y, nullptr);
    return p;
  }
  GtkPlot3D *p3 = nullptr;
};

TEST_F (Mark3D, BarsAndBoxesDrawNothingButTheirLegends)
{
  std::vector<double> x{0.3, 0.6}, y{0.4, 0.7}, z{0.2, 0.5}, dz{0.1, 0.1};
  GtkPlotData *bars = add (gtk_plot_bar_new (GTK_ORIENTATION_VERTICAL), x, y, z, "bars in 3-D");
  GtkPlotData *boxes = add (gtk_plot_box_new (GTK_ORIENTATION_VERTICAL), x, y, z, "boxes in 3-D");
  gtk_plot_data_set_dz (boxes, dz.data ());
  gtk_plot_data_show_zerrbars (boxes);
  for (GtkPlotData *data : {bars, boxes}) {
    kvtest::recorded (rec).clear ();
    gtk_plot_data_paint (data);
    for (const PcCall &c : kvtest::recorded (rec))
      EXPECT_TRUE (c.op == "gsave" || c.op == "grestore") << c.op;
  }
  kvtest::recorded (rec).clear ();
  gtk_plot_paint (plot);
  int entries = 0;
  for (const PcCall &c : of ("draw_string"))
    entries += c.text == "bars in 3-D" || c.text == "boxes in 3-D";
  EXPECT_EQ (entries, 2);
}

TEST_F (Mark3D, FluxArrowsThroughTheProjection)
{
  std::vector<double> x{0.5, 0.2, 0.5}, y{0.5, 0.2, 0.5}, z{0.5, 0.8, NAN};
  std::vector<double> dx{0.3, 0, 0.3}, dy{-0.1, 0, 0}, dz{0.2, 0, 0};
  GtkPlotData *flux = add (gtk_plot_flux_new (), x, y, z, "flow");
  gtk_plot_data_set_dx (flux, dx.data ());
  gtk_plot_data_set_dy (flux, dy.data ());
  gtk_plot_data_set_dz (flux, dz.data ());
  GdkColor black = kvtest::color ("black");
  gtk_plot_data_set_symbol (flux, GTK_PLOT_SYMBOL_CIRCLE, GTK_PLOT_SYMBOL_EMPTY, 4, 1, &black, &black);
  kvtest::recorded (rec).clear ();
  gtk_plot_data_paint (flux);
  // One arrow (the second vector is zero, the third point has no z), centred on the
  // projection of its point and reaching half the projected vector either way.
  GtkPlotPCPoint s = pixel (0.5, 0.5, 0.5), t = pixel (0.8, 0.4, 0.7);
  ASSERT_GE (std::fabs (t.x - s.x), 1);
  ASSERT_GE (std::fabs (t.y - s.y), 1);
  auto shafts = of ("draw_line");
  ASSERT_EQ (shafts.size (), 1u);
  EXPECT_NEAR (shafts[0].v[0], s.x - (t.x - s.x) / 2, 1e-9);
  EXPECT_NEAR (shafts[0].v[1], s.y - (t.y - s.y) / 2, 1e-9);
  auto heads = of ("draw_polygon");
  ASSERT_EQ (heads.size (), 1u);
  EXPECT_NEAR (heads[0].points[1].x, s.x + (t.x - s.x) / 2, 1e-9);
  EXPECT_NEAR (heads[0].points[1].y, s.y + (t.y - s.y) / 2, 1e-9);
  // Symbols at the two points that have a pixel, the arrow's middle for the first.
  auto circles = of ("draw_circle");
  ASSERT_EQ (circles.size (), 2u);
  EXPECT_NEAR (circles[0].v[0], s.x, 1e-9);
  EXPECT_NEAR (circles[0].v[1], s.y, 1e-9);
  GtkPlotPCPoint second = pixel (0.2, 0.2, 0.8);
  EXPECT_NEAR (circles[1].v[0], second.x, 1e-9);
}

} // namespace
