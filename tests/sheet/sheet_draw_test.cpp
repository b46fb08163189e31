// GtkSheet drawing, read back from the backing pixmap and the toplevel: grid, borders,
// spilled and clipped text, hidden rows, title buttons and the active cell's frame.
#include <korvane/gtksheet.h>

#include "kvtest.h"
#include "sheet/sheetprivate.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Shown {
  GtkWidget *window;
  GtkSheet *s;
  // Tests that read the screen back place their windows apart from other tests' ones.
  explicit Shown (guint rows = 12, guint columns = 8, gint x = 0, gint y = 0)
  {
    window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size (GTK_WINDOW (window), 600, 400);
    gtk_window_move (GTK_WINDOW (window), x, y);
    gtk_container_set_border_width (GTK_CONTAINER (window), 1);
    s = GTK_SHEET (gtk_sheet_new (rows, columns, nullptr));
    gtk_container_add (GTK_CONTAINER (window), GTK_WIDGET (s));
    kvtest::show_and_wait (window);
    // Keep the editor and its frame away from the cells under test.
    gtk_sheet_set_active_cell (s, rows - 1, columns - 1);
    kvtest::flush ();
  }
  ~Shown () { gtk_widget_destroy (window); }
  GdkRectangle cell (gint row, gint column) const { return sheet_cell_rectangle (s, row, column); }
  guint32 at (gint x, gint y) const { return kvtest::pixel (s->backing_pixmap, x, y); }
};

guint32
rgb (const GdkColor &c)
{
  return guint32 ((c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8));
}

using kvtest::color;

// Pixels of a rectangle of a drawable that equal `rgb`, read in one request.
int
count (GdkDrawable *d, GdkRectangle r, guint32 want)
{
  GdkImage *image = gdk_drawable_get_image (d, r.x, r.y, r.width, r.height);
  if (!image)
    return -1;
  GdkVisual *v = gdk_visual_get_system ();
  int n = 0;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      guint32 p = gdk_image_get_pixel (image, x, y);
      guint32 c = (((p & v->red_mask) >> v->red_shift) << (16 + 8 - v->red_prec)) |
                  (((p & v->green_mask) >> v->green_shift) << (8 + 8 - v->green_prec)) |
                  (((p & v->blue_mask) >> v->blue_shift) << (8 - v->blue_prec));
      n += c == want;
    }
  g_object_unref (image);
  return n;
}

// The inside of a cell, without its grid lines.
GdkRectangle
inside (GdkRectangle r)
{
  return GdkRectangle{r.x + 1, r.y + 1, r.width - 2, r.height - 2};
}

TEST (SheetDraw, GridOnWhiteButNotOnColouredCells)
{
  Shown w (12, 8, 660, 20);
  guint32 grid = rgb (GTK_WIDGET (w.s)->style->bg[GTK_STATE_NORMAL]);
  guint32 white = 0xFFFFFF;
  ASSERT_NE (grid, white);
  GdkRectangle b2 = w.cell (1, 1);
  EXPECT_EQ (w.at (b2.x, b2.y + b2.height / 2), grid);     // left edge
  EXPECT_EQ (w.at (b2.x + b2.width / 2, b2.y), grid);      // top edge
  EXPECT_EQ (w.at (b2.x + 5, b2.y + 5), white);
  GdkColor yellow = color ("yellow");
  GtkSheetRange r = {1, 1, 1, 1};
  gtk_sheet_range_set_background (w.s, &r, &yellow);
  EXPECT_EQ (w.at (b2.x, b2.y + b2.height / 2), rgb (yellow));
  EXPECT_EQ (w.at (b2.x + b2.width / 2, b2.y), rgb (yellow));
  EXPECT_EQ (w.at (b2.x + 5, b2.y + 5), rgb (yellow));
  // The neighbours are white and keep their own lines.
  GdkRectangle c2 = w.cell (1, 2);
  EXPECT_EQ (w.at (c2.x, c2.y + c2.height / 2), grid);
  // The window shows what the pixmap holds.
  kvtest::flush ();
  gint ox = 0, oy = 0;
  gdk_window_get_position (GTK_WIDGET (w.s)->window, &ox, &oy);
  // Other tests' windows share the screen: read again until ours is on top.
  EXPECT_TRUE (kvtest::wait_until ([&] {
    return kvtest::pixel (w.window->window, ox + b2.x + 5, oy + b2.y + 5) == rgb (yellow);
  }));
}

