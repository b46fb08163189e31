// Files: a folder tree and a file list over a small sample tree that the page makes in a
// temporary folder (and removes again), and the icon file selection dialog on the same
// tree. The screenshot run also writes a picture of the dialog.
#include "demopage.h"

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// State shared by the signal handlers. The page's box owns it and releases it through free_page().
struct Page {
  // Empty when the temporary folder could not be made; free_page() and export_files() check for
  // that.
  std::string root; // the sample tree, ending in "/"
  GtkWidget *list = nullptr;
  GtkWidget *status = nullptr;
  // Null until dialog() is first called.
  GtkWidget *dialog = nullptr;
};

// Builds the sample tree and returns its path with a trailing slash, so names can be appended
// directly. Returns an empty string if the folder can't be created.
std::string
make_sample ()
{
  gchar *dir = g_dir_make_tmp ("korvane-demo-XXXXXX", nullptr);
  if (!dir)
    return {};
  std::string root = std::string (dir) + "/";
  g_free (dir);
  // Parents come before their children, since mkdir makes one level only: "data" must exist before
  // "data/run1". The files written next need these folders too.
  for (const char *d : {"data", "data/run1", "data/run2", "src", "docs", "empty", ".config"})
    mkdir ((root + d).c_str (), 0755);
  for (const char *f : {"README", "notes.txt", "plot.ps", "paper.pdf", "figure.png", "results.tar.gz",
                        "src/main.c", "src/model.cpp", "src/model.h", "src/solver.f90", "docs/index.html",
                        "docs/TODO", "data/run1/samples.txt", "data/run2/samples.txt", "data/raw.bin"})
    std::ofstream (root + f) << "sample\n";
  std::ofstream (root + "run.sh") << "#!/bin/sh\n";
  chmod ((root + "run.sh").c_str (), 0755);
  // The targets are relative to the folder holding the link, so "main.c" leads to src/main.c
  // inside the tree. A failure only prints a message, and the page goes on without the links.
  if (symlink ("src/main.c", (root + "main.c").c_str ()) != 0 || symlink ("data", (root + "latest").c_str ()) != 0)
    g_printerr ("page_files: no symbolic links here\n");
  return root;
}

// Removes the sample tree; names are paths only, no shell sees them.
void
remove_tree (const std::string &path)
{
  struct stat st;
  // lstat looks at a link itself. With stat, "latest" would count as a folder and the contents of
  // "data" would be removed through it; this way only the link goes. A path that doesn't exist is
  // ignored.
  if (lstat (path.c_str (), &st) != 0)
    return;
  if (S_ISDIR (st.st_mode)) {
    if (GDir *dir = g_dir_open (path.c_str (), 0, nullptr)) {
      // g_dir_read_name leaves out "." and "..", so the recursion can't climb back up, but it does
      // return hidden names such as ".config".
      while (const gchar *name = g_dir_read_name (dir))
        remove_tree (path + "/" + name);
      g_dir_close (dir);
    }
    // rmdir takes only an empty folder, which is why the children are removed first.
    rmdir (path.c_str ());
  } else {
    unlink (path.c_str ());
  }
}

// Runs when the box drops its "page" data. The dialog is a window of its own and does not go with
// the box, and its buttons hold this pointer, so it is destroyed before the struct is deleted.
void
free_page (gpointer data)
{
  auto *page = static_cast<Page *> (data);
  if (page->dialog)
    gtk_widget_destroy (page->dialog);
  // Drops the trailing slash, because remove_tree() puts its own between folder and name.
  if (!page->root.empty ())
    remove_tree (page->root.substr (0, page->root.size () - 1));
  delete page;
}

// Shows the folder chosen in the tree in the file list. The status line changes only if the list
// could open that folder.
void
on_tree_row (GtkCTree *ctree, GtkCTreeNode *node, gint, gpointer data)
{
  auto *page = static_cast<Page *> (data);
  auto *row = static_cast<GtkDirTreeNode *> (gtk_ctree_node_get_row_data (ctree, node));
  // The root is a name, not a folder.
  if (!row || !row->path || !GTK_CTREE_ROW (node)->parent)
    return;
  if (gtk_file_list_open_dir (GTK_FILE_LIST (page->list), row->path))
    gtk_label_set_text (GTK_LABEL (page->status), row->path);
}

