// GtkPlotGdk: the paint context that draws with one GC into a GDK drawable, and
// renders marked-up text rotated in client memory. Inside a kv::plot::PaintBatch it
// gathers points, lines, rectangles, arcs and polygons into runs (plotbatch.h) and sends
// each run as one Xlib request.
#include "korvane/gtkplotgdk.h"

#include <gdk/gdkx.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "frame/kvenum.h"
#include "frame/kvframe.h"
#include "plot/gtkplotinternal.h"
#include "plot/kvfontcache.h"
#include "plot/kvmarkup.h"
#include "plot/kvtextlayout.h"
#include "plot/plotarcpath.h"
#include "plot/plotbatch.h"
#include "plot/plotclip.h"
#include "plot/plotcolumns.h"

namespace {

using kv::plot::BatchKind;
using kv::plot::Box;
using kv::plot::Pen;
using kv::plot::Run;

static_assert (sizeof (kv::plot::BatchArc) == sizeof (XArc) && offsetof (XArc, angle2) == 10);
static_assert (sizeof (kv::plot::BatchRect) == sizeof (XRectangle) && offsetof (XRectangle, height) == 6);
static_assert (sizeof (kv::plot::BatchSegment) == sizeof (XSegment) && offsetof (XSegment, y2) == 6);
static_assert (sizeof (kv::plot::BatchPoint) == sizeof (XPoint) && offsetof (XPoint, y) == 2);

// Sends a run of gathered primitives to the drawable the gathering began on.
struct Sender : kv::plot::DrawBatch::Emitter {
  GtkPlotGdk *gdk = nullptr;
  void emit (const Run &run) override;
};

struct Private {
  gint gc_depth = 0;      // depth of the drawable the GC was made for
  bool clipped = false;   // the area of the last clip, which text drawing must keep
  GdkRectangle clip_area = {0, 0, 0, 0};

