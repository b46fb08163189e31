// GtkDirTree, GtkFileList and GtkIconFileSel over a temporary folder tree: hidden,
// file-only and unreadable folders, kinds by status and by name, links, a name that is not
// UTF-8, the filter, and the dialog driven through its entries as a user types.
#include <korvane/gtkdirtree.h>
#include <korvane/gtkfilelist.h>
#include <korvane/gtkiconfilesel.h>

#include "kvtest.h"
#include "widgets/filekinds.h"
#include "widgets/filepictures.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <dirent.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace kf = kv::files;

namespace {

// The byte \xe9 opens a multi-byte UTF-8 sequence that neither '.' nor the end of the string can
// continue. A hex escape takes in every hex digit after it, so a following letter from a to f
// would change the byte.
const char kNotUtf8[] = "caf\xe9.txt";
const char kNotUtf8Folder[] = "dir\xe9";

// The sample tree, made once per test process.
struct Sample {
  std::string root; // ends in "/"
  Sample ()
  {
    root = kvtest::temp_dir () + "/";
    // mkdir makes no parents, so "sub" has to come before "sub/deeper". "core" is a folder whose
    // name is also a file pattern, and "LocalHost" repeats the name of the tree's root node; tests
    // below depend on both.
    for (const char *d : {".hidden", "only_files", "locked", "sub", "sub/deeper", "core", "LocalHost"})
      mkdir ((root + d).c_str (), 0755);
    for (const char *f : {"only_files/a.txt", "main.c", "notes.txt", "README", "sub/deeper/x.c", kNotUtf8})
      std::ofstream (root + f) << "x\n";
    std::ofstream (root + "tool") << "#!/bin/sh\n";
    chmod ((root + "tool").c_str (), 0755);
    // Relative targets: the links resolve inside the sample folder whatever the current folder is,
    // which matters because some tests change it.
    symlink ("main.c", (root + "to_main").c_str ());
    symlink ("sub", (root + "to_sub").c_str ());
    symlink ("nowhere", (root + "dangling").c_str ());
    mkdir ((root + kNotUtf8Folder).c_str (), 0755);
    mkdir ((root + kNotUtf8Folder + "/inner").c_str (), 0755);
    chmod ((root + "locked").c_str (), 0);
  }
  // Gives the folder its permissions back, without which a recursive removal run by an ordinary
  // user could not list it.
  ~Sample () { chmod ((root + "locked").c_str (), 0755); }
};

// Builds the sample on the first call and destroys it at process exit. The tests of a process
// share it, so one that adds a file has to take it away again.
const Sample &
sample ()
{
  static Sample s;
  return s;
}

// Root reads every folder; for the unreadable one, this process gives up that power
// while the object lives.
class NoReadOverride {
public:
  // Clears the two capabilities in the effective set alone. They stay in the permitted set, and
  // that is what allows the destructor to raise them again. Pid 0 in the header means the calling
  // thread.
  NoReadOverride ()
  {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    if (syscall (SYS_capget, &header, saved_) != 0)
      return;
    // Works on a copy, since `saved_` must still hold the old sets when the destructor writes them
    // back. Version 3 of the interface passes two 32-bit words per set, and both capabilities lie
    // in the first.
    __user_cap_data_struct data[2] = {saved_[0], saved_[1]};
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    ok_ = syscall (SYS_capset, &header, data) == 0;
  }
  ~NoReadOverride ()
  {
    // If either call failed, nothing was given up and there is nothing to restore.
    if (!ok_)
      return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    syscall (SYS_capset, &header, saved_);
  }

private:
  __user_cap_data_struct saved_[2] = {};
  bool ok_ = false;
};

// Tries to open the folder instead of looking at its mode, because privileges can let a process
// read a folder with mode 0. Callers use it to find out whether giving up the capabilities had an
// effect.
bool
locked_is_unreadable ()
{
  DIR *dir = opendir ((sample ().root + "locked").c_str ());
  if (dir)
    closedir (dir);
  return dir == nullptr;
}

// ---- Directory tree ----------------------------------------------------------

std::string
text_of (GtkCTree *tree, GtkCTreeNode *node)
{
  // The tree hands out pointers into its own row, so they are not freed here, and the returned
  // string is a copy that outlives the row. A cell without text leaves `text` null and reads as
  // "".
  gchar *text = nullptr;
  guint8 spacing = 0;
  GdkPixmap *pixmap = nullptr;
  GdkBitmap *mask = nullptr;
  gtk_ctree_node_get_pixtext (tree, node, 0, &text, &spacing, &pixmap, &mask);
  return text ? text : "";
}

// Returns the row's own pixmap without adding a reference. Tests compare it by address with the
// pixmaps kept in the widget.
GdkPixmap *
picture_of (GtkCTree *tree, GtkCTreeNode *node)
{
  gchar *text = nullptr;
  guint8 spacing = 0;
  GdkPixmap *pixmap = nullptr;
  GdkBitmap *mask = nullptr;
  gtk_ctree_node_get_pixtext (tree, node, 0, &text, &spacing, &pixmap, &mask);
  return pixmap;
}

// Follows the sibling links and not the visible rows, so it also lists the children of a collapsed
// node. Only direct children are returned, in the tree's order.
std::vector<std::string>
children (GtkCTree *tree, GtkCTreeNode *node)
{
  std::vector<std::string> out;
  for (GtkCTreeNode *c = GTK_CTREE_ROW (node)->children; c; c = GTK_CTREE_ROW (c)->sibling)
    out.push_back (text_of (tree, c));
  return out;
}

// Compares the text shown, not the bytes in the row's path: for a name that is not UTF-8 the
// caller passes the display name. Returns null when no child matches.
GtkCTreeNode *
child (GtkCTree *tree, GtkCTreeNode *node, const std::string &text)
{
  for (GtkCTreeNode *c = GTK_CTREE_ROW (node)->children; c; c = GTK_CTREE_ROW (c)->sibling)
    if (text_of (tree, c) == text)
      return c;
  return nullptr;
}

// Null for a placeholder row, which carries no data.
GtkDirTreeNode *
row (GtkCTree *tree, GtkCTreeNode *node)
{
  return static_cast<GtkDirTreeNode *> (gtk_ctree_node_get_row_data (tree, node));
}

// The tree selects a single row, so the head of the list is the whole selection; null when nothing
// is selected.
GtkCTreeNode *
selected (GtkCTree *tree)
{
  GList *sel = GTK_CLIST (tree)->selection;
  return sel ? GTK_CTREE_NODE (sel->data) : nullptr;
}

// The tree is tested without a window, since reading folders and selecting rows do not need it
// shown. `widget`, `tree` and `ctree` are one object under three types.
class DirTree : public ::testing::Test {
protected:
  void SetUp () override
  {
    sample ();
    widget = gtk_dir_tree_new ();
    // No container takes over the floating reference, so the fixture turns it into its own.
    // TearDown then destroys the widget and drops that reference last.
    g_object_ref_sink (widget);
    tree = GTK_DIR_TREE (widget);
    ctree = GTK_CTREE (widget);
  }
  void TearDown () override
  {
    gtk_widget_destroy (widget);
    g_object_unref (widget);
  }
  // Row 0 is the computer node, the parent of the drive and so of every folder shown.
  GtkCTreeNode *root () { return gtk_ctree_node_nth (ctree, 0); }
  // The node of the sample folder, opened.
  GtkCTreeNode *open_sample ()
  {
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a node. Opening a folder also selects it, which is how its node is
    // found.
    EXPECT_TRUE (gtk_dir_tree_open_dir (tree, sample ().root.c_str ()));
    GtkCTreeNode *node = selected (ctree);
    EXPECT_NE (node, nullptr);
    return node;
  }

