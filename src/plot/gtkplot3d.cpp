// GtkPlot3D: the plot's frame, legends, texts and datasets seen through a rotatable
// orthographic projection, with back planes that carry the axes' grids, ticks and labels.
#include <korvane/gtkplot3d.h>

#include <korvane/gtkplotdata.h>
#include <korvane/gtkpsfont.h>

#include "frame/kvenum.h"
#include "frame/kvframe.h"
#include "plot/gtkplotinternal.h"
#include "plot/plot3dprojection.h"
#include "plot/plotlabel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using kv::plot::Pixel3;
using kv::plot::Projection;
using kv::plot::roundint;
using kv::plot::truncate;
using kv::plot::Vec3;

// Set in gtk_plot3d_class_init and used to chain destroy and finalize up to GtkPlot.
gpointer parent_class;

// Per-instance state kept outside the public GtkPlot3D struct. gtk_plot3d_init constructs it and
// gtk_plot3d_finalize destructs it, so it is still there while destroy runs.
struct Private {
  bool holds_fonts = false; // one reference on the font table, dropped once
};

// Usable only between private_construct in gtk_plot3d_init and private_destruct in
// gtk_plot3d_finalize.
Private *
priv (GtkPlot3D *plot)
{
  return kv::private_get<Private> (plot, gtk_plot3d_get_type ());
}

Vec3
vec (const GtkPlotVector &v)
{
  return {v.x, v.y, v.z};
}

GtkPlotVector
plot_vector (Vec3 v)
{
  return {v.x, v.y, v.z};
}

// Gathers the geometry a Projection needs from the widget's allocation, the base plot's rectangle
// and x/y ranges, and this object's z range, basis, factors and centre. The result is a copy, so a
// Projection built from it keeps the old view after a setter runs; build a new one after each
// change.
kv::plot::Frame3D
frame_of (GtkPlot3D *p3)
{
  GtkPlot *plot = GTK_PLOT (p3);
  const GtkAllocation &a = GTK_WIDGET (plot)->allocation;
  kv::plot::Frame3D f;
  f.ax = a.x;
  f.ay = a.y;
  f.W = a.width;
  f.H = a.height;
  f.x = plot->x;
  f.y = plot->y;
  f.width = plot->width;
  f.height = plot->height;
  f.xmin = plot->xmin;
  f.xmax = plot->xmax;
  f.ymin = plot->ymin;
  f.ymax = plot->ymax;
  f.zmin = p3->zmin;
  f.zmax = p3->zmax;
  f.e1 = vec (p3->e1);
  f.e2 = vec (p3->e2);
  f.e3 = vec (p3->e3);
  f.xfactor = p3->xfactor;
  f.yfactor = p3->yfactor;
  f.zfactor = p3->zfactor;
  f.center = vec (p3->center);
  return f;
}

// Default get_pixel3d operation. It builds a whole Projection for one point, which is why loops
// over many points go through Pixels3D instead. The three outputs are written without a null test;
// gtk_plot3d_get_pixel passes its own locals and handles null there.
void
real_get_pixel3d (GtkPlot3D *plot, gdouble x, gdouble y, gdouble z, gdouble *px, gdouble *py,
                  gdouble *pz)
{
  Pixel3 p = Projection (frame_of (plot)).pixel (x, y, z);
  *px = p.x;
  *py = p.y;
  *pz = p.z;
}

// ---- Sides ----------------------------------------------------------------------

// A side is a plain copy of its axis's record: not an object, with texts of its own and
// no tick arrays, so that nothing it holds can dangle when the axis changes.
void
copy_side (GtkPlotAxis *side, const GtkPlotAxis *axis)
{
  // The raw copy brings over numbers, masks and colours, but also the axis's pointers. Each owned
  // pointer must be replaced below, or free_side would release strings that still belong to the
  // axis. A new string field in GtkPlotAxis needs a line here and one in free_side.
  memcpy (static_cast<void *> (side), axis, sizeof *side);
  // Clears the object header, so the side carries no class pointer or reference count. It must not
  // be passed to code that refs, unrefs or type-checks an object.
  memset (static_cast<void *> (&side->object), 0, sizeof side->object);
  side->title.text = g_strdup (axis->title.text);
  side->title.font = g_strdup (axis->title.font);
  side->labels_attr.text = g_strdup (axis->labels_attr.text);
  side->labels_attr.font = g_strdup (axis->labels_attr.font);
  side->labels_prefix = g_strdup (axis->labels_prefix);
  side->labels_suffix = g_strdup (axis->labels_suffix);
  // The arrays stay with the axis. decorate takes tick values from the axis and just the masks and
  // title flag from the side, so a side has no need of them.
  side->ticks.major = side->ticks.minor = nullptr;
  side->ticks.major_values = side->ticks.minor_values = nullptr;
  side->ticks.nmajorticks = side->ticks.nminorticks = 0;
}

// Frees the strings duplicated by copy_side and clears the pointers, so a second destroy finds
// nulls. The side itself is embedded in the plot and is not freed.
void
free_side (GtkPlotAxis *side)
{
  kv::clear_pointer (&side->title.text, g_free);
  kv::clear_pointer (&side->title.font, g_free);
  kv::clear_pointer (&side->labels_attr.text, g_free);
  kv::clear_pointer (&side->labels_attr.font, g_free);
  kv::clear_pointer (&side->labels_prefix, g_free);
  kv::clear_pointer (&side->labels_suffix, g_free);
}

// Maps a side constant to the record inside the plot, or null for an unknown value, which callers
// treat as nothing to do. The first letter is the axis and the second the other axis of the plane:
// xy and yx both lie on the xy plane, one for x's ticks and one for y's.
GtkPlotAxis *
side_of (GtkPlot3D *plot, int side)
{
  switch (side) {
  case GTK_PLOT_SIDE_XY:
    return &plot->xy;
  case GTK_PLOT_SIDE_XZ:
    return &plot->xz;
  case GTK_PLOT_SIDE_YX:
    return &plot->yx;
  case GTK_PLOT_SIDE_YZ:
    return &plot->yz;
  case GTK_PLOT_SIDE_ZX:
    return &plot->zx;
  case GTK_PLOT_SIDE_ZY:
    return &plot->zy;
  }
  return nullptr;
}

// Gives the live axis object for an orientation, or null for a value that is none of the three.
GtkPlotAxis *
axis_of (GtkPlot3D *plot, int axis)
{
  switch (axis) {
  case GTK_PLOT_AXIS_X:
    return plot->xaxis;
  case GTK_PLOT_AXIS_Y:
    return plot->yaxis;
  case GTK_PLOT_AXIS_Z:
    return plot->zaxis;
  }
  return nullptr;
}

// ---- Painting ---------------------------------------------------------------------

