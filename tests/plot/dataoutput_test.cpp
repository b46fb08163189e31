// A dataset on the screen and in PostScript: pixels read back, files rendered by Ghostscript.
#include <korvane/korvane.h>

#include "kvtest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 400 x 400 plot covering its window, ranges [0, 10], painting into a pixmap.
struct Shown {
  // The window holds the plot as its child, so destroying the window also ends the plot; the
  // pixmap is a separate reference that each test drops afterwards with g_object_unref.
  GtkWidget *window;
  GdkPixmap *pixmap;
  GtkPlot *plot;
};

// The window is realized before it is shown because gdk_pixmap_new takes its depth (-1) from an
// existing GdkWindow.
Shown
show_plot ()
{
  Shown s;
  s.window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  gtk_widget_realize (s.window);
  s.pixmap = gdk_pixmap_new (s.window->window, 400, 400, -1);
  s.plot = GTK_PLOT (gtk_plot_new (s.pixmap));
  gtk_widget_set_size_request (GTK_WIDGET (s.plot), 400, 400);
  gtk_container_add (GTK_CONTAINER (s.window), GTK_WIDGET (s.plot));
  kvtest::show_and_wait (s.window);
  gtk_plot_set_drawable (s.plot, s.pixmap);
  // The plot area fills the whole widget, so with the ranges below one data unit is 40 pixels: (x,
  // y) lands on column 40 * x and row 400 - 40 * y.
  gtk_plot_move_resize (s.plot, 0, 0, 1, 1);
  gtk_plot_set_range (s.plot, 0, 10, 0, 10);
  gtk_plot_hide_legends (s.plot);
  return s;
}

TEST (DataOutput, ScreenPixelsOfALineAndAFilledSquare)
{
  Shown s = show_plot ();
  static double x[] = {1, 9}, y[] = {5, 5};
  GtkPlotData *data = GTK_PLOT_DATA (gtk_plot_data_new ());
  gtk_plot_data_set_points (data, x, y, nullptr, nullptr, 2);
  GdkColor red = {0, 0xffff, 0, 0}, blue = {0, 0, 0, 0xffff};
  // Allocation fills in each colour's pixel value for the system colormap.
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &red, FALSE, TRUE);
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &blue, FALSE, TRUE);
  gtk_plot_data_set_line_attributes (data, GTK_PLOT_LINE_SOLID, 1, &red);
  gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_SQUARE, GTK_PLOT_SYMBOL_FILLED, 10, 1, &blue, &blue);
  gtk_widget_show (GTK_WIDGET (data));
  gtk_plot_add_data (s.plot, data);
  gtk_plot_paint (s.plot);
  kvtest::flush ();
  // (5, 5) maps to pixel (200, 200), halfway along a line that runs from column 40 to column 360.
  // The next check, ten rows higher, must still find the background.
  EXPECT_EQ (kvtest::pixel (s.pixmap, 200, 200), 0xff0000u); // the line at y = 5
  EXPECT_EQ (kvtest::pixel (s.pixmap, 200, 190), 0xffffffu);
  // The square is centred on (360, 200) and reaches about 5 pixels each way. Row 203 is inside it
  // but clear of the one-pixel line, so blue here can only come from the symbol. Column 380 is 20
  // pixels from the centre and must be white.
  EXPECT_EQ (kvtest::pixel (s.pixmap, 360, 203), 0x0000ffu); // inside the square at (9, 5)
  EXPECT_EQ (kvtest::pixel (s.pixmap, 380, 203), 0xffffffu);
  gtk_widget_destroy (s.window);
  g_object_unref (s.pixmap);
}

gdouble
parabola (GtkPlot *, GtkPlotData *, gdouble x, gboolean *error)
{
  *error = FALSE;
  // Over the x range 0 to 10 this runs from 0 to 10, so the curve stays inside the plot's y range.
  return 0.1 * x * x;
}

