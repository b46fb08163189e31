// Values outside their enumerations and extreme pixels, as careless applications pass
// them: refused with one critical, read by their documented meaning, never undefined.
#include <korvane/korvane.h>

#include "frame/kvenum.h"
#include "kvtest.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace {

// A plot with a 400 x 400 allocation and one dataset of a few points.
struct Fixture {
  GtkPlot *plot;
  GtkPlotData *data;
  // As members these arrays outlive the dataset's use of them: the destructor body destroys the
  // plot before the members go, whether or not the dataset keeps the pointers.
  double x[4] = {0.1, 0.4, 0.6, 0.9}, y[4] = {0.2, 0.8, 0.3, 0.7};
  Fixture ()
  {
    // Sinking the floating reference makes the fixture an owner, so the plot's memory stays valid
    // through the destroy call until the final unref.
    plot = GTK_PLOT (g_object_ref_sink (gtk_plot_new (nullptr)));
    GtkAllocation a = {0, 0, 400, 400};
    // Gives the plot a size without a window, which is enough for the setters and the pixel
    // mapping tested with this fixture.
    gtk_widget_size_allocate (GTK_WIDGET (plot), &a);
    data = GTK_PLOT_DATA (gtk_plot_data_new ());
    gtk_plot_data_set_points (data, x, y, nullptr, nullptr, 4);
    gtk_widget_show (GTK_WIDGET (data));
    gtk_plot_add_data (plot, data);
  }
  ~Fixture ()
  {
    gtk_widget_destroy (GTK_WIDGET (plot));
    g_object_unref (plot);
  }
  // Every byte a setter may change, to tell "no effect" from a partial one.
  std::string state () const
  {
    // Takes the raw bytes, so pointers are compared by address and what they point to is not
    // followed. The four axes are separate objects and are appended for that reason. Two states
    // are comparable only within one fixture, since another has other addresses.
    std::string s (reinterpret_cast<const char *> (plot), sizeof *plot);
    s.append (reinterpret_cast<const char *> (data), sizeof *data);
    for (GtkPlotAxis *a : {plot->left, plot->right, plot->top, plot->bottom})
      s.append (reinterpret_cast<const char *> (a), sizeof *a);
    return s;
  }
};

