// GtkPlotPS: writes every paint-context operation as PostScript into a one-page file.
#include "korvane/gtkplotps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <memory>
#include <string>

#include <glib/gstdio.h>

#include "frame/kvenum.h"
#include "frame/kvframe.h"
#include "frame/kvlogtext.h"
#include "plot/kvfontcache.h"
#include "plot/kvmarkup.h"
#include "plot/kvpsfont.h"
#include "plot/kvpsout.h"
#include "plot/kvtextlayout.h"

namespace {

// Arcs beyond this many drawing units from the origin are out of sight (a drawing lies
// within 32767 units of it) and are not written; at large scales the reach shrinks so that
// no arc leaves the device's fixed-point range.
constexpr double max_arc_reach = 1e5;

// State kept outside the public struct. out is non-null only from a successful ps_init until
// close_file, so the operations use it as their test for an open file.
struct Private {
  std::unique_ptr<kv::PsOut> out;
  // Stays empty when the output goes straight to a device or pipe; close_file then has nothing to
  // rename or remove.
  std::string temp_path; // written here, renamed over psname once complete
  // In drawing units, before the page scale; ps_init recomputes it for each file.
  double arc_reach = max_arc_reach;
};

// Set in class_init; finalize needs it to chain up.
gpointer parent_class = nullptr;

Private *
priv (GtkPlotPS *ps)
{
  return kv::private_get<Private> (ps, GTK_TYPE_PLOT_PS);
}

// Null before init and after leave. Each operation tests for that and returns, so drawing without
// an open file writes nothing.
kv::PsOut *
out_of (GtkPlotPC *pc)
{
  return priv (GTK_PLOT_PS (pc))->out.get ();
}

// Short names for the operators the drawing code writes. JR and JC take a text width and move the
// current point back by all or half of it: a width of 40 gives -40 or -20. ellipse pops its
// operands in reverse order, draws a unit circle under a scaled matrix, then puts the old matrix
// back, so that a later stroke keeps an even pen width.
const char prolog[] = "/cp {closepath} bind def\n"
                      "/c {curveto} bind def\n"
                      "/f {fill} bind def\n"
                      "/a {arc} bind def\n"
                      "/ef {eofill} bind def\n"
                      "/ex {exch} bind def\n"
                      "/gr {grestore} bind def\n"
                      "/gs {gsave} bind def\n"
                      "/sa {save} bind def\n"
                      "/rs {restore} bind def\n"
                      "/l {lineto} bind def\n"
                      "/m {moveto} bind def\n"
                      "/rm {rmoveto} bind def\n"
                      "/n {newpath} bind def\n"
                      "/s {stroke} bind def\n"
                      "/sh {show} bind def\n"
                      "/slc {setlinecap} bind def\n"
                      "/slj {setlinejoin} bind def\n"
                      "/slw {setlinewidth} bind def\n"
                      "/srgb {setrgbcolor} bind def\n"
                      "/rot {rotate} bind def\n"
                      "/sc {scale} bind def\n"
                      "/sd {setdash} bind def\n"
                      "/ff {findfont} bind def\n"
                      "/sf {setfont} bind def\n"
                      "/scf {scalefont} bind def\n"
                      "/sw {stringwidth pop} bind def\n"
                      "/tr {translate} bind def\n"
                      "/JR {\n"
                      " neg 0\n"
                      " rmoveto\n"
                      "} bind def\n"
                      "/JC {\n"
                      " 2 div neg 0\n"
                      " rmoveto\n"
                      "} bind def\n"
                      "\n"
                      "/ellipsedict 8 dict def\n"
                      "ellipsedict /mtrx matrix put\n"
                      "/ellipse\n"
                      "{ ellipsedict begin\n"
                      "   /endangle exch def\n"
                      "   /startangle exch def\n"
                      "   /yrad exch def\n"
                      "   /xrad exch def\n"
                      "   /y exch def\n"
                      "   /x exch def   /savematrix mtrx currentmatrix def\n"
                      "   x y tr xrad yrad sc\n"
                      "   0 0 1 startangle endangle arc\n"
                      "   savematrix setmatrix\n"
                      "   end\n"
                      "} def\n"
                      "\n";

// The fixed C-locale form "Wed Jun 30 21:49:08 1993", whatever the locale says.
std::string
creation_date ()
{
  // Three letters per entry, picked by offset: tm_wday 3 starts at 9, "Wed"; tm_mon 5 starts at
  // 15, "Jun". strftime would take the names from the locale.
  static const char days[] = "SunMonTueWedThuFriSat";
  static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
  time_t now = time (nullptr);
  struct tm tm {};
  localtime_r (&now, &tm);
  char buf[64];
  snprintf (buf, sizeof buf, "%.3s %.3s %2d %02d:%02d:%02d %d", days + 3 * (tm.tm_wday % 7),
            months + 3 * (tm.tm_mon % 12), tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
            tm.tm_year + 1900);
  return buf;
}

// PostScript names are limited to 127 characters; a longer one stops the file.
constexpr std::size_t max_name = 127;

// A font name becomes a PostScript name literal only if it is one token.
const char *
font_token (const char *name)
{
  if (!name || !*name || std::strlen (name) > max_name)
    return "Courier";
  for (const char *p = name; *p; ++p) {
    unsigned char c = (unsigned char) *p;
    // A space or delimiter would end the name early: "/Foo Bar ff" would run Bar as an operator.
    // The test for c <= 32 comes first and also keeps strchr from seeing a 0, which would match
    // its terminator.
    if (c <= 32 || c >= 127 || strchr ("()<>[]{}/%", c))
      return "Courier";
  }
  return name;
}

// What the page transformation writes stays where every operator's result is finite: an
// interpreter builds paths in fixed point, and a device coordinate beyond about 8e6 stops the
// file with a limitcheck. Pages within 1e5 points (35 metres), scales within six decades
// of 1, and arcs within a reach that the scale keeps inside the device (below).
constexpr double max_page = 1e5;
constexpr double min_scale = 1e-6, max_scale = 1e6;
constexpr double device_reach = 1e6;

// Used for both the bounding box and the page translation, so the two agree: 250000 becomes 100000
// in each.
long
page_extent (int points)
{
  return std::clamp<long> (points, -long (max_page), long (max_page));
}

// A zero scale makes the page singular (text then fails with undefinedresult).
double
page_scale (double s)
{
  // Infinities keep their sign and go to the largest scale; NaN fails both comparisons and becomes
  // 1.
  if (!std::isfinite (s))
    return s > 0 ? max_scale : s < 0 ? -max_scale : 1.0;
  // Only the magnitude is clamped, so a mirrored page stays mirrored: 0 becomes 1e-6 and -5e7
  // becomes -1e6.
  const double a = std::clamp (std::fabs (s), min_scale, max_scale);
  return std::signbit (s) ? -a : a;
}

// Glyphs stretched far more along one axis than the other stop font rasterizers (Ghostscript's
// FreeType: unknownerror when one axis passes 65536 device pixels while the other stays below
// one); the larger scale is brought down to at most this ratio to the smaller.
constexpr double max_scale_ratio = 1e4;

// Expects nonzero scales, as page_scale returns them. For example sx = -1e6 with sy = 1 becomes sx
// = -1e4; copysign keeps the direction of the axis.
void
bound_ratio (double &sx, double &sy)
{
  const double ax = std::fabs (sx), ay = std::fabs (sy);
  if (ax > ay * max_scale_ratio)
    sx = std::copysign (ay * max_scale_ratio, sx);
  else if (ay > ax * max_scale_ratio)
    sy = std::copysign (ax * max_scale_ratio, sy);
}

// Negative scales pass, since they only mirror the page.
bool
scale_acceptable (double s)
{
  return std::isfinite (s) && s != 0.0;
}

// NaN has to be caught first: std::clamp would hand it through, and converting it to int is
// undefined. In-range values lose their fraction, so 595.35 gives 595.
int
clamp_int (double v)
{
  if (!(v == v))
    return 0;
  return (int) std::clamp (v, (double) std::numeric_limits<int>::min (),
                           (double) std::numeric_limits<int>::max ());
}

// The one place where a file is closed. With keep the temporary file takes its final name; without
// it, or after an error, the temporary file is removed. It returns at once if nothing is open, so
// init, leave and finalize can call it in any state.
void
close_file (GtkPlotPS *ps, bool keep)
{
  Private *p = priv (ps);
  if (!ps->psfile)
    return;
  // The writer is flushed and destroyed while the FILE is still open. fclose can also report a
  // late write error, such as a full disk, so its result counts too.
  bool ok = p->out->flush ();
  p->out.reset ();
  if (fclose (ps->psfile) != 0)
    ok = false;
  ps->psfile = nullptr;
  if (!p->temp_path.empty ()) {
    // The rename waits until all data has been written without error, so an older file under
    // psname survives a failed run. A failed rename clears ok, and the test below then removes the
    // temporary file.
    if (keep && ok && g_rename (p->temp_path.c_str (), ps->psname) != 0)
      ok = false;
    if (!keep || !ok)
      g_unlink (p->temp_path.c_str ());
    p->temp_path.clear ();
  }
  // A file dropped on purpose gives no warning.
  if (keep && !ok)
    g_warning ("ERROR: Cannot write file: %s", kv::log_text (ps->psname, 256).c_str ());
}

// ---- Operations ------------------------------------------------------------

gboolean
ps_init (GtkPlotPC *pc)
{
  GtkPlotPS *ps = GTK_PLOT_PS (pc);
  Private *p = priv (ps);
  // A second init without a leave drops the unfinished file here, before psfile and out are
  // overwritten.
  close_file (ps, false);
  if (!ps->psname) {
    g_warning ("ERROR: Cannot open file: %s", "(null)");
    return FALSE;
  }

  // A regular file is written beside its final name and renamed when complete, so no
  // half-written file ever claims to be whole; devices and pipes are written directly.
  FILE *file = nullptr;
  GStatBuf st;
  // A name that does not exist yet fails the stat and takes the temporary-file branch, like a
  // regular file does.
  if (g_stat (ps->psname, &st) == 0 && !S_ISREG (st.st_mode)) {
    file = g_fopen (ps->psname, "w");
  } else {
    // The same directory means the same file system, without which the rename could fail.
    gchar *tmpl = g_strconcat (ps->psname, ".XXXXXX", nullptr);
    // Fills in the X's in tmpl, so tmpl holds the real name afterwards. Mode 0666 is cut down by
    // the umask and gives the finished file ordinary permissions instead of the owner-only ones of
    // plain mkstemp.
    int fd = g_mkstemp_full (tmpl, O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      file = fdopen (fd, "w");
      // On success the FILE owns fd and fclose will close it. On failure both the descriptor and
      // the new empty file must be cleaned up by hand.
      if (file)
        p->temp_path = tmpl;
      else {
        close (fd);
        g_unlink (tmpl);
      }
    }
    g_free (tmpl);
  }
  if (!file) {
    g_warning ("ERROR: Cannot open file: %s", kv::log_text (ps->psname, 256).c_str ());
    return FALSE;
  }
  // Set only once the file is open, so a failed init leaves psfile null and the operations silent.
  ps->psfile = file;
  ps->gsaved = FALSE;
  p->out = std::make_unique<kv::PsOut> (file);
  kv::PsOut &o = *p->out;

  o.put (ps->epsflag ? "%!PS-Adobe-2.0 EPSF-2.0\n" : "%!PS-Adobe-2.0\n");
  // A control character in the name would end the comment and start PostScript code.
  std::string title = ps->psname;
  for (char &c : title)
    if ((unsigned char) c < 32 || c == 127)
      c = '?';
  o.put ("%%Title: ").put (title).nl ();
  o.put ("%%Creator: GtkPlot v3.x\n");
  o.put ("%%CreationDate: ").put (creation_date ()).nl ();
  o.put ("%%Magnification: 1.0000\n");
  o.put (ps->orientation == GTK_PLOT_ORIENT_PORTRAIT ? "%%Orientation: Portrait\n"
                                                     : "%%Orientation: Landscape\n");
  // A program that embeds the figure reads its size from the bounding box, which starts at the
  // page origin and is given in points.
  if (ps->epsflag) {
    o.put ("%%BoundingBox: 0 0 ").d (page_extent (ps->page_width)).sp ().d (page_extent (ps->page_height)).nl ();
    o.put ("%%Pages: 1\n");
    o.put ("%%EndComments\n");
  }
  // The size less one leaves out the terminating nul, which must not get into the file.
  o.put (std::string_view (prolog, sizeof prolog - 1));
  // Checked again here, because the fields are read directly. bound_ratio relies on page_scale
  // having removed zeros and non-finite values.
  double sx = page_scale (ps->scalex), sy = page_scale (ps->scaley);
  bound_ratio (sx, sy);
  // Drawings have y running down from the top left, PostScript has y running up from the bottom
  // left. The origin moves to the top of the page, then y is flipped. With height 792 and scale 1,
  // (10, 20) lands on (10, 772). The translation comes first so that the height is not scaled.
  if (ps->orientation == GTK_PLOT_ORIENT_PORTRAIT) {
    o.d (0).sp ().d (page_extent (ps->page_height)).put (" translate\n");
    o.f (sx).sp ().f (-sy).put (" scale\n");
  } else {
    // With the quarter turn after the flip, drawing x runs up the page and y runs to the right: at
    // scale 1, (10, 20) lands on (20, 10). Both stay positive, so no translation is needed.
    o.f (sx).sp ().f (-sy).put (" scale\n");
    o.put ("-90 rotate \n");
  }
  // The larger scale decides: at scale 1 the reach is 1e5, at scale 100 it is 1e6 / 100 = 1e4
  // drawing units. ellipse reads this value.
  p->arc_reach = std::min (max_arc_reach, device_reach / std::max (std::fabs (sx), std::fabs (sy)));
  o.put ("%%EndProlog\n\n\n");
  return TRUE;
}

// Writes the trailer, then commits the file under its final name. Afterwards out is null, so a
// second leave or late drawing does nothing until the next init.
void
ps_leave (GtkPlotPC *pc)
{
  GtkPlotPS *ps = GTK_PLOT_PS (pc);
  kv::PsOut *o = out_of (pc);
  if (!o)
    return;
  o->put ("showpage\n%%Trailer\n%%EOF\n");
  close_file (ps, true);
}

void
ps_gsave (GtkPlotPC *pc)
{
  kv::PsOut *o = out_of (pc);
  if (!o)
    return;
  o->put ("gsave\n");
  // Lets ps_grestore skip a call that has no gsave before it.
  GTK_PLOT_PS (pc)->gsaved = TRUE;
}

void
ps_grestore (GtkPlotPC *pc)
{
  GtkPlotPS *ps = GTK_PLOT_PS (pc);
  kv::PsOut *o = out_of (pc);
  if (!o || !ps->gsaved)
    return;
  o->put ("grestore\n");
  ps->gsaved = FALSE;
}

void
ps_clip (GtkPlotPC *pc, const GdkRectangle *area)
{
  kv::PsOut *o = out_of (pc);
  if (!o)
    return;
  // An area opens a clip and a null area ends it. The gsave is written here without touching
  // gsaved, so calls must come in pairs: ps_grestore does not know about this one.
  if (area) {
    o->put ("gsave\n");
    o->d (area->x).sp ().d (area->y).sp ().d (area->width).sp ().d (area->height).put (" rectclip\n");
  } else {
    o->put ("grestore\n");
  }
}

void
write_color (kv::PsOut &o, const GdkColor *color)
{
  // GDK channels are 16 bits wide: 65535 becomes 1 and 32768 about 0.5, as setrgbcolor expects 0
  // to 1.
  o.f (color->red / 65535.0).sp ().f (color->green / 65535.0).sp ().f (color->blue / 65535.0);
  o.put (" setrgbcolor\n");
}

void
ps_set_color (GtkPlotPC *pc, const GdkColor *color)
{
  kv::PsOut *o = out_of (pc);
  if (o && color)
    write_color (*o, color);
}

void
ps_set_lineattr (GtkPlotPC *pc, gfloat line_width, GdkLineStyle line_style,
                 GdkCapStyle cap_style, GdkJoinStyle join_style)
{
  kv::PsOut *o = out_of (pc);
  if (!o)
    return;
  // Caps and joins outside their enumerations are refused by setlinecap and setlinejoin.
  const int cap = std::clamp (kv::enum_int (cap_style), (int) GDK_CAP_NOT_LAST, (int) GDK_CAP_PROJECTING);
  const int join = std::clamp (kv::enum_int (join_style), (int) GDK_JOIN_MITER, (int) GDK_JOIN_BEVEL);
  o->f (line_width).put (" slw\n");
  // GDK numbers butt, round and projecting 1, 2, 3 where PostScript has 0, 1, 2. GDK_CAP_NOT_LAST
  // is 0, and abs turns its -1 into 1, a value setlinecap accepts.
  o->d (std::abs (cap - 1)).put (" slc\n");
  // Miter, round and bevel are 0, 1, 2 in both systems.
  o->d (join).put (" slj\n");
  // Only a solid line resets the pattern; for other styles the dashes come from ps_set_dash.
  if (kv::enum_int (line_style) == GDK_LINE_SOLID)
    o->put ("[] 0 sd\n");
}

void
ps_set_dash (GtkPlotPC *pc, gdouble offset, gdouble *values, gint num_values)
{
  kv::PsOut *o = out_of (pc);
  if (!o)
    return;
  if (num_values == 0) {
    o->put ("[] 0 sd\n");
    return;
  }
  // Other counts write nothing and leave the current pattern in force.
  if (!values || (num_values != 2 && num_values != 4 && num_values != 6))
    return;
  // setdash rejects negative lengths and an all-zero pattern: such a file would not render.
  // Lengths too small to see are 0, so that none is read back as a denormal (which a
  // single-precision interpreter takes for 0 again).
  constexpr double min_dash = 1e-6;
  // Negative, infinite and NaN lengths also become 0: {5, -1} is written as 5 and 0, while {1e-9,
  // 0} has nothing left and becomes a solid line.
  auto sane = [] (double v) { return std::isfinite (v) && v >= min_dash ? v : 0.0; };
  bool any = false;
  for (int i = 0; i < num_values; ++i)
    any = any || sane (values[i]) > 0;
  if (!any) {
    o->put ("[] 0 sd\n");
    return;
  }
  o->put ('[');
  for (int i = 0; i < num_values; ++i) {
    if (i)
      o->sp ();
    o->g (sane (values[i]));
  }
  o->put ("] ").g (std::isfinite (offset) ? offset : 0.0).put (" sd\n");
}

// op brings its own leading space and newline, as in " m\n".
void
point (kv::PsOut &o, double x, double y, const char *op)
{
  o.f (x).sp ().f (y).put (op);
}

void
ps_draw_point (GtkPlotPC *pc, gdouble x, gdouble y)
{
  kv::PsOut *o = out_of (pc);
  if (!o)
    return;
  // A line back to its own start. What the stroke leaves there is up to the cap: round caps give a
  // dot as wide as the line.
  point (*o, x, y, " m\n");
  point (*o, x, y, " l\n");
  o->put ("s\n");
}

void
ps_draw_line (GtkPlotPC *pc, gdouble x1, gdouble y1, gdouble x2, gdouble y2)
{
  kv::PsOut *o = out_of (pc);
  if (!o)
    return;
  point (*o, x1, y1, " m\n");
  point (*o, x2, y2, " l\n");
  o->put ("s\n");
}

// Needs at least one point; both callers check. The n clears any path left over from before.
void
path (kv::PsOut &o, const GtkPlotPCPoint *points, int n)
{
  o.put ("n\n");
  point (o, points[0].x, points[0].y, " m\n");
  for (int i = 1; i < n; ++i)
    point (o, points[i].x, points[i].y, " l\n");
}

void
ps_draw_lines (GtkPlotPC *pc, GtkPlotPCPoint *points, gint numpoints)
{
  kv::PsOut *o = out_of (pc);
  if (!o || !points || numpoints < 1)
    return;
  path (*o, points, numpoints);
  o->put ("s\n");
}

void
ps_draw_polygon (GtkPlotPC *pc, gboolean filled, GtkPlotPCPoint *points, gint numpoints)
{
  kv::PsOut *o = out_of (pc);
  if (!o || !points || numpoints < 1)
    return;
  path (*o, points, numpoints);
  // fill uses up the path, so the stroke after it paints nothing and a filled shape gets no
  // outline. Otherwise cp joins the last point to the first and the stroke draws the closed
  // outline.
  o->put (filled ? "f\n" : "cp\n");
  o->put ("s\n");
}

void
ps_draw_rectangle (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y, gdouble width,
                   gdouble height)
{
  // Corners in order around the edge: x 10, y 20, width 30, height 5 gives (10, 20), (40, 20),
  // (40, 25), (10, 25).
  GtkPlotPCPoint corners[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
  ps_draw_polygon (pc, filled, corners, 4);
}

// Interpreters build arcs in fixed-point device space: one reaching much further than any
// page (an outlier's symbol, say) stops the whole file with a limitcheck.
void
ellipse (GtkPlotPC *pc, gboolean filled, double cx, double cy, double rx, double ry)
{
  kv::PsOut *o = out_of (pc);
  if (!o)
    return;
  const double arc_reach = priv (GTK_PLOT_PS (pc))->arc_reach;
  // A negative width or size gives the same shape as a positive one, and the reach tests below
  // need radii that are not negative.
  rx = std::fabs (rx);
  ry = std::fabs (ry);
  if (!std::isfinite (cx) || !std::isfinite (cy) || !std::isfinite (rx) || !std::isfinite (ry))
    return;
  // Dropped only when the whole bounding box lies beyond the reach on some side.
  if (cx - rx > arc_reach || cx + rx < -arc_reach || cy - ry > arc_reach || cy + ry < -arc_reach)
    return;
  // What still touches the reach is drawn with limited numbers, so its shape may change. With a
  // reach of 1e5, centre x 150000 and radius 60000 pass the test, as the left edge is at 90000,
  // and are written as 100000 and 60000.
  cx = std::clamp (cx, -arc_reach, arc_reach);
  cy = std::clamp (cy, -arc_reach, arc_reach);
  rx = std::min (rx, arc_reach);
  ry = std::min (ry, arc_reach);
  o->put ("n ").f (cx).sp ().f (cy).sp ().f (rx).sp ().f (ry).put (" 0 360 ellipse\n");
  o->put (filled ? "f\n" : "cp\n");
  o->put ("s\n");
}

void
ps_draw_circle (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y, gdouble size)
{
  // x and y are the centre and size is the diameter, unlike ps_draw_ellipse, which takes the
  // corner of a box.
  ellipse (pc, filled, x, y, size / 2, size / 2);
}

void
ps_draw_ellipse (GtkPlotPC *pc, gboolean filled, gdouble x, gdouble y, gdouble width,
                 gdouble height)
{
  // From box to centre and radii: x 10, y 20, width 40, height 20 gives centre (30, 30) and radii
  // 20 and 10.
  ellipse (pc, filled, x + width / 2, y + height / 2, width / 2, height / 2);
}

void
write_font (kv::PsOut &o, const char *name, int height)
{
  o.put ('/').put (font_token (name)).put (" ff ").f (height).put (" scf sf\n");
}

void
ps_set_font (GtkPlotPC *pc, const gchar *font, gint height)
{
  if (kv::PsOut *o = out_of (pc))
    write_font (*o, font, height);
}

// The markup as PostScript: glyph runs shown with the page font's own advance, font
// changes, baseline moves and backspaces as the one markup reader lays them out.
class PsMarkup : public kv::ScreenMetrics {
public:
  // Collected rather than written at once: the justification move must come before the text, but
  // the width is known only after the whole markup has been read.
  std::string ops;

  void font (const GtkPSFont *record, int size) override
  {
    // The base class must see every font change too, since it does the measuring.
    ScreenMetrics::font (record, size);
    if (!started_) {
      started_ = true; // the starting font is set before the text
      return;
    }
    flush ();
    ops += '/';
    ops += font_token (record->psname);
    ops += " ff ";
    number (kv::format_f (buf_, size));
    ops += " scf sf\n";
  }
  // Glyphs gather here so that a run in one font and on one baseline becomes a single show.
  void glyph (unsigned char c, int, int) override { pending_ += char (c); }
  void rise (int dy) override
  {
    // Earlier glyphs must be shown before the baseline moves. dy counts downward while the text is
    // drawn with y up, hence the minus sign: dy = -3 writes "0 3 rmoveto", which raises the text.
    flush ();
    ops += "0 ";
    number (kv::format_d (buf_, -dy));
    ops += " rmoveto\n";
  }
  void back (unsigned char c, int) override
  {
    // The character just set must be shown before stepping back over it. The step is its width in
    // the current font: the stack goes from w to 0 w, 0 -w and then -w 0 for rmoveto.
    flush ();
    kv::append_ps_string (ops, std::string_view (reinterpret_cast<const char *> (&c), 1));
    ops += " stringwidth pop 0 exch neg exch rmoveto\n";
  }
  // Must be called once after the markup has been read, or the last run of glyphs would be lost.
  void finish ()
  {
    kv::append_ps_string (ops, pending_);
    ops += " show\n";
    pending_.clear ();
  }

private:
  void flush ()
  {
    if (!pending_.empty ())
      finish ();
  }
  // The formatter writes into buf_ and returns the end of the text, so the length comes from there
  // and not from a terminator.
  void number (char *end) { ops.append (buf_, end); }

  bool started_ = false;
  std::string pending_;
  char buf_[352];
};

void
ps_draw_string (GtkPlotPC *pc, gint x, gint y, gint angle, const GdkColor *fg, const GdkColor *,
                gboolean, gint, gint, gint, const gchar *font, gint height,
                GtkJustification justification, const gchar *text)
{
  kv::PsOut *o = out_of (pc);
  if (!o || !text || !*text)
    return;
  const GtkPSFont *record = kv::psfont_resolve (font);
  if (!record)
    return;
  const int size = std::clamp (height, kv::markup::min_size, kv::markup::max_size);

  // The page is flipped, so a positive rotate turns clockwise on paper. Swapping the quarter turns
  // makes 90 read upward again; 0 and 180 look the same either way.
  if (angle == 90)
    angle = 270;
  else if (angle == 270)
    angle = 90;

  // Position, rotation, flip, colour and font set below all end with the matching ps_grestore.
  ps_gsave (pc);
  o->d (x).sp ().d (y).put (" translate\n");
  o->d (angle).put (" rotate\n");
  o->put ("0 0 m\n");
  // Undoes the page's y flip for the text, which would otherwise come out mirrored. The current
  // point is at the origin and does not move.
  o->put ("1 -1 sc\n");
  static const GdkColor black = {0, 0, 0, 0};
  write_color (*o, fg ? fg : &black);
  write_font (*o, record->psname, size);

  const GtkJustification justify = kv::justification (justification);
  if (!kv::markup::has_escape (text)) {
    // Plain text stops at the first newline: "ab\ncd" draws "ab".
    std::string_view line (text, strcspn (text, "\n"));
    // Measuring uses up the string, so it is written twice: once for sw and the move back, once
    // for show. This needs the font set above. Left-justified text starts at the origin and needs
    // no move.
    if (justify == GTK_JUSTIFY_RIGHT)
      o->string (line).put (" sw JR\n");
    else if (justify == GTK_JUSTIFY_CENTER)
      o->string (line).put (" sw JC\n");
    o->string (line).put (" show\n");
  } else {
    PsMarkup markup;
    // The text may mix fonts and moves, so one stringwidth cannot measure it; the width comes from
    // the layout instead. A width of 60 moves the start back by 60 or, when centred, by 30.
    kv::markup::Extent e = kv::markup::run (text, record->psname, size, markup);
    markup.finish ();
    if (justify == GTK_JUSTIFY_RIGHT)
      o->d (e.width).put (" JR\n");
    else if (justify == GTK_JUSTIFY_CENTER)
      o->d (e.width).put (" JC\n");
    o->put (markup.ops);
  }
  ps_grestore (pc);
  // grestore also brings back the path from before the gsave; this clears it.
  o->put ("n\n");
}

// ---- Class -------------------------------------------------------------------

void
gtk_plot_ps_finalize (GObject *object)
{
  GtkPlotPS *ps = GTK_PLOT_PS (object);
  // Never finished with leave: the partial file is dropped, not left as if complete.
  close_file (ps, false);
  // psname and the private state go only after close_file, which uses both.
  kv::clear_pointer (&ps->psname, g_free);
  kv::private_destruct<Private> (ps, GTK_TYPE_PLOT_PS);
  kv::chain_finalize (parent_class, object);
}

void
gtk_plot_ps_class_init (GtkPlotPSClass *klass)
{
  parent_class = gtk_type_class (GTK_TYPE_PLOT_PC);
  kv::private_class_init<Private> (klass);
  G_OBJECT_CLASS (klass)->finalize = gtk_plot_ps_finalize;
  GtkPlotPCClass *pc = GTK_PLOT_PC_CLASS (klass);
  // Callers reach these functions through the GtkPlotPC class. init has to come first, as it opens
  // the file, and leave last, as it completes it.
  pc->init = ps_init;
  pc->leave = ps_leave;
  pc->gsave = ps_gsave;
  pc->grestore = ps_grestore;
  pc->clip = ps_clip;
  pc->set_color = ps_set_color;
  pc->set_lineattr = ps_set_lineattr;
  pc->set_dash = ps_set_dash;
  pc->draw_point = ps_draw_point;
  pc->draw_line = ps_draw_line;
  pc->draw_lines = ps_draw_lines;
  pc->draw_rectangle = ps_draw_rectangle;
  pc->draw_polygon = ps_draw_polygon;
  pc->draw_circle = ps_draw_circle;
  pc->draw_ellipse = ps_draw_ellipse;
  pc->set_font = ps_set_font;
  pc->draw_string = ps_draw_string;
}

void
gtk_plot_ps_init (GtkPlotPS *ps)
{
  // Must come first in an object's life, since every operation reads the private state. The
  // defaults below are US Letter, 8.5 by 11 inches at 72 points to the inch.
  kv::private_construct<Private> (ps, GTK_TYPE_PLOT_PS);
  ps->page_width = 612;
  ps->page_height = 792;
  ps->width = 612;
  ps->height = 792;
  ps->scalex = ps->scaley = 1.0;
}

} // namespace

extern "C" {

GtkType
gtk_plot_ps_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_plot_ps_class_init, gtk_plot_ps_init> (GTK_TYPE_PLOT_PC,
                                                                       "GtkPlotPS");
  return type;
}

GtkObject *
gtk_plot_ps_new (const gchar *psname, gint orientation, gboolean epsflag, gint page_size,
                 gdouble scalex, gdouble scaley)
{
  GtkObject *object = GTK_OBJECT (gtk_type_new (gtk_plot_ps_get_type ()));
  // If the arguments are refused, the object is still returned, with its defaults and no file
  // name; ps_init then fails with a warning.
  gtk_plot_ps_construct (GTK_PLOT_PS (object), psname, orientation, epsflag, page_size, scalex,
                         scaley);
  return object;
}

void
gtk_plot_ps_construct (GtkPlotPS *ps, const gchar *psname, gint orientation, gboolean epsflag,
                       gint page_size, gdouble scalex, gdouble scaley)
{
  kv_return_if_fail (GTK_IS_PLOT_PS (ps));
  // Checked before any field changes, so a refused call leaves the object as it was.
  kv_return_if_fail (scale_acceptable (scalex) && scale_acceptable (scaley));
  // Copied before the old name is freed, because psname may be the object's own string.
  gchar *name = g_strdup (psname);
  g_free (ps->psname);
  ps->psname = name;
  ps->orientation = orientation;
  ps->epsflag = epsflag;
  ps->page_size = page_size;
  ps->scalex = scalex;
  ps->scaley = scaley;
  // Letter is also the result for GTK_PLOT_PAGE_CUSTOM and unknown sizes;
  // gtk_plot_ps_construct_with_size replaces it afterwards.
  double w = 612, h = 792;
  switch (page_size) {
  case GTK_PLOT_PAGE_LETTER: w = 612, h = 792; break;
  case GTK_PLOT_PAGE_LEGAL: w = 612, h = 1008; break;
  case GTK_PLOT_PAGE_A4: w = 595, h = 842; break;
  case GTK_PLOT_PAGE_EXECUTIVE: w = 540, h = 720; break;
  default: break;
  }
  gtk_plot_ps_set_size (ps, GTK_PLOT_UNIT_POINTS, w, h);
}

GtkObject *
gtk_plot_ps_new_with_size (const gchar *psname, gint orientation, gboolean epsflag, gint units,
                           gdouble width, gdouble height, gdouble scalex, gdouble scaley)
{
  GtkObject *object = GTK_OBJECT (gtk_type_new (gtk_plot_ps_get_type ()));
  gtk_plot_ps_construct_with_size (GTK_PLOT_PS (object), psname, orientation, epsflag, units,
                                   width, height, scalex, scaley);
  return object;
}

void
gtk_plot_ps_construct_with_size (GtkPlotPS *ps, const gchar *psname, gint orientation,
                                 gboolean epsflag, gint units, gdouble width, gdouble height,
                                 gdouble scalex, gdouble scaley)
{
  kv_return_if_fail (GTK_IS_PLOT_PS (ps));
  // Checked here as well as in set_size; otherwise bad units would be noticed only after the other
  // fields had changed.
  kv_return_if_fail (units >= GTK_PLOT_UNIT_POINTS && units <= GTK_PLOT_UNIT_INCHES);
  gtk_plot_ps_construct (ps, psname, orientation, epsflag, GTK_PLOT_PAGE_CUSTOM, scalex, scaley);
  // Must follow the construct call, which sets a Letter page of its own.
  gtk_plot_ps_set_size (ps, units, width, height);
}

void
gtk_plot_ps_set_size (GtkPlotPS *ps, gint units, gdouble width, gdouble height)
{
  kv_return_if_fail (GTK_IS_PLOT_PS (ps));
  kv_return_if_fail (units >= GTK_PLOT_UNIT_POINTS && units <= GTK_PLOT_UNIT_INCHES);
  // Points per unit: 210 mm * 2.835 = 595.35, stored as 595, and 8.5 inches * 72 = 612.
  double factor = 1.0;
  switch (units) {
  case GTK_PLOT_UNIT_MM: factor = 2.835; break;
  case GTK_PLOT_UNIT_CM: factor = 28.35; break;
  case GTK_PLOT_UNIT_INCHES: factor = 72.0; break;
  default: break;
  }
  ps->units = units;
  // width and height stay in the caller's units without their fraction, while the page size is
  // worked out from the full value: 8.5 inches stores 8 here and 612 points below.
  ps->width = clamp_int (width);
  ps->height = clamp_int (height);
  ps->page_width = clamp_int (width * factor);
  ps->page_height = clamp_int (height * factor);
}

void
gtk_plot_ps_set_scale (GtkPlotPS *ps, gdouble scalex, gdouble scaley)
{
  kv_return_if_fail (GTK_IS_PLOT_PS (ps));
  // A zero scale collapses the page: nothing drawn could be seen, and text fails to render.
  kv_return_if_fail (scale_acceptable (scalex) && scale_acceptable (scaley));
  // Read by the next ps_init; a file already open keeps the scale written in its header.
  ps->scalex = scalex;
  ps->scaley = scaley;
}

} // extern "C"
