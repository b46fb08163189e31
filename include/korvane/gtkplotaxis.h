/* GtkPlotAxis: one axis of a plot, with its range, scale, ticks, grid lines, title and
 * tick labels. The shared plot records GtkPlotLine and GtkPlotVector live here too. */
#ifndef KORVANE_GTK_PLOT_AXIS_H
#define KORVANE_GTK_PLOT_AXIS_H

#include <gtk/gtk.h>

#include <korvane/gtkplottext.h>

G_BEGIN_DECLS

#define GTK_TYPE_PLOT_AXIS (gtk_plot_axis_get_type ())
#define GTK_PLOT_AXIS(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_PLOT_AXIS, GtkPlotAxis))
#define GTK_PLOT_AXIS_CLASS(klass) (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_PLOT_AXIS, GtkPlotAxisClass))
#define GTK_IS_PLOT_AXIS(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_PLOT_AXIS))

typedef struct _GtkPlot GtkPlot;
typedef struct _GtkPlotAxis GtkPlotAxis;
typedef struct _GtkPlotAxisClass GtkPlotAxisClass;
typedef struct _GtkPlotTicks GtkPlotTicks;
typedef struct _GtkPlotLine GtkPlotLine;
typedef struct _GtkPlotVector GtkPlotVector;

typedef enum {
  GTK_PLOT_AXIS_LEFT,
  GTK_PLOT_AXIS_RIGHT,
  GTK_PLOT_AXIS_TOP,
  GTK_PLOT_AXIS_BOTTOM
} GtkPlotAxisPos;

typedef enum {
  GTK_PLOT_AXIS_X,
  GTK_PLOT_AXIS_Y,
  GTK_PLOT_AXIS_Z
} GtkPlotOrientation;

typedef enum {
  GTK_PLOT_SCALE_LINEAR,
  GTK_PLOT_SCALE_LOG10
} GtkPlotScale;

/* Side mask of ticks and labels; both bits may be set. */
typedef enum {
  GTK_PLOT_TICKS_NONE = 0,
  GTK_PLOT_TICKS_IN = 1 << 0,  /* towards the inside of the plot */
  GTK_PLOT_TICKS_OUT = 1 << 1  /* away from it */
} GtkPlotTicksPos;

typedef enum {
  GTK_PLOT_LABEL_FLOAT,
  GTK_PLOT_LABEL_EXP,
  GTK_PLOT_LABEL_POW
} GtkPlotLabelStyle;

typedef enum {
  GTK_PLOT_LINE_NONE,
  GTK_PLOT_LINE_SOLID,
  GTK_PLOT_LINE_DOTTED,
  GTK_PLOT_LINE_DASHED,
  GTK_PLOT_LINE_DOT_DASH,
  GTK_PLOT_LINE_DOT_DOT_DASH,
  GTK_PLOT_LINE_DOT_DASH_DASH
} GtkPlotLineStyle;

struct _GtkPlotLine {
  GtkPlotLineStyle line_style;
  gfloat line_width; /* points at magnification 1 */
  GdkColor color;
};

struct _GtkPlotVector {
  gdouble x;
  gdouble y;
  gdouble z;
};

/* What ticks an axis asks for, and the ticks computed from it. The arrays are owned by the
 * axis and hold nmajorticks, respectively nminorticks, entries. */
struct _GtkPlotTicks {
  gint nmajorticks;
  gint nminorticks;
  gdouble step;          /* linear: data units; logarithmic: decades */
  gint nminor;           /* minor ticks between two major ticks */
  gint *major;           /* pixel offset of each major tick along the plot area */
  gint *minor;
  gdouble *major_values; /* ascending */
  gdouble *minor_values;
  gboolean set_limits;   /* ticks only between begin and end */
  gdouble begin;
  gdouble end;
};

struct _GtkPlotAxis {
  GtkObject object;

  gboolean visible;
  GtkPlotVector origin;
  GtkPlotVector direction;
  GtkPlotText title;
  gboolean title_visible;
  GtkPlotTicks ticks;
  GtkPlotOrientation orientation;
  GtkPlotScale scale;
  GtkPlotLine line;
  GtkPlotLine major_grid;
  GtkPlotLine minor_grid;
  gdouble min;
  gdouble max;
  gint major_mask;   /* GtkPlotTicksPos bits */
  gint minor_mask;
  gint ticks_length; /* pixels at magnification 1 */
  gfloat ticks_width;
  gboolean custom_labels;
  gint labels_offset; /* pixels at magnification 1 */
  gchar *labels_prefix;
  gchar *labels_suffix;
  gboolean show_major_grid;
  gboolean show_minor_grid;
  GtkPlotText labels_attr;
  gint label_precision;
  GtkPlotLabelStyle label_style;
  gint label_mask;
};

