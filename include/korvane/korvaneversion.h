/* Korvane: library version record and check. */
#ifndef KORVANE_VERSION_H
#define KORVANE_VERSION_H

#include <glib.h>

G_BEGIN_DECLS

extern const guint korvane_major_version;
extern const guint korvane_minor_version;
extern const guint korvane_micro_version;
extern const guint korvane_binary_age;
extern const guint korvane_interface_age;

/* The module's description, as the loader reports it. */
extern const gchar korvane_module_description[];

/* NULL when the library satisfies the request, else a constant message
 * that the caller must neither free nor change. */
const gchar *korvane_check_version (guint required_major,
                                    guint required_minor,
                                    guint required_micro);

G_END_DECLS

#endif
