/* GtkPlotPolar: the polar variant of GtkPlot. Data x is a radius, data y an angle in
 * degrees counter-clockwise from the direction of increasing screen x, plus the rotation. */
#ifndef KORVANE_GTK_PLOT_POLAR_H
#define KORVANE_GTK_PLOT_POLAR_H

#include <gtk/gtk.h>

#include <korvane/gtkplot.h>

G_BEGIN_DECLS

#define GTK_TYPE_PLOT_POLAR (gtk_plot_polar_get_type ())
#define GTK_PLOT_POLAR(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_PLOT_POLAR, GtkPlotPolar))
#define GTK_PLOT_POLAR_CLASS(klass) (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_PLOT_POLAR, GtkPlotPolarClass))
#define GTK_IS_PLOT_POLAR(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_PLOT_POLAR))

typedef struct _GtkPlotPolar GtkPlotPolar;
typedef struct _GtkPlotPolarClass GtkPlotPolarClass;

struct _GtkPlotPolar {
  GtkPlot plot;

  GtkPlotAxis *r_axis;     /* the plot's left axis, not owned */
  GtkPlotAxis *angle_axis; /* the plot's bottom axis, not owned */
  gdouble rotation;        /* degrees */
};

struct _GtkPlotPolarClass {
  GtkPlotClass parent_class;
};

GtkType gtk_plot_polar_get_type (void);
GtkWidget *gtk_plot_polar_new (GdkDrawable *drawable);
GtkWidget *gtk_plot_polar_new_with_size (GdkDrawable *drawable, gdouble width, gdouble height);
void gtk_plot_polar_construct (GtkPlotPolar *polar, GdkDrawable *drawable);
void gtk_plot_polar_construct_with_size (GtkPlotPolar *polar, GdkDrawable *drawable,
                                         gdouble width, gdouble height);
void gtk_plot_polar_rotate (GtkPlotPolar *polar, gdouble angle);

G_END_DECLS

#endif
