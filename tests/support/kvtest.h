// Shared test support: GTK set-up, log capture, the bad-argument harness,
// event and pixel helpers, and Ghostscript checks.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace kvtest {

// ---- Logging -------------------------------------------------------------

struct LogEntry {
  std::string domain; // empty for the default domain
  GLogLevelFlags level;
  std::string message;
};

// Records every critical and warning (any domain) while alive. Outside a capture,
// any critical or warning fails the running test.
class LogCapture {
public:
  LogCapture ();
  ~LogCapture ();
  LogCapture (const LogCapture &) = delete;
  LogCapture &operator= (const LogCapture &) = delete;

  const std::vector<LogEntry> &entries () const { return entries_; }
  int count (GLogLevelFlags level) const;
  int criticals () const { return count (G_LOG_LEVEL_CRITICAL); }
  int warnings () const { return count (G_LOG_LEVEL_WARNING); }
  // True when some entry's message contains `text`.
  bool contains (const std::string &text) const;
  void clear () { entries_.clear (); }

private:
  friend void record (const gchar *, GLogLevelFlags, const gchar *);
  std::vector<LogEntry> entries_;
  LogCapture *outer_;
};

// The exact text of a failed argument check.
std::string assertion_text (const char *file, int line, const char *function, const char *expr);

// ---- Bad-argument harness ------------------------------------------------

// One public function called with a bad object: the harness calls it once with
// NULL and once with an object of another class. Each call must log exactly one
// critical in the default domain, naming a failed assertion, and nothing else.
struct BadCall {
  const char *name;
  void (*call) (gpointer object);
};

// KV_BAD (gtk_sheet_freeze, GtkSheet) or KV_BAD (gtk_sheet_set_cell_text, GtkSheet, 0, 0, ...)
#define KV_BAD(fn, Type, ...)                                                            \
  kvtest::BadCall                                                                        \
  {                                                                                      \
    #fn, [] (gpointer object) { (void) fn ((Type *) object __VA_OPT__ (, ) __VA_ARGS__); } \
  }

void check_bad_calls (std::initializer_list<BadCall> calls);

// ---- Main loop, events, pixels -------------------------------------------

// Runs the main loop until no events are pending and the X server has caught up.
void flush ();
// Shows a toplevel, waits until it is mapped and has been exposed.
void show_and_wait (GtkWidget *window);

// Gives `widget` the keyboard focus with its toplevel active, as a focus-in from the
// window manager would; from then on the toplevel ignores the X server's focus-outs,
// which other tests' windows on the shared screen cause.
void focus (GtkWidget *widget);
// Runs the main loop until `done` returns true or `timeout_ms` passes; returns `done ()`.
bool wait_until (const std::function<bool ()> &done, int timeout_ms = 2000);

// Tests run in parallel against one X server, which they share: a test that owns an X
// selection (PRIMARY, CLIPBOARD) holds this lock, named after the resource, while it runs.
class DisplayLock {
public:
  explicit DisplayLock (const char *resource);
  ~DisplayLock ();
  DisplayLock (const DisplayLock &) = delete;
  DisplayLock &operator= (const DisplayLock &) = delete;

private:
  int fd_;
};

// Sends a key press and release to `widget`'s toplevel the way GTK would deliver it.
void key (GtkWidget *widget, guint keyval, GdkModifierType state = GdkModifierType (0));
// Types a UTF-8 string key by key.
void type_text (GtkWidget *widget, const char *utf8);
// Button press/release and motion at window coordinates of `widget->window`.
void button_press (GtkWidget *widget, int x, int y, guint button = 1,
                   GdkModifierType state = GdkModifierType (0), GdkEventType type = GDK_BUTTON_PRESS);
void button_release (GtkWidget *widget, int x, int y, guint button = 1,
                     GdkModifierType state = GdkModifierType (0));
void motion (GtkWidget *widget, int x, int y, GdkModifierType state = GDK_BUTTON1_MASK);
// The same on one window of a widget (a widget's inner or child GdkWindow).
void button_press (GdkWindow *window, int x, int y, guint button = 1,
                   GdkModifierType state = GdkModifierType (0), GdkEventType type = GDK_BUTTON_PRESS);
void button_release (GdkWindow *window, int x, int y, guint button = 1,
                     GdkModifierType state = GdkModifierType (0));
void motion (GdkWindow *window, int x, int y, GdkModifierType state = GDK_BUTTON1_MASK);
// The pointer entering or leaving a window (a button's event window, say) at window
// coordinates, as the X server reports it.
void enter (GdkWindow *window, int x, int y);
void leave (GdkWindow *window, int x, int y);
// Enters a button's event window, presses and releases button 1 in its middle.
void click (GtkWidget *button);
// Runs the main loop for `ms` milliseconds, so timeouts get their turns.
void run_for (int ms);

// ---- Real input through XTEST (xdotool) -----------------------------------
// The server moves the pointer and presses the keys, as a user would. Tests that use it
// hold DisplayLock ("x_pointer") and put the pointer back (PointerHome).

bool have_xdotool ();
struct ScreenPoint {
  int x = 0, y = 0;
};
ScreenPoint pointer_location ();
// The centre of a realized widget on the screen.
ScreenPoint screen_centre (GtkWidget *widget);
// Moves the pointer there (waiting until the server has it there) and clicks button 1.
void real_click (ScreenPoint at);
// Moves the pointer there, waiting until the server has it there.
void real_move (ScreenPoint at);
// Presses and releases a key by its X keysym name ("Escape", "space").
void real_key (const char *keysym);
// Puts the pointer back where it was when the test began.
class PointerHome {
public:
  PointerHome () : home_ (pointer_location ()) {}
  ~PointerHome ();
  PointerHome (const PointerHome &) = delete;
  PointerHome &operator= (const PointerHome &) = delete;

private:
  ScreenPoint home_;
};

// A named colour ("#ffff00", "red"), allocated in the system colour map.
GdkColor color (const char *name);

// 0xRRGGBB of one pixel of a drawable (a pixmap or a native window). A window's
// toplevel is raised and its exposures handled first; tests running at once share one X
// display, so a window read back should also keep its pixels to itself (below).
guint32 pixel (GdkDrawable *drawable, int x, int y);
// 0xRRGGBB of every pixel of an area of a drawable, row by row (as `pixel`).
std::vector<guint32> pixels (GdkDrawable *drawable, int x, int y, int width, int height);
// Realizes a toplevel that keeps its pixels off the screen (Composite), so that windows of
// other tests lying on top cannot change what `pixel` reads from it. Call before showing.
void keep_pixels_private (GtkWidget *window);

// ---- Ghostscript ---------------------------------------------------------

struct GsResult {
  int status = -1;
  std::string output; // stdout and stderr together
};
// Renders to the null device: status 0 means the file is valid PostScript.
GsResult gs_check (const std::string &path);
// Bounding box of the marks, in points: {llx, lly, urx, ury}; empty on failure.
std::vector<double> gs_bbox (const std::string &path);
// Text that the page shows, as Ghostscript's text extraction writes it.
std::string gs_text (const std::string &path);
// Renders to a PNG at `dpi`; returns the PNG path or "" on failure.
std::string gs_png (const std::string &path, int dpi);

// A fresh temporary folder, removed when the test process ends.
std::string temp_dir ();
// The whole content of a file, "" when it cannot be read.
std::string read_file (const std::string &path);
// Runs a shell command, returns its exit status; output goes to `out` if given.
int run_command (const std::string &command, std::string *out = nullptr);

} // namespace kvtest
