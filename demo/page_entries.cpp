// Item entries: the three justifications, entries that grow up to a limit, and the
// read-only and masked variants, coloured the way a sheet colours its cell editor.
#include "demopage.h"

namespace {

// A text and background pair, passed by address to recolour as signal data. Objects of this type
// must therefore outlive the entries, which the file-level constants do.
struct Colours {
  GdkColor text;
  GdkColor background;
};

// The leading 0 in each colour is the pixel field. It can stay unset because recolour uses GDK
// calls that work from the red, green and blue values.
const Colours kPlain = {{0, 0x0000, 0x0000, 0x0000}, {0, 0xFFFF, 0xFFFF, 0xFFFF}};
const Colours kCell = {{0, 0x1000, 0x2000, 0x8000}, {0, 0xFFFF, 0xF8F8, 0xD0D0}};

// Handler for "realize". The entry's graphics contexts belong to its realised state, so they
// cannot be coloured when the widget is created; data is the Colours pair given to item_entry.
void
recolour (GtkWidget *widget, gpointer data)
{
  const Colours *c = static_cast<const Colours *> (data);
  GtkItemEntry *ie = GTK_ITEM_ENTRY (widget);
  gdk_gc_set_rgb_fg_color (ie->text_gc, &c->text);
  gdk_gc_set_rgb_fg_color (ie->background_gc, &c->background);
}

GtkWidget *
item_entry (const char *text, GtkJustification justification, int max_width,
            const Colours *colours)
{
  GtkWidget *widget = gtk_item_entry_new ();
  GtkItemEntry *ie = GTK_ITEM_ENTRY (widget);
  ie->max_width = max_width;
  // Connected after the default handler, which has to create the contexts before recolour can
  // change them. The cast only drops const to fit the signal's pointer type; recolour reads the
  // pair and does not write it.
  g_signal_connect_after (widget, "realize", G_CALLBACK (recolour), (gpointer) colours);
  gtk_item_entry_set_text (ie, text, justification);
  return widget;
}

// One row: a caption on the left, the entry in a fixed area so that it may widen.
void
add_row (GtkWidget *table, int row, const char *caption, GtkWidget *entry, int x = 0)
{
  GtkWidget *label = gtk_label_new (caption);
  gtk_misc_set_alignment (GTK_MISC (label), 0, 0.5);
  gtk_table_attach (GTK_TABLE (table), label, 0, 1, row, row + 1, GTK_FILL, GTK_FILL, 8, 4);
  GtkWidget *fixed = gtk_fixed_new ();
  // The width is fixed at 620 so that the column keeps its size while an entry widens inside it;
  // -1 leaves the height to the entry.
  gtk_widget_set_size_request (fixed, 620, -1);
  gtk_fixed_put (GTK_FIXED (fixed), entry, x, 0);
  gtk_table_attach (GTK_TABLE (table), fixed, 1, 2, row, row + 1, GTK_FILL, GTK_FILL, 8, 4);
}

GtkWidget *
build ()
{
  GtkWidget *box = gtk_vbox_new (FALSE, 8);
  gtk_container_set_border_width (GTK_CONTAINER (box), 16);
  GtkWidget *title = gtk_label_new ("GtkItemEntry: justified in-place editing that widens up to "
                                    "max_width, then scrolls");
  gtk_misc_set_alignment (GTK_MISC (title), 0, 0.5);
  gtk_box_pack_start (GTK_BOX (box), title, FALSE, FALSE, 0);

  // Nine rows match the nine add_row calls below, which count row from 0 to 8. Change both
  // together when adding an example.
  GtkWidget *table = gtk_table_new (9, 2, FALSE);
  gtk_box_pack_start (GTK_BOX (box), table, FALSE, FALSE, 0);
  int row = 0;
  add_row (table, row++, "left", item_entry ("Left-justified text", GTK_JUSTIFY_LEFT, 0, &kPlain));
  add_row (table, row++, "right", item_entry ("3.14159", GTK_JUSTIFY_RIGHT, 0, &kPlain));
  add_row (table, row++, "centre", item_entry ("centred", GTK_JUSTIFY_CENTER, 0, &kPlain));
  add_row (table, row++, "left, max_width 420",
           item_entry ("This text is longer than the entry, so it grows to fit it",
                       GTK_JUSTIFY_LEFT, 420, &kCell));
  // The entry starts at x = 440 instead of 0 because it widens towards the left and needs free
  // space on that side.
  add_row (table, row++, "right, max_width 380",
           item_entry ("Right-justified entries grow to the left", GTK_JUSTIFY_RIGHT, 380, &kCell),
           440);
  // Growth on both sides needs room on both, hence a start at 220 within the 620 wide area.
  add_row (table, row++, "centre, max_width 360",
           item_entry ("Centred entries grow on both sides", GTK_JUSTIFY_CENTER, 360, &kCell), 220);
  add_row (table, row++, "left, max_width 250 (clamped, scrolls)",
           item_entry ("Past max_width the entry stops growing and scrolls to keep the cursor in "
                       "view",
                       GTK_JUSTIFY_LEFT, 250, &kCell));
  GtkWidget *readonly = item_entry ("read-only: Return, Tab and the arrows still work",
                                    GTK_JUSTIFY_LEFT, 400, &kPlain);
  // This blocks editing by the user only; the text was already set by item_entry.
  gtk_editable_set_editable (GTK_EDITABLE (readonly), FALSE);
  add_row (table, row++, "read-only", readonly);
  GtkWidget *masked = item_entry ("secret", GTK_JUSTIFY_LEFT, 0, &kPlain);
  // Invisible mode changes how the characters are drawn, while the entry still holds the real
  // text.
  gtk_entry_set_visibility (GTK_ENTRY (masked), FALSE);
  add_row (table, row++, "masked", masked);

  // Created directly and not through item_entry, so no recolour handler is attached and the widget
  // shows the colours it sets up for itself.
  GtkWidget *defaults = gtk_item_entry_new ();
  gtk_item_entry_set_text (GTK_ITEM_ENTRY (defaults), "as realised, before an owner recolours it",
                           GTK_JUSTIFY_LEFT);
  GtkWidget *hbox = gtk_hbox_new (FALSE, 8);
  GtkWidget *label = gtk_label_new ("default colours");
  gtk_box_pack_start (GTK_BOX (hbox), label, FALSE, FALSE, 8);
  gtk_box_pack_start (GTK_BOX (hbox), defaults, FALSE, FALSE, 0);
  gtk_box_pack_start (GTK_BOX (box), hbox, FALSE, FALSE, 0);
  return box;
}

// Order 70 places the tab after the pages at 40. With a null exporter, screenshot mode writes only
// the PNG for this page.
const DemoRegistrar registrar ({"entries", "Entries", 70, build, nullptr});

} // namespace