// Reports the choice without opening the file. Folder and name are joined as they are, with no
// slash added, and a null part counts as empty.
void
on_ok (GtkButton *, gpointer data)
{
  auto *page = static_cast<Page *> (data);
  auto *fs = GTK_ICON_FILESEL (page->dialog);
  const gchar *folder = gtk_file_list_get_path (GTK_FILE_LIST (fs->file_list));
  const gchar *name = gtk_entry_get_text (GTK_ENTRY (fs->file_entry));
  std::string chosen = std::string (folder ? folder : "") + (name ? name : "");
  gtk_label_set_text (GTK_LABEL (page->status), ("chosen: " + chosen).c_str ());
  gtk_widget_hide (page->dialog);
}

void
on_cancel (GtkButton *, gpointer data)
{
  gtk_widget_hide (static_cast<Page *> (data)->dialog);
}

// Returning TRUE stops GTK from destroying the window on close. page->dialog stays valid and the
// same dialog can be shown again.
gboolean
on_delete (GtkWidget *widget, GdkEvent *, gpointer)
{
  gtk_widget_hide (widget);
  return TRUE;
}

// Creates the dialog on first use and returns the same one later. Connecting the signals inside
// the test keeps each handler from being attached twice.
GtkWidget *
dialog (Page *page)
{
  if (!page->dialog) {
    page->dialog = gtk_icon_file_selection_new ("Open a sample file");
    auto *fs = GTK_ICON_FILESEL (page->dialog);
    g_signal_connect (fs->ok_button, "clicked", G_CALLBACK (on_ok), page);
    g_signal_connect (fs->cancel_button, "clicked", G_CALLBACK (on_cancel), page);
    g_signal_connect (page->dialog, "delete_event", G_CALLBACK (on_delete), nullptr);
  }
  return page->dialog;
}

// Goes back to the sample root each time, wherever the dialog was left. export_files() also calls
// this, with a null button, so the button must stay unused.
void
on_open (GtkButton *, gpointer data)
{
  auto *page = static_cast<Page *> (data);
  GtkWidget *d = dialog (page);
  gtk_widget_show (d);
  gtk_icon_file_selection_open_dir (GTK_ICON_FILESEL (d), page->root.c_str ());
}

// The tree centres the folder it opened on; the gallery shows its names from their start.
void
scroll_left (GtkWidget *tree, gpointer)
{
  GtkAdjustment *h = gtk_clist_get_hadjustment (GTK_CLIST (tree));
  if (h)
    gtk_adjustment_set_value (h, h->lower);
}

