/* GtkPlot: the 2-D plot widget with four axes, grids, legends and free texts. It paints
 * into a drawable its owner gives it and copies that to its window. */
#ifndef KORVANE_GTK_PLOT_H
#define KORVANE_GTK_PLOT_H

#include <gtk/gtk.h>

#include <korvane/gtkplotaxis.h>
#include <korvane/gtkplotpc.h>
#include <korvane/gtkplottext.h>

/* The GtkPlot typedef comes from gtkplotaxis.h, whose functions already take a GtkPlot pointer.
   Repeating it here would declare the same typedef twice, which C before C11 rejects. */
G_BEGIN_DECLS

#define GTK_TYPE_PLOT (gtk_plot_get_type ())
#define GTK_PLOT(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_PLOT, GtkPlot))
#define GTK_PLOT_CLASS(klass) (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_PLOT, GtkPlotClass))
#define GTK_IS_PLOT(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_PLOT))

typedef struct _GtkPlotClass GtkPlotClass;

/* Bit of GtkPlot.flags: a transparent plot, whose background is not filled. */
#define GTK_PLOT_TRANSPARENT (1 << 1)

typedef enum {
  GTK_PLOT_BORDER_NONE,
  GTK_PLOT_BORDER_LINE,
  GTK_PLOT_BORDER_SHADOW
} GtkPlotBorderStyle;

struct _GtkPlot {
  /* Must stay the first member: GTK casts the same pointer to GtkMisc, GtkWidget and GtkObject.
     GtkPlot3D embeds GtkPlot first for the same reason. */
  GtkMisc misc;

  GdkDrawable *drawable;
  /* Test bits with & rather than ==, because GTK_PLOT_TRANSPARENT is the value 2 and other bits
     may be set beside it. */
  guint16 flags;
  gdouble magnification;
  gboolean clip_data;
  GdkColor background;
  gboolean show_x0;
  gboolean show_y0;
  /* With an allocation 400 pixels wide, x = 0.25 and width = 0.5 give an area that starts 100
     pixels in and is 200 pixels wide. */
  gdouble x, y, width, height; /* the plot area, fractions of the allocation */
  /* Data units. GtkPlot3D uses these for its own x and y ranges and adds zmin and zmax. */
  gdouble xmin, xmax, ymin, ymax;
  GtkPlotScale xscale, yscale;
  GtkPlotAxis *bottom;
  /* GtkPlot3D uses this as its z axis, so code that treats bottom and top as a pair of x axes does
     not hold for a 3-D plot. */
  GtkPlotAxis *top;
  /* GTK_PLOT_AXIS_LEFT and GTK_PLOT_AXIS_X are both 0 and C converts between enums silently, so an
     orientation passed where a GtkPlotAxisPos is expected names this axis instead of the bottom
     one. */
  GtkPlotAxis *left;
  GtkPlotAxis *right;
  gfloat bottom_align, top_align, left_align, right_align;
  GtkPlotLine x0_line;
  GtkPlotLine y0_line;
  /* Relative to the plot area, not the allocation: if the area starts at pixel 100 and is 200
     wide, legends_x = 0.1 means 100 + 0.1 * 200 = pixel 120. */
  gdouble legends_x, legends_y; /* fractions of the plot area */
  /* A result of drawing, not a setting: after a change of font or datasets it keeps the old size
     until the legends are drawn again. */
  gint legends_width, legends_height; /* pixels, as last drawn */
  GtkPlotBorderStyle legends_border;
  gint legends_line_width;
  gint legends_border_width;
  gint legends_shadow_width;
  gboolean show_legends;
  GtkPlotText legends_attr;
  /* Taking a dataset off the list must also drop its reference, or the dataset is never freed. */
  GList *data_sets; /* datasets, one reference held on each */
  /* gtk_plot_put_text hands out pointers to such records, so callers must not free them. */
  GList *text;      /* owned GtkPlotText records */
  GtkPlotPC *pc;
};