TEST (SheetDraw, BordersAndWidthZero)
{
  Shown w;
  guint32 grid = rgb (GTK_WIDGET (w.s)->style->bg[GTK_STATE_NORMAL]);
  GdkColor red = color ("red");
  GtkSheetRange r = {2, 2, 2, 2};
  gtk_sheet_range_set_border_color (w.s, &r, &red);
  gtk_sheet_range_set_border (w.s, &r, 15, 0, GDK_LINE_SOLID);
  GdkRectangle c = w.cell (2, 2);
  EXPECT_EQ (w.at (c.x, c.y + c.height / 2), grid) << "width 0 draws nothing";
  gtk_sheet_range_set_border (w.s, &r, 1 | 8, 3, GDK_LINE_SOLID); // left and bottom
  struct {
    gint x, y;
    bool red;
    const char *why;
  } cases[] = {
      {c.x, c.y + c.height / 2, true, "left side"},
      {c.x + 1, c.y + c.height / 2, true, "three pixels wide"},
      {c.x + c.width / 2, c.y + c.height, true, "bottom side"},
      {c.x + c.width / 2, c.y + c.height - 1, true, "bottom, half the width inside"},
      {c.x + c.width, c.y + c.height / 2, false, "right side not in the mask"},
      {c.x + c.width / 2, c.y, false, "top side not in the mask"},
  };
  for (const auto &k : cases)
    EXPECT_EQ (w.at (k.x, k.y) == rgb (red), k.red) << k.why;
  // Redrawing the neighbour keeps the shared border.
  GtkSheetRange below = {3, 2, 3, 2};
  gdk_draw_rectangle (w.s->backing_pixmap, GTK_WIDGET (w.s)->style->white_gc, TRUE, c.x - 5,
                      c.y - 5, c.width + 10, c.height + 10);
  sheet_range_draw (w.s, &below);
  EXPECT_EQ (w.at (c.x + c.width / 2, c.y + c.height), rgb (red));
}

TEST (SheetDraw, TextSpillsIntoEmptyNeighboursOrIsClipped)
{
  Shown w;
  const char *longtext = "WWWWWWWWWWWWWWWWWWWWWWWW";
  guint32 black = 0x000000;
  GdkDrawable *p = nullptr;
  auto ink = [&] (gint row, gint column) { return count (p, inside (w.cell (row, column)), black); };
  gtk_sheet_set_cell (w.s, 1, 1, GTK_JUSTIFY_LEFT, longtext);
  gtk_sheet_set_cell (w.s, 2, 4, GTK_JUSTIFY_RIGHT, longtext);
  gtk_sheet_set_cell (w.s, 3, 3, GTK_JUSTIFY_CENTER, longtext);
  gtk_sheet_set_cell (w.s, 4, 1, GTK_JUSTIFY_LEFT, longtext);
  gtk_sheet_set_cell (w.s, 4, 2, GTK_JUSTIFY_LEFT, "x");
  p = w.s->backing_pixmap;
  EXPECT_GT (ink (1, 2), 0) << "left spills right";
  EXPECT_EQ (ink (1, 0), 0);
  EXPECT_GT (ink (2, 3), 0) << "right spills left";
  EXPECT_EQ (ink (2, 5), 0);
  EXPECT_GT (ink (3, 2), 0) << "centre spills both ways";
  EXPECT_GT (ink (3, 4), 0);
  EXPECT_EQ (ink (4, 3), 0) << "a neighbour with text stops the spill";
  // The spill reaches as far as the text, measured in the cell's font.
  GdkFont *font = gtk_style_get_font (GTK_WIDGET (w.s)->style);
  gint tw = gdk_string_width (font, longtext);
  gint columns = (tw + 4 + 79) / 80;
  EXPECT_GT (ink (1, columns), 0);
  EXPECT_EQ (ink (1, 1 + columns), 0);
  // Redrawing only the cell spilled into brings the text back from its owner.
  GtkSheetRange c2 = {1, 2, 1, 2};
  sheet_range_draw (w.s, &c2);
  EXPECT_GT (ink (1, 2), 0);

  w.s->flags |= GTK_SHEET_FLAG_NO_TEXT_SPILL;
  sheet_range_draw (w.s, nullptr);
  EXPECT_GT (ink (1, 1), 0);
  EXPECT_EQ (ink (1, 2), 0) << "clipped to its own cell";
  EXPECT_EQ (ink (2, 3), 0);
  EXPECT_EQ (ink (3, 2), 0);
}

