// The spreadsheet: a few hundred rows of sample measurements, with coloured ranges,
// borders, mixed justifications, a long note spilling over empty cells, non-ASCII text,
// and the editor live on a cell.
#include "demopage.h"

#include <cmath>
#include <string>

namespace {

std::string
number (double v, int decimals)
{
  gchar buf[G_ASCII_DTOSTR_BUF_SIZE];
  gchar format[8];
  g_snprintf (format, sizeof format, "%%.%df", decimals);
  return g_ascii_formatd (buf, sizeof buf, format, v);
}

GdkColor
color (const char *spec)
{
  GdkColor c;
  gdk_color_parse (spec, &c);
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &c, FALSE, TRUE);
  return c;
}

GtkWidget *
build ()
{
  constexpr int rows = 400;
  const char *titles[] = {"Sample", "Time (s)", "Temperature", "Pressure", "Flow", "Note", "", ""};
  constexpr int columns = G_N_ELEMENTS (titles);
  GtkWidget *sheet = gtk_sheet_new (rows, columns, "Measurements");
  GtkSheet *s = GTK_SHEET (sheet);
  gtk_sheet_freeze (s);
  for (int c = 0; c < 6; ++c)
    gtk_sheet_column_button_add_label (s, c, titles[c]);
  gtk_sheet_column_button_add_label (s, 6, "Operator\n(signed)");
  gtk_sheet_set_column_width (s, 0, 90);
  for (int r = 0; r < rows; ++r) {
    double t = r * 0.25;
    gchar *sample = g_strdup_printf ("S-%04d", r + 1);
    gtk_sheet_set_cell (s, r, 0, GTK_JUSTIFY_LEFT, sample);
    g_free (sample);
    gtk_sheet_set_cell (s, r, 1, GTK_JUSTIFY_RIGHT, number (t, 2).c_str ());
    gtk_sheet_set_cell (s, r, 2, GTK_JUSTIFY_RIGHT,
                        number (293.15 + 12.0 * std::sin (t / 7.0), 1).c_str ());
    gtk_sheet_set_cell (s, r, 3, GTK_JUSTIFY_CENTER,
                        number (1.013 + 0.05 * std::cos (t / 3.0), 3).c_str ());
    gtk_sheet_set_cell (s, r, 4, GTK_JUSTIFY_RIGHT, number (4.0 + 0.5 * std::sin (t), 2).c_str ());
  }
  // A long note spills over the empty columns to its right; a centred one both ways.
  gtk_sheet_set_cell (s, 0, 5, GTK_JUSTIFY_LEFT,
                      "start of run: chamber flushed with dry nitrogen, sensors zeroed");
  gtk_sheet_set_cell (s, 4, 6, GTK_JUSTIFY_CENTER, "centred across");
  gtk_sheet_set_cell (s, 6, 7, GTK_JUSTIFY_RIGHT, "spills left");
  // Non-ASCII texts, drawn in the font's own encoding.
  gtk_sheet_set_cell (s, 2, 5, GTK_JUSTIFY_LEFT, "Messung über 25 °C");
  gtk_sheet_set_cell (s, 2, 6, GTK_JUSTIFY_LEFT, "Jörg Müller");
  gtk_sheet_set_cell (s, 3, 6, GTK_JUSTIFY_LEFT, "Françoise Lefèvre");
  for (int r = 25; r < rows; r += 25)
    gtk_sheet_set_cell (s, r, 5, GTK_JUSTIFY_LEFT, "calibration check");

  // Coloured ranges: a warm band of temperatures, a shaded header block, red outliers.
  GdkColor band = color ("#fff4c2"), shade = color ("#dfe8f6"), red = color ("#b00000");
  GdkColor blue = color ("#1f4e9c");
  GtkSheetRange temperatures = {8, 2, 14, 2};
  gtk_sheet_range_set_background (s, &temperatures, &band);
  GtkSheetRange block = {8, 0, 14, 1};
  gtk_sheet_range_set_background (s, &block, &shade);
  GtkSheetRange outliers = {11, 4, 12, 4};
  gtk_sheet_range_set_foreground (s, &outliers, &red);
  // Borders: a frame around the block (each side's mask; corners take two sides), a
  // thick rule under the first row, dashed cells.
  struct Side {
    GtkSheetRange range;
    gint mask;
  } sides[] = {{{8, 1, 8, 3}, 4},  {{14, 1, 14, 3}, 8}, {{9, 0, 13, 0}, 1}, {{9, 4, 13, 4}, 2},
               {{8, 0, 8, 0}, 5},  {{8, 4, 8, 4}, 6},   {{14, 0, 14, 0}, 9}, {{14, 4, 14, 4}, 10}};
  for (const Side &side : sides)
    gtk_sheet_range_set_border (s, &side.range, side.mask, 2, GDK_LINE_SOLID);
  GtkSheetRange frame = {8, 0, 14, 4};
  gtk_sheet_range_set_border_color (s, &frame, &blue);
  GtkSheetRange rule = {0, 0, 0, 4};
  gtk_sheet_range_set_border (s, &rule, 8, 3, GDK_LINE_SOLID);
  GtkSheetRange dashed = {17, 1, 18, 3};
  gtk_sheet_range_set_border (s, &dashed, 15, 1, GDK_LINE_ON_OFF_DASH);
  // Column 0 is centred as a whole; its cells keep their own justification underneath.
  gtk_sheet_column_set_justification (s, 0, GTK_JUSTIFY_CENTER);
  gtk_sheet_thaw (s);

  // The editor is live on a cell, with half-typed text in it.
  gtk_sheet_set_active_cell (s, 4, 4);
  gtk_sheet_set_cell (s, 4, 4, GTK_JUSTIFY_RIGHT, "4.4");

  GtkWidget *scroller = gtk_scrolled_window_new (nullptr, nullptr);
  gtk_scrolled_window_set_policy (GTK_SCROLLED_WINDOW (scroller), GTK_POLICY_AUTOMATIC,
                                  GTK_POLICY_AUTOMATIC);
  gtk_container_add (GTK_CONTAINER (scroller), sheet);
  gtk_widget_set_size_request (scroller, 560, 360);
  return scroller;
}

const DemoRegistrar registrar ({"sheet", "Sheet", 10, build, nullptr});

} // namespace