  // Gathering: while PaintBatch scopes are open, drawing into a pixmap is held in
  // `batch`; the pen set meanwhile reaches the GC only when a run goes out.
  int holds = 0;
  bool gathering = false;
  GdkDrawable *target = nullptr; // referenced while gathering
  GdkGC *target_gc = nullptr;    // referenced while gathering
  Display *display = nullptr;    // the target's, for the requests
  Drawable xid = 0;
  int target_width = 0, target_height = 0;
  Pen pen;                       // what the caller set last
  Pen applied;                   // what the GC holds
  Sender sender;
  kv::plot::DrawBatch batch{sender};
  std::vector<GdkPoint> scratch; // rounded vertices, kept between calls
  // Copies of the GC for further pens, made as runs go out and freed when everything
  // gathered has: runs that take turns then need no change of GC, which the server would
  // check again for every request.
  struct PenGC {
    Pen pen;
    GC gc;
  };
  std::vector<PenGC> pen_gcs;
};

gpointer parent_class = nullptr;

// Looked up on every drawing call: the private part lies at a fixed offset from the
// instance for every GtkPlotGdk, so it is looked up through GLib once.
inline Private *
priv (GtkPlotGdk *gdk)
{
  static const std::ptrdiff_t offset =
    reinterpret_cast<char *> (kv::private_get<Private> (gdk, GTK_TYPE_PLOT_GDK)) -
    reinterpret_cast<char *> (gdk);
  return reinterpret_cast<Private *> (reinterpret_cast<char *> (gdk) + offset);
}

// What X's 16-bit coordinates carry. Lines and shapes are cut to it, so that what is in
// sight keeps its place and slope; single values are clamped.
constexpr kv::plot::Window x_window = {-32767.0, 32767.0};

// The library's pixel rounding, after clamping to what X's 16-bit coordinates carry.
gint
px (double v)
{
  if (!(v == v))
    return 0;
  v = std::clamp (v, x_window.lo, x_window.hi);
  return (gint) (v + 0.50999999471);
}

// A width or height as X carries it: 16 bits, unsigned.
gint
extent_px (double v)
{
  if (!(v == v))
    return 0;
  return (gint) (std::clamp (v, 0.0, 65535.0) + 0.50999999471);
}

// The operations are reached through the class of a GtkPlotGdk only.
GtkPlotGdk *
drawing (GtkPlotPC *pc)
{
  GtkPlotGdk *gdk = reinterpret_cast<GtkPlotGdk *> (pc);
  return gdk->gc && gdk->drawable ? gdk : nullptr;
}

// Makes the GC for the current drawable, holding one reference per open gsave.
void
make_gc (GtkPlotGdk *gdk, GdkGC *like)
{
  GdkGC *gc;
  if (like) {
    // Another depth: XCopyGC would fail, so carry the plain values over.
    GdkGCValues values;
    gdk_gc_get_values (like, &values);
    gc = gdk_gc_new_with_values (gdk->drawable, &values,
                                 GdkGCValuesMask (GDK_GC_FOREGROUND | GDK_GC_BACKGROUND
                                                  | GDK_GC_LINE_WIDTH | GDK_GC_LINE_STYLE
                                                  | GDK_GC_CAP_STYLE | GDK_GC_JOIN_STYLE));
  } else {
    gc = gdk_gc_new (gdk->drawable);
  }
  for (int i = 1; i < gdk->save_depth; ++i)
    g_object_ref (gc);
  gdk->gc = gc;
  priv (gdk)->gc_depth = gdk_drawable_get_depth (gdk->drawable);
}

void
drop_gc (GtkPlotGdk *gdk)
{
  GdkGC *gc = gdk->gc;
  gdk->gc = nullptr;
  for (int i = 0; gc && i < gdk->save_depth; ++i)
    g_object_unref (gc);
}

// ---- Gathering ---------------------------------------------------------------

void
apply_pen (GdkGC *gc, Private *p, const Pen &pen)
{
  if (pen.pixel != p->applied.pixel) {
    GdkColor c{};
    c.pixel = guint32 (pen.pixel);
    gdk_gc_set_foreground (gc, &c);
  }
  if (pen.width != p->applied.width || pen.style != p->applied.style || pen.cap != p->applied.cap ||
      pen.join != p->applied.join)
    gdk_gc_set_line_attributes (gc, pen.width, GdkLineStyle (pen.style), GdkCapStyle (pen.cap),
                                GdkJoinStyle (pen.join));
  p->applied = pen;
}

// What the GC holds now, read from Xlib's copy of it (no round trip).
Pen
pen_of (GdkGC *gc)
{
  GdkGCValues v;
  gdk_gc_get_values (gc, &v);
  return {v.foreground.pixel, v.line_width, int (v.line_style), int (v.cap_style), int (v.join_style)};
}

// Begins gathering when the outermost scope opens. Only pixmaps: GDK draws into
// client-side windows through offsets and clips of its own. Only plain copying GCs:
// then drawing a primitive twice, or two primitives at once, is what drawing each was.
void
begin_gathering (GtkPlotGdk *gdk, Private *p)
{
  GdkDrawable *d = gdk->drawable;
  GdkGC *gc = gdk->gc;
  if (!d || !gc || !GDK_IS_PIXMAP (d))
    return;
  GdkGCValues v;
  gdk_gc_get_values (gc, &v);
  if (v.function != GDK_COPY || v.fill != GDK_SOLID)
    return;
  p->pen = p->applied = pen_of (gc);
  gint w = 0, h = 0;
  gdk_drawable_get_size (d, &w, &h);
  p->batch.set_area (w, h);
  p->target = GDK_DRAWABLE (g_object_ref (d));
  p->display = GDK_DRAWABLE_XDISPLAY (d);
  p->target_width = w;
  p->target_height = h;
  p->xid = GDK_DRAWABLE_XID (d);
  p->target_gc = GDK_GC (g_object_ref (gc));
  p->gathering = true;
}

// Sends everything gathered, then gives the GC the pen last set.
void
send_gathered (Private *p)
{
  p->batch.flush ();
  for (const Private::PenGC &g : p->pen_gcs)
    XFreeGC (p->display, g.gc);
  p->pen_gcs.clear ();
  apply_pen (p->target_gc, p, p->pen);
}

void
stop_gathering (Private *p)
{
  if (!p->gathering)
    return;
  send_gathered (p);
  p->gathering = false;
  g_object_unref (p->target_gc);
  g_object_unref (p->target);
  p->target_gc = nullptr;
  p->target = nullptr;
}

// Every operation that does not gather calls this first: what was gathered reaches the
// drawable before anything else does, and the GC holds the pen the caller set.
void
settle (GtkPlotGdk *gdk)
{
  Private *p = priv (gdk);
  if (p->gathering)
    send_gathered (p);
}

// After an operation that set the GC itself, the pen is what the GC holds.
void
resync (GtkPlotGdk *gdk)
{
  Private *p = priv (gdk);
  if (p->gathering)
    p->pen = p->applied = pen_of (p->target_gc);
}

// Drawable or GC swapped underneath: what was gathered still goes where it was meant to.
[[gnu::noinline]] Private *
swapped (Private *p)
{
  stop_gathering (p);
  return nullptr;
}

// The batch to add to, or null when this drawing goes out at once.
inline Private *
gathering (GtkPlotGdk *gdk)
{
  Private *p = priv (gdk);
  if (!p->gathering)
    return nullptr;
  if (gdk->drawable == p->target && gdk->gc == p->target_gc) [[likely]]
    return p;
  return swapped (p);
}

// Points that one request always carries, even without the big-requests extension; a
// longer request is an X error (BadLength), which ends the program.
constexpr std::size_t request_points = 65000;

// Sends n items in requests the server accepts; a request's header is three words.
template <class X, class T>
void
send_chunks (Display *dpy, int (*draw) (Display *, Drawable, GC, X *, int), Drawable d, GC gc,
             const std::vector<T> &items)
{
  static_assert (sizeof (X) == sizeof (T));
  X *all = reinterpret_cast<X *> (const_cast<T *> (items.data ()));
  const std::size_t chunk = std::max<std::size_t> (1, (std::size_t (XMaxRequestSize (dpy)) - 3) * 4 / sizeof (X));
  for (std::size_t i = 0; i < items.size (); i += chunk)
    draw (dpy, d, gc, all + i, int (std::min (chunk, items.size () - i)));
}

// The X GC to draw a run with: the painter's own when it holds the pen or no more
// copies are kept, else a copy of it with the pen.
GC
pen_gc (Private *p, Display *dpy, Drawable d, const Pen &pen)
{
  constexpr std::size_t most = 4;
  if (!(pen == p->applied)) {
    for (const Private::PenGC &g : p->pen_gcs)
      if (g.pen == pen)
        return g.gc;
    if (p->pen_gcs.size () < most) {
      GC copy = XCreateGC (dpy, d, 0, nullptr);
      // Everything but the pen, the clip GDK may still hold back included.
      XCopyGC (dpy, GDK_GC_XGC (p->target_gc), (1L << (GCLastBit + 1)) - 1, copy);
      XSetForeground (dpy, copy, pen.pixel);
      // GDK's line styles, caps and joins have X's values.
      XSetLineAttributes (dpy, copy, unsigned (pen.width), pen.style, pen.cap, pen.join);
      p->pen_gcs.push_back ({pen, copy});
      return copy;
    }
    apply_pen (p->target_gc, p, pen);
  }
  return GDK_GC_XGC (p->target_gc); // also sends a clip GDK still holds back
}

void
Sender::emit (const Run &run)
{
  Private *p = priv (gdk);
  Display *dpy = p->display;
  Drawable d = p->xid;
  GC gc = pen_gc (p, dpy, d, run.pen);
  XPoint *xpoints = reinterpret_cast<XPoint *> (const_cast<kv::plot::BatchPoint *> (run.points.data ()));
  switch (run.kind) {
  case BatchKind::draw_arcs:
    send_chunks<XArc> (dpy, XDrawArcs, d, gc, run.arcs);
    break;
  case BatchKind::fill_arcs:
    send_chunks<XArc> (dpy, XFillArcs, d, gc, run.arcs);
    break;
  case BatchKind::draw_rects:
    send_chunks<XRectangle> (dpy, XDrawRectangles, d, gc, run.rects);
    break;
  case BatchKind::fill_rects:
    send_chunks<XRectangle> (dpy, XFillRectangles, d, gc, run.rects);
    break;
  case BatchKind::segments:
    send_chunks<XSegment> (dpy, XDrawSegments, d, gc, run.segments);
    break;
  case BatchKind::points:
    for (std::size_t i = 0, chunk = request_points; i < run.points.size (); i += chunk)
      XDrawPoints (dpy, d, gc, xpoints + i, int (std::min (chunk, run.points.size () - i)), CoordModeOrigin);
    break;
  case BatchKind::fill_polygons:
  case BatchKind::polylines: {
    std::size_t at = 0;
    for (std::size_t k = 0; k < run.counts.size (); ++k) {
      int n = run.counts[k];
      if (run.kind == BatchKind::polylines)
        XDrawLines (dpy, d, gc, xpoints + at, n, CoordModeOrigin);
      else
        XFillPolygon (dpy, d, gc, xpoints + at, n, run.convex[k] ? Convex : Complex, CoordModeOrigin);
      at += std::size_t (n);
    }
    break;
  }
  }
}

// Boxes that hold every pixel a primitive can touch: its own extent, the pen's reach
// beyond it, and a pixel more for the rounding of wide lines.
int
reach (const Pen &pen)
{
  return pen.width / 2 + 2;
}

Box
grown (int x0, int y0, int x1, int y1, int by)
{
  return {std::min (x0, x1) - by, std::min (y0, y1) - by, std::max (x0, x1) + by, std::max (y0, y1) + by};
}

// How far beyond its vertices a line's joins and caps can reach: a miter at an angle of
// theta sticks out (width / 2) / sin (theta / 2); X bevels below 11 degrees.
int
line_reach (const Pen &pen, const GdkPoint *v, int n, bool closed)
{
  if (pen.width == 0)
    return 2;
  double half = pen.width / 2.0;
  double worst = pen.cap == GDK_CAP_PROJECTING ? half * std::sqrt (2.0) : half;
  if (pen.join == GDK_JOIN_MITER) {
    const double floor_sin = std::sin (5.5 * G_PI / 180.0);
    for (int i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
      const GdkPoint &a = v[(i + n - 1) % n], &b = v[i], &c = v[(i + 1) % n];
      double ux = b.x - a.x, uy = b.y - a.y, wx = c.x - b.x, wy = c.y - b.y;
      double lu = std::hypot (ux, uy), lw = std::hypot (wx, wy);
      double s = floor_sin;
      if (lu > 0 && lw > 0) {
        // theta is the angle between the two segments at b.
        double cos_theta = -(ux * wx + uy * wy) / (lu * lw);
        s = std::max (floor_sin, std::sqrt (std::max (0.0, (1.0 - cos_theta) / 2.0)));
      }
      worst = std::max (worst, half / s);
    }
  }
  return int (std::ceil (worst)) + 2;
}

Box
bounds (const GdkPoint *v, int n, int by)
{
  int x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
  for (int i = 1; i < n; ++i) {
    x0 = std::min (x0, v[i].x), x1 = std::max (x1, v[i].x);
    y0 = std::min (y0, v[i].y), y1 = std::max (y1, v[i].y);
  }
  return {x0 - by, y0 - by, x1 + by, y1 + by};
}

// Triangles always; quadrilaterals when they turn the same way at every corner.
bool
convex (const GdkPoint *v, int n)
{
  if (n == 3)
    return true;
  if (n != 4)
    return false;
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    const GdkPoint &a = v[i], &b = v[(i + 1) % 4], &c = v[(i + 2) % 4];
    long long cross = (long long) (b.x - a.x) * (c.y - b.y) - (long long) (b.y - a.y) * (c.x - b.x);
    int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    if (s == 0 || (sign && s != sign))
      return false;
    sign = s;
  }
  return true;
}