// A colour the application handed in, allocated for as long as one paint draws with it.
class Allocated {
public:
  explicit Allocated (const GdkColor &c) : colour_ (c)
  {
    // Allocation writes the pixel value into the colour, so it works on the private copy and
    // leaves the caller's const colour alone. The flags ask for a shared, read-only cell and
    // accept the closest match.
    gdk_colormap_alloc_color (gdk_colormap_get_system (), &colour_, FALSE, TRUE);
  }
  ~Allocated () { gdk_colormap_free_colors (gdk_colormap_get_system (), &colour_, 1); }
  // A copy would free the same colormap cell twice, once per destructor.
  Allocated (const Allocated &) = delete;
  Allocated &operator= (const Allocated &) = delete;
  const GdkColor *get () const { return &colour_; }

private:
  GdkColor colour_;
};

// Lets the drawing code treat the axes by index (0 x, 1 y, 2 z), so that decorate and its helpers
// are written once for the six axis and plane pairs. An index other than 0 or 1 means z.
double
coordinate (Vec3 v, int axis)
{
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

void
set_coordinate (Vec3 &v, int axis, double value)
{
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
}

// What one paint knows: the projection and the deepest corner.
struct Scene {
  GtkPlot3D *p3;
  GtkPlot *plot;
  Projection proj;
  Vec3 g;      // unit coordinates of the deepest corner
  double m;    // magnification
};

// The axis's direction vector as the projection holds it, in screen space: x to the right, y down,
// z into the screen.
Vec3
basis (const Scene &s, int axis)
{
  return axis == 0 ? s.proj.E1 : axis == 1 ? s.proj.E2 : s.proj.E3;
}

// Unit coordinate of value v along one axis.
double
unit_along (const Scene &s, int axis, double v)
{
  // The other two arguments are filled with 0.0 and their results dropped; just the requested
  // coordinate is read back.
  Vec3 u = s.proj.unit (axis == 0 ? v : 0.0, axis == 1 ? v : 0.0, axis == 2 ? v : 0.0);
  return coordinate (u, axis);
}

// The frame's outline style goes to the painter as it stands, mapped into what it takes.
void
set_frame_line (GtkPlot *plot, const GtkPlotLine &frame)
{
  int style = kv::plot::line_style (frame);
  // Three styles are told apart; a value that is neither of the two dashed ones is drawn solid.
  GdkLineStyle gdk_style = style == GDK_LINE_ON_OFF_DASH   ? GDK_LINE_ON_OFF_DASH
                           : style == GDK_LINE_DOUBLE_DASH ? GDK_LINE_DOUBLE_DASH
                                                           : GDK_LINE_SOLID;
  gtk_plot_pc_set_lineattr (plot->pc, frame.line_width, gdk_style, GDK_CAP_BUTT, GDK_JOIN_MITER);
  if (gdk_style != GDK_LINE_SOLID) {
    // Six units drawn, four left blank, starting at offset 0.
    gdouble dashes[2] = {6, 4};
    gtk_plot_pc_set_dash (plot->pc, 0, dashes, 2);
  }
}

// Fills one back face and then outlines it. The four corners come from back_face, which picks the
// face of this plane that touches the deepest corner.
void
draw_plane (const Scene &s, kv::plot::Plane plane, const GdkColor &colour, int deepest)
{
  int corners[4];
  kv::plot::back_face (plane, deepest, corners);
  GtkPlotPCPoint points[4];
  for (int i = 0; i < 4; ++i) {
    // All four corners are checked before a colour is allocated or anything is drawn, so a
    // projection that gives NaN or infinity skips the face as a whole instead of sending a broken
    // polygon to the painter.
    Pixel3 p = s.proj.unit_pixel (kv::plot::cube_corner (corners[i]));
    if (!std::isfinite (p.x) || !std::isfinite (p.y))
      return;
    points[i] = {p.x, p.y};
  }
  GtkPlot *plot = s.plot;
  // Both colours stay allocated until the function returns, so they outlive the drawing calls that
  // use them.
  Allocated fill (colour), line (s.p3->frame.color);
  gtk_plot_pc_set_color (plot->pc, fill.get ());
  gtk_plot_pc_draw_polygon (plot->pc, TRUE, points, 4);
  gtk_plot_pc_set_color (plot->pc, line.get ());
  set_frame_line (plot, s.p3->frame);
  gtk_plot_pc_draw_polygon (plot->pc, FALSE, points, 4);
}

// Line height in pixels of the text's font at the current magnification, or 0 when no font is
// found. The font reference obtained here is released here.
int
font_height (GtkPlot *plot, const GtkPlotText &attr)
{
  int h = 0;
  if (GdkFont *font = gtk_psfont_get_gdkfont (attr.font, roundint (plot->magnification * attr.height))) {
    h = font->ascent + font->descent;
    gdk_font_unref (font);
  }
  return h;
}

// Draws ticks for axis a starting on the edge. d is the direction across the face, pointing out of
// the box; its x and y parts are scaled by length, so a tick gets shorter on screen as d turns
// into the screen. With d = (1, 0, 0) and length 8 an outward tick runs 8 pixels right and an
// inward one 8 left.
void
draw_ticks (const Scene &s, GtkPlotAxis *axis, const double *values, int n, int mode,
            double length, int a, Vec3 edge, Vec3 d)
{
  // The mask is compared as a whole value: one that is not exactly IN or OUT draws no ticks.
  if (mode != GTK_PLOT_TICKS_IN && mode != GTK_PLOT_TICKS_OUT)
    return;
  double sign = mode == GTK_PLOT_TICKS_OUT ? 1.0 : -1.0;
  for (int i = 0; i < n; ++i) {
    // Tick values may start below the visible range; those would land outside the box.
    if (values[i] < axis->min)
      continue;
    Vec3 u = edge;
    // The edge supplies two coordinates and the tick value the third, which slides the point along
    // the edge.
    set_coordinate (u, a, unit_along (s, a, values[i]));
    Pixel3 p = s.proj.unit_pixel (u);
    if (!std::isfinite (p.x))
      continue;
    gtk_plot_pc_draw_line (s.plot->pc, p.x, p.y, p.x + sign * d.x * length,
                           p.y + sign * d.y * length);
  }
}

// Draws lines of constant a across the face, running in direction b. The third coordinate stays at
// the deepest corner's, which is what keeps the line on the back plane.
void
draw_grid (const Scene &s, GtkPlotAxis *axis, const GtkPlotLine &line, const double *values,
           int n, bool strictly_inside, int a, int b)
{
  for (int i = 0; i < n; ++i) {
    double v = values[i];
    // Major lines at the exact ends are left out because the plane's outline is already there: for
    // 0 to 1 with majors at 0, 0.5 and 1, just the line at 0.5 is drawn. Minor lines are dropped
    // only below the minimum.
    if (strictly_inside ? !(v > axis->min && v < axis->max) : v < axis->min)
      continue;
    Vec3 from = s.g;
    set_coordinate (from, a, unit_along (s, a, v));
    Vec3 to = from;
    // Unit coordinates of a corner are 0 or 1, so 1 minus the coordinate is the opposite side: a
    // line starting at 0 ends at 1, and one starting at 1 ends at 0.
    set_coordinate (to, b, 1.0 - coordinate (s.g, b));
    Pixel3 p = s.proj.unit_pixel (from), q = s.proj.unit_pixel (to);
    if (std::isfinite (p.x) && std::isfinite (q.x))
      gtk_plot_draw_line (s.plot, line, p.x, p.y, q.x, q.y);
  }
}

// One axis (a: 0 x, 1 y, 2 z) decorated on one plane along the edge where coordinate b is
// opposite the deepest corner: grids across the face, ticks, labels and title.
void
decorate (const Scene &s, GtkPlotAxis *axis, const GtkPlotAxis &side, int a, int b)
{
  GtkPlot *plot = s.plot;
  // An axis is drawn on two planes with different settings, so the side's settings are loaded into
  // the axis before each use. After a paint the axis holds those of the side drawn last; to change
  // them lastingly, write to the side.
  axis->major_mask = side.major_mask;
  axis->minor_mask = side.minor_mask;
  axis->label_mask = side.label_mask;
  axis->title_visible = side.title_visible;

  // Minor lines go first, so that major lines lie over them, and ticks and labels over both.
  if (axis->show_minor_grid)
    draw_grid (s, axis, axis->minor_grid, axis->ticks.minor_values, axis->ticks.nminorticks,
               false, a, b);
  if (axis->show_major_grid)
    draw_grid (s, axis, axis->major_grid, axis->ticks.major_values, axis->ticks.nmajorticks,
               true, a, b);

  // The edge: through the deepest corner, moved to the other side in coordinate b.
  Vec3 edge = s.g;
  // With a = 0, b = 1 and the deepest corner at (0, 0, 0), the edge becomes (0, 1, 0): x varies
  // along it, y is at the far side and z stays on the back plane.
  set_coordinate (edge, b, 1.0 - coordinate (s.g, b));
  // The factor is +1 when the deepest corner has b at 0 and -1 when it has b at 1. Either way d
  // points from the deepest corner past the edge, which is outward for the ticks.
  Vec3 d = (1.0 - 2.0 * coordinate (s.g, b)) * basis (s, b);

  // Ticks take the frame's colour but the axis's own width, so changing the frame colour recolours
  // them too.
  Allocated frame (s.p3->frame.color);
  gtk_plot_pc_set_color (plot->pc, frame.get ());
  gtk_plot_pc_set_lineattr (plot->pc, axis->ticks_width, GDK_LINE_SOLID, GDK_CAP_BUTT,
                            GDK_JOIN_MITER);
  // Lengths are stored unmagnified and scaled here. At magnification 1 the default of 8 gives
  // major ticks of 8 and minor ticks of 4.
  double length = s.m * axis->ticks_length;
  draw_ticks (s, axis, axis->ticks.major_values, axis->ticks.nmajorticks, axis->major_mask,
              length, a, edge, d);
  draw_ticks (s, axis, axis->ticks.minor_values, axis->ticks.nminorticks, axis->minor_mask,
              truncate (s.m * axis->ticks_length / 2.0), a, edge, d);

  // Labels and title stand off the edge, away from the box's centre.
  Vec3 along{};
  set_coordinate (along, a, 1.0);
  Vec3 n = s.proj.screen_direction (kv::plot::label_direction (edge, along));
  // Only the on-screen part is measured, so the offsets below are distances in pixels whatever the
  // rotation. If the direction points almost straight into the screen, the division is skipped and
  // the text stays practically on the edge.
  double nn = std::hypot (n.x, n.y);
  if (nn > 1e-12)
    n = (1.0 / nn) * n;

  // As with ticks, the mask is compared as a whole: labels are drawn for exactly
  // GTK_PLOT_TICKS_OUT and for no other value.
  if (axis->label_mask == GTK_PLOT_TICKS_OUT) {
    gtk_plot_pc_set_color (plot->pc, &axis->labels_attr.fg);
    // Unrotated labels move down by half a line, since screen y grows downward. A font with ascent
    // 12 and descent 3 gives 15 / 2 = 7 in integer division. Labels at another angle are not
    // shifted.
    int shift = axis->labels_attr.angle == 0 ? font_height (plot, axis->labels_attr) / 2 : 0;
    double offset = s.m * axis->labels_offset;
    char buffer[kv::plot::label_size];
    // A shallow copy, so the text pointer can be aimed at the local buffer without disturbing the
    // axis. Its font string still belongs to the axis, so the copy must not be freed.
    GtkPlotText label = axis->labels_attr;
    label.text = buffer;
    for (int i = 0; i < axis->ticks.nmajorticks; ++i) {
      double v = axis->ticks.major_values[i];
      // The small tolerance keeps the label at the lower end when rounding puts its value a hair
      // below the minimum: with a minimum of 0.3, a value of 0.2999999999 is still labelled.
      if (v < axis->min - 1e-9)
        continue;
      Vec3 u = edge;
      set_coordinate (u, a, unit_along (s, a, v));
      Pixel3 p = s.proj.unit_pixel (u);
      if (!std::isfinite (p.x))
        continue;
      // The number is formatted first; prefix and suffix are then added in the same buffer, whose
      // size is passed along to bound them.
      kv::plot::axis_label_text (axis, v, buffer);
      kv::plot::decorate_tick_label (buffer, sizeof buffer, axis->labels_prefix,
                                     axis->labels_suffix);
      kv::plot::draw_text_at (plot, label, truncate (p.x + n.x * offset),
                              truncate (p.y + n.y * offset + shift));
    }
  }

  // Whether a title shows is decided per side, but its text, font and angle come from the axis, so
  // both planes show the same title.
  if (side.title_visible && axis->title_visible && axis->title.text && axis->title.text[0]) {
    Vec3 u = edge;
    // Halfway along the edge. The title then stands off in the same direction as the labels, by
    // its own offset: 60 against 25 by default, which puts it beyond them.
    set_coordinate (u, a, 0.5);
    Pixel3 p = s.proj.unit_pixel (u);
    double offset = s.m * s.p3->titles_offset;
    if (std::isfinite (p.x))
      kv::plot::draw_text_at (plot, axis->title, truncate (p.x + n.x * offset),
                              truncate (p.y + n.y * offset));
  }
}

// The plot's ranges are what the axes show, whatever was written into the axes directly.
void
sync_axes (GtkPlot3D *p3)
{
  GtkPlot *plot = GTK_PLOT (p3);
  p3->xaxis->min = plot->xmin;
  p3->xaxis->max = plot->xmax;
  p3->yaxis->min = plot->ymin;
  p3->yaxis->max = plot->ymax;
  p3->zaxis->min = p3->zmin;
  p3->zaxis->max = p3->zmax;
}

// Draws the three box edges that meet at the corner nearest the viewer. If that corner is (1, 1,
// 1), they run to (0, 1, 1), (1, 0, 1) and (1, 1, 0).
void
draw_corner_lines (const Scene &s, int deepest)
{
  int near = kv::plot::opposite_corner (deepest);
  Vec3 c = kv::plot::cube_corner (near);
  Pixel3 p = s.proj.unit_pixel (c);
  if (!std::isfinite (p.x))
    return;
  for (int axis = 0; axis < 3; ++axis) {
    Vec3 to = c;
    set_coordinate (to, axis, 1.0 - coordinate (c, axis));
    Pixel3 q = s.proj.unit_pixel (to);
    if (std::isfinite (q.x))
      gtk_plot_draw_line (s.plot, s.p3->corner, p.x, p.y, q.x, q.y);
  }
}

// The class's draw_plot operation. It paints from back to front: background, back planes with
// their axes, datasets, corner lines, texts, legends. Without a drawing context, or when the
// widget is neither realized nor being exported, it does nothing.
void
draw_plot3d (GtkPlot *plot)
{
  GtkWidget *widget = GTK_WIDGET (plot);
  if (!plot->pc || !(gtk_widget_get_realized (widget) || kv::plot::exporting (plot)))
    return;
  GtkPlot3D *p3 = GTK_PLOT3D (plot);
  // Has to precede the tick computation and the drawing helpers, which compare tick values with
  // the axis's own min and max.
  sync_axes (p3);
  // The corner is left zeroed here because finding it needs the projection's basis vectors, which
  // exist only once the Scene is built.
  Scene s{p3, plot, Projection (frame_of (p3)), {}, plot->magnification};
  GtkPlotPC *pc = plot->pc;

  gtk_plot_pc_gsave (pc);
  if (!(plot->flags & GTK_PLOT_TRANSPARENT)) {
    gtk_plot_pc_set_color (pc, &plot->background);
    gtk_plot_pc_draw_rectangle (pc, TRUE, s.proj.left, s.proj.top, s.proj.width, s.proj.height);
  }

  // The deepest corner is where the back planes meet; the axes start from it.
  int deepest = kv::plot::deepest_corner (s.proj.E1, s.proj.E2, s.proj.E3);
  s.g = kv::plot::cube_corner (deepest);
  // Turns a corner's unit coordinate, 0 or 1, into the data value at that end of the range. With x
  // from 0 to 10 and a corner at unit x = 1, the origin's x is 10.
  auto data_value = [&] (int axis, double unit) {
    double lo = axis == 0 ? plot->xmin : axis == 1 ? plot->ymin : p3->zmin;
    double hi = axis == 0 ? plot->xmax : axis == 1 ? plot->ymax : p3->zmax;
    return unit != 0.0 ? hi : lo;
  };
  p3->origin = {data_value (0, s.g.x), data_value (1, s.g.y), data_value (2, s.g.z)};
  // An axis's own coordinate is left at 0.0; the other two place it at the deepest corner. These
  // are written before the ticks are computed, and change as the plot is rotated.
  p3->xaxis->origin = {0.0, p3->origin.y, p3->origin.z};
  p3->xaxis->direction = {1.0, 0.0, 0.0};
  p3->yaxis->origin = {p3->origin.x, 0.0, p3->origin.z};
  p3->yaxis->direction = {0.0, 1.0, 0.0};
  p3->zaxis->origin = {p3->origin.x, p3->origin.y, 0.0};
  p3->zaxis->direction = {0.0, 0.0, 1.0};
  // Done even when the planes are not shown.
  for (GtkPlotAxis *axis : {p3->xaxis, p3->yaxis, p3->zaxis})
    kv::plot::axis_compute_ticks (plot, axis);

  // Governs planes, grids, ticks and axis labels. Datasets, corner lines, texts and legends are
  // drawn either way.
  if (kv::plot::shows (plot)) {
    // Within a plane the face must be filled before either axis is decorated, or it would cover
    // the grids and ticks. The index pairs say which axis is drawn and which one its grid lines
    // run along.
    if (p3->xy_visible) {
      draw_plane (s, kv::plot::Plane::xy, p3->color_xy, deepest);
      decorate (s, p3->xaxis, p3->xy, 0, 1);
      decorate (s, p3->yaxis, p3->yx, 1, 0);
    }
    if (p3->yz_visible) {
      draw_plane (s, kv::plot::Plane::yz, p3->color_yz, deepest);
      decorate (s, p3->yaxis, p3->yz, 1, 2);
      decorate (s, p3->zaxis, p3->zy, 2, 1);
    }
    if (p3->zx_visible) {
      draw_plane (s, kv::plot::Plane::zx, p3->color_zx, deepest);
      decorate (s, p3->zaxis, p3->zx, 2, 0);
      decorate (s, p3->xaxis, p3->xz, 0, 2);
    }
  }

  // On false neither the plot nor its drawing context may be touched again, so even the matching
  // grestore is skipped.
  if (!kv::plot::paint_datasets (plot))
    return; // destroyed meanwhile

  // After the datasets, so that the near edges lie over the data.
  if (p3->corner_visible)
    draw_corner_lines (s, deepest);

  for (GList *t = plot->text; t; t = t->next)
    gtk_plot_draw_text (plot, *static_cast<GtkPlotText *> (t->data));
  // Called through the class, so a derived type can draw its own legends.
  GtkPlotClass *klass = GTK_PLOT_CLASS (GTK_OBJECT_GET_CLASS (plot));
  if (klass->draw_legends)
    klass->draw_legends (plot);
  gtk_plot_pc_grestore (pc);
}

// ---- Life -------------------------------------------------------------------------

template <void (*Rotate) (Vec3 &, Vec3 &, Vec3 &, double)>
void
rotate_basis (GtkPlot3D *plot, double angle)
{
  Vec3 e1 = vec (plot->e1), e2 = vec (plot->e2), e3 = vec (plot->e3);
  Rotate (e1, e2, e3, angle);
  plot->e1 = plot_vector (e1);
  plot->e2 = plot_vector (e2);
  plot->e3 = plot_vector (e3);
}

// Data x into the screen, data y to the right, data z up.
void
reset_basis (GtkPlot3D *plot)
{
  plot->e1 = {0.0, 0.0, 1.0};
  plot->e2 = {1.0, 0.0, 0.0};
  plot->e3 = {0.0, -1.0, 0.0};
}

// Written so that it may run more than once: the font reference is guarded by its flag, and
// free_side clears what it frees. Both are released before the parent's handler runs.
void
gtk_plot3d_destroy (GtkObject *object)
{
  kv_return_if_fail (object != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (object));
  GtkPlot3D *plot = GTK_PLOT3D (object);
  Private *p = priv (plot);
  if (p->holds_fonts) {
    p->holds_fonts = false;
    gtk_psfont_unref ();
  }
  for (GtkPlotAxis *side : {&plot->xy, &plot->xz, &plot->yx, &plot->yz, &plot->zx, &plot->zy})
    free_side (side);
  kv::chain_destroy (parent_class, object);
}

// The private state goes first, because chaining up ends with the instance's memory being
// released.
void
gtk_plot3d_finalize (GObject *object)
{
  kv::private_destruct<Private> (object, gtk_plot3d_get_type ());
  kv::chain_finalize (parent_class, object);
}

void
gtk_plot3d_class_init (GtkPlot3DClass *klass)
{
  parent_class = gtk_type_class (gtk_plot_get_type ());
  kv::private_class_init<Private> (klass);
  GTK_OBJECT_CLASS (klass)->destroy = gtk_plot3d_destroy;
  G_OBJECT_CLASS (klass)->finalize = gtk_plot3d_finalize;
  GTK_PLOT_CLASS (klass)->draw_plot = draw_plot3d;
  // Pixels3D compares the class's pointer with this function to tell whether a derived type has
  // replaced the projection.
  klass->get_pixel3d = real_get_pixel3d;
}

// Starts from a zeroed colour, so the value is defined even if the name does not parse.
GdkColor
system_colour (const char *name)
{
  GdkColor c{};
  gdk_color_parse (name, &c);
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &c, FALSE, TRUE);
  return c;
}

