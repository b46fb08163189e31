// The PostScript painter: exact header, prolog, page transform and trailer; recorded
// operators; strings; Ghostscript renders every file and marks land where they should.
#include <korvane/korvane.h>

#include "plot/kvpsout.h"

#include "kvtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <locale.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Blank lines inside the text are kept as empty strings, but a final newline adds no entry, so
// "a\n\nb\n" gives three. A test that cares about the last newline has to look at the text itself.
std::vector<std::string>
lines_of (const std::string &text)
{
  std::vector<std::string> out;
  std::string line;
  std::istringstream in (text);
  while (std::getline (in, line))
    out.push_back (line);
  return out;
}

using Draw = std::function<void (GtkPlotPC *)>;

// Takes a painter through its whole life and returns the file's text. It consumes the caller's
// reference, so the painter must not be used afterwards. The file is read after leave because the
// finished output does not exist under its path before that. Ghostscript must accept each file
// written through here, which makes this a rendering check for tests that ignore the result.
std::string
write_ps (const std::string &path, GtkPlotPS *ps, const Draw &draw)
{
  GtkPlotPC *pc = GTK_PLOT_PC (ps);
  EXPECT_TRUE (gtk_plot_pc_init (pc));
  draw (pc);
  gtk_plot_pc_leave (pc);
  g_object_unref (ps);
  std::string text = kvtest::read_file (path);
  kvtest::GsResult gs = kvtest::gs_check (path);
  EXPECT_EQ (gs.status, 0) << path << "\n" << gs.output;
  return text;
}

// Returns a reference the caller owns, to be unreffed or handed to write_ps. No file is opened
// yet; that happens in gtk_plot_pc_init.
GtkPlotPS *
new_ps (const std::string &path, int orientation = GTK_PLOT_ORIENT_PORTRAIT, bool eps = false,
        int page = GTK_PLOT_PAGE_A4, double sx = 1.0, double sy = 1.0)
{
  return GTK_PLOT_PS (g_object_ref_sink (gtk_plot_ps_new (path.c_str (), orientation, eps, page, sx, sy)));
}

// The operators between the page transform and the trailer.
std::vector<std::string>
body (const std::string &text)
{
  std::vector<std::string> all = lines_of (text), out;
  bool in = false;
  for (const std::string &l : all) {
    // Stops at the first showpage, so the trailer comments are left out as well.
    if (l == "showpage")
      break;
    // This test runs before the marker check below, so the %%EndProlog line itself is not
    // collected. Blank lines are dropped, which means comparisons made through this function say
    // nothing about spacing.
    if (in && !l.empty ())
      out.push_back (l);
    if (l == "%%EndProlog")
      in = true;
  }
  return out;
}

// The definitions, line by line as they must appear in the file. JR takes a text width from the
// stack and moves left by all of it, JC by half: for a width of 30 that is 30 and 15. The ellipse
// procedure scales a unit circle, then puts the old matrix back before returning, so a later
// stroke keeps an even line width. Its dictionary has room for 8 entries, which are mtrx and the
// seven names defined inside the procedure.
const std::vector<std::string> prolog = {
    "/cp {closepath} bind def", "/c {curveto} bind def", "/f {fill} bind def", "/a {arc} bind def",
    "/ef {eofill} bind def", "/ex {exch} bind def", "/gr {grestore} bind def", "/gs {gsave} bind def",
    "/sa {save} bind def", "/rs {restore} bind def", "/l {lineto} bind def", "/m {moveto} bind def",
    "/rm {rmoveto} bind def", "/n {newpath} bind def", "/s {stroke} bind def", "/sh {show} bind def",
    "/slc {setlinecap} bind def", "/slj {setlinejoin} bind def", "/slw {setlinewidth} bind def",
    "/srgb {setrgbcolor} bind def", "/rot {rotate} bind def", "/sc {scale} bind def",
    "/sd {setdash} bind def", "/ff {findfont} bind def", "/sf {setfont} bind def",
    "/scf {scalefont} bind def", "/sw {stringwidth pop} bind def", "/tr {translate} bind def",
    "/JR {", " neg 0", " rmoveto", "} bind def", "/JC {", " 2 div neg 0", " rmoveto", "} bind def",
    "", "/ellipsedict 8 dict def", "ellipsedict /mtrx matrix put", "/ellipse", "{ ellipsedict begin",
    "   /endangle exch def", "   /startangle exch def", "   /yrad exch def", "   /xrad exch def",
    "   /y exch def", "   /x exch def   /savematrix mtrx currentmatrix def", "   x y tr xrad yrad sc",
    "   0 0 1 startangle endangle arc", "   savematrix setmatrix", "   end", "} def"};

// One painter setup together with the parts of its file that depend on that setup; the test
// supplies the parts common to all layouts.
struct Layout {
  int orientation;
  bool eps;
  int page;
  double sx, sy;
  std::vector<std::string> header_after_date; // up to the prolog
  std::vector<std::string> transform;
};

