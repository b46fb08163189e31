/*
 * Holds the default colour names, converts colours to and from their stored text, and searches a
 * caller's table for the closest colour. What format writes, parse reads back exactly, as four
 * digits hold a whole 16-bit channel. Nothing here keeps state between calls.
 */
#include "widgets/colortable.h"

#include <cstdio>
#include <cstdlib>

namespace kv::colors {

// Colour-database names, row by row.
const char *const kDefaultNames[kDefaultRows * kDefaultColumns] = {
  "black", "brown", "olive drab", "dark green", "dark sea green", "dark blue", "dark cyan",
  "grey80",
  "dark red", "coral", "yellow green", "sea green", "aquamarine3", "blue", "steel blue",
  "grey50",
  "red", "orange", "lime green", "green", "aquamarine1", "light blue", "violet", "grey40",
  "pale violet red", "gold1", "yellow1", "lawn green", "turquoise1", "SkyBlue1", "purple2",
  "grey25",
  "light pink", "light goldenrod", "light yellow", "light green", "pale turquoise",
  "light steel blue", "lavender", "white",
};

std::string
format (Rgb c)
{
  char text[16];
  snprintf (text, sizeof text, "#%04X%04X%04X", unsigned (c.red), unsigned (c.green),
            unsigned (c.blue));
  return text;
}

std::optional<Rgb>
parse (const char *stored)
{
  if (!stored || stored[0] != '#')
    return std::nullopt;
  unsigned v[3];
  for (int channel = 0; channel < 3; ++channel) {
    v[channel] = 0;
    for (int i = 0; i < 4; ++i) {
      // A terminator among the digits gives -1 and returns at once, so a short string is not read
      // past its end. "00FF" builds up to 255.
      char c = stored[1 + channel * 4 + i];
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (d < 0)
        return std::nullopt;
      v[channel] = v[channel] * 16 + unsigned (d);
    }
  }
  if (stored[13] != '\0')
    return std::nullopt;
  return Rgb{uint16_t (v[0]), uint16_t (v[1]), uint16_t (v[2])};
}

int
nearest (const Rgb *cells, size_t count, Rgb wanted)
{
  long best = kFar;
  int found = -1;
  for (size_t i = 0; i < count; ++i) {
    if (cells[i] == wanted)
      return int (i);
    long d = labs (long (cells[i].red) - wanted.red) + labs (long (cells[i].green) - wanted.green)
             + labs (long (cells[i].blue) - wanted.blue);
    // Strictly less keeps the earlier of two equal distances. Black against a lone white cell sums
    // to 196605, not below kFar, so found stays -1.
    if (d < best) {
      best = d;
      found = int (i);
    }
  }
  return found;
}

} // namespace kv::colors