// Order matters here: the axes are configured first, then given the ranges, and only then copied
// into the sides, which thereby start with the same masks and title settings.
void
gtk_plot3d_init (GtkPlot3D *p3)
{
  kv::private_construct<Private> (p3, gtk_plot3d_get_type ());
  GtkPlot *plot = GTK_PLOT (p3);
  GtkStyle *style = gtk_widget_get_style (GTK_WIDGET (plot));

  // The opening view is the plain basis turned about y and then z. Rotations do not commute, so
  // swapping the two lines would give a different view.
  reset_basis (p3);
  rotate_basis<kv::plot::rotate_y> (p3, 30.0);
  rotate_basis<kv::plot::rotate_z> (p3, 60.0);
  p3->center = {0.5, 0.5, 0.5};
  p3->origin = {0.0, 0.0, 0.0};
  // These are the base plot's own axis objects under new names, not copies: a change made through
  // plot->bottom is a change to the x axis.
  p3->xaxis = plot->bottom;
  p3->yaxis = plot->left;
  p3->zaxis = plot->top;
  p3->xy_visible = p3->yz_visible = p3->zx_visible = TRUE;
  p3->color_xy = system_colour ("gray95");
  p3->color_yz = system_colour ("gray80");
  p3->color_zx = system_colour ("gray65");
  p3->frame = {GtkPlotLineStyle (GDK_LINE_SOLID), 0.0f, style->black};
  p3->corner = {GTK_PLOT_LINE_SOLID, 0.0f, style->black};
  p3->corner_visible = FALSE;
  p3->zmin = 0.0;
  p3->zmax = 1.0;
  p3->titles_offset = 60;
  p3->xfactor = p3->yfactor = p3->zfactor = 1.0;

  plot->legends_x = 0.8;
  plot->xmin = plot->ymin = 0.0;
  plot->xmax = plot->ymax = 1.0;

  struct {
    GtkPlotAxis *axis;
    GtkPlotOrientation orientation;
    const char *title;
    int title_angle;
  } axes[] = {
    {p3->xaxis, GTK_PLOT_AXIS_X, "X Title", 0},
    {p3->yaxis, GTK_PLOT_AXIS_Y, "Y Title", 0},
    {p3->zaxis, GTK_PLOT_AXIS_Z, "Z Title", 90},
  };
  for (auto &a : axes) {
    GtkPlotAxis *axis = a.axis;
    axis->orientation = a.orientation;
    axis->major_mask = axis->minor_mask = GTK_PLOT_TICKS_OUT;
    axis->ticks_length = 8;
    axis->ticks_width = 1.0f;
    axis->labels_offset = 25;
    axis->custom_labels = FALSE;
    axis->labels_attr.justification = GTK_JUSTIFY_CENTER;
    // The base class may already have set a title, which is released before being replaced; g_free
    // accepts null.
    g_free (axis->title.text);
    axis->title.text = g_strdup (a.title);
    axis->title.angle = a.title_angle;
  }
  sync_axes (p3);
  copy_side (&p3->xy, p3->xaxis);
  copy_side (&p3->xz, p3->xaxis);
  copy_side (&p3->yx, p3->yaxis);
  copy_side (&p3->yz, p3->yaxis);
  copy_side (&p3->zx, p3->zaxis);
  copy_side (&p3->zy, p3->zaxis);

  gtk_psfont_init ();
  // Records the reference taken on the line before, so that destroy gives it back exactly once.
  priv (p3)->holds_fonts = true;
}