// The tree scrolls by itself and is added directly; a child that doesn't needs the viewport, which
// the icon list is given.
GtkWidget *
scrolled (GtkWidget *child, bool viewport, int width, int height)
{
  GtkWidget *s = gtk_scrolled_window_new (nullptr, nullptr);
  gtk_scrolled_window_set_policy (GTK_SCROLLED_WINDOW (s), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  if (viewport)
    gtk_scrolled_window_add_with_viewport (GTK_SCROLLED_WINDOW (s), child);
  else
    gtk_container_add (GTK_CONTAINER (s), child);
  gtk_widget_set_size_request (s, width, height);
  return s;
}

GtkWidget *
build ()
{
  auto *page = new Page;
  page->root = make_sample ();
  page->status = gtk_label_new (page->root.c_str ());
  GtkWidget *box = gtk_vbox_new (FALSE, 8);
  gtk_container_set_border_width (GTK_CONTAINER (box), 16);
  // From here the box owns the page. The handlers connected below hold the bare pointer and rely
  // on the box keeping it alive.
  g_object_set_data_full (G_OBJECT (box), "page", page, free_page);
  GtkWidget *title = gtk_label_new ("GtkDirTree and GtkFileList on a sample folder: folders are read as "
                                    "they open, files get pictures by kind, links an arrow");
  gtk_misc_set_alignment (GTK_MISC (title), 0, 0.5);
  gtk_box_pack_start (GTK_BOX (box), title, FALSE, FALSE, 0);

  GtkWidget *row = gtk_hbox_new (FALSE, 8);
  gtk_box_pack_start (GTK_BOX (box), row, TRUE, TRUE, 0);
  GtkWidget *tree = gtk_dir_tree_new ();
  gtk_box_pack_start (GTK_BOX (row), scrolled (tree, false, 300, 400), FALSE, TRUE, 0);
  page->list = gtk_file_list_new (32, GTK_ICON_LIST_LABEL_BELOW, page->root.c_str ());
  gtk_icon_list_set_text_space (GTK_ICON_LIST (page->list), 90);
  gtk_box_pack_start (GTK_BOX (row), scrolled (page->list, true, 600, 400), TRUE, TRUE, 0);
  // Connected once page->list and page->status exist, since on_tree_row() uses both.
  g_signal_connect (tree, "tree_select_row", G_CALLBACK (on_tree_row), page);
  gtk_dir_tree_open_dir (GTK_DIR_TREE (tree), page->root.c_str ());
  // Connected to run after the default map handler, so the scroll position is reset once the
  // tree's own mapping is done.
  g_signal_connect_after (tree, "map", G_CALLBACK (scroll_left), nullptr);

  GtkWidget *buttons = gtk_hbox_new (FALSE, 8);
  gtk_box_pack_start (GTK_BOX (box), buttons, FALSE, FALSE, 0);
  GtkWidget *open = gtk_button_new_with_label ("Open the file selection...");
  g_signal_connect (open, "clicked", G_CALLBACK (on_open), page);
  gtk_box_pack_start (GTK_BOX (buttons), open, FALSE, FALSE, 0);
  gtk_misc_set_alignment (GTK_MISC (page->status), 0, 0.5);
  gtk_box_pack_start (GTK_BOX (buttons), page->status, TRUE, TRUE, 0);
  return box;
}

// The dialog as it opens on the sample tree, as a picture of its own.
std::vector<std::string>
export_files (GtkWidget *box, const std::string &dir)
{
  auto *page = static_cast<Page *> (g_object_get_data (G_OBJECT (box), "page"));
  if (!page || page->root.empty ())
    return {};
  GtkWidget *d = dialog (page);
  on_open (nullptr, page);
  gtk_entry_set_text (GTK_ENTRY (GTK_ICON_FILESEL (d)->file_entry), "notes.txt");
  // The dialog's window is read below, so wait until it is on screen.
  while (!gtk_widget_get_mapped (d))
    gtk_main_iteration ();
  // Fifty rounds with a 2 ms sleep give at least 100 ms for events and redraws to settle before
  // the picture is taken.
  for (int i = 0; i < 50; ++i) {
    while (gtk_events_pending ())
      gtk_main_iteration_do (FALSE);
    gdk_window_process_all_updates ();
    gdk_display_sync (gdk_display_get_default ());
    g_usleep (2000);
  }
  gint w = 0, h = 0;
  gdk_drawable_get_size (d->window, &w, &h);
  GdkPixbuf *shot = gdk_pixbuf_get_from_drawable (nullptr, d->window, nullptr, 0, 0, 0, 0, w, h);
  std::vector<std::string> out;
  std::string png = dir + "/files-dialog.png";
  // The path is listed only if the window was read and the PNG saved, so the result names no file
  // that failed.
  if (shot && gdk_pixbuf_save (shot, png.c_str (), "png", nullptr, NULL))
    out.push_back (png);
  if (shot)
    g_object_unref (shot);
  gtk_widget_hide (d);
  return out;
}

const DemoRegistrar registrar ({"files", "Files", 85, build, export_files});

} // namespace
