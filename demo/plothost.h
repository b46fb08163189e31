// A plot shown in the gallery paints into a pixmap that covers its parent's window.
#pragma once

#include <korvane/korvane.h>

namespace demo {

// Connect to "realize" and (after) "size-allocate": a new size gets a new pixmap.
inline void
plot_pixmap_follow (GtkWidget *widget, GtkAllocation *, gpointer)
{
  if (!widget->window)
    return;
  gint w = 0, h = 0;
  gdk_drawable_get_size (widget->window, &w, &h);
  GdkPixmap *old = GDK_PIXMAP (g_object_get_data (G_OBJECT (widget), "pixmap"));
  if (old) {
    gint ow = 0, oh = 0;
    gdk_drawable_get_size (old, &ow, &oh);
    if (ow == w && oh == h)
      return;
  }
  GdkPixmap *pixmap = gdk_pixmap_new (widget->window, w, h, -1);
  GdkGC *gc = gdk_gc_new (pixmap);
  gdk_gc_set_foreground (gc, &widget->style->bg[GTK_STATE_NORMAL]);
  gdk_draw_rectangle (pixmap, gc, TRUE, 0, 0, w, h);
  g_object_unref (gc);
  gtk_plot_set_drawable (GTK_PLOT (widget), pixmap);
  // The object data holds the only reference; replacing it releases the old pixmap.
  g_object_set_data_full (G_OBJECT (widget), "pixmap", pixmap, g_object_unref);
}

inline void
plot_redraw_on_change (GtkPlot *plot, gpointer)
{
  gtk_widget_queue_draw (GTK_WIDGET (plot));
}

inline void
host_plot (GtkWidget *plot)
{
  g_signal_connect_after (plot, "size-allocate", G_CALLBACK (plot_pixmap_follow), nullptr);
  g_signal_connect (plot, "realize", G_CALLBACK (plot_pixmap_follow), nullptr);
  g_signal_connect (plot, "changed", G_CALLBACK (plot_redraw_on_change), nullptr);
}

inline GdkColor
colour (guint16 r, guint16 g, guint16 b)
{
  GdkColor c = {0, r, g, b};
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &c, FALSE, TRUE);
  return c;
}

} // namespace demo