TEST (DataOutput, PostScriptRendersWithLabelsAndMarks)
{
  Shown s = show_plot ();
  // show_plot hides the legends; without this call "Stars" would not be on the page to be found.
  gtk_plot_show_legends (s.plot);
  static double x[] = {2, 4, 6, 8}, y[] = {2, 6, 3, 7}, da[] = {0, 0.3, 0.6, 1};
  // Parentheses and the backslash are special inside PostScript strings, so these labels only
  // survive if they are escaped on output. The second label holds two backslashes in memory and is
  // expected on the page with one, as b\c.
  static gchar a[] = "(peak)", b[] = "b\\\\c";
  static gchar *labels[] = {a, b, a, b};
  GtkPlotData *data = GTK_PLOT_DATA (gtk_plot_data_new ());
  gtk_plot_data_set_points (data, x, y, nullptr, nullptr, 4);
  GdkColor black = {0, 0, 0, 0};
  gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_STAR, GTK_PLOT_SYMBOL_EMPTY, 8, 1, &black, &black);
  gtk_plot_data_set_connector (data, GTK_PLOT_CONNECT_SPLINE);
  gtk_plot_data_set_labels (data, labels);
  gtk_plot_data_show_labels (data, TRUE);
  gtk_plot_data_labels_set_attributes (data, "Helvetica", 12, 0, nullptr, nullptr);
  gtk_plot_data_set_da (data, da);
  gtk_plot_data_gradient_set_visible (data, TRUE);
  gtk_plot_data_set_legend (data, "Stars");
  gtk_widget_show (GTK_WIDGET (data));
  gtk_plot_add_data (s.plot, data);
  GtkPlotData *f = gtk_plot_add_function (s.plot, parabola);
  gtk_widget_show (GTK_WIDGET (f));

  std::string path = kvtest::temp_dir () + "/datasets.ps";
  ASSERT_TRUE (gtk_plot_export_ps (s.plot, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE,
                                   GTK_PLOT_PAGE_LETTER));
  // Ghostscript has to run the file without an error before its extracted text says anything about
  // the labels.
  kvtest::GsResult r = kvtest::gs_check (path);
  EXPECT_EQ (r.status, 0) << r.output;
  std::string text = kvtest::gs_text (path);
  EXPECT_NE (text.find ("(peak)"), std::string::npos) << text;
  EXPECT_NE (text.find ("b\\c"), std::string::npos) << text;
  EXPECT_NE (text.find ("Stars"), std::string::npos) << text;
  EXPECT_NE (text.find ("0.500"), std::string::npos) << text; // a gradient level
  std::vector<double> box = kvtest::gs_bbox (path);
  // The size is asserted first because the lines below index the box. Left below right and bottom
  // below top means that something was really drawn.
  ASSERT_EQ (box.size (), 4u);
  EXPECT_LT (box[0], box[2]);
  EXPECT_LT (box[1], box[3]);
  gtk_widget_destroy (s.window);
  g_object_unref (s.pixmap);
}

// An outlier far off the range and missing values (NaN) are the user's data, not a
// reason for a file that does not render.
TEST (DataOutput, OutliersAndMissingValuesStillExport)
{
  Shown s = show_plot ();
  const double nan = std::nan ("");
  static double x[6], y[6], dx[6], dy[6];
  const double xs[] = {1, 2, 3, 4, 5, 6}, ys[] = {2, 1e9, 3, -1e12, 4, 5};
  // Ordinary error bars are given to all six points first; the lines below then spoil single
  // entries, so each kind of bad value sits beside good ones.
  for (int i = 0; i < 6; ++i)
    x[i] = xs[i], y[i] = ys[i], dx[i] = 0.2, dy[i] = 0.5;
  // The point at x = 3 loses its y, the one at y = 4 its x, the last one its x error, and the
  // first one gets an infinite y error. Together with the outliers at 1e9 and -1e12 this reaches
  // the marks, the line and both kinds of error bar.
  y[2] = nan;
  x[4] = nan;
  dx[5] = nan;
  dy[0] = INFINITY;
  GdkColor black = {0, 0, 0, 0};
  GtkPlotData *data = GTK_PLOT_DATA (gtk_plot_data_new ());
  gtk_plot_data_set_points (data, x, y, dx, dy, 6);
  gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_CIRCLE, GTK_PLOT_SYMBOL_FILLED, 6, 1, &black, &black);
  gtk_plot_data_set_x_attributes (data, GTK_PLOT_LINE_DOTTED, 1, &black);
  gtk_plot_data_show_xerrbars (data);
  gtk_plot_data_show_yerrbars (data);
  gtk_widget_show (GTK_WIDGET (data));
  gtk_plot_add_data (s.plot, data);

  std::string path = kvtest::temp_dir () + "/outliers.ps";
  ASSERT_TRUE (gtk_plot_export_ps (s.plot, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE,
                                   GTK_PLOT_PAGE_LETTER));
  kvtest::GsResult r = kvtest::gs_check (path);
  EXPECT_EQ (r.status, 0) << r.output;
  std::string text = kvtest::read_file (path);
  // The raw file is searched, not the rendered text: a non-finite number printed as a word would
  // be an unknown name to a PostScript interpreter.
  EXPECT_EQ (text.find ("nan"), std::string::npos);
  EXPECT_EQ (text.find ("inf"), std::string::npos);
  gtk_widget_destroy (s.window);
  g_object_unref (s.pixmap);
}

} // namespace

