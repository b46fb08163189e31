// Cell and title texts are UTF-8, but GdkFont draws in the font's own encoding:
// one byte per character for 8-bit fonts, two for 16-bit (iso10646) fonts, and
// wide characters for font sets. These helpers convert once per draw or measure.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace kv {

class FontText {
public:
  // Encodes `utf8` (invalid bytes become '?') for `font`; characters the font
  // cannot address become '?'.
  FontText (GdkFont *font, const char *utf8);

  gint width () const;
  // Draws with the baseline at y.
  void draw (GdkDrawable *drawable, GdkGC *gc, gint x, gint y) const;

private:
  GdkFont *font_;
  bool wide_ = false;
  std::string bytes_;
  std::vector<GdkWChar> chars_;
};

// Width of a UTF-8 text in `font`; 0 for a null font or text.
gint font_text_width (GdkFont *font, const char *utf8);

} // namespace kv