  GtkWidget *widget = nullptr;
  GtkDirTree *tree = nullptr;
  GtkCTree *ctree = nullptr;
};

TEST_F (DirTree, StartsWithTheComputerAndOneDrive)
{
  EXPECT_STREQ (g_type_name (gtk_dir_tree_get_type ()), "GtkDirTree");
  EXPECT_TRUE (GTK_IS_CTREE (widget));
  EXPECT_STREQ (tree->local_hostname, "LocalHost");
  EXPECT_FALSE (tree->show_hidden);
  EXPECT_EQ (GTK_CLIST (tree)->row_height, 18);
  EXPECT_EQ (GTK_CLIST (tree)->selection_mode, GTK_SELECTION_SINGLE);
  EXPECT_EQ (ctree->line_style, GTK_CTREE_LINES_DOTTED);
  GtkCTreeNode *top = root ();
  EXPECT_EQ (text_of (ctree, top), "LocalHost");
  EXPECT_EQ (picture_of (ctree, top), tree->computer_pixmap);
  EXPECT_TRUE (GTK_CTREE_ROW (top)->expanded);
  EXPECT_EQ (selected (ctree), top);
  EXPECT_STREQ (row (ctree, top)->path, "LocalHost");
  ASSERT_EQ (children (ctree, top), std::vector<std::string>{"/"});
  GtkCTreeNode *drive = GTK_CTREE_ROW (top)->children;
  EXPECT_STREQ (row (ctree, drive)->path, "/");
  // The drive has not been read yet; the placeholder checked next gives it an expander, and
  // `scanned` tells a later expansion that the real children are still to be read.
  EXPECT_FALSE (row (ctree, drive)->scanned);
  // Unread: one placeholder without row data.
  ASSERT_EQ (children (ctree, drive), std::vector<std::string>{"dummy"});
  // Code that walks the rows must allow for null row data here.
  EXPECT_EQ (row (ctree, GTK_CTREE_ROW (drive)->children), nullptr);
  gint w = 0, h = 0;
  gdk_drawable_get_size (tree->computer_pixmap, &w, &h);
  EXPECT_EQ (w, 18);
  gdk_drawable_get_size (tree->locked_folder_pixmap, &w, &h);
  EXPECT_EQ (w, 16);
}

TEST_F (DirTree, OpensAlongAPathAndReadsEachFolderOnce)
{
  GtkCTreeNode *node = open_sample ();
  EXPECT_EQ (std::string (row (ctree, node)->path), sample ().root);
  EXPECT_TRUE (row (ctree, node)->scanned);
  // Sorted; the hidden folder and the files are not listed, links to folders are.
  gchar *odd = g_filename_display_name (kNotUtf8Folder);
  // Of the sample's entries, ".hidden" and the plain files are absent, while "to_sub" is present
  // because it leads to a folder.
  std::vector<std::string> want = {"LocalHost", "core", odd, "locked", "only_files", "sub", "to_sub"};
  g_free (odd);
  // Sorts by bytes, the order expected of the tree too: "LocalHost" comes before "core" because
  // capitals have the lower codes.
  std::sort (want.begin (), want.end ());
  EXPECT_EQ (children (ctree, node), want);
  // Whether a folder has subfolders is settled when its parent is read: "only_files" is already a
  // leaf although it was never opened, while "sub" gets a placeholder.
  GtkCTreeNode *files_only = child (ctree, node, "only_files");
  EXPECT_TRUE (GTK_CTREE_ROW (files_only)->is_leaf) << "a folder of files only has no expander";
  EXPECT_EQ (GTK_CTREE_ROW (files_only)->children, nullptr);
  GtkCTreeNode *sub = child (ctree, node, "sub");
  EXPECT_FALSE (GTK_CTREE_ROW (sub)->is_leaf);
  EXPECT_EQ (children (ctree, sub), std::vector<std::string>{"dummy"});
  EXPECT_EQ (std::string (row (ctree, sub)->path), sample ().root + "sub/");
  EXPECT_EQ (picture_of (ctree, sub), tree->folder_pixmap);
  // Deeper: the walk expands every folder on the way and selects the last.
  ASSERT_TRUE (gtk_dir_tree_open_dir (tree, (sample ().root + "sub/deeper").c_str ()));
  EXPECT_EQ (text_of (ctree, selected (ctree)), "deeper");
  // The placeholder is gone: reading replaces it with the real child.
  EXPECT_EQ (children (ctree, sub), std::vector<std::string>{"deeper"});
  // Collapsing and expanding again reads nothing twice.
  gtk_ctree_collapse (ctree, sub);
  gtk_ctree_expand (ctree, sub);
  // A second read on expansion would show here as a second "deeper" or a returned placeholder.
  EXPECT_EQ (children (ctree, sub), std::vector<std::string>{"deeper"});
}

// An order of the application's own is kept when a folder is read.
TEST_F (DirTree, ReadsInTheTreesSortOrder)
{
  // Set before any folder is opened, as the order has to be in place when the rows are read.
  gtk_clist_set_sort_type (GTK_CLIST (tree), GTK_SORT_DESCENDING);
  std::vector<std::string> names = children (ctree, open_sample ());
  // An empty or one-name list counts as sorted in either direction, so this keeps the next check
  // from passing on nothing.
  ASSERT_GT (names.size (), 3u);
  EXPECT_TRUE (std::is_sorted (names.rbegin (), names.rend ()));
}

TEST_F (DirTree, HiddenFoldersOnlyWhenAskedForAndNeverDotOrDotDot)
{
  // Set before the folder is opened: a folder is read once, so a later change would not add the
  // hidden names to it.
  tree->show_hidden = TRUE;
  GtkCTreeNode *node = open_sample ();
  std::vector<std::string> names = children (ctree, node);
  EXPECT_NE (std::find (names.begin (), names.end (), ".hidden"), names.end ());
  EXPECT_EQ (std::find (names.begin (), names.end (), "."), names.end ());
  EXPECT_EQ (std::find (names.begin (), names.end (), ".."), names.end ());
}

TEST_F (DirTree, AnUnreadableFolderShowsTheLockedPictureAndNoExpander)
{
  // Has to be in force before open_sample, because the locked picture and the missing expander are
  // chosen while the parent folder is read.
  NoReadOverride no_override;
  if (!locked_is_unreadable ())
    GTEST_SKIP () << "this process reads folders whatever their permissions";
  GtkCTreeNode *locked = child (ctree, open_sample (), "locked");
  ASSERT_NE (locked, nullptr);
  EXPECT_EQ (picture_of (ctree, locked), tree->locked_folder_pixmap);
  EXPECT_TRUE (GTK_CTREE_ROW (locked)->is_leaf);
  // Reaching the node is not enough for success; the folder itself must be readable.
  EXPECT_FALSE (gtk_dir_tree_open_dir (tree, (sample ().root + "locked").c_str ()));
}

// A failed open leaves the selection where it was. Both a missing last part and an empty path
// count as failures and return FALSE.
TEST_F (DirTree, MissingFoldersAndTheRootChangeNothing)
{
  GtkCTreeNode *top = root ();
  EXPECT_FALSE (gtk_dir_tree_open_dir (tree, (sample ().root + "missing").c_str ()));
  EXPECT_FALSE (gtk_dir_tree_open_dir (tree, ""));
  EXPECT_EQ (selected (ctree), top);
  // The root's path is a name, not a folder: with a "LocalHost" folder in the current
  // folder, expanding the root still lists only the drive.
  gchar *cwd = g_get_current_dir ();
  // The current folder belongs to the whole process. The checks from here to the restoring chdir
  // are EXPECTs, so a failed one does not leave later tests in the sample folder.
  ASSERT_EQ (chdir (sample ().root.c_str ()), 0);
  // The root starts expanded, so it has to be collapsed first for the expansion to happen at all.
  gtk_ctree_collapse (ctree, top);
  gtk_ctree_expand (ctree, top);
  EXPECT_EQ (children (ctree, top), std::vector<std::string>{"/"});
  // A relative path is taken from the current folder.
  EXPECT_TRUE (gtk_dir_tree_open_dir (tree, "sub"));
  // The row keeps the absolute path, so it stays right after the current folder changes back.
  EXPECT_EQ (std::string (row (ctree, selected (ctree))->path), sample ().root + "sub/");
  EXPECT_EQ (chdir (cwd), 0);
  g_free (cwd);
}

// The row's text is the display name, but its path keeps the original bytes. The path walk has to
// match on those bytes, since the display name can not be turned back into a file name on disk.
TEST_F (DirTree, ANameThatIsNotUtf8IsShownReadablyAndOpenedByItsBytes)
{
  std::string odd = sample ().root + kNotUtf8Folder;
  GtkCTreeNode *node = open_sample ();
  gchar *shown = g_filename_display_name (kNotUtf8Folder);
  GtkCTreeNode *c = child (ctree, node, shown);
  g_free (shown);
  ASSERT_NE (c, nullptr);
  EXPECT_EQ (std::string (row (ctree, c)->path), odd + "/");
  EXPECT_TRUE (gtk_dir_tree_open_dir (tree, (odd + "/inner/").c_str ()));
  EXPECT_EQ (text_of (ctree, selected (ctree)), "inner");
}

// ---- File list ---------------------------------------------------------------

struct Icon {
  // `label` is the text shown, `name` the bytes on disk; they differ for a name that is not UTF-8.
  // Both are copies, so a snapshot stays usable after a re-read frees the records.
  std::string label, name;
  int kind;
  bool link;
};

// The list sits in a real window because it reads its folder when realised. SetUp does not show
// it, so each test picks the moment: after starting a log capture, or not at all. The window owns
// the list, and destroying it is enough.
class FileList : public ::testing::Test {
protected:
  void SetUp () override
  {
    sample ();
    window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size (GTK_WINDOW (window), 600, 300);
    // Top left, away from where the real-pointer tests of other widgets click.
    gtk_window_move (GTK_WINDOW (window), 0, 0);
    // A rim of the window's own, exposed around the list, tells when it is shown.
    gtk_container_set_border_width (GTK_CONTAINER (window), 2);
    widget = gtk_file_list_new (20, GTK_ICON_LIST_LABEL_RIGHT, sample ().root.c_str ());
    list = GTK_FILE_LIST (widget);
    gtk_container_add (GTK_CONTAINER (window), widget);
    kvtest::keep_pixels_private (window);
  }
  void TearDown () override
  {
    gtk_widget_destroy (window);
    kvtest::flush ();
  }
  void show () { kvtest::show_and_wait (window); }
  std::vector<Icon> icons ()
  {
    std::vector<Icon> out;
    for (GList *l = GTK_ICON_LIST (list)->icons; l; l = l->next) {
      auto *item = static_cast<GtkIconListItem *> (l->data);
      // Each icon's link points at its file record. The cast holds as long as a test has not put a
      // link of its own on the icon.
      auto *file = static_cast<GtkFileListItem *> (item->link);
      out.push_back ({item->label, file->name, file->kind, file->is_link != FALSE});
    }
    return out;
  }
  // Returns a pointer into `all`, so the vector must outlive it. A temporary from icons () serves
  // only for a comparison within the same statement.
  const Icon *find (const std::vector<Icon> &all, const std::string &name)
  {
    for (const Icon &i : all)
      if (i.name == name)
        return &i;
    return nullptr;
  }
  // Returns the live icon, not a copy; it is no longer valid once the folder is read again.
  GtkIconListItem *item_named (const std::string &name)
  {
    for (GList *l = GTK_ICON_LIST (list)->icons; l; l = l->next) {
      auto *item = static_cast<GtkIconListItem *> (l->data);
      if (static_cast<GtkFileListItem *> (item->link)->name == name)
        return item;
    }
    return nullptr;
  }

