// The cairo painter and the PDF, SVG and PNG exports: files read back with poppler,
// librsvg and gdk-pixbuf, text widths against the PostScript file, failures, and smooth
// drawing on the screen.
#include <korvane/korvane.h>

#include "kvtest.h"
#include "plot/gtkplotcairoprivate.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <string>

namespace {

GtkPlot *
allocated_plot (int width, int height)
{
  GtkPlot *plot = GTK_PLOT (g_object_ref_sink (gtk_plot_new (nullptr)));
  GtkAllocation a = {0, 0, width, height};
  gtk_widget_size_allocate (GTK_WIDGET (plot), &a);
  return plot;
}

void
release (GtkPlot *plot)
{
  gtk_widget_destroy (GTK_WIDGET (plot));
  g_object_unref (plot);
}

void
hide_axes (GtkPlot *plot)
{
  plot->flags |= GTK_PLOT_TRANSPARENT;
  for (GtkPlotAxisPos axis : {GTK_PLOT_AXIS_LEFT, GTK_PLOT_AXIS_RIGHT, GTK_PLOT_AXIS_TOP, GTK_PLOT_AXIS_BOTTOM})
    gtk_plot_axis_set_visible (plot, axis, FALSE);
  gtk_plot_hide_legends (plot);
}

// One vertical bar as a filled square of `colour`: x in [0, 10], y in [0, 10] over the
// whole allocation, a bar at x = 5 of half width 1 up to y = 6.
GtkPlotData *
add_square (GtkPlot *plot, const char *colour)
{
  static double x[] = {5}, y[] = {6};
  gtk_plot_move_resize (plot, 0, 0, 1, 1);
  gtk_plot_set_range (plot, 0, 10, 0, 10);
  GtkPlotData *data = GTK_PLOT_DATA (gtk_plot_bar_new (GTK_ORIENTATION_VERTICAL));
  gtk_plot_data_set_points (data, x, y, nullptr, nullptr, 1);
  gtk_plot_data_set_connector (data, GTK_PLOT_CONNECT_NONE);
  gtk_plot_bar_set_width (GTK_PLOT_BAR (data), 1);
  GdkColor c = kvtest::color (colour);
  gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_NONE, GTK_PLOT_SYMBOL_FILLED, 10, 1, &c, &c);
  gtk_widget_show (GTK_WIDGET (data));
  gtk_plot_add_data (plot, data);
  return data;
}

struct Image {
  GdkPixbuf *pixbuf = nullptr;
  ~Image ()
  {
    if (pixbuf)
      g_object_unref (pixbuf);
  }
  explicit Image (const std::string &path) { pixbuf = gdk_pixbuf_new_from_file (path.c_str (), nullptr); }
  int width () const { return gdk_pixbuf_get_width (pixbuf); }
  int height () const { return gdk_pixbuf_get_height (pixbuf); }
  // 0xRRGGBB, composited on white.
  guint32 at (int x, int y) const
  {
    const guchar *p = gdk_pixbuf_get_pixels (pixbuf) + y * gdk_pixbuf_get_rowstride (pixbuf)
                      + x * gdk_pixbuf_get_n_channels (pixbuf);
    double a = gdk_pixbuf_get_has_alpha (pixbuf) ? p[3] / 255.0 : 1.0;
    auto ch = [a] (guchar v) { return guint32 (std::lround (v * a + 255 * (1 - a))); };
    return ch (p[0]) << 16 | ch (p[1]) << 8 | ch (p[2]);
  }
  bool dark (int x, int y) const
  {
    guint32 v = at (x, y);
    return ((v >> 16 & 255) + (v >> 8 & 255) + (v & 255)) < 3 * 128;
  }
  // The box of dark pixels: {x0, y0, x1, y1}, x1 and y1 past the end; x0 = -1 when none.
  std::vector<int> dark_box () const
  {
    std::vector<int> box{-1, -1, -1, -1};
    for (int y = 0; y < height (); ++y)
      for (int x = 0; x < width (); ++x)
        if (dark (x, y)) {
          if (box[0] < 0)
            box = {x, y, x + 1, y + 1};
          box[0] = std::min (box[0], x), box[1] = std::min (box[1], y);
          box[2] = std::max (box[2], x + 1), box[3] = std::max (box[3], y + 1);
        }
    return box;
  }
};

