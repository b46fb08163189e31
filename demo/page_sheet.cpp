// The spreadsheet: a few hundred rows of sample measurements, with coloured ranges,
// borders, mixed justifications, a long note spilling over empty cells, non-ASCII text,
// and the editor live on a cell. Select with the pointer or Shift and the arrows, drag a
// block's border or corner, drag title borders; Control+C clips the selection (the
// marching marker), Escape unclips. A button and a combo live in cells, and a line below
// reports what the sheet says.
#include "demopage.h"

#include <gdk/gdkkeysyms.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int rows = 400;
constexpr int action_column = 8, status_column = 9;

std::string
number (double v, int decimals)
{
  gchar buf[G_ASCII_DTOSTR_BUF_SIZE];
  gchar format[8];
  g_snprintf (format, sizeof format, "%%.%df", decimals);
  return g_ascii_formatd (buf, sizeof buf, format, v);
}

GdkColor
color (const char *name)
{
  GdkColor c;
  gdk_color_parse (name, &c);
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &c, FALSE, TRUE);
  return c;
}

std::string
cell_name (gint row, gint column)
{
  char text[32];
  snprintf (text, sizeof text, "%c%d", 'A' + column, row + 1);
  return text;
}

std::string
range_name (const GtkSheetRange *r)
{
  return cell_name (r->top_row, r->left_column) + ":" + cell_name (r->bottom_row, r->right_column);
}

void
report (GtkSheet *sheet, const std::string &text)
{
  GtkLabel *label = GTK_LABEL (g_object_get_data (G_OBJECT (sheet), "demo-status"));
  gtk_label_set_text (label, text.c_str ());
}

void
on_select_range (GtkSheet *sheet, GtkSheetRange *r, gpointer)
{
  report (sheet, "Selected " + range_name (r) + "   (drag its border to move it, its corner to resize)");
}

void
on_move_range (GtkSheet *sheet, GtkSheetRange *old_range, GtkSheetRange *new_range, gpointer)
{
  report (sheet, "Moved " + range_name (old_range) + " to " + range_name (new_range));
}

void
on_resize_range (GtkSheet *sheet, GtkSheetRange *old_range, GtkSheetRange *new_range, gpointer)
{
  report (sheet, "Resized " + range_name (old_range) + " to " + range_name (new_range));
}

void
on_clip_range (GtkSheet *sheet, GtkSheetRange *r, gpointer)
{
  report (sheet, "Clipped " + range_name (r) + "   (Escape unclips)");
}

void
on_column_width (GtkSheet *sheet, gint column, gint width, gpointer)
{
  report (sheet, "Column " + std::string (1, char ('A' + column)) + " is " +
                     std::to_string (width) + " pixels wide");
}

void
on_set_cell (GtkSheet *sheet, gint row, gint column, gpointer)
{
  const gchar *text = gtk_sheet_cell_get_text (sheet, row, column);
  report (sheet, cell_name (row, column) + " = " + (text ? text : "(empty)"));
}

gboolean
on_key (GtkWidget *widget, GdkEventKey *key, gpointer)
{
  GtkSheet *sheet = GTK_SHEET (widget);
  if ((key->state & GDK_CONTROL_MASK) && (key->keyval == GDK_c || key->keyval == GDK_C)) {
    gtk_sheet_unclip_range (sheet);
    gtk_sheet_clip_range (sheet, nullptr);
    return TRUE;
  }
  if (key->keyval == GDK_Escape && (sheet->flags & GTK_SHEET_FLAG_IN_CLIP)) {
    gtk_sheet_unclip_range (sheet);
    report (sheet, "Unclipped");
    return TRUE;
  }
  return FALSE;
}

// The button in a cell puts the flow column's mean into the cell below it.
void
on_recompute (GtkButton *, GtkSheet *sheet)
{
  double sum = 0;
  int n = 0;
  for (int r = 0; r < rows; ++r)
    if (const gchar *text = gtk_sheet_cell_get_text (sheet, r, 4)) {
      sum += g_ascii_strtod (text, nullptr);
      ++n;
    }
  char text[32];
  g_ascii_formatd (text, sizeof text, "%.3f", n ? sum / n : 0.0);
  gtk_sheet_set_cell (sheet, 1, action_column, GTK_JUSTIFY_RIGHT, text);
  report (sheet, std::string ("Mean flow ") + text + " over " + std::to_string (n) + " samples");
}

