// A canvas page as PDF, SVG and PNG: texts and plots read back with poppler and librsvg,
// marks as pixels, the grid never written, failures, and the canvas left as it was.
#include <korvane/korvane.h>

#include "canvas_fixture.h"
#include "kvtest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace {

using canvastest::CanvasFixture;

// Exports a canvas page as PDF, SVG and PNG and reads the files back with outside tools: pdftotext
// and pdfinfo for the PDF, rsvg-convert for the SVG and GdkPixbuf for the PNG. The tests share one
// composed page with a plot, a text and a red rectangle, laid out so that a column between plot
// and rectangle stays empty. After exports that succeed and exports that fail, the canvas must
// have its own painter and magnification again.
void
compose (GtkPlotCanvas *canvas)
{
  GtkPlot *plot = GTK_PLOT (gtk_plot_new (nullptr));
  gtk_widget_show (GTK_WIDGET (plot));
  gtk_plot_canvas_add_plot (canvas, plot, 0.1, 0.3);
  gtk_plot_resize (plot, 0.6, 0.4);
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_BOTTOM, "Depth below surface");
  gtk_plot_axis_show_title (plot, GTK_PLOT_AXIS_BOTTOM);
  gtk_plot_canvas_put_text (canvas, 0.1, 0.1, "Helvetica", 16, 0, nullptr, nullptr, TRUE,
                            GTK_JUSTIFY_LEFT, "Borehole log");
  GdkColor red = canvastest::rgb (0xffff, 0, 0);
  gtk_plot_canvas_put_rectangle (canvas, 0.8, 0.8, 0.95, 0.95, GTK_PLOT_LINE_SOLID, 1, &red,
                                 &red, GTK_PLOT_BORDER_LINE, TRUE);
}

std::string
run (const std::string &command)
{
  // A failed command is recorded but does not stop the test, and whatever it printed is still
  // returned, so the caller's own checks can show more about the failure.
  std::string out;
  EXPECT_EQ (kvtest::run_command (command, &out), 0) << command;
  return out;
}

bool
exists (const std::string &path)
{
  struct stat st;
  return stat (path.c_str (), &st) == 0;
}

TEST (CanvasCairoExport, PdfSvgAndPngOfThePage)
{
  CanvasFixture f (400, 300, 0.5);
  compose (f.canvas);
  // The grid is switched on before the first export, so the empty column checked at the end means
  // that it was left out and not merely hidden.
  gtk_plot_canvas_grid_set_visible (f.canvas, TRUE);
  GtkPlotPC *own = f.canvas->pc;
  std::string dir = kvtest::temp_dir ();
  std::string pdf = dir + "/page.pdf", svg = dir + "/page.svg", png = dir + "/page.png";
  ASSERT_TRUE (gtk_plot_canvas_export_pdf (f.canvas, pdf.c_str (), GTK_PLOT_ORIENT_PORTRAIT,
                                           GTK_PLOT_PAGE_A4));
  EXPECT_EQ (f.canvas->pc, own);
  EXPECT_EQ (f.canvas->magnification, 0.5);
  for (GList *l = f.canvas->plots; l; l = l->next)
    EXPECT_EQ (GTK_PLOT (l->data)->magnification, 0.5);
  // The dash sends the extracted text to standard output, where run collects it. Finding the words
  // shows that they were written as text and not as shapes.
  std::string text = run ("pdftotext '" + pdf + "' -");
  for (const char *s : {"Borehole log", "Depth below surface"})
    EXPECT_NE (text.find (s), std::string::npos) << s << " in:\n" << text;
  EXPECT_NE (run ("pdfinfo '" + pdf + "'").find ("595 x 842 pts"), std::string::npos);

  ASSERT_TRUE (gtk_plot_canvas_export_svg_with_size (f.canvas, svg.c_str (), GTK_PLOT_ORIENT_PORTRAIT,
                                                     GTK_PLOT_UNIT_POINTS, 400, 300));
  EXPECT_NE (kvtest::read_file (svg).find ("Borehole log"), std::string::npos);
  // The conversion is a check in itself: run expects exit status 0, so an SVG that librsvg cannot
  // read fails here.
  run ("rsvg-convert -d 72 -p 72 -o '" + svg + ".png' '" + svg + "'");

  // The PNG at the page's own pixels: the red rectangle where it stands, and no grid.
  ASSERT_TRUE (gtk_plot_canvas_export_png (f.canvas, png.c_str (), 400, 300));
  GdkPixbuf *pixbuf = gdk_pixbuf_new_from_file (png.c_str (), nullptr);
  ASSERT_TRUE (pixbuf);
  EXPECT_EQ (gdk_pixbuf_get_width (pixbuf), 400);
  auto at = [&] (int x, int y) {
    const guchar *p = gdk_pixbuf_get_pixels (pixbuf) + y * gdk_pixbuf_get_rowstride (pixbuf)
                      + x * gdk_pixbuf_get_n_channels (pixbuf);
    return guint32 (p[0]) << 16 | p[1] << 8 | p[2];
  };
  EXPECT_EQ (at (350, 262), 0xff0000u);
  // A column between the plot and the rectangle holds nothing but the background.
  for (int y = 5; y < 295; ++y)
    ASSERT_EQ (at (300, y), at (300, 5)) << y;
  g_object_unref (pixbuf);
}