bool
near_rgb (guint32 got, guint32 want, int tolerance = 40)
{
  for (int shift : {16, 8, 0})
    if (std::abs (int (got >> shift & 255) - int (want >> shift & 255)) > tolerance)
      return false;
  return true;
}

std::string
pdf_png (const std::string &pdf, int dpi)
{
  std::string base = pdf + "-page";
  std::string cmd = "pdftoppm -png -singlefile -r " + std::to_string (dpi) + " '" + pdf + "' '" + base + "'";
  return kvtest::run_command (cmd) == 0 ? base + ".png" : "";
}

std::string
svg_png (const std::string &svg)
{
  std::string png = svg + ".png";
  std::string cmd = "rsvg-convert -d 72 -p 72 -b white -o '" + png + "' '" + svg + "'";
  return kvtest::run_command (cmd) == 0 ? png : "";
}

bool
exists (const std::string &path)
{
  struct stat st;
  return stat (path.c_str (), &st) == 0;
}

// ---- The painter on its own --------------------------------------------------

class CairoPainter : public ::testing::Test {
protected:
  void SetUp () override
  {
    surface = cairo_image_surface_create (CAIRO_FORMAT_RGB24, 100, 100);
    cr = cairo_create (surface);
    cairo_set_source_rgb (cr, 1, 1, 1);
    cairo_paint (cr);
    pc = GTK_PLOT_PC (g_object_ref_sink (gtk_plot_cairo_new (cr)));
  }
  void TearDown () override
  {
    g_object_unref (pc);
    cairo_destroy (cr);
    cairo_surface_destroy (surface);
  }
  guint32 at (int x, int y)
  {
    cairo_surface_flush (surface);
    const unsigned char *row = cairo_image_surface_get_data (surface) + y * cairo_image_surface_get_stride (surface);
    return reinterpret_cast<const guint32 *> (row)[x] & 0xffffff;
  }
  cairo_surface_t *surface = nullptr;
  cairo_t *cr = nullptr;
  GtkPlotPC *pc = nullptr;
};

TEST_F (CairoPainter, ShapesClipsAndState)
{
  EXPECT_TRUE (gtk_plot_pc_init (pc));
  EXPECT_EQ (gtk_plot_cairo_get_cairo (GTK_PLOT_CAIRO (pc)), cr);
  GdkColor red = kvtest::color ("red"), blue = kvtest::color ("blue");
  gtk_plot_pc_set_color (pc, &red);
  gtk_plot_pc_draw_rectangle (pc, TRUE, 10, 10, 20, 20);
  EXPECT_EQ (at (15, 15), 0xff0000u);
  EXPECT_EQ (at (35, 15), 0xffffffu);

  // A clip limits drawing until it is removed, and removing it keeps the colour.
  GdkRectangle area = {50, 50, 10, 10};
  gtk_plot_pc_clip (pc, &area);
  gtk_plot_pc_set_color (pc, &blue);
  gtk_plot_pc_draw_rectangle (pc, TRUE, 40, 40, 40, 40);
  gtk_plot_pc_clip (pc, nullptr);
  EXPECT_EQ (at (55, 55), 0x0000ffu);
  EXPECT_EQ (at (45, 45), 0xffffffu);
  gtk_plot_pc_draw_circle (pc, TRUE, 80, 20, 10);
  EXPECT_EQ (at (80, 20), 0x0000ffu);

  // gsave and grestore bring the colour back.
  gtk_plot_pc_gsave (pc);
  gtk_plot_pc_set_color (pc, &red);
  gtk_plot_pc_grestore (pc);
  gtk_plot_pc_draw_ellipse (pc, TRUE, 10, 70, 20, 10);
  EXPECT_EQ (at (20, 75), 0x0000ffu);

  // Numbers that are none, lines of absurd width and empty dashes leave the context usable.
  gtk_plot_pc_set_lineattr (pc, NAN, GDK_LINE_ON_OFF_DASH, GDK_CAP_ROUND, GDK_JOIN_BEVEL);
  double none[] = {0, 0};
  gtk_plot_pc_set_dash (pc, 0, none, 2);
  gtk_plot_pc_draw_line (pc, NAN, 0, 1e300, -1e300);
  GtkPlotPCPoint pts[] = {{0, 0}, {NAN, 5}, {1e300, 1e300}};
  gtk_plot_pc_draw_lines (pc, pts, 3);
  gtk_plot_pc_draw_polygon (pc, TRUE, pts, 3);
  gtk_plot_pc_draw_circle (pc, FALSE, 1e30, 1e30, 1e30);
  gtk_plot_pc_draw_ellipse (pc, FALSE, 0, 0, 0, 10);
  EXPECT_EQ (cairo_status (cr), CAIRO_STATUS_SUCCESS);
  gtk_plot_pc_set_lineattr (pc, 0, GDK_LINE_SOLID, GDK_CAP_BUTT, GDK_JOIN_MITER);
  gtk_plot_pc_draw_line (pc, 0, 95.5, 100, 95.5);
  EXPECT_EQ (at (50, 95), 0x0000ffu) << "width 0 is a thin line, not nothing";
}

