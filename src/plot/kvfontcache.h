// Screen fonts for font-table records: 8-bit X core fonts, cached by (X names, pixel
// size) with failures included, and the markup metrics that measurement and both
// painters read from them.
#pragma once

#include <gtk/gtk.h>

#include "korvane/gtkpsfont.h"
#include "plot/kvmarkup.h"

namespace kv {

// Sizes above this are loaded at this size: a huge height must neither loop for long
// nor ask the server for a giant bitmap.
constexpr int max_font_pixels = 256;

struct ScreenFont {
  GdkFont *font = nullptr; // null when nothing could be loaded: everything measures 0
  int ascent = 0;
  int descent = 0;
  int widths[256] = {};
};

// The cached screen font of `record` at `height` pixels. Never null; owned by the cache.
ScreenFont *screen_font (const GtkPSFont *record, int height);
void font_cache_clear ();

// Markup metrics from the screen fonts.
class ScreenMetrics : public markup::Sink {
public:
  void font (const GtkPSFont *record, int size) override { current_ = screen_font (record, size); }
  int width (unsigned char c) override { return current_ ? current_->widths[c] : 0; }
  int ascent () override { return current_ ? current_->ascent : 0; }
  int descent () override { return current_ ? current_->descent : 0; }

protected:
  ScreenFont *current_ = nullptr;
};

} // namespace kv
