// The plot widget: a linear and a logarithmic axis, grids, marked-up titles, a legend
// frame and free texts, painted through a backing pixmap.
#include "demopage.h"
#include "plothost.h"

#include <cmath>

namespace {

// Sets up a demo page showing exponential decay on a logarithmic y axis and writes it out as
// PostScript. build configures the axes, grids, titles, legend and texts of a new plot, then adds
// two datasets: a curve computed by decay and the points stored in counts. Both start from 1e4 and
// share half_life, so the points scatter around the curve. export_files finds the plot again
// through the box that build returned, and the registrar passes both functions on.
constexpr double half_life = 5.3;

// Callback for gtk_plot_add_function; t is in the same unit as half_life. The quotient counts
// half-lives, and exp (-ln 2 * k) equals 2 to the power -k, so t = 0 gives 10000 and t = 5.3 gives
// 5000. No t is rejected, hence error is cleared on each call.
gdouble
decay (GtkPlot *, GtkPlotData *, gdouble t, gboolean *error)
{
  *error = FALSE;
  return 1e4 * std::exp (-M_LN2 * t / half_life);
}

// Counts measured every 4 s, with a little scatter and Poisson error bars.
struct Counts {
  double t[12], n[12], dn[12];
  Counts ()
  {
    for (int i = 0; i < 12; ++i) {
      t[i] = 2 + 4 * i;
      // The sine shifts a value by at most 15 percent and needs no random numbers, so each run
      // gives the same points. At i = 0 it is zero: t is 2, n about 7700 and its error bar about
      // 88.
      n[i] = 1e4 * std::exp (-M_LN2 * t[i] / half_life) * (1 + 0.15 * std::sin (3.1 * i));
      dn[i] = std::sqrt (n[i]);
    }
  }
};
// Static storage keeps these arrays alive for the datasets that are given their addresses. It is
// defined before registrar, so it is filled before the page is registered.
Counts counts;

GtkWidget *
build ()
{
  GtkWidget *widget = gtk_plot_new (nullptr);
  GtkPlot *plot = GTK_PLOT (widget);
  GtkWidget *box = demo::plot_page ("GtkPlot: linear x axis, logarithmic y axis, major and minor "
                                   "grids, marked-up titles, a legend frame and free texts.", widget, 600, 460);

  // Fractions of the allocation: at 600 pixels wide the area starts at 84 and spans 420, leaving
  // 96 on the right for labels and a title.
  gtk_plot_move_resize (plot, 0.14, 0.12, 0.7, 0.68);
  // The lower y limit has to be above zero because the y axis becomes logarithmic next; 1e-2 to
  // 1e4 spans six decades.
  gtk_plot_set_range (plot, 0, 50, 1e-2, 1e4);
  gtk_plot_set_yscale (plot, GTK_PLOT_SCALE_LOG10);
  gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_X, 10, 4);
  // The step counts decades here, and eight minor ticks fit the multiples 2 to 9 between two
  // powers of ten.
  gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_Y, 1, 8);
  gtk_plot_grids_set_visible (plot, TRUE, TRUE, TRUE, FALSE);
  GdkColor grid = {0, 0x9000, 0x9000, 0xb000};
  GdkColor fine = {0, 0xc800, 0xc800, 0xd800};
  // Allocation fills in the pixel field, left 0 above, so it must come before the colour is used
  // for drawing.
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &grid, FALSE, TRUE);
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &fine, FALSE, TRUE);
  gtk_plot_major_vgrid_set_attributes (plot, GTK_PLOT_LINE_SOLID, 0, &grid);
  gtk_plot_minor_vgrid_set_attributes (plot, GTK_PLOT_LINE_DOTTED, 0, &fine);
  gtk_plot_major_hgrid_set_attributes (plot, GTK_PLOT_LINE_DASHED, 0, &grid);
  GdkColor ivory = {0, 0xffff, 0xfff8, 0xe8e8};
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &ivory, FALSE, TRUE);
  gtk_plot_set_background (plot, &ivory);

  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_BOTTOM, "Time \\it\\N (s)");
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_LEFT, "Count rate N\\s\\8g\\N (s\\S-1\\N)");
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_TOP, "\\BDecay of a source\\N, A(t) = A\\s0\\N e\\S-\\8l\\N\\St");
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_RIGHT, "log\\s10\\N scale");
  gtk_plot_axis_set_labels_numbers (plot, GTK_PLOT_AXIS_LEFT, GTK_PLOT_LABEL_POW, 0);
  gtk_plot_axis_set_labels_numbers (plot, GTK_PLOT_AXIS_RIGHT, GTK_PLOT_LABEL_EXP, 0);
  gtk_plot_axis_set_labels_numbers (plot, GTK_PLOT_AXIS_BOTTOM, GTK_PLOT_LABEL_FLOAT, 0);
  // A mask of 0 sets neither side bit, so the top axis shows its title without numbers.
  gtk_plot_axis_show_labels (plot, GTK_PLOT_AXIS_TOP, 0);
  gtk_plot_axis_set_labels_suffix (plot, GTK_PLOT_AXIS_BOTTOM, " s");
  gtk_plot_axis_show_ticks (plot, GTK_PLOT_AXIS_BOTTOM, GTK_PLOT_TICKS_IN | GTK_PLOT_TICKS_OUT,
                            GTK_PLOT_TICKS_IN);
  gtk_plot_axis_show_ticks (plot, GTK_PLOT_AXIS_LEFT, GTK_PLOT_TICKS_IN | GTK_PLOT_TICKS_OUT,
                            GTK_PLOT_TICKS_IN);

  GdkColor navy = {0, 0x1000, 0x2000, 0x8000};
  GdkColor paper = {0, 0xffff, 0xffff, 0xffff};
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &navy, FALSE, TRUE);
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &paper, FALSE, TRUE);
  gtk_plot_legends_move (plot, 0.62, 0.06);
  gtk_plot_set_legends_border (plot, GTK_PLOT_BORDER_SHADOW, 4);
  gtk_plot_legends_set_attributes (plot, "Helvetica", 12, &navy, &paper);

  gtk_plot_put_text (plot, 0.30, 0.30, "Times-Italic", 16, 0, &navy, nullptr, TRUE,
                     GTK_JUSTIFY_LEFT, "t\\s1/2\\N = 5.3 a");
  gtk_plot_put_text (plot, 0.30, 0.37, "Helvetica", 12, 0, nullptr, &paper, FALSE,
                     GTK_JUSTIFY_LEFT, "\\8l\\N = ln 2 / t\\s1/2");
  gtk_plot_put_text (plot, 0.80, 0.62, "Courier-Bold", 12, 90, nullptr, nullptr, TRUE,
                     GTK_JUSTIFY_CENTER, "free text at 90\\x176");

  GdkColor wine = demo::colour (0x9000, 0x1000, 0x2000);
  GtkPlotData *model = gtk_plot_add_function (plot, decay);
  gtk_plot_data_set_line_attributes (model, GTK_PLOT_LINE_SOLID, 1, &navy);
  gtk_plot_data_set_legend (model, "A\\s0\\N e\\S-\\8l\\N\\St");
  gtk_widget_show (GTK_WIDGET (model));
  GtkPlotData *measured = GTK_PLOT_DATA (gtk_plot_data_new ());
  // The null array stands for absent x errors. The count must not exceed the 12 entries of each
  // array in Counts.
  gtk_plot_data_set_points (measured, counts.t, counts.n, nullptr, counts.dn, 12);
  gtk_plot_data_set_connector (measured, GTK_PLOT_CONNECT_NONE);
  gtk_plot_data_set_symbol (measured, GTK_PLOT_SYMBOL_CIRCLE, GTK_PLOT_SYMBOL_OPAQUE, 7, 1, &wine,
                            &wine);
  gtk_plot_data_show_yerrbars (measured);
  gtk_plot_data_set_legend (measured, "measured \\x177 \\8s");
  gtk_widget_show (GTK_WIDGET (measured));
  gtk_plot_add_data (plot, measured);

  return box;
}

std::vector<std::string>
export_files (GtkWidget *page, const std::string &dir)
{
  std::vector<std::string> written;
  demo::export_letter (page, dir, "plot.ps", GTK_PLOT_ORIENT_PORTRAIT, written);
  std::string eps = dir + "/plot.eps";
  // Only a successful export is listed, so the result can hold two names, one or none.
  if (gtk_plot_export_ps_with_size (demo::page_plot (page), eps.c_str (), GTK_PLOT_ORIENT_PORTRAIT,
                                    TRUE, GTK_PLOT_UNIT_INCHES, 6, 4))
    written.push_back (eps);
  return written;
}

const DemoRegistrar registrar ({"plot", "Plot", 30, build, export_files});

} // namespace
