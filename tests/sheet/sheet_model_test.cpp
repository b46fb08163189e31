// GtkSheet as a model: construction, cells, structural edits and their signals.
#include <korvane/gtksheet.h>

#include "kvtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds GtkSheet widgets, edits them through public calls and checks both the getters and the
// widget's own fields, so index tables, positions and flags are tested directly. Most tests hold
// the sheet in a wrapper that takes ownership at construction and destroys, then unrefs, at scope
// end. Recorder turns signals into strings, and a test compares the whole log with an expected
// vector, which fixes the signals' order as well as their arguments. Destroying a sheet reports
// its filled cells, so a recorder has to live until the sheet is destroyed or the sheet must be
// empty by then.
struct Sheet {
  GtkSheet *s;
  // A new widget carries a floating reference. Sinking it makes this wrapper an owner, so the
  // object stays valid until the destructor's unref.
  Sheet (guint rows, guint columns) : s (GTK_SHEET (g_object_ref_sink (gtk_sheet_new (rows, columns, nullptr)))) {}
  // Destroy comes first because it makes the sheet drop its contents and emit its last signals
  // while the object is still alive; the unref then gives up the reference taken in the
  // constructor.
  ~Sheet ()
  {
    gtk_widget_destroy (GTK_WIDGET (s));
    g_object_unref (s);
  }
  // Lets a wrapper be passed straight to the gtk_sheet calls. Field access and cast macros such as
  // GTK_WIDGET still need the raw pointer, s.s.
  operator GtkSheet * () const { return s; }
};

// Records signals as "name(a,b)" in emission order.
struct Recorder {
  // A reallocation would move the pairs and leave connected handlers with dangling pointers. A
  // sheet uses four entries and an adjustment one, so the largest user here needs 6 of the 16.
  Recorder () { tags.reserve (16); } // handlers keep pointers into `tags`
  std::vector<std::string> log;
  // Serves the four signals that carry two integers; the pair passed as data supplies the name.
  // The integers may be a row and a column, as in "changed(4,5)", or an index and a size, as in
  // "new_column_width(1,50)".
  static void two (GtkWidget *, gint a, gint b, gpointer data)
  {
    auto *pair = static_cast<std::pair<Recorder *, const char *> *> (data);
    pair->first->log.push_back (std::string (pair->second) + "(" + std::to_string (a) + "," +
                                std::to_string (b) + ")");
  }
  // value_changed has no arguments beyond the adjustment, so the log gets the bare tag, "v" or "h"
  // in this document.
  static void none (GtkAdjustment *, gpointer data)
  {
    auto *pair = static_cast<std::pair<Recorder *, const char *> *> (data);
    pair->first->log.push_back (pair->second);
  }
  std::vector<std::pair<Recorder *, const char *>> tags;
  void watch (GtkSheet *sheet)
  {
    // Each connection gets the address of the tag just pushed, so the push has to come before the
    // connect. Nothing disconnects later: both the recorder and its tags must stay put while the
    // sheet can still emit.
    for (const char *name : {"changed", "clear_cell", "new_column_width", "new_row_height"}) {
      tags.push_back ({this, name});
      g_signal_connect (sheet, name, G_CALLBACK (two), &tags.back ());
    }
  }
  // Writes nothing through the two pointer arguments, so the handler suggests no other target, and
  // returns TRUE. The logged pair is the position passed in, which is (-1,-1) in the deletes
  // below.
  static gboolean traverse (GtkWidget *, gint row, gint column, gint *, gint *, gpointer data)
  {
    static_cast<Recorder *> (data)->log.push_back ("traverse(" + std::to_string (row) + "," +
                                                    std::to_string (column) + ")");
    return TRUE;
  }
  static gboolean activate (GtkWidget *, gint row, gint column, gpointer data)
  {
    static_cast<Recorder *> (data)->log.push_back ("activate(" + std::to_string (row) + "," +
                                                    std::to_string (column) + ")");
    return TRUE;
  }
  // The active cell's moves, which deletes report too.
  void watch_moves (GtkSheet *sheet)
  {
    // These handlers have their names built in, so they receive the recorder itself rather than a
    // tag and use none of the reserved entries.
    g_signal_connect (sheet, "traverse", G_CALLBACK (traverse), this);
    g_signal_connect (sheet, "activate", G_CALLBACK (activate), this);
  }
  // The name is kept as a pointer, not copied, so it has to outlive the recorder; string literals
  // do.
  void watch_adjustment (GtkAdjustment *adjustment, const char *name)
  {
    tags.push_back ({this, name});
    g_signal_connect (adjustment, "value_changed", G_CALLBACK (none), &tags.back ());
  }
};

