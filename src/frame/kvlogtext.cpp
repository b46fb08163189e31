/*
 * Turns an application string into a short printable quote for a log message: cut, then repaired
 * as UTF-8, then masked.
 */
#include "frame/kvlogtext.h"

#include <glib.h>

namespace kv {

std::string
log_text (const char *text, std::size_t max_bytes)
{
  if (!text)
    return "(null)";
  std::size_t n = 0;
  while (n < max_bytes && text[n])
    ++n;
  // Readable: the loop passed no terminator on its way to n.
  const bool cut = text[n] != '\0';
  // Cut before a character, not through one.
  for (int back = 0; cut && back < 3 && n > 0 && ((unsigned char) text[n] & 0xC0) == 0x80; ++back)
    --n;
  gchar *valid = g_utf8_make_valid (text, (gssize) n);
  std::string out = valid;
  g_free (valid);
  for (char &c : out)
    if ((unsigned char) c < 32 || c == 127)
      c = '?';
  if (cut)
    out += "...";
  return out;
}

} // namespace kv