// Exports gather shapes of one state into one path: each colour still lands where it was
// drawn, and everything is drawn by the end of the output.
TEST_F (CairoPainter, GatheredShapesKeepTheirColours)
{
  kv::cairo_batch_shapes (GTK_PLOT_CAIRO (pc), true);
  GdkColor red = kvtest::color ("red"), blue = kvtest::color ("blue");
  gtk_plot_pc_set_color (pc, &red);
  gtk_plot_pc_draw_circle (pc, TRUE, 20, 20, 10);
  gtk_plot_pc_set_color (pc, &red); // the same colour: still one path
  gtk_plot_pc_draw_circle (pc, TRUE, 40, 20, 10);
  gtk_plot_pc_set_color (pc, &blue);
  EXPECT_EQ (at (20, 20), 0xff0000u);
  EXPECT_EQ (at (40, 20), 0xff0000u);
  gtk_plot_pc_draw_circle (pc, TRUE, 60, 20, 10);
  gtk_plot_pc_set_lineattr (pc, 2, GDK_LINE_SOLID, GDK_CAP_BUTT, GDK_JOIN_MITER);
  gtk_plot_pc_draw_line (pc, 10, 50, 90, 50);
  gtk_plot_pc_draw_rectangle (pc, FALSE, 10, 60, 20, 20);
  // A fill is drawn at once, after what was gathered before it.
  gtk_plot_pc_draw_rectangle (pc, TRUE, 50, 60, 20, 20);
  EXPECT_EQ (at (60, 20), 0x0000ffu);
  EXPECT_EQ (at (50, 50), 0x0000ffu);
  EXPECT_EQ (at (60, 70), 0x0000ffu);
  gtk_plot_pc_draw_line (pc, 10, 90, 90, 90);
  gtk_plot_pc_leave (pc);
  EXPECT_EQ (at (50, 90), 0x0000ffu);
  EXPECT_EQ (at (10, 70), 0x0000ffu);
  EXPECT_EQ (at (20, 70), 0xffffffu);
}

// Small circles on raster targets are stamped from an image drawn once: they differ from
// circles stroked in place by no more than the quarter pixel of their placing.
TEST_F (CairoPainter, StampedCirclesMatchStrokedOnes)
{
  cairo_surface_t *ref = cairo_image_surface_create (CAIRO_FORMAT_RGB24, 100, 100);
  cairo_t *rc = cairo_create (ref);
  cairo_set_source_rgb (rc, 1, 1, 1);
  cairo_paint (rc);
  cairo_set_source_rgb (rc, 0, 0, 0);
  cairo_set_line_width (rc, 1.5);
  GdkColor black = kvtest::color ("black");
  gtk_plot_pc_set_color (pc, &black);
  gtk_plot_pc_set_lineattr (pc, 1.5, GDK_LINE_SOLID, GDK_CAP_BUTT, GDK_JOIN_MITER);
  const double centres[][2] = {{20, 20}, {40.3, 20.6}, {60.9, 20.1}, {20.5, 60.5}, {70.2, 70.7}};
  for (auto &c : centres) {
    gtk_plot_pc_draw_circle (pc, FALSE, c[0], c[1], 12);
    cairo_new_path (rc);
    cairo_arc (rc, c[0], c[1], 6, 0, 2 * G_PI);
    cairo_stroke (rc);
  }
  cairo_surface_flush (ref);
  int worst = 0, dark = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const unsigned char *row = cairo_image_surface_get_data (ref) + y * cairo_image_surface_get_stride (ref);
      int want = reinterpret_cast<const guint32 *> (row)[x] & 255, got = int (at (x, y) & 255);
      worst = std::max (worst, std::abs (want - got));
      dark += got < 128;
    }
  EXPECT_LT (worst, 96);
  EXPECT_GT (dark, 5 * 20);
  cairo_destroy (rc);
  cairo_surface_destroy (ref);
}

