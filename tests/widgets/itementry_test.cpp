// GtkItemEntry driven by real key and pointer events on a shown window.
#include <korvane/gtkitementry.h>

#include "kvtest.h"
#include "widgets/gtkitementryprivate.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The 300 pixels to the left hold what tests put beside the entry, at x 10 and 20, and give
// right-justified and centred entries room to grow leftwards.
constexpr int kEntryX = 300;
constexpr int kEntryY = 20;

// Fixture that gives each test a new window holding one entry. The counters belong to the fixture
// object, so they start at zero for each test and then run on until the test resets them.
class ItemEntry : public ::testing::Test {
protected:
  void SetUp () override { make (gtk_item_entry_new ()); }

  // Puts w into a new window and waits for it to show with the focus. gtk_fixed_put takes over the
  // floating reference, so w must be a new widget without a parent. A second call overwrites the
  // window pointer, so the test must destroy the old window first. The signal counters are not
  // reset here.
  void make (GtkWidget *w)
  {
    window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size (GTK_WINDOW (window), 900, 80);
    // Away from the origin, where other tests on the shared screen read their windows back.
    gtk_window_move (GTK_WINDOW (window), 0, 800);
    fixed = gtk_fixed_new ();
    gtk_container_add (GTK_CONTAINER (window), fixed);
    widget = w;
    ie = GTK_ITEM_ENTRY (widget);
    entry = GTK_ENTRY (widget);
    gtk_fixed_put (GTK_FIXED (fixed), widget, kEntryX, kEntryY);
    // The unary plus turns the captureless lambda into a plain function pointer, which G_CALLBACK
    // can then cast. The counter's address travels as user data, so the fixture has to outlive the
    // widget; TearDown destroys the window before the fixture goes away.
    g_signal_connect (widget, "changed", G_CALLBACK (+[] (GtkEditable *, gpointer n) { ++*static_cast<int *> (n); }), &changed);
    g_signal_connect (widget, "activate", G_CALLBACK (+[] (GtkEntry *, gpointer n) { ++*static_cast<int *> (n); }), &activated);
    kvtest::show_and_wait (window);
    kvtest::focus (widget);
  }

  void TearDown () override
  {
    // A test that destroys the window itself sets the pointer to null, so the window is not
    // destroyed a second time.
    if (window)
      gtk_widget_destroy (window);
    kvtest::flush ();
  }

  std::string text () const { return gtk_entry_get_text (entry); }
  int cursor () const { return gtk_editable_get_position (GTK_EDITABLE (entry)); }
  // The bounds come back in ascending order whichever end the cursor is on. With nothing selected
  // both equal the cursor, which is why tests compare first with second to check for no selection.
  std::pair<int, int> selection () const
  {
    gint a = 0, b = 0;
    gtk_editable_get_selection_bounds (GTK_EDITABLE (entry), &a, &b);
    return {a, b};
  }
  // A pos of -1 puts the cursor at the end, as GtkEditable takes negative positions to mean that.
  // Replacing the text also emits "changed", so a test that counts signals resets the counter
  // after calling this.
  void set (const char *t, int pos = -1)
  {
    gtk_entry_set_text (entry, t);
    gtk_editable_set_position (GTK_EDITABLE (entry), pos);
    kvtest::flush ();
  }
  int area_width () const
  {
    gint w = 0, h = 0;
    gdk_drawable_get_size (entry->text_area, &w, &h);
    return w;
  }
  // Moves the focus to a button beside the entry.
  void focus_elsewhere ()
  {
    GtkWidget *button = gtk_button_new_with_label ("elsewhere");
    gtk_fixed_put (GTK_FIXED (fixed), button, 10, 50);
    gtk_widget_show (button);
    kvtest::flush ();
    gtk_widget_grab_focus (button);
    kvtest::flush ();
  }
  // Pixel distance from the start of the text to the boundary before character p. Subtracting
  // scroll () turns it into an x inside the text area.
  int offset (int p) const { return kv::item_entry_char_offset (ie, p); }
  // Text pixel that lies at the left edge of the text area. It is positive when the start of the
  // text is scrolled out of view, and negative when short text begins to the right of the edge.
  int scroll () const { return kv::item_entry_scroll_offset (ie); }
  GdkFont *font () const { return gtk_style_get_font (widget->style); }
  // Measures a single byte, so it fits ASCII characters. The UTF-8 test uses gdk_text_width_wc for
  // its accented letter instead.
  int char_w (char c) const { return gdk_char_width (font (), c); }
  int str_w (const char *s) const
  {
    // Adds widths one character at a time, because the entry's own offsets are sums of single
    // character widths too. Measuring the whole string in one call could give another result with
    // kerning.
    int w = 0;
    for (; *s; ++s)
      w += char_w (*s);
    return w;
  }
  // x inside the text area of the middle of character p.
  int x_of (int p) const { return offset (p) - scroll () + 1; }

  // Borrowed pointers: GTK owns the window, and the window's children hold the rest. widget, ie
  // and entry are one object seen through three casts.
  GtkWidget *window = nullptr, *fixed = nullptr, *widget = nullptr;
  GtkItemEntry *ie = nullptr;
  GtkEntry *entry = nullptr;
  int changed = 0, activated = 0;
};

TEST_F (ItemEntry, RegistersAsAnEntrySubclassWithDefaults)
{
  EXPECT_STREQ (g_type_name (gtk_item_entry_get_type ()), "GtkItemEntry");
  // A second call has to return the type registered by the first, not register it again.
  EXPECT_EQ (gtk_item_entry_get_type (), gtk_item_entry_get_type ());
  EXPECT_TRUE (GTK_IS_ENTRY (widget));
  EXPECT_TRUE (GTK_IS_EDITABLE (widget));
  EXPECT_EQ (ie->max_width, 0);
  EXPECT_EQ (ie->justification, GTK_JUSTIFY_LEFT);
  ASSERT_NE (ie->text_gc, nullptr);
  ASSERT_NE (ie->background_gc, nullptr);
  // The window sits 4 pixels inside the allocation on every side.
  GtkRequisition req;
  gtk_widget_size_request (widget, &req);
  EXPECT_EQ (req.width, 2 * widget->style->xthickness + 158);
  EXPECT_EQ (req.height, font ()->ascent + font ()->descent + 2 * (widget->style->ythickness + 4));
  gint wx, wy, ww, wh;
  // GtkFixed has no window of its own by default, so the entry's window and its allocation are
  // both measured from the toplevel and can be compared directly.
  gdk_window_get_geometry (widget->window, &wx, &wy, &ww, &wh, nullptr);
  EXPECT_EQ (wx, widget->allocation.x + 4);
  EXPECT_EQ (wy, widget->allocation.y + 4);
  EXPECT_EQ (ww, widget->allocation.width - 8);
  EXPECT_EQ (wh, widget->allocation.height - 8);
  // The text area fills the entry's window with no further inner border, so its width is the
  // allocation less 8.
  EXPECT_EQ (area_width (), ww);
  EXPECT_TRUE (gtk_widget_has_focus (widget));
}

