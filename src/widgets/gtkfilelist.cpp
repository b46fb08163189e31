// GtkFileList. A folder is read in one pass while the icon list is frozen; every icon of a
// kind shares that kind's picture (and, for links, the kind's picture with the arrow), so
// a folder of thousands of files makes a handful of pixmaps.
#include <korvane/gtkfilelist.h>

#include "frame/kvframe.h"
#include "widgets/filekinds.h"
#include "widgets/filepictures.h"
#include "widgets/gtkiconlistprivate.h"

#include <dirent.h>

#include <cstring>
#include <string>
#include <vector>

namespace kf = kv::files;

namespace {

gpointer parent_class;

// One entry per kind, owning a reference to each pixmap and mask. The data pointer is the cache
// key: when the list's XPM data for the kind is another pointer, picture() makes the entry again.
struct Picture {
  const void *data = nullptr; // the XPM data it was made from
  GdkPixmap *pixmap = nullptr;
  GdkBitmap *mask = nullptr;
  GdkPixmap *linked = nullptr; // with the link arrow
  GdkBitmap *linked_mask = nullptr;
};

// pictures is indexed by kind and grows on demand. The arrow is made when the first link is shown
// and then shared by all kinds.
struct State {
  std::vector<Picture> pictures;
  GdkPixmap *arrow = nullptr;
  GdkBitmap *arrow_mask = nullptr;
};

State &
state (gpointer list)
{
  return *kv::private_get<State> (list, GTK_TYPE_FILE_LIST);
}

void
free_file (GtkFileListItem *file)
{
  g_free (file->name);
  g_free (file);
}

// Leaves the entry empty but reusable: picture() refills it when the data changed, and finalize
// uses it for the last clean-up. The linked version goes too, since it was drawn from the old
// pixmap.
void
release (Picture &p)
{
  kv::clear_object (&p.pixmap);
  kv::clear_object (&p.mask);
  kv::clear_object (&p.linked);
  kv::clear_object (&p.linked_mask);
  p.data = nullptr;
}

// Files are freed exactly when their icons leave the list.
void
on_icon_removed (GtkIconList *icons, GtkIconListItem *item)
{
  if (!GTK_IS_FILE_LIST (icons))
    return;
  if (auto *file = static_cast<GtkFileListItem *> (kv::icon_list_get_owner_data (item))) {
    // Detached before it is freed, so the icon does not keep a pointer to freed memory.
    kv::icon_list_set_owner_data (item, nullptr);
    free_file (file);
  }
}

// Null for an item that is in no list, in a list of another type, or without a file attached;
// callers must check.
GtkFileListItem *
file_of (const GtkIconListItem *item)
{
  GtkIconList *list = kv::icon_list_of (item);
  if (!list || !GTK_IS_FILE_LIST (list))
    return nullptr;
  return static_cast<GtkFileListItem *> (kv::icon_list_get_owner_data (item));
}

// In sort mode 1 the kind decides first and the label breaks ties; in other modes only the label
// counts. Labels are compared byte by byte with strcmp, so "Z" comes before "a".
gint
compare (gconstpointer a, gconstpointer b)
{
  auto *x = static_cast<const GtkIconListItem *> (a);
  auto *y = static_cast<const GtkIconListItem *> (b);
  GtkIconList *list = kv::icon_list_of (x);
  if (list && GTK_IS_FILE_LIST (list) && GTK_FILE_LIST (list)->sort_mode == 1) {
    GtkFileListItem *fx = file_of (x), *fy = file_of (y);
    // An item without a file sorts as a plain file, and a missing label below as an empty one, so
    // the comparison copes with incomplete items.
    int kx = fx ? fx->kind : kf::Plain, ky = fy ? fy->kind : kf::Plain;
    if (kx != ky)
      return kx < ky ? -1 : 1;
  }
  return strcmp (x->label ? x->label : "", y->label ? y->label : "");
}

// The kind's picture, made once from the list's XPM data for that kind (the plain file's
// for kinds without a picture).
Picture &
picture (GtkFileList *list, int kind)
{
  State &st = state (list);
  // g_list_nth_data gives NULL past the end, so kinds that are too large take the same fallback as
  // negative ones.
  const void *data = kind >= 0 ? g_list_nth_data (list->pixmaps, guint (kind)) : nullptr;
  if (!data) {
    kind = kf::Plain;
    data = g_list_nth_data (list->pixmaps, guint (kind));
  }
  if (!data)
    data = kv::pictures::kinds[kf::Plain];
  // Grows just far enough: kind 5 with 3 entries resizes to 6, leaving empty ones between that are
  // filled when first used.
  if (st.pictures.size () <= size_t (kind))
    st.pictures.resize (size_t (kind) + 1);
  Picture &p = st.pictures[size_t (kind)];
  if (p.data != data) {
    release (p);
    p.pixmap = gdk_pixmap_colormap_create_from_xpm_d (nullptr, gdk_colormap_get_system (), &p.mask,
                                                      nullptr, static_cast<gchar **> (const_cast<void *> (data)));
    if (!p.pixmap)
      p.pixmap = gdk_pixmap_colormap_create_from_xpm_d (nullptr, gdk_colormap_get_system (), &p.mask, nullptr,
                                                        const_cast<gchar **> (kv::pictures::kinds[kf::Plain]));
    // Recorded even if the built-in picture had to stand in, so that data which cannot be turned
    // into a pixmap is not tried again for every file.
    p.data = data;
  }
  return p;
}

// The kind's picture with the link arrow in its bottom-right corner.
void
make_linked (GtkFileList *list, Picture &p)
{
  if (p.linked)
    return;
  State &st = state (list);
  if (!st.arrow)
    st.arrow = gdk_pixmap_colormap_create_from_xpm_d (nullptr, gdk_colormap_get_system (), &st.arrow_mask,
                                                      nullptr, const_cast<gchar **> (kv::pictures::link_arrow));
  gint w = 0, h = 0;
  gdk_drawable_get_size (p.pixmap, &w, &h);
  p.linked = gdk_pixmap_new (p.pixmap, w, h, -1);
  GdkGC *gc = gdk_gc_new (p.linked);
  gdk_draw_drawable (p.linked, gc, p.pixmap, 0, 0, 0, 0, w, h);
  // The clip mask keeps the arrow's transparent pixels from covering the picture. Its origin must
  // move along with the arrow: for a 32 by 32 picture both go to 25, 25.
  gdk_gc_set_clip_mask (gc, st.arrow_mask);
  gdk_gc_set_clip_origin (gc, w - 7, h - 7);
  gdk_draw_drawable (p.linked, gc, st.arrow, 0, 0, w - 7, h - 7, 7, 7);
  g_object_unref (gc);
  // Depth 1, as a mask needs; the picture's own depth is used for the copy above.
  p.linked_mask = gdk_pixmap_new (p.pixmap, w, h, 1);
  GdkGC *mgc = gdk_gc_new (p.linked_mask);
  if (p.mask)
    gdk_draw_drawable (p.linked_mask, mgc, p.mask, 0, 0, 0, 0, w, h);
  else {
    // The first field is the pixel value, and 1 means opaque in a mask. A picture without a mask
    // is opaque all over, so its linked mask starts out fully set.
    GdkColor one = {1, 0, 0, 0};
    gdk_gc_set_foreground (mgc, &one);
    gdk_draw_rectangle (p.linked_mask, mgc, TRUE, 0, 0, w, h);
  }
  // OR adds the arrow's pixels to the mask without clearing those of the picture under it; a plain
  // copy would cut a hole wherever the arrow is transparent.
  gdk_gc_set_function (mgc, GDK_OR);
  if (st.arrow_mask)
    gdk_draw_drawable (p.linked_mask, mgc, st.arrow_mask, 0, 0, w - 7, h - 7, 7, 7);
  g_object_unref (mgc);
}

// The first matching pattern wins, so the order of list->types is a priority. Entries without a
// pattern are skipped, and with no match the given kind is kept.
int
kind_by_patterns (GtkFileList *list, const char *name, int kind)
{
  for (GList *l = list->types; l; l = l->next) {
    auto *t = static_cast<GtkFileListType *> (l->data);
    if (t && t->pattern && kf::name_matches (t->pattern, name))
      return t->kind;
  }
  return kind;
}

// A file name as a message shows it: valid UTF-8, cut to a readable length.
std::string
shown_name (const std::string &path)
{
  gchar *shown = g_filename_display_name (path.c_str ());
  std::string out (shown);
  g_free (shown);
  // In characters, not bytes, so the cut falls between characters.
  constexpr glong kLongest = 200;
  if (g_utf8_strlen (out.c_str (), -1) > kLongest)
    out = std::string (out.c_str (), size_t (g_utf8_offset_to_pointer (out.c_str (), kLongest) - out.c_str ())) + "...";
  return out;
}

// The folder is first read here, not in construct, which only stores the path. It is read again
// whenever the widget is realized anew.
void
realize (GtkWidget *widget)
{
  GTK_WIDGET_CLASS (parent_class)->realize (widget);
  GtkFileList *list = GTK_FILE_LIST (widget);
  std::string path = list->path ? list->path : "/";
  gtk_file_list_open_dir (list, path.c_str ());
}

// Pictures and arrow are released before private_destruct, because st refers to the memory that
// call tears down.
void
finalize (GObject *object)
{
  GtkFileList *list = GTK_FILE_LIST (object);
  State &st = state (list);
  for (Picture &p : st.pictures)
    release (p);
  kv::clear_object (&st.arrow);
  kv::clear_object (&st.arrow_mask);
  kv::clear_pointer (&list->path, g_free);
  kv::clear_pointer (&list->filter, g_free);
  for (GList *l = list->types; l; l = l->next) {
    auto *t = static_cast<GtkFileListType *> (l->data);
    g_free (t->pattern);
    g_free (t);
  }
  g_list_free (list->types);
  list->types = nullptr;
  // Only the list cells are owned; the XPM data they point to is not the list's to free, unlike
  // the patterns above.
  g_list_free (list->pixmaps);
  list->pixmaps = nullptr;
  kv::private_destruct<State> (list, GTK_TYPE_FILE_LIST);
  kv::chain_finalize (parent_class, object);
}

void
destroy (GtkObject *object)
{
  kv_return_if_fail (object != NULL);
  kv_return_if_fail (GTK_IS_FILE_LIST (object));
  // The icon list's tear-down removes every icon, and with it its file.
  kv::chain_destroy (parent_class, object);
}

void
gtk_file_list_class_init (GtkFileListClass *klass)
{
  parent_class = gtk_type_class (GTK_TYPE_ICON_LIST);
  kv::private_class_init<State> (klass);
  GTK_OBJECT_CLASS (klass)->destroy = destroy;
  G_OBJECT_CLASS (klass)->finalize = finalize;
  GTK_WIDGET_CLASS (klass)->realize = realize;
}

// Sets the defaults and fills the tables picture() and kind_by_patterns read. The removal hook
// goes in before any icon can exist, so no file misses being freed.
void
gtk_file_list_init (GtkFileList *list)
{
  kv::private_construct<State> (list, GTK_TYPE_FILE_LIST);
  GtkIconList *icons = GTK_ICON_LIST (list);
  icons->text_space = 150;
  icons->compare_func = compare;
  kv::icon_list_set_remove_hook (icons, on_icon_removed);
  list->sort_mode = 1;
  list->filter = nullptr;
  list->show_folders = TRUE;
  list->path = g_strdup ("/");
  list->pixmaps = nullptr;
  // Counting down while prepending leaves the list in array order, so element k is the picture of
  // kind k, as picture() expects.
  for (int k = kv::pictures::kKindPictures - 1; k >= 0; --k)
    list->pixmaps = g_list_prepend (list->pixmaps, const_cast<char **> (kv::pictures::kinds[k]));
  list->types = nullptr;
  for (int i = kf::kPatternCount - 1; i >= 0; --i) {
    GtkFileListType *t = g_new (GtkFileListType, 1);
    // Copied, because finalize frees every pattern, including those in this default table.
    t->pattern = g_strdup (kf::kPatterns[i].pattern);
    t->kind = kf::kPatterns[i].kind;
    list->types = g_list_prepend (list->types, t);
  }
  list->ntypes = kf::kPatternCount;
}

} // namespace

