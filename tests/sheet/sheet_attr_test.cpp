// Cell attributes: the lookup rules on their own, and through the sheet's setters.
#include <korvane/gtksheet.h>

#include "kvtest.h"
#include "sheet/sheetprivate.h"

#include <gtest/gtest.h>

namespace {

// Owns a sheet that is never placed in a window, which is enough for reading and setting
// attributes.
struct Sheet {
  GtkSheet *s;
  // A new widget has a floating reference; sinking it makes the fixture the owner.
  Sheet (guint rows, guint columns)
      : s (GTK_SHEET (g_object_ref_sink (gtk_sheet_new (rows, columns, nullptr))))
  {
  }
  ~Sheet ()
  {
    // Destroying makes the widget drop what it holds, while the fixture's own reference keeps the
    // memory valid until the unref.
    gtk_widget_destroy (GTK_WIDGET (s));
    g_object_unref (s);
  }
  // Returns the looked-up record, which starts zeroed, so a refused lookup yields zeros. The
  // sheet's return value, whether the cell has a record of its own, goes to own if that is given.
  GtkSheetAttributes at (gint row, gint column, gboolean *own = nullptr) const
  {
    GtkSheetAttributes a = {};
    gboolean r = gtk_sheet_get_attributes (s, row, column, &a);
    if (own)
      *own = r;
    return a;
  }
};

using kvtest::color;

TEST (SheetAttrRules, LookupTable)
{
  kv::AttrDefaults d = {nullptr, color ("black"), color ("white")};
  GtkSheetAttributes own;
  kv::attr_defaults (d, GTK_JUSTIFY_CENTER, &own);
  // Yellow differs from the default white, so the background shows which record the lookup copied,
  // whatever happens to the justification.
  own.background = color ("yellow");
  // GTK_JUSTIFY_FILL on a column stands for no column justification. The cell's own record says
  // center: with a FILL column the result is center, with a LEFT column it is left.
  struct {
    bool has_own;
    GtkJustification column;
    GtkJustification expect;
    bool expect_own;
    const char *why;
  } cases[] = {
      {false, GTK_JUSTIFY_FILL, GTK_JUSTIFY_FILL, false, "defaults, no column justification"},
      {false, GTK_JUSTIFY_RIGHT, GTK_JUSTIFY_RIGHT, false, "defaults take the column's"},
      {true, GTK_JUSTIFY_FILL, GTK_JUSTIFY_CENTER, true, "own record, column says none"},
      {true, GTK_JUSTIFY_LEFT, GTK_JUSTIFY_LEFT, true, "column overrides the cell"},
  };
  for (const auto &c : cases) {
    GtkSheetAttributes out;
    // The result tells only whether the cell has its own record. In the second case it is false
    // although the justification comes from the column.
    bool r = kv::attr_lookup (c.has_own ? &own : nullptr, c.column, d, &out);
    EXPECT_EQ (r, c.expect_own) << c.why;
    EXPECT_EQ (out.justification, c.expect) << c.why;
    EXPECT_EQ (out.background.pixel, (c.has_own ? own.background : d.white).pixel) << c.why;
  }
  // What a setter edits never carries a column's justification.
  GtkSheetAttributes edit;
  // With no record of its own, a cell's edit starts from the defaults, and here no column value is
  // passed in at all.
  kv::attr_own (nullptr, d, &edit);
  EXPECT_EQ (edit.justification, GTK_JUSTIFY_FILL);
  EXPECT_EQ (edit.border.width, 0);
  EXPECT_EQ (edit.border.cap_style, GDK_CAP_NOT_LAST);
  EXPECT_EQ (edit.border.join_style, GDK_JOIN_MITER);
  EXPECT_TRUE (edit.is_editable);
  EXPECT_TRUE (edit.is_visible);
}

TEST (SheetAttributes, FreshCellHasDefaults)
{
  Sheet w (5, 5);
  // Starts as TRUE so that the FALSE checked below must have been written by the lookup.
  gboolean own = TRUE;
  GtkSheetAttributes a = w.at (2, 2, &own);
  EXPECT_FALSE (own);
  EXPECT_EQ (a.justification, GTK_JUSTIFY_FILL);
  EXPECT_EQ (a.font, gtk_style_get_font (GTK_WIDGET (w.s)->style));
  EXPECT_EQ (a.foreground.pixel, color ("black").pixel);
  EXPECT_EQ (a.background.pixel, color ("white").pixel);
  EXPECT_EQ (a.border.mask, 0);
  EXPECT_EQ (a.border.width, 0);
  EXPECT_TRUE (a.is_editable);
  EXPECT_TRUE (a.is_visible);
  // Far outside the allocated grid too; negative indices leave the record alone.
  EXPECT_FALSE (gtk_sheet_get_attributes (w.s, 4, 4, &a));
  // The center value is a marker: a lookup that wrote to the record would replace it with the
  // default FILL.
  a.justification = GTK_JUSTIFY_CENTER;
  EXPECT_FALSE (gtk_sheet_get_attributes (w.s, -1, 0, &a));
  EXPECT_EQ (a.justification, GTK_JUSTIFY_CENTER);
}

TEST (SheetAttributes, ColumnJustificationOverridesAndRestores)
{
  Sheet w (5, 5);
  // The fields are first row, first column, last row, last column, so this is the single cell at
  // row 2, column 2.
  GtkSheetRange b3 = {2, 2, 2, 2};
  gtk_sheet_range_set_justification (w.s, &b3, GTK_JUSTIFY_CENTER);
  gtk_sheet_column_set_justification (w.s, 2, GTK_JUSTIFY_RIGHT);
  for (gint r = 0; r < 5; ++r)
    EXPECT_EQ (w.at (r, 2).justification, GTK_JUSTIFY_RIGHT) << r;
  // Setters and text stores while the column says "right" keep the cell's own.
  GdkColor yellow = color ("yellow");
  // A setter that started from the looked-up attributes would store the column's RIGHT as the
  // cell's own. Nothing would show while the column says RIGHT; clearing the column below exposes
  // it. Cell (2, 2) must then return to center, and cells (3, 2) and (1, 2), which only received
  // text or a colour, to FILL.
  gtk_sheet_range_set_background (w.s, &b3, &yellow);
  gtk_sheet_set_cell_text (w.s, 2, 2, "centred");
  gtk_sheet_set_cell_text (w.s, 3, 2, "none of its own");
  GtkSheetRange c2 = {1, 2, 1, 2};
  gtk_sheet_range_set_foreground (w.s, &c2, &yellow);
  gtk_sheet_column_set_justification (w.s, 2, GTK_JUSTIFY_FILL);
  EXPECT_EQ (w.at (2, 2).justification, GTK_JUSTIFY_CENTER);
  EXPECT_EQ (w.at (3, 2).justification, GTK_JUSTIFY_FILL);
  EXPECT_EQ (w.at (1, 2).justification, GTK_JUSTIFY_FILL);
  EXPECT_EQ (w.at (2, 2).background.pixel, yellow.pixel);
  // An explicit justification equal to the column's is still the cell's own.
  gtk_sheet_column_set_justification (w.s, 4, GTK_JUSTIFY_RIGHT);
  gtk_sheet_set_cell (w.s, 0, 4, GTK_JUSTIFY_RIGHT, "r");
  gtk_sheet_column_set_justification (w.s, 4, GTK_JUSTIFY_FILL);
  EXPECT_EQ (w.at (0, 4).justification, GTK_JUSTIFY_RIGHT);
  // Out-of-range columns are ignored.
  gtk_sheet_column_set_justification (w.s, 5, GTK_JUSTIFY_RIGHT);
  // Neither call has an expectation of its own; they only have to return without harm to the
  // sheet.
  gtk_sheet_column_set_justification (w.s, -1, GTK_JUSTIFY_RIGHT);
}

TEST (SheetAttributes, RangeSettersTable)
{
  Sheet w (4, 4);
  GdkColor red = color ("red"), blue = color ("blue");
  // Covers rows 1 to 2 and columns 1 to 2, 4 of the 16 cells. The loop below reads all 16, so a
  // setter that spills into a neighbour is caught as well as one that misses a cell.
  GtkSheetRange r = {1, 1, 2, 2};
  gtk_sheet_range_set_background (w.s, &r, &red);
  gtk_sheet_range_set_foreground (w.s, &r, &blue);
  gtk_sheet_range_set_editable (w.s, &r, FALSE);
  gtk_sheet_range_set_visible (w.s, &r, FALSE);
  // The border width is 0 on purpose: the mask and the line style must be stored all the same.
  gtk_sheet_range_set_border (w.s, &r, 15, 0, GDK_LINE_ON_OFF_DASH);
  gtk_sheet_range_set_border_color (w.s, &r, &blue);
  gtk_sheet_range_set_border_color (w.s, &r, nullptr); // no colour: no change
  for (gint i = 0; i < 4; ++i)
    for (gint j = 0; j < 4; ++j) {
      gboolean own;
      GtkSheetAttributes a = w.at (i, j, &own);
      bool in = i >= 1 && i <= 2 && j >= 1 && j <= 2;
      EXPECT_EQ (bool (own), in) << i << "," << j;
      EXPECT_EQ (a.background.pixel, in ? red.pixel : color ("white").pixel);
      EXPECT_EQ (a.foreground.pixel, in ? blue.pixel : color ("black").pixel);
      EXPECT_EQ (bool (a.is_editable), !in);
      EXPECT_EQ (bool (a.is_visible), !in);
      EXPECT_EQ (a.border.mask, in ? 15 : 0);
      EXPECT_EQ (a.border.width, 0);
      EXPECT_EQ (a.border.line_style, in ? GDK_LINE_ON_OFF_DASH : GDK_LINE_SOLID);
      EXPECT_EQ (a.border.color.pixel, in ? blue.pixel : color ("black").pixel);
    }
  // Null colours mean white and black; a null range means the selected range.
  gtk_sheet_range_set_background (w.s, &r, nullptr);
  EXPECT_EQ (w.at (1, 1).background.pixel, color ("white").pixel);
  // The selection is written straight to the field, so the test needs no shown sheet or mouse
  // events.
  w.s->selected_range = {3, 3, 3, 3};
  gtk_sheet_range_set_justification (w.s, nullptr, GTK_JUSTIFY_RIGHT);
  EXPECT_EQ (w.at (3, 3).justification, GTK_JUSTIFY_RIGHT);
}

TEST (SheetAttributes, RangesPartlyOutsideChangeOnlyCellsInside)
{
  Sheet w (3, 3);
  GtkSheetRange cases[] = {
      {1, 1, 10, 10},    // past the end
      {-5, -5, 0, 0},    // before the start
      {2, 2, -3, -3},    // reversed and partly negative
      {50, 50, 60, 60},  // wholly outside: nothing
  };
  // Valid indices are 0 to 2. The first range is cut to rows and columns 1 to 2, the second to the
  // single cell (0, 0), and the third, put in order and cut, covers the whole sheet. Only the
  // third reaches cells such as (0, 1).
  for (const auto &r : cases)
    gtk_sheet_range_set_justification (w.s, &r, GTK_JUSTIFY_CENTER);
  // Setting attributes past the edge must neither enlarge the sheet nor allocate cells beyond it.
  // The allocated bounds may be smaller than the sheet, hence the looser comparison.
  EXPECT_EQ (w.s->last_row, 2);
  EXPECT_EQ (w.s->last_column, 2);
  EXPECT_LE (w.s->last_alloc_row, 2);
  EXPECT_LE (w.s->last_alloc_column, 2);
  for (gint i = 0; i < 3; ++i)
    for (gint j = 0; j < 3; ++j)
      EXPECT_EQ (w.at (i, j).justification, GTK_JUSTIFY_CENTER) << i << "," << j;
}

// The caller owns the returned reference. A fatal ASSERT can't be used in a function that returns
// a value, so callers must check for null themselves.
GdkFont *
load_font (const char *name)
{
  GdkFont *f = gdk_font_load (name);
  EXPECT_NE (f, nullptr) << name;
  return f;
}

TEST (SheetAttributes, FontsAreHeldAndOnlyRaiseRows)
{
  Sheet w (6, 3);
  // Taken before any font is set, as the height that rows outside the range must keep.
  gint normal = w.s->rows[0].height;
  GdkFont *big = load_font ("-adobe-helvetica-bold-r-normal--24-*-*-*-*-*-iso8859-1");
  ASSERT_NE (big, nullptr);
  // The height a row needs for a font: an ascent of 23 and a descent of 5 would give 23 + 10 + 8 =
  // 41. The assertion after it makes sure this font really forces the rows to grow.
  gint need = big->ascent + 2 * big->descent + 8;
  ASSERT_GT (need, normal);
  GtkSheetRange rows = {1, 0, 3, 2};
  gtk_sheet_range_set_font (w.s, &rows, big);
  // The sheet keeps the font alive after the application lets go of it.
  gdk_font_unref (big);
  GtkSheetAttributes a = w.at (2, 1);
  ASSERT_EQ (a.font, big);
  // Reading the font after the test has dropped its reference is what brings out a missing
  // reference in the sheet.
  EXPECT_EQ (a.font->ascent + 2 * a.font->descent + 8, need);
  EXPECT_GT (gdk_string_width (a.font, "W"), 0);
  for (gint r = 0; r < 6; ++r)
    EXPECT_EQ (w.s->rows[r].height, r >= 1 && r <= 3 ? need : normal) << r;
  // Positions follow, computed once at the thaw.
  for (gint r = 1; r < 6; ++r)
    EXPECT_EQ (w.s->rows[r].top_y, w.s->rows[r - 1].top_y + w.s->rows[r - 1].height) << r;
  // A smaller font leaves the rows alone; replacing the font drops the old reference.
  GdkFont *small = load_font ("-misc-fixed-medium-r-normal--8-*-*-*-*-*-iso8859-1");
  ASSERT_NE (small, nullptr);
  gtk_sheet_range_set_font (w.s, &rows, small);
  gdk_font_unref (small);
  // Row heights only grow on a font change, so the height for the big font remains although no
  // cell in the row uses it now.
  EXPECT_EQ (w.s->rows[2].height, need);
  EXPECT_EQ (w.at (2, 1).font, small);
  // Deleting the cells releases the fonts (the sanitizer build sees a leak or a misuse).
  gtk_sheet_range_delete (w.s, nullptr);
}

TEST (SheetAttributes, SettersShareRecordsAndReplaceThem)
{
  Sheet w (50, 4);
  for (gint r = 0; r < 50; ++r)
    for (gint c = 0; c < 4; ++c)
      gtk_sheet_set_cell (w.s, r, c, GTK_JUSTIFY_LEFT, "x");
  GtkSheetAttributes *left = w.s->cells[0][0]->attributes;
  ASSERT_NE (left, nullptr);
  for (gint r = 0; r < 50; ++r)
    for (gint c = 0; c < 4; ++c)
      ASSERT_EQ (w.s->cells[r][c]->attributes, left) << r << "," << c;

  // A whole column, then one cell of it: the column shares one new record, the cell one
  // more, and nothing that was shared before changes under the other cells.
  GdkColor yellow = color ("yellow"), red = color ("red");
  GtkSheetRange column = {0, 1, 49, 1}, cell = {7, 1, 7, 1};
  gtk_sheet_range_set_background (w.s, &column, &yellow);
  gtk_sheet_range_set_foreground (w.s, &cell, &red);
  GtkSheetAttributes *yellow_left = w.s->cells[0][1]->attributes;
  EXPECT_NE (yellow_left, left);
  EXPECT_EQ (w.s->cells[49][1]->attributes, yellow_left);
  EXPECT_NE (w.s->cells[7][1]->attributes, yellow_left);
  EXPECT_EQ (w.s->cells[0][0]->attributes, left);
  EXPECT_EQ (left->background.red, color ("white").red);
  EXPECT_EQ (left->background.blue, color ("white").blue);
  EXPECT_EQ (yellow_left->foreground.red, 0);
  EXPECT_EQ (sheet_store (w.s).attribute_records ().size (), 3u);
  // Every cell reads what was set for it.
  for (gint r = 0; r < 50; ++r) {
    GtkSheetAttributes a = w.at (r, 1);
    EXPECT_EQ (a.justification, GTK_JUSTIFY_LEFT);
    EXPECT_EQ (a.background.pixel, yellow.pixel) << r;
    EXPECT_EQ (a.foreground.pixel, r == 7 ? red.pixel : color ("black").pixel) << r;
    EXPECT_EQ (w.at (r, 2).background.pixel, color ("white").pixel) << r;
  }
  // Back to the values of the others: back to their record.
  GdkColor black = color ("black");
  gtk_sheet_range_set_foreground (w.s, &cell, &black);
  EXPECT_EQ (w.s->cells[7][1]->attributes, yellow_left);
  EXPECT_EQ (sheet_store (w.s).attribute_records ().size (), 2u);
}

// Zero-initialised like any file-scope object, these give the calls below a range and a colour
// that are not null.
GdkColor bad_color;
GtkSheetRange bad_range;

TEST (SheetAttributes, BadArguments)
{
  kvtest::check_bad_calls ({
      KV_BAD (gtk_sheet_range_set_background, GtkSheet, &bad_range, &bad_color),
      KV_BAD (gtk_sheet_range_set_foreground, GtkSheet, &bad_range, &bad_color),
      KV_BAD (gtk_sheet_range_set_justification, GtkSheet, &bad_range, GTK_JUSTIFY_LEFT),
      KV_BAD (gtk_sheet_range_set_editable, GtkSheet, &bad_range, TRUE),
      KV_BAD (gtk_sheet_range_set_visible, GtkSheet, &bad_range, TRUE),
      KV_BAD (gtk_sheet_range_set_border, GtkSheet, &bad_range, 15, 1, GDK_LINE_SOLID),
      KV_BAD (gtk_sheet_range_set_border_color, GtkSheet, &bad_range, &bad_color),
      KV_BAD (gtk_sheet_range_set_font, GtkSheet, &bad_range, nullptr),
      KV_BAD (gtk_sheet_column_set_justification, GtkSheet, 0, GTK_JUSTIFY_LEFT),
      KV_BAD (gtk_sheet_change_entry, GtkSheet, GTK_TYPE_ENTRY),
      KV_BAD (gtk_sheet_set_active_cell, GtkSheet, 0, 0),
      KV_BAD (gtk_sheet_get_active_cell, GtkSheet, nullptr, nullptr),
  });
}

} // namespace
