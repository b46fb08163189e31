// Gathered drawing: what the screen painter sends in batches must leave every pixel as
// drawing each primitive at once does.
#include <korvane/korvane.h>

#include "plot/gtkplotinternal.h"
#include "plot/plotbatch.h"

#include "kvtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using kv::plot::BatchKind;
using kv::plot::Box;
using kv::plot::DrawBatch;
using kv::plot::Pen;
using kv::plot::Run;

// ---- The batch model ---------------------------------------------------------

// Records the runs sent: kind, colour and length.
struct Recorder : DrawBatch::Emitter {
  // Copied values, not the Run itself, so the tests can inspect them after the batch has moved on.
  struct Sent {
    BatchKind kind;
    unsigned long pixel;
    std::size_t size;
  };
  std::vector<Sent> sent;
  // Called by the batch for each run it sends, so the order of `sent` is the order of drawing.
  void emit (const Run &run) override { sent.push_back ({run.kind, run.pen.pixel, run.size ()}); }
};

Pen
pen (unsigned long pixel)
{
  // Only the pixel value is assigned, so the pens of fills and outlines differ in colour alone.
  Pen p;
  p.pixel = pixel;
  return p;
}

// A symbol drawn as a fill and then an outline, both inside `b`.
void
symbol (DrawBatch &batch, const Box &b)
{
  // `b` is what the batch is told about overlap; the 4 x 4 rectangle lies within it. The order of
  // the two calls matters: the outline has to end up on top of its own fill.
  batch.place (BatchKind::fill_rects, pen (1), b).rects.push_back ({short (b.x0), short (b.y0), 4, 4});
  batch.place (BatchKind::draw_rects, pen (2), b).rects.push_back ({short (b.x0), short (b.y0), 4, 4});
}

TEST (PlotBatch, SymbolsApartGoOutAsOneRunOfFillsAndOneOfOutlines)
{
  Recorder out;
  DrawBatch batch (out);
  batch.set_area (400, 400);
  // Ten columns and five rows, 40 pixels apart: i = 23 gives the box {120, 80, 126, 86}. The boxes
  // are 6 pixels wide, so no two symbols touch, and the last column ends at 366, inside the 400 of
  // the area.
  for (int i = 0; i < 50; ++i)
    symbol (batch, {(i % 10) * 40, (i / 10) * 40, (i % 10) * 40 + 6, (i / 10) * 40 + 6});
  batch.flush ();
  // With no overlap between symbols, each fill may move ahead of the other symbols' outlines, so
  // 100 primitives shrink to two runs. Fills must still come first, or they would cover their own
  // outlines.
  ASSERT_EQ (out.sent.size (), 2u);
  EXPECT_EQ (out.sent[0].kind, BatchKind::fill_rects);
  EXPECT_EQ (out.sent[0].size, 50u);
  EXPECT_EQ (out.sent[1].kind, BatchKind::draw_rects);
  EXPECT_EQ (out.sent[1].size, 50u);
  EXPECT_TRUE (batch.empty ());
}

TEST (PlotBatch, AFillOverAnEarlierOutlineWaitsForIt)
{
  Recorder out;
  DrawBatch batch (out);
  batch.set_area (400, 400);
  symbol (batch, {10, 10, 16, 16});
  symbol (batch, {100, 100, 106, 106});
  symbol (batch, {12, 12, 18, 18}); // over the first: its fill comes after that outline
  batch.flush ();
  // The third fill shares 12 to 16 with the first symbol in both directions. Joining the first run
  // of fills would put it under that symbol's outline, so it needs a new run, and its own outline
  // another after that. The second symbol, far away, still joins the first two runs.
  ASSERT_EQ (out.sent.size (), 4u);
  EXPECT_EQ (out.sent[0].kind, BatchKind::fill_rects);
  EXPECT_EQ (out.sent[0].size, 2u);
  EXPECT_EQ (out.sent[1].kind, BatchKind::draw_rects);
  EXPECT_EQ (out.sent[1].size, 2u);
  EXPECT_EQ (out.sent[2].kind, BatchKind::fill_rects);
  EXPECT_EQ (out.sent[3].kind, BatchKind::draw_rects);
}

