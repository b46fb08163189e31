// The pickers' display-free rules: pop-up placement, toggle-grid selections, the colour
// table's stored form and nearest-colour search.
#include "widgets/colortable.h"
#include "widgets/comboplacement.h"
#include "widgets/togglegrid.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using kv::combo::PopupGeometry;
using kv::combo::place_popup;

// One geometry with the top-left corner expected for it; `what` names the row in a failure's
// trace.
struct PlaceCase {
  const char *what;
  PopupGeometry g;
  int x, y;
};

// Downwards, 924 + 20 + 80 is exactly 1024, so the panel stays below, while 1000 + 20 + 80
// overshoots and the panel goes to 1000 - 80 = 920. Sideways, 1230 + 100 passes 1280, so x becomes
// 1230 + 50 - 100 = 1180. On the 150-pixel screen the panel does not fit to the right either, but
// 90 pixels there beat the 60 on the left, and x stays 60.
TEST (ComboPlacement, BelowAboveAndRightAlignedByTheRoomAround)
{
  // button x, y, height, combo width, panel w, h, screen w, h
  const PlaceCase cases[] = {
    {"room everywhere: under the widget, left edges aligned", {100, 100, 20, 50, 100, 80, 1280, 1024}, 100, 120},
    {"exactly enough room below stays below", {100, 924, 20, 50, 100, 80, 1280, 1024}, 100, 944},
    {"near the bottom: above, bottom edge at the widget's top", {100, 1000, 20, 50, 100, 80, 1280, 1024}, 100, 920},
    {"too tall for either side, more room below: below", {100, 50, 20, 50, 100, 2000, 1280, 1024}, 100, 70},
    {"too tall for either side, more room above: above", {100, 900, 20, 50, 100, 2000, 1280, 1024}, 100, -1100},
    {"near the right edge: right edge at the arrow's", {1230, 100, 20, 50, 100, 80, 1280, 1024}, 1180, 120},
    {"exactly enough room right stays left-aligned", {1180, 100, 20, 50, 100, 80, 1280, 1024}, 1180, 120},
    {"more room right than left of it: stays", {60, 100, 20, 50, 120, 80, 150, 1024}, 60, 120},
    {"bottom right corner: above and right-aligned", {1230, 1000, 20, 50, 100, 80, 1280, 1024}, 1180, 920},
    {"sizes beyond what X carries are held to it", {INT_MAX, INT_MAX, INT_MAX, INT_MAX, 1, 1, INT_MAX, INT_MAX}, 32767, 32767},
    {"and below it too", {INT_MIN, INT_MIN, 0, INT_MAX, INT_MAX, INT_MAX, 0, 0}, -32767, -32767},
  };
  for (const PlaceCase &c : cases) {
    SCOPED_TRACE (c.what);
    kv::combo::PopupPlace at = place_popup (c.g);
    EXPECT_EQ (at.x, c.x);
    EXPECT_EQ (at.y, c.y);
  }
}

using kv::grid::Cell;
using kv::grid::kNone;

// A negative row or column asks for no selection and counts before the upper bound, so {-7, 99}
// clears although column 99 is outside. A non-negative cell past the edge gives an empty optional
// instead, which callers must keep apart from kNone: the one is a refusal, the other a valid
// request to clear.
TEST (ToggleGrid, RequestedSelectionsAreKeptClearedOrRefused)
{
  struct Case {
    int row, column;
    std::optional<Cell> expect;
  };
  const Case cases[] = {
    {1, 2, Cell{1, 2}}, {0, 0, Cell{0, 0}}, {2, 3, Cell{2, 3}},
    {-1, -1, kNone},    {2, -1, kNone},     {-1, 2, kNone}, {-7, 99, kNone}, {INT_MIN, 0, kNone},
    {3, 0, std::nullopt}, {0, 4, std::nullopt}, {INT_MAX, 0, std::nullopt}, {0, INT_MAX, std::nullopt},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (testing::Message () << "(" << c.row << ", " << c.column << ") in 3 x 4");
    std::optional<Cell> got = kv::grid::requested (c.row, c.column, 3, 4);
    // Stops here on a mismatch, so that below a filled `got` guarantees a filled `c.expect` and
    // both can be dereferenced.
    ASSERT_EQ (got.has_value (), c.expect.has_value ());
    if (got) {
      EXPECT_EQ (*got, *c.expect);
    }
  }
  // Nothing lies inside a grid that was never built.
  EXPECT_FALSE (kv::grid::requested (0, 0, 0, 0).has_value ());
}

// Unlike a request, a stored cell past the edge is not refused: (3, 0) in 3 x 4 reads as kNone,
// and so does any cell of a 0 x 0 grid.
TEST (ToggleGrid, StoredSelectionsOutsideTheGridMeanNone)
{
  EXPECT_EQ (kv::grid::stored (1, 1, 3, 4), (Cell{1, 1}));
  EXPECT_EQ (kv::grid::stored (2, -1, 3, 4), kNone);
  EXPECT_EQ (kv::grid::stored (-1, 2, 3, 4), kNone);
  EXPECT_EQ (kv::grid::stored (3, 0, 3, 4), kNone);
  EXPECT_EQ (kv::grid::stored (0, 4, 3, 4), kNone);
  EXPECT_EQ (kv::grid::stored (0, 0, 0, 0), kNone);
}

