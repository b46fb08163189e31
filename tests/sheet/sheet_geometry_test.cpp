// GtkSheet geometry on a realized sheet in a window: pixels, strips, adjustments, scrolling.
#include <korvane/gtksheet.h>

#include "kvtest.h"
#include "sheet/sheetprivate.h"

#include <gtest/gtest.h>

namespace {

// Holds a sheet inside its own toplevel with two adjustments, so a test can read the layout fields
// directly. The window owns the sheet: the destructor destroys the window and the sheet goes with
// it, so s must not be used once a Shown has ended.
struct Shown {
  GtkWidget *window;
  GtkSheet *s;
  GtkAdjustment *h, *v;
  Shown (guint rows, guint columns, int width = 400, int height = 300)
  {
    window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size (GTK_WINDOW (window), width, height);
    // The sheet's windows cover all they get: keep a rim of the toplevel to be exposed.
    gtk_container_set_border_width (GTK_CONTAINER (window), 1);
    s = GTK_SHEET (gtk_sheet_new (rows, columns, nullptr));
    h = GTK_ADJUSTMENT (gtk_adjustment_new (0, 0, 1, 1, 1, 1));
    v = GTK_ADJUSTMENT (gtk_adjustment_new (0, 0, 1, 1, 1, 1));
    gtk_sheet_set_hadjustment (s, h);
    gtk_sheet_set_vadjustment (s, v);
    gtk_container_add (GTK_CONTAINER (window), GTK_WIDGET (s));
    kvtest::show_and_wait (window);
  }
  ~Shown () { gtk_widget_destroy (window); }
  gint rh () const { return s->rows[0].height; }
  gint th () const { return s->column_title_area.height; }
  // Scrolls through the adjustment, as a scrollbar does. The sheet may correct the value, so read
  // v->value afterwards instead of assuming it is still the one set.
  void scroll (double value)
  {
    gtk_adjustment_set_value (v, value);
    kvtest::flush ();
  }
};

TEST (SheetGeometry, PixelInfoTable)
{
  Shown w (20, 10);
  GtkSheet *s = w.s;
  // A hidden column takes no width, so columns 1 and 2 start at the same x. Hidden row 4 likewise
  // shares its top with row 5, and a point exactly on that border counts for the nearest visible
  // row above, row 3.
  gtk_sheet_column_set_visibility (s, 1, FALSE);
  gtk_sheet_row_set_visibility (s, 4, FALSE);
  EXPECT_EQ (s->columns[2].left_x, s->columns[1].left_x);
  gint x3 = s->columns[3].left_x; // window x of column 3's left border (no scroll)
  gint y5 = s->rows[5].top_y;
  struct {
    gint x, y, row, column;
    const char *why;
  } cases[] = {
      {x3, y5, 4 - 1, 2, "borders belong to the upper row and the left column"},
      {x3 + 1, y5 + 1, 5, 3, "one pixel inside"},
      {s->columns[1].left_x + 5, s->rows[4].top_y + 3, 5, 2, "hidden row and column are skipped"},
      {-50, -50, 0, 0, "before the first"},
      {5, 5, 0, 0, "over the title strips"},
      {100000, 100000, 19, 9, "after the last"},
  };
  for (const auto &c : cases) {
    // No case expects -7, so a call that returned TRUE without filling in the results would be
    // caught.
    gint row = -7, column = -7;
    EXPECT_TRUE (gtk_sheet_get_pixel_info (s, c.x, c.y, &row, &column));
    EXPECT_EQ (row, c.row) << c.why;
    EXPECT_EQ (column, c.column) << c.why;
  }
}

TEST (SheetGeometry, AdjustmentsFollowTheSheet)
{
  Shown w (10, 3);
  GtkSheet *s = w.s;
  // The title strip is one row high here, so ten rows and the strip make 11 row heights, and 80
  // spare pixels follow the last row. Across, 80 for the row titles, 3 * 80 for the columns and 80
  // spare make 400.
  EXPECT_DOUBLE_EQ (w.v->upper, 11.0 * w.rh () + 80);
  EXPECT_DOUBLE_EQ (w.v->step_increment, w.rh ());
  EXPECT_DOUBLE_EQ (w.h->step_increment, 80);
  EXPECT_DOUBLE_EQ (w.v->page_size, s->cell_window_height);
  EXPECT_DOUBLE_EQ (w.h->upper, 80 + 3 * 80 + 80);
  EXPECT_EQ (s->cell_window_width, guint (GTK_WIDGET (s)->allocation.width));
  GtkSheetRange range;
  gtk_sheet_get_visible_range (s, &range);
  EXPECT_EQ (range.top_row, 0);
  EXPECT_EQ (range.left_column, 0);
  gint bottom = 0; // the row under the last pixel line, borders to the upper row
  while (w.th () + (bottom + 1) * w.rh () < gint (s->cell_window_height) - 1)
    ++bottom;
  EXPECT_EQ (range.bottom_row, std::min (bottom, 9));
  EXPECT_EQ (range.right_column, 2);
}

TEST (SheetGeometry, ScrollSnapsToWholeRows)
{
  Shown w (200, 3);
  GtkSheet *s = w.s;
  gint rh = w.rh ();
  // Row 4 is 10 pixels taller than the others, so row 5 starts at 5 * rh + 10. An offset worked
  // out as row number times rh would miss that.
  gtk_sheet_set_row_height (s, 4, guint (rh + 10));
  kvtest::flush ();
  struct {
    double value;
    double snapped;
    double step;
    const char *why;
  } cases[] = {
      {5.0 * rh + 10 + 3, 5.0 * rh + 10, double (rh), "inside row 5: back to its top"},
      {4.0 * rh + 1, 4.0 * rh, double (rh), "inside the taller row 4"},
      {0.5 * rh, 0, double (rh), "inside row 0"},
  };
  for (const auto &c : cases) {
    // Set by hand so that no case starts from the value the previous one left behind.
    s->last_vvalue = -1;
    w.scroll (c.value);
    EXPECT_DOUBLE_EQ (w.v->value, c.snapped) << c.why;
    EXPECT_DOUBLE_EQ (w.v->step_increment, c.step) << c.why;
    EXPECT_EQ (s->y_offset, -gint (c.snapped)) << c.why;
  }
  // One arrow step within a row taller than the step advances a whole row.
  gtk_sheet_set_row_height (s, 1, guint (3 * rh));
  s->last_vvalue = -1;
  // Row 1 now spans rh to 4 * rh. The first scroll puts it at the top; the second asks for 2 * rh,
  // which is still inside it. Snapping back to rh would leave the arrow stuck there, so the value
  // must go on to row 2's top at 4 * rh.
  w.scroll (rh);
  EXPECT_DOUBLE_EQ (w.v->step_increment, rh);
  w.scroll (2 * rh);
  EXPECT_DOUBLE_EQ (w.v->value, 4.0 * rh);
  EXPECT_EQ (s->visible_range.top_row, 2);
}

TEST (SheetGeometry, MovetoPlacesTheCellAtTheFraction)
{
  Shown w (1000, 30);
  GtkSheet *s = w.s;
  gtk_sheet_set_column_titles_height (s, guint (w.th () + 13)); // titles unlike any row
  gtk_sheet_set_row_height (s, 500, guint (w.rh () * 2));
  kvtest::flush ();
  gint area_h = gint (s->cell_window_height) - s->column_title_area.height;
  GdkRectangle cell;
  for (gfloat align : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE (align);
    gtk_sheet_moveto (s, 500, 20, align, align);
    kvtest::flush ();
    ASSERT_TRUE (gtk_sheet_get_cell_area (s, 500, 20, &cell));
    // The fraction applies to the room left beside the cell: with 260 pixels of cells and a 40
    // pixel row, 0, 0.5 and 1 ask for y 0, 110 and 220. Scrolling stops at whole rows, hence the
    // tolerance of half a row.
    double want = align * (area_h - cell.height);
    EXPECT_GE (cell.y, 0);
    EXPECT_LE (cell.y + cell.height, area_h);
    EXPECT_LE (std::abs (cell.y - want), w.rh () / 2.0 + 1) << "as near as whole rows allow";
    if (align == 0.0f) {
      EXPECT_EQ (cell.y, 0);
    }
    if (align == 1.0f) {
      EXPECT_GT (cell.y + cell.height + w.rh (), area_h) << "one more row above would not fit";
    }
  }
  gint before = s->y_offset;
  // A negative fraction leaves that direction alone, even though row 10 is far above the rows now
  // in view.
  gtk_sheet_moveto (s, 10, 10, -1, -1);
  kvtest::flush ();
  EXPECT_EQ (s->y_offset, before);
}

TEST (SheetGeometry, MovetoNeedsBothAdjustments)
{
  // This sheet has no window to own it, so the test holds a reference of its own; it keeps s valid
  // through the destroy until the final unref.
  GtkSheet *s = GTK_SHEET (g_object_ref_sink (gtk_sheet_new (5, 5, nullptr)));
  gtk_sheet_set_hadjustment (s, GTK_ADJUSTMENT (gtk_adjustment_new (0, 0, 1, 1, 1, 1)));
  {
    kvtest::LogCapture log;
    gtk_sheet_moveto (s, 2, 2, 0.5f, 0.5f);
    EXPECT_EQ (log.criticals (), 1);
    EXPECT_TRUE (log.contains ("sheet->vadjustment != NULL"));
  }
  EXPECT_EQ (s->y_offset, 0);
  gtk_widget_destroy (GTK_WIDGET (s));
  g_object_unref (s);
}

TEST (SheetGeometry, TallSheetsKeepIntAreas)
{
  Shown w (5000, 2);
  GtkSheet *s = w.s;
  GdkRectangle area;
  ASSERT_TRUE (gtk_sheet_get_cell_area (s, 4000, 1, &area));
  EXPECT_EQ (area.y, 4000 * w.rh ()) << "well past 32767 pixels";
  EXPECT_EQ (area.x, 80);
  gtk_sheet_moveto (s, 4000, 0, 0, 0);
  kvtest::flush ();
  ASSERT_TRUE (gtk_sheet_get_cell_area (s, 4000, 1, &area));
  EXPECT_EQ (area.y, 0);
  EXPECT_EQ (s->visible_range.top_row, 4000);
  // Row -1 and column -1 stand for the title strips, so together they give the size of the corner.
  ASSERT_TRUE (gtk_sheet_get_cell_area (s, -1, -1, &area));
  EXPECT_EQ (area.width, s->row_title_area.width);
  EXPECT_EQ (area.height, s->column_title_area.height);
}

// A frozen sheet re-lays out at the thaw; until then what it shows must still lie in it,
// or the editor's room and the title buttons would read rows and columns that are gone.
TEST (SheetGeometry, DeletesWhileFrozenKeepTheVisibleRangeInside)
{
  Shown w (30, 10);
  // Only columns 0 to 2 and rows 0 to 3 survive the deletes. The visible range has to reach past
  // them beforehand, or the checks below would hold without any clamping.
  ASSERT_GE (w.s->visible_range.right_column, 3);
  ASSERT_GE (w.s->visible_range.bottom_row, 5);
  gtk_sheet_freeze (w.s);
  gtk_sheet_delete_columns (w.s, 2, 7);
  gtk_sheet_delete_rows (w.s, 3, 26);
  EXPECT_LE (w.s->visible_range.right_column, w.s->last_column);
  EXPECT_LE (w.s->visible_range.bottom_row, w.s->last_row);
  EXPECT_TRUE (gtk_sheet_set_active_cell (w.s, 1, 1));
  gtk_sheet_thaw (w.s);
  kvtest::flush ();
  EXPECT_EQ (w.s->visible_range.right_column, w.s->last_column);
  EXPECT_EQ (w.s->visible_range.bottom_row, w.s->last_row);
}

TEST (SheetGeometry, TitleStrips)
{
  Shown w (10, 10);
  GtkSheet *s = w.s;
  EXPECT_TRUE (gtk_widget_get_visible (s->corner_button));
  gtk_sheet_hide_row_titles (s);
  kvtest::flush ();
  EXPECT_EQ (s->columns[0].left_x, 0);
  EXPECT_FALSE (gtk_widget_get_visible (s->corner_button));
  gint row, column;
  gtk_sheet_get_pixel_info (s, 1, 100, &row, &column);
  EXPECT_EQ (column, 0);
  gtk_sheet_show_row_titles (s);
  gtk_sheet_set_row_titles_width (s, 10);
  kvtest::flush ();
  EXPECT_EQ (s->columns[0].left_x, 10);
  EXPECT_EQ (s->visible_range.left_column, 0);
  gtk_sheet_hide_column_titles (s);
  EXPECT_EQ (s->rows[0].top_y, 0);
  // One row height less than with the titles shown: the strip no longer counts towards the
  // scrollable height.
  EXPECT_DOUBLE_EQ (w.v->upper, 10.0 * w.rh () + 80);
  gtk_sheet_show_column_titles (s);
  EXPECT_EQ (s->rows[0].top_y, s->column_title_area.height);
}

TEST (SheetGeometry, MoveQueryScrollsTheCellIntoView)
{
  Shown w (300, 40);
  GtkSheet *s = w.s;
  struct {
    gint row, column;
    bool moves;
  } cases[] = {{100, 20, true}, {100, 20, false}, {0, 0, true}, {299, 39, true}, {299, 39, false}};
  // The cases share one sheet and depend on their order: a repeated cell is already in view from
  // the case before, so the query reports no move.
  for (const auto &c : cases) {
    SCOPED_TRACE (testing::Message () << c.row << "," << c.column);
    EXPECT_EQ (sheet_move_query (s, c.row, c.column), c.moves);
    kvtest::flush ();
    EXPECT_LE (s->visible_range.top_row, c.row);
    EXPECT_LE (c.row, s->visible_range.bottom_row);
    EXPECT_LE (s->visible_range.left_column, c.column);
    EXPECT_LE (c.column, s->visible_range.right_column);
  }
}

} // namespace
