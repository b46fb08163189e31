// The spreadsheet: a few hundred rows of sample measurements, to select, resize and edit.
// A block is clipped (Control+C clips the selection, Escape unclips), a button and a
// combo live in cells, and a line below reports what the sheet says.
#include "demopage.h"

#include <gdk/gdkkeysyms.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int rows = 400;
constexpr int status_row = 2; // the row whose "Note" cell holds the combo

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

// The button in a cell recomputes the flow column's mean into the cell beside it.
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
  gtk_sheet_set_cell (sheet, 0, 7, GTK_JUSTIFY_RIGHT, text);
  report (sheet, std::string ("Mean flow ") + text + " over " + std::to_string (n) + " samples");
}

void
on_combo_changed (GtkEditable *editable, GtkSheet *sheet)
{
  const gchar *text = gtk_entry_get_text (GTK_ENTRY (editable));
  if (text && *text)
    report (sheet, std::string ("Run status: ") + text);
}

// Selections made before mapping give way to the active cell when the sheet is
// mapped: show one once the sheet is on screen.
void
on_mapped (GtkWidget *widget, gpointer)
{
  GtkSheet *sheet = GTK_SHEET (widget);
  if (g_object_get_data (G_OBJECT (sheet), "demo-selected"))
    return;
  g_object_set_data (G_OBJECT (sheet), "demo-selected", GINT_TO_POINTER (1));
  GtkSheetRange selected = {8, 1, 12, 3};
  gtk_sheet_select_range (sheet, &selected);
}

GtkWidget *
build ()
{
  const char *titles[] = {"Sample", "Time (s)", "Temperature", "Pressure", "Flow", "Note",
                          "Action", "Mean flow"};
  constexpr int columns = G_N_ELEMENTS (titles);
  GtkWidget *sheet = gtk_sheet_new (rows, columns, "Measurements");
  GtkSheet *s = GTK_SHEET (sheet);
  gtk_sheet_freeze (s);
  for (int c = 0; c < columns; ++c)
    gtk_sheet_column_button_add_label (s, c, titles[c]);
  gtk_sheet_set_column_width (s, 5, 150);
  gtk_sheet_set_column_width (s, 6, 110);
  char text[64];
  for (int r = 0; r < rows; ++r) {
    double t = r * 0.25;
    snprintf (text, sizeof text, "S-%04d", r + 1);
    gtk_sheet_set_cell_text (s, r, 0, text);
    g_ascii_formatd (text, sizeof text, "%.2f", t);
    gtk_sheet_set_cell (s, r, 1, GTK_JUSTIFY_RIGHT, text);
    g_ascii_formatd (text, sizeof text, "%.1f", 293.15 + 12.0 * std::sin (t / 7.0));
    gtk_sheet_set_cell (s, r, 2, GTK_JUSTIFY_RIGHT, text);
    g_ascii_formatd (text, sizeof text, "%.3f", 1.013 + 0.05 * std::cos (t / 3.0));
    gtk_sheet_set_cell (s, r, 3, GTK_JUSTIFY_RIGHT, text);
    g_ascii_formatd (text, sizeof text, "%.2f", 4.0 + 0.5 * std::sin (t));
    gtk_sheet_set_cell (s, r, 4, GTK_JUSTIFY_RIGHT, text);
    if (r % 25 == 0 && r != status_row)
      gtk_sheet_set_cell_text (s, r, 5, r == 0 ? "start of run" : "calibration check");
  }
  gtk_sheet_set_cell_text (s, 1, 5, "run status:");
  gtk_sheet_thaw (s);

  // A button and a combo in cells: they scroll with their cells.
  GtkWidget *button = gtk_button_new_with_label ("Mean flow");
  g_signal_connect (button, "clicked", G_CALLBACK (on_recompute), s);
  gtk_widget_show (button);
  gtk_sheet_attach (s, button, 0, 6, 0.5f, 0.5f);
  gtk_sheet_set_row_height (s, status_row, 30);
  GtkWidget *combo = gtk_combo_new ();
  GList *items = nullptr;
  for (const char *item : {"pending", "running", "done", "failed"})
    items = g_list_append (items, const_cast<char *> (item));
  gtk_combo_set_popdown_strings (GTK_COMBO (combo), items);
  g_list_free (items);
  gtk_widget_set_size_request (combo, 146, -1);
  g_signal_connect (GTK_COMBO (combo)->entry, "changed", G_CALLBACK (on_combo_changed), s);
  gtk_widget_show_all (combo);
  gtk_sheet_attach (s, combo, status_row, 5, 0.5f, 0.5f);

  // The marching marker around a clipped block.
  GtkSheetRange clipped = {2, 2, 6, 3};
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
  g_signal_connect_after (sheet, "map", G_CALLBACK (on_mapped), nullptr);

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
