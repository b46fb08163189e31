// The label markup: measurement from the loaded screen fonts, glyph placement, anchors.
#include <korvane/korvane.h>

#include "plot/kvfontcache.h"
#include "plot/kvmarkup.h"

#include "kvtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Metrics of the loaded screen font, as the expectations are built from them.
struct Font {
  GdkFont *f;
  // Holds the font that the destructor unreferences. An implicit copy would share the pointer and
  // unreference it twice, so keep these as uncopied locals.
  Font (const char *name, int size) : f (gtk_psfont_get_gdkfont (name, size)) {}
  ~Font () { gdk_font_unref (f); }
  // Adds up the widths of single characters, because the reader places glyph after glyph; the
  // string is not measured in one call.
  int w (const std::string &s) const
  {
    int total = 0;
    for (char c : s)
      total += gdk_text_width (f, &c, 1);
    return total;
  }
  int a () const { return f->ascent; }
  int d () const { return f->descent; }
};

struct Size {
  int w, h, a, d;
  bool operator== (const Size &) const = default;
};

// GoogleTest picks this up when a comparison of sizes fails, and prints the four numbers instead
// of raw bytes.
std::ostream &
operator<< (std::ostream &o, const Size &s)
{
  return o << "{w " << s.w << ", h " << s.h << ", a " << s.a << ", d " << s.d << "}";
}

Size
measure (const char *text, const char *font = "Helvetica", int height = 20, int angle = 0)
{
  // Starting from -1 exposes an output the call never wrote, which a start of 0 could hide.
  Size s{-1, -1, -1, -1};
  gtk_plot_text_get_size (text, angle, font, height, &s.w, &s.h, &s.a, &s.d);
  return s;
}

// Expected size of unrotated text. Height is the sum of ascent and descent, so a case states only
// its extremes above and below the baseline.
Size
flat (int w, int a, int d)
{
  return {w, a + d, a, d};
}

TEST (Markup, MeasuresFromTheLoadedFontsMetrics)
{
  // The extra sizes are the ones the escapes lead to from 20: 12 for a script, 7 for a script
  // within a script, 23 after \+ and 17 after \-.
  const Font h20 ("Helvetica", 20), h12 ("Helvetica", 12), h23 ("Helvetica", 23),
      h17 ("Helvetica", 17), t20 ("Times-Roman", 20), s20 ("Symbol", 20),
      hb20 ("Helvetica-Bold", 20), ho20 ("Helvetica-Oblique", 20),
      hbo20 ("Helvetica-BoldOblique", 20), h7 ("Helvetica", 7);
  // The starting font's ascent and descent are a floor for the result: the smaller text of "\-a"
  // and even the empty string still measure A and D.
  const int A = h20.a (), D = h20.d ();
  // Script rows follow the shift of the baseline. A superscript rises by its own font's ascent, so
  // its top is at 2 * ascent and its bottom at descent - ascent. A subscript sinks by its own
  // descent, giving ascent - descent above and 2 * descent below. With \S twice the rises add up:
  // the ascent of size 12, then that of size 7, plus the glyph's own ascent of 7.
  struct Case {
    const char *text;
    // Coded characters take three decimal digits, so \x065 is 65, the letter A. Font escapes
    // change the widths from that point on, while bold and italic combine as flags, as the row
    // with \B\i shows.
    Size expected;
  } cases[] = {
      {"abc", flat (h20.w ("abc"), A, D)},
      {"abc\nxyz", flat (h20.w ("abc"), A, D)},             // newline cut
      {"a\\\\b", flat (h20.w ("a\\b"), A, D)},               // escaped backslash
      {"50\\%", flat (h20.w ("50%"), A, D)},                 // trailing escaped character
      {"\\x065", flat (h20.w ("A"), A, D)},                  // coded character
      {"\\x6", flat (h20.w ("6"), A, D)},                    // too few digits: digits as text
      {"a\\x000b", flat (h20.w ("ab"), A, D)},               // code 0 ignored, string goes on
      {"a\\x300b", flat (h20.w ("ab"), A, D)},               // above 255 ignored
      {"ab\\b\\bc", flat (h20.w ("ab"), A, D)},              // backspace never narrows
      {"x\\S2", flat (h20.w ("x") + h12.w ("2"), std::max (A, 2 * h12.a ()), std::max (D, h12.d () - h12.a ()))},
      {"x\\^2", flat (h20.w ("x") + h12.w ("2"), std::max (A, 2 * h12.a ()), std::max (D, h12.d () - h12.a ()))},
      {"x\\s2", flat (h20.w ("x") + h12.w ("2"), std::max (A, h12.a () - h12.d ()), std::max (D, 2 * h12.d ()))},
      {"x\\_2", flat (h20.w ("x") + h12.w ("2"), std::max (A, h12.a () - h12.d ()), std::max (D, 2 * h12.d ()))},
      {"x\\S2\\Ny", flat (h20.w ("xy") + h12.w ("2"), std::max (A, 2 * h12.a ()), D)},
      {"x\\S\\S2", flat (h20.w ("x") + h7.w ("2"), std::max (A, h12.a () + 2 * h7.a ()), D)},
      {"\\+a", flat (h23.w ("a"), std::max (A, h23.a ()), std::max (D, h23.d ()))},
      {"\\-a", flat (h17.w ("a"), A, D)},
      {"a\\0b", flat (h20.w ("a") + t20.w ("b"), std::max (A, t20.a ()), std::max (D, t20.d ()))},
      {"a\\4b", flat (h20.w ("ab"), A, D)},
      {"a\\8b", flat (h20.w ("a") + s20.w ("b"), std::max (A, s20.a ()), std::max (D, s20.d ()))},
      {"a\\gb", flat (h20.w ("a") + s20.w ("b"), std::max (A, s20.a ()), std::max (D, s20.d ()))},
      {"a\\Bb", flat (h20.w ("a") + hb20.w ("b"), std::max (A, hb20.a ()), std::max (D, hb20.d ()))},
      {"a\\ib", flat (h20.w ("a") + ho20.w ("b"), std::max (A, ho20.a ()), std::max (D, ho20.d ()))},
      {"\\B\\ia", flat (hbo20.w ("a"), std::max (A, hbo20.a ()), std::max (D, hbo20.d ()))},
      {"\\B\\0\\Na", flat (h20.w ("a"), A, D)},              // \N restores font and flags
      {"a\\", flat (h20.w ("a"), A, D)},                     // backslash at the end ends it
      {"", flat (0, A, D)},
  };
  for (const Case &c : cases)
    EXPECT_EQ (measure (c.text), c.expected) << c.text;
}