TEST (ToggleGrid, SizesFitAWindow)
{
  EXPECT_TRUE (kv::grid::valid_size (1, 1));
  EXPECT_TRUE (kv::grid::valid_size (kv::grid::kMaxCells, kv::grid::kMaxCells));
  EXPECT_FALSE (kv::grid::valid_size (0, 4));
  EXPECT_FALSE (kv::grid::valid_size (3, -1));
  EXPECT_FALSE (kv::grid::valid_size (kv::grid::kMaxCells + 1, 1));
  // Every cell is 24 pixels: the largest grid still fits a 32767-pixel window.
  EXPECT_LE (kv::grid::kMaxCells * kv::grid::kCellSize, 32767);
}

// The order of precedence is the fresh cell, then a focused cell that differs from the current
// one, then the current one again. With {0, 0} selected, focus on {2, 1} chooses {2, 1}, but focus
// on {0, 0} only re-announces it. Nothing happens when all three are kNone.
TEST (ToggleGrid, UpdateRuleChoosesReannouncesOrDoesNothing)
{
  using kv::grid::Outcome;
  struct Case {
    const char *what;
    Cell current, focus, fresh;
    Outcome outcome;
    Cell cell;
  };
  const Case cases[] = {
    {"nothing selected, nothing chosen", kNone, kNone, kNone, Outcome::Nothing, kNone},
    {"a new active cell is chosen", {0, 0}, kNone, {1, 2}, Outcome::Choose, {1, 2}},
    {"it wins over the focus", {0, 0}, {2, 2}, {1, 2}, Outcome::Choose, {1, 2}},
    {"the selected cell again is announced again", {0, 0}, {0, 0}, kNone, Outcome::Reannounce, {0, 0}},
    {"a main-button click re-announces", {1, 3}, kNone, kNone, Outcome::Reannounce, {1, 3}},
    {"the focused cell stands in for a chosen one", {0, 0}, {2, 1}, kNone, Outcome::Choose, {2, 1}},
    {"also with nothing selected", kNone, {1, 1}, kNone, Outcome::Choose, {1, 1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.what);
    kv::grid::Decision d = kv::grid::decide (c.current, c.focus, c.fresh);
    EXPECT_EQ (d.outcome, c.outcome);
    EXPECT_EQ (d.cell, c.cell);
  }
}

using kv::colors::Rgb;

// Parsing takes lower-case digits too, while formatting writes upper case, so a parsed string need
// not come back letter for letter.
TEST (ColorTable, StoredFormIsTwelveUpperCaseDigits)
{
  EXPECT_EQ (kv::colors::format ({0xFFFF, 0xFFFF, 0xFFFF}), "#FFFFFFFFFFFF");
  EXPECT_EQ (kv::colors::format ({0x1234, 0xABCD, 0x0000}), "#1234ABCD0000");
  EXPECT_EQ (kv::colors::parse ("#1234ABCD0000"), (Rgb{0x1234, 0xABCD, 0}));
  EXPECT_EQ (kv::colors::parse ("#1234abcd0009"), (Rgb{0x1234, 0xABCD, 9}));
  // The last two have the right length of 13 characters and fail on their digits and on the
  // missing '#'.
  for (const char *bad : {"", "#", "#FFF", "white", "#FFFFFFFFFFFFF", "#GGGG00000000", "FFFFFFFFFFFF0"})
    EXPECT_FALSE (kv::colors::parse (bad).has_value ()) << bad;
  EXPECT_FALSE (kv::colors::parse (nullptr).has_value ());
}

TEST (ColorTable, NearestColourSearch)
{
  // Cells 1 and 3 are the same red, so a search that let a later equal distance win would answer 3
  // instead of 1.
  const Rgb cells[] = {{0, 0, 0}, {0xFFFF, 0, 0}, {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0, 0}};
  struct Case {
    const char *what;
    Rgb wanted;
    int index;
  };
  // The distance is the sum of the three channel differences. {0xF000, 0x0100, 0x0100} is 4095 +
  // 256 + 256 = 4607 from red, far nearer than black or white.
  const Case cases[] = {
    {"an equal cell", {0xFFFF, 0xFFFF, 0xFFFF}, 2},
    {"the first of two equal cells", {0xFFFF, 0, 0}, 1},
    {"the nearest one", {0xF000, 0x0100, 0x0100}, 1},
    {"an equal cell after a nearer-looking one", {0, 0, 0}, 0},
    {"a tie goes to the first", {0xFFFF, 0x1000, 0}, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.what);
    EXPECT_EQ (kv::colors::nearest (cells, 4, c.wanted), c.index);
  }
  // The limit is strict: a sum of 114000 is too far.
  const Rgb black[] = {{0, 0, 0}};
  EXPECT_EQ (kv::colors::nearest (black, 1, {38000, 38000, 38000}), -1);
  // 37999 + 38000 + 38000 is 113999, one below the limit, so black is still accepted.
  EXPECT_EQ (kv::colors::nearest (black, 1, {37999, 38000, 38000}), 0);
  EXPECT_EQ (kv::colors::nearest (black, 1, {0xFFFF, 0xFFFF, 0xFFFF}), -1);
  EXPECT_EQ (kv::colors::nearest (nullptr, 0, {0, 0, 0}), -1);
}

} // namespace
