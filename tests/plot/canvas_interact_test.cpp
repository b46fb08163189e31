// The canvas under the mouse, driven by pointer events on its window: selecting, moving
// and resizing texts, rectangles and plots, rubber bands, permissions, vetoes and the
// order in which overlapping items are found. Drags grab the pointer of the shared
// display, so those tests take turns on it.
#include "canvas_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

using canvastest::CanvasFixture;
using canvastest::Recorder;
using canvastest::rgb;

// Leaves out region and point permissions, so tests that need those set or add them themselves.
constexpr int all_item = GTK_PLOT_CANVAS_ALLOW_ITEM_SELECT | GTK_PLOT_CANVAS_ALLOW_ITEM_DRAG;

// Takes page fractions, with the corners in either order. The fill reads back as 0x2060c0, the
// high byte of each channel, which is the value the pixel checks look for.
GtkPlotCanvasChild *
rectangle (GtkPlotCanvas *canvas, double x1, double y1, double x2, double y2)
{
  GdkColor fill = rgb (0x2000, 0x6000, 0xc000);
  return gtk_plot_canvas_put_rectangle (canvas, x1, y1, x2, y2, GTK_PLOT_LINE_SOLID, 0, nullptr,
                                        &fill, GTK_PLOT_BORDER_LINE, TRUE);
}

// Clicks without dragging, so it does not take the pointer lock that the drag tests hold.
TEST (CanvasPointer, SelectingDrawsAnInvertedOutlineOnTheWindowOnly)
{
  CanvasFixture f;
  f.canvas->flags = all_item;
  GtkPlotCanvasChild *rect = rectangle (f.canvas, 0.2, 0.2, 0.5, 0.5); // (60, 40) 90 x 60
  gtk_plot_canvas_refresh (f.canvas);
  Recorder rec;
  rec.connect (f.canvas);
  f.press (100, 70);
  f.release (100, 70);
  EXPECT_EQ (f.canvas->state, GTK_STATE_SELECTED);
  EXPECT_EQ (f.canvas->active_item.type, GTK_PLOT_CANVAS_RECTANGLE);
  EXPECT_EQ (f.canvas->active_item.data, rect);
  ASSERT_EQ (rec.count ("select_item"), 1);
  EXPECT_EQ (rec.records[0].type, GTK_PLOT_CANVAS_RECTANGLE);
  // A grip square at the top-left corner inverts the window, not the pixmap.
  EXPECT_EQ (f.page (58, 38), 0xffffffu);
  // The pixel lies 2 outside the corner (60, 40), where the page is white, so inversion turns it
  // black.
  EXPECT_EQ (f.screen (58, 38), 0x000000u);
  EXPECT_EQ (f.page (110, 70), f.screen (110, 70)) << "inside the box, off the grips";
  gtk_plot_canvas_unselect (f.canvas);
  EXPECT_EQ (f.screen (58, 38), 0xffffffu) << "drawn again: gone";
  EXPECT_EQ (f.canvas->state, GTK_STATE_NORMAL);
  EXPECT_EQ (f.canvas->active_item.data, nullptr);

  // Other buttons do nothing.
  f.press (100, 70, 3);
  f.press (100, 70, 2);
  // Records are not cleared between steps, so the count still being 1 means that neither button
  // offered an item.
  EXPECT_EQ (rec.count ("select_item"), 1);
  EXPECT_EQ (f.canvas->state, GTK_STATE_NORMAL);
}

