// Icon-list geometry and label shortening, without a display.
#include "widgets/iconlayout.h"

#include <gtest/gtest.h>

#include <string>

namespace il = kv::iconlayout;

namespace {

il::Params
params (il::Mode mode)
{
  il::Params p;
  p.mode = mode;
  p.icon_width = 20;
  p.text_space = 60;
  p.row_spacing = 4;
  p.col_spacing = 10;
  p.icon_border = 2;
  return p;
}

TEST (IconLayout, IconSizeByMode)
{
  // A 16 x 16 picture, icon_width 20, border 2, labels 18 high and 60 wide.
  struct Case {
    il::Mode mode;
    il::Size expect;
  } cases[] = {
      {il::IconOnly, {24, 20}},
      {il::LabelRight, {84, 20}},
      {il::LabelBelow, {60, 38}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.mode);
    il::Size s = il::icon_size (params (c.mode), {16, 16}, 18);
    EXPECT_EQ (s.w, c.expect.w);
    EXPECT_EQ (s.h, c.expect.h);
  }
  // A picture wider than icon_width widens the box.
  EXPECT_EQ (il::icon_size (params (il::IconOnly), {40, 10}, 18).w, 44);
}

TEST (IconLayout, PlacesPictureAndLabel)
{
  // Mode 1: picture box 20 x 20 at (10, 4); the label right of it, centred vertically.
  il::Placement right = il::place (params (il::LabelRight), {10, 4}, {16, 16}, 18);
  EXPECT_EQ (right.picture.x, 10 + 20 / 2 - 16 / 2);
  EXPECT_EQ (right.picture.y, 6);
  EXPECT_EQ (right.label.x, 10 + 20 + 2);
  EXPECT_EQ (right.label.y, 4 + 20 / 2 - 18 / 2);
  EXPECT_EQ (right.label.w, 60);
  EXPECT_EQ (right.label.h, 18);
  // Mode 2: the box is the icon's full width (60); label centred under it.
  il::Placement below = il::place (params (il::LabelBelow), {10, 4}, {16, 16}, 18);
  EXPECT_EQ (below.picture.x, 10 + 60 / 2 - 16 / 2);
  EXPECT_EQ (below.label.x, 10 + 60 / 2 - 60 / 2);
  EXPECT_EQ (below.label.y, 4 + 20 + 2);
  // Mode 0: no label.
  il::Placement none = il::place (params (il::IconOnly), {10, 4}, {16, 16}, 18);
  EXPECT_EQ (none.label.w, 0);
  EXPECT_EQ (none.label.h, 0);
  EXPECT_TRUE (below.icon.contains (10, 4));
  EXPECT_TRUE (below.icon.contains (70, 42)); // bounds inclusive
  EXPECT_FALSE (below.icon.contains (71, 42));
}

TEST (IconLayout, RowsWrapAtTheWidthColumnsAtTheHeight)
{
  auto size = [] (size_t) { return il::Size{60, 38}; };
  // Rows: 10 + 60 + 10 = 80 per icon; in 250 pixels: x 10, 80, 150, then a new row.
  std::vector<il::Point> rows = il::layout (params (il::LabelBelow), 250, 500, 5, size);
  ASSERT_EQ (rows.size (), 5u);
  EXPECT_EQ (rows[0].x, 10);
  EXPECT_EQ (rows[1].x, 80);
  EXPECT_EQ (rows[2].x, 150);
  EXPECT_EQ (rows[3].x, 10);
  EXPECT_EQ (rows[3].y, 4 + 38 + 4);
  EXPECT_EQ (rows[4].x, 80);
  // Columns: 38 + 4 per icon; in 100 pixels two fit (4, 46), the next column starts.
  std::vector<il::Point> cols = il::layout (params (il::LabelRight), 500, 100, 3, size);
  EXPECT_EQ (cols[0].y, 4);
  EXPECT_EQ (cols[1].y, 46);
  EXPECT_EQ (cols[2].x, 10 + 60 + 10);
  EXPECT_EQ (cols[2].y, 4);
}

TEST (IconLayout, NextPositionFollowsTheLastIcon)
{
  il::Params p = params (il::LabelBelow);
  il::Point a = il::next_position (p, 200, 200, {10, 4}, {60, 38});
  EXPECT_EQ (a.x, 80);
  EXPECT_EQ (a.y, 4);
  il::Point b = il::next_position (p, 200, 200, {150, 4}, {60, 38});
  EXPECT_EQ (b.x, 10);
  EXPECT_EQ (b.y, 46);
  il::Point c = il::next_position (params (il::LabelRight), 200, 40, {10, 4}, {84, 38});
  EXPECT_EQ (c.x, 104);
  EXPECT_EQ (c.y, 4);
}

TEST (IconLayout, HugeSettingsSaturate)
{
  EXPECT_EQ (il::clamp_pixels (-5), 0);
  EXPECT_EQ (il::clamp_pixels (1LL << 40), 32767);
  il::Params p = params (il::LabelRight);
  p.col_spacing = p.row_spacing = p.text_space = p.icon_border = 32767;
  auto size = [&] (size_t) { return il::icon_size (p, {32767, 32767}, 32767); };
  std::vector<il::Point> at = il::layout (p, 100, 100, 100000, size);
  for (size_t i = 1; i < at.size (); ++i)
    ASSERT_GE (at[i].x, at[i - 1].x);
}

// Fixed-width characters: every prefix of n characters is n * 7 wide; 'X' is 8 wide.
size_t
kept (const std::string &label, int text_space)
{
  return il::shortened_length (label.size (), text_space, 8, [] (size_t n) { return int (n) * 7; });
}

TEST (IconLayout, LabelShortening)
{
  struct Case {
    const char *label;
    int text_space;
    size_t keep;
  } cases[] = {
      {"abcdefghijklmnop", 60, 5},  // taking i: (i+1)*7 + 24 <= 60 while i <= 4
      {"abcdefghijklmnop", 1000, 16},
      {"ab", 1, 2},                 // two characters are never shortened
      {"abc", 1, 0},                // three need room for the first and "..."
      {"abcdef", 52, 6},            // i=3: 28+24=52 fits; the last two are taken unmeasured
      {"abcdef", 51, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.label);
    EXPECT_EQ (kept (c.label, c.text_space), c.keep);
  }
}

} // namespace