TEST (PlotBatch, OffTheDrawableNothingOverlaps)
{
  Recorder out;
  DrawBatch batch (out);
  batch.set_area (100, 100);
  // Both wholly left of the drawable, one over the other: nothing of them is drawn.
  symbol (batch, {-50, 10, -40, 20});
  symbol (batch, {-50, 10, -40, 20});
  batch.flush ();
  // The same box placed twice inside the area would force four runs, as in the test above. Cut to
  // the drawable the boxes are empty, so both fills share one run and both outlines the other.
  EXPECT_EQ (out.sent.size (), 2u);
}

TEST (PlotBatch, ALongRunGoesOutWhileGathering)
{
  Recorder out;
  DrawBatch batch (out);
  batch.set_area (400, 400);
  // Three times the threshold, so that sending has to start before the flush. Kind and pen are the
  // same throughout, so nothing but the length can cause it.
  const std::size_t n = 3 * DrawBatch::send_at;
  for (std::size_t i = 0; i < n; ++i)
    batch.place (BatchKind::draw_arcs, pen (1), {1, 1, 7, 7}).arcs.push_back ({1, 1, 6, 6, 0, 25000});
  EXPECT_GE (out.sent.size (), 1u) << "sent before the end";
  batch.flush ();
  std::size_t total = 0;
  // The runs may be cut anywhere; what counts is that their lengths add up to n, with no arc lost
  // or sent twice.
  for (const Recorder::Sent &s : out.sent)
    total += s.size;
  EXPECT_EQ (total, n);
}

// ---- Pixels ------------------------------------------------------------------

std::vector<guint32>
snapshot (GdkPixmap *pixmap)
{
  int w = 0, h = 0;
  gdk_drawable_get_size (pixmap, &w, &h);
  // Reads the pixels back into a new image, which belongs to this function and is released below.
  GdkImage *image = gdk_drawable_get_image (pixmap, 0, 0, w, h);
  std::vector<guint32> out;
  out.reserve (std::size_t (w) * h);
  // Row by row, so pixel (x, y) lands at index y * w + x; first_difference turns the index back on
  // that basis.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out.push_back (gdk_image_get_pixel (image, x, y));
  g_object_unref (image);
  return out;
}

// The first pixel that differs, as text, or "" when none does.
std::string
first_difference (const std::vector<guint32> &a, const std::vector<guint32> &b, int width)
{
  // Checked first, because the loop below indexes `b` by the length of `a`.
  if (a.size () != b.size ())
    return "sizes differ";
  // With a width of 240, index 485 is reported as pixel (5, 2).
  for (std::size_t i = 0; i < a.size (); ++i)
    if (a[i] != b[i])
      return "pixel (" + std::to_string (i % width) + ", " + std::to_string (i / width) + ")";
  return "";
}

// A plot over the whole of a size x size pixmap, without legends or axes, whose points
// lie well inside its area.
struct SymbolPlot {
  static constexpr int size = 240;
  GtkWidget *window;
  GdkPixmap *pixmap;
  GtkPlot *plot;
  GtkPlotData *data;
  // Filled completely before the dataset gets their data pointers, and not grown afterwards, since
  // growing could move the storage. one_by_one reads the same points.
  std::vector<double> x, y;

