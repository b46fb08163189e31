// Charts: a bar chart of monthly rainfall anomalies, box plots of the spread of
// measurements per sample, and the flow field around a cylinder, all on one page.
#include "demopage.h"
#include "plothost.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <cmath>

namespace {

// The charts are placed in fractions of this page. Changing its proportions also changes the flow
// chart's scales, which are matched in build for these numbers.
constexpr int page_width = 960, page_height = 650;

// The data stay the application's: the datasets only point at them.
struct Data {
  // Rainfall anomaly per month against the 1991-2020 normal, mm.
  double wet_x[12], wet_y[12], dry_x[12], dry_y[12];
  // Each count is also the next free index while rainfall fills the arrays. Together they reach
  // twelve, six months on either side for the present figures.
  int n_wet = 0, n_dry = 0;
  // Tensile strength per sample, MPa: the box spans the quartiles, the whiskers reach the
  // extremes, the diamond marks the median.
  double sx[6], mid[6], iqr[6], reach[6], median[6];
  // Potential flow past a cylinder of radius 1 in a stream of speed 1 from the left.
  double fx[200], fy[200], fu[200], fv[200], speed[200];
  // Both the next free slot and the number of arrows; flow stops adding at 200, the length of the
  // arrays.
  int n_flow = 0;
  double cx[73], cy[73];
};
Data store;

const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Handles the axis's "tick_label" signal by writing the text into label; TRUE says the label has
// been supplied. An empty string therefore leaves a tick blank instead of falling back to a
// number.
gboolean
month_label (GtkPlotAxis *, gdouble *tick, gchar *label, gpointer)
{
  // Rounded, not truncated, because tick positions are computed: 2.9999999 must still give March.
  // A tick at 2.5 rounds to 3 but lies 0.5 away from it, so the test below blanks it.
  int m = int (std::lround (*tick));
  if (m < 1 || m > 12 || std::fabs (*tick - m) > 1e-6) {
    label[0] = '\0';
    return TRUE;
  }
  // Months count from 1 and the array from 0, so tick 1 reads months[0], "Jan".
  g_strlcpy (label, months[m - 1], 100);
  return TRUE;
}

// Puts an empty chart on the page and returns it for rainfall, strength or flow to fill. The
// position and size are fractions of the page: x = 0.09 and y = 0.04 put the area's corner at
// about 86 and 26 pixels.
GtkPlot *
chart (GtkWidget *fixed, double x, double y, double width, double height)
{
  GtkWidget *widget = gtk_plot_new (nullptr);
  GtkPlot *plot = GTK_PLOT (widget);
  // Every chart covers the whole page; only its area lies where it is placed.
  gtk_widget_set_size_request (widget, page_width, page_height);
  // All charts sit at the same corner and overlap completely, so each one's fractions refer to the
  // same page.
  gtk_fixed_put (GTK_FIXED (fixed), widget, 0, 0);
  gtk_plot_move_resize (plot, x, y, width, height);
  gtk_plot_axis_hide_title (plot, GTK_PLOT_AXIS_TOP);
  gtk_plot_axis_hide_title (plot, GTK_PLOT_AXIS_RIGHT);
  gtk_plot_axis_show_labels (plot, GTK_PLOT_AXIS_TOP, 0);
  gtk_plot_axis_show_labels (plot, GTK_PLOT_AXIS_RIGHT, 0);
  GdkColor grid = demo::colour (0xc800, 0xc800, 0xd400);
  gtk_plot_major_hgrid_set_attributes (plot, GTK_PLOT_LINE_DOTTED, 0, &grid);
  return plot;
}

// Axis titles at fractions of the page, under and left of the chart's area.
void
titles (GtkPlot *plot, const char *x_title, const char *y_title)
{
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_BOTTOM, x_title);
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_LEFT, y_title);
  // Reads the area that chart has set, so titles must run after it. For the rainfall chart the
  // title lands at x = 0.09 + 0.37 / 2 = 0.275 and y = 0.04 + 0.30 + 0.075 = 0.415, above the flow
  // chart, which starts at 0.47.
  gtk_plot_axis_move_title (plot, GTK_PLOT_AXIS_BOTTOM, 0, plot->x + plot->width / 2,
                            plot->y + plot->height + 0.075);
  gtk_plot_axis_move_title (plot, GTK_PLOT_AXIS_LEFT, 90, plot->x - 0.06, plot->y + plot->height / 2);
}

