// GtkPlotCairo: every paint-context operation through a cairo context. Colour, line
// attributes and dashes are the painter's own state, put on the context when a shape is
// drawn; the clip is a cairo save level of its own, so ending it loses nothing else.
#include "korvane/gtkplotcairo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/kvframe.h"
#include "plot/gtkplotcairoprivate.h"
#include "plot/kvcairofont.h"
#include "plot/kvmarkup.h"
#include "plot/kvpsfont.h"

namespace {

// Draws plot shapes and texts on a cairo context the object holds a reference to. Setters write
// the wanted State into Private and mark it dirty; a shape calls begin, which lets ready put the
// differences on the context, adds its path, and ends with end, which draws it or leaves it
// pending while batching. Pending shapes must be drawn before the state or the context changes, so
// such code calls flush first. Small circles go another way, as cached images painted by
// stamp_circle. A clip keeps one cairo_save level open, which clip, leave, set_cairo and finalize
// close with a single cairo_restore.
struct State {
  double red = 0, green = 0, blue = 0;
  double line_width = 1;
  cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT;
  cairo_line_join_t join = CAIRO_LINE_JOIN_MITER;
  bool dashed = false;
  std::vector<double> dashes;
  double dash_offset = 0;
};

// Compares the dashing that takes effect, not the raw fields: a dashed flag with an empty list
// counts as solid. So {dashed, no lengths} equals {not dashed, lengths 4 2}, and ready leaves the
// context's dash alone between the two.
bool
same_dashes (const State &a, const State &b)
{
  bool da = a.dashed && !a.dashes.empty (), db = b.dashed && !b.dashes.empty ();
  return da == db && (!da || (a.dashes == b.dashes && a.dash_offset == b.dash_offset));
}

// A circle drawn once into a small image, at a quarter-pixel phase, and stamped at every
// centre that shares its look: on raster targets far cheaper than stroking each.
struct Stamp {
  bool filled;
  // The look is compared with exact equality. The matrix scales sx and sy are part of it, so a new
  // zoom makes new stamps instead of stretching old ones.
  double radius, line_width, sx, sy, red, green, blue;
  // The centre's quarter within its pixel, 0 to 3 in each direction.
  int phase_x, phase_y;
  // Side of the square image, in pixels.
  int size;
  // Owned; it holds the only reference to the image and is released by drop_stamps.
  cairo_pattern_t *pattern;
};

// Built by private_construct in the instance init and destroyed in finalize; priv may be used only
// between the two.
struct Private {
  // What the caller asked for last; it reaches the context only through ready.
  State state;
  // Holds up to 256 entries and is emptied as a whole when full.
  std::vector<Stamp> stamps;
  bool source_known = false; // a stamp replaced the context's source
  State applied;      // what the context holds, when `known`
  bool known = false;
  // The gsave stack. It holds State values only, so the clip is not part of it.
  std::vector<State> saved;
  // True exactly while one cairo_save made by cairo_pc_clip waits for its cairo_restore.
  bool clipped = false;
  bool dirty = true; // the state is not yet on the context
  std::vector<kv::CairoTextNote> *notes = nullptr;
  // Batching: shapes of one state gather into one path, stroked or filled once.
  bool batch = false;
  // How the path now on the context is to be drawn. The value none is also given to begin for
  // shapes that are filled at once.
  enum class Pending { none, stroke, fill } pending = Pending::none;
};

gpointer parent_class = nullptr;

Private *
priv (GtkPlotCairo *pc)
{
  return kv::private_get<Private> (pc, GTK_TYPE_PLOT_CAIRO);
}

// Coordinates past any page are cut to this reach: cairo's fixed-point paths wrap beyond.
constexpr double reach = 1 << 22;

bool
finite (double v)
{
  return std::isfinite (v);
}

// The value must not be NaN, which a clamp lets through; callers test with finite first. An
// infinite sum of two finite numbers is fine: it becomes the reach, 4194304.
double
cut (double v)
{
  return std::clamp (v, -reach, reach);
}

// Draws the gathered shapes.
void
flush (GtkPlotCairo *c)
{
  Private *p = priv (c);
  if (p->pending == Private::Pending::none)
    return;
  // The context still has the attributes the shapes were gathered under, so ready is not called
  // here: it could put newer ones on first. Without a context the shapes are simply forgotten.
  if (c->cairo) {
    if (p->pending == Private::Pending::stroke)
      cairo_stroke (c->cairo);
    else
      cairo_fill (c->cairo);
  }
  // Stroke and fill both clear cairo's path, so none again means that nothing is gathered.
  p->pending = Private::Pending::none;
}

void
flush (GtkPlotPC *pc)
{
  flush (GTK_PLOT_CAIRO (pc));
}

// The context to draw on, with the state applied; null when there is none or it failed.
cairo_t *
ready (GtkPlotPC *pc)
{
  GtkPlotCairo *c = GTK_PLOT_CAIRO (pc);
  cairo_t *cr = c->cairo;
  // A cairo error stays on its context for good, so a failed one is treated like a missing one.
  if (!cr || cairo_status (cr) != CAIRO_STATUS_SUCCESS)
    return nullptr;
  Private *p = priv (c);
  if (p->dirty) {
    // Only what changed: a new source is a new pattern on every call.
    const State &s = p->state, &a = p->applied;
    // After a restore or a new context `applied` says nothing about the context, and every
    // attribute is set.
    bool all = !p->known;
    // The colour is also set when it equals the applied one but a stamp has taken its place as the
    // source.
    if (all || !p->source_known || s.red != a.red || s.green != a.green || s.blue != a.blue)
      cairo_set_source_rgb (cr, s.red, s.green, s.blue);
    p->source_known = true;
    if (all || s.line_width != a.line_width)
      cairo_set_line_width (cr, s.line_width);
    if (all || s.cap != a.cap)
      cairo_set_line_cap (cr, s.cap);
    if (all || s.join != a.join)
      cairo_set_line_join (cr, s.join);
    if (all || !same_dashes (s, a)) {
      if (s.dashed && !s.dashes.empty ())
        cairo_set_dash (cr, s.dashes.data (), int (s.dashes.size ()), s.dash_offset);
      else
        cairo_set_dash (cr, nullptr, 0, 0);
    }
    p->applied = s;
    p->known = true;
    p->dirty = false;
  }
  return cr;
}

// A shape that is stroked (or filled) begins: it joins the gathered ones when batching.
cairo_t *
begin (GtkPlotPC *pc, Private::Pending kind)
{
  Private *p = priv (GTK_PLOT_CAIRO (pc));
  // A gathered stroke cannot share a path with a fill. For kind none this draws whatever is
  // pending, so the immediate fill that follows covers its own shape only.
  if (p->pending != kind)
    flush (pc);
  cairo_t *cr = ready (pc);
  if (!cr)
    return nullptr;
  // Only when nothing is pending: clearing the path otherwise would lose the gathered shapes.
  if (p->pending == Private::Pending::none)
    cairo_new_path (cr);
  return cr;
}

// Marks the path as pending and, unless batching, draws it through flush at once. Shapes begun
// with kind none must not come here; they call cairo_fill themselves.
void
end (GtkPlotPC *pc, Private::Pending kind)
{
  Private *p = priv (GTK_PLOT_CAIRO (pc));
  p->pending = kind;
  if (!p->batch)
    flush (pc);
}

gboolean
cairo_pc_init (GtkPlotPC *pc)
{
  cairo_t *cr = GTK_PLOT_CAIRO (pc)->cairo;
  return cr && cairo_status (cr) == CAIRO_STATUS_SUCCESS;
}

void
cairo_pc_leave (GtkPlotPC *pc)
{
  GtkPlotCairo *c = GTK_PLOT_CAIRO (pc);
  flush (c);
  Private *p = priv (c);
  // Hands the context back at the save level it had before the clip.
  if (p->clipped && c->cairo)
    cairo_restore (c->cairo);
  p->clipped = false;
  // The restore brought back older attributes, so the next drawing has to set them all.
  p->known = false;
  p->dirty = true;
  // Finishes what cairo holds back, so that others may read or draw on the target.
  if (c->cairo)
    cairo_surface_flush (cairo_get_target (c->cairo));
}

// Copies the state without cairo_save. A cairo level opened here could close out of step with the
// clip's level.
void
cairo_pc_gsave (GtkPlotPC *pc)
{
  Private *p = priv (GTK_PLOT_CAIRO (pc));
  p->saved.push_back (p->state);
}

void
cairo_pc_grestore (GtkPlotPC *pc)
{
  Private *p = priv (GTK_PLOT_CAIRO (pc));
  // A grestore without its gsave changes nothing.
  if (p->saved.empty ())
    return;
  flush (pc);
  p->state = std::move (p->saved.back ());
  p->saved.pop_back ();
  p->dirty = true;
}

// Sets the one clip in force; a new area replaces the old one instead of narrowing it, and a null
// area removes it.
void
cairo_pc_clip (GtkPlotPC *pc, const GdkRectangle *area)
{
  GtkPlotCairo *c = GTK_PLOT_CAIRO (pc);
  Private *p = priv (c);
  cairo_t *cr = c->cairo;
  if (!cr)
    return;
  flush (c);
  if (p->clipped) {
    // Cairo can only shrink a clip, so the old one goes by restoring. That also takes back
    // attributes set since the save, hence `known` is cleared.
    cairo_restore (cr);
    p->clipped = false;
    p->known = false;
  }
  if (area) {
    cairo_save (cr);
    cairo_new_path (cr);
    // A negative size counts as 0, and an empty clip hides everything until the next clip call.
    cairo_rectangle (cr, area->x, area->y, std::max (area->width, 0), std::max (area->height, 0));
    cairo_clip (cr);
    p->clipped = true;
  }
  p->dirty = true;
}

void
cairo_pc_set_color (GtkPlotPC *pc, const GdkColor *color)
{
  if (!color)
    return;
  Private *p = priv (GTK_PLOT_CAIRO (pc));
  // GDK channels run from 0 to 65535, cairo's from 0 to 1.
  double r = color->red / 65535.0, g = color->green / 65535.0, b = color->blue / 65535.0;
  // Setting the same colour again must not end a batch.
  if (r == p->state.red && g == p->state.green && b == p->state.blue)
    return;
  flush (pc);
  p->state.red = r;
  p->state.green = g;
  p->state.blue = b;
  p->dirty = true;
}

void
cairo_pc_set_lineattr (GtkPlotPC *pc, gfloat line_width, GdkLineStyle line_style,
                       GdkCapStyle cap_style, GdkJoinStyle join_style)
{
  Private *p = priv (GTK_PLOT_CAIRO (pc));
  State s = p->state;
  // Width 0 is X's thin line: one device unit, not nothing.
  double w = finite (line_width) ? std::min<double> (line_width, 1e4) : 1;
  // Zero and negative widths give 1, as do those that are no number; large ones stop at 10000. So
  // -3 gives 1 and 25000 gives 10000.
  s.line_width = w > 0 ? w : 1;
  switch (int (cap_style)) {
  case GDK_CAP_ROUND: s.cap = CAIRO_LINE_CAP_ROUND; break;
  case GDK_CAP_PROJECTING: s.cap = CAIRO_LINE_CAP_SQUARE; break;
  // Butt, not-last and unknown values all end here.
  default: s.cap = CAIRO_LINE_CAP_BUTT; break;
  }
  switch (int (join_style)) {
  case GDK_JOIN_ROUND: s.join = CAIRO_LINE_JOIN_ROUND; break;
  case GDK_JOIN_BEVEL: s.join = CAIRO_LINE_JOIN_BEVEL; break;
  default: s.join = CAIRO_LINE_JOIN_MITER; break;
  }
  // Any style but solid counts as dashed, but the line stays solid until set_dash has given
  // lengths.
  s.dashed = line_style != GDK_LINE_SOLID;
  State &now = p->state;
  // The dash lengths need no test, as s was copied from the present state and they were not
  // touched. Returning here keeps a batch together.
  if (s.line_width == now.line_width && s.cap == now.cap && s.join == now.join && s.dashed == now.dashed)
    return;
  flush (pc);
  now = std::move (s);
  p->dirty = true;
}

// Replaces the dash pattern, which shows only while the line style is dashed. At most 64 lengths
// are taken; null values or a count below 1 leave no pattern.
void
cairo_pc_set_dash (GtkPlotPC *pc, gdouble offset, gdouble *values, gint num_values)
{
  flush (pc);
  Private *p = priv (GTK_PLOT_CAIRO (pc));
  State &s = p->state;
  s.dashes.clear ();
  bool any = false;
  if (values)
    for (int i = 0; i < std::min (num_values, 64); ++i) {
      // Negative or missing lengths are gaps of nothing; an all-zero pattern is solid.
      double v = finite (values[i]) && values[i] > 0 ? std::min (values[i], 1e4) : 0.0;
      any = any || v > 0;
      // The lengths 4, -1, NaN, 2 become 4, 0, 0, 2, so the places of dashes and gaps are kept.
      s.dashes.push_back (v);
    }
  // Cairo puts the context in an error state for a pattern of zeros, and nothing more would be
  // drawn.
  if (!any)
    s.dashes.clear ();
  s.dash_offset = finite (offset) ? offset : 0;
  p->dirty = true;
}

void
cairo_pc_draw_point (GtkPlotPC *pc, gdouble x, gdouble y)
{
  if (!finite (x) || !finite (y))
    return;
  cairo_t *cr = begin (pc, Private::Pending::fill);
  if (!cr)
    return;
  // A square of one user unit with its corner, not its centre, at the point. It turns the same way
  // as an arc, so points and filled circles can share one gathered fill without cancelling.
  cairo_rectangle (cr, cut (x), cut (y), 1, 1);
  end (pc, Private::Pending::fill);
}

void
cairo_pc_draw_line (GtkPlotPC *pc, gdouble x1, gdouble y1, gdouble x2, gdouble y2)
{
  if (!finite (x1) || !finite (y1) || !finite (x2) || !finite (y2))
    return;
  cairo_t *cr = begin (pc, Private::Pending::stroke);
  if (!cr)
    return;
  // Each line starts its own subpath, so gathered lines are not joined to each other.
  cairo_move_to (cr, cut (x1), cut (y1));
  cairo_line_to (cr, cut (x2), cut (y2));
  end (pc, Private::Pending::stroke);
}

// The points as one path; a point that is no number breaks the line there.
void
path (cairo_t *cr, const GtkPlotPCPoint *points, int n)
{
  // Tells whether the previous point was added. For the points A, B, NaN, C, D the path is A-B and
  // C-D, with nothing between B and C.
  bool open = false;
  for (int i = 0; i < n; ++i) {
    const GtkPlotPCPoint &pt = points[i];
    if (!finite (pt.x) || !finite (pt.y)) {
      open = false;
      continue;
    }
    if (open)
      cairo_line_to (cr, cut (pt.x), cut (pt.y));
    else
      cairo_move_to (cr, cut (pt.x), cut (pt.y));
    open = true;
  }
}

void
cairo_pc_draw_lines (GtkPlotPC *pc, GtkPlotPCPoint *points, gint numpoints)
{
  if (!points || numpoints < 1)
    return;
  cairo_t *cr = begin (pc, Private::Pending::stroke);
  if (!cr)
    return;
  path (cr, points, numpoints);
  end (pc, Private::Pending::stroke);
}

void
cairo_pc_draw_polygon (GtkPlotPC *pc, gboolean filled, GtkPlotPCPoint *points, gint numpoints)
{
  if (!points || numpoints < 1)
    return;
  // Fills are not gathered: polygons of opposite turns would cancel where they overlap.
  auto kind = filled ? Private::Pending::none : Private::Pending::stroke;
  cairo_t *cr = begin (pc, kind);
  if (!cr)
    return;
  path (cr, points, numpoints);
  // Closes the last piece only: when a bad point broke the outline, an earlier piece is stroked
  // open.
  cairo_close_path (cr);
  if (filled)
    cairo_fill (cr);
  else
    end (pc, kind);
}

void
cairo_pc_draw_rectangle (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y, gdouble width,
                         gdouble height)
{
  if (!finite (x) || !finite (y) || !finite (width) || !finite (height))
    return;
  auto kind = filled ? Private::Pending::none : Private::Pending::stroke;
  cairo_t *cr = begin (pc, kind);
  if (!cr)
    return;
  // The far corner is taken before x and y are cut. With x = -5000000 and width 5000100 it is 100;
  // adding the width to the cut x would give 805796.
  double x2 = cut (x + width), y2 = cut (y + height);
  x = cut (x), y = cut (y);
  cairo_rectangle (cr, x, y, x2 - x, y2 - y);
  if (filled)
    cairo_fill (cr);
  else
    end (pc, kind);
}

void
drop_stamps (Private *p)
{
  for (Stamp &st : p->stamps)
    cairo_pattern_destroy (st.pattern);
  p->stamps.clear ();
}

// True for targets made of pixels. Others, such as PDF or SVG, keep circles as paths and so stay
// sharp at any scale.
bool
raster (cairo_t *cr)
{
  cairo_surface_type_t t = cairo_surface_get_type (cairo_get_target (cr));
  return t == CAIRO_SURFACE_TYPE_IMAGE || t == CAIRO_SURFACE_TYPE_XLIB;
}

// Stamps a small undashed circle on a raster target whose matrix only scales and moves;
// false when the circle is to be drawn as a path.
bool
stamp_circle (GtkPlotPC *pc, gboolean filled, double cx, double cy, double r)
{
  GtkPlotCairo *c = GTK_PLOT_CAIRO (pc);
  Private *p = priv (c);
  cairo_t *cr = c->cairo;
  const State &s = p->state;
  if (!cr || (s.dashed && !s.dashes.empty ()) || !raster (cr))
    return false;
  cairo_matrix_t m;
  cairo_get_matrix (cr, &m);
  // A turned, sheared or mirrored matrix goes to the path; the form of the tests also turns away
  // NaN scales.
  if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || !(m.yy > 0))
    return false;
  // Outer radius in pixels, with half the line width. Radius 3 and width 1 at scale 1 give 3.5.
  const double reach_px = (r + s.line_width / 2) * std::max (m.xx, m.yy);
  if (!(reach_px < 24))
    return false;
  double dx = cx, dy = cy;
  cairo_user_to_device (cr, &dx, &dy);
  // Keeps the centre well inside the range where its fraction is still exact enough for a phase.
  if (!(std::fabs (dx) < 1e6 && std::fabs (dy) < 1e6))
    return false;
  const double fx = std::floor (dx), fy = std::floor (dy);
  // A centre at 10.6 has fx 10 and fraction 0.6, which gives phase 2.
  const int qx = std::min (3, int ((dx - fx) * 4)), qy = std::min (3, int ((dy - fy) * 4));
  Stamp *found = nullptr;
  for (Stamp &st : p->stamps)
    if (st.filled == bool (filled) && st.radius == r && st.line_width == s.line_width
        && st.sx == m.xx && st.sy == m.yy && st.red == s.red && st.green == s.green
        && st.blue == s.blue && st.phase_x == qx && st.phase_y == qy) {
      found = &st;
      break;
    }
  if (!found) {
    // Nothing points into the list at this moment, so it can be emptied whole.
    if (p->stamps.size () >= 256)
      drop_stamps (p);
    // An outer radius of 3.5 gives 2 * 4 + 4 = 12 pixels, which leaves room for the phase and the
    // soft edge.
    const int size = 2 * int (std::ceil (reach_px)) + 4;
    cairo_surface_t *image = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, size, size);
    cairo_t *ic = cairo_create (image);
    // The circle sits in the middle of its quarter pixel, at most 1/8 pixel from the true place.
    // For phase 2 and size 12 the centre is at 6.625.
    cairo_translate (ic, size / 2 + qx / 4.0 + 0.125, size / 2 + qy / 4.0 + 0.125);
    // Scaling comes before the width and the radius are used, so the pen is scaled as it would be
    // on the real context.
    cairo_scale (ic, m.xx, m.yy);
    cairo_set_source_rgb (ic, s.red, s.green, s.blue);
    cairo_set_line_width (ic, s.line_width);
    cairo_arc (ic, 0, 0, r, 0, 2 * G_PI);
    cairo_close_path (ic);
    if (filled)
      cairo_fill (ic);
    else
      cairo_stroke (ic);
    cairo_destroy (ic);
    cairo_pattern_t *pattern = cairo_pattern_create_for_surface (image);
    // The pattern keeps its own reference, so the image lives on.
    cairo_surface_destroy (image);
    p->stamps.push_back ({bool (filled), r, s.line_width, m.xx, m.yy, s.red, s.green, s.blue,
                          qx, qy, size, pattern});
    // Valid only until the list next grows or is emptied, which does not happen before the return.
    found = &p->stamps.back ();
  }
  // Shapes gathered earlier must be drawn first, beneath this circle and with the old matrix and
  // source.
  flush (pc);
  // Whole pixels, so the image is copied without resampling. For 10.6 and size 12, x0 is 4 and the
  // drawn centre 4 + 6.625 = 10.625.
  const double x0 = fx - found->size / 2, y0 = fy - found->size / 2;
  cairo_matrix_t shift;
  // A pattern matrix leads from the target to the image, hence the negative shift.
  cairo_matrix_init_translate (&shift, -x0, -y0);
  cairo_pattern_set_matrix (found->pattern, &shift);
  // From here to the set_matrix below coordinates are device pixels.
  cairo_identity_matrix (cr);
  cairo_set_source (cr, found->pattern);
  cairo_new_path (cr);
  cairo_rectangle (cr, x0, y0, found->size, found->size);
  cairo_fill (cr);
  cairo_set_matrix (cr, &m);
  p->source_known = false;
  // Makes the next ready run its comparison, which then puts the colour back as the source.
  p->dirty = true;
  return true;
}

