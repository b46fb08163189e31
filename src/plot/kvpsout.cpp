/*
 * Turns numbers and byte strings into PostScript text and gathers it in a buffer in front of a
 * FILE. Numbers are formatted straight into the buffer's free space, other text is copied in, and
 * drain empties the buffer when room runs short. A failed write is remembered, later output is
 * discarded and flush reports it, so a caller can write everything and check once. Destruction
 * writes nothing, so flush must come last.
 */
#include "plot/kvpsout.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace kv {

namespace {

constexpr char digit_pairs[] = "00010203040506070809101112131415161718192021222324252627282930"
                               "31323334353637383940414243444546474849505152535455565758596061"
                               "62636465666768697071727374757677787980818283848586878889909192"
                               "93949596979899";

// Decimal digits of v, most significant first.
char *
write_unsigned (char *out, unsigned long long v)
{
  char tmp[24];
  char *p = tmp + sizeof tmp;
  while (v >= 100) {
    unsigned r = unsigned (v % 100);
    v /= 100;
    p -= 2;
    std::memcpy (p, digit_pairs + 2 * r, 2);
  }
  if (v >= 10) {
    p -= 2;
    std::memcpy (p, digit_pairs + 2 * v, 2);
  } else {
    *--p = char ('0' + v);
  }
  std::size_t n = tmp + sizeof tmp - p;
  std::memcpy (out, p, n);
  return out + n;
}

} // namespace

void
append_ps_string (std::string &out, std::string_view bytes)
{
  out += '(';
  for (unsigned char c : bytes) {
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += char (c);
    } else if (c < 32 || c > 126) {
      // Three octal digits every time, so a digit that follows cannot join the escape: byte 233
      // becomes \351.
      const char esc[4] = {'\\', char ('0' + (c >> 6)), char ('0' + ((c >> 3) & 7)), char ('0' + (c & 7))};
      out.append (esc, 4);
    } else {
      out += char (c);
    }
  }
  out += ')';
}

char *
format_f (char *out, double value)
{
  // Fast path: v·10⁶ in double is within half an ulp of the exact product, so its
  // rounding to an integer is the exact one unless the product is close to a half.
  // Near halves (and exact ties, which printf rounds to even) take the exact path.
  const double a = std::fabs (value);
  if (a < 1e9) {
    const double s = a * 1e6;
    const double fl = std::floor (s);
    const double frac = s - fl;
    // 0.9999999 scales to about 999999.9 and rounds up to 1000000, printed as 1.000000; 0.0000005
    // scales to about one half and takes the exact path.
    if (std::fabs (frac - 0.5) > s * 0x1p-51) {
      unsigned long long n = (unsigned long long) fl + (frac > 0.5 ? 1 : 0);
      if (std::signbit (value))
        *out++ = '-';
      out = write_unsigned (out, n / 1000000);
      *out++ = '.';
      unsigned long long f = n % 1000000;
      char *end = out + 6;
      for (char *p = end; p > out;) {
        p -= 2;
        std::memcpy (p, digit_pairs + 2 * (f % 100), 2);
        f /= 100;
      }
      return end;
    }
  }
  // Also reached by NaN, infinities and magnitudes from 1e9 up.
  return std::to_chars (out, out + 350, value, std::chars_format::fixed, 6).ptr;
}

char *
format_g (char *out, double value)
{
  return std::to_chars (out, out + 350, value, std::chars_format::general, 6).ptr;
}

char *
format_d (char *out, long value)
{
  return std::to_chars (out, out + 24, value).ptr;
}

PsOut::PsOut (FILE *file) : file_ (file), buf_ (new char[capacity]) {}

PsOut::~PsOut () = default;

PsOut &
PsOut::put_slow (std::string_view text)
{
  // Fills the buffer, drains it and goes on, so text longer than the whole buffer still passes.
  while (!text.empty ()) {
    if (!room ())
      drain ();
    std::size_t n = std::min (room (), text.size ());
    std::memcpy (buf_.get () + used_, text.data (), n);
    used_ += n;
    text.remove_prefix (n);
  }
  return *this;
}

PsOut &
PsOut::string (std::string_view bytes)
{
  std::string quoted;
  append_ps_string (quoted, bytes);
  return put (quoted);
}

void
PsOut::drain ()
{
  if (used_ && !failed_ && std::fwrite (buf_.get (), 1, used_, file_) != used_)
    failed_ = true;
  // Emptied even after a failure, so that later output finds room again.
  used_ = 0;
}

bool
PsOut::flush ()
{
  drain ();
  if (!failed_ && std::fflush (file_) != 0)
    failed_ = true;
  return !failed_;
}

} // namespace kv
