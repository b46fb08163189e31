// What the cairo painter tells the library beyond drawing: the texts it set, for outputs
// (SVG) whose glyph outlines would otherwise leave no text to search or copy.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include <korvane/gtkplotcairo.h>

namespace kv {

struct CairoTextNote {
  cairo_matrix_t matrix; // text space (baseline start at the origin) to the surface
  double size = 0;
  std::string family;    // the face the glyphs came from
  std::string text;      // UTF-8, the characters shown
};

// While set, every text drawn is also noted in `notes` (not owned); null stops it.
void cairo_note_texts (GtkPlotCairo *pc, std::vector<CairoTextNote> *notes);

// While on, shapes drawn one after another with one state are gathered into one path and
// drawn once, when the state changes, a text or a fill comes, or the output ends (leave).
// For whole outputs that end with leave, such as exports: fewer operations in a page.
void cairo_batch_shapes (GtkPlotCairo *pc, bool on);

} // namespace kv