TEST_F (ItemEntry, TypingInsertsAtTheCursorAndEmitsChangedPerKey)
{
  kvtest::type_text (widget, "hello");
  EXPECT_EQ (text (), "hello");
  EXPECT_EQ (cursor (), 5);
  EXPECT_EQ (changed, 5);
  // Two steps left take the cursor from 5 to 3. "XY" goes in there, between "hel" and "lo", and
  // leaves the cursor at 5 again.
  kvtest::key (widget, GDK_Left);
  kvtest::key (widget, GDK_Left);
  kvtest::type_text (widget, "XY");
  EXPECT_EQ (text (), "helXYlo");
  EXPECT_EQ (cursor (), 5);
}

// Each row: text and cursor before, one key, text and cursor after.
struct KeyCase {
  const char *before;
  int pos;
  guint keyval;
  GdkModifierType state;
  const char *after;
  int after_pos;
};

// C++ does not convert 0 to an enumeration by itself, hence the cast.
constexpr GdkModifierType kNone = GdkModifierType (0);
constexpr GdkModifierType kCtrl = GDK_CONTROL_MASK;
constexpr GdkModifierType kAlt = GDK_MOD1_MASK;

// Word motion forwards stops at the end of a word and backwards at its start: Ctrl+Right goes from
// 2 to 5, Ctrl+Left from 8 to 6. Alt+D at 5 skips the space and deletes " world" whole. Ctrl+K
// deletes from the cursor on, while Ctrl+U empties the line on both sides of it. Ctrl+Q in the
// last row has no binding and must leave the text alone rather than insert a "q".
const KeyCase kKeyCases[] = {
    {"hello world", 11, GDK_BackSpace, kNone, "hello worl", 10},
    {"hello world", 11, GDK_BackSpace, kCtrl, "hello ", 6},
    {"hello world", 0, GDK_Delete, kNone, "ello world", 0},
    {"hello world", 0, GDK_Delete, kCtrl, " world", 0},
    {"hello world", 5, GDK_Clear, kNone, "", 0},
    {"hello world", 5, GDK_Home, kNone, "hello world", 0},
    {"hello world", 5, GDK_End, kNone, "hello world", 11},
    {"hello world", 5, GDK_Left, kNone, "hello world", 4},
    {"hello world", 5, GDK_Right, kNone, "hello world", 6},
    {"hello world", 0, GDK_Left, kNone, "hello world", 0},
    {"hello world", 11, GDK_Right, kNone, "hello world", 11},
    {"hello world", 8, GDK_Left, kCtrl, "hello world", 6},
    {"hello world", 2, GDK_Right, kCtrl, "hello world", 5},
    {"hello world", 5, GDK_a, kCtrl, "hello world", 0},
    {"hello world", 5, GDK_A, kCtrl, "hello world", 0},
    {"hello world", 5, GDK_b, kCtrl, "hello world", 4},
    {"hello world", 5, GDK_d, kCtrl, "helloworld", 5},
    {"hello world", 5, GDK_e, kCtrl, "hello world", 11},
    {"hello world", 5, GDK_f, kCtrl, "hello world", 6},
    {"hello world", 5, GDK_h, kCtrl, "hell world", 4},
    {"hello world", 5, GDK_k, kCtrl, "hello", 5},
    {"hello world", 5, GDK_u, kCtrl, "", 0},
    {"hello world", 11, GDK_w, kCtrl, "hello ", 6},
    {"hello world", 11, GDK_b, kAlt, "hello world", 6},
    {"hello world", 0, GDK_f, kAlt, "hello world", 5},
    {"hello world", 5, GDK_d, kAlt, "hello", 5},
    {"hello world", 5, GDK_q, kCtrl, "hello world", 5},
};

TEST_F (ItemEntry, EditingAndCursorKeys)
{
  for (const KeyCase &c : kKeyCases) {
    // All rows share one test and one widget, so the trace names the row that failed.
    SCOPED_TRACE (std::string (c.before) + " @" + std::to_string (c.pos) + " key "
                  + gdk_keyval_name (c.keyval) + " state " + std::to_string (c.state));
    // Resets text and cursor for each row, so that no row depends on the one before.
    set (c.before, c.pos);
    kvtest::key (widget, c.keyval, c.state);
    EXPECT_EQ (text (), c.after);
    EXPECT_EQ (cursor (), c.after_pos);
    EXPECT_EQ (selection ().first, selection ().second);
  }
}

TEST_F (ItemEntry, ShiftExtendsTheSelectionAndTypingReplacesIt)
{
  // PRIMARY and CLIPBOARD belong to the whole display, not to one process. Tests that compare
  // their contents or owner take this same named lock, so that they don't overwrite each other's
  // selection.
  kvtest::DisplayLock lock ("selections");
  set ("hello world", 11);
  kvtest::key (widget, GDK_Left, GDK_SHIFT_MASK);
  kvtest::key (widget, GDK_Left, GDK_SHIFT_MASK);
  EXPECT_EQ (selection (), std::make_pair (9, 11));
  // The cursor is the end that moves, while the other end stays anchored at 11. The next key
  // therefore goes on from 9, back to the word start at 6.
  EXPECT_EQ (cursor (), 9);
  kvtest::key (widget, GDK_Left, GdkModifierType (GDK_SHIFT_MASK | GDK_CONTROL_MASK));
  EXPECT_EQ (selection (), std::make_pair (6, 11));
  EXPECT_TRUE (kv::item_entry_owns_primary (ie));
  // Runs the main loop until the owner answers, even when the owner is in this process, and
  // returns a new string that the caller frees.
  gchar *primary = gtk_clipboard_wait_for_text (gtk_clipboard_get (GDK_SELECTION_PRIMARY));
  EXPECT_STREQ (primary, "world");
  g_free (primary);
  kvtest::type_text (widget, "Z");
  EXPECT_EQ (text (), "hello Z");
  EXPECT_EQ (cursor (), 7);
  EXPECT_EQ (selection ().first, selection ().second);
  // Without Shift a motion clears the selection.
  kvtest::key (widget, GDK_Home, GDK_SHIFT_MASK);
  EXPECT_EQ (selection (), std::make_pair (0, 7));
  kvtest::key (widget, GDK_Right);
  // The motion starts from the cursor, which Shift+Home left at 0. Right therefore ends at 1 and
  // does not jump to the far end of the old selection at 7.
  EXPECT_EQ (selection (), std::make_pair (1, 1));
  EXPECT_FALSE (kv::item_entry_owns_primary (ie));
  // With a selection, BackSpace deletes just the selection.
  kvtest::key (widget, GDK_End, GDK_SHIFT_MASK);
  kvtest::key (widget, GDK_BackSpace);
  // Shift+End extended the selection from 1 to 7, so one BackSpace removes six characters and not
  // just the last.
  EXPECT_EQ (text (), "h");
}

