/* GtkPlotCanvas: a page that composes plots with texts, lines, rectangles, ellipses and
 * drawings of the application's own, all placed in coordinates relative to the page, shown
 * at any magnification and written to one PostScript page. With the mouse the user selects,
 * moves and resizes its items. */
#ifndef KORVANE_GTK_PLOT_CANVAS_H
#define KORVANE_GTK_PLOT_CANVAS_H

#include <gtk/gtk.h>

#include <korvane/gtkplot.h>
#include <korvane/gtkplotdata.h>
#include <korvane/gtkplotpc.h>
#include <korvane/gtkplottext.h>

G_BEGIN_DECLS

#define GTK_TYPE_PLOT_CANVAS (gtk_plot_canvas_get_type ())
#define GTK_PLOT_CANVAS(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_PLOT_CANVAS, GtkPlotCanvas))
#define GTK_PLOT_CANVAS_CLASS(klass) \
  (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_PLOT_CANVAS, GtkPlotCanvasClass))
#define GTK_IS_PLOT_CANVAS(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_PLOT_CANVAS))
#define GTK_TYPE_PLOT_CANVAS_CHILD (gtk_plot_canvas_child_get_type ())

typedef struct _GtkPlotCanvas GtkPlotCanvas;
typedef struct _GtkPlotCanvasClass GtkPlotCanvasClass;
typedef struct _GtkPlotCanvasChild GtkPlotCanvasChild;
typedef struct _GtkPlotCanvasLine GtkPlotCanvasLine;
typedef struct _GtkPlotCanvasRectangle GtkPlotCanvasRectangle;
typedef struct _GtkPlotCanvasEllipse GtkPlotCanvasEllipse;

/* Permission bits of GtkPlotCanvas.flags, set by the application; all clear by default. */
enum {
  GTK_PLOT_CANVAS_ALLOW_REGION_SELECT = 1 << 0, /* rubber band on empty page */
  GTK_PLOT_CANVAS_ALLOW_ITEM_SELECT = 1 << 1,   /* plots, axes, legends, titles, children */
  GTK_PLOT_CANVAS_ALLOW_POINT_SELECT = 1 << 2,  /* a data point of a dataset */
  GTK_PLOT_CANVAS_ALLOW_ITEM_DRAG = 1 << 3,     /* moving and resizing selected items */
  GTK_PLOT_CANVAS_ALLOW_POINT_DRAG = 1 << 4     /* dragging a selected data point */
};

/* Child and item types: GtkPlotCanvasChild.type. */
typedef enum {
  GTK_PLOT_CANVAS_NONE,      /* a region selection */
  GTK_PLOT_CANVAS_PLOT,      /* items only: a plot, */
  GTK_PLOT_CANVAS_AXIS,      /* one of its axes, */
  GTK_PLOT_CANVAS_LEGENDS,   /* its legends box, */
  GTK_PLOT_CANVAS_TITLE,     /* an axis title */
  GTK_PLOT_CANVAS_TEXT,      /* data: a GtkPlotText */
  GTK_PLOT_CANVAS_DATA,      /* item only: a data point */
  GTK_PLOT_CANVAS_LINE,      /* data: a GtkPlotCanvasLine */
  GTK_PLOT_CANVAS_RECTANGLE, /* data: a GtkPlotCanvasRectangle */
  GTK_PLOT_CANVAS_ELLIPSE,   /* data: a GtkPlotCanvasEllipse */
  GTK_PLOT_CANVAS_CUSTOM     /* data and draw: the application's */
} GtkPlotCanvasType;

/* GtkPlotCanvas.action: the drag in progress. */
typedef enum {
  GTK_PLOT_CANVAS_ACTION_NONE,
  GTK_PLOT_CANVAS_ACTION_REGION,
  GTK_PLOT_CANVAS_ACTION_MOVE,
  GTK_PLOT_CANVAS_ACTION_RESIZE
} GtkPlotCanvasAction;

/* Zones of an item's box: GtkPlotCanvas.drag_grip. */
typedef enum {
  GTK_PLOT_CANVAS_GRIP_OUTSIDE,
  GTK_PLOT_CANVAS_GRIP_INSIDE,
  GTK_PLOT_CANVAS_GRIP_LEFT,
  GTK_PLOT_CANVAS_GRIP_RIGHT,
  GTK_PLOT_CANVAS_GRIP_TOP,
  GTK_PLOT_CANVAS_GRIP_BOTTOM,
  GTK_PLOT_CANVAS_GRIP_TOP_LEFT,
  GTK_PLOT_CANVAS_GRIP_TOP_RIGHT,
  GTK_PLOT_CANVAS_GRIP_BOTTOM_LEFT,
  GTK_PLOT_CANVAS_GRIP_BOTTOM_RIGHT
} GtkPlotCanvasGrip;