TEST (CanvasPointer, MovingAndResizingARectangle)
{
  kvtest::DisplayLock lock ("x_pointer");
  CanvasFixture f;
  f.canvas->flags = all_item;
  // The first corner is (150, 100) and the second (60, 40). The box is the same 90 x 60 as
  // elsewhere, but rx1 and ry1 hold its right and bottom edges.
  GtkPlotCanvasChild *rect = rectangle (f.canvas, 0.5, 0.5, 0.2, 0.2); // drawn from its far corner
  Recorder rec;
  rec.connect (f.canvas);
  // The first click only selects. It takes a second press on the selected item to start an action.
  f.press (100, 70);
  f.release (100, 70);
  // Move by (30, 20).
  f.press (100, 70);
  EXPECT_EQ (f.canvas->action, GTK_PLOT_CANVAS_ACTION_MOVE);
  f.move (115, 80);
  f.move (130, 90);
  // The outline follows the pointer's total way from the press: 60 + 30 = 90 and 40 + 20 = 60.
  EXPECT_EQ (f.canvas->drag_area.x, 90);
  EXPECT_EQ (f.canvas->drag_area.y, 60);
  f.release (130, 90);
  ASSERT_EQ (rec.count ("move_item"), 1);
  const canvastest::Record *m = rec.last ("move_item");
  EXPECT_EQ (m->item, rect) << "children are passed themselves";
  // The signal carries the top-left corner of the box, whichever way the rectangle was drawn. That
  // is why it matches rx2 here and not rx1.
  EXPECT_DOUBLE_EQ (m->a, f.fx (90));
  EXPECT_DOUBLE_EQ (m->b, f.fy (60));
  EXPECT_EQ (rec.count ("resize_item"), 0);
  EXPECT_DOUBLE_EQ (rect->rx2, f.fx (90)) << "keeps its direction";
  // The right edge is 90 + 90 = 180 and the bottom edge 60 + 60 = 120, so the size is unchanged.
  EXPECT_DOUBLE_EQ (rect->rx1, f.fx (180));
  EXPECT_DOUBLE_EQ (rect->ry1, f.fy (120));
  EXPECT_EQ (f.canvas->state, GTK_STATE_SELECTED) << "stays selected";
  // This pixel is inside both the old and the new box, while (70, 50) below is only in the old
  // one.
  EXPECT_EQ (f.page (100, 70), 0x2060c0u) << "painted at its new place";
  EXPECT_EQ (f.page (70, 50), 0xffffffu) << "and gone from the old";
  EXPECT_EQ (f.screen (70, 50), 0xffffffu);

  // Resize from the bottom-right corner (180, 120) to (200, 150).
  f.press (180, 120);
  EXPECT_EQ (f.canvas->action, GTK_PLOT_CANVAS_ACTION_RESIZE);
  EXPECT_EQ (f.canvas->drag_grip, GTK_PLOT_CANVAS_GRIP_BOTTOM_RIGHT);
  f.move (200, 150);
  f.release (200, 150);
  // A resize reports a position as well as a size. With the bottom-right grip the top-left corner
  // stays, so the position is the one from before.
  m = rec.last ("move_item");
  EXPECT_DOUBLE_EQ (m->a, f.fx (90));
  EXPECT_DOUBLE_EQ (m->b, f.fy (60));
  const canvastest::Record *r = rec.last ("resize_item");
  ASSERT_NE (r, nullptr);
  // The width is 200 - 90 = 110 and the height 150 - 60 = 90.
  EXPECT_DOUBLE_EQ (r->a, f.fx (110));
  EXPECT_DOUBLE_EQ (r->b, f.fy (90));
  // The dragged corner is the rectangle's first one, so the resize writes rx1 and ry1 and leaves
  // the direction alone.
  EXPECT_DOUBLE_EQ (rect->rx1, f.fx (200));
  EXPECT_DOUBLE_EQ (rect->ry1, f.fy (150));
  // Beyond the old corner (180, 120), so the colour can only come from the larger rectangle.
  EXPECT_EQ (f.page (195, 145), 0x2060c0u);
}

TEST (CanvasPointer, MovingATextMovesItsAnchor)
{
  kvtest::DisplayLock lock ("x_pointer");
  CanvasFixture f;
  f.canvas->flags = all_item;
  GtkPlotCanvasChild *text = gtk_plot_canvas_put_text (f.canvas, 0.2, 0.5, "Helvetica", 20, 0,
                                                       nullptr, nullptr, TRUE, GTK_JUSTIFY_LEFT,
                                                       "Drag me");
  Recorder rec;
  rec.connect (f.canvas);
  // The anchor is at (60, 100) on the 300 x 200 page. This point, 10 to the right and 5 up, falls
  // on the letters.
  f.press (70, 95);
  f.release (70, 95);
  ASSERT_EQ (f.canvas->active_item.type, GTK_PLOT_CANVAS_TEXT);
  f.drag (70, 95, 100, 75);
  const canvastest::Record *m = rec.last ("move_item");
  ASSERT_NE (m, nullptr);
  // A handler that compares the item with the pointer returned by gtk_plot_canvas_put_text finds
  // no match for texts. For rectangles it does.
  EXPECT_EQ (m->item, &f.canvas->active_item) << "texts pass the active item";
  // The anchor shifts by the drag's way, 30 right and 20 up, instead of being set to the corner of
  // the text's box.
  EXPECT_NEAR (m->a, 0.2 + f.fx (30), 1e-12);
  EXPECT_NEAR (m->b, 0.5 - f.fy (20), 1e-12);
  auto *t = static_cast<GtkPlotText *> (text->data);
  EXPECT_NEAR (t->x, 0.2 + f.fx (30), 1e-12);
  EXPECT_NEAR (t->y, 0.5 - f.fy (20), 1e-12);
  // Text children are movable only: a grip resizes nothing, and no size is reported.
  EXPECT_EQ (text->flags, GTK_PLOT_CANVAS_CHILD_MOVABLE);
  // A copy, because active_item is the canvas's own record and the drag below may change it.
  const GtkAllocation box = f.canvas->active_item.allocation;
  const double width = text->rx2 - text->rx1;
  f.press (box.x, box.y);
  // The grip decides the action even for a child that can't be resized. The child's flags take
  // effect later, when the outline keeps its width.
  ASSERT_EQ (f.canvas->action, GTK_PLOT_CANVAS_ACTION_RESIZE);
  f.move (box.x - 20, box.y - 20);
  EXPECT_EQ (f.canvas->drag_area.width, box.width);
  f.release (box.x - 20, box.y - 20);
  EXPECT_EQ (rec.count ("resize_item"), 0);
  // One from the first drag and one from the grip drag, which still reports a position.
  EXPECT_EQ (rec.count ("move_item"), 2);
  EXPECT_NEAR (text->rx2 - text->rx1, width, 1e-12);
}

