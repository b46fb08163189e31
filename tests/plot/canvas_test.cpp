// The plot canvas: sizes, children, removal, painting into the pixmap, refusals, tear-down,
// PostScript export and the bad-argument harness.
#include "canvas_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using canvastest::CanvasFixture;
using canvastest::Recorder;
using canvastest::rgb;

// Drives a plot canvas through its C API and checks the result in three ways: by reading struct
// fields, by sampling single pixels of the drawn page, and by handing exported PostScript to
// Ghostscript. The tests build a canvas through the shared fixture, whose last argument decides
// whether the canvas is shown and so has a pixmap. Positions are given as fractions of the page,
// so 0.1 on a page 300 wide is pixel 30, and the expected pixels below follow from that product.
// Recorders count signals and log captures count criticals, which lets a refusal be told from a
// silent success.
constexpr guint32 white = 0xffffff, black = 0x000000;

TEST (Canvas, NewCanvasHasItsDefaults)
{
  // The last argument is false, so the canvas is never shown. That is why the pixmap is still
  // expected to be null while sizes, cursor and painter are already in place.
  CanvasFixture f (100, 150, 1.0, false);
  GtkPlotCanvas *c = f.canvas;
  EXPECT_EQ (c->pixmap_width, 100);
  EXPECT_EQ (c->pixmap_height, 150);
  EXPECT_EQ (c->magnification, 1.0);
  EXPECT_EQ (c->flags, 0);
  EXPECT_EQ (c->grid_step, 20);
  EXPECT_FALSE (c->show_grid);
  EXPECT_EQ (c->grid_line.line_style, GTK_PLOT_LINE_SOLID);
  GdkColor grey;
  gdk_color_parse ("grey90", &grey);
  EXPECT_EQ (c->grid_line.color.red, grey.red);
  EXPECT_EQ (c->active_point, -1);
  EXPECT_EQ (c->pixmap, nullptr);
  EXPECT_TRUE (GTK_IS_PLOT_GDK (c->pc));
  EXPECT_EQ (gdk_cursor_get_cursor_type (c->cursor), GDK_TOP_LEFT_ARROW);
  EXPECT_TRUE (gtk_widget_get_can_focus (f.widget ()));
  EXPECT_TRUE (gtk_widget_get_has_window (f.widget ()));
  EXPECT_EQ (gtk_plot_canvas_get_active_item (c), &c->active_item);
  gint px, py;
  // Odd sizes put the midpoint between two pixels: 0.5 * 101 is 50.5 and 0.5 * 151 is 75.5. The
  // expected 50 and 75 show that a position goes down to the lower pixel here, unlike the page
  // size, which turns 50.5 into 51 in the next test.
  gtk_plot_canvas_set_size (c, 101, 151);
  gtk_plot_canvas_get_pixel (c, 0.5, 0.5, &px, &py);
  EXPECT_EQ (px, 50);
  EXPECT_EQ (py, 75);
  gdouble rx, ry;
  // The way back divides by the page size, so pixel 50 gives 50/101, about 0.495, and not the 0.5
  // it came from. A round trip through pixels can lose up to a pixel's worth of position.
  gtk_plot_canvas_get_position (c, 50, 75, &rx, &ry);
  EXPECT_DOUBLE_EQ (rx, 50.0 / 101);
  EXPECT_DOUBLE_EQ (ry, 75.0 / 151);
}

TEST (Canvas, PixelSizesAtMagnificationsFollowRoundint)
{
  // The width is odd so that halving it gives a tie: 101 * 0.5 is 50.5 and must become 51, while
  // 150 * 0.5 is exactly 75. The height alone would not show how a half is rounded.
  CanvasFixture f (101, 150, 1.0, false);
  struct Case {
    double m;
    int w, h;
  } cases[] = {{0.5, 51, 75}, {1.0, 101, 150}, {2.0, 202, 300}};
  GtkPlot *plot = GTK_PLOT (gtk_plot_new (nullptr));
  gtk_plot_canvas_add_plot (f.canvas, plot, 0.2, 0.2);
  for (const Case &c : cases) {
    gtk_plot_canvas_set_magnification (f.canvas, c.m);
    EXPECT_EQ (f.canvas->pixmap_width, c.w) << c.m;
    EXPECT_EQ (f.canvas->pixmap_height, c.h) << c.m;
    EXPECT_EQ (plot->magnification, c.m);
    // The plot's allocation is as wide as the whole page, although the plot was added at 0.2, 0.2.
    // It has to follow each change of magnification together with the pixmap size and the size
    // request.
    EXPECT_EQ (GTK_WIDGET (plot)->allocation.width, c.w);
    GtkRequisition r;
    gtk_widget_size_request (f.widget (), &r);
    EXPECT_EQ (r.width, c.w);
    EXPECT_EQ (r.height, c.h);
  }
}

