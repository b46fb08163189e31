/* GtkPlotFlux: a dataset whose points are arrows of the vectors (dx, dy), or (dx, dy, dz)
 * in a 3-D plot, centred on their points. */
#ifndef KORVANE_GTK_PLOT_FLUX_H
#define KORVANE_GTK_PLOT_FLUX_H

#include <gtk/gtk.h>

#include <korvane/gtkplotdata.h>

G_BEGIN_DECLS

#define GTK_TYPE_PLOT_FLUX (gtk_plot_flux_get_type ())
#define GTK_PLOT_FLUX(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_PLOT_FLUX, GtkPlotFlux))
#define GTK_PLOT_FLUX_CLASS(klass) (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_PLOT_FLUX, GtkPlotFluxClass))
#define GTK_IS_PLOT_FLUX(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_PLOT_FLUX))

typedef struct _GtkPlotFlux GtkPlotFlux;
typedef struct _GtkPlotFluxClass GtkPlotFluxClass;

struct _GtkPlotFlux {
  GtkPlotData data;

  gint arrow_length; /* pixels at magnification 1 */
  gint arrow_width;  /* pixels at magnification 1, across the head's base */
  /* GTK_PLOT_SYMBOL_EMPTY: the head's two sides; FILLED: filled in the symbol colour;
   * OPAQUE: filled with the plot background, then outlined; any other value: no head. */
  GtkPlotSymbolStyle arrow_style;
};

struct _GtkPlotFluxClass {
  GtkPlotDataClass parent_class;
};

GtkType gtk_plot_flux_get_type (void);
GtkWidget *gtk_plot_flux_new (void);
void gtk_plot_flux_set_arrow (GtkPlotFlux *flux, gint arrow_length, gint arrow_width,
                              gint arrow_style);
void gtk_plot_flux_get_arrow (GtkPlotFlux *flux, gint *arrow_length, gint *arrow_width,
                              gint *arrow_style);

G_END_DECLS

#endif