// Emits "changed" for setters that change what a paint shows.
void
changed (GtkPlot3D *plot)
{
  kv::plot::emit_changed (GTK_PLOT (plot));
}

// Accepts a range of no width, such as 5 to 5, but refuses a reversed one, such as 7 to 3, and NaN
// or infinite ends.
bool
acceptable (gdouble min, gdouble max)
{
  return std::isfinite (min) && std::isfinite (max) && min <= max;
}

} // namespace

// ---- Shared with the datasets -------------------------------------------------------

kv::plot::Pixels3D::Pixels3D (GtkPlot3D *plot)
    : plot_ (plot),
      own_operation_ (GTK_PLOT3D_CLASS (GTK_OBJECT_GET_CLASS (plot))->get_pixel3d != real_get_pixel3d),
      projection_ (frame_of (plot))
{
}

// Projects one data point for dataset drawing. The constructor took a copy of the frame, so with
// the built-in operation a call costs no new Projection; build the object afresh after the view or
// range changes.
kv::plot::Pixel3
kv::plot::Pixels3D::operator() (double x, double y, double z) const
{
  if (!own_operation_)
    return projection_.pixel (x, y, z);
  // A derived type's own operation is called for finite input alone; a NaN or infinite coordinate
  // gives NaN pixels, which callers can test for.
  Pixel3 p{NAN, NAN, NAN};
  if (std::isfinite (x) && std::isfinite (y) && std::isfinite (z))
    gtk_plot3d_get_pixel (plot_, x, y, z, &p.x, &p.y, &p.z);
  return p;
}