  GtkWidget *window = nullptr, *widget = nullptr;
  GtkFileList *list = nullptr;
};

TEST_F (FileList, Defaults)
{
  EXPECT_STREQ (g_type_name (gtk_file_list_get_type ()), "GtkFileList");
  EXPECT_TRUE (GTK_IS_ICON_LIST (widget));
  EXPECT_EQ (list->sort_mode, 1);
  EXPECT_EQ (list->filter, nullptr);
  EXPECT_TRUE (list->show_folders);
  // `ntypes` is a count kept beside the list and has to agree with its length. There are fewer
  // pictures than patterns, 22 for 49, because patterns of one kind share a picture.
  EXPECT_EQ (list->ntypes, 49);
  EXPECT_EQ (g_list_length (list->types), 49u);
  EXPECT_EQ (g_list_length (list->pixmaps), 22u);
  EXPECT_STREQ (static_cast<GtkFileListType *> (list->types->data)->pattern, "*.cpp");
  EXPECT_EQ (GTK_ICON_LIST (list)->text_space, 150);
  EXPECT_EQ (GTK_ICON_LIST (list)->icon_width, 20);
  EXPECT_EQ (GTK_ICON_LIST (list)->mode, GTK_ICON_LIST_LABEL_RIGHT);
  EXPECT_EQ (std::string (gtk_file_list_get_path (list)), sample ().root);
  // Paths are kept with one "/" at the end.
  GtkWidget *other = gtk_file_list_new (20, 0, "/tmp");
  // This list never enters a container, so the test owns it by sinking the floating reference.
  g_object_ref_sink (other);
  EXPECT_STREQ (gtk_file_list_get_path (GTK_FILE_LIST (other)), "/tmp/");
  gtk_widget_destroy (other);
  g_object_unref (other);
  other = gtk_file_list_new (20, 0, nullptr);
  g_object_ref_sink (other);
  // A null path stands for the root folder.
  EXPECT_STREQ (gtk_file_list_get_path (GTK_FILE_LIST (other)), "/");
  gtk_widget_destroy (other);
  g_object_unref (other);
}

// Realising reads the folder: kinds from status and names, folders first, links marked.
TEST_F (FileList, ReadsTheFolderByKind)
{
  // Capturing starts before show (), since showing the list reads the folder and that read logs
  // the dangling link.
  kvtest::LogCapture log;
  show ();
  std::vector<Icon> all = icons ();
  EXPECT_TRUE (log.contains ("Can not resolve link: " + sample ().root + "dangling"));
  // Names can outrank status: "core" is a folder here but gets the Core kind from its pattern.
  // "to_main" leads to C source, yet its own name matches no pattern, so it stays Plain. "tool"
  // has no pattern either and gets its kind from its execute bits.
  struct Case {
    const char *name;
    int kind;
    bool link;
  } cases[] = {
      {"sub", kf::Folder, false},        {"only_files", kf::Folder, false}, {"to_sub", kf::Folder, true},
      {"core", kf::Core, false},         {"main.c", kf::CSource, false},    {"notes.txt", kf::Text, false},
      {"README", kf::Text, false},       {"tool", kf::Executable, false},   {"to_main", kf::Plain, true},
      {"dangling", kf::Plain, true},     {kNotUtf8, kf::Text, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.name);
    const Icon *icon = find (all, c.name);
    // Guards the dereferences below: a name missing from the list ends the test here instead of
    // crashing it.
    ASSERT_NE (icon, nullptr);
    EXPECT_EQ (icon->kind, c.kind);
    EXPECT_EQ (icon->link, c.link);
  }
  EXPECT_EQ (find (all, "."), nullptr);
  EXPECT_EQ (find (all, ".."), nullptr);
  EXPECT_NE (find (all, ".hidden"), nullptr) << "only the tree hides dot-names";
  // Folders first, then by kind, then by the label's bytes.
  for (size_t i = 1; i < all.size (); ++i) {
    // The numeric order of the kinds is the display order, so adding or moving a kind changes
    // where its files appear.
    EXPECT_LE (all[i - 1].kind, all[i].kind) << all[i].name;
    if (all[i - 1].kind == all[i].kind) {
      // Strictly less: a file listed twice would fail here.
      EXPECT_LT (all[i - 1].label, all[i].label);
    }
  }
  // A name that is not UTF-8 is labelled readably; its record keeps the bytes.
  gchar *shown = g_filename_display_name (kNotUtf8);
  EXPECT_EQ (find (all, kNotUtf8)->label, shown);
  EXPECT_TRUE (g_utf8_validate (find (all, kNotUtf8)->label.c_str (), -1, nullptr));
  g_free (shown);
  // By name only, when asked.
  list->sort_mode = 0;
  gtk_file_list_open_dir (list, sample ().root.c_str ());
  all = icons ();
  for (size_t i = 1; i < all.size (); ++i)
    EXPECT_LT (all[i - 1].label, all[i].label);
}

// A link's picture is its kind's picture with the 7 x 7 arrow in the bottom-right corner.
TEST_F (FileList, LinksCarryTheArrow)
{
  kvtest::LogCapture log;
  show ();
  // Returns the pixmap of an icon's image as a borrowed pointer. It is looked up after the re-read
  // below, which replaces the icons.
  auto picture = [&] (const char *name) {
    GtkWidget *image = gtk_icon_list_get_pixmap (item_named (name));
    GdkPixmap *pixmap = nullptr;
    GdkBitmap *mask = nullptr;
    gtk_pixmap_get (GTK_PIXMAP (image), &pixmap, &mask);
    return pixmap;
  };
  // A plain file of our own to compare with: the same kind as the link's target.
  std::ofstream (sample ().root + "plainfile") << "x";
  // The new file was created after the folder was first read, so it has no icon until this second
  // read.
  gtk_file_list_open_dir (list, sample ().root.c_str ());
  kvtest::flush ();
  GdkPixmap *unlinked = picture ("plainfile");
  GdkPixmap *linked = picture ("to_main");
  // The arrow must be drawn on a copy. Drawn on the shared picture, it would show up on every
  // plain file.
  ASSERT_NE (linked, unlinked);
  gint w = 0, h = 0;
  gdk_drawable_get_size (linked, &w, &h);
  ASSERT_EQ (w, 16);
  // Both arrays are row by row, so pixel (x, y) is at y * w + x.
  std::vector<guint32> a = kvtest::pixels (linked, 0, 0, w, h), b = kvtest::pixels (unlinked, 0, 0, w, h);
  const char *const *arrow = kv::pictures::link_arrow;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      guint32 got = a[size_t (y * w + x)];
      // With w = 16 the corner covers columns 9 to 15. The first three strings of the arrow are
      // its header, so the corner's top row reads arrow[3] and column 9 reads character 0. A '#'
      // must be black and any other character white; outside the corner the picture is unchanged.
      if (x >= w - 7 && y >= h - 7) {
        char c = arrow[3 + (y - (h - 7))][x - (w - 7)];
        EXPECT_EQ (got, c == '#' ? 0x000000u : 0xFFFFFFu) << x << "," << y;
      } else {
        EXPECT_EQ (got, b[size_t (y * w + x)]) << x << "," << y;
      }
    }
  // Every icon of a kind shares one picture.
  EXPECT_EQ (picture ("main.c"), picture ("main.c"));
  // Different patterns, same kind: the picture depends on the kind alone.
  EXPECT_EQ (picture ("notes.txt"), picture ("README"));
  // The sample is shared with the other tests, which must not meet this file.
  unlink ((sample ().root + "plainfile").c_str ());
}

