// GtkDirTree. Linux has one drive, "/", under the root "LocalHost". A folder is read when
// its node first expands; until then a "dummy" child without row data gives it an expander.
#include <korvane/gtkdirtree.h>

#include "frame/kvframe.h"
#include "widgets/filekinds.h"
#include "widgets/filepictures.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace kf = kv::files;

namespace {

constexpr int kSpacing = 4;

gpointer parent_class;

// The root is remembered because its row data is built and freed differently from that of the
// other nodes, and because scan must leave it alone. It is null once destroy has run.
struct State {
  GtkCTreeNode *root = nullptr;
  GtkCListCompareFunc default_compare = nullptr; // the tree's own text order
};

State &
state (gpointer tree)
{
  return *kv::private_get<State> (tree, GTK_TYPE_DIR_TREE);
}

// Null for a placeholder, which has no row data; scan uses that to tell placeholders from real
// folders.
GtkDirTreeNode *
record (GtkDirTree *tree, GtkCTreeNode *node)
{
  return static_cast<GtkDirTreeNode *> (gtk_ctree_node_get_row_data (GTK_CTREE (tree), node));
}

// Runs as the row's destroy notify, so a record lives exactly as long as it is attached to its
// row. The root's record does not come through here, since its path is shared.
void
free_record (gpointer data)
{
  auto *r = static_cast<GtkDirTreeNode *> (data);
  if (!r)
    return;
  g_free (r->path);
  g_free (r);
}

GtkDirTreeNode *
new_record (const char *path)
{
  GtkDirTreeNode *r = g_new0 (GtkDirTreeNode, 1);
  r->path = g_strdup (path);
  return r;
}

// Entry kinds from the directory itself where it says; stat only where it does not.
bool
is_folder (const std::string &folder, const struct dirent *e)
{
#ifdef _DIRENT_HAVE_D_TYPE
  // The common case costs no system call per entry. Links and unknown types fall through to stat,
  // which follows links, so a link to a folder counts as a folder and a dangling one does not.
  if (e->d_type == DT_DIR)
    return true;
  if (e->d_type != DT_UNKNOWN && e->d_type != DT_LNK)
    return false;
#endif
  struct stat st;
  // The name is appended without a separator, so folder must already end in "/".
  return stat ((folder + e->d_name).c_str (), &st) == 0 && S_ISDIR (st.st_mode);
}

// Whether `path` (ending in "/") can be opened and holds a folder the tree would list.
bool
has_subfolders (DIR *dir, const std::string &path, bool show_hidden)
{
  // Stops at the first match, since one folder is enough to earn an expander. The caller opened
  // dir and closes it.
  while (const struct dirent *e = readdir (dir))
    if (kf::tree_shows (e->d_name, show_hidden) && is_folder (path, e))
      return true;
  return false;
}

GtkCTreeNode *
insert (GtkDirTree *tree, GtkCTreeNode *parent, const char *text, GdkPixmap *closed,
        GdkBitmap *closed_mask, GdkPixmap *opened, GdkBitmap *opened_mask, bool leaf)
{
  GtkCTree *ctree = GTK_CTREE (tree);
  // Before the first child, not after the last: the children are sorted afterwards anyway.
  GtkCTreeNode *first = parent ? GTK_CTREE_ROW (parent)->children : nullptr;
  gchar *texts[1] = {const_cast<gchar *> (text)};
  return gtk_ctree_insert_node (ctree, parent, first, texts, kSpacing, closed, closed_mask, opened,
                                opened_mask, leaf, FALSE);
}

// A node must have a child to be expandable. scan removes this one, recognising it by its missing
// row data.
void
add_placeholder (GtkDirTree *tree, GtkCTreeNode *node)
{
  gchar *texts[1] = {const_cast<gchar *> ("dummy")};
  gtk_ctree_insert_node (GTK_CTREE (tree), node, nullptr, texts, kSpacing, nullptr, nullptr,
                         nullptr, nullptr, TRUE, TRUE);
}

// Fills a node with its subfolders on first expansion: drop the placeholder, read the whole folder
// into found, then insert the rows. The clist is frozen meanwhile, so the view is not redrawn for
// each row. If the folder cannot be opened, the node ends up empty and is still marked scanned, so
// it is not tried again.
void
scan (GtkDirTree *tree, GtkCTreeNode *node)
{
  GtkCTree *ctree = GTK_CTREE (tree);
  GtkDirTreeNode *r = record (tree, node);
  // The root stands for the machine, not a folder: its path is the host name and its only child is
  // put there by build.
  if (!r || r->scanned || node == state (tree).root)
    return;
  gtk_clist_freeze (GTK_CLIST (tree));
  for (GtkCTreeNode *child = GTK_CTREE_ROW (node)->children; child;) {
    // Taken before the removal, which frees the child.
    GtkCTreeNode *next = GTK_CTREE_ROW (child)->sibling;
    if (!record (tree, child))
      gtk_ctree_remove_node (ctree, child);
    child = next;
  }
  std::string folder = r->path;
  bool hidden = tree->show_hidden != FALSE;
  struct Found {
    std::string text, path;
    bool readable, subfolders;
  };
  // Collected first and inserted after closedir, so no directory stays open while the tree changes
  // and the entries can be sorted beforehand.
  std::vector<Found> found;
  if (DIR *dir = opendir (folder.c_str ())) {
    while (const struct dirent *e = readdir (dir)) {
      if (!kf::tree_shows (e->d_name, hidden) || !is_folder (folder, e))
        continue;
      std::string path = folder + e->d_name + "/";
      // Opening the subfolder answers two questions at once: whether it is readable, which picks
      // the normal or the locked picture, and whether it holds folders of its own, which decides
      // if it gets an expander.
      DIR *sub = opendir (path.c_str ());
      bool subfolders = sub && has_subfolders (sub, path, hidden);
      if (sub)
        closedir (sub);
      // Only the row text is converted for display. The path keeps the bytes from the directory,
      // since it is used to open the folder later.
      gchar *text = g_filename_display_name (e->d_name);
      found.push_back ({text, std::move (path), sub != nullptr, subfolders});
      g_free (text);
    }
    closedir (dir);
  }
  // GtkCTree sorts by selection, quadratic in the children: in the tree's own default
  // order, sort here and insert in order instead.
  GtkCList *clist = GTK_CLIST (tree);
  // The shortcut holds only if nobody changed the comparison, the sort column or the direction,
  // and no real child was already there to be merged with. Otherwise gtk_ctree_sort_node does the
  // work below.
  bool presorted = clist->compare == state (tree).default_compare && clist->sort_column == 0 &&
                   clist->sort_type == GTK_SORT_ASCENDING && !GTK_CTREE_ROW (node)->children;
  // Descending on purpose: for a, b, c the insertions run c, b, a, each before the first child,
  // and the rows end up as a, b, c.
  if (presorted)
    std::sort (found.begin (), found.end (), [] (const Found &a, const Found &b) { return a.text > b.text; });
  // Each goes before the first child: the last inserted comes first.
  for (const Found &f : found) {
    GtkCTreeNode *child = f.readable ? insert (tree, node, f.text.c_str (), tree->folder_pixmap, tree->folder_mask,
                                               tree->open_folder_pixmap, tree->open_folder_mask, !f.subfolders)
                                     : insert (tree, node, f.text.c_str (), tree->locked_folder_pixmap,
                                               tree->locked_folder_mask, tree->locked_folder_pixmap,
                                               tree->locked_folder_mask, true);
    // Every listed folder gets a record, including leaves and locked ones, so that walk can find
    // it by path and a later scan does not take it for a placeholder.
    gtk_ctree_node_set_row_data_full (ctree, child, new_record (f.path.c_str ()), free_record);
    if (f.subfolders)
      add_placeholder (tree, child);
  }
  if (!presorted)
    gtk_ctree_sort_node (ctree, node);
  gtk_clist_thaw (GTK_CLIST (tree));
  // The row data may have been replaced by a handler meanwhile.
  if (GtkDirTreeNode *now = record (tree, node))
    now->scanned = TRUE;
}

void
on_tree_expand (GtkCTree *ctree, GtkCTreeNode *node, gpointer)
{
  scan (GTK_DIR_TREE (ctree), node);
}

void
make_picture (const char *const *xpm, GdkPixmap **pixmap, GdkBitmap **mask)
{
  *pixmap = gdk_pixmap_colormap_create_from_xpm_d (nullptr, gdk_colormap_get_system (), mask,
                                                   nullptr, const_cast<gchar **> (xpm));
}

// Runs once per tree, from constructor. The expand handler is connected before the first
// expansion, and the drive gets only a placeholder, so no folder is read here.
void
build (GtkDirTree *tree)
{
  GtkCTree *ctree = GTK_CTREE (tree);
  GtkCList *clist = GTK_CLIST (tree);
  // Noted before the application can install its own function; scan compares against it to see
  // whether the order is still the default.
  state (tree).default_compare = clist->compare;
  gtk_clist_set_row_height (clist, 18);
  gtk_clist_set_column_auto_resize (clist, 0, TRUE);
  gtk_clist_set_selection_mode (clist, GTK_SELECTION_SINGLE);
  gtk_ctree_set_line_style (ctree, GTK_CTREE_LINES_DOTTED);
  make_picture (kv::pictures::computer, &tree->computer_pixmap, &tree->computer_mask);
  make_picture (kv::pictures::folder, &tree->folder_pixmap, &tree->folder_mask);
  make_picture (kv::pictures::open_folder, &tree->open_folder_pixmap, &tree->open_folder_mask);
  make_picture (kv::pictures::locked_folder, &tree->locked_folder_pixmap, &tree->locked_folder_mask);
  g_signal_connect (tree, "tree_expand", G_CALLBACK (on_tree_expand), nullptr);

  GtkCTreeNode *root = insert (tree, nullptr, tree->local_hostname, tree->computer_pixmap,
                               tree->computer_mask, tree->computer_pixmap, tree->computer_mask, false);
  // Must be set before the root is expanded below: that expansion reaches scan, which would
  // otherwise try to read the host name as a folder.
  state (tree).root = root;
  GtkDirTreeNode *r = g_new0 (GtkDirTreeNode, 1);
  r->path = tree->local_hostname; // shared with the field: not freed with the row
  gtk_ctree_node_set_row_data (ctree, root, r);
  GtkCTreeNode *drive = insert (tree, root, "/", tree->folder_pixmap, tree->folder_mask,
                                tree->open_folder_pixmap, tree->open_folder_mask, false);
  gtk_ctree_node_set_row_data_full (ctree, drive, new_record ("/"), free_record);
  add_placeholder (tree, drive);
  gtk_ctree_expand (ctree, root);
  gtk_ctree_select (ctree, root);
}

GObject *
constructor (GType type, guint n, GObjectConstructParam *params)
{
  // The tree's columns exist only once its construct properties are set.
  GObject *object = G_OBJECT_CLASS (parent_class)->constructor (type, n, params);
  build (GTK_DIR_TREE (object));
  return object;
}

// The root's record was attached without a destroy notify, so it is freed here by hand while the
// rows still exist. Only the struct goes; its path is local_hostname, which finalize frees.
// Clearing st.root first makes a repeated destroy skip this and makes gtk_dir_tree_open_dir return
// FALSE afterwards.
void
destroy (GtkObject *object)
{
  kv_return_if_fail (object != NULL);
  kv_return_if_fail (GTK_IS_DIR_TREE (object));
  GtkDirTree *tree = GTK_DIR_TREE (object);
  State &st = state (tree);
  if (st.root) {
    GtkCTreeNode *root = st.root;
    st.root = nullptr;
    g_free (record (tree, root));
    gtk_ctree_node_set_row_data (GTK_CTREE (tree), root, nullptr);
  }
  kv::chain_destroy (parent_class, object);
}

void
finalize (GObject *object)
{
  GtkDirTree *tree = GTK_DIR_TREE (object);
  kv::clear_object (&tree->computer_pixmap);
  kv::clear_object (&tree->folder_pixmap);
  kv::clear_object (&tree->open_folder_pixmap);
  kv::clear_object (&tree->locked_folder_pixmap);
  kv::clear_object (&tree->computer_mask);
  kv::clear_object (&tree->folder_mask);
  kv::clear_object (&tree->open_folder_mask);
  kv::clear_object (&tree->locked_folder_mask);
  kv::clear_pointer (&tree->local_hostname, g_free);
  kv::private_destruct<State> (tree, GTK_TYPE_DIR_TREE);
  kv::chain_finalize (parent_class, object);
}

void
gtk_dir_tree_class_init (GtkDirTreeClass *klass)
{
  parent_class = gtk_type_class (GTK_TYPE_CTREE);
  kv::private_class_init<State> (klass);
  G_OBJECT_CLASS (klass)->constructor = constructor;
  G_OBJECT_CLASS (klass)->finalize = finalize;
  GTK_OBJECT_CLASS (klass)->destroy = destroy;
}

// Sets only what needs no columns; the rows are added by build, once the constructor has applied
// the properties.
void
gtk_dir_tree_init (GtkDirTree *tree)
{
  kv::private_construct<State> (tree, GTK_TYPE_DIR_TREE);
  tree->show_hidden = FALSE;
  tree->local_hostname = g_strdup ("LocalHost");
}

// The deepest node along `path` (normalised, absolute) below the drive node.
GtkCTreeNode *
walk (GtkDirTree *tree, GtkCTreeNode *node, const std::string &path)
{
  GtkCTree *ctree = GTK_CTREE (tree);
  // Compares one prefix per level, each ending in "/" like the stored paths: "/usr/lib/" tries
  // "/usr/" and then "/usr/lib/". For "/" there is no second slash, and the drive itself is
  // returned.
  for (size_t slash = path.find ('/', 1); slash != std::string::npos; slash = path.find ('/', slash + 1)) {
    std::string prefix = path.substr (0, slash + 1);
    GtkCTreeNode *found = nullptr;
    for (GtkCTreeNode *c = GTK_CTREE_ROW (node)->children; c && !found; c = GTK_CTREE_ROW (c)->sibling) {
      GtkDirTreeNode *r = record (tree, c);
      if (r && r->path && prefix == r->path)
        found = c;
    }
    if (!found)
      break;
    // Expanding runs scan on the folder, so its children exist before the next level is searched.
    gtk_ctree_expand (ctree, found);
    node = found;
  }
  return node;
}

} // namespace

