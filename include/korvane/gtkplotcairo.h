/* GtkPlotCairo: the paint context that draws through a cairo context, with anti-aliased
 * lines and outline fonts (the PostScript fonts' URW base-35 equivalents). */
#ifndef KORVANE_GTK_PLOT_CAIRO_H
#define KORVANE_GTK_PLOT_CAIRO_H

#include <cairo.h>
#include <gtk/gtk.h>

#include <korvane/gtkplotpc.h>

G_BEGIN_DECLS

#define GTK_TYPE_PLOT_CAIRO (gtk_plot_cairo_get_type ())
#define GTK_PLOT_CAIRO(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_PLOT_CAIRO, GtkPlotCairo))
#define GTK_PLOT_CAIRO_CLASS(klass) (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_PLOT_CAIRO, GtkPlotCairoClass))
#define GTK_IS_PLOT_CAIRO(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_PLOT_CAIRO))

typedef struct _GtkPlotCairo GtkPlotCairo;
typedef struct _GtkPlotCairoClass GtkPlotCairoClass;

struct _GtkPlotCairo {
  GtkPlotPC pc;

  cairo_t *cairo; /* the painter's own reference; NULL: every operation does nothing */
};

struct _GtkPlotCairoClass {
  GtkPlotPCClass parent_class;
};

GtkType gtk_plot_cairo_get_type (void);
/* cairo may be NULL: the painter draws nothing until it is given a target. */
GtkObject *gtk_plot_cairo_new (cairo_t *cairo);
void gtk_plot_cairo_construct (GtkPlotCairo *pc, cairo_t *cairo);
/* Takes a reference to the new context and drops the old one. */
void gtk_plot_cairo_set_cairo (GtkPlotCairo *pc, cairo_t *cairo);
cairo_t *gtk_plot_cairo_get_cairo (GtkPlotCairo *pc);

G_END_DECLS

#endif