TEST_F (FileList, FilterShowsMatchesAndFolders)
{
  kvtest::LogCapture log;
  show ();
  // Setting the filter also reads the folder again, so the icons are already the filtered ones.
  gtk_file_list_set_filter (list, "*.c");
  std::vector<Icon> all = icons ();
  EXPECT_NE (find (all, "main.c"), nullptr);
  EXPECT_NE (find (all, "sub"), nullptr);
  // "core" does not match "*.c"; it passes because it is a folder, whatever kind its name gives
  // it.
  EXPECT_NE (find (all, "core"), nullptr);
  EXPECT_EQ (find (all, "notes.txt"), nullptr);
  EXPECT_EQ (find (all, "README"), nullptr);
  EXPECT_STREQ (list->filter, "*.c");
  list->show_folders = FALSE;
  // Sets the same filter again to force a re-read, which is when the change to `show_folders`
  // takes effect.
  gtk_file_list_set_filter (list, "*.c");
  all = icons ();
  ASSERT_EQ (all.size (), 1u);
  EXPECT_EQ (all[0].name, "main.c");
  gtk_file_list_set_filter (list, nullptr);
  EXPECT_EQ (list->filter, nullptr);
  EXPECT_NE (find (icons (), "notes.txt"), nullptr);
  // Clearing the filter does not bring folders back; `show_folders` is a separate setting.
  EXPECT_EQ (find (icons (), "sub"), nullptr);
}

