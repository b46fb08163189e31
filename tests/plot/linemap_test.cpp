// A straight line of the plain plot is mapped and thinned as it goes: its pixels must be
// those of the transform applied point by point and every vertex drawn.
#include <korvane/korvane.h>

#include "plot/plotcolumns.h"
#include "plot/plotscale.h"

#include "kvtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

int
painter_pixel (double v)
{
  return int (std::clamp (v, -32767.0, 32767.0) + 0.50999999471);
}

TEST (LineMap, BlockMappingMatchesThePointTransform)
{
  struct Case {
    // Besides a plain range there are an enormous one, an empty one (3 to 3), two very narrow ones
    // and a reversed one (7 to 2).
    double xmin, xmax, ymin, ymax;
  } cases[] = {{0, 10, -1.2, 1.2}, {-1e300, 1e300, 3, 3}, {1e-9, 1.0000001e-9, -5, 5}, {7, 2, 0, 1e-300}};
  // The fixed seed gives the same points on every run, so a failure can be repeated.
  std::mt19937 random (5);
  for (const Case &c : cases) {
    kv::plot::AreaMap map{kv::plot::RangeMap ({c.xmin, c.xmax, kv::plot::Scale::linear}),
                          kv::plot::RangeMap ({c.ymin, c.ymax, kv::plot::Scale::linear}),
                          37, 640.5, 517, 480.25};
    std::vector<double> xs, ys;
    // Half of this interval lies outside 0 to 1, so about half of the points fall beyond the ends
    // of a non-empty range.
    std::uniform_real_distribution<double> unit (-0.5, 1.5);
    for (int i = 0; i < 2000; ++i) {
      xs.push_back (c.xmin + (c.xmax - c.xmin) * unit (random));
      ys.push_back (c.ymin + (c.ymax - c.ymin) * unit (random));
    }
    // Far outside, at the limits of double, and on the range ends.
    for (double v : {c.xmin, c.xmax, 1e308, -1e308, 5e-324, -0.0}) {
      xs.push_back (v);
      ys.push_back (v);
    }
    std::vector<int> column (xs.size ()), row (xs.size ());
    // Starts as true so that the check below proves the call clears it; the second part starts
    // from false for the opposite reason.
    bool gaps = true;
    kv::plot::linear_device_pixels (map, xs.data (), ys.data (), int (xs.size ()), column.data (),
                                    row.data (), &gaps);
    EXPECT_FALSE (gaps);
    for (std::size_t i = 0; i < xs.size (); ++i) {
      double px, py;
      map.pixel (xs[i], ys[i], &px, &py);
      ASSERT_EQ (column[i], painter_pixel (px)) << "x " << xs[i];
      ASSERT_EQ (row[i], painter_pixel (py)) << "y " << ys[i];
    }
  }
  kv::plot::AreaMap map{kv::plot::RangeMap ({0, 1, kv::plot::Scale::linear}),
                        kv::plot::RangeMap ({0, 1, kv::plot::Scale::linear}), 0, 100, 100, 100};
  const double xs[] = {0.5, NAN, 0.25}, ys[] = {0.5, 0.5, INFINITY};
  int column[3], row[3];
  bool gaps = false;
  kv::plot::linear_device_pixels (map, xs, ys, 3, column, row, &gaps);
  EXPECT_TRUE (gaps);
  // Only the finite point has a pixel worth checking: 0.5 of 100 is 50. Nothing is asserted about
  // the columns and rows of the points that make up the gaps.
  EXPECT_EQ (column[0], 50);
}

TEST (LineMap, ABlockOfVerticesKeepsWhatOneByOneKeeps)
{
  std::mt19937 random (9);
  std::vector<int> column, row;
  for (int i = 0; i < 20000; ++i) {
    // Each column lasts for 37 vertices. Every 500th vertex is pushed 3 columns to the right and
    // the next one falls back, so the columns do not simply increase.
    column.push_back (i / 37 + (i % 500 == 0 ? 3 : 0)); // runs of a column, a few jumps back
    row.push_back (std::uniform_int_distribution<int> (0, 40) (random));
  }
  std::vector<std::size_t> single, block;
  // Each merger appends the indices of the vertices it keeps to the vector it was given.
  kv::plot::ColumnMerger one (single), many (block);
  for (std::size_t i = 0; i < column.size (); ++i)
    one.push (i, column[i], row[i]);
  one.finish ();
  // Blocks of 512 do not line up with runs of 37, so a column is often split between two calls and
  // the merger has to carry its state across. The 40th and last block holds only 32 vertices.
  for (std::size_t at = 0; at < column.size (); at += 512)
    many.push_block (at, column.data () + at, row.data () + at,
                     int (std::min<std::size_t> (512, column.size () - at)));
  many.finish ();
  EXPECT_EQ (block, single);
  // Fewer than 5000 of the 20000 may be kept; otherwise two mergers that drop nothing would also
  // agree.
  EXPECT_LT (single.size (), column.size () / 4);
}

