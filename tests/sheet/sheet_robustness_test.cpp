// Random sequences of public calls, user gestures and bad arguments on a shown sheet:
// nothing may crash, log, or leave the sheet's indices pointing past its rows and columns.
#include "sheet_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using sheettest::Shown;

// Puts a shown sheet through long random sequences of edits, selections, scrolling and mouse and
// key gestures, looking for broken state rather than for particular results. A step draws one
// action with partly invalid arguments, and a check then asserts that the sheet's indices still
// fit its size. The test runs this loop for four seeds, each with a new sheet, and finally
// requires that nothing was logged. The driver keeps only a reference to the fixture, which must
// outlive it, and a generator whose seed is named in failure messages.
struct Monkey {
  Shown &w;
  std::mt19937 rng;
  Monkey (Shown &shown, unsigned seed) : w (shown), rng (seed) {}
  // Both ends are included, so any (0, 1) is a coin toss and a table of 12 entries needs 0..11.
  int any (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (rng); }
  // An index that is sometimes just outside 0..last.
  int index (int last) { return any (-3, last + 3); }
  GdkColor yellow ()
  {
    GdkColor c;
    gdk_color_parse ("yellow", &c);
    // Parsing fills in just the red, green and blue parts; allocating in the colormap gives the
    // colour the pixel value needed for drawing.
    gdk_colormap_alloc_color (gdk_colormap_get_system (), &c, FALSE, TRUE);
    return c;
  }

  void step ()
  {
    GtkSheet *s = w.s;
    // Taken anew at the start of a step, because earlier steps insert and delete rows and columns.
    const gint R = s->last_row, C = s->last_column;
    // The corners are drawn independently, so the range may be reversed or partly outside. It is
    // drawn in each step, used or not, which makes it part of the random sequence that a seed
    // stands for.
    GtkSheetRange range = {index (R), index (C), index (R), index (C)};
    GtkSheetRange *maybe = any (0, 1) ? &range : nullptr;
    static const guint keys[] = {GDK_Down, GDK_Up,       GDK_Left,      GDK_Right,
                                 GDK_Tab,  GDK_Return,   GDK_Page_Down, GDK_Page_Up,
                                 GDK_Home, GDK_End,      GDK_a,         GDK_BackSpace};
    GdkModifierType shift = any (0, 1) ? GDK_SHIFT_MASK : GdkModifierType (0);
    // The upper bound must match the last case label; a case added without raising it would not be
    // drawn.
    switch (any (0, 40)) {
    case 0: gtk_sheet_set_cell_text (s, index (R), index (C), "a text wider than its column"); break;
    // Positions are unsigned, so they start at 0 here; R + 1 and R + 2 lie past the end. A count
    // of 0 is possible too.
    case 1: gtk_sheet_insert_rows (s, guint (any (0, R + 2)), guint (any (0, 5))); break;
    case 2: gtk_sheet_delete_rows (s, guint (any (0, R + 2)), guint (any (0, 8))); break;
    case 3: gtk_sheet_insert_columns (s, guint (any (0, C + 2)), guint (any (0, 3))); break;
    case 4: gtk_sheet_delete_columns (s, guint (any (0, C + 2)), guint (any (0, 3))); break;
    case 5: gtk_sheet_select_range (s, &range); break;
    case 6: gtk_sheet_select_row (s, index (R)); break;
    case 7: gtk_sheet_select_column (s, index (C)); break;
    case 8: gtk_sheet_set_active_cell (s, index (R), index (C)); break;
    case 9: gtk_sheet_row_set_visibility (s, index (R), any (0, 1)); break;
    case 10: gtk_sheet_column_set_visibility (s, index (C), any (0, 1)); break;
    case 11: gtk_sheet_set_column_width (s, index (C), guint (any (0, 200))); break;
    case 12: gtk_sheet_set_row_height (s, index (R), guint (any (0, 60))); break;
    case 13:
      // Gives alignments of -0.5, 0, 0.5 and 1, so one of the four lies below the usual 0..1.
      gtk_sheet_moveto (s, index (R), index (C), any (-1, 2) * 0.5f, any (-1, 2) * 0.5f);
      break;
    // Clamped because a click needs a cell to aim at: with R = 59, a drawn 62 becomes 59.
    case 14: w.click (std::clamp (index (R), 0, R), std::clamp (index (C), 0, C)); break;
    case 15: w.key (keys[any (0, 11)], shift); break;
    case 16: gtk_sheet_clip_range (s, maybe); break;
    case 17: gtk_sheet_unclip_range (s); break;
    case 18: gtk_sheet_range_clear (s, maybe); break;
    case 19: gtk_sheet_range_delete (s, maybe); break;
    case 20: {
      GdkColor c = yellow ();
      gtk_sheet_range_set_background (s, maybe, &c);
      break;
    }
    case 21: gtk_sheet_range_set_border (s, maybe, any (0, 15), guint (any (0, 3)), GDK_LINE_SOLID); break;
    case 22: gtk_sheet_range_set_justification (s, maybe, GtkJustification (any (0, 3))); break;
    case 23: gtk_sheet_column_set_justification (s, index (C), GtkJustification (any (0, 3))); break;
    case 24: gtk_sheet_unselect_range (s); break;
    case 25: any (0, 1) ? gtk_sheet_hide_row_titles (s) : gtk_sheet_show_row_titles (s); break;
    case 26: any (0, 1) ? gtk_sheet_hide_column_titles (s) : gtk_sheet_show_column_titles (s); break;
    case 27: gtk_adjustment_set_value (w.v, any (0, 3000)); break;
    case 28: gtk_adjustment_set_value (w.h, any (0, 1000)); break;
    case 29: gtk_sheet_attach (s, gtk_button_new_with_label ("b"), index (R), index (C), 0.5f, 0.5f); break;
    case 30: any (0, 1) ? gtk_sheet_freeze (s) : gtk_sheet_thaw (s); break;
    case 31: gtk_sheet_add_row (s, guint (any (0, 3))); break;
    case 32: gtk_sheet_add_column (s, guint (any (0, 2))); break;
    case 33:
      w.press (any (0, 400), any (0, 300));
      // The pointer may leave the sheet in mid-drag, through negative or large coordinates. The
      // flush lets the gesture's events be handled before the next step changes the sheet.
      w.move (any (-20, 450), any (-20, 320));
      w.release (any (0, 450), any (0, 300));
      kvtest::flush ();
      break;
    case 34: gtk_sheet_set_row_titles_width (s, guint (any (0, 120))); break;
    case 35: gtk_sheet_button_attach (s, gtk_label_new ("t"), any (0, 1) ? -1 : index (R), index (C), 0, 0); break;
    case 36: gtk_sheet_column_button_add_label (s, index (C), any (0, 1) ? "two\nlines" : ""); break;
    case 37: gtk_sheet_range_set_font (s, maybe, gtk_style_get_font (GTK_WIDGET (s)->style)); break;
    case 38: gtk_sheet_change_entry (s, any (0, 1) ? GTK_TYPE_ENTRY : 0); break;
    case 39: gtk_sheet_set_selection_mode (s, any (0, 1) ? GTK_SELECTION_SINGLE : GTK_SELECTION_BROWSE); break;
    case 40:
      w.title_press (any (0, 1), any (0, 400));
      w.title_move (any (0, 1), any (0, 450));
      w.title_release (any (0, 1), any (0, 450));
      kvtest::flush ();
      break;
    }
  }

