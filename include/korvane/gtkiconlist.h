/* GtkIconList: icons (a picture and a text label each) laid out in rows or columns, with
 * selection, vetoes and in-place label editing through GtkItemEntry. */
#ifndef KORVANE_GTK_ICON_LIST_H
#define KORVANE_GTK_ICON_LIST_H

#include <gtk/gtk.h>

G_BEGIN_DECLS

#define GTK_TYPE_ICON_LIST (gtk_icon_list_get_type ())
#define GTK_TYPE_ICON_LIST_ITEM (gtk_icon_list_item_get_type ())
#define GTK_ICON_LIST(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_ICON_LIST, GtkIconList))
#define GTK_ICON_LIST_CLASS(klass) (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_ICON_LIST, GtkIconListClass))
#define GTK_IS_ICON_LIST(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_ICON_LIST))
#define GTK_IS_ICON_LIST_CLASS(klass) (GTK_CHECK_CLASS_TYPE ((klass), GTK_TYPE_ICON_LIST))

typedef struct _GtkIconList GtkIconList;
typedef struct _GtkIconListClass GtkIconListClass;
typedef struct _GtkIconListItem GtkIconListItem;

/* The list's `mode`. */
enum {
  GTK_ICON_LIST_ICON_ONLY = 0,   /* pictures only */
  GTK_ICON_LIST_LABEL_RIGHT = 1, /* label right of the picture, left-justified */
  GTK_ICON_LIST_LABEL_BELOW = 2  /* label under the picture, centred */
};

/* One icon, owned by its list. The list makes the picture and label widgets of an icon
 * when the icon is first shown, or when gtk_icon_list_get_pixmap or gtk_icon_list_get_entry
 * asks for them: until then `pixmap` and `entry` are NULL. */
struct _GtkIconListItem {
  gint x, y;            /* top-left corner of the icon's box in the list */
  GtkStateType state;   /* GTK_STATE_NORMAL or GTK_STATE_SELECTED */
  gchar *entry_label;   /* the label as shown, shortened to the text space */
  gchar *label;         /* the full label, or NULL */
  GtkWidget *pixmap;    /* the picture widget */
  GtkWidget *entry;     /* the label, a GtkItemEntry */
  gpointer link;        /* the application's data */
};

struct _GtkIconList {
  GtkFixed fixed;

  gint mode;
  GtkSelectionMode selection_mode;
  gint freeze_count;
  gint icon_width;
  gint text_space;
  gint row_spacing;
  gint col_spacing;
  gint icon_border;
  gboolean is_editable;
  GtkIconListItem *active_icon;
  GdkColor background;
  gint num_icons;
  GList *icons;     /* every icon, in compare_func order */
  GList *selection; /* selected icons, in the order they were selected */
  GCompareFunc compare_func;
};

struct _GtkIconListClass {
  GtkFixedClass parent_class;

  gboolean (*select_icon) (GtkIconList *iconlist, GtkIconListItem *item, GdkEvent *event);
  void (*unselect_icon) (GtkIconList *iconlist, GtkIconListItem *item, GdkEvent *event);
  gboolean (*text_changed) (GtkIconList *iconlist, GtkIconListItem *item, gchar *new_text);
  gboolean (*activate_icon) (GtkIconList *iconlist, GtkIconListItem *item);
  gboolean (*deactivate_icon) (GtkIconList *iconlist, GtkIconListItem *item);
  void (*click_event) (GtkIconList *iconlist, GdkEvent *event);
};

GtkType gtk_icon_list_get_type (void);
GType gtk_icon_list_item_get_type (void);
GtkWidget *gtk_icon_list_new (guint icon_width, gint mode);
void gtk_icon_list_construct (GtkIconList *iconlist, guint icon_width, gint mode);

GtkIconListItem *gtk_icon_list_add (GtkIconList *iconlist, const gchar *file, const gchar *label,
                                    gpointer link);
GtkIconListItem *gtk_icon_list_add_from_data (GtkIconList *iconlist, gchar **xpm_data,
                                              const gchar *label, gpointer link);
void gtk_icon_list_remove (GtkIconList *iconlist, GtkIconListItem *item);
void gtk_icon_list_remove_nth (GtkIconList *iconlist, guint n);
void gtk_icon_list_clear (GtkIconList *iconlist);

void gtk_icon_list_freeze (GtkIconList *iconlist);
void gtk_icon_list_thaw (GtkIconList *iconlist);
void gtk_icon_list_update (GtkIconList *iconlist);

void gtk_icon_list_set_mode (GtkIconList *iconlist, gint mode);
gint gtk_icon_list_get_mode (GtkIconList *iconlist);
void gtk_icon_list_set_text_space (GtkIconList *iconlist, guint text_space);
guint gtk_icon_list_get_text_space (GtkIconList *iconlist);
void gtk_icon_list_set_icon_width (GtkIconList *iconlist, guint width);
guint gtk_icon_list_get_icon_width (GtkIconList *iconlist);
void gtk_icon_list_set_icon_border (GtkIconList *iconlist, guint border);
guint gtk_icon_list_get_icon_border (GtkIconList *iconlist);
void gtk_icon_list_set_row_spacing (GtkIconList *iconlist, guint spacing);
guint gtk_icon_list_get_row_spacing (GtkIconList *iconlist);
void gtk_icon_list_set_col_spacing (GtkIconList *iconlist, guint spacing);
guint gtk_icon_list_get_col_spacing (GtkIconList *iconlist);
void gtk_icon_list_set_selection_mode (GtkIconList *iconlist, GtkSelectionMode mode);
void gtk_icon_list_set_editable (GtkIconList *iconlist, gboolean editable);
gboolean gtk_icon_list_is_editable (GtkIconList *iconlist);
void gtk_icon_list_set_background (GtkIconList *iconlist, GdkColor *color);

GtkIconListItem *gtk_icon_list_get_nth (GtkIconList *iconlist, guint n);
gint gtk_icon_list_get_index (GtkIconList *iconlist, GtkIconListItem *item);
GtkIconListItem *gtk_icon_list_get_icon_at (GtkIconList *iconlist, gint x, gint y);
GtkIconListItem *gtk_icon_list_get_active_icon (GtkIconList *iconlist);

void gtk_icon_list_select_icon (GtkIconList *iconlist, GtkIconListItem *item);
void gtk_icon_list_unselect_icon (GtkIconList *iconlist, GtkIconListItem *item);
void gtk_icon_list_unselect_all (GtkIconList *iconlist);
void gtk_icon_list_set_active_icon (GtkIconList *iconlist, GtkIconListItem *item);

void gtk_icon_list_link (GtkIconListItem *item, gpointer data);
gpointer gtk_icon_list_get_link (GtkIconListItem *item);
GtkIconListItem *gtk_icon_list_get_icon_from_link (GtkIconList *iconlist, gpointer data);
GtkWidget *gtk_icon_list_get_entry (GtkIconListItem *item);
GtkWidget *gtk_icon_list_get_pixmap (GtkIconListItem *item);
void gtk_icon_list_set_pixmap (GtkIconListItem *item, GdkPixmap *pixmap, GdkBitmap *mask);
void gtk_icon_list_set_label (GtkIconList *iconlist, GtkIconListItem *item, const gchar *label);

G_END_DECLS

#endif
