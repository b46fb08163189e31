// Application strings quoted in log messages.
#pragma once

#include <cstddef>
#include <string>

namespace kv {

// `text` as a log message may quote it: at most `max_bytes` of it (then "..."), valid
// UTF-8, control characters shown as '?'. A huge or broken string can neither flood the
// log nor stall GLib's writer, which escapes invalid UTF-8 slowly.
std::string log_text (const char *text, std::size_t max_bytes = 64);

} // namespace kv
