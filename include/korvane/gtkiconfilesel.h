/* GtkIconFileSel: a file dialog of a folder tree, a file list of icons, a file entry that
 * takes a name or a path, and a filter. The application connects to its buttons. */
#ifndef KORVANE_GTK_ICON_FILE_SEL_H
#define KORVANE_GTK_ICON_FILE_SEL_H

#include <gtk/gtk.h>

G_BEGIN_DECLS

#define GTK_TYPE_ICON_FILESEL (gtk_icon_file_selection_get_type ())
#define GTK_ICON_FILESEL(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_ICON_FILESEL, GtkIconFileSel))
#define GTK_ICON_FILESEL_CLASS(klass) \
  (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_ICON_FILESEL, GtkIconFileSelClass))
#define GTK_IS_ICON_FILESEL(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_ICON_FILESEL))
#define GTK_IS_ICON_FILESEL_CLASS(klass) (GTK_CHECK_CLASS_TYPE ((klass), GTK_TYPE_ICON_FILESEL))

typedef struct _GtkIconFileSel GtkIconFileSel;
typedef struct _GtkIconFileSelClass GtkIconFileSelClass;

struct _GtkIconFileSel {
  GtkWindow window;

  GtkWidget *path_label;    /* the folder shown */
  GtkWidget *dir_tree;      /* a GtkDirTree */
  GtkWidget *file_list;     /* a GtkFileList */
  GtkWidget *file_entry;    /* a file name or a path */
  GtkWidget *filter_entry;  /* a pattern, applied with Return */
  GtkWidget *ok_button;
  GtkWidget *cancel_button;
  GtkWidget *action_area;   /* the table of labels, entries and buttons */
};

struct _GtkIconFileSelClass {
  GtkWindowClass parent_class;
};

GtkType gtk_icon_file_selection_get_type (void);
GtkWidget *gtk_icon_file_selection_new (const gchar *title);
void gtk_icon_file_selection_construct (GtkIconFileSel *filesel, const gchar *title);
gboolean gtk_icon_file_selection_open_dir (GtkIconFileSel *filesel, const gchar *path);
void gtk_icon_file_selection_show_hidden (GtkIconFileSel *filesel, gboolean show);
void gtk_icon_file_selection_set_filter (GtkIconFileSel *filesel, const gchar *filter);

G_END_DECLS

#endif
