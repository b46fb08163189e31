// The plot widget: geometry, transforms, ranges, axes, signals, autoscale, bad input.
#include <korvane/korvane.h>

#include "plot/gtkplotinternal.h"
#include "kvtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A plot with a given allocation, owned by the test.
struct PlotFixture {
  // The fixture's own reference; it is dropped in the destructor, so a test must not unref the
  // plot itself.
  GtkPlot *plot;
  explicit PlotFixture (int width = 400, int height = 400, int x = 0, int y = 0)
  {
    // A new widget carries a floating reference. Sinking it makes the fixture the owner, so the
    // plot can live without any window or container.
    plot = GTK_PLOT (g_object_ref_sink (gtk_plot_new (nullptr)));
    GtkAllocation a = {x, y, width, height};
    // Allocating by hand stands in for a container's layout pass. The default 400 by 400 keeps
    // expected pixels whole: a fraction of 0.25 is pixel 100.
    gtk_widget_size_allocate (GTK_WIDGET (plot), &a);
  }
  ~PlotFixture ()
  {
    // Destroying first makes the plot let go of what it holds while the fixture's reference keeps
    // its memory valid; the unref then gives up that last hold.
    gtk_widget_destroy (GTK_WIDGET (plot));
    g_object_unref (plot);
  }
};

// Counts "changed" emissions for the whole file. Since it outlives a test, it is set to zero
// before count_change is connected.
int changes;
void
count_change (GtkPlot *, gpointer)
{
  ++changes;
}

// Pins the state of a plot on which no setter has been called, including values derived at
// creation such as title positions and tick counts.
TEST (Plot, NewPlotHasItsDefaults)
{
  PlotFixture f;
  GtkPlot *p = f.plot;
  EXPECT_EQ (p->x, 0.15);
  EXPECT_EQ (p->y, 0.1);
  EXPECT_EQ (p->width, 0.6);
  EXPECT_EQ (p->height, 0.6);
  EXPECT_EQ (p->magnification, 1.0);
  EXPECT_TRUE (GTK_IS_PLOT_GDK (p->pc));
  EXPECT_STREQ (p->bottom->title.text, "X Title");
  EXPECT_STREQ (p->left->title.text, "Y Title");
  EXPECT_EQ (p->left->title.angle, 90);
  EXPECT_EQ (p->right->title.angle, 270);
  EXPECT_EQ (p->left->labels_attr.justification, GTK_JUSTIFY_RIGHT);
  EXPECT_EQ (p->right->labels_attr.justification, GTK_JUSTIFY_LEFT);
  EXPECT_EQ (p->bottom->direction.x, 1.0);
  // Pixel rows grow downwards, so an axis that runs up the screen has direction -1 in y.
  EXPECT_EQ (p->left->direction.y, -1.0);
  // The title sits 45 pixels left of the area at x = 0.15, as a fraction of the requested width of
  // 420, not of the 400 allocated by the fixture. The next line does the same downwards: bottom
  // edge 0.1 + 0.6 = 0.7, plus 35 pixels of the requested height of 340.
  EXPECT_NEAR (p->left->title.x, 0.15 - 45.0 / 420, 1e-15);
  EXPECT_NEAR (p->bottom->title.y, 0.7 + 35.0 / 340, 1e-15);
  // The range 0 to 1 at the default step of 0.1 gives 11 major ticks, both ends included.
  EXPECT_EQ (p->bottom->ticks.nmajorticks, 11) << "ticks are computed at creation";
  GtkRequisition r;
  gtk_widget_size_request (GTK_WIDGET (p), &r);
  EXPECT_EQ (r.width, 420);
  EXPECT_EQ (r.height, 340);
}

TEST (Plot, TransformExamplesAndRoundTrips)
{
  PlotFixture f;
  GtkPlot *p = f.plot;
  gtk_plot_move_resize (p, 0.25, 0.25, 0.5, 0.5);
  double px, py;
  // The area covers pixels 100 to 300 both ways. Data y grows upwards, so the data origin is the
  // bottom left corner, (100, 300), and (1, 1) is the top right, (300, 100).
  gtk_plot_get_pixel (p, 0, 0, &px, &py);
  EXPECT_DOUBLE_EQ (px, 100);
  EXPECT_DOUBLE_EQ (py, 300);
  gtk_plot_get_pixel (p, 1, 1, &px, &py);
  EXPECT_DOUBLE_EQ (px, 300);
  EXPECT_DOUBLE_EQ (py, 100);

  // Scales and ranges for one round trip. The last case has no width in x or y, where a plain
  // division by the range would give no finite result.
  struct Case {
    GtkPlotScale xs, ys;
    double xmin, xmax, ymin, ymax;
  } cases[] = {
    {GTK_PLOT_SCALE_LINEAR, GTK_PLOT_SCALE_LINEAR, 0, 1, 0, 1},
    {GTK_PLOT_SCALE_LINEAR, GTK_PLOT_SCALE_LINEAR, -50, 250, 1e6, 2e6},
    {GTK_PLOT_SCALE_LOG10, GTK_PLOT_SCALE_LOG10, 1, 100, 1e-3, 1e3},
    {GTK_PLOT_SCALE_LINEAR, GTK_PLOT_SCALE_LOG10, 3, 3, 5, 5}, // zero-width ranges
  };
  for (const Case &c : cases) {
    // The scale changes while the previous case's range still stands, so x turns logarithmic over
    // -50 to 250 before set_range puts 1 to 100 in place.
    gtk_plot_set_xscale (p, c.xs);
    gtk_plot_set_yscale (p, c.ys);
    gtk_plot_set_range (p, c.xmin, c.xmax, c.ymin, c.ymax);
    for (double fx : {0.0, 0.3, 1.0})
      for (double fy : {0.0, 0.7, 1.0}) {
        // On a log scale a fraction of the axis is a power of the ratio between its ends: 0.3 of
        // the way from 1 to 100 is 100^0.3, about 3.98.
        double x = c.xs == GTK_PLOT_SCALE_LOG10 ? c.xmin * std::pow (c.xmax / c.xmin, fx)
                                                : c.xmin + fx * (c.xmax - c.xmin);
        double y = c.ys == GTK_PLOT_SCALE_LOG10 ? c.ymin * std::pow (c.ymax / c.ymin, fy)
                                                : c.ymin + fy * (c.ymax - c.ymin);
        gtk_plot_get_pixel (p, x, y, &px, &py);
        ASSERT_TRUE (std::isfinite (px) && std::isfinite (py));
        double bx, by;
        // get_pixel yields doubles but get_point takes whole pixels, so rounding loses up to half
        // a pixel. The point that comes back may therefore differ slightly from the one sent.
        gtk_plot_get_point (p, (int) std::lround (px), (int) std::lround (py), &bx, &by);
        ASSERT_TRUE (std::isfinite (bx) && std::isfinite (by));
        // One pixel of the 200-pixel area, in data units, is the rounding allowed.
        double x_pixel = c.xmax == c.xmin ? 1.0 / 200 : (c.xmax - c.xmin) / 200;
        // On a log axis one pixel is a fixed ratio, not a fixed difference, so logarithms are
        // compared. From 1 to 100 there are two decades over 200 pixels, a tolerance of 0.01
        // decade.
        if (c.xs == GTK_PLOT_SCALE_LOG10)
          EXPECT_NEAR (std::log10 (bx), std::log10 (x), std::log10 (c.xmax / c.xmin) / 200 + 1e-12);
        else
          EXPECT_NEAR (bx, x, x_pixel + 1e-12);
        if (c.ys == GTK_PLOT_SCALE_LOG10) {
          // A zero-width log range would give log10 (1) = 0 and leave no room for rounding. It is
          // allowed one decade over 200 pixels, 0.005, just as the zero-width linear x range is
          // allowed one unit.
          double decades = c.ymax == c.ymin ? 1.0 : std::log10 (c.ymax / c.ymin);
          EXPECT_NEAR (std::log10 (by), std::log10 (y), decades / 200 + 1e-12);
        } else
          EXPECT_NEAR (by, y, (c.ymax - c.ymin) / 200 + 1e-12);
      }
  }
}