TEST (Canvas, RefusesMagnificationsAndSizesThatMakeNoPage)
{
  CanvasFixture f (100, 150, 1.0, false);
  Recorder rec;
  rec.connect (f.canvas);
  // NaN compares false with everything and infinity is greater than zero, so a check for m <= 0
  // alone would let both through. A new capture in each round ties the single critical to one
  // value.
  for (double m : {0.0, -1.0, double (NAN), double (INFINITY)}) {
    kvtest::LogCapture log;
    gtk_plot_canvas_set_magnification (f.canvas, m);
    EXPECT_EQ (log.criticals (), 1) << m;
  }
  // The first element spells out std::pair because the element type is deduced from it; the bare
  // braces after it could not supply one. Each case has at least one side that is zero or
  // negative.
  for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-5, 10}}) {
    kvtest::LogCapture log;
    gtk_plot_canvas_set_size (f.canvas, w, h);
    EXPECT_EQ (log.criticals (), 1);
  }
  {
    kvtest::LogCapture log;
    gtk_plot_canvas_grid_set_step (f.canvas, 0);
    gtk_plot_canvas_grid_set_step (f.canvas, -4);
    EXPECT_EQ (log.criticals (), 2);
  }
  // After nine refused calls the fields still hold what the fixture set, and no change was
  // announced. A setter that stored its argument before checking it would fail here.
  EXPECT_EQ (f.canvas->magnification, 1.0);
  EXPECT_EQ (f.canvas->width, 100);
  EXPECT_EQ (f.canvas->pixmap_height, 150);
  EXPECT_EQ (f.canvas->grid_step, 20);
  EXPECT_EQ (rec.changed, 0);
  kvtest::LogCapture log;
  // Both the width of 0 and the magnification of 0.0 are unusable, yet one critical is expected,
  // and the constructor still returns a canvas. The pixmap width of 100 checked below cannot come
  // from the arguments, since the width passed was 0.
  GtkWidget *bad = gtk_plot_canvas_new (0, 100, 0.0);
  EXPECT_EQ (log.criticals (), 1);
  EXPECT_EQ (GTK_PLOT_CANVAS (bad)->pixmap_width, 100);
  // The canvas was never put in a container, so its reference is still floating. Sinking it makes
  // the test the owner, which keeps the object alive through destroy until the unref below frees
  // it.
  gtk_widget_destroy (GTK_WIDGET (g_object_ref_sink (bad)));
  g_object_unref (bad);
}

TEST (Canvas, AStepOfNoneWrittenDirectlyDrawsNoGridAndEnds)
{
  CanvasFixture f;
  gtk_plot_canvas_grid_set_visible (f.canvas, TRUE);
  // The setter refuses a step of 0, so the field is written directly to get past it. A loop that
  // advances by the step would never reach the edge of the page with this value, so the paint
  // itself must cope.
  f.canvas->grid_step = 0;
  gtk_plot_canvas_paint (f.canvas);
  EXPECT_EQ (f.page (0, 5), white);
  f.canvas->grid_step = 20;
  // With a step of 20 there are grid lines at x = 0 and x = 20. Row 5 lies between the horizontal
  // lines at 0 and 20, so grey found there belongs to a vertical line, and x = 10 must stay white.
  gtk_plot_canvas_paint (f.canvas);
  EXPECT_EQ (f.page (0, 5), 0xe5e5e5u) << "grey90";
  EXPECT_EQ (f.page (20, 5), 0xe5e5e5u);
  EXPECT_EQ (f.page (10, 5), white);
}

TEST (Canvas, PutTextUsesHelveticaTwelveWithoutAFontAndTakesItsMeasuredBox)
{
  CanvasFixture f;
  // The height of 30 passed here is dropped along with the missing font: the text gets Helvetica
  // at 12. The second text below names its font and keeps its 30.
  GtkPlotCanvasChild *child = gtk_plot_canvas_put_text (f.canvas, 0.1, 0.5, nullptr, 30, 0,
                                                        nullptr, nullptr, TRUE,
                                                        GTK_JUSTIFY_LEFT, "Canvas");
  ASSERT_NE (child, nullptr);
  GtkPlotText *text = static_cast<GtkPlotText *> (child->data);
  EXPECT_STREQ (text->font, "Helvetica");
  EXPECT_EQ (text->height, 12);
  EXPECT_EQ (child->flags, GTK_PLOT_CANVAS_CHILD_MOVABLE);
  gint w = 0, h = 0, ascent = 0, descent = 0;
  // The expected box is measured with the font and height the child ended up with, not with the
  // ones passed in. The test therefore holds for whatever metrics the installed font has.
  gtk_plot_text_get_size ("Canvas", 0, "Helvetica", 12, &w, &h, &ascent, &descent);
  ASSERT_GT (w, 0);
  gint x1, y1, x2, y2;
  // The child stores its box as fractions of the page, so it is turned back into pixels for the
  // comparison. Each step can round, hence the tolerance of one pixel. The anchor is 0.1 * 300 =
  // 30 across and 0.5 * 200 = 100 down, and 100 is the baseline: the top of the box lies one
  // ascent above it.
  gtk_plot_canvas_get_pixel (f.canvas, child->rx1, child->ry1, &x1, &y1);
  gtk_plot_canvas_get_pixel (f.canvas, child->rx2, child->ry2, &x2, &y2);
  EXPECT_NEAR (x1, 30, 1);
  EXPECT_NEAR (x2 - x1, w, 1);
  EXPECT_NEAR (y1, 100 - ascent, 1);
  EXPECT_NEAR (y2 - y1, h, 1);
  // Glyphs in the pixmap within that box and nowhere left of it.
  bool ink = false;
  // Both loop conditions test ink, so the search ends at the first fully black pixel. One is
  // enough, as smoothed glyph edges may have other colours.
  for (int x = x1; x < x2 && !ink; ++x)
    for (int y = y1; y < y2 && !ink; ++y)
      ink = f.page (x, y) == black;
  EXPECT_TRUE (ink);
  EXPECT_EQ (f.page (x1 - 2, 100 - ascent / 2), white);

  // A null string is accepted and stored as null, so code that reads a text child must expect a
  // missing string.
  GtkPlotCanvasChild *sized = gtk_plot_canvas_put_text (f.canvas, 0.1, 0.1, "Times-Roman", 30,
                                                        90, nullptr, nullptr, FALSE,
                                                        GTK_JUSTIFY_CENTER, nullptr);
  EXPECT_EQ (static_cast<GtkPlotText *> (sized->data)->height, 30);
  EXPECT_EQ (static_cast<GtkPlotText *> (sized->data)->text, nullptr);
}

