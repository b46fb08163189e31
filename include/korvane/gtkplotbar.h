/* GtkPlotBar: a dataset whose points are bars from the axis base to their values. */
#ifndef KORVANE_GTK_PLOT_BAR_H
#define KORVANE_GTK_PLOT_BAR_H

#include <gtk/gtk.h>

#include <korvane/gtkplotdata.h>

G_BEGIN_DECLS

#define GTK_TYPE_PLOT_BAR (gtk_plot_bar_get_type ())
#define GTK_PLOT_BAR(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_PLOT_BAR, GtkPlotBar))
#define GTK_PLOT_BAR_CLASS(klass) (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_PLOT_BAR, GtkPlotBarClass))
#define GTK_IS_PLOT_BAR(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_PLOT_BAR))

typedef struct _GtkPlotBar GtkPlotBar;
typedef struct _GtkPlotBarClass GtkPlotBarClass;

struct _GtkPlotBar {
  GtkPlotData data;

  /* Vertical bars stand on y = max (ymin, 0) at their x; horizontal bars lie at the
   * vertical position x and run from x = max (xmin, 0) to their y. */
  GtkOrientation orientation;
  gdouble width; /* data units: a bar covers its position +- width */
};

struct _GtkPlotBarClass {
  GtkPlotDataClass parent_class;
};

GtkType gtk_plot_bar_get_type (void);
GtkWidget *gtk_plot_bar_new (GtkOrientation orientation);
void gtk_plot_bar_construct (GtkPlotBar *bar, GtkOrientation orientation);
/* A negative width (or NaN) is ignored. */
void gtk_plot_bar_set_width (GtkPlotBar *bar, gdouble width);
gdouble gtk_plot_bar_get_width (GtkPlotBar *bar);

G_END_DECLS

#endif
