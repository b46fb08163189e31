/* GtkPlotPS: the paint context that writes a one-page PostScript file. */
#ifndef KORVANE_GTK_PLOT_PS_H
#define KORVANE_GTK_PLOT_PS_H

#include <stdio.h>

#include <gtk/gtk.h>

#include <korvane/gtkplotpc.h>

/* Describes the page and output file of a paint context that writes PostScript. The page is given
   either as one of the named sizes or as a width and height in a chosen unit, and is also kept in
   points. Separate scale factors map drawing units onto those points, so page size and drawing
   size are independent. The output file is open only from a successful init to leave. */
G_BEGIN_DECLS

#define GTK_TYPE_PLOT_PS (gtk_plot_ps_get_type ())
#define GTK_PLOT_PS(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_PLOT_PS, GtkPlotPS))
#define GTK_PLOT_PS_CLASS(klass) (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_PLOT_PS, GtkPlotPSClass))
#define GTK_IS_PLOT_PS(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_PLOT_PS))

typedef enum {
  GTK_PLOT_PAGE_LETTER,
  GTK_PLOT_PAGE_LEGAL,
  GTK_PLOT_PAGE_A4,
  GTK_PLOT_PAGE_EXECUTIVE,
  GTK_PLOT_PAGE_CUSTOM
} GtkPlotPageSize;

typedef enum {
  GTK_PLOT_ORIENT_PORTRAIT,
  GTK_PLOT_ORIENT_LANDSCAPE
} GtkPlotPageOrientation;

/* PostScript has 72 points to the inch, so an inch is 72 points, a centimetre about 28.35 and a
   millimetre about 2.835. */
typedef enum {
  GTK_PLOT_UNIT_POINTS,
  GTK_PLOT_UNIT_MM,
  GTK_PLOT_UNIT_CM,
  GTK_PLOT_UNIT_INCHES
} GtkPlotUnits;

typedef struct _GtkPlotPS GtkPlotPS;
typedef struct _GtkPlotPSClass GtkPlotPSClass;

struct _GtkPlotPS {
  GtkPlotPC pc;

  FILE *psfile;    /* open between a successful init and leave */
  gchar *psname;   /* owned copy of the file name */
  gint orientation;
  gboolean epsflag;
  gint units;
  gint page_size;
  /* The same page is held twice, so both pairs must change together: 10 by 5 inches is 720 by 360
     points. */
  gint width, height;           /* page size in units */
  gint page_width, page_height; /* page size in points */
  /* With a scale of 0.5, a drawing 600 units wide covers 300 points. */
  gdouble scalex, scaley;       /* drawing units to points */
  gboolean gsaved;
};

struct _GtkPlotPSClass {
  GtkPlotPCClass parent_class;
};

GtkType gtk_plot_ps_get_type (void);
GtkObject *gtk_plot_ps_new (const gchar *psname, gint orientation, gboolean epsflag,
                            gint page_size, gdouble scalex, gdouble scaley);
void gtk_plot_ps_construct (GtkPlotPS *ps, const gchar *psname, gint orientation,
                            gboolean epsflag, gint page_size, gdouble scalex, gdouble scaley);
/* Takes no page_size: units, width and height describe the page instead. */
GtkObject *gtk_plot_ps_new_with_size (const gchar *psname, gint orientation, gboolean epsflag,
                                      gint units, gdouble width, gdouble height,
                                      gdouble scalex, gdouble scaley);
void gtk_plot_ps_construct_with_size (GtkPlotPS *ps, const gchar *psname, gint orientation,
                                      gboolean epsflag, gint units, gdouble width,
                                      gdouble height, gdouble scalex, gdouble scaley);
void gtk_plot_ps_set_size (GtkPlotPS *ps, gint units, gdouble width, gdouble height);
void gtk_plot_ps_set_scale (GtkPlotPS *ps, gdouble scalex, gdouble scaley);

G_END_DECLS

#endif
