// Cell attribute rules, apart from any display: defaults, the column's justification
// overriding a cell's own, and the shared records that cells point at.
#pragma once

#include <korvane/gtksheet.h>

#include <cstddef>
#include <unordered_set>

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

// Whether two records show the same: colours by their red, green and blue.
bool attr_equal (const GtkSheetAttributes &a, const GtkSheetAttributes &b);
// Same red, green and blue. Applications hand in colours with any pixel value, also
// unallocated ones (pixel 0), so the pixel never counts.
bool same_color (const GdkColor &a, const GdkColor &b);

// Row height a font needs: ascent + 2 descents + 8.
gint attr_font_row_height (GdkFont *font);

// The records cells point at: one per distinct set of values, shared by every cell that
// has those values and reference counted. A record is never changed while shared: a
// setter takes the record for the new values and lets the old one go. Each record holds
// one reference on its font.
class AttrPool {
public:
  AttrPool () = default;
  ~AttrPool () { clear (); }
  AttrPool (const AttrPool &) = delete;
  AttrPool &operator= (const AttrPool &) = delete;

  // The record with these values (booleans read as true or false), with one more
  // reference; made when none has them yet.
  GtkSheetAttributes *acquire (const GtkSheetAttributes &values);
  // One more reference on a record of this pool (null stays null).
  GtkSheetAttributes *ref (GtkSheetAttributes *record);
  // Drops one reference; the last one frees the record. Null is fine.
  void release (GtkSheetAttributes *record);
  // Frees every record at once (the sheet's tear-down).
  void clear ();

  std::size_t size () const { return records_.size (); }
  // References held on a record of this pool (0 for anything else).
  unsigned refs (const GtkSheetAttributes *record) const;

private:
  struct Shared;
  struct Hash {
    using is_transparent = void;
    std::size_t operator() (const GtkSheetAttributes &a) const;
    std::size_t operator() (const Shared *s) const;
  };
  struct Same {
    using is_transparent = void;
    bool operator() (const GtkSheetAttributes &a, const Shared *b) const;
    bool operator() (const Shared *a, const GtkSheetAttributes &b) const;
    bool operator() (const Shared *a, const Shared *b) const;
  };
  std::unordered_set<Shared *, Hash, Same> records_;
  // The record last acquired: fills and range setters ask for the same values in a row.
  Shared *last_ = nullptr;
};

} // namespace kv
