/*
 * Writes a number as tick label text in fixed, exponential or power-of-ten form, and wraps
 * finished text in a prefix and suffix. Every style passes its number through format_number, which
 * builds a printf format for g_ascii_formatd. decorate_tick_label reads the buffer it rewrites, so
 * the label must be there first.
 */
#include "plot/plotlabel.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include <glib.h>

namespace kv::plot {

namespace {

// The field width of a label: the whole decades of |v| above 1.
int
field_width (double v)
{
  // 1234.5 gives 3. The width is a minimum, so longer numbers are not cut.
  double a = std::fabs (v);
  if (!(a > 1.0) || !std::isfinite (a))
    return 0;
  return static_cast<int> (std::log10 (a));
}

// printf's "%*.*<conv>" with the C locale's decimal point.
void
format_number (char *buffer, std::size_t size, int width, int precision, char conv,
               double value)
{
  // Out-of-range precisions only pad with zeros the buffer cannot hold anyway.
  if (precision < 0)
    precision = 0;
  if (precision > 60)
    precision = 60;
  if (width < 0)
    width = 0;
  char format[32];
  std::snprintf (format, sizeof format, "%%%d.%d%c", width, precision, conv);
  g_ascii_formatd (buffer, static_cast<gint> (size), format, value);
}

} // namespace

void
format_tick_label (char *buffer, std::size_t size, double value, LabelStyle style,
                   int precision)
{
  if (!buffer || size == 0)
    return;
  buffer[0] = '\0';
  switch (style) {
  case LabelStyle::exponential:
    format_number (buffer, size, 1, precision, 'E', value);
    break;
  case LabelStyle::power: {
    int e = 0;
    float f = 0.0f;
    if (value != 0.0 && std::isfinite (value)) {
      // The cast truncates toward zero, so 0.05 first gives e = -1 and f = 0.5; the next step
      // makes that 5 and -2.
      e = static_cast<int> (std::log10 (std::fabs (value)));
      f = static_cast<float> (value / std::pow (10.0, e));
      if (std::fabs (f) > 0.0f && std::fabs (f) < 1.0f) {
        f *= 10.0f;
        e -= 1;
      }
      // Narrowing to float can round up to 10: 9.99999999 becomes 1 with e = 1.
      if (std::fabs (f) >= 10.0f) {
        f /= 10.0f;
        e += 1;
      }
      // Magnitudes this small are labelled as zero, with exponent 0.
      if (e < -12) {
        f = 0.0f;
        e = 0;
      }
    } else if (!std::isfinite (value)) {
      f = static_cast<float> (value);
    }
    char mantissa[label_size];
    format_number (mantissa, sizeof mantissa, field_width (value), precision, 'f', f);
    std::snprintf (buffer, size, "%s\\4x\\N10\\S%d", mantissa, e);
    break;
  }
  default:
    format_number (buffer, size, field_width (value), precision, 'f', value);
    break;
  }
}

void
decorate_tick_label (char *buffer, std::size_t size, const char *prefix, const char *suffix)
{
  if (!buffer || size == 0)
    return;
  // Ends the text even if whoever filled the buffer did not, so the read below stays inside it.
  buffer[size - 1] = '\0';
  // A separate array, because snprintf must not read from the buffer it writes.
  char text[label_size * 3];
  std::snprintf (text, sizeof text, "%s%s%s", prefix ? prefix : "", buffer, suffix ? suffix : "");
  std::snprintf (buffer, size, "%s", text);
}

} // namespace kv::plot
