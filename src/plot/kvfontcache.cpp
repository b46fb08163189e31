#include "plot/kvfontcache.h"

#include <gdk/gdkx.h>

#include <algorithm>
#include <string>
#include <unordered_map>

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

GdkFont *
load_prefix (const char *prefix, int height)
{
  for (int s = std::max (height, 8); s >= 8; --s)
    if (GdkFont *font = load_sized (prefix, s))
      return font;
  return nullptr;
}

void
fill (ScreenFont &entry, const GtkPSFont *record, int height)
{
  // Without a display there is nothing to load; the text then measures as empty.
  if (!gdk_display_get_default ())
    return;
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
      if (!font)
        font = load_8bit (prefix);
      if (font) {
        g_warning ("Could not find X Font for %s, using %s instead.", record->fontname, prefix);
        break;
      }
    }
  }
  if (!font) {
    g_warning ("Could not find X Font for %s", record->fontname);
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