// The common steps for a new dataset, returned so that the caller can style it. The arrays x and y
// must hold n values and outlive the plot, which is why callers pass members of store.
GtkPlotData *
add (GtkPlot *plot, GtkWidget *widget, double *x, double *y, int n, const char *legend)
{
  GtkPlotData *data = GTK_PLOT_DATA (widget);
  gtk_plot_data_set_points (data, x, y, nullptr, nullptr, n);
  // Bars, boxes, arrows and medians stand alone, so no line joins the points. The cylinder's
  // outline turns the connector on again.
  gtk_plot_data_set_connector (data, GTK_PLOT_CONNECT_NONE);
  gtk_plot_data_set_legend (data, legend);
  gtk_widget_show (widget);
  gtk_plot_add_data (plot, data);
  return data;
}

// Splits the months by sign into two datasets, because fill colour and legend belong to a whole
// dataset. Each point keeps its month number as x, so the two sets interleave along one axis.
void
rainfall (GtkPlot *plot)
{
  const double anomaly[12] = {18.4, -9.2, 26.1, -14.7, -31.5, 4.8, 41.2, -22.6, -8.9, 17.3, 33.0, -5.4};
  for (int m = 0; m < 12; ++m) {
    // Zero counts as wet. January's 18.4 becomes the first wet point, (1, 18.4), and February's
    // -9.2 the first dry one, (2, -9.2).
    if (anomaly[m] >= 0) {
      store.wet_x[store.n_wet] = m + 1;
      store.wet_y[store.n_wet++] = anomaly[m];
    } else {
      store.dry_x[store.n_dry] = m + 1;
      store.dry_y[store.n_dry++] = anomaly[m];
    }
  }
  // The range leaves 0.6 of a month outside January and December for the width of their bars, and
  // holds the extremes, -31.5 and 41.2.
  gtk_plot_set_range (plot, 0.4, 12.6, -40, 50);
  gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_X, 1, 0);
  gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_Y, 10, 1);
  gtk_plot_axis_set_labels_numbers (plot, GTK_PLOT_AXIS_LEFT, GTK_PLOT_LABEL_FLOAT, 0);
  gtk_plot_grids_set_visible (plot, FALSE, FALSE, TRUE, FALSE);
  // Month names need both this switch and the handler connected next, which goes on the axis
  // object and not on the plot.
  gtk_plot_axis_use_custom_tick_labels (plot, GTK_PLOT_AXIS_BOTTOM, TRUE);
  g_signal_connect (gtk_plot_get_axis (plot, GTK_PLOT_AXIS_BOTTOM), "tick_label",
                    G_CALLBACK (month_label), nullptr);
  titles (plot, "2023", "rainfall anomaly (mm)");
  gtk_plot_x0_set_visible (plot, TRUE);
  gtk_plot_legends_move (plot, 0.03, 0.03);

  GdkColor wet = demo::colour (0x2800, 0x5c00, 0xb000), dry = demo::colour (0xd000, 0x7000, 0x2000);
  GdkColor edge = demo::colour (0x2000, 0x2000, 0x2000);
  GtkPlotData *w = add (plot, gtk_plot_bar_new (GTK_ORIENTATION_VERTICAL), store.wet_x,
                        store.wet_y, store.n_wet, "wetter than normal");
  GtkPlotData *d = add (plot, gtk_plot_bar_new (GTK_ORIENTATION_VERTICAL), store.dry_x,
                        store.dry_y, store.n_dry, "drier than normal");
  for (GtkPlotData *bars : {w, d})
    gtk_plot_bar_set_width (GTK_PLOT_BAR (bars), 0.35);
  // The symbol type is NONE, but its fill and border colours are still needed: the bars are
  // painted with them.
  gtk_plot_data_set_symbol (w, GTK_PLOT_SYMBOL_NONE, GTK_PLOT_SYMBOL_FILLED, 6, 1, &wet, &edge);
  gtk_plot_data_set_symbol (d, GTK_PLOT_SYMBOL_NONE, GTK_PLOT_SYMBOL_FILLED, 6, 1, &dry, &edge);
}

