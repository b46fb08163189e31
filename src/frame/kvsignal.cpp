/*
 * Emits a signal from a variable argument list and returns its handlers' boolean answer, after
 * collecting the arguments into GValues by the parameter types the signal was registered with.
 */
#include "frame/kvsignal.h"

#include <gobject/gvaluecollector.h>

#include <vector>

namespace kv {

gboolean
signal_emit_veto (gpointer instance, guint signal_id, ...)
{
  if (!g_signal_has_handler_pending (instance, signal_id, 0, FALSE))
    return TRUE;

  GSignalQuery query;
  g_signal_query (signal_id, &query);

  // Slot 0 holds the instance and parameter i sits in slot i + 1, the layout g_signal_emitv reads.
  std::vector<GValue> params (query.n_params + 1, GValue G_VALUE_INIT);
  g_value_init_from_instance (&params[0], instance);

  va_list args;
  va_start (args, signal_id);
  for (guint i = 0; i < query.n_params; ++i) {
    GType type = query.param_types[i] & ~G_SIGNAL_TYPE_STATIC_SCOPE;
    gboolean static_scope = (query.param_types[i] & G_SIGNAL_TYPE_STATIC_SCOPE) != 0;
    gchar *error = nullptr;
    G_VALUE_COLLECT_INIT (&params[i + 1], type, args, static_scope ? G_VALUE_NOCOPY_CONTENTS : 0,
                          &error);
    if (error) {
      g_warning ("%s: %s", G_STRLOC, error);
      g_free (error);
      va_end (args);
      // A failed collection lets the action proceed. Slots after i were not initialised yet, so
      // the clean-up stops at i.
      for (guint j = 0; j <= i; ++j)
        if (G_IS_VALUE (&params[j]))
          g_value_unset (&params[j]);
      return TRUE;
    }
  }
  va_end (args);

  GValue result = G_VALUE_INIT;
  g_value_init (&result, G_TYPE_BOOLEAN);
  g_value_set_boolean (&result, TRUE);
  g_signal_emitv (params.data (), signal_id, 0, &result);
  gboolean proceed = g_value_get_boolean (&result);

  for (GValue &v : params)
    g_value_unset (&v);
  return proceed;
}

} // namespace kv
