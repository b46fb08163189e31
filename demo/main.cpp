// korvane-demo: a gallery with one notebook page per widget family.
//   korvane-demo                   interactive
//   korvane-demo --screenshot DIR  writes DIR/<page>.png and each page's PostScript, then exits
#include "demopage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The list lives inside the function so that it is constructed on first use. Registrars in other
// source files run during static initialisation, in an order C++ does not fix between files, and a
// plain global vector might not exist yet when the first of them pushes its page.
std::vector<DemoPage> &
registry ()
{
  static std::vector<DemoPage> pages;
  return pages;
}

// Lets the newly selected tab reach the screen before it is captured. One pass may queue further
// redraws, so it runs three, each painting pending updates, draining events, flushing to the
// display and sleeping 20 ms.
void
settle ()
{
  for (int i = 0; i < 3; ++i) {
    gdk_window_process_all_updates ();
    while (gtk_events_pending ())
      gtk_main_iteration_do (FALSE);
    gdk_flush ();
    g_usleep (20000);
  }
}

bool
save_window (GtkWidget *window, const std::string &path)
{
  gint w = 0, h = 0;
  gdk_drawable_get_size (window->window, &w, &h);
  // The null destination makes GDK allocate a new pixbuf, which this function owns and must unref
  // on the way out.
  GdkPixbuf *pixbuf = gdk_pixbuf_get_from_drawable (nullptr, window->window, nullptr, 0, 0, 0, 0,
                                                    w, h);
  if (!pixbuf)
    return false;
  GError *error = nullptr;
  gboolean ok = gdk_pixbuf_save (pixbuf, path.c_str (), "png", &error, nullptr);
  if (error) {
    fprintf (stderr, "korvane-demo: %s: %s\n", path.c_str (), error->message);
    g_error_free (error);
  }
  g_object_unref (pixbuf);
  return ok;
}

} // namespace

DemoRegistrar::DemoRegistrar (const DemoPage &page) { registry ().push_back (page); }

const std::vector<DemoPage> &
demo_pages ()
{
  // Sorts in place on each call. The sort is stable, so pages with equal order keep their
  // registration order and later calls return the same sequence; main relies on that when it
  // indexes by position.
  std::stable_sort (registry ().begin (), registry ().end (),
                    [] (const DemoPage &a, const DemoPage &b) { return a.order < b.order; });
  return registry ();
}

int
main (int argc, char **argv)
{
  gtk_init (&argc, &argv);
  const char *shot_dir = nullptr;
  for (int i = 1; i < argc; ++i)
    if (!strcmp (argv[i], "--screenshot") && i + 1 < argc)
      shot_dir = argv[++i];

  GtkWidget *window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title (GTK_WINDOW (window), "Korvane gallery");
  gtk_window_set_default_size (GTK_WINDOW (window), 1000, 720);
  // Connected only for interactive use: in screenshot mode no main loop is running when the window
  // is destroyed, so there would be nothing for gtk_main_quit to end.
  if (!shot_dir)
    g_signal_connect (window, "destroy", G_CALLBACK (gtk_main_quit), nullptr);
  GtkWidget *notebook = gtk_notebook_new ();
  gtk_notebook_set_scrollable (GTK_NOTEBOOK (notebook), TRUE);
  gtk_container_add (GTK_CONTAINER (window), notebook);

  std::vector<GtkWidget *> built;
  for (const DemoPage &page : demo_pages ()) {
    GtkWidget *child = page.build ();
    built.push_back (child);
    gtk_notebook_append_page (GTK_NOTEBOOK (notebook), child, gtk_label_new (page.title));
  }
  gtk_widget_show_all (window);

  if (!shot_dir) {
    gtk_main ();
    return 0;
  }

  g_mkdir_with_parents (shot_dir, 0755);
  int failures = 0;
  const std::vector<DemoPage> &pages = demo_pages ();
  for (size_t i = 0; i < pages.size (); ++i) {
    gtk_notebook_set_current_page (GTK_NOTEBOOK (notebook), (gint) i);
    settle ();
    std::string png = std::string (shot_dir) + "/" + pages[i].name + ".png";
    if (save_window (window, png))
      printf ("%s\n", png.c_str ());
    else
      ++failures;
    // Null marks a page without PostScript. built[i] is the widget of pages[i] because both follow
    // the order of demo_pages.
    if (pages[i].export_files)
      for (const std::string &file : pages[i].export_files (built[i], shot_dir))
        printf ("%s\n", file.c_str ());
  }
  gtk_widget_destroy (window);
  return failures ? 1 : 0;
}