void
ellipse (GtkPlotPC *pc, gboolean filled, double cx, double cy, double rx, double ry)
{
  // A negative size draws the same figure as a positive one.
  rx = std::fabs (rx);
  ry = std::fabs (ry);
  if (!finite (cx) || !finite (cy) || !finite (rx) || !finite (ry))
    return;
  // Skipped rather than cut: cutting the centre of a far figure would pull it towards the page.
  if (cx - rx > reach || cx + rx < -reach || cy - ry > reach || cy + ry < -reach)
    return;
  if (rx <= 0 || ry <= 0) {
    // A degenerate ellipse is its diameter; cairo cannot scale by zero.
    cairo_t *cr = begin (pc, Private::Pending::stroke);
    if (!cr)
      return;
    // With rx 0 and ry 5 this is the line from cy - 5 to cy + 5. It is stroked even when a filled
    // shape was asked for.
    cairo_move_to (cr, cut (cx - rx), cut (cy - ry));
    cairo_line_to (cr, cut (cx + rx), cut (cy + ry));
    end (pc, Private::Pending::stroke);
    return;
  }
  if (rx == ry && ready (pc) && stamp_circle (pc, filled, cx, cy, rx))
    return;
  // Arcs all turn one way, so gathered fills of them are their union.
  auto kind = filled ? Private::Pending::fill : Private::Pending::stroke;
  cairo_t *cr = begin (pc, kind);
  if (!cr)
    return;
  // Without this the arc would be joined by a line to the end of the shape gathered before it.
  cairo_new_sub_path (cr);
  rx = std::min (rx, reach);
  ry = std::min (ry, reach);
  if (rx == ry) {
    cairo_arc (cr, cut (cx), cut (cy), rx, 0, 2 * G_PI);
  } else {
    // The scale is undone before stroking, which keeps the pen round; the path itself survives the
    // restore.
    cairo_save (cr);
    cairo_translate (cr, cut (cx), cut (cy));
    cairo_scale (cr, rx, ry);
    cairo_arc (cr, 0, 0, 1, 0, 2 * G_PI);
    cairo_restore (cr);
  }
  cairo_close_path (cr);
  end (pc, kind);
}

