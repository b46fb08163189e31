/*
 * Implements a GtkPlotPC subclass whose drawing operations append a PcCall to a list instead of
 * painting. Class initialisation points the paint context's class slots at the r_ functions; each
 * builds one PcCall and passes it to push, so the list keeps the order in which the plot made its
 * calls. Points and strings are copied, so a record stays valid after the caller frees its
 * arguments. The list is created with the instance and deleted in its finalizer; tests read it in
 * place through recorded or take filtered copies through calls_of.
 */
#include "recorder.h"

#include "frame/kvframe.h"

namespace kvtest {

namespace {

// Set in class initialisation and needed by the finalizer to chain up.
gpointer parent_class;

// The cast is unchecked and works only because GtkPlotPC is the first member of Recorder; that
// member must stay first.
Recorder *
rec (GtkPlotPC *pc)
{
  return reinterpret_cast<Recorder *> (pc);
}

void
push (GtkPlotPC *pc, PcCall call)
{
  rec (pc)->calls->push_back (std::move (call));
}

PcCall
named (const char *op, std::initializer_list<double> v = {})
{
  PcCall c;
  c.op = op;
  c.v = v;
  return c;
}

gboolean r_init (GtkPlotPC *pc) { push (pc, named ("init")); return TRUE; }
void r_leave (GtkPlotPC *pc) { push (pc, named ("leave")); }
void r_gsave (GtkPlotPC *pc) { push (pc, named ("gsave")); }
void r_grestore (GtkPlotPC *pc) { push (pc, named ("grestore")); }

void
r_clip (GtkPlotPC *pc, const GdkRectangle *area)
{
  PcCall c = named ("clip");
  // A null area leaves v empty and sets the flag, so it can't be confused with a recorded 0, 0, 0,
  // 0 rectangle.
  c.clip_none = area == nullptr;
  if (area)
    c.v = {double (area->x), double (area->y), double (area->width), double (area->height)};
  push (pc, c);
}

void
r_set_color (GtkPlotPC *pc, const GdkColor *color)
{
  PcCall c = named ("set_color");
  c.color = *color;
  push (pc, c);
}

void
r_set_lineattr (GtkPlotPC *pc, gfloat width, GdkLineStyle style, GdkCapStyle cap, GdkJoinStyle join)
{
  push (pc, named ("set_lineattr", {width, double (style), double (cap), double (join)}));
}

void
r_set_dash (GtkPlotPC *pc, gdouble offset, gdouble *values, gint n)
{
  PcCall c = named ("set_dash", {offset});
  // The offset stays at v[0] and the dash lengths follow it: offset 0 with lengths 4 and 2 is
  // recorded as 0, 4, 2.
  for (int i = 0; i < n; ++i)
    c.v.push_back (values[i]);
  push (pc, c);
}

void r_draw_point (GtkPlotPC *pc, gdouble x, gdouble y) { push (pc, named ("draw_point", {x, y})); }

void
r_draw_line (GtkPlotPC *pc, gdouble x1, gdouble y1, gdouble x2, gdouble y2)
{
  push (pc, named ("draw_line", {x1, y1, x2, y2}));
}

void
r_draw_lines (GtkPlotPC *pc, GtkPlotPCPoint *points, gint n)
{
  PcCall c = named ("draw_lines");
  c.points.assign (points, points + n);
  push (pc, c);
}

void
r_draw_rectangle (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y, gdouble w, gdouble h)
{
  PcCall c = named ("draw_rectangle", {x, y, w, h});
  c.filled = filled;
  push (pc, c);
}

void
r_draw_polygon (GtkPlotPC *pc, gboolean filled, GtkPlotPCPoint *points, gint n)
{
  PcCall c = named ("draw_polygon");
  c.filled = filled;
  c.points.assign (points, points + n);
  push (pc, c);
}

void
r_draw_circle (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y, gdouble size)
{
  PcCall c = named ("draw_circle", {x, y, size});
  c.filled = filled;
  push (pc, c);
}

void
r_draw_ellipse (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y, gdouble w, gdouble h)
{
  PcCall c = named ("draw_ellipse", {x, y, w, h});
  c.filled = filled;
  push (pc, c);
}

void
r_set_font (GtkPlotPC *pc, const gchar *font, gint height)
{
  PcCall c = named ("set_font");
  c.font = font ? font : "";
  c.height = height;
  push (pc, c);
}

void
r_draw_string (GtkPlotPC *pc, gint x, gint y, gint angle, const GdkColor *fg, const GdkColor *,
               gboolean, gint, gint, gint, const gchar *font, gint height,
               GtkJustification justification, const gchar *text)
{
  PcCall c = named ("draw_string", {double (x), double (y)});
  c.angle = angle;
  c.color = *fg;
  c.font = font ? font : "";
  c.height = height;
  c.justification = justification;
  c.text = text ? text : "";
  push (pc, c);
}

void
recorder_finalize (GObject *object)
{
  // GObject knows nothing of this vector, so it has to be deleted here, before the chain-up lets
  // the parent class release its own part.
  delete rec (GTK_PLOT_PC (object))->calls;
  rec (GTK_PLOT_PC (object))->calls = nullptr;
  kv::chain_finalize (parent_class, object);
}

void
recorder_class_init (RecorderClass *klass)
{
  parent_class = gtk_type_class (gtk_plot_pc_get_type ());
  G_OBJECT_CLASS (klass)->finalize = recorder_finalize;
  GtkPlotPCClass *pc = &klass->parent_class;
  pc->init = r_init;
  pc->leave = r_leave;
  pc->gsave = r_gsave;
  pc->grestore = r_grestore;
  pc->clip = r_clip;
  pc->set_color = r_set_color;
  pc->set_lineattr = r_set_lineattr;
  pc->set_dash = r_set_dash;
  pc->draw_point = r_draw_point;
  pc->draw_line = r_draw_line;
  pc->draw_lines = r_draw_lines;
  pc->draw_rectangle = r_draw_rectangle;
  pc->draw_polygon = r_draw_polygon;
  pc->draw_circle = r_draw_circle;
  pc->draw_ellipse = r_draw_ellipse;
  pc->set_font = r_set_font;
  pc->draw_string = r_draw_string;
}

void
recorder_init (Recorder *r)
{
  // GObject allocates instances as raw zeroed memory and runs no C++ constructors, so the vector
  // is held by pointer and made here.
  r->calls = new std::vector<PcCall> ();
}

} // namespace

GtkType
recorder_get_type ()
{
  // GObject accepts a type name only once, so the id is kept for later calls.
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<recorder_class_init, recorder_init> (gtk_plot_pc_get_type (),
                                                                 "KvTestRecorder");
  return type;
}

GtkPlotPC *
recorder_new ()
{
  return GTK_PLOT_PC (g_object_ref_sink (gtk_type_new (recorder_get_type ())));
}

// This is the live list, so a test may clear it between steps. A later recorded call can
// invalidate references to its elements.
std::vector<PcCall> &
recorded (GtkPlotPC *pc)
{
  return *rec (pc)->calls;
}

std::vector<PcCall>
calls_of (GtkPlotPC *pc, const std::string &op)
{
  // The matches are copies, unaffected by later painting; if no call matches, the result is empty.
  std::vector<PcCall> out;
  for (const PcCall &c : recorded (pc))
    if (c.op == op)
      out.push_back (c);
  return out;
}

} // namespace kvtest