TEST (PlotOutOfRange, EnumerationArgumentsAreRefusedWithOneCritical)
{
  Fixture f;
  GtkPlot *p = f.plot;
  GtkPlotData *d = f.data;
  GdkColor black = {0, 0, 0, 0};
  // One value above the enumeration and one below it, so that both ends of the range check are
  // exercised.
  const auto bad_line = GtkPlotLineStyle (7), negative_line = GtkPlotLineStyle (-1);
  const auto bad_justify = GtkJustification (-1);
  // Each call passes one bad enumeration value among otherwise ordinary arguments. A setter that
  // stored the width, font or colour before checking the enumeration would therefore leave a trace
  // in the compared bytes. Wrapping the calls in functions lets one loop apply the same three
  // checks to each.
  const std::function<void ()> calls[] = {
      [&] { gtk_plot_set_xscale (p, GtkPlotScale (2)); },
      [&] { gtk_plot_set_yscale (p, GtkPlotScale (-1)); },
      [&] { gtk_plot_x0line_set_attributes (p, bad_line, 1, &black); },
      [&] { gtk_plot_y0line_set_attributes (p, negative_line, 1, &black); },
      [&] { gtk_plot_major_vgrid_set_attributes (p, bad_line, 1, &black); },
      [&] { gtk_plot_minor_vgrid_set_attributes (p, bad_line, 1, &black); },
      [&] { gtk_plot_major_hgrid_set_attributes (p, bad_line, 1, &black); },
      [&] { gtk_plot_minor_hgrid_set_attributes (p, bad_line, 1, &black); },
      [&] { gtk_plot_set_legends_border (p, GtkPlotBorderStyle (3), 9); },
      [&] { EXPECT_EQ (gtk_plot_put_text (p, 0.5, 0.5, nullptr, 12, 0, nullptr, nullptr, TRUE, bad_justify, "x"), nullptr); },
      [&] { gtk_plot_axis_justify_title (p, GTK_PLOT_AXIS_LEFT, bad_justify); },
      [&] { gtk_plot_axis_title_set_attributes (p, GTK_PLOT_AXIS_TOP, "Courier", 9, 90, nullptr, nullptr, FALSE, bad_justify); },
      [&] { gtk_plot_axis_set_labels_attributes (p, GTK_PLOT_AXIS_BOTTOM, "Courier", 9, 90, nullptr, nullptr, FALSE, bad_justify); },
      [&] { gtk_plot_data_set_symbol (d, GtkPlotSymbolType (13), GTK_PLOT_SYMBOL_FILLED, 9, 2, &black, &black); },
      [&] { gtk_plot_data_set_symbol (d, GTK_PLOT_SYMBOL_CIRCLE, GtkPlotSymbolStyle (3), 9, 2, &black, &black); },
      [&] { gtk_plot_data_set_line_attributes (d, bad_line, 3, &black); },
      [&] { gtk_plot_data_set_connector (d, GtkPlotConnector (6)); },
      [&] { gtk_plot_data_set_x_attributes (d, negative_line, 3, &black); },
      [&] { gtk_plot_data_set_y_attributes (d, bad_line, 3, &black); },
      [&] { gtk_plot_data_set_z_attributes (d, bad_line, 3, &black); },
  };
  // Taken once, before the first call. Since nothing may change, it serves every round; if one
  // call did change something, the later rounds would report it again.
  const std::string before = f.state ();
  int i = 0;
  for (const auto &call : calls) {
    // A fresh capture per round, so the counts belong to this call alone.
    kvtest::LogCapture log;
    call ();
    EXPECT_EQ (log.criticals (), 1) << "call " << i;
    // Together with the count of criticals this rules out additional warnings or messages.
    EXPECT_EQ (log.entries ().size (), 1u) << "call " << i;
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print kilobytes of binary data on
    // failure.
    EXPECT_TRUE (f.state () == before) << "call " << i << " changed something";
    ++i;
  }
  // The refused put_text must not have left a half-made entry in the plot's list of texts.
  EXPECT_EQ (p->text, nullptr);

  // Starts out zeroed, so a null font afterwards means that the refused call stored nothing, not
  // even the valid font name.
  GtkPlotText text{};
  gint x = -7;
  kvtest::LogCapture log;
  gtk_plot_text_set_attributes (&text, "Times-Roman", 12, 0, nullptr, nullptr, TRUE, bad_justify, "t");
  gtk_plot_text_get_area ("t", 0, bad_justify, "Times-Roman", 12, &x, nullptr, nullptr, nullptr);
  // One capture covers both calls, hence two criticals, one from each.
  EXPECT_EQ (log.criticals (), 2);
  EXPECT_EQ (text.font, nullptr);
  EXPECT_EQ (x, -7);
}