GtkType
gtk_file_list_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_file_list_class_init, gtk_file_list_init> (GTK_TYPE_ICON_LIST,
                                                                            "GtkFileList");
  return type;
}

GtkWidget *
gtk_file_list_new (guint icon_width, gint mode, const gchar *path)
{
  kv_return_val_if_fail (mode >= GTK_ICON_LIST_ICON_ONLY && mode <= GTK_ICON_LIST_LABEL_BELOW, NULL);
  GtkWidget *widget = GTK_WIDGET (gtk_type_new (gtk_file_list_get_type ()));
  gtk_file_list_construct (GTK_FILE_LIST (widget), icon_width, mode, path);
  return widget;
}

// Stores the settings without reading the folder; that waits for realize or an explicit
// gtk_file_list_open_dir. A null path means "/".
void
gtk_file_list_construct (GtkFileList *file_list, guint icon_width, gint mode, const gchar *path)
{
  kv_return_if_fail (file_list != NULL);
  kv_return_if_fail (GTK_IS_FILE_LIST (file_list));
  kv_return_if_fail (mode >= GTK_ICON_LIST_ICON_ONLY && mode <= GTK_ICON_LIST_LABEL_BELOW);
  GtkIconList *icons = GTK_ICON_LIST (file_list);
  icons->mode = mode;
  // Limited before the conversion to int: 40000 becomes 32767, and a huge unsigned value cannot
  // turn negative.
  icons->icon_width = int (std::min<guint> (icon_width, 32767));
  g_free (file_list->path);
  file_list->path = g_strdup (kf::folder_path (path ? path : "/").c_str ());
}