TEST_F (ItemEntry, DragSelectsAndClaimsPrimary)
{
  kvtest::DisplayLock lock ("selections");
  set ("abcdefgh", 0);
  kvtest::button_press (widget, x_of (1), 5);
  // The press sets the cursor at once, and that position becomes the anchor of the drag: later
  // motions move the other end, giving 1 to 5.
  EXPECT_EQ (cursor (), 1);
  kvtest::motion (widget, x_of (3), 5);
  kvtest::motion (widget, x_of (5), 5);
  EXPECT_EQ (selection (), std::make_pair (1, 5));
  kvtest::button_release (widget, x_of (5), 5);
  // GtkEntry keeps the number of the held button in this field. It must return to 0, or later
  // presses would be treated as coming during a drag.
  EXPECT_EQ (entry->button, 0u);
  EXPECT_TRUE (kv::item_entry_owns_primary (ie));
  gchar *primary = gtk_clipboard_wait_for_text (gtk_clipboard_get (GDK_SELECTION_PRIMARY));
  EXPECT_STREQ (primary, "bcde");
  g_free (primary);
  // Dragging back past the start of the text selects to position 0.
  kvtest::button_press (widget, x_of (4), 5);
  kvtest::motion (widget, -30, 5);
  kvtest::button_release (widget, -30, 5);
  EXPECT_EQ (selection (), std::make_pair (0, 4));
  // A click without motion leaves no selection and gives up PRIMARY.
  kvtest::button_press (widget, x_of (2), 5);
  kvtest::button_release (widget, x_of (2), 5);
  EXPECT_EQ (selection (), std::make_pair (2, 2));
  EXPECT_FALSE (kv::item_entry_owns_primary (ie));
}

TEST_F (ItemEntry, DoubleAndTriplePressSelectWordAndLine)
{
  kvtest::DisplayLock lock ("selections");
  set ("one two three", 0);
  kvtest::button_press (widget, x_of (5), 5);
  // GDK reports a double click as an extra event of its own type after the plain press. Character
  // 5 lies in "two", so the word from 4 to 7 is selected; the triple press widens this to all 13
  // characters.
  kvtest::button_press (widget, x_of (5), 5, 1, GdkModifierType (0), GDK_2BUTTON_PRESS);
  EXPECT_EQ (selection (), std::make_pair (4, 7));
  kvtest::button_press (widget, x_of (5), 5, 1, GdkModifierType (0), GDK_3BUTTON_PRESS);
  EXPECT_EQ (selection (), std::make_pair (0, 13));
  kvtest::button_release (widget, x_of (5), 5);
}

TEST_F (ItemEntry, ThirdButtonPlacesTheCursorWithoutSelecting)
{
  set ("abcdef", 0);
  kvtest::button_press (widget, x_of (3), 5, 3);
  EXPECT_EQ (cursor (), 3);
  // The third button moves the cursor as the first does, but starts no selection.
  EXPECT_EQ (selection ().first, selection ().second);
  // Another button while the third is held is ignored.
  kvtest::button_press (widget, x_of (1), 5, 1, GDK_BUTTON3_MASK);
  EXPECT_EQ (cursor (), 3);
  kvtest::button_release (widget, x_of (3), 5, 3);
  EXPECT_EQ (entry->button, 0u);
}

TEST_F (ItemEntry, CutCopyAndPasteUseTheClipboard)
{
  kvtest::DisplayLock lock ("selections");
  GtkClipboard *clipboard = gtk_clipboard_get (GDK_SELECTION_CLIPBOARD);
  set ("alpha beta", 10);
  kvtest::key (widget, GDK_Left, GdkModifierType (GDK_SHIFT_MASK | GDK_CONTROL_MASK));
  kvtest::key (widget, GDK_c, GDK_CONTROL_MASK);
  gchar *copied = gtk_clipboard_wait_for_text (clipboard);
  EXPECT_STREQ (copied, "beta");
  g_free (copied);
  EXPECT_EQ (selection (), std::make_pair (6, 10)); // copying keeps the selection

  // The selection left by the copy is what gets cut here, so this step fails if copying were to
  // clear it.
  kvtest::key (widget, GDK_x, GDK_CONTROL_MASK);
  EXPECT_EQ (text (), "alpha ");
  kvtest::key (widget, GDK_Home);
  kvtest::key (widget, GDK_v, GDK_CONTROL_MASK);
  // Pasting is asynchronous: the key press requests the contents and the text goes in when the
  // main loop delivers the answer. The assertion stops the test on a timeout, as the later steps
  // build on this text.
  ASSERT_TRUE (kvtest::wait_until ([&] { return text () == "betaalpha "; })) << text ();
  EXPECT_EQ (cursor (), 4);

  // The Insert and Delete forms.
  gtk_clipboard_set_text (clipboard, "<>", -1);
  kvtest::key (widget, GDK_Insert, GDK_SHIFT_MASK);
  ASSERT_TRUE (kvtest::wait_until ([&] { return text () == "beta<>alpha "; })) << text ();
  // The paste left the cursor at 6, after "beta<>". Shift+Home selects exactly those six
  // characters, first for the copy and then, still selected, for the cut with Shift+Delete.
  kvtest::key (widget, GDK_Home, GDK_SHIFT_MASK);
  kvtest::key (widget, GDK_Insert, GDK_CONTROL_MASK);
  copied = gtk_clipboard_wait_for_text (clipboard);
  EXPECT_STREQ (copied, "beta<>");
  g_free (copied);
  kvtest::key (widget, GDK_Delete, GDK_SHIFT_MASK);
  EXPECT_EQ (text (), "alpha ");
}

