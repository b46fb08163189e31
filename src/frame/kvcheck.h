// Argument checks for public entry points and class handlers.
//
// On failure: one critical in the default log domain, in the toolkit's own
// words, then an immediate return (with the stated default for the _val form).
#pragma once

#include <glib.h>

namespace kv {

// "src/sheet/gtksheet.cpp" -> "gtksheet.cpp": the message names the module, not the build path.
constexpr const char *
source_name (const char *path)
{
  const char *base = path;
  for (const char *p = path; *p; ++p)
    if (*p == '/')
      base = p + 1;
  return base;
}

[[gnu::cold]] void check_failed (const char *file, int line, const char *function,
                                 const char *expression);

} // namespace kv

#define kv_return_if_fail(expr)                                                          \
  do {                                                                                   \
    if (G_LIKELY (expr)) {                                                               \
    } else {                                                                             \
      ::kv::check_failed (::kv::source_name (__FILE__), __LINE__, __func__, #expr);      \
      return;                                                                            \
    }                                                                                    \
  } while (0)

#define kv_return_val_if_fail(expr, val)                                                 \
  do {                                                                                   \
    if (G_LIKELY (expr)) {                                                               \
    } else {                                                                             \
      ::kv::check_failed (::kv::source_name (__FILE__), __LINE__, __func__, #expr);      \
      return (val);                                                                      \
    }                                                                                    \
  } while (0)
