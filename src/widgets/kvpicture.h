// Turns a picture pattern into a pixmap and its transparency mask.
#pragma once

#include <gtk/gtk.h>

#include "widgets/combopictures.h"

namespace kv {

struct Picture {
  GdkPixmap *pixmap = nullptr; // our reference
  GdkBitmap *mask = nullptr;   // our reference
};

// Draws `pattern` for windows of `widget`'s screen, depth and colour map: '.' pixels are
// masked out and drawn in `background`, '#' in black, 'c' in `fill` (black when NULL).
Picture picture_new (GtkWidget *widget, const pictures::Pattern &pattern,
                     const GdkColor &background, const GdkColor *fill = nullptr);
// A shown GtkImage of the picture; it holds references of its own.
GtkWidget *picture_image (const Picture &picture);
// Drops our references and clears the picture.
void picture_release (Picture &picture);

} // namespace kv
