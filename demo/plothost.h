// A plot shown in the gallery paints into a pixmap that covers its parent's window.
#pragma once

#include <korvane/korvane.h>

#include <functional>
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

// What a page's controls act on: its plots, and how the page writes a file of a kind
// ("pdf", "svg", "png", "ps") to a path.
struct PlotControls {
  std::vector<GtkPlot *> plots;
  std::function<bool (const std::string &kind, const std::string &path)> write;
  std::string stem;
};

inline bool
ends_with (const std::string &s, const std::string &end)
{
  return s.size () >= end.size () && s.compare (s.size () - end.size (), end.size (), end) == 0;
}

// One plot written by the kind of file asked for: a letter page, or the plot's own size in
// pixels for PNG.
inline bool
export_plot_as (GtkPlot *plot, const std::string &kind, const std::string &path,
                GtkPlotPageOrientation orientation)
{
  const char *f = path.c_str ();
  if (kind == "pdf")
    return gtk_plot_export_pdf (plot, f, orientation, GTK_PLOT_PAGE_LETTER);
  if (kind == "svg")
    return gtk_plot_export_svg (plot, f, orientation, GTK_PLOT_PAGE_LETTER);
  if (kind == "png") {
    GtkAllocation a = GTK_WIDGET (plot)->allocation;
    return a.width > 1 && a.height > 1 && gtk_plot_export_png (plot, f, a.width, a.height);
  }
  return gtk_plot_export_ps (plot, f, orientation, FALSE, GTK_PLOT_PAGE_LETTER);
}

inline void
smooth_toggled (GtkToggleButton *button, gpointer data)
{
  for (GtkPlot *plot : static_cast<PlotControls *> (data)->plots)
    gtk_plot_set_antialias (plot, gtk_toggle_button_get_active (button));
}

inline void
export_clicked (GtkButton *button, gpointer data)
{
  PlotControls *controls = static_cast<PlotControls *> (data);
  std::string kind = static_cast<const char *> (g_object_get_data (G_OBJECT (button), "kind"));
  GtkWidget *toplevel = gtk_widget_get_toplevel (GTK_WIDGET (button));
  GtkWidget *dialog = gtk_file_chooser_dialog_new (
      ("Export as " + kind).c_str (), GTK_WINDOW (toplevel), GTK_FILE_CHOOSER_ACTION_SAVE,
      GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL, GTK_STOCK_SAVE, GTK_RESPONSE_ACCEPT, NULL);
  gtk_file_chooser_set_do_overwrite_confirmation (GTK_FILE_CHOOSER (dialog), TRUE);
  gtk_file_chooser_set_current_name (GTK_FILE_CHOOSER (dialog), (controls->stem + "." + kind).c_str ());
  if (gtk_dialog_run (GTK_DIALOG (dialog)) == GTK_RESPONSE_ACCEPT) {
    gchar *name = gtk_file_chooser_get_filename (GTK_FILE_CHOOSER (dialog));
    std::string path = name ? name : "";
    g_free (name);
    if (!path.empty () && !controls->write (kind, path)) {
      GtkWidget *note = gtk_message_dialog_new (GTK_WINDOW (dialog), GTK_DIALOG_MODAL,
                                                GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE,
                                                "Could not write %s", path.c_str ());
      gtk_dialog_run (GTK_DIALOG (note));
      gtk_widget_destroy (note);
    }
  }
  gtk_widget_destroy (dialog);
}

// A row with the "anti-aliased" switch and one export button per kind of file; the page
// `owner` keeps the controls' record.
inline GtkWidget *
plot_controls_row (GtkWidget *owner, PlotControls *controls)
{
  g_object_set_data_full (G_OBJECT (owner), "plot-controls", controls,
                          [] (gpointer p) { delete static_cast<PlotControls *> (p); });
  GtkWidget *row = gtk_hbox_new (FALSE, 4);
  // Pages without plots of their own to switch show the export buttons only.
  if (!controls->plots.empty ()) {
    GtkWidget *smooth = gtk_check_button_new_with_label ("anti-aliased");
    g_signal_connect (smooth, "toggled", G_CALLBACK (smooth_toggled), controls);
    gtk_box_pack_start (GTK_BOX (row), smooth, FALSE, FALSE, 0);
  }
  for (const char *kind : {"png", "svg", "pdf", "ps"}) {
    std::string label = std::string ("Export ") + kind;
    for (char &c : label)
      if (&c > &label[6])
        c = char (g_ascii_toupper (c));
    GtkWidget *button = gtk_button_new_with_label (label.c_str ());
    g_object_set_data (G_OBJECT (button), "kind", const_cast<char *> (kind));
    g_signal_connect (button, "clicked", G_CALLBACK (export_clicked), controls);
    gtk_box_pack_end (GTK_BOX (row), button, FALSE, FALSE, 0);
  }
  return row;
}

// A gallery page: a one-line note above a hosted plot of the given size, with the
// anti-aliasing switch and export buttons below it. The page remembers the plot for its
// export hook.
inline GtkWidget *
plot_page (const char *note, GtkWidget *plot, int width, int height,
           GtkPlotPageOrientation orientation = GTK_PLOT_ORIENT_PORTRAIT, const char *stem = "plot")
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
  GtkPlot *p = GTK_PLOT (plot);
  PlotControls *controls = new PlotControls{
      {p}, [p, orientation] (const std::string &kind, const std::string &path) {
        return export_plot_as (p, kind, path, orientation);
      }, stem};
  gtk_box_pack_start (GTK_BOX (box), plot_controls_row (box, controls), FALSE, FALSE, 0);
  return box;
}

inline GtkPlot *
page_plot (GtkWidget *page)
{
  return GTK_PLOT (g_object_get_data (G_OBJECT (page), "plot"));
}

// The page's plots as PDF, SVG and PNG beside its PostScript: dir/stem.pdf and so on.
inline void
export_smooth_kinds (GtkWidget *page, const std::string &dir, const std::string &stem,
                     std::vector<std::string> &written)
{
  PlotControls *controls = static_cast<PlotControls *> (g_object_get_data (G_OBJECT (page), "plot-controls"));
  if (!controls)
    return;
  for (const char *kind : {"pdf", "svg", "png"}) {
    // The PNG is named apart from the page's screenshot, <stem>.png.
    std::string path = dir + "/" + stem + (std::string (kind) == "png" ? "-export." : ".") + kind;
    if (controls->write (kind, path))
      written.push_back (path);
  }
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
  std::string stem = name;
  if (ends_with (stem, ".ps"))
    stem.resize (stem.size () - 3);
  export_smooth_kinds (page, dir, stem, written);
}

inline GdkColor
colour (guint16 r, guint16 g, guint16 b)
{
  GdkColor c = {0, r, g, b};
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &c, FALSE, TRUE);
  return c;
}

} // namespace demo