TEST (PlotPS, HeaderPrologTransformAndTrailerAreExact)
{
  std::string dir = kvtest::temp_dir ();
  // Portrait moves the origin to the top of the page, 842 points up for A4, and flips y so that it
  // grows downwards. Landscape needs no translation: the turn takes (x, y) to (y, -x), and the
  // scale with its negative y factor makes that (1.53y, 1.32x), which stays on the page. The
  // bounding box and page count belong to the EPS variant alone.
  const Layout layouts[] = {
      {GTK_PLOT_ORIENT_PORTRAIT, false, GTK_PLOT_PAGE_A4, 1, 1,
       {"%%Magnification: 1.0000", "%%Orientation: Portrait"},
       {"0 842 translate", "1.000000 -1.000000 scale"}},
      {GTK_PLOT_ORIENT_LANDSCAPE, false, GTK_PLOT_PAGE_LETTER, 1.53, 1.32,
       {"%%Magnification: 1.0000", "%%Orientation: Landscape"},
       {"1.530000 -1.320000 scale", "-90 rotate "}},
      {GTK_PLOT_ORIENT_PORTRAIT, true, GTK_PLOT_PAGE_LEGAL, 1.02, 1.98,
       {"%%Magnification: 1.0000", "%%Orientation: Portrait", "%%BoundingBox: 0 0 612 1008",
        "%%Pages: 1", "%%EndComments"},
       {"0 1008 translate", "1.020000 -1.980000 scale"}},
  };
  int k = 0;
  for (const Layout &l : layouts) {
    std::string path = dir + "/layout" + std::to_string (k++) + ".ps";
    std::string text = write_ps (path, new_ps (path, l.orientation, l.eps, l.page, l.sx, l.sy),
                                 [] (GtkPlotPC *pc) { gtk_plot_pc_draw_line (pc, 0, 0, 100, 100); });
    std::vector<std::string> got = lines_of (text);
    std::vector<std::string> expected = {l.eps ? "%!PS-Adobe-2.0 EPSF-2.0" : "%!PS-Adobe-2.0",
                                         "%%Title: " + path, "%%Creator: GtkPlot v3.x"};
    // Stops the test here if the header is too short, since the fourth line is read next.
    ASSERT_GT (got.size (), 3u);
    // "Wed Jun 30 21:49:08 1993": the C locale's fixed 24 characters.
    const std::string date = got[3];
    ASSERT_EQ (date.rfind ("%%CreationDate: ", 0), 0u) << date;
    // Skips the 16 characters of "%%CreationDate: ".
    std::string stamp = date.substr (16);
    EXPECT_EQ (stamp.size (), 24u) << stamp;
    // The day may be padded with a space, as in "Jun  3", and the seconds may reach 60 for a leap
    // second.
    EXPECT_TRUE (g_regex_match_simple ("^(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 1-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}$",
                                       stamp.c_str (), GRegexCompileFlags (0), GRegexMatchFlags (0)))
        << stamp;
    // The time of writing cannot be predicted, so once its form has been checked the actual line
    // is copied into the expected text.
    expected.push_back (date);
    expected.insert (expected.end (), l.header_after_date.begin (), l.header_after_date.end ());
    expected.insert (expected.end (), prolog.begin (), prolog.end ());
    expected.push_back ("");
    expected.insert (expected.end (), l.transform.begin (), l.transform.end ());
    expected.insert (expected.end (), {"%%EndProlog", "", "", "0.000000 0.000000 m",
                                       "100.000000 100.000000 l", "s", "showpage", "%%Trailer", "%%EOF"});
    EXPECT_EQ (got, expected);
    // Checked separately because splitting into lines hides whether the last one was terminated.
    EXPECT_EQ (text.back (), '\n');
  }
}

TEST (PlotPS, PageSizesAndUnits)
{
  // The custom size and the unknown value 99 both fall back to letter dimensions, 612 by 792,
  // while page_size still reports the value that was passed in.
  struct Case {
    int page;
    int w, h;
  } pages[] = {{GTK_PLOT_PAGE_LETTER, 612, 792}, {GTK_PLOT_PAGE_LEGAL, 612, 1008},
               {GTK_PLOT_PAGE_A4, 595, 842}, {GTK_PLOT_PAGE_EXECUTIVE, 540, 720},
               {GTK_PLOT_PAGE_CUSTOM, 612, 792}, {99, 612, 792}};
  for (const Case &c : pages) {
    // These painters are never initialised, so the name is only stored and no file of that name
    // appears.
    GtkPlotPS *ps = new_ps ("unused.ps", 0, false, c.page);
    EXPECT_EQ (ps->page_width, c.w);
    EXPECT_EQ (ps->page_height, c.h);
    EXPECT_EQ (ps->page_size, c.page);
    EXPECT_EQ (ps->units, GTK_PLOT_UNIT_POINTS);
    EXPECT_STREQ (ps->psname, "unused.ps");
    EXPECT_FALSE (ps->gsaved);
    EXPECT_EQ (ps->psfile, nullptr);
    g_object_unref (ps);
  }
  GtkPlotPS *ps = new_ps ("unused.ps");
  // Points are cut off, not rounded: 297 mm is about 841.9 points and becomes 841, one less than
  // the 842 of the predefined A4 page.
  gtk_plot_ps_set_size (ps, GTK_PLOT_UNIT_MM, 210, 297);
  EXPECT_EQ (ps->page_width, 595);
  EXPECT_EQ (ps->page_height, 841);
  EXPECT_EQ (ps->width, 210);
  // The width field holds whole units, so 10.5 becomes 10, but the page is computed from the full
  // value: 10.5 cm is about 297.6 points, giving 297. Starting from the stored 10 would give 283.
  gtk_plot_ps_set_size (ps, GTK_PLOT_UNIT_CM, 10.5, 20);
  EXPECT_EQ (ps->width, 10);
  EXPECT_EQ (ps->page_width, 297);
  gtk_plot_ps_set_size (ps, GTK_PLOT_UNIT_INCHES, 8, 10);
  EXPECT_EQ (ps->page_width, 576);
  EXPECT_EQ (ps->page_height, 720);
  // Sizes beyond the integer range stop at its two ends.
  gtk_plot_ps_set_size (ps, GTK_PLOT_UNIT_POINTS, 1e300, -1e300); // no overflow
  EXPECT_EQ (ps->page_width, G_MAXINT);
  EXPECT_EQ (ps->page_height, G_MININT);
  gtk_plot_ps_set_scale (ps, 2.88, 2.5);
  EXPECT_EQ (ps->scalex, 2.88);
  EXPECT_EQ (ps->scaley, 2.5);
  g_object_unref (ps);
  // A page given by its measurements is marked as custom, and the inches are converted as in the
  // setter: 8 times 72 is 576.
  GtkPlotPS *sized = GTK_PLOT_PS (g_object_ref_sink (
      gtk_plot_ps_new_with_size ("s.ps", GTK_PLOT_ORIENT_LANDSCAPE, TRUE, GTK_PLOT_UNIT_INCHES, 8, 10, 2.88, 2.88)));
  EXPECT_EQ (sized->page_size, GTK_PLOT_PAGE_CUSTOM);
  EXPECT_EQ (sized->units, GTK_PLOT_UNIT_INCHES);
  EXPECT_EQ (sized->page_width, 576);
  EXPECT_EQ (sized->orientation, GTK_PLOT_ORIENT_LANDSCAPE);
  EXPECT_TRUE (sized->epsflag);
  EXPECT_EQ (sized->scalex, 2.88);
  g_object_unref (sized);
}

