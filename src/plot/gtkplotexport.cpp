// PostScript export of a plot or a whole canvas: a painter for the page is lent to the
// widget in place of its own, the widget paints once, and everything is put back.
#include <korvane/gtkplotexport.h>

#include <korvane/gtkplotcanvas.h>

#include "frame/kvframe.h"
#include "frame/kvlogtext.h"
#include "plot/canvasprivate.h"
#include "plot/gtkplotinternal.h"

gboolean
kv::plot::export_through (GtkPlot *plot, GtkPlotPC *pc)
{
  GtkWidget *widget = GTK_WIDGET (plot);
  GtkAllocation allocation = widget->allocation;
  gdouble magnification = plot->magnification;
  GtkPlotPC *own = plot->pc;
  // Lent with a reference of the plot's own, which its destroy would drop: a "draw_data"
  // handler may destroy the plot while it paints.
  g_object_ref (plot);
  plot->pc = GTK_PLOT_PC (g_object_ref (pc));
  plot->magnification = 1.0;

  gboolean ok = gtk_plot_pc_init (pc);
  if (ok) {
    // The page shows the plot's own box, wherever the plot sits in its window.
    widget->allocation.x = 0;
    widget->allocation.y = 0;
    kv::plot::set_exporting (plot, true);
    kv::plot::paint (plot);
    kv::plot::set_exporting (plot, false);
    widget->allocation.x = allocation.x;
    widget->allocation.y = allocation.y;
    gtk_plot_pc_leave (pc);
  }

  if (plot->pc == pc) {
    plot->pc = own;
    plot->magnification = magnification;
    g_object_unref (pc);
    // Handlers hear of changes only once the plot paints on its own painter again.
    kv::plot::flush_changed (plot);
  } else if (own) {
    // Destroyed meanwhile: its own painter is no longer anyone's.
    gtk_object_destroy (GTK_OBJECT (own));
    g_object_unref (own);
  }
  g_object_unref (plot);
  return ok;
}

bool
kv::plot::has_size (GtkPlot *plot, const gchar *file_name)
{
  GtkAllocation a = GTK_WIDGET (plot)->allocation;
  if (a.width > 1 && a.height > 1)
    return true;
  g_warning ("Cannot export %s: the plot has no size yet", kv::log_text (file_name, 256).c_str ());
  return false;
}

namespace {

// The widget's pixel box onto the page, turned with it in landscape.
void
set_page_scale (GtkPlotPS *ps, int width, int height)
{
  if (ps->orientation == GTK_PLOT_ORIENT_PORTRAIT)
    gtk_plot_ps_set_scale (ps, (gdouble) ps->page_width / width, (gdouble) ps->page_height / height);
  else
    gtk_plot_ps_set_scale (ps, (gdouble) ps->page_width / height, (gdouble) ps->page_height / width);
}

// Paints `plot` once through `ps`, which is already sized; restores everything after.
gboolean
export_plot (GtkPlot *plot, GtkPlotPS *ps)
{
  GtkAllocation allocation = GTK_WIDGET (plot)->allocation;
  set_page_scale (ps, allocation.width, allocation.height);
  gboolean ok = kv::plot::export_through (plot, GTK_PLOT_PC (ps));
  g_object_unref (ps);
  return ok;
}

using kv::plot::has_size;

// The page is painted in its pixels, whatever the widget's allocation: a canvas given
// more room than its page, or never shown, still fills the paper with its page.
gboolean
export_canvas (GtkPlotCanvas *canvas, GtkPlotPS *ps)
{
  set_page_scale (ps, canvas->pixmap_width, canvas->pixmap_height);
  gboolean ok = kv::canvas::paint_with (canvas, GTK_PLOT_PC (ps));
  g_object_unref (ps);
  return ok;
}

void
set_plot_magnifications (GtkPlotCanvas *canvas, double magnification)
{
  for (GList *l = canvas->plots; l; l = l->next)
    GTK_PLOT (l->data)->magnification = magnification;
}

} // namespace

