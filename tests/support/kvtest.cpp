/*
 * Drives GTK widgets on a live X display and turns unexpected GLib warnings into test failures.
 * main registers an environment that opens the display and installs the log handler before the
 * first test runs; the input and drawing helpers rely on that display. Input comes in two forms:
 * events built here and dispatched inside the process, and real ones that xdotool sends through
 * the X server. Results are read back as pixels or, for printed files, through Ghostscript.
 * xdotool and Ghostscript both run through run_command.
 */
#include "kvtest.h"

#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>
#include <gdk/gdkx.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kvtest {

// Declared ahead of its body because log_handler, just below, calls it.
void record (const gchar *domain, GLogLevelFlags level, const gchar *message);

namespace {

// The innermost live LogCapture, or nullptr when none is active. Each capture remembers the one it
// replaced, so they form a stack and must be destroyed in the reverse order of their creation.
LogCapture *current_capture = nullptr;

// The level is a bit mask, so the most severe bit is tested first and wins.
const char *
level_name (GLogLevelFlags level)
{
  if (level & G_LOG_LEVEL_ERROR)
    return "ERROR";
  if (level & G_LOG_LEVEL_CRITICAL)
    return "CRITICAL";
  if (level & G_LOG_LEVEL_WARNING)
    return "WARNING";
  return "MESSAGE";
}

void
log_handler (const gchar *domain, GLogLevelFlags level, const gchar *message, gpointer)
{
  record (domain, level, message);
}

// A static inside a function is built on first use, so the list is ready whenever temp_dir first
// adds to it. TearDown reads it at the end.
std::vector<std::string> &
temp_dirs ()
{
  static std::vector<std::string> dirs;
  return dirs;
}

} // namespace

// The mask removes GLib's fatal and recursion flags. Messages below a warning are dropped, and the
// rest go to the active capture or fail the running test.
void
record (const gchar *domain, GLogLevelFlags level, const gchar *message)
{
  GLogLevelFlags kind = GLogLevelFlags (level & G_LOG_LEVEL_MASK);
  if (!(kind & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)))
    return;
  if (current_capture) {
    // Only the three severity bits are stored, so a test can compare the level for equality. A
    // captured message causes no failure by itself: the test has to look at the entries.
    current_capture->entries_.push_back (
        {domain ? domain : "", GLogLevelFlags (kind & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)),
         message ? message : ""});
    return;
  }
  ADD_FAILURE () << "unexpected " << level_name (kind) << (domain ? " in " : "")
                 << (domain ? domain : "") << ": " << (message ? message : "");
}

LogCapture::LogCapture () : outer_ (current_capture) { current_capture = this; }

LogCapture::~LogCapture () { current_capture = outer_; }

// The level may combine several bits: critical together with warning counts entries of both kinds.
int
LogCapture::count (GLogLevelFlags level) const
{
  int n = 0;
  for (const LogEntry &e : entries_)
    if (e.level & level)
      ++n;
  return n;
}

bool
LogCapture::contains (const std::string &text) const
{
  for (const LogEntry &e : entries_)
    if (e.message.find (text) != std::string::npos)
      return true;
  return false;
}

std::string
assertion_text (const char *file, int line, const char *function, const char *expr)
{
  gchar *s = g_strdup_printf ("file %s: line %d (%s): assertion `%s' failed.", file, line,
                              function, expr);
  std::string out (s);
  g_free (s);
  return out;
}