TEST_F (ItemEntry, MiddleButtonPastesThePrimarySelection)
{
  kvtest::DisplayLock lock ("selections");
  // Another entry holds PRIMARY.
  GtkWidget *other = gtk_item_entry_new ();
  gtk_fixed_put (GTK_FIXED (fixed), other, 20, kEntryY);
  gtk_widget_show (other);
  kvtest::flush ();
  gtk_entry_set_text (GTK_ENTRY (other), "source");
  // Selecting through GtkEditable claims PRIMARY just as a drag does, so the other entry needs no
  // pointer events.
  gtk_editable_select_region (GTK_EDITABLE (other), 0, 3);
  ASSERT_TRUE (kv::item_entry_owns_primary (GTK_ITEM_ENTRY (other)));

  set ("[]", 0);
  // The paste goes to the clicked boundary between the brackets, not to the old cursor at 0. Three
  // characters inserted at 1 leave the cursor at 4.
  kvtest::button_press (widget, x_of (1), 5, 2);
  kvtest::button_release (widget, x_of (1), 5, 2);
  ASSERT_TRUE (kvtest::wait_until ([&] { return text () == "[sou]"; })) << text ();
  EXPECT_EQ (cursor (), 4);

  // Our own selection pasted into ourselves.
  gtk_editable_select_region (GTK_EDITABLE (entry), 1, 4);
  ASSERT_TRUE (kv::item_entry_owns_primary (ie));
  // The click is at the end of the text, outside the entry's own selection. The cursor moves
  // there, yet "sou" must still arrive although source and target are the same widget.
  kvtest::button_press (widget, x_of (5), 5, 2);
  kvtest::button_release (widget, x_of (5), 5, 2);
  ASSERT_TRUE (kvtest::wait_until ([&] { return text () == "[sou]sou"; })) << text ();
}

TEST_F (ItemEntry, ReadOnlySwallowsEditsButMovesAndActivates)
{
  kvtest::DisplayLock lock ("selections");
  set ("fixed", 2);
  gtk_editable_set_editable (GTK_EDITABLE (entry), FALSE);
  // Setting the text above emitted "changed", so the count starts afresh for the keys that must
  // have no effect.
  changed = 0;
  kvtest::type_text (widget, "abc");
  kvtest::key (widget, GDK_BackSpace);
  kvtest::key (widget, GDK_Delete);
  kvtest::key (widget, GDK_u, GDK_CONTROL_MASK);
  EXPECT_EQ (text (), "fixed");
  EXPECT_EQ (changed, 0);
  kvtest::key (widget, GDK_Left);
  EXPECT_EQ (cursor (), 1);
  kvtest::key (widget, GDK_Right);
  kvtest::key (widget, GDK_Right);
  EXPECT_EQ (cursor (), 3);
  kvtest::key (widget, GDK_Home); // consumed with no effect
  EXPECT_EQ (cursor (), 3);
  activated = 0;
  for (guint k : {GDK_Return, GDK_Tab, GDK_Up, GDK_Down})
    kvtest::key (widget, k);
  // Return, Tab, Up and Down activate even when the entry can't be edited.
  EXPECT_EQ (activated, 4);
  // Escape and Shift activate an editable entry but not a read-only one, so the count stays at 4
  // here and reaches 7 in ActivationKeysEmitActivateAndDoNotEdit.
  kvtest::key (widget, GDK_Escape);
  kvtest::key (widget, GDK_Shift_L);
  EXPECT_EQ (activated, 4);
  // Middle-click paste does nothing either.
  gtk_clipboard_set_text (gtk_clipboard_get (GDK_SELECTION_PRIMARY), "zzz", -1);
  kvtest::button_press (widget, x_of (1), 5, 2);
  kvtest::button_release (widget, x_of (1), 5, 2);
  // There is no event to wait for when nothing should happen, so pending events are run to give an
  // unwanted paste its chance to show.
  kvtest::flush ();
  EXPECT_EQ (text (), "fixed");
}

TEST_F (ItemEntry, ActivationKeysEmitActivateAndDoNotEdit)
{
  set ("abc", 3);
  for (guint k : {GDK_Tab, GDK_Return, GDK_Escape, GDK_Up, GDK_Down, GDK_Shift_L, GDK_Shift_R})
    kvtest::key (widget, k);
  // One emission for each of the seven keys, including Escape and the bare Shift keys.
  EXPECT_EQ (activated, 7);
  EXPECT_EQ (text (), "abc");
}

TEST_F (ItemEntry, KeysWithoutFocusAreNotHandled)
{
  focus_elsewhere ();
  ASSERT_FALSE (gtk_widget_has_focus (widget));
  // The event is built by hand and emitted on the entry itself, because a window would pass a key
  // to the button that now has the focus.
  GdkEvent *ev = gdk_event_new (GDK_KEY_PRESS);
  // gdk_event_free drops a reference on the window and frees the string, so the event needs a
  // reference and a copy of its own.
  ev->key.window = GDK_WINDOW (g_object_ref (widget->window));
  ev->key.keyval = GDK_a;
  ev->key.string = g_strdup ("a");
  ev->key.length = 1;
  // Starts as TRUE so that the FALSE expected below has to come from the signal emission.
  gboolean handled = TRUE;
  g_signal_emit_by_name (widget, "key-press-event", ev, &handled);
  gdk_event_free (ev);
  EXPECT_FALSE (handled);
  EXPECT_EQ (text (), "");
}

TEST_F (ItemEntry, FocusDoesNotSelectTheText)
{
  set ("keep", 2);
  focus_elsewhere ();
  gtk_widget_grab_focus (widget);
  kvtest::flush ();
  // A stock GtkEntry may select all its text when it grabs the focus, depending on a setting. Here
  // the cursor stays at 2 with nothing selected.
  EXPECT_EQ (selection (), std::make_pair (2, 2));
}

TEST_F (ItemEntry, TextIsUtf8AndMeasuredInCharacters)
{
  kvtest::type_text (widget, "\xc3\xa9t\xc3\xa9"); // "été"
  EXPECT_EQ (text (), "\xc3\xa9t\xc3\xa9");
  EXPECT_EQ (cursor (), 3);
  EXPECT_EQ (entry->text_length, 3);
  // Widths add up per character; the cursor sits after three characters, not five bytes.
  GdkWChar e_acute = 0xE9;
  // The letter takes two bytes in UTF-8, so it is measured as one wide character.
  int e_w = gdk_text_width_wc (font (), &e_acute, 1);
  EXPECT_EQ (offset (1), e_w);
  EXPECT_EQ (offset (2), e_w + char_w ('t'));
  EXPECT_EQ (offset (3), 2 * e_w + char_w ('t'));
  kvtest::key (widget, GDK_BackSpace);
  // BackSpace removes a whole character, here both bytes of the last one.
  EXPECT_EQ (text (), "\xc3\xa9t");
  gchar *part = gtk_editable_get_chars (GTK_EDITABLE (entry), 0, 1);
  EXPECT_STREQ (part, "\xc3\xa9");
  g_free (part);
  // Bytes that are not UTF-8 never reach the buffer as such.
  gint pos = 0;
  // The literal is split because "a" is a hex digit and would otherwise be read as part of the
  // escape. The position of 2 afterwards shows that the bad byte went in as one valid character
  // and was not dropped.
  gtk_editable_insert_text (GTK_EDITABLE (entry), "\xff" "a", 2, &pos);
  EXPECT_TRUE (g_utf8_validate (gtk_entry_get_text (entry), -1, nullptr));
  EXPECT_EQ (pos, 2);
}

