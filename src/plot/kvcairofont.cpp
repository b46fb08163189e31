/*
 * Turns font-table records into outline-font metrics for text drawn with cairo. A record is
 * reduced to a family, weight and slant; that choice is the cache key, and a new entry is filled
 * once through Pango with glyph numbers and unit-size advances. CairoMetrics scales these and
 * hands the markup reader whole-pixel widths while it tracks the exact pen. Font map, context,
 * options and cache are created on first use and kept for the life of the process.
 */
#include "plot/kvcairofont.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace kv {

namespace {

struct Mapping {
  const char *prefix; // PostScript name, or its family part before "-"
  const char *family;
  int weight, bold_weight;
};

// Metric-compatible URW base-35 faces of the standard fonts, by PostScript family.
const Mapping mappings[] = {
  {"Times", "Nimbus Roman", 400, 700},
  {"Helvetica-Narrow", "Nimbus Sans Narrow", 400, 700},
  {"Helvetica", "Nimbus Sans", 400, 700},
  {"Courier", "Nimbus Mono PS", 400, 700},
  {"Symbol", "Standard Symbols PS", 400, 400},
  {"AvantGarde", "URW Gothic", 380, 600},
  {"Bookman", "URW Bookman", 300, 600},
  {"NewCenturySchlbk", "C059", 400, 700},
  {"Palatino", "P052", 400, 700},
  {"ZapfChancery", "Z003", 500, 500},
  {"ZapfDingbats", "D050000L", 400, 400},
};

// The prefix must end at a dash or at the end of the name. "Helvetica-Narrow-Bold" therefore also
// fits "Helvetica", which is why the Helvetica-Narrow row has to come first.
bool
has_prefix (const char *name, const char *prefix)
{
  size_t n = strlen (prefix);
  return strncmp (name, prefix, n) == 0 && (name[n] == 0 || name[n] == '-');
}

PangoFontMap *
font_map ()
{
  static PangoFontMap *map = pango_cairo_font_map_new ();
  return map;
}

PangoContext *
font_context ()
{
  static PangoContext *context = [] {
    PangoContext *c = pango_font_map_create_context (font_map ());
    pango_cairo_context_set_font_options (c, cairo_text_options ());
    return c;
  }();
  return context;
}

// Fonts are loaded at this size and their metrics divided down to size 1.
constexpr double load_size = 1000;

// On failure the entry keeps its null face and zero metrics, and since cairo_font has already
// stored it, the load is not tried again.
void
load (const GtkPSFont *record, CairoFont *out)
{
  FaceChoice choice = cairo_face_choice (record);
  PangoFontDescription *desc = pango_font_description_new ();
  pango_font_description_set_family (desc, choice.family);
  pango_font_description_set_weight (desc, PangoWeight (choice.weight));
  pango_font_description_set_style (desc, choice.slanted ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size (desc, load_size * PANGO_SCALE);
  PangoFont *font = pango_font_map_load_font (font_map (), font_context (), desc);
  pango_font_description_free (desc);
  if (!font)
    return;
  cairo_scaled_font_t *scaled = pango_cairo_font_get_scaled_font (PANGO_CAIRO_FONT (font));
  if (!scaled || cairo_scaled_font_status (scaled) != CAIRO_STATUS_SUCCESS) {
    g_object_unref (font);
    return;
  }
  cairo_font_extents_t fe;
  cairo_scaled_font_extents (scaled, &fe);
  out->ascent = fe.ascent / load_size;
  out->descent = fe.descent / load_size;
  for (int c = 1; c < 256; ++c) {
    // Bytes are Latin-1; the symbol faces list their own codes at the same places.
    char utf8[8];
    int n = g_unichar_to_utf8 (gunichar (c), utf8);
    cairo_glyph_t *glyphs = nullptr;
    int count = 0;
    // A byte that does not give exactly one glyph keeps glyph 0 and advance 0.
    if (cairo_scaled_font_text_to_glyphs (scaled, 0, 0, utf8, n, &glyphs, &count, nullptr,
                                          nullptr, nullptr) == CAIRO_STATUS_SUCCESS
        && count == 1) {
      cairo_text_extents_t te;
      cairo_scaled_font_glyph_extents (scaled, glyphs, 1, &te);
      out->glyph[c] = glyphs[0].index;
      out->advance[c] = te.x_advance / load_size;
    }
    cairo_glyph_free (glyphs);
  }
  out->face = cairo_font_face_reference (cairo_scaled_font_get_font_face (scaled));
  // The face outlives the Pango font: the cache keeps its own reference.
  g_object_unref (font);
}

bool measuring = false;

} // namespace

FaceChoice
cairo_face_choice (const GtkPSFont *record)
{
  FaceChoice choice;
  if (!record)
    return choice;
  const char *name = record->psname ? record->psname : "";
  for (const Mapping &m : mappings)
    if (has_prefix (name, m.prefix)) {
      choice.family = m.family;
      choice.weight = record->bold ? m.bold_weight : m.weight;
      // The name counts as well as the flag: ZapfChancery-MediumItalic has italic FALSE in the
      // table but is still slanted here.
      choice.slanted = record->italic || strstr (name, "Italic") || strstr (name, "Oblique");
      return choice;
    }
  // An added font: fontconfig finds its family.
  choice.family = record->family && *record->family ? record->family : name;
  choice.weight = record->bold ? 700 : 400;
  choice.slanted = record->italic;
  return choice;
}

const cairo_font_options_t *
cairo_text_options ()
{
  static cairo_font_options_t *options = [] {
    cairo_font_options_t *o = cairo_font_options_create ();
    cairo_font_options_set_hint_metrics (o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style (o, CAIRO_HINT_STYLE_NONE);
    return o;
  }();
  return options;
}

const CairoFont *
cairo_font (const GtkPSFont *record)
{
  if (!record)
    return nullptr;
  static std::map<std::string, CairoFont> cache;
  FaceChoice choice = cairo_face_choice (record);
  // Records that choose the same face share one entry. std::map nodes do not move, so returned
  // pointers stay valid as the cache grows.
  std::string key = std::string (choice.family) + '\n' + std::to_string (choice.weight)
                    + (choice.slanted ? "i" : "r");
  auto found = cache.find (key);
  if (found != cache.end ())
    return &found->second;
  CairoFont &font = cache[key];
  load (record, &font);
  return &font;
}

void
CairoMetrics::font (const GtkPSFont *record, int size)
{
  current_ = cairo_font (record);
  size_ = size;
}

int
CairoMetrics::width (unsigned char c)
{
  if (!advancing_)
    return (int) std::lround (exact (c)); // a backspace's width
  advancing_ = false;
  // Rounding the running pen keeps errors from adding up. With an exact advance of 5.56, three
  // glyphs move the pen to 5.56, 11.12 and 16.68 and return 6, 5 and 6, in total 17; rounding each
  // alone would give 18.
  pen_ += exact (c);
  double rounded = std::round (pen_);
  int w = std::fabs (rounded) < 1e9 ? int (rounded) - reader_x_ : 0;
  reader_x_ += w;
  return w;
}

int
CairoMetrics::ascent ()
{
  return current_ ? (int) std::lround (current_->ascent * size_) : 0;
}

int
CairoMetrics::descent ()
{
  return current_ ? (int) std::lround (current_->descent * size_) : 0;
}

void
CairoMetrics::glyph (unsigned char, int x, int)
{
  // A position other than the expected one, such as a new text starting at 0, restarts the exact
  // pen there. Otherwise the fraction carries on.
  if (x != reader_x_) {
    pen_ = x;
    reader_x_ = x;
  }
  // Marks the next width call as this glyph's advance, so the reader must call glyph before width.
  advancing_ = true;
}

void
CairoMetrics::back (unsigned char, int width)
{
  // Both positions move by the same whole pixels, so the fraction between them is kept.
  pen_ -= width;
  reader_x_ -= width;
}

CairoMeasureScope::CairoMeasureScope (bool on) : previous_ (measuring)
{
  measuring = on;
}

// Restoring the earlier value rather than false lets scopes nest.
CairoMeasureScope::~CairoMeasureScope ()
{
  measuring = previous_;
}

bool
cairo_measuring ()
{
  return measuring;
}

} // namespace kv
