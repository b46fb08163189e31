// Selection arithmetic without a display.
#include "sheet/sheetselection.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace sel = kv::selection;

// Arguments go top, left, bottom, right, so R (2, 3, 4, 5) covers rows 2 to 4 and columns 3 to 5.
// Nothing is sorted here, which lets a case pass reversed corners.
GtkSheetRange
R (gint t, gint l, gint b, gint r)
{
  return {t, l, b, r};
}

TEST (SheetSelectionModel, StepsSkipHiddenButStayInside)
{
  std::vector<bool> shown = {true, false, true, true, false, false, true, false};
  auto vis = [&] (gint i) { return bool (shown[i]); };
  gint last = gint (shown.size ()) - 1;
  // The count is in plain rows, hidden ones included: 7 - 3 lands on row 4, which is hidden, and
  // the walk goes on upward to 3. Counting shown rows would have given 2.
  struct {
    gint from, dir, count, want;
    const char *why;
  } cases[] = {
      {0, 1, 1, 2, "hidden row 1 is skipped"},
      {3, 1, 1, 6, "two hidden in a row"},
      {6, 1, 1, 7, "the last row is a target even when hidden"},
      {2, -1, 1, 0, "down to row 0 past a hidden one"},
      {0, -1, 1, 0, "nothing before row 0"},
      {2, 1, 100, 7, "a page past the end stops at the last"},
      {7, -1, 3, 3, "a page up lands on a hidden row and walks on"},
      {3, 1, G_MAXINT, 7, "no overflow"},
  };
  for (const auto &c : cases)
    EXPECT_EQ (sel::step (c.from, c.dir, c.count, last, vis), c.want) << c.why;
  EXPECT_EQ (sel::first_shown (0, 1, last, vis), 0);
  EXPECT_EQ (sel::first_shown (last, -1, last, vis), 6);
  // With nothing shown, the search runs out at the end it was heading for: row 3 downward, row 0
  // upward.
  std::vector<bool> none (4, false);
  auto hidden = [&] (gint i) { return bool (none[i]); };
  EXPECT_EQ (sel::first_shown (0, 1, 3, hidden), 3) << "all hidden: the last";
  EXPECT_EQ (sel::first_shown (3, -1, 3, hidden), 0) << "all hidden: row 0";
}

TEST (SheetSelectionModel, NormaliseOrdersAndClamps)
{
  // The limits are last row 9 and last column 7. A far corner beyond them is cut back, but a range
  // that starts outside (row 10, column 8 or a negative row) is refused.
  struct {
    GtkSheetRange in;
    bool ok;
    GtkSheetRange out;
  } cases[] = {
      {R (1, 1, 3, 3), true, R (1, 1, 3, 3)},
      {R (3, 4, 1, 2), true, R (1, 2, 3, 4)},
      {R (5, 5, 500, 500), true, R (5, 5, 9, 7)},
      {R (-1, 0, 3, 3), false, {}},
      {R (10, 0, 12, 3), false, {}},
      {R (0, 8, 3, 9), false, {}},
  };
  for (const auto &c : cases) {
    // No case expects -9, so an accepted range that was never written fails the comparison.
    GtkSheetRange out = {-9, -9, -9, -9};
    EXPECT_EQ (sel::normalise (c.in, 9, 7, &out), c.ok);
    if (c.ok) {
      EXPECT_TRUE (sel::same (out, c.out));
    }
  }
}

TEST (SheetSelectionModel, CellStateByState)
{
  // The ROWS state ignores the column and the COLUMNS state ignores the row, hence the hits at
  // column 60 and row 60.
  GtkSheetRange s = R (2, 3, 4, 5);
  EXPECT_FALSE (sel::cell_selected (GTK_SHEET_STATE_NORMAL, s, 3, 4));
  EXPECT_TRUE (sel::cell_selected (GTK_SHEET_STATE_RANGE, s, 3, 4));
  EXPECT_FALSE (sel::cell_selected (GTK_SHEET_STATE_RANGE, s, 3, 6));
  EXPECT_TRUE (sel::cell_selected (GTK_SHEET_STATE_ROWS, s, 3, 60));
  EXPECT_TRUE (sel::cell_selected (GTK_SHEET_STATE_COLUMNS, s, 60, 4));
  EXPECT_FALSE (sel::cell_selected (GTK_SHEET_STATE_COLUMNS, s, 3, 6));
}

TEST (SheetSelectionModel, MovesAndResizes)
{
  GtkSheetRange out;
  // Deltas come as row, then column, followed by the last row and column. A block is refused
  // rather than cut: 1 - 2 falls before row 0, and 2 + 8 passes column 9.
  ASSERT_TRUE (sel::shifted (R (1, 1, 2, 2), 0, 3, 9, 9, &out));
  EXPECT_TRUE (sel::same (out, R (1, 4, 2, 5)));
  EXPECT_FALSE (sel::shifted (R (1, 1, 2, 2), -2, 0, 9, 9, &out));
  EXPECT_FALSE (sel::shifted (R (1, 1, 2, 2), 0, 8, 9, 9, &out));

  // The start block is two rows high, so -3 exceeds its height by one and the top moves from row 2
  // to row 1.
  struct {
    gint d_row, d_column;
    bool vertical, ok;
    GtkSheetRange out;
    const char *why;
  } cases[] = {
      {2, 5, true, true, R (2, 2, 5, 3), "vertical keeps only the row delta"},
      {2, 5, false, true, R (2, 2, 3, 8), "horizontal only the column delta"},
      {-1, 0, true, true, R (2, 2, 3, 3), "a little above does not shrink"},
      {-3, 0, true, true, R (1, 2, 3, 3), "more than the height above grows upward"},
      {0, -5, false, false, {}, "growing past column 0"},
      {7, 0, true, false, {}, "growing past the last row"},
  };
  for (const auto &c : cases) {
    bool ok = sel::resized (R (2, 2, 3, 3), c.d_row, c.d_column, c.vertical, 9, 9, &out);
    EXPECT_EQ (ok, c.ok) << c.why;
    // The range is read only after a reported success, since it starts out uninitialised.
    if (c.ok && ok) {
      EXPECT_TRUE (sel::same (out, c.out)) << c.why << ": " << out.top_row << "," << out.left_column
                                           << "," << out.bottom_row << "," << out.right_column;
    }
  }
  // Any two opposite corners, each as row and column, give the same ordered block.
  EXPECT_TRUE (sel::same (sel::block ({4, 1}, {2, 3}), R (2, 1, 4, 3)));
}

} // namespace