TEST_F (ItemEntry, InputMethodComposesCharacters)
{
  kvtest::key (widget, GDK_dead_acute);
  // The dead key waits in the input method until the next key, so nothing reaches the text yet.
  // The pair then gives a single character.
  EXPECT_EQ (text (), "");
  kvtest::key (widget, GDK_e);
  EXPECT_EQ (text (), "\xc3\xa9");
  EXPECT_EQ (cursor (), 1);
}

// ---- Geometry: justification x max_width -------------------------------------

struct GeometryCase {
  GtkJustification justification;
  // Limit for the whole allocation, not for the text area inside it. With 0 the entry keeps its
  // first width and long text scrolls.
  int max_width;
  int chars;  // length of the text
  bool typed; // key by key rather than gtk_item_entry_set_text
};

std::string
sample (int n)
{
  // Repeats the alphabet, so sample (28) ends in "ab".
  std::string s;
  for (int i = 0; i < n; ++i)
    s.push_back (char ('a' + i % 26));
  return s;
}

// Joins the window set-up of ItemEntry to a table row, so each case starts with a new entry at its
// first size.
class ItemEntryGeometry : public ItemEntry, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P (ItemEntryGeometry, ScrollAndGrowth)
{
  const GeometryCase c = GetParam ();
  const int w0 = widget->allocation.width;
  const int x0 = widget->allocation.x;
  const int step = char_w ('X');
  // Written straight to the public field, and before any text, because the entry grows while the
  // text changes.
  ie->max_width = c.max_width;
  const std::string s = sample (c.chars);
  // Typed text grows the entry in many small steps, whereas setting it does so in one. Both paths
  // have to meet the same expectations below. For typing, the justification is set first, while
  // the entry is still empty.
  if (c.typed) {
    gtk_item_entry_set_justification (ie, c.justification);
    kvtest::type_text (widget, s.c_str ());
  } else {
    gtk_item_entry_set_text (ie, s.c_str (), c.justification);
  }
  kvtest::flush ();
  ASSERT_EQ (text (), s);
  const GtkAllocation a = widget->allocation;
  const int W = area_width ();
  const int T = offset (c.chars);
  const int X = offset (cursor ());
  ASSERT_EQ (cursor (), c.chars);
  EXPECT_EQ (W, a.width - 8);

  // Never past the limit, never shrunk.
  EXPECT_GE (a.width, w0);
  if (c.max_width > 0)
    EXPECT_LE (a.width, c.max_width);
  else
    EXPECT_EQ (a.width, w0);
  // Each justification keeps its anchor while it grows: no drift.
  switch (c.justification) {
  case GTK_JUSTIFY_RIGHT:
    // The right edge stays put, so growth moves x to the left by as much as the width gains.
    EXPECT_EQ (a.x + a.width, x0 + w0);
    break;
  case GTK_JUSTIFY_CENTER:
    // An odd growth can't be split evenly between the two sides, so the centre may shift by a
    // pixel each time. One step allows 1 pixel, and typing allows 1 for each character: 60 for 60
    // keys.
    EXPECT_LE (std::abs ((a.x + a.width / 2) - (x0 + w0 / 2)), c.typed ? c.chars : 1);
    break;
  default:
    EXPECT_EQ (a.x, x0);
    break;
  }

  // One pixel column is kept free at the right, which is where a cursor after the last character
  // goes. With a max_width of 220 the area is at most 212 wide, so text up to 211 pixels fits.
  bool fits = T <= W - 1;
  if (fits) {
    switch (c.justification) {
    case GTK_JUSTIFY_RIGHT:
      EXPECT_EQ (T - scroll (), W - 1); // right end 1 pixel inside the edge
      break;
    case GTK_JUSTIFY_CENTER:
      // Negative or zero for text that fits: with T at 100 and W at 212 the scroll is -56, so the
      // text begins 56 pixels in.
      EXPECT_EQ (scroll (), (T - W) / 2);
      break;
    default:
      EXPECT_EQ (scroll (), 0);
      break;
    }
    bool left = c.justification == GTK_JUSTIFY_LEFT || c.justification == GTK_JUSTIFY_FILL;
    if (a.width > w0 && left) {
      // Left and fill grow to just what the text needs: 4 pixels on either side and the free
      // column, 8 + 1. That makes T equal to W - 1, the very limit of fitting.
      EXPECT_EQ (a.width, T + 9);
    }
    if (a.width > w0 && !left && a.width != c.max_width) {
      // Right and centred entries grow in whole multiples of the width of "X". A width cut off at
      // max_width need not be such a multiple, so it is excluded above.
      EXPECT_EQ ((a.width - w0) % step, 0);
    }
  } else {
    // Out of room: all of it used, then the text scrolls with the cursor just inside.
    EXPECT_EQ (a.width, c.max_width > 0 ? c.max_width : w0);
    // The cursor is at the end of the text here, and W - 1 is the last column of the area.
    EXPECT_EQ (X - scroll (), W - 1);
  }
}

// Crosses 4 justifications, 3 limits, 3 lengths and 2 ways of entering the text into 72 cases. The
// limits cover no growth, growth that soon hits its limit and ample room.
std::vector<GeometryCase>
geometry_cases ()
{
  std::vector<GeometryCase> cases;
  for (GtkJustification j : {GTK_JUSTIFY_LEFT, GTK_JUSTIFY_RIGHT, GTK_JUSTIFY_CENTER, GTK_JUSTIFY_FILL})
    for (int max : {0, 220, 2000})
      for (int n : {2, 60, 200})
        for (bool typed : {false, true})
          cases.push_back ({j, max, n, typed});
  return cases;
}

std::string
geometry_name (const ::testing::TestParamInfo<GeometryCase> &info)
{
  // Indexed by the enumeration value, so the order must stay that of GtkJustification. The parts
  // together make each name unique, as googletest requires: for example right_max220_len60_typed.
  static const char *const names[] = {"left", "right", "center", "fill"};
  return std::string (names[info.param.justification]) + "_max" + std::to_string (info.param.max_width)
         + "_len" + std::to_string (info.param.chars) + (info.param.typed ? "_typed" : "_set");
}

INSTANTIATE_TEST_SUITE_P (Table, ItemEntryGeometry, ::testing::ValuesIn (geometry_cases ()),
                          geometry_name);

TEST_F (ItemEntry, CursorMotionScrollsTheClampedText)
{
  ie->max_width = 200;
  kvtest::type_text (widget, sample (80).c_str ());
  kvtest::flush ();
  EXPECT_EQ (widget->allocation.width, 200);
  int W = area_width ();
  EXPECT_EQ (offset (80) - scroll (), W - 1);
  kvtest::key (widget, GDK_Home);
  // Home brings the start of the text back into view and End restores the earlier scroll. Moving
  // the cursor changes the scroll but not the width, which stays at its limit of 200.
  EXPECT_EQ (scroll (), 0);
  kvtest::key (widget, GDK_End);
  EXPECT_EQ (offset (80) - scroll (), W - 1);
  EXPECT_EQ (widget->allocation.width, 200);
}