// Turns quartiles and extremes into the form the box dataset takes: a centre, a box height and a
// whisker length for each sample.
void
strength (GtkPlot *plot)
{
  // Quartiles and extremes of the tensile tests of six samples.
  const double q1[6] = {402, 388, 421, 396, 409, 377}, q3[6] = {419, 407, 437, 413, 428, 401};
  const double med[6] = {411, 396, 430, 404, 419, 389}, lo[6] = {391, 371, 414, 380, 398, 359};
  for (int i = 0; i < 6; ++i) {
    store.sx[i] = i + 1;
    // For the first sample, quartiles 402 and 419 give a centre of 410.5 and a height of 17; the
    // low extreme of 391 gives a whisker of 402 - 391 = 11.
    store.mid[i] = (q1[i] + q3[i]) / 2;
    store.iqr[i] = q3[i] - q1[i];
    store.reach[i] = q1[i] - lo[i]; // the whiskers reach as far beyond either quartile
    store.median[i] = med[i];
  }
  gtk_plot_set_range (plot, 0.3, 6.7, 350, 480);
  gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_X, 1, 0);
  gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_Y, 20, 1);
  gtk_plot_axis_set_labels_numbers (plot, GTK_PLOT_AXIS_BOTTOM, GTK_PLOT_LABEL_FLOAT, 0);
  gtk_plot_axis_set_labels_numbers (plot, GTK_PLOT_AXIS_LEFT, GTK_PLOT_LABEL_FLOAT, 0);
  gtk_plot_grids_set_visible (plot, FALSE, FALSE, TRUE, FALSE);
  titles (plot, "sample", "tensile strength (MPa)");
  gtk_plot_legends_move (plot, 0.03, 0.03);

  GdkColor fill = demo::colour (0xb8c8, 0xd8d8, 0xe8e8), edge = demo::colour (0x1800, 0x3000, 0x5000);
  GtkPlotData *boxes = add (plot, gtk_plot_box_new (GTK_ORIENTATION_VERTICAL), store.sx,
                            store.mid, 6, "quartiles and extremes");
  // The z values carry the box heights and the dz values the whisker lengths; the whiskers appear
  // because the z error bars are switched on below.
  gtk_plot_data_set_z (boxes, store.iqr);
  gtk_plot_data_set_dz (boxes, store.reach);
  gtk_plot_data_show_zerrbars (boxes);
  gtk_plot_data_set_symbol (boxes, GTK_PLOT_SYMBOL_NONE, GTK_PLOT_SYMBOL_FILLED, 26, 1.5, &fill, &edge);

  GdkColor red = demo::colour (0xc000, 0x1800, 0x1800);
  // A separate dataset, since a median need not be at the box's centre: the second sample has 396
  // against 397.5. It is added after the boxes so that the diamonds lie on top of them.
  GtkPlotData *medians = add (plot, gtk_plot_data_new (), store.sx, store.median, 6, "median");
  gtk_plot_data_set_symbol (medians, GTK_PLOT_SYMBOL_DIAMOND, GTK_PLOT_SYMBOL_FILLED, 9, 1, &red, &red);
}