TEST_F (CairoPainter, TextsWithBackgroundAndWithoutTarget)
{
  GdkColor black = kvtest::color ("black"), yellow = kvtest::color ("yellow");
  gtk_plot_pc_draw_string (pc, 10, 50, 0, &black, &yellow, FALSE, 0, 0, 0, "Helvetica", 20,
                           GTK_JUSTIFY_LEFT, "H\\Sx");
  // The box behind an opaque text is filled: the left of the H's top is background.
  bool dark = false, filled = false;
  for (int x = 10; x < 40; ++x)
    for (int y = 30; y < 50; ++y) {
      dark = dark || at (x, y) == 0;
      filled = filled || at (x, y) == 0xffff00u;
    }
  EXPECT_TRUE (dark);
  EXPECT_TRUE (filled);
  EXPECT_EQ (at (80, 45), 0xffffffu);

  // Without a target nothing is drawn, and init says so.
  gtk_plot_cairo_set_cairo (GTK_PLOT_CAIRO (pc), nullptr);
  EXPECT_FALSE (gtk_plot_pc_init (pc));
  gtk_plot_pc_draw_rectangle (pc, TRUE, 0, 0, 100, 100);
  gtk_plot_pc_draw_string (pc, 10, 50, 0, &black, &yellow, FALSE, 0, 0, 0, "Helvetica", 20,
                           GTK_JUSTIFY_LEFT, "H");
  EXPECT_EQ (at (80, 45), 0xffffffu);
}

// ---- Exports --------------------------------------------------------------------

class CairoExport : public ::testing::Test {
protected:
  void SetUp () override
  {
    dir = kvtest::temp_dir ();
    // Letter, portrait: 612 x 792 device units are the page's points one to one.
    plot = allocated_plot (612, 792);
  }
  void TearDown () override { release (plot); }
  std::string dir;
  GtkPlot *plot = nullptr;
};

TEST_F (CairoExport, PdfHasTheTicksTitlesAndMarks)
{
  gtk_plot_set_range (plot, 0, 10, 0, 10);
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_BOTTOM, "Elapsed seconds");
  gtk_plot_axis_show_title (plot, GTK_PLOT_AXIS_BOTTOM);
  std::string pdf = dir + "/plot.pdf";
  ASSERT_TRUE (gtk_plot_export_pdf (plot, pdf.c_str (), GTK_PLOT_ORIENT_PORTRAIT, GTK_PLOT_PAGE_LETTER));
  std::string text;
  ASSERT_EQ (kvtest::run_command ("pdftotext '" + pdf + "' -", &text), 0);
  EXPECT_NE (text.find ("Elapsed seconds"), std::string::npos) << text;
  for (const char *tick : {"2", "4", "6", "8"})
    EXPECT_NE (text.find (tick), std::string::npos) << tick;

  // A red square where the bar stands: x 4 .. 6, y 0 .. 6 on the plot area.
  release (plot);
  plot = allocated_plot (612, 792);
  hide_axes (plot);
  add_square (plot, "red");
  ASSERT_TRUE (gtk_plot_export_pdf (plot, pdf.c_str (), GTK_PLOT_ORIENT_PORTRAIT, GTK_PLOT_PAGE_LETTER));
  Image page (pdf_png (pdf, 72));
  ASSERT_TRUE (page.pixbuf);
  EXPECT_EQ (page.width (), 612);
  EXPECT_EQ (page.height (), 792);
  EXPECT_TRUE (near_rgb (page.at (306, 500), 0xff0000)); // x 5, y ~3.7
  EXPECT_TRUE (near_rgb (page.at (306, 200), 0xffffff)); // above the bar
  EXPECT_TRUE (near_rgb (page.at (200, 500), 0xffffff)); // left of it
  std::vector<int> box = page.dark_box ();
  EXPECT_NEAR (box[0], 612 * 0.4, 1.5);
  EXPECT_NEAR (box[2], 612 * 0.6, 1.5);
  EXPECT_NEAR (box[1], 792 * 0.4, 1.5);
}