// The height the tests expect for a one-line row or column title: the font's ascent, twice its
// descent and 8 pixels. With ascent 11 and descent 3 that is 11 + 6 + 8 = 25.
gint
font_row_height (GtkSheet *sheet)
{
  GdkFont *font = gtk_style_get_font (GTK_WIDGET (sheet)->style);
  return font->ascent + 2 * font->descent + 8;
}

TEST (Sheet, NewChecksCountsAndSetsDefaults)
{
  {
    // The inner block limits the capture to the two refused constructions, so the count of 2
    // criticals is exact and messages from the valid sheets below don't enter it.
    kvtest::LogCapture log;
    EXPECT_EQ (gtk_sheet_new (0, 5, nullptr), nullptr);
    EXPECT_TRUE (log.contains ("rows >= MINROWS"));
    EXPECT_EQ (gtk_sheet_new (5, 0, nullptr), nullptr);
    EXPECT_TRUE (log.contains ("columns >= MINCOLS"));
    EXPECT_EQ (log.criticals (), 2);
  }
  Sheet one (1, 1);
  EXPECT_EQ (gtk_sheet_get_rows_count (one), 1u);
  EXPECT_EQ (gtk_sheet_get_columns_count (one), 1u);
  // The allocation bound is an index of its own and may lie past the sheet: here it is 1 although
  // the last valid row and column are 0.
  EXPECT_EQ (one.s->last_alloc_row, 1);
  EXPECT_EQ (one.s->last_alloc_column, 1);
  Sheet s (10, 4);
  // last_row is an index, not a count: ten rows give 9, which is why the loop below runs up to and
  // including 9.
  EXPECT_EQ (s.s->last_row, 9);
  for (gint r = 0; r <= 9; ++r)
    EXPECT_EQ (s.s->rows[r].height, font_row_height (s));
  EXPECT_EQ (s.s->columns[3].width, 80);
  EXPECT_EQ (s.s->row_title_area.width, 80);
  EXPECT_EQ (s.s->column_title_area.height, font_row_height (s));
  // Positions include the title areas. Row 0 starts below the column titles, so with 25-pixel
  // titles and rows, row 1 starts at 50; column 1 starts at 80 for the row titles plus 80 for
  // column 0, thus 160.
  EXPECT_EQ (s.s->rows[1].top_y, s.s->column_title_area.height + font_row_height (s));
  EXPECT_EQ (s.s->columns[1].left_x, 80 + 80);
  // Compared for equality rather than tested bit by bit, so an unexpected extra flag, such as the
  // locked flag that a browser sheet has, fails too.
  guint16 want = GTK_SHEET_FLAG_ROW_TITLES_SHOWN | GTK_SHEET_FLAG_COLUMN_TITLES_SHOWN |
                 GTK_SHEET_FLAG_AUTOSCROLL | GTK_SHEET_FLAG_JUSTIFY_ENTRY;
  EXPECT_EQ (s.s->flags, want);
  EXPECT_EQ (s.s->selection_mode, GTK_SELECTION_BROWSE);
  EXPECT_NE (s.s->sheet_entry, nullptr);
  EXPECT_NE (s.s->corner_button, nullptr);
  EXPECT_EQ (g_type_from_name ("GtkSheetRange"), gtk_sheet_range_get_type ());

  // The wrapper calls only gtk_sheet_new, so a sheet from another constructor is sunk, destroyed
  // and unreferenced by hand in the same order.
  GtkSheet *browser = GTK_SHEET (g_object_ref_sink (gtk_sheet_new_browser (2, 2, "b")));
  EXPECT_TRUE (browser->flags & GTK_SHEET_FLAG_LOCKED);
  EXPECT_TRUE (browser->flags & GTK_SHEET_FLAG_AUTORESIZE);
  EXPECT_STREQ (browser->title, "b");
  gtk_widget_destroy (GTK_WIDGET (browser));
  g_object_unref (browser);
}

TEST (Sheet, CustomEntryTypes)
{
  // GtkSpinButton derives from GtkEntry and is accepted as the cell editor. GtkLabel does not, so
  // the second sheet below logs a message and is still built, with a plain entry instead.
  GtkSheet *s = GTK_SHEET (g_object_ref_sink (
      gtk_sheet_new_with_custom_entry (2, 2, nullptr, GTK_TYPE_SPIN_BUTTON)));
  EXPECT_TRUE (GTK_IS_SPIN_BUTTON (s->sheet_entry));
  EXPECT_EQ (gtk_sheet_get_entry (s), s->sheet_entry);
  gtk_widget_destroy (GTK_WIDGET (s));
  g_object_unref (s);
  kvtest::LogCapture log;
  s = GTK_SHEET (g_object_ref_sink (gtk_sheet_new_with_custom_entry (2, 2, nullptr, GTK_TYPE_LABEL)));
  EXPECT_TRUE (log.contains ("Entry type must be GtkEntry subclass, using default"));
  EXPECT_TRUE (GTK_IS_ENTRY (s->sheet_entry));
  gtk_widget_destroy (GTK_WIDGET (s));
  g_object_unref (s);
}