void
add_vertices (Run &r, const GdkPoint *v, int n)
{
  for (int i = 0; i < n; ++i)
    r.points.push_back ({short (v[i].x), short (v[i].y)});
  r.counts.push_back (n);
}

// ---- Operations ------------------------------------------------------------

gboolean
gdk_pc_init (GtkPlotPC *)
{
  return TRUE;
}

void
gdk_pc_leave (GtkPlotPC *pc)
{
  settle (GTK_PLOT_GDK (pc));
}

void
gdk_pc_gsave (GtkPlotPC *pc)
{
  GtkPlotGdk *gdk = GTK_PLOT_GDK (pc);
  settle (gdk);
  ++gdk->save_depth;
  if (gdk->gc)
    g_object_ref (gdk->gc);
  else if (gdk->drawable)
    make_gc (gdk, nullptr);
}

void
gdk_pc_grestore (GtkPlotPC *pc)
{
  GtkPlotGdk *gdk = GTK_PLOT_GDK (pc);
  settle (gdk);
  if (gdk->save_depth <= 0)
    return;
  GdkGC *gc = gdk->gc;
  if (--gdk->save_depth == 0)
    gdk->gc = nullptr;
  if (gc)
    g_object_unref (gc);
}

void
gdk_pc_clip (GtkPlotPC *pc, const GdkRectangle *area)
{
  GtkPlotGdk *gdk = drawing (pc);
  if (!gdk)
    return;
  settle (gdk);
  Private *p = priv (gdk);
  p->clipped = area != nullptr;
  if (!area) {
    gdk_gc_set_clip_rectangle (gdk->gc, nullptr);
    return;
  }
  // X carries a clip as 16-bit corners and sizes: larger ones would wrap into another area.
  auto span = [] (int origin, int extent, int *o, int *e) {
    long long lo = std::max<long long> (origin, -32768);
    long long hi = std::min<long long> ((long long) origin + std::max (extent, 0), 32767);
    *o = int (lo);
    *e = int (std::max (0LL, hi - lo));
  };
  GdkRectangle r;
  span (area->x, area->width, &r.x, &r.width);
  span (area->y, area->height, &r.y, &r.height);
  p->clip_area = r;
  gdk_gc_set_clip_rectangle (gdk->gc, &r);
}

