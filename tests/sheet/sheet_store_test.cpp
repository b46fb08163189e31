// The cell store on a bare sheet record: no widget, no display.
#include "sheet/sheetstore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A store on a zeroed record, grown to rows by columns. The record is declared before the store,
// so it is built first and destroyed last, and the store's pointer to it never dangles.
struct Bare {
  GtkSheet record{};
  kv::SheetStore store;
  explicit Bare (gint rows, gint columns, gint height = 20)
  {
    // Binding already gives one row and one column, so only the remaining rows - 1 and columns - 1
    // are appended.
    store.bind (&record, height);
    store.append_rows (rows - 1, height);
    store.append_columns (columns - 1);
  }
  // The coordinates must lie inside the sheet: ensure_cell gives nullptr outside it, and that
  // would go straight to set_text.
  void put (gint r, gint c, const char *text) { store.set_text (store.ensure_cell (r, c), text); }
  // A missing cell and a cell without text both read as "-", which also keeps a null pointer out
  // of std::string.
  std::string text (gint r, gint c)
  {
    GtkSheetCellRecord *cell = store.cell (r, c);
    return cell && cell->text ? cell->text : "-";
  }
  // Every cell record sits where its own row and column say.
  void check_grid ()
  {
    // Only the allocated block is walked, because record.cells has no entries beyond
    // last_alloc_row and last_alloc_column.
    for (gint r = 0; r <= record.last_alloc_row; ++r)
      for (gint c = 0; c <= record.last_alloc_column; ++c)
        if (GtkSheetCellRecord *cell = record.cells[r][c]) {
          EXPECT_EQ (cell->row, r);
          EXPECT_EQ (cell->column, c);
        }
    // This does not hold for a freshly bound store, which reserves up to index 1 while its last
    // row is 0. Call it only after the store has grown or been edited.
    EXPECT_LE (record.last_alloc_row, record.last_row);
    EXPECT_LE (record.last_alloc_column, record.last_column);
  }
};

// The last_* fields are indices, not counts: a new sheet has one row and one column (0), while
// storage for two of each (1) is already reserved.
TEST (SheetStore, NewStoreReservesTwoByTwo)
{
  GtkSheet record{};
  kv::SheetStore store;
  store.bind (&record, 20);
  EXPECT_EQ (record.last_row, 0);
  EXPECT_EQ (record.last_column, 0);
  EXPECT_EQ (record.last_alloc_row, 1);
  EXPECT_EQ (record.last_alloc_column, 1);
  EXPECT_EQ (record.rows[0].height, 20);
  EXPECT_EQ (record.columns[0].width, 80);
  EXPECT_TRUE (record.rows[0].button.label_visible);
  EXPECT_EQ (record.columns[0].justification, GTK_JUSTIFY_FILL);
  EXPECT_EQ (record.columns[0].button.justification, GTK_JUSTIFY_CENTER);
}

// Three kinds of empty answer are told apart here: a hole inside the block (56,12), a place in the
// sheet but beyond the block (99,19), and a row outside the sheet (100,0), where even ensure_cell
// refuses.
TEST (SheetStore, GridGrowsExactlyToTheFurthestCell)
{
  Bare b (100, 20);
  b.put (57, 13, "far");
  EXPECT_EQ (b.record.last_alloc_row, 57);
  EXPECT_EQ (b.record.last_alloc_column, 13);
  EXPECT_EQ (b.text (57, 13), "far");
  EXPECT_EQ (b.store.cell (56, 12), nullptr);
  EXPECT_EQ (b.store.cell (99, 19), nullptr) << "outside the block reads as empty";
  EXPECT_EQ (b.store.ensure_cell (100, 0), nullptr) << "outside the sheet";
  // Columns one at a time: every earlier cell survives the widening.
  for (gint c = 0; c < 20; ++c)
    for (gint r = 0; r < 100; r += 7)
      b.put (r, c, ("r" + std::to_string (r) + "c" + std::to_string (c)).c_str ());
  // Read back in a second pass, so a cell lost by a later widening shows up. Column 0 stretches
  // the block to row 98, and columns 14 to 19 then widen it one by one.
  for (gint c = 0; c < 20; ++c)
    for (gint r = 0; r < 100; r += 7)
      EXPECT_EQ (b.text (r, c), "r" + std::to_string (r) + "c" + std::to_string (c));
  b.check_grid ();
}

