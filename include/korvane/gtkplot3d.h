/* GtkPlot3D: a plot of data in a box, with three axes, back planes carrying grids, ticks,
 * tick labels and titles, and a rotatable orthographic projection. */
#ifndef KORVANE_GTK_PLOT3D_H
#define KORVANE_GTK_PLOT3D_H

#include <gtk/gtk.h>

#include <korvane/gtkplot.h>
#include <korvane/gtkplotaxis.h>

G_BEGIN_DECLS

#define GTK_TYPE_PLOT3D (gtk_plot3d_get_type ())
#define GTK_PLOT3D(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_PLOT3D, GtkPlot3D))
#define GTK_PLOT3D_CLASS(klass) (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_PLOT3D, GtkPlot3DClass))
#define GTK_IS_PLOT3D(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_PLOT3D))

typedef struct _GtkPlot3D GtkPlot3D;
typedef struct _GtkPlot3DClass GtkPlot3DClass;

/* Which axis is decorated on which plane (gtk_plot3d_get_side and the side setters). */
typedef enum {
  GTK_PLOT_SIDE_XY = 1 << 0, /* x axis on the xy plane */
  GTK_PLOT_SIDE_XZ = 1 << 1, /* x axis on the zx plane */
  GTK_PLOT_SIDE_YX = 1 << 2, /* y axis on the xy plane */
  GTK_PLOT_SIDE_YZ = 1 << 3, /* y axis on the yz plane */
  GTK_PLOT_SIDE_ZX = 1 << 4, /* z axis on the zx plane */
  GTK_PLOT_SIDE_ZY = 1 << 5  /* z axis on the yz plane */
} GtkPlotSide;

/* The axis selector of gtk_plot3d_get_axis and the axis setters is a GtkPlotOrientation:
 * GTK_PLOT_AXIS_X, GTK_PLOT_AXIS_Y or GTK_PLOT_AXIS_Z. */

typedef enum {
  GTK_PLOT_PLANE_XY,
  GTK_PLOT_PLANE_ZX,
  GTK_PLOT_PLANE_YZ
} GtkPlotPlane;

struct _GtkPlot3D {
  GtkPlot plot;

  GtkPlotVector e1, e2, e3; /* screen images of the unit data axes: x right, y down, depth */
  GtkPlotVector center;     /* point of the unit cube at the centre of the frame */
  GtkPlotVector origin;     /* data point of the deepest corner, set at each paint */
  GtkPlotAxis *xaxis;       /* the plot's bottom axis, not owned */
  GtkPlotAxis *yaxis;       /* the plot's left axis, not owned */
  GtkPlotAxis *zaxis;       /* the plot's top axis, not owned */
  gboolean xy_visible;
  gboolean yz_visible;
  gboolean zx_visible;
  GdkColor color_xy;
  GdkColor color_yz;
  GdkColor color_zx;
  GtkPlotLine frame;  /* plane outlines and tick marks */
  GtkPlotLine corner; /* the lines that close the box towards the viewer */
  gboolean corner_visible;
  gdouble zmin, zmax;
  gint titles_offset; /* pixels from an axis to its title, at magnification 1 */
  /* How each axis is decorated on each plane: only major_mask, minor_mask, label_mask and
   * title_visible are read. Plain records, not live objects. */
  GtkPlotAxis xy, xz, yx, yz, zx, zy;
  gdouble xfactor, yfactor, zfactor; /* stretch of each axis */
};

struct _GtkPlot3DClass {
  GtkPlotClass parent_class;

  void (*get_pixel3d) (GtkPlot3D *plot, gdouble x, gdouble y, gdouble z, gdouble *px,
                       gdouble *py, gdouble *pz);
};

GtkType gtk_plot3d_get_type (void);
GtkWidget *gtk_plot3d_new (GdkDrawable *drawable);
GtkWidget *gtk_plot3d_new_with_size (GdkDrawable *drawable, gdouble width, gdouble height);
void gtk_plot3d_construct (GtkPlot3D *plot, GdkDrawable *drawable);
void gtk_plot3d_construct_with_size (GtkPlot3D *plot, GdkDrawable *drawable, gdouble width,
                                     gdouble height);

/* Ranges: x and y are the plot's own. Inverted or non-finite ranges are refused. */
void gtk_plot3d_autoscale (GtkPlot3D *plot);
void gtk_plot3d_set_xrange (GtkPlot3D *plot, gdouble min, gdouble max);
void gtk_plot3d_set_yrange (GtkPlot3D *plot, gdouble min, gdouble max);
void gtk_plot3d_set_zrange (GtkPlot3D *plot, gdouble min, gdouble max);

/* Orientation (degrees). */
void gtk_plot3d_rotate (GtkPlot3D *plot, gdouble angle_x, gdouble angle_y, gdouble angle_z);
void gtk_plot3d_rotate_vector (GtkPlot3D *plot, GtkPlotVector *vector, gdouble a1, gdouble a2,
                               gdouble a3);
void gtk_plot3d_rotate_x (GtkPlot3D *plot, gdouble angle);
void gtk_plot3d_rotate_y (GtkPlot3D *plot, gdouble angle);
void gtk_plot3d_rotate_z (GtkPlot3D *plot, gdouble angle);
void gtk_plot3d_reset_angles (GtkPlot3D *plot);

