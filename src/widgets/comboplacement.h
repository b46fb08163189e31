// Where a combo's pop-up opens: below the widget, above it when there is more room there,
// and right-aligned with the arrow when it would run off the right edge. No display needed.
#pragma once

namespace kv::combo {

struct PopupGeometry {
  int button_x, button_y; // screen origin of the main button
  int button_height;      // the main button's height
  int combo_width;        // main button and arrow together
  int width, height;      // the panel's requested size
  int screen_width, screen_height;
};

struct PopupPlace {
  int x, y;
};

// The pop-up's top-left corner on the screen, within the ±32767 that X carries.
PopupPlace place_popup (const PopupGeometry &g);

} // namespace kv::combo
