#include "frame/kvcheck.h"

namespace kv {

void
check_failed (const char *file, int line, const char *function, const char *expression)
{
  // NULL domain: the application's default log domain, as the toolkit's own checks use.
  g_log (nullptr, G_LOG_LEVEL_CRITICAL, "file %s: line %d (%s): assertion `%s' failed.", file,
         line, function, expression);
}

} // namespace kv
