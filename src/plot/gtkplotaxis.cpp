/*
 * Creates, configures and draws the axes of a plot. The public functions pick one axis by
 * position, or an opposite pair by orientation, and store settings directly on the axis objects.
 * Tick settings then pass through axis_compute_ticks, which turns the range and step into tick
 * values and pixel offsets held in arrays owned by the axis. axis_draw reads those arrays without
 * recomputing them, so ticks have to be computed after a range or step changes and before the axis
 * is drawn. The text of a tick label comes from a handler of the axis's tick_label signal when
 * custom labels are on, and otherwise from number formatting.
 */
#include <korvane/gtkplotaxis.h>

#include <korvane/gtkplot.h>
#include <korvane/gtkpsfont.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "frame/kvframe.h"
#include "plot/gtkplotinternal.h"
#include "plot/kvtextlayout.h"
#include "plot/plotlabel.h"
#include "plot/plotticks.h"

namespace {

enum { TICK_LABEL, LAST_SIGNAL };
// Filled in by class init and indexed by the enum above, whose last entry exists to give the array
// its size.
guint axis_signals[LAST_SIGNAL];
gpointer parent_class;

GdkColor
system_black ()
{
  GdkColor c{};
  gdk_color_black (gdk_colormap_get_system (), &c);
  return c;
}

GdkColor
system_white ()
{
  GdkColor c{};
  gdk_color_white (gdk_colormap_get_system (), &c);
  return c;
}

// Overwrites the whole structure without freeing what it held, so it is meant for a field that
// owns no strings yet. A null string is allowed: g_strdup returns null for it, which is how
// labels_attr starts without text. The font and text are copies that the destroy handler frees.
void
text_init (GtkPlotText *text, const gchar *string)
{
  memset (text, 0, sizeof *text);
  text->fg = system_black ();
  text->bg = system_white ();
  text->transparent = TRUE;
  text->font = g_strdup ("Helvetica");
  text->height = 12;
  text->text = g_strdup (string);
  text->justification = GTK_JUSTIFY_CENTER;
}

// Releases the four tick arrays and zeroes both counts together, so that no loop over the ticks
// runs with a count left from freed arrays. Used both when the axis is destroyed and before new
// ticks are stored.
void
free_ticks (GtkPlotTicks *ticks)
{
  kv::clear_pointer (&ticks->major, g_free);
  kv::clear_pointer (&ticks->minor, g_free);
  kv::clear_pointer (&ticks->major_values, g_free);
  kv::clear_pointer (&ticks->minor_values, g_free);
  ticks->nmajorticks = 0;
  ticks->nminorticks = 0;
}

// Frees the strings and tick arrays owned by the axis first and chains to the parent handler last,
// while the object's own fields are still there to be released.
void
gtk_plot_axis_destroy (GtkObject *object)
{
  kv_return_if_fail (object != NULL);
  kv_return_if_fail (GTK_IS_PLOT_AXIS (object));
  GtkPlotAxis *axis = GTK_PLOT_AXIS (object);
  kv::clear_pointer (&axis->title.text, g_free);
  kv::clear_pointer (&axis->title.font, g_free);
  kv::clear_pointer (&axis->labels_attr.text, g_free);
  kv::clear_pointer (&axis->labels_attr.font, g_free);
  kv::clear_pointer (&axis->labels_prefix, g_free);
  kv::clear_pointer (&axis->labels_suffix, g_free);
  free_ticks (&axis->ticks);
  kv::chain_destroy (parent_class, object);
}

void
gtk_plot_axis_class_init (GtkPlotAxisClass *klass)
{
  // Kept because gtk_plot_axis_destroy hands it to the chain-up call.
  parent_class = gtk_type_class (gtk_object_get_type ());
  GTK_OBJECT_CLASS (klass)->destroy = gtk_plot_axis_destroy;
  // A handler receives two pointers, the tick value and the text buffer to fill, and returns TRUE
  // when its text should be used. axis_label_text is where the signal is emitted.
  axis_signals[TICK_LABEL] =
    gtk_signal_new ("tick_label", GTK_RUN_LAST, GTK_CLASS_TYPE (klass),
                    GTK_SIGNAL_OFFSET (GtkPlotAxisClass, tick_label),
                    kv_marshal_BOOLEAN__POINTER_POINTER, GTK_TYPE_BOOL, 2, GTK_TYPE_POINTER,
                    GTK_TYPE_POINTER);
  // With no default handler, an axis nobody has connected to falls back to the formatted number
  // even when custom labels are on.
  klass->tick_label = nullptr;
}

void
gtk_plot_axis_init (GtkPlotAxis *axis)
{
  GdkColor black = system_black ();
  axis->visible = TRUE;
  axis->origin = {0.0, 0.0, 0.0};
  axis->direction = {1.0, 0.0, 0.0};
  text_init (&axis->title, "Title");
  axis->title_visible = TRUE;
  // Value initialization leaves the array pointers null and the counts zero, which the first
  // free_ticks call depends on. The step and minor count are set afterwards, since this line would
  // wipe them.
  axis->ticks = GtkPlotTicks{};
  axis->ticks.step = 0.1;
  axis->ticks.nminor = 1;
  axis->orientation = GTK_PLOT_AXIS_X;
  axis->scale = GTK_PLOT_SCALE_LINEAR;
  axis->line = {GTK_PLOT_LINE_SOLID, 2.0f, black};
  axis->major_grid = {GTK_PLOT_LINE_SOLID, 0.0f, black};
  axis->minor_grid = {GTK_PLOT_LINE_DOTTED, 0.0f, black};
  axis->min = 0.0;
  axis->max = 1.0;
  axis->major_mask = GTK_PLOT_TICKS_IN;
  axis->minor_mask = GTK_PLOT_TICKS_IN;
  axis->ticks_length = 8;
  axis->ticks_width = 1.0f;
  axis->custom_labels = FALSE;
  axis->labels_offset = 10;
  axis->labels_prefix = nullptr;
  axis->labels_suffix = nullptr;
  axis->show_major_grid = FALSE;
  axis->show_minor_grid = FALSE;
  // The labels need only attributes here. Their text stays null because draw_labels supplies a
  // buffer for it while drawing.
  text_init (&axis->labels_attr, nullptr);
  axis->label_precision = 1;
  axis->label_style = GTK_PLOT_LABEL_FLOAT;
  axis->label_mask = GTK_PLOT_TICKS_OUT;
}

// Any other position has no axis. Taken by reference: an application's value is read,
// never loaded as the enumeration.
GtkPlotAxis *
axis_of (GtkPlot *plot, const GtkPlotAxisPos &pos)
{
  if (!kv::enum_in (pos, GTK_PLOT_AXIS_LEFT, GTK_PLOT_AXIS_BOTTOM))
    return nullptr;
  return gtk_plot_get_axis (plot, pos);
}

// Shared by the title and label setters. A null font keeps the current font and also ignores the
// height argument. A null colour does not keep the current colour: it resets it to the style's
// black or white, or to the system colours when the widget has no style.
void
set_attributes (GtkPlot *plot, GtkPlotText *text, const gchar *font, gint height, gint angle,
                const GdkColor *fg, const GdkColor *bg, gboolean transparent,
                const GtkJustification &justification)
{
  if (font) {
    g_free (text->font);
    text->font = g_strdup (font);
    text->height = height;
  }
  GtkStyle *style = gtk_widget_get_style (GTK_WIDGET (plot));
  text->fg = style ? style->black : system_black ();
  text->bg = style ? style->white : system_white ();
  if (fg)
    text->fg = *fg;
  if (bg)
    text->bg = *bg;
  text->angle = angle;
  text->transparent = transparent;
  text->justification = kv::justification_arg (justification);
}

// The two axes of an orientation, bottom or left first.
void
axes_of (GtkPlot *plot, const GtkPlotOrientation &orientation, GtkPlotAxis **first,
         GtkPlotAxis **second)
{
  // Anything other than the X orientation, Z included, selects the left and right axes.
  if (kv::enum_int (orientation) == GTK_PLOT_AXIS_X) {
    *first = plot->bottom;
    *second = plot->top;
  } else {
    *first = plot->left;
    *second = plot->right;
  }
}

// Both axes are recomputed before the single change notification, so whoever reacts to it finds
// the pair in step rather than one axis with old ticks.
void
recompute_pair (GtkPlot *plot, GtkPlotAxis *first, GtkPlotAxis *second)
{
  kv::plot::axis_compute_ticks (plot, first);
  kv::plot::axis_compute_ticks (plot, second);
  kv::plot::emit_changed (plot);
}

} // namespace