// The new text may be the very pointer the cell owns. Releasing the old string before copying the
// new one would read freed memory.
TEST (SheetStore, TextReplacedByItselfSurvives)
{
  Bare b (2, 2);
  b.put (0, 0, "same");
  GtkSheetCellRecord *cell = b.store.cell (0, 0);
  b.store.set_text (cell, cell->text);
  EXPECT_STREQ (cell->text, "same");
  std::string long_text (200, 'x');
  b.store.set_text (cell, long_text.c_str ());
  b.store.set_text (cell, cell->text);
  EXPECT_EQ (cell->text, long_text);
  gchar *title = nullptr;
  // replace_string also works on a pointer that starts as nullptr. The resulting string belongs to
  // the caller, hence the g_free at the end.
  kv::SheetStore::replace_string (&title, "t");
  kv::SheetStore::replace_string (&title, title);
  EXPECT_STREQ (title, "t");
  g_free (title);
}

// What moves where on structural edits: cells, titles and labels travel with their rows.
struct Edit {
  const char *what;
  bool insert;
  bool rows;
  gint position, count;
  gint done;                                // what the store reports
  // A negative row or column marks a text whose row or column was deleted, and the lookup is then
  // skipped.
  std::vector<std::pair<gint, gint>> texts; // where "x" (put at 5,1) and "y" (put at 1,5) end up
  gint last;                                // last row or column afterwards
};

// Each edit runs on a fresh 8 by 8 sheet, indices 0 to 7. Inserting 2 rows at 3 moves x from row 5
// to 7, leaves y in row 1 and makes the last index 9. Deleting 100 rows from 5 removes only 5, 6
// and 7, so 3 is reported. Deleting everything reports 8 although one row remains.
TEST (SheetStore, InsertAndDeleteTable)
{
  const Edit edits[] = {
      {"insert 2 rows at 3", true, true, 3, 2, 2, {{7, 1}, {1, 5}}, 9},
      {"insert 2 rows at 6 (after x)", true, true, 6, 2, 2, {{5, 1}, {1, 5}}, 9},
      {"insert 3 columns at 0", true, false, 0, 3, 3, {{5, 4}, {1, 8}}, 10},
      {"delete rows 2..3", false, true, 2, 2, 2, {{3, 1}, {1, 5}}, 5},
      {"delete rows 5.. (x's row) cut to what exists", false, true, 5, 100, 3, {{-1, -1}, {1, 5}}, 4},
      {"delete columns 0..1", false, false, 0, 2, 2, {{5, -1}, {1, 3}}, 5},
      {"delete every row leaves one", false, true, 0, 8, 8, {{-1, -1}, {-1, -1}}, 0},
      {"delete every column leaves one", false, false, 0, 999, 8, {{-1, -1}, {-1, -1}}, 0},
      {"delete past the end does nothing", false, true, 8, 1, 0, {{5, 1}, {1, 5}}, 7},
  };
  for (const Edit &e : edits) {
    SCOPED_TRACE (e.what);
    Bare b (8, 8);
    b.put (5, 1, "x");
    b.put (1, 5, "y");
    // The address of b serves only as a recognisable value to compare after the edit.
    b.store.cell (5, 1)->link = &b;
    // Row 5 and column 1 are the ones x sits on, so the name and the label must turn up wherever x
    // does.
    kv::SheetStore::replace_string (&b.record.rows[5].name, "row5");
    kv::SheetStore::replace_string (&b.record.columns[1].button.label, "col1");
    gint done = e.insert ? (e.rows ? b.store.insert_rows (e.position, e.count, 20)
                                   : b.store.insert_columns (e.position, e.count))
                         : (e.rows ? b.store.delete_rows (e.position, e.count)
                                   : b.store.delete_columns (e.position, e.count));
    EXPECT_EQ (done, e.done);
    EXPECT_EQ (e.rows ? b.record.last_row : b.record.last_column, e.last);
    const char *names[] = {"x", "y"};
    for (int k = 0; k < 2; ++k) {
      auto [r, c] = e.texts[k];
      if (r < 0 || c < 0)
        continue;
      EXPECT_EQ (b.text (r, c), names[k]) << names[k];
    }
    auto [xr, xc] = e.texts[0];
    if (xr >= 0 && xc >= 0) {
      EXPECT_EQ (b.store.cell (xr, xc)->link, &b) << "the link travels with the cell";
      // Only the edited axis is checked: a row edit can move the name, a column edit the label.
      if (e.rows)
        EXPECT_STREQ (b.record.rows[xr].name, "row5");
      else
        EXPECT_STREQ (b.record.columns[xc].button.label, "col1");
    }
    b.check_grid ();
  }
}

