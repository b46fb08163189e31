#include <korvane/gtkplotexport.h>

#include "frame/kvframe.h"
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
  g_warning ("Cannot export %s: the plot has no size yet", file_name);
  return false;
}

namespace {

// Paints `plot` once through `ps`, which is already sized; restores everything after.
gboolean
export_plot (GtkPlot *plot, GtkPlotPS *ps)
{
  GtkAllocation allocation = GTK_WIDGET (plot)->allocation;
  if (ps->orientation == GTK_PLOT_ORIENT_PORTRAIT)
    gtk_plot_ps_set_scale (ps, (gdouble) ps->page_width / allocation.width,
                           (gdouble) ps->page_height / allocation.height);
  else
    gtk_plot_ps_set_scale (ps, (gdouble) ps->page_width / allocation.height,
                           (gdouble) ps->page_height / allocation.width);
  gboolean ok = kv::plot::export_through (plot, GTK_PLOT_PC (ps));
  g_object_unref (ps);
  return ok;
}

using kv::plot::has_size;

} // namespace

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
  if (!has_size (plot, file_name))
    return FALSE;
  GtkObject *ps = gtk_plot_ps_new_with_size (file_name, orientation, epsflag, units,
                                             (gdouble) width, (gdouble) height, 1.0, 1.0);
  g_object_ref_sink (ps);
  return export_plot (plot, GTK_PLOT_PS (ps));
}