// The size is the diameter, and x and y are the centre.
void
cairo_pc_draw_circle (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y, gdouble size)
{
  ellipse (pc, filled, x, y, size / 2, size / 2);
}

// x and y are a corner of the bounding box. With x 10 and width -4 the centre is 8 and the radius
// 2.
void
cairo_pc_draw_ellipse (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y, gdouble width,
                       gdouble height)
{
  ellipse (pc, filled, x + width / 2, y + height / 2, width / 2, height / 2);
}

void
cairo_pc_set_font (GtkPlotPC *, const gchar *, gint)
{
  // Every text carries its own font.
}

// The markup's glyphs, gathered in runs of one font and size.
class GlyphRuns : public kv::CairoMetrics {
public:
  // One font change of the markup. The glyph positions count from the start of the baseline, and
  // the font is not owned.
  struct Run {
    const kv::CairoFont *font;
    int size;
    std::vector<cairo_glyph_t> glyphs;
  };
  std::vector<Run> runs;
  std::string shown; // UTF-8
  // The font the text begins with; the note for the outputs takes its family from it.
  const GtkPSFont *first = nullptr;

  void font (const GtkPSFont *record, int size) override
  {
    CairoMetrics::font (record, size);
    if (!first)
      first = record;
    // A run without glyphs may result when the font changes twice in a row; draw_string skips it.
    runs.push_back ({current_, size, {}});
  }
  void glyph (unsigned char c, int x, int y) override
  {
    CairoMetrics::glyph (c, x, y);
    char utf8[8];
    // The byte is taken as a code point, so 0xE9 becomes the two bytes C3 A9. The character is
    // recorded even if the font has no glyph for it.
    shown.append (utf8, g_unichar_to_utf8 (gunichar (c), utf8));
    if (current_ && current_->face && current_->glyph[c] && !runs.empty ())
      runs.back ().glyphs.push_back ({current_->glyph[c], pen_x (), double (y)});
  }
};