// Row 3 gets an unusual height, is hidden and holds a text, so anything left behind when it moves
// to row 5 would show in the new rows 3 and 4.
TEST (SheetStore, InsertedRowsAreEmptyDefaults)
{
  Bare b (6, 3, 20);
  b.record.rows[3].height = 50;
  b.record.rows[3].is_visible = FALSE;
  b.put (3, 1, "z");
  b.store.insert_rows (3, 2, 20);
  for (gint r : {3, 4}) {
    EXPECT_EQ (b.store.cell (r, 1), nullptr);
    EXPECT_EQ (b.record.rows[r].height, 20);
    EXPECT_TRUE (b.record.rows[r].is_visible);
    EXPECT_EQ (b.record.rows[r].name, nullptr);
  }
  EXPECT_EQ (b.record.rows[5].height, 50);
  EXPECT_FALSE (b.record.rows[5].is_visible);
  EXPECT_EQ (b.text (5, 1), "z");
}

// Pixel lookup over sheet coordinates: origin 30, rows of 20 pixels.
TEST (SheetStore, RowUnderYTable)
{
  Bare b (6, 1);
  b.store.set_row_origin (30);
  b.record.rows[2].is_visible = FALSE; // rows: 0 [30,50] 1 [50,70] 2 hidden 3 [70,90] 4 5
  // The fields are written directly, behind the store's back, so it must be told the first row
  // whose position may have changed.
  b.store.rows_changed (0);
  struct {
    gint y, row;
    const char *why;
  } cases[] = {
      {-1000, 0, "before the first"}, {29, 0, "just before the first"}, {30, 0, "first edge"},
      {49, 0, "inside"},              {50, 0, "border belongs to the upper row"},
      {51, 1, "just below"},          {70, 1, "border before a hidden row"},
      {71, 3, "hidden row is skipped"}, {129, 5, "inside the last"}, {130, 5, "last border"},
      {131, 5, "after the last"},     {G_MAXINT, 5, "far after"},
  };
  for (const auto &c : cases)
    EXPECT_EQ (b.store.row_at (c.y), c.row) << c.why << " y=" << c.y;
  EXPECT_EQ (b.record.rows[3].top_y, b.record.rows[2].top_y) << "a hidden row takes no room";
  // Five shown rows of 20 make 100; neither the origin of 30 nor the hidden row counts.
  EXPECT_EQ (b.store.visible_height (), 100);
}

// Only rows 2 and 3 take room, covering 0 to 20 and 20 to 40. The border at 20 goes to the upper
// row, as in the table above.
TEST (SheetStore, HiddenRunsAndHiddenEnds)
{
  Bare b (5, 1);
  for (gint r : {0, 1, 4})
    b.record.rows[r].is_visible = FALSE;
  b.store.rows_changed (0);
  EXPECT_EQ (b.store.row_at (0), 2) << "hidden leading rows are skipped at the edge";
  EXPECT_EQ (b.store.row_at (20), 2);
  EXPECT_EQ (b.store.row_at (21), 3);
  EXPECT_EQ (b.store.row_at (40), 3);
  EXPECT_EQ (b.store.row_at (41), 4) << "past the end: the last row, hidden or not";
}

// The answer is the first row at or after the given one that is visible and has a height. A
// negative start counts as 0, a search that finds nothing gives the row count (8 gives 10), and a
// start beyond the end comes back unchanged (99).
TEST (SheetStore, NextShownRowStepsOverRowsWithoutRoom)
{
  Bare b (10, 1);
  for (gint r : {0, 2, 3, 4, 8, 9})
    b.record.rows[r].is_visible = FALSE;
  b.record.rows[6].height = 0; // visible, but takes no room either
  b.store.rows_changed (0);
  struct {
    gint from, next;
  } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 5}, {5, 5}, {6, 7}, {7, 7}, {8, 10}, {10, 10}, {99, 99}};
  for (const auto &c : cases)
    EXPECT_EQ (b.store.next_shown_row (c.from), c.next) << "from " << c.from;
  b.record.rows[9].is_visible = TRUE; // a shown last row after a hidden run
  b.store.rows_changed (9);
  EXPECT_EQ (b.store.next_shown_row (8), 9);
}

TEST (SheetStore, PositionsRecomputeFromTheFirstChange)
{
  Bare b (1000, 1);
  b.store.update_rows ();
  EXPECT_EQ (b.record.rows[999].top_y, 999 * 20);
  // Poison an early row's position: a recompute from row 500 must not touch it.
  b.record.rows[10].top_y = -7;
  b.record.rows[600].height = 40;
  // Row 600 keeps its own top when it grows from 20 to 40; the first row to shift is 601. The last
  // row then moves from 19980 to 20000.
  b.store.rows_changed (601);
  b.store.update_rows ();
  EXPECT_EQ (b.record.rows[10].top_y, -7);
  EXPECT_EQ (b.record.rows[999].top_y, 999 * 20 + 20);
  // Appending after a hidden last row starts the new rows where the hidden one does.
  b.record.rows[999].is_visible = FALSE;
  b.store.rows_changed (999);
  b.store.append_rows (1, 20);
  b.store.update_rows ();
  EXPECT_EQ (b.record.rows[1000].top_y, b.record.rows[999].top_y);
}

