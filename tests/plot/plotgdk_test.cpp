// The screen painter, checked by reading back the pixels of a pixmap.
#include <korvane/korvane.h>

#include "kvtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const guint32 WHITE = 0xFFFFFF, RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF;

GdkColor
color (guint32 rgb)
{
  GdkColor c = {0, guint16 (((rgb >> 16) & 0xFF) * 257), guint16 (((rgb >> 8) & 0xFF) * 257),
                guint16 ((rgb & 0xFF) * 257)};
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &c, FALSE, TRUE);
  return c;
}

struct Canvas {
  GdkPixmap *pixmap;
  GtkPlotGdk *gdk;
  GtkPlotPC *pc;
  int size;
  explicit Canvas (int s = 200, guint32 background = WHITE) : size (s)
  {
    pixmap = gdk_pixmap_new (gdk_get_default_root_window (), s, s, -1);
    gdk = GTK_PLOT_GDK (g_object_ref_sink (gtk_plot_gdk_new (pixmap)));
    gdk->window = gdk_get_default_root_window ();
    pc = GTK_PLOT_PC (gdk);
    fill (background);
  }
  ~Canvas ()
  {
    g_object_unref (gdk);
    g_object_unref (pixmap);
  }
  void fill (guint32 rgb)
  {
    GdkColor c = color (rgb);
    gtk_plot_pc_set_color (pc, &c);
    gtk_plot_pc_draw_rectangle (pc, TRUE, 0, 0, size, size);
  }
  // All pixels, row by row, read with one request.
  std::vector<guint32> snapshot () const
  {
    GdkImage *image = gdk_drawable_get_image (pixmap, 0, 0, size, size);
    GdkVisual *v = gdk_visual_get_system ();
    std::vector<guint32> out;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        guint32 p = gdk_image_get_pixel (image, x, y);
        auto ch = [&] (guint32 mask, int shift, int prec) {
          guint32 c = (p & mask) >> shift;
          return prec >= 8 ? c >> (prec - 8) : c << (8 - prec);
        };
        out.push_back ((ch (v->red_mask, v->red_shift, v->red_prec) << 16)
                       | (ch (v->green_mask, v->green_shift, v->green_prec) << 8)
                       | ch (v->blue_mask, v->blue_shift, v->blue_prec));
      }
    g_object_unref (image);
    return out;
  }
  guint32 at (int x, int y) const { return kvtest::pixel (pixmap, x, y); }
};

TEST (PlotGdk, ConstructionAndSaveDepth)
{
  GtkPlotGdk *bare = GTK_PLOT_GDK (g_object_ref_sink (gtk_plot_gdk_new (nullptr)));
  EXPECT_EQ (bare->gc, nullptr);
  EXPECT_EQ (bare->save_depth, 0);
  gtk_plot_pc_draw_line (GTK_PLOT_PC (bare), 0, 0, 5, 5); // no GC: nothing, no crash
  EXPECT_TRUE (gtk_plot_pc_init (GTK_PLOT_PC (bare)));
  GdkPixmap *pixmap = gdk_pixmap_new (gdk_get_default_root_window (), 20, 20, -1);
  gtk_plot_pc_gsave (GTK_PLOT_PC (bare)); // depth 1, but still no drawable
  EXPECT_EQ (bare->gc, nullptr);
  gtk_plot_gdk_set_drawable (bare, pixmap);
  EXPECT_NE (bare->gc, nullptr);
  gtk_plot_pc_grestore (GTK_PLOT_PC (bare));
  EXPECT_EQ (bare->gc, nullptr);
  gtk_plot_pc_grestore (GTK_PLOT_PC (bare)); // at depth 0: nothing
  EXPECT_EQ (bare->save_depth, 0);
  g_object_unref (bare);
  g_object_unref (pixmap);

  Canvas c (40);
  EXPECT_EQ (c.gdk->save_depth, 1);
  GdkGC *gc = c.gdk->gc;
  ASSERT_NE (gc, nullptr);
  gtk_plot_pc_gsave (c.pc);
  EXPECT_EQ (c.gdk->gc, gc);
  EXPECT_EQ (c.gdk->save_depth, 2);
  GdkColor red = color (RED);
  gtk_plot_pc_set_color (c.pc, &red);
  gtk_plot_pc_grestore (c.pc);
  gtk_plot_pc_draw_point (c.pc, 5, 5); // the colour set inside the pair stays
  EXPECT_EQ (c.at (5, 5), RED);
  gtk_plot_pc_grestore (c.pc); // depth 0: the GC is gone, drawing does nothing
  EXPECT_EQ (c.gdk->gc, nullptr);
  gtk_plot_pc_draw_point (c.pc, 6, 6);
  EXPECT_EQ (c.at (6, 6), WHITE);
  gtk_plot_pc_gsave (c.pc);
  EXPECT_NE (c.gdk->gc, nullptr);
}

