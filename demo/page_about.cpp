// First page: which Korvane this is, and whether it accepts itself.
#include "demopage.h"

namespace {

GtkWidget *
build ()
{
  GtkWidget *box = gtk_vbox_new (FALSE, 8);
  gtk_container_set_border_width (GTK_CONTAINER (box), 24);

  gchar *version = g_strdup_printf ("Korvane %u.%u.%u (binary age %u, interface age %u)",
                                    korvane_major_version, korvane_minor_version,
                                    korvane_micro_version, korvane_binary_age,
                                    korvane_interface_age);
  GtkWidget *title = gtk_label_new (version);
  // The label keeps its own copy of the text, so the formatted string can be freed at once.
  g_free (version);
  gtk_misc_set_alignment (GTK_MISC (title), 0, 0.5);
  gtk_box_pack_start (GTK_BOX (box), title, FALSE, FALSE, 0);

  GtkWidget *module = gtk_label_new (korvane_module_description);
  gtk_misc_set_alignment (GTK_MISC (module), 0, 0.5);
  gtk_box_pack_start (GTK_BOX (box), module, FALSE, FALSE, 0);

  const guint requests[][3] = {{0, 99, 14}, {0, 99, 13}, {0, 99, 15}, {0, 100, 0}, {1, 0, 0}};
  for (const auto &r : requests) {
    // A null answer means the version was accepted; otherwise it is the text to show. The answers
    // come from the library at run time, so the page reports what it really says.
    const gchar *answer = korvane_check_version (r[0], r[1], r[2]);
    gchar *line = g_strdup_printf ("korvane_check_version (%u, %u, %u): %s", r[0], r[1], r[2],
                                   answer ? answer : "accepted");
    GtkWidget *label = gtk_label_new (line);
    g_free (line);
    gtk_misc_set_alignment (GTK_MISC (label), 0, 0.5);
    gtk_box_pack_start (GTK_BOX (box), label, FALSE, FALSE, 0);
  }
  return box;
}

// The constructor runs before main calls gtk_init, so only the function pointer is stored here and
// widgets wait until build is called. Order 0 puts the page ahead of the others.
const DemoRegistrar registrar ({"about", "About", 0, build, nullptr});

} // namespace