// Samples the flow on a grid of 15 x 7 points, leaving out those in or on the cylinder, then adds
// the arrows and the cylinder's outline as two datasets.
void
flow (GtkPlot *plot)
{
  for (int i = 0; i <= 14; ++i)
    for (int j = 0; j <= 6; ++j) {
      double x = -3.5 + 0.5 * i, y = -1.5 + 0.5 * j, r2 = x * x + y * y;
      // Skipping small radii also keeps the divisions by r2 * r2 away from zero at the origin. The
      // limit of 1.15 drops (1, 0) with r2 = 1 and keeps (1, 0.5) with 1.25; 92 of the 105 points
      // remain.
      if (r2 < 1.15 || store.n_flow == 200)
        continue;
      // u - i v = 1 - 1 / z^2 for z = x + i y.
      double u = 1 - (x * x - y * y) / (r2 * r2), v = -2 * x * y / (r2 * r2);
      // One slot is taken for all five arrays, which must stay parallel: the same index gives an
      // arrow's place, direction and speed.
      int k = store.n_flow++;
      store.fx[k] = x;
      store.fy[k] = y;
      // Only the drawn length is shortened, to suit a grid spacing of 0.5; the speed for the
      // colour stays unscaled. At (0, 1.5) u is 1.44 and v is 0, so the arrow is 0.58 long and
      // coloured as 1.44.
      store.fu[k] = 0.4 * u;
      store.fv[k] = 0.4 * v;
      store.speed[k] = std::hypot (u, v);
    }
  // Steps of 5 degrees. The 73rd point, at 360 degrees, repeats the first and closes the circle.
  for (int i = 0; i <= 72; ++i) {
    store.cx[i] = std::cos (i * M_PI / 36);
    store.cy[i] = std::sin (i * M_PI / 36);
  }
  // This range of 7.6 by 3.5 belongs with the chart's size in build; altering one alone would turn
  // the cylinder into an ellipse.
  gtk_plot_set_range (plot, -3.8, 3.8, -1.75, 1.75);
  gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_X, 1, 1);
  gtk_plot_axis_set_ticks (plot, GTK_PLOT_AXIS_Y, 1, 1);
  gtk_plot_axis_set_labels_numbers (plot, GTK_PLOT_AXIS_BOTTOM, GTK_PLOT_LABEL_FLOAT, 0);
  gtk_plot_axis_set_labels_numbers (plot, GTK_PLOT_AXIS_LEFT, GTK_PLOT_LABEL_FLOAT, 0);
  titles (plot, "x / R", "y / R");
  // The x is a fraction of the plot's width, so 1.03 puts the legend just outside the right edge,
  // clear of the arrows.
  gtk_plot_legends_move (plot, 1.03, 0.0);
  gtk_plot_clip_data (plot, TRUE);

  GtkPlotData *field = add (plot, gtk_plot_flux_new (), store.fx, store.fy, store.n_flow,
                            "|u| / U");
  gtk_plot_data_set_dx (field, store.fu);
  gtk_plot_data_set_dy (field, store.fv);
  gtk_plot_data_set_da (field, store.speed);
  // The highest speed in this flow is 2, at the cylinder's top and bottom: for (0, 1), u = 1 - (0
  // - 1) / 1 = 2. Eight levels make steps of 0.25, hence two decimals in the legend.
  gtk_plot_data_set_gradient (field, 0, 2, 8);
  gtk_plot_data_set_legend_precision (field, 2);
  gtk_plot_data_gradient_set_visible (field, TRUE);
  gtk_plot_flux_set_arrow (GTK_PLOT_FLUX (field), 6, 5, GTK_PLOT_SYMBOL_FILLED);
  GdkColor black = demo::colour (0, 0, 0);
  gtk_plot_data_set_symbol (field, GTK_PLOT_SYMBOL_NONE, GTK_PLOT_SYMBOL_EMPTY, 6, 1.2, &black, &black);

  GtkPlotData *cylinder = add (plot, gtk_plot_data_new (), store.cx, store.cy, 73, "cylinder");
  gtk_plot_data_set_connector (cylinder, GTK_PLOT_CONNECT_STRAIGHT);
  gtk_plot_data_set_line_attributes (cylinder, GTK_PLOT_LINE_SOLID, 2, &black);
}

// Declared ahead because the lambda in build calls it.
bool write_charts (GtkWidget *fixed, const std::string &kind, const std::string &path);

