// Widgets in a GtkSheet: put, attached to cells and to title buttons; their places as
// the sheet scrolls and as rows come and go.
#include "sheet_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using sheettest::Shown;

// The child's place in the sheet's window: its own window's, or its allocation's.
GdkPoint
place_of (GtkSheetPlacedChild *c)
{
  // A window's position is relative to its parent window. Children on title buttons sit in the
  // title window, so their result would not be comparable with the cell positions; the tests use
  // this for put and cell children only.
  if (c->window) {
    gint x, y;
    gdk_window_get_position (c->window, &x, &y);
    return {x, y};
  }
  return {c->widget->allocation.x, c->widget->allocation.y};
}

// The fixed size lets the tests work out exact offsets. The button is shown because GTK maps only
// visible widgets, and it still has its floating reference when returned.
GtkWidget *
sized_button (const char *label, int width, int height)
{
  GtkWidget *b = gtk_button_new_with_label (label);
  gtk_widget_set_size_request (b, width, height);
  gtk_widget_show (b);
  return b;
}

TEST (SheetChildren, PutStaysAttachedScrollsAndCentres)
{
  Shown w (60, 8);
  GtkSheet *s = w.s;
  GtkSheetPlacedChild *put = gtk_sheet_put (s, sized_button ("put", 30, 16), 10, 10);
  ASSERT_NE (put, nullptr);
  EXPECT_FALSE (put->attached_to_cell);
  gtk_sheet_attach (s, sized_button ("cell", 30, 16), 5, 2, 0.5f, 0.5f);
  GtkSheetPlacedChild *cell = gtk_sheet_get_child_at (s, 5, 2);
  ASSERT_NE (cell, nullptr);
  EXPECT_EQ (gtk_sheet_get_child_at (s, 0, 0), nullptr) << "put children are not attached";
  kvtest::flush ();
  ASSERT_TRUE (gtk_widget_get_mapped (cell->widget));
  ASSERT_NE (cell->window, nullptr) << "a window-less child gets a window of its own";

  // An alignment of 0.5 puts half the spare room before the child: in an 80 pixel column a 30
  // pixel button starts 25 pixels in. The column and row edges are asked for again on each call,
  // so the check also holds after scrolling.
  auto centred = [&] () {
    GdkPoint p = place_of (cell);
    EXPECT_EQ (p.x, w.left (2) + (80 - 30) / 2);
    EXPECT_EQ (p.y, w.top (5) + (w.rh () - 16) / 2);
  };
  centred ();
  GdkPoint put_before = place_of (put);
  // The coordinates given to gtk_sheet_put start after the title strips, so the window position is
  // the strip size plus 10.
  EXPECT_EQ (put_before.x, s->row_title_area.width + 10);
  EXPECT_EQ (put_before.y, s->column_title_area.height + 10);

  // Three row heights bring row 3 to the top, which leaves row 5 and its child in view.
  gtk_adjustment_set_value (w.v, 3 * w.rh ());
  kvtest::flush ();
  ASSERT_EQ (s->visible_range.top_row, 3);
  centred ();
  EXPECT_EQ (place_of (put).y, put_before.y) << "a put child does not scroll";
  EXPECT_EQ (place_of (put).x, put_before.x);

  // It follows its column's width too.
  gtk_sheet_set_column_width (s, 1, 120);
  kvtest::flush ();
  // Widening column 1 shifts column 2 without changing its width, so the offset within the cell is
  // still 25.
  EXPECT_EQ (place_of (cell).x, w.left (2) + (80 - 30) / 2);

  // Moved by hand, a child reports the cell under its new place.
  gtk_sheet_move_child (s, put->widget, w.cx (4) - s->row_title_area.width,
                        w.cy (6) - s->column_title_area.height);
  // The record takes the column aimed at, yet the child still counts as put, not attached.
  EXPECT_EQ (put->column, 4);
  EXPECT_FALSE (put->attached_to_cell);

  // Alignments past 0..1, or not a number, hold the child to the cell's edges.
  struct {
    // -3 is held to 0 and gives offset 0; 1e30 is held to 1 and gives the full 50 pixels of spare
    // room. Every ordering comparison with NaN is false, so a plain clamp could let it through; it
    // must count as 0.
    gfloat align;
    gint offset;
  } aligns[] = {{-3.f, 0}, {1e30f, 80 - 30}, {std::nanf (""), 0}};
  for (const auto &a : aligns) {
    // The field is changed directly, so the width call after it, which repeats the width the
    // column already has, is there to get the child placed again.
    cell->x_align = a.align;
    gtk_sheet_set_column_width (s, 2, 80);
    kvtest::flush ();
    EXPECT_EQ (place_of (cell).x, w.left (2) + a.offset) << a.align;
  }
}

