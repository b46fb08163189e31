// The paint context's wrappers reach the painter's own slots, in order, unchanged.
#include <korvane/korvane.h>

#include "frame/kvframe.h"
#include "kvtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The parent instance is the first and sole member, so a Recorder pointer is also a valid
// GtkPlotPC pointer and the casting macros work on it. The class struct below follows the same
// rule.
struct Recorder {
  GtkPlotPC pc;
};
struct RecorderClass {
  GtkPlotPCClass parent_class;
};

// One log shared by the slot functions and the tests. The slots are lambdas converted to plain
// function pointers, which cannot capture anything, so the log has to live at namespace scope and
// a test must clear it before counting on its contents.
std::vector<std::string> calls;

void
note (const std::string &s)
{
  calls.push_back (s);
}

std::string
num (double v)
{
  gchar buf[G_ASCII_DTOSTR_BUF_SIZE];
  return g_ascii_dtostr (buf, sizeof buf, v);
}

// Replaces the painter's slots with functions that append one line to the log. Each line holds the
// slot's name and enough arguments to reveal a dropped or swapped one, so the expected strings in
// the tests depend on the exact formats here.
void
recorder_class_init (RecorderClass *klass)
{
  GtkPlotPCClass *pc = GTK_PLOT_PC_CLASS (klass);
  pc->init = [] (GtkPlotPC *) -> gboolean { note ("init"); return TRUE; };
  pc->leave = [] (GtkPlotPC *) { note ("leave"); };
  pc->gsave = [] (GtkPlotPC *) { note ("gsave"); };
  pc->grestore = [] (GtkPlotPC *) { note ("grestore"); };
  // A null area is a valid argument that means no clipping, so it gets its own text instead of
  // being dereferenced.
  pc->clip = [] (GtkPlotPC *, const GdkRectangle *a) {
    note (a ? "clip " + std::to_string (a->x) + " " + std::to_string (a->width) : "clip none");
  };
  pc->set_color = [] (GtkPlotPC *, const GdkColor *c) { note ("color " + std::to_string (c->red)); };
  // The three enumerations are joined without separators: on-off dash is 1, projecting cap is 3
  // and bevel join is 2, which the log shows as "132".
  pc->set_lineattr = [] (GtkPlotPC *, gfloat w, GdkLineStyle l, GdkCapStyle c, GdkJoinStyle j) {
    note ("lineattr " + num (w) + " " + std::to_string (l) + std::to_string (c) + std::to_string (j));
  };
  // Reads the first length without looking at the count, so a test that reaches this slot must
  // pass at least one dash.
  pc->set_dash = [] (GtkPlotPC *, gdouble o, gdouble *v, gint n) {
    note ("dash " + num (o) + " " + num (v[0]) + " " + std::to_string (n));
  };
  pc->draw_point = [] (GtkPlotPC *, gdouble x, gdouble y) { note ("point " + num (x) + " " + num (y)); };
  pc->draw_line = [] (GtkPlotPC *, gdouble a, gdouble b, gdouble c, gdouble d) {
    note ("line " + num (a) + " " + num (b) + " " + num (c) + " " + num (d));
  };
  pc->draw_lines = [] (GtkPlotPC *, GtkPlotPCPoint *p, gint n) {
    note ("lines " + num (p[n - 1].x) + " " + std::to_string (n));
  };
  pc->draw_rectangle = [] (GtkPlotPC *, gboolean f, gdouble x, gdouble, gdouble, gdouble h) {
    note ("rectangle " + std::to_string (f) + " " + num (x) + " " + num (h));
  };
  pc->draw_polygon = [] (GtkPlotPC *, gboolean f, GtkPlotPCPoint *, gint n) {
    note ("polygon " + std::to_string (f) + " " + std::to_string (n));
  };
  pc->draw_circle = [] (GtkPlotPC *, gboolean f, gdouble, gdouble, gdouble s) {
    note ("circle " + std::to_string (f) + " " + num (s));
  };
  pc->draw_ellipse = [] (GtkPlotPC *, gboolean f, gdouble, gdouble, gdouble w, gdouble) {
    note ("ellipse " + std::to_string (f) + " " + num (w));
  };
  pc->set_font = [] (GtkPlotPC *, const gchar *f, gint h) { note (std::string ("font ") + f + " " + std::to_string (h)); };
  // The two colours are ignored, which lets tests pass null for them. The text is appended as a C
  // string and so must not be null; the wrapper is expected to hold back null and empty texts
  // before this point.
  pc->draw_string = [] (GtkPlotPC *, gint x, gint y, gint angle, const GdkColor *, const GdkColor *,
                        gboolean t, gint r1, gint r2, gint r3, const gchar *font, gint h,
                        GtkJustification j, const gchar *text) {
    note ("string " + std::to_string (x) + " " + std::to_string (y) + " " + std::to_string (angle) + " "
          + std::to_string (t) + std::to_string (r1) + std::to_string (r2) + std::to_string (r3) + " "
          + font + " " + std::to_string (h) + " " + std::to_string (j) + " " + text);
  };
}

