// Bad input of every kind at once: whatever the values, the plot paints, exports a file
// that renders, and writes no number PostScript cannot read. A fixed seed: the same
// inputs every run.
#include <korvane/korvane.h>

#include "kvtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

TEST (PlotRobustness, RandomBadInputsPaintAndExport)
{
  GtkWidget *window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  gtk_widget_realize (window);
  GdkPixmap *pixmap = gdk_pixmap_new (window->window, 400, 400, -1);
  GtkPlot *plot = GTK_PLOT (gtk_plot_new (pixmap));
  gtk_widget_set_size_request (GTK_WIDGET (plot), 400, 400);
  gtk_container_add (GTK_CONTAINER (window), GTK_WIDGET (plot));
  kvtest::show_and_wait (window);
  gtk_plot_set_drawable (plot, pixmap);
  // All inputs come from this one generator in sequence, so adding or removing a draw changes
  // every input after it, and a failing round number then no longer names the same case.
  std::mt19937 rng (1);
  const double specials[] = {NAN, INFINITY, -INFINITY, 1e300, -1e300, 0, 1e-300, 5, -5, 1e9, 0.5};
  // About one draw in three is a special value, the rest are uniform from -10 to 10. The 11 must
  // equal the number of entries in specials.
  auto pick = [&] () { return rng () % 3 == 0 ? specials[rng () % 11] : std::uniform_real_distribution<double> (-10, 10) (rng); };
  // Static storage keeps the arrays alive for the plot's whole life; the rounds refill them in
  // place after the single set_points call.
  static double x[50], y[50], dx[50], dy[50], a[50], da[50];
  GtkPlotData *data = GTK_PLOT_DATA (gtk_plot_data_new ());
  gtk_plot_data_set_points (data, x, y, dx, dy, 50);
  gtk_widget_show (GTK_WIDGET (data));
  gtk_plot_add_data (plot, data);
  // The tangent grows without bound near its poles, and the flag is cleared for every x, so such
  // values reach the plot unmarked.
  GtkPlotData *f = gtk_plot_add_function (plot, [] (GtkPlot *, GtkPlotData *, gdouble x, gboolean *e) { *e = FALSE; return std::tan (x); });
  gtk_widget_show (GTK_WIDGET (f));
  GdkColor black = {0, 0, 0, 0};
  std::string path = kvtest::temp_dir () + "/fuzz.ps";
  for (int round = 0; round < 25; ++round) {
    kvtest::LogCapture log; // refused arguments log criticals: expected here
    for (int i = 0; i < 50; ++i)
      x[i] = pick (), y[i] = pick (), dx[i] = pick (), dy[i] = pick (), a[i] = pick (), da[i] = pick ();
    gtk_plot_data_set_a (data, rng () % 2 ? a : nullptr);
    gtk_plot_data_set_da (data, rng () % 2 ? da : nullptr);
    // The symbol size is below 20 in about two rounds of three; otherwise it is a raw 32-bit draw,
    // which can come out negative as an int.
    gtk_plot_data_set_symbol (data, GtkPlotSymbolType (rng () % 13), GtkPlotSymbolStyle (rng () % 3), int (rng () % 3 ? rng () % 20 : rng ()), float (pick ()), &black, &black);
    gtk_plot_data_set_connector (data, GtkPlotConnector (rng () % 6));
    gtk_plot_data_set_line_attributes (data, GtkPlotLineStyle (rng () % 7), float (pick ()), &black);
    gtk_plot_data_fill_area (data, rng () % 2);
    gtk_plot_data_set_x_attributes (data, GtkPlotLineStyle (rng () % 7), 1, &black);
    if (rng () % 2) gtk_plot_data_show_xerrbars (data); else gtk_plot_data_hide_xerrbars (data);
    if (rng () % 2) gtk_plot_data_show_yerrbars (data); else gtk_plot_data_hide_yerrbars (data);
    gtk_plot_data_gradient_set_visible (data, rng () % 2);
    gtk_plot_data_set_gradient (data, pick (), pick (), 1 + rng () % 20);
    // The step is written straight to the field, so no setter can refuse it; one round in four it
    // may be zero, negative or not a number.
    data->x_step = rng () % 4 ? 0.5 : pick ();
    f->x_step = data->x_step;
    gtk_plot_set_xscale (plot, GtkPlotScale (rng () % 2));
    gtk_plot_set_yscale (plot, GtkPlotScale (rng () % 2));
    double r[4] = {pick (), pick (), pick (), pick ()};
    // fmin and fmax put the ends in order and drop a lone NaN: NAN and 5 give 5 for both ends, a
    // range of no width. Two NaNs still pass through as NaN.
    gtk_plot_set_range (plot, std::fmin (r[0], r[1]), std::fmax (r[0], r[1]), std::fmin (r[2], r[3]), std::fmax (r[2], r[3]));
    if (rng () % 3 == 0) gtk_plot_autoscale (plot);
    gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_X, pick (), rng () % 5);
    gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_Y, pick (), rng () % 5);
    gtk_plot_axis_set_labels_numbers (plot, GTK_PLOT_AXIS_BOTTOM, GtkPlotLabelStyle (rng () % 3), int (rng () % 10));
    // The absolute value rules out negative magnifications but still lets zero, infinity and NaN
    // through.
    gtk_plot_set_magnification (plot, rng () % 4 ? 1.0 : std::fabs (pick ()));
    gtk_plot_clip_data (plot, rng () % 2);
    // For ordinary draws this gives positions from -0.5 to 0.5 and sizes from 0 to 1; the special
    // values stay extreme even after the division.
    gtk_plot_move_resize (plot, pick () / 20, pick () / 20, std::fabs (pick ()) / 10, std::fabs (pick ()) / 10);
    gtk_plot_x0_set_visible (plot, TRUE);
    gtk_plot_grids_set_visible (plot, TRUE, TRUE, TRUE, TRUE);
    gtk_plot_paint (plot);
    ASSERT_TRUE (gtk_plot_export_ps (plot, path.c_str (), rng () % 2, rng () % 2, GTK_PLOT_PAGE_LETTER));
    kvtest::GsResult g = kvtest::gs_check (path);
    ASSERT_EQ (g.status, 0) << "round " << round << "\n" << g.output.substr (0, 400);
    std::string t = kvtest::read_file (path);
    // C formatting prints non-finite numbers as nan or inf, so a plain text search finds them. It
    // covers the whole file, so any lower-case text holding those letters would fail too.
    ASSERT_EQ (t.find ("nan"), std::string::npos) << round;
    ASSERT_EQ (t.find ("inf"), std::string::npos) << round;
  }

  // Many datasets with huge symbols at a huge magnification: the legend box still adds up.
  for (int i = 0; i < 40; ++i) {
    GtkPlotData *big = GTK_PLOT_DATA (gtk_plot_data_new ());
    // Two such sizes add up to 2147483646, one below G_MAXINT, so a third would already overflow
    // an int total, and the legend has 40 of them.
    gtk_plot_data_set_symbol (big, GTK_PLOT_SYMBOL_SQUARE, GTK_PLOT_SYMBOL_FILLED, G_MAXINT / 2, 1e30f, &black, &black);
    gtk_widget_show (GTK_WIDGET (big));
    gtk_plot_add_data (plot, big);
  }
  // A legend text of thousands of raises makes a very tall level bar.
  std::string tall;
  for (int i = 0; i < 3000; ++i)
    tall += "\\Sx";
  gtk_plot_data_set_legend (data, tall.c_str ());
  gtk_plot_data_gradient_set_visible (data, TRUE);
  gtk_plot_data_set_gradient (data, 0, 1, 10000);
  gtk_plot_paint (plot);
  gtk_plot_set_magnification (plot, 1e6);
  GtkAllocation box = gtk_plot_legends_get_allocation (plot);
  // A total that wrapped round could turn up as a negative or zero height.
  EXPECT_GT (box.height, 0);
  gtk_plot_paint (plot);
  ASSERT_TRUE (gtk_plot_export_ps (plot, path.c_str (), 0, FALSE, GTK_PLOT_PAGE_LETTER));
  EXPECT_EQ (kvtest::gs_check (path).status, 0);
  gtk_widget_destroy (window);
  g_object_unref (pixmap);
}

} // namespace
