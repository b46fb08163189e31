/* The PostScript font table: 35 standard fonts mapped to X core fonts, plus added fonts. */
#ifndef KORVANE_GTK_PS_FONT_H
#define KORVANE_GTK_PS_FONT_H

#include <gtk/gtk.h>

G_BEGIN_DECLS

typedef struct _GtkPSFont GtkPSFont;

struct _GtkPSFont {
  gchar *fontname;  /* the name texts ask for */
  gchar *psname;    /* the name written into PostScript */
  gchar *family;
  gchar *xfont[2];  /* X font name prefixes, tried in order; the second may be NULL */
  gboolean italic;
  gboolean bold;
};

/* X font name prefixes tried when neither of a font's own can be loaded. */
extern const gchar *last_resort_fonts[2];

/* Reference-counted table life: every widget that shows text holds one reference.
 * gtk_psfont_init returns 1 when it built the family list, 0 when already initialised. */
gint gtk_psfont_init (void);
void gtk_psfont_unref (void);

/* Records are owned by the table. Unknown names give the "Courier" record. */
GtkPSFont *gtk_psfont_get_font (const gchar *name);
const gchar *gtk_psfont_get_psfontname (const gchar *name);
GtkPSFont *gtk_psfont_find_by_family (const gchar *family, gboolean italic, gboolean bold);

/* An 8-bit X core font for the font at `height` pixels, or NULL when none can be loaded.
 * Returns a new reference: release it with gdk_font_unref. */
GdkFont *gtk_psfont_get_gdkfont (const gchar *name, gint height);

/* Copies every string. xfont holds two prefixes; the second may be NULL. */
void gtk_psfont_add_font (const gchar *fontname, const gchar *psname, const gchar *family,
                          const gchar *const *xfont, gboolean italic, gboolean bold);

/* The table's own list of family names (const gchar *, do not free) and its length. */
void gtk_psfont_get_families (GList **families, gint *num_families);

G_END_DECLS

#endif