TEST (Canvas, EachDrawnChildAnnouncesItselfAndATextTwice)
{
  struct Case {
    bool shown;
    int rectangle, text;
  } cases[] = {{true, 2, 3}, {false, 1, 1}}; // drawn: child (+ text) + put; without a pixmap: put
  for (const Case &c : cases) {
    // Each case gets a canvas of its own, so children drawn for one case cannot add to the count
    // of the other.
    CanvasFixture f (300, 200, 1.0, c.shown);
    Recorder rec;
    rec.connect (f.canvas);
    gtk_plot_canvas_put_rectangle (f.canvas, 0.1, 0.1, 0.3, 0.3, GTK_PLOT_LINE_SOLID, 1, nullptr,
                                   nullptr, GTK_PLOT_BORDER_LINE, TRUE);
    EXPECT_EQ (rec.changed, c.rectangle) << c.shown;
    rec.changed = 0;
    gtk_plot_canvas_put_text (f.canvas, 0.5, 0.5, nullptr, 0, 0, nullptr, nullptr, TRUE,
                              GTK_JUSTIFY_LEFT, "t");
    EXPECT_EQ (rec.changed, c.text) << c.shown;
    rec.changed = 0;
    // If a paint announced a change, a handler that repaints on "changed" would set itself off
    // again. The next test relies on this difference.
    gtk_plot_canvas_paint (f.canvas);
    EXPECT_EQ (rec.changed, 0) << "a paint is not a change";
  }
}

// A handler that repaints on every change.
void
repaint_on_change (GtkPlotCanvas *canvas, int *calls)
{
  // The count goes up before the nested calls, since the put below may announce a change and enter
  // this handler again. The handler adds one rectangle per call, which ties the number of children
  // to the number of calls.
  ++*calls;
  gtk_plot_canvas_paint (canvas);
  gtk_plot_canvas_put_rectangle (canvas, 0.1, 0.1, 0.2, 0.2, GTK_PLOT_LINE_SOLID, 0, nullptr,
                                 nullptr, GTK_PLOT_BORDER_LINE, FALSE);
}

TEST (Canvas, AChangedHandlerThatRepaintsAndAddsCannotRecurse)
{
  CanvasFixture f;
  int calls = 0;
  g_signal_connect (f.canvas, "changed", G_CALLBACK (repaint_on_change), &calls);
  gtk_plot_canvas_put_ellipse (f.canvas, 0.4, 0.4, 0.6, 0.6, GTK_PLOT_LINE_SOLID, 1, nullptr,
                               nullptr, FALSE);
  // Two announcements (the drawn child, then the put), each at most eight rounds of
  // handlers however much they change.
  EXPECT_GT (calls, 0);
  EXPECT_LE (calls, 16);
  // One ellipse plus one rectangle for each handler call. The sum shows that puts made from inside
  // a handler still add their child, even when the rounds of announcements are cut short.
  EXPECT_EQ (g_list_length (f.canvas->children), 1u + calls);
}

TEST (Canvas, RemovingAChildAndItsVeto)
{
  struct Case {
    const char *name;
    bool handler;
    gboolean answer;
    bool removed;
  } cases[] = {
    {"no handler", false, TRUE, true},
    {"handler refuses", true, FALSE, false},
    {"handler agrees", true, TRUE, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.name);
    CanvasFixture f (300, 200, 1.0, false);
    // The line is put before the recorder is connected, so the records that follow come from the
    // removal alone.
    GtkPlotCanvasChild *child = gtk_plot_canvas_put_line (f.canvas, 0.1, 0.1, 0.5, 0.5,
                                                          GTK_PLOT_LINE_SOLID, 1, nullptr, 0);
    Recorder rec;
    rec.delete_answer = c.answer;
    if (c.handler)
      rec.connect (f.canvas);
    // The return value tells whether the child belonged to this canvas, not whether it is gone: it
    // is TRUE even when the handler refuses. A caller who needs to know must look in the list of
    // children, as the next check does.
    EXPECT_TRUE (gtk_plot_canvas_remove_child (f.canvas, child));
    EXPECT_EQ (g_list_find (f.canvas->children, child) == nullptr, c.removed);
    if (c.handler) {
      // This must be an ASSERT, because the next line reads the first record and would run past
      // the end of an empty list. There, child is compared as a pointer and nothing is read
      // through it, so the check also holds after a removal.
      ASSERT_EQ (rec.count ("delete_item"), 1);
      EXPECT_EQ (rec.records[0].item, child);
    }
  }
  CanvasFixture f (300, 200, 1.0, false);
  Recorder rec;
  rec.connect (f.canvas);
  // This child was created but never put on the canvas. Removing it must return FALSE before any
  // handler is asked, so neither a record nor a change may appear.
  GtkPlotCanvasChild *stray = gtk_plot_canvas_child_new (GTK_PLOT_CANVAS_RECTANGLE);
  EXPECT_FALSE (gtk_plot_canvas_remove_child (f.canvas, stray));
  EXPECT_TRUE (rec.records.empty ());
  EXPECT_EQ (rec.changed, 0);
  // No canvas owns the stray child, so the test releases it. The data goes first because its
  // pointer is stored in the child.
  g_free (stray->data);
  g_free (stray);
}

