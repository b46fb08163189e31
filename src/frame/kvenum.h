// Enumerations handed in by applications.
//
// An application may pass, or store in a public record, any int where an enumeration is
// declared. Loading such a value as the enumeration type is undefined behaviour in C++,
// so code reads it as the int it holds (a copy of its bytes, never an enum-typed load)
// before it compares, switches or indexes with it.
#pragma once

#include <cstring>
#include <type_traits>

#include "frame/kvcheck.h"

namespace kv {

template <typename E>
inline int
enum_int (const E &value)
{
  static_assert (std::is_enum_v<E> && sizeof (E) == sizeof (int));
  int v;
  std::memcpy (&v, &value, sizeof v);
  return v;
}

// True when `value` lies in first..last.
template <typename E>
inline bool
enum_in (const E &value, int first, int last)
{
  const int v = enum_int (value);
  return v >= first && v <= last;
}

// Copies an enumeration value, whatever int it holds.
template <typename E>
inline void
enum_copy (E *to, const E &from)
{
  static_assert (std::is_enum_v<E>);
  std::memcpy (to, &from, sizeof (E));
}

} // namespace kv

// Refuses an enumeration argument outside first..last with the one critical of a failed check.
#define kv_return_if_fail_enum(value, first, last)                                       \
  do {                                                                                   \
    if (G_LIKELY (::kv::enum_in (value, first, last))) {                                 \
    } else {                                                                             \
      ::kv::check_failed (::kv::source_name (__FILE__), __LINE__, __func__,              \
                          #first " <= " #value " && " #value " <= " #last);              \
      return;                                                                            \
    }                                                                                    \
  } while (0)

#define kv_return_val_if_fail_enum(value, first, last, val)                              \
  do {                                                                                   \
    if (G_LIKELY (::kv::enum_in (value, first, last))) {                                 \
    } else {                                                                             \
      ::kv::check_failed (::kv::source_name (__FILE__), __LINE__, __func__,              \
                          #first " <= " #value " && " #value " <= " #last);              \
      return (val);                                                                      \
    }                                                                                    \
  } while (0)