TEST (SheetDraw, NonAsciiTextIsDrawnInTheFontsEncoding)
{
  Shown w;
  GdkFont *font = gtk_style_get_font (GTK_WIDGET (w.s)->style);
  // In an 8-bit font "é" is one character: as raw UTF-8 bytes it would be two.
  gint one = gdk_text_width (font, "\xe9", 1);
  gtk_sheet_set_cell (w.s, 1, 1, GTK_JUSTIFY_LEFT, "\xc3\xa9");
  gtk_sheet_set_cell (w.s, 2, 1, GTK_JUSTIFY_LEFT, "\xe9"); // not UTF-8: shown as '?'
  gint ink_e = count (w.s->backing_pixmap, inside (w.cell (1, 1)), 0);
  GdkPixmap *ref = gdk_pixmap_new (w.s->backing_pixmap, 40, 40, -1);
  gdk_draw_rectangle (ref, GTK_WIDGET (w.s)->style->white_gc, TRUE, 0, 0, 40, 40);
  gdk_draw_text (ref, font, GTK_WIDGET (w.s)->style->black_gc, 4, 20, "\xe9", 1);
  EXPECT_EQ (ink_e, count (ref, GdkRectangle{0, 0, 40, 40}, 0));
  EXPECT_GT (one, 0);
  EXPECT_GT (count (w.s->backing_pixmap, inside (w.cell (2, 1)), 0), 0);
  g_object_unref (ref);
}

TEST (SheetDraw, HiddenRowsTakeNoRoom)
{
  Shown w;
  GdkColor blue = color ("blue");
  GtkSheetRange row3 = {3, 0, 3, 3};
  gtk_sheet_range_set_background (w.s, &row3, &blue);
  GdkRectangle r2 = w.cell (2, 1);
  EXPECT_EQ (w.at (r2.x + 5, r2.y + 5), 0xFFFFFFu);
  gtk_sheet_row_set_visibility (w.s, 2, FALSE);
  EXPECT_EQ (w.at (r2.x + 5, r2.y + 5), rgb (blue)) << "row 3 moved up into row 2's place";
  gtk_sheet_row_set_visibility (w.s, 2, TRUE);
  EXPECT_EQ (w.at (r2.x + 5, r2.y + 5), 0xFFFFFFu);
}