// Text leaves the GC with no clip at all, as drawing a string always has.
void
clear_clip (GtkPlotGdk *gdk)
{
  gdk_gc_set_clip_mask (gdk->gc, nullptr);
  gdk_gc_set_clip_origin (gdk->gc, 0, 0);
  gdk_gc_set_clip_rectangle (gdk->gc, nullptr);
  priv (gdk)->clipped = false;
}

// The part of an opaque text box that the current clip lets through; false when none.
bool
visible_part (GtkPlotGdk *gdk, int x, int y, int w, int h, GdkRectangle *out)
{
  GdkRectangle box = {x, y, w, h};
  Private *p = priv (gdk);
  if (!p->clipped) {
    *out = box;
    return true;
  }
  return gdk_rectangle_intersect (&box, &p->clip_area, out);
}

// The colormap pixels are drawn in: the drawable's, else that of a window or the screen of
// the same depth; none for a bare bitmap.
GdkColormap *
colormap_of (GtkPlotGdk *gdk)
{
  if (GdkColormap *c = gdk_drawable_get_colormap (gdk->drawable))
    return c;
  const int depth = gdk_drawable_get_depth (gdk->drawable);
  if (gdk->window && gdk_drawable_get_depth (gdk->window) == depth)
    if (GdkColormap *c = gdk_drawable_get_colormap (gdk->window))
      return c;
  GdkColormap *system = gdk_colormap_get_system ();
  return gdk_visual_get_depth (gdk_colormap_get_visual (system)) == depth ? system : nullptr;
}

// Applications hand in colours they never allocated, whose pixel means nothing: the pixel
// comes from the RGB values.
GdkColor
device_colour (GtkPlotGdk *gdk, const GdkColor &colour)
{
  GdkColor c = colour;
  if (GdkColormap *colormap = colormap_of (gdk))
    gdk_rgb_find_color (colormap, &c);
  return c;
}

void
gdk_pc_set_color (GtkPlotPC *pc, const GdkColor *color)
{
  GtkPlotGdk *gdk = drawing (pc);
  if (!gdk || !color)
    return;
  GdkColor c = device_colour (gdk, *color);
  if (Private *p = gathering (gdk)) {
    p->pen.pixel = c.pixel;
    return;
  }
  gdk_gc_set_foreground (gdk->gc, &c);
}

void
gdk_pc_set_lineattr (GtkPlotPC *pc, gfloat line_width, GdkLineStyle line_style,
                     GdkCapStyle cap_style, GdkJoinStyle join_style)
{
  GtkPlotGdk *gdk = drawing (pc);
  if (!gdk)
    return;
  // Values outside the enumerations are X protocol errors, which end the program.
  // They are read as ints: an enum-typed load of such a value is undefined.
  const GdkLineStyle line =
      kv::enum_in (line_style, GDK_LINE_SOLID, GDK_LINE_DOUBLE_DASH) ? line_style : GDK_LINE_SOLID;
  const GdkCapStyle cap =
      kv::enum_in (cap_style, GDK_CAP_NOT_LAST, GDK_CAP_PROJECTING) ? cap_style : GDK_CAP_BUTT;
  const GdkJoinStyle join =
      kv::enum_in (join_style, GDK_JOIN_MITER, GDK_JOIN_BEVEL) ? join_style : GDK_JOIN_MITER;
  int width = std::max (0, px (line_width));
  // The server draws a wide dashed line dash by dash: past this width it only costs time.
  if (line != GDK_LINE_SOLID)
    width = std::min (width, kv::plot::kMaxDashedLineWidth);
  if (Private *p = gathering (gdk)) {
    p->pen.width = width;
    p->pen.style = line;
    p->pen.cap = cap;
    p->pen.join = join;
    return;
  }
  gdk_gc_set_line_attributes (gdk->gc, width, line, cap, join);
}

void
gdk_pc_set_dash (GtkPlotPC *pc, gdouble, gdouble *values, gint num_values)
{
  GtkPlotGdk *gdk = drawing (pc);
  // A zero count or a zero length is an X error that ends the program.
  if (!gdk || !values || num_values <= 0)
    return;
  settle (gdk);
  gint8 list[1000];
  int n = std::min (num_values, (int) G_N_ELEMENTS (list));
  for (int i = 0; i < n; ++i) {
    double v = values[i];
    list[i] = (gint8) (v == v ? std::clamp (std::trunc (v), 1.0, 127.0) : 1.0);
  }
  gdk_gc_set_dashes (gdk->gc, 0, list, n);
}

void
gdk_pc_draw_point (GtkPlotPC *pc, gdouble x, gdouble y)
{
  GtkPlotGdk *gdk = drawing (pc);
  if (!gdk)
    return;
  const int X = px (x), Y = px (y);
  if (Private *p = gathering (gdk)) {
    p->batch.place (BatchKind::points, p->pen, grown (X, Y, X, Y, 1)).points.push_back ({short (X), short (Y)});
    return;
  }
  gdk_draw_point (gdk->drawable, gdk->gc, X, Y);
}

