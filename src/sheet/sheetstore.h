// The sheet's cell store: row and column records, the cell grid and row/column positions.
//
// It keeps the public fields of a GtkSheet record (rows, columns, cells, last_row,
// last_column, last_alloc_row, last_alloc_column) and needs no display, so it is tested
// on a bare record. Signals, redraws and attribute defaults stay with the widget.
#pragma once

#include <korvane/gtksheet.h>

#include "sheet/sheetattr.h"

#include <cstddef>
#include <vector>

namespace kv {

// Fixed-size slots carved from large chunks: no header per allocation, freed slots reused.
class SlotPool {
public:
  explicit SlotPool (std::size_t slot_size) : slot_ (round (slot_size)) {}
  ~SlotPool () { clear (); }
  SlotPool (const SlotPool &) = delete;
  SlotPool &operator= (const SlotPool &) = delete;

  void *alloc ();
  void free (void *slot);
  void clear ();
  std::size_t slot_size () const { return slot_; }

private:
  static std::size_t round (std::size_t n) { return n < sizeof (void *) ? sizeof (void *) : (n + 7) & ~std::size_t (7); }
  std::size_t slot_;
  std::vector<char *> chunks_;
  char *next_ = nullptr, *end_ = nullptr;
  void *free_ = nullptr;
};

// Cell texts: short ones packed at their exact length in chunks (a malloc header per
// ten-byte string would double the store), long ones on the heap. Texts are told
// apart by their length, so they must not be changed in place.
class TextPool {
public:
  TextPool () = default;
  ~TextPool () { clear (); }
  TextPool (const TextPool &) = delete;
  TextPool &operator= (const TextPool &) = delete;

  char *dup (const char *text);
  void free (char *text);
  void clear ();

  static constexpr std::size_t max_packed = 64; // bytes, with the terminator

private:
  std::vector<char *> chunks_;
  char *next_ = nullptr, *end_ = nullptr;
  void *free_[max_packed + 1] = {};
};

class SheetStore {
public:
  SheetStore ();
  ~SheetStore ();
  SheetStore (const SheetStore &) = delete;
  SheetStore &operator= (const SheetStore &) = delete;

  // Takes over the record's store fields: one row, one column, storage for rows 0-1 and
  // columns 0-1, as a new sheet has them.
  void bind (GtkSheet *record, gint row_height);
  // Frees every cell, record, title and label silently and unbinds.
  void release ();

  // ---- Records ----------------------------------------------------------
  // Counts are cut so that indices stay within G_MAXINT / 2; the return is what was done.
  gint append_rows (gint n, gint height);
  gint append_columns (gint n);
  gint insert_rows (gint position, gint n, gint height);
  gint insert_columns (gint position, gint n);
  // Removes records and cells without telling anyone; callers clear texts first if
  // they report them. Never leaves fewer than one row (column).
  gint delete_rows (gint position, gint n);
  gint delete_columns (gint position, gint n);

  // ---- Cells ------------------------------------------------------------
  GtkSheetCellRecord *
  cell (gint row, gint column) const
  {
    if (row < 0 || column < 0 || row > s_->last_alloc_row || column > s_->last_alloc_column)
      return nullptr;
    return s_->cells[row][column];
  }
  // Grows the grid to (row, column) and makes the cell's record; null outside the sheet.
  GtkSheetCellRecord *ensure_cell (gint row, gint column);
  void set_text (GtkSheetCellRecord *cell, const char *text);
  // Drops the text; true when it was non-empty.
  bool clear_text (GtkSheetCellRecord *cell);
  // Points the cell at the shared record with these values (see AttrPool); the record it
  // had is let go, never changed.
  void set_attributes (GtkSheetCellRecord *cell, const GtkSheetAttributes &attributes);
  // Points the cell at another cell's record (or none), sharing it.
  void share_attributes (GtkSheetCellRecord *cell, GtkSheetAttributes *record);
  void drop_attributes (GtkSheetCellRecord *cell);
  // A reference of the caller's own on the record with these values, and its release.
  GtkSheetAttributes *hold_attributes (const GtkSheetAttributes &a) { return attributes_.acquire (a); }
  void release_attributes (GtkSheetAttributes *record) { attributes_.release (record); }
  const AttrPool &attribute_records () const { return attributes_; }
  // Frees the cell's record, text and attributes (the link is the application's).
  void delete_cell (gint row, gint column);
  // Grows storage so that (row, column) is inside the allocated block.
  void grow_to (gint row, gint column);

  // Copies of strings that records own (titles, labels), copied before the old one goes.
  static void replace_string (gchar **slot, const gchar *text);

  // ---- Positions --------------------------------------------------------
  // Row 0 starts at `origin` (the column-title height when shown, else 0).
  void set_row_origin (gint origin);
  void set_column_origin (gint origin);
  // Positions from `index` on are stale.
  void rows_changed (gint index) { if (index < rows_dirty_) rows_dirty_ = index; }
  void columns_changed (gint index) { if (index < columns_dirty_) columns_dirty_ = index; }
  // Recomputes stale positions, from the first stale index on.
  void update_rows ();
  void update_columns ();
  bool rows_clean () const { return rows_dirty_ > s_->last_row; }
  bool columns_clean () const { return columns_dirty_ > s_->last_column; }

  // The row under sheet coordinate y: borders belong to the upper row, hidden rows are
  // skipped, row 0 before the first and the last row after the last. Binary search.
  gint row_at (gint y);
  gint column_at (gint x);
  // The first row at or after `row` that takes room on screen (visible, height above
  // 0), or one past the last row (`row` itself when that is larger). A run of hidden rows is jumped over through the positions, not
  // walked: a filtered sheet paints what is shown, not what is hidden.
  gint next_shown_row (gint row);
  // Sum of the heights (widths) of the visible rows (columns).
  gint64 visible_height ();
  gint64 visible_width ();

private:
  void init_rows (gint from, gint to, gint height);
  void init_columns (gint from, gint to);
  void reserve_rows (gint count);
  void reserve_columns (gint count);
  void free_row_vector (gint row);
  void renumber_rows (gint from);
  void renumber_columns (gint from);
  GtkSheetCellRecord **new_row_vector ();

  GtkSheet *s_ = nullptr;
  SlotPool records_{sizeof (GtkSheetCellRecord)};
  SlotPool *vectors_ = nullptr; // row vectors, all of vector_capacity_ slots
  TextPool texts_;
  AttrPool attributes_;
  gint row_capacity_ = 0;    // row vectors `cells` has room for
  gint vector_capacity_ = 0; // pointers each row vector has room for
  gint row_origin_ = 0, column_origin_ = 0;
  gint rows_dirty_ = G_MAXINT, columns_dirty_ = G_MAXINT;
};

} // namespace kv