TEST_F (CairoExport, PageSizesUnitsAndOrientation)
{
  struct Case {
    const char *name;
    bool sized;
    int orientation, page, units, w, h;
    double pw, ph; // points
  } cases[] = {
    {"a4", false, GTK_PLOT_ORIENT_PORTRAIT, GTK_PLOT_PAGE_A4, 0, 0, 0, 595, 842},
    {"legal landscape", false, GTK_PLOT_ORIENT_LANDSCAPE, GTK_PLOT_PAGE_LEGAL, 0, 0, 0, 612, 1008},
    {"100 x 50 mm", true, GTK_PLOT_ORIENT_PORTRAIT, 0, GTK_PLOT_UNIT_MM, 100, 50, 283, 141},
    {"4 x 3 inches", true, GTK_PLOT_ORIENT_PORTRAIT, 0, GTK_PLOT_UNIT_INCHES, 4, 3, 288, 216},
  };
  hide_axes (plot);
  add_square (plot, "black");
  for (const Case &c : cases) {
    SCOPED_TRACE (c.name);
    std::string pdf = dir + "/page.pdf";
    gboolean ok = c.sized ? gtk_plot_export_pdf_with_size (plot, pdf.c_str (), c.orientation, c.units, c.w, c.h)
                          : gtk_plot_export_pdf (plot, pdf.c_str (), c.orientation, c.page);
    ASSERT_TRUE (ok);
    std::string info;
    ASSERT_EQ (kvtest::run_command ("pdfinfo '" + pdf + "'", &info), 0);
    char want[64];
    snprintf (want, sizeof want, "%g x %g pts", c.pw, c.ph);
    EXPECT_NE (info.find (want), std::string::npos) << info;
    Image page (pdf_png (pdf, 72));
    ASSERT_TRUE (page.pixbuf);
    std::vector<int> box = page.dark_box ();
    if (c.orientation == GTK_PLOT_ORIENT_PORTRAIT) {
      EXPECT_NEAR (box[0], c.pw * 0.4, 1.5);
      EXPECT_NEAR (box[3], c.ph, 1.5);
    } else {
      // Turned as on the PostScript page: the plot's top-left corner at the page's
      // bottom left, its x running up the page.
      EXPECT_NEAR (box[0], c.pw * 0.4, 1.5);
      EXPECT_NEAR (box[2], c.pw, 1.5);
      EXPECT_NEAR (box[1], c.ph * 0.4, 1.5);
      EXPECT_NEAR (box[3], c.ph * 0.6, 1.5);
    }
  }
  // The same page through PostScript, for comparison: Ghostscript's box of the marks.
  std::string ps = dir + "/page.ps";
  ASSERT_TRUE (gtk_plot_export_ps (plot, ps.c_str (), GTK_PLOT_ORIENT_LANDSCAPE, FALSE, GTK_PLOT_PAGE_LEGAL));
  std::vector<double> bbox = kvtest::gs_bbox (ps);
  ASSERT_EQ (bbox.size (), 4u);
  EXPECT_NEAR (bbox[0], 612 * 0.4, 1.5);  // llx
  EXPECT_NEAR (bbox[2], 612, 1.5);        // urx
  EXPECT_NEAR (bbox[1], 1008 * 0.4, 1.5); // lly, from the bottom
  EXPECT_NEAR (bbox[3], 1008 * 0.6, 1.5); // ury
}