// Makes each call twice, first with NULL and then with a GtkLabel standing in for an object of the
// wrong class. Each must log exactly one critical that names the function, with no log domain.
void
check_bad_calls (std::initializer_list<BadCall> calls)
{
  GtkWidget *wrong = gtk_label_new ("wrong class");
  // Taking over the floating reference keeps the label alive through all the calls, and even if
  // one of them should drop it from a container.
  g_object_ref_sink (wrong);
  for (const BadCall &c : calls) {
    for (int pass = 0; pass < 2; ++pass) {
      gpointer object = pass == 0 ? nullptr : static_cast<gpointer> (wrong);
      SCOPED_TRACE (std::string (c.name) + (pass == 0 ? " (NULL)" : " (wrong class)"));
      LogCapture capture;
      c.call (object);
      // An ASSERT rather than an EXPECT, since front() below needs an entry to exist.
      ASSERT_EQ (capture.entries ().size (), 1u)
          << (capture.entries ().empty () ? std::string ("nothing logged")
                                          : capture.entries ().back ().message);
      const LogEntry &e = capture.entries ().front ();
      EXPECT_EQ (e.level, G_LOG_LEVEL_CRITICAL);
      EXPECT_EQ (e.domain, "");
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ (e.message.rfind ("file ", 0), 0u) << e.message;
      EXPECT_NE (e.message.find ("assertion `"), std::string::npos) << e.message;
      EXPECT_NE (e.message.find (std::string ("(") + c.name + ")"), std::string::npos) << e.message;
    }
  }
  // A rejected call must also leave the object it was given untouched.
  EXPECT_STREQ (gtk_label_get_text (GTK_LABEL (wrong)), "wrong class");
  gtk_widget_destroy (wrong);
  g_object_unref (wrong);
}

// Drawing sends requests, their events can queue more drawing, and so on, hence the three rounds.
// XSync waits until the server has handled every request, so resulting events are there for the
// next round. The last loop takes up those from the final XSync.
void
flush ()
{
  for (int round = 0; round < 3; ++round) {
    gdk_window_process_all_updates ();
    while (gtk_events_pending ())
      gtk_main_iteration_do (FALSE);
    gdk_flush ();
    XSync (GDK_DISPLAY_XDISPLAY (gdk_display_get_default ()), False);
  }
  while (gtk_events_pending ())
    gtk_main_iteration_do (FALSE);
}

namespace {

gboolean
on_exposed (GtkWidget *, GdkEvent *, gpointer flag)
{
  *static_cast<bool *> (flag) = true;
  // FALSE lets the widget's own expose handling go on, so the window is still painted.
  return FALSE;
}

} // namespace

// Gives up after five seconds without failing the test, so a caller that depends on the window
// being visible has to check that itself.
void
show_and_wait (GtkWidget *window)
{
  bool exposed = false;
  gulong id = g_signal_connect (window, "expose-event", G_CALLBACK (on_exposed), &exposed);
  gtk_widget_show_all (window);
  gint64 deadline = g_get_monotonic_time () + 5 * G_USEC_PER_SEC;
  while ((!exposed || !gtk_widget_get_mapped (window)) && g_get_monotonic_time () < deadline)
    gtk_main_iteration_do (FALSE), g_usleep (exposed ? 0 : 1000);
  // The handler holds the address of a local variable, so it must be gone before this function
  // returns.
  g_signal_handler_disconnect (window, id);
  flush ();
}

namespace {

// Focus changes from the X server follow other tests' windows on the shared screen;
// only ours (sent, not real) may take the focus away.
gboolean
keep_focus (GtkWidget *, GdkEventFocus *event, gpointer)
{
  // TRUE stops the event before the window's default handler sees it, so a real focus-out is
  // swallowed and a sent one passes.
  return !event->send_event;
}

} // namespace

// Gives the widget the focus inside its window, then tells the window by a made-up focus-in event
// that it is active, without relying on a window manager. The toplevel must be realized.
void
focus (GtkWidget *widget)
{
  GtkWidget *top = gtk_widget_get_toplevel (widget);
  // The mark on the toplevel keeps the handler from being connected again at each call.
  if (!g_object_get_data (G_OBJECT (top), "kvtest-focus-kept")) {
    g_signal_connect (top, "focus-out-event", G_CALLBACK (keep_focus), nullptr);
    g_object_set_data (G_OBJECT (top), "kvtest-focus-kept", top);
  }
  gtk_widget_grab_focus (widget);
  GdkEvent *ev = gdk_event_new (GDK_FOCUS_CHANGE);
  // gdk_event_free drops a reference to the window, so the event needs one of its own. The other
  // event builders here do the same.
  ev->focus_change.window = GDK_WINDOW (g_object_ref (top->window));
  ev->focus_change.send_event = TRUE;
  ev->focus_change.in = TRUE;
  gtk_main_do_event (ev);
  gdk_event_free (ev);
  flush ();
}