// Has nothing to set up, but the type registration takes an instance initialiser as a template
// argument.
void
recorder_init (Recorder *)
{
}

// Registers the type on the first call and returns the stored id afterwards, because GObject
// accepts a type name only once per process.
GtkType
recorder_get_type ()
{
  static GtkType type = 0;
  if (!type) {
    type = kv::type_register<recorder_class_init, recorder_init> (GTK_TYPE_PLOT_PC, "KvTestRecorder");
  }
  return type;
}

TEST (PlotPC, TypeIsAnObjectNotAWidget)
{
  // The id is fetched twice to show that a second call returns the registered type and does not
  // register another.
  GtkType type = gtk_plot_pc_get_type ();
  EXPECT_EQ (type, gtk_plot_pc_get_type ());
  EXPECT_STREQ (g_type_name (type), "GtkPlotPC");
  EXPECT_TRUE (g_type_is_a (type, GTK_TYPE_OBJECT));
  EXPECT_FALSE (g_type_is_a (type, GTK_TYPE_WIDGET));
  EXPECT_TRUE (g_type_is_a (gtk_plot_gdk_get_type (), type));
  EXPECT_TRUE (g_type_is_a (gtk_plot_ps_get_type (), type));
  EXPECT_STREQ (g_type_name (gtk_plot_gdk_get_type ()), "GtkPlotGdk");
  EXPECT_STREQ (g_type_name (gtk_plot_ps_get_type ()), "GtkPlotPS");
}