TEST (PlotGdk, LineRoundingAndPoints)
{
  Canvas c;
  GdkColor red = color (RED), blue = color (BLUE);
  gtk_plot_pc_set_color (c.pc, &red);
  gtk_plot_pc_set_lineattr (c.pc, 1, GDK_LINE_SOLID, GDK_CAP_BUTT, GDK_JOIN_MITER);
  gtk_plot_pc_draw_line (c.pc, 10, 20.4, 100, 20.4);
  kvtest::flush ();
  EXPECT_EQ (c.at (50, 20), RED);
  EXPECT_EQ (c.at (50, 22), WHITE);
  EXPECT_EQ (c.at (5, 20), WHITE);
  gtk_plot_pc_set_color (c.pc, &blue);
  gtk_plot_pc_draw_point (c.pc, 3.49, 3.5); // 3.49 stays 3, 3.5 becomes 4
  EXPECT_EQ (c.at (3, 4), BLUE);
  gtk_plot_pc_draw_point (c.pc, 7.4900001, 7);
  EXPECT_EQ (c.at (8, 7), BLUE);
  GtkPlotPCPoint zigzag[3] = {{120, 100}, {150, 100}, {150, 150}};
  gtk_plot_pc_draw_lines (c.pc, zigzag, 3);
  EXPECT_EQ (c.at (135, 100), BLUE);
  EXPECT_EQ (c.at (150, 125), BLUE);
  // Far outside X's 16-bit range: clamped, not wrapped onto the pixmap.
  gtk_plot_pc_set_color (c.pc, &red);
  gtk_plot_pc_draw_line (c.pc, 70000, 190, 70100, 190);
  EXPECT_EQ (c.at (150, 190), WHITE);
  gtk_plot_pc_draw_lines (c.pc, zigzag, 0);
  gtk_plot_pc_draw_lines (c.pc, nullptr, 3);
  gtk_plot_pc_draw_polygon (c.pc, TRUE, nullptr, 3);
  gtk_plot_pc_draw_polygon (c.pc, TRUE, zigzag, -1);
}

TEST (PlotGdk, FilledAndOutlinedShapes)
{
  Canvas c;
  GdkColor red = color (RED), green = color (GREEN);
  gtk_plot_pc_set_color (c.pc, &red);
  GtkPlotPCPoint tri[3] = {{20, 20}, {120, 20}, {20, 120}};
  gtk_plot_pc_draw_polygon (c.pc, TRUE, tri, 3);
  EXPECT_EQ (c.at (40, 40), RED);
  EXPECT_EQ (c.at (110, 110), WHITE);
  gtk_plot_pc_set_color (c.pc, &green);
  gtk_plot_pc_draw_polygon (c.pc, FALSE, tri, 3);
  EXPECT_EQ (c.at (70, 20), GREEN);
  EXPECT_EQ (c.at (40, 40), RED);
  // A circle of diameter 10 centred at (160, 40): box 155..165.
  gtk_plot_pc_draw_circle (c.pc, TRUE, 160, 40, 10);
  EXPECT_EQ (c.at (160, 40), GREEN);
  EXPECT_EQ (c.at (156, 40), GREEN);
  EXPECT_EQ (c.at (153, 40), WHITE);
  EXPECT_EQ (c.at (167, 40), WHITE);
  gtk_plot_pc_draw_ellipse (c.pc, TRUE, 140, 150, 40, 20);
  EXPECT_EQ (c.at (160, 160), GREEN);
  EXPECT_EQ (c.at (160, 148), WHITE);
  // A negative width extends to the left; it never fills the whole drawable.
  gtk_plot_pc_set_color (c.pc, &red);
  gtk_plot_pc_draw_rectangle (c.pc, TRUE, 100, 180, -10, 10);
  EXPECT_EQ (c.at (95, 185), RED);
  EXPECT_EQ (c.at (105, 185), WHITE);
  EXPECT_EQ (c.at (190, 10), WHITE);
}

