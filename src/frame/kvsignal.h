// Signal helpers shared by every class.
#pragma once

#include <gtk/gtk.h>

#include "korvanemarshal.h"

namespace kv {

// Emits a signal whose handlers may veto an action by returning FALSE.
// The arguments follow the signal's parameter list, without a return location.
// With no unblocked handler connected nothing is emitted and the action proceeds
// (TRUE); otherwise the last handler's answer wins.
gboolean signal_emit_veto (gpointer instance, guint signal_id, ...);

} // namespace kv
