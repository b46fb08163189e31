/*
 * Holds the library's version numbers and compares a requested version with them, major first,
 * then minor, then micro. The first part that differs picks the message, and an exact match of all
 * three gives null.
 */
#include "korvane/korvaneversion.h"

extern "C" {

const guint korvane_major_version = 0;
const guint korvane_minor_version = 99;
const guint korvane_micro_version = 14;
const guint korvane_binary_age = 0;
const guint korvane_interface_age = 0;

// Deliberately older than the version record: the two are kept apart.
const gchar korvane_module_description[] = "korvane.dll 0.99.12 for XFree86/OS2";

const gchar *
korvane_check_version (guint required_major, guint required_minor, guint required_micro)
{
  if (required_major > korvane_major_version)
    return "Korvane version too old (major mismatch)";
  if (required_major < korvane_major_version)
    return "Korvane version too new (major mismatch)";
  if (required_minor > korvane_minor_version)
    return "Korvane version too old (minor mismatch)";
  if (required_minor < korvane_minor_version)
    return "Korvane version too new (minor mismatch)";
  // The micro number must match too: a request for 0.99.12 passes the major and minor tests and
  // stops here, because 12 is below 14.
  if (required_micro < korvane_micro_version)
    return "Korvane version too new (micro mismatch)";
  if (required_micro > korvane_micro_version)
    return "Korvane version too old (micro mismatch)";
  return nullptr;
}

}
