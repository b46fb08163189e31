/*
 * Works out the attributes a sheet cell shows and stores them as shared, reference-counted
 * records. The free functions are plain rules: they fill in defaults, lay a column's justification
 * over a cell's own and compare two sets of values. AttrPool keeps one record per distinct set in
 * a hash set; acquire finds or makes it, ref and release count its holders, and the last release
 * frees it. Hash and Same must agree on which values matter, and last_ must be null or point at a
 * live record.
 */
#include "sheet/sheetattr.h"

#include <functional>

namespace kv {

bool
same_color (const GdkColor &a, const GdkColor &b)
{
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Sets every field that attr_equal compares, so the result can be compared or pooled at once. The
// font pointer is copied without taking a reference.
void
attr_defaults (const AttrDefaults &d, GtkJustification justification, GtkSheetAttributes *out)
{
  out->justification = justification;
  out->font = d.font;
  out->foreground = d.black;
  out->background = d.white;
  out->border.mask = 0;
  out->border.width = 0;
  out->border.line_style = GDK_LINE_SOLID;
  out->border.cap_style = GDK_CAP_NOT_LAST;
  out->border.join_style = GDK_JOIN_MITER;
  out->border.color = d.black;
  out->is_editable = TRUE;
  out->is_visible = TRUE;
}

bool
attr_lookup (const GtkSheetAttributes *own, GtkJustification column, const AttrDefaults &d,
             GtkSheetAttributes *out)
{
  if (!own) {
    attr_defaults (d, column, out);
    return false;
  }
  *out = *own;
  // With a cell set to LEFT, a CENTER column shows CENTER, while a FILL column leaves LEFT.
  if (column != GTK_JUSTIFY_FILL)
    out->justification = column;
  return true;
}

void
attr_own (const GtkSheetAttributes *own, const AttrDefaults &d, GtkSheetAttributes *out)
{
  if (own)
    *out = *own;
  else
    attr_defaults (d, GTK_JUSTIFY_FILL, out);
}

// Flags are compared by truth, so 1 and 2 count as equal. Two records can be equal here and still
// be separate in the pool, which also compares pixels.
bool
attr_equal (const GtkSheetAttributes &a, const GtkSheetAttributes &b)
{
  return a.justification == b.justification && a.font == b.font &&
         same_color (a.foreground, b.foreground) && same_color (a.background, b.background) &&
         a.border.mask == b.border.mask && a.border.width == b.border.width &&
         a.border.line_style == b.border.line_style && a.border.cap_style == b.border.cap_style &&
         a.border.join_style == b.border.join_style &&
         same_color (a.border.color, b.border.color) && !a.is_editable == !b.is_editable &&
         !a.is_visible == !b.is_visible;
}

// Ascent 11 and descent 3 give 11 + 6 + 8 = 25; a null font gives 0.
gint
attr_font_row_height (GdkFont *font)
{
  return font ? font->ascent + 2 * font->descent + 8 : 0;
}

// ---- AttrPool ----------------------------------------------------------------------

// The values come first, so that a cell's pointer to them is a pointer to the whole.
struct AttrPool::Shared {
  GtkSheetAttributes values;
  unsigned refs;
  // Must stay the hash of values, or a lookup by value and an erase by pointer would search
  // different buckets.
  std::size_t hash;
};

namespace {

// Records are told apart by every value as stored, the pixels too: what a cell reads
// back is exactly what was stored for it.
bool
same_colour_exactly (const GdkColor &a, const GdkColor &b)
{
  return a.pixel == b.pixel && same_color (a, b);
}

bool
identical (const GtkSheetAttributes &a, const GtkSheetAttributes &b)
{
  return a.justification == b.justification && a.font == b.font &&
         same_colour_exactly (a.foreground, b.foreground) &&
         same_colour_exactly (a.background, b.background) && a.border.mask == b.border.mask &&
         a.border.width == b.border.width && a.border.line_style == b.border.line_style &&
         a.border.cap_style == b.border.cap_style && a.border.join_style == b.border.join_style &&
         same_colour_exactly (a.border.color, b.border.color) &&
         a.is_editable == b.is_editable && a.is_visible == b.is_visible;
}

std::size_t
mix (std::size_t h, std::size_t v)
{
  return h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
}

std::size_t
colour_hash (std::size_t h, const GdkColor &c)
{
  return mix (mix (h, c.pixel), (std::size_t (c.red) << 32) | (std::size_t (c.green) << 16) | c.blue);
}

} // namespace

std::size_t
AttrPool::Hash::operator() (const GtkSheetAttributes &a) const
{
  // Enumerations and booleans as the integers they hold: any value may have been stored.
  std::size_t h = std::hash<const void *> () (a.font);
  h = mix (h, std::size_t (guint (a.justification)));
  h = colour_hash (h, a.foreground);
  h = colour_hash (h, a.background);
  h = colour_hash (h, a.border.color);
  // Overlapping bits only cost an extra comparison, since Same makes the final decision.
  h = mix (h, (std::size_t (a.border.mask) << 40) ^ (std::size_t (guint (a.border.width)) << 8) ^
                  (std::size_t (guint (a.border.line_style)) << 4) ^
                  (std::size_t (guint (a.border.cap_style)) << 2) ^
                  std::size_t (guint (a.border.join_style)));
  return mix (h, std::size_t (a.is_editable) * 2 + std::size_t (a.is_visible));
}

std::size_t
AttrPool::Hash::operator() (const Shared *s) const
{
  return s->hash;
}

bool
AttrPool::Same::operator() (const GtkSheetAttributes &a, const Shared *b) const
{
  return identical (a, b->values);
}

bool
AttrPool::Same::operator() (const Shared *a, const GtkSheetAttributes &b) const
{
  return identical (a->values, b);
}

bool
AttrPool::Same::operator() (const Shared *a, const Shared *b) const
{
  return a == b || identical (a->values, b->values);
}

GtkSheetAttributes *
AttrPool::acquire (const GtkSheetAttributes &values)
{
  GtkSheetAttributes v = values;
  // Any non-zero flag becomes TRUE before hashing, so 1 and 2 end up in the same record.
  v.is_editable = v.is_editable ? TRUE : FALSE;
  v.is_visible = v.is_visible ? TRUE : FALSE;
  Shared *s = nullptr;
  if (last_ && identical (last_->values, v)) {
    s = last_;
  } else {
    std::size_t h = Hash () (v);
    auto it = records_.find (v);
    if (it != records_.end ()) {
      s = *it;
    } else {
      // Starts at 0 because the shared path below adds the caller's reference. The font is
      // referenced once per record, however many cells use it.
      s = new Shared{v, 0, h};
      if (v.font)
        gdk_font_ref (v.font);
      records_.insert (s);
    }
  }
  ++s->refs;
  last_ = s;
  return &s->values;
}

GtkSheetAttributes *
AttrPool::ref (GtkSheetAttributes *record)
{
  if (record)
    ++reinterpret_cast<Shared *> (record)->refs;
  return record;
}

// Each call must pair with one acquire or ref. When swapping records, acquire the new one first:
// the old one may hold the last reference on a font both use.
void
AttrPool::release (GtkSheetAttributes *record)
{
  if (!record)
    return;
  Shared *s = reinterpret_cast<Shared *> (record);
  if (--s->refs > 0)
    return;
  // Erasing reads the record's hash, so it has to come before the delete.
  records_.erase (s);
  // Otherwise the next acquire would compare against freed memory.
  if (last_ == s)
    last_ = nullptr;
  if (s->values.font)
    gdk_font_unref (s->values.font);
  delete s;
}

// Ignores the counts, so pointers still held by cells dangle afterwards and must not be released.
// A second call finds an empty set and does nothing.
void
AttrPool::clear ()
{
  for (Shared *s : records_) {
    if (s->values.font)
      gdk_font_unref (s->values.font);
    delete s;
  }
  records_.clear ();
  last_ = nullptr;
}

unsigned
AttrPool::refs (const GtkSheetAttributes *record) const
{
  // Compares addresses without reading through the given pointer, at the cost of a walk over the
  // records.
  for (const Shared *s : records_)
    if (&s->values == record)
      return s->refs;
  return 0;
}

} // namespace kv