TEST (SheetChildren, ButtonChildrenRaiseTheirStripAndFollowTheView)
{
  Shown w (40, 30, 500, 320);
  GtkSheet *s = w.s;
  gint before = s->column_title_area.height;
  // Without this the 30 pixel button might fit already, and the height check below would prove
  // nothing.
  ASSERT_LT (before, 30);
  GtkWidget *tall = sized_button ("c1", 40, 30);
  // A row of -1 names a column's title button; a column of -1, used further down, names a row's.
  gtk_sheet_button_attach (s, tall, -1, 1, 0.5f, 0.5f);
  kvtest::flush ();
  EXPECT_EQ (s->column_title_area.height, 30 + s->corner_button->style->ythickness);
  EXPECT_EQ (s->columns[1].button.child->widget, tall);
  EXPECT_TRUE (gtk_widget_get_mapped (tall));
  GtkSheetPlacedChild *c = s->columns[1].button.child;
  // Living in the title window keeps the child with the column titles instead of the cells.
  EXPECT_EQ (gdk_window_get_parent (c->window), s->column_title_window);

  // Scrolled out of view it is hidden, back in view shown again.
  gtk_adjustment_set_value (w.h, 10 * 80);
  kvtest::flush ();
  // 800 pixels is ten columns of 80, well past column 1.
  ASSERT_GT (s->visible_range.left_column, 1);
  // Hiding is checked by the mapped state, because the visible flag belongs to the application and
  // must not be changed by scrolling.
  EXPECT_FALSE (gtk_widget_get_mapped (tall));
  gtk_adjustment_set_value (w.h, 0);
  kvtest::flush ();
  EXPECT_TRUE (gtk_widget_get_mapped (tall));
  EXPECT_TRUE (gtk_widget_get_visible (tall)) << "the application's visibility is untouched";

  // A wide widget on a row title widens the row-title strip.
  GtkWidget *wide = sized_button ("r", 120, 10);
  gtk_sheet_attach (s, wide, 4, -1, 0, 0);
  kvtest::flush ();
  EXPECT_EQ (s->row_title_area.width, 120 + s->corner_button->style->xthickness);
  EXPECT_EQ (gtk_sheet_get_child_at (s, 4, -1)->widget, wide);

  // Inserting rows moves the row button child with its row, not the column's.
  gtk_sheet_insert_rows (s, 0, 2);
  // Row 4 plus the two inserted rows is 6. The column button's child has no row to shift, so it
  // must stay on column 1; deleting the two rows brings the other back to 4.
  EXPECT_EQ (s->rows[6].button.child->widget, wide);
  EXPECT_EQ (gtk_sheet_get_child_at (s, 6, -1)->widget, wide);
  EXPECT_EQ (s->columns[1].button.child->widget, tall);
  gtk_sheet_delete_rows (s, 0, 2);
  EXPECT_EQ (s->columns[1].button.child->widget, tall);
  EXPECT_EQ (gtk_sheet_get_child_at (s, 4, -1)->widget, wide);

  // Removing one clears its button.
  gtk_container_remove (GTK_CONTAINER (s), tall);
  EXPECT_EQ (s->columns[1].button.child, nullptr);
  // Pairs that name no single button are ignored.
  GtkWidget *stray = sized_button ("x", 10, 10);
  // No container will take this widget, so the test owns it and destroys it itself.
  g_object_ref_sink (stray);
  // The pairs are both titles at once, a column beyond the 30 in the sheet, and an ordinary cell.
  gtk_sheet_button_attach (s, stray, -1, -1, 0, 0);
  gtk_sheet_button_attach (s, stray, -1, 99, 0, 0);
  gtk_sheet_button_attach (s, stray, 2, 3, 0, 0);
  EXPECT_EQ (stray->parent, nullptr);
  gtk_widget_destroy (stray);
  g_object_unref (stray);
}

