// The plot canvas: two plots, a marked-up text, arrows, a rectangle and an ellipse on one
// page, which the user selects, moves and resizes with the mouse; written to one page of
// PostScript.
#include "demopage.h"
#include "plothost.h"

#include <cmath>

namespace {

// The samples dataset is given the addresses of these arrays, so they sit at namespace scope and
// outlast build; as locals they would be gone by the next redraw.
double wave_x[40], wave_y[40];

// Positions and sizes are fractions of the page: 0.34 of a 640 x 480 page is about 218 x 163
// pixels. With x at 0.1 and 0.58 the two plots end at 0.44 and 0.92, so a gap stays between them.
GtkPlot *
make_plot (GtkPlotCanvas *canvas, double x, double y, const char *title)
{
  GtkPlot *plot = GTK_PLOT (gtk_plot_new (nullptr));
  gtk_widget_show (GTK_WIDGET (plot));
  gtk_plot_canvas_add_plot (canvas, plot, x, y);
  gtk_plot_resize (plot, 0.34, 0.34);
  gtk_plot_axis_set_title (plot, GTK_PLOT_AXIS_TOP, title);
  gtk_plot_axis_show_labels (plot, GTK_PLOT_AXIS_TOP, 0);
  gtk_plot_axis_show_labels (plot, GTK_PLOT_AXIS_RIGHT, 0);
  gtk_plot_axis_hide_title (plot, GTK_PLOT_AXIS_RIGHT);
  return plot;
}

// The plot calls this for each x it needs. For x >= 0 the result stays between 0.05 and 0.95: it
// is 0.95 at x = 0 and about 0.23 at x = 0.1745, where the cosine is -1. Clearing the error flag
// marks the value as usable.
gdouble
damped (GtkPlot *, GtkPlotData *, gdouble x, gboolean *error)
{
  *error = FALSE;
  return 0.5 + 0.45 * std::exp (-3 * x) * std::cos (18 * x);
}

GtkWidget *
build ()
{
  GtkWidget *box = gtk_vbox_new (FALSE, 4);
  gtk_container_set_border_width (GTK_CONTAINER (box), 8);
  GtkWidget *note = gtk_label_new ("GtkPlotCanvas: click an item to select it, press it again "
                                   "to move it, drag a grip to resize it, drag on empty page "
                                   "for a rubber band.");
  gtk_misc_set_alignment (GTK_MISC (note), 0, 0.5);
  gtk_box_pack_start (GTK_BOX (box), note, FALSE, FALSE, 0);

  GtkWidget *widget = gtk_plot_canvas_new (640, 480, 1.0);
  GtkPlotCanvas *canvas = GTK_PLOT_CANVAS (widget);
  // Assigned, not or-ed in, so this list replaces whatever flags the new canvas started with. A
  // gesture missing here is switched off.
  canvas->flags = GTK_PLOT_CANVAS_ALLOW_REGION_SELECT | GTK_PLOT_CANVAS_ALLOW_ITEM_SELECT |
                  GTK_PLOT_CANVAS_ALLOW_ITEM_DRAG | GTK_PLOT_CANVAS_ALLOW_POINT_SELECT |
                  GTK_PLOT_CANVAS_ALLOW_POINT_DRAG;
  GdkColor paper = demo::colour (0xffff, 0xfcfc, 0xf0f0);
  gtk_plot_canvas_set_background (canvas, &paper);

  GtkPlot *left = make_plot (canvas, 0.1, 0.22, "Samples");
  // Forty points have 39 gaps, so dividing by 39.0 makes x run from 0 to exactly 1; an integer 39
  // would give 0 for all but the last. The sine is shifted and scaled to lie within 0.1 to 0.9.
  for (int i = 0; i < 40; ++i) {
    wave_x[i] = i / 39.0;
    wave_y[i] = 0.5 + 0.4 * std::sin (6.0 * wave_x[i]);
  }
  GdkColor navy = demo::colour (0x1000, 0x2000, 0x8000);
  GtkPlotData *samples = GTK_PLOT_DATA (gtk_plot_data_new ());
  gtk_plot_data_set_points (samples, wave_x, wave_y, nullptr, nullptr, 40);
  gtk_plot_data_set_symbol (samples, GTK_PLOT_SYMBOL_CIRCLE, GTK_PLOT_SYMBOL_OPAQUE, 5, 1, &navy,
                            &navy);
  gtk_plot_data_set_line_attributes (samples, GTK_PLOT_LINE_SOLID, 1, &navy);
  gtk_plot_data_set_legend (samples, "sin 6x");
  gtk_widget_show (GTK_WIDGET (samples));
  gtk_plot_add_data (left, samples);

  GtkPlot *right = make_plot (canvas, 0.58, 0.22, "Model");
  GdkColor wine = demo::colour (0x9000, 0x1000, 0x2000);
  // The dataset comes back already added to the plot, so it needs no gtk_plot_add_data as the
  // samples do, and no arrays, since its points come from damped.
  GtkPlotData *model = gtk_plot_add_function (right, damped);
  gtk_plot_data_set_line_attributes (model, GTK_PLOT_LINE_SOLID, 2, &wine);
  // Markup inside the string: \S starts a superscript and \N returns to normal, so -3x is set as
  // an exponent. Each backslash is doubled for C++.
  gtk_plot_data_set_legend (model, "e\\S-3x\\N cos 18x");
  gtk_widget_show (GTK_WIDGET (model));

  gtk_plot_canvas_put_text (canvas, 0.5, 0.08, "Times-Roman", 22, 0, &navy, nullptr, TRUE,
                            GTK_JUSTIFY_CENTER,
                            "A page of plots: \\8a\\N\\s0\\N = \\i\\8w\\N\\S2\\N / 2");
  gtk_plot_canvas_put_text (canvas, 0.5, 0.94, "Helvetica-Oblique", 12, 0, nullptr, nullptr,
                            TRUE, GTK_JUSTIFY_CENTER, "both panels share the time axis t (s)");
  gtk_plot_axis_hide_title (right, GTK_PLOT_AXIS_LEFT);
  // The arrow ends at (0.37, 0.72), just short of the rectangle's left edge at 0.39 and level with
  // its middle, (0.66 + 0.78) / 2 = 0.72. Moving one means moving the other.
  gtk_plot_canvas_put_line (canvas, 0.24, 0.72, 0.37, 0.72, GTK_PLOT_LINE_SOLID, 2, &wine,
                            GTK_PLOT_CANVAS_ARROW_END);
  gtk_plot_canvas_put_line (canvas, 0.3, 0.87, 0.7, 0.87, GTK_PLOT_LINE_DASHED, 1, nullptr,
                            GTK_PLOT_CANVAS_ARROW_ORIGIN | GTK_PLOT_CANVAS_ARROW_END);
  GdkColor cream = demo::colour (0xffff, 0xf0f0, 0xc0c0);
  gtk_plot_canvas_put_rectangle (canvas, 0.39, 0.66, 0.61, 0.78, GTK_PLOT_LINE_SOLID, 1, &navy,
                                 &cream, GTK_PLOT_BORDER_SHADOW, TRUE);
  // Put after the filled rectangle so that it is painted over the cream, and centred on the same
  // x, (0.39 + 0.61) / 2 = 0.5.
  gtk_plot_canvas_put_text (canvas, 0.5, 0.735, "Helvetica", 12, 0, &navy, nullptr, TRUE,
                            GTK_JUSTIFY_CENTER, "fit: \\8c\\N\\S2\\N = 0.93");
  GdkColor mint = demo::colour (0xc0c0, 0xf0f0, 0xd0d0);
  gtk_plot_canvas_put_ellipse (canvas, 0.05, 0.76, 0.22, 0.9, GTK_PLOT_LINE_SOLID, 1, &wine, &mint,
                               TRUE);

  gtk_box_pack_start (GTK_BOX (box), widget, FALSE, FALSE, 0);
  // export_files finds the canvas under this key. The key holds a plain pointer, which stays good
  // because the box is the canvas's parent.
  g_object_set_data (G_OBJECT (box), "canvas", widget);
  // The list of plots is empty because the canvas paints both plots itself. The lambda copies the
  // canvas pointer, as it runs long after build has returned.
  demo::PlotControls *controls = new demo::PlotControls{
      {}, [canvas] (const std::string &kind, const std::string &path) {
        const char *f = path.c_str ();
        if (kind == "pdf")
          return bool (gtk_plot_canvas_export_pdf (canvas, f, GTK_PLOT_ORIENT_LANDSCAPE, GTK_PLOT_PAGE_LETTER));
        if (kind == "svg")
          return bool (gtk_plot_canvas_export_svg (canvas, f, GTK_PLOT_ORIENT_LANDSCAPE, GTK_PLOT_PAGE_LETTER));
        // The PNG takes the size of the canvas's own pixmap, so it has the same pixels across and
        // down as the page on screen.
        if (kind == "png")
          return bool (gtk_plot_canvas_export_png (canvas, f, canvas->pixmap_width, canvas->pixmap_height));
        // Reached for any kind not matched above, so PostScript is the default.
        return bool (gtk_plot_canvas_export_ps (canvas, f, GTK_PLOT_ORIENT_LANDSCAPE, FALSE, GTK_PLOT_PAGE_LETTER));
      }, "canvas"};
  GtkWidget *row = demo::plot_controls_row (box, controls);
  // The canvas paints its whole page, plots included, smoothly or not.
  GtkWidget *smooth = gtk_check_button_new_with_label ("anti-aliased");
  // The unary plus turns the lambda into a plain function pointer, which G_CALLBACK can cast. That
  // works only without captures, so the canvas travels as user data.
  g_signal_connect (smooth, "toggled", G_CALLBACK (+[] (GtkToggleButton *button, gpointer c) {
                      gtk_plot_canvas_set_antialias (GTK_PLOT_CANVAS (c),
                                                     gtk_toggle_button_get_active (button));
                    }), canvas);
  gtk_box_pack_start (GTK_BOX (row), smooth, FALSE, FALSE, 0);
  gtk_box_pack_start (GTK_BOX (box), row, FALSE, FALSE, 0);
  return box;
}

// The page must be the box made by build, which carries the "canvas" key. Paths are listed after
// their file was written successfully, so a failed export is left out.
std::vector<std::string>
export_files (GtkWidget *page, const std::string &dir)
{
  std::vector<std::string> written;
  GtkPlotCanvas *canvas = GTK_PLOT_CANVAS (g_object_get_data (G_OBJECT (page), "canvas"));
  std::string path = dir + "/canvas.ps";
  if (gtk_plot_canvas_export_ps (canvas, path.c_str (), GTK_PLOT_ORIENT_LANDSCAPE, FALSE,
                                 GTK_PLOT_PAGE_LETTER))
    written.push_back (path);
  demo::export_smooth_kinds (page, dir, "canvas", written);
  return written;
}

// Hands build and export_files over by address; nothing in this file calls them.
const DemoRegistrar registrar ({"canvas", "Canvas", 60, build, export_files});

} // namespace