TEST_F (ItemEntry, ShortRightAndCentredTextInAWideCell)
{
  // Hands the entry a cell wider than it asked for, as a container might. 300 less 8 leaves a text
  // area of 292.
  GtkAllocation a = {kEntryX, kEntryY, 300, widget->allocation.height};
  gtk_widget_size_allocate (widget, &a);
  gtk_item_entry_set_text (ie, "42", GTK_JUSTIFY_RIGHT);
  int W = area_width ();
  EXPECT_EQ (W, 292);
  EXPECT_LT (scroll (), 0);
  // If "42" measured 14 pixels, the scroll would be 14 - 291 = -277 for right and -139 for centre.
  EXPECT_EQ (offset (2) - scroll (), W - 1);
  gtk_item_entry_set_justification (ie, GTK_JUSTIFY_CENTER);
  EXPECT_EQ (-scroll (), (W - offset (2)) / 2);
  gtk_item_entry_set_justification (ie, GTK_JUSTIFY_LEFT);
  EXPECT_EQ (scroll (), 0);
}

// ---- Length caps -------------------------------------------------------------

TEST_F (ItemEntry, TextIsCutAtTheLimits)
{
  std::string big (3000, 'q');
  gint pos = 0;
  gtk_editable_insert_text (GTK_EDITABLE (entry), big.c_str (), -1, &pos);
  EXPECT_EQ (text ().size (), 2047u);
  // The position advances by the characters really inserted, not by the 3000 offered.
  EXPECT_EQ (pos, 2047);
  EXPECT_EQ (cursor (), 2047);
  kvtest::type_text (widget, "x");
  EXPECT_EQ (text ().size (), 2047u);
  // The same cap has to hold for each way in: inserting, typing, gtk_entry_set_text and
  // gtk_item_entry_set_text.
  gtk_entry_set_text (entry, big.c_str ());
  EXPECT_EQ (text ().size (), 2047u);
  gtk_item_entry_set_text (ie, big.c_str (), GTK_JUSTIFY_RIGHT);
  EXPECT_EQ (text ().size (), 2047u);
  EXPECT_EQ (offset (2047), 2047 * char_w ('q'));
}

TEST_F (ItemEntry, MaxLengthCapsTypingAndInserts)
{
  // make () replaces all the widget pointers, so the window from SetUp is destroyed first and its
  // pointer cleared.
  gtk_widget_destroy (window);
  window = nullptr;
  make (gtk_item_entry_new_with_max_length (10));
  EXPECT_EQ (entry->text_max_length, 10);
  EXPECT_EQ (gtk_entry_get_max_length (entry), 10);
  gtk_item_entry_set_text (ie, "0123456789abcdef", GTK_JUSTIFY_LEFT);
  EXPECT_EQ (text (), "0123456789");
  EXPECT_EQ (cursor (), 10);
  kvtest::type_text (widget, "zz");
  EXPECT_EQ (text (), "0123456789");
  kvtest::key (widget, GDK_BackSpace);
  // BackSpace left nine characters, so one more fits. The cap counts characters, not bytes: the
  // result has 10 characters in 12 bytes.
  kvtest::type_text (widget, "\xe2\x82\xac\xe2\x82\xac"); // two euro signs, room for one
  EXPECT_EQ (text (), "012345678\xe2\x82\xac");
}

// ---- Text replacement, signals -----------------------------------------------

TEST_F (ItemEntry, SetTextReplacesOnceAndPlacesTheCursorAtTheEnd)
{
  kvtest::DisplayLock lock ("selections");
  gtk_item_entry_set_text (ie, "first", GTK_JUSTIFY_CENTER);
  EXPECT_EQ (ie->justification, GTK_JUSTIFY_CENTER);
  EXPECT_EQ (text (), "first");
  EXPECT_EQ (cursor (), 5);
  // Replacing text means deleting the old and inserting the new, but listeners are to hear of it
  // once.
  EXPECT_EQ (changed, 1);
  changed = 0;
  gtk_entry_set_text (entry, "second");
  EXPECT_EQ (changed, 1);
  EXPECT_EQ (cursor (), 6);
  gtk_item_entry_set_text (ie, "", GTK_JUSTIFY_LEFT);
  EXPECT_EQ (text (), "");
  EXPECT_EQ (cursor (), 0);
  EXPECT_EQ (selection (), std::make_pair (0, 0));
  EXPECT_FALSE (kv::item_entry_owns_primary (ie));
}

TEST_F (ItemEntry, AReplacedBufferIsFollowed)
{
  GtkEntryBuffer *buffer = gtk_entry_buffer_new ("from buffer", -1);
  changed = 0;
  gtk_entry_set_buffer (entry, buffer);
  // The entry holds its own reference, which also keeps the pointer valid for the direct insert
  // further down.
  g_object_unref (buffer);
  EXPECT_EQ (text (), "from buffer");
  EXPECT_EQ (changed, 1);
  EXPECT_EQ (cursor (), 0); // GtkEntry puts the cursor at the start of a new buffer
  // The character offsets have to be rebuilt for the new buffer, although no text was inserted
  // through the entry.
  EXPECT_EQ (offset (11), str_w ("from buffer"));
  // Goes to the buffer directly, past the entry's editing functions. The entry must notice through
  // the buffer, or its offsets would still describe the old text.
  gtk_entry_buffer_insert_text (buffer, 0, ">", 1);
  EXPECT_EQ (text (), ">from buffer");
  EXPECT_EQ (offset (1), char_w ('>'));
  kvtest::key (widget, GDK_End);
  kvtest::type_text (widget, "!");
  EXPECT_EQ (text (), ">from buffer!");
}

// ---- Drawing -----------------------------------------------------------------

guint32
rgb (const GdkColor &c)
{
  // Keeps the top 8 bits of each 16-bit channel and packs them as 0xRRGGBB, so full red becomes
  // 0xFF0000.
  return ((c.red >> 8) << 16) | ((c.green >> 8) << 8) | (c.blue >> 8);
}