// ---- Construction -------------------------------------------------------------------

GtkType
gtk_plot3d_get_type (void)
{
  // Registers the type on the first call and returns the stored id afterwards.
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_plot3d_class_init, gtk_plot3d_init> (gtk_plot_get_type (),
                                                                      "GtkPlot3D");
  return type;
}

GtkWidget *
gtk_plot3d_new (GdkDrawable *drawable)
{
  GtkWidget *plot = GTK_WIDGET (gtk_type_new (gtk_plot3d_get_type ()));
  gtk_plot3d_construct (GTK_PLOT3D (plot), drawable);
  return plot;
}

GtkWidget *
gtk_plot3d_new_with_size (GdkDrawable *drawable, gdouble width, gdouble height)
{
  GtkWidget *plot = GTK_WIDGET (gtk_type_new (gtk_plot3d_get_type ()));
  gtk_plot3d_construct_with_size (GTK_PLOT3D (plot), drawable, width, height);
  return plot;
}

void
gtk_plot3d_construct (GtkPlot3D *plot, GdkDrawable *drawable)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  gtk_plot_set_drawable (GTK_PLOT (plot), drawable);
}

void
gtk_plot3d_construct_with_size (GtkPlot3D *plot, GdkDrawable *drawable, gdouble width,
                                gdouble height)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  // The drawable is set before the size, through the same path as the constructor without a size.
  gtk_plot3d_construct (plot, drawable);
  gtk_plot_resize (GTK_PLOT (plot), width, height);
}

