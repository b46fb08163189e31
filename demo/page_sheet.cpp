// The spreadsheet: a few hundred rows of sample measurements.
#include "demopage.h"

#include <cmath>
#include <cstdio>

namespace {

GtkWidget *
build ()
{
  constexpr int rows = 400;
  const char *titles[] = {"Sample", "Time (s)", "Temperature", "Pressure", "Flow", "Note"};
  constexpr int columns = G_N_ELEMENTS (titles);
  GtkWidget *sheet = gtk_sheet_new (rows, columns, "Measurements");
  GtkSheet *s = GTK_SHEET (sheet);
  gtk_sheet_freeze (s);
  for (int c = 0; c < columns; ++c)
    gtk_sheet_column_button_add_label (s, c, titles[c]);
  gtk_sheet_set_column_width (s, 5, 160);
  char text[64];
  for (int r = 0; r < rows; ++r) {
    double t = r * 0.25;
    snprintf (text, sizeof text, "S-%04d", r + 1);
    gtk_sheet_set_cell_text (s, r, 0, text);
    snprintf (text, sizeof text, "%.2f", t);
    gtk_sheet_set_cell (s, r, 1, GTK_JUSTIFY_RIGHT, text);
    snprintf (text, sizeof text, "%.1f", 293.15 + 12.0 * std::sin (t / 7.0));
    gtk_sheet_set_cell (s, r, 2, GTK_JUSTIFY_RIGHT, text);
    snprintf (text, sizeof text, "%.3f", 1.013 + 0.05 * std::cos (t / 3.0));
    gtk_sheet_set_cell (s, r, 3, GTK_JUSTIFY_RIGHT, text);
    snprintf (text, sizeof text, "%.2f", 4.0 + 0.5 * std::sin (t));
    gtk_sheet_set_cell (s, r, 4, GTK_JUSTIFY_RIGHT, text);
    if (r % 25 == 0)
      gtk_sheet_set_cell_text (s, r, 5, r == 0 ? "start of run" : "calibration check");
  }
  gtk_sheet_thaw (s);

  GtkWidget *scroller = gtk_scrolled_window_new (nullptr, nullptr);
  gtk_scrolled_window_set_policy (GTK_SCROLLED_WINDOW (scroller), GTK_POLICY_AUTOMATIC,
                                  GTK_POLICY_AUTOMATIC);
  gtk_container_add (GTK_CONTAINER (scroller), sheet);
  gtk_widget_set_size_request (scroller, 560, 360);
  return scroller;
}

const DemoRegistrar registrar ({"sheet", "Sheet", 10, build, nullptr});

} // namespace