TEST (Plot, LogAxisPlacesTheMiddleDecadeInTheMiddleAndIgnoresNonPositiveValues)
{
  PlotFixture f;
  GtkPlot *p = f.plot;
  gtk_plot_move_resize (p, 0.25, 0.25, 0.5, 0.5);
  gtk_plot_set_xscale (p, GTK_PLOT_SCALE_LOG10);
  gtk_plot_set_xrange (p, 1, 100);
  double px, py;
  gtk_plot_get_pixel (p, 10, 0.5, &px, &py);
  // log10 of 10 lies halfway between 0 and 2, so the pixel is 100 + 0.5 * 200 = 200.
  EXPECT_DOUBLE_EQ (px, 200);
  // These values have no usable logarithm. They must land on the left edge, pixel 100, rather than
  // yield a NaN or infinite coordinate.
  for (double v : {0.0, -5.0, double (NAN), -double (INFINITY)}) {
    gtk_plot_get_pixel (p, v, 0.5, &px, &py);
    EXPECT_DOUBLE_EQ (px, 100) << v;
  }
}

TEST (Plot, RangeSettersRefuseInvertedAndNonFiniteRanges)
{
  PlotFixture f;
  GtkPlot *p = f.plot;
  changes = 0;
  g_signal_connect (p, "changed", G_CALLBACK (count_change), nullptr);
  // Inverted, NaN and infinite limits are tried on one axis and on both. A refusal must leave the
  // stored range alone and stay silent, hence the count of 0 below.
  gtk_plot_set_xrange (p, 2, 1);
  gtk_plot_set_yrange (p, NAN, 1);
  gtk_plot_set_range (p, 0, 1, 5, -5);
  gtk_plot_set_range (p, 0, INFINITY, 0, 1);
  EXPECT_EQ (changes, 0);
  EXPECT_EQ (p->xmin, 0.0);
  EXPECT_EQ (p->xmax, 1.0);
  EXPECT_EQ (p->ymin, 0.0);
  // Non-finite geometry would put every pixel nowhere: it is refused the same way.
  gtk_plot_move (p, NAN, 0.2);
  // The counter still stands at 0 from the range checks, so the single emission expected below
  // belongs to this group of four calls.
  gtk_plot_resize (p, 0.5, INFINITY);
  gtk_plot_move_resize (p, 0.1, -INFINITY, NAN, 0.5);
  gtk_plot_set_magnification (p, NAN);
  EXPECT_EQ (changes, 1) << "only move_resize's own closing announcement";
  EXPECT_EQ (p->x, 0.15);
  EXPECT_EQ (p->y, 0.1);
  EXPECT_EQ (p->width, 0.6);
  EXPECT_EQ (p->height, 0.6);
  EXPECT_EQ (p->magnification, 1.0);
  changes = 0;
  // Equal limits are not inverted. Both axes change in this call, yet one "changed" covers them.
  gtk_plot_set_range (p, -1, 3, 4, 4);
  EXPECT_EQ (changes, 1) << "a zero-width range is accepted";
  // Each axis object holds its own copy of the limits, which must follow the plot: the top axis
  // takes the x range and the right axis the y range.
  EXPECT_EQ (p->top->min, -1.0);
  EXPECT_EQ (p->right->max, 4.0);
}

// Serves both "moved" and "resized", which pass a pair of numbers by pointer and use the returned
// gboolean to decide whether the request goes ahead.
gboolean
veto_answer (GtkPlot *, gdouble *a, gdouble *b, gpointer data)
{
  // Writing through the pointers alters the request itself, so a move to x = 0.3 ends at 0.35.
  if (GPOINTER_TO_INT (data) == 2) {
    *a += 0.05; // handlers may change the request
    *b += 0.05;
  }
  return GPOINTER_TO_INT (data) != 0;
}