// ---- Ranges ---------------------------------------------------------------------------

void
gtk_plot3d_set_xrange (GtkPlot3D *plot, gdouble min, gdouble max)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  if (!acceptable (min, max))
    return;
  GTK_PLOT (plot)->xmin = plot->xaxis->min = min;
  GTK_PLOT (plot)->xmax = plot->xaxis->max = max;
  changed (plot);
}

void
gtk_plot3d_set_yrange (GtkPlot3D *plot, gdouble min, gdouble max)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  if (!acceptable (min, max))
    return;
  GTK_PLOT (plot)->ymin = plot->yaxis->min = min;
  GTK_PLOT (plot)->ymax = plot->yaxis->max = max;
  changed (plot);
}

void
gtk_plot3d_set_zrange (GtkPlot3D *plot, gdouble min, gdouble max)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  if (!acceptable (min, max))
    return;
  plot->zmin = plot->zaxis->min = min;
  plot->zmax = plot->zaxis->max = max;
  changed (plot);
}

// Widens the ranges to take in the datasets' points. It works on local bounds and applies them
// through the range setters, so "changed" can be emitted up to three times. Without datasets
// nothing happens.
void
gtk_plot3d_autoscale (GtkPlot3D *plot)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  GtkPlot *p = GTK_PLOT (plot);
  if (!p->data_sets)
    return;
  // Starting from the present ranges means they can grow but not shrink: with x from 0 to 1 and
  // data from 0.2 to 5, the result is 0 to 5.
  double lo[3] = {p->xmin, p->ymin, plot->zmin}, hi[3] = {p->xmax, p->ymax, plot->zmax};
  for (GList *l = p->data_sets; l; l = l->next) {
    if (!GTK_IS_PLOT_DATA (l->data))
      continue;
    GtkPlotData *data = GTK_PLOT_DATA (l->data);
    // Functions have no points; a dataset without z has no place in the box.
    if (data->is_function || !data->x || !data->y || !data->z)
      continue;
    for (int i = 0; i < data->num_points; ++i) {
      double v[3] = {data->x[i], data->y[i], data->z[i]};
      // Coordinates are judged separately, so a point (3, NaN, 2) still widens x and z.
      for (int k = 0; k < 3; ++k)
        if (std::isfinite (v[k])) {
          lo[k] = std::min (lo[k], v[k]);
          hi[k] = std::max (hi[k], v[k]);
        }
    }
  }
  // Bounds that coincide are not applied, so a range of no width is left as it is when the data
  // does not widen it.
  if (lo[0] < hi[0])
    gtk_plot3d_set_xrange (plot, lo[0], hi[0]);
  if (lo[1] < hi[1])
    gtk_plot3d_set_yrange (plot, lo[1], hi[1]);
  if (lo[2] < hi[2])
    gtk_plot3d_set_zrange (plot, lo[2], hi[2]);
}

// ---- Orientation ------------------------------------------------------------------

void
gtk_plot3d_rotate (GtkPlot3D *plot, gdouble angle_x, gdouble angle_y, gdouble angle_z)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  // The same three angles are applied to each basis vector, so the basis turns as a rigid whole.
  for (GtkPlotVector *e : {&plot->e1, &plot->e2, &plot->e3}) {
    Vec3 v = vec (*e);
    kv::plot::rotate_vector (v, angle_x, angle_y, angle_z);
    *e = plot_vector (v);
  }
  changed (plot);
}

// Rotates a caller's vector in place. The plot is only checked, not read or changed, so no
// "changed" follows.
void
gtk_plot3d_rotate_vector (GtkPlot3D *plot, GtkPlotVector *vector, gdouble a1, gdouble a2,
                          gdouble a3)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  kv_return_if_fail (vector != NULL);
  Vec3 v = vec (*vector);
  kv::plot::rotate_vector (v, a1, a2, a3);
  *vector = plot_vector (v);
}

void
gtk_plot3d_rotate_x (GtkPlot3D *plot, gdouble angle)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  rotate_basis<kv::plot::rotate_x> (plot, angle);
  changed (plot);
}

void
gtk_plot3d_rotate_y (GtkPlot3D *plot, gdouble angle)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  rotate_basis<kv::plot::rotate_y> (plot, angle);
  changed (plot);
}

void
gtk_plot3d_rotate_z (GtkPlot3D *plot, gdouble angle)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  rotate_basis<kv::plot::rotate_z> (plot, angle);
  changed (plot);
}

// Returns to the plain basis, not to the opening view: the two rotations made in gtk_plot3d_init
// are not repeated. Factors and ranges are kept.
void
gtk_plot3d_reset_angles (GtkPlot3D *plot)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  reset_basis (plot);
  changed (plot);
}

// Public entry to the class's projection, so a derived type's version is honoured. Outputs the
// caller does not want may be null.
void
gtk_plot3d_get_pixel (GtkPlot3D *plot, gdouble x, gdouble y, gdouble z, gdouble *px,
                      gdouble *py, gdouble *pz)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  // The results stay NaN if the class has no operation. Going through locals also means the
  // operation gets three valid pointers.
  gdouble a = NAN, b = NAN, c = NAN;
  if (auto get = GTK_PLOT3D_CLASS (GTK_OBJECT_GET_CLASS (plot))->get_pixel3d)
    get (plot, x, y, z, &a, &b, &c);
  if (px)
    *px = a;
  if (py)
    *py = b;
  if (pz)
    *pz = c;
}

// ---- Factors --------------------------------------------------------------------------

namespace {

// The factor stretches its axis in the projection; the orientation vectors stay unit
// length, so that rotations and factors never compound.
void
set_factor (GtkPlot3D *plot, gdouble *field, gdouble factor)
{
  // Written as a negated comparison so that NaN is refused along with zero and negative values. A
  // refused factor keeps the old one and emits nothing.
  if (!(factor > 0.0) || !std::isfinite (factor))
    return;
  *field = factor;
  changed (plot);
}

} // namespace

void
gtk_plot3d_set_xfactor (GtkPlot3D *plot, gdouble xfactor)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  set_factor (plot, &plot->xfactor, xfactor);
}