void
on_combo_changed (GtkEditable *editable, GtkSheet *sheet)
{
  const gchar *text = gtk_entry_get_text (GTK_ENTRY (editable));
  if (text && *text)
    report (sheet, std::string ("Run status: ") + text);
}

GtkWidget *
build ()
{
  const char *titles[] = {"Sample", "Time (s)", "Temperature", "Pressure", "Flow",
                          "Note",   "",         "",            "Action",   "Run status"};
  constexpr int columns = G_N_ELEMENTS (titles);
  GtkWidget *sheet = gtk_sheet_new (rows, columns, "Measurements");
  GtkSheet *s = GTK_SHEET (sheet);
  gtk_sheet_freeze (s);
  for (int c = 0; c < 6; ++c)
    gtk_sheet_column_button_add_label (s, c, titles[c]);
  gtk_sheet_column_button_add_label (s, 6, "Operator\n(signed)");
  for (int c = action_column; c < columns; ++c)
    gtk_sheet_column_button_add_label (s, c, titles[c]);
  gtk_sheet_set_column_width (s, action_column, 110);
  gtk_sheet_set_column_width (s, status_column, 150);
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

  // A button and a combo in cells: they scroll with their cells.
  GtkWidget *button = gtk_button_new_with_label ("Mean flow");
  g_signal_connect (button, "clicked", G_CALLBACK (on_recompute), s);
  gtk_widget_show (button);
  gtk_sheet_set_row_height (s, 0, 30);
  gtk_sheet_attach (s, button, 0, action_column, 0.5f, 0.5f);
  GtkWidget *combo = gtk_combo_new ();
  GList *items = nullptr;
  for (const char *item : {"pending", "running", "done", "failed"})
    items = g_list_append (items, const_cast<char *> (item));
  gtk_combo_set_popdown_strings (GTK_COMBO (combo), items);
  g_list_free (items);
  gtk_widget_set_size_request (combo, 146, -1);
  g_signal_connect (GTK_COMBO (combo)->entry, "changed", G_CALLBACK (on_combo_changed), s);
  gtk_widget_show_all (combo);
  gtk_sheet_attach (s, combo, 0, status_column, 0.5f, 0.5f);

  // The marching marker around a clipped block.
  GtkSheetRange clipped = {1, 1, 3, 2};
  gtk_sheet_clip_range (s, &clipped);

  GtkWidget *status = gtk_label_new ("Drag over cells to select; drag a title border to resize.");
  gtk_misc_set_alignment (GTK_MISC (status), 0, 0.5);
  g_object_set_data (G_OBJECT (sheet), "demo-status", status);
  g_signal_connect (sheet, "select_range", G_CALLBACK (on_select_range), nullptr);
  g_signal_connect (sheet, "move_range", G_CALLBACK (on_move_range), nullptr);
  g_signal_connect (sheet, "resize_range", G_CALLBACK (on_resize_range), nullptr);
  g_signal_connect (sheet, "clip_range", G_CALLBACK (on_clip_range), nullptr);
  g_signal_connect (sheet, "new_column_width", G_CALLBACK (on_column_width), nullptr);
  g_signal_connect (sheet, "set_cell", G_CALLBACK (on_set_cell), nullptr);
  g_signal_connect (sheet, "key_press_event", G_CALLBACK (on_key), nullptr);

  GtkWidget *scroller = gtk_scrolled_window_new (nullptr, nullptr);
  gtk_scrolled_window_set_policy (GTK_SCROLLED_WINDOW (scroller), GTK_POLICY_AUTOMATIC,
                                  GTK_POLICY_AUTOMATIC);
  gtk_container_add (GTK_CONTAINER (scroller), sheet);
  gtk_widget_set_size_request (scroller, 560, 360);

  GtkWidget *box = gtk_vbox_new (FALSE, 4);
  gtk_box_pack_start (GTK_BOX (box), scroller, TRUE, TRUE, 0);
  gtk_box_pack_start (GTK_BOX (box), status, FALSE, FALSE, 0);
  return box;
}

const DemoRegistrar registrar ({"sheet", "Sheet", 10, build, nullptr});

} // namespace
