// GtkPlotPolar: radii and angles on a circle, with a radial axis, an angular axis and
// circular grids; everything else is the plot's.
#include <korvane/gtkplotdata.h>
#include <korvane/gtkplotpolar.h>
#include <korvane/gtkpsfont.h>

#include "frame/kvframe.h"
#include "plot/gtkplotinternal.h"
#include "plot/kvtextlayout.h"
#include "plot/plotlabel.h"
#include "plot/plotpolar.h"

#include <cmath>

namespace {

using kv::plot::roundint;
using kv::plot::truncate;

// Angles are kept in degrees throughout; this converts them only where a sine or cosine is taken.
constexpr double pi = 3.141592653589793;

gpointer parent_class;

// Gathers what the polar transform needs, read anew on every call, so a new allocation, outer
// radius or rotation takes effect at the next point. The plot's x, y, width and height are
// fractions of the allocation, while W and H are pixels.
kv::plot::PolarFrame
frame_of (GtkPlot *plot)
{
  kv::plot::PolarFrame f;
  GtkAllocation &a = GTK_WIDGET (plot)->allocation;
  f.ax = a.x;
  f.ay = a.y;
  f.W = a.width;
  f.H = a.height;
  f.x = plot->x;
  f.y = plot->y;
  f.width = plot->width;
  f.height = plot->height;
  f.ymax = plot->ymax;
  f.rotation = GTK_PLOT_POLAR (plot)->rotation;
  return f;
}

// In this transform x is the radius and y the angle in degrees. The drawing code below depends on
// that order, as when it asks for (ymax, angle) to find a point on the outer circle.
void
polar_get_pixel (GtkPlot *plot, gdouble x, gdouble y, gdouble *px, gdouble *py)
{
  kv::plot::polar_pixel (frame_of (plot), x, y, px, py);
}

// The way back from a pixel, built on the same frame as polar_get_pixel so that the two agree.
void
polar_get_point (GtkPlot *plot, gint px, gint py, gdouble *x, gdouble *y)
{
  kv::plot::polar_point (frame_of (plot), px, py, x, y);
}

// Replaces an axis's ticks with the polar ones: min, min + step, ... on the radial scale.
void
compute_polar_ticks (GtkPlot *plot, GtkPlotAxis *axis)
{
  // The count starts from axis->min as it stands at the call; polar_draw_plot relies on this and
  // changes the minimum between two calls for the same axis.
  kv::plot::PolarTicks t;
  kv::plot::polar_ticks (frame_of (plot), axis->min, axis->max, axis->ticks.step,
                         axis->ticks.nminor, t);
  kv::plot::store_ticks (&axis->ticks, t.major_values, t.major, t.minor_values, t.minor);
}

// The height of a line of text at the current magnification: at 1.5 a 10 high font is looked up as
// 15. When no font is found the result is 0, and labels are then simply not shifted. The font
// reference is dropped before returning.
int
font_height (GtkPlot *plot, const GtkPlotText &attr)
{
  int hh = 0;
  if (GdkFont *font = gtk_psfont_get_gdkfont (attr.font, roundint (plot->magnification * attr.height))) {
    hh = font->ascent + font->descent;
    gdk_font_unref (font);
  }
  return hh;
}

// Keeps the exact and the rounded size side by side: lines and circles use the exact one, while
// the background and label positions use whole pixels. A width of 0.65 in an allocation of 301
// gives w = 195.65 and AW = 196.
struct Area {
  double ax, ay, W, H; // allocation
  double w, h, R;      // unrounded plot area size and radius
  int AW, AH;          // rounded plot area size
  double cx, cy;       // centre, with the allocation's origin
};

Area
area_of (GtkPlot *plot)
{
  GtkAllocation &a = GTK_WIDGET (plot)->allocation;
  Area r;
  r.ax = a.x, r.ay = a.y, r.W = a.width, r.H = a.height;
  r.w = plot->width * r.W;
  r.h = plot->height * r.H;
  // Half the shorter side, so the whole circle fits: an area of 300 by 200 has a radius of 100.
  r.R = (r.h > r.w ? r.w : r.h) / 2.0;
  r.AW = roundint (plot->width * r.W);
  r.AH = roundint (plot->height * r.H);
  r.cx = r.ax + plot->x * r.W + r.w / 2.0;
  r.cy = r.ay + plot->y * r.H + r.h / 2.0;
  return r;
}

// Draws each tick twice, mirrored about (X0, Y0), because the axis is a full diameter. The offsets
// are pixels from that point along the axis direction: with direction (1, 0), X0 = 150 and offset
// 40, the ticks stand at 190 and 110. (tx, ty) is the way an inward tick points; an outward one
// goes the opposite way, and the mask may ask for both.
void
draw_radial_ticks (GtkPlot *plot, GtkPlotAxis *axis, const double *values, const int *offsets,
                   int n, int mask, double length, double X0, double Y0, double tx, double ty)
{
  const GtkPlotVector &d = axis->direction;
  for (int i = 0; i < n; ++i) {
    // Values and offsets run in parallel, so a value below the minimum skips its offset too.
    if (values[i] < axis->min)
      continue;
    double p = offsets[i];
    double xp = X0 + p * d.x, yp = Y0 + p * d.y;
    double xm = X0 - p * d.x, ym = Y0 - p * d.y;
    if (mask & GTK_PLOT_TICKS_IN) {
      gtk_plot_pc_draw_line (plot->pc, xp, yp, xp + length * tx, yp + length * ty);
      gtk_plot_pc_draw_line (plot->pc, xm, ym, xm + length * tx, ym + length * ty);
    }
    if (mask & GTK_PLOT_TICKS_OUT) {
      gtk_plot_pc_draw_line (plot->pc, xp, yp, xp - length * tx, yp - length * ty);
      gtk_plot_pc_draw_line (plot->pc, xm, ym, xm - length * tx, ym - length * ty);
    }
  }
}

// The radial axis: a diameter through the centre, ticks and labels on both halves.
void
draw_radial_axis (GtkPlot *plot, GtkPlotAxis *axis, double tx, double ty)
{
  Area A = area_of (plot);
  double m = plot->magnification;
  const GtkPlotVector &d = axis->direction;
  // The middle of the axis: half the area along its direction, added to its origin. For the
  // vertical axis the direction is (0, -1) and origin.y is AH, so with a height of 200 the sum is
  // -100 + 200, half way down.
  double X0 = A.ax + plot->x * A.W + (A.w / 2.0) * d.x + axis->origin.x;
  double Y0 = A.ay + plot->y * A.H + (A.h / 2.0) * d.y + axis->origin.y;

  gtk_plot_pc_set_color (plot->pc, &axis->line.color);
  gtk_plot_pc_set_lineattr (plot->pc, axis->line.line_width, GDK_LINE_SOLID, GDK_CAP_PROJECTING,
                            GDK_JOIN_MITER);
  // One radius to each side, so the line spans the circle even when the area is longer that way.
  gtk_plot_pc_draw_line (plot->pc, X0 - A.R * d.x, Y0 - A.R * d.y, X0 + A.R * d.x, Y0 + A.R * d.y);

  gtk_plot_pc_set_lineattr (plot->pc, axis->ticks_width, GDK_LINE_SOLID, GDK_CAP_BUTT, GDK_JOIN_MITER);
  double length = m * axis->ticks_length;
  draw_radial_ticks (plot, axis, axis->ticks.major_values, axis->ticks.major,
                     axis->ticks.nmajorticks, axis->major_mask, length, X0, Y0, tx, ty);
  draw_radial_ticks (plot, axis, axis->ticks.minor_values, axis->ticks.minor,
                     axis->ticks.nminorticks, axis->minor_mask, length / 2.0, X0, Y0, tx, ty);

  // Labels; like the transform, they include the allocation's origin.
  int hh = font_height (plot, axis->labels_attr);
  gtk_plot_pc_set_color (plot->pc, &axis->labels_attr.fg);
  // The same middle point as X0 and Y0, but in whole pixels, since text is placed on whole pixels.
  int xc = int (A.ax) + truncate (d.x * truncate (A.AW / 2.0) + roundint (plot->x * A.W) + axis->origin.x);
  int yc = int (A.ay) + truncate (d.y * truncate (A.AH / 2.0) + roundint (plot->y * A.H) + axis->origin.y);
  // Shifts the text by half its height across the tick, down for upright labels and up for those
  // turned by 180 degrees. Labels at other angles stay where they are.
  if (axis->labels_attr.angle == 0)
    yc = truncate (yc + hh / 2.0);
  else if (axis->labels_attr.angle == 180)
    yc = truncate (yc - hh / 2.0);
  int e = roundint (m * axis->labels_offset);
  char buffer[kv::plot::label_size];
  // A copy of the axis's label style whose text points at the local buffer. The axis's own text
  // pointer stays untouched, and nothing has to be freed.
  GtkPlotText label = axis->labels_attr;
  label.text = buffer;
  for (int i = 0; i < axis->ticks.nmajorticks; ++i) {
    double v = axis->ticks.major_values[i];
    // The small tolerance keeps the label of a tick that rounding left just below the minimum,
    // such as 0.19999999999 with a minimum of 0.2.
    if (v < axis->min - 1e-9)
      continue;
    // A polar plot adds no prefix or suffix.
    kv::plot::axis_label_text (axis, v, buffer);
    // The tick's offset along the axis; adding it labels one half of the diameter and subtracting
    // it the other, as with the ticks.
    int qx = truncate (d.x * axis->ticks.major[i]), qy = truncate (d.y * axis->ticks.major[i]);
    if (axis->label_mask & GTK_PLOT_TICKS_IN) {
      kv::plot::draw_text_at (plot, label, truncate (xc + qx + e * tx), truncate (yc + qy + e * ty));
      kv::plot::draw_text_at (plot, label, truncate (xc - qx + e * tx), truncate (yc - qy + e * ty));
    }
    if (axis->label_mask & GTK_PLOT_TICKS_OUT) {
      kv::plot::draw_text_at (plot, label, truncate (xc + qx - e * tx), truncate (yc + qy - e * ty));
      kv::plot::draw_text_at (plot, label, truncate (xc - qx - e * tx), truncate (yc - qy - e * ty));
    }
  }
  if (axis->title_visible && axis->title.text && axis->title.text[0])
    gtk_plot_draw_text (plot, axis->title);
}

// Draws ticks that start on the outer circle, at radius ymax, and run along the radius. Pixel y
// grows downwards, so the sine is subtracted to go outwards. At a direction of 90 degrees and
// length 8, an inward tick ends at py + 8 and an outward one at py - 8.
void
draw_angular_ticks (GtkPlot *plot, const double *values, int n, double min, int mask,
                    double length)
{
  double rotation = GTK_PLOT_POLAR (plot)->rotation;
  for (int i = 0; i < n; ++i) {
    double v = values[i];
    if (v < min)
      continue;
    double px, py;
    polar_get_pixel (plot, plot->ymax, v, &px, &py);
    double a = (rotation + v) * pi / 180.0;
    if (mask & GTK_PLOT_TICKS_IN)
      gtk_plot_pc_draw_line (plot->pc, px, py, px - length * std::cos (a), py + length * std::sin (a));
    if (mask & GTK_PLOT_TICKS_OUT)
      gtk_plot_pc_draw_line (plot->pc, px, py, px + length * std::cos (a), py - length * std::sin (a));
  }
}

// Which end of a label faces the circle: by the direction a (degrees) it stands in.
GtkJustification
justification_at (double a, const GtkJustification &keep)
{
  // Every comparison with NaN is false, so without this test such an angle would end up
  // right-justified; the axis's own justification is used instead.
  if (!std::isfinite (a))
    return kv::justification (keep);
  // fmod keeps the sign, so a negative remainder is moved up one turn: -30 becomes 330, which is
  // justified left like the rest of the right half.
  a = std::fmod (a, 360.0);
  if (a < 0)
    a += 360.0;
  // Only the exact top and bottom are centred; 89.9 already counts as the right half.
  if (a == 90.0 || a == 270.0)
    return GTK_JUSTIFY_CENTER;
  if (a < 90.0 || a > 270.0)
    return GTK_JUSTIFY_LEFT;
  return GTK_JUSTIFY_RIGHT;
}

// The angular axis: the outer circle with angle ticks and labels.
void
draw_angular_axis (GtkPlot *plot, GtkPlotAxis *axis)
{
  Area A = area_of (plot);
  double m = plot->magnification;
  double rotation = GTK_PLOT_POLAR (plot)->rotation;

  gtk_plot_pc_set_color (plot->pc, &axis->line.color);
  gtk_plot_pc_set_lineattr (plot->pc, axis->line.line_width, GDK_LINE_SOLID, GDK_CAP_PROJECTING,
                            GDK_JOIN_MITER);
  double px, py;
  // The transform adds the rotation, so asking for 90 - rotation always gives the point straight
  // above or below the centre, where the vertical distance is the whole radius. With a rotation of
  // 30 it asks for 60. The circle call takes a diameter, hence the doubling.
  polar_get_pixel (plot, plot->ymax, 90.0 - rotation, &px, &py);
  double rho = std::fabs (py - A.cy);
  gtk_plot_pc_draw_circle (plot->pc, FALSE, A.cx, A.cy, 2.0 * rho);

  gtk_plot_pc_set_lineattr (plot->pc, axis->ticks_width, GDK_LINE_SOLID, GDK_CAP_BUTT, GDK_JOIN_MITER);
  int hh = font_height (plot, axis->labels_attr);
  double length = m * axis->ticks_length;
  draw_angular_ticks (plot, axis->ticks.major_values, axis->ticks.nmajorticks, axis->min,
                      axis->major_mask, length);

  char buffer[kv::plot::label_size];
  GtkPlotText label = axis->labels_attr;
  label.text = buffer;
  for (int i = 0; i < axis->ticks.nmajorticks; ++i) {
    double v = axis->ticks.major_values[i];
    // 360 would print over 0.
    if (v < axis->min || v == 360.0 || axis->label_mask == 0)
      continue;
    kv::plot::axis_label_text (axis, v, buffer);
    polar_get_pixel (plot, plot->ymax, v, &px, &py);
    double a = rotation + v;
    double ar = a * pi / 180.0;
    // Uses the direction after rotation, since that decides on which side of the circle the label
    // stands.
    label.justification = justification_at (a, axis->labels_attr.justification);
    // Moves the label outwards from the circle by the label offset. With an offset of 15 at
    // magnification 1, a label at direction 0 moves 15 pixels right, and one at 90 moves 15 up
    // after the half-height shift down.
    double lx = px - roundint (-std::cos (ar) * axis->labels_offset * m);
    double ly = py + truncate (hh / 2.0) - roundint (std::sin (ar) * axis->labels_offset * m);
    gtk_plot_pc_set_color (plot->pc, &axis->labels_attr.fg);
    kv::plot::draw_text_at (plot, label, truncate (lx), truncate (ly));
  }

  // The labels were drawn in their own colour, so the line colour and the tick width are set again
  // before the minor ticks.
  gtk_plot_pc_set_color (plot->pc, &axis->line.color);
  gtk_plot_pc_set_lineattr (plot->pc, axis->ticks_width, GDK_LINE_SOLID, GDK_CAP_BUTT, GDK_JOIN_MITER);
  draw_angular_ticks (plot, axis->ticks.minor_values, axis->ticks.nminorticks, axis->min,
                      axis->minor_mask, length / 2.0);
}

// The values are angles. Each spoke runs from radius ymax in to radius ymin, so it stops short of
// the centre unless ymin is 0.
void
draw_spokes (GtkPlot *plot, GtkPlotAxis *axis, const double *values, int n, const GtkPlotLine &line)
{
  for (int i = 0; i < n; ++i) {
    if (values[i] < axis->min)
      continue;
    double x1, y1, x2, y2;
    polar_get_pixel (plot, plot->ymax, values[i], &x1, &y1);
    polar_get_pixel (plot, plot->ymin, values[i], &x2, &y2);
    gtk_plot_draw_line (plot, line, x1, y1, x2, y2);
  }
}

// The values are radii. As in draw_angular_axis, each is measured straight up from the centre,
// whatever the rotation. The line attributes are set once, since all the circles share one style.
void
draw_circles (GtkPlot *plot, GtkPlotAxis *axis, const double *values, int n, const GtkPlotLine &line)
{
  Area A = area_of (plot);
  double rotation = GTK_PLOT_POLAR (plot)->rotation;
  gtk_plot_set_line_attributes (plot, line);
  for (int i = 0; i < n; ++i) {
    if (values[i] < axis->min)
      continue;
    double px, py;
    polar_get_pixel (plot, values[i], 90.0 - rotation, &px, &py);
    gtk_plot_pc_draw_circle (plot->pc, FALSE, A.cx, A.cy, 2.0 * std::fabs (A.cy - py));
  }
}

// The bottom axis holds angles and gives the spokes; the left one holds radii and gives the
// circles. For each axis the minor grid goes first, so the major lines lie on top. It draws the
// ticks as last stored, so they must be computed beforehand.
void
draw_grids (GtkPlot *plot)
{
  GtkPlotAxis *b = plot->bottom, *l = plot->left;
  if (b->show_minor_grid)
    draw_spokes (plot, b, b->ticks.minor_values, b->ticks.nminorticks, b->minor_grid);
  if (b->show_major_grid)
    draw_spokes (plot, b, b->ticks.major_values, b->ticks.nmajorticks, b->major_grid);
  if (l->show_minor_grid)
    draw_circles (plot, l, l->ticks.minor_values, l->ticks.nminorticks, l->minor_grid);
  if (l->show_major_grid)
    draw_circles (plot, l, l->ticks.major_values, l->ticks.nmajorticks, l->major_grid);
}

// The radial scale needs an outer radius and an area: without them nothing is scaled.
bool
has_scale (GtkPlot *plot)
{
  Area A = area_of (plot);
  return plot->ymax != 0.0 && std::isfinite (plot->ymax) && A.R > 0.0 && std::isfinite (A.R);
}

// Paints from back to front: background, axes, grids, datasets, texts, then legends, so each
// covers what came before. Every path after the gsave must reach the grestore at the end, so a new
// early return belongs above it.
void
polar_draw_plot (GtkPlot *plot)
{
  GtkWidget *widget = GTK_WIDGET (plot);
  if (!gtk_widget_get_realized (widget) || !plot->pc)
    return;
  Area A = area_of (plot);
  double L = A.ax + roundint (plot->x * A.W), T = A.ay + roundint (plot->y * A.H);

  gtk_plot_pc_gsave (plot->pc);
  gtk_plot_pc_set_color (plot->pc, &plot->background);
  if (!(plot->flags & GTK_PLOT_TRANSPARENT))
    gtk_plot_pc_draw_rectangle (plot->pc, TRUE, L, T, A.AW, A.AH);

  // Without a scale only the background, texts and legends are drawn. That is the state of a new
  // polar plot, whose width and height of 0 give a radius of 0.
  if (has_scale (plot)) {
    GtkPlotAxis *left = plot->left;
    // The radial ticks for the axes are counted from 0 rather than from the minimum: with a step
    // of 0.2 and a minimum of 0.3 they fall on 0.2, 0.4 and so on, not on 0.3 and 0.5. The real
    // minimum is kept here to be put back before the grids.
    double saved_min = left->min;
    left->min = 0.0;
    compute_polar_ticks (plot, left);
    compute_polar_ticks (plot, plot->bottom);
    if (left->visible) {
      left->origin.x = plot->left_align * A.AW;
      left->origin.y = A.AH;
      draw_radial_axis (plot, left, 1.0, 0.0);
    }
    // The top axis lends only its visible flag: the horizontal diameter is the left axis drawn a
    // second time, with its direction turned to (1, 0) and the same ticks.
    if (plot->top->visible) {
      left->direction.x = 1.0;
      left->direction.y = 0.0;
      left->origin.x = 0.0;
      left->origin.y = plot->left_align * A.AH;
      draw_radial_axis (plot, left, 0.0, 1.0);
      // Turns the left axis upright again; otherwise the next paint would draw the vertical
      // diameter horizontally.
      left->direction.x = 0.0;
      left->direction.y = -1.0;
    }
    if (plot->bottom->visible)
      draw_angular_axis (plot, plot->bottom);
    // From here on the real minimum holds again, and the ticks are computed anew, so the circles
    // of the grid start at it and later readers of the axis find matching values.
    left->min = saved_min;
    compute_polar_ticks (plot, left);
    draw_grids (plot);

    // The class operation directly: "draw_data" handlers do not run on a polar plot.
    for (GList *l = plot->data_sets; l; l = l->next) {
      if (!GTK_IS_PLOT_DATA (l->data))
        continue;
      GtkPlotData *data = GTK_PLOT_DATA (l->data);
      GtkPlotDataClass *klass = GTK_PLOT_DATA_CLASS (GTK_OBJECT_GET_CLASS (data));
      if (klass->draw_data)
        klass->draw_data (data);
    }
  }
  for (GList *l = plot->text; l; l = l->next)
    gtk_plot_draw_text (plot, *static_cast<GtkPlotText *> (l->data));
  // Goes through the object's class, so a derived class's own legend drawing is used.
  GtkPlotClass *klass = GTK_PLOT_CLASS (GTK_OBJECT_GET_CLASS (plot));
  if (klass->draw_legends)
    klass->draw_legends (plot);
  gtk_plot_pc_grestore (plot->pc);
}

// Replaces only the painting and the two transforms; the other operations stay inherited.
// get_pixel and get_point must be changed together, as each undoes the other.
void
gtk_plot_polar_class_init (GtkPlotPolarClass *klass)
{
  parent_class = gtk_type_class (gtk_plot_get_type ());
  GtkPlotClass *plot_class = GTK_PLOT_CLASS (klass);
  plot_class->draw_plot = polar_draw_plot;
  plot_class->get_pixel = polar_get_pixel;
  plot_class->get_point = polar_get_point;
}

void
gtk_plot_polar_init (GtkPlotPolar *polar)
{
  // The polar names are further pointers to the plot's own left and bottom axes, not new objects,
  // so a change through either name shows in both.
  GtkPlot *plot = GTK_PLOT (polar);
  polar->r_axis = plot->left;
  polar->angle_axis = plot->bottom;
  polar->rotation = 0.0;

  // Unlike a plot, a polar plot has no area until it is given a size.
  plot->x = plot->y = plot->width = plot->height = 0.0;
  for (GtkPlotAxis *axis : {plot->left, plot->right, plot->top, plot->bottom})
    axis->title.x = axis->title.y = 0.0;

  // The x range is one full turn in degrees. The radii start at 0.2, which matches the minimum and
  // step of the left axis below.
  plot->xmin = 0.0;
  plot->xmax = 360.0;
  plot->ymin = 0.2;

  GtkPlotAxis *b = plot->bottom, *t = plot->top, *l = plot->left, *r = plot->right;
  b->min = 0.0;
  b->max = 360.0;
  // A step of 30 divides the turn into 12 parts; the tick at 360 falls on the one at 0, which is
  // why draw_angular_axis leaves out its label.
  b->ticks.step = 30.0;
  b->labels_offset = 15;
  b->label_precision = 0;
  b->show_major_grid = b->show_minor_grid = TRUE;
  t->min = 0.0;
  t->max = 360.0;
  t->ticks.step = 30.0;
  t->visible = FALSE;
  l->min = 0.2;
  l->ticks.step = 0.2;
  // The title text belongs to the axis: the old string is freed first, and the new one is a heap
  // copy that g_free can release later.
  g_free (l->title.text);
  l->title.text = g_strdup ("R");
  l->title.angle = 0;
  l->show_major_grid = l->show_minor_grid = TRUE;
  r->min = 0.2;
  r->ticks.step = 0.2;
  plot->legends_attr.transparent = FALSE;
}

} // namespace