TEST (Plot, MovedAndResizedVetoes)
{
  // One kind of handler and its effect. The same answer is given to the move and to the resize, so
  // one flag serves for both.
  struct Case {
    const char *name;
    int handler; // -1 none, 0 FALSE, 1 TRUE, 2 TRUE after adjusting
    bool moves;
    double expected_x;
  } cases[] = {
    {"no handler", -1, true, 0.3},
    {"handler FALSE", 0, false, 0.15},
    {"handler TRUE", 1, true, 0.3},
    {"handler adjusts", 2, true, 0.35},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.name);
    PlotFixture f;
    GtkPlot *p = f.plot;
    // With no handler connected nobody answers the signal, and the change must still go through.
    if (c.handler >= 0) {
      g_signal_connect (p, "moved", G_CALLBACK (veto_answer), GINT_TO_POINTER (c.handler));
      g_signal_connect (p, "resized", G_CALLBACK (veto_answer), GINT_TO_POINTER (c.handler));
    }
    changes = 0;
    g_signal_connect (p, "changed", G_CALLBACK (count_change), nullptr);
    // Titles have positions of their own, so these are noted beforehand to check that they travel
    // with the plot by the same distance. After a veto both distances are 0.
    double left_title_x = p->left->title.x, top_title_y = p->top->title.y;
    gtk_plot_move (p, 0.3, 0.2);
    EXPECT_DOUBLE_EQ (p->x, c.expected_x);
    EXPECT_NEAR (p->left->title.x - left_title_x, c.expected_x - 0.15, 1e-12);
    // Compared with the y actually reached, because the adjusting handler also turns 0.2 into
    // 0.25.
    EXPECT_NEAR (p->top->title.y - top_title_y, p->y - 0.1, 1e-12);

    // Read again after the move, which has already shifted the titles; otherwise that shift would
    // be counted as part of the resize.
    double right_title_x = p->right->title.x, bottom_title_x = p->bottom->title.x;
    gtk_plot_resize (p, 0.8, 0.6);
    double dw = p->width - 0.6;
    // From 0.6 to 0.8 the width grows by 0.2, or by 0.25 when the handler adds 0.05. A veto leaves
    // it at 0.
    EXPECT_NEAR (dw, c.moves ? (c.handler == 2 ? 0.25 : 0.2) : 0.0, 1e-12);
    // The right title keeps its distance from the right edge and so moves by the full change in
    // width. The bottom title stays centred under the area and moves by half: 0.1 for a change of
    // 0.2.
    EXPECT_NEAR (p->right->title.x - right_title_x, dw, 1e-12);
    EXPECT_NEAR (p->bottom->title.x - bottom_title_x, dw / 2, 1e-12);
    // One emission for the move and one for the resize; a vetoed request emits nothing.
    EXPECT_EQ (changes, c.moves ? 2 : 0);
  }
}

TEST (Plot, InternalAllocationAndLegendBox)
{
  // The allocation equals the requested size and starts away from the origin, so a result that
  // forgot the widget's offset would show.
  PlotFixture f (420, 340, 10, 20);
  GtkPlot *p = f.plot;
  GtkAllocation a = gtk_plot_get_internal_allocation (p);
  // The default fractions applied to 420 by 340: 0.15 * 420 = 63, 0.1 * 340 = 34, 0.6 * 420 = 252
  // and 0.6 * 340 = 204.
  EXPECT_EQ (a.x, 10 + 63);
  EXPECT_EQ (a.y, 20 + 34);
  EXPECT_EQ (a.width, 252);
  EXPECT_EQ (a.height, 204);
  // Without datasets the box is bare padding of 24 by 8, scaled and rounded: 36 by 12 at 1.5, and
  // 7 by 2 at 0.3 (from 7.2 and 2.4).
  for (double m : {1.0, 1.5, 0.3}) {
    gtk_plot_set_magnification (p, m);
    GtkAllocation box = gtk_plot_legends_get_allocation (p);
    EXPECT_EQ (box.width, kv::plot::roundint (24 * m));
    EXPECT_EQ (box.height, kv::plot::roundint (8 * m));
    // The position does not depend on the magnification: 10 + 63 + 0.6 of the area's 252 pixels is
    // 224.2, cut to 224.
    EXPECT_EQ (box.x, (int) (10 + 420 * 0.15 + 420 * 0.6 * 0.6));
  }
}

TEST (PlotAxis, TickOperationsAffectBothAxesOfAnOrientation)
{
  PlotFixture f;
  GtkPlot *p = f.plot;
  gtk_plot_move_resize (p, 0.25, 0.25, 0.5, 0.5);
  // A step of 0.25 over 0 to 1 gives major ticks at 0, 0.25, 0.5, 0.75 and 1. One minor tick in
  // each of the 4 gaps makes 4.
  gtk_plot_axis_set_ticks (p, GTK_PLOT_AXIS_X, 0.25, 1);
  for (GtkPlotAxis *ax : {p->bottom, p->top}) {
    ASSERT_EQ (ax->ticks.nmajorticks, 5);
    EXPECT_EQ (ax->ticks.major[0], 0);
    EXPECT_EQ (ax->ticks.major[2], 100) << "pixel offset from the area's left edge";
    EXPECT_EQ (ax->ticks.major[4], 200);
    EXPECT_EQ (ax->ticks.nminorticks, 4);
  }
  EXPECT_EQ (p->left->ticks.step, 0.1) << "the other orientation is untouched";
  // Steps of 0.5 give three ticks, at offsets 0, 100 and 200 in an area 200 pixels high.
  gtk_plot_axis_set_ticks (p, GTK_PLOT_AXIS_Y, 0.5, 0);
  EXPECT_EQ (p->left->ticks.major[1], 100) << "offset from the bottom edge";
  EXPECT_EQ (p->right->ticks.nmajorticks, 3);

  gtk_plot_axis_set_ticks_limits (p, GTK_PLOT_AXIS_X, 0.8, 0.25);
  EXPECT_FALSE (p->bottom->ticks.set_limits) << "end below begin changes nothing";
  // Of the ticks a quarter apart, 0.25, 0.5 and 0.75 lie within the limits, so 3 remain.
  gtk_plot_axis_set_ticks_limits (p, GTK_PLOT_AXIS_X, 0.25, 0.8);
  EXPECT_TRUE (p->top->ticks.set_limits);
  EXPECT_EQ (p->bottom->ticks.nmajorticks, 3);
  gtk_plot_axis_unset_ticks_limits (p, GTK_PLOT_AXIS_X);
  EXPECT_FALSE (p->bottom->ticks.set_limits);
  EXPECT_FALSE (p->top->ticks.set_limits);

  gtk_plot_set_xscale (p, GTK_PLOT_SCALE_LOG10);
  gtk_plot_set_xrange (p, 1, 1000);
  // On a log axis the step counts decades: 1, 10, 100 and 1000 are the 4 major ticks. Each of the
  // 3 decades between them has 8 minor ticks, 24 in all.
  gtk_plot_axis_set_major_ticks (p, GTK_PLOT_AXIS_X, 1);
  EXPECT_EQ (p->bottom->ticks.nmajorticks, 4);
  EXPECT_EQ (p->bottom->ticks.nminorticks, 24);
  EXPECT_EQ (p->bottom->ticks.nminor, 8);
  gtk_plot_axis_set_minor_ticks (p, GTK_PLOT_AXIS_X, 3);
  EXPECT_EQ (p->top->ticks.nminor, 8) << "a log axis keeps 8 minor ticks";
}