TEST (PlotPS, RecordedOperators)
{
  std::string path = kvtest::temp_dir () + "/ops.ps";
  // The first field is the pixel value, followed by red, green and blue. Channels are divided by
  // 65535, so 32768 is written as 0.500008.
  GdkColor red = {0, 65535, 0, 32768};
  std::string text = write_ps (path, new_ps (path), [&] (GtkPlotPC *pc) {
    GdkRectangle area = {10, 20, 300, 400};
    gdouble d2[2] = {4, 2}, d3[3] = {1, 2, 3}, d4[4] = {5, 2, 1.5, 2}, d6[6] = {6, 1, 2, 1, 2, 1};
    // A negative length counts as zero, and a pattern with nothing but zeros becomes the solid "[]
    // 0 sd".
    gdouble zeros[2] = {0, -3};
    GtkPlotPCPoint pts[3] = {{1, 2}, {3.25, 4}, {-5, 6.5}};
    gtk_plot_pc_gsave (pc);
    // Clipping opens a graphics state of its own, hence the second "gsave" in the expected list.
    // Removing the clip further down writes the matching "grestore".
    gtk_plot_pc_clip (pc, &area);
    gtk_plot_pc_set_color (pc, &red);
    // A solid style also resets the dash pattern with "[] 0 sd"; the dashed styles that follow
    // leave it to set_dash. Caps are translated, not passed on: not-last and round both give 1,
    // projecting gives 2 and butt gives 0.
    gtk_plot_pc_set_lineattr (pc, 2.5f, GDK_LINE_SOLID, GDK_CAP_NOT_LAST, GDK_JOIN_MITER);
    gtk_plot_pc_set_lineattr (pc, 0, GDK_LINE_ON_OFF_DASH, GDK_CAP_PROJECTING, GDK_JOIN_BEVEL);
    gtk_plot_pc_set_lineattr (pc, 1, GDK_LINE_ON_OFF_DASH, GDK_CAP_ROUND, GDK_JOIN_ROUND);
    gtk_plot_pc_set_lineattr (pc, 1, GDK_LINE_ON_OFF_DASH, GDK_CAP_BUTT, GDK_JOIN_ROUND);
    gtk_plot_pc_set_dash (pc, 0, d2, 2);
    // A pattern of three lengths writes nothing: the expected list goes from "[4 2]" straight to
    // "[5 2 1.5 2]".
    gtk_plot_pc_set_dash (pc, 0, d3, 3);
    gtk_plot_pc_set_dash (pc, 0, d4, 4);
    gtk_plot_pc_set_dash (pc, 0, d6, 6);
    gtk_plot_pc_set_dash (pc, 0, nullptr, 0);
    gtk_plot_pc_set_dash (pc, 0, zeros, 2);
    // A point is written as a line that ends where it starts.
    gtk_plot_pc_draw_point (pc, 7, 8);
    gtk_plot_pc_draw_line (pc, 1, 2, 3, 4);
    gtk_plot_pc_draw_lines (pc, pts, 3);
    // No points, or a null array whatever its count, must add no operators at all, not even an
    // empty path.
    gtk_plot_pc_draw_lines (pc, pts, 0);
    gtk_plot_pc_draw_lines (pc, nullptr, 5);
    // A filled polygon ends with fill and stroke, an outlined one with closepath and stroke.
    gtk_plot_pc_draw_polygon (pc, TRUE, pts, 3);
    gtk_plot_pc_draw_polygon (pc, FALSE, pts, 3);
    gtk_plot_pc_draw_polygon (pc, FALSE, pts, 0);
    // Written as a path through four corners: x runs from 10 to 10 + 30 = 40 and y from 20 to 20 +
    // 40 = 60.
    gtk_plot_pc_draw_rectangle (pc, FALSE, 10, 20, 30, 40);
    // The size is a diameter, so 10 becomes two radii of 5 around the centre (50, 60).
    gtk_plot_pc_draw_circle (pc, TRUE, 50, 60, 10);
    gtk_plot_pc_draw_circle (pc, FALSE, 50, 60, 0);
    // Unlike the circle, the ellipse is given by the corner of its box: (10, 20) with size 30 by
    // 40 has its centre at (25, 40) and radii 15 and 20.
    gtk_plot_pc_draw_ellipse (pc, FALSE, 10, 20, 30, 40);
    gtk_plot_pc_set_font (pc, "Times-Bold", 14);
    // A name that is not a known font is replaced by Courier, so its parentheses never reach the
    // file.
    gtk_plot_pc_set_font (pc, "Evil) show (x", 14);
    gtk_plot_pc_clip (pc, nullptr);
    gtk_plot_pc_grestore (pc);
    gtk_plot_pc_grestore (pc); // unmatched: nothing
  });
  std::vector<std::string> expected = {
      "gsave", "gsave", "10 20 300 400 rectclip", "1.000000 0.000000 0.500008 setrgbcolor",
      "2.500000 slw", "1 slc", "0 slj", "[] 0 sd",
      "0.000000 slw", "2 slc", "2 slj",
      "1.000000 slw", "1 slc", "1 slj",
      "1.000000 slw", "0 slc", "1 slj",
      "[4 2] 0 sd", "[5 2 1.5 2] 0 sd", "[6 1 2 1 2 1] 0 sd", "[] 0 sd", "[] 0 sd",
      "7.000000 8.000000 m", "7.000000 8.000000 l", "s",
      "1.000000 2.000000 m", "3.000000 4.000000 l", "s",
      "n", "1.000000 2.000000 m", "3.250000 4.000000 l", "-5.000000 6.500000 l", "s",
      "n", "1.000000 2.000000 m", "3.250000 4.000000 l", "-5.000000 6.500000 l", "f", "s",
      "n", "1.000000 2.000000 m", "3.250000 4.000000 l", "-5.000000 6.500000 l", "cp", "s",
      "n", "10.000000 20.000000 m", "40.000000 20.000000 l", "40.000000 60.000000 l", "10.000000 60.000000 l", "cp", "s",
      "n 50.000000 60.000000 5.000000 5.000000 0 360 ellipse", "f", "s",
      "n 50.000000 60.000000 0.000000 0.000000 0 360 ellipse", "cp", "s",
      "n 25.000000 40.000000 15.000000 20.000000 0 360 ellipse", "cp", "s",
      "/Times-Bold ff 14.000000 scf sf", "/Courier ff 14.000000 scf sf",
      "grestore", "grestore"};
  EXPECT_EQ (body (text), expected);
}

// Draws one blue text without a background at (100, 200) on a fresh page and returns the operators
// it produced. The position and colour must agree with those spelled out in text_prefix.
std::vector<std::string>
string_ops (const char *font, int height, GtkJustification j, const char *text, int angle = 0)
{
  std::string path = kvtest::temp_dir () + "/text.ps";
  GdkColor fg = {0, 0, 0, 65535};
  std::string out = write_ps (path, new_ps (path), [&] (GtkPlotPC *pc) {
    gtk_plot_pc_draw_string (pc, 100, 200, angle, &fg, nullptr, FALSE, 0, 0, 0, font, height, j, text);
  });
  return body (out);
}