// Sizes and visibility changed by the application bring columns and rows into view at
// the far edges, or move them there from a part scrolled away: they are painted.
TEST (SheetDraw, ColumnsAndRowsThatComeIntoViewArePainted)
{
  Shown w (40, 14);
  GtkSheet *s = w.s;
  GdkColor yellow = color ("yellow"), blue = color ("blue");
  const gint right = s->visible_range.right_column, bottom = s->visible_range.bottom_row;
  GtkSheetRange beyond = {0, right + 1, bottom + 2, right + 2};
  gtk_sheet_range_set_background (s, &beyond, &yellow);
  GtkSheetRange below = {bottom + 1, 0, bottom + 2, 1};
  gtk_sheet_range_set_background (s, &below, &blue);

  gtk_sheet_set_column_width (s, 0, 10);
  ASSERT_EQ (s->visible_range.right_column, right + 1);
  GdkRectangle c = w.cell (0, right + 1);
  EXPECT_EQ (w.at (c.x + 2, c.y + 5), rgb (yellow)) << "a narrower column";
  gtk_sheet_column_set_visibility (s, 1, FALSE);
  ASSERT_EQ (s->visible_range.right_column, right + 2);
  c = w.cell (0, right + 2);
  EXPECT_EQ (w.at (c.x + 2, c.y + 5), rgb (yellow)) << "a hidden column";

  gtk_sheet_set_row_height (s, 0, guint (s->rows[0].height / 2));
  gtk_sheet_row_set_visibility (s, 1, FALSE);
  ASSERT_GE (s->visible_range.bottom_row, bottom + 1);
  GdkRectangle r = w.cell (bottom + 1, 0);
  EXPECT_EQ (w.at (r.x + 5, r.y + 2), rgb (blue)) << "a lower row and a hidden one";
}

TEST (SheetDraw, ALongHiddenRunIsSteppedOver)
{
  Shown w (3000, 4);
  GdkColor blue = color ("blue");
  GtkSheetRange last = {2999, 0, 2999, 3};
  gtk_sheet_range_set_background (w.s, &last, &blue);
  GdkRectangle r1 = w.cell (1, 1);
  gtk_sheet_freeze (w.s);
  for (gint r = 1; r < 2999; ++r)
    gtk_sheet_row_set_visibility (w.s, r, FALSE);
  gtk_sheet_thaw (w.s);
  kvtest::flush ();
  EXPECT_EQ (w.s->visible_range.bottom_row, 2999);
  EXPECT_EQ (w.at (r1.x + 5, r1.y + 5), rgb (blue)) << "the last row sits under the first";
  EXPECT_EQ (w.at (r1.x + 5, r1.y + r1.height + 5), 0xFFFFFFu) << "nothing below it";
}

// This sheet has no adjustments, so no "value_changed" handler redraws for it.
TEST (SheetDraw, EditsRedrawASheetWithoutAdjustments)
{
  Shown w;
  ASSERT_EQ (w.s->vadjustment, nullptr);
  GdkColor blue = color ("blue");
  GtkSheetRange row3 = {3, 0, 3, 3};
  gtk_sheet_range_set_background (w.s, &row3, &blue);
  GdkRectangle r2 = w.cell (2, 1), r4 = w.cell (4, 1);
  gtk_sheet_delete_rows (w.s, 0, 1);
  EXPECT_EQ (w.at (r2.x + 5, r2.y + 5), rgb (blue)) << "row 3 moved up to 2";
  gtk_sheet_insert_rows (w.s, 0, 2);
  EXPECT_EQ (w.at (r4.x + 5, r4.y + 5), rgb (blue)) << "and down to 4";
  EXPECT_EQ (w.at (r2.x + 5, r2.y + 5), 0xFFFFFFu);
  GtkSheetRange column1 = {0, 1, 11, 1};
  gtk_sheet_range_set_background (w.s, &column1, &blue);
  GdkRectangle c0 = w.cell (0, 0);
  gtk_sheet_delete_columns (w.s, 0, 1);
  EXPECT_EQ (w.at (c0.x + 5, c0.y + 5), rgb (blue)) << "column 1 moved left to 0";
  gtk_sheet_hide_row_titles (w.s);
  EXPECT_EQ (w.at (5, c0.y + 5), rgb (blue)) << "column 0 starts at the left edge";
}

TEST (SheetDraw, RightOfTheLastColumnIsWhite)
{
  Shown w (5, 3);
  GdkRectangle last = w.cell (0, 2);
  gint x = last.x + last.width + 10;
  gdk_draw_rectangle (w.s->backing_pixmap, GTK_WIDGET (w.s)->style->black_gc, TRUE, x, 40, 20, 20);
  GtkSheetRange r = {0, 2, 0, 2};
  sheet_range_draw (w.s, &r);
  EXPECT_EQ (w.at (x + 5, 45), 0xFFFFFFu);
}