namespace kv::canvas {

gboolean
paint_with (GtkPlotCanvas *canvas, GtkPlotPC *pc)
{
  // Lent with a reference of the canvas's own, which its destroy would drop: a handler
  // may destroy the canvas while it paints.
  g_object_ref (canvas);
  const double magnification = canvas->magnification;
  GtkPlotPC *own = canvas->pc;
  canvas->pc = GTK_PLOT_PC (g_object_ref (pc));
  canvas->magnification = 1.0;
  set_plot_magnifications (canvas, 1.0);

  gboolean ok = gtk_plot_pc_init (pc);
  if (ok) {
    paint_page (canvas);
    gtk_plot_pc_leave (pc);
  }

  if (canvas->pc == pc) {
    canvas->pc = own;
    g_object_unref (pc);
  } else if (own) {
    // Destroyed meanwhile: its own painter is no longer anyone's.
    gtk_object_destroy (GTK_OBJECT (own));
    g_object_unref (own);
  }
  canvas->magnification = magnification;
  set_plot_magnifications (canvas, magnification);
  // Text boxes were measured for the page; the screen's are at its magnification.
  for (GList *l = canvas->children; l; l = l->next)
    place_text_child (canvas, static_cast<GtkPlotCanvasChild *> (l->data));
  g_object_unref (canvas);
  return ok;
}

} // namespace kv::canvas

gboolean
gtk_plot_export_ps (GtkPlot *plot, const gchar *file_name, gint orientation, gboolean epsflag,
                    gint page_size)
{
  kv_return_val_if_fail (plot != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT (plot), FALSE);
  kv_return_val_if_fail (file_name != NULL, FALSE);
  if (!has_size (plot, file_name))
    return FALSE;
  GtkObject *ps = gtk_plot_ps_new (file_name, orientation, epsflag, page_size, 1.0, 1.0);
  g_object_ref_sink (ps);
  return export_plot (plot, GTK_PLOT_PS (ps));
}

gboolean
gtk_plot_export_ps_with_size (GtkPlot *plot, const gchar *file_name, gint orientation,
                              gboolean epsflag, gint units, gint width, gint height)
{
  kv_return_val_if_fail (plot != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT (plot), FALSE);
  kv_return_val_if_fail (file_name != NULL, FALSE);
  kv_return_val_if_fail (units >= GTK_PLOT_UNIT_POINTS && units <= GTK_PLOT_UNIT_INCHES, FALSE);
  if (!has_size (plot, file_name))
    return FALSE;
  GtkObject *ps = gtk_plot_ps_new_with_size (file_name, orientation, epsflag, units,
                                             (gdouble) width, (gdouble) height, 1.0, 1.0);
  g_object_ref_sink (ps);
  return export_plot (plot, GTK_PLOT_PS (ps));
}

gboolean
gtk_plot_canvas_export_ps (GtkPlotCanvas *canvas, const gchar *file_name, gint orientation,
                           gboolean epsflag, gint page_size)
{
  kv_return_val_if_fail (canvas != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (canvas), FALSE);
  kv_return_val_if_fail (file_name != NULL, FALSE);
  GtkObject *ps = gtk_plot_ps_new (file_name, orientation, epsflag, page_size, 1.0, 1.0);
  g_object_ref_sink (ps);
  return export_canvas (canvas, GTK_PLOT_PS (ps));
}

gboolean
gtk_plot_canvas_export_ps_with_size (GtkPlotCanvas *canvas, const gchar *file_name,
                                     gint orientation, gboolean epsflag, gint units, gint width,
                                     gint height)
{
  kv_return_val_if_fail (canvas != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (canvas), FALSE);
  kv_return_val_if_fail (file_name != NULL, FALSE);
  GtkObject *ps = gtk_plot_ps_new_with_size (file_name, orientation, epsflag, units,
                                             (gdouble) width, (gdouble) height, 1.0, 1.0);
  g_object_ref_sink (ps);
  return export_canvas (canvas, GTK_PLOT_PS (ps));
}
