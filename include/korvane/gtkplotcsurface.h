/* GtkPlotCSurface: a surface coloured by height bands (the dataset's gradient levels),
 * with contour lines at the band borders; in a 3-D plot the lines are also projected
 * onto the box's back xy plane. In a 2-D plot it is a filled contour map. */
#ifndef KORVANE_GTK_PLOT_CSURFACE_H
#define KORVANE_GTK_PLOT_CSURFACE_H

#include <gtk/gtk.h>

#include <korvane/gtkplotsurface.h>

G_BEGIN_DECLS

#define GTK_TYPE_PLOT_CSURFACE (gtk_plot_csurface_get_type ())
#define GTK_PLOT_CSURFACE(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_PLOT_CSURFACE, GtkPlotCSurface))
#define GTK_PLOT_CSURFACE_CLASS(klass) (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_PLOT_CSURFACE, GtkPlotCSurfaceClass))
#define GTK_IS_PLOT_CSURFACE(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_PLOT_CSURFACE))

typedef struct _GtkPlotCSurface GtkPlotCSurface;
typedef struct _GtkPlotCSurfaceClass GtkPlotCSurfaceClass;

struct _GtkPlotCSurface {
  GtkPlotSurface surface;

  gboolean lines_visible;      /* contour lines on the surface */
  gboolean projection_visible; /* in a 3-D plot, the lines again on the back xy plane */
};

struct _GtkPlotCSurfaceClass {
  GtkPlotSurfaceClass parent_class;
};

GtkType gtk_plot_csurface_get_type (void);
GtkWidget *gtk_plot_csurface_new (void);
GtkWidget *gtk_plot_csurface_new_function (GtkPlotFunc3D function);
void gtk_plot_csurface_construct_function (GtkPlotCSurface *surface, GtkPlotFunc3D function);
void gtk_plot_csurface_set_lines_visible (GtkPlotCSurface *surface, gboolean visible);
gboolean gtk_plot_csurface_get_lines_visible (GtkPlotCSurface *surface);
/* The coloured bands (on by default); without them only the contour lines are drawn. */
void gtk_plot_csurface_set_bands_visible (GtkPlotCSurface *surface, gboolean visible);
gboolean gtk_plot_csurface_get_bands_visible (GtkPlotCSurface *surface);

G_END_DECLS

#endif