TEST (PlotGdk, DashesAndClipNeverReachTheServerBroken)
{
  Canvas c;
  GdkColor red = color (RED);
  gtk_plot_pc_set_color (c.pc, &red);
  gdouble zeros[4] = {0, 0, -5, 300};
  gtk_plot_pc_set_dash (c.pc, 0, zeros, 0);
  gtk_plot_pc_set_dash (c.pc, 0, nullptr, 4);
  gtk_plot_pc_set_dash (c.pc, 0, zeros, 4);
  std::vector<gdouble> many (5000, 3);
  gtk_plot_pc_set_dash (c.pc, 0, many.data (), (gint) many.size ());
  gdouble four[2] = {4, 4};
  gtk_plot_pc_set_dash (c.pc, 0, four, 2);
  gtk_plot_pc_set_lineattr (c.pc, 1, GDK_LINE_ON_OFF_DASH, GDK_CAP_BUTT, GDK_JOIN_MITER);
  gtk_plot_pc_draw_line (c.pc, 0, 10, 100, 10);
  kvtest::flush ();
  EXPECT_EQ (c.at (1, 10), RED);
  EXPECT_EQ (c.at (5, 10), WHITE);
  EXPECT_EQ (c.at (9, 10), RED);
  // Out-of-range styles are refused, and the dashes stay; the painter itself, reached
  // without the wrapper, makes valid ones of them instead of X errors.
  {
    kvtest::LogCapture log;
    gtk_plot_pc_set_lineattr (c.pc, -3, GdkLineStyle (9), GdkCapStyle (-1), GdkJoinStyle (7));
    EXPECT_EQ (log.criticals (), 1);
  }
  gtk_plot_pc_draw_line (c.pc, 0, 30, 100, 30);
  EXPECT_EQ (c.at (5, 30), WHITE);
  GTK_PLOT_PC_CLASS (GTK_OBJECT_GET_CLASS (c.pc))
      ->set_lineattr (c.pc, -3, GdkLineStyle (9), GdkCapStyle (-1), GdkJoinStyle (7));
  gtk_plot_pc_draw_line (c.pc, 0, 40, 100, 40);
  EXPECT_EQ (c.at (5, 40), RED);

  GdkRectangle area = {50, 50, 20, 20};
  gtk_plot_pc_clip (c.pc, &area);
  gtk_plot_pc_draw_rectangle (c.pc, TRUE, 0, 40, 200, 40);
  EXPECT_EQ (c.at (60, 60), RED);
  EXPECT_EQ (c.at (40, 60), WHITE);
  gtk_plot_pc_clip (c.pc, nullptr);
  gtk_plot_pc_draw_rectangle (c.pc, TRUE, 0, 100, 200, 10);
  EXPECT_EQ (c.at (10, 105), RED);
  kvtest::flush ();
}

// X carries 16-bit coordinates: a text placed beyond them must not wrap back into sight.
TEST (PlotGdk, TextsBeyondSixteenBitsNeverWrap)
{
  Canvas c;
  GdkColor red = color (RED);
  GdkColor black = color (0);
  for (int angle : {0, 90}) {
    for (int x : {65536 + 20, G_MININT, G_MAXINT})
      gtk_plot_pc_draw_string (c.pc, x, 100, angle, &black, &red, FALSE, 0, 0, 0, "Helvetica",
                               20, GTK_JUSTIFY_RIGHT, "far away");
    gtk_plot_pc_draw_string (c.pc, 100, G_MININT, angle, &black, &red, FALSE, 0, 0, 0,
                             "Helvetica", 20, GTK_JUSTIFY_CENTER, "far away");
  }
  std::vector<guint32> pixels = c.snapshot ();
  EXPECT_EQ (std::count (pixels.begin (), pixels.end (), WHITE), 200 * 200);

  // A text far wider than 16 bits: its glyph runs out there are cut off with the box, not
  // drawn over its start.
  std::string unit = "ab\\Sc\\N", shorter, longer;
  for (int i = 0; i < 20; ++i)
    shorter += unit;
  for (int i = 0; i < 4000; ++i)
    longer += unit;
  std::vector<guint32> drawn[2];
  for (int i = 0; i < 2; ++i) {
    c.fill (WHITE);
    gtk_plot_pc_draw_string (c.pc, 0, 100, 0, &black, nullptr, TRUE, 0, 0, 0, "Helvetica", 20,
                             GTK_JUSTIFY_LEFT, (i ? longer : shorter).c_str ());
    drawn[i] = c.snapshot ();
  }
  EXPECT_TRUE (drawn[0] == drawn[1]);
  EXPECT_LT (std::count (drawn[0].begin (), drawn[0].end (), WHITE), 200 * 200);
}