// Registers the type on the first call and returns the cached id afterwards. Registration ties in
// the class and instance initializers above.
GtkType
gtk_plot_axis_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_plot_axis_class_init, gtk_plot_axis_init> (
      gtk_object_get_type (), "GtkPlotAxis");
  return type;
}

namespace {

// Any other orientation is stored as it is, and nothing else changes.
void
construct (GtkPlotAxis *axis, const GtkPlotOrientation &orientation)
{
  kv::enum_copy (&axis->orientation, orientation);
  const char *title;
  switch (kv::enum_int (orientation)) {
  case GTK_PLOT_AXIS_X:
    axis->direction = {1.0, 0.0, 0.0};
    title = "X Title";
    axis->title.angle = 0;
    break;
  case GTK_PLOT_AXIS_Y:
    // The Y component is negative because axis_draw and tick_pixel subtract it. With an origin y
    // of 0 and a range of 5, the far end is 0 - (-1 * 5) = 5, so values grow along the axis.
    axis->direction = {0.0, -1.0, 0.0};
    title = "Y Title";
    axis->title.angle = 90;
    break;
  case GTK_PLOT_AXIS_Z:
    axis->direction = {0.0, 0.0, 1.0};
    title = "Z Title";
    axis->title.angle = 0;
    break;
  default:
    // Leaving here also matters because title has not been assigned on this path and must not
    // reach g_strdup.
    return;
  }
  g_free (axis->title.text);
  axis->title.text = g_strdup (title);
}

} // namespace