void
gdk_pc_draw_line (GtkPlotPC *pc, gdouble x1, gdouble y1, gdouble x2, gdouble y2)
{
  GtkPlotGdk *gdk = drawing (pc);
  GtkPlotPCPoint a = {x1, y1}, b = {x2, y2};
  if (!gdk || !kv::plot::clip_segment (x_window, a, b))
    return;
  const int X1 = px (a.x), Y1 = px (a.y), X2 = px (b.x), Y2 = px (b.y);
  if (Private *p = gathering (gdk)) {
    // Projecting caps reach half the width beyond the ends as well.
    Run &r = p->batch.place (BatchKind::segments, p->pen, grown (X1, Y1, X2, Y2, p->pen.width + 2));
    r.segments.push_back ({short (X1), short (Y1), short (X2), short (Y2)});
    return;
  }
  gdk_draw_line (gdk->drawable, gdk->gc, X1, Y1, X2, Y2);
}

// The rounded vertices, in a buffer kept between calls.
std::vector<GdkPoint> &
pixels (GtkPlotGdk *gdk, const GtkPlotPCPoint *points, int n)
{
  std::vector<GdkPoint> &out = priv (gdk)->scratch;
  out.resize (std::size_t (n));
  for (int i = 0; i < n; ++i)
    out[i] = {px (points[i].x), px (points[i].y)};
  return out;
}

void polyline (GtkPlotGdk *gdk, const GtkPlotPCPoint *points, int numpoints);

void
gdk_pc_draw_lines (GtkPlotPC *pc, GtkPlotPCPoint *points, gint numpoints)
{
  GtkPlotGdk *gdk = drawing (pc);
  if (!gdk || !points || numpoints < 1)
    return;
  if (kv::plot::all_inside (x_window, points, numpoints)) [[likely]] {
    polyline (gdk, points, numpoints);
    return;
  }
  for (const std::vector<GtkPlotPCPoint> &piece : kv::plot::clip_polyline (x_window, points, numpoints))
    polyline (gdk, piece.data (), int (piece.size ()));
}

void
polyline (GtkPlotGdk *gdk, const GtkPlotPCPoint *points, int numpoints)
{
  std::vector<GdkPoint> &p = pixels (gdk, points, numpoints);
  if (Private *g = gathering (gdk); g && numpoints >= 2 && std::size_t (numpoints) <= request_points) {
    Box box = bounds (p.data (), numpoints, line_reach (g->pen, p.data (), numpoints, false));
    add_vertices (g->batch.place (BatchKind::polylines, g->pen, box), p.data (), numpoints);
    return;
  }
  settle (gdk);
  // Pieces sharing their end points keep each request within the server's limit.
  constexpr int piece = int (request_points);
  for (int start = 0; start < numpoints - 1 || start == 0; start += piece - 1) {
    int n = std::min (piece, numpoints - start);
    gdk_draw_lines (gdk->drawable, gdk->gc, p.data () + start, n);
    if (start + n >= numpoints)
      break;
  }
}

int
device_pixel (double v)
{
  return px (v);
}

// Gathers a polygon of 3 or more vertices that fits one request. A thin solid outline
// is its edges, which X draws as the closed line draws them.
bool
gather_polygon (GtkPlotGdk *gdk, gboolean filled, std::vector<GdkPoint> &v)
{
  Private *p = gathering (gdk);
  const int n = int (v.size ());
  if (!p || n < 3 || v.size () >= request_points)
    return false;
  if (filled) {
    Run &r = p->batch.place (BatchKind::fill_polygons, p->pen, bounds (v.data (), n, 2));
    add_vertices (r, v.data (), n);
    r.convex.push_back (convex (v.data (), n));
    return true;
  }
  // GDK closes the outline unless it ends where it began.
  if (v.front ().x != v.back ().x || v.front ().y != v.back ().y)
    v.push_back (v.front ());
  const int m = int (v.size ());
  if (p->pen.width == 0 && p->pen.style == GDK_LINE_SOLID) {
    Run &r = p->batch.place (BatchKind::segments, p->pen, bounds (v.data (), m, 2));
    for (int i = 0; i + 1 < m; ++i)
      r.segments.push_back ({short (v[i].x), short (v[i].y), short (v[i + 1].x), short (v[i + 1].y)});
    return true;
  }
  Box box = bounds (v.data (), m, line_reach (p->pen, v.data (), m - 1, true));
  add_vertices (p->batch.place (BatchKind::polylines, p->pen, box), v.data (), m);
  return true;
}

void
gdk_pc_draw_polygon (GtkPlotPC *pc, gboolean filled, GtkPlotPCPoint *points, gint numpoints)
{
  GtkPlotGdk *gdk = drawing (pc);
  if (!gdk || !points || numpoints < 1)
    return;
  std::vector<GtkPlotPCPoint> cut;
  if (!kv::plot::all_inside (x_window, points, numpoints)) {
    cut = kv::plot::clip_polygon (x_window, points, numpoints);
    if (cut.empty ())
      return;
    points = cut.data ();
    numpoints = int (cut.size ());
  }
  std::vector<GdkPoint> &p = pixels (gdk, points, numpoints);
  if (gather_polygon (gdk, filled, p))
    return;
  settle (gdk);
  const std::size_t limit = request_points;
  if (p.size () > limit && !filled) {
    // An outline is a closed polyline: drawn in pieces, every pixel stays.
    p.push_back (p.front ());
    for (std::size_t start = 0; start + 1 < p.size (); start += limit - 1) {
      std::size_t n = std::min (limit, p.size () - start);
      gdk_draw_lines (gdk->drawable, gdk->gc, p.data () + start, int (n));
    }
    return;
  }
  if (p.size () > limit) {
    // A fill must go in one request. Repeated pixels add nothing; then the vertices of one
    // pixel column are merged as for lines; what is still too long is thinned evenly.
    p.erase (std::unique (p.begin (), p.end (),
                          [] (const GdkPoint &a, const GdkPoint &b) { return a.x == b.x && a.y == b.y; }),
             p.end ());
    if (p.size () > limit) {
      std::vector<GtkPlotPCPoint> in (p.size ()), out (p.size ());
      for (std::size_t i = 0; i < p.size (); ++i)
        in[i] = {double (p[i].x), double (p[i].y)};
      out.resize (kv::plot::merge_columns (in.data (), in.size (), out.data (), device_pixel));
      p = pixels (gdk, out.data (), int (out.size ()));
    }
    if (p.size () > limit) {
      std::vector<GdkPoint> thin (limit);
      for (std::size_t i = 0; i < limit; ++i)
        thin[i] = p[i * (p.size () - 1) / (limit - 1)];
      p.swap (thin);
    }
  }
  gdk_draw_polygon (gdk->drawable, gdk->gc, filled, p.data (), int (p.size ()));
}