TEST (Markup, AnglesExchangeWidthAndHeight)
{
  Size s0 = measure ("Hello", "Times-Roman", 18, 0);
  EXPECT_EQ (measure ("Hello", "Times-Roman", 18, 180), s0);
  // An angle other than the four right-angled ones is measured as if it were 0.
  EXPECT_EQ (measure ("Hello", "Times-Roman", 18, 45), s0);
  Size s90 = measure ("Hello", "Times-Roman", 18, 90);
  // Only width and height trade places. Ascent and descent stay relative to the text's own
  // baseline, so for turned text the height is no longer their sum.
  EXPECT_EQ (s90, (Size{s0.h, s0.w, s0.a, s0.d}));
  EXPECT_EQ (measure ("Hello", "Times-Roman", 18, 270), s90);
}

// Records where the one reader puts each glyph.
struct Placement : kv::ScreenMetrics {
  std::vector<std::pair<char, int>> at;
  // Keeps the horizontal position and drops the vertical one; the widths still come from the base
  // class, so positions are in real screen font units.
  void glyph (unsigned char c, int x, int) override { at.push_back ({(char) c, x}); }
};

TEST (Markup, BackspaceMovesThePenBackByRememberedCharacters)
{
  const Font h20 ("Helvetica", 20);
  Placement p;
  // The pen goes to 0, w(a), then w(a) + w(b); the two backspaces take off w(b) and w(a), which
  // brings c back to 0.
  kv::markup::run ("ab\\b\\bc", "Helvetica", 20, p);
  ASSERT_EQ (p.at.size (), 3u);
  EXPECT_EQ (p.at[2], std::make_pair ('c', 0)); // c drawn over a
  Placement q;
  // A backspace with nothing before it still moves the pen: the glyph is expected left of the
  // origin, by the width of X.
  kv::markup::run ("\\bX", "Helvetica", 20, q);
  ASSERT_EQ (q.at.size (), 1u);
  EXPECT_EQ (q.at[0].second, -h20.w ("X"));
  Placement r;
  // An escaped backslash is a single glyph, so three are recorded and the middle one is the
  // backslash itself.
  kv::markup::run ("a\\\\b", "Helvetica", 20, r);
  ASSERT_EQ (r.at.size (), 3u);
  EXPECT_EQ (r.at[1].first, '\\');
}

