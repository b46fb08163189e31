// The active cell and its editor, driven by key events on a shown window.
#include <korvane/gtkitementry.h>
#include <korvane/gtksheet.h>

#include "kvtest.h"
#include "sheet/sheetprivate.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects signal emissions as text lines in the order they arrive, so a test can compare a whole
// sequence or count one line. Tests clear `lines` after their setup, which leaves only the
// emissions of the step being checked.
struct Log {
  std::vector<std::string> lines;
  int count (const std::string &line) const
  {
    int n = 0;
    for (const auto &l : lines)
      n += l == line;
    return n;
  }
};

// User data of one signal connection. A handler is not told which signal called it, so the tag
// supplies the name along with the log to write to.
struct Tag {
  Log *log;
  const char *name;
};

// Turns an emission into one line: "changed" for row 0, column 0 becomes "changed(0,0)".
void
two (GtkWidget *, gint a, gint b, gpointer data)
{
  auto *t = static_cast<Tag *> (data);
  t->log->lines.push_back (std::string (t->name) + "(" + std::to_string (a) + "," +
                           std::to_string (b) + ")");
}

// For "activate" and "deactivate", whose handlers return a gboolean. TRUE lets the change of cell
// go ahead, so logging does not alter what the sheet does.
gboolean
two_true (GtkWidget *w, gint a, gint b, gpointer data)
{
  two (w, a, b, data);
  return TRUE;
}

// Connected beside the logging handler, which answers TRUE; the sheet must stay on its cell all
// the same.
gboolean
refuse (GtkWidget *, gint, gint, gpointer)
{
  return FALSE;
}

// The signal connections hold the addresses of `tags`, and these point to `log`, so an instance
// must stay where it was built. The destructor's body destroys the window before the members go,
// so emissions during destruction still find a live log.
struct Shown {
  GtkWidget *window;
  GtkSheet *s;
  Log log;
  Tag tags[5];
  explicit Shown (bool browser = false, guint rows = 10, guint columns = 6)
  {
    window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size (GTK_WINDOW (window), 600, 300);
    gtk_container_set_border_width (GTK_CONTAINER (window), 1);
    s = GTK_SHEET (browser ? gtk_sheet_new_browser (rows, columns, nullptr)
                           : gtk_sheet_new (rows, columns, nullptr));
    gtk_container_add (GTK_CONTAINER (window), GTK_WIDGET (s));
    kvtest::show_and_wait (window);
    // The toplevel is made active, as a window manager would.
    kvtest::focus (entry ());
    // Connected only after the window is shown, so the activation of cell (0,0) on mapping is not
    // in the log.
    const char *names[] = {"changed", "clear_cell", "set_cell", "activate", "deactivate"};
    for (int i = 0; i < 5; ++i) {
      tags[i] = {&log, names[i]};
      // The order of `names` matters: indexes 0 to 2 take the void handler, 3 and 4 the one that
      // returns TRUE.
      g_signal_connect (s, names[i], i < 3 ? G_CALLBACK (two) : G_CALLBACK (two_true), &tags[i]);
    }
  }
  ~Shown () { gtk_widget_destroy (window); }
  GtkWidget *entry () const { return gtk_sheet_get_entry (s); }
  std::string text (gint r, gint c) const
  {
    // A cell without text yields null, from which no std::string may be built. The marker also
    // keeps "no text" apart from an empty text.
    const gchar *t = gtk_sheet_cell_get_text (s, r, c);
    return t ? t : "<none>";
  }
  // Keys go to the toplevel, which hands them to its focus widget; that is why the constructor
  // focuses the entry.
  void type (const char *keys)
  {
    kvtest::type_text (window, keys);
    kvtest::flush ();
  }
};

TEST (SheetEdit, MappingActivatesTheFirstCellWithAnItemEntry)
{
  Shown w;
  // Starting at -1 proves that the call wrote both values, since 0 is the expected answer.
  gint row = -1, column = -1;
  gtk_sheet_get_active_cell (w.s, &row, &column);
  EXPECT_EQ (row, 0);
  EXPECT_EQ (column, 0);
  ASSERT_TRUE (GTK_IS_ITEM_ENTRY (w.entry ()));
  EXPECT_EQ (gtk_window_get_focus (GTK_WINDOW (w.window)), w.entry ());
  EXPECT_TRUE (gtk_widget_get_mapped (w.s->sheet_entry));
  // The editor sits over the cell: GtkItemEntry insets its own window.
  GdkRectangle c = sheet_cell_rectangle (w.s, 0, 0);
  EXPECT_EQ (w.s->sheet_entry->allocation.x, c.x);
  EXPECT_EQ (w.s->sheet_entry->allocation.y, c.y);
  EXPECT_EQ (w.s->sheet_entry->allocation.height, c.height);
}