struct _GtkPlotClass {
  GtkMiscClass parent_class;

  void (*changed) (GtkPlot *plot);
  /* x and y come as pointers, so a handler can change the proposed position as well as read it;
     resized passes its sizes the same way. */
  gboolean (*moved) (GtkPlot *plot, gdouble *x, gdouble *y);
  gboolean (*resized) (GtkPlot *plot, gdouble *width, gdouble *height);

  void (*draw_plot) (GtkPlot *plot);
  void (*draw_legends) (GtkPlot *plot);
  /* Gives fractional pixels, while get_point takes whole ones. A position of 10.6 has to be
     rounded before it is converted back, so a round trip need not return the exact data value. */
  void (*get_pixel) (GtkPlot *plot, gdouble x, gdouble y, gdouble *px, gdouble *py);
  void (*get_point) (GtkPlot *plot, gint px, gint py, gdouble *x, gdouble *y);
};

GtkType gtk_plot_get_type (void);
GtkWidget *gtk_plot_new (GdkDrawable *drawable);
GtkWidget *gtk_plot_new_with_size (GdkDrawable *drawable, gdouble width, gdouble height);
/* Works on an instance that already exists, so a derived widget can set up its GtkPlot part
   without creating a second object. */
void gtk_plot_construct (GtkPlot *plot, GdkDrawable *drawable);
void gtk_plot_construct_with_size (GtkPlot *plot, GdkDrawable *drawable, gdouble width,
                                   gdouble height);
void gtk_plot_set_drawable (GtkPlot *plot, GdkDrawable *drawable);
/* TRUE: the plot paints its drawable through a GtkPlotCairo, anti-aliased and with outline
 * fonts, instead of its screen painter. Off by default. Repaints. */
void gtk_plot_set_antialias (GtkPlot *plot, gboolean antialias);
gboolean gtk_plot_get_antialias (GtkPlot *plot);
GdkDrawable *gtk_plot_get_drawable (GtkPlot *plot);

/* Geometry */
void gtk_plot_get_position (GtkPlot *plot, gdouble *x, gdouble *y);
void gtk_plot_get_size (GtkPlot *plot, gdouble *width, gdouble *height);
void gtk_plot_move (GtkPlot *plot, gdouble x, gdouble y);
void gtk_plot_resize (GtkPlot *plot, gdouble width, gdouble height);
void gtk_plot_move_resize (GtkPlot *plot, gdouble x, gdouble y, gdouble width, gdouble height);
/* Returned by value in whole pixels: the caller has nothing to free, and the copy does not follow
   later moves or resizes. */
GtkAllocation gtk_plot_get_internal_allocation (GtkPlot *plot);
void gtk_plot_set_magnification (GtkPlot *plot, gdouble magnification);
void gtk_plot_set_background (GtkPlot *plot, const GdkColor *color);
void gtk_plot_clip_data (GtkPlot *plot, gboolean clip);

/* Ranges and scales */
void gtk_plot_set_xrange (GtkPlot *plot, gdouble xmin, gdouble xmax);
void gtk_plot_set_yrange (GtkPlot *plot, gdouble ymin, gdouble ymax);
void gtk_plot_set_range (GtkPlot *plot, gdouble xmin, gdouble xmax, gdouble ymin, gdouble ymax);
void gtk_plot_get_xrange (GtkPlot *plot, gdouble *xmin, gdouble *xmax);
void gtk_plot_get_yrange (GtkPlot *plot, gdouble *ymin, gdouble *ymax);
void gtk_plot_set_xscale (GtkPlot *plot, GtkPlotScale scale);
void gtk_plot_set_yscale (GtkPlot *plot, GtkPlotScale scale);
GtkPlotScale gtk_plot_get_xscale (GtkPlot *plot);
GtkPlotScale gtk_plot_get_yscale (GtkPlot *plot);
void gtk_plot_autoscale (GtkPlot *plot);

