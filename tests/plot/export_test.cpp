// PostScript export of a plot: page scaling, restoring the plot, failures, Ghostscript.
#include <korvane/korvane.h>

#include "kvtest.h"

#include <gtest/gtest.h>

#include <clocale>
#include <regex>
#include <string>

namespace {

// Gives a plot its size and position directly, with no window or drawable. The floating reference
// is sunk, so the caller owns the plot and hands it to release.
GtkPlot *
allocated_plot (int width, int height, int x = 0, int y = 0)
{
  GtkPlot *plot = GTK_PLOT (g_object_ref_sink (gtk_plot_new (nullptr)));
  GtkAllocation a = {x, y, width, height};
  gtk_widget_size_allocate (GTK_WIDGET (plot), &a);
  return plot;
}

// Destroying breaks the widget's ties to others; the reference taken in allocated_plot is dropped
// only after that.
void
release (GtkPlot *plot)
{
  gtk_widget_destroy (GTK_WIDGET (plot));
  g_object_unref (plot);
}

// The page transformation's scale factors, as written.
bool
page_scale (const std::string &ps, double *sx, double *sy)
{
  // Only the first "a b scale" in the file counts. The y factor is negated on the way out because
  // it is written negative: widget rows grow downwards and PostScript's y grows upwards. Without a
  // match the outputs stay untouched.
  std::smatch m;
  static const std::regex scale ("(-?[0-9.]+) (-?[0-9.]+) scale");
  if (!std::regex_search (ps, m, scale))
    return false;
  *sx = std::stod (m[1]);
  *sy = -std::stod (m[2]);
  return true;
}

TEST (PlotExport, ScalesTheAllocationOntoThePage)
{
  struct Case {
    const char *name;
    int width, height;
    bool sized;
    int orientation;
    // Expected points per pixel. Letter is 612 x 792 points, and in landscape the plot's width
    // runs along the 792 side: 792 / 600 and 612 / 400. For 8 x 10 inches it is 8 * 72 / 200 =
    // 2.88 and 10 * 72 / 250 = 2.88.
    double sx, sy;
  } cases[] = {
    {"letter portrait", 600, 400, false, GTK_PLOT_ORIENT_PORTRAIT, 612.0 / 600, 792.0 / 400},
    {"letter landscape", 600, 400, false, GTK_PLOT_ORIENT_LANDSCAPE, 612.0 / 400, 792.0 / 600},
    {"inches 8 x 10", 200, 250, true, GTK_PLOT_ORIENT_PORTRAIT, 2.88, 2.88},
  };
  std::string dir = kvtest::temp_dir ();
  for (const Case &c : cases) {
    SCOPED_TRACE (c.name);
    GtkPlot *plot = allocated_plot (c.width, c.height);
    std::string path = dir + "/scale.ps";
    gboolean ok = c.sized ? gtk_plot_export_ps_with_size (plot, path.c_str (), c.orientation, FALSE,
                                                          GTK_PLOT_UNIT_INCHES, 8, 10)
                          : gtk_plot_export_ps (plot, path.c_str (), c.orientation, FALSE,
                                                GTK_PLOT_PAGE_LETTER);
    ASSERT_TRUE (ok);
    double sx = 0, sy = 0;
    ASSERT_TRUE (page_scale (kvtest::read_file (path), &sx, &sy));
    EXPECT_NEAR (sx, c.sx, 1e-6);
    EXPECT_NEAR (sy, c.sy, 1e-6);
    kvtest::GsResult gs = kvtest::gs_check (path);
    EXPECT_EQ (gs.status, 0) << gs.output;
    release (plot);
  }
}

TEST (PlotExport, RestoresPainterAndMagnificationAndWritesTheLabels)
{
  GtkPlot *plot = allocated_plot (600, 400);
  // A value other than 1 shows whether the export puts back the plot's own magnification and not
  // just a default.
  gtk_plot_set_magnification (plot, 1.7);
  gtk_plot_set_range (plot, 0, 50, 0, 1);
  // Major ticks every 10 on the range 0 to 50 produce the x labels looked for below; "0.5" comes
  // from the y range 0 to 1.
  gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_X, 10, 1);
  GtkPlotPC *own = plot->pc;
  std::string path = kvtest::temp_dir () + "/labels.ps";
  ASSERT_TRUE (gtk_plot_export_ps (plot, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE,
                                   GTK_PLOT_PAGE_LETTER));
  EXPECT_EQ (plot->pc, own);
  EXPECT_EQ (plot->magnification, 1.7);
  EXPECT_EQ (kvtest::gs_check (path).status, 0);
  std::string text = kvtest::gs_text (path);
  for (const char *label : {"10.0", "20.0", "50.0", "0.5", "X Title", "Y Title"})
    EXPECT_NE (text.find (label), std::string::npos) << label << " in:\n" << text;
  release (plot);
}

