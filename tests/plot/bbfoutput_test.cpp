// Bars, boxes and arrows on the screen and in PostScript: pixels read back from the
// backing pixmap, files rendered by Ghostscript.
#include <korvane/korvane.h>

#include "kvtest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A 400 x 400 plot covering its window and painting into a pixmap: x in [0, 10] and
// y in [-5, 5], so (x, y) is at pixel (40 x, 200 - 40 y). No legends.
class MarkOutput : public ::testing::Test {
protected:
  void SetUp () override
  {
    window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
    gtk_widget_realize (window);
    pixmap = gdk_pixmap_new (window->window, 400, 400, -1);
    plot = GTK_PLOT (gtk_plot_new (pixmap));
    gtk_widget_set_size_request (GTK_WIDGET (plot), 400, 400);
    gtk_container_add (GTK_CONTAINER (window), GTK_WIDGET (plot));
    kvtest::show_and_wait (window);
    gtk_plot_set_drawable (plot, pixmap);
    gtk_plot_move_resize (plot, 0, 0, 1, 1);
    gtk_plot_set_range (plot, 0, 10, -5, 5);
    gtk_plot_hide_legends (plot);
  }
  void TearDown () override
  {
    gtk_widget_destroy (window);
    g_object_unref (pixmap);
  }

  GtkPlotData *add (GtkWidget *widget, double *x, double *y, int n, const char *legend)
  {
    GtkPlotData *data = GTK_PLOT_DATA (widget);
    gtk_plot_data_set_points (data, x, y, nullptr, nullptr, n);
    gtk_plot_data_set_connector (data, GTK_PLOT_CONNECT_NONE);
    gtk_plot_data_set_legend (data, legend);
    gtk_widget_show (widget);
    gtk_plot_add_data (plot, data);
    return data;
  }
  // Nothing on the page but the datasets (and the legends when shown).
  void marks_only ()
  {
    plot->flags |= GTK_PLOT_TRANSPARENT;
    for (GtkPlotAxisPos axis : {GTK_PLOT_AXIS_LEFT, GTK_PLOT_AXIS_RIGHT, GTK_PLOT_AXIS_TOP, GTK_PLOT_AXIS_BOTTOM})
      gtk_plot_axis_set_visible (plot, axis, FALSE);
  }

  GtkWidget *window = nullptr;
  GdkPixmap *pixmap = nullptr;
  GtkPlot *plot = nullptr;
};

TEST_F (MarkOutput, ScreenPixels)
{
  GdkColor red = kvtest::color ("red"), black = kvtest::color ("black");
  GdkColor blue = kvtest::color ("blue"), green = kvtest::color ("#00c000");
  // Bars at x = 2 (to 3), 5 (down to -2) and 8 (far above the range), 0.5 either side.
  static double bx[] = {2, 5, 8}, by[] = {3, -2, 1e9};
  GtkPlotData *bars = add (gtk_plot_bar_new (GTK_ORIENTATION_VERTICAL), bx, by, 3, "bars");
  gtk_plot_bar_set_width (GTK_PLOT_BAR (bars), 0.5);
  gtk_plot_data_set_symbol (bars, GTK_PLOT_SYMBOL_NONE, GTK_PLOT_SYMBOL_FILLED, 6, 1, &red, &black);
  // A horizontal box at (4, 3), 2 long, 20 pixels thick: x 120 .. 200, y 70 .. 90.
  static double ox[] = {4}, oy[] = {3}, oz[] = {2};
  GtkPlotData *box = add (gtk_plot_box_new (GTK_ORIENTATION_HORIZONTAL), ox, oy, 1, "box");
  gtk_plot_data_set_z (box, oz);
  gtk_plot_data_set_symbol (box, GTK_PLOT_SYMBOL_NONE, GTK_PLOT_SYMBOL_FILLED, 20, 1, &green, &black);
  // An arrow (2, 0) at (5, 4): from pixel 160 to 240 along y = 40.
  static double fx[] = {5}, fy[] = {4}, fdx[] = {2}, fdy[] = {0};
  GtkPlotData *flux = add (gtk_plot_flux_new (), fx, fy, 1, "flux");
  gtk_plot_data_set_dx (flux, fdx);
  gtk_plot_data_set_dy (flux, fdy);
  gtk_plot_data_set_symbol (flux, GTK_PLOT_SYMBOL_NONE, GTK_PLOT_SYMBOL_EMPTY, 6, 3, &blue, &blue);
  gtk_plot_paint (plot);
  kvtest::flush ();

  struct Probe {
    const char *what;
    int x, y;
    guint32 rgb;
  } probes[] = {
      {"inside the bar at 2", 80, 150, 0xff0000},
      {"its outline", 60, 150, 0x000000},
      {"beside it", 110, 150, 0xffffff},
      {"above it", 80, 70, 0xffffff},
      {"inside the negative bar", 200, 240, 0xff0000},
      {"above its base", 200, 190, 0xffffff},
      {"the far bar near the top", 322, 12, 0xff0000},
      {"the far bar near its base", 320, 195, 0xff0000},
      {"inside the box", 160, 80, 0x00c000},
      {"beside the box", 210, 80, 0xffffff},
      {"the shaft behind the point", 170, 40, 0x0000ff},
      {"the head near the tip", 236, 40, 0x0000ff},
      {"before the arrow", 150, 40, 0xffffff},
      {"past the tip", 246, 40, 0xffffff},
  };
  for (const Probe &p : probes)
    EXPECT_EQ (kvtest::pixel (pixmap, p.x, p.y), p.rgb) << p.what;
}

