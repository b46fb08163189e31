/* GtkCombobox: the base of the picker widgets. A main button, an arrow toggle beside it,
 * and a borderless pop-up window holding a panel that the kinds fill.
 * (GTK 2 has its own GtkComboBox; this one is GtkCombobox.) */
#ifndef KORVANE_GTK_COMBOBOX_H
#define KORVANE_GTK_COMBOBOX_H

#include <gtk/gtk.h>

G_BEGIN_DECLS

#define GTK_TYPE_COMBOBOX (gtk_combobox_get_type ())
#define GTK_COMBOBOX(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_COMBOBOX, GtkCombobox))
#define GTK_COMBOBOX_CLASS(klass)                                                          \
  (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_COMBOBOX, GtkComboboxClass))
#define GTK_IS_COMBOBOX(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_COMBOBOX))
#define GTK_IS_COMBOBOX_CLASS(klass) (GTK_CHECK_CLASS_TYPE ((klass), GTK_TYPE_COMBOBOX))

typedef struct _GtkCombobox GtkCombobox;
typedef struct _GtkComboboxClass GtkComboboxClass;

struct _GtkCombobox {
  GtkHBox hbox;

  /* Shows the current choice; packed to expand and fill. */
  GtkWidget *main_button;
  /* Toggle button with a down arrow; active while the pop-up is shown. */
  GtkWidget *arrow;
  /* The pop-up window; the combo holds a reference to it. */
  GtkWidget *popwin;
  /* Frame (shadow out) inside the pop-up; kinds add their panel to it. */
  GtkWidget *frame;
};

struct _GtkComboboxClass {
  GtkHBoxClass parent_class;
};

GtkType gtk_combobox_get_type (void);
GtkWidget *gtk_combobox_new (void);
/* Closes the pop-up: the arrow is released, the grabs are dropped, the window hidden. */
void gtk_combobox_hide_popdown_window (GtkCombobox *combobox);

G_END_DECLS

#endif