// The X server draws a wide dashed arc dash by dash, each a wide arc of its own: these
// kept it busy for minutes, and every client of the display with it.
TEST (PlotGdk, HugeWideDashedArcsLeaveTheServerResponsive)
{
  Canvas c;
  GdkColor red = color (RED);
  gtk_plot_pc_set_color (c.pc, &red);
  gdouble dash[2] = {10, 10};
  gtk_plot_pc_set_dash (c.pc, 0, dash, 2);
  gtk_plot_pc_set_lineattr (c.pc, 945, GDK_LINE_DOUBLE_DASH, GDK_CAP_ROUND, GDK_JOIN_ROUND);
  gtk_plot_pc_draw_ellipse (c.pc, FALSE, -32766, -32766, 32767, 32767);
  gtk_plot_pc_draw_circle (c.pc, FALSE, 60000, 60000, 32767);
  gtk_plot_pc_set_lineattr (c.pc, 32767, GDK_LINE_ON_OFF_DASH, GDK_CAP_BUTT, GDK_JOIN_MITER);
  for (int i = 0; i < 20; i++)
    gtk_plot_pc_draw_circle (c.pc, FALSE, 100, 100, 65000);
  kvtest::flush ();
  c.fill (WHITE);
  gtk_plot_pc_set_color (c.pc, &red);

  // What shows is still the dashed ring: a circle of radius 2000 whose top crosses the
  // pixmap at y = 100, 40 pixels wide.
  gtk_plot_pc_set_lineattr (c.pc, 40, GDK_LINE_ON_OFF_DASH, GDK_CAP_BUTT, GDK_JOIN_MITER);
  gtk_plot_pc_draw_circle (c.pc, FALSE, 100, 2100, 4000);
  kvtest::flush ();
  int on = 0, off = 0;
  for (int x = 0; x < c.size; x++)
    (c.at (x, 100) == RED ? on : off)++;
  EXPECT_GT (on, c.size / 4);
  EXPECT_GT (off, c.size / 4);
  for (int x = 0; x < c.size; x += 7) {
    EXPECT_EQ (c.at (x, 70), WHITE) << x;
    EXPECT_EQ (c.at (x, 130), WHITE) << x;
  }
}

struct Box {
  int x, y, w, h;
};

Box
text_box (const char *text, int angle, GtkJustification j, int ax, int ay, int size)
{
  Box b;
  gtk_plot_text_get_area (text, angle, j, "Helvetica", size, &b.x, &b.y, &b.w, &b.h);
  b.x += ax;
  b.y += ay;
  return b;
}

TEST (PlotGdk, TextAtZeroAndNinetyDegrees)
{
  const char *text = "Fig\\S2";
  const GdkColor red = color (RED), white = color (WHITE);
  Canvas flat (200), up (200);
  gtk_plot_pc_draw_string (flat.pc, 30, 100, 0, &red, &white, TRUE, 0, 0, 0, "Helvetica", 24,
                           GTK_JUSTIFY_LEFT, text);
  gtk_plot_pc_draw_string (up.pc, 100, 150, 90, &red, &white, TRUE, 0, 0, 0, "Helvetica", 24,
                           GTK_JUSTIFY_LEFT, text);
  Box b0 = text_box (text, 0, GTK_JUSTIFY_LEFT, 30, 100, 24);
  Box b90 = text_box (text, 90, GTK_JUSTIFY_LEFT, 100, 150, 24);
  ASSERT_EQ (b0.w, b90.h);
  ASSERT_EQ (b0.h, b90.w);
  std::vector<guint32> a = flat.snapshot (), b = up.snapshot ();
  int glyph = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      bool in0 = x >= b0.x && x < b0.x + b0.w && y >= b0.y && y < b0.y + b0.h;
      if (!in0) {
        EXPECT_EQ (a[y * 200 + x], WHITE) << x << "," << y;
        continue;
      }
      // (i, j) along the text maps to (j, Wu − 1 − i) in the upright box.
      int i = x - b0.x, j = y - b0.y;
      int tx = b90.x + j, ty = b90.y + b0.w - 1 - i;
      EXPECT_EQ (b[ty * 200 + tx], a[y * 200 + x]) << i << "," << j;
      glyph += a[y * 200 + x] == RED;
    }
  EXPECT_GT (glyph, 50);
  // The anchor is the baseline start: at 0° the box top is one ascent above it, and at
  // 90° the first character sits at the bottom of the box, its tops pointing left.
  gint asc = 0;
  gtk_plot_text_get_size (text, 0, "Helvetica", 24, nullptr, nullptr, &asc, nullptr);
  EXPECT_EQ (b0.y, 100 - asc);
  EXPECT_EQ (b90.x, 100 - asc);
  EXPECT_EQ (b90.y + b90.h, 150);
  int lowest_red_row = -1;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      if (b[y * 200 + x] == RED)
        lowest_red_row = y;
  EXPECT_GE (lowest_red_row, 150 - 4);
}

