// Font-table access for the library's own readers of it.
#pragma once

#include "korvane/gtkpsfont.h"

namespace kv {

// The family at `index` of the family list, also before the table is initialised.
const char *psfont_family_at (int index);
// The record of a font name; a null name means the default "Helvetica".
GtkPSFont *psfont_resolve (const char *name);

} // namespace kv