// The instance initializer has already given the axis X defaults and a generic title, so an
// unknown orientation still yields a usable object with that title and direction.
GtkObject *
gtk_plot_axis_new (GtkPlotOrientation orientation)
{
  GtkObject *axis = GTK_OBJECT (gtk_type_new (gtk_plot_axis_get_type ()));
  construct (GTK_PLOT_AXIS (axis), orientation);
  return axis;
}

// Calling this on an axis already in use replaces its title text, title angle and direction for a
// known orientation. Other settings, such as range and ticks, are kept.
void
gtk_plot_axis_construct (GtkPlotAxis *axis, GtkPlotOrientation orientation)
{
  kv_return_if_fail (axis != NULL);
  kv_return_if_fail (GTK_IS_PLOT_AXIS (axis));
  construct (axis, orientation);
}

// ---- One axis of a plot ---------------------------------------------------

#define AXIS_OR_RETURN(plot, pos)                                                        \
  kv_return_if_fail (plot != NULL);                                                      \
  kv_return_if_fail (GTK_IS_PLOT (plot));                                                \
  GtkPlotAxis *ax = axis_of (plot, pos);                                                 \
  if (!ax)                                                                               \
    return

// As in the other setters for one axis, a bad plot pointer fails the argument checks, while a
// position with no axis returns quietly, with nothing stored and no change reported.
void
gtk_plot_axis_set_visible (GtkPlot *plot, GtkPlotAxisPos pos, gboolean visible)
{
  AXIS_OR_RETURN (plot, pos);
  ax->visible = visible;
  kv::plot::emit_changed (plot);
}

// A position that has no axis is reported as not visible.
gboolean
gtk_plot_axis_visible (GtkPlot *plot, GtkPlotAxisPos pos)
{
  kv_return_val_if_fail (plot != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_PLOT (plot), FALSE);
  GtkPlotAxis *ax = axis_of (plot, pos);
  return ax ? ax->visible : FALSE;
}

// The axis keeps its own copy. A null or empty title is accepted, and axis_draw then draws no
// title even if title_visible is set.
void
gtk_plot_axis_set_title (GtkPlot *plot, GtkPlotAxisPos pos, const gchar *title)
{
  AXIS_OR_RETURN (plot, pos);
  g_free (ax->title.text);
  ax->title.text = g_strdup (title);
  kv::plot::emit_changed (plot);
}

