// GtkSheet interaction through real events: keys, clicks, drags on cells and titles,
// moving and resizing the selected block, border resizing, the clip marker.
#include "sheet_fixture.h"

#include <gtest/gtest.h>

namespace {

using sheettest::Recorder;
using sheettest::Shown;

// Drives a GtkSheet through a fixture window and then reads the sheet's public fields: active
// cell, state, ranges, flags, timers and button states. Except in the last two tests, each case
// builds its own shown sheet, so hidden rows, selections and handlers do not carry over. A gesture
// is a press, some moves and a release; flags and drag fields are checked while it lasts, the
// resulting selection or size after it. A recorder keeps emitted signals as text lines, and a few
// tests also read screen pixels. Rows and columns count from zero throughout.
struct Pos {
  gint row, column;
};

// A failure here is reported at these lines and not at the caller's, so the streamed reason is
// what tells which step went wrong. Both checks are non-fatal, so a wrong row does not hide a
// wrong column.
void
expect_active (GtkSheet *s, gint row, gint column, const std::string &why)
{
  EXPECT_EQ (s->active_cell.row, row) << why;
  EXPECT_EQ (s->active_cell.column, column) << why;
}

// Connected to run after the sheet's own key handler. GTK stops the emission as soon as a handler
// returns TRUE, so the flag is set only when the sheet has turned the key down. Returning TRUE
// here ends the emission in turn.
gboolean
declined (GtkWidget *, GdkEventKey *, bool *flag)
{
  *flag = true;
  return TRUE;
}

// Runs each table row as a start cell, an optional hidden row or column, one key, and the cell
// that must be active afterwards. The start cells are empty, which matters for Left and Right:
// with text in the cell those keys belong to the editor.
TEST (SheetKeys, KeyTable)
{
  // The number in a name is the zero-based index that gets hidden. ROW19 is the last row of the
  // 20-row sheet, so End must then stop at 18.
  enum Hide { NONE, ROW3, COL3, ROW1, ROW0, ROW19 };
  struct {
    Pos from;
    guint key;
    Hide hide;
    Pos want;
    const char *why;
  } cases[] = {
      {{2, 2}, GDK_Return, NONE, {3, 2}, "Return goes one row down"},
      {{2, 2}, GDK_KP_Enter, ROW3, {4, 2}, "Enter skips the hidden row"},
      {{2, 2}, GDK_Tab, NONE, {2, 3}, "Tab goes right"},
      {{2, 2}, GDK_Tab, COL3, {2, 4}, "Tab skips the hidden column"},
      {{2, 9}, GDK_Tab, NONE, {2, 9}, "Tab stays at the last column"},
      {{2, 2}, GDK_ISO_Left_Tab, NONE, {2, 1}, "Shift+Tab goes left"},
      {{2, 0}, GDK_ISO_Left_Tab, NONE, {2, 0}, "Shift+Tab stays at column 0"},
      {{2, 2}, GDK_Up, NONE, {1, 2}, "Up"},
      {{2, 2}, GDK_Up, ROW1, {0, 2}, "Up skips the hidden row"},
      {{0, 2}, GDK_Up, NONE, {0, 2}, "nothing above row 0"},
      {{2, 2}, GDK_Down, NONE, {3, 2}, "Down"},
      {{2, 2}, GDK_Down, ROW3, {4, 2}, "Down skips the hidden row"},
      {{2, 2}, GDK_Right, NONE, {2, 3}, "Right with an empty editor"},
      {{2, 2}, GDK_Right, COL3, {2, 4}, "Right skips the hidden column"},
      {{2, 2}, GDK_Left, NONE, {2, 1}, "Left with an empty editor"},
      {{2, 4}, GDK_Left, COL3, {2, 2}, "Left skips the hidden column"},
      {{2, 0}, GDK_Left, NONE, {2, 0}, "nothing left of column 0"},
      {{5, 3}, GDK_Home, NONE, {0, 3}, "Home"},
      {{5, 3}, GDK_Home, ROW0, {1, 3}, "Home skips a hidden row 0"},
      {{5, 3}, GDK_End, NONE, {19, 3}, "End"},
      {{5, 3}, GDK_End, ROW19, {18, 3}, "End skips a hidden last row"},
  };
  for (const auto &c : cases) {
    // The 20 rows and 10 columns fix the edges the table relies on: End reaches row 19, and Tab
    // stays at column 9.
    Shown w (20, 10, 900, 320);
    GtkSheet *s = w.s;
    if (c.hide == ROW3)
      gtk_sheet_row_set_visibility (s, 3, FALSE);
    if (c.hide == ROW1)
      gtk_sheet_row_set_visibility (s, 1, FALSE);
    if (c.hide == ROW0)
      gtk_sheet_row_set_visibility (s, 0, FALSE);
    if (c.hide == ROW19)
      gtk_sheet_row_set_visibility (s, 19, FALSE);
    if (c.hide == COL3)
      gtk_sheet_column_set_visibility (s, 3, FALSE);
    // Hiding a row moves the ones after it: with row 0 gone, row 5 lies higher. Pending work is
    // handled first so that the click is aimed at the new layout.
    kvtest::flush ();
    w.click (c.from.row, c.from.column);
    // Checking the start separately tells a click that missed its cell from a key that moved
    // wrongly.
    expect_active (s, c.from.row, c.from.column, std::string ("start of: ") + c.why);
    w.key (c.key);
    expect_active (s, c.want.row, c.want.column, c.why);
    EXPECT_EQ (s->state, GTK_SHEET_STATE_NORMAL) << c.why;
  }
}

// The counterpart of the key table: here the cell holds text, so Left and Right stay in the editor
// while Down still leaves the cell.
TEST (SheetKeys, ArrowsLeaveTextToTheEditor)
{
  Shown w (10, 6);
  GtkSheet *s = w.s;
  gtk_sheet_set_cell_text (s, 2, 2, "abc");
  w.click (2, 2);
  // Fatal, because the rest of the test means nothing unless the click has loaded the cell's text
  // into the editor.
  ASSERT_STREQ (gtk_entry_get_text (GTK_ENTRY (gtk_sheet_get_entry (s))), "abc");
  w.key (GDK_Right);
  expect_active (s, 2, 2, "with text the editor moves its cursor");
  w.key (GDK_Left);
  expect_active (s, 2, 2, "left alike");
  w.key (GDK_Down);
  expect_active (s, 3, 2, "up and down still move");
  // Leaving the cell must hand its text back unchanged.
  EXPECT_STREQ (gtk_sheet_cell_get_text (s, 2, 2), "abc");
  // At the last column Right keeps the cell active.
  w.click (3, 5);
  // This cell is empty, so the editor has no claim on the key; column 5, the last of six, is what
  // stops the move.
  w.key (GDK_Right);
  expect_active (s, 3, 5, "nothing right of the last column");
}

TEST (SheetKeys, PagesMoveByTheVisibleRows)
{
  Shown w (60, 4);
  GtkSheet *s = w.s;
  w.click (0, 1);
  // Both ends of the visible range are included, hence the added one: rows 0 to 9 showing make a
  // page of 10, and Page Down from row 0 must land on row 10.
  gint page = s->visible_range.bottom_row - s->visible_range.top_row + 1;
  // A tiny page would make a page step look like a single arrow step.
  ASSERT_GT (page, 2);
  w.key (GDK_Page_Down);
  expect_active (s, page, 1, "Page Down");
  w.key (GDK_Page_Up);
  expect_active (s, 0, 1, "Page Up");
  // Moving the active cell out of view scrolls it back in.
  for (int i = 0; i < 3; ++i)
    w.key (GDK_Page_Down);
  // Together these two checks say that the active row lies within the visible range, whatever the
  // page size turned out to be.
  EXPECT_LE (s->visible_range.top_row, s->active_cell.row);
  EXPECT_GE (s->visible_range.bottom_row, s->active_cell.row);
}

// The active cell is the fixed corner of the block and the selection anchor is the corner that
// travels. From 2,2 one Down takes the anchor to 3,2 and two Rights take it to 3,4, giving the
// range 2,2-3,4.
TEST (SheetKeys, ShiftExtendsFromTheActiveCell)
{
  Shown w (20, 10);
  GtkSheet *s = w.s;
  Recorder rec (s);
  w.click (2, 2);
  w.key (GDK_Down, GDK_SHIFT_MASK);
  EXPECT_EQ (s->state, GTK_SHEET_STATE_RANGE);
  EXPECT_EQ (sheettest::range_text (&s->selected_range), "2,2-3,2");
  expect_active (s, 2, 2, "the active cell stays");
  EXPECT_EQ (s->selection_anchor.row, 3);
  w.key (GDK_Right, GDK_SHIFT_MASK);
  w.key (GDK_Right, GDK_SHIFT_MASK);
  EXPECT_EQ (sheettest::range_text (&s->selected_range), "2,2-3,4");
  EXPECT_TRUE (rec.has ("select_range 2,2-3,4")) << rec.all ();
  // Row 3 is the last one in the block, so 3,4 is selected and its neighbour 4,4 is not.
  EXPECT_EQ (gtk_sheet_cell_get_state (s, 3, 4), GTK_STATE_SELECTED);
  EXPECT_EQ (gtk_sheet_cell_get_state (s, 4, 4), GTK_STATE_NORMAL);
  gint page = s->visible_range.bottom_row - s->visible_range.top_row + 1;
  w.key (GDK_Page_Down, GDK_SHIFT_MASK);
  // The travelling corner is capped at the last row, 19. A page of 10 takes it from row 3 to 13; a
  // page of 18 would stop at 19 instead of 21.
  EXPECT_EQ (s->selection_anchor.row, std::min (3 + page, 19)) << "Shift+Page Down";
  w.key (GDK_Page_Up, GDK_SHIFT_MASK);
  // Page Up undoes the step before it: with a page of 10 the corner returns from 13 to 3, its
  // column unchanged.
  EXPECT_EQ (sheettest::range_text (&s->selected_range), "2,2-3,4");
  // A plain arrow ends the selection.
  w.key (GDK_Down);
  EXPECT_EQ (s->state, GTK_SHEET_STATE_NORMAL);
  // The step counts from the active cell in row 2 and not from the far corner in row 3, which
  // would have led to row 4.
  expect_active (s, 3, 2, "Down from the active cell");
  // Single selection mode does not extend.
  gtk_sheet_set_selection_mode (s, GTK_SELECTION_SINGLE);
  w.key (GDK_Down, GDK_SHIFT_MASK);
  EXPECT_NE (s->state, GTK_SHEET_STATE_RANGE);
}

TEST (SheetKeys, ControlAndShiftedCharactersAreNotTaken)
{
  Shown w (10, 5);
  GtkSheet *s = w.s;
  w.click (1, 1);
  bool passed = false;
  // Connecting after the default handler makes this a probe for keys that the sheet leaves to
  // others.
  g_signal_connect_after (s, "key_press_event", G_CALLBACK (declined), &passed);
  w.key (GDK_Down, GDK_CONTROL_MASK);
  EXPECT_TRUE (passed) << "Control keys are declined";
  expect_active (s, 1, 1, "Control+Down does not move");
  // The handler only ever sets the flag, so it has to be cleared before the next key.
  passed = false;
  w.key (GDK_A, GDK_SHIFT_MASK);
  EXPECT_TRUE (passed) << "a shifted letter goes on to the editor";
  EXPECT_EQ (s->state, GTK_SHEET_STATE_NORMAL);
}

// Plays the same drag, B2 to D5, in two selection modes. Browse mode ends with the block 1,1-4,3;
// single mode must go through the same timer and flag life cycle but end with just the active
// cell.
TEST (SheetPointer, DragSelectsABlock)
{
  for (GtkSelectionMode mode : {GTK_SELECTION_BROWSE, GTK_SELECTION_SINGLE}) {
    // The last argument is true in exactly those tests that read pixels back from the screen.
    Shown w (20, 10, 500, 320, true);
    GtkSheet *s = w.s;
    gtk_sheet_set_selection_mode (s, mode);
    Recorder rec (s);
    w.press (w.cx (1), w.cy (1));
    EXPECT_TRUE (s->flags & GTK_SHEET_FLAG_IN_SELECTION);
    // The press alone starts the timer, before any motion; the release has to stop it again.
    EXPECT_NE (s->drag_timer, 0u);
    w.move (w.cx (2), w.cy (3));
    w.move (w.cx (3), w.cy (4));
    kvtest::run_for (60); // the drag timer has its turns with the pointer at D5
    w.release (w.cx (3), w.cy (4));
    kvtest::flush ();
    EXPECT_EQ (s->drag_timer, 0u);
    EXPECT_FALSE (s->flags & GTK_SHEET_FLAG_IN_SELECTION);
    expect_active (s, 1, 1, "B2 stays active");
    if (mode == GTK_SELECTION_SINGLE) {
      EXPECT_EQ (s->state, GTK_SHEET_STATE_NORMAL);
      // In single mode the range is not empty but shrinks to the active cell itself.
      EXPECT_EQ (sheettest::range_text (&s->selected_range), "1,1-1,1");
      continue;
    }
    EXPECT_EQ (s->state, GTK_SHEET_STATE_RANGE);
    EXPECT_EQ (sheettest::range_text (&s->selected_range), "1,1-4,3");
    EXPECT_EQ (s->selection_anchor.row, 4);
    EXPECT_EQ (s->selection_anchor.column, 3);
    EXPECT_TRUE (rec.has ("select_range 1,1-4,3")) << rec.all ();
    // The titles of selected rows and columns look pressed. Column 4 is the first one right of the
    // block, so its button stays up.
    EXPECT_EQ (s->rows[4].button.state, GTK_STATE_ACTIVE);
    EXPECT_EQ (s->columns[3].button.state, GTK_STATE_ACTIVE);
    EXPECT_EQ (s->columns[4].button.state, GTK_STATE_NORMAL);
    // On the screen the block is inverted, except the active cell; the pixmap is not.
    EXPECT_EQ (w.shown (w.cx (2), w.cy (3)), 0x000000u);
    EXPECT_EQ (w.shown (w.cx (1) + 10, w.cy (1)), 0xFFFFFFu);
    EXPECT_EQ (w.shown (w.cx (4), w.cy (3)), 0xFFFFFFu);
    EXPECT_EQ (kvtest::pixel (s->backing_pixmap, w.cx (2), w.cy (3)), 0xFFFFFFu);
    // The clicked cell lies outside the block, so the pixel checked next can turn white only
    // because the old inversion was removed.
    w.click (8, 5);
    EXPECT_EQ (w.shown (w.cx (2), w.cy (3)), 0xFFFFFFu) << "a click ends the block";
  }
}

// Inverting the same pixels twice restores them, so a redraw of one row must not invert again what
// it did not repaint. The test changes a cell in row 3 and watches the frame and the cells in row
// 2.
TEST (SheetSelect, OutlineSurvivesARedrawOfPartOfIt)
{
  Shown w (20, 8, 500, 320, true);
  GtkSheet *s = w.s;
  GtkSheetRange r = {1, 1, 4, 3};
  gtk_sheet_select_range (s, &r);
  gint x = w.left (1) + 1, y = w.cy (2); // on the frame's left side, in row 2
  // Proves that the chosen pixel is on the dark frame before the redraw; otherwise the same check
  // afterwards would show nothing.
  ASSERT_EQ (w.shown (x, y), 0x000000u);
  gtk_sheet_set_cell_text (s, 3, 2, "x"); // redraws row 3 only
  EXPECT_EQ (w.shown (x, y), 0x000000u);
  EXPECT_EQ (w.shown (w.cx (2), w.cy (2)), 0x000000u) << "cells stay inverted";
  // The block ends at column 3, so column 4 must stay white in the same row.
  EXPECT_EQ (w.shown (w.cx (4), w.cy (2)), 0xFFFFFFu);
}

// Two hundred rows leave plenty to scroll. The pointer is moved once and then held, so further
// scrolling has to come from the timer and not from motion events.
TEST (SheetPointer, DragTimerScrollsDownward)
{
  Shown w (200, 4);
  GtkSheet *s = w.s;
  w.press (w.cx (1), w.cy (1));
  // Held below the window: every tick extends the selection and scrolls.
  w.move (w.cx (1), gint (s->cell_window_height) + 30);
  // Taken after the move, so that only rows scrolled during the wait are counted.
  gint before = s->visible_range.top_row;
  kvtest::run_for (300);
  EXPECT_GT (s->visible_range.top_row, before + 3);
  // The selection has to keep up with the scrolling: its lower end must not be left behind above
  // the window.
  EXPECT_GT (s->selected_range.bottom_row, s->visible_range.top_row);
  w.release (w.cx (1), gint (s->cell_window_height) + 30);
  kvtest::flush ();
  EXPECT_EQ (s->drag_timer, 0u);
}

TEST (SheetPointer, TitlesSelectRowsAndColumns)
{
  Shown w (20, 10);
  GtkSheet *s = w.s;
  Recorder rec (s);
  // With true the title calls act on the column titles and take an x; with false they act on the
  // row titles and take a y.
  w.title_press (true, w.cx (2));
  w.title_release (true, w.cx (2));
  kvtest::run_for (40);
  EXPECT_EQ (s->state, GTK_SHEET_STATE_COLUMNS);
  EXPECT_EQ (sheettest::range_text (&s->selected_range), "0,2-19,2");
  EXPECT_TRUE (rec.has ("select_column 2")) << rec.all ();
  EXPECT_TRUE (rec.has ("select_range 0,2-19,2")) << rec.all ();
  EXPECT_EQ (gtk_sheet_cell_get_state (s, 15, 2), GTK_STATE_SELECTED);

  w.title_press (false, w.cy (4));
  w.title_release (false, w.cy (4));
  kvtest::run_for (40);
  EXPECT_EQ (s->state, GTK_SHEET_STATE_ROWS);
  EXPECT_EQ (sheettest::range_text (&s->selected_range), "4,0-4,9");
  EXPECT_TRUE (rec.has ("select_row 4")) << rec.all ();
  // Selecting a row by its title also moves the active cell, to column 0 of that row.
  expect_active (s, 4, 0, "a row selection's active cell");

  // The corner button selects everything; a cell click ends it.
  gtk_button_pressed (GTK_BUTTON (s->corner_button));
  gtk_button_released (GTK_BUTTON (s->corner_button));
  // Selecting everything counts as a block covering 0,0-19,9, not as a row or column selection.
  EXPECT_EQ (s->state, GTK_SHEET_STATE_RANGE);
  EXPECT_EQ (sheettest::range_text (&s->selected_range), "0,0-19,9");
  w.click (3, 3);
  EXPECT_EQ (s->state, GTK_SHEET_STATE_NORMAL);
  expect_active (s, 3, 3, "after the click");
  // Row 4 had been selected by its title and again with the whole sheet. The active cell is now in
  // row 3, so nothing may hold this button down any more.
  EXPECT_EQ (s->rows[4].button.state, GTK_STATE_NORMAL);

  // An insensitive title selects nothing.
  gtk_sheet_column_set_sensitivity (s, 5, FALSE);
  w.title_press (true, w.cx (5));
  w.title_release (true, w.cx (5));
  // The state is still the one left by the click on 3,3, so neither the press nor the release had
  // any effect.
  EXPECT_EQ (s->state, GTK_SHEET_STATE_NORMAL);
}

// Works one block through three drags, each starting where the last one ended: 1,1-2,2 is moved to
// 1,4-2,5, resized to 1,4-4,5, and then pulled towards a place it cannot go.
TEST (SheetPointer, MoveAndResizeTheBlock)
{
  Shown w (20, 10, 900, 400);
  GtkSheet *s = w.s;
  gtk_sheet_set_cell_text (s, 1, 1, "kept");
  GtkSheetRange b2c3 = {1, 1, 2, 2};
  gtk_sheet_select_range (s, &b2c3);
  Recorder rec (s);

  // On the block's left border the cursor is the arrow and a press moves the block.
  gint x = w.left (1), y = w.cy (1);
  // A motion without a button held, to check that the cursor announces the move before the press
  // begins it.
  w.move (x, y, false);
  EXPECT_EQ (gdk_cursor_get_cursor_type (s->current_cursor), GDK_TOP_LEFT_ARROW);
  w.press (x, y);
  EXPECT_TRUE (s->flags & GTK_SHEET_FLAG_IN_RANGE_MOVE);
  // Columns are 80 pixels wide, so three of them carry the block from columns 1-2 to columns 4-5.
  // During the drag only the drag range changes; the selected range follows on release.
  w.move (x + 3 * 80 + 2, y);
  EXPECT_EQ (sheettest::range_text (&s->drag_range), "1,4-2,5");
  w.release (x + 3 * 80 + 2, y);
  kvtest::flush ();
  // The signal carries the old range first and the new one second.
  EXPECT_TRUE (rec.has ("move_range 1,1-2,2 1,4-2,5")) << rec.all ();
  EXPECT_EQ (sheettest::range_text (&s->selected_range), "1,4-2,5");
  // The sheet moves the selection and reports it; carrying the contents along is left to whoever
  // handles the signal.
  EXPECT_STREQ (gtk_sheet_cell_get_text (s, 1, 1), "kept") << "texts stay where they were";
  EXPECT_EQ (gtk_sheet_cell_get_text (s, 1, 4), nullptr);

  // On its bottom-right corner the cursor is the sizing one, and a press resizes.
  rec.lines.clear ();
  x = w.right (5);
  y = w.bottom (2);
  w.move (x, y, false);
  EXPECT_EQ (gdk_cursor_get_cursor_type (s->current_cursor), GDK_SIZING);
  w.press (x, y);
  EXPECT_TRUE (s->flags & GTK_SHEET_FLAG_IN_RANGE_RESIZE);
  // The downward part takes the last row from 2 to 4, while the two pixels sideways must not add a
  // column.
  w.move (x + 2, y + 2 * w.rh ());
  w.release (x + 2, y + 2 * w.rh ());
  kvtest::flush ();
  EXPECT_TRUE (rec.has ("resize_range 1,4-2,5 1,4-4,5")) << rec.all ();
  EXPECT_EQ (sheettest::range_text (&s->selected_range), "1,4-4,5");
  EXPECT_EQ (s->state, GTK_SHEET_STATE_RANGE);

  // A move that would carry the block out of the sheet is ignored for that motion.
  x = w.left (4);
  y = w.cy (2);
  w.move (x, y, false);
  w.press (x, y);
  // The block's top is in row 1 and the pointer goes up by more rows than that, so the top row
  // would become negative. The drag range keeps its last valid value.
  w.move (x, w.cy (0) - 3 * w.rh ());
  EXPECT_EQ (sheettest::range_text (&s->drag_range), "1,4-4,5");
  // Released where it was pressed, so the gesture finishes without a move.
  w.release (x, y);
}

TEST (SheetPointer, ColumnAndRowBordersResize)
{
  Shown w (20, 10, 900, 400);
  GtkSheet *s = w.s;
  Recorder rec (s);
  // Two pixels right of the border between columns 3 and 4 grabs column 3's border.
  gint x = w.right (3) + 2;
  w.title_move (true, x, false);
  EXPECT_EQ (gdk_cursor_get_cursor_type (s->current_cursor), GDK_SB_H_DOUBLE_ARROW);
  w.title_press (true, x);
  EXPECT_TRUE (s->flags & GTK_SHEET_FLAG_IN_COLUMN_RESIZE);
  // The drag cell names the column being resized, which is the one left of the border, even though
  // the pointer is already over column 4.
  EXPECT_EQ (s->drag_cell.column, 3);
  w.title_move (true, x + 30);
  EXPECT_EQ (s->drag_x, x + 30);
  w.title_release (true, x + 30);
  kvtest::flush ();
  EXPECT_FALSE (s->flags & GTK_SHEET_FLAG_IN_COLUMN_RESIZE);
  // The new width runs from the column's left edge to the release point, so the two pixels by
  // which the press missed the border count too: 80 + 2 + 30 = 112.
  EXPECT_EQ (s->columns[3].width, 80 + 30 + 2);
  EXPECT_TRUE (rec.has ("new_column_width 3 112")) << rec.all ();

  // Three pixels right of column 4's left edge also belongs to column 3; dragged far
  // left the column keeps what its title button needs.
  x = w.left (4) + 3;
  w.title_press (true, x);
  EXPECT_EQ (s->drag_cell.column, 3);
  // This is left of column 3's own left edge, so the width taken from the pointer alone would be
  // negative and the lower limit must apply.
  w.title_move (true, w.left (3) - 50);
  w.title_release (true, w.left (3) - 50);
  kvtest::flush ();
  // The limit depends on the theme through the button's border thickness, so it is computed here
  // and not written as a number.
  EXPECT_EQ (s->columns[3].width, 10 + s->corner_button->style->xthickness);

  // Rows alike, by the row titles.
  gint y = w.bottom (2);
  w.title_press (false, y);
  EXPECT_TRUE (s->flags & GTK_SHEET_FLAG_IN_ROW_RESIZE);
  w.title_move (false, y + 15);
  w.title_release (false, y + 15);
  kvtest::flush ();
  // The press was on the border itself, so nothing is added beyond the 15 pixels of the drag.
  EXPECT_EQ (s->rows[2].height, w.rh () + 15);
  EXPECT_TRUE (rec.has ("new_row_height 2 " + std::to_string (s->rows[2].height))) << rec.all ();

  // Fixed sizes offer no resizing.
  s->flags |= GTK_SHEET_FLAG_COLUMN_SIZES_FIXED;
  w.title_press (true, w.right (5));
  EXPECT_FALSE (s->flags & GTK_SHEET_FLAG_IN_COLUMN_RESIZE);
  w.title_release (true, w.right (5));
}

// The shared pointer moved for real, through XTEST, and put back where it was.
struct RealPointer {
  // Members are destroyed in reverse order, so the pointer is put back while the display lock is
  // still held. Declaring the lock after it would let another holder in too early.
  kvtest::DisplayLock lock{"x_pointer"};
  kvtest::PointerHome home;
  GdkDisplay *display = gdk_display_get_default ();
  // To (x, y) of `window`, then the events it caused are handled.
  void move (GdkWindow *window, gint x, gint y)
  {
    gint ox = 0, oy = 0;
    // The pointer is moved in screen coordinates, so the window's origin on the screen has to be
    // added to the position within it.
    gdk_window_get_origin (window, &ox, &oy);
    kvtest::real_move ({ox + x, oy + y});
    kvtest::run_for (30);
  }
};

// Checks the cursor on entering a title strip directly at a border, with the pointer jumping there
// from the cells. Both strips are tried, each also with a press to show that the cursor and the
// resizing agree on where the border is.
TEST (SheetPointer, ResizeCursorWhenThePointerEntersATitleStripOnABorder)
{
  // Skipping returns at once, before the display lock is taken or the pointer touched.
  if (!kvtest::have_xdotool ())
    GTEST_SKIP () << "xdotool is not installed";
  RealPointer pointer;
  for (bool columns : {true, false}) {
    SCOPED_TRACE (columns ? "column titles" : "row titles");
    Shown w (10, 6);
    GtkSheet *s = w.s;
    GdkWindow *sheet_window = GTK_WIDGET (s)->window;
    // Real pointer events go to whichever window is on top, so the sheet has to be raised; the
    // check further down confirms that it worked.
    gdk_window_raise (w.window->window);
    kvtest::flush ();
    // From the middle of a cell, in three steps, straight onto a border in the strip.
    gint from_x = columns ? w.cx (1) : w.cx (2), from_y = columns ? w.cy (2) : w.cy (1);
    gint to_x = columns ? w.right (1) + 1 : s->row_title_area.width / 2;
    gint to_y = columns ? s->column_title_area.height / 2 : w.bottom (1) + 1;
    pointer.move (sheet_window, from_x, from_y);
    ASSERT_TRUE (kvtest::wait_until ([&] {
      return gdk_display_get_window_at_pointer (pointer.display, nullptr, nullptr) == s->cell_window;
    })) << "another window lies over the sheet";
    // Covers one and two thirds of the way, for example 30 and 60 of 90 pixels. The third part is
    // made separately below, because the cursor has to be checked just before the strip is
    // entered.
    for (int step = 1; step <= 2; ++step)
      pointer.move (sheet_window, from_x + (to_x - from_x) * step / 3,
                    from_y + (to_y - from_y) * step / 3);
    EXPECT_EQ (gdk_cursor_get_cursor_type (s->current_cursor), GDK_PLUS) << "still over the cells";
    pointer.move (sheet_window, to_x, to_y);
    GdkCursorType want = columns ? GDK_SB_H_DOUBLE_ARROW : GDK_SB_V_DOUBLE_ARROW;
    // The enter event arrives from the X server in its own time, so the cursor is polled for and
    // not read once.
    EXPECT_TRUE (kvtest::wait_until (
        [&] { return gdk_cursor_get_cursor_type (s->current_cursor) == want; }, 1000))
        << "cursor " << gdk_cursor_get_cursor_type (s->current_cursor);
    // And a press there resizes.
    if (columns)
      w.title_press (true, to_x);
    else
      w.title_press (false, to_y);
    EXPECT_TRUE (s->flags & (columns ? GTK_SHEET_FLAG_IN_COLUMN_RESIZE : GTK_SHEET_FLAG_IN_ROW_RESIZE));
    if (columns)
      w.title_release (true, to_x);
    else
      w.title_release (false, to_y);
    // Out of the strip again, onto the cells.
    pointer.move (sheet_window, from_x, from_y);
    // Leaving the strip must restore the cell cursor, or the resize arrow would stay on over the
    // cells.
    EXPECT_TRUE (kvtest::wait_until (
        [&] { return gdk_cursor_get_cursor_type (s->current_cursor) == GDK_PLUS; }, 1000));
  }
}

// A spot just right of a column's left edge normally grabs the column before it. With column 0
// hidden, column 1 has no visible column before it, so the same spot must count as an ordinary
// title click.
TEST (SheetPointer, NoResizeWithoutAVisibleColumnToTheLeft)
{
  Shown w (10, 6);
  GtkSheet *s = w.s;
  gtk_sheet_column_set_visibility (s, 0, FALSE);
  kvtest::flush ();
  gint x = w.left (1) + 2;
  w.title_press (true, x);
  EXPECT_FALSE (s->flags & GTK_SHEET_FLAG_IN_COLUMN_RESIZE);
  w.title_release (true, x);
  kvtest::flush ();
  EXPECT_EQ (s->state, GTK_SHEET_STATE_COLUMNS) << "a plain title click instead";
}

// Breaks the grab in the middle of a column resize and then of a block selection. Both must end
// without a release event, and the unfinished resize must leave the width as it was.
TEST (SheetPointer, LostGrabEndsTheGesture)
{
  Shown w (10, 6);
  GtkSheet *s = w.s;
  w.title_press (true, w.right (1));
  ASSERT_TRUE (s->flags & GTK_SHEET_FLAG_IN_COLUMN_RESIZE);
  w.title_move (true, w.right (1) + 40);
  GdkEvent *ev = gdk_event_new (GDK_GRAB_BROKEN);
  // Freeing the event drops a reference on its window, so the event needs one of its own; without
  // it the sheet's window would lose a reference it still needs.
  ev->grab_broken.window = GDK_WINDOW (g_object_ref (s->column_title_window));
  ev->grab_broken.send_event = TRUE;
  gtk_main_do_event (ev);
  gdk_event_free (ev);
  EXPECT_FALSE (s->flags & GTK_SHEET_FLAG_IN_COLUMN_RESIZE);
  // The drag had gone 40 pixels, but a width is applied on release, which never came.
  EXPECT_EQ (s->columns[1].width, 80) << "nothing applied";

  w.press (w.cx (2), w.cy (2));
  ASSERT_NE (s->drag_timer, 0u);
  ev = gdk_event_new (GDK_GRAB_BROKEN);
  ev->grab_broken.window = GDK_WINDOW (g_object_ref (s->cell_window));
  gtk_main_do_event (ev);
  gdk_event_free (ev);
  EXPECT_EQ (s->drag_timer, 0u);
  EXPECT_FALSE (s->flags & GTK_SHEET_FLAG_IN_SELECTION);
  // Losing the grab ends the drag only; the cell chosen by the press still becomes active.
  expect_active (s, 2, 2, "the clicked cell is active");
}

TEST (SheetPointer, AClickTraversesDeactivatesAndActivates)
{
  Shown w (10, 6);
  GtkSheet *s = w.s;
  // Done before any handler is connected, so the log holds only what the second click emits.
  w.click (1, 1);
  std::vector<std::string> log;
  g_signal_connect (s, "traverse",
                    G_CALLBACK (+[] (GtkSheet *, gint r, gint c, gint *nr, gint *nc, gpointer d) {
                      // The two pointers already hold the cell the sheet proposes to go to; a
                      // handler may change them, but this one only notes them and agrees.
                      static_cast<std::vector<std::string> *> (d)->push_back (
                          "traverse " + std::to_string (r) + "," + std::to_string (c) + " to " +
                          std::to_string (*nr) + "," + std::to_string (*nc));
                      return TRUE;
                    }),
                    &log);
  // Both signals share one handler that does not log their name. The cell and the order tell them
  // apart: the old cell first, then the new one.
  for (const char *name : {"deactivate", "activate"})
    g_signal_connect_data (s, name,
                           G_CALLBACK (+[] (GtkSheet *, gint r, gint c, gpointer d) {
                             auto *l = static_cast<std::vector<std::string> *> (d);
                             l->push_back ("cell " + std::to_string (r) + "," + std::to_string (c));
                             // TRUE lets the change go ahead; FALSE from a deactivate handler
                             // would keep the old cell active.
                             return TRUE;
                           }),
                           &log, nullptr, GConnectFlags (0));
  w.press (w.cx (3), w.cy (4));
  EXPECT_TRUE (s->flags & GTK_SHEET_FLAG_IN_SELECTION);
  w.release (w.cx (3), w.cy (4));
  kvtest::flush ();
  // Fatal, since the lines below index into the log.
  ASSERT_EQ (log.size (), 3u);
  EXPECT_EQ (log[0], "traverse 1,1 to 4,3");
  EXPECT_EQ (log[1], "cell 1,1") << "deactivate the old cell";
  EXPECT_EQ (log[2], "cell 4,3") << "activate the new one";
  EXPECT_EQ (s->state, GTK_SHEET_STATE_NORMAL);
  expect_active (s, 4, 3, "after the click");
  EXPECT_TRUE (gtk_widget_get_visible (s->sheet_entry)) << "the editor is back on the new cell";
}

// A traverse handler that accepts the move but replaces its target, through the output pointers,
// with row 0, column 0.
gboolean
to_a1 (GtkSheet *, gint, gint, gint *row, gint *column, gpointer)
{
  *row = 0;
  *column = 0;
  return TRUE;
}

// A traverse handler that forbids the move; the output pointers are left alone.
gboolean
refuse (GtkSheet *, gint, gint, gint *, gint *, gpointer)
{
  return FALSE;
}

// A deactivate handler that holds on to the current cell.
gboolean
keep (GtkSheet *, gint, gint, gpointer)
{
  return FALSE;
}

TEST (SheetPointer, TraverseRewritesAndRefuses)
{
  Shown w (10, 6);
  GtkSheet *s = w.s;
  w.click (2, 2);
  gulong id = g_signal_connect (s, "traverse", G_CALLBACK (to_a1), nullptr);
  w.click (4, 3);
  expect_active (s, 0, 0, "rewritten to A1");
  // With the rewriting handler gone, the same click must reach 4,3, which is the start for the
  // refusals that follow.
  g_signal_handler_disconnect (s, id);
  w.click (4, 3);
  id = g_signal_connect (s, "traverse", G_CALLBACK (refuse), nullptr);
  w.click (1, 1);
  expect_active (s, 4, 3, "refused");
  // Keys ask the same traverse signal as clicks do, so one refusal covers both.
  w.key (GDK_Down);
  expect_active (s, 4, 3, "keys are refused too");
  g_signal_handler_disconnect (s, id);
  // A cell that will not let go keeps the editor: the click changes nothing.
  g_signal_connect (s, "deactivate", G_CALLBACK (keep), nullptr);
  w.click (1, 1);
  expect_active (s, 4, 3, "deactivation refused");
  EXPECT_EQ (s->state, GTK_SHEET_STATE_NORMAL);
}

// While a clip is active a second request must change nothing: same timer, same range, no second
// signal. Only after unclipping does a new range take effect.
TEST (SheetClip, ClippingTwiceStartsOneMarker)
{
  Shown w (10, 6, 500, 320, true);
  GtkSheet *s = w.s;
  Recorder rec (s);
  GtkSheetRange r = {1, 1, 3, 2};
  gtk_sheet_clip_range (s, &r);
  guint timer = s->clip_timer;
  EXPECT_NE (timer, 0u);
  EXPECT_TRUE (s->flags & GTK_SHEET_FLAG_IN_CLIP);
  GtkSheetRange other = {0, 0, 1, 1};
  gtk_sheet_clip_range (s, &other);
  EXPECT_EQ (s->clip_timer, timer);
  EXPECT_EQ (sheettest::range_text (&s->clip_range), "1,1-3,2");
  ASSERT_EQ (rec.lines.size (), 1u) << rec.all ();
  EXPECT_EQ (rec.lines[0], "clip_range 1,1-3,2");
  // The marker runs along the range's top edge, one pixel inside: dashed, 4 on, 4 off.
  // (Clear of the active cell A1's corner handle.)
  auto dark_on_top_edge = [&] () {
    gint n = 0;
    // Starts four pixels in and stops short of the right edge, so the corners are left out of the
    // count.
    for (gint x = w.left (1) + 4; x < w.right (2) - 1; ++x)
      n += w.shown (x, w.top (1) + 1) == 0x000000u;
    return n;
  };
  kvtest::run_for (450); // two 200 ms steps at least
  // The number of pixels the loop above visits: for edges at 80 and 240 it runs from 84 to 238,
  // which is 155 = 240 - 80 - 5.
  gint length = w.right (2) - w.left (1) - 5;
  // Equal dashes and gaps make about half the pixels dark. The margin of 8, one full dash and gap,
  // allows for wherever the moving pattern stands: for 155 pixels, 70 to 84 pass.
  EXPECT_GT (dark_on_top_edge (), length / 2 - 8);
  EXPECT_LT (dark_on_top_edge (), length / 2 + 8);
  gtk_sheet_unclip_range (s);
  kvtest::flush ();
  EXPECT_EQ (dark_on_top_edge (), 0) << "the marker is erased";
  EXPECT_EQ (s->clip_timer, 0u);
  EXPECT_FALSE (s->flags & GTK_SHEET_FLAG_IN_CLIP);
  // A cleared field alone would not show that the timer is gone, so the main loop is asked for the
  // source itself.
  EXPECT_EQ (g_main_context_find_source_by_id (nullptr, timer), nullptr);
  // Unclipped, a new clip starts again; reversed corners are put in order.
  GtkSheetRange reversed = {3, 2, 1, 1};
  gtk_sheet_clip_range (s, &reversed);
  EXPECT_EQ (sheettest::range_text (&s->clip_range), "1,1-3,2");
}

// Runs once with the sheet merely unrealized and once with its window destroyed. A timer that
// outlived either would call back into a sheet that has no windows or no longer exists.
TEST (SheetClip, TimersEndWithTheWindowsAndTheSheet)
{
  for (bool destroy : {false, true}) {
    Shown w (10, 6);
    GtkSheet *s = w.s;
    gtk_sheet_clip_range (s, nullptr);
    w.press (w.cx (1), w.cy (1));
    guint first = s->drag_timer;
    w.press (w.cx (2), w.cy (2)); // a press without its release: still one timer
    // The ids are copied because the sheet's fields must not be read once it has been destroyed.
    guint clip = s->clip_timer, drag = s->drag_timer;
    ASSERT_NE (clip, 0u);
    ASSERT_NE (drag, 0u);
    // The second press has to remove the first timer and not just overwrite its id, or that source
    // would run on with nothing left to stop it.
    EXPECT_EQ (g_main_context_find_source_by_id (nullptr, first), nullptr);
    if (destroy) {
      gtk_widget_destroy (w.window);
      // Cleared so that the fixture does not go on using the destroyed window.
      w.window = nullptr;
    } else {
      EXPECT_TRUE (gtk_widget_has_grab (GTK_WIDGET (s)));
      gtk_widget_unrealize (GTK_WIDGET (s));
      EXPECT_EQ (s->clip_timer, 0u);
      EXPECT_EQ (s->drag_timer, 0u);
      EXPECT_FALSE (gtk_widget_has_grab (GTK_WIDGET (s))) << "the gesture's grab went too";
    }
    EXPECT_EQ (g_main_context_find_source_by_id (nullptr, clip), nullptr);
    EXPECT_EQ (g_main_context_find_source_by_id (nullptr, drag), nullptr);
  }
}

// Selects by calls instead of events, to pin down what happens to odd ranges: swapped corners are
// ordered, ends past the sheet are cut to it, and a negative start is ignored.
TEST (SheetSelect, CallsSelectAndNormalise)
{
  Shown w (10, 6);
  GtkSheet *s = w.s;
  Recorder rec (s);
  gtk_sheet_select_row (s, 3);
  EXPECT_EQ (s->state, GTK_SHEET_STATE_ROWS);
  EXPECT_EQ (rec.lines.front (), "select_row 3");
  EXPECT_TRUE (rec.has ("select_range 3,0-3,5"));
  gtk_sheet_select_column (s, 20); // out of range: ignored
  EXPECT_EQ (s->state, GTK_SHEET_STATE_ROWS);
  GtkSheetRange mixed = {7, 4, 2, 1};
  gtk_sheet_select_range (s, &mixed);
  EXPECT_EQ (sheettest::range_text (&s->selected_range), "2,1-7,4");
  expect_active (s, 2, 1, "top-left");
  // The sheet has 10 rows and 6 columns, so 900,900 is cut back to 9,5.
  GtkSheetRange past = {8, 4, 900, 900};
  gtk_sheet_select_range (s, &past);
  EXPECT_EQ (sheettest::range_text (&s->selected_range), "8,4-9,5");
  // Refused as a whole and not cut to 0,0: the range from the call before stays selected.
  GtkSheetRange negative = {-1, 0, 2, 2};
  gtk_sheet_select_range (s, &negative);
  EXPECT_EQ (sheettest::range_text (&s->selected_range), "8,4-9,5");
  EXPECT_EQ (gtk_sheet_cell_get_state (s, 9, 5), GTK_STATE_SELECTED);
  // Asking about a cell outside the sheet is allowed and gives the normal state.
  EXPECT_EQ (gtk_sheet_cell_get_state (s, 90, 5), GTK_STATE_NORMAL);
  EXPECT_EQ (gtk_sheet_cell_get_state (s, -1, 5), GTK_STATE_NORMAL);
  EXPECT_EQ (gtk_sheet_get_state (s), GTK_SHEET_STATE_RANGE);
  gtk_sheet_unselect_range (s);
  EXPECT_EQ (gtk_sheet_get_state (s), GTK_SHEET_STATE_NORMAL);
  expect_active (s, 8, 4, "the active cell stays");
  EXPECT_EQ (s->rows[9].button.state, GTK_STATE_NORMAL);
}

// Title buttons are pressed and released on screen only; those that scroll into view
// show the selection as it is then.
TEST (SheetSelect, TitleButtonsFollowTheSelectionIntoView)
{
  Shown w (200, 4);
  GtkSheet *s = w.s;
  GtkSheetRange block = {0, 1, 150, 2};
  gtk_sheet_select_range (s, &block);
  EXPECT_EQ (s->rows[0].button.state, GTK_STATE_ACTIVE);
  gtk_sheet_moveto (s, 120, 0, 0, 0);
  kvtest::flush ();
  ASSERT_GT (s->visible_range.top_row, 20);
  // A little below the top of the view, and still within the selected rows, which run to 150.
  const gint seen = s->visible_range.top_row + 2;
  EXPECT_EQ (s->rows[seen].button.state, GTK_STATE_ACTIVE) << "selected row scrolled in";
  // Column 3 is outside the block. The buttons of the first rows are out of view at this moment,
  // so they can be brought up to date only when they scroll back in.
  w.click (seen, 3); // the block goes while rows 0.. are off screen
  EXPECT_EQ (s->state, GTK_SHEET_STATE_NORMAL);
  gtk_sheet_moveto (s, 0, 0, 0, 0);
  kvtest::flush ();
  ASSERT_EQ (s->visible_range.top_row, 0);
  // The active cell's row is far down, so no row in this view has a reason to look pressed.
  for (gint r = s->visible_range.top_row; r <= s->visible_range.bottom_row; ++r)
    EXPECT_EQ (s->rows[r].button.state, GTK_STATE_NORMAL) << "row " << r;
  EXPECT_EQ (s->columns[1].button.state, GTK_STATE_NORMAL);
  EXPECT_EQ (s->columns[3].button.state, GTK_STATE_ACTIVE) << "the active cell's column";
}

TEST (SheetSelect, UnrealizedSheetReportsTheDrawingItCannotRemove)
{
  GtkWidget *w = gtk_sheet_new (5, 5, nullptr);
  // No container owns this widget, so the test takes its own reference and gives it up at the end,
  // after the destroy.
  g_object_ref_sink (w);
  GtkSheet *s = GTK_SHEET (w);
  gtk_sheet_select_row (s, 1);
  {
    // The braces limit the capture to the second selection. The first one had no earlier selection
    // to remove.
    kvtest::LogCapture capture;
    gtk_sheet_select_column (s, 2);
    ASSERT_EQ (capture.criticals (), 1);
    EXPECT_TRUE (capture.contains ("assertion `GTK_WIDGET_REALIZED(GTK_WIDGET(sheet))' failed"));
  }
  // The complaint concerns the drawing only; the new selection is recorded all the same.
  EXPECT_EQ (s->state, GTK_SHEET_STATE_COLUMNS);
  EXPECT_EQ (sheettest::range_text (&s->selected_range), "0,2-4,2");
  gtk_widget_destroy (w);
  g_object_unref (w);
}

// Each entry gives the function, the type its first argument must have, and the arguments that
// follow it. A new public selection or clip call needs an entry here to be covered.
TEST (SheetSelect, BadArguments)
{
  kvtest::check_bad_calls ({
      KV_BAD (gtk_sheet_set_selection_mode, GtkSheet, GTK_SELECTION_SINGLE),
      KV_BAD (gtk_sheet_get_state, GtkSheet),
      KV_BAD (gtk_sheet_cell_get_state, GtkSheet, 0, 0),
      KV_BAD (gtk_sheet_select_row, GtkSheet, 0),
      KV_BAD (gtk_sheet_select_column, GtkSheet, 0),
      KV_BAD (gtk_sheet_select_range, GtkSheet, nullptr),
      KV_BAD (gtk_sheet_unselect_range, GtkSheet),
      KV_BAD (gtk_sheet_clip_range, GtkSheet, nullptr),
      KV_BAD (gtk_sheet_unclip_range, GtkSheet),
  });
}

} // namespace
