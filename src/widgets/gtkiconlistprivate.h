// What the file list and the library's tests reach of a GtkIconList beyond its C API.
#pragma once

#include <korvane/gtkiconlist.h>

namespace kv {

// Adds an icon whose picture the caller shares between icons: the list takes its own
// references on `pixmap` and `mask` (the mask may be NULL). Returns the new icon.
GtkIconListItem *icon_list_add_pixmap (GtkIconList *list, GdkPixmap *pixmap, GdkBitmap *mask,
                                       const char *label, gpointer link);

// Called for each icon as it leaves the list (removed, cleared, or the list destroyed),
// while the icon is still whole. One hook per list.
using IconRemoved = void (*) (GtkIconList *list, GtkIconListItem *item);
void icon_list_set_remove_hook (GtkIconList *list, IconRemoved hook);

// True when `item` is an icon of `list`.
bool icon_list_owns (GtkIconList *list, GtkIconListItem *item);
// The list an icon belongs to, or NULL for anything that is no live icon.
GtkIconList *icon_list_of (gconstpointer item);

// A record of the subclass's own for an icon (the file list's file), kept beside `link`,
// which stays the application's. NULL for anything that is no live icon.
void icon_list_set_owner_data (GtkIconListItem *item, gpointer data);
gpointer icon_list_get_owner_data (gconstpointer item);

// The number of layouts run so far, and whether the icon's widgets have been made.
int icon_list_layout_count (GtkIconList *list);
bool icon_list_item_has_widgets (GtkIconListItem *item);

// The height of a label entry and the font labels are measured with.
int icon_list_label_height (GtkIconList *list);
GdkFont *icon_list_label_font (GtkIconList *list);

} // namespace kv