/* GtkPlotCanvasChild.flags: what the user may do with a child. */
enum {
  GTK_PLOT_CANVAS_CHILD_MOVABLE = 1 << 0,
  GTK_PLOT_CANVAS_CHILD_WIDTH_RESIZABLE = 1 << 1,
  GTK_PLOT_CANVAS_CHILD_HEIGHT_RESIZABLE = 1 << 2
};

/* GtkPlotCanvasLine.arrow_mask: where the line has arrow heads. */
enum {
  GTK_PLOT_CANVAS_ARROW_ORIGIN = 1 << 0, /* at (rx1, ry1) */
  GTK_PLOT_CANVAS_ARROW_END = 1 << 1     /* at (rx2, ry2) */
};

/* GtkPlotCanvasLine.arrow_style. */
typedef enum {
  GTK_PLOT_CANVAS_ARROW_OPEN,
  GTK_PLOT_CANVAS_ARROW_FILLED,
  GTK_PLOT_CANVAS_ARROW_HOLLOW
} GtkPlotCanvasArrowStyle;

/* One drawing child of the page, or the item under selection. Its box runs between two
 * corners given as fractions of the page (0..1 across, 0..1 down). */
struct _GtkPlotCanvasChild {
  gdouble rx1, rx2;
  gdouble ry1, ry2;
  gint min_width, min_height; /* smallest pixel size a resize may give; -1: no limit */
  GtkAllocation allocation;   /* pixel box, recomputed at every draw */
  GtkStateType state;         /* GTK_STATE_SELECTED for the active item */
  gint type;                  /* GtkPlotCanvasType */
  gint flags;                 /* GTK_PLOT_CANVAS_CHILD_* bits */
  gpointer data;              /* type-specific record, owned by the child */
  void (*draw) (GtkPlotCanvas *canvas, GtkPlotCanvasChild *child); /* custom children */
  void (*reserved) (void);    /* never called by the library */
};

/* A line from (rx1, ry1) to (rx2, ry2), with arrow heads. Lengths are points at
 * magnification 1. */
struct _GtkPlotCanvasLine {
  GtkPlotLine line;
  gint arrow_mask;   /* GTK_PLOT_CANVAS_ARROW_ORIGIN | GTK_PLOT_CANVAS_ARROW_END */
  gint arrow_length; /* 8 */
  gint arrow_width;  /* 8 */
  gint arrow_style;  /* GtkPlotCanvasArrowStyle, GTK_PLOT_CANVAS_ARROW_FILLED */
};

struct _GtkPlotCanvasRectangle {
  GtkPlotLine line;  /* the border */
  gboolean filled;
  gint border;       /* GtkPlotBorderStyle */
  gint shadow_width; /* points at magnification 1; 3 */
  GdkColor bg;       /* the fill */
};

/* An ellipse inscribed in the child's box. */
struct _GtkPlotCanvasEllipse {
  GtkPlotLine line;
  gboolean filled;
  GdkColor bg;
};

struct _GtkPlotCanvas {
  GtkFixed fixed;

  guint16 flags;        /* GTK_PLOT_CANVAS_ALLOW_* bits */
  GtkStateType state;   /* GTK_STATE_SELECTED while an item or region is selected */
  gint pixmap_width, pixmap_height; /* the page in pixels */
  gint width, height;   /* the page in points at magnification 1 */
  gdouble magnification;
  gboolean show_grid;
  gint grid_step;       /* pixels, not magnified */
  GtkPlotLine grid_line;
  gint action;          /* GtkPlotCanvasAction */
  GdkPixmap *pixmap;    /* the backing pixmap, made when mapped */
  GdkColor background;
  GtkPlot *active_plot;
  GtkPlotData *active_data;
  gint active_point;
  gdouble active_x, active_y;
  GtkPlotCanvasChild active_item;
  gint drag_grip;       /* GtkPlotCanvasGrip */
  gint press_x, press_y;
  gint pointer_x, pointer_y;
  GtkAllocation drag_area; /* the outline drawn while dragging */
  GList *plots;         /* GtkPlot widgets, in the order added */
  GList *children;      /* owned GtkPlotCanvasChild records, in the order added */
  gint num_plots;
  GdkCursor *cursor;
  GtkPlotPC *pc;        /* where all painting goes; one reference held */
};