TEST (Markup, AnchorOffsetsForEveryAngleAndJustification)
{
  const char *text = "Wg\\S2";
  for (int angle : {0, 90, 180, 270, 45}) {
    // Measured at the same angle, so w and h are already exchanged for 90 and 270 and can be used
    // directly as the box's sides.
    Size s = measure (text, "Helvetica", 16, angle);
    const int w = s.w, h = s.h, a = s.a, d = s.d;
    struct {
      GtkJustification j;
      int x, y;
    } expected[3];
    // Offsets lead from the anchor on the baseline to the box's top left corner. At 0 the box
    // starts one ascent above the anchor; at 180 the text is upside down, so the descent lies on
    // top. At 90 the text runs upwards, so left-justified text has its whole height above the
    // anchor; at 270 it runs downwards and starts at the anchor.
    switch (angle) {
    case 0: expected[0] = {GTK_JUSTIFY_LEFT, 0, -a}, expected[1] = {GTK_JUSTIFY_RIGHT, -w, -a}, expected[2] = {GTK_JUSTIFY_CENTER, -w / 2, -a}; break;
    case 90: expected[0] = {GTK_JUSTIFY_LEFT, -a, -h}, expected[1] = {GTK_JUSTIFY_RIGHT, -a, 0}, expected[2] = {GTK_JUSTIFY_CENTER, -a, -h / 2}; break;
    case 180: expected[0] = {GTK_JUSTIFY_LEFT, -w, -d}, expected[1] = {GTK_JUSTIFY_RIGHT, 0, -d}, expected[2] = {GTK_JUSTIFY_CENTER, -w / 2, -d}; break;
    case 270: expected[0] = {GTK_JUSTIFY_LEFT, -d, 0}, expected[1] = {GTK_JUSTIFY_RIGHT, -d, -h}, expected[2] = {GTK_JUSTIFY_CENTER, -d, -h / 2}; break;
    default: expected[0] = {GTK_JUSTIFY_LEFT, 0, 0}, expected[1] = {GTK_JUSTIFY_RIGHT, 0, 0}, expected[2] = {GTK_JUSTIFY_CENTER, 0, 0}; break;
    }
    for (const auto &e : expected) {
      // The 99s prove that a zero offset was really written, which matters for the 45 degree
      // round, where zeros are expected.
      gint x = 99, y = 99, bw = 0, bh = 0;
      gtk_plot_text_get_area (text, angle, e.j, "Helvetica", 16, &x, &y, &bw, &bh);
      EXPECT_EQ (x, e.x) << angle << " " << e.j;
      EXPECT_EQ (y, e.y) << angle << " " << e.j;
      EXPECT_EQ (bw, w);
      EXPECT_EQ (bh, h);
    }
  }
  // Fill (3) places like centre.
  gint x3, y3, x2, y2;
  gtk_plot_text_get_area (text, 0, GTK_JUSTIFY_FILL, "Helvetica", 16, &x3, &y3, nullptr, nullptr);
  gtk_plot_text_get_area (text, 0, GTK_JUSTIFY_CENTER, "Helvetica", 16, &x2, &y2, nullptr, nullptr);
  EXPECT_EQ (x3, x2);
}

TEST (Markup, OddWidthCentresTowardZero)
{
  // Widths depend on the installed font, so several strings are tried and the first with an odd
  // width decides the test.
  for (const char *text : {"i", "il", "ill", "illi", "W", "Wi", "Wil"}) {
    Size s = measure (text, "Helvetica", 14);
    if (s.w % 2 == 0)
      continue;
    gint x = 0, y = 0;
    gtk_plot_text_get_area (text, 0, GTK_JUSTIFY_CENTER, "Helvetica", 14, &x, &y, nullptr, nullptr);
    // For a width of 7 this is -3; rounding down would give -4.
    EXPECT_EQ (x, -(s.w - 1) / 2);
    return;
  }
  GTEST_SKIP () << "no odd-width sample in this font";
}

TEST (Markup, AbsentTextAndFontsAreSafe)
{
  gint x = 7, y = 7, w = 7, h = 7;
  gtk_plot_text_get_area (nullptr, 0, GTK_JUSTIFY_LEFT, "Helvetica", 12, &x, &y, &w, &h);
  // The area call leaves its outputs alone for null text, so four sevens remain. The size call
  // below differs: it writes zeros over the -1 that measure starts with.
  EXPECT_EQ (x + y + w + h, 28); // untouched
  EXPECT_EQ (measure (nullptr), (Size{0, 0, 0, 0}));
  // A null font name measures like Helvetica, while an unknown name falls back to Courier.
  EXPECT_EQ (measure ("abc", nullptr), measure ("abc", "Helvetica"));
  EXPECT_EQ (measure ("abc", "No-Such-Font"), measure ("abc", "Courier"));
  // Has no expectation: returning at all shows that null outputs are accepted.
  gtk_plot_text_get_size ("abc", 0, "Helvetica", 12, nullptr, nullptr, nullptr, nullptr);
  Size huge = measure ("abc", "Helvetica", 1 << 30);
  EXPECT_GT (huge.w, 0);
  // Heights below 1 are raised to 1.
  EXPECT_EQ (measure ("abc", "Helvetica", -5), measure ("abc", "Helvetica", 1));
  std::string long_text (100000, 'x');
  // Where two copies join, the closing backslash meets the next opening one and reads as an
  // escaped backslash followed by a plain S. The very last backslash ends the text.
  for (int i = 0; i < 2000; ++i)
    long_text += "\\S\\b\\x999\\";
  EXPECT_GT (measure (long_text.c_str ()).w, 0);
}

