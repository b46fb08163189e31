/* A small application that uses Korvane the way a user's program does. */
#include <korvane/korvane.h>

#include <stdio.h>
#include <string.h>

int
main (int argc, char **argv)
{
  const gchar *mismatch;

  if (!gtk_init_check (&argc, &argv)) {
    fprintf (stderr, "no display\n");
    return 2;
  }
  mismatch = korvane_check_version (0, 99, 14);
  if (mismatch != NULL) {
    fprintf (stderr, "unexpected: %s\n", mismatch);
    return 1;
  }
  mismatch = korvane_check_version (0, 99, 15);
  if (mismatch == NULL || strcmp (mismatch, "Korvane version too old (micro mismatch)") != 0)
    return 1;
  printf ("korvane %u.%u.%u: %s\n", korvane_major_version, korvane_minor_version,
          korvane_micro_version, korvane_module_description);
  return 0;
}