TEST (Sheet, CellTextsLinksAndClearing)
{
  Recorder rec; // outlives the sheet, whose destroy still reports
  Sheet s (6, 6);
  rec.watch (s);
  gtk_sheet_set_cell_text (s, 40, 2, "out of range"); // ignored
  // The cell table grows on demand to reach the written cell: row 4 and column 5 become the
  // allocation bounds, while the sheet itself remains 6 by 6.
  gtk_sheet_set_cell_text (s, 4, 5, "far");
  EXPECT_EQ (s.s->last_alloc_row, 4);
  EXPECT_EQ (s.s->last_alloc_column, 5);
  EXPECT_STREQ (gtk_sheet_cell_get_text (s, 4, 5), "far");
  EXPECT_EQ (s.s->cells[4][5]->attributes, nullptr) << "default attributes stay null";
  EXPECT_EQ (gtk_sheet_cell_get_text (s, 3, 3), nullptr);

  // An empty text still creates the cell record, yet the getter returns null for it. Code that
  // needs to know whether a record exists has to look at the table, not at the text.
  gtk_sheet_set_cell_text (s, 1, 1, "");
  ASSERT_NE (s.s->cells[1][1], nullptr);
  EXPECT_EQ (gtk_sheet_cell_get_text (s, 1, 1), nullptr) << "empty text reads as none";
  gtk_sheet_cell_clear (s, 1, 1); // no clear_cell for an empty text

  // An attribute block exists only while the cell differs from the defaults: right justification
  // allocates one, and setting GTK_JUSTIFY_FILL, the default, drops it again.
  gtk_sheet_set_cell (s, 2, 2, GTK_JUSTIFY_RIGHT, "r");
  ASSERT_NE (s.s->cells[2][2]->attributes, nullptr);
  EXPECT_EQ (s.s->cells[2][2]->attributes->justification, GTK_JUSTIFY_RIGHT);
  gtk_sheet_set_cell (s, 2, 2, GTK_JUSTIFY_FILL, "r");
  EXPECT_EQ (s.s->cells[2][2]->attributes, nullptr) << "back to the defaults: null again";
  // A text replaced by itself.
  gtk_sheet_set_cell_text (s, 2, 2, gtk_sheet_cell_get_text (s, 2, 2));
  // If the getter hands out the stored text itself, the setter's argument points into the cell
  // being replaced, so the new copy has to be made before the old text is freed.
  EXPECT_STREQ (gtk_sheet_cell_get_text (s, 2, 2), "r");

  // Left uninitialised on purpose of the test's needs: a link is an opaque pointer, and just the
  // address is stored and compared.
  int token;
  gtk_sheet_link_cell (s, 3, 0, &token);
  EXPECT_EQ (gtk_sheet_get_link (s, 3, 0), &token);
  ASSERT_NE (s.s->cells[3][0], nullptr);
  EXPECT_STREQ (s.s->cells[3][0]->text, "") << "linking an empty cell stores an empty text";
  // Cell (4,5) sits exactly on both allocation bounds. A bounds check in gtk_sheet_remove_link
  // that excluded the last index would leave this link in place.
  gtk_sheet_link_cell (s, 4, 5, &token);
  gtk_sheet_remove_link (s, 4, 5);
  EXPECT_EQ (gtk_sheet_get_link (s, 4, 5), nullptr) << "last allocated row and column";
  EXPECT_STREQ (gtk_sheet_cell_get_text (s, 4, 5), "far");

  gtk_sheet_cell_clear (s, 4, 5);
  EXPECT_EQ (gtk_sheet_cell_get_text (s, 4, 5), nullptr);
  EXPECT_NE (s.s->cells[4][5], nullptr) << "clear keeps the record";
  gtk_sheet_cell_delete (s, 3, 0);
  EXPECT_EQ (s.s->cells[3][0], nullptr);
  EXPECT_EQ (gtk_sheet_get_link (s, 3, 0), nullptr);

  // Both set_cell calls and the self-replacement report (2,2), hence three entries. Linking (3,0)
  // reports a change because it creates the text, while linking (4,5), which has one, does not.
  // Clearing (1,1) and deleting (3,0) add nothing, as their texts are empty.
  std::vector<std::string> want = {"changed(4,5)", "changed(1,1)", "changed(2,2)",
                                   "changed(2,2)", "changed(2,2)", "changed(3,0)",
                                   "clear_cell(4,5)"};
  EXPECT_EQ (rec.log, want);
}