struct _GtkPlotCanvasClass {
  GtkFixedClass parent_class;

  /* Truth-valued signals: a handler returns FALSE to refuse. */
  gboolean (*select_item) (GtkPlotCanvas *canvas, GdkEventButton *event,
                           GtkPlotCanvasChild *item);
  gboolean (*move_item) (GtkPlotCanvas *canvas, GtkPlotCanvasChild *item, gdouble new_x,
                         gdouble new_y);
  gboolean (*resize_item) (GtkPlotCanvas *canvas, GtkPlotCanvasChild *item,
                           gdouble new_width, gdouble new_height);
  gboolean (*delete_item) (GtkPlotCanvas *canvas, GtkPlotCanvasChild *item);
  void (*select_region) (GtkPlotCanvas *canvas, gdouble x1, gdouble y1, gdouble x2,
                         gdouble y2);
  void (*changed) (GtkPlotCanvas *canvas);
};

GtkType gtk_plot_canvas_get_type (void);
GType gtk_plot_canvas_child_get_type (void);
GtkWidget *gtk_plot_canvas_new (gint width, gint height, gdouble magnification);
void gtk_plot_canvas_construct (GtkPlotCanvas *canvas, gint width, gint height,
                                gdouble magnification);

/* Page size (points, > 0) and magnification (> 0). Pixel sizes are kept within 1..32767. */
void gtk_plot_canvas_set_size (GtkPlotCanvas *canvas, gint width, gint height);
void gtk_plot_canvas_set_magnification (GtkPlotCanvas *canvas, gdouble magnification);
void gtk_plot_canvas_set_background (GtkPlotCanvas *canvas, const GdkColor *color);

/* The layout grid, shown on screen only. */
void gtk_plot_canvas_grid_set_visible (GtkPlotCanvas *canvas, gboolean visible);
void gtk_plot_canvas_grid_set_step (GtkPlotCanvas *canvas, gint step);
void gtk_plot_canvas_grid_set_attributes (GtkPlotCanvas *canvas, GtkPlotLineStyle style,
                                          gint width, const GdkColor *color);

/* Plots are child widgets placed over the whole page; remove them with
 * gtk_container_remove. */
void gtk_plot_canvas_add_plot (GtkPlotCanvas *canvas, GtkPlot *plot, gdouble x, gdouble y);
void gtk_plot_canvas_set_active_plot (GtkPlotCanvas *canvas, GtkPlot *plot);
GtkPlot *gtk_plot_canvas_get_active_plot (GtkPlotCanvas *canvas);
GtkPlotData *gtk_plot_canvas_get_active_data (GtkPlotCanvas *canvas);
gint gtk_plot_canvas_get_active_point (GtkPlotCanvas *canvas, gdouble *x, gdouble *y);
GtkPlotCanvasChild *gtk_plot_canvas_get_active_item (GtkPlotCanvas *canvas);

/* Page fractions to pixels and back. */
void gtk_plot_canvas_get_pixel (GtkPlotCanvas *canvas, gdouble rx, gdouble ry, gint *px,
                                gint *py);
void gtk_plot_canvas_get_position (GtkPlotCanvas *canvas, gint px, gint py, gdouble *rx,
                                   gdouble *ry);

/* Painting goes into the backing pixmap; refresh shows it in the window. */
void gtk_plot_canvas_paint (GtkPlotCanvas *canvas);
void gtk_plot_canvas_refresh (GtkPlotCanvas *canvas);
/* Off by default: on, the page is painted into the pixmap through a GtkPlotCairo, with
 * anti-aliased lines and outline fonts. */
void gtk_plot_canvas_set_antialias (GtkPlotCanvas *canvas, gboolean antialias);
gboolean gtk_plot_canvas_get_antialias (GtkPlotCanvas *canvas);

void gtk_plot_canvas_unselect (GtkPlotCanvas *canvas);
void gtk_plot_canvas_cancel_action (GtkPlotCanvas *canvas);

/* Drawing children: records owned by the canvas from gtk_plot_canvas_put_child on. */
GtkPlotCanvasChild *gtk_plot_canvas_child_new (GtkPlotCanvasType type);
void gtk_plot_canvas_put_child (GtkPlotCanvas *canvas, GtkPlotCanvasChild *child, gdouble x1,
                                gdouble y1, gdouble x2, gdouble y2);
