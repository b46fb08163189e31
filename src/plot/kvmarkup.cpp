#include "plot/kvmarkup.h"

#include <algorithm>

#include "plot/kvpsfont.h"

namespace kv::markup {

namespace {

bool
is_digit (char c)
{
  return c >= '0' && c <= '9';
}

// Pen moves saturate: a text of millions of characters (or of raises) cannot overflow.
int
move (int at, int by)
{
  constexpr long long limit = 1 << 29; // ascent + descent still fits an int
  long long to = (long long) at + by;
  return int (to > limit ? limit : to < -limit ? -limit : to);
}

int
script_size (int size)
{
  return std::max (min_size, (int) (0.6 * size + 0.5));
}

} // namespace

bool
has_escape (const char *text)
{
  for (const char *p = text; p && *p && *p != '\n'; ++p)
    if (*p == '\\')
      return true;
  return false;
}

Extent
run (const char *text, const char *font_name, int height, Sink &sink)
{
  Extent extent;
  const GtkPSFont *start = psfont_resolve (font_name);
  if (!text || !start)
    return extent;

  const int start_size = std::clamp (height, min_size, max_size);
  const GtkPSFont *font = start;
  int size = start_size;
  bool italic = start->italic, bold = start->bold;
  int x = 0, y = 0;
  long prev = -1; // index in `text` of the remembered previous character

  sink.font (font, size);
  extent.ascent = sink.ascent ();
  extent.descent = sink.descent ();

  auto change_family = [&] (const char *family) {
    if (!family)
      return; // an index past the family list leaves the font alone
    if (const GtkPSFont *found = gtk_psfont_find_by_family (family, italic, bold)) {
      font = found;
      sink.font (font, size);
    }
  };
  auto draw = [&] (unsigned char c, long position) {
    sink.glyph (c, x, y);
    x = move (x, sink.width (c));
    prev = position;
    extent.width = std::max (extent.width, x);
    extent.ascent = std::max (extent.ascent, -y + sink.ascent ());
    extent.descent = std::max (extent.descent, y + sink.descent ());
  };

  long i = 0;
  while (text[i] && text[i] != '\n') {
    if (text[i] != '\\') {
      draw ((unsigned char) text[i], i);
      ++i;
      continue;
    }
    const char e = text[i + 1];
    if (!e)
      break;
    long next = i + 2;
    switch (e) {
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '9':
      change_family (psfont_family_at (e - '0'));
      break;
    case '8':
    case 'g':
      change_family ("Symbol");
      break;
    case 'B':
      bold = true;
      change_family (font->family);
      break;
    case 'i':
      italic = true;
      change_family (font->family);
      break;
    case 'S':
    case '^': {
      size = script_size (size);
      sink.font (font, size);
      int dy = move (y, -sink.ascent ()) - y;
      y += dy;
      sink.rise (dy);
      break;
    }
    case 's':
    case '_': {
      size = script_size (size);
      sink.font (font, size);
      int dy = move (y, sink.descent ()) - y;
      y += dy;
      sink.rise (dy);
      break;
    }
    case '+':
      size = std::min (size + 3, max_size);
      sink.font (font, size);
      break;
    case '-':
      // Never below 6 by shrinking: PostScript needs a usable size.
      size = size - 3 < 6 ? std::min (size, 6) : size - 3;
      sink.font (font, size);
      break;
    case 'N': {
      font = start;
      size = start_size;
      italic = start->italic;
      bold = start->bold;
      sink.font (font, size);
      int dy = -y;
      y = 0;
      sink.rise (dy);
      break;
    }
    case 'b': {
      unsigned char c = 'X';
      if (prev >= 0) {
        c = (unsigned char) text[prev];
        --prev;
      }
      int w = sink.width (c);
      x = move (x, -w);
      sink.back (c, w);
      break;
    }
    case 'x':
      if (is_digit (text[i + 2]) && is_digit (text[i + 3]) && is_digit (text[i + 4])) {
        int code = (text[i + 2] - '0') * 100 + (text[i + 3] - '0') * 10 + (text[i + 4] - '0');
        // Code 0 would cut a C string; codes above 255 are no character: both are skipped.
        if (code >= 1 && code <= 255)
          draw ((unsigned char) code, i + 4);
        next = i + 5;
      }
      // With fewer than three digits the backslash and the x are dropped.
      break;
    default:
      draw ((unsigned char) e, i + 1);
      break;
    }
    i = next;
  }
  return extent;
}

} // namespace kv::markup
