/* GtkItemEntry: a frameless one-line entry for editing in place, with justified text
 * that can grow its own width up to a limit the owner sets. */
#ifndef KORVANE_GTK_ITEM_ENTRY_H
#define KORVANE_GTK_ITEM_ENTRY_H

#include <gtk/gtk.h>

G_BEGIN_DECLS

#define GTK_TYPE_ITEM_ENTRY (gtk_item_entry_get_type ())
#define GTK_ITEM_ENTRY(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_ITEM_ENTRY, GtkItemEntry))
#define GTK_ITEM_ENTRY_CLASS(klass)                                                        \
  (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_ITEM_ENTRY, GtkItemEntryClass))
#define GTK_IS_ITEM_ENTRY(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_ITEM_ENTRY))
#define GTK_IS_ITEM_ENTRY_CLASS(klass) (GTK_CHECK_CLASS_TYPE ((klass), GTK_TYPE_ITEM_ENTRY))

typedef struct _GtkItemEntry GtkItemEntry;
typedef struct _GtkItemEntryClass GtkItemEntryClass;

struct _GtkItemEntry {
  GtkEntry parent;

  /* Largest allocation width in pixels the entry may grow to; 0: no limit. */
  gint max_width;
  /* Unselected text; created on realisation, recoloured by the owner. */
  GdkGC *text_gc;
  /* Fills the text area before the text is drawn; created on realisation. */
  GdkGC *background_gc;
  /* GTK_JUSTIFY_FILL is shown as GTK_JUSTIFY_LEFT. */
  GtkJustification justification;
};

struct _GtkItemEntryClass {
  GtkEntryClass parent_class;
};

GtkType gtk_item_entry_get_type (void);
GtkWidget *gtk_item_entry_new (void);
GtkWidget *gtk_item_entry_new_with_max_length (guint16 max);
void gtk_item_entry_construct_with_max_length (GtkItemEntry *item_entry, guint16 max);
void gtk_item_entry_set_text (GtkItemEntry *item_entry, const gchar *text,
                              GtkJustification justification);
void gtk_item_entry_set_justification (GtkItemEntry *item_entry,
                                       GtkJustification justification);

G_END_DECLS

#endif