// Takes an exclusive file lock named after the resource and the display, so tests on one display
// take turns and those on another do not wait. For "pointer" on display :99 the name ends in
// pointer_99.lock. The wait blocks, and no GTK events are handled meanwhile.
DisplayLock::DisplayLock (const char *resource)
{
  std::string display = gdk_display_get_name (gdk_display_get_default ());
  for (char &c : display)
    if (c == '/' || c == ':')
      c = '_';
  std::string path = std::string (g_get_tmp_dir ()) + "/korvane-test-" + resource + display + ".lock";
  // Close-on-exec keeps commands started while the lock is held from inheriting the descriptor,
  // which would hold the lock for as long as they run.
  fd_ = open (path.c_str (), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ >= 0)
    while (flock (fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

DisplayLock::~DisplayLock ()
{
  if (fd_ >= 0)
    close (fd_); // releases the lock
}

// Runs the main loop until the condition holds or time runs out. The condition is called many
// times, so it should have no side effects.
bool
wait_until (const std::function<bool ()> &done, int timeout_ms)
{
  gint64 deadline = g_get_monotonic_time () + gint64 (timeout_ms) * 1000;
  while (!done () && g_get_monotonic_time () < deadline) {
    if (!gtk_events_pending ())
      g_usleep (1000);
    gtk_main_iteration_do (FALSE);
  }
  // Asked once more, so a condition met by the last event before the deadline still counts.
  return done ();
}

namespace {

// A widget without a window of its own shares its parent's, so event coordinates are then relative
// to that parent window.
GdkWindow *
event_window (GtkWidget *widget)
{
  return widget->window;
}

// The event goes to the toplevel, which passes it on to its focus widget. The widget given here
// only selects the window, so call focus first if it is to receive the key.
void
key_event (GtkWidget *widget, GdkEventType type, guint keyval, GdkModifierType state)
{
  GtkWidget *top = gtk_widget_get_toplevel (widget);
  GdkEvent *ev = gdk_event_new (type);
  ev->key.window = GDK_WINDOW (g_object_ref (top->window));
  ev->key.send_event = TRUE;
  ev->key.time = GDK_CURRENT_TIME;
  ev->key.state = state;
  ev->key.keyval = keyval;
  GdkKeymapKey *keys = nullptr;
  gint n = 0;
  // The first keymap entry supplies the hardware code and group. A keyval that the current layout
  // lacks keeps both at 0.
  if (gdk_keymap_get_entries_for_keyval (gdk_keymap_get_default (), keyval, &keys, &n) && n > 0) {
    ev->key.hardware_keycode = keys[0].keycode;
    ev->key.group = keys[0].group;
  }
  g_free (keys);
  gunichar ch = gdk_keyval_to_unicode (keyval);
  // Only a key that stands for a character, pressed without Control, carries text.
  // g_unichar_to_utf8 writes at most six bytes and no terminator, so one is added.
  if (ch && !(state & GDK_CONTROL_MASK)) {
    gchar buf[8];
    gint len = g_unichar_to_utf8 (ch, buf);
    buf[len] = 0;
    ev->key.string = g_strdup (buf);
    ev->key.length = len;
  } else {
    ev->key.string = g_strdup ("");
    ev->key.length = 0;
  }
  gtk_main_do_event (ev);
  gdk_event_free (ev);
}

// x and y are relative to the window. The root coordinates are worked out from its origin, so
// handlers that use either pair agree on the place.
void
button_event (GdkWindow *win, GdkEventType type, int x, int y, guint button,
              GdkModifierType state)
{
  GdkEvent *ev = gdk_event_new (type);
  ev->button.window = GDK_WINDOW (g_object_ref (win));
  ev->button.send_event = TRUE;
  ev->button.time = GDK_CURRENT_TIME;
  ev->button.x = x;
  ev->button.y = y;
  ev->button.state = state;
  ev->button.button = button;
  ev->button.device = gdk_device_get_core_pointer ();
  gint ox = 0, oy = 0;
  gdk_window_get_origin (win, &ox, &oy);
  ev->button.x_root = ox + x;
  ev->button.y_root = oy + y;
  gtk_main_do_event (ev);
  gdk_event_free (ev);
}

} // namespace

void
key (GtkWidget *widget, guint keyval, GdkModifierType state)
{
  key_event (widget, GDK_KEY_PRESS, keyval, state);
  key_event (widget, GDK_KEY_RELEASE, keyval, GdkModifierType (state | GDK_RELEASE_MASK));
}

// Steps by character, not by byte: a two-byte letter gives one key press and release. The text
// must be valid UTF-8.
void
type_text (GtkWidget *widget, const char *utf8)
{
  for (const char *p = utf8; *p; p = g_utf8_next_char (p))
    key (widget, gdk_unicode_to_keyval (g_utf8_get_char (p)));
}

void
button_press (GtkWidget *widget, int x, int y, guint button, GdkModifierType state,
              GdkEventType type)
{
  button_event (event_window (widget), type, x, y, button, state);
}

void
button_press (GdkWindow *window, int x, int y, guint button, GdkModifierType state,
              GdkEventType type)
{
  button_event (window, type, x, y, button, state);
}

void
button_release (GdkWindow *window, int x, int y, guint button, GdkModifierType state)
{
  // X reports the buttons as they were just before the event, so a release still shows its own
  // button as held. Button 3 shifts the button 1 mask by two, giving GDK_BUTTON3_MASK; the number
  // must be at least 1.
  GdkModifierType s = GdkModifierType (state | (GDK_BUTTON1_MASK << (button - 1)));
  button_event (window, GDK_BUTTON_RELEASE, x, y, button, s);
}

void
button_release (GtkWidget *widget, int x, int y, guint button, GdkModifierType state)
{
  GdkModifierType s = GdkModifierType (state | (GDK_BUTTON1_MASK << (button - 1)));
  button_event (event_window (widget), GDK_BUTTON_RELEASE, x, y, button, s);
}

void
motion (GtkWidget *widget, int x, int y, GdkModifierType state)
{
  motion (event_window (widget), x, y, state);
}

namespace {

void
crossing (GdkWindow *win, GdkEventType type, int x, int y)
{
  GdkEvent *ev = gdk_event_new (type);
  ev->crossing.window = GDK_WINDOW (g_object_ref (win));
  ev->crossing.send_event = TRUE;
  ev->crossing.time = GDK_CURRENT_TIME;
  ev->crossing.x = x;
  ev->crossing.y = y;
  gint ox = 0, oy = 0;
  gdk_window_get_origin (win, &ox, &oy);
  ev->crossing.x_root = ox + x;
  ev->crossing.y_root = oy + y;
  ev->crossing.mode = GDK_CROSSING_NORMAL;
  // Says the pointer came from or went to the outside. GtkButton ignores crossings to and from an
  // inferior window.
  ev->crossing.detail = GDK_NOTIFY_ANCESTOR;
  gtk_main_do_event (ev);
  gdk_event_free (ev);
}

} // namespace

void
enter (GdkWindow *window, int x, int y)
{
  crossing (window, GDK_ENTER_NOTIFY, x, y);
}

void
leave (GdkWindow *window, int x, int y)
{
  crossing (window, GDK_LEAVE_NOTIFY, x, y);
}

// The enter event must come first: GtkButton emits "clicked" on release only if it believes the
// pointer is inside. The button must be realized, as its event window does not exist before that.
void
click (GtkWidget *button)
{
  GdkWindow *win = GTK_BUTTON (button)->event_window;
  int x = button->allocation.width / 2, y = button->allocation.height / 2;
  enter (win, x, y);
  button_press (win, x, y);
  button_release (win, x, y);
  flush ();
}

// The command runs once per process and the answer is kept.
bool
have_xdotool ()
{
  static const bool have = run_command ("xdotool version") == 0;
  return have;
}

ScreenPoint
pointer_location ()
{
  ScreenPoint p;
  gdk_display_get_pointer (gdk_display_get_default (), nullptr, &p.x, &p.y, nullptr);
  return p;
}

// The origin found is that of the widget's window. A widget without its own must add its place in
// the parent: origin 100,50 and an 80 by 30 allocation at 10,20 give 150,85.
ScreenPoint
screen_centre (GtkWidget *widget)
{
  gint x = 0, y = 0;
  if (widget->window)
    gdk_window_get_origin (widget->window, &x, &y);
  if (!gtk_widget_get_has_window (widget)) {
    x += widget->allocation.x;
    y += widget->allocation.y;
  }
  return {x + widget->allocation.width / 2, y + widget->allocation.height / 2};
}

namespace {

// "mousemove --sync" waits for a motion, which never comes when the pointer is there.
std::string
move_to (ScreenPoint at)
{
  // The result ends in a space so that another xdotool command can follow it, and is empty when no
  // move is needed.
  ScreenPoint now = pointer_location ();
  if (now.x == at.x && now.y == at.y)
    return "";
  return "mousemove --sync " + std::to_string (at.x) + " " + std::to_string (at.y) + " ";
}

} // namespace

// Flushing first brings the windows on the server up to date before the pointer acts on them. The
// resulting events are not handled here; the caller has to run the main loop.
void
real_click (ScreenPoint at)
{
  flush ();
  run_command ("xdotool " + move_to (at) + "click 1");
}

void
real_move (ScreenPoint at)
{
  flush ();
  std::string move = move_to (at);
  if (!move.empty ())
    run_command ("xdotool " + move);
}

void
real_key (const char *keysym)
{
  flush ();
  run_command (std::string ("xdotool key ") + keysym);
}

// Runs when the scope ends, so the pointer goes home even if an ASSERT leaves the test early.
PointerHome::~PointerHome ()
{
  std::string move = move_to (home_);
  if (!move.empty ())
    run_command ("xdotool " + move);
}

// Handles events for the whole time with no early exit, which suits checks that something does not
// happen. Use wait_until for things that should happen.
void
run_for (int ms)
{
  gint64 end = g_get_monotonic_time () + gint64 (ms) * 1000;
  while (g_get_monotonic_time () < end) {
    while (gtk_events_pending ())
      gtk_main_iteration_do (FALSE);
    g_usleep (2000);
  }
  flush ();
}

// For a drag the state must name the held button, since no earlier press is remembered here.
void
motion (GdkWindow *win, int x, int y, GdkModifierType state)
{
  GdkEvent *ev = gdk_event_new (GDK_MOTION_NOTIFY);
  ev->motion.window = GDK_WINDOW (g_object_ref (win));
  ev->motion.send_event = TRUE;
  ev->motion.time = GDK_CURRENT_TIME;
  ev->motion.x = x;
  ev->motion.y = y;
  ev->motion.state = state;
  ev->motion.device = gdk_device_get_core_pointer ();
  gint ox = 0, oy = 0;
  gdk_window_get_origin (win, &ox, &oy);
  ev->motion.x_root = ox + x;
  ev->motion.y_root = oy + y;
  gtk_main_do_event (ev);
  gdk_event_free (ev);
}

GdkColor
color (const char *name)
{
  GdkColor c;
  gdk_color_parse (name, &c);
  // Allocation fills in the pixel value; the nearest available colour is accepted when the exact
  // one cannot be had.
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &c, FALSE, TRUE);
  return c;
}

// The all-ones value means the read failed. It cannot be a colour, because pixels leaves the top
// byte at zero.
guint32
pixel (GdkDrawable *drawable, int x, int y)
{
  std::vector<guint32> one = pixels (drawable, x, y, 1, 1);
  return one.empty () ? 0xFFFFFFFFu : one[0];
}

// Gives 0xRRGGBB values row by row, so the pixel at column i of row j is at index j * width + i.
// The result is empty if no image could be read.
std::vector<guint32>
pixels (GdkDrawable *drawable, int x, int y, int width, int height)
{
  if (GDK_IS_WINDOW (drawable)) {
    // Other tests' windows share the screen: be on top, repainted, before reading.
    gdk_window_raise (gdk_window_get_toplevel (GDK_WINDOW (drawable)));
    flush ();
  }
  std::vector<guint32> out;
  GdkImage *image = gdk_drawable_get_image (drawable, x, y, width, height);
  if (!image)
    return out;
  GdkVisual *visual = gdk_image_get_visual (image);
  if (!visual)
    visual = gdk_visual_get_system ();
  // Brings each channel to eight bits by shifting alone. A full 5-bit channel, 31, becomes 248 and
  // not 255, so exact colour comparisons need a visual with eight or more bits per channel.
  auto scale = [] (guint32 v, int prec) { return prec >= 8 ? v >> (prec - 8) : v << (8 - prec); };
  out.reserve (size_t (width) * size_t (height));
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      guint32 p = gdk_image_get_pixel (image, i, j);
      guint32 r = (p & visual->red_mask) >> visual->red_shift;
      guint32 g = (p & visual->green_mask) >> visual->green_shift;
      guint32 b = (p & visual->blue_mask) >> visual->blue_shift;
      out.push_back ((scale (r, visual->red_prec) << 16) | (scale (g, visual->green_prec) << 8)
                     | scale (b, visual->blue_prec));
    }
  g_object_unref (image);
  return out;
}

// An unreadable file and an empty one look the same to the caller. The length is passed on, so
// zero bytes inside the file survive.
std::string
read_file (const std::string &path)
{
  gchar *contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents (path.c_str (), &contents, &length, nullptr))
    return {};
  std::string text (contents, length);
  g_free (contents);
  return text;
}

