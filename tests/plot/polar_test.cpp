// The polar plot: construction, transforms, and what a paint draws.
#include <korvane/korvane.h>

#include "kvtest.h"
#include "recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <map>

namespace {

using kvtest::calls_of;
using kvtest::PcCall;

TEST (Polar, ConstructionLeavesTheAreaEmptyUntilSized)
{
  GtkWidget *w = gtk_plot_polar_new (nullptr);
  // A new widget carries a floating reference. Sinking it gives the test one of its own, so the
  // object outlives gtk_widget_destroy and goes with g_object_unref.
  g_object_ref_sink (w);
  GtkPlot *plot = GTK_PLOT (w);
  EXPECT_EQ (plot->width, 0.0);
  EXPECT_EQ (plot->height, 0.0);
  EXPECT_EQ (plot->x, 0.0);
  EXPECT_EQ (plot->left->title.x, 0.0);
  // The polar names are aliases: the radial axis is the left axis and the angle axis the bottom
  // one. The tests below set ticks and labels through plot->left and plot->bottom.
  EXPECT_EQ (GTK_PLOT_POLAR (w)->r_axis, plot->left);
  EXPECT_EQ (GTK_PLOT_POLAR (w)->angle_axis, plot->bottom);
  EXPECT_EQ (plot->xmax, 360.0);
  EXPECT_DOUBLE_EQ (plot->ymin, 0.2);
  EXPECT_STREQ (plot->left->title.text, "R");
  EXPECT_FALSE (plot->top->visible);
  EXPECT_EQ (plot->bottom->labels_offset, 15);
  EXPECT_FALSE (plot->legends_attr.transparent);
  gtk_widget_destroy (w);
  g_object_unref (w);

  w = gtk_plot_polar_new_with_size (nullptr, 0.5, 0.5);
  g_object_ref_sink (w);
  plot = GTK_PLOT (w);
  EXPECT_EQ (plot->x, 0.0);
  EXPECT_EQ (plot->y, 0.0);
  EXPECT_EQ (plot->width, 0.5);
  EXPECT_EQ (plot->height, 0.5);
  gtk_widget_destroy (w);
  g_object_unref (w);
}

// A 400 x 300 polar plot covering its allocation, painting into a recorder.
class PolarPaint : public kvtest::RecordingPlotTest {
protected:
  // Size 1 by 1 fills the 400 x 300 allocation, which puts the centre at (200, 150) and the radius
  // at 150, half the shorter side. The pixel numbers in the tests rest on this.
  static GtkWidget *make (GdkDrawable *drawable)
  {
    return gtk_plot_polar_new_with_size (drawable, 1, 1);
  }
  void SetUp () override
  {
    host (make, 400, 300);
    // A fatal failure in SetUp keeps the test body from running, so a wrong allocation shows up
    // here and not as a row of odd pixel values.
    ASSERT_EQ (GTK_WIDGET (plot)->allocation.width, 400);
    ASSERT_EQ (GTK_WIDGET (plot)->allocation.height, 300);
  }
  void paint ()
  {
    // Dropping the earlier calls leaves just those of this paint, which a test that paints twice
    // depends on.
    kvtest::recorded (rec).clear ();
    gtk_plot_paint (plot);
  }

};

TEST_F (PolarPaint, TransformExamples)
{
  double px, py, r, t;
  // Radius 1 at angle 0 lies 150 pixels right of the centre: 200 + 150 = 350.
  gtk_plot_get_pixel (plot, 1.0, 0.0, &px, &py);
  EXPECT_NEAR (px, 350, 1e-9);
  EXPECT_NEAR (py, 150, 1e-9);
  // Angles run counterclockwise while pixel y grows downwards, so 0.5 * 150 = 75 pixels up gives y
  // = 150 - 75.
  gtk_plot_get_pixel (plot, 0.5, 90.0, &px, &py);
  EXPECT_NEAR (px, 200, 1e-9);
  EXPECT_NEAR (py, 75, 1e-9);
  gtk_plot_get_point (plot, 200, 150, &r, &t);
  EXPECT_EQ (r, 0.0);
  EXPECT_EQ (t, 90.0);
  // With a rotation of 90, angle 0 points straight up. The pixel (200, 20) above the centre then
  // reads as 0, and radius 1 at angle 0 lands on y = 0.
  gtk_plot_polar_rotate (GTK_PLOT_POLAR (plot), 90);
  gtk_plot_get_point (plot, 200, 20, &r, &t);
  EXPECT_EQ (t, 0.0);
  gtk_plot_get_pixel (plot, 1.0, 0.0, &px, &py);
  EXPECT_NEAR (px, 200, 1e-9);
  EXPECT_NEAR (py, 0, 1e-9);
  // An angle that is no number would turn every pixel nowhere: the rotation stays.
  gtk_plot_polar_rotate (GTK_PLOT_POLAR (plot), NAN);
  gtk_plot_polar_rotate (GTK_PLOT_POLAR (plot), INFINITY);
  EXPECT_EQ (GTK_PLOT_POLAR (plot)->rotation, 90.0);
}

gboolean
degrees_label (GtkPlotAxis *, gdouble *value, gchar *buffer, gpointer)
{
  // The cast truncates, so 30.0 prints as "30 deg" but a value just under 30 would print as "29
  // deg".
  g_snprintf (buffer, 100, "%d deg", int (*value));
  return TRUE;
}

// Custom labels come through "tick_label" on a polar plot too, without prefix or suffix.
TEST_F (PolarPaint, CustomTickLabelsWithoutPrefixOrSuffix)
{
  g_signal_connect (plot->bottom, "tick_label", G_CALLBACK (degrees_label), nullptr);
  // Custom labels are switched on for the bottom axis alone, which is why the left one still shows
  // "0.4".
  gtk_plot_axis_use_custom_tick_labels (plot, GTK_PLOT_AXIS_BOTTOM, TRUE);
  gtk_plot_axis_set_labels_prefix (plot, GTK_PLOT_AXIS_BOTTOM, "<");
  gtk_plot_axis_set_labels_suffix (plot, GTK_PLOT_AXIS_LEFT, ">");
  paint ();
  std::set<std::string> labels;
  for (const PcCall &s : calls_of (rec, "draw_string"))
    labels.insert (s.text);
  // The set is searched for whole strings, so a label drawn as "<0 deg" or "0.4>" would fail these
  // checks.
  EXPECT_TRUE (labels.count ("0 deg"));
  EXPECT_TRUE (labels.count ("330 deg"));
  EXPECT_FALSE (labels.count ("30")) << "the handler's text replaces the default";
  EXPECT_TRUE (labels.count ("0.4")) << "the radial axis keeps its default labels";
}

TEST_F (PolarPaint, TicksLabelsAndGrids)
{
  paint ();
  std::map<std::string, int> labels;
  std::map<std::string, int> justification;
  for (const PcCall &s : calls_of (rec, "draw_string")) {
    ++labels[s.text];
    // A repeated text keeps the justification of its last drawing. That is enough for the angle
    // labels, which are each drawn once.
    justification[s.text] = s.justification;
  }
  // The radial axis from 0 on both halves, one decimal.
  for (const char *v : {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"})
    EXPECT_EQ (labels[v], 2) << v;
  // Angles 0 to 330, and no label for 360.
  for (int a = 0; a < 360; a += 30)
    EXPECT_EQ (labels[std::to_string (a)], 1) << a;
  EXPECT_EQ (labels.count ("360"), 0u);
  // Text grows away from the circle: labels on the right half are left-justified, those on the
  // left half right-justified, and those straight above or below centred.
  EXPECT_EQ (justification["0"], GTK_JUSTIFY_LEFT);
  EXPECT_EQ (justification["60"], GTK_JUSTIFY_LEFT);
  EXPECT_EQ (justification["90"], GTK_JUSTIFY_CENTER);
  EXPECT_EQ (justification["150"], GTK_JUSTIFY_RIGHT);
  EXPECT_EQ (justification["270"], GTK_JUSTIFY_CENTER);
  EXPECT_EQ (labels["R"], 1);

  // Circles: the outer one, the major grid at 0.2 ... 1, the minor at 0.3 ... 0.9.
  std::vector<double> diameters;
  for (const PcCall &c : calls_of (rec, "draw_circle")) {
    EXPECT_FALSE (c.filled);
    EXPECT_NEAR (c.v[0], 200, 1e-9);
    EXPECT_NEAR (c.v[1], 150, 1e-9);
    diameters.push_back (c.v[2]);
  }
  std::sort (diameters.begin (), diameters.end ());
  // A value v gives the diameter 300 * v. The major grid yields 60, 120, 180, 240 and 300, the
  // minor 90, 150, 210 and 270, and the outer circle adds the second 300.
  std::vector<double> want = {60, 90, 120, 150, 180, 210, 240, 270, 300, 300};
  ASSERT_EQ (diameters.size (), want.size ());
  for (size_t i = 0; i < want.size (); ++i)
    EXPECT_NEAR (diameters[i], want[i], 1e-6);
  EXPECT_DOUBLE_EQ (plot->left->min, 0.2); // restored after painting
}

TEST_F (PolarPaint, DatasetsDrawWithoutTheSignal)
{
  std::vector<double> r{0.5, 1.0}, angle{0, 90};
  GtkPlotData *data = GTK_PLOT_DATA (gtk_plot_data_new ());
  // The first array holds the radii and the second the angles in degrees.
  gtk_plot_data_set_points (data, r.data (), angle.data (), nullptr, nullptr, 2);
  gtk_widget_show (GTK_WIDGET (data));
  gtk_plot_add_data (plot, data);
  int handled = 0;
  // The swapped connection passes &handled as the first argument, and the unary plus turns the
  // lambda into a plain function pointer that G_CALLBACK can cast.
  g_signal_connect_swapped (data, "draw_data", G_CALLBACK (+[] (int *n) { ++*n; }), &handled);
  paint ();
  EXPECT_EQ (handled, 0);
  bool found = false;
  // The line sought starts at x = 200 + 0.5 * 150 = 275 and ends at y = 150 - 150 = 0.
  for (const PcCall &l : calls_of (rec, "draw_lines"))
    if (l.points.size () == 2 && std::fabs (l.points[0].x - 275) < 1e-9 &&
        std::fabs (l.points[1].y - 0) < 1e-9)
      found = true;
  EXPECT_TRUE (found); // (0.5, 0) and (1, 90) through the polar transform
  // Painting the dataset directly does emit "draw_data", which also proves that the handler was
  // connected during the silent paint above.
  gtk_plot_data_paint (data);
  EXPECT_EQ (handled, 1);
}

TEST_F (PolarPaint, DegenerateScaleDrawsNoAxes)
{
  plot->ymax = 0;
  paint ();
  EXPECT_TRUE (calls_of (rec, "draw_circle").empty ());
  // The scale is made valid again first, so that the zero step is the one thing wrong in the
  // second paint.
  plot->ymax = 1;
  plot->bottom->ticks.step = 0; // no ticks: no spokes and no angle labels
  paint ();
  // Searching for the part "30" catches 30, 300 and 330, while the radial labels and the title "R"
  // never contain it.
  for (const PcCall &s : calls_of (rec, "draw_string"))
    EXPECT_EQ (s.text.find ("30"), std::string::npos);
}

} // namespace
