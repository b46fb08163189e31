// GtkPlotGdk: the paint context that draws with one GC into a GDK drawable, and
// renders marked-up text rotated in client memory.
#include "korvane/gtkplotgdk.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/kvenum.h"
#include "frame/kvframe.h"
#include "plot/kvfontcache.h"
#include "plot/kvmarkup.h"
#include "plot/kvtextlayout.h"
#include "plot/plotclip.h"
#include "plot/plotcolumns.h"

namespace {

struct Private {
  gint gc_depth = 0;      // depth of the drawable the GC was made for
  bool clipped = false;   // the area of the last clip, which text drawing must keep
  GdkRectangle clip_area = {0, 0, 0, 0};
};

gpointer parent_class = nullptr;

Private *
priv (GtkPlotGdk *gdk)
{
  return kv::private_get<Private> (gdk, GTK_TYPE_PLOT_GDK);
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

GtkPlotGdk *
drawing (GtkPlotPC *pc)
{
  GtkPlotGdk *gdk = GTK_PLOT_GDK (pc);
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

// ---- Operations ------------------------------------------------------------

gboolean
gdk_pc_init (GtkPlotPC *)
{
  return TRUE;
}

void
gdk_pc_leave (GtkPlotPC *)
{
}

void
gdk_pc_gsave (GtkPlotPC *pc)
{
  GtkPlotGdk *gdk = GTK_PLOT_GDK (pc);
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
set_foreground (GtkPlotGdk *gdk, const GdkColor &colour)
{
  GdkColor c = device_colour (gdk, colour);
  gdk_gc_set_foreground (gdk->gc, &c);
}

void
gdk_pc_set_color (GtkPlotPC *pc, const GdkColor *color)
{
  if (GtkPlotGdk *gdk = drawing (pc); gdk && color)
    set_foreground (gdk, *color);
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
  GdkLineStyle line =
      kv::enum_in (line_style, GDK_LINE_SOLID, GDK_LINE_DOUBLE_DASH) ? line_style : GDK_LINE_SOLID;
  GdkCapStyle cap =
      kv::enum_in (cap_style, GDK_CAP_NOT_LAST, GDK_CAP_PROJECTING) ? cap_style : GDK_CAP_BUTT;
  GdkJoinStyle join =
      kv::enum_in (join_style, GDK_JOIN_MITER, GDK_JOIN_BEVEL) ? join_style : GDK_JOIN_MITER;
  gdk_gc_set_line_attributes (gdk->gc, std::max (0, px (line_width)), line, cap, join);
}

void
gdk_pc_set_dash (GtkPlotPC *pc, gdouble, gdouble *values, gint num_values)
{
  GtkPlotGdk *gdk = drawing (pc);
  // A zero count or a zero length is an X error that ends the program.
  if (!gdk || !values || num_values <= 0)
    return;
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
  if (GtkPlotGdk *gdk = drawing (pc))
    gdk_draw_point (gdk->drawable, gdk->gc, px (x), px (y));
}

void
gdk_pc_draw_line (GtkPlotPC *pc, gdouble x1, gdouble y1, gdouble x2, gdouble y2)
{
  GtkPlotGdk *gdk = drawing (pc);
  GtkPlotPCPoint a = {x1, y1}, b = {x2, y2};
  if (gdk && kv::plot::clip_segment (x_window, a, b))
    gdk_draw_line (gdk->drawable, gdk->gc, px (a.x), px (a.y), px (b.x), px (b.y));
}

// Points that one request always carries, even without the big-requests extension; a
// longer request is an X error (BadLength), which ends the program.
constexpr std::size_t request_points = 65000;

std::vector<GdkPoint>
pixels (const GtkPlotPCPoint *points, int n)
{
  std::vector<GdkPoint> out (n);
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
  if (kv::plot::all_inside (x_window, points, numpoints)) {
    polyline (gdk, points, numpoints);
    return;
  }
  for (const std::vector<GtkPlotPCPoint> &piece : kv::plot::clip_polyline (x_window, points, numpoints))
    polyline (gdk, piece.data (), int (piece.size ()));
}

void
polyline (GtkPlotGdk *gdk, const GtkPlotPCPoint *points, int numpoints)
{
  std::vector<GdkPoint> p = pixels (points, numpoints);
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
  std::vector<GdkPoint> p = pixels (points, numpoints);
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
      p = pixels (out.data (), int (out.size ()));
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
  if (fit_span (x, width) && fit_span (y, height))
    gdk_draw_rectangle (gdk->drawable, gdk->gc, filled, px (x), px (y), extent_px (width),
                        extent_px (height));
}

void
arc (GtkPlotGdk *gdk, gboolean filled, double x, double y, double width, double height)
{
  normalise (x, width);
  normalise (y, height);
  gdk_draw_arc (gdk->drawable, gdk->gc, filled, px (x), px (y), px (width), px (height), 0, 25000);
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
gdk_pc_draw_string (GtkPlotPC *pc, gint x, gint y, gint angle, const GdkColor *fg,
                    const GdkColor *bg, gboolean transparent, gint, gint, gint,
                    const gchar *font, gint height, GtkJustification justification,
                    const gchar *text)
{
  GtkPlotGdk *gdk = drawing (pc);
  if (!gdk || !gdk->window || !text || !*text)
    return;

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

// ---- Class -------------------------------------------------------------------

void
gtk_plot_gdk_finalize (GObject *object)
{
  GtkPlotGdk *gdk = GTK_PLOT_GDK (object);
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
  kv::private_construct<Private> (gdk, GTK_TYPE_PLOT_GDK);
}

} // namespace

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
