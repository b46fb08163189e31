/* PostScript export of a plot: one page through a GtkPlotPS painter. */
#ifndef KORVANE_GTK_PLOT_EXPORT_H
#define KORVANE_GTK_PLOT_EXPORT_H

#include <gtk/gtk.h>

#include <korvane/gtkplot.h>
#include <korvane/gtkplotps.h>

G_BEGIN_DECLS

/* TRUE when the file was written. FALSE when it cannot be opened, or when the plot has
 * never been given a size. */
gboolean gtk_plot_export_ps (GtkPlot *plot, const gchar *file_name, gint orientation,
                             gboolean epsflag, gint page_size);
gboolean gtk_plot_export_ps_with_size (GtkPlot *plot, const gchar *file_name, gint orientation,
                                       gboolean epsflag, gint units, gint width, gint height);

/* PDF and SVG: the page sizes, units and orientations of the PostScript export. PNG: the
 * plot scaled onto width x height pixels. TRUE when the file was written; on failure a
 * warning, FALSE, and no file. */
gboolean gtk_plot_export_pdf (GtkPlot *plot, const gchar *file_name, gint orientation,
                              gint page_size);
gboolean gtk_plot_export_pdf_with_size (GtkPlot *plot, const gchar *file_name, gint orientation,
                                        gint units, gint width, gint height);
gboolean gtk_plot_export_svg (GtkPlot *plot, const gchar *file_name, gint orientation,
                              gint page_size);
gboolean gtk_plot_export_svg_with_size (GtkPlot *plot, const gchar *file_name, gint orientation,
                                        gint units, gint width, gint height);
gboolean gtk_plot_export_png (GtkPlot *plot, const gchar *file_name, gint width, gint height);

G_END_DECLS

#endif