TEST (PlotGdk, OpaqueAndTransparentBackgrounds)
{
  const GdkColor red = color (RED), blue = color (BLUE);
  for (gboolean transparent : {gboolean (FALSE), gboolean (TRUE)}) {
    Canvas c (160, GREEN);
    GdkRectangle clip = {0, 0, 150, 150};
    gtk_plot_pc_clip (c.pc, &clip); // drawing a string removes it
    gtk_plot_pc_draw_string (c.pc, 80, 80, 0, &red, &blue, transparent, 0, 0, 0, "Helvetica", 20,
                             GTK_JUSTIFY_CENTER, "Wq");
    Box box = text_box ("Wq", 0, GTK_JUSTIFY_CENTER, 80, 80, 20);
    std::vector<guint32> px = c.snapshot ();
    int fg = 0, bg = 0, green = 0, outside = 0;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 160; ++x) {
        guint32 p = px[y * 160 + x];
        bool in = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
        if (!in) {
          outside += p != GREEN;
          continue;
        }
        fg += p == RED;
        bg += p == BLUE;
        green += p == GREEN;
      }
    EXPECT_EQ (outside, 0);
    EXPECT_GT (fg, 30);
    if (transparent) {
      EXPECT_EQ (bg, 0);
      EXPECT_GT (green, 0);
    } else {
      EXPECT_EQ (green, 0);
      EXPECT_EQ (fg + bg, box.w * box.h);
    }
    // Afterwards: no clip at all, and the foreground is the text's colour.
    gtk_plot_pc_draw_point (c.pc, 155, 155);
    EXPECT_EQ (c.at (155, 155), RED);
  }
}

TEST (PlotGdk, TextNeedsDrawableWindowAndFont)
{
  Canvas c (60);
  const GdkColor red = color (RED);
  c.gdk->window = nullptr;
  gtk_plot_pc_draw_string (c.pc, 10, 30, 0, &red, nullptr, FALSE, 0, 0, 0, "Helvetica", 12,
                           GTK_JUSTIFY_LEFT, "abc");
  EXPECT_EQ (c.at (12, 27), WHITE);
  c.gdk->window = gdk_get_default_root_window ();
  // Absent colours, fonts and silly sizes are all safe.
  gtk_plot_pc_draw_string (c.pc, 10, 30, 0, nullptr, nullptr, FALSE, 0, 0, 0, nullptr, -4,
                           GTK_JUSTIFY_LEFT, "abc");
  gtk_plot_pc_draw_string (c.pc, 10, 30, 270, &red, nullptr, TRUE, 0, 0, 0, "Nope", 1 << 30,
                           GTK_JUSTIFY_RIGHT, "\\b\\b\\S\\S\\S\\S\\S\\Sx");
  gtk_plot_pc_draw_string (c.pc, 10, 30, 0, &red, nullptr, TRUE, 0, 0, 0, "Helvetica", 12,
                           GTK_JUSTIFY_LEFT, "\\B");
  kvtest::flush ();
}

