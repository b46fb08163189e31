// Default text of a tick label. Plain C++, no display.
#pragma once

#include <cstddef>

namespace kv::plot {

// Size of a tick label buffer, terminator included; "tick_label" handlers get one.
constexpr std::size_t label_size = 100;

enum class LabelStyle { fixed = 0, exponential = 1, power = 2 };

// Writes the label of `value` into `buffer` (at most `size` bytes, always terminated).
// Numbers are written the C locale's way whatever the process locale is.
void format_tick_label (char *buffer, std::size_t size, double value, LabelStyle style,
                        int precision);

// Puts `prefix` in front of and `suffix` behind the text in `buffer`, within `size`
// bytes; either may be null. They are copied as text, never used as formats.
void decorate_tick_label (char *buffer, std::size_t size, const char *prefix,
                          const char *suffix);

} // namespace kv::plot