// The charts share one backing pixmap the size of the page, in the page's own window.
void
follow_size (GtkWidget *fixed, GtkAllocation *, gpointer)
{
  // With no new pixmap the charts keep the drawable they have. Otherwise all of them get the same
  // one, since they paint different parts of one page.
  if (GdkPixmap *pixmap = demo::fresh_pixmap (fixed))
    for (GList *l = GTK_FIXED (fixed)->children; l; l = l->next)
      gtk_plot_set_drawable (GTK_PLOT (static_cast<GtkFixedChild *> (l->data)->widget), pixmap);
}

// Queues the whole page and not one chart, because the charts overlap and share a pixmap.
void
redraw_page (GtkPlot *plot, gpointer)
{
  gtk_widget_queue_draw (gtk_widget_get_parent (GTK_WIDGET (plot)));
}

GtkWidget *
build ()
{
  GtkWidget *box = gtk_vbox_new (FALSE, 4);
  gtk_container_set_border_width (GTK_CONTAINER (box), 8);
  GtkWidget *label = gtk_label_new ("GtkPlotBar, GtkPlotBox and GtkPlotFlux: bars from the zero line, "
                                    "boxes with whiskers, and arrows coloured by their speed.");
  gtk_misc_set_alignment (GTK_MISC (label), 0, 0.5);
  gtk_box_pack_start (GTK_BOX (box), label, FALSE, FALSE, 0);

  // A window of its own, so that the charts' allocations start at the page's corner.
  GtkWidget *fixed = gtk_fixed_new ();
  gtk_widget_set_has_window (fixed, TRUE);
  gtk_widget_set_size_request (fixed, page_width, page_height);
  g_signal_connect (fixed, "realize", G_CALLBACK (follow_size), nullptr);
  // Connected after the default handler, so that the new allocation is already in place when the
  // pixmap is made. The "realize" connection covers the moment the window first exists.
  g_signal_connect_after (fixed, "size-allocate", G_CALLBACK (follow_size), nullptr);
  gtk_box_pack_start (GTK_BOX (box), fixed, FALSE, FALSE, 0);

  // Equal scales in the flow: 0.62 x 960 pixels for 7.6 and 0.42 x 650 for 3.5.
  GtkPlot *bars = chart (fixed, 0.09, 0.04, 0.37, 0.30);
  GtkPlot *boxes = chart (fixed, 0.60, 0.04, 0.37, 0.30);
  // The scales come to 595.2 / 7.6 = 78.3 and 273 / 3.5 = 78 pixels per unit, near enough for a
  // round cylinder.
  GtkPlot *field = chart (fixed, 0.09, 0.47, 0.62, 0.42);
  rainfall (bars);
  strength (boxes);
  flow (field);
  // Connected once the charts are filled, so that setting them up does not queue redraws.
  for (GtkPlot *plot : {bars, boxes, field})
    g_signal_connect (plot, "changed", G_CALLBACK (redraw_page), nullptr);
  g_object_set_data (G_OBJECT (box), "charts", fixed);
  demo::PlotControls *controls = new demo::PlotControls{
      {bars, boxes, field}, [fixed] (const std::string &kind, const std::string &path) {
        return write_charts (fixed, kind, path);
      }, "charts"};
  gtk_box_pack_start (GTK_BOX (box), demo::plot_controls_row (box, controls), FALSE, FALSE, 0);
  return box;
}

// Each chart paints once through the painter lent to it for the moment.
void
paint_charts (GtkWidget *fixed, GtkPlotPC *pc)
{
  for (GList *l = GTK_FIXED (fixed)->children; l; l = l->next) {
    GtkPlot *plot = GTK_PLOT (static_cast<GtkFixedChild *> (l->data)->widget);
    // The chart's own painter is kept and put back, so drawing on screen goes on as before. An
    // early exit between the two assignments would leave the chart pointing at a painter that its
    // caller soon releases.
    GtkPlotPC *own = plot->pc;
    plot->pc = pc;
    gtk_plot_paint (plot);
    plot->pc = own;
  }
}

