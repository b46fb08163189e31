/* GtkPlotGdk: the paint context that draws into a GDK drawable. */
#ifndef KORVANE_GTK_PLOT_GDK_H
#define KORVANE_GTK_PLOT_GDK_H

#include <gtk/gtk.h>

#include <korvane/gtkplotpc.h>

G_BEGIN_DECLS

#define GTK_TYPE_PLOT_GDK (gtk_plot_gdk_get_type ())
#define GTK_PLOT_GDK(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_PLOT_GDK, GtkPlotGdk))
#define GTK_PLOT_GDK_CLASS(klass) (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_PLOT_GDK, GtkPlotGdkClass))
#define GTK_IS_PLOT_GDK(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_PLOT_GDK))

typedef struct _GtkPlotGdk GtkPlotGdk;
typedef struct _GtkPlotGdkClass GtkPlotGdkClass;

struct _GtkPlotGdk {
  GtkPlotPC pc;

  GdkGC *gc;             /* exists while save_depth >= 1 and a drawable is set */
  GdkDrawable *drawable; /* where drawing goes; not referenced, the owner keeps it alive */
  GdkWindow *window;     /* depth and visual for text pixmaps; set by the owner, not referenced */
  gint save_depth;
};

struct _GtkPlotGdkClass {
  GtkPlotPCClass parent_class;
};

GtkType gtk_plot_gdk_get_type (void);
GtkObject *gtk_plot_gdk_new (GdkDrawable *drawable);
void gtk_plot_gdk_construct (GtkPlotGdk *gdk, GdkDrawable *drawable);
void gtk_plot_gdk_set_drawable (GtkPlotGdk *gdk, GdkDrawable *drawable);

G_END_DECLS

#endif
