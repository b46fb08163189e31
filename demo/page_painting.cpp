// Painting: one drawing made through the paint context, shown through GtkPlotGdk and
// exported through GtkPlotPS: text in every family with markup, line styles, shapes.
#include "demopage.h"

#include <cmath>

namespace {

// Size of the drawing in its own units. The pixmap, the widget's size request and the PostScript
// scale all derive from it, so the coordinates in draw must stay inside it.
const int W = 960, H = 620;

// Allocating in the system colormap fills in the pixel value that on-screen drawing needs. The
// last two arguments ask for a shared, read-only cell and accept the closest match if the exact
// colour is unavailable.
GdkColor
rgb (guint16 r, guint16 g, guint16 b)
{
  GdkColor c = {0, r, g, b};
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &c, FALSE, TRUE);
  return c;
}

// Shorthand for strings without a painted background: TRUE selects transparent drawing, so the
// white passed along is not filled in behind the glyphs.
void
text (GtkPlotPC *pc, int x, int y, int angle, const GdkColor &fg, const char *font, int size,
      GtkJustification j, const char *markup)
{
  GdkColor white = rgb (65535, 65535, 65535);
  gtk_plot_pc_draw_string (pc, x, y, angle, &fg, &white, TRUE, 0, 0, 0, font, size, j, markup);
}