TEST (PlotGdk, DrawableOfAnotherDepthGetsItsOwnGC)
{
  Canvas c (30);
  GdkPixmap *bitmap = gdk_pixmap_new (gdk_get_default_root_window (), 30, 30, 1);
  gtk_plot_pc_gsave (c.pc);
  gtk_plot_gdk_set_drawable (c.gdk, bitmap);
  GdkColor one = {1, 0, 0, 0};
  gtk_plot_pc_set_color (c.pc, &one);
  gtk_plot_pc_draw_rectangle (c.pc, TRUE, 0, 0, 30, 30);
  gtk_plot_pc_draw_string (c.pc, 2, 20, 0, &one, nullptr, TRUE, 0, 0, 0, "Helvetica", 12,
                           GTK_JUSTIFY_LEFT, "ab");
  kvtest::flush (); // an X error would end the test here
  gtk_plot_gdk_set_drawable (c.gdk, c.pixmap);
  gtk_plot_pc_grestore (c.pc);
  EXPECT_EQ (c.gdk->save_depth, 1);
  g_object_unref (bitmap);
}

} // namespace

// A polygon longer than one X request allows is an X error that ends the program: an
// outline is drawn in pieces, a fill reduced to what one request carries.
TEST (PlotGdk, PolygonsBeyondOneRequest)
{
  const int n = 5000000;
  std::vector<GtkPlotPCPoint> points (n);
  // Along the top of the square (50, 50)-(150, 150) in a one-pixel zigzag, then its corners.
  for (int i = 0; i < n - 2; ++i)
    points[i] = {50.0 + 100.0 * i / (n - 3), 50.0 + (i % 2)};
  points[n - 2] = {150, 150};
  points[n - 1] = {50, 150};
  for (gboolean filled : {gboolean (TRUE), gboolean (FALSE)}) {
    Canvas c;
    GdkColor red = color (RED);
    gtk_plot_pc_set_color (c.pc, &red);
    gtk_plot_pc_draw_polygon (c.pc, filled, points.data (), n);
    kvtest::flush ();
    std::vector<guint32> px = c.snapshot ();
    auto at = [&] (int x, int y) { return px[y * c.size + x]; };
    SCOPED_TRACE (filled ? "filled" : "outline");
    if (filled) {
      for (int y : {55, 100, 145})
        EXPECT_EQ (at (100, y), RED) << y;
    } else {
      EXPECT_EQ (at (100, 100), WHITE);
      for (auto [x, y] : {std::pair{100, 50}, {100, 150}, {50, 100}, {150, 100}})
        EXPECT_EQ (at (x, y), RED) << x << ", " << y;
    }
    EXPECT_EQ (at (100, 45), WHITE);
    EXPECT_EQ (at (160, 100), WHITE);
  }
}

// Rotating a text means one image of its box: an absurd text (thousands of raises) is cut
// to a bounded image instead of stalling the paint with a gigapixel one.
TEST (PlotGdk, RotatedTextOfAbsurdSizeIsCut)
{
  Canvas c;
  std::string text;
  for (int i = 0; i < 3000; ++i)
    text += "\\Sx";
  for (int i = 0; i < 3000; ++i)
    text += "\\sWWWWW";
  GdkColor black = color (0);
  gint64 start = g_get_monotonic_time ();
  gtk_plot_pc_draw_string (c.pc, 100, 100, 90, &black, &black, TRUE, 0, 0, 0, "Helvetica", 200,
                           GTK_JUSTIFY_LEFT, text.c_str ());
  kvtest::flush ();
  // A hang guard, not a speed target: the whole image used to take seconds.
  EXPECT_LT (g_get_monotonic_time () - start, 5 * G_USEC_PER_SEC);
}

