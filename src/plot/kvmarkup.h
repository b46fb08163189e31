// The label markup interpreter. Measurement, the screen painter and the PostScript
// painter all read marked-up text through this one reader, so they never disagree.
// Plain C++: it needs the font table, not a display.
#pragma once

#include "korvane/gtkpsfont.h"

namespace kv::markup {

// What the reader needs from its user: metrics of the current font, and what to do
// with each step. Positions are pixels: x from the text's start, y the baseline's
// offset from the base baseline, growing downwards.
class Sink {
public:
  virtual ~Sink () = default;
  // The current font became `record` at `size`; the first call gives the starting font.
  virtual void font (const GtkPSFont *record, int size) = 0;
  virtual int width (unsigned char c) = 0;
  virtual int ascent () = 0;
  virtual int descent () = 0;

  // An ordinary character at pen (x, y).
  virtual void glyph (unsigned char, int /*x*/, int /*y*/) {}
  // The baseline moved by dy (after a super- or subscript, or back to normal).
  virtual void rise (int /*dy*/) {}
  // Backspace: the pen moved left by the width of `c` ('X' when nothing was remembered).
  virtual void back (unsigned char /*c*/, int /*width*/) {}
};

struct Extent {
  int width = 0; // furthest pen position; a backspace never reduces it
  int ascent = 0;
  int descent = 0;
};

// Sizes stay in this range, whatever the text or the caller asks for.
constexpr int min_size = 1;
constexpr int max_size = 1 << 20;

// Reads `text` up to its end or its first newline. A null font name is "Helvetica".
Extent run (const char *text, const char *font_name, int height, Sink &sink);

// True when the part before the first newline holds any escape.
bool has_escape (const char *text);

} // namespace kv::markup