TEST (SheetEdit, TypingWritesThroughWithOneChangedPerKey)
{
  Shown w;
  // Activations and re-mapping must not connect the write-through more than once.
  for (int i = 0; i < 3; ++i) {
    // Each round ends on (0,0), the cell that the typing below is expected to change.
    gtk_sheet_set_active_cell (w.s, 1, 1);
    gtk_sheet_set_active_cell (w.s, 0, 0);
  }
  gtk_widget_hide (w.window);
  kvtest::show_and_wait (w.window);
  gtk_widget_unmap (GTK_WIDGET (w.s));
  gtk_widget_map (GTK_WIDGET (w.s));
  kvtest::flush ();
  // Drops the lines logged by the moves above, so that the total can be checked exactly.
  w.log.lines.clear ();
  w.type ("abc");
  EXPECT_EQ (w.text (0, 0), "abc");
  EXPECT_EQ (w.log.count ("changed(0,0)"), 3);
  // Three lines in all, and all three are "changed": typing alone emits no "set_cell" or other
  // logged signal.
  EXPECT_EQ (w.log.lines.size (), 3u);
  // The cell underneath is not redrawn while the editor covers it: its pixmap stays blank.
  GdkRectangle c = sheet_cell_rectangle (w.s, 0, 0);
  EXPECT_EQ (kvtest::pixel (w.s->backing_pixmap, c.x + 6, c.y + c.height - 6), 0xFFFFFFu);
}

TEST (SheetEdit, EmptyingACellClearsIt)
{
  Shown w;
  w.type ("ab");
  w.log.lines.clear ();
  // From "ab" the first key leaves "a", which is stored with "changed"; the second leaves nothing,
  // so the cell is cleared with "clear_cell" instead.
  kvtest::key (w.window, GDK_BackSpace);
  kvtest::key (w.window, GDK_BackSpace);
  kvtest::flush ();
  EXPECT_EQ (w.text (0, 0), "<none>");
  EXPECT_EQ (w.log.count ("clear_cell(0,0)"), 1);
  EXPECT_EQ (w.log.count ("changed(0,0)"), 1) << "only the first backspace stores a text";
}

TEST (SheetEdit, LeavingStoresTheTextAndEmitsSetCell)
{
  Shown w;
  w.type ("xy");
  w.log.lines.clear ();
  EXPECT_TRUE (gtk_sheet_set_active_cell (w.s, 2, 3));
  // "deactivate" comes first, so a veto can act before anything is stored. The text is then stored
  // once more, although each key already wrote it, and "activate" comes last with the new cell.
  std::vector<std::string> expect = {"deactivate(0,0)", "changed(0,0)", "set_cell(0,0)",
                                     "activate(2,3)"};
  EXPECT_EQ (w.log.lines, expect);
  EXPECT_EQ (w.text (0, 0), "xy");
  // The editor now shows the new cell's text, and the left cell is drawn.
  EXPECT_STREQ (gtk_entry_get_text (GTK_ENTRY (w.entry ())), "");
  GdkRectangle c = sheet_cell_rectangle (w.s, 0, 0);
  // One pixel is left out on each side so that grid lines are not counted as ink; the loops below
  // use the same reduced size.
  GdkImage *image = gdk_drawable_get_image (w.s->backing_pixmap, c.x + 1, c.y + 1, c.width - 2,
                                            c.height - 2);
  int ink = 0;
  for (int y = 0; y < c.height - 2; ++y)
    for (int x = 0; x < c.width - 2; ++x)
      ink += gdk_image_get_pixel (image, x, y) == 0;
  g_object_unref (image);
  EXPECT_GT (ink, 0) << "the text is painted once the editor leaves";
  // Leaving an empty editor emits no "set_cell".
  w.log.lines.clear ();
  // Nothing was typed in (2,3), so this move leaves an empty editor and returns to the cell that
  // holds "xy".
  EXPECT_TRUE (gtk_sheet_set_active_cell (w.s, 0, 0));
  EXPECT_EQ (w.log.count ("set_cell(2,3)"), 0);
  EXPECT_STREQ (gtk_entry_get_text (GTK_ENTRY (w.entry ())), "xy");
}

