/*
 * Resolves and keeps cell attribute records. Reading fills the caller's struct by plain copy, from
 * the cell's own record or the defaults, and takes no font reference, so the result only borrows
 * its font. Storing and freeing work on a heap record behind a slot, which holds one font
 * reference of its own.
 */
#include "sheet/sheetattr.h"

namespace kv {

namespace {

bool
same_color (const GdkColor &a, const GdkColor &b)
{
  // The pixel counts too, so equal RGB values with different pixels compare as different.
  return a.pixel == b.pixel && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

} // namespace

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

bool
attr_equal (const GtkSheetAttributes &a, const GtkSheetAttributes &b)
{
  // Fonts match by pointer; the two flags are negated first, so TRUE and any other nonzero value
  // are equal.
  return a.justification == b.justification && a.font == b.font &&
         same_color (a.foreground, b.foreground) && same_color (a.background, b.background) &&
         a.border.mask == b.border.mask && a.border.width == b.border.width &&
         a.border.line_style == b.border.line_style && a.border.cap_style == b.border.cap_style &&
         a.border.join_style == b.border.join_style &&
         same_color (a.border.color, b.border.color) && !a.is_editable == !b.is_editable &&
         !a.is_visible == !b.is_visible;
}

void
attr_store (GtkSheetAttributes **slot, const GtkSheetAttributes &a)
{
  // When the slot already holds this font with its last reference, dropping that first would free
  // it.
  if (a.font)
    gdk_font_ref (a.font);
  if (!*slot)
    *slot = g_new (GtkSheetAttributes, 1);
  else if ((*slot)->font)
    gdk_font_unref ((*slot)->font);
  **slot = a;
}

void
attr_free (GtkSheetAttributes **slot)
{
  // An empty slot is left alone, so a repeated call does nothing.
  if (GtkSheetAttributes *a = *slot) {
    *slot = nullptr;
    if (a->font)
      gdk_font_unref (a->font);
    g_free (a);
  }
}

gint
attr_font_row_height (GdkFont *font)
{
  // Ascent 10 and descent 3 give 10 + 6 + 8 = 24.
  return font ? font->ascent + 2 * font->descent + 8 : 0;
}

} // namespace kv