// Shows another folder and returns TRUE, or returns FALSE with the old path kept when the folder
// cannot be opened or the icons cannot be cleared. Entries are gathered into shown first, and
// icons are made only after the directory is closed.
gboolean
gtk_file_list_open_dir (GtkFileList *file_list, const gchar *path)
{
  kv_return_val_if_fail (file_list != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_FILE_LIST (file_list), FALSE);
  // An own copy, taken before anything is released, so path may be the list's own string, which is
  // freed further down.
  std::string folder = kf::folder_path (path ? path : "/");
  DIR *dir = opendir (folder.c_str ());
  if (!dir) {
    g_warning ("Can not open folder: %s", shown_name (folder).c_str ());
    return FALSE;
  }
  GtkIconList *icons = GTK_ICON_LIST (file_list);
  // Each way out after this point must thaw again, or the icon list would stay frozen.
  gtk_icon_list_freeze (icons);
  gtk_icon_list_clear (icons);
  if (icons->icons) {
    // An edit that refuses to end keeps the folder shown.
    closedir (dir);
    gtk_icon_list_thaw (icons);
    return FALSE;
  }
  g_free (file_list->path);
  file_list->path = g_strdup (folder.c_str ());

  std::vector<GtkFileListItem *> shown;
  const char *filter = file_list->filter;
  bool folders = file_list->show_folders != FALSE;
  std::string full;
  while (const struct dirent *e = readdir (dir)) {
    full.assign (folder).append (e->d_name);
    kf::Status s = kf::file_status (full.c_str ());
    if (!s.exists || !kf::list_shows (e->d_name, s.is_folder, filter, folders))
      continue;
    // Only a warning: a dangling link is still listed.
    if (s.dangling)
      g_warning ("Can not resolve link: %s", shown_name (full).c_str ());
    GtkFileListItem *file = g_new0 (GtkFileListItem, 1);
    // The raw name from the directory, kept for opening the file; the label made later is only for
    // display.
    file->name = g_strdup (e->d_name);
    file->kind = s.kind;
    file->is_link = s.is_link;
    shown.push_back (file);
  }
  closedir (dir);

  for (GtkFileListItem *file : shown) {
    // Patterns are applied after the status check and may replace the kind it found. The picture
    // is then looked up with the final kind, which compare also sorts by.
    file->kind = kind_by_patterns (file_list, file->name, file->kind);
    Picture &p = picture (file_list, file->kind);
    if (file->is_link)
      make_linked (file_list, p);
    gchar *label = g_filename_display_name (file->name);
    GtkIconListItem *item = kv::icon_list_add_pixmap (icons, file->is_link ? p.linked : p.pixmap,
                                                      file->is_link ? p.linked_mask : p.mask, label, file);
    g_free (label);
    // From here the icon owns the file and on_icon_removed frees it. If no icon was made, no
    // removal will ever happen, so the file is freed at once.
    if (item)
      kv::icon_list_set_owner_data (item, file);
    else
      free_file (file);
  }
  gtk_icon_list_thaw (icons);
  return TRUE;
}