// Columns of the text area that hold some text-coloured pixel.
std::pair<int, int>
inked_columns (GdkDrawable *d, int w, int h, guint32 ink)
{
  // Fetches the whole area at once, so the loops below read local memory. Returns the first and
  // last matching column, both inclusive, or -1 for both if there is none.
  GdkImage *image = gdk_drawable_get_image (d, 0, 0, w, h);
  GdkVisual *v = gdk_image_get_visual (image);
  int lo = -1, hi = -1;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      guint32 p = gdk_image_get_pixel (image, x, y);
      guint32 r = (p & v->red_mask) >> v->red_shift, g = (p & v->green_mask) >> v->green_shift,
              b = (p & v->blue_mask) >> v->blue_shift;
      // Exact comparison with an 8-bit ink colour, so it relies on a visual with 8 bits per
      // channel and does not count blended pixels.
      if (((r << 16) | (g << 8) | b) == ink) {
        // Columns are visited from left to right, so the first match fixes lo and the latest one
        // becomes hi. One pixel is enough for a column, hence the break.
        if (lo < 0)
          lo = x;
        hi = x;
        break;
      }
    }
  g_object_unref (image);
  return {lo, hi};
}

TEST_F (ItemEntry, DrawsJustifiedTextInTheOwnersColours)
{
  GdkColor red = {0, 0xFFFF, 0, 0}, blue = {0, 0, 0, 0xFFFF};
  // The entry draws with these two contexts, so an owner sets the colours by changing them. This
  // comes before the text is set, so that the redraw it causes uses them.
  gdk_gc_set_rgb_fg_color (ie->text_gc, &red);
  gdk_gc_set_rgb_fg_color (ie->background_gc, &blue);
  gtk_item_entry_set_text (ie, "WWW", GTK_JUSTIFY_RIGHT);
  kvtest::flush ();
  GdkPixmap *pixmap = kv::item_entry_backing_pixmap (ie);
  ASSERT_NE (pixmap, nullptr);
  int W = area_width (), H = 0;
  gdk_drawable_get_size (pixmap, nullptr, &H);
  // Right-justified text leaves the left side empty, so the corner shows plain background.
  EXPECT_EQ (kvtest::pixel (pixmap, 0, 0), rgb (blue));
  auto [lo, hi] = inked_columns (pixmap, W, H, rgb (red));
  ASSERT_GE (lo, 0);
  // The glyphs lie within the last T pixels before the 1-pixel margin.
  EXPECT_GE (lo, W - 1 - offset (3));
  EXPECT_LT (hi, W - 1);

  gtk_item_entry_set_justification (ie, GTK_JUSTIFY_LEFT);
  // Changing the justification only schedules a redraw. Until the timer has run, the pixmap still
  // shows the right-justified text.
  ASSERT_TRUE (kvtest::wait_until ([&] { return !kv::item_entry_redraw_pending (ie); }));
  kvtest::flush ();
  std::tie (lo, hi) = inked_columns (pixmap, W, H, rgb (red));
  EXPECT_GE (lo, 0);
  EXPECT_LT (hi, offset (3));
  // The focused cursor is a line in the style's foreground after the text.
  EXPECT_EQ (kvtest::pixel (pixmap, offset (3), H - 2), rgb (widget->style->fg[GTK_STATE_NORMAL]));
}

TEST_F (ItemEntry, SelectedTextIsDrawnInTheSelectedState)
{
  kvtest::DisplayLock lock ("selections");
  gdk_gc_set_rgb_fg_color (ie->background_gc, &widget->style->white);
  set ("MMMM", 4);
  gtk_editable_select_region (GTK_EDITABLE (entry), 0, 2);
  ASSERT_TRUE (kvtest::wait_until ([&] { return !kv::item_entry_redraw_pending (ie); }));
  GdkPixmap *pixmap = kv::item_entry_backing_pixmap (ie);
  ASSERT_NE (pixmap, nullptr);
  int H = 0;
  gdk_drawable_get_size (pixmap, nullptr, &H);
  // A capital M has no descender, so the bottom row shows the background behind the text. Column 0
  // lies in the selected part, and offset (3) starts the fourth letter, outside it.
  EXPECT_EQ (kvtest::pixel (pixmap, 0, H - 1), rgb (widget->style->bg[GTK_STATE_SELECTED]));
  EXPECT_EQ (kvtest::pixel (pixmap, offset (3), H - 1), rgb (widget->style->white));
}

// ---- The redraw timer --------------------------------------------------------

TEST_F (ItemEntry, EditsCoalesceIntoOneTimedRedraw)
{
  kvtest::type_text (widget, "abc");
  // The three keys leave a redraw waiting instead of drawing at once, and the wait below shows
  // that it ends by itself.
  EXPECT_TRUE (kv::item_entry_redraw_pending (ie));
  EXPECT_TRUE (kvtest::wait_until ([&] { return !kv::item_entry_redraw_pending (ie); }, 500));
}

TEST_F (ItemEntry, RedrawTimerDiesWithTheWindow)
{
  kvtest::type_text (widget, "abc");
  ASSERT_TRUE (kv::item_entry_redraw_pending (ie));
  // Unrealizing destroys the window and the graphics contexts that a redraw would use, so the
  // timer has to go with them.
  gtk_widget_unrealize (widget);
  EXPECT_FALSE (kv::item_entry_redraw_pending (ie));
  EXPECT_EQ (ie->text_gc, nullptr);
  EXPECT_EQ (ie->background_gc, nullptr);
  // Waits 40 milliseconds and then runs the main loop, so that a timer left behind by mistake
  // would come due and fire here.
  g_usleep (40000);
  kvtest::flush ();
  // Realised again, the text is still there.
  gtk_widget_realize (widget);
  EXPECT_EQ (text (), "abc");
  EXPECT_EQ (offset (3), str_w ("abc"));
}

TEST_F (ItemEntry, RedrawTimerDiesWithTheWidget)
{
  // The extra reference keeps the memory valid after gtk_widget_destroy, so that ie can still be
  // examined and edited.
  g_object_ref (widget);
  kvtest::type_text (widget, "abc");
  ASSERT_TRUE (kv::item_entry_redraw_pending (ie));
  gtk_widget_destroy (widget);
  EXPECT_FALSE (kv::item_entry_redraw_pending (ie));
  // Edits on the destroyed widget start nothing.
  gtk_entry_set_text (entry, "after");
  EXPECT_FALSE (kv::item_entry_redraw_pending (ie));
  g_usleep (40000);
  kvtest::flush ();
  g_object_unref (widget);
}

// ---- Bad input ---------------------------------------------------------------

TEST (ItemEntryBadInput, PublicFunctionsRejectBadObjects)
{
  // Each row gives a function, the type its first argument must have, and valid values for the
  // other arguments, so that the object is the one thing wrong.
  kvtest::check_bad_calls ({
      KV_BAD (gtk_item_entry_construct_with_max_length, GtkItemEntry, 5),
      KV_BAD (gtk_item_entry_set_text, GtkItemEntry, "x", GTK_JUSTIFY_LEFT),
      KV_BAD (gtk_item_entry_set_justification, GtkItemEntry, GTK_JUSTIFY_RIGHT),
  });
}