TEST_F (FileList, AMissingFolderWarnsAndKeepsTheIcons)
{
  kvtest::LogCapture log;
  show ();
  size_t before = icons ().size ();
  // Makes sure the later comparison is between real contents and not between two empty lists.
  ASSERT_GT (before, 5u);
  // The first read already warned about the dangling link, so the count below must start from
  // nothing.
  log.clear ();
  std::string missing = sample ().root + "missing";
  EXPECT_FALSE (gtk_file_list_open_dir (list, missing.c_str ()));
  EXPECT_EQ (log.warnings (), 1);
  // The message shows the normalised path, with its closing slash.
  EXPECT_TRUE (log.contains ("Can not open folder: " + missing + "/"));
  EXPECT_EQ (icons ().size (), before);
  EXPECT_EQ (std::string (gtk_file_list_get_path (list)), sample ().root);
  // A name with a '%' is only ever a path.
  log.clear ();
  EXPECT_FALSE (gtk_file_list_open_dir (list, "/nonexistent/%s%n%x"));
  EXPECT_TRUE (log.contains ("Can not open folder: /nonexistent/%s%n%x/"));
}

TEST_F (FileList, GetFilenameIsTheFirstSelectedFile)
{
  kvtest::LogCapture log;
  show ();
  EXPECT_EQ (gtk_file_list_get_filename (list), nullptr);
  // Multiple mode, so that selecting the second icon does not drop the first.
  gtk_icon_list_set_selection_mode (GTK_ICON_LIST (list), GTK_SELECTION_MULTIPLE);
  gtk_icon_list_select_icon (GTK_ICON_LIST (list), item_named ("notes.txt"));
  gtk_icon_list_select_icon (GTK_ICON_LIST (list), item_named ("main.c"));
  // "First" means first selected: "main.c" sorts earlier by name but was picked later.
  EXPECT_STREQ (gtk_file_list_get_filename (list), "notes.txt");
  // Re-reading frees the old records and keeps reading right.
  gtk_file_list_open_dir (list, sample ().root.c_str ());
  EXPECT_EQ (gtk_file_list_get_filename (list), nullptr);
  // An application's own link on an icon does not take the file with it.
  GtkIconListItem *item = item_named ("README");
  // Static, because the icon keeps this address until TearDown destroys the list, after the test
  // body has ended.
  static int mine;
  // Comes after the last use of item_named, which reads every icon's link as a file record.
  gtk_icon_list_link (item, &mine);
  gtk_icon_list_select_icon (GTK_ICON_LIST (list), item);
  EXPECT_STREQ (gtk_file_list_get_filename (list), "README");
}