// The operators expected ahead of any text. The page transform has flipped y, so "1 -1 sc" flips
// it back; without it the letters would be mirrored. The angle is the one written to the file,
// which for a requested 90 degrees is 270.
std::vector<std::string>
text_prefix (int angle, const char *psname, int height)
{
  return {"gsave", "100 200 translate", std::to_string (angle) + " rotate", "0 0 m", "1 -1 sc",
          "0.000000 0.000000 1.000000 setrgbcolor",
          std::string ("/") + psname + " ff " + std::to_string (height) + ".000000 scf sf"};
}

// Takes the first list by value, so the caller's copy stays unchanged while the second is
// appended.
std::vector<std::string>
concat (std::vector<std::string> a, const std::vector<std::string> &b)
{
  a.insert (a.end (), b.begin (), b.end ());
  return a;
}

// {ascent, descent} of the screen font the measurement uses.
std::pair<int, int>
screen_metrics (const char *font, int size)
{
  // Metrics are looked up at run time because they depend on the fonts installed on the machine.
  // The lookup hands over a reference, which is released once the two numbers are copied.
  GdkFont *f = gtk_psfont_get_gdkfont (font, size);
  std::pair<int, int> m (f->ascent, f->descent);
  gdk_font_unref (f);
  return m;
}

TEST (PlotPS, PlainTextInOnePiece)
{
  // A newline ends the drawn text, and the unbalanced parenthesis must be escaped or the
  // PostScript string would not close.
  EXPECT_EQ (string_ops ("Helvetica", 12, GTK_JUSTIFY_LEFT, "Hello (world\nnot drawn"),
             concat (text_prefix (0, "Helvetica", 12), {"(Hello \\(world) show", "grestore", "n"}));
  // Text in a single font is measured by the interpreter itself: "sw" leaves the width that JR or
  // JC then uses. The angle is counted the other way in the file, so 90 becomes 360 - 90 = 270.
  EXPECT_EQ (string_ops ("Times-Roman", 10, GTK_JUSTIFY_RIGHT, "a)b", 90),
             concat (text_prefix (270, "Times-Roman", 10), {"(a\\)b) sw JR", "(a\\)b) show", "grestore", "n"}));
  // The font's PostScript name can differ from the name used to ask for it; the file must carry
  // the former.
  EXPECT_EQ (string_ops ("NewCenturySchoolbook-Roman", 10, GTK_JUSTIFY_CENTER, "c", 270),
             concat (text_prefix (90, "NewCenturySchlbk-Roman", 10), {"(c) sw JC", "(c) show", "grestore", "n"}));
  // Bytes outside printable ASCII are written as three octal digits: 0xe9 is 351 and a tab is 011.
  EXPECT_EQ (string_ops ("Helvetica", 10, GTK_JUSTIFY_LEFT, "caf\xe9\t", 180),
             concat (text_prefix (180, "Helvetica", 10), {"(caf\\351\\011) show", "grestore", "n"}));
}

TEST (PlotPS, MarkupFollowsTheOneReader)
{
  // Superscript: the size and the rise are those the measurement used.
  const int rise = screen_metrics ("Helvetica", 6).first;
  // The superscript shrinks size 10 to 6 and moves up by the ascent of the smaller font. \N
  // restores the size and moves down by the same amount, and the empty text left after it still
  // gives "() show".
  EXPECT_EQ (string_ops ("Helvetica", 10, GTK_JUSTIFY_LEFT, "x\\S2\\N"),
             concat (text_prefix (0, "Helvetica", 10),
                     {"(x) show", "/Helvetica ff 6.000000 scf sf", "0 " + std::to_string (rise) + " rmoveto",
                      "(2) show", "/Helvetica ff 10.000000 scf sf", "0 " + std::to_string (-rise) + " rmoveto",
                      "() show", "grestore", "n"}));
  const int drop = screen_metrics ("Times-Roman", 14).second;
  gint w = 0;
  // Text that changes fonts cannot be measured by one stringwidth, so the width from the measuring
  // function is written as a number in front of JR. The test asks the same function instead of
  // fixing a value.
  gtk_plot_text_get_size ("H\\s2\\N\\Bb", 0, "Times-Roman", 24, &w, nullptr, nullptr, nullptr);
  // The subscript takes size 24 to 14 and moves down by the small font's descent. \N undoes both
  // before \B changes to the bold face.
  EXPECT_EQ (string_ops ("Times-Roman", 24, GTK_JUSTIFY_RIGHT, "H\\s2\\N\\Bb"),
             concat (text_prefix (0, "Times-Roman", 24),
                     {std::to_string (w) + " JR", "(H) show", "/Times-Roman ff 14.000000 scf sf",
                      "0 " + std::to_string (-drop) + " rmoveto", "(2) show", "/Times-Roman ff 24.000000 scf sf",
                      "0 " + std::to_string (drop) + " rmoveto", "/Times-Bold ff 24.000000 scf sf", "(b) show",
                      "grestore", "n"}));
  // Each \- makes the text smaller, down to a floor: 10 becomes 7, then 6, and the third step
  // stays at 6.
  EXPECT_EQ (string_ops ("Helvetica", 10, GTK_JUSTIFY_LEFT, "a\\-\\-\\-"),
             concat (text_prefix (0, "Helvetica", 10),
                     {"(a) show", "/Helvetica ff 7.000000 scf sf", "/Helvetica ff 6.000000 scf sf",
                      "/Helvetica ff 6.000000 scf sf", "() show", "grestore", "n"}));
  gtk_plot_text_get_size ("\\ga\\8b\\+c", 0, "Courier", 12, &w, nullptr, nullptr, nullptr);
  // \g switches to Symbol, \8 selects Symbol again at the same size, and \+ raises 12 to 15.
  EXPECT_EQ (string_ops ("Courier", 12, GTK_JUSTIFY_CENTER, "\\ga\\8b\\+c"),
             concat (text_prefix (0, "Courier", 12),
                     {std::to_string (w) + " JC", "/Symbol ff 12.000000 scf sf", "(a) show",
                      "/Symbol ff 12.000000 scf sf", "(b) show", "/Symbol ff 15.000000 scf sf", "(c) show",
                      "grestore", "n"}));
  // Backspaces, escapes and coded characters; parentheses and backslashes always quoted.
  EXPECT_EQ (string_ops ("Helvetica", 10, GTK_JUSTIFY_LEFT, "(a\\\\b\\b\\b\\x065\\x000\\)\\x6"),
             concat (text_prefix (0, "Helvetica", 10),
                     {"(\\(a\\\\b) show", "(b) stringwidth pop 0 exch neg exch rmoveto",
                      "(\\\\) stringwidth pop 0 exch neg exch rmoveto", "(A\\)6) show", "grestore", "n"}));
  // With no character before it, the backspace takes its width from the one that follows, here X.
  // The operators turn the width w into a move of (-w, 0).
  EXPECT_EQ (string_ops ("Helvetica", 10, GTK_JUSTIFY_LEFT, "\\bX"),
             concat (text_prefix (0, "Helvetica", 10),
                     {"(X) stringwidth pop 0 exch neg exch rmoveto", "(X) show", "grestore", "n"}));
}

