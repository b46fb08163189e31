// Contour surfaces: a terrain model as a filled contour map, and the same grid in a 3-D
// box with its contour lines repeated on the floor.
#include "demopage.h"
#include "plothost.h"

#include <cstring>

#include <cmath>

namespace {

// A valley between two ridges, a summit in the north-east and a saddle: heights in metres
// over a 12 x 9 km tile, sampled every 150 m.
constexpr int nx = 81, ny = 61;
// Holds the grid as three parallel arrays of 81 x 61 = 4941 values, filled once by the
// constructor. The map and the box view are both given these arrays, so the one static instance
// must outlive them and a change to it concerns both.
struct Terrain {
  double x[nx * ny], y[nx * ny], z[nx * ny];
  Terrain ()
  {
    // A round bell of height h at (cx, cy) that falls to h / e at distance r: the 1050 m summit
    // adds about 386 m at 1.6 km from its centre.
    auto hill = [] (double x, double y, double cx, double cy, double h, double r) {
      return h * std::exp (-((x - cx) * (x - cx) + (y - cy) * (y - cy)) / (r * r));
    };
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        // Stored row by row with x running fastest, the order that goes with passing nx before ny
        // to the surfaces. The last point, i = 80 and j = 60, has index 60 * 81 + 80 = 4940 and
        // lies at 12 km east, 9 km north.
        int k = j * nx + i;
        double e = 0.15 * i, n = 0.15 * j;
        x[k] = e;
        y[k] = n;
        // The ground rises 55 m per km eastwards from 900 m. A trough up to 140 m deep is cut
        // along a line that winds gently around 4.2 km north.
        double valley = 900 + 55 * e - 140 * std::exp (-std::pow ((n - 4.2 - 0.25 * std::sin (e / 1.7)) / 1.1, 2));
        // The three hills are added to the valley, and a ripple of at most 35 m roughens the
        // contours. The summit comes to about 900 + 511 + 1050 = 2461 m, inside the colour range.
        z[k] = valley + hill (e, n, 9.3, 6.8, 1050, 1.6) + hill (e, n, 3.0, 7.6, 620, 1.4) +
               hill (e, n, 5.8, 1.3, 540, 1.9) + 35 * std::sin (1.9 * e) * std::cos (2.3 * n);
      }
  }
};
Terrain terrain;

// Used for both surfaces, so the same height has the same colour in each view and the map's legend
// serves for the box as well.
void
style (GtkPlotData *data)
{
  GdkColor low = demo::colour (0x2000, 0x7000, 0x3000), high = demo::colour (0xf000, 0xe000, 0xc000);
  gtk_plot_data_set_gradient_colors (data, &low, &high);
  gtk_plot_data_set_gradient_mask (data, GTK_PLOT_GRADIENT_H | GTK_PLOT_GRADIENT_S | GTK_PLOT_GRADIENT_V);
  // Eighteen levels between 800 and 2600 put a contour at each 100 m, so the legend needs no
  // decimals.
  gtk_plot_data_set_gradient (data, 800, 2600, 18);
  gtk_plot_data_set_legend_precision (data, 0);
}