TEST (Sheet, RangeClearNormalisesReversedAndOversizedRanges)
{
  Sheet s (5, 5);
  for (gint r = 0; r < 5; ++r)
    for (gint c = 0; c < 5; ++c)
      gtk_sheet_set_cell_text (s, r, c, "v");
  // Attached after the 25 cells are filled, so the log starts empty of "changed" entries. It goes
  // out of scope before the sheet, which works because the test has emptied the whole sheet by
  // then.
  Recorder rec;
  rec.watch (s);
  GtkSheetRange reversed = {3, 3, 1, 1}; // rows 1..3, columns 1..3
  gtk_sheet_range_clear (s, &reversed);
  EXPECT_EQ (rec.log.size (), 9u);
  EXPECT_STREQ (gtk_sheet_cell_get_text (s, 0, 0), "v");
  EXPECT_EQ (gtk_sheet_cell_get_text (s, 2, 2), nullptr);
  // Clamps to rows and columns 0..4. Nine of those 25 cells were cleared above and have no text
  // left to report, so the delete adds 16 entries, not 25.
  GtkSheetRange huge = {-100, -100, G_MAXINT, G_MAXINT};
  gtk_sheet_range_delete (s, &huge);
  EXPECT_EQ (rec.log.size (), 9u + 16u);
  EXPECT_EQ (s.s->cells[0][0], nullptr);
  // Neither of the next two calls may add to the log: this range starts beyond the last index, 4,
  // and the null pointer names no range on a sheet without a selection.
  GtkSheetRange outside = {10, 10, 20, 20};
  gtk_sheet_range_clear (s, &outside);
  gtk_sheet_range_clear (s, nullptr);
  EXPECT_EQ (rec.log.size (), 25u);
}