// Takes effect immediately by reading the current folder again. A null filter is stored as null.
void
gtk_file_list_set_filter (GtkFileList *file_list, const gchar *filter)
{
  kv_return_if_fail (file_list != NULL);
  kv_return_if_fail (GTK_IS_FILE_LIST (file_list));
  // Copied before the old one is freed, so passing the list's own filter string works.
  gchar *copy = g_strdup (filter);
  g_free (file_list->filter);
  file_list->filter = copy;
  std::string path = file_list->path ? file_list->path : "/";
  gtk_file_list_open_dir (file_list, path.c_str ());
}

// The list's own string: not to be freed, and gone once another folder is opened.
const gchar *
gtk_file_list_get_path (GtkFileList *file_list)
{
  kv_return_val_if_fail (file_list != NULL, NULL);
  kv_return_val_if_fail (GTK_IS_FILE_LIST (file_list), NULL);
  return file_list->path;
}

// The first selected item's name without its folder, or null if nothing is selected. It belongs to
// the file behind the icon, so it must be copied if needed after the icon is removed, as happens
// when a folder is opened.
const gchar *
gtk_file_list_get_filename (GtkFileList *file_list)
{
  kv_return_val_if_fail (file_list != NULL, NULL);
  kv_return_val_if_fail (GTK_IS_FILE_LIST (file_list), NULL);
  GList *selection = GTK_ICON_LIST (file_list)->selection;
  if (!selection)
    return nullptr;
  GtkFileListItem *file = file_of (static_cast<GtkIconListItem *> (selection->data));
  return file ? file->name : nullptr;
}