GtkPlotCanvasChild *gtk_plot_canvas_put_text (GtkPlotCanvas *canvas, gdouble x, gdouble y,
                                              const gchar *font, gint height, gint angle,
                                              const GdkColor *fg, const GdkColor *bg,
                                              gboolean transparent,
                                              GtkJustification justification,
                                              const gchar *text);
GtkPlotCanvasChild *gtk_plot_canvas_put_line (GtkPlotCanvas *canvas, gdouble x1, gdouble y1,
                                              gdouble x2, gdouble y2, GtkPlotLineStyle style,
                                              gfloat width, const GdkColor *color,
                                              gint arrow_mask);
GtkPlotCanvasChild *gtk_plot_canvas_put_rectangle (GtkPlotCanvas *canvas, gdouble x1,
                                                   gdouble y1, gdouble x2, gdouble y2,
                                                   GtkPlotLineStyle style, gfloat width,
                                                   const GdkColor *fg, const GdkColor *bg,
                                                   GtkPlotBorderStyle border, gboolean filled);
GtkPlotCanvasChild *gtk_plot_canvas_put_ellipse (GtkPlotCanvas *canvas, gdouble x1,
                                                 gdouble y1, gdouble x2, gdouble y2,
                                                 GtkPlotLineStyle style, gfloat width,
                                                 const GdkColor *fg, const GdkColor *bg,
                                                 gboolean filled);
void gtk_plot_canvas_line_set_attributes (GtkPlotCanvasChild *child, GtkPlotLineStyle style,
                                          gfloat width, const GdkColor *color,
                                          gint arrow_mask);
void gtk_plot_canvas_rectangle_set_attributes (GtkPlotCanvasChild *child,
                                               GtkPlotLineStyle style, gfloat width,
                                               const GdkColor *fg, const GdkColor *bg,
                                               GtkPlotBorderStyle border, gboolean filled);
void gtk_plot_canvas_ellipse_set_attributes (GtkPlotCanvasChild *child,
                                             GtkPlotLineStyle style, gfloat width,
                                             const GdkColor *fg, const GdkColor *bg,
                                             gboolean filled);
void gtk_plot_canvas_child_move (GtkPlotCanvas *canvas, GtkPlotCanvasChild *child,
                                 gdouble x1, gdouble y1);
void gtk_plot_canvas_child_move_resize (GtkPlotCanvas *canvas, GtkPlotCanvasChild *child,
                                        gdouble x1, gdouble y1, gdouble x2, gdouble y2);
/* FALSE when the child is not on the canvas; TRUE otherwise, also when "delete_item"
 * refused (the child then stays). */
gboolean gtk_plot_canvas_remove_child (GtkPlotCanvas *canvas, GtkPlotCanvasChild *child);

/* One PostScript page of the whole canvas; TRUE when the file was written. */
gboolean gtk_plot_canvas_export_ps (GtkPlotCanvas *canvas, const gchar *file_name,
                                    gint orientation, gboolean epsflag, gint page_size);
gboolean gtk_plot_canvas_export_ps_with_size (GtkPlotCanvas *canvas, const gchar *file_name,
                                              gint orientation, gboolean epsflag, gint units,
                                              gint width, gint height);
/* The page as PDF or SVG, with the PostScript export's page sizes, units and orientations,
 * or as a PNG of width x height pixels; painted at magnification 1 through a GtkPlotCairo.
 * TRUE when written; on failure a warning, FALSE, and no file. */
gboolean gtk_plot_canvas_export_pdf (GtkPlotCanvas *canvas, const gchar *file_name,
                                     gint orientation, gint page_size);
gboolean gtk_plot_canvas_export_pdf_with_size (GtkPlotCanvas *canvas, const gchar *file_name,
                                               gint orientation, gint units, gint width,
                                               gint height);
gboolean gtk_plot_canvas_export_svg (GtkPlotCanvas *canvas, const gchar *file_name,
                                     gint orientation, gint page_size);
gboolean gtk_plot_canvas_export_svg_with_size (GtkPlotCanvas *canvas, const gchar *file_name,
                                               gint orientation, gint units, gint width,
                                               gint height);
gboolean gtk_plot_canvas_export_png (GtkPlotCanvas *canvas, const gchar *file_name, gint width,
                                     gint height);

G_END_DECLS

#endif