TEST (PlotAxis, PerAxisSettersAndStrings)
{
  PlotFixture f;
  GtkPlot *p = f.plot;
  changes = 0;
  g_signal_connect (p, "changed", G_CALLBACK (count_change), nullptr);
  // The backslash sequence must be stored as given, since the title field holds the raw string.
  // This call is the one emission counted below.
  gtk_plot_axis_set_title (p, GTK_PLOT_AXIS_TOP, "Time \\i(s)");
  EXPECT_STREQ (p->top->title.text, "Time \\i(s)");
  gtk_plot_axis_set_labels_prefix (p, GTK_PLOT_AXIS_LEFT, "$");
  gtk_plot_axis_set_labels_suffix (p, GTK_PLOT_AXIS_LEFT, "%d");
  EXPECT_EQ (changes, 1) << "prefix and suffix emit nothing";
  EXPECT_STREQ (gtk_plot_axis_get_labels_prefix (p, GTK_PLOT_AXIS_LEFT), "$");
  EXPECT_STREQ (gtk_plot_axis_get_labels_suffix (p, GTK_PLOT_AXIS_LEFT), "%d");
  // Null clears the prefix, and the getter then returns null rather than an empty string.
  gtk_plot_axis_set_labels_prefix (p, GTK_PLOT_AXIS_LEFT, nullptr);
  EXPECT_EQ (gtk_plot_axis_get_labels_prefix (p, GTK_PLOT_AXIS_LEFT), nullptr);

  GdkColor red = {0, 65535, 0, 0};
  gtk_plot_axis_set_attributes (p, GTK_PLOT_AXIS_BOTTOM, 3.5f, &red);
  gfloat width = 0;
  GdkColor got{};
  gtk_plot_axis_get_attributes (p, GTK_PLOT_AXIS_BOTTOM, &width, &got);
  EXPECT_EQ (width, 3.5f);
  EXPECT_EQ (got.red, 65535);

  gtk_plot_axis_title_set_attributes (p, GTK_PLOT_AXIS_BOTTOM, "Times-Roman", 20, 0, &red,
                                      nullptr, FALSE, GTK_JUSTIFY_LEFT);
  EXPECT_STREQ (p->bottom->title.font, "Times-Roman");
  EXPECT_EQ (p->bottom->title.height, 20);
  EXPECT_EQ (p->bottom->title.fg.red, 65535);
  EXPECT_EQ (p->bottom->title.bg.red, 65535) << "no bg given: white";
  // Without a font the size of 99 is dropped along with it, but the other arguments still count:
  // the angle becomes 90.
  gtk_plot_axis_set_labels_attributes (p, GTK_PLOT_AXIS_BOTTOM, nullptr, 99, 90, nullptr,
                                       nullptr, TRUE, GTK_JUSTIFY_CENTER);
  EXPECT_STREQ (p->bottom->labels_attr.font, "Helvetica") << "no font: font and size stay";
  EXPECT_EQ (p->bottom->labels_attr.height, 12);
  EXPECT_EQ (p->bottom->labels_attr.angle, 90);

  // 7 is no axis position. The setter has to return without touching an axis, and the lookup
  // answers null.
  gtk_plot_axis_set_visible (p, (GtkPlotAxisPos) 7, FALSE);
  EXPECT_EQ (gtk_plot_get_axis (p, (GtkPlotAxisPos) 7), nullptr);
  gtk_plot_axis_hide_title (p, GTK_PLOT_AXIS_RIGHT);
  EXPECT_FALSE (p->right->title_visible);
  gtk_plot_axis_set_visible (p, GTK_PLOT_AXIS_RIGHT, FALSE);
  EXPECT_FALSE (gtk_plot_axis_visible (p, GTK_PLOT_AXIS_RIGHT));
}

TEST (PlotAxis, ConstructSetsDirectionAndTitle)
{
  // An axis can exist without a plot; the sunk reference is what keeps it alive through this test.
  GtkPlotAxis *axis = GTK_PLOT_AXIS (g_object_ref_sink (gtk_plot_axis_new (GTK_PLOT_AXIS_Z)));
  EXPECT_STREQ (axis->title.text, "Z Title");
  EXPECT_EQ (axis->direction.z, 1.0);
  EXPECT_EQ (axis->ticks.step, 0.1);
  EXPECT_EQ (axis->label_mask, GTK_PLOT_TICKS_OUT);
  gtk_plot_axis_construct (axis, (GtkPlotOrientation) 9);
  EXPECT_STREQ (axis->title.text, "Z Title") << "unknown orientation: stored, nothing else";
  // Destroying twice must be harmless: the second call has nothing left to release. The test's own
  // reference keeps the axis valid until the unref.
  gtk_object_destroy (GTK_OBJECT (axis));
  gtk_object_destroy (GTK_OBJECT (axis));
  g_object_unref (axis);
}

// ---- Autoscale, with stand-in datasets ---------------------------------------

struct FakeData {
  std::vector<double> x, y;
};

void
fake_paint (GtkWidget *)
{
}
void
fake_extent (GtkWidget *w, kv::plot::Extent *x, kv::plot::Extent *y)
{
  // Reads back the pointer that add_fake attached under the same key; the two must agree on
  // "fake".
  auto *d = static_cast<FakeData *> (g_object_get_data (G_OBJECT (w), "fake"));
  // Values are passed on unfiltered, so the log case really does hand over -3 and 0.
  for (double v : d->x)
    x->add (v);
  for (double v : d->y)
    y->add (v);
}
// A fixed entry size makes the legend box predictable in the autoscale test.
gboolean
fake_legend_size (GtkWidget *, gint *w, gint *h)
{
  *w = 50;
  *h = 14;
  return TRUE;
}
void
fake_draw_legend (GtkWidget *, gint, gint)
{
}
// Filled by position, so the order here must follow the members of DatasetOps.
const kv::plot::DatasetOps fake_ops = {fake_paint, fake_extent, fake_legend_size,
                                       fake_draw_legend};

// Appends to the plot's list directly, which emits no "changed" and so leaves the counters of the
// tests alone.
void
add_fake (GtkPlot *plot, FakeData *data)
{
  // Any widget will do to carry the data, because the fake operations read the attached pointer
  // and not the widget.
  GtkWidget *w = gtk_label_new ("data");
  g_object_ref_sink (w);
  g_object_set_data (G_OBJECT (w), "fake", data);
  plot->data_sets = g_list_append (plot->data_sets, w);
}

