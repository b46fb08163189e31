// A folder of 20,000 files of mixed kinds, read into a GtkFileList, laid out and painted
// once in an 800 x 600 window, side by side with a GtkIconView over a GtkListStore of the
// same names and pictures in the same window (the peer reads the folder, sorts folders
// first and picks each kind's picture the same way). The time runs from the start of the
// folder read to the end of the first complete paint, the X server's work included; the
// memory is the peak resident size less what the process had before.
//
// Then a folder of 5,000 subfolders opened in a GtkDirTree (every subfolder is opened to
// learn whether it has subfolders of its own), beside a GtkTreeView over a GtkTreeStore
// that reads the same folder the same way.
//
// Each side runs in a child process of its own, so neither pays for the other's memory.
#include <korvane/korvane.h>

#include "widgets/filekinds.h"
#include "widgets/filepictures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kf = kv::files;

namespace {

constexpr int files = 20000;
constexpr int subfolders = 5000;
// An odd number, so the median is one real sample and not a choice between two.
constexpr int rounds = 5;

double
now ()
{
  return std::chrono::duration<double> (std::chrono::steady_clock::now ().time_since_epoch ()).count ();
}

long
status_kb (const char *key)
{
  // Reads a line such as "VmRSS:   1234 kB" and returns 1234. A file that can't be opened or a key
  // that isn't found gives 0.
  FILE *f = fopen ("/proc/self/status", "r");
  if (!f)
    return 0;
  char line[256];
  long value = 0;
  size_t n = strlen (key);
  // The colon must follow the key directly, so a longer name with the same beginning doesn't
  // match.
  while (fgets (line, sizeof line, f))
    if (strncmp (line, key, n) == 0 && line[n] == ':')
      sscanf (line + n + 1, "%ld", &value);
  fclose (f);
  return value;
}

void
settle ()
{
  while (gtk_events_pending ())
    gtk_main_iteration_do (FALSE);
  // Paints the pending exposures at once instead of leaving them to an idle handler, then waits
  // for the server. The second loop takes the events that this work brought in.
  gdk_window_process_all_updates ();
  gdk_display_sync (gdk_display_get_default ());
  while (gtk_events_pending ())
    gtk_main_iteration_do (FALSE);
}

// Shows the window and waits for its first complete paint.
void
show (GtkWidget *window)
{
  gtk_widget_show_all (window);
  // Blocks for the next event instead of spinning until the window is mapped.
  while (!gtk_widget_get_mapped (window))
    gtk_main_iteration ();
  settle ();
}

GtkWidget *
window_with (GtkWidget *child, bool viewport)
{
  GtkWidget *window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size (GTK_WINDOW (window), 800, 600);
  GtkWidget *scroller = gtk_scrolled_window_new (nullptr, nullptr);
  gtk_scrolled_window_set_policy (GTK_SCROLLED_WINDOW (scroller), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  // A viewport serves a child that doesn't scroll by itself. The GtkFileList is placed that way;
  // the icon view and both trees go straight into the scrolled window.
  if (viewport)
    gtk_scrolled_window_add_with_viewport (GTK_SCROLLED_WINDOW (scroller), child);
  else
    gtk_container_add (GTK_CONTAINER (scroller), child);
  gtk_container_add (GTK_CONTAINER (window), scroller);
  return window;
}

const char *const kExtensions[] = {".c", ".txt", ".h", ".png", ".tar.gz", ".ps", "", ".cpp", ".html", ".mp3"};

std::string
make_files ()
{
  gchar *dir = g_dir_make_tmp ("korvane-bench-XXXXXX", nullptr);
  std::string root = dir;
  g_free (dir);
  root += "/";
  char name[64];
  for (int i = 0; i < files; ++i) {
    // 7919 is a prime that doesn't divide 20000, so the numbers 0 to 19999 each come up once, in
    // scrambled order: i = 1, 2, 3 give 07919, 15838, 03757. The largest product, about 158
    // million, fits an int.
    snprintf (name, sizeof name, "file%05d%s", (i * 7919) % files, kExtensions[i % 10]);
    std::string path = root + name;
    // One entry in a hundred is a folder, 200 in total.
    if (i % 100 == 0) {
      mkdir (path.c_str (), 0755);
      continue;
    }
    // Index 6 is the empty extension. Every second such file (6, 26, 46, ...) is created
    // executable, 1,000 in total; the others (16, 36, ...) are plain, so names without an
    // extension differ by mode alone.
    int fd = creat (path.c_str (), i % 10 == 6 && i % 20 == 6 ? 0755 : 0644);
    if (fd >= 0)
      close (fd);
  }
  // The path ends in a slash, and readers of the folder append entry names to it directly.
  return root;
}

std::string
make_subfolders ()
{
  gchar *dir = g_dir_make_tmp ("korvane-bench-XXXXXX", nullptr);
  std::string root = dir;
  g_free (dir);
  std::string parent = root + "/many";
  mkdir (parent.c_str (), 0755);
  char name[64];
  for (int i = 0; i < subfolders; ++i) {
    snprintf (name, sizeof name, "/many/folder%04d", i);
    mkdir ((root + name).c_str (), 0755);
    // One subfolder in ten has a folder inside, so 500 of the 5,000 must be found to have
    // children.
    if (i % 10 == 0) {
      snprintf (name, sizeof name, "/many/folder%04d/inner", i);
      mkdir ((root + name).c_str (), 0755);
    }
  }
  // Returns the inner "many/" and not the temporary folder itself; main cuts that part off again
  // before deleting.
  return parent + "/";
}

// Sent as raw bytes through a pipe from child to parent, so it must hold plain values: no
// pointers, no strings. The tree runs leave peak_kb at 0.
struct Result {
  double seconds = 0;
  long peak_kb = 0;
  int shown = 0;
};

// Set by main before the children are forked; each child reads its inherited copy.
std::string folder;

Result
run_file_list ()
{
  // Taken before any widget exists, so memory the child already had from the fork and gtk_init
  // isn't charged to the list.
  long base = status_kb ("VmRSS");
  Result r;
  double t0 = now ();
  GtkWidget *list = gtk_file_list_new (20, GTK_ICON_LIST_LABEL_BELOW, folder.c_str ());
  GtkWidget *window = window_with (list, true);
  show (window);
  r.seconds = now () - t0;
  // VmHWM is the highest resident size in the life of the process, so a second run in the same
  // process would inherit the first one's peak.
  r.peak_kb = status_kb ("VmHWM") - base;
  r.shown = GTK_ICON_LIST (list)->num_icons;
  gtk_widget_destroy (window);
  return r;
}

int
kind_of (const char *name, int kind)
{
  // The first pattern that matches decides, so the order of the table matters. The kind from the
  // file's status is the fallback for names without a match.
  for (const kf::Pattern &p : kf::kPatterns)
    if (kf::name_matches (p.pattern, name))
      return p.kind;
  return kind;
}

Result
run_icon_view ()
{
  long base = status_kb ("VmRSS");
  Result r;
  double t0 = now ();
  // One picture per kind, loaded at its first use and shared by the rows of that kind.
  GdkPixbuf *pictures[kf::KindCount] = {};
  struct Entry {
    std::string name;
    int kind;
  };
  std::vector<Entry> entries;
  if (DIR *dir = opendir (folder.c_str ())) {
    std::string full;
    while (const struct dirent *e = readdir (dir)) {
      if (!strcmp (e->d_name, ".") || !strcmp (e->d_name, ".."))
        continue;
      full.assign (folder).append (e->d_name);
      kf::Status s = kf::file_status (full.c_str ());
      if (s.exists)
        entries.push_back ({e->d_name, kind_of (e->d_name, s.kind)});
    }
    closedir (dir);
  }
  // readdir gives no useful order, so entries are sorted by kind and then by the bytes of the
  // name.
  std::sort (entries.begin (), entries.end (), [] (const Entry &a, const Entry &b) {
    return a.kind != b.kind ? a.kind < b.kind : a.name < b.name;
  });
  GtkListStore *store = gtk_list_store_new (2, G_TYPE_STRING, GDK_TYPE_PIXBUF);
  GtkTreeIter iter;
  for (const Entry &e : entries) {
    // A reference to the slot, so that the newly loaded picture is kept for later entries.
    GdkPixbuf *&p = pictures[e.kind];
    if (!p)
      p = gdk_pixbuf_new_from_xpm_data (const_cast<const char **> (kv::pictures::kinds[e.kind]));
    gchar *label = g_filename_display_name (e.name.c_str ());
    // Position -1 appends the row, and the final -1 ends the column list. The store copies the
    // label and takes its own reference to the picture, so the label can be freed here.
    gtk_list_store_insert_with_values (store, &iter, -1, 0, label, 1, p, -1);
    g_free (label);
  }
  GtkWidget *view = gtk_icon_view_new_with_model (GTK_TREE_MODEL (store));
  gtk_icon_view_set_text_column (GTK_ICON_VIEW (view), 0);
  gtk_icon_view_set_pixbuf_column (GTK_ICON_VIEW (view), 1);
  GtkWidget *window = window_with (view, false);
  show (window);
  r.seconds = now () - t0;
  r.peak_kb = status_kb ("VmHWM") - base;
  r.shown = gtk_tree_model_iter_n_children (GTK_TREE_MODEL (store), nullptr);
  gtk_widget_destroy (window);
  // The view's reference went with the window; this drops the one from creation. The loop below
  // then gives back the references held in pictures.
  g_object_unref (store);
  for (GdkPixbuf *p : pictures)
    if (p)
      g_object_unref (p);
  return r;
}

Result
run_dir_tree ()
{
  GtkWidget *tree = gtk_dir_tree_new ();
  GtkWidget *window = window_with (tree, false);
  show (window);
  Result r;
  // The empty tree is already on screen, so the time covers opening the folder and painting the
  // result, not creating the window.
  double t0 = now ();
  gtk_dir_tree_open_dir (GTK_DIR_TREE (tree), folder.c_str ());
  settle ();
  r.seconds = now () - t0;
  r.shown = GTK_CLIST (tree)->rows;
  gtk_widget_destroy (window);
  return r;
}

// The same folder read the same way into a tree view: each subfolder opened to see
// whether it has folders of its own.
Result
run_tree_view ()
{
  GtkTreeStore *store = gtk_tree_store_new (1, G_TYPE_STRING);
  GtkWidget *view = gtk_tree_view_new_with_model (GTK_TREE_MODEL (store));
  gtk_tree_view_insert_column_with_attributes (GTK_TREE_VIEW (view), -1, "", gtk_cell_renderer_text_new (),
                                               "text", 0, NULL);
  GtkWidget *window = window_with (view, false);
  show (window);
  Result r;
  double t0 = now ();
  GtkTreeIter top, iter, dummy;
  gtk_tree_store_insert_with_values (store, &top, nullptr, -1, 0, folder.c_str (), -1);
  std::vector<std::string> names;
  if (DIR *dir = opendir (folder.c_str ())) {
    while (const struct dirent *e = readdir (dir)) {
      if (e->d_name[0] == '.')
        continue;
      std::string path = folder + e->d_name + "/";
      bool sub = false;
      // The label is added whether or not this succeeds; a subfolder that can't be opened simply
      // gets no child row.
      if (DIR *d = opendir (path.c_str ())) {
        while (const struct dirent *f = readdir (d))
          if (f->d_name[0] != '.' && f->d_type == DT_DIR) {
            // One folder is enough to answer the question, so the scan stops: folder0000 stops at
            // "inner", folder0001 runs to its end and stays false.
            sub = true;
            break;
          }
        closedir (d);
      }
      gchar *label = g_filename_display_name (e->d_name);
      gtk_tree_store_insert_with_values (store, &iter, &top, -1, 0, label, -1);
      g_free (label);
      // A row shows an expander only if it has a child, so a placeholder stands for the contents.
      if (sub)
        gtk_tree_store_insert_with_values (store, &dummy, &iter, -1, 0, "dummy", -1);
    }
    closedir (dir);
  }
  // Sorting is switched on after the inserts, so the rows are sorted once and not placed in order
  // one at a time.
  gtk_tree_sortable_set_sort_column_id (GTK_TREE_SORTABLE (store), 0, GTK_SORT_ASCENDING);
  GtkTreePath *path = gtk_tree_path_new_first ();
  // Expands the top row so that its children are laid out and painted; FALSE keeps the subfolders
  // closed, with their placeholders hidden.
  gtk_tree_view_expand_row (GTK_TREE_VIEW (view), path, FALSE);
  gtk_tree_path_free (path);
  settle ();
  r.seconds = now () - t0;
  // Tree store iterators stay valid through sorting, so top still names the first row. Its direct
  // children are counted, without the placeholders.
  r.shown = gtk_tree_model_iter_n_children (GTK_TREE_MODEL (store), &top);
  gtk_widget_destroy (window);
  g_object_unref (store);
  return r;
}

bool
in_child (Result (*run) (), Result *out, int argc, char **argv)
{
  int fd[2];
  if (pipe (fd) != 0)
    return false;
  pid_t pid = fork ();
  if (pid == 0) {
    close (fd[0]);
    // GTK is started in the child and not before the fork, because an X connection can't be shared
    // between processes. For the same reason main doesn't call gtk_init.
    gtk_init (&argc, &argv);
    Result r = run ();
    ssize_t n = write (fd[1], &r, sizeof r);
    // _exit skips the exit handlers and the stdio buffers copied from the parent, which would
    // otherwise be run or written twice.
    _exit (n == ssize_t (sizeof r) ? 0 : 1);
  }
  // With the parent's write end closed, a child that dies before writing makes the read return 0
  // instead of blocking forever.
  close (fd[1]);
  ssize_t n = read (fd[0], out, sizeof *out);
  close (fd[0]);
  int status = 0;
  waitpid (pid, &status, 0);
  // A run counts only if the whole Result arrived and the child ended normally with status 0.
  return n == ssize_t (sizeof *out) && WIFEXITED (status) && WEXITSTATUS (status) == 0;
}

// Median of `rounds` children: one slow round trip should not decide the ratio.
bool
median (Result (*run) (), Result *out, int argc, char **argv)
{
  std::vector<Result> all;
  for (int i = 0; i < rounds; ++i) {
    Result r;
    // One failed child gives up the whole median, and out is left untouched.
    if (!in_child (run, &r, argc, argv))
      return false;
    all.push_back (r);
  }
  // Times of 90, 100, 110, 120 and 400 ms give 110, so the outlier has no weight. The result comes
  // from that child, except that its peak is replaced below by the median peak, which may come
  // from another.
  std::sort (all.begin (), all.end (), [] (const Result &a, const Result &b) { return a.seconds < b.seconds; });
  *out = all[all.size () / 2];
  std::sort (all.begin (), all.end (), [] (const Result &a, const Result &b) { return a.peak_kb < b.peak_kb; });
  out->peak_kb = all[all.size () / 2].peak_kb;
  return true;
}

void
remove_tree (const std::string &path)
{
  // The arguments go to rm without a shell, so the path stays one word whatever characters it
  // holds.
  gchar *argv[] = {const_cast<gchar *> ("rm"), const_cast<gchar *> ("-rf"), const_cast<gchar *> (path.c_str ()), nullptr};
  g_spawn_sync (nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

} // namespace

int
main (int argc, char **argv)
{
  folder = make_files ();
  Result list, view;
  bool ok = median (run_file_list, &list, argc, argv) && median (run_icon_view, &view, argc, argv);
  // Deleted before ok is tested, so a failed run leaves no folder behind either.
  remove_tree (folder);
  if (!ok) {
    fprintf (stderr, "bench_file_list: a child failed\n");
    return 1;
  }
  printf ("%d entries in 800 x 600, median of %d   GtkFileList    GtkIconView   ratio\n", files, rounds);
  printf ("  read, lay out, first paint       %9.1f ms   %9.1f ms   %5.2f  (target <= 1.00)\n",
          list.seconds * 1e3, view.seconds * 1e3, list.seconds / view.seconds);
  printf ("  peak memory                      %9.1f MB   %9.1f MB   %5.2f  (target <= 1.00)\n",
          list.peak_kb / 1024.0, view.peak_kb / 1024.0, double (list.peak_kb) / double (view.peak_kb));
  printf ("  icons shown                      %9d      %9d\n", list.shown, view.shown);

  folder = make_subfolders ();
  Result tree, tview;
  ok = median (run_dir_tree, &tree, argc, argv) && median (run_tree_view, &tview, argc, argv);
  // Cuts the last five characters: "/tmp/x/many/" becomes "/tmp/x/", so the temporary folder goes
  // along with its contents.
  std::string top = folder.substr (0, folder.size () - strlen ("many/"));
  remove_tree (top);
  if (!ok) {
    fprintf (stderr, "bench_file_list: a child failed\n");
    return 1;
  }
  printf ("a folder of %d subfolders         GtkDirTree     GtkTreeView   ratio\n", subfolders);
  printf ("  open it, read, first paint       %9.1f ms   %9.1f ms   %5.2f\n", tree.seconds * 1e3,
          tview.seconds * 1e3, tree.seconds / tview.seconds);
  printf ("  rows                             %9d      %9d\n", tree.shown, tview.shown);
  return 0;
}