// An edit that refuses to end keeps the folder shown, with every file record whole.
TEST_F (FileList, AVetoedClearKeepsTheFolderAndItsFiles)
{
  kvtest::DisplayLock lock ("selections");
  kvtest::LogCapture log;
  show ();
  // A snapshot of copies, to compare with the records that must survive the refused change.
  std::vector<Icon> before = icons ();
  GtkIconListItem *item = item_named ("main.c");
  gtk_icon_list_set_active_icon (GTK_ICON_LIST (list), item);
  ASSERT_EQ (gtk_icon_list_get_active_icon (GTK_ICON_LIST (list)), item);
  // A handler that returns FALSE refuses to let the active icon go. The list can not clear its
  // icons until that edit ends, so opening another folder fails as a whole: FALSE is returned and
  // the path stays.
  gulong veto = g_signal_connect (list, "deactivate_icon", G_CALLBACK (+[] (GtkIconList *, GtkIconListItem *, gpointer) -> gboolean { return FALSE; }), nullptr);
  EXPECT_FALSE (gtk_file_list_open_dir (list, (sample ().root + "sub").c_str ()));
  EXPECT_EQ (std::string (gtk_file_list_get_path (list)), sample ().root);
  std::vector<Icon> after = icons ();
  ASSERT_EQ (after.size (), before.size ());
  // Reading every name also proves that the records are still attached, and in the same order.
  for (size_t i = 0; i < after.size (); ++i)
    EXPECT_EQ (after[i].name, before[i].name);
  g_signal_handler_disconnect (list, veto);
  EXPECT_TRUE (gtk_file_list_open_dir (list, (sample ().root + "sub").c_str ()));
  // "sub" holds just "deeper", so a single icon shows that the old ones were cleared this time.
  EXPECT_EQ (icons ().size (), 1u);
}

// ---- The dialog --------------------------------------------------------------

class IconFileSel : public ::testing::Test {
protected:
  void SetUp () override
  {
    sample ();
    widget = gtk_icon_file_selection_new ("Open a file");
    fs = GTK_ICON_FILESEL (widget);
    gtk_window_move (GTK_WINDOW (widget), 0, 0);
    kvtest::keep_pixels_private (widget);
    // The dialog is shown for every test, since clicks, key presses and the mapped state need real
    // windows.
    kvtest::show_and_wait (widget);
    flist = GTK_FILE_LIST (fs->file_list);
  }
  void TearDown () override
  {
    gtk_widget_destroy (widget);
    kvtest::flush ();
  }
  // Typing adds to what the entry already holds, so a test that reuses an entry empties it first.
  void type_into (GtkWidget *entry, const std::string &text)
  {
    kvtest::focus (entry);
    kvtest::type_text (entry, text.c_str ());
  }
  // Gives the names as bytes on disk, in the order of selection, and not the labels.
  std::vector<std::string> selected_names ()
  {
    std::vector<std::string> out;
    for (GList *l = GTK_ICON_LIST (flist)->selection; l; l = l->next)
      out.push_back (static_cast<GtkFileListItem *> (static_cast<GtkIconListItem *> (l->data)->link)->name);
    return out;
  }
  std::string label () { return gtk_label_get_text (GTK_LABEL (fs->path_label)); }
  // Both conditions are needed: the first is the flag a parent uses to hide one child, the second
  // tells whether the list is really mapped.
  bool list_shown () { return gtk_widget_get_child_visible (fs->file_list) && gtk_widget_get_mapped (fs->file_list); }

  GtkWidget *widget = nullptr;
  GtkIconFileSel *fs = nullptr;
  GtkFileList *flist = nullptr;
};

TEST_F (IconFileSel, IsBuiltAsLaidOut)
{
  EXPECT_STREQ (g_type_name (gtk_icon_file_selection_get_type ()), "GtkIconFileSel");
  EXPECT_STREQ (gtk_window_get_title (GTK_WINDOW (widget)), "Open a file");
  EXPECT_EQ (gtk_container_get_border_width (GTK_CONTAINER (widget)), 10u);
  EXPECT_TRUE (GTK_IS_DIR_TREE (fs->dir_tree));
  EXPECT_TRUE (GTK_IS_FILE_LIST (fs->file_list));
  // Unlike a list on its own, the dialog's list leaves folders out, because the tree beside it
  // shows them.
  EXPECT_FALSE (flist->show_folders);
  EXPECT_FALSE (gtk_icon_list_is_editable (GTK_ICON_LIST (flist)));
  EXPECT_EQ (GTK_ICON_LIST (flist)->mode, GTK_ICON_LIST_LABEL_RIGHT);
  EXPECT_EQ (GTK_ICON_LIST (flist)->icon_width, 20);
  EXPECT_EQ (label (), "/");
  EXPECT_EQ (GTK_TABLE (fs->action_area)->nrows, 2u);
  EXPECT_EQ (GTK_TABLE (fs->action_area)->ncols, 4u);
  EXPECT_TRUE (GTK_TABLE (fs->action_area)->homogeneous);
  // The captions are not kept as members, so they are found among the table's children and sorted,
  // which makes the check independent of the order of insertion. The trailing spaces are part of
  // the text.
  std::vector<std::string> texts;
  for (GList *l = GTK_TABLE (fs->action_area)->children; l; l = l->next) {
    GtkWidget *w = static_cast<GtkTableChild *> (l->data)->widget;
    if (GTK_IS_LABEL (w))
      texts.push_back (gtk_label_get_text (GTK_LABEL (w)));
  }
  std::sort (texts.begin (), texts.end ());
  EXPECT_EQ (texts, (std::vector<std::string>{"File:        ", "Filter:        "}));
  EXPECT_STREQ (gtk_button_get_label (GTK_BUTTON (fs->ok_button)), "OK");
  EXPECT_STREQ (gtk_button_get_label (GTK_BUTTON (fs->cancel_button)), "Cancel");
}

