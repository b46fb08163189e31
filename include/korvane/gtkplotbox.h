/* GtkPlotBox: a dataset whose points are boxes of length z centred on (x, y), with
 * whiskers reaching dz beyond both ends when the dataset shows its z error bars. */
#ifndef KORVANE_GTK_PLOT_BOX_H
#define KORVANE_GTK_PLOT_BOX_H

#include <gtk/gtk.h>

#include <korvane/gtkplotdata.h>

G_BEGIN_DECLS

#define GTK_TYPE_PLOT_BOX (gtk_plot_box_get_type ())
#define GTK_PLOT_BOX(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_PLOT_BOX, GtkPlotBox))
#define GTK_PLOT_BOX_CLASS(klass) (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_PLOT_BOX, GtkPlotBoxClass))
#define GTK_IS_PLOT_BOX(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_PLOT_BOX))

typedef struct _GtkPlotBox GtkPlotBox;
typedef struct _GtkPlotBoxClass GtkPlotBoxClass;

struct _GtkPlotBox {
  GtkPlotData data;

  GtkOrientation orientation; /* the direction along which a box extends */
};

struct _GtkPlotBoxClass {
  GtkPlotDataClass parent_class;
};

GtkType gtk_plot_box_get_type (void);
GtkWidget *gtk_plot_box_new (GtkOrientation orientation);
void gtk_plot_box_construct (GtkPlotBox *box, GtkOrientation orientation);

G_END_DECLS

#endif