TEST (ItemEntryBadInput, NullTextIsRefused)
{
  GtkWidget *w = gtk_item_entry_new ();
  // No container adopts this widget, so the test takes the floating reference itself and gives it
  // up at the end.
  g_object_ref_sink (w);
  gtk_entry_set_text (GTK_ENTRY (w), "kept");
  // Created after the set-up, so the count covers just the call under test.
  kvtest::LogCapture capture;
  gtk_item_entry_set_text (GTK_ITEM_ENTRY (w), nullptr, GTK_JUSTIFY_LEFT);
  EXPECT_EQ (capture.criticals (), 1);
  // The condition as printed by the GLib precondition check, which returns before anything
  // changes; hence "kept" is still there.
  EXPECT_TRUE (capture.contains ("text != NULL"));
  EXPECT_STREQ (gtk_entry_get_text (GTK_ENTRY (w)), "kept");
  gtk_widget_destroy (w);
  g_object_unref (w);
}

TEST_F (ItemEntry, OutOfRangePositionsAreClamped)
{
  // The cursor starts in the middle, so a position that was ignored instead of clamped would show
  // as 3.
  set ("abcdef", 3);
  GtkEditable *e = GTK_EDITABLE (entry);
  gtk_editable_set_position (e, -7);
  EXPECT_EQ (cursor (), 6);
  gtk_editable_set_position (e, 99);
  EXPECT_EQ (cursor (), 6);
  gtk_editable_select_region (e, 50, -2);
  EXPECT_EQ (selection (), std::make_pair (6, 6));
  gchar *s = gtk_editable_get_chars (e, -3, 99);
  EXPECT_STREQ (s, "abcdef");
  g_free (s);
  // An end before the start gives an empty string, not NULL and not the reversed range.
  s = gtk_editable_get_chars (e, 4, 2);
  EXPECT_STREQ (s, "");
  g_free (s);
  // For inserting, a negative position means the start, unlike for the cursor, where it means the
  // end. The text goes in at 0 and pos becomes 1; likewise 1000 is cut to 7 and becomes 8.
  gint pos = -10;
  gtk_editable_insert_text (e, "<", 1, &pos);
  EXPECT_EQ (pos, 1);
  pos = 1000;
  gtk_editable_insert_text (e, ">", 1, &pos);
  EXPECT_EQ (pos, 8);
  EXPECT_EQ (text (), "<abcdef>");
  // The range is cut to 0 to 2, which removes "<a". The next call cuts 4 to 100 down to the last
  // two characters, and the reversed range after it deletes nothing.
  gtk_editable_delete_text (e, -5, 2);
  EXPECT_EQ (text (), "bcdef>");
  gtk_editable_delete_text (e, 4, 100);
  EXPECT_EQ (text (), "bcde");
  gtk_editable_delete_text (e, 3, 1);
  EXPECT_EQ (text (), "bcde");
  pos = 0;
  gtk_editable_insert_text (e, "", 0, &pos);
  // The length says 5 bytes, but the insertion stops at the NUL, so only "ab" goes in.
  gtk_editable_insert_text (e, "ab\0cd", 5, &pos);
  EXPECT_EQ (text (), "abbcde");
  // Odd sizes from an owner: negative, zero and huge widths and limits.
  for (int w : {1, 5, 8, 9, 100000}) {
    // Of these widths only 9 is divisible by 3, so it is the one positive limit and the others are
    // negative. Less the 8 pixels of border, the small widths leave -7, -3, 0 and 1, and the
    // height of 3 is below the border too. The loop passes if the entry gets through these sizes.
    ie->max_width = w % 3 == 0 ? w : -w;
    GtkAllocation a = {kEntryX, kEntryY, w, 3};
    gtk_widget_size_allocate (widget, &a);
    gtk_item_entry_set_text (ie, "resize me", GTK_JUSTIFY_CENTER);
    kvtest::flush ();
  }
  // Justifications outside the enumeration are the documented default, left.
  gtk_item_entry_set_justification (ie, GtkJustification (42));
  EXPECT_EQ (ie->justification, GTK_JUSTIFY_LEFT);
  gtk_item_entry_set_text (ie, "resize", GtkJustification (-1));
  EXPECT_EQ (ie->justification, GTK_JUSTIFY_LEFT);
  EXPECT_EQ (text (), "resize");
  gtk_item_entry_set_text (ie, "resize me", GtkJustification (G_MAXINT));
  EXPECT_EQ (ie->justification, GTK_JUSTIFY_LEFT);
  kvtest::type_text (widget, "z");
  kvtest::flush ();
  EXPECT_EQ (text (), "resize mez");
  // The field is public: whatever an owner writes there is drawn as left.
  const int poked = 99;
  // Copies the raw integer past the setter, which would have turned it into left. The drawing code
  // then meets the odd value itself. This needs the enumeration to be as large as an int.
  std::memcpy (&ie->justification, &poked, sizeof poked);
  kvtest::type_text (widget, "y");
  kvtest::flush ();
  EXPECT_EQ (text (), "resize mezy");
}

TEST_F (ItemEntry, WorksMaskedAndUnrealised)
{
  kvtest::DisplayLock lock ("selections");
  gtk_entry_set_visibility (entry, FALSE);
  kvtest::type_text (widget, "pw");
  EXPECT_EQ (text (), "pw");
  // Hidden text is measured as it is shown, one "*" for each character, so clicks and scrolling
  // match the screen.
  EXPECT_EQ (offset (2), 2 * char_w ('*'));
  // Masked text is not handed out through PRIMARY.
  gtk_editable_select_region (GTK_EDITABLE (entry), 0, 2);
  gchar *primary = gtk_clipboard_wait_for_text (gtk_clipboard_get (GDK_SELECTION_PRIMARY));
  EXPECT_EQ (primary, nullptr);
  g_free (primary);

  // This entry is never put in a window, so it has no text area and no graphics contexts. Editing
  // must work on the text alone.
  GtkWidget *loose = gtk_item_entry_new ();
  g_object_ref_sink (loose);
  gtk_item_entry_set_text (GTK_ITEM_ENTRY (loose), "never shown", GTK_JUSTIFY_RIGHT);
  gtk_editable_set_position (GTK_EDITABLE (loose), 3);
  gtk_editable_delete_text (GTK_EDITABLE (loose), 0, 6);
  EXPECT_STREQ (gtk_entry_get_text (GTK_ENTRY (loose)), "shown");
  // There is nothing to draw on, so the edits must not start the timer.
  EXPECT_FALSE (kv::item_entry_redraw_pending (GTK_ITEM_ENTRY (loose)));
  gtk_widget_destroy (loose);
  g_object_unref (loose);
}

} // namespace