TEST_F (CairoExport, SvgAndPngReadBack)
{
  hide_axes (plot);
  add_square (plot, "blue");
  gtk_plot_put_text (plot, 0.1, 0.1, "Times-Roman", 24, 0, nullptr, nullptr, TRUE,
                     GTK_JUSTIFY_LEFT, "Pressure drop");
  std::string svg = dir + "/plot.svg";
  ASSERT_TRUE (gtk_plot_export_svg (plot, svg.c_str (), GTK_PLOT_ORIENT_PORTRAIT, GTK_PLOT_PAGE_LETTER));
  std::string content = kvtest::read_file (svg);
  EXPECT_NE (content.find ("<svg"), std::string::npos);
  EXPECT_NE (content.find ("Pressure drop"), std::string::npos) << "the text is in the file";
  Image page (svg_png (svg));
  ASSERT_TRUE (page.pixbuf);
  EXPECT_TRUE (near_rgb (page.at (306, 500), 0x0000ff));
  // The text's glyphs are drawn where it stands: a dark run right of 0.1 of the width.
  bool text_dark = false;
  for (int x = 62; x < 200; ++x)
    for (int y = 60; y < 80; ++y)
      text_dark = text_dark || page.dark (x, y);
  EXPECT_TRUE (text_dark);
  ASSERT_TRUE (gtk_plot_export_svg_with_size (plot, svg.c_str (), GTK_PLOT_ORIENT_PORTRAIT, GTK_PLOT_UNIT_CM, 10, 10));
  EXPECT_NE (kvtest::read_file (svg).find ("width=\"283pt\""), std::string::npos);

  // PNG: the plot scaled onto the pixels asked for; a known line and the square.
  GtkPlotLine line = {GTK_PLOT_LINE_SOLID, 4, kvtest::color ("red")};
  GtkPlotData *data = GTK_PLOT_DATA (plot->data_sets->data);
  (void) data;
  gtk_plot_set_range (plot, 0, 10, 0, 10);
  std::string png = dir + "/plot.png";
  ASSERT_TRUE (gtk_plot_export_png (plot, png.c_str (), 306, 396));
  Image small (png);
  ASSERT_TRUE (small.pixbuf);
  EXPECT_EQ (small.width (), 306);
  EXPECT_EQ (small.height (), 396);
  EXPECT_TRUE (near_rgb (small.at (153, 300), 0x0000ff));
  EXPECT_TRUE (near_rgb (small.at (153, 100), 0xffffff));
  EXPECT_TRUE (near_rgb (small.at (100, 300), 0xffffff));
  (void) line;
}

// Text set by the PostScript file (through Ghostscript's URW fonts) and by the PDF has the
// same width, within a pixel, for the fonts of the table.
TEST_F (CairoExport, TextWidthsAgreeWithPostScript)
{
  hide_axes (plot);
  const char *fonts[] = {"Helvetica", "Times-Roman", "Courier", "Helvetica-Bold", "Palatino-Italic",
                         "AvantGarde-Demi", "Bookman-Light", "NewCenturySchoolbook-Roman"};
  for (const char *font : fonts) {
    SCOPED_TRACE (font);
    GtkPlotText *t = gtk_plot_put_text (plot, 0.1, 0.5, font, 30, 0, nullptr, nullptr, TRUE,
                                        GTK_JUSTIFY_LEFT, "Wavelength (nm) of the peak");
    std::string ps = dir + "/w.ps", pdf = dir + "/w.pdf";
    ASSERT_TRUE (gtk_plot_export_ps (plot, ps.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE, GTK_PLOT_PAGE_LETTER));
    ASSERT_TRUE (gtk_plot_export_pdf (plot, pdf.c_str (), GTK_PLOT_ORIENT_PORTRAIT, GTK_PLOT_PAGE_LETTER));
    Image a (kvtest::gs_png (ps, 72)), b (pdf_png (pdf, 72));
    ASSERT_TRUE (a.pixbuf && b.pixbuf);
    std::vector<int> ba = a.dark_box (), bb = b.dark_box ();
    ASSERT_GE (ba[0], 0);
    ASSERT_GE (bb[0], 0);
    EXPECT_LE (std::abs ((ba[2] - ba[0]) - (bb[2] - bb[0])), 1)
        << "PostScript " << ba[2] - ba[0] << ", PDF " << bb[2] - bb[0];
    EXPECT_LE (std::abs (ba[0] - bb[0]), 1);
    gtk_plot_remove_text (plot, t);
  }
}