TEST (PlotExport, LabelsKeepTheirDecimalPointUnderACommaLocale)
{
  // Copied into a string because a later setlocale call may overwrite the text that the pointer
  // refers to.
  std::string saved = setlocale (LC_ALL, nullptr);
  if (!setlocale (LC_ALL, "de_DE.UTF-8"))
    GTEST_SKIP () << "de_DE.UTF-8 is not installed";
  GtkPlot *plot = allocated_plot (500, 500);
  std::string path = kvtest::temp_dir () + "/de.ps";
  gboolean ok = gtk_plot_export_ps (plot, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT, TRUE,
                                    GTK_PLOT_PAGE_A4);
  // The locale is restored before the first assertion, since a failing ASSERT returns at once and
  // would leave the later tests under German rules.
  setlocale (LC_ALL, saved.c_str ());
  ASSERT_TRUE (ok);
  EXPECT_EQ (kvtest::gs_check (path).status, 0);
  // With the locale's own decimal sign the label would read "0,5".
  EXPECT_NE (kvtest::gs_text (path).find ("0.5"), std::string::npos);
  release (plot);
}

TEST (PlotExport, PlotAwayFromTheWindowOriginStillFillsItsPage)
{
  // The offset is large enough to show: at 792 / 400 = 1.98 points per pixel, 500 rows would move
  // the drawing 990 points, more than the height of the page.
  GtkPlot *plot = allocated_plot (400, 400, 300, 500);
  std::string path = kvtest::temp_dir () + "/offset.eps";
  ASSERT_TRUE (gtk_plot_export_ps (plot, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT, TRUE,
                                   GTK_PLOT_PAGE_LETTER));
  std::vector<double> box = kvtest::gs_bbox (path);
  ASSERT_EQ (box.size (), 4u);
  EXPECT_GT (box[0], 0);
  EXPECT_LT (box[2], 612);
  EXPECT_GT (box[1], 0);
  // The plot area spans 0.15 .. 0.75 of the width: 91.8 .. 459 points.
  EXPECT_LT (box[0], 92 + 2);
  // Axis texts may widen the box beyond the plot area, so it is only required to reach at least
  // from one side of the area to the other, with 2 points of tolerance.
  EXPECT_GT (box[2], 459 - 2);
  // The export must not leave the widget moved.
  EXPECT_EQ (GTK_WIDGET (plot)->allocation.x, 300);
  EXPECT_EQ (GTK_WIDGET (plot)->allocation.y, 500);
  release (plot);
}

TEST (PlotExport, BadDirectoryReturnsFalseWithTheWarning)
{
  GtkPlot *plot = allocated_plot (300, 200);
  gtk_plot_set_magnification (plot, 0.5);
  GtkPlotPC *own = plot->pc;
  std::string path = kvtest::temp_dir () + "/no/such/dir/plot.ps";
  {
    kvtest::LogCapture log;
    EXPECT_FALSE (gtk_plot_export_ps (plot, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE,
                                      GTK_PLOT_PAGE_LETTER));
    // The failure is reported once, and the message names the path. The capture ends with this
    // block.
    EXPECT_EQ (log.warnings (), 1);
    EXPECT_TRUE (log.contains ("ERROR: Cannot open file: " + path));
  }
  // A failed export must restore the painter and the magnification just as a successful one does.
  EXPECT_EQ (plot->pc, own);
  EXPECT_EQ (plot->magnification, 0.5);
  EXPECT_FALSE (g_file_test (path.c_str (), G_FILE_TEST_EXISTS));
  release (plot);
}

TEST (PlotExport, NeverAllocatedPlotIsRefused)
{
  // No size is ever allocated here, so there is nothing sensible to scale onto a page.
  GtkPlot *plot = GTK_PLOT (g_object_ref_sink (gtk_plot_new (nullptr)));
  std::string path = kvtest::temp_dir () + "/unallocated.ps";
  {
    kvtest::LogCapture log;
    EXPECT_FALSE (gtk_plot_export_ps (plot, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE,
                                      GTK_PLOT_PAGE_LETTER));
    EXPECT_FALSE (gtk_plot_export_ps_with_size (plot, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT,
                                                FALSE, GTK_PLOT_UNIT_MM, 100, 100));
    // One warning from each of the two export functions, and neither may leave a file behind.
    EXPECT_EQ (log.warnings (), 2);
  }
  EXPECT_FALSE (g_file_test (path.c_str (), G_FILE_TEST_EXISTS));
  release (plot);
}

} // namespace