// A folder path and a name typed into the file entry, then Return: the tree opens the
// folder, the list shows it and the named icon is selected.
TEST_F (IconFileSel, ReturnInTheFileEntryOpensTheFolderAndSelectsTheName)
{
  kvtest::DisplayLock lock ("selections");
  kvtest::LogCapture log;
  // The text splits at its last slash into the sample folder and "notes.txt"; the folder has to be
  // opened before the icon can be found.
  type_into (fs->file_entry, sample ().root + "notes.txt");
  kvtest::key (fs->file_entry, GDK_Return);
  kvtest::flush ();
  EXPECT_EQ (std::string (gtk_file_list_get_path (flist)), sample ().root);
  EXPECT_EQ (label (), sample ().root);
  EXPECT_TRUE (list_shown ());
  EXPECT_EQ (selected_names (), std::vector<std::string>{"notes.txt"});
  GtkCTree *ctree = GTK_CTREE (fs->dir_tree);
  // The tree follows as well: its selected row must stand for the same folder as the list and the
  // label.
  auto *r = static_cast<GtkDirTreeNode *> (
      gtk_ctree_node_get_row_data (ctree, GTK_CTREE_NODE (GTK_CLIST (ctree)->selection->data)));
  EXPECT_EQ (std::string (r->path), sample ().root);
  // Folders are not listed in the dialog.
  for (GList *l = GTK_ICON_LIST (flist)->icons; l; l = l->next)
    EXPECT_NE (static_cast<GtkFileListItem *> (static_cast<GtkIconListItem *> (l->data)->link)->kind, kf::Folder);

  // A bare name only selects; keypad Enter works as Return.
  gtk_entry_set_text (GTK_ENTRY (fs->file_entry), "");
  type_into (fs->file_entry, "main.c");
  kvtest::key (fs->file_entry, GDK_KP_Enter);
  EXPECT_EQ (std::string (gtk_file_list_get_path (flist)), sample ().root);
  // The new choice replaces "notes.txt" and does not join it.
  EXPECT_EQ (selected_names (), std::vector<std::string>{"main.c"});

  // A path ending in "/" only opens: relative to the folder shown.
  gtk_entry_set_text (GTK_ENTRY (fs->file_entry), "");
  type_into (fs->file_entry, "sub/deeper/");
  // The OK button acts on the entry just as Return does.
  kvtest::click (fs->ok_button);
  kvtest::flush ();
  EXPECT_EQ (std::string (gtk_file_list_get_path (flist)), sample ().root + "sub/deeper/");
  // "sub/deeper/" has no name after its last slash, so nothing is selected although the folder
  // contains "x.c".
  EXPECT_EQ (selected_names (), std::vector<std::string>{});
}

TEST_F (IconFileSel, ChoosingAnIconFillsTheFileEntry)
{
  kvtest::DisplayLock lock ("selections");
  kvtest::LogCapture log;
  ASSERT_TRUE (gtk_icon_file_selection_open_dir (fs, sample ().root.c_str ()));
  kvtest::flush ();
  for (GList *l = GTK_ICON_LIST (flist)->icons; l; l = l->next) {
    auto *item = static_cast<GtkIconListItem *> (l->data);
    // Looks for the file by its bytes, because its label is a readable substitute.
    if (!strcmp (static_cast<GtkFileListItem *> (item->link)->name, kNotUtf8)) {
      gtk_icon_list_select_icon (GTK_ICON_LIST (flist), item);
      // The entry receives the label, which is valid UTF-8, since an entry can not hold the raw
      // bytes.
      EXPECT_EQ (gtk_entry_get_text (GTK_ENTRY (fs->file_entry)), std::string (item->label));
    }
  }
  // OK on that text finds the file by its bytes.
  gtk_icon_list_unselect_all (GTK_ICON_LIST (flist));
  // With the selection emptied first, the icon can be selected again only by OK matching the
  // entry's text to a label.
  kvtest::click (fs->ok_button);
  EXPECT_EQ (selected_names (), std::vector<std::string>{kNotUtf8});
}