  SymbolPlot ()
  {
    window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
    // The pixmap below takes its depth from window->window, which exists only once the window is
    // realized.
    gtk_widget_realize (window);
    pixmap = gdk_pixmap_new (window->window, size, size, -1);
    GtkWidget *widget = gtk_plot_new (pixmap);
    gtk_widget_set_size_request (widget, size, size);
    gtk_container_add (GTK_CONTAINER (window), widget);
    kvtest::show_and_wait (window);
    plot = GTK_PLOT (widget);
    gtk_plot_set_drawable (plot, pixmap);
    gtk_plot_move_resize (plot, 0.05, 0.05, 0.9, 0.9);
    gtk_plot_set_range (plot, 0, 1, 0, 1);
    gtk_plot_hide_legends (plot);
    for (GtkPlotAxisPos pos :
         {GTK_PLOT_AXIS_LEFT, GTK_PLOT_AXIS_RIGHT, GTK_PLOT_AXIS_TOP, GTK_PLOT_AXIS_BOTTOM})
      gtk_plot_axis_set_visible (plot, pos, FALSE);
    // Dense enough that symbols overlap everywhere; a few repeat exactly, one is missing.
    std::mt19937 random (17);
    // The engine has a fixed seed, so the points are the same in every run and a failure can be
    // repeated.
    std::uniform_real_distribution<double> inside (0.1, 0.9);
    for (int i = 0; i < 900; ++i) {
      x.push_back (inside (random));
      y.push_back (inside (random));
    }
    // The copies come after the 900 points, so a repeated symbol is drawn again on top of whatever
    // has covered the first one since.
    for (int i = 0; i < 20; ++i) {
      x.push_back (x[i]);
      y.push_back (y[i]);
    }
    // The missing point: its y is not a number, so one_by_one skips it and the plot's own painting
    // must leave no mark for it either.
    x.push_back (0.5);
    y.push_back (NAN);
    data = GTK_PLOT_DATA (gtk_plot_data_new ());
    gtk_plot_data_set_points (data, x.data (), y.data (), nullptr, nullptr, int (x.size ()));
    gtk_plot_data_set_connector (data, GTK_PLOT_CONNECT_NONE);
    gtk_widget_show (GTK_WIDGET (data));
    gtk_plot_add_data (plot, data);
  }
  ~SymbolPlot ()
  {
    // Destroying the window takes the plot inside it along; the pixmap has a reference of its own
    // to give back.
    gtk_widget_destroy (window);
    g_object_unref (pixmap);
  }
  void set (GtkPlotSymbolType type, GtkPlotSymbolStyle style, float width)
  {
    GdkColor red = kvtest::color ("red"), blue = kvtest::color ("blue");
    gtk_plot_data_set_symbol (data, type, style, 7, width, &red, &blue);
  }
  // The plot painted with its dataset: its symbols go out gathered.
  std::vector<guint32> painted ()
  {
    gtk_plot_paint (plot);
    return snapshot (pixmap);
  }
  // The plot painted without symbols, then every symbol drawn on its own, in order.
  std::vector<guint32> one_by_one ()
  {
    GtkPlotSymbolType type;
    GtkPlotSymbolStyle style;
    gint symbol_size;
    gfloat width;
    GdkColor colour, border;
    // Keeps the current symbol so that it can be put back after the plain background has been
    // painted.
    gtk_plot_data_get_symbol (data, &type, &style, &symbol_size, &width, &colour, &border);
    gtk_plot_data_set_symbol (data, GTK_PLOT_SYMBOL_NONE, style, symbol_size, width, &colour, &border);
    gtk_plot_paint (plot);
    // Put back before the loop, because gtk_plot_data_draw_symbol takes no style of its own and
    // draws with the dataset's.
    gtk_plot_data_set_symbol (data, type, style, symbol_size, width, &colour, &border);
    gtk_plot_pc_gsave (plot->pc);
    // Follows the order of the points: where symbols overlap, the later one must win, as in the
    // gathered painting.
    for (std::size_t i = 0; i < x.size (); ++i) {
      if (!std::isfinite (y[i]))
        continue;
      double px, py;
      gtk_plot_get_pixel (plot, x[i], y[i], &px, &py);
      gtk_plot_data_draw_symbol (data, px, py);
    }
    gtk_plot_pc_grestore (plot->pc);
    return snapshot (pixmap);
  }
};

TEST (PlotBatch, SymbolsPaintedGatheredMatchThemDrawnOneByOne)
{
  SymbolPlot p;
  for (int type = GTK_PLOT_SYMBOL_SQUARE; type <= GTK_PLOT_SYMBOL_IMPULSE; ++type)
    for (GtkPlotSymbolStyle style :
         {GTK_PLOT_SYMBOL_EMPTY, GTK_PLOT_SYMBOL_FILLED, GTK_PLOT_SYMBOL_OPAQUE})
      for (float width : {0.0f, 1.0f, 3.0f}) {
        SCOPED_TRACE ("symbol " + std::to_string (type) + ", style " + std::to_string (int (style)) +
                      ", width " + std::to_string (width));
        p.set (GtkPlotSymbolType (type), style, width);
        // Both paintings use the same pixmap, which works because snapshot returns a copy of the
        // pixels before the second one starts.
        std::vector<guint32> gathered = p.painted ();
        std::vector<guint32> single = p.one_by_one ();
        EXPECT_EQ (first_difference (gathered, single, SymbolPlot::size), "");
      }
}