// Display-free: the reader with made-up metrics (width = size, ascent = size, descent = size / 4).
struct Fake : kv::markup::Sink {
  // Set by font() and read by the three metric methods, so a font has to be announced before the
  // first glyph is measured.
  int size = 0;
  std::vector<std::string> log;
  void font (const GtkPSFont *f, int s) override
  {
    size = s;
    log.push_back (std::string ("font ") + f->psname + " " + std::to_string (s));
  }
  int width (unsigned char) override { return size; }
  int ascent () override { return size; }
  // Integer division: size 10 gives 2, sizes 7 and 6 give 1.
  int descent () override { return size / 4; }
  void glyph (unsigned char c, int x, int y) override
  {
    log.push_back (std::string ("glyph ") + (char) c + " " + std::to_string (x) + " " + std::to_string (y));
  }
  void rise (int dy) override { log.push_back ("rise " + std::to_string (dy)); }
  void back (unsigned char c, int w) override
  {
    log.push_back (std::string ("back ") + (char) c + " " + std::to_string (w));
  }
};

TEST (Markup, ReaderStepsWithMadeUpMetrics)
{
  Fake sink;
  kv::markup::Extent e = kv::markup::run ("x\\S2\\N\\i\\-y\\b\\b\\b", "Times-Roman", 10, sink);
  std::vector<std::string> expected = {
      "font Times-Roman 10", "glyph x 0 0", "font Times-Roman 6", "rise -6", "glyph 2 10 -6",
      "font Times-Roman 10", "rise 6", "font Times-Italic 10", "font Times-Italic 7", "glyph y 16 0",
      "back y 7", "back - 7", "back \\ 7"};
  EXPECT_EQ (sink.log, expected);
  // Width is the furthest pen position, so the backspaces do not reduce it. The ascent is the rise
  // of 6 plus the script's ascent of 6.
  EXPECT_EQ (e.width, 23);
  EXPECT_EQ (e.ascent, 12);
  EXPECT_EQ (e.descent, 2);
  EXPECT_TRUE (kv::markup::has_escape ("a\\Sb"));
  // Neither parentheses nor an escape after the newline count, since the text ends at the newline.
  EXPECT_FALSE (kv::markup::has_escape ("a(b)c\n\\S"));
}

TEST (Markup, ShrinkingStopsAtSix)
{
  Fake sink;
  // The sizes go 10, 7, then 6 instead of 4. The third \- changes nothing but still announces the
  // font.
  kv::markup::run ("a\\-\\-\\-", "Helvetica", 10, sink);
  std::vector<std::string> expected = {"font Helvetica 10", "glyph a 0 0", "font Helvetica 7",
                                       "font Helvetica 6", "font Helvetica 6"};
  EXPECT_EQ (sink.log, expected);
}

} // namespace

namespace {

// Every glyph a megapixel wide and tall: a few thousand of them pass any int.
struct Huge : kv::markup::Sink {
  void font (const GtkPSFont *, int) override {}
  int width (unsigned char) override { return 1 << 20; }
  int ascent () override { return 1 << 20; }
  int descent () override { return 1 << 20; }
};

} // namespace

// Pen positions saturate instead of overflowing, however long the text.
TEST (Markup, VeryLongTextsCannotOverflowThePen)
{
  Huge sink;
  // 4096 glyphs of 2^20 add up to 2^32, beyond int; the pen stops at 2^29, which it reaches after
  // 512 glyphs.
  std::string wide (4096, 'W');
  kv::markup::Extent e = kv::markup::run (wide.c_str (), "Helvetica", 10, sink);
  EXPECT_EQ (e.width, 1 << 29);
  std::string raised;
  for (int i = 0; i < 4096; ++i)
    raised += "\\Sx";
  e = kv::markup::run (raised.c_str (), "Helvetica", 10, sink);
  EXPECT_GT (e.ascent, 0);
  // The rise itself stops at 2^29, and the last glyph's own ascent of 2^20 comes on top.
  EXPECT_LE (e.ascent, (1 << 29) + (1 << 20));
  std::string back (4096, 'W');
  // Twice as many backspaces as glyphs push the pen far to the left, yet the width keeps the
  // furthest point to the right.
  for (int i = 0; i < 8192; ++i)
    back += "\\b";
  e = kv::markup::run (back.c_str (), "Helvetica", 10, sink);
  EXPECT_EQ (e.width, 1 << 29);
}
