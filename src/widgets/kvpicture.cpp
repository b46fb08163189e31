/*
 * Sorts the pattern's pixels into point lists in one scan, then paints them over a cleared pixmap
 * and a cleared one-bit mask. The caller owns both until picture_release.
 */
#include "widgets/kvpicture.h"

#include "frame/kvdestroy.h"

#include <vector>

namespace kv {

namespace {

void
draw_points (GdkDrawable *target, GdkGC *gc, const std::vector<GdkPoint> &points)
{
  if (!points.empty ())
    gdk_draw_points (target, gc, const_cast<GdkPoint *> (points.data ()), gint (points.size ()));
}

} // namespace

Picture
picture_new (GtkWidget *widget, const pictures::Pattern &pattern, const GdkColor &background,
             const GdkColor *fill)
{
  GdkWindow *root = gdk_screen_get_root_window (gtk_widget_get_screen (widget));
  GdkColormap *colormap = gtk_widget_get_colormap (widget);
  GdkVisual *visual = gdk_colormap_get_visual (colormap);
  Picture p;
  p.pixmap = gdk_pixmap_new (root, pattern.width, pattern.height, visual->depth);
  // A pixmap created from a bare depth has no colour map of its own; it must be set before the GC
  // is created, because the RGB colour calls look colours up through it.
  gdk_drawable_set_colormap (p.pixmap, colormap);
  p.mask = gdk_pixmap_new (root, pattern.width, pattern.height, 1);

  std::vector<GdkPoint> ink, filled, opaque;
  for (int y = 0; y < pattern.height; ++y)
    for (int x = 0; x < pattern.width; ++x) {
      char c = pattern.at (x, y);
      if (c == '.')
        continue;
      (c == 'c' ? filled : ink).push_back ({x, y});
      // Inked and filled pixels alike are opaque, so the mask needs just this one list.
      opaque.push_back ({x, y});
    }

  GdkGC *gc = gdk_gc_new (p.pixmap);
  gdk_gc_set_rgb_fg_color (gc, &background);
  gdk_draw_rectangle (p.pixmap, gc, TRUE, 0, 0, pattern.width, pattern.height);
  const GdkColor black = {0, 0, 0, 0};
  gdk_gc_set_rgb_fg_color (gc, &black);
  draw_points (p.pixmap, gc, ink);
  gdk_gc_set_rgb_fg_color (gc, fill ? fill : &black);
  draw_points (p.pixmap, gc, filled);
  g_object_unref (gc);

  // A GC only suits drawables of its own depth, so the mask needs another one. Its colours are raw
  // pixel values: 0 hides, 1 shows.
  GdkGC *mask_gc = gdk_gc_new (p.mask);
  GdkColor bit = {0, 0, 0, 0};
  gdk_gc_set_foreground (mask_gc, &bit);
  gdk_draw_rectangle (p.mask, mask_gc, TRUE, 0, 0, pattern.width, pattern.height);
  bit.pixel = 1;
  gdk_gc_set_foreground (mask_gc, &bit);
  draw_points (p.mask, mask_gc, opaque);
  g_object_unref (mask_gc);
  return p;
}

GtkWidget *
picture_image (const Picture &picture)
{
  GtkWidget *image = gtk_image_new_from_pixmap (picture.pixmap, picture.mask);
  gtk_widget_show (image);
  return image;
}

void
picture_release (Picture &picture)
{
  kv::clear_object (&picture.pixmap);
  kv::clear_object (&picture.mask);
}

} // namespace kv