// The page of a 400 x 400 plot on letter paper: pixel (x, y) is at (1.53 x, 792 - 1.98 y).
struct PageBox {
  double x1, y1, x2, y2; // pixels
};

void
expect_bbox (const std::vector<double> &box, const PageBox &px)
{
  ASSERT_EQ (box.size (), 4u);
  EXPECT_NEAR (box[0], 1.53 * px.x1, 2.5);
  EXPECT_NEAR (box[2], 1.53 * px.x2, 2.5);
  EXPECT_NEAR (box[1], 792 - 1.98 * px.y2, 2.5);
  EXPECT_NEAR (box[3], 792 - 1.98 * px.y1, 2.5);
}

TEST_F (MarkOutput, PostScriptRendersWithMarksAndLegends)
{
  static double bx[] = {2, 5}, by[] = {3, -2};
  static double ox[] = {5}, oy[] = {0}, oz[] = {4}, odz[] = {1};
  static double fx[] = {5}, fy[] = {0}, fdx[] = {2}, fdy[] = {0};
  struct Kind {
    const char *legend;
    PageBox marks;
  } kinds[] = {
      // Bars 60 .. 100 and 180 .. 220 wide, from y = 3 (pixel 80) to -2 (pixel 280).
      {"Rainfall", {60, 80, 220, 280}},
      // The box from y = -2 to 2, its whiskers from -3 to 3, 10 pixels across. (Ghostscript
      // counts no white marks: the whiskers must not take the background's colour.)
      {"Spread", {195, 80, 205, 320}},
      // The arrow from 160 to 240, its head 8 pixels wide.
      {"Flow", {160, 196, 240, 204}},
  };
  marks_only ();
  std::string dir = kvtest::temp_dir ();
  for (const Kind &k : kinds) {
    SCOPED_TRACE (k.legend);
    GtkPlotData *data;
    std::string legend = k.legend;
    if (legend == "Rainfall") {
      data = add (gtk_plot_bar_new (GTK_ORIENTATION_VERTICAL), bx, by, 2, k.legend);
      gtk_plot_bar_set_width (GTK_PLOT_BAR (data), 0.5);
    } else if (legend == "Spread") {
      data = add (gtk_plot_box_new (GTK_ORIENTATION_VERTICAL), ox, oy, 1, k.legend);
      gtk_plot_data_set_z (data, oz);
      gtk_plot_data_set_dz (data, odz);
      gtk_plot_data_show_zerrbars (data);
      GdkColor black = kvtest::color ("black");
      gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_NONE, GTK_PLOT_SYMBOL_FILLED, 10, 1, &black, &black);
    } else {
      data = add (gtk_plot_flux_new (), fx, fy, 1, k.legend);
      gtk_plot_data_set_dx (data, fdx);
      gtk_plot_data_set_dy (data, fdy);
    }
    std::string path = dir + "/" + legend + ".ps";
    gtk_plot_hide_legends (plot);
    ASSERT_TRUE (gtk_plot_export_ps (plot, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE,
                                     GTK_PLOT_PAGE_LETTER));
    kvtest::GsResult r = kvtest::gs_check (path);
    EXPECT_EQ (r.status, 0) << r.output;
    expect_bbox (kvtest::gs_bbox (path), k.marks);

    gtk_plot_show_legends (plot);
    ASSERT_TRUE (gtk_plot_export_ps (plot, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE,
                                     GTK_PLOT_PAGE_LETTER));
    r = kvtest::gs_check (path);
    EXPECT_EQ (r.status, 0) << r.output;
    std::string text = kvtest::gs_text (path);
    EXPECT_NE (text.find (k.legend), std::string::npos) << text;
    gtk_plot_remove_data (plot, data);
  }
}

} // namespace

