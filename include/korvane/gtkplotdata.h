/* GtkPlotData: one dataset of a plot, points in caller-owned arrays or a function of x,
 * with everything about how it looks: symbols, connecting line, drop lines, error bars,
 * point labels, a filled area, its legend and a colour gradient. */
#ifndef KORVANE_GTK_PLOT_DATA_H
#define KORVANE_GTK_PLOT_DATA_H

#include <gtk/gtk.h>

#include <korvane/gtkplot.h>
#include <korvane/gtkplotaxis.h>
#include <korvane/gtkplottext.h>

G_BEGIN_DECLS

#define GTK_TYPE_PLOT_DATA (gtk_plot_data_get_type ())
#define GTK_PLOT_DATA(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_PLOT_DATA, GtkPlotData))
#define GTK_PLOT_DATA_CLASS(klass) (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_PLOT_DATA, GtkPlotDataClass))
#define GTK_IS_PLOT_DATA(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_PLOT_DATA))

typedef struct _GtkPlotData GtkPlotData;
typedef struct _GtkPlotDataClass GtkPlotDataClass;
typedef struct _GtkPlotSymbol GtkPlotSymbol;

typedef enum {
  GTK_PLOT_SYMBOL_NONE,
  GTK_PLOT_SYMBOL_SQUARE,
  GTK_PLOT_SYMBOL_CIRCLE,
  GTK_PLOT_SYMBOL_UP_TRIANGLE,
  GTK_PLOT_SYMBOL_DOWN_TRIANGLE,
  GTK_PLOT_SYMBOL_RIGHT_TRIANGLE,
  GTK_PLOT_SYMBOL_LEFT_TRIANGLE,
  GTK_PLOT_SYMBOL_DIAMOND,
  GTK_PLOT_SYMBOL_PLUS,
  GTK_PLOT_SYMBOL_CROSS,
  GTK_PLOT_SYMBOL_STAR,
  GTK_PLOT_SYMBOL_DOT,
  GTK_PLOT_SYMBOL_IMPULSE
} GtkPlotSymbolType;

typedef enum {
  GTK_PLOT_SYMBOL_EMPTY,
  GTK_PLOT_SYMBOL_FILLED,
  GTK_PLOT_SYMBOL_OPAQUE
} GtkPlotSymbolStyle;

typedef enum {
  GTK_PLOT_CONNECT_NONE,
  GTK_PLOT_CONNECT_STRAIGHT,
  GTK_PLOT_CONNECT_SPLINE,
  GTK_PLOT_CONNECT_HV_STEP,
  GTK_PLOT_CONNECT_VH_STEP,
  GTK_PLOT_CONNECT_MIDDLE_STEP
} GtkPlotConnector;

/* Bits of gradient_mask: which of hue, value and saturation run from color_min to color_max. */
enum {
  GTK_PLOT_GRADIENT_H = 1 << 0,
  GTK_PLOT_GRADIENT_V = 1 << 1,
  GTK_PLOT_GRADIENT_S = 1 << 2
};

/* The function of a function dataset: y at x, or *error = TRUE where it has no value. */
typedef gdouble (*GtkPlotFunc) (GtkPlot *plot, GtkPlotData *data, gdouble x, gboolean *error);
/* The function of a function surface: z at (x, y). */
typedef gdouble (*GtkPlotFunc3D) (GtkPlot *plot, GtkPlotData *data, gdouble x, gdouble y,
                                  gboolean *error);

/* The look of a point. */
struct _GtkPlotSymbol {
  GtkPlotSymbolType symbol_type;
  GtkPlotSymbolStyle symbol_style;
  gint size;         /* pixels at magnification 1 */
  GdkColor color;    /* the fill */
  GtkPlotLine border; /* width and colour of the outline */
};

struct _GtkPlotData {
  GtkWidget widget;

