// Measured boxes of marked-up text and their placement around an anchor point.
#pragma once

#include <gtk/gtk.h>

namespace kv {

struct TextBox {
  int width = 0, height = 0;                     // as drawn at the angle
  int unrotated_width = 0, unrotated_height = 0; // along the text
  int ascent = 0, descent = 0;                   // along the text
};

// Measures with the screen fonts; an absent text measures 0.
TextBox text_box (const char *text, int angle, const char *font, int height);
// Offset of the box's top-left corner from the anchor point.
void anchor_offset (const TextBox &box, int angle, const GtkJustification &justification, int *x,
                    int *y);

// A justification as drawing reads it: left, right, or centre for any value above right.
// Read without an enum-typed load, since records hold whatever the application stored;
// a negative value reads as left.
GtkJustification justification (const GtkJustification &value);
// The value a setter stores: the toolkit's four as given, anything above them as centre.
// (Setters refuse negative values.)
GtkJustification justification_arg (const GtkJustification &value);

} // namespace kv