void
gtk_plot_axis_show_title (GtkPlot *plot, GtkPlotAxisPos pos)
{
  AXIS_OR_RETURN (plot, pos);
  ax->title_visible = TRUE;
  kv::plot::emit_changed (plot);
}

void
gtk_plot_axis_hide_title (GtkPlot *plot, GtkPlotAxisPos pos)
{
  AXIS_OR_RETURN (plot, pos);
  ax->title_visible = FALSE;
  kv::plot::emit_changed (plot);
}

// The angle is replaced together with the position, so a caller who only wants to move the title
// must pass its current angle again.
void
gtk_plot_axis_move_title (GtkPlot *plot, GtkPlotAxisPos pos, gint angle, gdouble x, gdouble y)
{
  AXIS_OR_RETURN (plot, pos);
  ax->title.angle = angle;
  ax->title.x = x;
  ax->title.y = y;
  kv::plot::emit_changed (plot);
}

void
gtk_plot_axis_justify_title (GtkPlot *plot, GtkPlotAxisPos pos, GtkJustification justification)
{
  AXIS_OR_RETURN (plot, pos);
  // The upper bound is G_MAXINT, so this check turns away values below GTK_JUSTIFY_LEFT. Larger
  // unknown values go on to kv::justification_arg, which decides what is stored.
  kv_return_if_fail_enum (justification, GTK_JUSTIFY_LEFT, G_MAXINT);
  ax->title.justification = kv::justification_arg (justification);
  kv::plot::emit_changed (plot);
}

// A null colour keeps the current one, unlike in the title and label attribute setters. The colour
// also applies to the tick marks, which axis_draw paints without choosing another.
void
gtk_plot_axis_set_attributes (GtkPlot *plot, GtkPlotAxisPos pos, gfloat line_width,
                              const GdkColor *color)
{
  AXIS_OR_RETURN (plot, pos);
  ax->line.line_width = line_width;
  if (color)
    ax->line.color = *color;
  kv::plot::emit_changed (plot);
}

// Either output pointer may be null. When the position has no axis nothing is written, so callers
// should initialize their variables beforehand.
void
gtk_plot_axis_get_attributes (GtkPlot *plot, GtkPlotAxisPos pos, gfloat *line_width,
                              GdkColor *color)
{
  AXIS_OR_RETURN (plot, pos);
  if (line_width)
    *line_width = ax->line.line_width;
  if (color)
    *color = ax->line.color;
}

void
gtk_plot_axis_set_ticks_length (GtkPlot *plot, GtkPlotAxisPos pos, gint length)
{
  AXIS_OR_RETURN (plot, pos);
  ax->ticks_length = length;
  kv::plot::emit_changed (plot);
}

void
gtk_plot_axis_set_ticks_width (GtkPlot *plot, GtkPlotAxisPos pos, gfloat width)
{
  AXIS_OR_RETURN (plot, pos);
  ax->ticks_width = width;
  kv::plot::emit_changed (plot);
}

// Each mask combines GTK_PLOT_TICKS_IN and GTK_PLOT_TICKS_OUT bits. Setting both draws a mark on
// either side of the axis line, and setting neither draws none.
void
gtk_plot_axis_show_ticks (GtkPlot *plot, GtkPlotAxisPos pos, gint major_mask, gint minor_mask)
{
  AXIS_OR_RETURN (plot, pos);
  ax->major_mask = major_mask;
  ax->minor_mask = minor_mask;
  kv::plot::emit_changed (plot);
}

// Uses the same in and out bits as the tick masks. With both set, each label is drawn twice, once
// on either side of the axis.
void
gtk_plot_axis_show_labels (GtkPlot *plot, GtkPlotAxisPos pos, gint label_mask)
{
  AXIS_OR_RETURN (plot, pos);
  ax->label_mask = label_mask;
  kv::plot::emit_changed (plot);
}

void
gtk_plot_axis_title_set_attributes (GtkPlot *plot, GtkPlotAxisPos pos, const gchar *font,
                                    gint height, gint angle, const GdkColor *fg,
                                    const GdkColor *bg, gboolean transparent,
                                    GtkJustification justification)
{
  AXIS_OR_RETURN (plot, pos);
  kv_return_if_fail_enum (justification, GTK_JUSTIFY_LEFT, G_MAXINT);
  set_attributes (plot, &ax->title, font, height, angle, fg, bg, transparent, justification);
  kv::plot::emit_changed (plot);
}