// Puts a plot on the page whose position and size are page fractions. Legends and axis titles are
// hidden, so they don't lie in the way of presses meant for the plot or its axes.
GtkPlot *
add_plot (GtkPlotCanvas *canvas, double x, double y, double w, double h)
{
  GtkPlot *plot = GTK_PLOT (gtk_plot_new (nullptr));
  gtk_widget_show (GTK_WIDGET (plot));
  gtk_plot_canvas_add_plot (canvas, plot, x, y);
  gtk_plot_resize (plot, w, h);
  gtk_plot_hide_legends (plot);
  for (GtkPlotAxisPos pos : {GTK_PLOT_AXIS_LEFT, GTK_PLOT_AXIS_RIGHT, GTK_PLOT_AXIS_TOP, GTK_PLOT_AXIS_BOTTOM})
    gtk_plot_axis_hide_title (plot, pos);
  // Painted last, when position, size and visibility are settled, so that the presses that follow
  // meet the final layout.
  gtk_plot_canvas_paint (canvas);
  return plot;
}

TEST (CanvasPointer, MovingAndResizingAPlot)
{
  kvtest::DisplayLock lock ("x_pointer");
  CanvasFixture f (400, 300);
  f.canvas->flags = all_item;
  GtkPlot *plot = add_plot (f.canvas, 0.25, 0.25, 0.5, 0.5); // area (100, 75) 200 x 150
  Recorder rec;
  rec.connect (f.canvas);
  f.press (200, 150);
  f.release (200, 150);
  ASSERT_EQ (f.canvas->active_item.type, GTK_PLOT_CANVAS_PLOT);
  EXPECT_EQ (f.canvas->active_item.data, plot);
  // The smallest width that the outline may take. The resize below runs into it.
  EXPECT_EQ (f.canvas->active_item.min_width, 12);
  f.drag (200, 150, 240, 130);
  const canvastest::Record *m = rec.last ("move_item");
  ASSERT_NE (m, nullptr);
  EXPECT_EQ (m->item, &f.canvas->active_item);
  // The area started at (100, 75) and the drag goes by (40, -20), which gives (140, 55).
  EXPECT_DOUBLE_EQ (m->a, f.fx (140));
  EXPECT_DOUBLE_EQ (m->b, f.fy (55));
  EXPECT_DOUBLE_EQ (plot->x, f.fx (140));
  EXPECT_DOUBLE_EQ (plot->y, f.fy (55));

  // Resizing below 12 x 12 keeps the outline at its last valid size.
  f.press (340, 205); // bottom-right corner
  ASSERT_EQ (f.canvas->action, GTK_PLOT_CANVAS_ACTION_RESIZE);
  // A valid size, 300 - 140 = 160 by 180 - 55 = 125. The next move is refused and the outline
  // keeps this one.
  f.move (300, 180);
  f.move (145, 60); // 5 x 5
  EXPECT_EQ (f.canvas->drag_area.width, 160);
  EXPECT_EQ (f.canvas->drag_area.height, 125);
  // Released where the size would be too small. What is applied is the last valid outline, not the
  // pointer's place.
  f.release (145, 60);
  const canvastest::Record *r = rec.last ("resize_item");
  ASSERT_NE (r, nullptr);
  EXPECT_DOUBLE_EQ (r->a, f.fx (160));
  EXPECT_DOUBLE_EQ (plot->width, f.fx (160));
  EXPECT_DOUBLE_EQ (plot->height, f.fy (125));
}

// A region runs from an empty spot on the page. The outline is kept sorted for drawing, but the
// signal gives the corners in the order they were made.
TEST (CanvasPointer, RubberBandReportsPressThenPointerUnsorted)
{
  kvtest::DisplayLock lock ("x_pointer");
  CanvasFixture f;
  f.canvas->flags = GTK_PLOT_CANVAS_ALLOW_REGION_SELECT;
  Recorder rec;
  rec.connect (f.canvas);
  f.press (10, 10);
  EXPECT_EQ (f.canvas->action, GTK_PLOT_CANVAS_ACTION_REGION);
  // The press is offered to select_item even with no item under it, with a type of
  // GTK_PLOT_CANVAS_NONE. Handlers must expect that.
  ASSERT_EQ (rec.count ("select_item"), 1);
  EXPECT_EQ (rec.records[0].type, GTK_PLOT_CANVAS_NONE);
  f.move (5, 20);
  // The pointer went left of the press, so the area starts at the pointer's 5 and is 10 - 5 = 5
  // wide.
  EXPECT_EQ (f.canvas->drag_area.x, 5);
  EXPECT_EQ (f.canvas->drag_area.width, 5);
  EXPECT_EQ (f.canvas->drag_area.height, 10);
  f.release (5, 20);
  const canvastest::Record *r = rec.last ("select_region");
  ASSERT_NE (r, nullptr);
  // The first pair is the press (10, 10) and the second the release (5, 20), so x1 is larger than
  // x2. A handler that needs a proper box has to sort them.
  EXPECT_DOUBLE_EQ (r->a, f.fx (10));
  EXPECT_DOUBLE_EQ (r->b, f.fy (10));
  EXPECT_DOUBLE_EQ (r->c, f.fx (5));
  EXPECT_DOUBLE_EQ (r->d, f.fy (20));
  EXPECT_EQ (f.canvas->state, GTK_STATE_NORMAL);
  EXPECT_EQ (f.canvas->action, GTK_PLOT_CANVAS_ACTION_NONE);
}

