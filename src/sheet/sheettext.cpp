/*
 * Turns UTF-8 text into the units a GdkFont draws, then measures or draws the result. The
 * constructor converts once and fills either bytes_ or chars_, and wide_ tells width and draw
 * which one to read. A null font or text leaves both empty, which measures 0 and draws nothing.
 */
#include "sheet/sheettext.h"

#include <gdk/gdkx.h>

namespace kv {

namespace {

enum class Kind { Byte, Pair, Set };

Kind
kind_of (GdkFont *font)
{
  if (font->type == GDK_FONT_FONTSET)
    return Kind::Set;
  auto *xfont = static_cast<XFontStruct *> (gdk_x11_font_get_xfont (font));
  return xfont && (xfont->min_byte1 || xfont->max_byte1) ? Kind::Pair : Kind::Byte;
}

} // namespace

FontText::FontText (GdkFont *font, const char *utf8) : font_ (font)
{
  if (!font || !utf8)
    return;
  Kind kind = kind_of (font);
  wide_ = kind == Kind::Set;
  bool ascii = true;
  for (const char *p = utf8; *p; ++p)
    if (static_cast<unsigned char> (*p) >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii && kind == Kind::Byte) {
    bytes_ = utf8;
    return;
  }
  for (const char *p = utf8; *p;) {
    gunichar c = g_utf8_get_char_validated (p, -1);
    // Bad or cut-off sequences advance by one byte only, so decoding resumes at the next one: E9
    // 41 becomes "?A".
    if (c == gunichar (-1) || c == gunichar (-2)) {
      c = '?';
      ++p;
    } else {
      p = g_utf8_next_char (p);
    }
    switch (kind) {
    case Kind::Set:
      chars_.push_back (GdkWChar (c));
      break;
    case Kind::Pair:
      // High byte first: U+20AC is stored as 20 AC. Latin text gets zero high bytes, so bytes_
      // must be passed with its length.
      if (c > 0xFFFF)
        c = '?';
      bytes_.push_back (char (c >> 8));
      bytes_.push_back (char (c & 0xFF));
      break;
    case Kind::Byte:
      bytes_.push_back (char (c > 0xFF ? '?' : c));
      break;
    }
  }
}

gint
FontText::width () const
{
  if (!font_)
    return 0;
  if (wide_)
    return chars_.empty () ? 0 : gdk_text_width_wc (font_, chars_.data (), gint (chars_.size ()));
  return bytes_.empty () ? 0 : gdk_text_width (font_, bytes_.data (), gint (bytes_.size ()));
}

void
FontText::draw (GdkDrawable *drawable, GdkGC *gc, gint x, gint y) const
{
  if (!font_)
    return;
  if (wide_) {
    if (!chars_.empty ())
      gdk_draw_text_wc (drawable, font_, gc, x, y, chars_.data (), gint (chars_.size ()));
  } else if (!bytes_.empty ()) {
    gdk_draw_text (drawable, font_, gc, x, y, bytes_.data (), gint (bytes_.size ()));
  }
}

gint
font_text_width (GdkFont *font, const char *utf8)
{
  if (!font || !utf8 || !*utf8)
    return 0;
  return FontText (font, utf8).width ();
}

} // namespace kv