TEST (Canvas, AttributeSettersCheckTheChildType)
{
  CanvasFixture f (300, 200, 1.0, false);
  GtkPlotCanvasChild *rect = gtk_plot_canvas_put_rectangle (
      f.canvas, 0.1, 0.1, 0.3, 0.3, GTK_PLOT_LINE_DASHED, 2, nullptr, nullptr,
      GTK_PLOT_BORDER_SHADOW, TRUE);
  GtkPlotCanvasChild *line = gtk_plot_canvas_put_line (f.canvas, 0, 0, 1, 1, GTK_PLOT_LINE_SOLID,
                                                       1, nullptr, GTK_PLOT_CANVAS_ARROW_END);
  // The data pointer is untyped and its real struct depends on child->type. This is why the
  // setters must check the type: writing line attributes into a rectangle's data would use the
  // wrong layout.
  auto *r = static_cast<GtkPlotCanvasRectangle *> (rect->data);
  EXPECT_EQ (r->shadow_width, 3);
  EXPECT_EQ (r->border, GTK_PLOT_BORDER_SHADOW);
  // Null colours were passed to the put, and they end up as black for the border and white for the
  // background.
  EXPECT_EQ (r->line.color.red, 0);
  EXPECT_EQ (r->bg.red, 0xffff);
  auto *l = static_cast<GtkPlotCanvasLine *> (line->data);
  EXPECT_EQ (l->arrow_length, 8);
  EXPECT_EQ (l->arrow_width, 8);
  EXPECT_EQ (l->arrow_style, GTK_PLOT_CANVAS_ARROW_FILLED);
  EXPECT_EQ (l->arrow_mask, GTK_PLOT_CANVAS_ARROW_END);
  GdkColor red = rgb (0xffff, 0, 0);
  // The lambdas capture nothing, so they convert to plain function pointers. That is why the
  // colour comes in as a parameter and is not taken from the enclosing test.
  struct Case {
    const char *expression;
    void (*call) (GtkPlotCanvasChild *, const GdkColor *);
  } cases[] = {
    {"child->type == GTK_PLOT_CANVAS_LINE",
     [] (GtkPlotCanvasChild *c, const GdkColor *red) {
       gtk_plot_canvas_line_set_attributes (c, GTK_PLOT_LINE_DOTTED, 4, red, 3);
     }},
    {"child->type == GTK_PLOT_CANVAS_ELLIPSE",
     [] (GtkPlotCanvasChild *c, const GdkColor *red) {
       gtk_plot_canvas_ellipse_set_attributes (c, GTK_PLOT_LINE_DOTTED, 4, red, red, FALSE);
     }},
  };
  for (const Case &c : cases) {
    kvtest::LogCapture log;
    c.call (rect, &red);
    ASSERT_EQ (log.criticals (), 1);
    // Comparing the text of the failed expression shows that the type check refused the call and
    // not some other precondition. The ASSERT before it guarantees that there is an entry to read.
    EXPECT_NE (log.entries ()[0].message.find (c.expression), std::string::npos)
        << log.entries ()[0].message;
  }
  {
    kvtest::LogCapture log;
    gtk_plot_canvas_rectangle_set_attributes (line, GTK_PLOT_LINE_DOTTED, 4, &red, &red,
                                              GTK_PLOT_BORDER_NONE, FALSE);
    EXPECT_TRUE (log.contains ("child->type == GTK_PLOT_CANVAS_RECTANGLE"));
    // Now the child has the right type but the values lie outside their enums, first the line
    // style 99 and then the border style 7. With the wrong child above, that makes three
    // criticals.
    gtk_plot_canvas_rectangle_set_attributes (rect, GtkPlotLineStyle (99), 4, &red, &red,
                                              GTK_PLOT_BORDER_NONE, FALSE);
    gtk_plot_canvas_rectangle_set_attributes (rect, GTK_PLOT_LINE_SOLID, 4, &red, &red,
                                              GtkPlotBorderStyle (7), FALSE);
    EXPECT_EQ (log.criticals (), 3);
  }
  // The rectangle still has the dashed style, width 2 and fill from its put, and the line its
  // width of 1. No refused call may have stored part of its arguments.
  EXPECT_EQ (r->line.line_style, GTK_PLOT_LINE_DASHED);
  EXPECT_EQ (r->line.line_width, 2);
  EXPECT_TRUE (r->filled);
  EXPECT_EQ (l->line.line_width, 1);
  gtk_plot_canvas_line_set_attributes (line, GTK_PLOT_LINE_DOTTED, 4, nullptr, 3);
  EXPECT_EQ (l->line.color.red, 0) << "no colour: unchanged";
  EXPECT_EQ (l->arrow_mask, 3);
}

TEST (Canvas, PaintOrderIsPagePlotsThenChildren)
{
  CanvasFixture f;
  GdkColor sky = rgb (0x8000, 0xc000, 0xffff), red = rgb (0xffff, 0, 0);
  GtkPlot *plot = GTK_PLOT (gtk_plot_new (nullptr));
  gtk_plot_set_background (plot, &sky);
  gtk_widget_show (GTK_WIDGET (plot));
  gtk_plot_canvas_add_plot (f.canvas, plot, 0.2, 0.2);
  // On the 300 x 200 page the plot now covers x 60 to 240 and y 40 to 160, and the rectangle
  // covers x 120 to 180 and y 80 to 120. So (150, 100) lies in both, (80, 60) in the plot alone
  // and (10, 10) in neither.
  gtk_plot_resize (plot, 0.6, 0.6);
  gtk_plot_canvas_put_rectangle (f.canvas, 0.4, 0.4, 0.6, 0.6, GTK_PLOT_LINE_NONE, 0, nullptr,
                                 &red, GTK_PLOT_BORDER_NONE, TRUE);
  kvtest::flush ();
  gtk_plot_canvas_paint (f.canvas);
  EXPECT_EQ (f.page (150, 100), 0xff0000u) << "the child over the plot";
  // The pixel has 8 bits per channel and keeps the high byte of each 16-bit value: 0x8000, 0xc000
  // and 0xffff read as 80, c0 and ff.
  EXPECT_EQ (f.page (80, 60), 0x80c0ffu) << "the plot's area";
  EXPECT_EQ (f.page (10, 10), white) << "the page";
  // The same two points are read again through screen after a refresh, so the painted page must
  // also have arrived there and not just in the pixmap.
  gtk_plot_canvas_refresh (f.canvas);
  EXPECT_EQ (f.screen (150, 100), 0xff0000u);
  EXPECT_EQ (f.screen (80, 60), 0x80c0ffu);
}