struct _GtkPlotAxisClass {
  GtkObjectClass parent_class;

  /* "tick_label": fill `label` (100 bytes) for the value at `tick`; TRUE when written. */
  gboolean (*tick_label) (GtkPlotAxis *axis, gdouble *tick, gchar *label);
};

GtkType gtk_plot_axis_get_type (void);
GtkObject *gtk_plot_axis_new (GtkPlotOrientation orientation);
void gtk_plot_axis_construct (GtkPlotAxis *axis, GtkPlotOrientation orientation);

/* One axis of a plot, by position. */
void gtk_plot_axis_set_visible (GtkPlot *plot, GtkPlotAxisPos axis, gboolean visible);
gboolean gtk_plot_axis_visible (GtkPlot *plot, GtkPlotAxisPos axis);
void gtk_plot_axis_set_title (GtkPlot *plot, GtkPlotAxisPos axis, const gchar *title);
void gtk_plot_axis_show_title (GtkPlot *plot, GtkPlotAxisPos axis);
void gtk_plot_axis_hide_title (GtkPlot *plot, GtkPlotAxisPos axis);
void gtk_plot_axis_move_title (GtkPlot *plot, GtkPlotAxisPos axis, gint angle, gdouble x,
                               gdouble y);
void gtk_plot_axis_justify_title (GtkPlot *plot, GtkPlotAxisPos axis,
                                  GtkJustification justification);
void gtk_plot_axis_set_attributes (GtkPlot *plot, GtkPlotAxisPos axis, gfloat line_width,
                                   const GdkColor *color);
void gtk_plot_axis_get_attributes (GtkPlot *plot, GtkPlotAxisPos axis, gfloat *line_width,
                                   GdkColor *color);
void gtk_plot_axis_set_ticks_length (GtkPlot *plot, GtkPlotAxisPos axis, gint length);
void gtk_plot_axis_set_ticks_width (GtkPlot *plot, GtkPlotAxisPos axis, gfloat width);
void gtk_plot_axis_show_ticks (GtkPlot *plot, GtkPlotAxisPos axis, gint major_mask,
                               gint minor_mask);
void gtk_plot_axis_show_labels (GtkPlot *plot, GtkPlotAxisPos axis, gint label_mask);
void gtk_plot_axis_title_set_attributes (GtkPlot *plot, GtkPlotAxisPos axis, const gchar *font,
                                         gint height, gint angle, const GdkColor *fg,
                                         const GdkColor *bg, gboolean transparent,
                                         GtkJustification justification);
void gtk_plot_axis_set_labels_attributes (GtkPlot *plot, GtkPlotAxisPos axis,
                                          const gchar *font, gint height, gint angle,
                                          const GdkColor *fg, const GdkColor *bg,
                                          gboolean transparent,
                                          GtkJustification justification);
void gtk_plot_axis_set_labels_numbers (GtkPlot *plot, GtkPlotAxisPos axis,
                                       GtkPlotLabelStyle style, gint precision);
void gtk_plot_axis_use_custom_tick_labels (GtkPlot *plot, GtkPlotAxisPos axis, gboolean use);
void gtk_plot_axis_set_labels_prefix (GtkPlot *plot, GtkPlotAxisPos axis, const gchar *text);
void gtk_plot_axis_set_labels_suffix (GtkPlot *plot, GtkPlotAxisPos axis, const gchar *text);
const gchar *gtk_plot_axis_get_labels_prefix (GtkPlot *plot, GtkPlotAxisPos axis);
const gchar *gtk_plot_axis_get_labels_suffix (GtkPlot *plot, GtkPlotAxisPos axis);

/* Both axes of one orientation: X is bottom and top, any other value left and right. */
void gtk_plot_axis_set_ticks (GtkPlot *plot, GtkPlotOrientation orientation, gdouble step,
                              gint nminor);
void gtk_plot_axis_set_major_ticks (GtkPlot *plot, GtkPlotOrientation orientation,
                                    gdouble step);
void gtk_plot_axis_set_minor_ticks (GtkPlot *plot, GtkPlotOrientation orientation, gint nminor);
void gtk_plot_axis_set_ticks_limits (GtkPlot *plot, GtkPlotOrientation orientation,
                                     gdouble begin, gdouble end);
void gtk_plot_axis_unset_ticks_limits (GtkPlot *plot, GtkPlotOrientation orientation);

G_END_DECLS

#endif
