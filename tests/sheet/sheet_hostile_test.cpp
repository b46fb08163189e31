// What applications hand in carelessly: colours never allocated, values that X refuses,
// sizes and places at the ends of the integers, numbers outside an enumeration. Nothing
// may hang, end the program with an X error, or overflow.
#include "sheet_fixture.h"

#include <korvane/gtkitementry.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

using sheettest::Shown;

// A colour as gdk_color_parse gives it: red, green and blue, and no pixel.
GdkColor
unallocated (guint16 r, guint16 g, guint16 b)
{
  return GdkColor{0, r, g, b};
}

guint32
rgb (const GdkColor &c)
{
  return guint32 ((c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8));
}

gboolean
count_allocation (GtkWidget *, GtkAllocation *, int *n)
{
  ++*n;
  return FALSE;
}

struct Settling {
  GtkSheet *s;
  int allocations = 0;
  gulong id;
  explicit Settling (GtkSheet *sheet) : s (sheet)
  {
    id = g_signal_connect (sheet, "size-allocate", G_CALLBACK (count_allocation), &allocations);
  }
  ~Settling () { g_signal_handler_disconnect (s, id); }
};

TEST (SheetHostile, UnallocatedColoursSettleAndDrawByTheirValues)
{
  for (bool browser : {false, true}) {
    SCOPED_TRACE (browser ? "browser sheet" : "sheet");
    Shown w (1000, 3);
    if (browser)
      w.s->flags |= GTK_SHEET_FLAG_LOCKED | GTK_SHEET_FLAG_AUTORESIZE;
    Settling settling (w.s);
    // A resize that never settles runs inside one main-loop iteration: past a few dozen
    // allocations, an allocated colour of the same values ends it, so the test can fail.
    g_signal_connect (w.s, "size-allocate", G_CALLBACK (+[] (GtkWidget *sheet, GtkAllocation *, int *n) {
                        if (*n == 50) {
                          GdkColor white = kvtest::color ("white");
                          gtk_sheet_range_set_background (GTK_SHEET (sheet), nullptr, &white);
                        }
                      }),
                      &settling.allocations);
    GdkColor white = unallocated (0xffff, 0xffff, 0xffff);
    gtk_sheet_range_set_background (w.s, nullptr, &white); // the active cell, under the editor
    GdkColor yellow = unallocated (0xffff, 0xffff, 0);
    GtkSheetRange b2 = {1, 1, 1, 1};
    gtk_sheet_range_set_background (w.s, &b2, &yellow);
    for (int i = 0; i < 50 && gtk_events_pending (); ++i)
      gtk_main_iteration_do (FALSE);
    EXPECT_FALSE (gtk_events_pending ());
    EXPECT_LT (settling.allocations, 5);

    // Drawn with the colours' values, and white cells keep their grid line.
    GdkRectangle r = sheet_cell_rectangle (w.s, 1, 1);
    EXPECT_EQ (kvtest::pixel (w.s->backing_pixmap, r.x + 5, r.y + 5), 0xFFFF00u);
    EXPECT_EQ (kvtest::pixel (w.s->backing_pixmap, r.x, r.y + 5), 0xFFFF00u) << "no grid line";
    GdkRectangle a1 = sheet_cell_rectangle (w.s, 0, 0);
    guint32 grid = rgb (GTK_WIDGET (w.s)->style->bg[GTK_STATE_NORMAL]);
    EXPECT_EQ (kvtest::pixel (w.s->backing_pixmap, a1.x, a1.y + 5), grid);

    // The editor over a yellow cell turns yellow once, and stays as it is when the same
    // colour comes again with a pixel.
    w.click (1, 1);
    GtkWidget *editor = w.s->sheet_entry;
    EXPECT_EQ (rgb (editor->style->bg[GTK_STATE_NORMAL]), 0xFFFF00u);
    GtkStyle *style = editor->style;
    GdkColor allocated = kvtest::color ("yellow");
    gtk_sheet_range_set_background (w.s, &b2, &allocated);
    kvtest::flush ();
    EXPECT_EQ (editor->style, style);
  }
}

} // namespace