TEST (Plot, Autoscale)
{
  // The operations are set globally, not per plot, so they have to be replaced at the end of the
  // test, after the last call that relies on them.
  kv::plot::set_dataset_ops (&fake_ops);
  // Input values with the limits expected from them. A lone x value has no spread to scale to, so
  // the log case is about y.
  struct Case {
    const char *name;
    std::vector<double> x, y;
    GtkPlotScale yscale;
    double xmin, xmax, xstep;
    double ymin, ymax;
  } cases[] = {
    {"x in [0, 10]", {0, 2.5, 10}, {0.2, 0.4}, GTK_PLOT_SCALE_LINEAR, -2, 12, 2, -0.0, 1.2},
    {"log y ignores values <= 0", {0.5}, {-3, 0, 3, 45}, GTK_PLOT_SCALE_LOG10, 0, 1, 0.1, 0.1,
     100},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.name);
    PlotFixture f;
    GtkPlot *p = f.plot;
    gtk_plot_set_yscale (p, c.yscale);
    // A log axis needs positive limits, and the default range starts at 0.
    if (c.yscale == GTK_PLOT_SCALE_LOG10)
      gtk_plot_set_yrange (p, 1, 10);
    FakeData data{c.x, c.y};
    add_fake (p, &data);
    changes = 0;
    g_signal_connect (p, "changed", G_CALLBACK (count_change), nullptr);
    gtk_plot_autoscale (p);
    // How many times autoscale announces its changes is left open; at least once is what callers
    // can rely on.
    EXPECT_GE (changes, 1);
    // For x from 0 to 10 the step becomes 2 and the range reaches one step past the data at both
    // ends, -2 to 12. The top axis must get the same step as the bottom one.
    if (c.x.size () > 1) {
      EXPECT_NEAR (p->xmin, c.xmin, 1e-12);
      EXPECT_NEAR (p->xmax, c.xmax, 1e-12);
      EXPECT_NEAR (p->bottom->ticks.step, c.xstep, 1e-12);
      EXPECT_NEAR (p->top->ticks.step, c.xstep, 1e-12);
    }
    // Of -3, 0, 3 and 45 only the positive values count. 45 lies below 100, the upper limit, and
    // the lower limit is 0.1, a decade below the 1 that starts the decade of 3.
    if (c.yscale == GTK_PLOT_SCALE_LOG10) {
      EXPECT_NEAR (p->ymin, c.ymin, 1e-15);
      EXPECT_NEAR (p->ymax, c.ymax, 1e-12);
      EXPECT_EQ (p->left->ticks.nminor, 8);
    }
  }

  PlotFixture f;
  GtkPlot *p = f.plot;
  // A single point has zero spread in x and y. The range must open up around 0.5 instead of
  // collapsing onto it.
  FakeData one{{0.5}, {0.5}};
  add_fake (p, &one);
  gtk_plot_autoscale (p);
  EXPECT_TRUE (std::isfinite (p->xmin) && std::isfinite (p->xmax));
  EXPECT_LT (p->xmin, 0.5);
  EXPECT_GT (p->xmax, 0.5);
  EXPECT_LT (p->ymin, 0.5);
  EXPECT_GT (p->ymax, 0.5);

  PlotFixture empty;
  FakeData none{{}, {}};
  add_fake (empty.plot, &none);
  changes = 0;
  g_signal_connect (empty.plot, "changed", G_CALLBACK (count_change), nullptr);
  gtk_plot_autoscale (empty.plot);
  EXPECT_EQ (changes, 0) << "no points: nothing happens";

  // Asked while the fake operations are still installed. The entry's width of 50 replaces the 24
  // of an empty box, while its height of 14 adds to the padding of 8.
  GtkAllocation box = gtk_plot_legends_get_allocation (p);
  EXPECT_EQ (box.width, 50);
  EXPECT_EQ (box.height, 8 + 14);
  kv::plot::set_dataset_ops (nullptr);
}

// ---- Texts, legends, lines --------------------------------------------------------

TEST (Plot, TextsAndLegendAttributes)
{
  PlotFixture f;
  GtkPlot *p = f.plot;
  GdkColor blue = {0, 0, 0, 65535};
  // With no font given, the size of 30 is ignored too and the text falls back to Helvetica 12.
  GtkPlotText *t = gtk_plot_put_text (p, 0.5, 0.2, nullptr, 30, 90, &blue, nullptr, TRUE,
                                      GTK_JUSTIFY_CENTER, "free \\Stext");
  ASSERT_NE (t, nullptr);
  EXPECT_STREQ (t->font, "Helvetica");
  EXPECT_EQ (t->height, 12) << "no font: Helvetica 12";
  EXPECT_EQ (t->fg.blue, 65535);
  EXPECT_EQ (t->bg.red, 65535);
  EXPECT_EQ (g_list_length (p->text), 1u);
  // A second text shows that removal takes out the right one: this must be what is left at the
  // head of the list.
  GtkPlotText *u = gtk_plot_put_text (p, 0.1, 0.1, "Courier", 10, 0, nullptr, nullptr, FALSE,
                                      GTK_JUSTIFY_LEFT, "second");
  // Removal unlinks the text without freeing it, so the same pointer can be passed again and is
  // simply not found.
  EXPECT_TRUE (gtk_plot_remove_text (p, t));
  EXPECT_FALSE (gtk_plot_remove_text (p, t));
  EXPECT_EQ (p->text->data, u);
  // Once removed, the text belongs to the caller, who frees both strings before the struct that
  // points to them.
  g_free (t->font);
  g_free (t->text);
  g_free (t);

  // A background colour makes the legends opaque; passing none, as in the next call, makes them
  // transparent.
  gtk_plot_legends_set_attributes (p, "Times-Bold", 16, nullptr, &blue);
  EXPECT_STREQ (p->legends_attr.font, "Times-Bold");
  EXPECT_FALSE (p->legends_attr.transparent);
  EXPECT_EQ (p->legends_attr.bg.blue, 65535);
  // A null font resets to Helvetica 12 here, whatever was set before and whatever size is passed.
  // The tick label setter differs: there a null font keeps the current one.
  gtk_plot_legends_set_attributes (p, nullptr, 40, nullptr, nullptr);
  EXPECT_STREQ (p->legends_attr.font, "Helvetica");
  EXPECT_EQ (p->legends_attr.height, 12);
  EXPECT_TRUE (p->legends_attr.transparent);
}

