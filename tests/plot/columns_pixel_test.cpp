// Merging the vertices of a pixel column must not change a single pixel the X server draws.
#include "plot/plotcolumns.h"

#include "kvtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Used both for merging and for drawing, so the two agree on which vertices share a column.
// Clamping keeps the result within X's signed 16-bit coordinates. The addition and truncation
// round to a pixel: 10.49 gives 10 and 10.5 gives 11.
int
painter_pixel (double v)
{
  v = std::clamp (v, -32767.0, 32767.0);
  return int (v + 0.50999999471);
}

std::vector<GdkPoint>
to_gdk (const std::vector<GtkPlotPCPoint> &p)
{
  std::vector<GdkPoint> out;
  for (const GtkPlotPCPoint &q : p)
    out.push_back ({painter_pixel (q.x), painter_pixel (q.y)});
  return out;
}

// Draws the polyline on a cleared 800 x 600 pixmap and reads it back.
std::vector<guint32>
render (const std::vector<GdkPoint> &points, int width)
{
  GdkWindow *root = gdk_get_default_root_window ();
  // Depth -1 takes the depth of the root window.
  GdkPixmap *pixmap = gdk_pixmap_new (root, 800, 600, -1);
  GdkGC *gc = gdk_gc_new (pixmap);
  GdkColor white, black;
  gdk_color_white (gdk_colormap_get_system (), &white);
  gdk_color_black (gdk_colormap_get_system (), &black);
  gdk_gc_set_foreground (gc, &white);
  gdk_draw_rectangle (pixmap, gc, TRUE, 0, 0, 800, 600);
  gdk_gc_set_foreground (gc, &black);
  gdk_gc_set_line_attributes (gc, width, GDK_LINE_SOLID, GDK_CAP_NOT_LAST, GDK_JOIN_MITER);
  gdk_draw_lines (pixmap, gc, const_cast<GdkPoint *> (points.data ()), int (points.size ()));
  GdkImage *image = gdk_drawable_get_image (pixmap, 0, 0, 800, 600);
  std::vector<guint32> pixels;
  pixels.reserve (800 * 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      pixels.push_back (gdk_image_get_pixel (image, x, y));
  g_object_unref (image);
  g_object_unref (gc);
  g_object_unref (pixmap);
  return pixels;
}

TEST (ColumnsPixels, MergedLinesDrawTheSamePixels)
{
  struct Signal {
    int n;
    double noise;
  } signals[] = {{200000, 0.1}, {30000, 0.6}, {5000, 0.02}};
  for (const Signal &s : signals) {
    std::vector<GtkPlotPCPoint> line;
    for (int i = 0; i < s.n; ++i) {
      // The points spread over 780 pixels, so 200000 of them put about 256 in a column and 5000
      // about 6. The sine's argument runs from 0 to about 1000 whatever the count.
      double x = 10 + 780.0 * i / (s.n - 1);
      double y = 300 - 200 * (std::sin (0.001 * i * 1e6 / s.n) + s.noise * std::sin (0.37 * i));
      line.push_back ({x, y});
    }
    // The output gets room for every input vertex and is then cut to the returned count.
    std::vector<GtkPlotPCPoint> thin (line.size ());
    thin.resize (kv::plot::merge_columns (line.data (), line.size (), thin.data (), painter_pixel));
    // Without this, a merge that removed nothing would pass the pixel comparison trivially.
    EXPECT_LT (thin.size (), line.size ());
    // Width 0 selects the X server's own thin-line algorithm, which may pick other pixels than
    // width 1, so both are drawn.
    for (int width : {0, 1, 2, 3, 5}) {
      SCOPED_TRACE (testing::Message () << s.n << " points, width " << width);
      std::vector<guint32> full = render (to_gdk (line), width);
      std::vector<guint32> merged = render (to_gdk (thin), width);
      size_t differ = 0;
      for (size_t k = 0; k < full.size (); ++k)
        differ += full[k] != merged[k];
      EXPECT_EQ (differ, 0u);
    }
  }
}

} // namespace
