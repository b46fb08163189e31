// Wide border lines cut to the drawable cover exactly the pixels the whole line covers.
#include "kvtest.h"
#include "sheet/sheetborder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int W = 120, H = 80;

struct Canvas {
  GdkPixmap *pixmap = gdk_pixmap_new (gdk_get_default_root_window (), W, H, -1);
  GdkGC *gc = gdk_gc_new (pixmap);
  Canvas ()
  {
    GdkColor white = kvtest::color ("white");
    gdk_gc_set_foreground (gc, &white);
    gdk_draw_rectangle (pixmap, gc, TRUE, 0, 0, W, H);
    GdkColor black = kvtest::color ("black");
    gdk_gc_set_foreground (gc, &black);
  }
  ~Canvas ()
  {
    g_object_unref (gc);
    g_object_unref (pixmap);
  }
  void line (bool vertical, int across, int from, int to, int width, GdkLineStyle style, int offset)
  {
    gdk_gc_set_line_attributes (gc, width, style, GDK_CAP_NOT_LAST, GDK_JOIN_MITER);
    gint8 dashes[] = {4, 4};
    gdk_gc_set_dashes (gc, offset, dashes, 2);
    if (vertical)
      gdk_draw_line (pixmap, gc, across, from, across, to);
    else
      gdk_draw_line (pixmap, gc, from, across, to, across);
  }
  // A picture of the pixmap that a failed comparison shows.
  std::string picture () const
  {
    std::string out;
    std::vector<guint32> p = kvtest::pixels (pixmap, 0, 0, W, H);
    for (int i = 0; i < W * H; ++i)
      out += std::string (i % W == 0 ? "\n" : "") + (p[i] == 0 ? '#' : '.');
    return out;
  }
};

TEST (SheetBorder, CutLinesCoverTheSamePixels)
{
  struct Case {
    int across, from, to, width;
  } cases[] = {
      {30, -500, 900, 3001},  // wider than the drawable, both edges cut
      {30, -500, 900, 3000},  // even width
      {-1400, 10, 50, 2901},  // centred far before the drawable, one edge on it
      {-1400, 10, 50, 2800},  // the same, even
      {1530, -4000, 4000, 3001}, // far after it
      {1531, -4000, 4000, 2998},
      {-9000, 0, 60, 1001},   // nowhere near it
      {40, 20, 30, 7},        // small enough to stay as it is
      {40, -3001, 5003, 1},   // thin and long
  };
  for (bool vertical : {true, false})
    for (GdkLineStyle style : {GDK_LINE_SOLID, GDK_LINE_ON_OFF_DASH})
      for (const Case &c : cases) {
        SCOPED_TRACE (std::string (vertical ? "vertical" : "horizontal") +
                      (style == GDK_LINE_SOLID ? " solid" : " dashed") + " across " +
                      std::to_string (c.across) + " width " + std::to_string (c.width) +
                      " from " + std::to_string (c.from));
        const int across_size = vertical ? W : H, along_size = vertical ? H : W;
        Canvas whole, cut;
        whole.line (vertical, c.across, c.from, c.to, c.width, style, 0);
        kv::BorderLine l;
        bool drawn = kv::border_line_cut (c.across, c.from, c.to, c.width, across_size,
                                          along_size, &l);
        if (drawn) {
          EXPECT_LE (l.width, across_size + 8);
          EXPECT_GE (l.from, -8);
          EXPECT_LE (l.to, along_size + 8);
          cut.line (vertical, l.across, l.from, l.to, l.width, style, l.dash_offset);
        }
        EXPECT_EQ (cut.picture (), whole.picture ());
      }
}

TEST (SheetBorder, NothingOnTheDrawableIsNotDrawn)
{
  kv::BorderLine l;
  EXPECT_FALSE (kv::border_line_cut (-100, 0, 10, 11, 50, 50, &l));
  EXPECT_FALSE (kv::border_line_cut (200, 0, 10, 11, 50, 50, &l));
  EXPECT_FALSE (kv::border_line_cut (20, -900, -100, 11, 50, 50, &l));
  EXPECT_FALSE (kv::border_line_cut (20, 0, 10, 0, 50, 50, &l));
  // The largest a sheet can hold stays a line X takes.
  ASSERT_TRUE (kv::border_line_cut (0, -32767, 32767, G_MAXINT / 2, 32767, 32767, &l));
  EXPECT_LE (l.width, 32767 + 8);
  EXPECT_GE (l.across, -8);
  EXPECT_LE (l.across, 32767 + 8);
}

} // namespace
