// Outline fonts for font-table records, through Pango and fontconfig: the 35 PostScript
// fonts map to their metric-compatible URW base-35 faces, so text set by the cairo painter
// has the widths the PostScript file gets. Metrics are kept at size 1 and scaled: with
// hinting off, advances grow linearly with the size. Needs no display.
#pragma once

#include <cairo.h>

#include "korvane/gtkpsfont.h"
#include "plot/kvmarkup.h"

namespace kv {

// The fontconfig face that stands for a font-table record.
struct FaceChoice {
  const char *family = "Nimbus Sans";
  int weight = 400;   // Pango's numbers: 300 light, 380 book, 400 normal, 600 demi, 700 bold
  bool slanted = false;
};
FaceChoice cairo_face_choice (const GtkPSFont *record);

struct CairoFont {
  cairo_font_face_t *face = nullptr; // null when nothing could be loaded: all measures 0
  unsigned long glyph[256] = {};     // glyph of each byte (Latin-1, or the font's own code)
  double advance[256] = {};          // at size 1
  double ascent = 0, descent = 0;    // at size 1
};

// The cached font of `record`, or null for no record. Owned by the cache.
const CairoFont *cairo_font (const GtkPSFont *record);

// Font options every cairo text uses: unhinted metrics, so that widths do not depend on
// the output or its scale.
const cairo_font_options_t *cairo_text_options ();

// Markup metrics from the cairo fonts. Widths handed to the markup reader are rounded
// from the exact pen position, so a run of glyphs measures within half a pixel of its
// drawn width; pen_x () is where the last glyph given to glyph () really goes.
class CairoMetrics : public markup::Sink {
public:
  void font (const GtkPSFont *record, int size) override;
  int width (unsigned char c) override;
  int ascent () override;
  int descent () override;
  void glyph (unsigned char c, int x, int y) override;
  void back (unsigned char c, int width) override;

protected:
  double pen_x () const { return pen_; }
  const CairoFont *current_ = nullptr;
  int size_ = 0;

private:
  double exact (unsigned char c) const { return current_ ? current_->advance[c] * size_ : 0; }
  double pen_ = 0;      // exact pen
  int reader_x_ = 0;    // where the reader believes the pen is
  bool advancing_ = false;
};

// While one of these lives, text is measured with the cairo fonts: a plot painting
// through a cairo painter lays its texts out as they will be drawn.
class CairoMeasureScope {
public:
  explicit CairoMeasureScope (bool on);
  ~CairoMeasureScope ();
  CairoMeasureScope (const CairoMeasureScope &) = delete;
  CairoMeasureScope &operator= (const CairoMeasureScope &) = delete;

private:
  bool previous_;
};
bool cairo_measuring ();

} // namespace kv