// The signal order of structural edits on a realized sheet with both adjustments.
TEST (Sheet, StructuralEditSignalOrder)
{
  GtkWidget *window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size (GTK_WINDOW (window), 400, 300);
  GtkWidget *scroller = gtk_scrolled_window_new (nullptr, nullptr);
  GtkSheet *s = GTK_SHEET (gtk_sheet_new (6, 4, nullptr));
  gtk_container_add (GTK_CONTAINER (scroller), GTK_WIDGET (s));
  gtk_container_add (GTK_CONTAINER (window), scroller);
  kvtest::show_and_wait (window);
  ASSERT_NE (s->vadjustment, nullptr) << "the scrolled window hands over its adjustments";
  ASSERT_NE (s->hadjustment, nullptr);
  // Texts and active cell are set before the recorder is attached, so the first case starts with
  // an empty log. The three texts are placed so that later deletes hit them at known positions.
  gtk_sheet_set_cell_text (s, 2, 1, "a");
  gtk_sheet_set_cell_text (s, 3, 0, "b");
  gtk_sheet_set_cell_text (s, 4, 0, "c");
  gtk_sheet_set_active_cell (s, 2, 1);
  Recorder rec;
  rec.watch (s);
  rec.watch_moves (s);
  rec.watch_adjustment (s->vadjustment, "v");
  rec.watch_adjustment (s->hadjustment, "h");

  // The cases share one sheet and depend on their order. The row insert moves "a", "b" and "c" to
  // (3,1), (4,0) and (5,0); deleting rows 3 and 4 clears the first two and moves "c" to (3,0),
  // where the column delete clears it. A case added in between shifts the expected positions.
  struct {
    const char *what;
    // A plain function pointer, so the lambdas can't capture anything and get the sheet as their
    // argument.
    void (*edit) (GtkSheet *);
    std::vector<std::string> want;
  } cases[] = {
      {"add rows", [] (GtkSheet *x) { gtk_sheet_add_row (x, 2); }, {"v"}},
      {"add columns", [] (GtkSheet *x) { gtk_sheet_add_column (x, 1); }, {"h"}},
      {"insert rows", [] (GtkSheet *x) { gtk_sheet_insert_rows (x, 0, 1); }, {"v"}},
      {"delete rows", [] (GtkSheet *x) { gtk_sheet_delete_rows (x, 3, 2); },
       {"clear_cell(3,1)", "clear_cell(4,0)", "traverse(-1,-1)", "activate(2,1)", "v"}},
      {"delete columns", [] (GtkSheet *x) { gtk_sheet_delete_columns (x, 0, 1); },
       {"clear_cell(3,0)", "traverse(-1,-1)", "activate(2,1)", "h"}},
      {"column width", [] (GtkSheet *x) { gtk_sheet_set_column_width (x, 1, 50); },
       {"changed(-1,1)", "new_column_width(1,50)"}},
      {"row height", [] (GtkSheet *x) { gtk_sheet_set_row_height (x, 2, 30); },
       {"changed(2,-1)", "new_row_height(2,30)"}},
      {"frozen delete", [] (GtkSheet *x) {
         // Row 0 is the empty row inserted earlier, so no clear_cell is expected. The log has "h"
         // as well as "v" although only rows change, unlike the unfrozen row delete above.
         gtk_sheet_freeze (x);
         gtk_sheet_delete_rows (x, 0, 1);
         gtk_sheet_thaw (x);
       }, {"traverse(-1,-1)", "activate(2,1)", "h", "v"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE (c.what);
    rec.log.clear ();
    c.edit (s);
    EXPECT_EQ (rec.log, c.want);
  }

  // The cell that moves under the active one is what the editor shows; the deleted
  // cell's text is not written back.
  gtk_sheet_set_active_cell (s, 1, 0);
  // Row 1 is both the active row and the one to be deleted. Writing the editor's old text back
  // after the delete would overwrite "moved up", which has by then taken over position (1,0).
  gtk_sheet_set_cell_text (s, 1, 0, "deleted");
  gtk_sheet_set_cell_text (s, 2, 0, "moved up");
  gtk_sheet_delete_rows (s, 1, 1);
  EXPECT_STREQ (gtk_sheet_cell_get_text (s, 1, 0), "moved up");
  EXPECT_STREQ (gtk_entry_get_text (GTK_ENTRY (gtk_sheet_get_entry (s))), "moved up");
  // Starts from -1, an index no cell has, so the checks below fail if the getter leaves the
  // variables alone.
  gint row = -1, column = -1;
  gtk_sheet_get_active_cell (s, &row, &column);
  EXPECT_EQ (row, 1);
  EXPECT_EQ (column, 0);
  // GTK owns the toplevel, so destroying it takes down the scroller and the sheet with no unref
  // here. The recorder is still in scope and can take the last signals.
  gtk_widget_destroy (window);
}

TEST (Sheet, DeleteEverythingLeavesOneRowAndClampsTheSelection)
{
  Sheet s (6, 6);
  // Written straight into the fields, without the setters' checks and signals, to put the active
  // cell, anchor and selection where the deletes have to pull them back.
  s.s->active_cell = {5, 5};
  s.s->selection_anchor = {4, 4};
  s.s->state = GTK_SHEET_STATE_RANGE;
  s.s->selected_range = {2, 2, 5, 5};
  // Ten rows are asked for but only 3..5 exist, so the count is cut to three. Active row 5, anchor
  // row 4 and selection bottom 5 then all lie past the end and become 2.
  gtk_sheet_delete_rows (s, 3, 10);
  EXPECT_EQ (s.s->last_row, 2);
  EXPECT_EQ (s.s->active_cell.row, 2);
  EXPECT_EQ (s.s->selection_anchor.row, 2);
  EXPECT_EQ (s.s->selected_range.bottom_row, 2);
  // Read as a signed int this count is -1, so it has to be limited to the rows present before any
  // signed arithmetic. One row survives, matching the minimum that construction enforces.
  gtk_sheet_delete_rows (s, 0, G_MAXUINT);
  EXPECT_EQ (s.s->last_row, 0);
  EXPECT_EQ (gtk_sheet_get_rows_count (s), 1u);
  gtk_sheet_delete_columns (s, 0, 6);
  EXPECT_EQ (s.s->last_column, 0);
  EXPECT_EQ (s.s->active_cell.column, 0);
  EXPECT_EQ (s.s->selected_range.right_column, 0);
  // The surviving cell must still have usable storage behind it, not just correct counts.
  gtk_sheet_set_cell_text (s, 0, 0, "still works");
  EXPECT_STREQ (gtk_sheet_cell_get_text (s, 0, 0), "still works");
}

TEST (Sheet, AppendAfterHiddenLastRowRecomputesPositions)
{
  Sheet s (3, 3);
  gtk_sheet_row_set_visibility (s, 2, FALSE);
  gtk_sheet_add_row (s, 2);
  // A hidden row takes up no space although it keeps a height. The first appended row therefore
  // starts where hidden row 2 starts; adding row 2's height would leave a gap. The next one
  // follows a visible row and does add its height.
  EXPECT_EQ (s.s->rows[3].top_y, s.s->rows[2].top_y);
  EXPECT_EQ (s.s->rows[4].top_y, s.s->rows[3].top_y + s.s->rows[3].height);
  gtk_sheet_column_set_visibility (s, 2, FALSE);
  gtk_sheet_add_column (s, 1);
  EXPECT_EQ (s.s->columns[3].left_x, s.s->columns[2].left_x);
}

TEST (Sheet, FreezeDefersPositionsUntilThaw)
{
  Sheet s (100, 2);
  // The last row's position sums up the heights of the rows above it, so growing row 0 by 10 has
  // to move it by exactly 10 once the sheet is thawed.
  gint before = s.s->rows[99].top_y;
  gtk_sheet_freeze (s);
  gtk_sheet_freeze (s);
  gtk_sheet_set_row_height (s, 0, guint (s.s->rows[0].height + 10));
  gtk_sheet_thaw (s);
  EXPECT_TRUE (s.s->flags & GTK_SHEET_FLAG_FROZEN) << "twice frozen, once thawed";
  gtk_sheet_thaw (s);
  EXPECT_FALSE (s.s->flags & GTK_SHEET_FLAG_FROZEN);
  EXPECT_EQ (s.s->rows[99].top_y, before + 10);
  // The freeze count is unsigned, so a decrement at zero would wrap to a huge value and leave the
  // sheet frozen for good.
  gtk_sheet_thaw (s); // without freeze: nothing
  EXPECT_EQ (s.s->freeze_count, 0u);
}

TEST (Sheet, TitlesLabelsAndSensitivity)
{
  Recorder rec;
  Sheet s (4, 4);
  rec.watch (s);
  gtk_sheet_set_row_title (s, 1, "one");
  // Passes the stored string back to its own setter, which therefore has to copy it before freeing
  // the old one. The sheet title and the column label get the same check below.
  gtk_sheet_set_row_title (s, 1, s.s->rows[1].name);
  EXPECT_STREQ (s.s->rows[1].name, "one");
  gtk_sheet_set_column_title (s, 9, "none");
  gtk_sheet_set_title (s, "T");
  gtk_sheet_set_title (s, s.s->title);
  EXPECT_STREQ (s.s->title, "T");
  GdkFont *font = gtk_style_get_font (GTK_WIDGET (s.s)->style);
  // Height of one text line without the 8 pixels of padding, which are added once per label, not
  // per line. With 17-pixel lines, two lines need 42 and three need 59.
  gint line = font->ascent + 2 * font->descent;
  gint before = s.s->column_title_area.height;
  gtk_sheet_column_button_add_label (s, 2, "two\nlines");
  EXPECT_EQ (s.s->column_title_area.height, std::max (before, 2 * line + 8));
  gtk_sheet_column_button_add_label (s, 2, s.s->columns[2].button.label);
  EXPECT_STREQ (s.s->columns[2].button.label, "two\nlines");
  // A one-line label would fit in less, but column titles share one height and column 2 still
  // shows two lines, so the area must not shrink.
  gtk_sheet_column_button_add_label (s, 1, "x");
  EXPECT_EQ (s.s->column_title_area.height, std::max (before, 2 * line + 8)) << "never lowered";
  gtk_sheet_row_button_add_label (s, 0, "a\nb\nc");
  EXPECT_EQ (s.s->rows[0].height, 3 * line + 8);
  gtk_sheet_column_set_sensitivity (s, 3, FALSE);
  EXPECT_EQ (s.s->columns[3].button.state, GTK_STATE_INSENSITIVE);
  gtk_sheet_rows_set_sensitivity (s, FALSE);
  EXPECT_FALSE (s.s->rows[3].is_sensitive);
  // Freezing also holds back "changed", but not the edit itself: the justification is stored and
  // checked after the thaw.
  gtk_sheet_freeze (s);
  gtk_sheet_column_button_justify (s, 0, GTK_JUSTIFY_LEFT); // frozen: no "changed"
  gtk_sheet_thaw (s);
  EXPECT_EQ (s.s->columns[0].button.justification, GTK_JUSTIFY_LEFT);
  // Titles, sensitivity and the out-of-range column leave no entry. The three-line row label
  // reports twice: first the row's growth, as a change and a new height, then the label's own
  // change.
  std::vector<std::string> want = {"changed(-1,2)", "changed(-1,2)", "changed(-1,1)",
                                   "changed(0,-1)", "new_row_height(0," +
                                                        std::to_string (3 * line + 8) + ")",
                                   "changed(0,-1)"};
  EXPECT_EQ (rec.log, want);
}

TEST (Sheet, AutoresizeWidensBeforeTheCellsChanged)
{
  GtkSheet *s = GTK_SHEET (g_object_ref_sink (gtk_sheet_new_browser (2, 2, nullptr)));
  Recorder rec;
  rec.watch (s);
  const char *text = "a rather long text that does not fit";
  gtk_sheet_set_cell_text (s, 0, 1, text);
  // Measured with the sheet's own font, so the expected width follows the installed font; 8 pixels
  // of padding come on top. A text of 200 pixels gives a column of 208 instead of the default 80.
  gint width = gdk_string_width (gtk_style_get_font (GTK_WIDGET (s)->style), text);
  EXPECT_EQ (s->columns[1].width, width + 8);
  // The column reports its new width before the cell reports its text, so a handler for the cell's
  // change already sees the final width.
  std::vector<std::string> want = {"changed(-1,1)",
                                   "new_column_width(1," + std::to_string (width + 8) + ")",
                                   "changed(0,1)"};
  EXPECT_EQ (rec.log, want);
  gtk_widget_destroy (GTK_WIDGET (s));
  g_object_unref (s);
}

// Counts emissions and ignores the positions; the data pointer must stay valid as long as the
// sheet can emit.
void
count_clear (GtkSheet *, gint, gint, gpointer data)
{
  ++*static_cast<int *> (data);
}

TEST (Sheet, DestroyClearsCellsAndFinalizeIsSilent)
{
  GtkSheet *s = GTK_SHEET (g_object_ref_sink (gtk_sheet_new (3, 3, nullptr)));
  gtk_sheet_set_cell_text (s, 0, 0, "a");
  gtk_sheet_set_cell_text (s, 2, 2, "b");
  int cleared = 0;
  g_signal_connect (s, "clear_cell", G_CALLBACK (count_clear), &cleared);
  // Destroy reports the two filled cells and not the seven others. The reference sunk at creation
  // keeps the object valid, so it can be destroyed again and its handler stays connected.
  gtk_widget_destroy (GTK_WIDGET (s));
  EXPECT_EQ (cleared, 2);
  gtk_widget_destroy (GTK_WIDGET (s)); // a second destroy is harmless
  EXPECT_EQ (cleared, 2);
  g_object_unref (s);
}

TEST (Sheet, BadArguments)
{
  GtkSheetRange range = {0, 0, 1, 1};
  GdkRectangle area;
  GtkSheetAttributes attributes;
  gint row, column;
  (void) range;
  (void) area;
  (void) attributes;
  (void) row;
  (void) column;
  // An entry names the function, the type of its first parameter and the arguments that follow it.
  // A new public call that takes a sheet is covered by adding its entry here.
  kvtest::check_bad_calls ({
      KV_BAD (gtk_sheet_construct, GtkSheet, 2, 2, nullptr),
      KV_BAD (gtk_sheet_construct_browser, GtkSheet, 2, 2, nullptr),
      KV_BAD (gtk_sheet_construct_with_custom_entry, GtkSheet, 2, 2, nullptr, 0),
      KV_BAD (gtk_sheet_set_cell, GtkSheet, 0, 0, GTK_JUSTIFY_LEFT, "x"),
      KV_BAD (gtk_sheet_set_cell_text, GtkSheet, 0, 0, "x"),
      KV_BAD (gtk_sheet_cell_get_text, GtkSheet, 0, 0),
      KV_BAD (gtk_sheet_cell_clear, GtkSheet, 0, 0),
      KV_BAD (gtk_sheet_cell_delete, GtkSheet, 0, 0),
      KV_BAD (gtk_sheet_range_clear, GtkSheet, nullptr),
      KV_BAD (gtk_sheet_range_delete, GtkSheet, nullptr),
      KV_BAD (gtk_sheet_link_cell, GtkSheet, 0, 0, nullptr),
      KV_BAD (gtk_sheet_get_link, GtkSheet, 0, 0),
      KV_BAD (gtk_sheet_remove_link, GtkSheet, 0, 0),
      KV_BAD (gtk_sheet_get_rows_count, GtkSheet),
      KV_BAD (gtk_sheet_get_columns_count, GtkSheet),
      KV_BAD (gtk_sheet_set_title, GtkSheet, "t"),
      KV_BAD (gtk_sheet_freeze, GtkSheet),
      KV_BAD (gtk_sheet_thaw, GtkSheet),
      KV_BAD (gtk_sheet_add_row, GtkSheet, 1),
      KV_BAD (gtk_sheet_add_column, GtkSheet, 1),
      KV_BAD (gtk_sheet_insert_rows, GtkSheet, 0, 1),
      KV_BAD (gtk_sheet_insert_columns, GtkSheet, 0, 1),
      KV_BAD (gtk_sheet_delete_rows, GtkSheet, 0, 1),
      KV_BAD (gtk_sheet_delete_columns, GtkSheet, 0, 1),
      KV_BAD (gtk_sheet_set_row_title, GtkSheet, 0, "t"),
      KV_BAD (gtk_sheet_set_column_title, GtkSheet, 0, "t"),
      KV_BAD (gtk_sheet_row_button_add_label, GtkSheet, 0, "l"),
      KV_BAD (gtk_sheet_column_button_add_label, GtkSheet, 0, "l"),
      KV_BAD (gtk_sheet_row_label_set_visibility, GtkSheet, 0, TRUE),
      KV_BAD (gtk_sheet_column_label_set_visibility, GtkSheet, 0, TRUE),
      KV_BAD (gtk_sheet_rows_labels_set_visibility, GtkSheet, TRUE),
      KV_BAD (gtk_sheet_columns_labels_set_visibility, GtkSheet, TRUE),
      KV_BAD (gtk_sheet_row_button_justify, GtkSheet, 0, GTK_JUSTIFY_LEFT),
      KV_BAD (gtk_sheet_column_button_justify, GtkSheet, 0, GTK_JUSTIFY_LEFT),
      KV_BAD (gtk_sheet_row_set_sensitivity, GtkSheet, 0, TRUE),
      KV_BAD (gtk_sheet_column_set_sensitivity, GtkSheet, 0, TRUE),
      KV_BAD (gtk_sheet_rows_set_sensitivity, GtkSheet, TRUE),
      KV_BAD (gtk_sheet_columns_set_sensitivity, GtkSheet, TRUE),
      KV_BAD (gtk_sheet_get_attributes, GtkSheet, 0, 0, nullptr),
      KV_BAD (gtk_sheet_get_entry, GtkSheet),
      KV_BAD (gtk_sheet_set_column_width, GtkSheet, 0, 10),
      KV_BAD (gtk_sheet_set_row_height, GtkSheet, 0, 10),
      KV_BAD (gtk_sheet_column_set_visibility, GtkSheet, 0, TRUE),
      KV_BAD (gtk_sheet_row_set_visibility, GtkSheet, 0, TRUE),
      KV_BAD (gtk_sheet_set_row_titles_width, GtkSheet, 50),
      KV_BAD (gtk_sheet_set_column_titles_height, GtkSheet, 50),
      KV_BAD (gtk_sheet_show_column_titles, GtkSheet),
      KV_BAD (gtk_sheet_hide_column_titles, GtkSheet),
      KV_BAD (gtk_sheet_show_row_titles, GtkSheet),
      KV_BAD (gtk_sheet_hide_row_titles, GtkSheet),
      KV_BAD (gtk_sheet_get_hadjustment, GtkSheet),
      KV_BAD (gtk_sheet_get_vadjustment, GtkSheet),
      KV_BAD (gtk_sheet_set_hadjustment, GtkSheet, nullptr),
      KV_BAD (gtk_sheet_set_vadjustment, GtkSheet, nullptr),
      KV_BAD (gtk_sheet_moveto, GtkSheet, 0, 0, 0.5f, 0.5f),
      KV_BAD (gtk_sheet_get_visible_range, GtkSheet, nullptr),
      KV_BAD (gtk_sheet_get_pixel_info, GtkSheet, 0, 0, nullptr, nullptr),
      KV_BAD (gtk_sheet_get_cell_area, GtkSheet, 0, 0, nullptr),
  });
}

TEST (Sheet, OutOfRangeIndicesAreIgnored)
{
  Sheet s (3, 3);
  // For three rows the valid indices are 0..2, so 3 is the first one past the end; the two
  // extremes catch checks that overflow when they add to the index.
  for (gint bad : {-1, 3, G_MAXINT, G_MININT}) {
    SCOPED_TRACE (bad);
    gtk_sheet_set_cell_text (s, bad, 0, "x");
    gtk_sheet_set_cell_text (s, 0, bad, "x");
    EXPECT_EQ (gtk_sheet_cell_get_text (s, bad, bad), nullptr);
    gtk_sheet_cell_clear (s, bad, 0);
    gtk_sheet_cell_delete (s, 0, bad);
    gtk_sheet_link_cell (s, bad, 0, &s);
    EXPECT_EQ (gtk_sheet_get_link (s, 0, bad), nullptr);
    gtk_sheet_remove_link (s, bad, bad);
    gtk_sheet_set_row_title (s, bad, "t");
    gtk_sheet_row_button_add_label (s, bad, "t");
    gtk_sheet_column_label_set_visibility (s, bad, FALSE);
    gtk_sheet_row_set_sensitivity (s, bad, FALSE);
    gtk_sheet_set_column_width (s, bad, 10);
    gtk_sheet_row_set_visibility (s, bad, FALSE);
    // The cast turns -1 into 4294967295, far past the end. Position 3 is refused as well:
    // inserting needs an existing row, and appending is left to gtk_sheet_add_row.
    gtk_sheet_insert_rows (s, guint (bad), 1);
    gtk_sheet_delete_columns (s, guint (bad), 1);
    GdkRectangle area;
    // Row -1 is the one value accepted here, as it addresses the column titles rather than a cell.
    EXPECT_EQ (gtk_sheet_get_cell_area (s, bad, 0, &area), bad == -1);
  }
  gtk_sheet_set_column_width (s, 0, guint (-5)); // a negative width is refused
  EXPECT_EQ (s.s->columns[0].width, 80);
  // The smallest accepted width is 10, so 9 leaves the old 80 in place. The column titles' limit
  // below depends on the font, and one pixel less than a one-line row is refused.
  gtk_sheet_set_row_titles_width (s, 9);
  EXPECT_EQ (s.s->row_title_area.width, 80);
  gtk_sheet_set_row_titles_width (s, 10);
  EXPECT_EQ (s.s->row_title_area.width, 10);
  gtk_sheet_set_column_titles_height (s, guint (font_row_height (s) - 1));
  EXPECT_EQ (s.s->column_title_area.height, font_row_height (s));
  EXPECT_EQ (s.s->last_row, 2);
  EXPECT_EQ (s.s->last_column, 2);
  // Shows that no refused index was pulled into range: a clamped write would have created a record
  // in this cell.
  EXPECT_EQ (s.s->cells[0][0], nullptr);
}

} // namespace