// Negative counts and positions outside the sheet report 0 rows done. The sheet must still have
// its three rows afterwards, since row 2 is read below.
TEST (SheetStore, CountsThatWouldOverflowAreCut)
{
  Bare b (3, 3);
  EXPECT_EQ (b.store.append_rows (-5, 20), 0);
  EXPECT_EQ (b.store.insert_rows (-1, 2, 20), 0);
  EXPECT_EQ (b.store.insert_rows (4, 2, 20), 0);
  EXPECT_EQ (b.store.delete_rows (0, -1), 0);
  // The two heights add up to twice G_MAXINT, which a gint cannot hold.
  b.record.rows[0].height = G_MAXINT;
  b.record.rows[1].height = G_MAXINT;
  b.store.rows_changed (0);
  b.store.update_rows ();
  EXPECT_EQ (b.record.rows[2].top_y, G_MAXINT) << "positions saturate instead of wrapping";
  EXPECT_EQ (b.store.row_at (G_MAXINT - 1), 0);
}

} // namespace

namespace {

// Zeroing the whole struct first gives the fields not named here the same value in every copy, so
// two results differ only where a test changes them.
GtkSheetAttributes
plain_attributes (GtkJustification justification = GTK_JUSTIFY_LEFT)
{
  GtkSheetAttributes a = {};
  a.justification = justification;
  a.foreground = {0, 0, 0, 0};
  a.background = {0, 0xffff, 0xffff, 0xffff};
  a.border.line_style = GDK_LINE_SOLID;
  a.border.cap_style = GDK_CAP_NOT_LAST;
  a.border.join_style = GDK_JOIN_MITER;
  a.is_editable = TRUE;
  a.is_visible = TRUE;
  return a;
}

} // namespace

TEST (SheetStore, CellsWithEqualAttributesShareOneRecord)
{
  Bare b (4, 4);
  const kv::AttrPool &pool = b.store.attribute_records ();
  GtkSheetAttributes left = plain_attributes ();
  for (gint r = 0; r < 4; ++r)
    for (gint c = 0; c < 4; ++c)
      b.store.set_attributes (b.store.ensure_cell (r, c), left);
  // A bare pointer held for the rest of the test. It stays valid because some cell always keeps a
  // reference; the count never falls below 7.
  GtkSheetAttributes *shared = b.store.cell (0, 0)->attributes;
  ASSERT_NE (shared, nullptr);
  EXPECT_EQ (pool.size (), 1u);
  EXPECT_EQ (pool.refs (shared), 16u);
  EXPECT_EQ (b.store.cell (3, 3)->attributes, shared);

  // One cell changed: it gets a record of its own, the others keep theirs unchanged.
  GtkSheetAttributes yellow = left;
  yellow.background = {0, 0xffff, 0xffff, 0};
  b.store.set_attributes (b.store.cell (1, 1), yellow);
  EXPECT_NE (b.store.cell (1, 1)->attributes, shared);
  EXPECT_EQ (b.store.cell (1, 1)->attributes->background.blue, 0);
  EXPECT_EQ (shared->background.blue, 0xffff) << "a shared record is never changed in place";
  EXPECT_EQ (pool.refs (shared), 15u);
  EXPECT_EQ (pool.size (), 2u);

  // Booleans count by truth, not by the number: 2 is TRUE.
  GtkSheetAttributes odd = left;
  odd.is_editable = 2;
  b.store.set_attributes (b.store.cell (2, 2), odd);
  EXPECT_EQ (b.store.cell (2, 2)->attributes, shared);
  EXPECT_EQ (shared->is_editable, TRUE);

  // Setting a cell to the values it has keeps its record; the last reference frees it.
  b.store.set_attributes (b.store.cell (1, 1), yellow);
  EXPECT_EQ (pool.size (), 2u);
  // The cell rejoins the shared record, taking it from 15 to 16 references, and gives up the only
  // reference to the yellow one, which leaves the pool.
  b.store.set_attributes (b.store.cell (1, 1), left);
  EXPECT_EQ (pool.size (), 1u);
  EXPECT_EQ (pool.refs (shared), 16u);
  // Two rows of four cells go, and each cell returns its reference: 16 - 8 = 8.
  b.store.delete_rows (0, 2);
  EXPECT_EQ (pool.refs (shared), 8u);
  b.store.drop_attributes (b.store.cell (0, 0));
  EXPECT_EQ (b.store.cell (0, 0)->attributes, nullptr);
  EXPECT_EQ (pool.refs (shared), 7u);
  b.check_grid ();
}