// A canvas given more room than its page still fills the picture with its page.
TEST (CanvasCairoExport, AWiderAllocationKeepsThePageWhole)
{
  CanvasFixture f (400, 300, 1.0);
  compose (f.canvas);
  // The page stays 400 wide while the widget gets more than 600. If 700 pixels were squeezed into
  // the picture's 400, the rectangle at 320 to 380 would land near 183 to 217, and the pixel read
  // below would miss it.
  gtk_widget_set_size_request (f.widget (), 700, 300);
  kvtest::run_for (50);
  ASSERT_GT (f.widget ()->allocation.width, 600);
  std::string png = kvtest::temp_dir () + "/wide.png";
  ASSERT_TRUE (gtk_plot_canvas_export_png (f.canvas, png.c_str (), 400, 300));
  GdkPixbuf *pixbuf = gdk_pixbuf_new_from_file (png.c_str (), nullptr);
  ASSERT_TRUE (pixbuf);
  const guchar *p = gdk_pixbuf_get_pixels (pixbuf) + 262 * gdk_pixbuf_get_rowstride (pixbuf)
                    + 350 * gdk_pixbuf_get_n_channels (pixbuf);
  EXPECT_EQ (guint32 (p[0]) << 16 | p[1] << 8 | p[2], 0xff0000u);
  g_object_unref (pixbuf);
}

TEST (CanvasCairoExport, FailuresLeaveNoFileAndTheCanvasAsItWas)
{
  CanvasFixture f (300, 200, 0.5);
  compose (f.canvas);
  GtkPlotPC *own = f.canvas->pc;
  std::string base = kvtest::temp_dir () + "/no/such/dir/canvas";
  kvtest::LogCapture log;
  EXPECT_FALSE (gtk_plot_canvas_export_pdf (f.canvas, (base + ".pdf").c_str (), 0, GTK_PLOT_PAGE_A4));
  EXPECT_FALSE (gtk_plot_canvas_export_pdf_with_size (f.canvas, (base + ".pdf").c_str (), 0,
                                                      GTK_PLOT_UNIT_MM, 100, 100));
  EXPECT_FALSE (gtk_plot_canvas_export_svg (f.canvas, (base + ".svg").c_str (), 0, GTK_PLOT_PAGE_A4));
  EXPECT_FALSE (gtk_plot_canvas_export_png (f.canvas, (base + ".png").c_str (), 30, 20));
  // One warning for each of the four refused exports, so none of them fails silently or reports
  // twice.
  EXPECT_EQ (log.warnings (), 4);
  EXPECT_TRUE (log.contains ("ERROR: Cannot open file: " + base + ".svg"));
  for (const char *ext : {".pdf", ".svg", ".png"})
    EXPECT_FALSE (exists (base + ext));
  // Checked once after four failures in a row, so a change left behind by any of the formats would
  // show.
  EXPECT_EQ (f.canvas->pc, own);
  EXPECT_EQ (f.canvas->magnification, 0.5);
}

TEST (CanvasCairoExport, BadArguments)
{
  kvtest::check_bad_calls ({
      KV_BAD (gtk_plot_canvas_export_pdf, GtkPlotCanvas, "/tmp/x.pdf", 0, 0),
      KV_BAD (gtk_plot_canvas_export_pdf_with_size, GtkPlotCanvas, "/tmp/x.pdf", 0, 0, 10, 10),
      KV_BAD (gtk_plot_canvas_export_svg, GtkPlotCanvas, "/tmp/x.svg", 0, 0),
      KV_BAD (gtk_plot_canvas_export_svg_with_size, GtkPlotCanvas, "/tmp/x.svg", 0, 0, 10, 10),
      KV_BAD (gtk_plot_canvas_export_png, GtkPlotCanvas, "/tmp/x.png", 10, 10),
  });
}

} // namespace
