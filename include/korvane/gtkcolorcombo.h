/* GtkColorCombo: picks a colour from a grid of swatches (by default 5 x 8 named colours).
 * "changed" carries the index row * ncols + column and that cell's colour string. */
#ifndef KORVANE_GTK_COLOR_COMBO_H
#define KORVANE_GTK_COLOR_COMBO_H

#include <korvane/gtkcombobox.h>

G_BEGIN_DECLS

#define GTK_TYPE_COLOR_COMBO (gtk_color_combo_get_type ())
#define GTK_COLOR_COMBO(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_COLOR_COMBO, GtkColorCombo))
#define GTK_COLOR_COMBO_CLASS(klass)                                                       \
  (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_COLOR_COMBO, GtkColorComboClass))
#define GTK_IS_COLOR_COMBO(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_COLOR_COMBO))
#define GTK_IS_COLOR_COMBO_CLASS(klass) (GTK_CHECK_CLASS_TYPE ((klass), GTK_TYPE_COLOR_COMBO))

typedef struct _GtkColorCombo GtkColorCombo;
typedef struct _GtkColorComboClass GtkColorComboClass;

struct _GtkColorCombo {
  GtkCombobox combobox;

  gint nrows;
  gint ncols;
  /* The selected cell; -1, -1 when none. */
  gint row;
  gint column;
  /* Toggle buttons [row][column]; built when the combo is first realized. */
  GtkWidget ***grid;
  GtkWidget *table;
  /* nrows * ncols colours, row by row, each "#RRRRGGGGBBBB" (16-bit channels in
   * upper-case hexadecimal). Owned by the combo. */
  gchar **color_name;
};

struct _GtkColorComboClass {
  GtkComboboxClass parent_class;

  void (*changed) (GtkColorCombo *combo, gint selection, gchar *color_name);
};

GtkType gtk_color_combo_get_type (void);
GtkWidget *gtk_color_combo_new (void);
/* 5 rows, 8 columns of the default colours. */
void gtk_color_combo_construct (GtkColorCombo *combo);
/* nrows * ncols colour names (row by row; copied, not kept). Each dimension lies in
 * 1..1360. A name the colour database does not know is stored as black, with a warning. */
GtkWidget *gtk_color_combo_new_with_values (gint nrows, gint ncols, gchar **color_names);
void gtk_color_combo_construct_with_values (GtkColorCombo *combo, gint nrows, gint ncols,
                                            gchar **color_names);
/* The stored colour string of a cell inside the grid (owned by the combo). */
const gchar *gtk_color_combo_get_color_at (GtkColorCombo *combo, gint row, gint column);
/* The cell whose colour equals `color`, or else the nearest one (sum of the channel
 * differences below 114000); -1, -1 when none is near enough. Either out pointer may be NULL. */
void gtk_color_combo_find_color (GtkColorCombo *combo, const GdkColor *color, gint *row,
                                 gint *column);

G_END_DECLS

#endif
