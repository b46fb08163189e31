// Application strings as log messages quote them.
#include "frame/kvlogtext.h"

#include <gtest/gtest.h>

#include <glib.h>

namespace {

TEST (Frame, LogTextIsShortValidAndPrintable)
{
  struct Case {
    const char *text;
    std::size_t max;
    const char *expect;
  } cases[] = {
      {"Helvetica", 64, "Helvetica"},
      {"abcdef", 4, "abcd..."},
      {"ab\xC3\xA9" "cd", 3, "ab..."},            // never through a character
      {"ab\xC3\xA9" "cd", 4, "ab\xC3\xA9..."},
      {"a\xFF" "b", 64, "a\xEF\xBF\xBD" "b"},     // invalid bytes become U+FFFD
      {"line\nforged", 64, "line?forged"},        // no new log line
      {nullptr, 64, "(null)"},
  };
  for (const Case &c : cases) {
    std::string out = kv::log_text (c.text, c.max);
    EXPECT_EQ (out, c.expect) << (c.text ? c.text : "null");
    EXPECT_TRUE (g_utf8_validate (out.c_str (), -1, nullptr));
  }
}

} // namespace
