// Buffered PostScript output with locale-independent numbers: the same bytes as the C
// locale's %f, %g and %d, written without printf.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>

#include <string>

namespace kv {

// Appends a PostScript string: ( ) and \ escaped, bytes outside 32..126 as three octal digits.
void append_ps_string (std::string &out, std::string_view bytes);

// Each writes at `out` (room for 350 bytes is always enough) and returns the end.
char *format_f (char *out, double value); // "%f"
char *format_g (char *out, double value); // "%g"
char *format_d (char *out, long value);   // "%d"

class PsOut {
public:
  explicit PsOut (FILE *file);
  ~PsOut ();
  PsOut (const PsOut &) = delete;
  PsOut &operator= (const PsOut &) = delete;

  PsOut &put (std::string_view text)
  {
    if (text.size () > room ())
      return put_slow (text);
    std::char_traits<char>::copy (buf_.get () + used_, text.data (), text.size ());
    used_ += text.size ();
    return *this;
  }
  PsOut &put (char c)
  {
    if (!room ())
      drain ();
    buf_[used_++] = c;
    return *this;
  }
  // Reals as PostScript can read them: NaN is written as 0 and magnitudes are held
  // within real_limit, since "nan", "inf" or a number beyond single precision would stop
  // the file from rendering.
  PsOut &f (double value) { return number (format_f (scratch (), real (value))); }
  PsOut &g (double value) { return number (format_g (scratch (), real (value))); }
  PsOut &d (long value) { return number (format_d (scratch (), value)); }
  PsOut &sp () { return put (' '); }
  PsOut &nl () { return put ('\n'); }
  PsOut &string (std::string_view bytes);

  // Writes out what is buffered; false once any write has failed.
  bool flush ();
  bool failed () const { return failed_; }

  static constexpr double real_limit = 1e15;
  static double real (double value)
  {
    if (!(value == value))
      return 0.0;
    return value > real_limit ? real_limit : value < -real_limit ? -real_limit : value;
  }

private:
  static constexpr std::size_t capacity = 1 << 16;
  static constexpr std::size_t number_room = 352;

  std::size_t room () const { return capacity - used_; }
  char *scratch ()
  {
    if (room () < number_room)
      drain ();
    return buf_.get () + used_;
  }
  PsOut &number (char *end)
  {
    used_ = end - buf_.get ();
    return *this;
  }
  PsOut &put_slow (std::string_view text);
  void drain ();

  FILE *file_;
  std::unique_ptr<char[]> buf_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

} // namespace kv