// A negative extent grows the other way; GDK would take it as "the whole drawable".
void
normalise (double &origin, double &extent)
{
  if (extent < 0) {
    origin += extent;
    extent = -extent;
  }
}

// A span cut to X's coordinates keeps its far end: clamping origin and extent apart
// would move it. False when none of it is left.
bool
fit_span (double &origin, double &extent)
{
  const double end = origin + extent;
  if (origin > x_window.hi || end < x_window.lo)
    return false;
  if (origin < x_window.lo || end > x_window.hi) {
    origin = std::max (origin, x_window.lo);
    extent = std::min (end, x_window.hi) - origin;
  }
  return true;
}

void
gdk_pc_draw_rectangle (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y, gdouble width,
                       gdouble height)
{
  GtkPlotGdk *gdk = drawing (pc);
  if (!gdk)
    return;
  normalise (x, width);
  normalise (y, height);
  if (!fit_span (x, width) || !fit_span (y, height))
    return;
  const int X = px (x), Y = px (y), W = extent_px (width), H = extent_px (height);
  if (Private *p = gathering (gdk)) {
    // A fill covers [X, X + W) by [Y, Y + H), a thin outline [X, X + W] by [Y, Y + H].
    Box box = filled              ? Box{X, Y, X + W - 1, Y + H - 1}
              : p->pen.width == 0 ? Box{X, Y, X + W, Y + H}
                                  : grown (X, Y, X + W, Y + H, reach (p->pen));
    Run &r = p->batch.place (filled ? BatchKind::fill_rects : BatchKind::draw_rects, p->pen, box);
    r.rects.push_back ({short (X), short (Y), (unsigned short) W, (unsigned short) H});
    return;
  }
  gdk_draw_rectangle (gdk->drawable, gdk->gc, filled, X, Y, W, H);
}

void
arc (GtkPlotGdk *gdk, gboolean filled, double x, double y, double width, double height)
{
  normalise (x, width);
  normalise (y, height);
  const int X = px (x), Y = px (y), W = px (width), H = px (height);
  Private *p = gathering (gdk);
  int line_width = 0;
  bool dashed = false;
  if (p) {
    line_width = p->pen.width;
    dashed = p->pen.style != GDK_LINE_SOLID;
  } else {
    GdkGCValues v;
    gdk_gc_get_values (gdk->gc, &v);
    line_width = v.line_width;
    dashed = v.line_style != GDK_LINE_SOLID;
  }
  // The server computes every arc in full, however little of it shows: one that cannot
  // reach the drawable is left out, and a huge wide dashed one goes as a polyline.
  int dw = 0, dh = 0;
  if (p) {
    dw = p->target_width;
    dh = p->target_height;
  } else {
    gdk_drawable_get_size (gdk->drawable, &dw, &dh);
  }
  if (kv::plot::arc_misses (X, Y, W, H, filled ? 0 : line_width, dw, dh))
    return;
  if (!filled && kv::plot::arc_as_polyline (W, H, line_width, dashed)) {
    settle (gdk);
    std::vector<GdkPoint> &pts = priv (gdk)->scratch;
    kv::plot::ellipse_polyline (X, Y, W, H, pts);
    gdk_draw_lines (gdk->drawable, gdk->gc, pts.data (), int (pts.size ()));
    return;
  }
  // The dashes of one request of arcs run on from arc to arc.
  if (p && !filled && dashed) {
    settle (gdk);
    p = nullptr;
  }
  if (p) {
    Box box = grown (X, Y, X + W, Y + H, filled ? 1 : reach (p->pen));
    Run &r = p->batch.place (filled ? BatchKind::fill_arcs : BatchKind::draw_arcs, p->pen, box);
    r.arcs.push_back ({short (X), short (Y), (unsigned short) W, (unsigned short) H, 0, 25000});
    return;
  }
  gdk_draw_arc (gdk->drawable, gdk->gc, filled, X, Y, W, H, 0, 25000);
}

void
gdk_pc_draw_circle (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y, gdouble size)
{
  if (GtkPlotGdk *gdk = drawing (pc)) {
    size = std::fabs (size);
    arc (gdk, filled, x - size / 2, y - size / 2, size, size);
  }
}

void
gdk_pc_draw_ellipse (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y, gdouble width,
                     gdouble height)
{
  if (GtkPlotGdk *gdk = drawing (pc))
    arc (gdk, filled, x, y, width, height);
}

void
gdk_pc_set_font (GtkPlotPC *, const gchar *, gint)
{
}

// Text pixmaps never exceed what X and memory sensibly allow; the rest is cut off. The
// area bound keeps rotating one absurd text (thousands of raises) to a fraction of a second.
constexpr int max_text_pixels = 16384;
constexpr long long max_text_area = 1 << 22;

// Collects the glyphs of the one markup reader as runs: glyphs of one screen font that
// follow each other on one baseline are drawn with one request.
class GlyphCollector : public kv::ScreenMetrics {
public:
  struct Run {
    GdkFont *font;
    int x, y, end;
    std::string text;
  };
  std::vector<Run> runs;
  static constexpr std::size_t max_run = 4096; // glyphs per request

