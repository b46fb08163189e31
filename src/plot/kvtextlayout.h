// Measured boxes of marked-up text and their placement around an anchor point.
#pragma once

namespace kv {

struct TextBox {
  int width = 0, height = 0;                     // as drawn at the angle
  int unrotated_width = 0, unrotated_height = 0; // along the text
  int ascent = 0, descent = 0;                   // along the text
};

// Measures with the screen fonts; an absent text measures 0.
TextBox text_box (const char *text, int angle, const char *font, int height);
// Offset of the box's top-left corner from the anchor point.
void anchor_offset (const TextBox &box, int angle, int justification, int *x, int *y);

} // namespace kv
