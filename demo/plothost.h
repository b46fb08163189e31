// A plot shown in the gallery paints into a pixmap that covers its parent's window.
#pragma once

#include <korvane/korvane.h>

#include <string>
#include <vector>

namespace demo {

// A pixmap covering `widget`'s window, cleared to its background, when the widget has a
// window and the pixmap it keeps (object data "pixmap") is missing or of another size;
// the widget then holds it, releasing the old one. NULL when nothing changed.
inline GdkPixmap *
fresh_pixmap (GtkWidget *widget)
{
  if (!widget->window)
    return nullptr;
  gint w = 0, h = 0;
  gdk_drawable_get_size (widget->window, &w, &h);
  GdkPixmap *old = GDK_PIXMAP (g_object_get_data (G_OBJECT (widget), "pixmap"));
  if (old) {
    gint ow = 0, oh = 0;
    gdk_drawable_get_size (old, &ow, &oh);
    if (ow == w && oh == h)
      return nullptr;
  }
  GdkPixmap *pixmap = gdk_pixmap_new (widget->window, w, h, -1);
  GdkGC *gc = gdk_gc_new (pixmap);
  gdk_gc_set_foreground (gc, &widget->style->bg[GTK_STATE_NORMAL]);
  gdk_draw_rectangle (pixmap, gc, TRUE, 0, 0, w, h);
  g_object_unref (gc);
  // The object data holds the only reference; replacing it releases the old pixmap.
  g_object_set_data_full (G_OBJECT (widget), "pixmap", pixmap, g_object_unref);
  return pixmap;
}

// Connect to "realize" and (after) "size-allocate": a new size gets a new pixmap.
inline void
plot_pixmap_follow (GtkWidget *widget, GtkAllocation *, gpointer)
{
  if (GdkPixmap *pixmap = fresh_pixmap (widget))
    gtk_plot_set_drawable (GTK_PLOT (widget), pixmap);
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

// A gallery page: a one-line note above a hosted plot of the given size. The page
// remembers the plot for its export hook.
inline GtkWidget *
plot_page (const char *note, GtkWidget *plot, int width, int height)
{
  GtkWidget *box = gtk_vbox_new (FALSE, 4);
  gtk_container_set_border_width (GTK_CONTAINER (box), 8);
  GtkWidget *label = gtk_label_new (note);
  gtk_misc_set_alignment (GTK_MISC (label), 0, 0.5);
  gtk_box_pack_start (GTK_BOX (box), label, FALSE, FALSE, 0);
  gtk_widget_set_size_request (plot, width, height);
  host_plot (plot);
  gtk_box_pack_start (GTK_BOX (box), plot, TRUE, TRUE, 0);
  g_object_set_data (G_OBJECT (box), "plot", plot);
  return box;
}

inline GtkPlot *
page_plot (GtkWidget *page)
{
  return GTK_PLOT (g_object_get_data (G_OBJECT (page), "plot"));
}

// Exports the page's plot on a letter page as dir/name; lists the file when written.
inline void
export_letter (GtkWidget *page, const std::string &dir, const char *name,
               GtkPlotPageOrientation orientation, std::vector<std::string> &written)
{
  std::string path = dir + "/" + name;
  if (gtk_plot_export_ps (page_plot (page), path.c_str (), orientation, FALSE,
                          GTK_PLOT_PAGE_LETTER))
    written.push_back (path);
}

inline GdkColor
colour (guint16 r, guint16 g, guint16 b)
{
  GdkColor c = {0, r, g, b};
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &c, FALSE, TRUE);
  return c;
}

} // namespace demo
