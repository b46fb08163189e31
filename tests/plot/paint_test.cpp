// One screen paint, read back from the plot's backing pixmap.
#include <korvane/korvane.h>

#include "kvtest.h"

#include <gtest/gtest.h>

namespace {

TEST (PlotPaint, AxisLinesAndGridsLandOnTheirPixels)
{
  GtkWidget *window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  GtkWidget *widget = gtk_plot_new (nullptr);
  gtk_widget_set_size_request (widget, 400, 400);
  GtkPlot *plot = GTK_PLOT (widget);
  gtk_container_add (GTK_CONTAINER (window), widget);
  // Read back below: another test's window must not lie over this one.
  kvtest::keep_pixels_private (window);
  kvtest::show_and_wait (window);
  ASSERT_EQ (widget->allocation.width, 400);
  ASSERT_EQ (widget->allocation.height, 400);

  GdkPixmap *pixmap = gdk_pixmap_new (window->window, 400, 400, -1);
  GdkGC *gc = gdk_gc_new (pixmap);
  GdkColor grey = {0, 0x8000, 0x8000, 0x8000};
  gdk_gc_set_rgb_fg_color (gc, &grey);
  gdk_draw_rectangle (pixmap, gc, TRUE, 0, 0, 400, 400);
  g_object_unref (gc);

  gtk_plot_set_drawable (plot, pixmap);
  gtk_plot_move_resize (plot, 0.25, 0.25, 0.5, 0.5);
  gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_X, 0.25, 0);
  gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_Y, 0.5, 0);
  gtk_plot_grids_set_visible (plot, TRUE, FALSE, TRUE, FALSE);
  for (GtkPlotAxisPos pos :
       {GTK_PLOT_AXIS_LEFT, GTK_PLOT_AXIS_RIGHT, GTK_PLOT_AXIS_TOP, GTK_PLOT_AXIS_BOTTOM})
    gtk_plot_axis_show_ticks (plot, pos, 0, 0);
  gtk_plot_hide_legends (plot);
  gtk_plot_paint (plot);

  const guint32 black = 0x000000, white = 0xffffff, outside = 0x808080;
  // The area is (100, 100) to (300, 300); axis lines run along its edges.
  EXPECT_EQ (kvtest::pixel (pixmap, 200, 300), black) << "bottom axis";
  EXPECT_EQ (kvtest::pixel (pixmap, 200, 100), black) << "top axis";
  EXPECT_EQ (kvtest::pixel (pixmap, 100, 200 + 7), black) << "left axis";
  EXPECT_EQ (kvtest::pixel (pixmap, 300, 200 + 7), black) << "right axis";
  // Vertical grid lines at x = 150, 200, 250; horizontal at y = 200.
  for (int x : {150, 200, 250})
    EXPECT_EQ (kvtest::pixel (pixmap, x, 130), black) << "vertical grid at " << x;
  EXPECT_EQ (kvtest::pixel (pixmap, 130, 200), black) << "horizontal grid";
  EXPECT_EQ (kvtest::pixel (pixmap, 175, 150), white) << "background between the grids";
  EXPECT_EQ (kvtest::pixel (pixmap, 225, 250), white);
  EXPECT_EQ (kvtest::pixel (pixmap, 50, 50), outside) << "nothing outside the plot";

  // The refresh copies the drawable to the plot's place in the window, even while another
  // window lies on top of it, as those of tests running at the same time may.
  GtkWidget *cover = gtk_window_new (GTK_WINDOW_POPUP);
  gtk_widget_set_size_request (cover, 400, 400);
  kvtest::show_and_wait (cover);
  gtk_plot_refresh (plot, nullptr);
  kvtest::flush ();
  EXPECT_EQ (kvtest::pixel (window->window, 175, 150), white);
  EXPECT_EQ (kvtest::pixel (window->window, 200, 300), black);

  gtk_widget_destroy (cover);
  gtk_widget_destroy (window);
  g_object_unref (pixmap);
}

} // namespace