TEST (SheetEdit, DeactivateVetoHolds)
{
  Shown w;
  // The id is kept so that the same move can be tried again without the veto.
  gulong id = g_signal_connect (w.s, "deactivate", G_CALLBACK (refuse), nullptr);
  EXPECT_FALSE (gtk_sheet_set_active_cell (w.s, 3, 3));
  gint row = -1, column = -1;
  gtk_sheet_get_active_cell (w.s, &row, &column);
  EXPECT_EQ (row, 0);
  EXPECT_EQ (column, 0);
  w.type ("k");
  EXPECT_EQ (w.text (0, 0), "k") << "the kept cell still edits";
  g_signal_handler_disconnect (w.s, id);
  EXPECT_TRUE (gtk_sheet_set_active_cell (w.s, 3, 3));
  // Out-of-range cells are refused.
  EXPECT_FALSE (gtk_sheet_set_active_cell (w.s, 10, 0));
  // The sheet has 10 rows and 6 columns: row 10 is one past the last, and column -1 lies before
  // the first.
  EXPECT_FALSE (gtk_sheet_set_active_cell (w.s, 0, -1));
}

TEST (SheetEdit, LockedAndNonEditableCellsRefuseTyping)
{
  {
    // The inner scope destroys the browser sheet's window before the second one opens and takes
    // the focus.
    Shown w (true);
    gtk_sheet_set_cell_text (w.s, 1, 1, "keep");
    gtk_sheet_set_active_cell (w.s, 1, 1);
    kvtest::flush ();
    EXPECT_STREQ (gtk_entry_get_text (GTK_ENTRY (w.entry ())), "keep");
    w.type ("zz");
    EXPECT_EQ (w.text (1, 1), "keep") << "browser sheet";
  }
  Shown w;
  GtkSheetRange b2 = {1, 1, 1, 1};
  gtk_sheet_set_cell_text (w.s, 1, 1, "fixed");
  gtk_sheet_range_set_editable (w.s, &b2, FALSE);
  gtk_sheet_set_active_cell (w.s, 1, 1);
  kvtest::flush ();
  EXPECT_STREQ (gtk_entry_get_text (GTK_ENTRY (w.entry ())), "fixed");
  w.type ("zz");
  EXPECT_EQ (w.text (1, 1), "fixed");
  // An invisible cell shows its text masked.
  gtk_sheet_set_cell_text (w.s, 2, 2, "secret");
  GtkSheetRange c3 = {2, 2, 2, 2};
  gtk_sheet_range_set_visible (w.s, &c3, FALSE);
  gtk_sheet_set_active_cell (w.s, 2, 2);
  EXPECT_FALSE (gtk_entry_get_visibility (GTK_ENTRY (w.entry ())));
  // The editor serves one cell after another, so the masking set for (2,2) has to be undone when
  // an ordinary cell becomes active.
  gtk_sheet_set_active_cell (w.s, 3, 3);
  EXPECT_TRUE (gtk_entry_get_visibility (GTK_ENTRY (w.entry ())));
}

TEST (SheetEdit, EditorFollowsTheCellsJustificationAndColours)
{
  Shown w;
  GtkSheetRange b2 = {1, 1, 1, 1};
  gtk_sheet_range_set_justification (w.s, &b2, GTK_JUSTIFY_RIGHT);
  GdkColor yellow;
  gdk_color_parse ("yellow", &yellow);
  // Parsing fills in only red, green and blue. Allocation sets `pixel`, which the comparison of
  // the editor's background relies on.
  gdk_colormap_alloc_color (gtk_widget_get_colormap (GTK_WIDGET (w.s)), &yellow, FALSE, TRUE);
  gtk_sheet_range_set_background (w.s, &b2, &yellow);
  gtk_sheet_set_active_cell (w.s, 1, 1);
  kvtest::flush ();
  GtkItemEntry *ie = GTK_ITEM_ENTRY (w.entry ());
  EXPECT_EQ (ie->justification, GTK_JUSTIFY_RIGHT);
  EXPECT_EQ (w.s->sheet_entry->style->bg[GTK_STATE_NORMAL].pixel, yellow.pixel);
  // Without the justify-entry flag the editor is left-justified.
  w.s->flags &= ~GTK_SHEET_FLAG_JUSTIFY_ENTRY;
  // The flag was changed directly in the struct, so the sheet is not told. Leaving (1,1) and
  // coming back sets the editor up again with the new flag.
  gtk_sheet_set_active_cell (w.s, 2, 2);
  gtk_sheet_set_active_cell (w.s, 1, 1);
  EXPECT_EQ (ie->justification, GTK_JUSTIFY_LEFT);
}

