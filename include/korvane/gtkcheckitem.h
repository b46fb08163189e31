/* GtkCheckItem: a check button with its own indicator, a white sunken square that shows
 * a black check mark while the button is active. */
#ifndef KORVANE_GTK_CHECK_ITEM_H
#define KORVANE_GTK_CHECK_ITEM_H

#include <gtk/gtk.h>

G_BEGIN_DECLS

#define GTK_TYPE_CHECK_ITEM (gtk_check_item_get_type ())
#define GTK_CHECK_ITEM(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_CHECK_ITEM, GtkCheckItem))
#define GTK_CHECK_ITEM_CLASS(klass)                                                        \
  (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_CHECK_ITEM, GtkCheckItemClass))
#define GTK_IS_CHECK_ITEM(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_CHECK_ITEM))
#define GTK_IS_CHECK_ITEM_CLASS(klass) (GTK_CHECK_CLASS_TYPE ((klass), GTK_TYPE_CHECK_ITEM))

typedef struct _GtkCheckItem GtkCheckItem;
typedef struct _GtkCheckItemClass GtkCheckItemClass;

struct _GtkCheckItem {
  GtkToggleButton toggle_button;
};

struct _GtkCheckItemClass {
  GtkToggleButtonClass parent_class;

  guint16 indicator_size;    /* 14 pixels */
  guint16 indicator_spacing; /* 2 pixels */
  void (*draw_indicator) (GtkCheckItem *check_item, GdkRectangle *area);
};

GtkType gtk_check_item_get_type (void);
GtkWidget *gtk_check_item_new (void);
GtkWidget *gtk_check_item_new_with_label (const gchar *label);
/* Adds a left-aligned, vertically centred label as the child of a check item that has none. */
void gtk_check_item_construct_with_label (GtkCheckItem *check_item, const gchar *label);

G_END_DECLS

#endif