TEST (SheetDraw, ActiveCellFrameIsInvertedOnTheWindowOnly)
{
  Shown w (12, 8, 660, 470);
  gtk_sheet_set_active_cell (w.s, 2, 2);
  kvtest::flush ();
  GdkRectangle c = w.cell (2, 2);
  gint ox = 0, oy = 0;
  gdk_window_get_position (GTK_WIDGET (w.s)->window, &ox, &oy);
  guint32 grid = rgb (GTK_WIDGET (w.s)->style->bg[GTK_STATE_NORMAL]);
  // The frame inverts the grid line; the pixmap keeps the plain cell.
  EXPECT_TRUE (kvtest::wait_until ([&] {
    return kvtest::pixel (w.window->window, ox + c.x, oy + c.y + c.height / 2) ==
           (grid ^ 0xFFFFFFu);
  }));
  EXPECT_EQ (w.at (c.x, c.y + c.height / 2), grid);
  // The title buttons of the active row and column are shown pressed.
  EXPECT_EQ (w.s->rows[2].button.state, GTK_STATE_ACTIVE);
  EXPECT_EQ (w.s->columns[2].button.state, GTK_STATE_ACTIVE);
  EXPECT_EQ (w.s->columns[1].button.state, GTK_STATE_NORMAL);
}

TEST (SheetDraw, TitleButtonsShowIndexOrLabel)
{
  Shown w (12, 8, 20, 420);
  GtkStyle *style = GTK_WIDGET (w.s)->style;
  guint32 fg = rgb (style->fg[GTK_STATE_NORMAL]);
  gint ox = 0, oy = 0;
  gdk_window_get_position (GTK_WIDGET (w.s)->window, &ox, &oy);
  auto ink = [&] (gint column) {
    kvtest::pixel (w.window->window, 0, 0); // raises the toplevel above other tests' windows
    GdkRectangle c = w.cell (0, column);
    return count (w.window->window,
                  GdkRectangle{ox + c.x + 3, oy + 3, c.width - 6, w.s->column_title_area.height - 6},
                  fg);
  };
  // Other tests' windows share the screen: read again until ours is on top.
  gint index_ink = 0;
  EXPECT_TRUE (kvtest::wait_until ([&] { return (index_ink = ink (1)) > 0; }))
      << "an unlabelled button shows its index";
  gtk_sheet_column_button_add_label (w.s, 1, "Temperature");
  EXPECT_TRUE (kvtest::wait_until ([&] { return ink (1) > index_ink; }));
  gtk_sheet_column_label_set_visibility (w.s, 1, FALSE);
  EXPECT_TRUE (kvtest::wait_until ([&] { return ink (1) == 0; }));
}

TEST (SheetDraw, ScrollingMovesThePixmapAndPaintsTheNewRows)
{
  Shown w (200, 5);
  GtkAdjustment *v = GTK_ADJUSTMENT (gtk_adjustment_new (0, 0, 1, 1, 1, 1));
  gtk_sheet_set_vadjustment (w.s, v);
  kvtest::flush ();
  for (gint r = 0; r < 200; ++r)
    if (r % 3 == 0) {
      GtkSheetRange row = {r, 0, r, 0};
      GdkColor red = color ("red");
      gtk_sheet_range_set_background (w.s, &row, &red);
    }
  kvtest::flush ();
  // Step by step, then read every visible row's colour back.
  for (int step = 0; step < 7; ++step) {
    gtk_adjustment_set_value (v, v->value + w.s->rows[0].height);
    kvtest::flush ();
  }
  for (gint r = w.s->visible_range.top_row; r <= w.s->visible_range.bottom_row; ++r) {
    GdkRectangle c = w.cell (r, 0);
    if (c.y + 5 >= gint (w.s->cell_window_height))
      break;
    EXPECT_EQ (w.at (c.x + 5, c.y + 5), r % 3 == 0 ? 0xFF0000u : 0xFFFFFFu) << "row " << r;
  }
}

} // namespace