void
gtk_plot_axis_set_labels_attributes (GtkPlot *plot, GtkPlotAxisPos pos, const gchar *font,
                                     gint height, gint angle, const GdkColor *fg,
                                     const GdkColor *bg, gboolean transparent,
                                     GtkJustification justification)
{
  AXIS_OR_RETURN (plot, pos);
  kv_return_if_fail_enum (justification, GTK_JUSTIFY_LEFT, G_MAXINT);
  set_attributes (plot, &ax->labels_attr, font, height, angle, fg, bg, transparent,
                  justification);
  kv::plot::emit_changed (plot);
}

void
gtk_plot_axis_set_labels_numbers (GtkPlot *plot, GtkPlotAxisPos pos, GtkPlotLabelStyle style,
                                  gint precision)
{
  AXIS_OR_RETURN (plot, pos);
  // Any other style is the plain "%f" form.
  ax->label_style = kv::enum_in (style, GTK_PLOT_LABEL_FLOAT, GTK_PLOT_LABEL_POW) ? style : GTK_PLOT_LABEL_FLOAT;
  ax->label_precision = precision;
  kv::plot::emit_changed (plot);
}

// Turning this on has a visible effect once a tick_label handler on the axis returns TRUE. The
// flag leaves the number style and precision in place as the fallback.
void
gtk_plot_axis_use_custom_tick_labels (GtkPlot *plot, GtkPlotAxisPos pos, gboolean use)
{
  AXIS_OR_RETURN (plot, pos);
  ax->custom_labels = use;
  kv::plot::emit_changed (plot);
}

// Stores a copy, and null removes the prefix. The text is joined to the label when it is drawn, so
// the tick values and arrays need no recomputation.
void
gtk_plot_axis_set_labels_prefix (GtkPlot *plot, GtkPlotAxisPos pos, const gchar *text)
{
  AXIS_OR_RETURN (plot, pos);
  g_free (ax->labels_prefix);
  ax->labels_prefix = g_strdup (text);
}

void
gtk_plot_axis_set_labels_suffix (GtkPlot *plot, GtkPlotAxisPos pos, const gchar *text)
{
  AXIS_OR_RETURN (plot, pos);
  g_free (ax->labels_suffix);
  ax->labels_suffix = g_strdup (text);
}

// The returned string still belongs to the axis. It must not be freed, and it stays valid until
// the prefix is set again or the axis is destroyed. Null means no prefix or no such axis.
const gchar *
gtk_plot_axis_get_labels_prefix (GtkPlot *plot, GtkPlotAxisPos pos)
{
  kv_return_val_if_fail (plot != NULL, nullptr);
  kv_return_val_if_fail (GTK_IS_PLOT (plot), nullptr);
  GtkPlotAxis *ax = axis_of (plot, pos);
  return ax ? ax->labels_prefix : nullptr;
}

// Ownership and lifetime follow the same rules as for the prefix getter.
const gchar *
gtk_plot_axis_get_labels_suffix (GtkPlot *plot, GtkPlotAxisPos pos)
{
  kv_return_val_if_fail (plot != NULL, nullptr);
  kv_return_val_if_fail (GTK_IS_PLOT (plot), nullptr);
  GtkPlotAxis *ax = axis_of (plot, pos);
  return ax ? ax->labels_suffix : nullptr;
}

// ---- Both axes of one orientation -------------------------------------------

void
gtk_plot_axis_set_ticks (GtkPlot *plot, GtkPlotOrientation orientation, gdouble step,
                         gint nminor)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  GtkPlotAxis *a, *b;
  axes_of (plot, orientation, &a, &b);
  // This is a request: axis_compute_ticks writes back the step and minor count it gets from
  // compute_ticks, so the stored values may differ from these afterwards.
  a->ticks.step = b->ticks.step = step;
  a->ticks.nminor = b->ticks.nminor = nminor;
  recompute_pair (plot, a, b);
}

void
gtk_plot_axis_set_major_ticks (GtkPlot *plot, GtkPlotOrientation orientation, gdouble step)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  GtkPlotAxis *a, *b;
  axes_of (plot, orientation, &a, &b);
  a->ticks.step = b->ticks.step = step;
  recompute_pair (plot, a, b);
}