TEST (Canvas, LineChildrenArrowsAndStyles)
{
  CanvasFixture f;
  // A vertical line with an end arrow points straight down; one the other way up.
  gtk_plot_canvas_put_line (f.canvas, 0.5, 0.2, 0.5, 0.8, GTK_PLOT_LINE_SOLID, 0, nullptr,
                            GTK_PLOT_CANVAS_ARROW_END);
  gtk_plot_canvas_put_line (f.canvas, 0.2, 0.8, 0.2, 0.2, GTK_PLOT_LINE_SOLID, 0, nullptr,
                            GTK_PLOT_CANVAS_ARROW_END);
  // The line runs down x = 150 from y = 40 to y = 160. With the default arrow length of 8 the head
  // covers y 152 to 160, so a pixel beside the shaft at y = 155 is black, while y = 150 is past
  // the base. The second line mirrors this, with its head from y = 40 to 48.
  EXPECT_EQ (f.page (151, 155), black) << "head around the bottom tip (150, 160)";
  EXPECT_EQ (f.page (153, 150), white) << "above the head's base";
  EXPECT_EQ (f.page (61, 45), black) << "head around the top tip (60, 40)";
  EXPECT_EQ (f.page (63, 50), white);

  // A line whose corners share a pixel draws nothing and leaves the painter balanced.
  GtkPlotGdk *gdk = GTK_PLOT_GDK (f.canvas->pc);
  // The depth is noted before the put and compared after it. A drawing path that returns early
  // must still undo its save, or the painter would carry stale state into later drawing.
  int depth = gdk->save_depth;
  // On this page 0.9001 is 270.03 across and 180.02 down, so both ends fall on pixel (270, 180).
  // Such a line has no direction from which an arrow could be turned, and heads are asked for at
  // both ends.
  gtk_plot_canvas_put_line (f.canvas, 0.9, 0.9, 0.9001, 0.9001, GTK_PLOT_LINE_SOLID, 3, nullptr,
                            GTK_PLOT_CANVAS_ARROW_END | GTK_PLOT_CANVAS_ARROW_ORIGIN);
  EXPECT_EQ (gdk->save_depth, depth);
  EXPECT_EQ (f.page (270, 180), white);

  // A dashed line is drawn dashed, a line of style none not at all.
  gtk_plot_canvas_put_line (f.canvas, 0.0, 0.1, 1.0, 0.1, GTK_PLOT_LINE_DASHED, 0, nullptr, 0);
  gtk_plot_canvas_put_line (f.canvas, 0.0, 0.95, 1.0, 0.95, GTK_PLOT_LINE_NONE, 0, nullptr, 0);
  // Row 20 is 0.1 * 200, and the loop looks at 70 of its pixels. A solid line would give 70 on and
  // 0 off, and a missing one 0 on, so the two lower limits together admit only a broken line.
  int on = 0, off = 0;
  for (int x = 70; x < 140; ++x)
    (f.page (x, 20) == black ? on : off)++;
  EXPECT_GT (on, 20);
  EXPECT_GT (off, 15);
  // Row 190 is 0.95 * 200, where the line of style none would run. Sampling every seventh pixel
  // covers the whole width.
  for (int x = 0; x < 300; x += 7)
    EXPECT_EQ (f.page (x, 190), white) << x;
}

TEST (Canvas, RectangleShadowAndEllipse)
{
  CanvasFixture f;
  GdkColor green = rgb (0, 0x8000, 0), yellow = rgb (0xffff, 0xffff, 0);
  gtk_plot_canvas_put_rectangle (f.canvas, 0.1, 0.1, 0.4, 0.4, GTK_PLOT_LINE_SOLID, 1, &green,
                                 &yellow, GTK_PLOT_BORDER_SHADOW, TRUE);
  // Box (30, 20) 90 x 60; shadow 3 pixels below and right of it.
  EXPECT_EQ (f.page (60, 50), 0xffff00u);
  EXPECT_EQ (f.page (30, 50), 0x008000u) << "border";
  EXPECT_EQ (f.page (60, 82), 0x008000u) << "shadow below";
  EXPECT_EQ (f.page (122, 50), 0x008000u) << "shadow right";
  // The shadow is the box moved by 3 both ways, so below the box it begins at x = 33. At x = 31
  // the page must still show through.
  EXPECT_EQ (f.page (31, 82), white) << "the shadow starts 3 pixels in";
  // The ellipse's box is x 150 to 270 and y 100 to 180, with its centre at (210, 140). Style none
  // leaves out the outline, so green at the centre is the fill.
  gtk_plot_canvas_put_ellipse (f.canvas, 0.5, 0.5, 0.9, 0.9, GTK_PLOT_LINE_NONE, 0, nullptr,
                               &green, TRUE);
  EXPECT_EQ (f.page (210, 140), 0x008000u) << "centre";
  EXPECT_EQ (f.page (152, 102), white) << "corner of the box, outside the ellipse";
}

TEST (Canvas, RemovingTheActivePlotLeavesNoPointerBehind)
{
  CanvasFixture f;
  GtkPlot *plot = GTK_PLOT (gtk_plot_new (nullptr));
  // The test takes a reference of its own because gtk_container_remove drops the one the canvas
  // holds. Without it the plot could be freed there, and the later look at plot->drawable would
  // read freed memory.
  g_object_ref_sink (plot);
  gtk_widget_show (GTK_WIDGET (plot));
  gtk_plot_canvas_add_plot (f.canvas, plot, 0.1, 0.1);
  EXPECT_EQ (gtk_plot_canvas_get_active_plot (f.canvas), plot);
  EXPECT_EQ (f.canvas->num_plots, 1);
  // The plot draws into the canvas's pixmap through a borrowed pointer. Removal has to clear it,
  // or the plot would keep drawing into a pixmap that the canvas may release or replace.
  EXPECT_EQ (plot->drawable, f.canvas->pixmap);
  gtk_container_remove (GTK_CONTAINER (f.canvas), GTK_WIDGET (plot));
  EXPECT_EQ (gtk_plot_canvas_get_active_plot (f.canvas), nullptr);
  EXPECT_EQ (f.canvas->num_plots, 0);
  EXPECT_EQ (f.canvas->plots, nullptr);
  EXPECT_EQ (plot->drawable, nullptr);
  // Painting after the removal would run into a plot pointer left behind in the canvas, which
  // comparing fields alone might miss.
  gtk_plot_canvas_paint (f.canvas);
  gtk_widget_destroy (GTK_WIDGET (plot));
  g_object_unref (plot);
}