// Uses only the generic paint context, so on_expose and export_files get the same picture from one
// routine. The caller must have the context ready to draw; gsave and grestore bracket the changes
// made here.
void
draw (GtkPlotPC *pc)
{
  const GdkColor white = rgb (65535, 65535, 65535), black = rgb (0, 0, 0),
                 blue = rgb (0x1f00, 0x4e00, 0x9a00), red = rgb (0xc800, 0x2000, 0x2000),
                 green = rgb (0x2000, 0x8800, 0x3000), sand = rgb (0xf4f4, 0xe4e4, 0xbcbc),
                 grey = rgb (0x8000, 0x8000, 0x8000);
  gtk_plot_pc_gsave (pc);
  gtk_plot_pc_set_color (pc, &white);
  // The whole area is painted first because a new pixmap starts with undefined contents.
  gtk_plot_pc_draw_rectangle (pc, TRUE, 0, 0, W, H);

  // Text in every family of the font table, with sub- and superscripts and symbols.
  static const char *const fonts[] = {"Times-Roman", "AvantGarde-Book", "Bookman-Light", "Courier",
                                      "Helvetica", "Helvetica-Narrow", "NewCenturySchoolbook-Roman",
                                      "Palatino-Roman", "Symbol", "ZapfChancery-MediumItalic",
                                      "ZapfDingbats"};
  text (pc, 20, 30, 0, black, "Helvetica-Bold", 18, GTK_JUSTIFY_LEFT, "Text in every family");
  int y = 60;
  for (const char *font : fonts) {
    // The doubled backslashes reach the painter as single ones and start its markup codes. The
    // only printf conversion is the font name, so each line is labelled with the family it is set
    // in.
    gchar *line = g_strdup_printf ("%s: E = mc\\S2\\N, x\\si\\N\\S2\\N, \\ga\\gb\\gp\\N \\Bbold\\N \\iitalic\\N \\+big\\N \\-small", font);
    text (pc, 20, y, 0, blue, font, 14, GTK_JUSTIFY_LEFT, line);
    g_free (line);
    // Eleven fonts at 26 units each take y from 60 to 346, so the line after the loop lands at
    // 352.
    y += 26;
  }
  text (pc, 20, y + 6, 0, red, "Times-Roman", 16, GTK_JUSTIFY_LEFT,
        "cos ((r-r\\s0\\N)\\S2\\N) = \\x065\\x066, f(x) \\\\ g(x), 50\\%, ab\\b\\b__");

  // Each line style of the library, in the pattern the plots use.
  const int lx = 560;
  text (pc, lx, 30, 0, black, "Helvetica-Bold", 18, GTK_JUSTIFY_LEFT, "Line styles");
  // dash holds alternating drawn and blank lengths, of which the first n count; n = 0 means solid.
  // Dot-dash, for example, draws 6, skips 4, draws 2, skips 4 and repeats every 16 units. A longer
  // pattern needs a larger array.
  struct Style {
    const char *name;
    gdouble dash[6];
    int n;
  } styles[] = {{"solid", {0}, 0},
                {"dotted", {2, 3}, 2},
                {"dashed", {6, 4}, 2},
                {"dot-dash", {6, 4, 2, 4}, 4},
                {"dot-dot-dash", {6, 4, 2, 4, 2, 4}, 6},
                {"dot-dash-dash", {6, 4, 6, 4, 2, 4}, 6}};
  int ly = 60;
  for (const Style &s : styles) {
    gtk_plot_pc_set_color (pc, &black);
    gtk_plot_pc_set_lineattr (pc, 2, s.n ? GDK_LINE_ON_OFF_DASH : GDK_LINE_SOLID, GDK_CAP_BUTT,
                              GDK_JOIN_MITER);
    // Solid lines have no pattern to set. The cast is there because the call takes a non-const
    // pointer.
    if (s.n)
      gtk_plot_pc_set_dash (pc, 0, const_cast<gdouble *> (s.dash), s.n);
    gtk_plot_pc_draw_line (pc, lx, ly, lx + 220, ly);
    text (pc, lx + 230, ly + 5, 0, grey, "Helvetica", 12, GTK_JUSTIFY_LEFT, s.name);
    ly += 22;
  }

  // Shapes, filled and outlined.
  gtk_plot_pc_set_lineattr (pc, 2, GDK_LINE_SOLID, GDK_CAP_BUTT, GDK_JOIN_MITER);
  text (pc, lx, 220, 0, black, "Helvetica-Bold", 18, GTK_JUSTIFY_LEFT, "Shapes");
  // Fill first, outline second: in the other order the fill would cover the inner half of the 2
  // unit border.
  gtk_plot_pc_set_color (pc, &sand);
  gtk_plot_pc_draw_rectangle (pc, TRUE, lx, 240, 90, 60);
  gtk_plot_pc_set_color (pc, &blue);
  gtk_plot_pc_draw_rectangle (pc, FALSE, lx, 240, 90, 60);
  gtk_plot_pc_set_color (pc, &green);
  gtk_plot_pc_draw_circle (pc, TRUE, lx + 150, 270, 56);
  gtk_plot_pc_set_color (pc, &red);
  gtk_plot_pc_draw_ellipse (pc, FALSE, lx + 200, 245, 110, 50);
  GtkPlotPCPoint star[10];
  for (int i = 0; i < 10; ++i) {
    // Even corners lie 40 from the centre and odd ones 16, with 36 degrees between neighbours,
    // which makes a five-pointed star. Starting at 90 degrees puts the first tip at the top.
    double r = i % 2 ? 16 : 40, a = M_PI / 2 + i * M_PI / 5;
    // The sine is subtracted because y grows downwards. Corner 0 is at (620, 330), and corner 1,
    // at 126 degrees, is at about (610.6, 357.1).
    star[i] = {lx + 60 + r * cos (a), 370 - r * sin (a)};
  }
  gtk_plot_pc_set_color (pc, &blue);
  gtk_plot_pc_draw_polygon (pc, TRUE, star, 10);
  // Sixty points 3 units apart run from x = 690 to 867. At 0.3 radians a step that is 17.7
  // radians, not quite three full waves.
  GtkPlotPCPoint wave[60];
  for (int i = 0; i < 60; ++i)
    wave[i] = {lx + 130 + i * 3.0, 370 + 25 * sin (i * 0.3)};
  gtk_plot_pc_set_color (pc, &red);
  gtk_plot_pc_draw_lines (pc, wave, 60);
  gtk_plot_pc_set_color (pc, &black);
  for (int i = 0; i < 12; ++i)
    gtk_plot_pc_draw_point (pc, lx + 130 + i * 15, 410);

  // Rotated text around one anchor, with and without a background.
  const int ax = lx + 170, ay = 520;
  gtk_plot_pc_set_color (pc, &grey);
  gtk_plot_pc_set_lineattr (pc, 0, GDK_LINE_SOLID, GDK_CAP_BUTT, GDK_JOIN_MITER);
  // The cross marks the anchor at (730, 520). Its arms of 90 units end at y = 610, just inside the
  // height of 620.
  gtk_plot_pc_draw_line (pc, ax - 90, ay, ax + 90, ay);
  gtk_plot_pc_draw_line (pc, ax, ay - 90, ax, ay + 90);
  // Each of the four strings is turned a further 90 degrees and shifted 4 units diagonally into
  // its own quadrant, which keeps the starting points off the cross lines.
  text (pc, ax + 4, ay - 4, 0, black, "Times-Roman", 16, GTK_JUSTIFY_LEFT, "0\\S\\4o");
  text (pc, ax - 4, ay - 4, 90, blue, "Times-Roman", 16, GTK_JUSTIFY_LEFT, "90\\S\\4o");
  text (pc, ax - 4, ay + 4, 180, red, "Times-Roman", 16, GTK_JUSTIFY_LEFT, "180\\S\\4o");
  text (pc, ax + 4, ay + 4, 270, green, "Times-Roman", 16, GTK_JUSTIFY_LEFT, "270\\S\\4o");
  // This call and the next go straight to the painter because text fixes the background to white
  // and transparent. FALSE here fills the blue box behind the glyphs.
  gtk_plot_pc_draw_string (pc, 20, 560, 0, &white, &blue, FALSE, 0, 0, 0, "Helvetica-Bold", 16,
                           GTK_JUSTIFY_LEFT, " opaque: white on blue ");
  gtk_plot_pc_draw_string (pc, 300, 560, 0, &blue, &white, TRUE, 0, 0, 0, "Helvetica-Bold", 16,
                           GTK_JUSTIFY_LEFT, "transparent: glyphs only");
  gtk_plot_pc_grestore (pc);
}