namespace {

// Detaches the dataset from its plot in the middle of that plot's paint.
void
remove_self (GtkPlotData *data, gpointer)
{
  gtk_plot_remove_data (data->plot, data);
}

// The user data is another dataset, which the running paint may not have reached yet.
void
destroy_next (GtkPlotData *, gpointer next)
{
  gtk_widget_destroy (GTK_WIDGET (next));
}

void
destroy_plot (GtkPlotData *data, gpointer)
{
  // A dataset that has already been detached has no plot to destroy.
  if (data->plot)
    gtk_widget_destroy (GTK_WIDGET (data->plot));
}

GtkPlotData *
shown_dataset (GtkPlot *plot)
{
  // All datasets made here share these arrays, which are static and so outlive every one of them.
  static double x[] = {1, 5, 9}, y[] = {2, 8, 2};
  GtkPlotData *data = GTK_PLOT_DATA (gtk_plot_data_new ());
  gtk_plot_data_set_points (data, x, y, nullptr, nullptr, 3);
  gtk_widget_show (GTK_WIDGET (data));
  gtk_plot_add_data (plot, data);
  return data;
}

} // namespace

// "draw_data" handlers run while the plot paints; whatever they remove or destroy, the
// paint (on screen or into a file) goes on safely.
TEST (DataOutput, DrawDataHandlersMayRemoveAndDestroy)
{
  Shown s = show_plot ();
  GtkPlotData *first = shown_dataset (s.plot), *second = shown_dataset (s.plot);
  shown_dataset (s.plot);
  // Handlers run in the order they were connected: the first dataset is removed from the plot,
  // then its second handler still runs and destroys the second dataset. Of the three datasets only
  // the last, which has no handler, is left in the list.
  g_signal_connect (first, "draw_data", G_CALLBACK (remove_self), nullptr);
  g_signal_connect (first, "draw_data", G_CALLBACK (destroy_next), second);
  gtk_plot_paint (s.plot);
  EXPECT_EQ (g_list_length (s.plot->data_sets), 1u);

  std::string path = kvtest::temp_dir () + "/destroyed.ps";
  // The file pass comes first because it can be followed by a new plot in the same window; after
  // the screen pass the window stays empty.
  for (bool to_file : {true, false}) {
    GtkPlotData *last = shown_dataset (s.plot);
    g_signal_connect (last, "draw_data", G_CALLBACK (destroy_plot), nullptr);
    if (to_file) {
      // The plot is held by its window: the export survives it and still writes a page.
      g_object_ref (s.plot);
      EXPECT_TRUE (gtk_plot_export_ps (s.plot, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE,
                                       GTK_PLOT_PAGE_LETTER));
      EXPECT_EQ (kvtest::gs_check (path).status, 0);
      // The extra reference keeps the destroyed plot's memory valid, so that its painter can still
      // be looked at here.
      EXPECT_EQ (s.plot->pc, nullptr);
      g_object_unref (s.plot);
      // The destroyed plot has left the window, which as a GtkBin can hold only one child, so a
      // fresh plot can take its place for the screen pass.
      s.plot = GTK_PLOT (gtk_plot_new (s.pixmap));
      gtk_container_add (GTK_CONTAINER (s.window), GTK_WIDGET (s.plot));
      gtk_widget_show (GTK_WIDGET (s.plot));
      kvtest::flush ();
      gtk_plot_set_drawable (s.plot, s.pixmap);
    } else {
      gtk_plot_paint (s.plot);
      // No extra reference is held in this pass, so s.plot must not be used after the paint; the
      // window is asked instead whether its child has gone.
      EXPECT_EQ (gtk_bin_get_child (GTK_BIN (s.window)), nullptr);
    }
  }
  gtk_widget_destroy (s.window);
  g_object_unref (s.pixmap);
}
