/* GtkBorderCombo: picks one of twelve cell-border styles from a 3 x 4 grid of pictures.
 * "changed" carries the index row * ncols + column. */
#ifndef KORVANE_GTK_BORDER_COMBO_H
#define KORVANE_GTK_BORDER_COMBO_H

#include <korvane/gtkcombobox.h>

G_BEGIN_DECLS

#define GTK_TYPE_BORDER_COMBO (gtk_border_combo_get_type ())
#define GTK_BORDER_COMBO(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_BORDER_COMBO, GtkBorderCombo))
#define GTK_BORDER_COMBO_CLASS(klass)                                                      \
  (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_BORDER_COMBO, GtkBorderComboClass))
#define GTK_IS_BORDER_COMBO(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_BORDER_COMBO))
#define GTK_IS_BORDER_COMBO_CLASS(klass) (GTK_CHECK_CLASS_TYPE ((klass), GTK_TYPE_BORDER_COMBO))

typedef struct _GtkBorderCombo GtkBorderCombo;
typedef struct _GtkBorderComboClass GtkBorderComboClass;

struct _GtkBorderCombo {
  GtkCombobox combobox;

  gint nrows; /* 3 */
  gint ncols; /* 4 */
  /* The selected cell; -1, -1 when none. */
  gint row;
  gint column;
  /* Toggle buttons [row][column]; built when the combo is first realized. */
  GtkWidget ***grid;
  GtkWidget *table;
};

struct _GtkBorderComboClass {
  GtkComboboxClass parent_class;

  void (*changed) (GtkBorderCombo *combo, gint selection);
};

GtkType gtk_border_combo_get_type (void);
GtkWidget *gtk_border_combo_new (void);

G_END_DECLS

#endif