// Draws the picture once, on the first expose, and keeps it as a pixmap attached to the widget.
// Later exposes only copy from it, so a change to draw's output would not appear until that pixmap
// is replaced.
gboolean
on_expose (GtkWidget *area, GdkEventExpose *event, gpointer)
{
  GdkPixmap *pixmap = static_cast<GdkPixmap *> (g_object_get_data (G_OBJECT (area), "pixmap"));
  if (!pixmap) {
    // Creation waits until now because the pixmap takes its depth from the widget's window (-1),
    // and that window exists only once the widget is realised.
    pixmap = gdk_pixmap_new (area->window, W, H, -1);
    GtkObject *gdk = gtk_plot_gdk_new (pixmap);
    // New GtkObjects start with a floating reference. Sinking it makes this function the owner, so
    // the unref after drawing releases the painter while the pixmap lives on.
    g_object_ref_sink (gdk);
    GTK_PLOT_GDK (gdk)->window = area->window;
    draw (GTK_PLOT_PC (gdk));
    g_object_unref (gdk);
    // Hands the pixmap's reference to the widget, which releases it when the data is replaced or
    // the widget is finalised. No unref may follow here.
    g_object_set_data_full (G_OBJECT (area), "pixmap", pixmap, g_object_unref);
  }
  // Source and destination use the same coordinates, so only the exposed rectangle is copied, in
  // place.
  gdk_draw_drawable (area->window, area->style->black_gc, pixmap, event->area.x, event->area.y,
                     event->area.x, event->area.y, event->area.width, event->area.height);
  return TRUE;
}

GtkWidget *
build ()
{
  GtkWidget *scroll = gtk_scrolled_window_new (nullptr, nullptr);
  gtk_scrolled_window_set_policy (GTK_SCROLLED_WINDOW (scroll), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  GtkWidget *area = gtk_drawing_area_new ();
  gtk_widget_set_size_request (area, W, H);
  g_signal_connect (area, "expose-event", G_CALLBACK (on_expose), nullptr);
  // A drawing area cannot scroll by itself, so a viewport is added around it. Its size request is
  // what makes scrollbars appear when the tab is smaller than the drawing.
  gtk_scrolled_window_add_with_viewport (GTK_SCROLLED_WINDOW (scroll), area);
  return scroll;
}

// The same drawing through the PostScript painter, scaled onto a landscape letter page.
std::vector<std::string>
export_files (GtkWidget *, const std::string &dir)
{
  std::string path = dir + "/painting.ps";
  GtkObject *ps = gtk_plot_ps_new (path.c_str (), GTK_PLOT_ORIENT_LANDSCAPE, FALSE,
                                   GTK_PLOT_PAGE_LETTER, 1.0, 1.0);
  g_object_ref_sink (ps);
  GtkPlotPS *p = GTK_PLOT_PS (ps);
  // In landscape the drawing's width runs along the page's height, hence the crossed division. A
  // page of 612 by 792 gives 612 / 620 = 0.987 and 792 / 960 = 0.825. Without the casts,
  // whole-number division would give 0 for both.
  gtk_plot_ps_set_scale (p, (double) p->page_width / H, (double) p->page_height / W);
  std::vector<std::string> written;
  // Drawing and leave happen only after a successful init. On failure the list stays empty, so
  // main prints no file name for this page, and the painter is still released below.
  if (gtk_plot_pc_init (GTK_PLOT_PC (ps))) {
    draw (GTK_PLOT_PC (ps));
    gtk_plot_pc_leave (GTK_PLOT_PC (ps));
    written.push_back (path);
  }
  g_object_unref (ps);
  return written;
}

const DemoRegistrar registrar ({"painting", "Painting", 40, build, export_files});

} // namespace
