/*
 * Keeps a sheet's rows, columns and cells in memory: info arrays for every row and column, and a
 * grid of cell pointers that covers only the part touched so far. The arrays and bounds live in
 * the bound GtkSheet, while the store owns the pools for cell records, texts, attributes and row
 * vectors. bind must come first, since nearly everything else works through the record it sets.
 * Inserting and deleting move the info entries and cell pointers, then rewrite the indices each
 * cell record carries. Changes only mark pixel positions stale; the lookups recompute them from
 * the first stale index before searching.
 */
#include "sheet/sheetstore.h"

#include <algorithm>
#include <cstring>

#include "frame/kvdestroy.h"
#include "sheet/sheetattr.h"

namespace kv {

namespace {

// Just under 1 MiB, so that a chunk with its malloc header fills whole pages.
constexpr std::size_t chunk_bytes = (1 << 20) - 64;
// Highest index a row or column may reach: positions and counts stay clear of overflow.
constexpr gint max_index = G_MAXINT / 2;
// Below this many pointers, widening every row vector to the exact new size is cheap.
constexpr gint64 exact_growth_limit = 1 << 16;
constexpr gint default_column_width = 80;

// Positions are summed in 64 bits and cut to gint here, so a very tall or wide sheet pins its far
// positions at the limit instead of wrapping to negative ones.
gint
saturate (gint64 v)
{
  return v > G_MAXINT ? G_MAXINT : v < G_MININT ? G_MININT : gint (v);
}

} // namespace

// ---- SlotPool ------------------------------------------------------------

void *
SlotPool::alloc ()
{
  // A freed slot holds the link to the next free one in its own first bytes, so the list needs no
  // extra memory. The slot freed last is reused first, with stale contents: callers must
  // initialise what they get.
  if (free_) {
    void *slot = free_;
    std::memcpy (&free_, slot, sizeof free_);
    return slot;
  }
  if (next_ == end_) {
    // At least one slot per chunk, because a slot may be larger than chunk_bytes. With 8-byte
    // pointers, a row vector of more than 131064 columns gets a chunk to itself.
    std::size_t count = std::max<std::size_t> (chunk_bytes / slot_, 1);
    char *chunk = static_cast<char *> (g_malloc (count * slot_));
    chunks_.push_back (chunk);
    next_ = chunk;
    end_ = chunk + count * slot_;
  }
  void *slot = next_;
  next_ += slot_;
  return slot;
}

// The link overwrites the start of the slot, so a slot must be at least a pointer long and its
// contents are gone after this call. The memory stays in the pool until clear.
void
SlotPool::free (void *slot)
{
  std::memcpy (slot, &free_, sizeof free_);
  free_ = slot;
}

// Invalidates every slot handed out so far, whether it was freed or not. The slot size stays, so
// the pool can be used again.
void
SlotPool::clear ()
{
  for (char *c : chunks_)
    g_free (c);
  chunks_.clear ();
  next_ = end_ = nullptr;
  free_ = nullptr;
}

// ---- TextPool ------------------------------------------------------------

namespace {
// Packed blocks are at least a pointer long, so a freed one can hold the free-list link.
std::size_t
block_size (std::size_t bytes)
{
  return std::max (bytes, sizeof (void *));
}
} // namespace

// Short texts are packed into shared chunks with one free list per block size; texts longer than
// max_packed get their own g_malloc block. With 8-byte pointers "abc" needs 4 bytes and takes a
// block of 8, while a text of 11 characters takes exactly 12.
char *
TextPool::dup (const char *text)
{
  std::size_t bytes = std::strlen (text) + 1;
  if (bytes > max_packed)
    return static_cast<char *> (g_memdup2 (text, bytes));
  std::size_t size = block_size (bytes);
  char *block;
  // Blocks are packed without alignment, so the link inside a free block is copied with memcpy
  // rather than read through a pointer.
  if (free_[size]) {
    block = static_cast<char *> (free_[size]);
    std::memcpy (&free_[size], block, sizeof (void *));
  } else {
    // What is left of the current chunk is abandoned when the text does not fit. Before the first
    // chunk both pointers are null, the difference is 0, and a chunk is made here.
    if (std::size_t (end_ - next_) < size) {
      char *chunk = static_cast<char *> (g_malloc (chunk_bytes));
      chunks_.push_back (chunk);
      next_ = chunk;
      end_ = chunk + chunk_bytes;
    }
    block = next_;
    next_ += size;
  }
  std::memcpy (block, text, bytes);
  return block;
}

// The block's size is not stored but worked out again from the text's length. A pooled text must
// therefore never be shortened or lengthened in place, or it would land in the wrong free list or
// be handed to the wrong allocator.
void
TextPool::free (char *text)
{
  if (!text)
    return;
  std::size_t bytes = std::strlen (text) + 1;
  if (bytes > max_packed) {
    g_free (text);
    return;
  }
  std::size_t size = block_size (bytes);
  std::memcpy (text, &free_[size], sizeof (void *));
  free_[size] = text;
}

void
TextPool::clear ()
{
  for (char *c : chunks_)
    g_free (c);
  chunks_.clear ();
  next_ = end_ = nullptr;
  std::fill (std::begin (free_), std::end (free_), nullptr);
}

// ---- SheetStore: records -------------------------------------------------

SheetStore::SheetStore () = default;

// release writes to the bound GtkSheet, so that record must still exist here unless release has
// already run.
SheetStore::~SheetStore () { release (); }

// Sets up a sheet of one row and one column in a caller's record. Binding again is allowed: the
// previous record is released first.
void
SheetStore::bind (GtkSheet *record, gint row_height)
{
  release ();
  s_ = record;
  s_->rows = g_new0 (GtkSheetRowInfo, 1);
  s_->columns = g_new0 (GtkSheetColumnInfo, 1);
  s_->last_row = 0;
  s_->last_column = 0;
  init_rows (0, 0, row_height);
  init_columns (0, 0);
  // A new sheet reserves rows 0-1 and columns 0-1, even when it has one of each.
  vector_capacity_ = 2;
  vectors_ = new SlotPool (sizeof (gpointer) * vector_capacity_);
  row_capacity_ = 2;
  s_->cells = g_new0 (GtkSheetCellRecord **, row_capacity_);
  // The allocated bounds may exceed the real ones, as here with last_row 0 and last_alloc_row 1.
  // Code that hands out cells must check last_row and last_column, as ensure_cell does.
  s_->last_alloc_row = 1;
  s_->last_alloc_column = 1;
  for (gint r = 0; r <= 1; ++r)
    s_->cells[r] = new_row_vector ();
  rows_dirty_ = columns_dirty_ = 0;
}

// Does nothing when no record is bound, so it may be called twice. The names and labels go first,
// while last_row and last_column still tell how many there are.
void
SheetStore::release ()
{
  if (!s_)
    return;
  for (gint r = 0; r <= s_->last_row; ++r) {
    g_free (s_->rows[r].name);
    g_free (s_->rows[r].button.label);
  }
  for (gint c = 0; c <= s_->last_column; ++c) {
    g_free (s_->columns[c].name);
    g_free (s_->columns[c].button.label);
  }
  g_free (s_->rows);
  g_free (s_->columns);
  g_free (s_->cells);
  s_->rows = nullptr;
  s_->columns = nullptr;
  s_->cells = nullptr;
  // With -1 as the last index, loops from 0 to the last row or column do not run at all on a
  // released record.
  s_->last_row = s_->last_column = -1;
  s_->last_alloc_row = s_->last_alloc_column = -1;
  records_.clear ();
  texts_.clear ();
  attributes_.clear ();
  delete vectors_;
  vectors_ = nullptr;
  row_capacity_ = vector_capacity_ = 0;
  s_ = nullptr;
}

// Overwrites the entries without freeing what they held, so it is only for fresh memory.
void
SheetStore::init_rows (gint from, gint to, gint height)
{
  for (gint i = from; i <= to; ++i) {
    GtkSheetRowInfo &r = s_->rows[i];
    r.name = nullptr;
    r.height = height;
    r.top_y = 0;
    r.button.state = GTK_STATE_NORMAL;
    r.button.label = nullptr;
    r.button.label_visible = TRUE;
    r.button.child = nullptr;
    r.button.justification = GTK_JUSTIFY_CENTER;
    r.is_sensitive = TRUE;
    r.is_visible = TRUE;
  }
  rows_changed (from);
}

void
SheetStore::init_columns (gint from, gint to)
{
  for (gint i = from; i <= to; ++i) {
    GtkSheetColumnInfo &c = s_->columns[i];
    c.name = nullptr;
    c.width = default_column_width;
    c.left_x = 0;
    c.button.state = GTK_STATE_NORMAL;
    c.button.label = nullptr;
    c.button.label_visible = TRUE;
    c.button.child = nullptr;
    c.button.justification = GTK_JUSTIFY_CENTER;
    // A new column takes over the left spill mark of the column before it. This reads entry i - 1,
    // so the columns have to be filled in ascending order.
    c.text_left_column = i == 0 ? 0 : std::min (s_->columns[i - 1].text_left_column, i);
    c.text_right_column = i;
    c.justification = GTK_JUSTIFY_FILL;
    c.is_sensitive = TRUE;
    c.is_visible = TRUE;
  }
  columns_changed (from);
}

// Returns how many rows were really added: fewer than asked when max_index is near, and 0 for a
// count of zero or less or when memory runs out. In that last case the sheet is unchanged.
gint
SheetStore::append_rows (gint n, gint height)
{
  n = std::min (n, max_index - s_->last_row);
  if (n <= 0)
    return 0;
  gsize count = gsize (s_->last_row) + n + 1;
  // The array may move here, so pointers into s_->rows taken before an append are stale
  // afterwards.
  auto *rows = static_cast<GtkSheetRowInfo *> (g_try_realloc_n (s_->rows, count, sizeof (GtkSheetRowInfo)));
  if (!rows)
    return 0;
  s_->rows = rows;
  gint first = s_->last_row + 1;
  s_->last_row += n;
  init_rows (first, s_->last_row, height);
  return n;
}

gint
SheetStore::append_columns (gint n)
{
  n = std::min (n, max_index - s_->last_column);
  if (n <= 0)
    return 0;
  gsize count = gsize (s_->last_column) + n + 1;
  auto *columns =
      static_cast<GtkSheetColumnInfo *> (g_try_realloc_n (s_->columns, count, sizeof (GtkSheetColumnInfo)));
  if (!columns)
    return 0;
  s_->columns = columns;
  gint first = s_->last_column + 1;
  s_->last_column += n;
  init_columns (first, s_->last_column);
  return n;
}

// position may be last_row + 1, which simply appends. The new entries are made at the end, where a
// failed allocation can still be reported, and then rotated into place.
gint
SheetStore::insert_rows (gint position, gint n, gint height)
{
  if (position < 0 || position > s_->last_row + 1)
    return 0;
  gint old_last = s_->last_row;
  // From here on n is the number really added, which may be less than asked.
  n = append_rows (n, height);
  if (n == 0)
    return 0;
  // Read only after append_rows, which may have moved the array.
  GtkSheetRowInfo *rows = s_->rows;
  // The appended defaults move to the insertion point; the rows from there move down.
  std::vector<GtkSheetRowInfo> fresh (rows + old_last + 1, rows + old_last + 1 + n);
  std::memmove (rows + position + n, rows + position,
                sizeof *rows * gsize (old_last - position + 1));
  std::copy (fresh.begin (), fresh.end (), rows + position);

  // Insertions below the allocated grid need no cell work, since no records exist there.
  if (position <= s_->last_alloc_row) {
    gint old_alloc = s_->last_alloc_row;
    reserve_rows (old_alloc + n + 1);
    std::memmove (s_->cells + position + n, s_->cells + position,
                  sizeof (gpointer) * gsize (old_alloc - position + 1));
    // Raised before renumber_rows, which runs up to this bound and would otherwise miss the last n
    // rows.
    s_->last_alloc_row = old_alloc + n;
    for (gint r = position; r < position + n; ++r)
      s_->cells[r] = new_row_vector ();
    renumber_rows (position + n);
  }
  // append_rows marked positions stale only from the old end; the moved rows start at position.
  rows_changed (position);
  return n;
}

gint
SheetStore::insert_columns (gint position, gint n)
{
  if (position < 0 || position > s_->last_column + 1)
    return 0;
  gint old_last = s_->last_column;
  n = append_columns (n);
  if (n == 0)
    return 0;
  GtkSheetColumnInfo *cols = s_->columns;
  std::vector<GtkSheetColumnInfo> fresh (cols + old_last + 1, cols + old_last + 1 + n);
  std::memmove (cols + position + n, cols + position,
                sizeof *cols * gsize (old_last - position + 1));
  std::copy (fresh.begin (), fresh.end (), cols + position);
  // Spill marks are column indices: follow the move, and keep each column inside its own.
  for (gint c = 0; c <= s_->last_column; ++c) {
    GtkSheetColumnInfo &col = cols[c];
    // An inserted column starts with marks on itself only. For the others, inserting 2 columns at
    // 3 turns a mark of 5 into 7 and leaves a mark of 2 alone.
    if (c >= position && c < position + n) {
      col.text_left_column = col.text_right_column = c;
      continue;
    }
    if (col.text_left_column >= position)
      col.text_left_column += n;
    if (col.text_right_column >= position)
      col.text_right_column += n;
  }

  if (position <= s_->last_alloc_column) {
    gint old_alloc = s_->last_alloc_column;
    reserve_columns (old_alloc + n + 1);
    s_->last_alloc_column = old_alloc + n;
    for (gint r = 0; r <= s_->last_alloc_row; ++r) {
      GtkSheetCellRecord **v = s_->cells[r];
      std::memmove (v + position + n, v + position,
                    sizeof (gpointer) * gsize (old_alloc - position + 1));
      // The gap still holds the pointers that were just moved. Left there, one record would sit in
      // two slots and be freed twice.
      std::fill (v + position, v + position + n, nullptr);
    }
    renumber_columns (position + n);
  }
  columns_changed (position);
  return n;
}

// Returns the number of rows deleted, cut to those that exist from position on. Deleting all of
// them first appends a default row with the last row's height, which then becomes row 0.
gint
SheetStore::delete_rows (gint position, gint n)
{
  if (position < 0 || position > s_->last_row || n <= 0)
    return 0;
  n = std::min (n, s_->last_row - position + 1);
  if (n == s_->last_row + 1)
    append_rows (1, s_->rows[s_->last_row].height); // a sheet keeps one row
  // Read after the possible append above, which may move the array.
  GtkSheetRowInfo *rows = s_->rows;
  for (gint r = position; r < position + n; ++r) {
    g_free (rows[r].name);
    g_free (rows[r].button.label);
  }
  std::memmove (rows + position, rows + position + n,
                sizeof *rows * gsize (s_->last_row - position - n + 1));

  if (position <= s_->last_alloc_row) {
    // Only rows up to last_alloc_row have a vector, so the cell work stops there even when more
    // rows are deleted.
    gint end = std::min (position + n - 1, s_->last_alloc_row);
    for (gint r = position; r <= end; ++r) {
      for (gint c = 0; c <= s_->last_alloc_column; ++c)
        delete_cell (r, c);
      // The vector goes after its cells, because delete_cell finds each record through it.
      free_row_vector (r);
    }
    gint deleted = end - position + 1;
    std::memmove (s_->cells + position, s_->cells + end + 1,
                  sizeof (gpointer) * gsize (s_->last_alloc_row - end));
    s_->last_alloc_row -= deleted;
  }
  s_->last_row -= n;
  // Rows past the new end lose their storage too.
  while (s_->last_alloc_row > s_->last_row) {
    for (gint c = 0; c <= s_->last_alloc_column; ++c)
      delete_cell (s_->last_alloc_row, c);
    free_row_vector (s_->last_alloc_row);
    --s_->last_alloc_row;
  }
  renumber_rows (position);
  // Shrinking is optional: if it fails, the old, larger block is still valid and stays in use.
  auto *shrunk = static_cast<GtkSheetRowInfo *> (
      g_try_realloc_n (s_->rows, gsize (s_->last_row) + 1, sizeof (GtkSheetRowInfo)));
  if (shrunk)
    s_->rows = shrunk;
  rows_changed (position);
  return n;
}

// Works like delete_rows, but cells must be closed up inside every row vector, and the spill marks
// follow the move.
gint
SheetStore::delete_columns (gint position, gint n)
{
  if (position < 0 || position > s_->last_column || n <= 0)
    return 0;
  n = std::min (n, s_->last_column - position + 1);
  if (n == s_->last_column + 1)
    append_columns (1); // a sheet keeps one column
  GtkSheetColumnInfo *cols = s_->columns;
  for (gint c = position; c < position + n; ++c) {
    g_free (cols[c].name);
    g_free (cols[c].button.label);
  }
  std::memmove (cols + position, cols + position + n,
                sizeof *cols * gsize (s_->last_column - position - n + 1));
  s_->last_column -= n;
  for (gint c = 0; c <= s_->last_column; ++c) {
    GtkSheetColumnInfo &col = cols[c];
    // Marks behind the gap move back by n and marks inside it fall to position. Deleting columns 2
    // and 3 turns 5 into 3, 3 into 2, and leaves 1 as it is. The limits below then keep left <= c
    // <= right for column c.
    auto shift = [&] (gint v) { return v >= position + n ? v - n : std::min (v, position); };
    col.text_left_column = std::min (shift (col.text_left_column), c);
    col.text_right_column = std::clamp (shift (col.text_right_column), c, s_->last_column);
  }

  if (position <= s_->last_alloc_column) {
    gint end = std::min (position + n - 1, s_->last_alloc_column);
    gint deleted = end - position + 1;
    for (gint r = 0; r <= s_->last_alloc_row; ++r) {
      for (gint c = position; c <= end; ++c)
        delete_cell (r, c);
      GtkSheetCellRecord **v = s_->cells[r];
      std::memmove (v + position, v + end + 1,
                    sizeof (gpointer) * gsize (s_->last_alloc_column - end));
      // Slots past last_alloc_column must be null: grow_to may later just raise that bound without
      // touching the vectors, and ensure_cell would take a leftover pointer for a live record.
      std::fill (v + s_->last_alloc_column - deleted + 1, v + s_->last_alloc_column + 1, nullptr);
    }
    s_->last_alloc_column -= deleted;
  }
  while (s_->last_alloc_column > s_->last_column) {
    for (gint r = 0; r <= s_->last_alloc_row; ++r)
      delete_cell (r, s_->last_alloc_column);
    --s_->last_alloc_column;
  }
  renumber_columns (position);
  auto *shrunk = static_cast<GtkSheetColumnInfo *> (
      g_try_realloc_n (s_->columns, gsize (s_->last_column) + 1, sizeof (GtkSheetColumnInfo)));
  if (shrunk)
    s_->columns = shrunk;
  columns_changed (position);
  return n;
}

// ---- SheetStore: grid ----------------------------------------------------

GtkSheetCellRecord **
SheetStore::new_row_vector ()
{
  auto **v = static_cast<GtkSheetCellRecord **> (vectors_->alloc ());
  std::fill (v, v + vector_capacity_, nullptr);
  return v;
}

// Gives back the vector only. Its cells must have been deleted before, since their records are
// reached through it.
void
SheetStore::free_row_vector (gint row)
{
  vectors_->free (s_->cells[row]);
  s_->cells[row] = nullptr;
}

// Makes room for pointers but fills none in: entries past last_alloc_row are undefined until the
// caller stores a vector there. Going from 2 to 3 rows reserves 4 in a long sheet, but just 3 when
// the sheet has only 3 rows.
void
SheetStore::reserve_rows (gint count)
{
  if (count <= row_capacity_)
    return;
  // Geometric, but never past the sheet's own rows: storage only covers real rows.
  gint64 want = std::max<gint64> (count, gint64 (row_capacity_) * 2);
  want = std::max<gint64> (count, std::min<gint64> (want, gint64 (s_->last_row) + 1));
  s_->cells = g_renew (GtkSheetCellRecord **, s_->cells, want);
  row_capacity_ = gint (want);
}

// All row vectors share one slot size, so widening means a new pool and a copy of each vector.
// With 1000 rows, going from 64 to 65 columns gives 65000 pointers and exactly 65 slots; going on
// to 66 passes the limit and reserves 130.
void
SheetStore::reserve_columns (gint count)
{
  if (count <= vector_capacity_)
    return;
  gint64 rows = s_->last_alloc_row + 1;
  gint64 want = count;
  // Widening means copying every row vector: double when that copy is large, so that
  // columns added one at a time stay linear.
  if (rows * count > exact_growth_limit)
    want = std::max<gint64> (count, gint64 (vector_capacity_) * 2);
  auto *pool = new SlotPool (sizeof (gpointer) * gsize (want));
  for (gint r = 0; r <= s_->last_alloc_row; ++r) {
    auto **v = static_cast<GtkSheetCellRecord **> (pool->alloc ());
    std::copy (s_->cells[r], s_->cells[r] + vector_capacity_, v);
    std::fill (v + vector_capacity_, v + want, nullptr);
    s_->cells[r] = v;
  }
  // The old vectors go with their pool, so any GtkSheetCellRecord ** into a row is stale after
  // this. The records themselves do not move.
  delete vectors_;
  vectors_ = pool;
  vector_capacity_ = gint (want);
}

// Columns come before rows: existing vectors are widened first, and the new rows then get vectors
// of the final width that need no copying.
void
SheetStore::grow_to (gint row, gint column)
{
  if (column > s_->last_alloc_column) {
    reserve_columns (column + 1);
    s_->last_alloc_column = column;
  }
  if (row > s_->last_alloc_row) {
    reserve_rows (row + 1);
    for (gint r = s_->last_alloc_row + 1; r <= row; ++r)
      s_->cells[r] = new_row_vector ();
    s_->last_alloc_row = row;
  }
}

// Returns the cell's record, making an empty one if there is none, or null outside the sheet's
// real rows and columns. Touching a far cell allocates vectors for all rows up to it.
GtkSheetCellRecord *
SheetStore::ensure_cell (gint row, gint column)
{
  if (row < 0 || column < 0 || row > s_->last_row || column > s_->last_column)
    return nullptr;
  grow_to (row, column);
  // Taken after grow_to, which may replace the vectors. It is a reference so that a new record is
  // stored in the grid directly.
  GtkSheetCellRecord *&slot = s_->cells[row][column];
  if (!slot) {
    slot = static_cast<GtkSheetCellRecord *> (records_.alloc ());
    *slot = GtkSheetCellRecord{row, column, nullptr, nullptr, nullptr};
  }
  return slot;
}

// A null text leaves the cell without one, while an empty string is stored as a text of its own.
void
SheetStore::set_text (GtkSheetCellRecord *cell, const char *text)
{
  // Copy first: the new text may be the old one.
  char *copy = text ? texts_.dup (text) : nullptr;
  texts_.free (cell->text);
  cell->text = copy;
}

// Accepts a null cell. The result tells whether something readable went away: an empty text is
// freed too, but gives false.
bool
SheetStore::clear_text (GtkSheetCellRecord *cell)
{
  if (!cell || !cell->text)
    return false;
  bool had = cell->text[0] != '\0';
  texts_.free (cell->text);
  cell->text = nullptr;
  return had;
}

void
SheetStore::set_attributes (GtkSheetCellRecord *cell, const GtkSheetAttributes &attributes)
{
  // Taken before the old one goes: the values may be the old record's own.
  GtkSheetAttributes *record = attributes_.acquire (attributes);
  attributes_.release (cell->attributes);
  cell->attributes = record;
}

// Lets a cell use an existing record instead of looking one up by value. The cell takes its own
// reference before dropping the old one.
void
SheetStore::share_attributes (GtkSheetCellRecord *cell, GtkSheetAttributes *record)
{
  if (record == cell->attributes)
    return;
  attributes_.ref (record);
  attributes_.release (cell->attributes);
  cell->attributes = record;
}

void
SheetStore::drop_attributes (GtkSheetCellRecord *cell)
{
  attributes_.release (cell->attributes);
  cell->attributes = nullptr;
}

// Frees the record and empties its slot, so pointers to the cell are invalid afterwards. The
// neighbours do not move; closing the gap is the caller's work.
void
SheetStore::delete_cell (gint row, gint column)
{
  GtkSheetCellRecord *cell = this->cell (row, column);
  if (!cell)
    return;
  texts_.free (cell->text);
  drop_attributes (cell);
  records_.free (cell);
  s_->cells[row][column] = nullptr;
}

// Each record carries its own row index, which has to match its place in the grid again after
// vectors were moved.
void
SheetStore::renumber_rows (gint from)
{
  for (gint r = std::max (from, 0); r <= s_->last_alloc_row; ++r)
    for (gint c = 0; c <= s_->last_alloc_column; ++c)
      if (GtkSheetCellRecord *cell = s_->cells[r][c])
        cell->row = r;
}

void
SheetStore::renumber_columns (gint from)
{
  for (gint r = 0; r <= s_->last_alloc_row; ++r)
    for (gint c = std::max (from, 0); c <= s_->last_alloc_column; ++c)
      if (GtkSheetCellRecord *cell = s_->cells[r][c])
        cell->column = c;
}

// Copies before freeing, so text may be the slot's own string. A null text leaves the slot null.
void
SheetStore::replace_string (gchar **slot, const gchar *text)
{
  gchar *copy = g_strdup (text);
  g_free (*slot);
  *slot = copy;
}

// ---- SheetStore: positions -----------------------------------------------

void
SheetStore::set_row_origin (gint origin)
{
  if (origin != row_origin_) {
    row_origin_ = origin;
    rows_changed (0);
  }
}

void
SheetStore::set_column_origin (gint origin)
{
  if (origin != column_origin_) {
    column_origin_ = origin;
    columns_changed (0);
  }
}

// Does its work only when something changed since the last call, and starts at the first stale
// row, trusting the positions before it.
void
SheetStore::update_rows ()
{
  if (rows_clean ())
    return;
  GtkSheetRowInfo *rows = s_->rows;
  gint from = std::max (rows_dirty_, 0);
  // With row 4 at 100 and 25 high, row 5 starts at 125, or at 100 when row 4 is hidden. Row 0
  // starts at the origin.
  gint64 y = from == 0 ? row_origin_
                       : gint64 (rows[from - 1].top_y) +
                             (rows[from - 1].is_visible ? rows[from - 1].height : 0);
  for (gint i = from; i <= s_->last_row; ++i) {
    rows[i].top_y = saturate (y);
    if (rows[i].is_visible)
      y += rows[i].height;
  }
  // Higher than any row index can get, so it stands for nothing stale.
  rows_dirty_ = G_MAXINT;
}

void
SheetStore::update_columns ()
{
  if (columns_clean ())
    return;
  GtkSheetColumnInfo *cols = s_->columns;
  gint from = std::max (columns_dirty_, 0);
  gint64 x = from == 0 ? column_origin_
                       : gint64 (cols[from - 1].left_x) +
                             (cols[from - 1].is_visible ? cols[from - 1].width : 0);
  for (gint i = from; i <= s_->last_column; ++i) {
    cols[i].left_x = saturate (x);
    if (cols[i].is_visible)
      x += cols[i].width;
  }
  columns_dirty_ = G_MAXINT;
}

namespace {

// First index whose extent reaches `p` and is visible; see SheetStore::row_at.
template <class Info, class Start, class Size>
gint
lookup (const Info *info, gint last, gint p, Start start, Size size)
{
  // Anything before the first entry counts as index 0, even if that entry is hidden.
  if (p < start (info[0]))
    return 0;
  // The end is inclusive: with rows at 0 and 20, each 20 high, 20 still finds row 0 and 21 finds
  // row 1. Ends never decrease as long as sizes are not negative, which the binary search relies
  // on.
  auto end = [&] (gint i) {
    return gint64 (start (info[i])) + (info[i].is_visible ? size (info[i]) : 0);
  };
  gint lo = 0, hi = last + 1; // first i with end (i) >= p
  while (lo < hi) {
    gint mid = lo + (hi - lo) / 2;
    if (end (mid) >= p)
      hi = mid;
    else
      lo = mid + 1;
  }
  // A hidden row can only come first where every row from it on starts at p.
  while (lo <= last && !info[lo].is_visible)
    ++lo;
  // Past the last entry, or with only hidden ones left, the answer is the last index, which may
  // itself be hidden.
  return lo > last ? last : lo;
}

} // namespace

gint
SheetStore::row_at (gint y)
{
  update_rows ();
  return lookup (
      s_->rows, s_->last_row, y, [] (const GtkSheetRowInfo &r) { return r.top_y; },
      [] (const GtkSheetRowInfo &r) { return r.height; });
}

gint
SheetStore::column_at (gint x)
{
  update_columns ();
  return lookup (
      s_->columns, s_->last_column, x, [] (const GtkSheetColumnInfo &c) { return c.left_x; },
      [] (const GtkSheetColumnInfo &c) { return c.width; });
}

// Skips long hidden stretches by binary search over the tops instead of row by row. A row that is
// visible but has height 0 is skipped as well.
gint
SheetStore::next_shown_row (gint row)
{
  update_rows ();
  const GtkSheetRowInfo *rows = s_->rows;
  gint last = s_->last_row;
  row = std::max (row, 0);
  if (row > last)
    return row; // never below the start: loops stepping with it always end
  auto shown = [&] (gint i) { return rows[i].is_visible && rows[i].height > 0; };
  if (shown (row))
    return row;
  // Rows that take no room share their top with the next one that does: the row just
  // before the first that starts lower is that one.
  gint top = rows[row].top_y;
  gint lo = row + 1, hi = last + 1;
  while (lo < hi) {
    gint mid = lo + (hi - lo) / 2;
    if (rows[mid].top_y > top)
      hi = mid;
    else
      lo = mid + 1;
  }
  if (lo <= last)
    return lo - 1;
  // No row starts lower, so every row before the last takes no room, and only the last one can
  // still be shown.
  return shown (last) ? last : last + 1;
}

// The height of all visible rows together, taken from the end of the last one. Subtracting the
// origin makes it independent of scrolling: with origin -40 and a last row at 0 that is 20 high,
// it is 60.
gint64
SheetStore::visible_height ()
{
  update_rows ();
  const GtkSheetRowInfo &r = s_->rows[s_->last_row];
  return gint64 (r.top_y) + (r.is_visible ? r.height : 0) - row_origin_;
}

gint64
SheetStore::visible_width ()
{
  update_columns ();
  const GtkSheetColumnInfo &c = s_->columns[s_->last_column];
  return gint64 (c.left_x) + (c.is_visible ? c.width : 0) - column_origin_;
}

} // namespace kv