GtkType
gtk_dir_tree_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_dir_tree_class_init, gtk_dir_tree_init> (GTK_TYPE_CTREE, "GtkDirTree");
  return type;
}

// The two properties give the tree its single column, which build needs when the constructor calls
// it.
GtkWidget *
gtk_dir_tree_new (void)
{
  return GTK_WIDGET (g_object_new (gtk_dir_tree_get_type (), "n_columns", 1, "tree_column", 0, NULL));
}

// Selects the folder's node, expanding the way to it, and returns FALSE if the folder cannot be
// opened or the tree has been torn down. Where a part of the path is not listed, such as a hidden
// folder while show_hidden is off, the nearest listed ancestor is selected and the result is still
// TRUE.
gboolean
gtk_dir_tree_open_dir (GtkDirTree *tree, const gchar *path)
{
  kv_return_val_if_fail (tree != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_DIR_TREE (tree), FALSE);
  kv_return_val_if_fail (path != NULL, FALSE);
  // Only the text before the first newline counts: "/tmp\nabc" is taken as "/tmp".
  std::string text (path, strcspn (path, "\n"));
  if (text.empty ())
    return FALSE;
  // A relative path is taken from the current directory: "docs" in "/home" becomes "/home/docs".
  if (text[0] != '/') {
    gchar *cwd = g_get_current_dir ();
    text = std::string (cwd) + "/" + text;
    g_free (cwd);
  }
  text = kf::folder_path (text);
  // Opened only as a test, so that a bad path leaves the tree's expansion and selection as they
  // were.
  if (DIR *dir = opendir (text.c_str ()))
    closedir (dir);
  else
    return FALSE;
  GtkCTree *ctree = GTK_CTREE (tree);
  GtkCTreeNode *root = state (tree).root;
  GtkCTreeNode *drive = root ? GTK_CTREE_ROW (root)->children : nullptr;
  if (!drive || !record (tree, drive))
    return FALSE;
  // The drive's children are read on this first expansion; walk would find just the placeholder
  // without it.
  gtk_ctree_expand (ctree, drive);
  GtkCTreeNode *node = walk (tree, drive, text);
  // Scrolls only when the row is not fully in view, so a visible selection does not make the tree
  // jump.
  if (gtk_ctree_node_is_visible (ctree, node) != GTK_VISIBILITY_FULL)
    gtk_ctree_node_moveto (ctree, node, 0, 0.5, 0.5);
  gtk_ctree_select (ctree, node);
  return TRUE;
}