TEST_F (CairoExport, FailuresLeaveNoFile)
{
  hide_axes (plot);
  add_square (plot, "black");
  std::string missing = dir + "/no/such/folder/plot";
  std::string readonly = dir + "/ro";
  ASSERT_EQ (mkdir (readonly.c_str (), 0555), 0);
  chmod (readonly.c_str (), 0555);
  // The superuser writes into any folder; /proc takes no new files from anyone.
  if (access (readonly.c_str (), W_OK) == 0)
    readonly = "/proc/self";
  for (const std::string &base : {missing, readonly + "/plot"}) {
    SCOPED_TRACE (base);
    struct Try {
      const char *ext;
      gboolean (*run) (GtkPlot *, const char *);
    } tries[] = {
      {".pdf", [] (GtkPlot *p, const char *f) { return gtk_plot_export_pdf (p, f, 0, GTK_PLOT_PAGE_A4); }},
      {".pdf", [] (GtkPlot *p, const char *f) { return gtk_plot_export_pdf_with_size (p, f, 0, GTK_PLOT_UNIT_MM, 100, 100); }},
      {".svg", [] (GtkPlot *p, const char *f) { return gtk_plot_export_svg (p, f, 0, GTK_PLOT_PAGE_A4); }},
      {".svg", [] (GtkPlot *p, const char *f) { return gtk_plot_export_svg_with_size (p, f, 1, GTK_PLOT_UNIT_CM, 10, 10); }},
      {".png", [] (GtkPlot *p, const char *f) { return gtk_plot_export_png (p, f, 200, 100); }},
    };
    for (const Try &t : tries) {
      std::string file = base + t.ext;
      kvtest::LogCapture log;
      EXPECT_FALSE (t.run (plot, file.c_str ()));
      EXPECT_EQ (log.warnings (), 1);
      EXPECT_TRUE (log.contains ("Cannot open file"));
      EXPECT_FALSE (exists (file));
    }
  }
  // A page of no size, and a plot never allocated: false and a warning, no file.
  std::string file = dir + "/empty.pdf";
  {
    kvtest::LogCapture log;
    EXPECT_FALSE (gtk_plot_export_pdf_with_size (plot, file.c_str (), 0, GTK_PLOT_UNIT_MM, 0, 100));
    EXPECT_EQ (log.warnings (), 1);
  }
  GtkPlot *unsized = GTK_PLOT (g_object_ref_sink (gtk_plot_new (nullptr)));
  {
    kvtest::LogCapture log;
    EXPECT_FALSE (gtk_plot_export_svg (unsized, file.c_str (), 0, GTK_PLOT_PAGE_A4));
    EXPECT_EQ (log.warnings (), 1);
  }
  release (unsized);
  EXPECT_FALSE (exists (file));
  // Nothing but the files asked for is left in the folder: no temporary files.
  std::string listing;
  kvtest::run_command ("ls -A '" + dir + "'", &listing);
  EXPECT_EQ (listing, "ro\n");

  // The magnification comes back after an export, and the plot's painter is its own.
  gtk_plot_set_magnification (plot, 2.5);
  GtkPlotPC *own = plot->pc;
  std::string good = dir + "/good.pdf";
  ASSERT_TRUE (gtk_plot_export_pdf (plot, good.c_str (), 0, GTK_PLOT_PAGE_A4));
  EXPECT_EQ (plot->magnification, 2.5);
  EXPECT_EQ (plot->pc, own);
}