TEST (PlotPC, WrappersReachThePaintersSlotsInOrder)
{
  // Sinking turns the floating reference of a new object into one the test owns, which the unref
  // at the end gives back.
  GtkPlotPC *pc = GTK_PLOT_PC (g_object_ref_sink (gtk_type_new (recorder_get_type ())));
  calls.clear ();
  GdkRectangle area = {3, 4, 50, 60};
  GdkColor color = {0, 1000, 0, 0};
  gdouble dashes[2] = {4, 2};
  GtkPlotPCPoint pts[3] = {{1, 2}, {3, 4}, {5.5, 6}};
  EXPECT_TRUE (gtk_plot_pc_init (pc));
  gtk_plot_pc_gsave (pc);
  gtk_plot_pc_clip (pc, &area);
  gtk_plot_pc_set_color (pc, &color);
  gtk_plot_pc_set_lineattr (pc, 1.5f, GDK_LINE_ON_OFF_DASH, GDK_CAP_PROJECTING, GDK_JOIN_BEVEL);
  gtk_plot_pc_set_dash (pc, 0, dashes, 2);
  gtk_plot_pc_draw_point (pc, 1.25, 2);
  gtk_plot_pc_draw_line (pc, 1, 2, 3, 4);
  gtk_plot_pc_draw_lines (pc, pts, 3);
  gtk_plot_pc_draw_rectangle (pc, TRUE, 7, 8, 9, 10);
  gtk_plot_pc_draw_polygon (pc, FALSE, pts, 3);
  gtk_plot_pc_draw_circle (pc, TRUE, 1, 1, 12);
  gtk_plot_pc_draw_ellipse (pc, FALSE, 1, 1, 13, 14);
  gtk_plot_pc_set_font (pc, "Times-Roman", 14);
  gtk_plot_pc_draw_string (pc, 10, 20, 90, &color, &color, TRUE, 1, 2, 3, "Courier", 11,
                           GTK_JUSTIFY_CENTER, "hi");
  // This empty text and the null one after it must leave no trace: in the expected list "clip
  // none" directly follows the single "string" line.
  gtk_plot_pc_draw_string (pc, 10, 20, 0, &color, &color, TRUE, 0, 0, 0, "Courier", 11,
                           GTK_JUSTIFY_LEFT, "");
  gtk_plot_pc_draw_string (pc, 10, 20, 0, &color, &color, TRUE, 0, 0, 0, "Courier", 11,
                           GTK_JUSTIFY_LEFT, nullptr);
  gtk_plot_pc_clip (pc, nullptr);
  gtk_plot_pc_grestore (pc);
  gtk_plot_pc_leave (pc);
  // In the "string" entry, 1123 is the transparency flag 1 followed by the three extra integers 1,
  // 2 and 3; then come the font, height 11, justification 2 for centre, and the text.
  std::vector<std::string> expected = {
      "init", "gsave", "clip 3 50", "color 1000", "lineattr 1.5 132", "dash 0 4 2", "point 1.25 2",
      "line 1 2 3 4", "lines 5.5 3", "rectangle 1 7 10", "polygon 0 3", "circle 1 12", "ellipse 0 13",
      "font Times-Roman 14", "string 10 20 90 1123 Courier 11 2 hi", "clip none", "grestore", "leave"};
  EXPECT_EQ (calls, expected);
  g_object_unref (pc);
}

TEST (PlotPC, EnumerationsOutsideTheirRangeNeverReachThePainter)
{
  GtkPlotPC *pc = GTK_PLOT_PC (g_object_ref_sink (gtk_type_new (recorder_get_type ())));
  calls.clear ();
  {
    kvtest::LogCapture log;
    // Each of these five calls has exactly one value just outside its enumeration, such as line
    // style 3 after double dash 2, or cap 4 after projecting 3. One critical per call gives the
    // five counted below.
    gtk_plot_pc_set_lineattr (pc, 1, GdkLineStyle (3), GDK_CAP_BUTT, GDK_JOIN_MITER);
    gtk_plot_pc_set_lineattr (pc, 1, GdkLineStyle (-1), GDK_CAP_BUTT, GDK_JOIN_MITER);
    gtk_plot_pc_set_lineattr (pc, 1, GDK_LINE_SOLID, GdkCapStyle (4), GDK_JOIN_MITER);
    gtk_plot_pc_set_lineattr (pc, 1, GDK_LINE_SOLID, GDK_CAP_BUTT, GdkJoinStyle (3));
    gtk_plot_pc_draw_string (pc, 10, 20, 0, nullptr, nullptr, TRUE, 0, 0, 0, "Courier", 11,
                             GtkJustification (-1), "hi");
    EXPECT_EQ (log.criticals (), 5);
    EXPECT_TRUE (calls.empty ());
  }
  // Any justification above right centres the text: the painter is told "centre".
  for (int j : {2, 3, 99}) // centre, fill, none of the toolkit's
    gtk_plot_pc_draw_string (pc, 10, 20, 0, nullptr, nullptr, TRUE, 0, 0, 0, "Courier", 11,
                             GtkJustification (j), "hi");
  // The log was still empty after the refused calls, so it must now hold these three lines and no
  // more. In 1000 the first digit is the transparency flag and the rest are the three zero
  // integers.
  EXPECT_EQ (calls, std::vector<std::string> (3, "string 10 20 0 1000 Courier 11 2 hi"));
  g_object_unref (pc);
}