void
gtk_plot3d_set_yfactor (GtkPlot3D *plot, gdouble yfactor)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  set_factor (plot, &plot->yfactor, yfactor);
}

void
gtk_plot3d_set_zfactor (GtkPlot3D *plot, gdouble zfactor)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  set_factor (plot, &plot->zfactor, zfactor);
}

gdouble
gtk_plot3d_get_xfactor (GtkPlot3D *plot)
{
  kv_return_val_if_fail (plot != NULL, 0.0);
  kv_return_val_if_fail (GTK_IS_PLOT3D (plot), 0.0);
  return plot->xfactor;
}

gdouble
gtk_plot3d_get_yfactor (GtkPlot3D *plot)
{
  kv_return_val_if_fail (plot != NULL, 0.0);
  kv_return_val_if_fail (GTK_IS_PLOT3D (plot), 0.0);
  return plot->yfactor;
}

gdouble
gtk_plot3d_get_zfactor (GtkPlot3D *plot)
{
  kv_return_val_if_fail (plot != NULL, 0.0);
  kv_return_val_if_fail (GTK_IS_PLOT3D (plot), 0.0);
  return plot->zfactor;
}

// ---- Planes, corner and frame ----------------------------------------------------------

namespace {

// Returns the address of the flag, so one switch serves both setter and getter. An unknown plane
// gives null: the setter then does nothing and the getter answers FALSE.
gboolean *
plane_flag (GtkPlot3D *plot, int plane)
{
  switch (plane) {
  case GTK_PLOT_PLANE_XY:
    return &plot->xy_visible;
  case GTK_PLOT_PLANE_ZX:
    return &plot->zx_visible;
  case GTK_PLOT_PLANE_YZ:
    return &plot->yz_visible;
  }
  return nullptr;
}

GdkColor *
plane_colour (GtkPlot3D *plot, int plane)
{
  switch (plane) {
  case GTK_PLOT_PLANE_XY:
    return &plot->color_xy;
  case GTK_PLOT_PLANE_ZX:
    return &plot->color_zx;
  case GTK_PLOT_PLANE_YZ:
    return &plot->color_yz;
  }
  return nullptr;
}

// Shared by the corner, frame and z grid getters. A null output is skipped, so callers may ask for
// just part of the line's attributes.
void
get_line (const GtkPlotLine &line, GtkPlotLineStyle *style, gfloat *width, GdkColor *color)
{
  if (style)
    kv::enum_copy (style, line.line_style);
  if (width)
    *width = line.line_width;
  if (color)
    *color = line.color;
}

} // namespace

// The colour is stored as given, without being allocated here; draw_plane allocates its own copy
// while painting.
void
gtk_plot3d_plane_set_color (GtkPlot3D *plot, GtkPlotPlane plane, const GdkColor *color)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  kv_return_if_fail (color != NULL);
  if (GdkColor *c = plane_colour (plot, kv::enum_int (plane))) {
    *c = *color;
    changed (plot);
  }
}

void
gtk_plot3d_plane_set_visible (GtkPlot3D *plot, GtkPlotPlane plane, gboolean visible)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  if (gboolean *flag = plane_flag (plot, kv::enum_int (plane))) {
    *flag = visible;
    changed (plot);
  }
}

gboolean
gtk_plot3d_plane_visible (GtkPlot3D *plot, GtkPlotPlane plane)
{
  kv_return_val_if_fail (plot != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT3D (plot), FALSE);
  gboolean *flag = plane_flag (plot, kv::enum_int (plane));
  return flag ? *flag : FALSE;
}

void
gtk_plot3d_corner_set_visible (GtkPlot3D *plot, gboolean visible)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  plot->corner_visible = visible;
  changed (plot);
}

gboolean
gtk_plot3d_corner_visible (GtkPlot3D *plot)
{
  kv_return_val_if_fail (plot != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT3D (plot), FALSE);
  return plot->corner_visible;
}

// A style outside the enum's range is refused before anything is stored.
void
gtk_plot3d_corner_set_attributes (GtkPlot3D *plot, GtkPlotLineStyle style, gfloat width,
                                  const GdkColor *color)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  kv_return_if_fail_enum (style, GTK_PLOT_LINE_NONE, GTK_PLOT_LINE_DOT_DASH_DASH);
  kv::plot::set_line (&plot->corner, style, width, color);
  changed (plot);
}

void
gtk_plot3d_corner_get_attributes (GtkPlot3D *plot, GtkPlotLineStyle *style, gfloat *width,
                                  GdkColor *color)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  get_line (plot->corner, style, width, color);
}

// Style and width shape the outlines of the back planes; the colour is also used for the ticks of
// the three axes.
void
gtk_plot3d_frame_set_attributes (GtkPlot3D *plot, GtkPlotLineStyle style, gfloat width,
                                 const GdkColor *color)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  kv_return_if_fail_enum (style, GTK_PLOT_LINE_NONE, GTK_PLOT_LINE_DOT_DASH_DASH);
  kv::plot::set_line (&plot->frame, style, width, color);
  changed (plot);
}

void
gtk_plot3d_frame_get_attributes (GtkPlot3D *plot, GtkPlotLineStyle *style, gfloat *width,
                                 GdkColor *color)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  get_line (plot->frame, style, width, color);
}

// ---- Axes and sides ---------------------------------------------------------------------

GtkPlotAxis *
gtk_plot3d_get_axis (GtkPlot3D *plot, GtkPlotOrientation axis)
{
  kv_return_val_if_fail (plot != NULL, nullptr);
  kv_return_val_if_fail (GTK_IS_PLOT3D (plot), nullptr);
  return axis_of (plot, kv::enum_int (axis));
}

// Points into the plot itself, so it is valid as long as the plot is and must not be freed or
// handled as an object. Painting reads its three masks and title_visible; its text, font and tick
// fields have no effect on the picture.
GtkPlotAxis *
gtk_plot3d_get_side (GtkPlot3D *plot, GtkPlotSide side)
{
  kv_return_val_if_fail (plot != NULL, nullptr);
  kv_return_val_if_fail (GTK_IS_PLOT3D (plot), nullptr);
  return side_of (plot, kv::enum_int (side));
}

// Checks the plot and declares s in the calling function, which must return void. It expands to
// several statements, so it belongs at the start of a body and not under an unbraced if. An
// unknown side returns before anything is stored or emitted.
#define SIDE_OR_RETURN(plot, side)                                                       \
  kv_return_if_fail (plot != NULL);                                                      \
  kv_return_if_fail (GTK_IS_PLOT3D (plot));                                              \
  GtkPlotAxis *s = side_of (plot, kv::enum_int (side));                                  \
  if (!s)                                                                                \
    return

// The same for the three axes, declaring a. Settings made this way apply on both planes where the
// axis appears, whereas those made through a side affect one.
#define AXIS_OR_RETURN(plot, axis)                                                       \
  kv_return_if_fail (plot != NULL);                                                      \
  kv_return_if_fail (GTK_IS_PLOT3D (plot));                                              \
  GtkPlotAxis *a = axis_of (plot, kv::enum_int (axis));                                  \
  if (!a)                                                                                \
    return