GtkWidget *
map_view ()
{
  // At the 560 x 480 pixels requested in build this area is 336 x 250 pixels, about 28 pixels per
  // km both ways for a tile of 12 x 9 km, so the map is hardly distorted.
  GtkWidget *widget = gtk_plot_new_with_size (nullptr, 0.6, 0.52);
  GtkPlot *plot = GTK_PLOT (widget);
  gtk_plot_move (plot, 0.12, 0.1);
  gtk_plot_set_range (plot, 0, 12, 0, 9);
  gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_X, 2, 1);
  gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_Y, 2, 1);
  for (GtkPlotAxisPos a : {GTK_PLOT_AXIS_BOTTOM, GTK_PLOT_AXIS_LEFT, GTK_PLOT_AXIS_TOP, GTK_PLOT_AXIS_RIGHT})
    gtk_plot_axis_set_labels_numbers (plot, a, GTK_PLOT_LABEL_FLOAT, 0);
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_BOTTOM, "East (km)");
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_LEFT, "North (km)");
  gtk_plot_axis_hide_title (plot, GTK_PLOT_AXIS_TOP);
  gtk_plot_axis_hide_title (plot, GTK_PLOT_AXIS_RIGHT);
  // Right of the area: 0.12 + 1.1 * 0.6 puts the legend at about 0.78 of the widget's width.
  gtk_plot_legends_move (plot, 1.1, 0.0);

  // The object is a contour surface, a surface and a dataset at once; the casts below pick the
  // level whose functions are called.
  GtkPlotCSurface *map = GTK_PLOT_CSURFACE (gtk_plot_csurface_new ());
  GtkPlotSurface *s = GTK_PLOT_SURFACE (map);
  gtk_plot_surface_set_points (s, terrain.x, terrain.y, terrain.z, nullptr, nullptr, nullptr, nx, ny);
  gtk_plot_surface_set_grid_visible (s, FALSE);
  GdkColor ink = demo::colour (0x3000, 0x2800, 0x2000);
  gtk_plot_surface_set_grid_foreground (s, &ink);
  style (GTK_PLOT_DATA (map));
  gtk_plot_data_set_legend (GTK_PLOT_DATA (map), "Height (m)");
  gtk_widget_show (GTK_WIDGET (map));
  gtk_plot_add_data (plot, GTK_PLOT_DATA (map));
  return widget;
}

GtkWidget *
box_view ()
{
  GtkWidget *widget = gtk_plot3d_new_with_size (nullptr, 0.74, 0.74);
  GtkPlot *plot = GTK_PLOT (widget);
  GtkPlot3D *p3 = GTK_PLOT3D (widget);
  gtk_plot_move (plot, 0.16, 0.1);
  gtk_plot_set_range (plot, 0, 12, 0, 9);
  // The box starts at 600, below the lowest colour level, which keeps the floor with its contour
  // lines clear of the relief. Ticks of 400 then fit five times up to 2600.
  gtk_plot3d_set_zrange (p3, 600, 2600);
  gtk_plot3d_set_zfactor (p3, 0.6);
  gtk_plot3d_axis_set_ticks (p3, GTK_PLOT_AXIS_X, 4, 0);
  gtk_plot3d_axis_set_ticks (p3, GTK_PLOT_AXIS_Y, 3, 0);
  gtk_plot3d_axis_set_ticks (p3, GTK_PLOT_AXIS_Z, 400, 0);
  // In the 3-D plot the top axis serves for the heights, hence its title "m" below.
  for (GtkPlotAxisPos a : {GTK_PLOT_AXIS_BOTTOM, GTK_PLOT_AXIS_LEFT, GTK_PLOT_AXIS_TOP})
    gtk_plot_axis_set_labels_numbers (plot, a, GTK_PLOT_LABEL_FLOAT, 0);
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_BOTTOM, "East");
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_LEFT, "North");
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_TOP, "m");
  gtk_plot_hide_legends (plot);

  GtkPlotCSurface *relief = GTK_PLOT_CSURFACE (gtk_plot_csurface_new ());
  GtkPlotSurface *s = GTK_PLOT_SURFACE (relief);
  gtk_plot_surface_set_points (s, terrain.x, terrain.y, terrain.z, nullptr, nullptr, nullptr, nx, ny);
  gtk_plot_surface_set_grid_visible (s, FALSE);
  style (GTK_PLOT_DATA (relief));
  gtk_widget_show (GTK_WIDGET (relief));
  gtk_plot_add_data (plot, GTK_PLOT_DATA (relief));
  return widget;
}

