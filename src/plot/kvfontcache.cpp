#include "plot/kvfontcache.h"

#include <gdk/gdkx.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "frame/kvlogtext.h"

namespace kv {

namespace {

// Created on first use and never at load time.
std::unordered_map<std::string, ScreenFont> *cache = nullptr;

bool
is_8bit (GdkFont *font)
{
  if (font->type != GDK_FONT_FONT)
    return false;
  auto *xfont = static_cast<XFontStruct *> (gdk_x11_font_get_xfont (font));
  return xfont && xfont->min_byte1 == 0 && xfont->max_byte1 == 0;
}

GdkFont *
load_8bit (const char *name)
{
  GdkFont *font = gdk_font_load (name);
  if (font && !is_8bit (font)) {
    gdk_font_unref (font);
    font = nullptr;
  }
  return font;
}

// One prefix at one pixel size. Latin-1 and the symbol encoding first: a pattern that
// leaves the charset open may pick the 16-bit ISO 10646 copy of the same font.
GdkFont *
load_sized (const char *prefix, int size)
{
  static const char *const charsets[] = {"iso8859-1", "adobe-fontspecific", "*-*"};
  for (const char *charset : charsets) {
    gchar *name = g_strdup_printf ("%s-*-%d-*-*-*-*-*-%s", prefix, size, charset);
    GdkFont *font = load_8bit (name);
    g_free (name);
    if (font)
      return font;
  }
  return nullptr;
}

// An X font name has at most 255 characters; a longer request is refused by the server, or
// cut by Xlib's 16-bit length into a request of the wrong size.
constexpr std::size_t max_prefix = 200;

GdkFont *
load_prefix (const char *prefix, int height)
{
  if (std::strlen (prefix) > max_prefix)
    return nullptr;
  for (int s = std::max (height, 8); s >= 8; --s)
    if (GdkFont *font = load_sized (prefix, s))
      return font;
  return nullptr;
}

void
fill (ScreenFont &entry, const GtkPSFont *record, int height)
{
  GdkFont *font = nullptr;
  for (const gchar *prefix : record->xfont)
    if (prefix && (font = load_prefix (prefix, height)))
      break;
  if (!font) {
    for (const gchar *prefix : last_resort_fonts) {
      if (!prefix)
        continue;
      font = load_prefix (prefix, height);
      // An alias such as "fixed" is not a prefix of any sized name: take it as it is.
      if (!font && std::strlen (prefix) <= max_prefix)
        font = load_8bit (prefix);
      if (font) {
        g_warning ("Could not find X Font for %s, using %s instead.",
                   log_text (record->fontname).c_str (), log_text (prefix).c_str ());
        break;
      }
    }
  }
  if (!font) {
    g_warning ("Could not find X Font for %s", log_text (record->fontname).c_str ());
    return;
  }
  entry.font = font;
  entry.ascent = font->ascent;
  entry.descent = font->descent;
  for (int c = 0; c < 256; ++c) {
    gchar ch = (gchar) c;
    entry.widths[c] = gdk_text_width (font, &ch, 1);
  }
}

} // namespace

ScreenFont *
screen_font (const GtkPSFont *record, int height)
{
  // Below 8 pixels only size 8 is ever tried, so those sizes share one entry.
  // Without a display there is nothing to load: the text measures as empty, and nothing
  // is cached, so a display opened later is used.
  static ScreenFont none;
  if (!gdk_display_get_default ())
    return &none;
  int size = std::clamp (height, 8, max_font_pixels);
  std::string key;
  for (const gchar *prefix : record->xfont) {
    key += prefix ? prefix : "";
    key += '\n';
  }
  key += std::to_string (size);
  if (!cache)
    cache = new std::unordered_map<std::string, ScreenFont> ();
  auto [it, fresh] = cache->try_emplace (key);
  if (fresh)
    fill (it->second, record, size);
  return &it->second;
}

void
font_cache_clear ()
{
  if (!cache)
    return;
  for (auto &[key, entry] : *cache)
    if (entry.font)
      gdk_font_unref (entry.font);
  delete cache;
  cache = nullptr;
}

} // namespace kv