TEST (Canvas, DestroyReleasesEverythingOnceAndMayRunTwice)
{
  CanvasFixture f;
  GtkPlotCanvas *canvas = f.canvas;
  // Destroy breaks the canvas's links but does not free the struct while a reference is held. This
  // one keeps the fields readable for the checks below and is given back at the end.
  g_object_ref (canvas);
  gtk_plot_canvas_put_text (canvas, 0.5, 0.5, "Courier", 10, 0, nullptr, nullptr, TRUE,
                            GTK_JUSTIFY_LEFT, "gone");
  GtkPlot *plot = GTK_PLOT (gtk_plot_new (nullptr));
  gtk_widget_show (GTK_WIDGET (plot));
  gtk_plot_canvas_add_plot (canvas, plot, 0.1, 0.1);
  // Makes sure there was a pixmap to release; otherwise finding null after the destroy would prove
  // nothing.
  ASSERT_NE (canvas->pixmap, nullptr);
  gtk_widget_destroy (GTK_WIDGET (canvas));
  EXPECT_EQ (canvas->pixmap, nullptr);
  EXPECT_EQ (canvas->cursor, nullptr);
  EXPECT_EQ (canvas->pc, nullptr);
  EXPECT_EQ (canvas->children, nullptr);
  EXPECT_EQ (canvas->plots, nullptr);
  // GTK runs the destroy handler again on a second call, so the handler meets the null fields the
  // first run left behind and must not release anything twice.
  gtk_object_destroy (GTK_OBJECT (canvas));
  gtk_plot_canvas_paint (canvas); // nothing to paint with: nothing happens
  g_object_unref (canvas);
}

std::string
without_dates (const std::string &ps)
{
  // Drops the header lines that can differ between two exports of the same page. Calling rfind
  // with position 0 can match only at the start of the line, so the same words further along do
  // not remove it.
  std::istringstream in (ps);
  std::string line, out;
  while (std::getline (in, line))
    if (line.rfind ("%%CreationDate", 0) != 0 && line.rfind ("%%Title", 0) != 0)
      out += line + "\n";
  return out;
}

// Two plots, texts, a line and a rectangle on a canvas.
void
compose (GtkPlotCanvas *canvas)
{
  // Each plot is 0.35 wide, so they span 0.1 to 0.45 and 0.55 to 0.9 and do not overlap.
  for (double x : {0.1, 0.55}) {
    GtkPlot *plot = GTK_PLOT (gtk_plot_new (nullptr));
    gtk_widget_show (GTK_WIDGET (plot));
    gtk_plot_canvas_add_plot (canvas, plot, x, 0.3);
    gtk_plot_resize (plot, 0.35, 0.4);
  }
  gtk_plot_canvas_put_text (canvas, 0.1, 0.1, "Helvetica", 16, 0, nullptr, nullptr, TRUE,
                            GTK_JUSTIFY_LEFT, "Alpha\\S2");
  gtk_plot_canvas_put_text (canvas, 0.6, 0.1, "Times-Roman", 14, 0, nullptr, nullptr, FALSE,
                            GTK_JUSTIFY_LEFT, "Beta");
  gtk_plot_canvas_put_line (canvas, 0.1, 0.9, 0.9, 0.95, GTK_PLOT_LINE_SOLID, 2, nullptr,
                            GTK_PLOT_CANVAS_ARROW_END);
  gtk_plot_canvas_put_rectangle (canvas, 0.05, 0.05, 0.95, 0.2, GTK_PLOT_LINE_DOTTED, 1, nullptr,
                                 nullptr, GTK_PLOT_BORDER_LINE, FALSE);
}

TEST (CanvasExport, AtHalfMagnificationPlotsComeBackAtHalf)
{
  CanvasFixture f (600, 400, 0.5);
  compose (f.canvas);
  // The painter is remembered by address. If the export left another one in place, later painting
  // on the canvas would go to the wrong target.
  GtkPlotPC *own = f.canvas->pc;
  std::string dir = kvtest::temp_dir ();
  std::string path = dir + "/canvas.ps";
  ASSERT_TRUE (gtk_plot_canvas_export_ps (f.canvas, path.c_str (), GTK_PLOT_ORIENT_LANDSCAPE,
                                          FALSE, GTK_PLOT_PAGE_LETTER));
  EXPECT_EQ (f.canvas->pc, own);
  EXPECT_EQ (f.canvas->magnification, 0.5);
  for (GList *l = f.canvas->plots; l; l = l->next)
    EXPECT_EQ (GTK_PLOT (l->data)->magnification, 0.5);
  kvtest::GsResult gs = kvtest::gs_check (path);
  EXPECT_EQ (gs.status, 0) << gs.output;
  std::string text = kvtest::gs_text (path);
  // "Alpha" and "Beta" come from the text children. "X Title" is set nowhere in compose, so it
  // comes from the plots and shows that they were exported too.
  for (const char *s : {"Alpha", "Beta", "X Title"})
    EXPECT_NE (text.find (s), std::string::npos) << s << " in:\n" << text;
  // The page fills the landscape letter page: the rectangle spans 0.05 .. 0.95 of it.
  std::vector<double> box = kvtest::gs_bbox (path);
  // The box is left, bottom, right, top. Landscape runs the page's width up the 792 point side of
  // the paper, so the rectangle from 0.05 to 0.95 should reach from about 39.6 to 752.4
  // vertically. An export made at the canvas's magnification of 0.5 would fall far short of the
  // upper limit of 741.48.
  ASSERT_EQ (box.size (), 4u);
  EXPECT_LT (box[1], 792 * 0.06 + 3);
  EXPECT_GT (box[3], 792 * 0.94 - 3);

  // The grid is never written.
  std::string plain = without_dates (kvtest::read_file (path));
  gtk_plot_canvas_grid_set_visible (f.canvas, TRUE);
  ASSERT_TRUE (gtk_plot_canvas_export_ps (f.canvas, path.c_str (), GTK_PLOT_ORIENT_LANDSCAPE,
                                          FALSE, GTK_PLOT_PAGE_LETTER));
  EXPECT_EQ (without_dates (kvtest::read_file (path)), plain);
}