  void glyph (unsigned char c, int x, int y) override
  {
    if (!current_ || !current_->font)
      return;
    // Glyphs past the cut-off box are never seen; kept, they would reach X as coordinates
    // beyond 16 bits, which wrap into sight.
    if (x >= max_text_pixels || x <= -max_text_pixels || y >= max_text_pixels || y <= -max_text_pixels)
      return;
    if (runs.empty () || runs.back ().font != current_->font || runs.back ().y != y ||
        runs.back ().end != x || runs.back ().text.size () >= max_run)
      runs.push_back ({current_->font, x, y, x, {}});
    runs.back ().text += char (c);
    runs.back ().end = x + current_->widths[c];
  }
  void draw (GdkDrawable *target, GdkGC *gc, int x, int baseline) const
  {
    for (const Run &r : runs)
      gdk_draw_text (target, r.font, gc, x + r.x, baseline + r.y, r.text.data (), int (r.text.size ()));
  }
};

void
draw_string (GtkPlotGdk *gdk, gint x, gint y, gint angle, const GdkColor *fg, const GdkColor *bg,
             gboolean transparent, const gchar *font, gint height,
             GtkJustification justification, const gchar *text)
{
  GlyphCollector collector;
  kv::markup::Extent e = kv::markup::run (text, font, height, collector);
  kv::TextBox box;
  box.ascent = e.ascent;
  box.descent = e.descent;
  const int wu = std::min (e.width, max_text_pixels);
  int hu = std::min (e.ascent + e.descent, max_text_pixels);
  if (wu <= 0 || hu <= 0)
    return;
  const bool rotated = angle == 90 || angle == 180 || angle == 270;
  if (rotated && (long long) wu * hu > max_text_area)
    hu = int (std::max (1LL, max_text_area / wu));
  const bool upright = angle == 90 || angle == 270;
  box.width = upright ? hu : wu;
  box.height = upright ? wu : hu;
  const int w = box.width, h = box.height;

  GdkDrawable *target = gdk->drawable;
  const int depth = gdk_drawable_get_depth (target);
  GdkColormap *colormap = gdk_drawable_get_colormap (gdk->window);
  if (!colormap)
    colormap = gdk_colormap_get_system ();
  GdkVisual *visual = gdk_drawable_get_depth (gdk->window) == depth
                          ? gdk_drawable_get_visual (gdk->window)
                          : gdk_visual_get_best_with_depth (depth);
  if (!visual)
    return;
  GdkColor black, white;
  gdk_color_black (colormap, &black);
  gdk_color_white (colormap, &white);
  GdkColor ink = fg ? device_colour (gdk, *fg) : black;
  GdkColor paper = bg ? device_colour (gdk, *bg) : white;

  // The box's corner, without overflow; a box off the drawable draws nothing, so a box that
  // is drawn has its corner within X's 16-bit coordinates.
  int ox, oy;
  kv::anchor_offset (box, angle, justification, &ox, &oy);
  gint dw = 0, dh = 0;
  gdk_drawable_get_size (target, &dw, &dh);
  const long long bx = (long long) x + ox, by = (long long) y + oy;
  if (bx >= dw || by >= dh || bx + w <= 0 || by + h <= 0) {
    clear_clip (gdk);
    gdk_gc_set_foreground (gdk->gc, &ink);
    return;
  }
  x = int (bx);
  y = int (by);

  if (!rotated) {
    // Unrotated: straight onto the target, no round trip, cut to the text's box like the
    // rotated forms. A glyph mask would replace an earlier clip, so only opaque text keeps it.
    GdkRectangle part = {x, y, w, h};
    if (transparent || visible_part (gdk, x, y, w, h, &part)) {
      gdk_gc_set_clip_rectangle (gdk->gc, &part);
      if (!transparent) {
        gdk_gc_set_foreground (gdk->gc, &paper);
        gdk_draw_rectangle (target, gdk->gc, TRUE, x, y, w, h);
      }
      gdk_gc_set_foreground (gdk->gc, &ink);
      collector.draw (target, gdk->gc, x, y + e.ascent);
    }
    clear_clip (gdk);
    gdk_gc_set_foreground (gdk->gc, &ink);
    return;
  }

  // The text, unrotated, black on white, read back with one request.
  GdkPixmap *flat = gdk_pixmap_new (target, wu, hu, -1);
  GdkGC *flat_gc = gdk_gc_new (flat);
  gdk_gc_set_foreground (flat_gc, &white);
  gdk_draw_rectangle (flat, flat_gc, TRUE, 0, 0, wu, hu);
  gdk_gc_set_foreground (flat_gc, &black);
  collector.draw (flat, flat_gc, 0, e.ascent);
  GdkImage *src = gdk_drawable_get_image (flat, 0, 0, wu, hu);
  g_object_unref (flat_gc);
  g_object_unref (flat);
  if (!src)
    return;

  // Rotated in client memory, uploaded once; the mask marks the glyph pixels.
  GdkImage *dst = gdk_image_new (GDK_IMAGE_FASTEST, visual, w, h);
  if (!dst) {
    g_object_unref (src);
    return;
  }
  const guint32 fg_pixel = ink.pixel;
  const guint32 bg_pixel = paper.pixel;
  const int stride = (w + 7) / 8;
  std::vector<guchar> mask (transparent ? (size_t) stride * h : 0);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      gdk_image_put_pixel (dst, i, j, bg_pixel);
  for (int j = 0; j < hu; ++j)
    for (int i = 0; i < wu; ++i) {
      if (gdk_image_get_pixel (src, i, j) != black.pixel)
        continue;
      int tx = i, ty = j;
      switch (angle) {
      case 90: tx = j, ty = wu - 1 - i; break;
      case 180: tx = wu - 1 - i, ty = hu - 1 - j; break;
      case 270: tx = hu - 1 - j, ty = i; break;
      default: break;
      }
      gdk_image_put_pixel (dst, tx, ty, fg_pixel);
      if (transparent)
        mask[(size_t) ty * stride + tx / 8] |= guchar (1u << (tx % 8));
    }
  g_object_unref (src);

  GdkBitmap *bitmap = nullptr;
  if (transparent) {
    bitmap = gdk_bitmap_create_from_data (target, reinterpret_cast<const gchar *> (mask.data ()), w, h);
    gdk_gc_set_clip_mask (gdk->gc, bitmap);
    gdk_gc_set_clip_origin (gdk->gc, x, y);
  }
  gdk_draw_image (target, gdk->gc, dst, 0, 0, x, y, w, h);
  g_object_unref (dst);
  if (bitmap)
    g_object_unref (bitmap);
  clear_clip (gdk);
  if (fg)
    gdk_gc_set_foreground (gdk->gc, &ink);
}

