/* A small application that uses Korvane the way a user's program does. */
#include <korvane/korvane.h>

#include <stdio.h>
#include <string.h>

int
main (int argc, char **argv)
{
  /* korvane_check_version returns NULL when the request is met and a message otherwise, so a
     non-null result is a failure in the first check and required in the second. */
  const gchar *mismatch;

  /* Status 2 sets a missing display apart from a failed check, which returns 1. */
  if (!gtk_init_check (&argc, &argv)) {
    fprintf (stderr, "no display\n");
    return 2;
  }
  mismatch = korvane_check_version (0, 99, 14);
  if (mismatch != NULL) {
    fprintf (stderr, "unexpected: %s\n", mismatch);
    return 1;
  }
  mismatch = korvane_check_version (0, 99, 15);
  if (mismatch == NULL || strcmp (mismatch, "Korvane version too old (micro mismatch)") != 0)
    return 1;
  {
    GtkWidget *plot = gtk_plot_new (NULL);
    gdouble px = 0, py = 0;
    /* Owning the floating reference keeps the plot valid past gtk_widget_destroy, until the
       g_object_unref below. */
    g_object_ref_sink (plot);
    /* The y range starts at 1 because a log10 axis cannot hold zero. The pixel is not compared;
       the calls only have to run. */
    gtk_plot_set_range (GTK_PLOT (plot), 0, 10, 1, 1000);
    gtk_plot_set_yscale (GTK_PLOT (plot), GTK_PLOT_SCALE_LOG10);
    gtk_plot_get_pixel (GTK_PLOT (plot), 5, 10, &px, &py);
    gtk_widget_destroy (plot);
    g_object_unref (plot);
  }
  {
    GtkWidget *entry = gtk_item_entry_new_with_max_length (4);
    g_object_ref_sink (entry);
    /* The maximum length of 4 cuts the six characters to "1234", and the same call must also store
       the justification. */
    gtk_item_entry_set_text (GTK_ITEM_ENTRY (entry), "123456", GTK_JUSTIFY_RIGHT);
    if (strcmp (gtk_entry_get_text (GTK_ENTRY (entry)), "1234") != 0
        || GTK_ITEM_ENTRY (entry)->justification != GTK_JUSTIFY_RIGHT) {
      fprintf (stderr, "item entry: unexpected text or justification\n");
      return 1;
    }
    gtk_widget_destroy (entry);
    g_object_unref (entry);
  }
  printf ("korvane %u.%u.%u: %s\n", korvane_major_version, korvane_minor_version,
          korvane_micro_version, korvane_module_description);
  {
    GtkWidget *sheet = gtk_sheet_new (3, 2, "from C");
    gtk_sheet_set_cell_text (GTK_SHEET (sheet), 2, 1, "c");
    if (strcmp (gtk_sheet_cell_get_text (GTK_SHEET (sheet), 2, 1), "c") != 0 ||
        gtk_sheet_get_rows_count (GTK_SHEET (sheet)) != 3)
      return 1;
    GtkSheetRange block = {0, 0, 1, 1};
    gtk_sheet_select_range (GTK_SHEET (sheet), &block);
    gtk_sheet_attach (GTK_SHEET (sheet), gtk_label_new ("in a cell"), 1, 1, 0.5f, 0.5f);
    /* Attaching a child to cell (1, 1), inside the selected block, must leave the range selection
       in place. */
    if (gtk_sheet_get_state (GTK_SHEET (sheet)) != GTK_SHEET_STATE_RANGE ||
        gtk_sheet_get_child_at (GTK_SHEET (sheet), 1, 1) == NULL)
      return 1;
    gtk_widget_destroy (sheet);
  }
  return 0;
}