TEST (CanvasExport, ACanvasNeverShownExportsItsWholePage)
{
  // Without a pixmap nothing has been drawn before, so the export has to work from the children
  // and plots themselves.
  CanvasFixture f (400, 300, 1.0, false);
  compose (f.canvas);
  std::string path = kvtest::temp_dir () + "/unshown.eps";
  ASSERT_TRUE (gtk_plot_canvas_export_ps_with_size (f.canvas, path.c_str (),
                                                    GTK_PLOT_ORIENT_PORTRAIT, TRUE,
                                                    GTK_PLOT_UNIT_POINTS, 400, 300));
  EXPECT_EQ (kvtest::gs_check (path).status, 0);
  std::string text = kvtest::gs_text (path);
  EXPECT_NE (text.find ("Alpha"), std::string::npos) << text;
  EXPECT_NE (text.find ("Y Title"), std::string::npos) << text;
}

// A canvas given more room than its page still puts its page, not its allocation, on paper.
TEST (CanvasExport, AWiderAllocationKeepsThePageWhole)
{
  CanvasFixture f (800, 600, 0.5);
  gtk_plot_canvas_put_text (f.canvas, 0.1, 0.1, "Helvetica", 16, 0, nullptr, nullptr, TRUE,
                            GTK_JUSTIFY_LEFT, "Borehole log");
  GdkColor red = rgb (0xffff, 0, 0);
  gtk_plot_canvas_put_rectangle (f.canvas, 0.8, 0.8, 0.95, 0.95, GTK_PLOT_LINE_SOLID, 1, &red,
                                 &red, GTK_PLOT_BORDER_LINE, TRUE);
  // Asks for more width than the page has. The page is 800 x 600 at 0.5, so its pixmap stays 400 x
  // 300 while the widget grows, and the two ASSERTs confirm that difference before the export is
  // tried.
  gtk_widget_set_size_request (f.widget (), 700, 300);
  kvtest::run_for (50);
  ASSERT_GT (f.widget ()->allocation.width, 600);
  ASSERT_EQ (f.canvas->pixmap_width, 400);
  std::string path = kvtest::temp_dir () + "/wide.ps";
  ASSERT_TRUE (gtk_plot_canvas_export_ps_with_size (f.canvas, path.c_str (),
                                                    GTK_PLOT_ORIENT_PORTRAIT, FALSE,
                                                    GTK_PLOT_UNIT_POINTS, 400, 300));
  EXPECT_EQ (f.canvas->magnification, 0.5);
  EXPECT_NE (kvtest::gs_text (path).find ("Borehole log"), std::string::npos);
  std::string png = kvtest::gs_png (path, 72);
  ASSERT_FALSE (png.empty ());
  GdkPixbuf *pixbuf = gdk_pixbuf_new_from_file (png.c_str (), nullptr);
  ASSERT_TRUE (pixbuf);
  // The 400 x 300 point page sits at the foot of the paper Ghostscript renders on.
  const int top = gdk_pixbuf_get_height (pixbuf) - 300;
  // Rows may be padded and pixels may have an alpha byte, so the address is built from the
  // rowstride and the channel count. The result is packed like the colour constants used in these
  // tests.
  auto at = [&] (int x, int y) {
    const guchar *p = gdk_pixbuf_get_pixels (pixbuf) + (top + y) * gdk_pixbuf_get_rowstride (pixbuf)
                      + x * gdk_pixbuf_get_n_channels (pixbuf);
    return guint32 (p[0]) << 16 | p[1] << 8 | p[2];
  };
  // The rectangle spans 320 .. 380 x 240 .. 285 of the page.
  EXPECT_EQ (at (350, 262), 0xff0000u);
  EXPECT_EQ (at (300, 262), white);
  // The text starts at 40 of the page, and nothing is drawn left of it.
  int left = -1;
  // Searches column by column from the left, so the first dark pixel gives the leftmost ink. The
  // mask picks the blue channel, where dark text is low and white is 0xff. The inner break leaves
  // one column, and the outer condition then stops the search.
  for (int x = 0; x < 200 && left < 0; x++)
    for (int y = 20; y < 80; y++)
      if ((at (x, y) & 0xff) < 0x80) {
        left = x;
        break;
      }
  EXPECT_GE (left, 39);
  // The text is anchored at 0.1 * 400 = 40. The few pixels of slack leave room for smoothing on
  // the left and for the blank space before the first letter.
  EXPECT_LE (left, 46);
  g_object_unref (pixbuf);
}

TEST (CanvasExport, AFileThatCannotBeOpenedLeavesTheCanvasAsItWas)
{
  CanvasFixture f (300, 200, 0.5);
  compose (f.canvas);
  GtkPlotPC *own = f.canvas->pc;
  // The directories do not exist, so opening the file fails whatever rights the user running the
  // test has.
  std::string path = kvtest::temp_dir () + "/no/such/dir/canvas.ps";
  {
    kvtest::LogCapture log;
    EXPECT_FALSE (gtk_plot_canvas_export_ps (f.canvas, path.c_str (), GTK_PLOT_ORIENT_PORTRAIT,
                                             FALSE, GTK_PLOT_PAGE_A4));
    EXPECT_TRUE (log.contains ("ERROR: Cannot open file: " + path));
  }
  EXPECT_EQ (f.canvas->pc, own);
  EXPECT_EQ (f.canvas->magnification, 0.5);
  // The plots carry their own copy of the magnification, so a failed export must leave them at 0.5
  // just like the canvas.
  for (GList *l = f.canvas->plots; l; l = l->next)
    EXPECT_EQ (GTK_PLOT (l->data)->magnification, 0.5);
}

