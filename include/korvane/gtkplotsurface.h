/* GtkPlotSurface: z over a regular x-y grid (points, or a function sampled at fixed steps),
 * drawn as lit triangles back to front, with cell edges or a full mesh. In a 2-D plot the
 * cells are drawn flat. */
#ifndef KORVANE_GTK_PLOT_SURFACE_H
#define KORVANE_GTK_PLOT_SURFACE_H

#include <gtk/gtk.h>

#include <korvane/gtkplotdata.h>

G_BEGIN_DECLS

#define GTK_TYPE_PLOT_SURFACE (gtk_plot_surface_get_type ())
#define GTK_PLOT_SURFACE(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_PLOT_SURFACE, GtkPlotSurface))
#define GTK_PLOT_SURFACE_CLASS(klass) (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_PLOT_SURFACE, GtkPlotSurfaceClass))
#define GTK_IS_PLOT_SURFACE(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_PLOT_SURFACE))

typedef struct _GtkPlotSurface GtkPlotSurface;
typedef struct _GtkPlotSurfaceClass GtkPlotSurfaceClass;

struct _GtkPlotSurface {
  GtkPlotData data;

  GdkColor color;           /* base colour, lit per triangle */
  GdkColor shadow;          /* kept for the application; not drawn */
  GdkColor grid_foreground; /* grid and mesh on triangles facing the viewer */
  GdkColor grid_background; /* grid and mesh on triangles facing away */
  GtkPlotVector light;      /* light direction in data space */
  gdouble ambient;          /* added to saturation and value */
  gint nx, ny;              /* grid points along x and y; point (i, j) is element j * nx + i */
  gboolean show_grid;       /* the cell edges */
  gboolean show_mesh;       /* the outline of every triangle */
  gdouble xstep, ystep;     /* sampling steps of a function surface, data units */
};

struct _GtkPlotSurfaceClass {
  GtkPlotDataClass parent_class;

  /* Draws one triangle of a cell: points[0] is the cell's centre, points[1] and points[2]
   * two corners, in data space; sign is the orientation of the cell order. */
  void (*draw_polygon) (GtkPlotSurface *surface, const GtkPlotVector *points, gdouble sign);
};

GtkType gtk_plot_surface_get_type (void);
GtkWidget *gtk_plot_surface_new (void);
GtkWidget *gtk_plot_surface_new_function (GtkPlotFunc3D function);
void gtk_plot_surface_construct_function (GtkPlotSurface *surface, GtkPlotFunc3D function);

void gtk_plot_surface_set_color (GtkPlotSurface *surface, const GdkColor *color);
void gtk_plot_surface_set_shadow (GtkPlotSurface *surface, const GdkColor *color);
void gtk_plot_surface_set_grid_foreground (GtkPlotSurface *surface, const GdkColor *color);
void gtk_plot_surface_set_grid_background (GtkPlotSurface *surface, const GdkColor *color);
void gtk_plot_surface_set_grid_visible (GtkPlotSurface *surface, gboolean visible);
gboolean gtk_plot_surface_get_grid_visible (GtkPlotSurface *surface);
void gtk_plot_surface_set_mesh_visible (GtkPlotSurface *surface, gboolean visible);
gboolean gtk_plot_surface_get_mesh_visible (GtkPlotSurface *surface);
void gtk_plot_surface_set_light (GtkPlotSurface *surface, gdouble x, gdouble y, gdouble z);
void gtk_plot_surface_set_ambient (GtkPlotSurface *surface, gdouble ambient);

/* The grid: nx * ny points in caller-owned arrays, x varying fastest. The arrays stay the
 * caller's and must hold nx * ny values; the dataset's num_points becomes nx * ny. Sizes
 * below 0 or beyond what a surface can draw are refused. */
void gtk_plot_surface_set_points (GtkPlotSurface *surface, gdouble *x, gdouble *y, gdouble *z,
                                  gdouble *dx, gdouble *dy, gdouble *dz, gint nx, gint ny);
void gtk_plot_surface_get_points (GtkPlotSurface *surface, gdouble **x, gdouble **y,
                                  gdouble **z, gdouble **dx, gdouble **dy, gdouble **dz,
                                  gint *nx, gint *ny);
void gtk_plot_surface_set_x (GtkPlotSurface *surface, gdouble *x);
void gtk_plot_surface_set_y (GtkPlotSurface *surface, gdouble *y);
void gtk_plot_surface_set_z (GtkPlotSurface *surface, gdouble *z);
void gtk_plot_surface_set_dx (GtkPlotSurface *surface, gdouble *dx);
void gtk_plot_surface_set_dy (GtkPlotSurface *surface, gdouble *dy);
void gtk_plot_surface_set_dz (GtkPlotSurface *surface, gdouble *dz);
gdouble *gtk_plot_surface_get_x (GtkPlotSurface *surface, gint *nx);
gdouble *gtk_plot_surface_get_y (GtkPlotSurface *surface, gint *ny);
gdouble *gtk_plot_surface_get_z (GtkPlotSurface *surface, gint *nx, gint *ny);
gdouble *gtk_plot_surface_get_dx (GtkPlotSurface *surface);
gdouble *gtk_plot_surface_get_dy (GtkPlotSurface *surface);
gdouble *gtk_plot_surface_get_dz (GtkPlotSurface *surface);
void gtk_plot_surface_set_nx (GtkPlotSurface *surface, gint nx);
void gtk_plot_surface_set_ny (GtkPlotSurface *surface, gint ny);
gint gtk_plot_surface_get_nx (GtkPlotSurface *surface);
gint gtk_plot_surface_get_ny (GtkPlotSurface *surface);
/* Steps must be finite and above 0. */
void gtk_plot_surface_set_xstep (GtkPlotSurface *surface, gdouble xstep);
void gtk_plot_surface_set_ystep (GtkPlotSurface *surface, gdouble ystep);
gdouble gtk_plot_surface_get_xstep (GtkPlotSurface *surface);
gdouble gtk_plot_surface_get_ystep (GtkPlotSurface *surface);

G_END_DECLS

#endif