  gboolean is_function;
  gboolean show_legend;
  gboolean show_labels;
  gboolean fill_area;
  gchar *name;   /* owned */
  gchar *legend; /* owned */
  GtkPlot *plot; /* set by gtk_plot_add_data */
  GtkPlotSymbol symbol;
  GtkPlotLine line;
  GtkPlotConnector line_connector;
  GtkPlotLine x_line;
  GtkPlotLine y_line;
  GtkPlotLine z_line;
  gboolean show_xerrbars;
  gboolean show_yerrbars;
  gboolean show_zerrbars;
  gint xerrbar_caps; /* pixels at magnification 1 */
  gint yerrbar_caps;
  gint zerrbar_caps;
  gint num_points;
  /* The caller's arrays: never copied or freed by the dataset. */
  gdouble *x;
  gdouble *y;
  gdouble *z;
  gdouble *a;
  gdouble *dx;
  gdouble *dy;
  gdouble *dz;
  gdouble *da;
  gchar **labels;
  gint labels_offset; /* pixels at magnification 1 */
  GtkPlotText labels_attr;
  GtkPlotFunc function;
  GtkPlotFunc3D function_3d;
  gdouble x_step; /* pixels between samples of functions and splines */
  gdouble y_step;
  GdkColor color_min;
  GdkColor color_max;
  gint gradient_mask;
  GtkPlotTicks gradient; /* nmajorticks levels from begin to end; major_values holds the
                            nmajorticks + 1 level values */
  gboolean show_gradient;
  gint legend_precision;
  gpointer link; /* the application's */
};

struct _GtkPlotDataClass {
  GtkWidgetClass parent_class;

  /* Default handler of "draw_data": draws all points. */
  void (*draw_data) (GtkPlotData *data);
  /* Draws one point's error bars and symbol. */
  void (*draw_symbol) (GtkPlotData *data, gdouble x, gdouble y, gdouble z, gdouble a,
                       gdouble dx, gdouble dy, gdouble dz, gdouble da);
  /* Draws the legend entry with its top-left pixel at (x, y). */
  void (*draw_legend) (GtkPlotData *data, gint x, gint y);
  void (*get_legend_size) (GtkPlotData *data, gint *width, gint *height);
};

/* The plot's datasets: it holds a reference on each (sinking a floating one) and drops
 * it when the dataset is removed or the plot destroyed. */
void gtk_plot_add_data (GtkPlot *plot, GtkPlotData *data);
GtkPlotData *gtk_plot_add_function (GtkPlot *plot, GtkPlotFunc function);
gboolean gtk_plot_remove_data (GtkPlot *plot, GtkPlotData *data);

GtkType gtk_plot_data_get_type (void);
GtkWidget *gtk_plot_data_new (void);
GtkWidget *gtk_plot_data_new_function (GtkPlotFunc function);
void gtk_plot_data_construct_function (GtkPlotData *data, GtkPlotFunc function);

void gtk_plot_data_paint (GtkPlotData *data);
void gtk_plot_data_draw_points (GtkPlotData *data, gint n);
void gtk_plot_data_draw_symbol (GtkPlotData *data, gdouble px, gdouble py);

/* Points: the arrays stay the caller's. */
void gtk_plot_data_set_points (GtkPlotData *data, gdouble *x, gdouble *y, gdouble *dx,
                               gdouble *dy, gint num_points);
void gtk_plot_data_get_points (GtkPlotData *data, gdouble **x, gdouble **y, gdouble **dx,
                               gdouble **dy, gint *num_points);
void gtk_plot_data_set_x (GtkPlotData *data, gdouble *x);
void gtk_plot_data_set_y (GtkPlotData *data, gdouble *y);
void gtk_plot_data_set_z (GtkPlotData *data, gdouble *z);
void gtk_plot_data_set_a (GtkPlotData *data, gdouble *a);
void gtk_plot_data_set_dx (GtkPlotData *data, gdouble *dx);
void gtk_plot_data_set_dy (GtkPlotData *data, gdouble *dy);
void gtk_plot_data_set_dz (GtkPlotData *data, gdouble *dz);
void gtk_plot_data_set_da (GtkPlotData *data, gdouble *da);
void gtk_plot_data_set_labels (GtkPlotData *data, gchar **labels);
gdouble *gtk_plot_data_get_x (GtkPlotData *data, gint *num_points);
gdouble *gtk_plot_data_get_y (GtkPlotData *data, gint *num_points);
gdouble *gtk_plot_data_get_z (GtkPlotData *data, gint *num_points);
gdouble *gtk_plot_data_get_a (GtkPlotData *data, gint *num_points);
gdouble *gtk_plot_data_get_dx (GtkPlotData *data, gint *num_points);
gdouble *gtk_plot_data_get_dy (GtkPlotData *data, gint *num_points);
gdouble *gtk_plot_data_get_dz (GtkPlotData *data, gint *num_points);
gdouble *gtk_plot_data_get_da (GtkPlotData *data, gint *num_points);
gchar **gtk_plot_data_get_labels (GtkPlotData *data, gboolean *show_labels);
void gtk_plot_data_show_labels (GtkPlotData *data, gboolean show_labels);
void gtk_plot_data_labels_set_attributes (GtkPlotData *data, const gchar *font, gint height,
                                          gint angle, const GdkColor *fg, const GdkColor *bg);