TEST (Canvas, BadArguments)
{
  // Static storage keeps the address valid for as long as the table's entries may use it.
  static GdkColor colour = {0, 0, 0, 0};
  kvtest::check_bad_calls ({
    KV_BAD (gtk_plot_canvas_construct, GtkPlotCanvas, 10, 10, 1.0),
    KV_BAD (gtk_plot_canvas_set_size, GtkPlotCanvas, 10, 10),
    KV_BAD (gtk_plot_canvas_set_magnification, GtkPlotCanvas, 1.0),
    KV_BAD (gtk_plot_canvas_set_background, GtkPlotCanvas, &colour),
    KV_BAD (gtk_plot_canvas_grid_set_visible, GtkPlotCanvas, TRUE),
    KV_BAD (gtk_plot_canvas_grid_set_step, GtkPlotCanvas, 10),
    KV_BAD (gtk_plot_canvas_grid_set_attributes, GtkPlotCanvas, GTK_PLOT_LINE_SOLID, 1, nullptr),
    KV_BAD (gtk_plot_canvas_add_plot, GtkPlotCanvas, nullptr, 0.0, 0.0),
    KV_BAD (gtk_plot_canvas_set_active_plot, GtkPlotCanvas, nullptr),
    KV_BAD (gtk_plot_canvas_get_active_plot, GtkPlotCanvas),
    KV_BAD (gtk_plot_canvas_get_active_data, GtkPlotCanvas),
    KV_BAD (gtk_plot_canvas_get_active_point, GtkPlotCanvas, nullptr, nullptr),
    KV_BAD (gtk_plot_canvas_get_active_item, GtkPlotCanvas),
    KV_BAD (gtk_plot_canvas_get_pixel, GtkPlotCanvas, 0.0, 0.0, nullptr, nullptr),
    KV_BAD (gtk_plot_canvas_get_position, GtkPlotCanvas, 0, 0, nullptr, nullptr),
    KV_BAD (gtk_plot_canvas_paint, GtkPlotCanvas),
    KV_BAD (gtk_plot_canvas_refresh, GtkPlotCanvas),
    KV_BAD (gtk_plot_canvas_unselect, GtkPlotCanvas),
    KV_BAD (gtk_plot_canvas_cancel_action, GtkPlotCanvas),
    KV_BAD (gtk_plot_canvas_put_child, GtkPlotCanvas, nullptr, 0.0, 0.0, 1.0, 1.0),
    KV_BAD (gtk_plot_canvas_put_text, GtkPlotCanvas, 0.0, 0.0, nullptr, 12, 0, nullptr, nullptr,
            TRUE, GTK_JUSTIFY_LEFT, "x"),
    KV_BAD (gtk_plot_canvas_put_line, GtkPlotCanvas, 0.0, 0.0, 1.0, 1.0, GTK_PLOT_LINE_SOLID,
            1.0f, nullptr, 0),
    KV_BAD (gtk_plot_canvas_put_rectangle, GtkPlotCanvas, 0.0, 0.0, 1.0, 1.0,
            GTK_PLOT_LINE_SOLID, 1.0f, nullptr, nullptr, GTK_PLOT_BORDER_LINE, FALSE),
    KV_BAD (gtk_plot_canvas_put_ellipse, GtkPlotCanvas, 0.0, 0.0, 1.0, 1.0, GTK_PLOT_LINE_SOLID,
            1.0f, nullptr, nullptr, FALSE),
    KV_BAD (gtk_plot_canvas_child_move, GtkPlotCanvas, nullptr, 0.0, 0.0),
    KV_BAD (gtk_plot_canvas_child_move_resize, GtkPlotCanvas, nullptr, 0.0, 0.0, 1.0, 1.0),
    KV_BAD (gtk_plot_canvas_remove_child, GtkPlotCanvas, nullptr),
    KV_BAD (gtk_plot_canvas_export_ps, GtkPlotCanvas, "/tmp/never.ps", 0, FALSE, 0),
    KV_BAD (gtk_plot_canvas_export_ps_with_size, GtkPlotCanvas, "/tmp/never.ps", 0, FALSE, 0, 10,
            10),
  });
  // The child's own functions refuse a missing child, and an unknown type.
  kvtest::LogCapture log;
  // These functions take a child and no canvas, so they are called directly and not through the
  // table. Three null children and two types outside the enum, one on each side, make the five
  // criticals.
  gtk_plot_canvas_line_set_attributes (nullptr, GTK_PLOT_LINE_SOLID, 1, nullptr, 0);
  gtk_plot_canvas_rectangle_set_attributes (nullptr, GTK_PLOT_LINE_SOLID, 1, nullptr, nullptr,
                                            GTK_PLOT_BORDER_LINE, FALSE);
  gtk_plot_canvas_ellipse_set_attributes (nullptr, GTK_PLOT_LINE_SOLID, 1, nullptr, nullptr, FALSE);
  EXPECT_EQ (gtk_plot_canvas_child_new (GtkPlotCanvasType (11)), nullptr);
  EXPECT_EQ (gtk_plot_canvas_child_new (GtkPlotCanvasType (-1)), nullptr);
  EXPECT_EQ (log.criticals (), 5);
  CanvasFixture f (100, 100, 1.0, false);
  {
    kvtest::LogCapture bad;
    // A refused put returns null, so a caller must check the result before using the child.
    EXPECT_EQ (gtk_plot_canvas_put_text (f.canvas, 0, 0, nullptr, 0, 0, nullptr, nullptr, TRUE,
                                         GtkJustification (9), "x"),
               nullptr);
    EXPECT_EQ (gtk_plot_canvas_put_line (f.canvas, 0, 0, 1, 1, GtkPlotLineStyle (7), 1, nullptr, 0),
               nullptr);
    gtk_plot_canvas_grid_set_attributes (f.canvas, GtkPlotLineStyle (-2), 1, nullptr);
    EXPECT_EQ (bad.criticals (), 3);
  }
  // A put that is refused must not leave a half-made child in the list, where the next paint would
  // find it.
  EXPECT_EQ (f.canvas->children, nullptr);
}

} // namespace
