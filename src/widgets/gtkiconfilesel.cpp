// GtkIconFileSel: the dialog's parts and the handlers that tie them together. Choosing a
// tree node shows its folder in the file list; the file entry's text is read as a folder
// path and a file name (filekinds.h) when OK is pressed or Return typed.
#include <korvane/gtkdirtree.h>
#include <korvane/gtkfilelist.h>
#include <korvane/gtkiconfilesel.h>

#include "frame/kvframe.h"
#include "widgets/filekinds.h"

#include <gdk/gdkkeysyms.h>

#include <dirent.h>

#include <cstring>
#include <string>

namespace kf = kv::files;

namespace {

// Text for a label or an entry: GTK takes UTF-8 only.
std::string
utf8 (const gchar *text)
{
  // NULL becomes an empty string, so callers can pass an optional title straight through.
  if (!text)
    return {};
  if (g_utf8_validate (text, -1, nullptr))
    return text;
  // Bytes that are not UTF-8 are replaced, so the result is for display and may no longer match
  // the name on disk.
  gchar *valid = g_utf8_make_valid (text, -1);
  std::string out (valid);
  g_free (valid);
  return out;
}

// File names may be in any encoding, and g_filename_display_name turns them into valid UTF-8. The
// shown text must not be used as a path again.
void
show_path (GtkIconFileSel *fs, const char *path)
{
  gchar *shown = g_filename_display_name (path);
  gtk_label_set_text (GTK_LABEL (fs->path_label), shown);
  g_free (shown);
}

// Tests by really opening the folder, so a missing path, a plain file and a lack of permission are
// all caught the same way.
bool
can_open (const char *path)
{
  DIR *dir = opendir (path);
  if (!dir)
    return false;
  closedir (dir);
  return true;
}

// A folder chosen in the tree: show it in the file list. The root is no folder.
void
on_select_row (GtkCTree *ctree, GtkCTreeNode *node, gint, gpointer data)
{
  auto *fs = static_cast<GtkIconFileSel *> (data);
  auto *r = static_cast<GtkDirTreeNode *> (gtk_ctree_node_get_row_data (ctree, node));
  if (!r || !r->path)
    return;
  GtkFileList *list = GTK_FILE_LIST (fs->file_list);
  bool root = GTK_CTREE_ROW (node)->parent == nullptr;
  // The list is hidden unless it already shows this very folder; a list at "/" is hidden in any
  // case. When the root or an unreadable folder returns below, the files of the folder shown
  // before are therefore no longer in view.
  const char *shown = gtk_file_list_get_path (list);
  if (!shown || !strcmp (shown, "/") || strcmp (shown, r->path))
    gtk_widget_set_child_visible (fs->file_list, FALSE);
  if (root || !can_open (r->path))
    return;
  // A copy, so that the path stays usable for the calls below even if the row's data is replaced
  // while the folder is being opened.
  std::string path = r->path;
  gtk_label_set_text (GTK_LABEL (fs->path_label), "Scanning..............");
  gtk_file_list_open_dir (list, path.c_str ());
  // Shown again only after the new folder has been loaded.
  gtk_widget_set_child_visible (fs->file_list, TRUE);
  show_path (fs, path.c_str ());
}

// Runs for selections made by on_ok too, so a typed path such as "src/a.c" ends as the selected
// icon's label in the entry. TRUE lets the list go through with the selection, which a handler can
// refuse.
gboolean
on_select_icon (GtkIconList *, GtkIconListItem *item, GdkEvent *, gpointer data)
{
  auto *fs = static_cast<GtkIconFileSel *> (data);
  gtk_entry_set_text (GTK_ENTRY (fs->file_entry), item->label ? item->label : "");
  return TRUE;
}

// OK: everything up to the last "/" is a folder to open, the rest a file name to select.
void
on_ok (GtkButton *, gpointer data)
{
  auto *fs = static_cast<GtkIconFileSel *> (data);
  GtkFileList *list = GTK_FILE_LIST (fs->file_list);
  // With no folder shown yet, "/" is passed as the current one.
  const gchar *current = gtk_file_list_get_path (list);
  kf::Typed typed = kf::parse_typed (gtk_entry_get_text (GTK_ENTRY (fs->file_entry)), current ? current : "/");
  // The folder goes first, since the name is then looked up among the icons the file list holds
  // after the change. A text without a file name ends after this step.
  if (!typed.folder.empty ())
    gtk_icon_file_selection_open_dir (fs, typed.folder.c_str ());
  if (typed.name.empty ())
    return;
  GtkIconList *icons = GTK_ICON_LIST (list);
  // Selecting may change the list (handlers): collect first.
  GList *matches = nullptr;
  for (GList *l = icons->icons; l; l = l->next) {
    auto *item = static_cast<GtkIconListItem *> (l->data);
    auto *file = static_cast<GtkFileListItem *> (item->link);
    // The label is compared first as it is what the user sees; the name on disk is tried only when
    // the label differs.
    bool same = (item->label && typed.name == item->label);
    if (!same && file) {
      // The raw name, for names that are not UTF-8 and show differently.
      gchar *raw = g_filename_from_utf8 (typed.name.c_str (), -1, nullptr, nullptr, nullptr);
      // The conversion returns NULL for a name the file system encoding cannot express, which
      // counts as no match.
      same = raw && file->name && !strcmp (raw, file->name);
      g_free (raw);
    }
    if (same)
      matches = g_list_prepend (matches, item);
  }
  matches = g_list_reverse (matches);
  // A list that keeps one selection gets the typed file in place of the one chosen before.
  GtkSelectionMode mode = icons->selection_mode;
  // Done only when something matched, so a mistyped name leaves the present selection alone. In a
  // multiple selection list the matches are added to what is selected.
  if (matches && (mode == GTK_SELECTION_SINGLE || mode == GTK_SELECTION_BROWSE))
    gtk_icon_list_unselect_all (icons);
  // Each selection runs handlers that may remove icons, so an icon is looked up in the current
  // list before its pointer is used.
  for (GList *l = matches; l; l = l->next)
    if (g_list_find (icons->icons, l->data))
      gtk_icon_list_select_icon (icons, static_cast<GtkIconListItem *> (l->data));
  g_list_free (matches);
}

bool
is_return (const GdkEventKey *event)
{
  // The main Return key and Enter on the keypad have different key values.
  return event->keyval == GDK_Return || event->keyval == GDK_KP_Enter;
}

gboolean
on_file_key (GtkWidget *, GdkEventKey *event, gpointer data)
{
  if (!is_return (event))
    return FALSE;
  // on_ok ignores its button argument, so NULL will do. TRUE below ends the handling of the key
  // press here.
  on_ok (nullptr, data);
  return TRUE;
}

gboolean
on_filter_key (GtkWidget *entry, GdkEventKey *event, gpointer data)
{
  if (!is_return (event))
    return FALSE;
  auto *fs = static_cast<GtkIconFileSel *> (data);
  const gchar *text = gtk_entry_get_text (GTK_ENTRY (entry));
  // An empty entry means no filter and is passed as NULL. The filter takes effect at Return, not
  // while typing.
  gtk_file_list_set_filter (GTK_FILE_LIST (fs->file_list), *text ? text : nullptr);
  return TRUE;
}

// Patterns never start with a space.
void
on_filter_insert (GtkEditable *editable, const gchar *text, gint length, gint *, gpointer)
{
  // Looks at the inserted piece and not at its position: a pasted "*.c *.h" goes in, a pasted "
  // *.c" is dropped whole, and so is a single typed space. Stopping the emission keeps the entry's
  // default handler from inserting.
  if (length != 0 && text && text[0] == ' ')
    g_signal_stop_emission_by_name (editable, "insert_text");
}

GtkWidget *
right_label (const char *text)
{
  GtkWidget *label = gtk_label_new (text);
  gtk_misc_set_alignment (GTK_MISC (label), 1.0, 0.5);
  return label;
}

void
gtk_icon_file_selection_class_init (GtkIconFileSelClass *)
{
}

void
gtk_icon_file_selection_init (GtkIconFileSel *fs)
{
  GtkWindow *window = GTK_WINDOW (fs);
  gtk_container_set_border_width (GTK_CONTAINER (fs), 10);
  // The user can neither shrink nor grow the window; its size follows from the requests of its
  // parts.
  gtk_window_set_policy (window, FALSE, FALSE, FALSE);

  GtkWidget *vbox = gtk_vbox_new (FALSE, 1);
  gtk_container_add (GTK_CONTAINER (fs), vbox);
  fs->path_label = gtk_label_new ("/");
  gtk_misc_set_alignment (GTK_MISC (fs->path_label), 0.0, 0.5);
  gtk_box_pack_start (GTK_BOX (vbox), fs->path_label, FALSE, FALSE, 0);

  GtkWidget *hbox = gtk_hbox_new (FALSE, 1);
  gtk_box_pack_start (GTK_BOX (vbox), hbox, TRUE, TRUE, 0);
  GtkWidget *left = gtk_scrolled_window_new (nullptr, nullptr);
  gtk_scrolled_window_set_policy (GTK_SCROLLED_WINDOW (left), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_widget_set_size_request (left, 200, 250);
  gtk_box_pack_start (GTK_BOX (hbox), left, TRUE, TRUE, 0);
  fs->dir_tree = gtk_dir_tree_new ();
  gtk_container_add (GTK_CONTAINER (left), fs->dir_tree);
  GtkWidget *right = gtk_scrolled_window_new (nullptr, nullptr);
  gtk_scrolled_window_set_policy (GTK_SCROLLED_WINDOW (right), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_widget_set_size_request (right, 380, 250);
  gtk_box_pack_start (GTK_BOX (hbox), right, TRUE, TRUE, 0);
  fs->file_list = gtk_file_list_new (20, GTK_ICON_LIST_LABEL_RIGHT, "/");
  // Labels here are file names, so editing them in place is turned off.
  gtk_icon_list_set_editable (GTK_ICON_LIST (fs->file_list), FALSE);
  // Folders are left to the tree on the left.
  GTK_FILE_LIST (fs->file_list)->show_folders = FALSE;
  gtk_scrolled_window_add_with_viewport (GTK_SCROLLED_WINDOW (right), fs->file_list);

  // Two rows by four equal columns: captions in column 0, entries across columns 1 and 2, and the
  // buttons in column 3 over both rows.
  fs->action_area = gtk_table_new (2, 4, TRUE);
  gtk_box_pack_start (GTK_BOX (vbox), fs->action_area, FALSE, FALSE, 3);
  GtkTable *table = GTK_TABLE (fs->action_area);
  gtk_table_attach_defaults (table, right_label ("File:        "), 0, 1, 0, 1);
  gtk_table_attach_defaults (table, right_label ("Filter:        "), 0, 1, 1, 2);
  fs->file_entry = gtk_entry_new ();
  gtk_table_attach_defaults (table, fs->file_entry, 1, 3, 0, 1);
  fs->filter_entry = gtk_entry_new ();
  gtk_table_attach_defaults (table, fs->filter_entry, 1, 3, 1, 2);
  GtkWidget *buttons = gtk_vbutton_box_new ();
  gtk_table_attach_defaults (table, buttons, 3, 4, 0, 2);
  fs->ok_button = gtk_button_new_with_label ("OK");
  gtk_box_pack_end (GTK_BOX (buttons), fs->ok_button, TRUE, TRUE, 0);
  fs->cancel_button = gtk_button_new_with_label ("Cancel");
  gtk_box_pack_end (GTK_BOX (buttons), fs->cancel_button, TRUE, TRUE, 0);

  // Connected after all parts exist, because the handlers reach the other parts through fs. The
  // Cancel button gets no handler here; reacting to it is up to the application.
  g_signal_connect (fs->dir_tree, "tree_select_row", G_CALLBACK (on_select_row), fs);
  g_signal_connect (fs->file_list, "select_icon", G_CALLBACK (on_select_icon), fs);
  g_signal_connect (fs->file_entry, "key_press_event", G_CALLBACK (on_file_key), fs);
  g_signal_connect (fs->filter_entry, "key_press_event", G_CALLBACK (on_filter_key), fs);
  g_signal_connect (fs->filter_entry, "insert_text", G_CALLBACK (on_filter_insert), fs);
  g_signal_connect (fs->ok_button, "clicked", G_CALLBACK (on_ok), fs);
  // Shows the contents but not the window, which the caller shows when ready.
  gtk_widget_show_all (vbox);
}

} // namespace

GtkType
gtk_icon_file_selection_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_icon_file_selection_class_init, gtk_icon_file_selection_init> (
        GTK_TYPE_WINDOW, "GtkIconFileSel");
  return type;
}

GtkWidget *
gtk_icon_file_selection_new (const gchar *title)
{
  GtkWidget *widget = GTK_WIDGET (gtk_type_new (gtk_icon_file_selection_get_type ()));
  gtk_icon_file_selection_construct (GTK_ICON_FILESEL (widget), title);
  return widget;
}

void
gtk_icon_file_selection_construct (GtkIconFileSel *filesel, const gchar *title)
{
  kv_return_if_fail (filesel != NULL);
  kv_return_if_fail (GTK_IS_ICON_FILESEL (filesel));
  // Sets the title and nothing else; the parts are already built by init. A NULL title becomes an
  // empty one.
  gtk_window_set_title (GTK_WINDOW (filesel), utf8 (title).c_str ());
}

gboolean
gtk_icon_file_selection_open_dir (GtkIconFileSel *filesel, const gchar *path)
{
  kv_return_val_if_fail (filesel != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_ICON_FILESEL (filesel), FALSE);
  kv_return_val_if_fail (path != NULL, FALSE);
  // Only the tree is told. The file list and the path label follow through on_select_row when the
  // tree selects a row, and the result is the tree's own.
  return gtk_dir_tree_open_dir (GTK_DIR_TREE (filesel->dir_tree), path);
}

void
gtk_icon_file_selection_show_hidden (GtkIconFileSel *filesel, gboolean show)
{
  kv_return_if_fail (filesel != NULL);
  kv_return_if_fail (GTK_IS_ICON_FILESEL (filesel));
  // Sets the tree's flag without reading any folder again here.
  GTK_DIR_TREE (filesel->dir_tree)->show_hidden = show != FALSE;
}

void
gtk_icon_file_selection_set_filter (GtkIconFileSel *filesel, const gchar *filter)
{
  kv_return_if_fail (filesel != NULL);
  kv_return_if_fail (GTK_IS_ICON_FILESEL (filesel));
  // The list gets the filter exactly as given, NULL included, while the entry below gets a UTF-8
  // version for display.
  gtk_file_list_set_filter (GTK_FILE_LIST (filesel->file_list), filter);
  if (filter)
    gtk_entry_set_text (GTK_ENTRY (filesel->filter_entry), utf8 (filter).c_str ());
}