/* The pixel (px, py) and depth pz of a data point; NaN when a coordinate is not finite. */
void gtk_plot3d_get_pixel (GtkPlot3D *plot, gdouble x, gdouble y, gdouble z, gdouble *px,
                           gdouble *py, gdouble *pz);

/* Stretch factors: only finite factors above 0 are taken. */
void gtk_plot3d_set_xfactor (GtkPlot3D *plot, gdouble xfactor);
void gtk_plot3d_set_yfactor (GtkPlot3D *plot, gdouble yfactor);
void gtk_plot3d_set_zfactor (GtkPlot3D *plot, gdouble zfactor);
gdouble gtk_plot3d_get_xfactor (GtkPlot3D *plot);
gdouble gtk_plot3d_get_yfactor (GtkPlot3D *plot);
gdouble gtk_plot3d_get_zfactor (GtkPlot3D *plot);

/* Planes, corner lines and frame. */
void gtk_plot3d_plane_set_color (GtkPlot3D *plot, GtkPlotPlane plane, const GdkColor *color);
void gtk_plot3d_plane_set_visible (GtkPlot3D *plot, GtkPlotPlane plane, gboolean visible);
gboolean gtk_plot3d_plane_visible (GtkPlot3D *plot, GtkPlotPlane plane);
void gtk_plot3d_corner_set_visible (GtkPlot3D *plot, gboolean visible);
gboolean gtk_plot3d_corner_visible (GtkPlot3D *plot);
void gtk_plot3d_corner_set_attributes (GtkPlot3D *plot, GtkPlotLineStyle style, gfloat width,
                                       const GdkColor *color);
void gtk_plot3d_corner_get_attributes (GtkPlot3D *plot, GtkPlotLineStyle *style, gfloat *width,
                                       GdkColor *color);
void gtk_plot3d_frame_set_attributes (GtkPlot3D *plot, GtkPlotLineStyle style, gfloat width,
                                      const GdkColor *color);
void gtk_plot3d_frame_get_attributes (GtkPlot3D *plot, GtkPlotLineStyle *style, gfloat *width,
                                      GdkColor *color);

/* Axes and sides. */
GtkPlotAxis *gtk_plot3d_get_axis (GtkPlot3D *plot, GtkPlotOrientation axis);
GtkPlotAxis *gtk_plot3d_get_side (GtkPlot3D *plot, GtkPlotSide side);
void gtk_plot3d_axis_show_labels (GtkPlot3D *plot, GtkPlotSide side, gint label_mask);
void gtk_plot3d_axis_show_title (GtkPlot3D *plot, GtkPlotSide side);
void gtk_plot3d_axis_hide_title (GtkPlot3D *plot, GtkPlotSide side);
void gtk_plot3d_axis_show_major_ticks (GtkPlot3D *plot, GtkPlotSide side, gint ticks_mask);
void gtk_plot3d_axis_show_minor_ticks (GtkPlot3D *plot, GtkPlotSide side, gint ticks_mask);
void gtk_plot3d_axis_show_ticks (GtkPlot3D *plot, GtkPlotSide side, gint major_mask,
                                 gint minor_mask);
void gtk_plot3d_axis_set_ticks (GtkPlot3D *plot, GtkPlotOrientation axis, gdouble major_step,
                                gint nminor);
void gtk_plot3d_axis_set_major_ticks (GtkPlot3D *plot, GtkPlotOrientation axis,
                                      gdouble major_step);
void gtk_plot3d_axis_set_minor_ticks (GtkPlot3D *plot, GtkPlotOrientation axis, gint nminor);
void gtk_plot3d_axis_set_ticks_length (GtkPlot3D *plot, GtkPlotOrientation axis, gint length);
void gtk_plot3d_axis_set_ticks_width (GtkPlot3D *plot, GtkPlotOrientation axis, gfloat width);
void gtk_plot3d_set_titles_offset (GtkPlot3D *plot, gint offset);
gint gtk_plot3d_get_titles_offset (GtkPlot3D *plot);

/* Grids on the planes. */
void gtk_plot3d_major_grids_set_visible (GtkPlot3D *plot, gboolean x, gboolean y, gboolean z);
void gtk_plot3d_minor_grids_set_visible (GtkPlot3D *plot, gboolean x, gboolean y, gboolean z);
void gtk_plot3d_major_grids_visible (GtkPlot3D *plot, gboolean *x, gboolean *y, gboolean *z);
void gtk_plot3d_minor_grids_visible (GtkPlot3D *plot, gboolean *x, gboolean *y, gboolean *z);
void gtk_plot3d_major_zgrid_set_attributes (GtkPlot3D *plot, GtkPlotLineStyle style,
                                            gfloat width, const GdkColor *color);
void gtk_plot3d_minor_zgrid_set_attributes (GtkPlot3D *plot, GtkPlotLineStyle style,
                                            gfloat width, const GdkColor *color);
void gtk_plot3d_major_zgrid_get_attributes (GtkPlot3D *plot, GtkPlotLineStyle *style,
                                            gfloat *width, GdkColor *color);
void gtk_plot3d_minor_zgrid_get_attributes (GtkPlot3D *plot, GtkPlotLineStyle *style,
                                            gfloat *width, GdkColor *color);

G_END_DECLS

#endif