namespace {

// Everything a shown sheet does with its rows and columns on screen: paint, scroll,
// select, click, drag a border, show titles, clip.
void
exercise (Shown &w)
{
  GtkSheet *s = w.s;
  gtk_sheet_set_cell_text (s, 0, 0, "a text in the huge cell");
  gtk_sheet_set_cell (s, 1, 1, GTK_JUSTIFY_RIGHT, "right");
  gtk_sheet_set_cell (s, 0, 1, GTK_JUSTIFY_CENTER, "centre");
  GtkSheetRange all = {0, 0, s->last_row, s->last_column};
  gtk_sheet_range_set_border (s, &all, 15, 3, GDK_LINE_SOLID);
  gtk_sheet_select_range (s, &all);
  gtk_sheet_clip_range (s, &all);
  kvtest::run_for (250);
  gtk_sheet_unclip_range (s);
  gtk_sheet_select_row (s, 0);
  gtk_sheet_select_column (s, 0);
  gtk_sheet_moveto (s, s->last_row, s->last_column, 1, 1);
  gtk_sheet_moveto (s, 0, 0, 0.5f, 0.5f);
  gtk_adjustment_set_value (w.h, gtk_adjustment_get_upper (w.h));
  gtk_adjustment_set_value (w.v, gtk_adjustment_get_upper (w.v));
  kvtest::flush ();
  gtk_adjustment_set_value (w.h, 0);
  gtk_adjustment_set_value (w.v, 0);
  for (gint x : {90, 200}) { // clicks: the fixture's cell centres would overflow here
    w.press (x, 40);
    w.release (x, 40);
    kvtest::flush ();
  }
  w.press (100, 60);
  w.move (300, 200);
  w.release (300, 200);
  w.move (20, 20, false);
  for (bool columns : {true, false}) {
    w.title_move (columns, 90, false);
    w.title_press (columns, columns ? 161 : 60);
    w.title_move (columns, 250);
    w.title_release (columns, 250);
  }
  gtk_sheet_hide_row_titles (s);
  gtk_sheet_hide_column_titles (s);
  gtk_sheet_show_row_titles (s);
  gtk_sheet_show_column_titles (s);
  GdkRectangle area;
  gtk_sheet_get_cell_area (s, s->last_row, s->last_column, &area);
  gint row, column;
  gtk_sheet_get_pixel_info (s, INT_MAX, INT_MIN, &row, &column);
  gtk_sheet_get_pixel_info (s, INT_MIN, INT_MAX, &row, &column);
  kvtest::flush ();
}

} // namespace