TEST (PlotPS, StringsWithParenthesesAndBackslashesRenderExactly)
{
  std::string path = kvtest::temp_dir () + "/quoted.ps";
  // The three texts sit at different heights so that they can be found separately in the extracted
  // text. Their parentheses are deliberately unbalanced, as balanced ones would work in PostScript
  // even without escaping.
  write_ps (path, new_ps (path), [] (GtkPlotPC *pc) {
    gtk_plot_pc_draw_string (pc, 100, 100, 0, nullptr, nullptr, TRUE, 0, 0, 0, "Courier", 12,
                             GTK_JUSTIFY_LEFT, "f(x) = (a)) \\\\ b");
    gtk_plot_pc_draw_string (pc, 100, 150, 0, nullptr, nullptr, TRUE, 0, 0, 0, "Courier", 12,
                             GTK_JUSTIFY_LEFT, "h(y)) (z");
    gtk_plot_pc_draw_string (pc, 100, 200, 0, nullptr, nullptr, TRUE, 0, 0, 0, "Courier", 12,
                             GTK_JUSTIFY_LEFT, "g(\\\\y\\S2\\N) (");
  });
  std::string shown = kvtest::gs_text (path);
  EXPECT_NE (shown.find ("f(x) = (a)) \\ b"), std::string::npos) << shown;
  EXPECT_NE (shown.find ("g(\\y"), std::string::npos) << shown;
  EXPECT_NE (shown.find ("h(y)) (z"), std::string::npos) << shown;
  // The superscript breaks the last text into pieces, so its beginning and its end are looked up
  // on their own.
  EXPECT_NE (shown.find (") ("), std::string::npos) << shown;
}

TEST (PlotPS, MarksLandWhereTheyShould)
{
  std::string dir = kvtest::temp_dir ();
  // Portrait A4, scale 1: device (x, y) is page (x, 842 − y).
  std::string p1 = dir + "/portrait.ps";
  write_ps (p1, new_ps (p1), [] (GtkPlotPC *pc) {
    GdkColor black = {0, 0, 0, 0};
    gtk_plot_pc_set_color (pc, &black);
    gtk_plot_pc_draw_rectangle (pc, TRUE, 100, 200, 50, 30);
  });
  // The four values are left, bottom, right and top, measured from the lower left corner of the
  // page. Device y from 200 to 230 therefore gives a bottom of 842 - 230 = 612 and a top of 642.
  std::vector<double> b = kvtest::gs_bbox (p1);
  ASSERT_EQ (b.size (), 4u);
  EXPECT_NEAR (b[0], 100, 1.5);
  EXPECT_NEAR (b[1], 842 - 230, 1.5);
  EXPECT_NEAR (b[2], 150, 1.5);
  EXPECT_NEAR (b[3], 842 - 200, 1.5);

  // Landscape letter with a scale: device x runs up the page, device y to the right.
  std::string p2 = dir + "/landscape.ps";
  write_ps (p2, new_ps (p2, GTK_PLOT_ORIENT_LANDSCAPE, false, GTK_PLOT_PAGE_LETTER, 2, 1.5),
            [] (GtkPlotPC *pc) { gtk_plot_pc_draw_rectangle (pc, TRUE, 100, 50, 40, 20); });
  b = kvtest::gs_bbox (p2);
  ASSERT_EQ (b.size (), 4u);
  // The axes trade places: the x scale of 2 applies to device y, so 50 to 70 covers 100 to 140
  // across the page, and the y scale of 1.5 takes device x 100 to 140 to 150 to 210 up the page.
  EXPECT_NEAR (b[0], 2 * 50, 1.5);
  EXPECT_NEAR (b[2], 2 * 70, 1.5);
  EXPECT_NEAR (b[1], 1.5 * 100, 1.5);
  EXPECT_NEAR (b[3], 1.5 * 140, 1.5);

  // Text: left-justified at the anchor; its marks start at x and sit on the baseline.
  std::string p3 = dir + "/text.ps";
  write_ps (p3, new_ps (p3), [] (GtkPlotPC *pc) {
    gtk_plot_pc_draw_string (pc, 200, 300, 0, nullptr, nullptr, TRUE, 0, 0, 0, "Helvetica", 40,
                             GTK_JUSTIFY_LEFT, "HH");
  });
  b = kvtest::gs_bbox (p3);
  ASSERT_EQ (b.size (), 4u);
  // The wider tolerance leaves room for the blank margin a glyph has beside its strokes. The
  // baseline can be checked more closely because H has no descender.
  EXPECT_NEAR (b[0], 200, 5);
  EXPECT_NEAR (b[1], 842 - 300, 1.5);     // baseline
  EXPECT_NEAR (b[3] - b[1], 0.72 * 40, 2); // cap height of Helvetica
  // Right-justified: the marks end at the anchor.
  std::string p4 = dir + "/right.ps";
  write_ps (p4, new_ps (p4), [] (GtkPlotPC *pc) {
    gtk_plot_pc_draw_string (pc, 200, 300, 0, nullptr, nullptr, TRUE, 0, 0, 0, "Helvetica", 40,
                             GTK_JUSTIFY_RIGHT, "HH");
  });
  b = kvtest::gs_bbox (p4);
  ASSERT_EQ (b.size (), 4u);
  EXPECT_NEAR (b[2], 200, 5);
  // At 90 degrees the text reads upwards from the anchor.
  std::string p5 = dir + "/up.ps";
  write_ps (p5, new_ps (p5), [] (GtkPlotPC *pc) {
    gtk_plot_pc_draw_string (pc, 200, 300, 90, nullptr, nullptr, TRUE, 0, 0, 0, "Helvetica", 40,
                             GTK_JUSTIFY_LEFT, "HH");
  });
  b = kvtest::gs_bbox (p5);
  ASSERT_EQ (b.size (), 4u);
  EXPECT_NEAR (b[1], 842 - 300, 5); // starts at the anchor, goes up
  // Two capital H of Helvetica at 40 points are about 58 points long, so upward text must reach
  // well past 40 points above the anchor.
  EXPECT_GT (b[3], 842 - 300 + 40);
  EXPECT_NEAR (b[2], 200, 1.5); // glyph tops point left: baseline on the right
}

