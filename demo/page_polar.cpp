// The polar plot: a rose and a spiral of points on radial and angular axes.
#include "demopage.h"
#include "plothost.h"

#include <cmath>

namespace {

// 361 entries hold both 0 and 360 degrees, so the rose closes on its starting point.
struct Data {
  double rose_r[361], rose_t[361];
  double spiral_r[24], spiral_t[24];
};
// Static, as the datasets keep reading the arrays after build() returns.
Data store;

GtkWidget *
build ()
{
  GtkWidget *widget = gtk_plot_polar_new_with_size (nullptr, 0.6, 0.75);
  GtkPlot *plot = GTK_PLOT (widget);
  GtkWidget *box = demo::plot_page ("GtkPlotPolar: radius along the radial axis, angle in degrees, "
                                   "turned by 30 degrees; circular and radial grids.", widget, 640, 500,
                                   GTK_PLOT_ORIENT_PORTRAIT, "polar");
  gtk_plot_move (plot, 0.08, 0.12);
  // Turns the axes with the data, so the angles stored below stay unrotated.
  gtk_plot_polar_rotate (GTK_PLOT_POLAR (plot), 30);
  gtk_plot_legends_move (plot, 1.05, 0.0);

  GdkColor grid = demo::colour (0xb000, 0xb000, 0xc800);
  gtk_plot_major_vgrid_set_attributes (plot, GTK_PLOT_LINE_SOLID, 0, &grid);
  gtk_plot_minor_vgrid_set_attributes (plot, GTK_PLOT_LINE_DOTTED, 0, &grid);
  gtk_plot_major_hgrid_set_attributes (plot, GTK_PLOT_LINE_SOLID, 0, &grid);
  gtk_plot_minor_hgrid_set_attributes (plot, GTK_PLOT_LINE_DOTTED, 0, &grid);

  for (int i = 0; i <= 360; ++i) {
    store.rose_t[i] = i;
    // cos needs radians, while the plot takes degrees. The absolute value keeps the radius from
    // going negative and gives six petals: r is 1 at 0 degrees, 0 at 30 and 1 again at 60.
    store.rose_r[i] = std::fabs (std::cos (3.0 * i * M_PI / 180.0));
  }
  GtkPlotData *rose = GTK_PLOT_DATA (gtk_plot_data_new ());
  // Radius goes in the x place and angle in the y place; swapping them would still compile.
  gtk_plot_data_set_points (rose, store.rose_r, store.rose_t, nullptr, nullptr, 361);
  GdkColor red = demo::colour (0xc000, 0x2000, 0x2000);
  gtk_plot_data_set_line_attributes (rose, GTK_PLOT_LINE_SOLID, 2, &red);
  gtk_plot_data_set_legend (rose, "r = |cos 3\\8q\\N|");
  gtk_widget_show (GTK_WIDGET (rose));
  gtk_plot_add_data (plot, rose);

  for (int i = 0; i < 24; ++i) {
    store.spiral_t[i] = 15.0 * i;
    // Dividing by 23, the last index, makes the radius run from exactly 0.2 to 1.0 while the angle
    // goes from 0 to 345 degrees.
    store.spiral_r[i] = 0.2 + 0.8 * i / 23.0;
  }
  GtkPlotData *spiral = GTK_PLOT_DATA (gtk_plot_data_new ());
  gtk_plot_data_set_points (spiral, store.spiral_r, store.spiral_t, nullptr, nullptr, 24);
  GdkColor blue = demo::colour (0x1000, 0x3000, 0xb000);
  gtk_plot_data_set_symbol (spiral, GTK_PLOT_SYMBOL_UP_TRIANGLE, GTK_PLOT_SYMBOL_FILLED, 9, 1, &blue, &blue);
  gtk_plot_data_set_line_attributes (spiral, GTK_PLOT_LINE_DOTTED, 1, &blue);
  gtk_plot_data_set_legend (spiral, "spiral");
  gtk_widget_show (GTK_WIDGET (spiral));
  gtk_plot_add_data (plot, spiral);

  return box;
}

// Exports in portrait, as build() set the page up.
std::vector<std::string>
export_files (GtkWidget *page, const std::string &dir)
{
  std::vector<std::string> written;
  demo::export_letter (page, dir, "polar.ps", GTK_PLOT_ORIENT_PORTRAIT, written);
  return written;
}

const DemoRegistrar registrar ({"polar", "Polar", 41, build, export_files});

} // namespace
