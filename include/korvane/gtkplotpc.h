/* GtkPlotPC: the abstract paint context every plot, dataset and canvas draws through. */
#ifndef KORVANE_GTK_PLOT_PC_H
#define KORVANE_GTK_PLOT_PC_H

#include <gtk/gtk.h>

/* Defines a paint context as a GtkObject whose class structure is a table of drawing operations,
   with a public function of the same name and arguments for each entry. A backend embeds this
   instance and class structure as the first member of its own, as GtkPlotGdk and GtkPlotPS do.
   Drawing code holds only a GtkPlotPC pointer, so the same calls can end in a GDK drawable or a
   PostScript file. The instance has no fields of its own, so pens, files and save depth live in
   the backend. */
G_BEGIN_DECLS

#define GTK_TYPE_PLOT_PC (gtk_plot_pc_get_type ())
#define GTK_PLOT_PC(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_PLOT_PC, GtkPlotPC))
#define GTK_PLOT_PC_CLASS(klass) (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_PLOT_PC, GtkPlotPCClass))
#define GTK_IS_PLOT_PC(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_PLOT_PC))

typedef struct _GtkPlotPC GtkPlotPC;
typedef struct _GtkPlotPCClass GtkPlotPCClass;
typedef struct _GtkPlotPCPoint GtkPlotPCPoint;

/* A point in device units. */
struct _GtkPlotPCPoint {
  gdouble x;
  gdouble y;
};

/* The GtkObject must stay the first member, because the cast macros treat one address as both
   types. A field added here shifts the fields of each backend that embeds this structure. */
struct _GtkPlotPC {
  GtkObject object;
};

/* A changed signature here has to be changed in the matching public function and in the backends
   that fill the entry. */
struct _GtkPlotPCClass {
  GtkObjectClass parent_class;

  /* The result matters to callers: GtkPlotPS has its file open only between a successful init and
     leave. */
  gboolean (*init) (GtkPlotPC *pc);
  void (*leave) (GtkPlotPC *pc);
  /* Pairs with grestore. GtkPlotGdk counts the depth and has a GC only while it is at least 1 and
     a drawable is set. */
  void (*gsave) (GtkPlotPC *pc);
  void (*grestore) (GtkPlotPC *pc);
  void (*clip) (GtkPlotPC *pc, const GdkRectangle *area);
  void (*set_color) (GtkPlotPC *pc, const GdkColor *color);
  void (*set_lineattr) (GtkPlotPC *pc, gfloat line_width, GdkLineStyle line_style,
                        GdkCapStyle cap_style, GdkJoinStyle join_style);
  void (*set_dash) (GtkPlotPC *pc, gdouble offset, gdouble *values, gint num_values);
  void (*draw_point) (GtkPlotPC *pc, gdouble x, gdouble y);
  void (*draw_line) (GtkPlotPC *pc, gdouble x1, gdouble y1, gdouble x2, gdouble y2);
  /* numpoints counts points, not coordinates: three points are six gdoubles. */
  void (*draw_lines) (GtkPlotPC *pc, GtkPlotPCPoint *points, gint numpoints);
  void (*draw_rectangle) (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y,
                          gdouble width, gdouble height);
  void (*draw_polygon) (GtkPlotPC *pc, gboolean filled, GtkPlotPCPoint *points,
                        gint numpoints);
  void (*draw_circle) (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y, gdouble size);
  void (*draw_ellipse) (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y,
                        gdouble width, gdouble height);
  void (*set_font) (GtkPlotPC *pc, const gchar *font, gint height);
  /* Position is in whole units here, unlike the gdouble shapes above. The arguments follow the
     field order of GtkPlotText except that justification comes before text. */
  void (*draw_string) (GtkPlotPC *pc, gint x, gint y, gint angle, const GdkColor *fg,
                       const GdkColor *bg, gboolean transparent, gint reserved1,
                       gint reserved2, gint reserved3, const gchar *font, gint height,
                       GtkJustification justification, const gchar *text);
};

GtkType gtk_plot_pc_get_type (void);
GtkObject *gtk_plot_pc_new (void);

gboolean gtk_plot_pc_init (GtkPlotPC *pc);
void gtk_plot_pc_leave (GtkPlotPC *pc);
void gtk_plot_pc_gsave (GtkPlotPC *pc);
void gtk_plot_pc_grestore (GtkPlotPC *pc);
void gtk_plot_pc_clip (GtkPlotPC *pc, const GdkRectangle *area);
void gtk_plot_pc_set_color (GtkPlotPC *pc, const GdkColor *color);
void gtk_plot_pc_set_lineattr (GtkPlotPC *pc, gfloat line_width, GdkLineStyle line_style,
                               GdkCapStyle cap_style, GdkJoinStyle join_style);
void gtk_plot_pc_set_dash (GtkPlotPC *pc, gdouble offset, gdouble *values, gint num_values);
void gtk_plot_pc_draw_point (GtkPlotPC *pc, gdouble x, gdouble y);
void gtk_plot_pc_draw_line (GtkPlotPC *pc, gdouble x1, gdouble y1, gdouble x2, gdouble y2);
void gtk_plot_pc_draw_lines (GtkPlotPC *pc, GtkPlotPCPoint *points, gint numpoints);
void gtk_plot_pc_draw_rectangle (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y,
                                 gdouble width, gdouble height);
void gtk_plot_pc_draw_polygon (GtkPlotPC *pc, gboolean filled, GtkPlotPCPoint *points,
                               gint numpoints);
void gtk_plot_pc_draw_circle (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y,
                              gdouble size);
void gtk_plot_pc_draw_ellipse (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y,
                               gdouble width, gdouble height);
void gtk_plot_pc_set_font (GtkPlotPC *pc, const gchar *font, gint height);
void gtk_plot_pc_draw_string (GtkPlotPC *pc, gint x, gint y, gint angle, const GdkColor *fg,
                              const GdkColor *bg, gboolean transparent, gint reserved1,
                              gint reserved2, gint reserved3, const gchar *font, gint height,
                              GtkJustification justification, const gchar *text);

G_END_DECLS

#endif