void
gdk_pc_draw_string (GtkPlotPC *pc, gint x, gint y, gint angle, const GdkColor *fg,
                    const GdkColor *bg, gboolean transparent, gint, gint, gint,
                    const gchar *font, gint height, GtkJustification justification,
                    const gchar *text)
{
  GtkPlotGdk *gdk = drawing (pc);
  if (!gdk || !gdk->window || !text || !*text)
    return;
  settle (gdk);
  draw_string (gdk, x, y, angle, fg, bg, transparent, font, height, justification, text);
  resync (gdk);
}

// ---- Class -------------------------------------------------------------------

void
gtk_plot_gdk_finalize (GObject *object)
{
  GtkPlotGdk *gdk = GTK_PLOT_GDK (object);
  stop_gathering (priv (gdk));
  drop_gc (gdk);
  gdk->save_depth = 0;
  kv::private_destruct<Private> (gdk, GTK_TYPE_PLOT_GDK);
  kv::chain_finalize (parent_class, object);
}

void
gtk_plot_gdk_class_init (GtkPlotGdkClass *klass)
{
  parent_class = gtk_type_class (GTK_TYPE_PLOT_PC);
  kv::private_class_init<Private> (klass);
  G_OBJECT_CLASS (klass)->finalize = gtk_plot_gdk_finalize;
  GtkPlotPCClass *pc = GTK_PLOT_PC_CLASS (klass);
  pc->init = gdk_pc_init;
  pc->leave = gdk_pc_leave;
  pc->gsave = gdk_pc_gsave;
  pc->grestore = gdk_pc_grestore;
  pc->clip = gdk_pc_clip;
  pc->set_color = gdk_pc_set_color;
  pc->set_lineattr = gdk_pc_set_lineattr;
  pc->set_dash = gdk_pc_set_dash;
  pc->draw_point = gdk_pc_draw_point;
  pc->draw_line = gdk_pc_draw_line;
  pc->draw_lines = gdk_pc_draw_lines;
  pc->draw_rectangle = gdk_pc_draw_rectangle;
  pc->draw_polygon = gdk_pc_draw_polygon;
  pc->draw_circle = gdk_pc_draw_circle;
  pc->draw_ellipse = gdk_pc_draw_ellipse;
  pc->set_font = gdk_pc_set_font;
  pc->draw_string = gdk_pc_draw_string;
}

void
gtk_plot_gdk_init (GtkPlotGdk *gdk)
{
  kv::private_construct<Private> (gdk, GTK_TYPE_PLOT_GDK)->sender.gdk = gdk;
}

} // namespace

namespace kv::plot {

PaintBatch::PaintBatch (GtkPlotPC *pc)
{
  if (!pc || !GTK_IS_PLOT_GDK (pc))
    return;
  pc_ = GTK_PLOT_PC (g_object_ref (pc));
  GtkPlotGdk *gdk = GTK_PLOT_GDK (pc);
  Private *p = priv (gdk);
  if (p->holds++ == 0)
    begin_gathering (gdk, p);
}

PaintBatch::~PaintBatch ()
{
  if (!pc_)
    return;
  Private *p = priv (GTK_PLOT_GDK (pc_));
  if (--p->holds == 0)
    stop_gathering (p);
  g_object_unref (pc_);
}

} // namespace kv::plot

extern "C" {

GtkType
gtk_plot_gdk_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_plot_gdk_class_init, gtk_plot_gdk_init> (GTK_TYPE_PLOT_PC,
                                                                         "GtkPlotGdk");
  return type;
}

GtkObject *
gtk_plot_gdk_new (GdkDrawable *drawable)
{
  GtkObject *object = GTK_OBJECT (gtk_type_new (gtk_plot_gdk_get_type ()));
  gtk_plot_gdk_construct (GTK_PLOT_GDK (object), drawable);
  return object;
}

void
gtk_plot_gdk_construct (GtkPlotGdk *gdk, GdkDrawable *drawable)
{
  kv_return_if_fail (GTK_IS_PLOT_GDK (gdk));
  if (!drawable)
    return;
  gtk_plot_gdk_set_drawable (gdk, drawable);
  gdk_pc_gsave (GTK_PLOT_PC (gdk));
}

void
gtk_plot_gdk_set_drawable (GtkPlotGdk *gdk, GdkDrawable *drawable)
{
  kv_return_if_fail (GTK_IS_PLOT_GDK (gdk));
  kv_return_if_fail (drawable == NULL || GDK_IS_DRAWABLE (drawable));
  // What was gathered belongs to the old drawable.
  if (drawable != gdk->drawable)
    stop_gathering (priv (gdk));
  gdk->drawable = drawable;
  if (!drawable || gdk->save_depth <= 0)
    return;
  // A GC only draws on drawables of its own depth: anything else is an X error.
  if (!gdk->gc) {
    make_gc (gdk, nullptr);
  } else if (priv (gdk)->gc_depth != gdk_drawable_get_depth (drawable)) {
    GdkGC *old = gdk->gc;
    g_object_ref (old);
    drop_gc (gdk);
    make_gc (gdk, old);
    g_object_unref (old);
  }
}

} // extern "C"