void
gtk_plot_axis_set_minor_ticks (GtkPlot *plot, GtkPlotOrientation orientation, gint nminor)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  GtkPlotAxis *a, *b;
  axes_of (plot, orientation, &a, &b);
  // The step is left alone, so the major ticks are recomputed from whatever step the axes hold
  // now, including one written back by an earlier computation.
  a->ticks.nminor = b->ticks.nminor = nminor;
  recompute_pair (plot, a, b);
}

void
gtk_plot_axis_set_ticks_limits (GtkPlot *plot, GtkPlotOrientation orientation, gdouble begin,
                                gdouble end)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  // Reversed limits are ignored without a change notification. Equal limits are accepted.
  if (end < begin)
    return;
  GtkPlotAxis *a, *b;
  axes_of (plot, orientation, &a, &b);
  for (GtkPlotAxis *ax : {a, b}) {
    ax->ticks.begin = begin;
    ax->ticks.end = end;
    ax->ticks.set_limits = TRUE;
  }
  recompute_pair (plot, a, b);
}

void
gtk_plot_axis_unset_ticks_limits (GtkPlot *plot, GtkPlotOrientation orientation)
{
  kv_return_if_fail (plot != NULL);
  kv_return_if_fail (GTK_IS_PLOT (plot));
  GtkPlotAxis *a, *b;
  axes_of (plot, orientation, &a, &b);
  // Clears just the flag. The old begin and end stay stored, but compute_ticks is told that no
  // limits are set.
  a->ticks.set_limits = b->ticks.set_limits = FALSE;
  recompute_pair (plot, a, b);
}

// ---- Ticks and drawing, for the plot ----------------------------------------