// Each case clicks the rectangle once to see whether it gets selected, then presses the same spot
// again to see which action starts.
TEST (CanvasPointer, PermissionsDecideWhatAPressMayStart)
{
  kvtest::DisplayLock lock ("x_pointer");
  struct Case {
    // The second action is read while the button is still down, before the release can end it.
    const char *name;
    int flags;
    bool selected;
    int second_action;
  } cases[] = {
    {"nothing allowed", 0, false, GTK_PLOT_CANVAS_ACTION_NONE},
    {"select only", GTK_PLOT_CANVAS_ALLOW_ITEM_SELECT, true, GTK_PLOT_CANVAS_ACTION_NONE},
    {"select and drag", all_item, true, GTK_PLOT_CANVAS_ACTION_MOVE},
    {"region falls back", GTK_PLOT_CANVAS_ALLOW_REGION_SELECT, false, GTK_PLOT_CANVAS_ACTION_REGION},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.name);
    CanvasFixture f;
    f.canvas->flags = c.flags;
    GtkPlotCanvasChild *rect = rectangle (f.canvas, 0.2, 0.2, 0.5, 0.5);
    Recorder rec;
    rec.connect (f.canvas);
    f.press (100, 70);
    f.release (100, 70);
    // The item is offered even when no flag allows selecting it, so a select_item signal alone
    // does not mean that something became selected.
    EXPECT_GE (rec.count ("select_item"), 1) << "a found item is always offered";
    EXPECT_EQ (f.canvas->active_item.data == rect, c.selected);
    f.press (100, 70);
    EXPECT_EQ (f.canvas->action, c.second_action);
    f.release (100, 70);
    // The second press is released without motion, so even the case that starts a move must leave
    // the rectangle where it was.
    EXPECT_DOUBLE_EQ (rect->rx1, 0.2);
  }
}

// Each case gives the handlers fixed answers and checks three results: whether the rectangle was
// selected, whether it changed, and whether it stayed selected.
TEST (CanvasPointer, EveryTruthValuedSignalCanRefuse)
{
  kvtest::DisplayLock lock ("x_pointer");
  struct Case {
    const char *name;
    // The answers that the recorder will give, in the order in which the signals can come. The
    // three flags after them say which drag to make and what to expect.
    gboolean select, move, resize;
    bool resize_drag;
    bool selected, changed;
  } cases[] = {
    {"select refused", FALSE, TRUE, TRUE, false, false, false},
    {"move refused", TRUE, FALSE, TRUE, false, true, false},
    {"resize refused", TRUE, TRUE, FALSE, true, true, false},
    {"resize has the last word", TRUE, FALSE, TRUE, true, true, true},
    {"all agree", TRUE, TRUE, TRUE, true, true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.name);
    CanvasFixture f;
    f.canvas->flags = all_item;
    GtkPlotCanvasChild *rect = rectangle (f.canvas, 0.2, 0.2, 0.5, 0.5);
    Recorder rec;
    rec.select_answer = c.select;
    rec.move_answer = c.move;
    rec.resize_answer = c.resize;
    rec.connect (f.canvas);
    f.press (100, 70);
    f.release (100, 70);
    EXPECT_EQ (f.canvas->active_item.data == rect, c.selected);
    // With nothing selected there is no item to drag, so the rest would not test a refusal.
    if (!c.selected)
      continue;
    // A corner drag asks both move_item and resize_item. When they disagree the answer to
    // resize_item decides: refusing only the move still changes the rectangle, refusing only the
    // resize does not.
    if (c.resize_drag)
      f.drag (150, 100, 170, 120); // bottom-right corner
    else
      f.drag (100, 70, 120, 80);
    // Either kind of drag would shift the right edge, which is at 0.5 or pixel 150, so this one
    // value shows a change in both.
    EXPECT_EQ (rect->rx2 != 0.5, c.changed);
    EXPECT_EQ (f.canvas->state == GTK_STATE_SELECTED, c.changed) << "refused: unselected";
    // Just outside the old corner (150, 100) and inside the enlarged box, which ends at (170,
    // 120).
    EXPECT_EQ (f.page (155, 105) == 0x2060c0u, c.changed && c.resize_drag);
  }
}

// In pixels the plot area runs from (100, 75) to (300, 225), low from (120, 90) to (200, 150) and
// high from (160, 120) to (240, 180). Each step picks a point by which of these cover it.
TEST (CanvasPointer, OverlappingItemsAreFoundInTheirOrder)
{
  CanvasFixture f (400, 300);
  // Without the drag permission a press can't start a move, so the steps can click one item after
  // another with no unselect between them.
  f.canvas->flags = GTK_PLOT_CANVAS_ALLOW_ITEM_SELECT;
  GtkPlot *plot = add_plot (f.canvas, 0.25, 0.25, 0.5, 0.5);
  GtkPlotCanvasChild *low = rectangle (f.canvas, 0.3, 0.3, 0.5, 0.5);
  GtkPlotCanvasChild *high = rectangle (f.canvas, 0.4, 0.4, 0.6, 0.6);
  struct Step {
    int x, y;
    int type;
    gpointer data;
  } steps[] = {
    {180, 140, GTK_PLOT_CANVAS_RECTANGLE, high}, // both children: the later one
    {130, 100, GTK_PLOT_CANVAS_RECTANGLE, low},
    {250, 200, GTK_PLOT_CANVAS_PLOT, plot},      // children first, then the plot
    {96, 150, GTK_PLOT_CANVAS_AXIS, &plot->left},
  };
  // The last step is 4 pixels left of the plot area, whose edge is at 100. It finds the axis
  // instead of the plot.
  for (const Step &s : steps) {
    f.press (s.x, s.y);
    f.release (s.x, s.y);
    EXPECT_EQ (f.canvas->active_item.type, s.type) << s.x << "," << s.y;
    EXPECT_EQ (f.canvas->active_item.data, s.data) << s.x << "," << s.y;
  }
  // A legends box over a child wins over the child.
  gtk_plot_show_legends (plot);
  gtk_plot_legends_move (plot, 0.3, 0.3);
  GtkAllocation legends = gtk_plot_legends_get_allocation (plot);
  // Covers the top-left part of the legends box, from 5 pixels outside it to 30 inside. It is the
  // newest child, so it would win against any other child there.
  gtk_plot_canvas_put_rectangle (f.canvas, f.fx (legends.x - 5), f.fy (legends.y - 5),
                                 f.fx (legends.x + 30), f.fy (legends.y + 30),
                                 GTK_PLOT_LINE_SOLID, 0, nullptr, nullptr, GTK_PLOT_BORDER_LINE,
                                 TRUE);
  // Inside both the rectangle and the legends box, so the result depends on the order of search
  // alone.
  f.press (legends.x + 5, legends.y + 4);
  f.release (legends.x + 5, legends.y + 4);
  EXPECT_EQ (f.canvas->active_item.type, GTK_PLOT_CANVAS_LEGENDS);
  EXPECT_EQ (f.canvas->active_item.data, plot);
}