// The window must be realized before it can be redirected off screen, where other windows lying
// over it do not overwrite its pixels. Without display support for compositing it is only
// realized.
void
keep_pixels_private (GtkWidget *window)
{
  gtk_widget_realize (window);
  if (gdk_display_supports_composite (gtk_widget_get_display (window)))
    gdk_window_set_composited (window->window, TRUE);
}

// Returns the exit status, or -1 if the command could not be started or was ended by a signal. A
// program the shell cannot find gives 127.
int
run_command (const std::string &command, std::string *out)
{
  std::string full = command + " 2>&1";
  FILE *p = popen (full.c_str (), "r");
  if (!p)
    return -1;
  char buf[4096];
  size_t n;
  std::string text;
  // The output is read to its end even when nobody wants it, since a command facing a full pipe
  // would otherwise never finish.
  while ((n = fread (buf, 1, sizeof buf, p)) > 0)
    text.append (buf, n);
  int status = pclose (p);
  if (out)
    *out = text;
  return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}

namespace {

// Makes a path a single shell word, whatever spaces or quotes it contains.
std::string
quote (const std::string &s)
{
  gchar *q = g_shell_quote (s.c_str ());
  std::string out (q);
  g_free (q);
  return out;
}

} // namespace

// Interprets every page but draws nothing, so the status and messages tell whether the file runs
// without errors. The empty standard input keeps Ghostscript from waiting for typed commands.
GsResult
gs_check (const std::string &path)
{
  GsResult r;
  r.status = run_command ("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage " + quote (path)
                              + " </dev/null",
                          &r.output);
  return r;
}