TEST (PlotPS, EveryLineStyleAndShapeRenders)
{
  std::string path = kvtest::temp_dir () + "/shapes.ps";
  std::string png;
  write_ps (path, new_ps (path, GTK_PLOT_ORIENT_PORTRAIT, true, GTK_PLOT_PAGE_A4), [] (GtkPlotPC *pc) {
    // Rows are padded with zeros to six entries; the counts below say how many are meant. The
    // first row has a count of 0 and is drawn as a solid line.
    gdouble patterns[][6] = {{0}, {2, 3}, {6, 4}, {6, 4, 2, 4}, {6, 4, 2, 4, 2, 4}, {6, 4, 6, 4, 2, 4}};
    const int counts[] = {0, 2, 2, 4, 6, 6};
    for (int i = 0; i < 6; ++i) {
      gtk_plot_pc_set_lineattr (pc, 2, i ? GDK_LINE_ON_OFF_DASH : GDK_LINE_SOLID, GDK_CAP_BUTT, GDK_JOIN_MITER);
      gtk_plot_pc_set_dash (pc, 0, patterns[i], counts[i]);
      gtk_plot_pc_draw_line (pc, 50, 50 + 20 * i, 400, 50 + 20 * i);
    }
    gtk_plot_pc_draw_circle (pc, TRUE, 100, 300, 40);
    gtk_plot_pc_draw_ellipse (pc, FALSE, 200, 280, 80, 40);
    // A circle of size 0, and after it an ellipse with a negative width and no height, must still
    // give a file that renders.
    gtk_plot_pc_draw_circle (pc, FALSE, 300, 300, 0);
    gtk_plot_pc_draw_ellipse (pc, TRUE, 300, 300, -20, 0);
    GtkPlotPCPoint tri[3] = {{400, 280}, {450, 320}, {350, 320}};
    gtk_plot_pc_draw_polygon (pc, TRUE, tri, 3);
    gtk_plot_pc_draw_point (pc, 500, 500);
  });
  png = kvtest::gs_png (path, 72);
  EXPECT_FALSE (png.empty ());
}

TEST (PlotPS, UnwritablePathFailsAndLeavesNothingBehind)
{
  std::string dir = kvtest::temp_dir ();
  std::string path = dir + "/no/such/dir/out.ps";
  GtkPlotPS *ps = new_ps (path);
  {
    // The capture covers just the failing init, which must log one warning and nothing else.
    kvtest::LogCapture log;
    EXPECT_FALSE (gtk_plot_pc_init (GTK_PLOT_PC (ps)));
    ASSERT_EQ (log.entries ().size (), 1u);
    EXPECT_EQ (log.entries ()[0].message, "ERROR: Cannot open file: " + path);
    EXPECT_EQ (log.entries ()[0].level, G_LOG_LEVEL_WARNING);
  }
  // A null file is the state in which the drawing calls below have to do nothing.
  EXPECT_EQ (ps->psfile, nullptr);
  // Drawing without a file is harmless.
  gtk_plot_pc_draw_line (GTK_PLOT_PC (ps), 0, 0, 1, 1);
  gtk_plot_pc_draw_string (GTK_PLOT_PC (ps), 0, 0, 0, nullptr, nullptr, TRUE, 0, 0, 0, "Helvetica", 12,
                           GTK_JUSTIFY_LEFT, "x");
  gtk_plot_pc_leave (GTK_PLOT_PC (ps));
  g_object_unref (ps);

  // A file abandoned before leave is not left behind as if it were complete.
  std::string partial = dir + "/partial.ps";
  ps = new_ps (partial);
  ASSERT_TRUE (gtk_plot_pc_init (GTK_PLOT_PC (ps)));
  gtk_plot_pc_draw_line (GTK_PLOT_PC (ps), 0, 0, 1, 1);
  // Releasing the painter without calling leave must discard what it had written so far. The
  // listing includes hidden files, so a leftover temporary file would show up as well.
  g_object_unref (ps);
  std::string listing;
  kvtest::run_command ("ls -A " + dir, &listing);
  EXPECT_EQ (listing, "") << listing;

  // An existing file is replaced only once the new one is complete.
  std::string keep = dir + "/keep.ps";
  { std::ofstream (keep) << "old"; }
  ps = new_ps (keep);
  ASSERT_TRUE (gtk_plot_pc_init (GTK_PLOT_PC (ps)));
  // Init has already succeeded here, yet the old content must stay readable until leave puts the
  // new file in its place.
  EXPECT_EQ (kvtest::read_file (keep), "old");
  gtk_plot_pc_leave (GTK_PLOT_PC (ps));
  g_object_unref (ps);
  EXPECT_EQ (kvtest::read_file (keep).rfind ("%!PS-Adobe-2.0\n", 0), 0u);
}

TEST (PlotPS, TitleCannotInjectPostScript)
{
  std::string path = kvtest::temp_dir () + "/a\nerasepage\n.ps";
  std::string text = write_ps (path, new_ps (path), [] (GtkPlotPC *) {});
  // A line break in the title would end the comment and let "erasepage" run as an operator, so
  // each one is written as a question mark. The 15 characters removed are the whole file name,
  // from "a" to ".ps".
  EXPECT_EQ (lines_of (text)[1], "%%Title: " + path.substr (0, path.size () - 15) + "a?erasepage?.ps");
}