// The plot's "changed" handler paints again: the paint's own texts must not feed it.
int repaint_depth, repaints;
// The depth counts handlers currently on the stack and the other counter counts calls in total. An
// emission from inside the paint would enter a second time and raise the depth to 2.
void
repaint_on_change (GtkPlot *plot, gpointer)
{
  ++repaints;
  ++repaint_depth;
  ASSERT_LE (repaint_depth, 1);
  // The cap lets the test end with a failure, not a hang, if repaints keep causing further
  // emissions.
  if (repaints < 50)
    gtk_plot_paint (plot);
  --repaint_depth;
}

TEST (Plot, ChangedWhilePaintingCannotRecurse)
{
  GtkWidget *window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size (GTK_WINDOW (window), 300, 300);
  GtkWidget *plot = gtk_plot_new (nullptr);
  gtk_container_add (GTK_CONTAINER (window), plot);
  // The pixmap is created from the window's GdkWindow, which exists once the window has been
  // realized.
  kvtest::show_and_wait (window);
  GdkPixmap *pixmap = gdk_pixmap_new (window->window, 300, 300, -1);
  // Done before the handler is connected, so that this step cannot count as a repaint.
  gtk_plot_set_drawable (GTK_PLOT (plot), pixmap);
  g_signal_connect (plot, "changed", G_CALLBACK (repaint_on_change), nullptr);
  repaints = 0;
  gtk_plot_set_xrange (GTK_PLOT (plot), 0, 10);
  EXPECT_EQ (repaints, 1) << "one change, one repaint, no feedback from the paint's texts";
  gtk_widget_destroy (window);
  g_object_unref (pixmap);
}

// Runs in the middle of an emission, so the code that emitted still has the plot in use when this
// returns.
void
destroy_on_change (GtkPlot *plot, gpointer)
{
  gtk_widget_destroy (GTK_WIDGET (plot));
}

// A "changed" handler may destroy the plot (its window holding the only reference).
TEST (Plot, ChangedHandlerMayDestroyThePlot)
{
  GtkWidget *window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  GtkWidget *plot = gtk_plot_new (nullptr);
  gtk_container_add (GTK_CONTAINER (window), plot);
  g_signal_connect (plot, "changed", G_CALLBACK (destroy_on_change), nullptr);
  GtkWidget *watch = plot;
  // GObject sets the watched pointer to null when the plot goes, which lets the test check for
  // that without touching the plot's memory.
  g_object_add_weak_pointer (G_OBJECT (plot), reinterpret_cast<gpointer *> (&watch));
  gtk_plot_set_xrange (GTK_PLOT (plot), 0, 10);
  EXPECT_EQ (watch, nullptr) << "destroyed and released once the emission was over";
  // Destroying the child also takes it out of the window, so destroying the window afterwards does
  // not meet it again.
  EXPECT_EQ (gtk_bin_get_child (GTK_BIN (window)), nullptr);
  gtk_widget_destroy (window);
}

// Answers "tick_label" in the way chosen by the connection data. Returning TRUE means the text in
// the buffer is to be used.
gboolean
label_handler (GtkPlotAxis *, gdouble *value, gchar *label, gpointer data)
{
  int mode = GPOINTER_TO_INT (data);
  // Declining leaves the plot's own number in place.
  if (mode == 0)
    return FALSE;
  if (mode == 2) {
    // Together with the next line this fills all 100 bytes without a zero, so whoever reads the
    // label has to end it.
    memset (label, 'W', 99); // fills the whole buffer, no terminator of its own
    label[99] = 'W';
    return TRUE;
  }
  g_snprintf (label, 100, "<%g>", *value);
  return TRUE;
}

// Records the strings a paint draws.
std::vector<std::string> drawn;
// Takes the place of the class's draw_string and must keep its signature. It stores copies in
// drawing order, so they stay valid after the paint is over.
void
record_string (GtkPlotPC *, gint, gint, gint, const GdkColor *, const GdkColor *, gboolean,
               gint, gint, gint, const gchar *, gint, GtkJustification, const gchar *text)
{
  drawn.push_back (text);
}

TEST (PlotAxis, TickLabelSignalPrefixAndSuffix)
{
  struct Case {
    const char *name;
    int mode; // -1 no handler, 0 FALSE, 1 own text, 2 overlong text
    const char *first;
  } cases[] = {
    {"no handler", -1, "[0.0]"},
    {"handler FALSE", 0, "[0.0]"},
    {"handler TRUE", 1, "[<0>]"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.name);
    PlotFixture f;
    GtkPlot *p = f.plot;
    // The function pointer is in the class struct, shared by every instance of that class, so the
    // old value must be put back or later plots would draw no text.
    GtkPlotPCClass *klass = GTK_PLOT_PC_CLASS (GTK_OBJECT_GET_CLASS (p->pc));
    auto saved = klass->draw_string;
    klass->draw_string = record_string;
    // Switched on even when no handler is connected, to show that the default label then survives.
    gtk_plot_axis_use_custom_tick_labels (p, GTK_PLOT_AXIS_BOTTOM, TRUE);
    if (c.mode >= 0)
      g_signal_connect (p->bottom, "tick_label", G_CALLBACK (label_handler),
                        GINT_TO_POINTER (c.mode));
    gtk_plot_axis_set_labels_prefix (p, GTK_PLOT_AXIS_BOTTOM, "[");
    gtk_plot_axis_set_labels_suffix (p, GTK_PLOT_AXIS_BOTTOM, "]");
    // Labels and titles elsewhere are turned off so that the recorded strings are the bottom axis
    // labels alone.
    for (GtkPlotAxisPos pos : {GTK_PLOT_AXIS_TOP, GTK_PLOT_AXIS_LEFT, GTK_PLOT_AXIS_RIGHT}) {
      gtk_plot_axis_show_labels (p, pos, 0);
      gtk_plot_axis_hide_title (p, pos);
    }
    gtk_plot_axis_hide_title (p, GTK_PLOT_AXIS_BOTTOM);
    // The fixture's plot is in no window, so the root window is lent as its drawable and taken
    // back after the paint.
    gtk_plot_set_drawable (p, (GdkDrawable *) gdk_get_default_root_window ());
    drawn.clear ();
    kv::plot::paint (p);
    // Restored before the assertion below, since a failed ASSERT leaves the test at once and would
    // skip it.
    klass->draw_string = saved;
    gtk_plot_set_drawable (p, nullptr);
    // One label for each major tick from 0 to 1 in steps of 0.1. The first is for 0, with the
    // prefix and suffix wrapped around whichever text was chosen.
    ASSERT_EQ (drawn.size (), 11u);
    EXPECT_EQ (drawn[0], c.first);
  }

  PlotFixture f;
  GtkPlot *p = f.plot;
  GtkPlotPCClass *klass = GTK_PLOT_PC_CLASS (GTK_OBJECT_GET_CLASS (p->pc));
  auto saved = klass->draw_string;
  klass->draw_string = record_string;
  gtk_plot_axis_use_custom_tick_labels (p, GTK_PLOT_AXIS_BOTTOM, TRUE);
  g_signal_connect (p->bottom, "tick_label", G_CALLBACK (label_handler), GINT_TO_POINTER (2));
  // A suffix is plain text and must not be read as a format string; these specifiers would do
  // damage if it were.
  gtk_plot_axis_set_labels_suffix (p, GTK_PLOT_AXIS_BOTTOM, "%s%s%n");
  gtk_plot_set_drawable (p, (GdkDrawable *) gdk_get_default_root_window ());
  drawn.clear ();
  kv::plot::paint (p);
  klass->draw_string = saved;
  gtk_plot_set_drawable (p, nullptr);
  ASSERT_FALSE (drawn.empty ());
  // The buffer's 100 bytes hold 99 characters and the terminator. The other axes are not silenced
  // here, so this also relies on the bottom axis labels being drawn first.
  EXPECT_EQ (drawn[0], std::string (99, 'W')) << "ends inside the buffer, suffix cut";
}