TEST (CanvasPointer, DataPointsAreSelectedWithinSixPixelsAndDragged)
{
  kvtest::DisplayLock lock ("x_pointer");
  CanvasFixture f (400, 300);
  f.canvas->flags = GTK_PLOT_CANVAS_ALLOW_POINT_SELECT | GTK_PLOT_CANVAS_ALLOW_POINT_DRAG;
  GtkPlot *plot = add_plot (f.canvas, 0.25, 0.25, 0.5, 0.5);
  // The plot data works on these arrays directly: the drag at the end writes into x[0] and y[0].
  // They are static so that they outlive the data set.
  static double x[] = {0.5, 0.8}, y[] = {0.5, 0.2};
  GtkPlotData *data = GTK_PLOT_DATA (gtk_plot_data_new ());
  gtk_plot_data_set_points (data, x, y, nullptr, nullptr, 2);
  GdkColor ink = rgb (0, 0, 0);
  gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_SQUARE, GTK_PLOT_SYMBOL_FILLED, 6, 1, &ink, &ink);
  gtk_widget_show (GTK_WIDGET (data));
  gtk_plot_add_data (plot, data);
  gtk_plot_canvas_paint (f.canvas);
  gdouble px, py;
  gtk_plot_get_pixel (plot, 0.5, 0.5, &px, &py); // (200, 150)
  // One pixel too far to the side, while the point itself is the nearest thing there.
  f.press (int (px) + 7, int (py));
  f.release (int (px) + 7, int (py));
  EXPECT_NE (f.canvas->active_item.type, GTK_PLOT_CANVAS_DATA) << "7 pixels away";
  // The limit holds for each axis by itself. This press is 6 away in both, about 8.5 along the
  // diagonal, and still hits.
  f.press (int (px) + 6, int (py) - 6);
  f.release (int (px) + 6, int (py) - 6);
  ASSERT_EQ (f.canvas->active_item.type, GTK_PLOT_CANVAS_DATA);
  EXPECT_EQ (gtk_plot_canvas_get_active_data (f.canvas), data);
  gdouble ax, ay;
  // The return value is the index of the point in the arrays, and the coordinates are its data
  // values, not pixels.
  EXPECT_EQ (gtk_plot_canvas_get_active_point (f.canvas, &ax, &ay), 0);
  EXPECT_EQ (ax, 0.5);
  Recorder rec;
  rec.connect (f.canvas);
  // Starts 2 pixels beside the point, to show that this offset is not kept.
  f.drag (int (px) + 2, int (py), int (px) + 42, int (py) - 30);
  const canvastest::Record *m = rec.last ("move_item");
  ASSERT_NE (m, nullptr);
  // The press is taken to the point's own pixel: the drag moves it by the pointer's way
  // from there.
  double ex, ey;
  // Turns the release pixel into data values. The point ends exactly under the pointer, at px +
  // 42, and not at px + 40 as it would if the drag's length were added.
  gtk_plot_get_point (plot, int (px) + 42, int (py) - 30, &ex, &ey);
  EXPECT_DOUBLE_EQ (m->a, ex);
  EXPECT_DOUBLE_EQ (m->b, ey);
  EXPECT_DOUBLE_EQ (x[0], ex);
  EXPECT_DOUBLE_EQ (y[0], ey);
  // Unlike a rectangle, which stays selected after its move.
  EXPECT_EQ (f.canvas->state, GTK_STATE_NORMAL) << "a dragged point ends unselected";
  EXPECT_EQ (f.canvas->active_point, -1);
}