TEST (SheetChildren, RowEditsMoveAndRemoveChildren)
{
  Shown w (20, 6);
  GtkSheet *s = w.s;
  GtkWidget *a = sized_button ("a", 20, 10), *b = sized_button ("b", 20, 10);
  // Deleting the row makes the sheet drop this widget; the extra reference keeps it readable
  // afterwards.
  g_object_ref (a);
  gtk_sheet_attach (s, a, 3, 1, 0, 0);
  gtk_sheet_attach (s, b, 8, 1, 0, 0);
  gtk_sheet_insert_rows (s, 0, 2);
  // Two rows inserted at the top move row 3 to 5 and row 8 to 10. Deleting row 5 then removes the
  // first child and brings the second up to 9.
  EXPECT_EQ (gtk_sheet_get_child_at (s, 3, 1), nullptr);
  ASSERT_NE (gtk_sheet_get_child_at (s, 5, 1), nullptr);
  EXPECT_EQ (gtk_sheet_get_child_at (s, 5, 1)->widget, a);
  EXPECT_EQ (gtk_sheet_get_child_at (s, 10, 1)->widget, b);
  gtk_sheet_delete_rows (s, 5, 1);
  EXPECT_EQ (a->parent, nullptr) << "the deleted row's child left the sheet";
  EXPECT_EQ (gtk_sheet_get_child_at (s, 9, 1)->widget, b) << "the later one moved up";
  EXPECT_EQ (g_list_length (s->children), 1u);
  g_object_unref (a);
}

TEST (SheetChildren, RefusalsAndDestroy)
{
  Shown w (10, 4);
  GtkSheet *s = w.s;
  GtkWidget *box = gtk_hbox_new (FALSE, 0);
  GtkWidget *owned = gtk_label_new ("owned");
  // The box becomes the label's parent, which is what makes gtk_sheet_put refuse it.
  gtk_container_add (GTK_CONTAINER (box), owned);
  g_object_ref_sink (box);
  {
    kvtest::LogCapture capture;
    EXPECT_EQ (gtk_sheet_put (s, owned, 0, 0), nullptr);
    EXPECT_TRUE (capture.contains ("assertion `child->parent == NULL' failed"));
    EXPECT_EQ (capture.criticals (), 1);
  }
  GtkWidget *free_one = sized_button ("free", 10, 10);
  g_object_ref_sink (free_one);
  // Ten rows and four columns end at row 9 and column 3, so each call is just one past an edge.
  gtk_sheet_attach (s, free_one, 10, 0, 0, 0);
  gtk_sheet_attach (s, free_one, 0, 4, 0, 0);
  EXPECT_EQ (free_one->parent, nullptr) << "cells outside the sheet are refused";
  {
    kvtest::LogCapture capture;
    gtk_sheet_move_child (s, free_one, 1, 1);
    EXPECT_EQ (capture.warnings (), 1);
    EXPECT_TRUE (capture.contains ("Widget must be a GtkSheet child"));
  }

  // Destroying the sheet takes every child out through the container's remove.
  GtkWidget *kids[3] = {sized_button ("1", 10, 10), sized_button ("2", 10, 10),
                        sized_button ("3", 10, 10)};
  // The sheet's references go with it, so without these the parent checks below would read freed
  // widgets.
  for (GtkWidget *k : kids)
    g_object_ref (k);
  // One child of each kind: put at a position, attached to a cell, and attached to a title button.
  gtk_sheet_put (s, kids[0], 5, 5);
  gtk_sheet_attach (s, kids[1], 2, 2, 0, 0);
  gtk_sheet_button_attach (s, kids[2], -1, 3, 0, 0);
  gtk_widget_destroy (w.window);
  // The window is gone already, so the fixture must not keep a pointer to it.
  w.window = nullptr;
  for (GtkWidget *k : kids) {
    EXPECT_EQ (k->parent, nullptr);
    g_object_unref (k);
  }
  gtk_widget_destroy (free_one);
  g_object_unref (free_one);
  gtk_widget_destroy (box);
  g_object_unref (box);
}