// Numbers are the C locale's %f / %g / %d bytes whatever the process locale says.
TEST (PlotPS, NumbersMatchTheCLocaleFormats)
{
  // The reference strings come from snprintf, which follows the thread's locale, so the C locale
  // is installed for the duration of the test and the former one is put back at the end.
  locale_t c = newlocale (LC_ALL_MASK, "C", (locale_t) 0);
  locale_t old = uselocale (c);
  // The fixed seed makes each run test the same numbers, so a failure can be repeated.
  std::mt19937_64 rng (7);
  std::uniform_real_distribution<double> wide (-2e9, 2e9), narrow (-1000, 1000);
  std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.0 / 128, 0.0000005, 0.0000015, -1e-9, 1e9,
                                123456.7890125, 999999.9999995, 1e300, -1e-300, 5e-7, 2.5e-6, 0.1,
                                1.0 / 3, 2.675, 1e15, 4503599627370495.5, 1e-5, 123456789.0};
  for (int i = 0; i < 20000; ++i) {
    values.push_back (wide (rng));
    values.push_back (narrow (rng));
    // Multiples of 1/128 need seven decimals and often lie exactly halfway between two six-digit
    // results: 0.0078125 must become 0.007812, as ties go to the even digit.
    values.push_back (std::round (narrow (rng) * 64) / 128); // many exact binary ties
    values.push_back (std::round (narrow (rng) * 1e6) / 1e6);
  }
  for (double v : values) {
    // In %f form 1e300 takes 301 digits before the point, hence the large buffers. The formatter
    // returns the end of its output, where the test places the terminator.
    char mine[400], ref[400];
    *kv::format_f (mine, v) = 0;
    snprintf (ref, sizeof ref, "%f", v);
    ASSERT_STREQ (mine, ref) << v;
    *kv::format_g (mine, v) = 0;
    snprintf (ref, sizeof ref, "%g", v);
    ASSERT_STREQ (mine, ref) << v;
  }
  // Includes both ends of the 32-bit integer range.
  for (long v : {0L, -1L, 42L, -2147483648L, 2147483647L}) {
    char mine[40], ref[40];
    *kv::format_d (mine, v) = 0;
    snprintf (ref, sizeof ref, "%ld", v);
    EXPECT_STREQ (mine, ref);
  }
  uselocale (old);
  freelocale (c);
}

// Runs once more under LC_ALL=de_DE.UTF-8 (see tests/CMakeLists.txt): no decimal commas.
TEST (PlotPS, CommaLocaleWritesPoints)
{
  const char *env = g_getenv ("LC_ALL");
  if (env && g_str_has_prefix (env, "de_DE")) {
    // Makes sure the comma locale is really in force; otherwise the checks below would pass
    // without testing anything.
    EXPECT_STREQ (localeconv ()->decimal_point, ",");
  }
  std::string path = kvtest::temp_dir () + "/locale.ps";
  GdkColor grey = {0, 32768, 32768, 32768};
  std::string text = write_ps (path, new_ps (path, 0, false, GTK_PLOT_PAGE_A4, 1.5, 0.25), [&] (GtkPlotPC *pc) {
    gdouble dash[2] = {2.5, 1};
    gtk_plot_pc_set_color (pc, &grey);
    gtk_plot_pc_set_lineattr (pc, 0.5f, GDK_LINE_ON_OFF_DASH, GDK_CAP_BUTT, GDK_JOIN_MITER);
    gtk_plot_pc_set_dash (pc, 0, dash, 2);
    gtk_plot_pc_draw_line (pc, 1.25, 2.5, 3.75, 4.125);
  });
  std::vector<std::string> expected = {"0.500008 0.500008 0.500008 setrgbcolor", "0.500000 slw", "0 slc",
                                       "0 slj", "[2.5 1] 0 sd", "1.250000 2.500000 m", "3.750000 4.125000 l", "s"};
  EXPECT_EQ (body (text), expected);
  EXPECT_NE (text.find ("1.500000 -0.250000 scale"), std::string::npos);
  // Searches the whole file, title included, so the temporary path must not contain a comma
  // either.
  EXPECT_EQ (text.find (','), std::string::npos);
}

} // namespace

// No number reaches the file that PostScript cannot read: NaN, infinities and values
// beyond single precision still give a file that renders.
TEST (PlotPS, NonFiniteAndHugeNumbersStillRender)
{
  const double nan = std::nan (""), inf = INFINITY;
  std::string path = kvtest::temp_dir () + "/nonfinite.ps";
  GtkPlotPS *ps = new_ps (path);
  // Stored by the application itself: the setter refuses them.
  ps->scalex = nan;
  ps->scaley = inf;
  std::string text = write_ps (path, ps, [&] (GtkPlotPC *pc) {
    // The last value is finite as a double but lies beyond single precision, whose largest
    // magnitude is about 3.4e38.
    for (double bad : {nan, inf, -inf, 1e300, -1e39}) {
      gtk_plot_pc_set_lineattr (pc, (gfloat) bad, GDK_LINE_SOLID, GDK_CAP_BUTT, GDK_JOIN_MITER);
      gdouble dash[2] = {bad, 3};
      gtk_plot_pc_set_dash (pc, bad, dash, 2);
      gtk_plot_pc_draw_point (pc, bad, 10);
      gtk_plot_pc_draw_line (pc, 10, bad, bad, 20);
      GtkPlotPCPoint points[3] = {{10, 10}, {bad, 20}, {30, bad}};
      gtk_plot_pc_draw_lines (pc, points, 3);
      gtk_plot_pc_draw_polygon (pc, TRUE, points, 3);
      gtk_plot_pc_draw_rectangle (pc, FALSE, bad, 10, 20, bad);
      gtk_plot_pc_draw_circle (pc, TRUE, 50, bad, bad);
      gtk_plot_pc_draw_ellipse (pc, FALSE, bad, 50, bad, 10);
    }
  });
  // The search covers the title line too, so the file name must contain neither of these two
  // words.
  EXPECT_EQ (text.find ("nan"), std::string::npos);
  EXPECT_EQ (text.find ("inf"), std::string::npos);
  // Values that are too large are cut to 1e15, and this shows that the limit was actually reached.
  EXPECT_NE (text.find ("1000000000000000.000000"), std::string::npos);
}

namespace {

// What one painter wrote between its page transform and its trailer, after `draw`; the
// file must render.
std::vector<std::string>
written (const Draw &draw, double sx = 1.0, double sy = 1.0)
{
  std::string path = kvtest::temp_dir () + "/written.ps";
  GtkPlotPS *ps = new_ps (path);
  // The fields are set directly because gtk_plot_ps_set_scale refuses zero and non-finite scales,
  // which some callers need to try.
  ps->scalex = sx;
  ps->scaley = sy;
  return body (write_ps (path, ps, draw));
}

// Compares whole lines, so a longer line that merely contains the text does not count.
bool
has (const std::vector<std::string> &lines, const std::string &line)
{
  return std::find (lines.begin (), lines.end (), line) != lines.end ();
}

} // namespace