  // A fatal assertion returns from this method only, so the caller has to look for the failure
  // itself. The step number n goes into each message.
  void check (int n)
  {
    GtkSheet *s = w.s;
    ASSERT_GE (s->last_row, 0) << n;
    ASSERT_GE (s->last_column, 0) << n;
    const GtkSheetRange &v = s->visible_range;
    ASSERT_LE (v.bottom_row, s->last_row) << n;
    ASSERT_LE (v.right_column, s->last_column) << n;
    // A negative row means that there is no active cell, so its column is checked only when there
    // is one. The selected range has to stay inside the sheet at all times, selected or not.
    if (s->active_cell.row >= 0) {
      ASSERT_LE (s->active_cell.row, s->last_row) << n;
      ASSERT_LE (s->active_cell.column, s->last_column) << n;
    }
    const GtkSheetRange &r = s->selected_range;
    ASSERT_TRUE (r.top_row >= 0 && r.bottom_row <= s->last_row && r.left_column >= 0 &&
                 r.right_column <= s->last_column)
        << n;
  }
};

TEST (SheetRobustness, RandomCallsAndGestures)
{
  for (unsigned seed = 1; seed <= 4; ++seed) {
    Shown w (60, 8);
    Monkey m (w, seed);
    kvtest::LogCapture quiet;
    for (int n = 0; n < 1200; ++n) {
      m.step ();
      // Flushing just now and then lets pending layout and redraw work pile up over several edits,
      // so it meets a sheet that has changed in the meantime.
      if (n % 50 == 0)
        kvtest::flush ();
      ASSERT_NO_FATAL_FAILURE (m.check (n)) << "seed " << seed;
    }
    // Freezes and thaws are drawn at random and needn't balance. Thawing down to zero lets the
    // last flush deal with the work held back, before the log is judged.
    while (w.s->freeze_count)
      gtk_sheet_thaw (w.s);
    kvtest::flush ();
    EXPECT_EQ (quiet.criticals (), 0) << "seed " << seed;
    EXPECT_EQ (quiet.warnings (), 0) << "seed " << seed;
  }
}

} // namespace
