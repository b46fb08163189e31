/*
 * Makes the pickers' pictures as character patterns in memory. border_lines turns a grid position
 * into a mask of solid lines, and border turns such a mask into pixels. The swatch is computed
 * from its size, while the two letters are spelled out row by row and joined by from_rows. Nothing
 * is shared between calls but a constant table, so their order does not matter.
 */
#include "widgets/combopictures.h"

#include <initializer_list>

namespace kv::pictures {

namespace {

Pattern
from_rows (std::initializer_list<const char *> rows)
{
  Pattern p;
  for (const char *row : rows) {
    std::string line (row);
    // The width ends up as that of the last row, so the rows must be equally long or Pattern::at
    // would read the wrong pixels.
    p.width = int (line.size ());
    p.pixels += line;
    ++p.height;
  }
  return p;
}

} // namespace

unsigned
border_lines (int row, int column)
{
  static const unsigned table[kBorderRows][kBorderColumns] = {
    {0, kTop, kBottom, kRight},
    {kLeft, kLeft | kRight, kTop | kBottom, kLeft | kMiddleColumn | kRight},
    {kTop | kMiddleRow | kBottom, kMiddleRow | kMiddleColumn, kTop | kBottom | kLeft | kRight,
     kTop | kMiddleRow | kBottom | kLeft | kMiddleColumn | kRight},
  };
  // Outside the grid the answer equals that of style (0,0): no solid line, so border draws all six
  // dotted.
  if (row < 0 || row >= kBorderRows || column < 0 || column >= kBorderColumns)
    return 0;
  return table[row][column];
}

Pattern
border (unsigned lines)
{
  Pattern p;
  p.width = p.height = kBorderSize;
  p.pixels.assign (size_t (kBorderSize * kBorderSize), '.');
  const int at[3] = {1, 7, 13};
  const unsigned rows[3] = {kTop, kMiddleRow, kBottom};
  const unsigned columns[3] = {kLeft, kMiddleColumn, kRight};
  for (int i = 0; i < 3; ++i)
    for (int t = 1; t <= 13; ++t) {
      // Odd steps are inked in either case, and as 1, 7 and 13 are odd, the crossings are always
      // filled. For kTop alone, pixels 16 to 28 (row 1) are solid and the other lines get seven
      // dots each.
      if ((lines & rows[i]) || t % 2 == 1)
        p.pixels[size_t (at[i] * kBorderSize + t)] = '#';
      if ((lines & columns[i]) || t % 2 == 1)
        p.pixels[size_t (t * kBorderSize + at[i])] = '#';
    }
  return p;
}

Pattern
swatch ()
{
  Pattern p;
  p.width = p.height = kSwatchSize;
  p.pixels.assign (size_t (kSwatchSize * kSwatchSize), '.');
  for (int y = 1; y < kSwatchSize - 1; ++y)
    for (int x = 1; x < kSwatchSize - 1; ++x) {
      // The outline lies at 1 and 16, leaving 2 to 15 for the colour.
      bool outline = x == 1 || y == 1 || x == kSwatchSize - 2 || y == kSwatchSize - 2;
      p.pixels[size_t (y * kSwatchSize + x)] = outline ? '#' : 'c';
    }
  return p;
}

Pattern
bold_letter ()
{
  return from_rows ({
      "................",
      "................",
      "..#########.....",
      "..###....####...",
      "..###.....###...",
      "..###.....###...",
      "..###....###....",
      "..#########.....",
      "..###.....###...",
      "..###......###..",
      "..###......###..",
      "..###.....####..",
      "..###########...",
      "................",
      "................",
      "................",
  });
}

Pattern
italic_letter ()
{
  return from_rows ({
      "................",
      "................",
      "......#######...",
      ".........##.....",
      ".........##.....",
      "........##......",
      "........##......",
      ".......##.......",
      ".......##.......",
      "......##........",
      "......##........",
      ".....##.........",
      "..#######.......",
      "................",
      "................",
      "................",
  });
}

} // namespace kv::pictures
