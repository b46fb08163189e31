/* GtkFontCombo: a toolbar for picking a PostScript font family, a size in points and
 * bold or italic, from the font table. "changed" follows every change of a control. */
#ifndef KORVANE_GTK_FONT_COMBO_H
#define KORVANE_GTK_FONT_COMBO_H

#include <gtk/gtk.h>

#include <korvane/gtkpsfont.h>

G_BEGIN_DECLS

#define GTK_TYPE_FONT_COMBO (gtk_font_combo_get_type ())
#define GTK_FONT_COMBO(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_FONT_COMBO, GtkFontCombo))
#define GTK_FONT_COMBO_CLASS(klass)                                                        \
  (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_FONT_COMBO, GtkFontComboClass))
#define GTK_IS_FONT_COMBO(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_FONT_COMBO))
#define GTK_IS_FONT_COMBO_CLASS(klass) (GTK_CHECK_CLASS_TYPE ((klass), GTK_TYPE_FONT_COMBO))

typedef struct _GtkFontCombo GtkFontCombo;
typedef struct _GtkFontComboClass GtkFontComboClass;

struct _GtkFontCombo {
  GtkToolbar toolbar;

  /* GtkCombo of the table's families; its entry is not editable. */
  GtkWidget *name_combo;
  /* GtkCombo of point sizes, 56 pixels wide; its entry is not editable. */
  GtkWidget *size_combo;
  GtkWidget *bold_button;
  GtkWidget *italic_button;
  /* The chosen font (a record of the font table). */
  GtkPSFont *psfont;
  /* Screen font of psfont at height; the combo holds a reference. NULL when no X font
   * could be loaded. */
  GdkFont *font;
  /* Chosen size in points. */
  gint height;
  gboolean italic;
  gboolean bold;
};

struct _GtkFontComboClass {
  GtkToolbarClass parent_class;

  void (*changed) (GtkFontCombo *font_combo);
};

GtkType gtk_font_combo_get_type (void);
GtkWidget *gtk_font_combo_new (void);
/* Selects the family by name (nothing when it is not listed), then as _select_nth. */
void gtk_font_combo_select (GtkFontCombo *font_combo, const gchar *family, gboolean bold,
                            gboolean italic, gint height);
/* Selects the n-th family (nothing when n is outside the list), the first size not below
 * `height` (none: the size stays) and the two flags. */
void gtk_font_combo_select_nth (GtkFontCombo *font_combo, gint n, gboolean bold,
                                gboolean italic, gint height);

G_END_DECLS

#endif
