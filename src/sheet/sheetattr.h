// Cell attribute rules, apart from any display: defaults, the column's justification
// overriding a cell's own, and the stored copies that hold a font reference.
#pragma once

#include <korvane/gtksheet.h>

namespace kv {

// What a cell without attributes of its own shows: the style's font, black and white.
struct AttrDefaults {
  GdkFont *font;
  GdkColor black;
  GdkColor white;
};

// Defaults with the given justification (a column's, or FILL for "none set").
void attr_defaults (const AttrDefaults &d, GtkJustification justification,
                    GtkSheetAttributes *out);

// What a cell shows: its own record or the defaults, with a column justification
// other than FILL overriding the cell's. True when the cell has its own record.
bool attr_lookup (const GtkSheetAttributes *own, GtkJustification column,
                  const AttrDefaults &d, GtkSheetAttributes *out);

// What a setter edits: the cell's own record, or the defaults with no justification
// of its own. The column's justification never enters it, so setting the column back
// to FILL brings the cell's own justification back.
void attr_own (const GtkSheetAttributes *own, const AttrDefaults &d, GtkSheetAttributes *out);

bool attr_equal (const GtkSheetAttributes &a, const GtkSheetAttributes &b);

// Stored records keep their font alive: copying in references the new font before the
// old one is dropped; freeing drops it.
void attr_store (GtkSheetAttributes **slot, const GtkSheetAttributes &a);
void attr_free (GtkSheetAttributes **slot);

// Row height a font needs: ascent + 2 descents + 8.
gint attr_font_row_height (GdkFont *font);

} // namespace kv