namespace kv::plot {

// Computes tick values from the axis settings, converts them to pixel offsets from the left or
// bottom edge of the plot area, and replaces the stored arrays. It emits no signal, which leaves
// callers free to update several axes before reporting one change.
void
axis_compute_ticks (GtkPlot *plot, GtkPlotAxis *axis)
{
  TickRequest r;
  r.min = axis->min;
  r.max = axis->max;
  r.scale = scale_of (axis->scale);
  r.step = axis->ticks.step;
  r.nminor = axis->ticks.nminor;
  r.set_limits = axis->ticks.set_limits;
  r.begin = axis->ticks.begin;
  r.end = axis->ticks.end;
  TickSet t = compute_ticks (r);

  axis->ticks.step = t.step;
  axis->ticks.nminor = t.nminor;

  GtkAllocation a = GTK_WIDGET (plot)->allocation;
  // The plot's position and size are fractions of the widget's allocation. With a.x = 0, plot->x =
  // 0.25 and a width of 400, left is 100, and a tick at pixel 140 gets offset 40.
  double left = a.x + truncate (plot->x * a.width);
  // With a.y = 0, y = 0.25, height = 0.5 and an allocation 200 high, bottom is 50 + 100 = 150. A
  // tick at pixel 120 gets offset 30: the subtraction is reversed because pixel rows grow
  // downwards while offsets grow upwards.
  double bottom = a.y + truncate (plot->y * a.height) + truncate (plot->height * a.height);
  bool horizontal = kv::enum_int (axis->orientation) == GTK_PLOT_AXIS_X;
  // The coordinate across the axis is pinned to the plot's minimum, since just the one along the
  // axis affects the result.
  auto offset = [&] (double v) {
    double px, py;
    if (horizontal) {
      gtk_plot_get_pixel (plot, v, plot->ymin, &px, &py);
      return truncate (px - left);
    }
    gtk_plot_get_pixel (plot, plot->xmin, v, &px, &py);
    return truncate (bottom - py);
  };

  // The pixel vectors are sized in advance because transform writes into existing elements. They
  // stay parallel to the value vectors, index by index.
  std::vector<int> major (t.major.size ()), minor (t.minor.size ());
  std::transform (t.major.begin (), t.major.end (), major.begin (), offset);
  std::transform (t.minor.begin (), t.minor.end (), minor.begin (), offset);
  store_ticks (&axis->ticks, t.major, major, t.minor, minor);
}

// Each pixel vector must be as long as its value vector, because one count is stored for both. The
// axis ends up owning g_malloc copies, which free_ticks later releases with g_free.
void
store_ticks (GtkPlotTicks *ticks, const std::vector<double> &major_values,
             const std::vector<int> &major, const std::vector<double> &minor_values,
             const std::vector<int> &minor)
{
  // Has to come before the counts are set, because it resets them to zero.
  free_ticks (ticks);
  ticks->nmajorticks = static_cast<gint> (major_values.size ());
  ticks->nminorticks = static_cast<gint> (minor_values.size ());
  auto copy = [] (const auto &v) {
    using T = typename std::decay_t<decltype (v)>::value_type;
    return static_cast<T *> (g_memdup2 (v.data (), v.size () * sizeof (T)));
  };
  if (!major_values.empty ()) {
    ticks->major_values = copy (major_values);
    ticks->major = copy (major);
  }
  if (!minor_values.empty ()) {
    ticks->minor_values = copy (minor_values);
    ticks->minor = copy (minor);
  }
}

namespace {

// The pixel of the point on the axis at value v.
void
tick_pixel (GtkPlot *plot, GtkPlotAxis *axis, double v, double *px, double *py)
{
  const GtkPlotVector &d = axis->direction;
  const GtkPlotVector &o = axis->origin;
  // For an X axis, direction (1, 0), this gives the point (v, o.y). For a Y axis, direction (0,
  // -1), it gives (o.x, v). One formula thus puts v along the axis and takes the other coordinate
  // from the origin.
  gtk_plot_get_pixel (plot, v * d.x - d.y * o.x, d.x * o.y - v * d.y, px, py);
}

// (tx, ty) is the direction of inward marks in device pixels, and outward marks use its opposite.
// With (0, -1) and length 8, a tick at y = 270 runs inwards to 262 and outwards to 278.
void
draw_tick_marks (GtkPlot *plot, GtkPlotAxis *axis, const double *values, int n, int mask,
                 double length, double tx, double ty)
{
  for (int i = 0; i < n; ++i) {
    if (values[i] < axis->min)
      continue;
    double px, py;
    tick_pixel (plot, axis, values[i], &px, &py);
    if (mask & GTK_PLOT_TICKS_IN)
      gtk_plot_pc_draw_line (plot->pc, px, py, px + length * tx, py + length * ty);
    if (mask & GTK_PLOT_TICKS_OUT)
      gtk_plot_pc_draw_line (plot->pc, px, py, px - length * tx, py - length * ty);
  }
}

void
draw_labels (GtkPlot *plot, GtkPlotAxis *axis, double tx, double ty)
{
  if (!(axis->label_mask & (GTK_PLOT_TICKS_IN | GTK_PLOT_TICKS_OUT)))
    return;
  double m = plot->magnification;
  gtk_plot_pc_set_color (plot->pc, &axis->labels_attr.fg);

  int h = 0;
  // The font is loaded just to measure its line height and is released at once. If it cannot be
  // loaded, h stays 0 and the labels are drawn without the vertical shift.
  if (GdkFont *font = gtk_psfont_get_gdkfont (axis->labels_attr.font,
                                              roundint (m * axis->labels_attr.height))) {
    h = font->ascent + font->descent;
    gdk_font_unref (font);
  }
  int angle = axis->labels_attr.angle;
  // Moves the label by half its line height for upright and upside-down text, in opposite
  // directions. An ascent of 9 and descent of 3 give h = 12 and a shift of 6 at angle 0, or -6 at
  // 180. Other angles get none.
  int shift = angle == 0 ? h / 2 : angle == 180 ? -(h / 2) : 0;
  int d = roundint (m * axis->labels_offset);

  char buffer[label_size];
  // A shallow copy: the font pointer is still the axis's own, so nothing in this structure may be
  // freed. Its text points at the stack buffer, which is rewritten for each tick.
  GtkPlotText label = axis->labels_attr;
  label.text = buffer;
  for (int i = 0; i < axis->ticks.nmajorticks; ++i) {
    double v = axis->ticks.major_values[i];
    // The tolerance keeps the label of a first tick that rounding has put a hair below the
    // minimum, such as -1e-12 on an axis starting at 0.
    if (v < axis->min - 1e-9)
      continue;
    double px, py;
    tick_pixel (plot, axis, v, &px, &py);

    axis_label_text (axis, v, buffer);
    // Applied after the text is chosen, so custom labels receive the prefix and suffix as well as
    // formatted numbers.
    decorate_tick_label (buffer, sizeof buffer, axis->labels_prefix, axis->labels_suffix);

    if (axis->label_mask & GTK_PLOT_TICKS_IN)
      draw_text_at (plot, label, truncate (px + tx * d), truncate (py + shift + ty * d));
    if (axis->label_mask & GTK_PLOT_TICKS_OUT)
      draw_text_at (plot, label, truncate (px - tx * d), truncate (py + shift - ty * d));
  }
}

} // namespace

// The buffer must have room for label_size bytes, since the last of them is written and the
// formatter is given that size.
void
axis_label_text (GtkPlotAxis *axis, double v, char *buffer)
{
  gboolean custom = FALSE;
  if (axis->custom_labels) {
    // A handler that returns TRUE without writing anything then produces an empty label instead of
    // leftover bytes.
    buffer[0] = '\0';
    // The handler gets the address of a copy, so changing it cannot alter the number formatted
    // below.
    gdouble value = v;
    g_signal_emit (axis, axis_signals[TICK_LABEL], 0, &value, buffer, &custom);
    // Whatever the handler wrote, the label ends inside the buffer.
    buffer[label_size - 1] = '\0';
  }
  // When the handler declines, its buffer contents are discarded and overwritten by the formatted
  // number.
  if (custom)
    return;
  const int label_style = kv::enum_int (axis->label_style);
  LabelStyle style = label_style == GTK_PLOT_LABEL_EXP   ? LabelStyle::exponential
                     : label_style == GTK_PLOT_LABEL_POW ? LabelStyle::power
                                                         : LabelStyle::fixed;
  format_tick_label (buffer, label_size, v, style, axis->label_precision);
}

// Draws the line, major marks, minor marks, labels and title in that order. (tx, ty) is passed on
// as the inward direction for marks and labels.
void
axis_draw (GtkPlot *plot, GtkPlotAxis *axis, double tx, double ty)
{
  GtkPlotPC *pc = plot->pc;
  double m = plot->magnification;

  gtk_plot_pc_set_color (pc, &axis->line.color);
  // Projecting caps carry the line half its width past both ends, which fills the corner where two
  // axes meet. The tick marks below use butt caps instead, so they stop at their exact length.
  gtk_plot_pc_set_lineattr (pc, axis->line.line_width, GDK_LINE_SOLID, GDK_CAP_PROJECTING,
                            GDK_JOIN_MITER);
  double x1, y1, x2, y2;
  const GtkPlotVector &o = axis->origin;
  const GtkPlotVector &d = axis->direction;
  gtk_plot_get_pixel (plot, o.x, o.y, &x1, &y1);
  // Uses the plot's range along the axis direction. For an X axis from (0, 0) over a range of 10
  // the end is (10, 0), and for a Y axis over a range of 5 it is (0, 5).
  gtk_plot_get_pixel (plot, o.x + d.x * (plot->xmax - plot->xmin),
                      o.y - d.y * (plot->ymax - plot->ymin), &x2, &y2);
  gtk_plot_pc_draw_line (pc, x1, y1, x2, y2);

  gtk_plot_pc_set_lineattr (pc, axis->ticks_width, GDK_LINE_SOLID, GDK_CAP_BUTT, GDK_JOIN_MITER);
  // Scaled with the plot's magnification, and halved for minor marks: a ticks_length of 8 at
  // magnification 2 gives 16 and 8 pixels.
  double length = m * axis->ticks_length;
  draw_tick_marks (plot, axis, axis->ticks.major_values, axis->ticks.nmajorticks,
                   axis->major_mask, length, tx, ty);
  draw_tick_marks (plot, axis, axis->ticks.minor_values, axis->ticks.nminorticks,
                   axis->minor_mask, length / 2.0, tx, ty);

  draw_labels (plot, axis, tx, ty);

  if (axis->title_visible && axis->title.text && *axis->title.text)
    gtk_plot_draw_text (plot, axis->title);
}

} // namespace kv::plot