namespace {

// A plot that was never shown still exports its bars, boxes and arrows in full.
TEST (MarkExport, UnshownPlotWritesEveryMark)
{
  GtkPlot *plot = GTK_PLOT (g_object_ref_sink (gtk_plot_new (nullptr)));
  GtkAllocation a = {0, 0, 400, 400};
  gtk_widget_size_allocate (GTK_WIDGET (plot), &a);
  gtk_plot_move_resize (plot, 0, 0, 1, 1);
  gtk_plot_set_range (plot, 0, 10, -5, 5);
  static double bx[] = {2}, by[] = {3}, ox[] = {5}, oy[] = {0}, oz[] = {2};
  static double fx[] = {8}, fy[] = {-2}, fdx[] = {1}, fdy[] = {1};
  GtkPlotData *sets[] = {GTK_PLOT_DATA (gtk_plot_bar_new (GTK_ORIENTATION_VERTICAL)),
                         GTK_PLOT_DATA (gtk_plot_box_new (GTK_ORIENTATION_VERTICAL)),
                         GTK_PLOT_DATA (gtk_plot_flux_new ())};
  gtk_plot_data_set_points (sets[0], bx, by, nullptr, nullptr, 1);
  gtk_plot_data_set_points (sets[1], ox, oy, nullptr, nullptr, 1);
  gtk_plot_data_set_z (sets[1], oz);
  gtk_plot_data_set_points (sets[2], fx, fy, fdx, fdy, 1);
  const char *legends[] = {"Rainfall", "Spread", "Flow"};
  for (int i = 0; i < 3; ++i) {
    gtk_plot_data_set_legend (sets[i], legends[i]);
    gtk_widget_show (GTK_WIDGET (sets[i]));
    gtk_plot_add_data (plot, sets[i]);
  }
  std::string path = kvtest::temp_dir () + "/unshown.ps";
  ASSERT_TRUE (gtk_plot_export_ps (plot, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE,
                                   GTK_PLOT_PAGE_LETTER));
  kvtest::GsResult r = kvtest::gs_check (path);
  EXPECT_EQ (r.status, 0) << r.output;
  std::string text = kvtest::gs_text (path);
  for (const char *legend : legends)
    EXPECT_NE (text.find (legend), std::string::npos) << legend << " in:\n" << text;
  // The marks' own paths: the bar's and the box's rectangles, the arrow's head.
  std::string ps = kvtest::read_file (path);
  EXPECT_NE (ps.find ("78.000000 80.000000 m"), std::string::npos);   // the bar's corner
  EXPECT_NE (ps.find ("197.000000 160.000000 m"), std::string::npos); // the box's corner
  EXPECT_NE (ps.find ("340.000000 260.000000 l"), std::string::npos); // the arrow's tip
  gtk_widget_destroy (GTK_WIDGET (plot));
  g_object_unref (plot);
}

} // namespace