TEST (PlotPS, ZeroAndNonFiniteScalesAreRefused)
{
  const double nan = std::nan ("");
  GtkPlotPS *ps = new_ps ("unused.ps");
  gtk_plot_ps_set_scale (ps, 2, 3);
  // One bad member is enough to refuse the pair, and negative zero counts as zero. Both fields
  // must keep 2 and 3, so the good half of a refused pair is not stored either.
  const double bad[][2] = {{0, 0.5}, {0.5, 0}, {-0.0, 1}, {nan, 1}, {1, INFINITY}, {-INFINITY, 1}};
  for (const auto &s : bad) {
    kvtest::LogCapture log;
    gtk_plot_ps_set_scale (ps, s[0], s[1]);
    EXPECT_EQ (log.criticals (), 1) << s[0] << " " << s[1];
    EXPECT_EQ (ps->scalex, 2);
    EXPECT_EQ (ps->scaley, 3);
  }
  gtk_plot_ps_set_scale (ps, -2, 1e300); // mirrored or huge, but a page
  EXPECT_EQ (ps->scalex, -2);
  g_object_unref (ps);
  kvtest::LogCapture log;
  // The constructor complains about the zero scale but still returns an object, which has to be
  // sunk and released as usual.
  GtkObject *zero = gtk_plot_ps_new ("unused.ps", 0, FALSE, GTK_PLOT_PAGE_A4, 0, 1);
  EXPECT_EQ (log.criticals (), 1);
  g_object_ref_sink (zero);
  g_object_unref (zero);
}

TEST (PlotPS, WhatReachesThePageStaysFinite)
{
  // Every shape and a text at scales and page sizes far out of reason: the page keeps its
  // transformation within bounds, so arcs and text still render.
  auto draw = [] (GtkPlotPC *pc) {
    gtk_plot_pc_draw_ellipse (pc, FALSE, 0, 100, 100, 100);
    gtk_plot_pc_draw_circle (pc, TRUE, 1e5, -1e5, 1e9);
    gtk_plot_pc_draw_line (pc, 0, 0, 100, 100);
    gtk_plot_pc_draw_string (pc, 100, 100, 0, nullptr, nullptr, TRUE, 0, 0, 0, "Times-Roman", 12,
                             GTK_JUSTIFY_LEFT, "text");
  };
  // Besides huge, tiny and zero scales, the list has pairs that are far apart, such as 1e6 with
  // 0.05, which stretch the page strongly in one direction.
  const double scales[][2] = {{1, 1e300}, {1e300, 1e300}, {1e-300, 1}, {0, 0}, {-1e20, 5},
                              {1e6, 0.05}, {1e5, 0.04}, {0.05, 1e6}};
  // The returned operators are ignored; the check is that Ghostscript accepts the file, made
  // inside write_ps.
  for (const auto &s : scales)
    written (draw, s[0], s[1]);
  std::string path = kvtest::temp_dir () + "/hugepage.ps";
  for (int orientation : {GTK_PLOT_ORIENT_PORTRAIT, GTK_PLOT_ORIENT_LANDSCAPE}) {
    // EPS output is needed here because the bounding box line is written only in that mode. Page
    // sides of 1e300 and -1e300 inches must appear there as 100000 and -100000.
    GtkPlotPS *ps = new_ps (path, orientation, true);
    gtk_plot_ps_set_size (ps, GTK_PLOT_UNIT_INCHES, 1e300, -1e300);
    gtk_plot_ps_set_scale (ps, 1e15, 1e15);
    std::string text = write_ps (path, ps, draw);
    EXPECT_NE (text.find ("%%BoundingBox: 0 0 100000 -100000\n"), std::string::npos);
  }
  // Ordinary scales keep ordinary arcs, exactly as before.
  std::vector<std::string> plain = written (draw, 0.5, 2);
  // The ellipse with its box at (0, 100) and size 100 by 100 keeps centre (50, 150) and radii 50:
  // the scale belongs to the page transform and does not alter the shape's own numbers.
  EXPECT_TRUE (has (plain, "n 50.000000 150.000000 50.000000 50.000000 0 360 ellipse"));
}

TEST (PlotPS, FontNamesBeyondOneNameAreCourier)
{
  // PostScript names may have at most 127 characters, so one name is exactly at the limit and the
  // other far beyond it.
  const std::string longest (127, 'A'), too_long (5000, 'A');
  const gchar *xfont[2] = {"-adobe-courier-medium-r-normal", nullptr};
  gtk_psfont_add_font (longest.c_str (), longest.c_str (), "Long", xfont, FALSE, FALSE);
  // Here the name used to ask for the font is short and its PostScript name is too long, so the
  // length has to be checked on the name that is written and not just on the one requested.
  gtk_psfont_add_font ("Longer", too_long.c_str (), "Long", xfont, FALSE, FALSE);
  std::vector<std::string> lines = written ([&] (GtkPlotPC *pc) {
    gtk_plot_pc_set_font (pc, too_long.c_str (), 12);
    gtk_plot_pc_set_font (pc, longest.c_str (), 12);
    for (const char *font : {too_long.c_str (), "Longer", longest.c_str ()})
      gtk_plot_pc_draw_string (pc, 100, 100, 0, nullptr, nullptr, TRUE, 0, 0, 0, font, 12,
                               GTK_JUSTIFY_LEFT, "text");
  });
  int courier = 0, kept = 0;
  for (const std::string &l : lines) {
    // No line may carry the long name in any form; the longest permitted font line stays below 200
    // characters.
    EXPECT_LT (l.size (), 200u);
    courier += l == "/Courier ff 12.000000 scf sf";
    kept += l == "/" + longest + " ff 12.000000 scf sf";
  }
  EXPECT_EQ (courier, 3); // set_font, the unknown name, the added font's long PostScript name
  EXPECT_EQ (kept, 2);    // a name of 127 characters is still one name
}

TEST (PlotPS, DashLengthsTooSmallToSeeAreZero)
{
  // A length too small to matter is written as 0 while the visible ones beside it are kept. If
  // nothing visible remains the line becomes solid, because PostScript rejects a dash array made
  // up entirely of zeros.
  struct Case {
    std::vector<double> dash;
    const char *line;
  } cases[] = {
      {{0, 0, 0, 5e-324}, "[] 0 sd"},
      {{1e-7, 1e-30}, "[] 0 sd"},
      {{1e-7, 5}, "[0 5] 0 sd"},
      {{2, 1e-300, 3, 4}, "[2 0 3 4] 0 sd"},
  };
  for (const Case &c : cases) {
    // The case is const but the dash call takes a pointer to writable doubles, so it gets a copy.
    std::vector<double> dash = c.dash;
    std::vector<std::string> lines = written ([&] (GtkPlotPC *pc) {
      gtk_plot_pc_set_dash (pc, 0, dash.data (), (gint) dash.size ());
      gtk_plot_pc_draw_line (pc, 10, 10, 200, 200);
    });
    EXPECT_TRUE (has (lines, c.line)) << c.line;
  }
}