// A grab can be taken away in the middle of a drag. The canvas must then drop the drag, keep the
// selection, and ignore the release that still arrives.
TEST (CanvasPointer, ALostGrabEndsTheDragWithNothingApplied)
{
  kvtest::DisplayLock lock ("x_pointer");
  CanvasFixture f;
  f.canvas->flags = all_item;
  GtkPlotCanvasChild *rect = rectangle (f.canvas, 0.2, 0.2, 0.5, 0.5);
  gtk_plot_canvas_refresh (f.canvas);
  Recorder rec;
  rec.connect (f.canvas);
  f.press (100, 70);
  f.release (100, 70);
  f.press (100, 70);
  f.move (140, 110);
  GdkEvent *broken = gdk_event_new (GDK_GRAB_BROKEN);
  // gdk_event_free drops a reference to the event's window, so the event needs one of its own.
  // Without it the canvas's window would lose a reference it still uses.
  broken->grab_broken.window = GDK_WINDOW (g_object_ref (f.widget ()->window));
  broken->grab_broken.send_event = TRUE;
  // Sent through the main dispatcher, so the canvas gets it the way it would get a real one.
  gtk_main_do_event (broken);
  gdk_event_free (broken);
  EXPECT_EQ (f.canvas->action, GTK_PLOT_CANVAS_ACTION_NONE);
  // The action is already over, so this must not apply the move by (40, 40).
  f.release (140, 110);
  EXPECT_EQ (rec.count ("move_item"), 0);
  EXPECT_DOUBLE_EQ (rect->rx1, 0.2);
  EXPECT_EQ (f.canvas->state, GTK_STATE_SELECTED);
  // The outline had been dragged to (100, 80), and this pixel was on its left edge. It matches the
  // page only if that outline was taken off again.
  EXPECT_EQ (f.screen (100, 120), f.page (100, 120)) << "the dragged outline is gone";
  EXPECT_EQ (f.screen (58, 38), 0x000000u) << "the selection's grip is back";
}

TEST (CanvasPointer, FocusOutUnselectsAndRemovingTheSelectedChildClearsIt)
{
  CanvasFixture f;
  f.canvas->flags = all_item;
  GtkPlotCanvasChild *rect = rectangle (f.canvas, 0.2, 0.2, 0.5, 0.5);
  f.press (100, 70);
  f.release (100, 70);
  ASSERT_EQ (f.canvas->active_item.data, rect);
  // The canvas must forget the child here, since active_item would otherwise go on pointing at it.
  // The pointer rect is given a new rectangle before it is used again.
  gtk_plot_canvas_remove_child (f.canvas, rect);
  EXPECT_EQ (f.canvas->active_item.data, nullptr);
  EXPECT_EQ (f.canvas->state, GTK_STATE_NORMAL);

  rect = rectangle (f.canvas, 0.2, 0.2, 0.5, 0.5);
  f.press (100, 70);
  f.release (100, 70);
  ASSERT_EQ (f.canvas->state, GTK_STATE_SELECTED);
  GdkEvent *out = gdk_event_new (GDK_FOCUS_CHANGE);
  // As with any event built by hand, the window is referenced because gdk_event_free releases it.
  out->focus_change.window = GDK_WINDOW (g_object_ref (f.widget ()->window));
  out->focus_change.in = FALSE;
  // Updates the widget's focus flag from the event and then delivers it, which is why
  // gtk_widget_has_focus is false below.
  gtk_widget_send_focus_change (f.widget (), out);
  gdk_event_free (out);
  EXPECT_EQ (f.canvas->state, GTK_STATE_NORMAL);
  EXPECT_FALSE (gtk_widget_has_focus (f.widget ()));
}

TEST (CanvasPointer, MovingATitleAndTheLegendsCarryTheirPositions)
{
  kvtest::DisplayLock lock ("x_pointer");
  CanvasFixture f (400, 300);
  f.canvas->flags = all_item;
  GtkPlot *plot = add_plot (f.canvas, 0.25, 0.25, 0.5, 0.5);
  gtk_plot_axis_show_title (plot, GTK_PLOT_AXIS_BOTTOM);
  gtk_plot_canvas_paint (f.canvas);
  Recorder rec;
  rec.connect (f.canvas);

  // The bottom title's box: its anchor on the page plus its measured text area.
  GtkPlotText &title = plot->bottom->title;
  gint ox, oy, w, h;
  // Gives the text's size and the offset of its box from the anchor, which need not be at a corner
  // of the box.
  gtk_plot_text_get_area (title.text, title.angle, title.justification, title.font, title.height,
                          &ox, &oy, &w, &h);
  // The factors are the page size, 400 x 300. The middle of the box is used because it is away
  // from the grips, so the second press moves the title.
  const int cx = int (title.x * 400) + ox + w / 2, cy = int (title.y * 300) + oy + h / 2;
  f.press (cx, cy);
  f.release (cx, cy);
  ASSERT_EQ (f.canvas->active_item.type, GTK_PLOT_CANVAS_TITLE);
  EXPECT_EQ (f.canvas->active_item.data, plot->bottom);
  EXPECT_EQ (f.canvas->active_plot, plot);
  const double tx = title.x, ty = title.y;
  f.press (cx, cy);
  ASSERT_EQ (f.canvas->action, GTK_PLOT_CANVAS_ACTION_MOVE);
  f.move (cx + 10, cy - 5);
  f.move (cx + 20, cy - 10);
  f.release (cx + 20, cy - 10);
  const canvastest::Record *m = rec.last ("move_item");
  ASSERT_NE (m, nullptr);
  EXPECT_EQ (m->item, &f.canvas->active_item);
  EXPECT_EQ (m->type, GTK_PLOT_CANVAS_TITLE);
  EXPECT_DOUBLE_EQ (m->a, tx + f.fx (20));
  // Up is negative: 10 pixels are -10 / 300 of the page height.
  EXPECT_DOUBLE_EQ (m->b, ty + f.fy (-10));
  EXPECT_DOUBLE_EQ (title.x, tx + f.fx (20));
  EXPECT_DOUBLE_EQ (title.y, ty + f.fy (-10));

  // The legends move by fractions of the plot area.
  gtk_plot_show_legends (plot);
  gtk_plot_canvas_paint (f.canvas);
  GtkAllocation legends = gtk_plot_legends_get_allocation (plot);
  gdouble lx, ly;
  gtk_plot_legends_get_position (plot, &lx, &ly);
  // A few pixels into the box, far enough from its corner that the second press starts a move and
  // not a resize.
  const int px = legends.x + 5, py = legends.y + 4;
  f.press (px, py);
  f.release (px, py);
  ASSERT_EQ (f.canvas->active_item.type, GTK_PLOT_CANVAS_LEGENDS);
  f.press (px, py);
  ASSERT_EQ (f.canvas->action, GTK_PLOT_CANVAS_ACTION_MOVE);
  f.move (px - 40, py + 30);
  f.release (px - 40, py + 30);
  m = rec.last ("move_item");
  EXPECT_EQ (m->type, GTK_PLOT_CANVAS_LEGENDS);
  // The page fraction is divided by the plot's size. Here -40 pixels are -0.1 of the page and -0.2
  // of a plot 0.5 wide, and 30 pixels down are 0.2 of its height.
  EXPECT_DOUBLE_EQ (m->a, lx + f.fx (-40) / plot->width);
  EXPECT_DOUBLE_EQ (m->b, ly + f.fy (30) / plot->height);
  gdouble nx, ny;
  gtk_plot_legends_get_position (plot, &nx, &ny);
  EXPECT_DOUBLE_EQ (nx, m->a);
  EXPECT_DOUBLE_EQ (ny, m->b);
  EXPECT_EQ (rec.count ("resize_item"), 0);
}