namespace {

// A colour straight from gdk_color_parse: its RGB is set, its pixel is 0.
GdkColor
unallocated (guint32 rgb)
{
  GdkColor c = color (rgb);
  c.pixel = 0;
  return c;
}

TEST (PlotGdk, UnallocatedColoursDrawInTheirRGB)
{
  Canvas c (100);
  const GdkColor red = unallocated (RED), blue = unallocated (BLUE);
  gtk_plot_pc_set_color (c.pc, &red);
  gtk_plot_pc_draw_rectangle (c.pc, TRUE, 10, 10, 20, 20);
  EXPECT_EQ (c.at (20, 20), RED);
  for (int angle : {0, 90}) {
    c.fill (WHITE);
    gtk_plot_pc_draw_string (c.pc, 50, 50, angle, &red, &blue, FALSE, 0, 0, 0, "Helvetica", 20,
                             GTK_JUSTIFY_CENTER, "Wq");
    std::vector<guint32> px = c.snapshot ();
    SCOPED_TRACE (angle);
    EXPECT_GT (std::count (px.begin (), px.end (), RED), 30);
    EXPECT_GT (std::count (px.begin (), px.end (), BLUE), 30);
    EXPECT_EQ (std::count (px.begin (), px.end (), 0u), 0);
  }
}

// Far beyond X's 16-bit coordinates, lines and fills are cut, not clamped: what is in sight
// keeps its slope.
TEST (PlotGdk, FarGeometryKeepsItsShapeInSight)
{
  Canvas c;
  const GdkColor red = color (RED);
  auto paint_red = [&] {
    c.fill (WHITE);
    gtk_plot_pc_set_color (c.pc, &red);
  };
  auto red_near = [&] (int x, int y) {
    return c.at (x, y - 1) == RED || c.at (x, y) == RED || c.at (x, y + 1) == RED;
  };
  paint_red ();
  gtk_plot_pc_set_lineattr (c.pc, 1, GDK_LINE_SOLID, GDK_CAP_BUTT, GDK_JOIN_MITER);
  // y = x / 2 out to x = 200000.
  gtk_plot_pc_draw_line (c.pc, 0, 0, 200000, 100000);
  EXPECT_TRUE (red_near (100, 50));
  EXPECT_EQ (c.at (100, 100), WHITE);
  // A polyline that leaves along y = 150 - x / 4, passes far out of reach, and comes back
  // to end at (40, 140).
  paint_red ();
  GtkPlotPCPoint path[4] = {{0, 150}, {400000, -99850}, {400000, 99850}, {40, 140}};
  gtk_plot_pc_draw_lines (c.pc, path, 4);
  EXPECT_TRUE (red_near (20, 145));
  EXPECT_TRUE (red_near (120, 120));
  EXPECT_TRUE (red_near (120, 160));
  EXPECT_EQ (c.at (20, 135), WHITE);
  // The region below y = x / 2, bounded by y = 50000.
  paint_red ();
  GtkPlotPCPoint wedge[3] = {{0, 0}, {100000, 50000}, {0, 50000}};
  gtk_plot_pc_draw_polygon (c.pc, TRUE, wedge, 3);
  EXPECT_EQ (c.at (100, 70), RED);
  EXPECT_EQ (c.at (100, 30), WHITE);
  EXPECT_EQ (c.at (10, 190), RED);
  // A rectangle from -40000 to 100 keeps its right edge.
  paint_red ();
  gtk_plot_pc_draw_rectangle (c.pc, TRUE, -40000, 0, 40100, 200);
  EXPECT_EQ (c.at (99, 100), RED);
  EXPECT_EQ (c.at (101, 100), WHITE);
  paint_red ();
  gtk_plot_pc_draw_rectangle (c.pc, TRUE, 40000, 0, 10, 10); // out of reach: nothing
  gtk_plot_pc_draw_line (c.pc, 40000, 0, 50000, 100);
  gtk_plot_pc_draw_polygon (c.pc, TRUE, wedge + 1, 1);
  std::vector<guint32> px = c.snapshot ();
  EXPECT_EQ (std::count (px.begin (), px.end (), WHITE), 200 * 200);
}

// A clip larger than X's 16-bit fields would wrap into another area.
TEST (PlotGdk, HugeClipStaysHuge)
{
  Canvas c;
  const GdkColor red = color (RED);
  gtk_plot_pc_set_color (c.pc, &red);
  GdkRectangle area = {-40000, 0, 80000, 200};
  gtk_plot_pc_clip (c.pc, &area);
  gtk_plot_pc_draw_rectangle (c.pc, TRUE, 0, 0, 200, 200);
  EXPECT_EQ (c.at (150, 150), RED);
  gtk_plot_pc_clip (c.pc, nullptr);
  c.fill (WHITE);
  gtk_plot_pc_set_color (c.pc, &red);
  GdkRectangle none = {10, 10, -5, 20};
  gtk_plot_pc_clip (c.pc, &none);
  gtk_plot_pc_draw_rectangle (c.pc, TRUE, 0, 0, 200, 200);
  EXPECT_EQ (c.at (12, 15), WHITE);
  gtk_plot_pc_clip (c.pc, nullptr);
  kvtest::flush ();
}

} // namespace