GtkWidget *
build ()
{
  GtkWidget *page = gtk_vbox_new (FALSE, 4);
  gtk_container_set_border_width (GTK_CONTAINER (page), 8);
  GtkWidget *label = gtk_label_new ("GtkPlotCSurface: a terrain grid of 81 x 61 heights as a filled "
                                    "contour map with its levels in the legend, and in a 3-D box with "
                                    "the contour lines on the floor.");
  gtk_misc_set_alignment (GTK_MISC (label), 0, 0.5);
  gtk_box_pack_start (GTK_BOX (page), label, FALSE, FALSE, 0);
  GtkWidget *row = gtk_hbox_new (FALSE, 4);
  GtkWidget *map = map_view (), *box = box_view ();
  gtk_widget_set_size_request (map, 560, 480);
  gtk_widget_set_size_request (box, 400, 480);
  demo::host_plot (map);
  demo::host_plot (box);
  gtk_box_pack_start (GTK_BOX (row), map, TRUE, TRUE, 0);
  gtk_box_pack_start (GTK_BOX (row), box, TRUE, TRUE, 0);
  gtk_box_pack_start (GTK_BOX (page), row, TRUE, TRUE, 0);
  // export_files looks the two plots up by these keys.
  g_object_set_data (G_OBJECT (page), "map", map);
  g_object_set_data (G_OBJECT (page), "box", box);
  // Both views at once: the map to the name chosen, the box beside it as <name>3d.
  GtkPlot *m = GTK_PLOT (map), *b = GTK_PLOT (box);
  demo::PlotControls *controls = new demo::PlotControls{
      {m, b}, [m, b] (const std::string &kind, const std::string &path) {
        // The path must end in a dot and the kind. For "out/c.pdf" and "pdf", 9 - 3 - 1 = 5
        // characters are kept, "out/c", which gives "out/c3d.pdf".
        std::string other = path.substr (0, path.size () - kind.size () - 1) + "3d." + kind;
        // The box is written only if the map succeeded, and the result is true only for both.
        // After false the map's file may still exist.
        return demo::export_plot_as (m, kind, path, GTK_PLOT_ORIENT_LANDSCAPE)
               && demo::export_plot_as (b, kind, other, GTK_PLOT_ORIENT_LANDSCAPE);
      }, "contours"};
  gtk_box_pack_start (GTK_BOX (page), demo::plot_controls_row (page, controls), FALSE, FALSE, 0);
  return page;
}

std::vector<std::string>
export_files (GtkWidget *page, const std::string &dir)
{
  std::vector<std::string> written;
  // Pairs of object key and file name; the two PostScript files succeed or fail independently of
  // each other.
  const char *names[][2] = {{"map", "contours.ps"}, {"box", "contours3d.ps"}};
  for (auto &n : names) {
    std::string path = dir + "/" + n[1];
    if (gtk_plot_export_ps (GTK_PLOT (g_object_get_data (G_OBJECT (page), n[0])), path.c_str (),
                            GTK_PLOT_ORIENT_LANDSCAPE, FALSE, GTK_PLOT_PAGE_LETTER))
      written.push_back (path);
  }
  // build does not set this key itself: it passes page and controls to demo::plot_controls_row. If
  // nothing is found there, PDF, SVG and PNG are skipped.
  auto *controls = static_cast<demo::PlotControls *> (g_object_get_data (G_OBJECT (page), "plot-controls"));
  for (const char *kind : {"pdf", "svg", "png"}) {
    // The PNG files become contours-export.png and contours-export3d.png, the others contours.pdf,
    // contours3d.pdf and so on.
    std::string png = std::string (kind) == "png" ? "-export." : ".";
    std::string path = dir + "/contours" + png + kind;
    if (controls && controls->write (kind, path)) {
      written.push_back (path);
      // Repeats the naming rule of the lambda in build, which reports success but not the second
      // name. The two must be changed together.
      written.push_back (path.substr (0, path.size () - strlen (kind) - 1) + "3d." + kind);
    }
  }
  return written;
}

// Passes build and export_files on by address; both expect the same page widget, the one build
// returns.
const DemoRegistrar registrar ({"contours", "Contours", 51, build, export_files});

} // namespace