// The plot's line on a pixmap, against the same points mapped one at a time by
// gtk_plot_get_pixel and drawn whole.
struct LinePlot {
  GtkWidget *window;
  GdkPixmap *pixmap;
  GtkPlot *plot;
  LinePlot ()
  {
    window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
    gtk_widget_realize (window);
    pixmap = gdk_pixmap_new (window->window, 500, 400, -1);
    GtkWidget *widget = gtk_plot_new (pixmap);
    gtk_widget_set_size_request (widget, 500, 400);
    gtk_container_add (GTK_CONTAINER (window), widget);
    kvtest::show_and_wait (window);
    plot = GTK_PLOT (widget);
    gtk_plot_set_drawable (plot, pixmap);
    gtk_plot_move_resize (plot, 0.1, 0.1, 0.8, 0.8);
    gtk_plot_hide_legends (plot);
    // With axes and legends out of the way, the black pixels counted later belong to the line.
    for (GtkPlotAxisPos pos :
         {GTK_PLOT_AXIS_LEFT, GTK_PLOT_AXIS_RIGHT, GTK_PLOT_AXIS_TOP, GTK_PLOT_AXIS_BOTTOM})
      gtk_plot_axis_set_visible (plot, pos, FALSE);
  }
  ~LinePlot ()
  {
    gtk_widget_destroy (window);
    g_object_unref (pixmap);
  }
  // Returns the raw pixel values row by row, so they can be compared directly with a colour's
  // allocated pixel. Reading the image back from the server also waits for the drawing requested
  // before it.
  std::vector<guint32> snapshot ()
  {
    GdkImage *image = gdk_drawable_get_image (pixmap, 0, 0, 500, 400);
    std::vector<guint32> out;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 500; ++x)
        out.push_back (gdk_image_get_pixel (image, x, y));
    g_object_unref (image);
    return out;
  }
};

TEST (LineMap, PaintedLinesMatchEveryVertexDrawn)
{
  LinePlot p;
  const int n = 60000;
  std::vector<double> x (n), y (n);
  for (int i = 0; i < n; ++i) {
    // x runs from 0.1 to 10 across about 396 columns, some 150 vertices for each, so there is
    // plenty to thin out. y stays between 0.2 and 2.8, which is positive as the logarithmic scale
    // needs.
    x[i] = 0.1 + 9.9 * i / (n - 1);
    y[i] = 1.5 + std::sin (5 * x[i]) + 0.3 * std::sin (800 * x[i]);
  }
  // Gaps: the line breaks at missing values.
  y[n / 3] = NAN;
  x[2 * n / 3] = INFINITY;
  GtkPlotData *data = GTK_PLOT_DATA (gtk_plot_data_new ());
  gtk_plot_data_set_points (data, x.data (), y.data (), nullptr, nullptr, n);
  gtk_widget_show (GTK_WIDGET (data));
  gtk_plot_add_data (p.plot, data);
  GdkColor black = kvtest::color ("black");
  for (GtkPlotScale yscale : {GTK_PLOT_SCALE_LINEAR, GTK_PLOT_SCALE_LOG10})
    for (float width : {0.0f, 1.0f, 4.0f}) {
      SCOPED_TRACE (testing::Message () << "y scale " << yscale << ", width " << width);
      gtk_plot_set_yscale (p.plot, yscale);
      gtk_plot_set_range (p.plot, 0, 10, 0.2, 3);
      gtk_plot_data_set_line_attributes (data, GTK_PLOT_LINE_SOLID, width, &black);
      // The previous round hid the dataset to draw its reference.
      gtk_widget_show (GTK_WIDGET (data));
      gtk_plot_paint (p.plot);
      std::vector<guint32> painted = p.snapshot ();
      // Guards against an empty success: two blank pictures would also be equal.
      EXPECT_GT (std::count (painted.begin (), painted.end (), black.pixel), 1000);

      // Painting without the dataset leaves the same background for the reference line.
      gtk_widget_hide (GTK_WIDGET (data));
      gtk_plot_paint (p.plot);
      GdkGC *gc = gdk_gc_new (p.pixmap);
      gdk_gc_set_foreground (gc, &black);
      // Width, caps and joins must match those of the plot's own line, or pixels would differ at
      // the ends and corners even with identical vertices.
      gdk_gc_set_line_attributes (gc, int (width), GDK_LINE_SOLID, GDK_CAP_NOT_LAST, GDK_JOIN_MITER);
      std::vector<GdkPoint> run;
      // Draws the vertices collected since the last gap and starts a new run. A single vertex
      // between two gaps draws nothing.
      auto draw = [&] {
        if (run.size () >= 2)
          gdk_draw_lines (p.pixmap, gc, run.data (), int (run.size ()));
        run.clear ();
      };
      for (int i = 0; i < n; ++i) {
        if (!std::isfinite (x[i]) || !std::isfinite (y[i])) {
          draw ();
          continue;
        }
        double px, py;
        gtk_plot_get_pixel (p.plot, x[i], y[i], &px, &py);
        run.push_back ({painter_pixel (px), painter_pixel (py)});
      }
      // No gap follows the last run, so it has to be drawn here.
      draw ();
      g_object_unref (gc);
      std::vector<guint32> reference = p.snapshot ();
      std::size_t differ = 0;
      for (std::size_t k = 0; k < painted.size (); ++k)
        differ += painted[k] != reference[k];
      EXPECT_EQ (differ, 0u);
    }
}

} // namespace