// Affects one plane's edge. Labels appear for GTK_PLOT_TICKS_OUT; another mask hides them.
void
gtk_plot3d_axis_show_labels (GtkPlot3D *plot, GtkPlotSide side, gint label_mask)
{
  SIDE_OR_RETURN (plot, side);
  s->label_mask = label_mask;
  changed (plot);
}

void
gtk_plot3d_axis_show_title (GtkPlot3D *plot, GtkPlotSide side)
{
  SIDE_OR_RETURN (plot, side);
  s->title_visible = TRUE;
  changed (plot);
}

void
gtk_plot3d_axis_hide_title (GtkPlot3D *plot, GtkPlotSide side)
{
  SIDE_OR_RETURN (plot, side);
  s->title_visible = FALSE;
  changed (plot);
}

// GTK_PLOT_TICKS_IN and GTK_PLOT_TICKS_OUT are the two masks that draw; another value hides the
// major ticks on this side.
void
gtk_plot3d_axis_show_major_ticks (GtkPlot3D *plot, GtkPlotSide side, gint ticks_mask)
{
  SIDE_OR_RETURN (plot, side);
  s->major_mask = ticks_mask;
  changed (plot);
}

void
gtk_plot3d_axis_show_minor_ticks (GtkPlot3D *plot, GtkPlotSide side, gint ticks_mask)
{
  SIDE_OR_RETURN (plot, side);
  s->minor_mask = ticks_mask;
  changed (plot);
}

void
gtk_plot3d_axis_show_ticks (GtkPlot3D *plot, GtkPlotSide side, gint major_mask, gint minor_mask)
{
  SIDE_OR_RETURN (plot, side);
  s->major_mask = major_mask;
  s->minor_mask = minor_mask;
  changed (plot);
}

// Stores the step and the minor count. The tick values themselves are worked out at the start of
// the next paint, so the arrays in the axis are still the old ones when this returns.
void
gtk_plot3d_axis_set_ticks (GtkPlot3D *plot, GtkPlotOrientation axis, gdouble major_step,
                           gint nminor)
{
  AXIS_OR_RETURN (plot, axis);
  a->ticks.step = major_step;
  a->ticks.nminor = nminor;
  changed (plot);
}

void
gtk_plot3d_axis_set_major_ticks (GtkPlot3D *plot, GtkPlotOrientation axis, gdouble major_step)
{
  AXIS_OR_RETURN (plot, axis);
  a->ticks.step = major_step;
  changed (plot);
}

void
gtk_plot3d_axis_set_minor_ticks (GtkPlot3D *plot, GtkPlotOrientation axis, gint nminor)
{
  AXIS_OR_RETURN (plot, axis);
  a->ticks.nminor = nminor;
  changed (plot);
}

// The length of major ticks before magnification; minor ticks are drawn at half of it.
void
gtk_plot3d_axis_set_ticks_length (GtkPlot3D *plot, GtkPlotOrientation axis, gint length)
{
  AXIS_OR_RETURN (plot, axis);
  a->ticks_length = length;
  changed (plot);
}

void
gtk_plot3d_axis_set_ticks_width (GtkPlot3D *plot, GtkPlotOrientation axis, gfloat width)
{
  AXIS_OR_RETURN (plot, axis);
  a->ticks_width = width;
  changed (plot);
}

// One distance for the three titles, measured from the edge and multiplied by the magnification
// when painting.
void
gtk_plot3d_set_titles_offset (GtkPlot3D *plot, gint offset)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  plot->titles_offset = offset;
  changed (plot);
}

gint
gtk_plot3d_get_titles_offset (GtkPlot3D *plot)
{
  kv_return_val_if_fail (plot != NULL, 0);
  kv_return_val_if_fail (GTK_IS_PLOT3D (plot), 0);
  return plot->titles_offset;
}

// ---- Grids ----------------------------------------------------------------------------

void
gtk_plot3d_major_grids_set_visible (GtkPlot3D *plot, gboolean x, gboolean y, gboolean z)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  plot->xaxis->show_major_grid = x;
  plot->yaxis->show_major_grid = y;
  plot->zaxis->show_major_grid = z;
  changed (plot);
}

void
gtk_plot3d_minor_grids_set_visible (GtkPlot3D *plot, gboolean x, gboolean y, gboolean z)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  plot->xaxis->show_minor_grid = x;
  plot->yaxis->show_minor_grid = y;
  plot->zaxis->show_minor_grid = z;
  changed (plot);
}

// Null outputs are skipped, so a caller can ask about one axis alone.
void
gtk_plot3d_major_grids_visible (GtkPlot3D *plot, gboolean *x, gboolean *y, gboolean *z)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  if (x)
    *x = plot->xaxis->show_major_grid;
  if (y)
    *y = plot->yaxis->show_major_grid;
  if (z)
    *z = plot->zaxis->show_major_grid;
}

void
gtk_plot3d_minor_grids_visible (GtkPlot3D *plot, gboolean *x, gboolean *y, gboolean *z)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  if (x)
    *x = plot->xaxis->show_minor_grid;
  if (y)
    *y = plot->yaxis->show_minor_grid;
  if (z)
    *z = plot->zaxis->show_minor_grid;
}

// Sets the lines of constant z, seen on the yz and zx planes. Whether they are drawn is a separate
// flag, set by gtk_plot3d_major_grids_set_visible.
void
gtk_plot3d_major_zgrid_set_attributes (GtkPlot3D *plot, GtkPlotLineStyle style, gfloat width,
                                       const GdkColor *color)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  kv_return_if_fail_enum (style, GTK_PLOT_LINE_NONE, GTK_PLOT_LINE_DOT_DASH_DASH);
  kv::plot::set_line (&plot->zaxis->major_grid, style, width, color);
  changed (plot);
}

void
gtk_plot3d_minor_zgrid_set_attributes (GtkPlot3D *plot, GtkPlotLineStyle style, gfloat width,
                                       const GdkColor *color)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  kv_return_if_fail_enum (style, GTK_PLOT_LINE_NONE, GTK_PLOT_LINE_DOT_DASH_DASH);
  kv::plot::set_line (&plot->zaxis->minor_grid, style, width, color);
  changed (plot);
}

void
gtk_plot3d_major_zgrid_get_attributes (GtkPlot3D *plot, GtkPlotLineStyle *style, gfloat *width,
                                       GdkColor *color)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  get_line (plot->zaxis->major_grid, style, width, color);
}

void
gtk_plot3d_minor_zgrid_get_attributes (GtkPlot3D *plot, GtkPlotLineStyle *style, gfloat *width,
                                       GdkColor *color)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT3D (plot));
  get_line (plot->zaxis->minor_grid, style, width, color);
}