// The base class has no painter behind it: init reports failure, and the calls after it only have
// to return without crashing, since nothing else about them is checked.
TEST (PlotPC, BareContextDoesNothingAndInitFails)
{
  GtkPlotPC *pc = GTK_PLOT_PC (g_object_ref_sink (gtk_plot_pc_new ()));
  GtkPlotPCPoint pts[2] = {{0, 0}, {1, 1}};
  EXPECT_FALSE (gtk_plot_pc_init (pc));
  gtk_plot_pc_gsave (pc);
  gtk_plot_pc_draw_lines (pc, pts, 2);
  gtk_plot_pc_draw_string (pc, 0, 0, 0, nullptr, nullptr, TRUE, 0, 0, 0, "Helvetica", 12,
                           GTK_JUSTIFY_LEFT, "x");
  gtk_plot_pc_grestore (pc);
  gtk_plot_pc_leave (pc);
  g_object_unref (pc);
}

TEST (PlotPC, BadObjectsLogOneCritical)
{
  // Each entry gives the function, the type its first argument must have, and the arguments that
  // follow the object. A new public function that takes one of these contexts needs its own entry.
  kvtest::check_bad_calls ({
      KV_BAD (gtk_plot_pc_init, GtkPlotPC),
      KV_BAD (gtk_plot_pc_leave, GtkPlotPC),
      KV_BAD (gtk_plot_pc_gsave, GtkPlotPC),
      KV_BAD (gtk_plot_pc_grestore, GtkPlotPC),
      KV_BAD (gtk_plot_pc_clip, GtkPlotPC, nullptr),
      KV_BAD (gtk_plot_pc_set_color, GtkPlotPC, nullptr),
      KV_BAD (gtk_plot_pc_set_lineattr, GtkPlotPC, 1, GDK_LINE_SOLID, GDK_CAP_BUTT, GDK_JOIN_MITER),
      KV_BAD (gtk_plot_pc_set_dash, GtkPlotPC, 0, nullptr, 0),
      KV_BAD (gtk_plot_pc_draw_point, GtkPlotPC, 0, 0),
      KV_BAD (gtk_plot_pc_draw_line, GtkPlotPC, 0, 0, 1, 1),
      KV_BAD (gtk_plot_pc_draw_lines, GtkPlotPC, nullptr, 0),
      KV_BAD (gtk_plot_pc_draw_rectangle, GtkPlotPC, TRUE, 0, 0, 1, 1),
      KV_BAD (gtk_plot_pc_draw_polygon, GtkPlotPC, TRUE, nullptr, 0),
      KV_BAD (gtk_plot_pc_draw_circle, GtkPlotPC, TRUE, 0, 0, 1),
      KV_BAD (gtk_plot_pc_draw_ellipse, GtkPlotPC, TRUE, 0, 0, 1, 1),
      KV_BAD (gtk_plot_pc_set_font, GtkPlotPC, "Helvetica", 12),
      KV_BAD (gtk_plot_pc_draw_string, GtkPlotPC, 0, 0, 0, nullptr, nullptr, TRUE, 0, 0, 0,
              "Helvetica", 12, GTK_JUSTIFY_LEFT, "x"),
      KV_BAD (gtk_plot_gdk_construct, GtkPlotGdk, nullptr),
      KV_BAD (gtk_plot_gdk_set_drawable, GtkPlotGdk, nullptr),
      KV_BAD (gtk_plot_ps_construct, GtkPlotPS, "x.ps", 0, FALSE, 0, 1.0, 1.0),
      KV_BAD (gtk_plot_ps_construct_with_size, GtkPlotPS, "x.ps", 0, FALSE, 0, 1.0, 1.0, 1.0, 1.0),
      KV_BAD (gtk_plot_ps_set_size, GtkPlotPS, 0, 10.0, 10.0),
      KV_BAD (gtk_plot_ps_set_scale, GtkPlotPS, 1.0, 1.0),
  });
}

} // namespace