void
cairo_pc_draw_string (GtkPlotPC *pc, gint x, gint y, gint angle, const GdkColor *fg,
                      const GdkColor *bg, gboolean transparent, gint, gint, gint,
                      const gchar *font, gint height, GtkJustification justification,
                      const gchar *text)
{
  // Text goes over the shapes gathered so far, and its own path and source would disturb them.
  flush (pc);
  cairo_t *cr = ready (pc);
  if (!cr || !text || !*text || !kv::psfont_resolve (font))
    return;
  const int size = std::clamp (height, kv::markup::min_size, kv::markup::max_size);
  GlyphRuns runs;
  kv::markup::Extent e = kv::markup::run (text, font, size, runs);
  // The anchor is on the baseline at the start, the end or the middle, before rotation.
  int j = int (justification);
  // For a width of 40 the text starts at 0 when left, at -40 when right and at -20 when centred or
  // filled.
  double jx = j == GTK_JUSTIFY_RIGHT ? -e.width : j > GTK_JUSTIFY_RIGHT ? -(e.width / 2) : 0;

  cairo_save (cr);
  cairo_translate (cr, x, y);
  // Cairo's angles turn clockwise on a page whose y grows downwards, so the minus makes 90 read
  // upwards. Any other angle draws level text.
  if (angle == 90 || angle == 180 || angle == 270)
    cairo_rotate (cr, -angle * G_PI / 180);
  if (!transparent) {
    const GdkColor white = {0, 0xffff, 0xffff, 0xffff};
    const GdkColor *b = bg ? bg : &white;
    cairo_set_source_rgb (cr, b->red / 65535.0, b->green / 65535.0, b->blue / 65535.0);
    cairo_new_path (cr);
    // Drawn in the turned coordinates, so the box follows the text.
    cairo_rectangle (cr, jx, -e.ascent, e.width, e.ascent + e.descent);
    cairo_fill (cr);
  }
  if (fg)
    cairo_set_source_rgb (cr, fg->red / 65535.0, fg->green / 65535.0, fg->blue / 65535.0);
  else
    cairo_set_source_rgb (cr, 0, 0, 0);
  cairo_font_options_t *options = cairo_font_options_copy (kv::cairo_text_options ());
  cairo_get_font_options (cr, options);
  // With hinting off, shapes and advances are not fitted to the pixel grid.
  cairo_font_options_set_hint_metrics (options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style (options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options (cr, options);
  cairo_font_options_destroy (options);
  // Comes after the background, which adds jx itself, and before the note, whose matrix must have
  // the start of the baseline as its origin.
  cairo_translate (cr, jx, 0);
  Private *p = priv (GTK_PLOT_CAIRO (pc));
  if (p->notes && !runs.shown.empty ()) {
    kv::CairoTextNote note;
    cairo_get_matrix (cr, &note.matrix);
    note.size = size;
    note.family = kv::cairo_face_choice (runs.first).family;
    note.text = runs.shown;
    p->notes->push_back (std::move (note));
  }
  for (GlyphRuns::Run &run : runs.runs) {
    if (run.glyphs.empty () || !run.font || !run.font->face)
      continue;
    cairo_set_font_face (cr, run.font->face);
    cairo_set_font_size (cr, run.size);
    cairo_show_glyphs (cr, run.glyphs.data (), int (run.glyphs.size ()));
  }
  // Takes back the matrix, source and font of this text together.
  cairo_restore (cr);
  p->known = false;
  p->dirty = true;
}

// ---- Class -------------------------------------------------------------------

void
gtk_plot_cairo_finalize (GObject *object)
{
  GtkPlotCairo *pc = GTK_PLOT_CAIRO (object);
  flush (pc);
  Private *p = priv (pc);
  if (pc->cairo) {
    // Another holder may go on using the context, so the clip's save level must not stay on it.
    if (p->clipped)
      cairo_restore (pc->cairo);
    cairo_destroy (pc->cairo);
    pc->cairo = nullptr;
  }
  drop_stamps (p);
  kv::private_destruct<Private> (pc, GTK_TYPE_PLOT_CAIRO);
  kv::chain_finalize (parent_class, object);
}

void
gtk_plot_cairo_class_init (GtkPlotCairoClass *klass)
{
  parent_class = gtk_type_class (GTK_TYPE_PLOT_PC);
  kv::private_class_init<Private> (klass);
  G_OBJECT_CLASS (klass)->finalize = gtk_plot_cairo_finalize;
  GtkPlotPCClass *pc = GTK_PLOT_PC_CLASS (klass);
  pc->init = cairo_pc_init;
  pc->leave = cairo_pc_leave;
  pc->gsave = cairo_pc_gsave;
  pc->grestore = cairo_pc_grestore;
  pc->clip = cairo_pc_clip;
  pc->set_color = cairo_pc_set_color;
  pc->set_lineattr = cairo_pc_set_lineattr;
  pc->set_dash = cairo_pc_set_dash;
  pc->draw_point = cairo_pc_draw_point;
  pc->draw_line = cairo_pc_draw_line;
  pc->draw_lines = cairo_pc_draw_lines;
  pc->draw_rectangle = cairo_pc_draw_rectangle;
  pc->draw_polygon = cairo_pc_draw_polygon;
  pc->draw_circle = cairo_pc_draw_circle;
  pc->draw_ellipse = cairo_pc_draw_ellipse;
  pc->set_font = cairo_pc_set_font;
  pc->draw_string = cairo_pc_draw_string;
}

void
gtk_plot_cairo_init (GtkPlotCairo *pc)
{
  // Comes first, as priv has nothing to return before it.
  kv::private_construct<Private> (pc, GTK_TYPE_PLOT_CAIRO);
  pc->cairo = nullptr;
}

} // namespace

void
kv::cairo_note_texts (GtkPlotCairo *pc, std::vector<CairoTextNote> *notes)
{
  priv (pc)->notes = notes;
}

void
kv::cairo_batch_shapes (GtkPlotCairo *pc, bool on)
{
  // Shapes gathered under the old mode are drawn now, so turning batching off leaves none waiting.
  flush (pc);
  priv (pc)->batch = on;
}

extern "C" {

GtkType
gtk_plot_cairo_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_plot_cairo_class_init, gtk_plot_cairo_init> (GTK_TYPE_PLOT_PC,
                                                                             "GtkPlotCairo");
  return type;
}

// The context may be null and be given later with set_cairo. The new object's reference is
// floating; the canvas takes it with g_object_ref_sink.
GtkObject *
gtk_plot_cairo_new (cairo_t *cairo)
{
  GtkObject *object = GTK_OBJECT (gtk_type_new (gtk_plot_cairo_get_type ()));
  gtk_plot_cairo_construct (GTK_PLOT_CAIRO (object), cairo);
  return object;
}

void
gtk_plot_cairo_construct (GtkPlotCairo *pc, cairo_t *cairo)
{
  kv_return_if_fail (GTK_IS_PLOT_CAIRO (pc));
  gtk_plot_cairo_set_cairo (pc, cairo);
}

// Changes the target and takes a reference of its own, so the caller may drop its one afterwards.
// Null takes the context away. Colour, line attributes and the gsave stack carry over, but the
// clip does not.
void
gtk_plot_cairo_set_cairo (GtkPlotCairo *pc, cairo_t *cairo)
{
  kv_return_if_fail (GTK_IS_PLOT_CAIRO (pc));
  if (pc->cairo == cairo)
    return;
  // Gathered shapes belong to the old context and are drawn there.
  flush (pc);
  Private *p = priv (pc);
  if (cairo)
    cairo_reference (cairo);
  if (pc->cairo) {
    if (p->clipped)
      cairo_restore (pc->cairo);
    cairo_destroy (pc->cairo);
  }
  pc->cairo = cairo;
  p->clipped = false;
  p->known = false;
  p->dirty = true;
}

// The result is borrowed: no reference is added for the caller.
cairo_t *
gtk_plot_cairo_get_cairo (GtkPlotCairo *pc)
{
  kv_return_val_if_fail (GTK_IS_PLOT_CAIRO (pc), nullptr);
  return pc->cairo;
}

} // extern "C"
