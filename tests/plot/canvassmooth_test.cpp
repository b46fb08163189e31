// The canvas painting its pixmap smoothly through a cairo painter: marks and texts where
// the screen painter puts them, anti-aliased edges, partial repaints, and the switch back.
#include <korvane/korvane.h>

#include "canvas_fixture.h"
#include "kvtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using canvastest::CanvasFixture;
using canvastest::rgb;

struct Page {
  GtkPlotCanvasChild *text, *rect;
};

Page
compose (GtkPlotCanvas *canvas)
{
  Page page;
  page.text = gtk_plot_canvas_put_text (canvas, 0.1, 0.1, "Helvetica", 16, 0, nullptr, nullptr,
                                        TRUE, GTK_JUSTIFY_LEFT, "Borehole log");
  GdkColor red = rgb (0xffff, 0, 0), black = rgb (0, 0, 0);
  page.rect = gtk_plot_canvas_put_rectangle (canvas, 0.6, 0.6, 0.9, 0.9, GTK_PLOT_LINE_SOLID, 1,
                                             &red, &red, GTK_PLOT_BORDER_LINE, TRUE);
  gtk_plot_canvas_put_line (canvas, 0.1, 0.9, 0.5, 0.5, GTK_PLOT_LINE_SOLID, 1, &black, 0);
  return page;
}

// Pixels of the pixmap in a box, and how many are neither white nor the pure colours.
struct Area {
  std::vector<guint32> v;
  int x, y, w, h;
  Area (GdkDrawable *d, int x0, int y0, int width, int height)
      : v (kvtest::pixels (d, x0, y0, width, height)), x (x0), y (y0), w (width), h (height) {}
  guint32 at (int px, int py) const { return v[size_t ((py - y) * w + (px - x))]; }
  int greys () const
  {
    int n = 0;
    for (guint32 p : v)
      n += p != 0 && p != 0xffffffu && (p >> 16) == (p & 255) && ((p >> 8) & 255) == (p & 255);
    return n;
  }
  int dark_left () const
  {
    for (int px = x; px < x + w; ++px)
      for (int py = y; py < y + h; ++py)
        if ((at (px, py) & 255) < 0x80)
          return px;
    return -1;
  }
};

TEST (CanvasSmooth, PaintsThePixmapThroughCairo)
{
  CanvasFixture f (300, 200);
  Page page = compose (f.canvas);
  gtk_plot_canvas_paint (f.canvas);
  gdk_flush ();
  // Aliased first: the oblique line has no grey.
  EXPECT_EQ (Area (f.canvas->pixmap, 30, 100, 120, 80).greys (), 0);
  const int aliased_left = Area (f.canvas->pixmap, 0, 15, 150, 30).dark_left ();

  GtkPlotPC *screen = f.canvas->pc;
  EXPECT_FALSE (gtk_plot_canvas_get_antialias (f.canvas));
  gtk_plot_canvas_set_antialias (f.canvas, TRUE);
  EXPECT_TRUE (gtk_plot_canvas_get_antialias (f.canvas));
  EXPECT_TRUE (GTK_IS_PLOT_CAIRO (f.canvas->pc));
  gdk_flush ();
  {
    Area all (f.canvas->pixmap, 0, 0, 300, 200);
    EXPECT_EQ (all.at (225, 150), 0xff0000u);
    EXPECT_EQ (all.at (170, 150), 0xffffffu);
    EXPECT_EQ (all.at (280, 190), 0xffffffu);
    // The text starts where the screen painter starts it, and inside its box.
    const GtkAllocation &box = page.text->allocation;
    int left = Area (f.canvas->pixmap, 0, box.y, 150, box.height).dark_left ();
    EXPECT_NEAR (left, aliased_left, 3);
    EXPECT_GE (left, box.x - 1);
    EXPECT_LE (left, box.x + 4);
    EXPECT_GT (Area (f.canvas->pixmap, 30, 100, 120, 80).greys (), 10);
  }
  // The window shows what the pixmap holds.
  kvtest::run_for (50);
  EXPECT_EQ (f.screen (225, 150), 0xff0000u);

  // Dragging a child repaints only its old and new places, through the same painter; a
  // whole paint then changes nothing.
  {
    kvtest::DisplayLock lock ("x_pointer");
    f.canvas->flags = GTK_PLOT_CANVAS_ALLOW_ITEM_SELECT | GTK_PLOT_CANVAS_ALLOW_ITEM_DRAG;
    f.press (225, 150);
    f.release (225, 150);
    ASSERT_EQ (f.canvas->active_item.data, page.rect);
    f.press (225, 150);
    for (int i = 1; i <= 5; ++i)
      f.move (225 - 30 * i, 150 - 12 * i);
    f.release (75, 90);
    gtk_plot_canvas_unselect (f.canvas);
  }
  gdk_flush ();
  const std::vector<guint32> dragged = kvtest::pixels (f.canvas->pixmap, 0, 0, 300, 200);
  {
    Area all (f.canvas->pixmap, 0, 0, 300, 200);
    EXPECT_EQ (all.at (225, 150), 0xffffffu);
    EXPECT_EQ (all.at (75, 90), 0xff0000u);
    EXPECT_GT (Area (f.canvas->pixmap, 30, 100, 120, 80).greys (), 10);
  }
  kvtest::run_for (50);
  EXPECT_EQ (f.screen (75, 90), 0xff0000u);
  gtk_plot_canvas_paint (f.canvas);
  gdk_flush ();
  EXPECT_EQ (kvtest::pixels (f.canvas->pixmap, 0, 0, 300, 200), dragged);

  // An export lends the page another painter and gives the smooth one back.
  GtkPlotPC *smooth = f.canvas->pc;
  std::string ps = kvtest::temp_dir () + "/smooth.ps";
  EXPECT_TRUE (gtk_plot_canvas_export_ps (f.canvas, ps.c_str (), GTK_PLOT_ORIENT_PORTRAIT, FALSE,
                                          GTK_PLOT_PAGE_A4));
  EXPECT_EQ (f.canvas->pc, smooth);

  gtk_plot_canvas_set_antialias (f.canvas, FALSE);
  EXPECT_EQ (f.canvas->pc, screen);
  gdk_flush ();
  EXPECT_EQ (Area (f.canvas->pixmap, 30, 100, 120, 80).greys (), 0);
  EXPECT_EQ (f.page (75, 90), 0xff0000u);
}

// Unrealized, smooth, then shown: the pixmap made at map is painted smoothly; destroying
// the canvas while smooth leaves nothing behind (checked under ASan).
TEST (CanvasSmooth, SwitchedOnBeforeTheCanvasIsShown)
{
  CanvasFixture f (200, 150, 1.0, false);
  compose (f.canvas);
  gtk_plot_canvas_set_antialias (f.canvas, TRUE);
  kvtest::keep_pixels_private (f.window);
  gtk_widget_realize (f.widget ());
  gdk_window_ensure_native (f.widget ()->window);
  kvtest::show_and_wait (f.window);
  gdk_flush ();
  ASSERT_TRUE (f.canvas->pixmap);
  EXPECT_EQ (f.page (150, 110), 0xff0000u);
  EXPECT_GT (Area (f.canvas->pixmap, 20, 75, 80, 60).greys (), 5);
}

TEST (CanvasSmooth, BadArguments)
{
  kvtest::check_bad_calls ({
      KV_BAD (gtk_plot_canvas_set_antialias, GtkPlotCanvas, TRUE),
      KV_BAD (gtk_plot_canvas_get_antialias, GtkPlotCanvas),
  });
}

} // namespace
