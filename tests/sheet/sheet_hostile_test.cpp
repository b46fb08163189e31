// What applications hand in carelessly: colours never allocated, values that X refuses,
// sizes and places at the ends of the integers, numbers outside an enumeration. Nothing
// may hang, end the program with an X error, or overflow.
#include "sheet_fixture.h"

#include <gtest/gtest.h>

#include <climits>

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