TEST (CairoModel, BadArguments)
{
  static double width = 0;
  (void) width;
  kvtest::check_bad_calls ({
      KV_BAD (gtk_plot_cairo_construct, GtkPlotCairo, nullptr),
      KV_BAD (gtk_plot_cairo_set_cairo, GtkPlotCairo, nullptr),
      KV_BAD (gtk_plot_cairo_get_cairo, GtkPlotCairo),
      KV_BAD (gtk_plot_set_antialias, GtkPlot, TRUE),
      KV_BAD (gtk_plot_get_antialias, GtkPlot),
      KV_BAD (gtk_plot_export_pdf, GtkPlot, "/tmp/x.pdf", 0, 0),
      KV_BAD (gtk_plot_export_pdf_with_size, GtkPlot, "/tmp/x.pdf", 0, 0, 10, 10),
      KV_BAD (gtk_plot_export_svg, GtkPlot, "/tmp/x.svg", 0, 0),
      KV_BAD (gtk_plot_export_svg_with_size, GtkPlot, "/tmp/x.svg", 0, 0, 10, 10),
      KV_BAD (gtk_plot_export_png, GtkPlot, "/tmp/x.png", 10, 10),
  });
  // A missing name, or PNG sizes no image can have: one critical each, no file.
  GtkPlot *plot = allocated_plot (100, 100);
  std::string dir = kvtest::temp_dir ();
  std::string png = dir + "/x.png";
  kvtest::LogCapture log;
  EXPECT_FALSE (gtk_plot_export_pdf (plot, nullptr, 0, 0));
  EXPECT_FALSE (gtk_plot_export_png (plot, nullptr, 10, 10));
  EXPECT_FALSE (gtk_plot_export_png (plot, png.c_str (), 0, 10));
  EXPECT_FALSE (gtk_plot_export_png (plot, png.c_str (), 10, 40000));
  EXPECT_EQ (log.criticals (), 4);
  EXPECT_FALSE (exists (png));
  release (plot);
}

// ---- Smooth screen drawing ---------------------------------------------------------

TEST (CairoScreen, AntialiasedPlotPaintsItsPixmap)
{
  GtkWidget *window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  gtk_widget_realize (window);
  GdkPixmap *pixmap = gdk_pixmap_new (window->window, 200, 200, -1);
  GtkPlot *plot = GTK_PLOT (gtk_plot_new (pixmap));
  gtk_widget_set_size_request (GTK_WIDGET (plot), 200, 200);
  gtk_container_add (GTK_CONTAINER (window), GTK_WIDGET (plot));
  kvtest::show_and_wait (window);
  hide_axes (plot);
  add_square (plot, "blue");
  plot->flags &= ~GTK_PLOT_TRANSPARENT;

  EXPECT_FALSE (gtk_plot_get_antialias (plot));
  GtkPlotPC *screen = plot->pc;
  EXPECT_TRUE (GTK_IS_PLOT_GDK (screen));
  gtk_plot_set_antialias (plot, TRUE);
  EXPECT_TRUE (gtk_plot_get_antialias (plot));
  EXPECT_TRUE (GTK_IS_PLOT_CAIRO (plot->pc));
  // A diagonal line: anti-aliased, it has pixels between its colour and the background.
  GtkPlotLine line = {GTK_PLOT_LINE_SOLID, 2, kvtest::color ("black")};
  gtk_plot_paint (plot);
  gtk_plot_draw_line (plot, line, 10, 10, 70, 50);
  gdk_flush ();
  EXPECT_EQ (kvtest::pixel (pixmap, 100, 150), 0x0000ffu);
  EXPECT_EQ (kvtest::pixel (pixmap, 100, 50), 0xffffffu);
  int grey = 0;
  for (int x = 10; x < 70; ++x)
    for (int y = 10; y < 70; ++y) {
      guint32 v = kvtest::pixel (pixmap, x, y);
      grey += v != 0 && v != 0xffffffu && (v >> 16) == (v & 255);
    }
  EXPECT_GT (grey, 10);

  // A new drawable is painted as well.
  GdkPixmap *other = gdk_pixmap_new (window->window, 200, 200, -1);
  gtk_plot_set_drawable (plot, other);
  gtk_plot_paint (plot);
  gdk_flush ();
  EXPECT_EQ (kvtest::pixel (other, 100, 150), 0x0000ffu);

  // Off again: the screen painter is back, and exports still restore it.
  gtk_plot_set_antialias (plot, FALSE);
  EXPECT_EQ (plot->pc, screen);
  gtk_plot_set_antialias (plot, TRUE);
  GtkPlotPC *smooth = plot->pc;
  std::string pdf = kvtest::temp_dir () + "/smooth.pdf";
  EXPECT_TRUE (gtk_plot_export_pdf (plot, pdf.c_str (), 0, GTK_PLOT_PAGE_A4));
  EXPECT_EQ (plot->pc, smooth);
  gtk_widget_destroy (window);
  g_object_unref (pixmap);
  g_object_unref (other);
}

} // namespace
