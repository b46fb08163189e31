// Datasets on one plot: points with error bars, a spline, steps, a function, a filled
// area and a scatter coloured by a gradient, with its legend.
#include "demopage.h"
#include "plothost.h"

#include <cmath>

namespace {

// The data stay the application's: the datasets only point at them.
struct Data {
  // Eight measurements and their x and y error sizes. Each array length in this struct must match
  // the loop bound and the count that build() uses for it.
  double ex[8], ey[8], edx[8], edy[8];
  double sx[6], sy[6];
  double hx[9], hy[9];
  double fx[21], fy[21];
  double gx[60], gy[60], gda[60];
};
// Static storage, because the plot still reads these arrays after build() has returned. There is
// one copy, so building the page again refills the same arrays.
Data store;

// Callback that the plot calls for each x it samples. It clears *error every time, so no x is
// reported as having no value.
gdouble
damped (GtkPlot *, GtkPlotData *, gdouble x, gboolean *error)
{
  *error = FALSE;
  // The swing around 3.2 shrinks with x: the curve starts at 3.2 + 0.6 = 3.8, and at x = 10 the
  // swing is at most 0.6 * e^-2, about 0.08.
  return 3.2 + 0.6 * std::exp (-0.2 * x) * std::cos (2.5 * x);
}

// Makes a dataset over the caller's arrays and adds it to the plot; build() styles it afterwards
// through the returned pointer. Both arrays must hold n values and outlive the dataset. The null
// arguments leave the error sizes unset, and build() supplies them for the measurements alone.
GtkPlotData *
points (GtkPlot *plot, double *x, double *y, int n, const char *legend)
{
  GtkPlotData *data = GTK_PLOT_DATA (gtk_plot_data_new ());
  gtk_plot_data_set_points (data, x, y, nullptr, nullptr, n);
  gtk_plot_data_set_legend (data, legend);
  gtk_widget_show (GTK_WIDGET (data));
  gtk_plot_add_data (plot, data);
  return data;
}

GtkWidget *
build ()
{
  GtkWidget *widget = gtk_plot_new (nullptr);
  GtkPlot *plot = GTK_PLOT (widget);
  GtkWidget *box = demo::plot_page ("GtkPlotData: error bars, a natural cubic spline, steps, a "
                                   "sampled function, a filled area and a gradient scatter.", widget, 720, 500,
                                   GTK_PLOT_ORIENT_LANDSCAPE, "datasets");
  // The plot ends at 0.08 + 0.62 = 0.70 of the width. That leaves room on the right for the
  // legends, which are moved to 1.04, just past the plot's edge.
  gtk_plot_move_resize (plot, 0.08, 0.08, 0.62, 0.8);
  gtk_plot_set_range (plot, 0, 10, -1.5, 4.5);
  gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_X, 2, 1);
  gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_Y, 1, 1);
  gtk_plot_grids_set_visible (plot, TRUE, FALSE, TRUE, FALSE);
  GdkColor grid = demo::colour (0xc000, 0xc000, 0xd000);
  gtk_plot_major_vgrid_set_attributes (plot, GTK_PLOT_LINE_DOTTED, 0, &grid);
  gtk_plot_major_hgrid_set_attributes (plot, GTK_PLOT_LINE_DOTTED, 0, &grid);
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_BOTTOM, "x");
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_LEFT, "y");
  gtk_plot_axis_hide_title (plot, GTK_PLOT_AXIS_TOP);
  gtk_plot_axis_hide_title (plot, GTK_PLOT_AXIS_RIGHT);
  gtk_plot_legends_move (plot, 1.04, 0.0);
  // Keeps drawing inside the axes. The scatter can come close to 3.7 + 0.5 + 0.3 = 4.5, the top of
  // the y range, where symbols would otherwise stick out.
  gtk_plot_clip_data (plot, TRUE);

  GdkColor red = demo::colour (0xc000, 0x1000, 0x1000);
  GdkColor blue = demo::colour (0x1000, 0x3000, 0xc000);
  GdkColor green = demo::colour (0x1000, 0x8000, 0x2000);
  GdkColor violet = demo::colour (0x8000, 0x2000, 0x9000);
  GdkColor sand = demo::colour (0xf000, 0xd800, 0x9000);
  GdkColor black = demo::colour (0, 0, 0);

  // A filled area first, so everything else lies over it.
  for (int i = 0; i < 21; ++i) {
    // Steps of 0.5 take 21 points from 0 to 10, the full x range. The sine term keeps y between
    // -1.0 and -0.3, below the other data.
    store.fx[i] = i * 0.5;
    store.fy[i] = -1.0 + 0.35 * (1 + std::sin (0.7 * store.fx[i]));
  }
  GtkPlotData *area = points (plot, store.fx, store.fy, 21, "filled area");
  gtk_plot_data_fill_area (area, TRUE);
  gtk_plot_data_set_line_attributes (area, GTK_PLOT_LINE_SOLID, 1, &sand);

  // Measurements with x and y error bars.
  for (int i = 0; i < 8; ++i) {
    store.ex[i] = 0.8 + 1.2 * i;
    store.ey[i] = 0.5 + 0.12 * i + 0.25 * std::sin (1.7 * i);
    store.edx[i] = 0.25;
    store.edy[i] = 0.15 + 0.03 * i;
  }
  GtkPlotData *errors = points (plot, store.ex, store.ey, 8, "points \\x177 \\8s");
  gtk_plot_data_set_dx (errors, store.edx);
  gtk_plot_data_set_dy (errors, store.edy);
  gtk_plot_data_show_xerrbars (errors);
  gtk_plot_data_show_yerrbars (errors);
  // Without this the measurements would be joined by a line; they are meant to stand as separate
  // points.
  gtk_plot_data_set_connector (errors, GTK_PLOT_CONNECT_NONE);
  gtk_plot_data_set_symbol (errors, GTK_PLOT_SYMBOL_CIRCLE, GTK_PLOT_SYMBOL_OPAQUE, 8, 1.5, &red, &red);

  // A natural cubic spline through a few points.
  const double spline_y[6] = {1.6, 2.4, 1.9, 2.8, 2.2, 2.6};
  for (int i = 0; i < 6; ++i) {
    store.sx[i] = 0.5 + 1.8 * i;
    store.sy[i] = spline_y[i];
  }
  GtkPlotData *spline = points (plot, store.sx, store.sy, 6, "spline");
  gtk_plot_data_set_connector (spline, GTK_PLOT_CONNECT_SPLINE);
  gtk_plot_data_set_line_attributes (spline, GTK_PLOT_LINE_SOLID, 2, &blue);
  gtk_plot_data_set_symbol (spline, GTK_PLOT_SYMBOL_DIAMOND, GTK_PLOT_SYMBOL_FILLED, 8, 1, &blue, &black);

  // Steps.
  for (int i = 0; i < 9; ++i) {
    store.hx[i] = 0.4 + 1.15 * i;
    // The remainder mixes five levels without random numbers: i = 0, 1, 2, 3, 4 gives 0, 2, 4, 1,
    // 3, so y is -0.2, 0.3, 0.8, 0.05, 0.55, and then the pattern repeats.
    store.hy[i] = -0.2 + 0.25 * ((i * 7) % 5);
  }
  GtkPlotData *steps = points (plot, store.hx, store.hy, 9, "HV steps");
  gtk_plot_data_set_connector (steps, GTK_PLOT_CONNECT_HV_STEP);
  gtk_plot_data_set_line_attributes (steps, GTK_PLOT_LINE_DASHED, 1, &green);

  // A function, sampled along the pixel columns.
  GtkPlotData *function = gtk_plot_add_function (plot, damped);
  // \S raises the exponent and \N returns to normal text. The text repeats the formula in
  // damped(), where -0.2 * x is -x/5, so change both together.
  gtk_plot_data_set_legend (function, "3.2 + 0.6 e\\S-x/5\\N cos 2.5x");
  gtk_plot_data_set_line_attributes (function, GTK_PLOT_LINE_SOLID, 1.5, &violet);
  gtk_widget_show (GTK_WIDGET (function));

  // A scatter coloured by its da values, with the gradient legend.
  for (int i = 0; i < 60; ++i) {
    // Keeping only the fractional part spreads x over the axis without visible order: i = 0 gives
    // 5.0, i = 1 gives about 2.55, i = 2 about 0.10.
    double f = 0.5 + 0.7548776662466927 * i;
    store.gx[i] = 10 * (f - std::floor (f));
    store.gy[i] = 3.7 + 0.5 * std::sin (store.gx[i]) + 0.3 * std::sin (5.3 * i);
    // Since x is at least 0 and below 10, this lies from 0 up to 1, the range given to the
    // gradient below.
    store.gda[i] = store.gx[i] / 10.0;
  }
  GtkPlotData *scatter = points (plot, store.gx, store.gy, 60, "gradient (x / 10)");
  gtk_plot_data_set_connector (scatter, GTK_PLOT_CONNECT_NONE);
  gtk_plot_data_set_symbol (scatter, GTK_PLOT_SYMBOL_SQUARE, GTK_PLOT_SYMBOL_FILLED, 6, 1, &black, &black);
  gtk_plot_data_set_da (scatter, store.gda);
  gtk_plot_data_set_gradient (scatter, 0, 1, 5);
  gtk_plot_data_set_legend_precision (scatter, 1);
  gtk_plot_data_gradient_set_visible (scatter, TRUE);

  return box;
}

// The orientation must agree with the one build() gives to plot_page().
std::vector<std::string>
export_files (GtkWidget *page, const std::string &dir)
{
  std::vector<std::string> written;
  demo::export_letter (page, dir, "datasets.ps", GTK_PLOT_ORIENT_LANDSCAPE, written);
  return written;
}

const DemoRegistrar registrar ({"datasets", "Datasets", 40, build, export_files});

} // namespace