// Random drawing through the painter's operations, with and without a batch open.
struct Scene {
  // The sole source of choice in a scene: two scenes with equal seeds make the same calls,
  // whatever painter they draw on.
  std::mt19937 random;
  std::vector<GdkColor> colours;
  explicit Scene (unsigned seed) : random (seed)
  {
    for (const char *name : {"red", "blue", "#00a000", "black", "#ffff00"})
      colours.push_back (kvtest::color (name));
  }
  // Reaches 20 pixels past each side of the 200 pixel canvas, so shapes also cross its edges or
  // miss it.
  double coordinate () { return std::uniform_real_distribution<double> (-20, 220) (random); }
  int pick (int n) { return std::uniform_int_distribution<int> (0, n - 1) (random); }
  void draw (GtkPlotPC *pc, int operations)
  {
    static const gdouble dashes[] = {4, 2, 1, 2};
    for (int i = 0; i < operations; ++i) {
      // The state changes about once in six operations, which leaves stretches of equal state to
      // gather and still breaks them often.
      if (pick (6) == 0) {
        gtk_plot_pc_set_color (pc, &colours[pick (int (colours.size ()))]);
        static const float widths[] = {0, 1, 2, 5, 9};
        gtk_plot_pc_set_lineattr (pc, widths[pick (5)], GdkLineStyle (pick (3)), GdkCapStyle (pick (4)),
                                  GdkJoinStyle (pick (3)));
      }
      if (pick (40) == 0)
        gtk_plot_pc_set_dash (pc, 0, const_cast<gdouble *> (dashes), 4);
      GtkPlotPCPoint v[6];
      int n = 2 + pick (5);
      double cx = coordinate (), cy = coordinate ();
      for (int k = 0; k < n; ++k)
        v[k] = {cx + pick (60) - 30.0 + 0.37 * k, cy + pick (60) - 30.0};
      switch (pick (7)) {
      case 0:
        gtk_plot_pc_draw_line (pc, v[0].x, v[0].y, v[1].x, v[1].y);
        break;
      case 1:
        gtk_plot_pc_draw_lines (pc, v, n);
        break;
      case 2:
        gtk_plot_pc_draw_polygon (pc, pick (2), v, std::max (n, 3));
        break;
      case 3:
        // Widths run from -3.5 to 25.5 and heights from 0.5 to 29.5, so negative and fractional
        // sizes are tried too.
        gtk_plot_pc_draw_rectangle (pc, pick (2), cx, cy, pick (30) - 3.5, pick (30) + 0.5);
        break;
      case 4:
        // A size of 0 is among the picks, here and for the ellipse.
        gtk_plot_pc_draw_circle (pc, pick (2), cx, cy, pick (25));
        break;
      case 5:
        gtk_plot_pc_draw_ellipse (pc, pick (2), cx, cy, pick (30), pick (20));
        break;
      default:
        gtk_plot_pc_draw_point (pc, cx, cy);
        break;
      }
    }
  }
};

struct Canvas {
  GdkPixmap *pixmap;
  GtkPlotPC *pc;
  Canvas ()
  {
    pixmap = gdk_pixmap_new (gdk_get_default_root_window (), 200, 200, -1);
    // A new painter starts with a floating reference; sinking it makes this struct the owner, and
    // the destructor gives it back.
    pc = GTK_PLOT_PC (g_object_ref_sink (gtk_plot_gdk_new (pixmap)));
    GTK_PLOT_GDK (pc)->window = gdk_get_default_root_window ();
    // Paired with the grestore in the destructor.
    gtk_plot_pc_gsave (pc);
    // A new pixmap has undefined contents, so both canvases are filled white before they can be
    // compared.
    GdkColor white = kvtest::color ("white");
    gtk_plot_pc_set_color (pc, &white);
    gtk_plot_pc_draw_rectangle (pc, TRUE, 0, 0, 200, 200);
  }
  ~Canvas ()
  {
    gtk_plot_pc_grestore (pc);
    g_object_unref (pc);
    g_object_unref (pixmap);
  }
};