TEST (SheetChildren, UnrealizedSheetRealizesItsChildrenLater)
{
  // Built by hand rather than with Shown, since the child has to be attached before the sheet is
  // realized.
  GtkWidget *window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  gtk_container_set_border_width (GTK_CONTAINER (window), 1);
  gtk_window_move (GTK_WINDOW (window), 900, 700);
  GtkSheet *s = GTK_SHEET (gtk_sheet_new (10, 4, nullptr));
  gtk_container_add (GTK_CONTAINER (window), GTK_WIDGET (s));
  GtkWidget *b = sized_button ("b", 20, 12);
  gtk_sheet_attach (s, b, 1, 1, 0, 0);
  EXPECT_FALSE (gtk_widget_get_realized (b));
  kvtest::show_and_wait (window);
  EXPECT_TRUE (gtk_widget_get_mapped (b));
  GtkSheetPlacedChild *c = gtk_sheet_get_child_at (s, 1, 1);
  ASSERT_NE (c->window, nullptr);
  // A button has no main window of its own, so its window field names the one it is placed in,
  // here the one the sheet made for it.
  EXPECT_EQ (b->window, c->window);
  gtk_widget_destroy (window);
}

TEST (SheetChildren, BadArguments)
{
  kvtest::check_bad_calls ({
      KV_BAD (gtk_sheet_put, GtkSheet, gtk_label_new ("x"), 0, 0),
      KV_BAD (gtk_sheet_attach, GtkSheet, nullptr, 0, 0, 0.f, 0.f),
      KV_BAD (gtk_sheet_button_attach, GtkSheet, nullptr, -1, 0, 0.f, 0.f),
      KV_BAD (gtk_sheet_move_child, GtkSheet, nullptr, 0, 0),
      KV_BAD (gtk_sheet_get_child_at, GtkSheet, 0, 0),
  });
  // The table above covers bad sheets; from here on the sheet is valid and the child is at fault.
  GtkWidget *sheet = gtk_sheet_new (3, 3, nullptr);
  g_object_ref_sink (sheet);
  {
    kvtest::LogCapture capture;
    gtk_sheet_button_attach (GTK_SHEET (sheet), nullptr, -1, 0, 0, 0);
    EXPECT_EQ (capture.criticals (), 1);
    EXPECT_EQ (gtk_sheet_put (GTK_SHEET (sheet), nullptr, 0, 0), nullptr);
    EXPECT_TRUE (capture.contains ("assertion `child != NULL' failed"));
  }
  {
    // An object that is no widget: refused before its fields are read.
    kvtest::LogCapture capture;
    // An adjustment is a GtkObject but not a widget, so only a run-time type check can refuse it
    // once the cast has satisfied the compiler.
    GtkObject *adjustment = gtk_adjustment_new (0, 0, 1, 1, 1, 1);
    g_object_ref_sink (adjustment);
    EXPECT_EQ (gtk_sheet_put (GTK_SHEET (sheet), reinterpret_cast<GtkWidget *> (adjustment), 0, 0),
               nullptr);
    gtk_sheet_attach (GTK_SHEET (sheet), reinterpret_cast<GtkWidget *> (adjustment), 1, 1, 0, 0);
    // One critical for each of the two calls. The empty child list shows that neither left a
    // record behind.
    EXPECT_EQ (capture.criticals (), 2);
    EXPECT_TRUE (capture.contains ("assertion `GTK_IS_WIDGET (child)' failed"));
    EXPECT_EQ (GTK_SHEET (sheet)->children, nullptr);
    g_object_unref (adjustment);
  }
  gtk_widget_destroy (sheet);
  g_object_unref (sheet);
}

} // namespace