// Returns left, bottom, right and top, or an empty vector if the run or the parsing fails. The
// device reports on standard error, which run_command merges into the output. With several pages,
// only the first box is read.
std::vector<double>
gs_bbox (const std::string &path)
{
  std::string out;
  if (run_command ("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + quote (path) + " </dev/null",
                   &out)
      != 0)
    return {};
  const char *hi = strstr (out.c_str (), "%%HiResBoundingBox:");
  if (!hi)
    return {};
  // Ghostscript writes C-locale numbers; sscanf would read them in the test's locale.
  const char *p = hi + strlen ("%%HiResBoundingBox:");
  std::vector<double> box;
  for (int i = 0; i < 4; ++i) {
    char *end = nullptr;
    double v = g_ascii_strtod (p, &end);
    if (end == p)
      return {};
    box.push_back (v);
    p = end;
  }
  return box;
}

// The exit status is not looked at, and any error messages appear among the extracted text.
std::string
gs_text (const std::string &path)
{
  std::string out;
  run_command ("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=- " + quote (path)
                   + " </dev/null",
               &out);
  return out;
}

// The image is written next to the input, so out.ps becomes out.ps.png. An empty result means that
// Ghostscript failed.
std::string
gs_png (const std::string &path, int dpi)
{
  std::string png = path + ".png";
  std::string cmd = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r" + std::to_string (dpi)
                    + " -sOutputFile=" + quote (png) + " " + quote (path) + " </dev/null";
  return run_command (cmd) == 0 ? png : std::string ();
}