// The three charts on one landscape page of PostScript, or through cairo on a landscape
// letter page of PDF or SVG, or as a PNG of the page's pixels.
bool
write_charts (GtkWidget *fixed, const std::string &kind, const std::string &path)
{
  GtkAllocation a = fixed->allocation;
  // A widget that has not been laid out yet has an allocation of 1 x 1, which gives no usable
  // scale, so nothing is written.
  if (a.width < 2 || a.height < 2)
    return false;
  if (kind == "ps") {
    GtkObject *object = gtk_plot_ps_new (path.c_str (), GTK_PLOT_ORIENT_LANDSCAPE, FALSE,
                                         GTK_PLOT_PAGE_LETTER, 1, 1);
    // Takes over the floating reference, so the object stays valid through gtk_object_destroy
    // until the unref below.
    g_object_ref_sink (object);
    GtkPlotPS *ps = GTK_PLOT_PS (object);
    // The page lies on its side, so its width is matched with the height of the charts and its
    // height with their width.
    gtk_plot_ps_set_scale (ps, double (ps->page_width) / a.height, double (ps->page_height) / a.width);
    // If init fails, painting and leave are skipped, but the object is still released and false is
    // returned.
    bool ok = gtk_plot_pc_init (GTK_PLOT_PC (ps));
    if (ok) {
      paint_charts (fixed, GTK_PLOT_PC (ps));
      gtk_plot_pc_leave (GTK_PLOT_PC (ps));
    }
    gtk_object_destroy (object);
    g_object_unref (object);
    return ok;
  }
  // A landscape letter page: 792 points across, 612 down.
  const double pw = 792, ph = 612;
  cairo_surface_t *surface = nullptr;
  if (kind == "pdf")
    surface = cairo_pdf_surface_create (path.c_str (), pw, ph);
  else if (kind == "svg")
    surface = cairo_svg_surface_create (path.c_str (), pw, ph);
  else
    surface = cairo_image_surface_create (CAIRO_FORMAT_RGB24, a.width, a.height);
  cairo_t *cr = cairo_create (surface);
  // A new RGB24 image is black, so it needs a white ground; it is painted pixel for pixel, without
  // scaling.
  if (kind == "png") {
    cairo_set_source_rgb (cr, 1, 1, 1);
    cairo_paint (cr);
  } else {
    // Fits the pixels to the page separately in each direction: 960 x 650 pixels give factors of
    // 0.825 and about 0.94.
    cairo_scale (cr, pw / a.width, ph / a.height);
  }
  GtkObject *pc = gtk_plot_cairo_new (cr);
  g_object_ref_sink (pc);
  paint_charts (fixed, GTK_PLOT_PC (pc));
  g_object_unref (pc);
  // A cairo context keeps its first error, and cairo_create returns a context even for a failed
  // surface, so this single check covers creation and painting. It must come before the context is
  // destroyed.
  bool ok = cairo_status (cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy (cr);
  if (kind == "png" && ok)
    ok = cairo_surface_write_to_png (surface, path.c_str ()) == CAIRO_STATUS_SUCCESS;
  // Finishing writes out the rest of a PDF or SVG, so the surface's status is read after it to
  // catch a failed write, and before the surface is destroyed.
  cairo_surface_finish (surface);
  ok = ok && cairo_surface_status (surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy (surface);
  return ok;
}

std::vector<std::string>
export_files (GtkWidget *page, const std::string &dir)
{
  std::vector<std::string> written;
  GtkWidget *fixed = GTK_WIDGET (g_object_get_data (G_OBJECT (page), "charts"));
  for (const char *kind : {"ps", "pdf", "svg", "png"}) {
    // The PNG is named charts-export.png, the others charts.ps, charts.pdf and charts.svg.
    std::string path = dir + "/charts" + (std::string (kind) == "png" ? "-export." : ".") + kind;
    if (write_charts (fixed, kind, path))
      written.push_back (path);
  }
  return written;
}

// Both functions reach the program through this object alone.
const DemoRegistrar registrar ({"charts", "Charts", 55, build, export_files});

} // namespace