TEST (PlotOutOfRange, OtherValuesTakeTheirDocumentedMeaning)
{
  Fixture f;
  GtkPlot *p = f.plot;
  // No axis sits at another position: nothing happens, and nothing is logged.
  const auto nowhere = GtkPlotAxisPos (4);
  EXPECT_EQ (gtk_plot_get_axis (p, GtkPlotAxisPos (-1)), nullptr);
  EXPECT_EQ (gtk_plot_get_axis (p, GtkPlotAxisPos (99)), nullptr);
  const std::string before = f.state ();
  gtk_plot_axis_set_visible (p, nowhere, FALSE);
  gtk_plot_axis_set_ticks_length (p, nowhere, 50);
  // The justification is valid here, so only the position is out of range; unlike a bad
  // justification, that makes the call do nothing.
  gtk_plot_axis_justify_title (p, nowhere, GTK_JUSTIFY_RIGHT);
  gtk_plot_axis_set_labels_numbers (p, nowhere, GTK_PLOT_LABEL_EXP, 3);
  EXPECT_FALSE (gtk_plot_axis_visible (p, nowhere));
  EXPECT_EQ (gtk_plot_axis_get_labels_prefix (p, nowhere), nullptr);
  EXPECT_TRUE (f.state () == before);

  // Any orientation but X is the vertical pair.
  gtk_plot_axis_set_major_ticks (p, GtkPlotOrientation (99), 0.25);
  // Both vertical axes take the new step while the bottom one keeps 0.1, which shows that 99 did
  // not select the horizontal pair.
  EXPECT_EQ (p->left->ticks.step, 0.25);
  EXPECT_EQ (p->right->ticks.step, 0.25);
  EXPECT_EQ (p->bottom->ticks.step, 0.1);

  // Any other label style is the plain one.
  gtk_plot_axis_set_labels_numbers (p, GTK_PLOT_AXIS_LEFT, GtkPlotLabelStyle (7), 2);
  EXPECT_EQ (p->left->label_style, GTK_PLOT_LABEL_FLOAT);
  // The precision is still applied: an unknown style replaces just the style and does not cancel
  // the call.
  EXPECT_EQ (p->left->label_precision, 2);

  // Any justification above right centres; the toolkit's own four are kept as given.
  for (int j : {0, 1, 2, 3, 99}) {
    GtkPlotText *t = gtk_plot_put_text (p, 0.5, 0.5, nullptr, 12, 0, nullptr, nullptr, TRUE,
                                        GtkJustification (j), "x");
    ASSERT_NE (t, nullptr);
    // 99 is stored as 2, the value of GTK_JUSTIFY_CENTER, while 3, which is fill, is stored as 3
    // even though it is placed like centre. Negative values are absent here because they are
    // refused.
    EXPECT_EQ (t->justification, j > 3 ? 2 : j);
    gtk_plot_axis_justify_title (p, GTK_PLOT_AXIS_TOP, GtkJustification (j));
    EXPECT_EQ (p->top->title.justification, j > 3 ? 2 : j);
  }
  // The two start with different values, so they cannot compare equal if neither call writes its
  // output.
  gint x99 = 0, xc = 1;
  gtk_plot_text_get_area ("centred", 0, GtkJustification (99), "Times-Roman", 12, &x99, nullptr, nullptr, nullptr);
  gtk_plot_text_get_area ("centred", 0, GTK_JUSTIFY_CENTER, "Times-Roman", 12, &xc, nullptr, nullptr, nullptr);
  EXPECT_EQ (x99, xc);

  // An axis made for another orientation keeps it, and nothing else changes.
  GtkPlotAxis *axis = GTK_PLOT_AXIS (g_object_ref_sink (gtk_plot_axis_new (GtkPlotOrientation (9))));
  EXPECT_EQ (kv::enum_int (axis->orientation), 9); // read as the int it holds
  EXPECT_STREQ (axis->title.text, "Title");
  EXPECT_EQ (axis->direction.x, 1.0);
  g_object_unref (axis);
}