std::string
temp_dir ()
{
  gchar *dir = g_dir_make_tmp ("korvane-test-XXXXXX", nullptr);
  std::string out (dir ? dir : "/tmp");
  g_free (dir);
  temp_dirs ().push_back (out);
  return out;
}

// ---- Process set-up ------------------------------------------------------

namespace {

class GtkEnvironment : public ::testing::Environment {
public:
  void SetUp () override
  {
    // GTK gets a made-up argument list, since it may edit what it is given. The name is a writable
    // array rather than a literal for the same reason.
    int argc = 1;
    char arg0[] = "korvane-test";
    char *argv_storage[] = {arg0, nullptr};
    char **argv = argv_storage;
    // A display that has just started may turn away a burst of new clients: try again.
    bool opened = false;
    // Fifty tries with 100 ms between them wait about five seconds in all.
    for (int attempt = 0; attempt < 50 && !opened; ++attempt) {
      opened = gtk_init_check (&argc, &argv);
      if (!opened)
        g_usleep (100000);
    }
    if (!opened) {
      fprintf (stderr, "korvane tests need an X display (run them through ./run test)\n");
      exit (1);
    }
    // The pointer is shared by every test on the display. Where it rests over another
    // test's window, GDK's look-ups of the window under it race with that window's
    // destruction (BadWindow on QueryPointer); the top-right corner is kept free.
    GdkScreen *screen = gdk_screen_get_default ();
    gdk_display_warp_pointer (gdk_display_get_default (), screen,
                              gdk_screen_get_width (screen) - 1, 0);
    gdk_flush ();
    // Installed only once the display is open, so warnings from failed attempts are not reported
    // as test failures.
    g_log_set_default_handler (log_handler, nullptr);
    // Criticals must never abort the process, even under G_DEBUG=fatal-criticals.
    g_log_set_always_fatal (G_LOG_LEVEL_ERROR);
  }
  void TearDown () override
  {
    for (const std::string &d : temp_dirs ())
      run_command ("rm -rf " + quote (d));
  }
};

} // namespace

} // namespace kvtest

// googletest takes its own flags out of argv first, and it owns and deletes the environment. GTK
// starts only inside RUN_ALL_TESTS, so listing the tests needs no display.
int
main (int argc, char **argv)
{
  ::testing::InitGoogleTest (&argc, argv);
  ::testing::AddGlobalTestEnvironment (new kvtest::GtkEnvironment);
  return RUN_ALL_TESTS ();
}
