// GtkPlotPC: the abstract paint context. Its wrappers call the slots of the object's
// own class; a bare context has empty slots and does nothing.
#include "korvane/gtkplotpc.h"

#include "frame/kvenum.h"
#include "frame/kvframe.h"
#include "plot/kvtextlayout.h"

namespace {

gpointer parent_class = nullptr;

void
gtk_plot_pc_class_init (GtkPlotPCClass *)
{
  parent_class = gtk_type_class (GTK_TYPE_OBJECT);
}

// There is nothing to set up per object, but type_register takes an instance initialiser as a
// template argument, so an empty one stands here.
void
gtk_plot_pc_instance_init (GtkPlotPC *)
{
}

// Only after GTK_IS_PLOT_PC: the checked casts would test the type twice more on every
// drawing call.
GtkPlotPCClass *
klass (GtkPlotPC *pc)
{
  // The instance begins with a pointer to the class of its real type, so a slot that a derived
  // painter fills is found here, not the base one.
  return reinterpret_cast<GtkPlotPCClass *> (reinterpret_cast<GTypeInstance *> (pc)->g_class);
}

} // namespace

// Expects a variable named pc in the calling function and returns from that function when it is no
// plot context, so it fits void wrappers only. __VA_OPT__ adds the comma only when there are
// arguments, which lets slots that take nothing but pc, such as leave, use it too.
#define KV_PC_CALL(slot, ...)                                                            \
  do {                                                                                   \
    kv_return_if_fail (GTK_IS_PLOT_PC (pc));                                             \
    if (GtkPlotPCClass *k = klass (pc); k->slot)                                         \
      k->slot (pc __VA_OPT__ (, ) __VA_ARGS__);                                          \
  } while (0)

extern "C" {

GtkType
gtk_plot_pc_get_type (void)
{
  // Zero means not registered yet: the first call registers the type and later ones return the
  // stored id.
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_plot_pc_class_init, gtk_plot_pc_instance_init> (GTK_TYPE_OBJECT,
                                                                               "GtkPlotPC");
  return type;
}

GtkObject *
gtk_plot_pc_new (void)
{
  return GTK_OBJECT (gtk_type_new (gtk_plot_pc_get_type ()));
}

// Written out because the macro cannot return a value. FALSE comes back for a wrong object and for
// an empty slot alike; otherwise the answer is the painter's own.
gboolean
gtk_plot_pc_init (GtkPlotPC *pc)
{
  kv_return_val_if_fail (GTK_IS_PLOT_PC (pc), FALSE);
  GtkPlotPCClass *k = klass (pc);
  return k->init ? k->init (pc) : FALSE;
}

void
gtk_plot_pc_leave (GtkPlotPC *pc)
{
  KV_PC_CALL (leave);
}

void
gtk_plot_pc_gsave (GtkPlotPC *pc)
{
  KV_PC_CALL (gsave);
}

void
gtk_plot_pc_grestore (GtkPlotPC *pc)
{
  KV_PC_CALL (grestore);
}

// The area goes to the slot as it is, NULL included, so each painter decides what that means.
void
gtk_plot_pc_clip (GtkPlotPC *pc, const GdkRectangle *area)
{
  KV_PC_CALL (clip, area);
}

void
gtk_plot_pc_set_color (GtkPlotPC *pc, const GdkColor *color)
{
  KV_PC_CALL (set_color, color);
}

void
gtk_plot_pc_set_lineattr (GtkPlotPC *pc, gfloat line_width, GdkLineStyle line_style,
                          GdkCapStyle cap_style, GdkJoinStyle join_style)
{
  // The macro below tests the type again; testing it first reports a wrong object before the enums
  // are looked at. Each enum must lie between its first and last value: the line styles run from 0
  // to 2, so a style of 3 never reaches a painter.
  kv_return_if_fail (GTK_IS_PLOT_PC (pc));
  kv_return_if_fail_enum (line_style, GDK_LINE_SOLID, GDK_LINE_DOUBLE_DASH);
  kv_return_if_fail_enum (cap_style, GDK_CAP_NOT_LAST, GDK_CAP_PROJECTING);
  kv_return_if_fail_enum (join_style, GDK_JOIN_MITER, GDK_JOIN_BEVEL);
  KV_PC_CALL (set_lineattr, line_width, line_style, cap_style, join_style);
}

void
gtk_plot_pc_set_dash (GtkPlotPC *pc, gdouble offset, gdouble *values, gint num_values)
{
  KV_PC_CALL (set_dash, offset, values, num_values);
}

void
gtk_plot_pc_draw_point (GtkPlotPC *pc, gdouble x, gdouble y)
{
  KV_PC_CALL (draw_point, x, y);
}

void
gtk_plot_pc_draw_line (GtkPlotPC *pc, gdouble x1, gdouble y1, gdouble x2, gdouble y2)
{
  KV_PC_CALL (draw_line, x1, y1, x2, y2);
}

// Neither the array nor the count is checked here, so a painter must cope with a count of 0
// itself.
void
gtk_plot_pc_draw_lines (GtkPlotPC *pc, GtkPlotPCPoint *points, gint numpoints)
{
  KV_PC_CALL (draw_lines, points, numpoints);
}

void
gtk_plot_pc_draw_rectangle (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y,
                            gdouble width, gdouble height)
{
  KV_PC_CALL (draw_rectangle, filled, x, y, width, height);
}

void
gtk_plot_pc_draw_polygon (GtkPlotPC *pc, gboolean filled, GtkPlotPCPoint *points,
                          gint numpoints)
{
  KV_PC_CALL (draw_polygon, filled, points, numpoints);
}

void
gtk_plot_pc_draw_circle (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y, gdouble size)
{
  KV_PC_CALL (draw_circle, filled, x, y, size);
}

void
gtk_plot_pc_draw_ellipse (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y, gdouble width,
                          gdouble height)
{
  KV_PC_CALL (draw_ellipse, filled, x, y, width, height);
}

void
gtk_plot_pc_set_font (GtkPlotPC *pc, const gchar *font, gint height)
{
  KV_PC_CALL (set_font, font, height);
}

void
gtk_plot_pc_draw_string (GtkPlotPC *pc, gint x, gint y, gint angle, const GdkColor *fg,
                         const GdkColor *bg, gboolean transparent, gint reserved1,
                         gint reserved2, gint reserved3, const gchar *font, gint height,
                         GtkJustification justification, const gchar *text)
{
  kv_return_if_fail (GTK_IS_PLOT_PC (pc));
  // Any value above right justification centres the text.
  kv_return_if_fail_enum (justification, GTK_JUSTIFY_LEFT, G_MAXINT);
  // Having no text is not an error: the call ends without a warning, and no painter is asked
  // through here to draw an empty string.
  if (!text || !*text)
    return;
  // The painter gets the justification as kv::justification returns it, since the check above also
  // lets through numbers beyond the named values.
  if (GtkPlotPCClass *k = klass (pc); k->draw_string)
    k->draw_string (pc, x, y, angle, fg, bg, transparent, reserved1, reserved2, reserved3, font,
                    height, kv::justification (justification), text);
}

} // extern "C"