TEST (SheetEdit, EditorRoomReachesOverEmptyNeighboursOnly)
{
  // Twelve columns of 80 pixels need 960, more than the 600 pixel window, so the window's edge can
  // limit the room as well as a neighbour's text.
  Shown w (false, 10, 12);
  GtkItemEntry *ie = GTK_ITEM_ENTRY (w.entry ());
  gtk_sheet_set_cell_text (w.s, 1, 5, "block");
  gtk_sheet_set_active_cell (w.s, 1, 1);
  // Columns 1 to 4 are free before the text in column 5: 4 * 80 = 320.
  EXPECT_EQ (ie->max_width, 4 * 80) << "own column and three empty ones";
  gtk_sheet_set_active_cell (w.s, 1, 4);
  EXPECT_EQ (ie->max_width, 80) << "a neighbour with text: its own column, never unlimited";
  // Never past the window's right edge.
  gtk_sheet_set_active_cell (w.s, 2, 3);
  GdkRectangle c = sheet_cell_rectangle (w.s, 2, 3);
  // Row 2 is empty, so columns 3 to 11 would offer 9 * 80 = 720 pixels; what is left of the cell
  // window from the cell's left edge is less and wins.
  EXPECT_EQ (ie->max_width, gint (w.s->cell_window_width) - c.x);
  // The editor grows as text is typed, up to the room.
  w.type ("a long line of text that needs more than one column");
  EXPECT_GT (w.s->sheet_entry->allocation.width, 80);
  EXPECT_LE (w.s->sheet_entry->allocation.width, ie->max_width);
}

TEST (SheetEdit, ChangeEntryReplacesTheEditorAndDropsTheOldOne)
{
  Shown w;
  w.type ("q");
  GtkWidget *old = w.s->sheet_entry;
  // GObject sets `old` to null when the entry is disposed of, which is what the check after the
  // change looks for.
  g_object_add_weak_pointer (G_OBJECT (old), reinterpret_cast<gpointer *> (&old));
  gtk_sheet_change_entry (w.s, GTK_TYPE_ENTRY);
  kvtest::flush ();
  EXPECT_EQ (old, nullptr) << "the old editor is released";
  ASSERT_TRUE (GTK_IS_ENTRY (w.s->sheet_entry));
  EXPECT_FALSE (GTK_IS_ITEM_ENTRY (w.s->sheet_entry));
  // The new editor takes over the text of the active cell.
  EXPECT_STREQ (gtk_entry_get_text (GTK_ENTRY (w.entry ())), "q");
  w.log.lines.clear ();
  // A plain entry selects all when it takes the focus; End belongs to the sheet's keys.
  gtk_editable_set_position (GTK_EDITABLE (w.entry ()), -1);
  w.type ("r");
  EXPECT_EQ (w.text (0, 0), "qr");
  // One line for one key: the write-through is connected to the new editor exactly once.
  EXPECT_EQ (w.log.count ("changed(0,0)"), 1);
  struct {
    GType type;
    const char *why;
  } refused[] = {{G_TYPE_INT, "not an object"},
                 {GTK_TYPE_ADJUSTMENT, "an object, not a widget"},
                 {GTK_TYPE_BUTTON, "a widget without an entry"}};
  for (const auto &r : refused) {
    // A fresh capture for each type, so the count of one warning does not include those of earlier
    // rounds.
    kvtest::LogCapture log;
    gtk_sheet_change_entry (w.s, r.type);
    EXPECT_EQ (log.warnings (), 1) << r.why;
    EXPECT_TRUE (log.contains ("Entry type must be GtkEntry subclass, using default")) << r.why;
    // A refused type does not keep the current editor: in the first round the plain entry gives
    // way to the default item entry.
    EXPECT_TRUE (GTK_IS_ITEM_ENTRY (w.s->sheet_entry)) << r.why;
  }
  w.log.lines.clear ();
  gtk_editable_set_position (GTK_EDITABLE (w.entry ()), -1);
  w.type ("s");
  EXPECT_EQ (w.text (0, 0), "qrs");
  // Still a single "changed" after four replacements of the editor, so no connections have piled
  // up.
  EXPECT_EQ (w.log.count ("changed(0,0)"), 1);
}

TEST (SheetEdit, KeysReachTheSheetFirst)
{
  Shown w;
  // The handler is a static member because GObject calls a plain function; the counter reaches it
  // through the user data. Returning FALSE lets the key travel on to the editor, so the text is
  // still typed.
  struct Seen {
    int n = 0;
    static gboolean on (GtkWidget *, GdkEventKey *, gpointer d)
    {
      ++static_cast<Seen *> (d)->n;
      return FALSE;
    }
  } seen;
  g_signal_connect (w.s, "key_press_event", G_CALLBACK (Seen::on), &seen);
  w.type ("ab");
  // A lower bound, one event for each typed key; further deliveries would not matter here.
  EXPECT_GE (seen.n, 2);
  EXPECT_EQ (w.text (0, 0), "ab");
}

} // namespace
