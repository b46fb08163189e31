// The pickers' pictures as patterns, without a display: the twelve border styles, the
// colour swatch and the bold and italic letters. One character per pixel, row by row:
// '.' transparent, '#' ink (black), 'c' the swatch's colour.
#pragma once

#include <string>

namespace kv::pictures {

struct Pattern {
  int width = 0;
  int height = 0;
  std::string pixels; // width * height characters
  char at (int x, int y) const { return pixels[size_t (y) * size_t (width) + size_t (x)]; }
};

// The lines of a 2 x 2 block of cells that a border style draws solid.
enum Line : unsigned {
  kTop = 1u << 0,
  kMiddleRow = 1u << 1, // the horizontal line between the rows
  kBottom = 1u << 2,
  kLeft = 1u << 3,
  kMiddleColumn = 1u << 4, // the vertical line between the columns
  kRight = 1u << 5,
};

constexpr int kBorderRows = 3;
constexpr int kBorderColumns = 4;
constexpr int kBorderSize = 15;

// The solid lines of the style in the 3 x 4 grid; 0 outside it.
unsigned border_lines (int row, int column);
// 15 x 15: the six lines at pixel rows and columns 1, 7 and 13, dotted (every other pixel
// from 1 to 13) unless solid.
Pattern border (unsigned lines);

// 18 x 18: a transparent margin, a black outline, a 14 x 14 square of the colour.
constexpr int kSwatchSize = 18;
Pattern swatch ();

// 16 x 16 letters for the font combo's bold and italic buttons.
Pattern bold_letter ();
Pattern italic_letter ();

} // namespace kv::pictures