TEST_F (IconFileSel, TheFilterEntryRefusesALeadingSpaceAndAppliesOnReturn)
{
  kvtest::DisplayLock lock ("selections");
  kvtest::LogCapture log;
  ASSERT_TRUE (gtk_icon_file_selection_open_dir (fs, sample ().root.c_str ()));
  // The space is refused as the first character, so the entry stays empty and "*.c" below starts
  // at position 0.
  type_into (fs->filter_entry, " ");
  EXPECT_STREQ (gtk_entry_get_text (GTK_ENTRY (fs->filter_entry)), "");
  // An empty insertion reads nothing.
  gint at = 0;
  // Bypasses the keyboard, which can not produce an insertion of length 0. The check for a leading
  // space must not look at a first character that is not there.
  gtk_editable_insert_text (GTK_EDITABLE (fs->filter_entry), "", 0, &at);
  type_into (fs->filter_entry, "*.c");
  EXPECT_STREQ (gtk_entry_get_text (GTK_ENTRY (fs->filter_entry)), "*.c");
  // Typing alone changes only the entry; Return passes the pattern to the list.
  kvtest::key (fs->filter_entry, GDK_Return);
  std::vector<std::string> names;
  for (GList *l = GTK_ICON_LIST (flist)->icons; l; l = l->next)
    names.push_back (static_cast<GtkFileListItem *> (static_cast<GtkIconListItem *> (l->data)->link)->name);
  // "core" and "sub" would pass the filter as folders, but the dialog's list shows no folders.
  EXPECT_EQ (names, std::vector<std::string>{"main.c"});
  EXPECT_STREQ (flist->filter, "*.c");
  // The call works in both directions at once: it fills the entry and filters the list, without
  // Return.
  gtk_icon_file_selection_set_filter (fs, "*.txt");
  EXPECT_STREQ (gtk_entry_get_text (GTK_ENTRY (fs->filter_entry)), "*.txt");
  EXPECT_STREQ (flist->filter, "*.txt");
  gtk_icon_file_selection_set_filter (fs, nullptr);
  EXPECT_EQ (flist->filter, nullptr);
}

TEST_F (IconFileSel, TheRootNodeHidesTheFileList)
{
  kvtest::LogCapture log;
  ASSERT_TRUE (gtk_icon_file_selection_open_dir (fs, sample ().root.c_str ()));
  kvtest::flush ();
  EXPECT_TRUE (list_shown ());
  GtkCTree *ctree = GTK_CTREE (fs->dir_tree);
  // A "LocalHost" folder in the current folder is no reason to show anything.
  gchar *cwd = g_get_current_dir ();
  // The root's path is the bare name "LocalHost". From the sample folder it would resolve to a
  // real folder, so the root must be recognised as a node and not by whether its path opens.
  ASSERT_EQ (chdir (sample ().root.c_str ()), 0);
  gtk_ctree_select (ctree, gtk_ctree_node_nth (ctree, 0));
  kvtest::flush ();
  EXPECT_FALSE (list_shown ());
  // The list is hidden but keeps the last folder's path.
  EXPECT_EQ (std::string (gtk_file_list_get_path (flist)), sample ().root);
  EXPECT_EQ (chdir (cwd), 0);
  g_free (cwd);
  // A readable folder shows it again.
  ASSERT_TRUE (gtk_icon_file_selection_open_dir (fs, (sample ().root + "sub").c_str ()));
  kvtest::flush ();
  EXPECT_TRUE (list_shown ());
  EXPECT_EQ (label (), sample ().root + "sub/");
}

TEST_F (IconFileSel, ShowHiddenAppliesToFoldersReadLater)
{
  // Called before the sample folder is first read. The path is opened node by node, so ".hidden"
  // can be reached only if the tree listed it while reading its parent.
  gtk_icon_file_selection_show_hidden (fs, TRUE);
  EXPECT_TRUE (GTK_DIR_TREE (fs->dir_tree)->show_hidden);
  kvtest::LogCapture log;
  ASSERT_TRUE (gtk_icon_file_selection_open_dir (fs, (sample ().root + ".hidden").c_str ()));
  EXPECT_EQ (std::string (gtk_file_list_get_path (flist)), sample ().root + ".hidden/");
}

// ---- Bad arguments -----------------------------------------------------------

TEST (FileWidgets, BadArguments)
{
  // Each entry gives a function, the instance type it expects and the remaining arguments.
  kvtest::check_bad_calls ({
      KV_BAD (gtk_dir_tree_open_dir, GtkDirTree, "/"),
      KV_BAD (gtk_file_list_construct, GtkFileList, 20, 1, "/"),
      KV_BAD (gtk_file_list_open_dir, GtkFileList, "/"),
      KV_BAD (gtk_file_list_set_filter, GtkFileList, "*.c"),
      KV_BAD (gtk_file_list_get_path, GtkFileList),
      KV_BAD (gtk_file_list_get_filename, GtkFileList),
      KV_BAD (gtk_icon_file_selection_construct, GtkIconFileSel, "t"),
      KV_BAD (gtk_icon_file_selection_open_dir, GtkIconFileSel, "/"),
      KV_BAD (gtk_icon_file_selection_show_hidden, GtkIconFileSel, TRUE),
      KV_BAD (gtk_icon_file_selection_set_filter, GtkIconFileSel, "*.c"),
  });
  // Modes outside the enumeration and missing paths.
  GtkWidget *tree = gtk_dir_tree_new ();
  // Neither widget enters a container, so the test owns both and releases them at the end.
  g_object_ref_sink (tree);
  GtkWidget *fl = gtk_file_list_new (20, 1, "/");
  g_object_ref_sink (fl);
  // Calls that need more than a wrong instance; the lambdas capture `tree` and `fl` by reference,
  // so both must live until the loop is done.
  struct Bad {
    const char *what;
    std::function<void ()> call;
  } bad[] = {
      {"file list mode 5", [] { EXPECT_EQ (gtk_file_list_new (20, 5, "/"), nullptr); }},
      {"construct mode -1", [&] { gtk_file_list_construct (GTK_FILE_LIST (fl), 20, -1, "/"); }},
      {"open_dir NULL path", [&] { EXPECT_FALSE (gtk_dir_tree_open_dir (GTK_DIR_TREE (tree), nullptr)); }},
  };
  for (const Bad &b : bad) {
    SCOPED_TRACE (b.what);
    // A new capture for each case keeps the counts apart. Exactly one critical is expected: none
    // would mean the argument slipped through, two that the call went on after refusing it.
    kvtest::LogCapture capture;
    b.call ();
    EXPECT_EQ (capture.criticals (), 1);
  }
  // The refused construct call left the mode that the list was created with.
  EXPECT_EQ (GTK_ICON_LIST (fl)->mode, 1);
  gtk_widget_destroy (tree);
  g_object_unref (tree);
  gtk_widget_destroy (fl);
  g_object_unref (fl);
}

} // namespace