/* Axes, grids, zero lines */
GtkPlotAxis *gtk_plot_get_axis (GtkPlot *plot, GtkPlotAxisPos axis);
void gtk_plot_x0_set_visible (GtkPlot *plot, gboolean visible);
gboolean gtk_plot_x0_visible (GtkPlot *plot);
void gtk_plot_y0_set_visible (GtkPlot *plot, gboolean visible);
gboolean gtk_plot_y0_visible (GtkPlot *plot);
void gtk_plot_x0line_set_attributes (GtkPlot *plot, GtkPlotLineStyle style, gfloat width,
                                     const GdkColor *color);
void gtk_plot_y0line_set_attributes (GtkPlot *plot, GtkPlotLineStyle style, gfloat width,
                                     const GdkColor *color);
/* GtkPlot has no grid fields of its own; visibility and line style are kept in each GtkPlotAxis.
   Both vertical flags come before the horizontal ones, so TRUE, FALSE, FALSE, FALSE asks for major
   vertical lines alone. */
void gtk_plot_grids_set_visible (GtkPlot *plot, gboolean vmajor, gboolean vminor,
                                 gboolean hmajor, gboolean hminor);
void gtk_plot_grids_visible (GtkPlot *plot, gboolean *vmajor, gboolean *vminor,
                             gboolean *hmajor, gboolean *hminor);
void gtk_plot_major_vgrid_set_attributes (GtkPlot *plot, GtkPlotLineStyle style, gfloat width,
                                          const GdkColor *color);
void gtk_plot_minor_vgrid_set_attributes (GtkPlot *plot, GtkPlotLineStyle style, gfloat width,
                                          const GdkColor *color);
void gtk_plot_major_hgrid_set_attributes (GtkPlot *plot, GtkPlotLineStyle style, gfloat width,
                                          const GdkColor *color);
void gtk_plot_minor_hgrid_set_attributes (GtkPlot *plot, GtkPlotLineStyle style, gfloat width,
                                          const GdkColor *color);

/* Legends */
void gtk_plot_show_legends (GtkPlot *plot);
void gtk_plot_hide_legends (GtkPlot *plot);
void gtk_plot_set_legends_border (GtkPlot *plot, GtkPlotBorderStyle border, gint shadow_width);
void gtk_plot_legends_move (GtkPlot *plot, gdouble x, gdouble y);
void gtk_plot_legends_get_position (GtkPlot *plot, gdouble *x, gdouble *y);
GtkAllocation gtk_plot_legends_get_allocation (GtkPlot *plot);
void gtk_plot_legends_set_attributes (GtkPlot *plot, const gchar *font, gint height,
                                      const GdkColor *fg, const GdkColor *bg);

/* Free texts: records stay the plot's until removed. */
GtkPlotText *gtk_plot_put_text (GtkPlot *plot, gdouble x, gdouble y, const gchar *font,
                                gint height, gint angle, const GdkColor *fg,
                                const GdkColor *bg, gboolean transparent,
                                GtkJustification justification, const gchar *text);
/* Ends the life of the record, so the caller must drop its own pointer to it as well. */
gboolean gtk_plot_remove_text (GtkPlot *plot, GtkPlotText *text);

/* Drawing and transforms */
void gtk_plot_paint (GtkPlot *plot);
void gtk_plot_refresh (GtkPlot *plot, GdkRectangle *area);
void gtk_plot_get_pixel (GtkPlot *plot, gdouble x, gdouble y, gdouble *px, gdouble *py);
void gtk_plot_get_point (GtkPlot *plot, gint px, gint py, gdouble *x, gdouble *y);
void gtk_plot_set_line_attributes (GtkPlot *plot, GtkPlotLine line);
void gtk_plot_draw_line (GtkPlot *plot, GtkPlotLine line, gdouble x1, gdouble y1, gdouble x2,
                         gdouble y2);
/* The record is passed by value, which copies its pointers but not what they point to; that data
   must stay valid during the call. */
void gtk_plot_draw_text (GtkPlot *plot, GtkPlotText text);

G_END_DECLS

#endif