void gtk_plot_data_set_numpoints (GtkPlotData *data, gint num_points);
gint gtk_plot_data_get_numpoints (GtkPlotData *data);

/* Look */
void gtk_plot_data_set_symbol (GtkPlotData *data, GtkPlotSymbolType type,
                               GtkPlotSymbolStyle style, gint size, gfloat line_width,
                               const GdkColor *color, const GdkColor *border_color);
void gtk_plot_data_get_symbol (GtkPlotData *data, GtkPlotSymbolType *type,
                               GtkPlotSymbolStyle *style, gint *size, gfloat *line_width,
                               GdkColor *color, GdkColor *border_color);
void gtk_plot_data_set_line_attributes (GtkPlotData *data, GtkPlotLineStyle style,
                                        gfloat width, const GdkColor *color);
void gtk_plot_data_get_line_attributes (GtkPlotData *data, GtkPlotLineStyle *style,
                                        gfloat *width, GdkColor *color);
void gtk_plot_data_set_connector (GtkPlotData *data, GtkPlotConnector connector);
gint gtk_plot_data_get_connector (GtkPlotData *data);
void gtk_plot_data_set_x_attributes (GtkPlotData *data, GtkPlotLineStyle style, gfloat width,
                                     const GdkColor *color);
void gtk_plot_data_set_y_attributes (GtkPlotData *data, GtkPlotLineStyle style, gfloat width,
                                     const GdkColor *color);
void gtk_plot_data_set_z_attributes (GtkPlotData *data, GtkPlotLineStyle style, gfloat width,
                                     const GdkColor *color);
void gtk_plot_data_show_xerrbars (GtkPlotData *data);
void gtk_plot_data_show_yerrbars (GtkPlotData *data);
void gtk_plot_data_show_zerrbars (GtkPlotData *data);
void gtk_plot_data_hide_xerrbars (GtkPlotData *data);
void gtk_plot_data_hide_yerrbars (GtkPlotData *data);
void gtk_plot_data_hide_zerrbars (GtkPlotData *data);
void gtk_plot_data_fill_area (GtkPlotData *data, gboolean fill);
gboolean gtk_plot_data_area_is_filled (GtkPlotData *data);

/* Legend, name and link */
void gtk_plot_data_show_legend (GtkPlotData *data);
void gtk_plot_data_hide_legend (GtkPlotData *data);
void gtk_plot_data_set_legend (GtkPlotData *data, const gchar *legend);
void gtk_plot_data_set_legend_precision (GtkPlotData *data, gint precision);
gint gtk_plot_data_get_legend_precision (GtkPlotData *data);
void gtk_plot_data_set_name (GtkPlotData *data, const gchar *name);
void gtk_plot_data_set_link (GtkPlotData *data, gpointer link);
gpointer gtk_plot_data_get_link (GtkPlotData *data);
void gtk_plot_data_remove_link (GtkPlotData *data);

/* Gradient */
void gtk_plot_data_set_gradient_mask (GtkPlotData *data, gint mask);
gint gtk_plot_data_get_gradient_mask (GtkPlotData *data);
void gtk_plot_data_gradient_set_visible (GtkPlotData *data, gboolean visible);
gboolean gtk_plot_data_gradient_visible (GtkPlotData *data);
void gtk_plot_data_set_gradient_colors (GtkPlotData *data, const GdkColor *color_min,
                                        const GdkColor *color_max);
void gtk_plot_data_get_gradient_colors (GtkPlotData *data, GdkColor *color_min,
                                        GdkColor *color_max);
void gtk_plot_data_set_gradient (GtkPlotData *data, gdouble min, gdouble max, gint nlevels);
void gtk_plot_data_get_gradient (GtkPlotData *data, gdouble *min, gdouble *max, gint *nlevels);
void gtk_plot_data_get_gradient_level (GtkPlotData *data, gdouble level, GdkColor *color);

G_END_DECLS

#endif