TEST (SheetHostile, HugeRowsAndColumnsSaturate)
{
  struct Case {
    const char *what;
    void (*apply) (GtkSheet *);
  } cases[] = {
      {"column 0 as wide as can be", [] (GtkSheet *s) { gtk_sheet_set_column_width (s, 0, G_MAXINT); }},
      {"row 0 as high as can be", [] (GtkSheet *s) { gtk_sheet_set_row_height (s, 0, G_MAXINT); }},
      {"every row and column huge",
       [] (GtkSheet *s) {
         for (gint c = 0; c <= s->last_column; ++c)
           gtk_sheet_set_column_width (s, c, G_MAXINT);
         for (gint r = 0; r <= s->last_row; ++r)
           gtk_sheet_set_row_height (s, r, G_MAXINT);
       }},
      {"huge title strips",
       [] (GtkSheet *s) {
         gtk_sheet_set_row_titles_width (s, G_MAXINT);
         gtk_sheet_set_column_titles_height (s, G_MAXINT);
         gtk_sheet_set_row_titles_width (s, G_MAXINT / 2);
         gtk_sheet_set_column_titles_height (s, G_MAXINT / 2);
       }},
      {"a huge border",
       [] (GtkSheet *s) {
         GtkSheetRange a1 = {0, 0, 1, 1};
         gtk_sheet_range_set_border (s, &a1, 15, G_MAXINT, GDK_LINE_SOLID);
         gtk_sheet_range_set_border (s, &a1, 15, G_MAXINT / 2, GDK_LINE_DOUBLE_DASH);
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.what);
    Shown w (4, 3);
    c.apply (w.s);
    kvtest::flush ();
    exercise (w);
  }
}

TEST (SheetHostile, ChildrenAtTheEndsOfTheIntegers)
{
  Shown w (5, 5);
  struct {
    gint x, y;
  } places[] = {{INT_MAX, 0}, {0, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {40000, -40000}};
  for (const auto &p : places) {
    GtkWidget *label = gtk_label_new ("put");
    GtkWidget *button = gtk_button_new_with_label ("moved");
    ASSERT_NE (gtk_sheet_put (w.s, label, p.x, p.y), nullptr);
    gtk_sheet_put (w.s, button, 10, 10);
    kvtest::flush ();
    gtk_sheet_move_child (w.s, button, p.x, p.y);
    gtk_sheet_move_child (w.s, label, p.y, p.x);
    kvtest::flush ();
    gtk_adjustment_set_value (w.v, 40);
    kvtest::flush ();
    gtk_adjustment_set_value (w.v, 0);
    kvtest::flush ();
  }
  // A child attached to a huge cell, and huge cells under a child.
  GtkWidget *attached = gtk_button_new_with_label ("in a cell");
  gtk_sheet_attach (w.s, attached, 4, 4, 1, 1);
  gtk_sheet_set_column_width (w.s, 4, G_MAXINT);
  gtk_sheet_set_row_height (w.s, 4, G_MAXINT);
  gtk_sheet_button_attach (w.s, gtk_label_new ("title"), -1, 3, 1, 1);
  gtk_sheet_set_column_width (w.s, 3, G_MAXINT);
  kvtest::flush ();
  exercise (w);
}

namespace {

// The argument checks' critical, and nothing else.
void
expect_one_refusal (const kvtest::LogCapture &log)
{
  ASSERT_EQ (log.entries ().size (), 1u);
  EXPECT_EQ (log.criticals (), 1);
  EXPECT_NE (log.entries ()[0].message.find ("assertion `"), std::string::npos)
      << log.entries ()[0].message;
}

// Everything a refused call could have changed.
std::string
sheet_state (GtkSheet *s)
{
  std::string out = std::to_string (kv::enum_int (s->selection_mode));
  auto add = [&out] (auto... v) { ((out += ' ', out += std::to_string (v)), ...); };
  for (gint r = 0; r <= s->last_row; ++r)
    add (s->rows[r].height, kv::enum_int (s->rows[r].button.justification));
  for (gint c = 0; c <= s->last_column; ++c)
    add (s->columns[c].width, kv::enum_int (s->columns[c].justification),
         kv::enum_int (s->columns[c].button.justification));
  for (gint r = 0; r <= s->last_row; ++r)
    for (gint c = 0; c <= s->last_column; ++c) {
      GtkSheetAttributes a;
      const bool own = gtk_sheet_get_attributes (s, r, c, &a);
      add (own, kv::enum_int (a.justification), a.border.mask, a.border.width,
           kv::enum_int (a.border.line_style));
      const gchar *t = gtk_sheet_cell_get_text (s, r, c);
      out += t ? t : "(null)";
    }
  return out;
}

} // namespace

// Values are converted from int where the call is made: an enum-typed variable holding them
// would itself be undefined to read.
TEST (SheetHostile, EnumerationArgumentsOutsideTheirRangeAreRefused)
{
  Shown w (4, 4);
  GtkSheet *s = w.s;
  gtk_sheet_set_cell (s, 1, 1, GTK_JUSTIFY_CENTER, "kept");
  GtkSheetRange all = {0, 0, 3, 3};
  struct Case {
    const char *what;
    void (*call) (GtkSheet *, const GtkSheetRange *, int);
    std::initializer_list<int> values;
  } cases[] = {
      {"gtk_sheet_set_cell",
       [] (GtkSheet *s, const GtkSheetRange *, int v) { gtk_sheet_set_cell (s, 1, 1, GtkJustification (v), "lost"); },
       {-1, 4, 99}},
      {"gtk_sheet_range_set_justification",
       [] (GtkSheet *s, const GtkSheetRange *r, int v) { gtk_sheet_range_set_justification (s, r, GtkJustification (v)); },
       {-1, 4, 99}},
      {"gtk_sheet_column_set_justification",
       [] (GtkSheet *s, const GtkSheetRange *, int v) { gtk_sheet_column_set_justification (s, 1, GtkJustification (v)); },
       {-1, 4, G_MININT}},
      {"gtk_sheet_row_button_justify",
       [] (GtkSheet *s, const GtkSheetRange *, int v) { gtk_sheet_row_button_justify (s, 1, GtkJustification (v)); },
       {-1, 4}},
      {"gtk_sheet_column_button_justify",
       [] (GtkSheet *s, const GtkSheetRange *, int v) { gtk_sheet_column_button_justify (s, 1, GtkJustification (v)); },
       {-1, 4}},
      {"gtk_sheet_set_selection_mode",
       [] (GtkSheet *s, const GtkSheetRange *, int v) { gtk_sheet_set_selection_mode (s, GtkSelectionMode (v)); },
       {-1, 4, G_MAXINT}},
      // X refuses any other line style with an error that ends the program.
      {"gtk_sheet_range_set_border",
       [] (GtkSheet *s, const GtkSheetRange *r, int v) { gtk_sheet_range_set_border (s, r, 15, 2, v); },
       {-1, 3, 7, G_MAXINT}},
  };
  for (const Case &c : cases)
    for (int v : c.values) {
      SCOPED_TRACE (std::string (c.what) + " " + std::to_string (v));
      const std::string before = sheet_state (s);
      {
        kvtest::LogCapture log;
        c.call (s, &all, v);
        kvtest::flush ();
        expect_one_refusal (log);
      }
      EXPECT_TRUE (sheet_state (s) == before) << "changed by a refused call";
    }
  // Every value of the enumerations is taken.
  for (int style = GDK_LINE_SOLID; style <= GDK_LINE_DOUBLE_DASH; ++style) {
    gtk_sheet_range_set_border (s, &all, 15, 2, style);
    kvtest::flush ();
    GtkSheetAttributes a;
    gtk_sheet_get_attributes (s, 2, 2, &a);
    EXPECT_EQ (kv::enum_int (a.border.line_style), style);
  }
  for (int mode = GTK_SELECTION_NONE; mode <= GTK_SELECTION_MULTIPLE; ++mode) {
    gtk_sheet_set_selection_mode (s, GtkSelectionMode (mode));
    EXPECT_EQ (kv::enum_int (s->selection_mode), mode);
  }
}

// The records are public: numbers an application writes into their enumeration fields are
// read as ints, taken by their documented meaning, and never reach X or index a table.
TEST (SheetHostile, EnumerationFieldsWrittenByTheApplication)
{
  Shown w (4, 4);
  GtkSheet *s = w.s;
  gtk_sheet_set_cell (s, 1, 1, GTK_JUSTIFY_RIGHT, "own");
  auto poke = [] (auto *field, int v) { std::memcpy (field, &v, sizeof v); };
  poke (&s->columns[1].justification, 99);
  poke (&s->columns[2].button.justification, 99);
  poke (&s->columns[2].button.state, 99);
  poke (&s->rows[2].button.state, -1);
  poke (&s->selection_mode, 99);
  // An out-of-range column justification leaves the cells their own.
  GtkSheetAttributes a;
  gtk_sheet_get_attributes (s, 1, 1, &a);
  EXPECT_EQ (kv::enum_int (a.justification), GTK_JUSTIFY_RIGHT);
  gtk_sheet_get_attributes (s, 0, 1, &a);
  EXPECT_EQ (kv::enum_int (a.justification), GTK_JUSTIFY_FILL);
  sheet_range_draw (s, nullptr);
  gtk_sheet_column_button_add_label (s, 2, "title");
  gtk_sheet_row_button_add_label (s, 2, "row");
  w.click (2, 2);
  w.press (w.cx (1), w.cy (1));
  w.move (w.cx (3), w.cy (3));
  w.release (w.cx (3), w.cy (3));
  kvtest::flush ();
  w.click (1, 1);
  if (GtkWidget *entry = gtk_sheet_get_entry (s); entry && GTK_IS_ITEM_ENTRY (entry)) {
    poke (&GTK_ITEM_ENTRY (entry)->justification, 99);
    kvtest::type_text (entry, "ab");
    kvtest::flush ();
  }
}