// ---- Destroy and bad input ------------------------------------------------------

TEST (Plot, DestroyTwiceReleasesOnce)
{
  // The extra reference keeps the struct readable after the destroy, so its fields can be
  // inspected.
  GtkWidget *plot = GTK_WIDGET (g_object_ref_sink (gtk_plot_new (nullptr)));
  // Gives the plot a text to release, so that the check for an empty list means something.
  gtk_plot_put_text (GTK_PLOT (plot), 0.5, 0.5, nullptr, 12, 0, nullptr, nullptr, TRUE,
                     GTK_JUSTIFY_LEFT, "bye");
  gtk_widget_destroy (plot);
  // Released members are set to null, which is how the second destroy can tell that nothing is
  // left to free.
  EXPECT_EQ (GTK_PLOT (plot)->bottom, nullptr);
  EXPECT_EQ (GTK_PLOT (plot)->pc, nullptr);
  EXPECT_EQ (GTK_PLOT (plot)->text, nullptr);
  gtk_widget_destroy (plot);
  g_object_unref (plot);
}

TEST (Plot, BadArguments)
{
  static GdkColor c = {0, 0, 0, 0};
  static GtkPlotLine line = {GTK_PLOT_LINE_SOLID, 1, c};
  static GtkPlotText text{};
  // Each row gives the function, the type its first argument should have, and the remaining
  // arguments. gtk_plot_axis_construct is the one row that takes a GtkPlotAxis; the other axis
  // functions take the plot and a position.
  kvtest::check_bad_calls ({
    KV_BAD (gtk_plot_construct, GtkPlot, nullptr),
    KV_BAD (gtk_plot_construct_with_size, GtkPlot, nullptr, 0.5, 0.5),
    KV_BAD (gtk_plot_set_drawable, GtkPlot, nullptr),
    KV_BAD (gtk_plot_get_drawable, GtkPlot),
    KV_BAD (gtk_plot_get_position, GtkPlot, nullptr, nullptr),
    KV_BAD (gtk_plot_get_size, GtkPlot, nullptr, nullptr),
    KV_BAD (gtk_plot_move, GtkPlot, 0.1, 0.1),
    KV_BAD (gtk_plot_resize, GtkPlot, 0.1, 0.1),
    KV_BAD (gtk_plot_move_resize, GtkPlot, 0.1, 0.1, 0.5, 0.5),
    KV_BAD (gtk_plot_get_internal_allocation, GtkPlot),
    KV_BAD (gtk_plot_set_magnification, GtkPlot, 2.0),
    KV_BAD (gtk_plot_set_background, GtkPlot, &c),
    KV_BAD (gtk_plot_clip_data, GtkPlot, TRUE),
    KV_BAD (gtk_plot_set_xrange, GtkPlot, 0, 1),
    KV_BAD (gtk_plot_set_yrange, GtkPlot, 0, 1),
    KV_BAD (gtk_plot_set_range, GtkPlot, 0, 1, 0, 1),
    KV_BAD (gtk_plot_get_xrange, GtkPlot, nullptr, nullptr),
    KV_BAD (gtk_plot_get_yrange, GtkPlot, nullptr, nullptr),
    KV_BAD (gtk_plot_set_xscale, GtkPlot, GTK_PLOT_SCALE_LOG10),
    KV_BAD (gtk_plot_set_yscale, GtkPlot, GTK_PLOT_SCALE_LOG10),
    KV_BAD (gtk_plot_get_xscale, GtkPlot),
    KV_BAD (gtk_plot_get_yscale, GtkPlot),
    KV_BAD (gtk_plot_autoscale, GtkPlot),
    KV_BAD (gtk_plot_get_axis, GtkPlot, GTK_PLOT_AXIS_LEFT),
    KV_BAD (gtk_plot_x0_set_visible, GtkPlot, TRUE),
    KV_BAD (gtk_plot_x0_visible, GtkPlot),
    KV_BAD (gtk_plot_y0_set_visible, GtkPlot, TRUE),
    KV_BAD (gtk_plot_y0_visible, GtkPlot),
    KV_BAD (gtk_plot_x0line_set_attributes, GtkPlot, GTK_PLOT_LINE_SOLID, 1, &c),
    KV_BAD (gtk_plot_y0line_set_attributes, GtkPlot, GTK_PLOT_LINE_SOLID, 1, &c),
    KV_BAD (gtk_plot_grids_set_visible, GtkPlot, TRUE, TRUE, TRUE, TRUE),
    KV_BAD (gtk_plot_grids_visible, GtkPlot, nullptr, nullptr, nullptr, nullptr),
    KV_BAD (gtk_plot_major_vgrid_set_attributes, GtkPlot, GTK_PLOT_LINE_SOLID, 1, &c),
    KV_BAD (gtk_plot_minor_vgrid_set_attributes, GtkPlot, GTK_PLOT_LINE_SOLID, 1, &c),
    KV_BAD (gtk_plot_major_hgrid_set_attributes, GtkPlot, GTK_PLOT_LINE_SOLID, 1, &c),
    KV_BAD (gtk_plot_minor_hgrid_set_attributes, GtkPlot, GTK_PLOT_LINE_SOLID, 1, &c),
    KV_BAD (gtk_plot_show_legends, GtkPlot),
    KV_BAD (gtk_plot_hide_legends, GtkPlot),
    KV_BAD (gtk_plot_set_legends_border, GtkPlot, GTK_PLOT_BORDER_SHADOW, 3),
    KV_BAD (gtk_plot_legends_move, GtkPlot, 0.1, 0.1),
    KV_BAD (gtk_plot_legends_get_position, GtkPlot, nullptr, nullptr),
    KV_BAD (gtk_plot_legends_get_allocation, GtkPlot),
    KV_BAD (gtk_plot_legends_set_attributes, GtkPlot, nullptr, 12, nullptr, nullptr),
    KV_BAD (gtk_plot_put_text, GtkPlot, 0.5, 0.5, nullptr, 12, 0, nullptr, nullptr, TRUE,
            GTK_JUSTIFY_LEFT, "x"),
    KV_BAD (gtk_plot_remove_text, GtkPlot, nullptr),
    KV_BAD (gtk_plot_paint, GtkPlot),
    KV_BAD (gtk_plot_refresh, GtkPlot, nullptr),
    KV_BAD (gtk_plot_get_pixel, GtkPlot, 0, 0, nullptr, nullptr),
    KV_BAD (gtk_plot_get_point, GtkPlot, 0, 0, nullptr, nullptr),
    KV_BAD (gtk_plot_set_line_attributes, GtkPlot, line),
    KV_BAD (gtk_plot_draw_line, GtkPlot, line, 0, 0, 1, 1),
    KV_BAD (gtk_plot_draw_text, GtkPlot, text),
    KV_BAD (gtk_plot_export_ps, GtkPlot, "/tmp/x.ps", 0, FALSE, 0),
    KV_BAD (gtk_plot_export_ps_with_size, GtkPlot, "/tmp/x.ps", 0, FALSE, 0, 10, 10),
    KV_BAD (gtk_plot_axis_construct, GtkPlotAxis, GTK_PLOT_AXIS_X),
    KV_BAD (gtk_plot_axis_set_visible, GtkPlot, GTK_PLOT_AXIS_LEFT, TRUE),
    KV_BAD (gtk_plot_axis_visible, GtkPlot, GTK_PLOT_AXIS_LEFT),
    KV_BAD (gtk_plot_axis_set_title, GtkPlot, GTK_PLOT_AXIS_LEFT, "t"),
    KV_BAD (gtk_plot_axis_show_title, GtkPlot, GTK_PLOT_AXIS_LEFT),
    KV_BAD (gtk_plot_axis_hide_title, GtkPlot, GTK_PLOT_AXIS_LEFT),
    KV_BAD (gtk_plot_axis_move_title, GtkPlot, GTK_PLOT_AXIS_LEFT, 0, 0.1, 0.1),
    KV_BAD (gtk_plot_axis_justify_title, GtkPlot, GTK_PLOT_AXIS_LEFT, GTK_JUSTIFY_LEFT),
    KV_BAD (gtk_plot_axis_set_attributes, GtkPlot, GTK_PLOT_AXIS_LEFT, 1, &c),
    KV_BAD (gtk_plot_axis_get_attributes, GtkPlot, GTK_PLOT_AXIS_LEFT, nullptr, nullptr),
    KV_BAD (gtk_plot_axis_set_ticks_length, GtkPlot, GTK_PLOT_AXIS_LEFT, 4),
    KV_BAD (gtk_plot_axis_set_ticks_width, GtkPlot, GTK_PLOT_AXIS_LEFT, 1),
    KV_BAD (gtk_plot_axis_show_ticks, GtkPlot, GTK_PLOT_AXIS_LEFT, 1, 1),
    KV_BAD (gtk_plot_axis_show_labels, GtkPlot, GTK_PLOT_AXIS_LEFT, 1),
    KV_BAD (gtk_plot_axis_title_set_attributes, GtkPlot, GTK_PLOT_AXIS_LEFT, nullptr, 12, 0,
            nullptr, nullptr, TRUE, GTK_JUSTIFY_LEFT),
    KV_BAD (gtk_plot_axis_set_labels_attributes, GtkPlot, GTK_PLOT_AXIS_LEFT, nullptr, 12, 0,
            nullptr, nullptr, TRUE, GTK_JUSTIFY_LEFT),
    KV_BAD (gtk_plot_axis_set_labels_numbers, GtkPlot, GTK_PLOT_AXIS_LEFT, GTK_PLOT_LABEL_EXP, 2),
    KV_BAD (gtk_plot_axis_use_custom_tick_labels, GtkPlot, GTK_PLOT_AXIS_LEFT, TRUE),
    KV_BAD (gtk_plot_axis_set_labels_prefix, GtkPlot, GTK_PLOT_AXIS_LEFT, "p"),
    KV_BAD (gtk_plot_axis_set_labels_suffix, GtkPlot, GTK_PLOT_AXIS_LEFT, "s"),
    KV_BAD (gtk_plot_axis_get_labels_prefix, GtkPlot, GTK_PLOT_AXIS_LEFT),
    KV_BAD (gtk_plot_axis_get_labels_suffix, GtkPlot, GTK_PLOT_AXIS_LEFT),
    KV_BAD (gtk_plot_axis_set_ticks, GtkPlot, GTK_PLOT_AXIS_X, 0.1, 1),
    KV_BAD (gtk_plot_axis_set_major_ticks, GtkPlot, GTK_PLOT_AXIS_X, 0.1),
    KV_BAD (gtk_plot_axis_set_minor_ticks, GtkPlot, GTK_PLOT_AXIS_X, 1),
    KV_BAD (gtk_plot_axis_set_ticks_limits, GtkPlot, GTK_PLOT_AXIS_X, 0, 1),
    KV_BAD (gtk_plot_axis_unset_ticks_limits, GtkPlot, GTK_PLOT_AXIS_X),
  });
}

} // namespace
