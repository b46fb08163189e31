/*
 * Passes class registrations to the GTK 2 type system and boxed ones to GObject; the trailing
 * nulls leave the reserved slots and base class initialiser unset.
 */
#include "frame/kvtype.h"

namespace kv {

GtkType
type_register_info (GtkType parent, const char *name, guint object_size, guint class_size,
                    GtkClassInitFunc class_init, GtkObjectInitFunc object_init)
{
  GtkTypeInfo info = {
    const_cast<gchar *> (name), object_size, class_size, class_init, object_init,
    nullptr, nullptr, nullptr,
  };
  return gtk_type_unique (parent, &info);
}

GType
boxed_type_register (const char *name, GBoxedCopyFunc copy, GBoxedFreeFunc free)
{
  return g_boxed_type_register_static (name, copy, free);
}

} // namespace kv