// The select_item handler gets a record that it may edit, and the edited values rule the drags
// that follow.
TEST (CanvasPointer, TheRecordAsTheSelectHandlerLeavesItBecomesTheActiveItem)
{
  kvtest::DisplayLock lock ("x_pointer");
  CanvasFixture f;
  f.canvas->flags = all_item;
  rectangle (f.canvas, 0.2, 0.2, 0.5, 0.5); // (60, 40) 90 x 60
  g_signal_connect (f.canvas, "select_item",
                    G_CALLBACK (+[] (GtkPlotCanvas *, GdkEventButton *, GtkPlotCanvasChild *item) {
                      // Takes away resizing for this selection. The change is seen in active_item
                      // after the click.
                      item->flags = GTK_PLOT_CANVAS_CHILD_MOVABLE;
                      item->min_width = 50;
                      return TRUE;
                    }),
                    nullptr);
  f.press (100, 70);
  f.release (100, 70);
  EXPECT_EQ (f.canvas->active_item.flags, GTK_PLOT_CANVAS_CHILD_MOVABLE);
  EXPECT_EQ (f.canvas->active_item.min_width, 50);
  // Made movable only: a corner drag keeps the size.
  f.press (150, 100);
  ASSERT_EQ (f.canvas->action, GTK_PLOT_CANVAS_ACTION_RESIZE);
  f.move (190, 130);
  // The pointer at (190, 130) would make the box 130 x 90 if it could be resized.
  EXPECT_EQ (f.canvas->drag_area.width, 90);
  EXPECT_EQ (f.canvas->drag_area.height, 60);
  f.release (190, 130);
}

// The whole page as 0xRRGGBB values.
std::vector<guint32>
pixels (GdkDrawable *drawable, int width, int height)
{
  // Fetches the whole area in one go and reads it row by row, so two results of the same size can
  // be compared index by index. The caller must keep width and height within the drawable.
  GdkImage *image = gdk_drawable_get_image (drawable, 0, 0, width, height);
  std::vector<guint32> out;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      out.push_back (gdk_image_get_pixel (image, x, y) & 0xffffff);
  g_object_unref (image);
  return out;
}

// Counts differing pixels. If the sizes differ, each surplus pixel counts too, so a short result
// can't pass as equal.
int
differing (const std::vector<guint32> &a, const std::vector<guint32> &b)
{
  int n = 0;
  for (size_t i = 0; i < a.size () && i < b.size (); ++i)
    n += a[i] != b[i];
  return n + int (std::max (a.size (), b.size ()) - std::min (a.size (), b.size ()));
}

