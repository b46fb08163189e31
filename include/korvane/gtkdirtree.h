/* GtkDirTree: a tree of folders under a root "LocalHost", read lazily as nodes expand. */
#ifndef KORVANE_GTK_DIR_TREE_H
#define KORVANE_GTK_DIR_TREE_H

#include <gtk/gtk.h>

G_BEGIN_DECLS

#define GTK_TYPE_DIR_TREE (gtk_dir_tree_get_type ())
#define GTK_DIR_TREE(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_DIR_TREE, GtkDirTree))
#define GTK_DIR_TREE_CLASS(klass) (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_DIR_TREE, GtkDirTreeClass))
#define GTK_IS_DIR_TREE(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_DIR_TREE))
#define GTK_IS_DIR_TREE_CLASS(klass) (GTK_CHECK_CLASS_TYPE ((klass), GTK_TYPE_DIR_TREE))

typedef struct _GtkDirTree GtkDirTree;
typedef struct _GtkDirTreeClass GtkDirTreeClass;
typedef struct _GtkDirTreeNode GtkDirTreeNode;

/* The row data of every node but the placeholders ("dummy", no row data). */
struct _GtkDirTreeNode {
  gboolean scanned; /* the folder has been read */
  gchar *path;      /* ends in "/"; for the root, local_hostname itself */
};

struct _GtkDirTree {
  GtkCTree ctree;

  gchar *local_hostname; /* "LocalHost": text and path of the root */
  gboolean show_hidden;  /* list names starting with "." */
  GdkPixmap *computer_pixmap;
  GdkPixmap *folder_pixmap;
  GdkPixmap *open_folder_pixmap;
  GdkPixmap *locked_folder_pixmap;
  GdkBitmap *computer_mask;
  GdkBitmap *folder_mask;
  GdkBitmap *open_folder_mask;
  GdkBitmap *locked_folder_mask;
};

struct _GtkDirTreeClass {
  GtkCTreeClass parent_class;
};

GtkType gtk_dir_tree_get_type (void);
GtkWidget *gtk_dir_tree_new (void);
/* Expands the tree along `path` (a relative path is taken from the current folder) and
 * selects the deepest folder reached. FALSE, with no effect, when `path` is no folder
 * that can be opened. */
gboolean gtk_dir_tree_open_dir (GtkDirTree *tree, const gchar *path);

G_END_DECLS

#endif