GtkType
gtk_plot_polar_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_plot_polar_class_init, gtk_plot_polar_init> (gtk_plot_get_type (),
                                                                             "GtkPlotPolar");
  return type;
}

GtkWidget *
gtk_plot_polar_new (GdkDrawable *drawable)
{
  // Creation and construction are separate steps, so a derived type can create its own object and
  // then call the construct function on it.
  GtkWidget *polar = GTK_WIDGET (gtk_type_new (gtk_plot_polar_get_type ()));
  gtk_plot_polar_construct (GTK_PLOT_POLAR (polar), drawable);
  return polar;
}

GtkWidget *
gtk_plot_polar_new_with_size (GdkDrawable *drawable, gdouble width, gdouble height)
{
  GtkWidget *polar = GTK_WIDGET (gtk_type_new (gtk_plot_polar_get_type ()));
  gtk_plot_polar_construct_with_size (GTK_PLOT_POLAR (polar), drawable, width, height);
  return polar;
}

void
gtk_plot_polar_construct (GtkPlotPolar *polar, GdkDrawable *drawable)
{
  kv_return_if_fail (GTK_IS_PLOT_POLAR (polar));
  // Only the pointer is stored; no reference to the drawable is taken here.
  GTK_PLOT (polar)->drawable = drawable;
}

void
gtk_plot_polar_construct_with_size (GtkPlotPolar *polar, GdkDrawable *drawable, gdouble width,
                                    gdouble height)
{
  kv_return_if_fail (GTK_IS_PLOT_POLAR (polar));
  GTK_PLOT (polar)->drawable = drawable;
  // The size is a fraction of the allocation: 0.5 in an allocation 400 pixels wide makes an area
  // of 200. This is what gives the plot a radius, so that the scale can be drawn.
  gtk_plot_resize (GTK_PLOT (polar), width, height);
}

void
gtk_plot_polar_rotate (GtkPlotPolar *polar, gdouble angle)
{
  kv_return_if_fail (GTK_IS_PLOT_POLAR (polar));
  // Every pixel turns by it: a non-finite angle would put them all nowhere.
  if (!std::isfinite (angle))
    return;
  // The angle is stored as given, in degrees and not reduced to one turn; justification_at does
  // that where it matters. Nothing is repainted here, so the new angle shows at the next paint.
  polar->rotation = angle;
}
