/* GtkToggleCombo: a combo whose panel is a grid of toggle buttons, at most one selected.
 * Choosing one closes the panel and emits "changed" (row, column). */
#ifndef KORVANE_GTK_TOGGLE_COMBO_H
#define KORVANE_GTK_TOGGLE_COMBO_H

#include <korvane/gtkcombobox.h>

G_BEGIN_DECLS

#define GTK_TYPE_TOGGLE_COMBO (gtk_toggle_combo_get_type ())
#define GTK_TOGGLE_COMBO(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_TOGGLE_COMBO, GtkToggleCombo))
#define GTK_TOGGLE_COMBO_CLASS(klass)                                                      \
  (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_TOGGLE_COMBO, GtkToggleComboClass))
#define GTK_IS_TOGGLE_COMBO(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_TOGGLE_COMBO))
#define GTK_IS_TOGGLE_COMBO_CLASS(klass) (GTK_CHECK_CLASS_TYPE ((klass), GTK_TYPE_TOGGLE_COMBO))

typedef struct _GtkToggleCombo GtkToggleCombo;
typedef struct _GtkToggleComboClass GtkToggleComboClass;

struct _GtkToggleCombo {
  GtkCombobox combobox;

  gint nrows;
  gint ncols;
  /* The selected cell; -1, -1 when none. */
  gint row;
  gint column;
  /* Toggle buttons, indexed [row][column]. */
  GtkWidget ***grid;
  /* Homogeneous table holding the grid, inside the combo's frame. */
  GtkWidget *table;
};

struct _GtkToggleComboClass {
  GtkComboboxClass parent_class;

  void (*changed) (GtkToggleCombo *combo, gint row, gint column);
};

GtkType gtk_toggle_combo_get_type (void);
GtkWidget *gtk_toggle_combo_new (gint nrows, gint ncols);
/* Builds the grid once; each dimension lies in 1..1360 (a cell is 24 pixels wide, a
 * window at most 32767). */
void gtk_toggle_combo_construct (GtkToggleCombo *combo, gint nrows, gint ncols);
gint gtk_toggle_combo_get_nrows (GtkToggleCombo *combo);
gint gtk_toggle_combo_get_ncols (GtkToggleCombo *combo);
/* -1, -1 when nothing is selected; either pointer may be NULL. */
void gtk_toggle_combo_get_selection (GtkToggleCombo *combo, gint *row, gint *column);
/* A cell inside the grid, or a negative row or column for no selection; emits "changed". */
void gtk_toggle_combo_select (GtkToggleCombo *combo, gint row, gint column);

G_END_DECLS

#endif