TEST (PlotBatch, RandomDrawingGatheredMatchesDrawingAtOnce)
{
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE ("seed " + std::to_string (seed));
    Canvas direct, gathered;
    Scene (seed).draw (direct.pc, 600);
    {
      // The inner block ends the batch before the snapshot is taken, so drawing still gathered has
      // to be out by then.
      kv::plot::PaintBatch batch (gathered.pc);
      Scene (seed).draw (gathered.pc, 600);
    }
    EXPECT_EQ (first_difference (snapshot (gathered.pixmap), snapshot (direct.pixmap), 200), "");
  }
}

TEST (PlotBatch, TextAndClipsComeInTheirTurn)
{
  Canvas direct, gathered;
  GdkColor red = kvtest::color ("red"), black = kvtest::color ("black");
  GdkRectangle clip = {20, 20, 100, 100};
  // One list of calls for both canvases. Text and clip changes fall between gathered shapes, so
  // each has to take effect after what came before it and ahead of what follows.
  auto scene = [&] (GtkPlotPC *pc) {
    gtk_plot_pc_set_color (pc, &red);
    gtk_plot_pc_draw_rectangle (pc, TRUE, 10, 10, 150, 150);
    gtk_plot_pc_draw_string (pc, 30, 60, 0, &black, &red, TRUE, 0, 0, 0, "Helvetica", 24,
                             GTK_JUSTIFY_LEFT, "Text");
    gtk_plot_pc_set_color (pc, &red);
    gtk_plot_pc_draw_circle (pc, TRUE, 50, 60, 30); // over the text
    gtk_plot_pc_clip (pc, &clip);
    gtk_plot_pc_draw_rectangle (pc, TRUE, 0, 100, 200, 50); // cut at the clip
    gtk_plot_pc_clip (pc, nullptr);
    gtk_plot_pc_set_color (pc, &black);
    gtk_plot_pc_draw_line (pc, 0, 190, 200, 190);
  };
  scene (direct.pc);
  {
    kv::plot::PaintBatch batch (gathered.pc);
    scene (gathered.pc);
  }
  EXPECT_EQ (first_difference (snapshot (gathered.pixmap), snapshot (direct.pixmap), 200), "");
  EXPECT_EQ (kvtest::pixel (gathered.pixmap, 100, 110), 0xff0000u) << "inside the clip";
  // The second rectangle spans the full 200 pixels, but the clip ends at x = 120 and the first
  // rectangle at 160. A clip applied too late or lifted too early would turn this pixel red.
  EXPECT_EQ (kvtest::pixel (gathered.pixmap, 180, 110), 0xffffffu) << "beside the clip";
}

TEST (PlotBatch, GatheredDrawingReachesItsDrawableWhenTheDrawableChanges)
{
  Canvas first;
  GdkPixmap *second = gdk_pixmap_new (gdk_get_default_root_window (), 200, 200, -1);
  GdkColor blue = kvtest::color ("blue");
  {
    kv::plot::PaintBatch batch (first.pc);
    gtk_plot_pc_set_color (first.pc, &blue);
    gtk_plot_pc_draw_rectangle (first.pc, TRUE, 10, 10, 20, 20);
    // The rectangle is still waiting here. Nothing is drawn while the second pixmap is set, so the
    // test is whether the waiting rectangle survives the change there and back.
    gtk_plot_gdk_set_drawable (GTK_PLOT_GDK (first.pc), second);
    gtk_plot_gdk_set_drawable (GTK_PLOT_GDK (first.pc), first.pixmap);
  }
  // The canvas began white, so blue here can come only from the rectangle, which covers 10 to 29
  // in both directions.
  EXPECT_EQ (kvtest::pixel (first.pixmap, 15, 15), 0x0000ffu);
  g_object_unref (second);
}

} // namespace