// Records whose enumeration fields hold what applications wrote there: the plot paints on
// screen and exports a file that renders, reading them as ints.
TEST (PlotOutOfRange, RecordsHoldingAnyIntStillPaintAndExport)
{
  GtkWidget *window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  // The pixmap is created from window->window, which does not exist until the widget is realized.
  gtk_widget_realize (window);
  GdkPixmap *pixmap = gdk_pixmap_new (window->window, 300, 300, -1);
  GtkPlot *plot = GTK_PLOT (gtk_plot_new (pixmap));
  gtk_widget_set_size_request (GTK_WIDGET (plot), 300, 300);
  gtk_container_add (GTK_CONTAINER (window), GTK_WIDGET (plot));
  kvtest::show_and_wait (window);
  gtk_plot_set_drawable (plot, pixmap);
  // Static, so the arrays stay valid for as long as any dataset may refer to them.
  static double x[3] = {0.2, 0.5, 0.8}, y[3] = {0.3, 0.6, 0.4};
  GtkPlotData *data = GTK_PLOT_DATA (gtk_plot_data_new ());
  gtk_plot_data_set_points (data, x, y, nullptr, nullptr, 3);
  gtk_widget_show (GTK_WIDGET (data));
  gtk_plot_add_data (plot, data);
  gtk_plot_data_set_legend (data, "legend");
  gtk_plot_put_text (plot, 0.5, 0.5, nullptr, 12, 0, nullptr, nullptr, TRUE, GTK_JUSTIFY_LEFT, "free");

  // Written as the application's C code would; read back only through their bytes.
  auto any = [] (auto *field, int value) { std::memcpy (field, &value, sizeof value); };
  // Just outside, well outside and the two extremes of int, where arithmetic on the value or using
  // it as a table index would go wrong.
  const int values[] = {-1, 7, 99, INT_MAX, INT_MIN};
  std::string path = kvtest::temp_dir () + "/records.ps";
  for (int v : values) {
    any (&plot->xscale, v);
    any (&plot->yscale, v);
    any (&plot->bottom->scale, v);
    any (&plot->left->orientation, v);
    any (&plot->left->label_style, v);
    any (&plot->legends_border, v);
    any (&plot->bottom->major_grid.line_style, v);
    any (&plot->x0_line.line_style, v);
    any (&plot->bottom->title.justification, v);
    // The list stores untyped pointers; this is the text added above, the only one in the plot.
    any (&static_cast<GtkPlotText *> (plot->text->data)->justification, v);
    any (&data->line.line_style, v);
    any (&data->line_connector, v);
    any (&data->symbol.symbol_type, v);
    any (&data->symbol.symbol_style, v);
    // Made visible, like the grids below, so that painting really reaches the line styles just
    // written; a hidden line would not test them.
    plot->show_x0 = TRUE;
    gtk_plot_grids_set_visible (plot, TRUE, TRUE, TRUE, TRUE);
    gtk_plot_paint (plot);
    gtk_plot_refresh (plot, nullptr);
    // An unknown scale reads as linear: 0.5 lies in the middle of [0, 1].
    gdouble px = 0, py = 0;
    gtk_plot_get_pixel (plot, 0.5, 0.5, &px, &py);
    // The plot area starts at 0.15 of the 300 pixel width, and half of its 0.6 width follows: 45 +
    // 90 = 135.
    EXPECT_NEAR (px, 0.15 * 300 + 0.3 * 300, 1.0);
    EXPECT_EQ (gtk_plot_get_xscale (plot), GTK_PLOT_SCALE_LINEAR);
    // The connector comes back exactly as stored, whereas the scale getter above turns an unknown
    // value into linear.
    EXPECT_EQ (gtk_plot_data_get_connector (data), v);
    GtkPlotSymbolType type;
    gtk_plot_data_get_symbol (data, &type, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Compared as an int, so the out-of-range value is not handled as an enumeration member.
    EXPECT_EQ (kv::enum_int (type), v);
    // Fatal, since checking a file that was not written would only blur the cause. The same path
    // is overwritten in each round.
    ASSERT_TRUE (gtk_plot_export_ps (plot, path.c_str (), 0, FALSE, GTK_PLOT_PAGE_A4));
    kvtest::GsResult gs = kvtest::gs_check (path);
    EXPECT_EQ (gs.status, 0) << v << "\n" << gs.output;
  }
  // Destroying the window takes the plot inside it along; the pixmap has its own reference,
  // released afterwards.
  gtk_widget_destroy (window);
  g_object_unref (pixmap);
}

// Pixels far outside any drawable still map to data, in the direction they lie.
TEST (PlotOutOfRange, ExtremePixelsMapWithoutOverflow)
{
  Fixture f;
  // Pairs both extremes in all four corners, so a mix-up between the axes shows up in the corners
  // where the directions differ.
  struct Case {
    int px, py;
    bool right, below; // of the plot area
  } cases[] = {
      {INT_MIN, INT_MIN, false, false},
      {INT_MAX, INT_MAX, true, true},
      {INT_MIN, INT_MAX, false, true},
      {INT_MAX, INT_MIN, true, false},
  };
  for (GtkPlotScale scale : {GTK_PLOT_SCALE_LINEAR, GTK_PLOT_SCALE_LOG10}) {
    gtk_plot_set_xscale (f.plot, scale);
    // Starting at 1 keeps the range valid on the log scale as well, so the same expectations serve
    // both rounds.
    gtk_plot_set_range (f.plot, 1, 10, 1, 10);
    for (const Case &c : cases) {
      // Starting as NaN makes an output that was never written fail the finiteness check.
      gdouble x = NAN, y = NAN;
      // Subtracting the plot's position from INT_MIN in int arithmetic would overflow, so the
      // pixel has to be widened first.
      gtk_plot_get_point (f.plot, c.px, c.py, &x, &y);
      ASSERT_TRUE (std::isfinite (x) && std::isfinite (y)) << c.px << " " << c.py;
      EXPECT_TRUE (c.right ? x >= 10 : x <= 1) << c.px << " " << x;
      // Pixel rows count downwards while data values grow upwards, so a pixel below the plot maps
      // to 1 or less and one above it to 10 or more.
      EXPECT_TRUE (c.below ? y <= 1 : y >= 10) << c.py << " " << y;
    }
  }
}

// The 3-D plot's line setters refuse what the 2-D ones refuse; a plane, side or axis that
// does not exist selects nothing; records holding any int paint and read back as they are.
TEST (PlotOutOfRange, ThreeDimensionalPlot)
{
  GtkPlot3D *p = GTK_PLOT3D (g_object_ref_sink (gtk_plot3d_new (nullptr)));
  GtkAllocation a = {0, 0, 300, 300};
  gtk_widget_size_allocate (GTK_WIDGET (p), &a);
  GdkColor black = {0, 0, 0, 0};
  const auto bad_line = GtkPlotLineStyle (7);
  const std::function<void ()> refused[] = {
      [&] { gtk_plot3d_corner_set_attributes (p, bad_line, 1, &black); },
      [&] { gtk_plot3d_frame_set_attributes (p, GtkPlotLineStyle (-1), 1, &black); },
      [&] { gtk_plot3d_major_zgrid_set_attributes (p, bad_line, 1, &black); },
      [&] { gtk_plot3d_minor_zgrid_set_attributes (p, bad_line, 1, &black); },
  };
  // Covers the plot's own record, which holds the frame and corner lines; objects it points to are
  // compared by address only.
  const std::string before (reinterpret_cast<const char *> (p), sizeof *p);
  for (const auto &call : refused) {
    kvtest::LogCapture log;
    call ();
    EXPECT_EQ (log.criticals (), 1);
  }
  {
    // The block ends this capture after the calls that must stay silent, so it covers nothing of
    // the exports further down.
    kvtest::LogCapture log;
    gtk_plot3d_plane_set_visible (p, GtkPlotPlane (99), FALSE);
    gtk_plot3d_plane_set_color (p, GtkPlotPlane (-1), &black);
    EXPECT_FALSE (gtk_plot3d_plane_visible (p, GtkPlotPlane (7)));
    EXPECT_EQ (gtk_plot3d_get_axis (p, GtkPlotOrientation (99)), nullptr);
    // A large value with a single bit set, which a test for individual side bits must also treat
    // as no side.
    EXPECT_EQ (gtk_plot3d_get_side (p, GtkPlotSide (1 << 20)), nullptr);
    gtk_plot3d_axis_show_title (p, GtkPlotSide (-1));
    gtk_plot3d_axis_set_ticks_length (p, GtkPlotOrientation (-5), 40);
    EXPECT_EQ (log.entries ().size (), 0u);
  }
  EXPECT_TRUE (std::string (reinterpret_cast<const char *> (p), sizeof *p) == before);

  auto any = [] (auto *field, int value) { std::memcpy (field, &value, sizeof value); };
  std::string path = kvtest::temp_dir () + "/records3d.ps";
  for (int v : {-1, 7, INT_MAX}) {
    any (&p->frame.line_style, v);
    any (&p->corner.line_style, v);
    // The corner has to be shown for its unknown line style to matter in the export.
    p->corner_visible = TRUE;
    GtkPlotLineStyle style;
    gtk_plot3d_frame_get_attributes (p, &style, nullptr, nullptr);
    // The getter hands back the stored int and does not replace it with a known style.
    EXPECT_EQ (kv::enum_int (style), v);
    ASSERT_TRUE (gtk_plot_export_ps (GTK_PLOT (p), path.c_str (), 0, FALSE, GTK_PLOT_PAGE_A4));
    kvtest::GsResult gs = kvtest::gs_check (path);
    EXPECT_EQ (gs.status, 0) << v << "\n" << gs.output;
  }
  // Destroy first, then drop the reference taken at creation, which has kept the record valid
  // until here.
  gtk_widget_destroy (GTK_WIDGET (p));
  g_object_unref (p);
}

} // namespace
