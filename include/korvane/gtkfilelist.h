/* GtkFileList: the entries of one folder as icons, with a picture per kind, folders first,
 * an optional name filter, and an arrow on symbolic links. */
#ifndef KORVANE_GTK_FILE_LIST_H
#define KORVANE_GTK_FILE_LIST_H

#include <gtk/gtk.h>
#include <korvane/gtkiconlist.h>

G_BEGIN_DECLS

#define GTK_TYPE_FILE_LIST (gtk_file_list_get_type ())
#define GTK_FILE_LIST(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_FILE_LIST, GtkFileList))
#define GTK_FILE_LIST_CLASS(klass) (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_FILE_LIST, GtkFileListClass))
#define GTK_IS_FILE_LIST(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_FILE_LIST))
#define GTK_IS_FILE_LIST_CLASS(klass) (GTK_CHECK_CLASS_TYPE ((klass), GTK_TYPE_FILE_LIST))

typedef struct _GtkFileList GtkFileList;
typedef struct _GtkFileListClass GtkFileListClass;
typedef struct _GtkFileListItem GtkFileListItem;
typedef struct _GtkFileListType GtkFileListType;

/* Kinds: indices into `pixmaps`. */
enum {
  GTK_FILE_LIST_FOLDER, GTK_FILE_LIST_FILE, GTK_FILE_LIST_HTML, GTK_FILE_LIST_TEXT,
  GTK_FILE_LIST_DOC, GTK_FILE_LIST_PS, GTK_FILE_LIST_PDF, GTK_FILE_LIST_C, GTK_FILE_LIST_CPP,
  GTK_FILE_LIST_H, GTK_FILE_LIST_F, GTK_FILE_LIST_JAVA, GTK_FILE_LIST_EXEC, GTK_FILE_LIST_IMG,
  GTK_FILE_LIST_ARCH, GTK_FILE_LIST_TAR, GTK_FILE_LIST_DEB, GTK_FILE_LIST_RPM,
  GTK_FILE_LIST_NET, GTK_FILE_LIST_MUSIC, GTK_FILE_LIST_MOVIE, GTK_FILE_LIST_CORE
};

/* The file of an icon (its `link`), owned by the list. */
struct _GtkFileListItem {
  gchar *name;      /* the entry's name, as its bytes are on disk */
  gint kind;
  guint reserved;
  gboolean is_link; /* a symbolic link */
};

/* A name pattern and the kind it gives. */
struct _GtkFileListType {
  gchar *pattern;
  gint kind;
};

struct _GtkFileList {
  GtkIconList icon_list;

  gint sort_mode;         /* 1: by kind (folders first), then by name; else by name */
  gchar *filter;          /* pattern that shown files must match, or NULL */
  gboolean show_folders;  /* list folders (whatever the filter) */
  gchar *path;            /* the folder shown, ending in "/" */
  GList *pixmaps;         /* XPM data (gchar **) of each kind's picture */
  GList *types;           /* GtkFileListType, tried in order */
  gint ntypes;
};

struct _GtkFileListClass {
  GtkIconListClass parent_class;
};

GtkType gtk_file_list_get_type (void);
GtkWidget *gtk_file_list_new (guint icon_width, gint mode, const gchar *path);
void gtk_file_list_construct (GtkFileList *file_list, guint icon_width, gint mode, const gchar *path);
/* Shows the folder `path`; FALSE (icons and path unchanged) when it cannot be read. */
gboolean gtk_file_list_open_dir (GtkFileList *file_list, const gchar *path);
void gtk_file_list_set_filter (GtkFileList *file_list, const gchar *filter);
const gchar *gtk_file_list_get_path (GtkFileList *file_list);
/* The file name of the first selected icon, or NULL. */
const gchar *gtk_file_list_get_filename (GtkFileList *file_list);

G_END_DECLS

#endif