// Compares the page after a drag with the same page painted from scratch. The items overlap on
// purpose, so that the repaint must restore what lay under the old place and keep the stacking at
// the new one.
TEST (CanvasPointer, AReleaseRepaintsWhatAWholePaintWouldAndLeavesNoOutlineBehind)
{
  kvtest::DisplayLock lock ("x_pointer");
  CanvasFixture f (300, 200);
  f.canvas->flags = all_item;
  // Grid lines make the background itself something that has to be restored.
  gtk_plot_canvas_grid_set_visible (f.canvas, TRUE);
  GtkPlot *plot = add_plot (f.canvas, 0.5, 0.2, 0.4, 0.6);
  (void) plot;
  GdkColor red = rgb (0xff00, 0, 0), green = rgb (0, 0x8000, 0);
  // Below the dragged rectangle, the rectangle itself, and children above where it goes.
  gtk_plot_canvas_put_ellipse (f.canvas, 0.05, 0.05, 0.45, 0.45, GTK_PLOT_LINE_SOLID, 2, &red,
                               &green, TRUE);
  // Children added later lie above it. The ellipse came before, so it shows where the rectangle
  // leaves.
  GtkPlotCanvasChild *dragged = rectangle (f.canvas, 0.1, 0.1, 0.3, 0.3); // (30, 20) 60 x 40
  gtk_plot_canvas_put_rectangle (f.canvas, 0.55, 0.5, 0.8, 0.9, GTK_PLOT_LINE_DASHED, 1, &red,
                                 nullptr, GTK_PLOT_BORDER_SHADOW, FALSE);
  gtk_plot_canvas_put_line (f.canvas, 0.4, 0.95, 0.7, 0.55, GTK_PLOT_LINE_SOLID, 2, &red,
                            GTK_PLOT_CANVAS_ARROW_END | GTK_PLOT_CANVAS_ARROW_ORIGIN);
  gtk_plot_canvas_put_text (f.canvas, 0.5, 0.75, "Times-Roman", 18, 0, nullptr, nullptr, TRUE,
                            GTK_JUSTIFY_LEFT, "over x\\S2");
  gtk_plot_canvas_paint (f.canvas);
  gtk_plot_canvas_refresh (f.canvas);

  f.press (40, 30);
  f.release (40, 30);
  ASSERT_EQ (f.canvas->active_item.data, dragged);
  // Across the plot and under the shadowed rectangle, the line and the text.
  f.press (40, 30);
  // Ten steps of (13, 11) end at (170, 140) and give the outline many places where it could leave
  // traces.
  for (int i = 1; i <= 10; ++i)
    f.move (40 + 13 * i, 30 + 11 * i);
  f.release (170, 140);
  // The corner goes from (30, 20) to (160, 130), so the rectangle lands on the plot and under the
  // children above it.
  ASSERT_DOUBLE_EQ (dragged->rx1, f.fx (160));
  const int w = f.canvas->pixmap_width, h = f.canvas->pixmap_height;
  // Taken from the pixmap before unselecting, as the reference for both comparisons below.
  const std::vector<guint32> released = pixels (f.canvas->pixmap, w, h);
  // The selection outline is on the window only and would count as a difference, so it has to go
  // before the window is read.
  gtk_plot_canvas_unselect (f.canvas);
  EXPECT_EQ (differing (pixels (f.widget ()->window, w, h), released), 0)
    << "the window shows the page, with no outline left";
  // Repaints everything from the items. Any difference means that the release had repainted too
  // little or in the wrong order.
  gtk_plot_canvas_paint (f.canvas);
  EXPECT_EQ (differing (pixels (f.canvas->pixmap, w, h), released), 0)
    << "a whole paint changes nothing";
}

// Exports the same page with nothing selected, with a selection, during a move and during a
// region, and expects the same PostScript each time.
TEST (CanvasPointer, OutlinesNeverReachAFile)
{
  kvtest::DisplayLock lock ("x_pointer");
  CanvasFixture f;
  f.canvas->flags = all_item | GTK_PLOT_CANVAS_ALLOW_REGION_SELECT;
  rectangle (f.canvas, 0.2, 0.2, 0.5, 0.5);
  gtk_plot_canvas_put_text (f.canvas, 0.6, 0.8, nullptr, 0, 0, nullptr, nullptr, TRUE,
                            GTK_JUSTIFY_LEFT, "label");
  const std::string dir = kvtest::temp_dir ();
  // Returns the file's text without its creation date and title lines, which can differ between
  // exports of the same page.
  auto exported = [&] (const char *name) {
    const std::string path = dir + "/" + name;
    EXPECT_TRUE (gtk_plot_canvas_export_ps (f.canvas, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT,
                                            FALSE, GTK_PLOT_PAGE_A4));
    std::string out;
    std::istringstream in (kvtest::read_file (path));
    for (std::string line; std::getline (in, line);)
      if (line.rfind ("%%CreationDate", 0) != 0 && line.rfind ("%%Title", 0) != 0)
        out += line + "\n";
    return out;
  };
  const std::string plain = exported ("plain.ps");
  f.press (100, 70);
  f.release (100, 70);
  ASSERT_EQ (f.canvas->state, GTK_STATE_SELECTED);
  EXPECT_EQ (exported ("selected.ps"), plain);
  f.press (100, 70);
  // The button is still down, so the export happens in the middle of the drag with the outline
  // away from the rectangle.
  f.move (130, 90);
  ASSERT_EQ (f.canvas->action, GTK_PLOT_CANVAS_ACTION_MOVE);
  EXPECT_EQ (exported ("moving.ps"), plain);
  // Ends the move without a release, so nothing is applied and the page stays equal to the first
  // export.
  gtk_plot_canvas_cancel_action (f.canvas);
  // An empty spot, left of the rectangle and of the label, so the press starts a region.
  f.press (20, 150);
  f.move (60, 190);
  ASSERT_EQ (f.canvas->action, GTK_PLOT_CANVAS_ACTION_REGION);
  EXPECT_EQ (exported ("region.ps"), plain);
  // Finishes the region, so that the fixture is not destroyed in the middle of a drag.
  f.release (60, 190);
}

} // namespace
