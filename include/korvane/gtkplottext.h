/* GtkPlotText: a marked-up text record, its measurement and anchor placement. */
#ifndef KORVANE_GTK_PLOT_TEXT_H
#define KORVANE_GTK_PLOT_TEXT_H

#include <gtk/gtk.h>

G_BEGIN_DECLS

typedef struct _GtkPlotText GtkPlotText;

struct _GtkPlotText {
  gdouble x;          /* anchor, fraction of the owner's allocated width */
  gdouble y;          /* anchor, fraction of the owner's allocated height */
  gint angle;         /* 0, 90, 180 or 270, counter-clockwise */
  GdkColor fg;
  GdkColor bg;
  gboolean transparent;
  gint reserved1;
  gint reserved2;
  gint reserved3;
  gchar *font;        /* owned PostScript font name */
  gint height;        /* points at magnification 1 */
  gchar *text;        /* owned marked-up text, or NULL */
  GtkJustification justification;
};

void gtk_plot_text_set_attributes (GtkPlotText *text, const gchar *font, gint height,
                                   gint angle, const GdkColor *fg, const GdkColor *bg,
                                   gboolean transparent, GtkJustification justification,
                                   const gchar *string);
void gtk_plot_text_get_size (const gchar *text, gint angle, const gchar *font, gint height,
                             gint *width, gint *height_out, gint *ascent, gint *descent);
void gtk_plot_text_get_area (const gchar *text, gint angle, GtkJustification justification,
                             const gchar *font, gint height, gint *x, gint *y, gint *width,
                             gint *height_out);

G_END_DECLS

#endif
