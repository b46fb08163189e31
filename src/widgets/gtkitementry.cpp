// GtkItemEntry. GtkEntry's buffer stays the text store (so gtk_entry_get_text, "changed"
// and the clipboard signals keep working); editing, measuring, scrolling and drawing are
// done here, in characters, with the style's GdkFont.
#include <korvane/gtkitementry.h>

#include "frame/kvenum.h"
#include "frame/kvframe.h"
#include "widgets/gtkitementryprivate.h"

#include <gdk/gdkkeysyms.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Both sides lose this much: an allocation 100 wide gives a window 92 wide. Growth adds 2 * kInset
// back when it turns a text width into an allocation width.
constexpr int kInset = 4;      // the window sits this far inside the allocation
constexpr int kMaxChars = 2047; // hard cap on the text, whatever the max length says
constexpr guint kRedrawMs = 20;
constexpr int kMaxWindowSize = 32767;

// How characters reach the X font: one byte, a big-endian pair, or a font set.
enum class FontKind { Byte, Pair, Set };

// Everything the entry keeps beyond GtkEntry's own fields. The rule the rest of the code leans on
// is offset.size () == chars.size () + 1: with characters 6 and 7 pixels wide, offset is {0, 6,
// 13}, and an empty text still has {0}. Positions are counted in characters, not bytes.
struct State {
  std::u32string chars;    // the buffer's text, one element per character
  std::vector<int> offset; // x of each position 0..length; offset[0] == 0
  // The buffer our handlers are connected to, with a reference of our own. It can differ from the
  // entry's current buffer until wire_buffer runs.
  GtkEntryBuffer *buffer = nullptr;
  // Handler ids for inserted-text, deleted-text and notify::max-length, in that order; 0 means not
  // connected.
  gulong buffer_ids[3] = {0, 0, 0};
  GdkFont *font = nullptr;
  FontKind kind = FontKind::Byte;
  // Widths already measured with the current font, keyed by the character as shown. update_font
  // empties it, since the numbers hold for one font only.
  std::unordered_map<gunichar, int> widths;
  // Off-screen copy used while the entry has the focus. draw_text makes it on demand and replaces
  // it when the text area changes size.
  GdkPixmap *backing = nullptr;
  guint timer = 0;
  // The text x that falls on the left edge of the text area. It is negative when right-justified
  // or centred text is narrower than the area, which pushes the text to the right.
  int scroll = 0;
  // Chooses the colours of the selection in draw_text: SELECTED while true, ACTIVE otherwise. A
  // button 1 press sets it before the clipboard is really claimed.
  bool owns_primary = false;
  // Set while we hold a GTK grab, so that one gtk_grab_add is matched by one gtk_grab_remove,
  // whether the release or unrealize comes first.
  bool grabbed = false;
  // Set by destroy and not cleared again. The object can outlive that point through references, so
  // late callbacks test it before they act.
  bool destroyed = false;
  // Open begin_change calls. While it is above zero, "changed" is held back and change_pending
  // remembers that one is due.
  int change_depth = 0;
  bool change_pending = false;
};

gpointer parent_class;
GtkEditableClass *parent_editable;

// Dereferences the private record directly, so it may be used only between private_construct in
// the instance init and private_destruct at the end of finalize.
State &
state (gpointer entry)
{
  return *kv::private_get<State> (entry, GTK_TYPE_ITEM_ENTRY);
}

// Counts our own copy of the text, which the buffer handlers keep in step with the buffer.
int
length (GtkItemEntry *ie)
{
  return (int) state (ie).chars.size ();
}

// The owner may write any number into the field; unknown values are shown as LEFT.
GtkJustification
justification (GtkItemEntry *ie)
{
  // GTK_JUSTIFY_FILL also ends up as LEFT here, although known_justification lets it be stored in
  // the field.
  switch (kv::enum_int (ie->justification)) {
  case GTK_JUSTIFY_RIGHT:
    return GTK_JUSTIFY_RIGHT;
  case GTK_JUSTIFY_CENTER:
    return GTK_JUSTIFY_CENTER;
  default:
    return GTK_JUSTIFY_LEFT;
  }
}

// An argument outside the enumeration is taken as the documented default, LEFT. It is read
// through its bytes: an enum-typed load of such a value is undefined.
GtkJustification
known_justification (const GtkJustification &value)
{
  return kv::enum_in (value, GTK_JUSTIFY_LEFT, GTK_JUSTIFY_FILL) ? value : GTK_JUSTIFY_LEFT;
}

// ---- Font and measuring ----------------------------------------------------

void
update_font (GtkItemEntry *ie)
{
  // Takes the style's font and works out how characters must be passed to it. Offsets measured
  // with the old font are not touched, so realize and style_set follow this call with
  // recompute_offsets.
  State &st = state (ie);
  GdkFont *font = gtk_style_get_font (GTK_WIDGET (ie)->style);
  if (font == st.font)
    return;
  // Our own reference keeps the font valid when the style that supplied it goes away.
  if (font)
    gdk_font_ref (font);
  if (st.font)
    gdk_font_unref (st.font);
  st.font = font;
  st.widths.clear ();
  st.kind = FontKind::Byte;
  if (font && font->type == GDK_FONT_FONTSET)
    st.kind = FontKind::Set;
  else if (font) {
    // In Xlib a font whose byte1 range is not zero is indexed by two bytes, so its characters have
    // to be sent as pairs.
    XFontStruct *xfont = static_cast<XFontStruct *> (gdk_x11_font_get_xfont (font));
    if (xfont && (xfont->min_byte1 || xfont->max_byte1))
      st.kind = FontKind::Pair;
  }
}

// Without a font the ascent and the descent count as 0, which lets the size and baseline sums go
// on without a test of their own.
int
font_ascent (State &st)
{
  return st.font ? st.font->ascent : 0;
}

int
font_descent (State &st)
{
  return st.font ? st.font->descent : 0;
}

// Measuring and drawing both go through this, so a hidden text is laid out with the width of '*'
// and the offsets match what is drawn.
gunichar
shown_char (GtkItemEntry *ie, gunichar c)
{
  return GTK_ENTRY (ie)->visible ? c : gunichar ('*');
}

// Appends `c` in the form the font draws; characters it cannot address become '?'.
void
encode (FontKind kind, gunichar c, std::string &bytes, std::vector<GdkWChar> &wide)
{
  // Fills `wide` for a font set and `bytes` for the other two kinds, leaving the other container
  // alone. For a Pair font U+20AC becomes the bytes 0x20 0xAC; for a Byte font it becomes '?'.
  switch (kind) {
  case FontKind::Set:
    wide.push_back (GdkWChar (c));
    break;
  case FontKind::Pair:
    if (c > 0xFFFF)
      c = '?';
    bytes.push_back (char (c >> 8));
    bytes.push_back (char (c & 0xFF));
    break;
  case FontKind::Byte:
    bytes.push_back (char (c > 0xFF ? '?' : c));
    break;
  }
}

// Measures through encode, so a character the font cannot address gets the width of the '?' drawn
// in its place. The 0 returned without a font is not cached.
int
char_width (State &st, gunichar c)
{
  if (!st.font)
    return 0;
  auto it = st.widths.find (c);
  if (it != st.widths.end ())
    return it->second;
  std::string bytes;
  std::vector<GdkWChar> wide;
  encode (st.kind, c, bytes, wide);
  int w = st.kind == FontKind::Set ? gdk_text_width_wc (st.font, wide.data (), 1)
                                   : gdk_text_width (st.font, bytes.data (), (gint) bytes.size ());
  st.widths.emplace (c, w);
  return w;
}

// Rebuilds the whole table as running sums of the widths. It is needed when the font, the
// visibility or the whole text changes; single edits adjust the table in the buffer handlers
// instead.
void
recompute_offsets (GtkItemEntry *ie)
{
  State &st = state (ie);
  st.offset.assign (st.chars.size () + 1, 0);
  for (size_t i = 0; i < st.chars.size (); ++i)
    st.offset[i + 1] = st.offset[i] + char_width (st, shown_char (ie, st.chars[i]));
}

// The position under x (text coordinates, scroll included).
int
position_at (State &st, int x)
{
  int len = (int) st.chars.size ();
  if (x <= 0)
    return 0;
  if (x >= st.offset[len])
    return len;
  // upper_bound finds the first offset beyond x, and the position before it is the character that
  // x falls in. With offsets {0, 6, 13}, x = 7 finds index 2 and gives position 1. The result is
  // the left edge of that character even when x is nearer to its right edge.
  auto it = std::upper_bound (st.offset.begin (), st.offset.end (), x);
  return int (it - st.offset.begin ()) - 1;
}

// Characters above 255 count as parts of words without a look at their Unicode class, so
// punctuation from that range does not end a word.
bool
is_word_char (gunichar c)
{
  return c > 255 || g_unichar_isalnum (c);
}

// Moves `count` words from `from`, to the right when positive and to the left when negative: first
// over separators, then over the word. In "ab, cd", one word from 0 gives 2, two words give 6, and
// one word back from 6 gives 4. It stops at the ends of the text, and a count of 0 returns the
// clamped start.
int
word_target (State &st, int from, int count)
{
  int len = (int) st.chars.size ();
  int p = std::clamp (from, 0, len);
  for (; count > 0; --count) {
    while (p < len && !is_word_char (st.chars[p]))
      ++p;
    while (p < len && is_word_char (st.chars[p]))
      ++p;
  }
  for (; count < 0; ++count) {
    while (p > 0 && !is_word_char (st.chars[p - 1]))
      --p;
    while (p > 0 && is_word_char (st.chars[p - 1]))
      --p;
  }
  return p;
}

// ---- Redraw ------------------------------------------------------------------

void draw_text (GtkItemEntry *ie);

// The id is cleared before drawing because draw_text cancels a pending timer, and this source is
// the one now running. Returning FALSE is what removes it.
gboolean
redraw_timeout (gpointer data)
{
  GtkItemEntry *ie = GTK_ITEM_ENTRY (data);
  state (ie).timer = 0;
  draw_text (ie);
  return FALSE;
}

// Edits don't draw at once: one draw per 20 ms, however many edits.
void
queue_redraw (GtkItemEntry *ie)
{
  State &st = state (ie);
  // The timer holds no reference on the entry, so destroy, unrealize and finalize cancel it. An
  // unrealized entry queues nothing; it has no window to draw in.
  if (st.timer || st.destroyed || !gtk_widget_get_realized (GTK_WIDGET (ie)))
    return;
  st.timer = gdk_threads_add_timeout (kRedrawMs, redraw_timeout, ie);
}

// Zeroing the id matters as much as removing the source: queue_redraw takes a non-zero id as a
// draw already on its way.
void
cancel_redraw (State &st)
{
  if (st.timer) {
    g_source_remove (st.timer);
    st.timer = 0;
  }
}

// Draws the characters from `from` up to but not including `to`, placed by the offset table. With
// offsets {0, 6, 13} and a scroll of 4, a run from position 1 starts at x = 2. An empty range
// draws nothing, so draw_text can pass its three runs without checking them.
void
draw_run (GtkItemEntry *ie, GdkDrawable *target, GdkGC *gc, int from, int to, int baseline)
{
  State &st = state (ie);
  if (from >= to || !st.font || !gc)
    return;
  std::string bytes;
  std::vector<GdkWChar> wide;
  for (int i = from; i < to; ++i)
    encode (st.kind, shown_char (ie, st.chars[i]), bytes, wide);
  int x = st.offset[from] - st.scroll;
  if (st.kind == FontKind::Set)
    gdk_draw_text_wc (target, st.font, gc, x, baseline, wide.data (), (gint) wide.size ());
  else
    gdk_draw_text (target, st.font, gc, x, baseline, bytes.data (), (gint) bytes.size ());
}

// The cursor and a selection exclude each other: as soon as the two ends differ, the highlight
// stands in for the cursor.
bool
cursor_shown (GtkItemEntry *ie)
{
  GtkEntry *entry = GTK_ENTRY (ie);
  return entry->editable && gtk_widget_has_focus (GTK_WIDGET (ie))
         && entry->current_pos == entry->selection_bound;
}

// Draws a line of the font's height, standing on the bottom edge of `target`. current_pos is a
// GtkEntry field, so it is clamped before it indexes the offset table.
void
draw_cursor (GtkItemEntry *ie, GdkDrawable *target, int height)
{
  State &st = state (ie);
  GtkEntry *entry = GTK_ENTRY (ie);
  int pos = std::clamp (entry->current_pos, 0, length (ie));
  int x = st.offset[pos] - st.scroll;
  int top = height - (font_ascent (st) + font_descent (st));
  gdk_draw_line (target, GTK_WIDGET (ie)->style->fg_gc[GTK_STATE_NORMAL], x, top, x, height);
}

// Paints the whole text area: background, the visible characters in up to three runs (before,
// inside and after the selection), then the cursor. With the focus it paints into the backing
// pixmap and copies the result to the window at the end; without it, it paints straight into the
// window.
void
draw_text (GtkItemEntry *ie)
{
  State &st = state (ie);
  // This draw covers whatever the pending timer was going to show, so the timer is dropped even if
  // the checks below end the call.
  cancel_redraw (st);
  GtkWidget *widget = GTK_WIDGET (ie);
  GtkEntry *entry = GTK_ENTRY (ie);
  if (!gtk_widget_is_drawable (widget) || !entry->text_area || !ie->background_gc)
    return;
  gint w = 0, h = 0;
  gdk_drawable_get_size (entry->text_area, &w, &h);
  GdkDrawable *target = entry->text_area;
  if (gtk_widget_has_focus (widget)) {
    gint pw = 0, ph = 0;
    if (st.backing)
      gdk_drawable_get_size (st.backing, &pw, &ph);
    // The pixmap has to match the text area exactly, since the final copy takes w by h pixels from
    // its corner.
    if (!st.backing || pw != w || ph != h) {
      kv::clear_object (&st.backing);
      st.backing = gdk_pixmap_new (entry->text_area, w, h, -1);
    }
    target = st.backing;
  }
  gdk_draw_rectangle (target, ie->background_gc, TRUE, 0, 0, w, h);

  int len = length (ie);
  int ascent = font_ascent (st), descent = font_descent (st);
  int baseline = h - descent;
  // Only characters that can be seen are sent to the server. position_at rounds down, so `last`
  // goes one further to include a character cut by the right edge: with offsets {0, 6, 13}, no
  // scroll and w = 8, it goes from 1 to 2.
  int first = position_at (st, st.scroll);
  int last = position_at (st, st.scroll + w);
  if (last < len)
    ++last;
  // Clamping to the visible range also handles a selection out of view. With 5..20 visible and
  // 2..4 selected, both ends become 5, the first run is empty and the last one draws 5..20.
  int sel_a = std::clamp (std::min (entry->current_pos, entry->selection_bound), first, last);
  int sel_b = std::clamp (std::max (entry->current_pos, entry->selection_bound), first, last);
  draw_run (ie, target, ie->text_gc, first, sel_a, baseline);
  if (sel_a < sel_b) {
    // The selection stays marked after another owner takes PRIMARY, only in the ACTIVE colours.
    GtkStateType selected = st.owns_primary ? GTK_STATE_SELECTED : GTK_STATE_ACTIVE;
    int xa = st.offset[sel_a] - st.scroll, xb = st.offset[sel_b] - st.scroll;
    gtk_paint_flat_box (widget->style, target, selected, GTK_SHADOW_NONE, nullptr, widget, "text",
                        xa, h - (ascent + descent), xb - xa, ascent + descent);
    draw_run (ie, target, widget->style->fg_gc[selected], sel_a, sel_b, baseline);
  }
  draw_run (ie, target, ie->text_gc, sel_b, last, baseline);
  if (cursor_shown (ie))
    draw_cursor (ie, target, h);
  // Background and text reach the window together in this one copy.
  if (target != entry->text_area)
    gdk_draw_drawable (entry->text_area, ie->text_gc, st.backing, 0, 0, 0, 0, w, h);
}

// Draws only the cursor; hiding it repaints the text, so nothing of the style's
// colours is left over the owner's background.
void
draw_focus (GtkItemEntry *ie)
{
  GtkEntry *entry = GTK_ENTRY (ie);
  if (!gtk_widget_is_drawable (GTK_WIDGET (ie)) || !entry->text_area)
    return;
  if (!cursor_shown (ie)) {
    draw_text (ie);
    return;
  }
  gint w = 0, h = 0;
  gdk_drawable_get_size (entry->text_area, &w, &h);
  // This goes directly to the window and leaves the backing pixmap as it was; the next draw_text
  // puts the cursor there too.
  draw_cursor (ie, entry->text_area, h);
}

// ---- Scrolling and growth ----------------------------------------------------

void size_allocate (GtkWidget *widget, GtkAllocation *allocation);

// Widens the allocation so that it is at least `needed` wide, in whole `step`s when
// step > 0, but never past max_width; the text area then changes size, which adjusts the
// scroll again. False when there is no room left.
bool
grow (GtkItemEntry *ie, int needed, int step)
{
  GtkWidget *widget = GTK_WIDGET (ie);
  // A copy of the current allocation, so the change goes through gtk_widget_size_allocate rather
  // than behind its back. A max_width of 0 or less turns growth off.
  GtkAllocation a = widget->allocation;
  if (ie->max_width <= 0 || a.width >= ie->max_width)
    return false;
  int width = needed;
  // Rounds the missing width up to whole steps: from 100 with 117 needed and a step of 8, (17 + 7)
  // / 8 is 3, so the width becomes 124. The cut to max_width comes afterwards and may leave a
  // partial step.
  if (step > 0 && needed > a.width)
    width = a.width + (needed - a.width + step - 1) / step * step;
  width = std::min (width, ie->max_width);
  if (width <= a.width)
    return false;
  // The justified edge stays where it is on the screen: for a delta of 24, right-justified text
  // moves the left edge by 24 and centred text by 12.
  int delta = width - a.width;
  if (justification (ie) == GTK_JUSTIFY_RIGHT)
    a.x -= delta;
  else if (justification (ie) == GTK_JUSTIFY_CENTER)
    a.x -= delta / 2;
  a.width = width;
  // This re-enters size_allocate, which calls adjust_scroll again when the text area has changed
  // size. A caller that gets true must therefore return at once and not overwrite the scroll just
  // computed.
  gtk_widget_size_allocate (widget, &a);
  gtk_widget_queue_draw (widget);
  return true;
}

// Tells the input method where the cursor is, in text area coordinates, so its windows can open
// beside it. It uses the scroll, and so has to run after the scroll is settled.
void
update_im_location (GtkItemEntry *ie)
{
  State &st = state (ie);
  GtkEntry *entry = GTK_ENTRY (ie);
  if (!entry->text_area)
    return;
  gint w = 0, h = 0;
  gdk_drawable_get_size (entry->text_area, &w, &h);
  int pos = std::clamp (entry->current_pos, 0, length (ie));
  GdkRectangle r = {st.offset[pos] - st.scroll, h - (font_ascent (st) + font_descent (st)), 1,
                    font_ascent (st) + font_descent (st)};
  gtk_im_context_set_cursor_location (entry->im_context, &r);
}

// Works out the scroll afresh from the justification, the text width and the cursor, trying to
// grow the entry before it scrolls. An unrealized entry is left alone, as realize calls this once
// the windows exist.
void
adjust_scroll (GtkItemEntry *ie)
{
  GtkWidget *widget = GTK_WIDGET (ie);
  GtkEntry *entry = GTK_ENTRY (ie);
  State &st = state (ie);
  if (!gtk_widget_get_realized (widget) || !entry->text_area)
    return;
  st.scroll = 0;
  gint w = 0, h = 0;
  gdk_drawable_get_size (entry->text_area, &w, &h);
  int len = length (ie);
  int cursor_x = st.offset[std::clamp (entry->current_pos, 0, len)];
  int text_w = st.offset[len];
  // Growth of right-justified and centred text goes in steps of one 'X', while left-justified text
  // grows by exactly what it lacks.
  int step = char_width (st, 'X');
  GtkJustification j = justification (ie);
  switch (j) {
  case GTK_JUSTIFY_RIGHT:
  case GTK_JUSTIFY_CENTER: {
    // An empty text keeps a scroll of 0, so its cursor stands at the left edge even when justified
    // to the right or centred.
    if (len == 0)
      break;
    bool right = j == GTK_JUSTIFY_RIGHT;
    // The spare pixel on the right is room for the cursor. With a text of 60 in an area of 92,
    // right gives -31, so the text spans 31 to 91; centred gives -16.
    int s = right ? text_w - w + 1 : (text_w - w) / 2;
    if (s <= 0) {
      st.scroll = s;
      break;
    }
    // Right: the text area must reach T + 1; centred: T - 1 (the halving truncates).
    if (grow (ie, text_w + 2 * kInset + (right ? 1 : -1), step))
      return;
    // With no room left to grow, the cursor is put on the last pixel column: cursor_x = 150 and w
    // = 92 give 59, and 150 - 59 is 91. Near the start of the text the result would be negative,
    // and 0 shows the beginning instead.
    st.scroll = std::max (0, cursor_x - w + 1);
    break;
  }
  default:
    // Left-justified text is judged by the cursor, not by its full width: a long text with the
    // cursor near its start neither grows nor scrolls.
    if (cursor_x <= w)
      break;
    if (grow (ie, text_w + 2 * kInset + 1, 0))
      return;
    st.scroll = cursor_x - w + 1;
    break;
  }
  update_im_location (ie);
}

// ---- Text changes ------------------------------------------------------------

void wire_buffer (GtkItemEntry *ie);

// Opens a group of edits that should look like one change. It nests, and each call needs its
// end_change on every way out, or "changed" stays held back.
void
begin_change (GtkItemEntry *ie)
{
  ++state (ie).change_depth;
}

void
end_change (GtkItemEntry *ie)
{
  State &st = state (ie);
  // Only the outermost call emits, and only if some text really changed in between. The flag is
  // cleared before the emission, since a handler may edit the entry again.
  if (st.change_depth > 0 && --st.change_depth == 0 && st.change_pending) {
    st.change_pending = false;
    g_signal_emit_by_name (ie, "changed");
  }
}

// The entry's own "notify::text": frozen by gtk_entry_set_text, so a whole replacement
// emits "changed" once.
void
on_notify_text (GObject *, GParamSpec *, gpointer data)
{
  GtkItemEntry *ie = GTK_ITEM_ENTRY (data);
  State &st = state (ie);
  if (st.destroyed)
    return;
  wire_buffer (ie); // a new buffer announces its text before or after itself
  // Inside a group the signal is only noted; end_change sends it.
  if (st.change_depth)
    st.change_pending = true;
  else
    g_signal_emit_by_name (ie, "changed");
}

// Brings our copy up to date after the buffer has taken new text. The offset table is patched
// rather than measured again: for {0, 6, 13}, a character 5 wide inserted at 1 first gives {0, 6,
// 0, 13}, then the new entry becomes 11 and the tail moves by 5, ending as {0, 6, 11, 18}.
void
on_buffer_inserted (GtkEntryBuffer *, guint position, gchar *chars, guint n_chars, gpointer data)
{
  GtkItemEntry *ie = GTK_ITEM_ENTRY (data);
  GtkEntry *entry = GTK_ENTRY (ie);
  State &st = state (ie);
  int pos = std::min<int> ((int) position, length (ie));
  std::u32string added;
  const gchar *p = chars;
  for (guint i = 0; i < n_chars && p && *p; ++i, p = g_utf8_next_char (p))
    added.push_back (g_utf8_get_char (p));
  // The count comes from the characters decoded, so both tables grow by the same number even if
  // the string ends before n_chars.
  int n = (int) added.size ();
  st.chars.insert ((size_t) pos, added);
  std::vector<int> widths (n);
  int total = 0;
  for (int i = 0; i < n; ++i)
    total += widths[i] = char_width (st, shown_char (ie, added[i]));
  st.offset.insert (st.offset.begin () + pos + 1, n, 0);
  for (int i = 0; i < n; ++i)
    st.offset[pos + 1 + i] = st.offset[pos + i] + widths[i];
  for (size_t i = pos + 1 + n; i < st.offset.size (); ++i)
    st.offset[i] += total;
  // A cursor exactly at the insertion point moves behind the new text, and so does the other end
  // of the selection.
  if (entry->current_pos >= pos)
    entry->current_pos += n;
  if (entry->selection_bound >= pos)
    entry->selection_bound += n;
  entry->text_length = (guint16) std::min<size_t> (st.chars.size (), G_MAXUINT16);
  // GtkEntry's handler on the buffer is disconnected, so the entry's own notification has to come
  // from here. It can run "changed" handlers at once, so the characters, offsets and positions
  // must all agree by now.
  g_object_notify (G_OBJECT (ie), "text");
  queue_redraw (ie);
}

// The reverse of on_buffer_inserted, working from position and count alone. Removing one character
// at 1 from {0, 6, 11, 18} takes out the entry 11 and subtracts its width of 5 from the tail,
// which gives {0, 6, 13}. Counts that run past the end are cut.
void
on_buffer_deleted (GtkEntryBuffer *, guint position, guint n_chars, gpointer data)
{
  GtkItemEntry *ie = GTK_ITEM_ENTRY (data);
  GtkEntry *entry = GTK_ENTRY (ie);
  State &st = state (ie);
  int len = length (ie);
  int pos = std::min<int> ((int) position, len);
  int n = (int) std::min<guint> (n_chars, guint (len - pos));
  int removed = st.offset[pos + n] - st.offset[pos];
  st.chars.erase ((size_t) pos, (size_t) n);
  st.offset.erase (st.offset.begin () + pos + 1, st.offset.begin () + pos + 1 + n);
  for (size_t i = pos + 1; i < st.offset.size (); ++i)
    st.offset[i] -= removed;
  // An end of the selection inside the deleted part falls back to its start, and one behind it
  // moves left. Deleting 2..5 turns 7 into 4 and 4 into 2, and leaves 1 alone.
  auto shift = [&] (gint &x) {
    if (x > pos + n)
      x -= n;
    else if (x > pos)
      x = pos;
  };
  shift (entry->current_pos);
  shift (entry->selection_bound);
  entry->text_length = (guint16) st.chars.size ();
  g_object_notify (G_OBJECT (ie), "text");
  queue_redraw (ie);
}

// Copies the limit into GtkEntry's public field, a task of the parent handler that wire_buffer
// disconnects.
void
on_buffer_max_length (GObject *, GParamSpec *, gpointer data)
{
  GtkEntry *entry = GTK_ENTRY (data);
  entry->text_max_length = (guint16) gtk_entry_buffer_get_max_length (state (entry).buffer);
}

// Disconnects our handlers before giving up the reference, while the buffer is certain to exist.
// Without a buffer it does nothing, so it can be called again.
void
unwire_buffer (GtkItemEntry *ie)
{
  State &st = state (ie);
  if (!st.buffer)
    return;
  for (gulong &id : st.buffer_ids)
    if (id) {
      g_signal_handler_disconnect (st.buffer, id);
      id = 0;
    }
  kv::clear_object (&st.buffer);
}

// Takes over the entry's buffer: GtkEntry's own bookkeeping on it (layout, scroll,
// "changed") is replaced by ours, and our copy of the text is rebuilt from it.
void
wire_buffer (GtkItemEntry *ie)
{
  State &st = state (ie);
  GtkEntry *entry = GTK_ENTRY (ie);
  GtkEntryBuffer *buffer = gtk_entry_get_buffer (entry);
  // Nearly every text notification comes through here with the buffer unchanged, and must not
  // rebuild the copy or move the cursor.
  if (buffer == st.buffer)
    return;
  unwire_buffer (ie);
  if (!buffer)
    return;
  // GtkEntry's handlers are found by signal and by their data, the entry. Ours carry the same
  // pointer, so this has to come before they are connected or it would remove them as well.
  static const char *const parent_signals[] = {"inserted-text", "deleted-text", "notify"};
  for (const char *name : parent_signals)
    g_signal_handlers_disconnect_matched (buffer, GSignalMatchType (G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA),
                                          g_signal_lookup (name, G_OBJECT_TYPE (buffer)), 0,
                                          nullptr, nullptr, entry);
  // The reference keeps the old buffer alive after the entry has switched to another, so that
  // unwire_buffer can still disconnect from it.
  st.buffer = GTK_ENTRY_BUFFER (g_object_ref (buffer));
  st.buffer_ids[0] = g_signal_connect_after (buffer, "inserted-text", G_CALLBACK (on_buffer_inserted), ie);
  st.buffer_ids[1] = g_signal_connect_after (buffer, "deleted-text", G_CALLBACK (on_buffer_deleted), ie);
  st.buffer_ids[2] = g_signal_connect (buffer, "notify::max-length", G_CALLBACK (on_buffer_max_length), ie);

  st.chars.clear ();
  const gchar *text = gtk_entry_buffer_get_text (buffer);
  for (const gchar *p = text; p && *p; p = g_utf8_next_char (p))
    st.chars.push_back (g_utf8_get_char (p));
  recompute_offsets (ie);
  // A newly attached text starts with the cursor at its end and nothing selected, which also keeps
  // both positions inside the new length.
  entry->current_pos = entry->selection_bound = length (ie);
  entry->text_length = (guint16) st.chars.size ();
  entry->text_max_length = (guint16) gtk_entry_buffer_get_max_length (buffer);
  adjust_scroll (ie);
  queue_redraw (ie);
}

// Covers a buffer swap that is announced before the text notification does it. Once the entry is
// destroyed, no new buffer is picked up.
void
on_notify_buffer (GObject *, GParamSpec *, gpointer data)
{
  GtkItemEntry *ie = GTK_ITEM_ENTRY (data);
  if (state (ie).destroyed)
    return;
  wire_buffer (ie);
}

// Serves both visibility and editable. Visibility swaps each character for '*' or back and so
// changes the widths; editable decides whether the cursor is drawn.
void
on_notify_look (GObject *, GParamSpec *, gpointer data)
{
  GtkItemEntry *ie = GTK_ITEM_ENTRY (data);
  recompute_offsets (ie);
  adjust_scroll (ie);
  queue_redraw (ie);
}

// ---- Selection and the PRIMARY clipboard -------------------------------------

bool
selection_bounds (GtkEntry *entry, int *start, int *end)
{
  *start = std::min (entry->current_pos, entry->selection_bound);
  *end = std::max (entry->current_pos, entry->selection_bound);
  // Both ends are written even when the result is false. The cursor may be either end, so a cursor
  // at 2 with its bound at 5 comes out as 2..5, just as the reverse does.
  return *start != *end;
}

// Runs when someone asks for PRIMARY, and reads the selection as it is at that moment, not as it
// was when the clipboard was claimed.
void
primary_get (GtkClipboard *, GtkSelectionData *data, guint, gpointer owner)
{
  GtkEntry *entry = GTK_ENTRY (owner);
  int start, end;
  // Masked text never leaves the entry.
  if (!entry->visible || !selection_bounds (entry, &start, &end))
    return;
  gchar *text = gtk_editable_get_chars (GTK_EDITABLE (entry), start, end);
  gtk_selection_data_set_text (data, text, -1);
  g_free (text);
}

// PRIMARY has gone to another owner or was cleared. The selection itself stays; the redraw changes
// its colours.
void
primary_clear (GtkClipboard *, gpointer owner)
{
  GtkItemEntry *ie = GTK_ITEM_ENTRY (owner);
  state (ie).owns_primary = false;
  queue_redraw (ie);
}

// Gives up PRIMARY without touching the selection. The owner is compared first, because clearing
// unconditionally would throw away a selection held by another widget.
void
release_primary (GtkItemEntry *ie)
{
  GtkWidget *widget = GTK_WIDGET (ie);
  if (!gtk_widget_has_screen (widget))
    return;
  GtkClipboard *primary = gtk_widget_get_clipboard (widget, GDK_SELECTION_PRIMARY);
  if (gtk_clipboard_get_owner (primary) == G_OBJECT (ie))
    gtk_clipboard_clear (primary);
  state (ie).owns_primary = false;
}

// Claims PRIMARY for a non-empty selection, gives it up for an empty one.
bool
update_primary (GtkItemEntry *ie)
{
  // True means the clipboard now matches the selection. False means it was not claimed, either
  // because the entry is unrealized, in which case realize tries again, or because GTK refused.
  GtkWidget *widget = GTK_WIDGET (ie);
  State &st = state (ie);
  int start, end;
  if (!gtk_widget_get_realized (widget))
    return false;
  if (!selection_bounds (GTK_ENTRY (ie), &start, &end)) {
    release_primary (ie);
    return true;
  }
  GtkTargetList *list = gtk_target_list_new (nullptr, 0);
  gtk_target_list_add_text_targets (list, 0);
  gint n = 0;
  GtkTargetEntry *targets = gtk_target_table_new_from_list (list, &n);
  GtkClipboard *primary = gtk_widget_get_clipboard (widget, GDK_SELECTION_PRIMARY);
  // primary_get supplies the text later, so none is copied here. GTK keeps its own copy of the
  // targets, and the table and list can be freed right away.
  st.owns_primary = gtk_clipboard_set_with_owner (primary, targets, n, primary_get, primary_clear,
                                                  G_OBJECT (ie));
  gtk_target_table_free (targets, n);
  gtk_target_list_unref (list);
  return st.owns_primary;
}

// Cursor and selection bound together: the GTK 2 model, where the cursor is one end.
void
set_positions (GtkItemEntry *ie, int cursor, int bound)
{
  // The usual way to move the cursor, since it keeps the clipboard, the scroll and the picture in
  // step with the two fields. Dragging writes current_pos directly so that PRIMARY is left alone
  // until the button is released.
  GtkEntry *entry = GTK_ENTRY (ie);
  int len = length (ie);
  entry->current_pos = std::clamp (cursor, 0, len);
  entry->selection_bound = std::clamp (bound, 0, len);
  update_primary (ie);
  adjust_scroll (ie);
  queue_redraw (ie);
}

// ---- Editing helpers ---------------------------------------------------------

void
delete_range (GtkItemEntry *ie, int a, int b)
{
  // The ends may come in either order. The deletion goes through GtkEditable, so "delete-text"
  // handlers of the application see it like any other.
  if (a > b)
    std::swap (a, b);
  if (a < b)
    gtk_editable_delete_text (GTK_EDITABLE (ie), a, b);
}

// Deletes the selection if there is one, else from the cursor to `target`.
void
kill_to (GtkItemEntry *ie, int target)
{
  GtkEntry *entry = GTK_ENTRY (ie);
  if (!entry->editable)
    return;
  int start, end;
  if (selection_bounds (entry, &start, &end))
    delete_range (ie, start, end);
  else
    delete_range (ie, entry->current_pos, std::clamp (target, 0, length (ie)));
}

// A negative count deletes before the cursor and a positive one after it. Going past an end is
// harmless: at position 0, -1 is clamped to 0 and the range is empty.
void
kill_char (GtkItemEntry *ie, int count)
{
  kill_to (ie, GTK_ENTRY (ie)->current_pos + count);
}

void
kill_word (GtkItemEntry *ie, int count)
{
  kill_to (ie, word_target (state (ie), GTK_ENTRY (ie)->current_pos, count));
}

// direction 0: the whole line; negative: to the start; positive: to the end.
void
kill_line (GtkItemEntry *ie, int direction)
{
  GtkEntry *entry = GTK_ENTRY (ie);
  int start, end;
  // Only the whole-line case needs a branch, as kill_to starts at the cursor. With a selection, or
  // in a read-only entry, kill_to decides as usual.
  if (direction == 0 && entry->editable && !selection_bounds (entry, &start, &end)) {
    delete_range (ie, 0, length (ie));
    return;
  }
  kill_to (ie, direction < 0 ? 0 : length (ie));
}

// Replaces the selection with `text` and puts the cursor after it.
void
enter_text (GtkItemEntry *ie, const gchar *text)
{
  GtkEntry *entry = GTK_ENTRY (ie);
  if (!entry->editable || !text)
    return;
  // Deleting and inserting each change the text; the group makes the replacement emit "changed"
  // once.
  begin_change (ie);
  int start, end;
  if (selection_bounds (entry, &start, &end))
    delete_range (ie, start, end);
  // Read after the deletion, because on_buffer_deleted has moved the cursor to where the selection
  // began.
  gint pos = entry->current_pos;
  gtk_editable_insert_text (GTK_EDITABLE (ie), text, -1, &pos);
  set_positions (ie, pos, pos);
  end_change (ie);
}

// With `extend` the bound stays in place and the selection runs from there to the new cursor;
// without it the two fall together.
void
move_to (GtkItemEntry *ie, int pos, bool extend)
{
  GtkEntry *entry = GTK_ENTRY (ie);
  set_positions (ie, pos, extend ? entry->selection_bound : pos);
}

// The answer to a clipboard request may come much later, so the entry can have been destroyed or
// made read-only meanwhile. The reference taken in button_press_event is dropped here on both
// paths. `text` is NULL when PRIMARY holds no text.
void
paste_primary_received (GtkClipboard *, const gchar *text, gpointer data)
{
  GtkItemEntry *ie = GTK_ITEM_ENTRY (data);
  GtkEntry *entry = GTK_ENTRY (ie);
  if (text && !state (ie).destroyed && entry->editable) {
    // Collapsing the selection first makes enter_text insert at the cursor instead of replacing
    // what is selected.
    set_positions (ie, entry->current_pos, entry->current_pos);
    enter_text (ie, text);
  }
  g_object_unref (ie);
}

// ---- GtkEditable -------------------------------------------------------------

void
editable_insert_text (GtkEditable *editable, const gchar *text, gint text_length, gint *position)
{
  kv_return_if_fail (GTK_IS_EDITABLE (editable));
  kv_return_if_fail (GTK_IS_ITEM_ENTRY (editable));
  kv_return_if_fail (text != NULL);
  kv_return_if_fail (position != NULL);
  GtkItemEntry *ie = GTK_ITEM_ENTRY (editable);
  State &st = state (ie);
  // A negative length means the text runs to its terminating NUL.
  if (text_length < 0)
    text_length = (gint) strlen (text);
  // Text stops at an embedded NUL; bytes that are not UTF-8 become U+FFFD.
  size_t bytes = strnlen (text, (size_t) text_length);
  if (bytes == 0 || !st.buffer)
    return;
  gchar *valid = g_utf8_make_valid (text, (gssize) bytes);
  int limit = kMaxChars;
  guint max_length = gtk_entry_buffer_get_max_length (st.buffer);
  if (max_length > 0 && (int) max_length < limit)
    limit = (int) max_length;
  // Text that does not fit is cut, not refused: with the cap of 2047 and 2045 characters present,
  // inserting 5 adds 2. A max length of 0 leaves just the cap.
  int room = limit - length (ie);
  glong n = g_utf8_strlen (valid, -1);
  if (room > 0) {
    if (n > room)
      n = room;
    int pos = std::clamp (*position, 0, length (ie));
    // The buffer's signal updates our copy before this returns. `*position` then moves past what
    // was really inserted; it keeps its value when there is no room.
    guint inserted = gtk_entry_buffer_insert_text (st.buffer, (guint) pos, valid, (gint) n);
    *position = pos + (int) inserted;
  }
  g_free (valid);
}

void
editable_delete_text (GtkEditable *editable, gint start, gint end)
{
  kv_return_if_fail (GTK_IS_EDITABLE (editable));
  kv_return_if_fail (GTK_IS_ITEM_ENTRY (editable));
  GtkItemEntry *ie = GTK_ITEM_ENTRY (editable);
  State &st = state (ie);
  int len = length (ie);
  // A negative or too large end means the end of the text, so 0 and -1 delete everything.
  if (end < 0 || end > len)
    end = len;
  start = std::clamp (start, 0, len);
  if (start < end && st.buffer)
    gtk_entry_buffer_delete_text (st.buffer, (guint) start, end - start);
  queue_redraw (ie);
}

// Runs as part of the "changed" emission. This is how an edit gets its new scroll, so edits held
// in a group are scrolled by this slot once, at the end.
void
editable_changed (GtkEditable *editable)
{
  kv_return_if_fail (GTK_IS_EDITABLE (editable));
  if (GTK_IS_ITEM_ENTRY (editable))
    adjust_scroll (GTK_ITEM_ENTRY (editable));
}

// Returns a new string that the caller frees, empty for a reversed range. Positions count
// characters, so they are turned into byte pointers of the UTF-8 text before copying.
gchar *
editable_get_chars (GtkEditable *editable, gint start, gint end)
{
  kv_return_val_if_fail (GTK_IS_EDITABLE (editable), nullptr);
  kv_return_val_if_fail (GTK_IS_ITEM_ENTRY (editable), nullptr);
  GtkItemEntry *ie = GTK_ITEM_ENTRY (editable);
  State &st = state (ie);
  int len = length (ie);
  if (end < 0 || end > len)
    end = len;
  start = std::clamp (start, 0, len);
  if (end < start || !st.buffer)
    return g_strdup ("");
  const gchar *text = gtk_entry_buffer_get_text (st.buffer);
  const gchar *a = g_utf8_offset_to_pointer (text, start);
  const gchar *b = g_utf8_offset_to_pointer (text, end);
  return g_strndup (a, (gsize) (b - a));
}

// Negative and too large positions both mean the end. Any selection is dropped.
void
editable_set_position (GtkEditable *editable, gint position)
{
  kv_return_if_fail (GTK_IS_EDITABLE (editable));
  kv_return_if_fail (GTK_IS_ITEM_ENTRY (editable));
  GtkItemEntry *ie = GTK_ITEM_ENTRY (editable);
  if (position < 0 || position > length (ie))
    position = length (ie);
  set_positions (ie, position, position);
}

void
editable_set_selection_bounds (GtkEditable *editable, gint start, gint end)
{
  kv_return_if_fail (GTK_IS_EDITABLE (editable));
  kv_return_if_fail (GTK_IS_ITEM_ENTRY (editable));
  GtkItemEntry *ie = GTK_ITEM_ENTRY (editable);
  int len = length (ie);
  if (start < 0 || start > len)
    start = len;
  if (end < 0 || end > len)
    end = len;
  // The cursor goes to `end` and the bound to `start`. Bounds of 0 and -1 therefore select
  // everything with the cursor after the last character.
  set_positions (ie, end, start);
}

// Starts from GtkEntry's table. The do_ operations stay the parent's because they emit
// "insert-text" and "delete-text"; the slots set below are the default handlers those signals end
// in.
void
editable_init (GtkEditableClass *iface)
{
  parent_editable = static_cast<GtkEditableClass *> (g_type_interface_peek_parent (iface));
  iface->do_insert_text = parent_editable->do_insert_text;
  iface->do_delete_text = parent_editable->do_delete_text;
  iface->get_selection_bounds = parent_editable->get_selection_bounds;
  iface->get_position = parent_editable->get_position;
  iface->insert_text = editable_insert_text;
  iface->delete_text = editable_delete_text;
  iface->changed = editable_changed;
  iface->get_chars = editable_get_chars;
  iface->set_selection_bounds = editable_set_selection_bounds;
  iface->set_position = editable_set_position;
}

void
editable_iface_init (gpointer iface, gpointer)
{
  editable_init (static_cast<GtkEditableClass *> (iface));
}

// ---- GtkEntry action signals (emitted by name or by key bindings) ------------

void
entry_move_cursor (GtkEntry *entry, GtkMovementStep step, gint count, gboolean extend)
{
  kv_return_if_fail (GTK_IS_ENTRY (entry));
  kv_return_if_fail (GTK_IS_ITEM_ENTRY (entry));
  GtkItemEntry *ie = GTK_ITEM_ENTRY (entry);
  int target;
  switch (step) {
  case GTK_MOVEMENT_LOGICAL_POSITIONS:
  case GTK_MOVEMENT_VISUAL_POSITIONS:
    target = entry->current_pos + count;
    break;
  case GTK_MOVEMENT_WORDS:
    target = word_target (state (ie), entry->current_pos, count);
    break;
  // On a single line the remaining steps, such as paragraph and buffer ends, all amount to one end
  // of the text, chosen by the sign of count.
  default:
    target = count < 0 ? 0 : length (ie);
    break;
  }
  move_to (ie, std::clamp (target, 0, length (ie)), extend);
}

// Unlike enter_text, this leaves selected text in place and only collapses the selection after
// inserting.
void
entry_insert_at_cursor (GtkEntry *entry, const gchar *text)
{
  kv_return_if_fail (GTK_IS_ENTRY (entry));
  kv_return_if_fail (GTK_IS_ITEM_ENTRY (entry));
  kv_return_if_fail (text != NULL);
  if (!entry->editable)
    return;
  gint pos = entry->current_pos;
  gtk_editable_insert_text (GTK_EDITABLE (entry), text, -1, &pos);
  set_positions (GTK_ITEM_ENTRY (entry), pos, pos);
}

void
entry_delete_from_cursor (GtkEntry *entry, GtkDeleteType type, gint count)
{
  kv_return_if_fail (GTK_IS_ENTRY (entry));
  kv_return_if_fail (GTK_IS_ITEM_ENTRY (entry));
  GtkItemEntry *ie = GTK_ITEM_ENTRY (entry);
  switch (type) {
  case GTK_DELETE_CHARS:
    kill_char (ie, count);
    break;
  case GTK_DELETE_WORD_ENDS:
  case GTK_DELETE_WORDS:
    kill_word (ie, count);
    break;
  case GTK_DELETE_DISPLAY_LINE_ENDS:
  case GTK_DELETE_PARAGRAPH_ENDS:
    kill_line (ie, count < 0 ? -1 : 1);
    break;
  // Removes the white space on both sides of the cursor and takes no notice of a selection. In "a
  // b" with the cursor at 2, the range is 1..4 and "ab" remains.
  case GTK_DELETE_WHITESPACE: {
    State &st = state (ie);
    int a = entry->current_pos, b = a;
    while (a > 0 && g_unichar_isspace (st.chars[a - 1]))
      --a;
    while (b < length (ie) && g_unichar_isspace (st.chars[b]))
      ++b;
    if (entry->editable)
      delete_range (ie, a, b);
    break;
  }
  default:
    kill_line (ie, 0);
    break;
  }
}

void
entry_backspace (GtkEntry *entry)
{
  kv_return_if_fail (GTK_IS_ENTRY (entry));
  kv_return_if_fail (GTK_IS_ITEM_ENTRY (entry));
  kill_char (GTK_ITEM_ENTRY (entry), -1);
}

// GtkEntry asks for this geometry when it places its text window. The sums must stay the same as
// in place_windows. An output the caller does not want may be NULL.
void
entry_get_text_area_size (GtkEntry *entry, gint *x, gint *y, gint *width, gint *height)
{
  kv_return_if_fail (GTK_IS_ENTRY (entry));
  GtkAllocation &a = GTK_WIDGET (entry)->allocation;
  if (x)
    *x = 0;
  if (y)
    *y = 0;
  if (width)
    *width = std::clamp (a.width - 2 * kInset, 1, kMaxWindowSize);
  if (height)
    *height = std::clamp (a.height - 2 * kInset, 1, kMaxWindowSize);
}

// ---- Widget slots ------------------------------------------------------------

void
size_request (GtkWidget *widget, GtkRequisition *requisition)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_ITEM_ENTRY (widget));
  kv_return_if_fail (requisition != NULL);
  GtkItemEntry *ie = GTK_ITEM_ENTRY (widget);
  State &st = state (ie);
  update_font (ie);
  requisition->width = 2 * widget->style->xthickness + 158;
  // Height for an ascent of 10, a descent of 3 and a ythickness of 2 is 13 + 2 * (2 + 4) = 25.
  requisition->height = font_ascent (st) + font_descent (st) + 2 * (widget->style->ythickness + kInset);
  if (ie->max_width > 0 && requisition->width > ie->max_width)
    requisition->width = ie->max_width;
}

// Puts the widget's window inside the allocation and lets the text area fill it: 100 by 25 at (10,
// 20) gives a window of 92 by 17 at (14, 24). Both windows must exist.
void
place_windows (GtkItemEntry *ie)
{
  GtkWidget *widget = GTK_WIDGET (ie);
  GtkEntry *entry = GTK_ENTRY (ie);
  const GtkAllocation &a = widget->allocation;
  // X sizes are 16-bit; an owner's oversized allocation must not reach the server.
  int w = std::clamp (a.width - 2 * kInset, 1, kMaxWindowSize);
  int h = std::clamp (a.height - 2 * kInset, 1, kMaxWindowSize);
  gdk_window_move_resize (widget->window, a.x + kInset, a.y + kInset, w, h);
  gdk_window_move_resize (entry->text_area, 0, 0, w, h);
}

void
size_allocate (GtkWidget *widget, GtkAllocation *allocation)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_ITEM_ENTRY (widget));
  kv_return_if_fail (allocation != NULL);
  GtkItemEntry *ie = GTK_ITEM_ENTRY (widget);
  GtkEntry *entry = GTK_ENTRY (ie);
  GtkAllocation a = *allocation;
  // The cap is applied to a copy, so the caller's allocation is not changed, and the stored one is
  // what grow compares with max_width.
  if (ie->max_width > 0 && a.width > ie->max_width)
    a.width = ie->max_width;
  widget->allocation = a;
  if (!gtk_widget_get_realized (widget) || !entry->text_area)
    return;
  gint old_w = 0, old_h = 0;
  gdk_drawable_get_size (entry->text_area, &old_w, &old_h);
  place_windows (ie);
  gint w = 0, h = 0;
  gdk_drawable_get_size (entry->text_area, &w, &h);
  // Only a new size affects the scroll; a mere move of the entry keeps it. This is also the second
  // half of grow, which relies on the scroll being computed again here.
  if (w != old_w || h != old_h) {
    state (ie).scroll = 0;
    adjust_scroll (ie);
  }
}

void
realize (GtkWidget *widget)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_ITEM_ENTRY (widget));
  GtkItemEntry *ie = GTK_ITEM_ENTRY (widget);
  // The parent creates the windows, which place_windows and the graphics contexts below need.
  GTK_WIDGET_CLASS (parent_class)->realize (widget);
  place_windows (ie);
  // The entry starts with white text on black. Both contexts sit in public fields, and unrealize
  // frees them.
  ie->text_gc = gdk_gc_new (widget->window);
  gdk_gc_set_rgb_fg_color (ie->text_gc, &widget->style->white);
  ie->background_gc = gdk_gc_new (widget->window);
  gdk_gc_set_rgb_fg_color (ie->background_gc, &widget->style->black);
  // The order counts: offsets need the font, and the scroll needs the offsets. PRIMARY comes last,
  // for a selection that was made before there was a window to claim it with.
  update_font (ie);
  recompute_offsets (ie);
  adjust_scroll (ie);
  update_primary (ie);
}

void
unrealize (GtkWidget *widget)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_ITEM_ENTRY (widget));
  GtkItemEntry *ie = GTK_ITEM_ENTRY (widget);
  State &st = state (ie);
  // The timer, the grab and the drawing resources go before the parent destroys the windows they
  // depend on.
  cancel_redraw (st);
  if (st.grabbed) {
    gtk_grab_remove (widget);
    st.grabbed = false;
  }
  GTK_ENTRY (ie)->button = 0;
  kv::clear_object (&st.backing);
  kv::clear_object (&ie->text_gc);
  kv::clear_object (&ie->background_gc);
  GTK_WIDGET_CLASS (parent_class)->unrealize (widget);
  st.owns_primary = false;
}

void
style_set (GtkWidget *widget, GtkStyle *previous)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_ITEM_ENTRY (widget));
  GtkItemEntry *ie = GTK_ITEM_ENTRY (widget);
  if (GTK_WIDGET_CLASS (parent_class)->style_set)
    GTK_WIDGET_CLASS (parent_class)->style_set (widget, previous);
  // Each step uses the result of the one before: font, offsets, scroll, picture.
  update_font (ie);
  recompute_offsets (ie);
  adjust_scroll (ie);
  queue_redraw (ie);
}

// Focus alone never selects the text (GtkEntry would select it all).
void
grab_focus (GtkWidget *widget)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_ITEM_ENTRY (widget));
  GtkEntry *entry = GTK_ENTRY (widget);
  // GtkEntry skips selecting all when it believes a click is in progress. The old value is put
  // back because a real click may be under way.
  guint in_click = entry->in_click;
  entry->in_click = TRUE;
  GTK_WIDGET_CLASS (parent_class)->grab_focus (widget);
  entry->in_click = in_click;
}

gboolean
expose_event (GtkWidget *widget, GdkEventExpose *event)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_ITEM_ENTRY (widget), FALSE);
  kv_return_val_if_fail (event != NULL, FALSE);
  GtkItemEntry *ie = GTK_ITEM_ENTRY (widget);
  // The whole text area is repainted, whatever part the event names. An expose of the surrounding
  // window needs no more than the cursor.
  if (event->window == GTK_ENTRY (widget)->text_area)
    draw_text (ie);
  else if (event->window == widget->window)
    draw_focus (ie);
  return FALSE;
}

gboolean
button_press_event (GtkWidget *widget, GdkEventButton *event)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_ITEM_ENTRY (widget), FALSE);
  kv_return_val_if_fail (event != NULL, FALSE);
  GtkItemEntry *ie = GTK_ITEM_ENTRY (widget);
  GtkEntry *entry = GTK_ENTRY (widget);
  State &st = state (ie);
  // While one button is held, a press of another is ignored, so motion and release keep belonging
  // to the first.
  if (entry->button && event->button != entry->button)
    return FALSE;
  if (event->state & GDK_BUTTON3_MASK)
    return FALSE;
  entry->button = event->button;
  if (!gtk_widget_has_focus (widget))
    gtk_widget_grab_focus (widget);
  // The event's x counts from the edge of the text area, so the scroll is added to get a text
  // coordinate. This comes after taking the focus, whose handlers may have moved the text.
  int pos = position_at (st, (int) event->x + st.scroll);
  int len = length (ie);

  if (event->button == 1) {
    // The word reaches both ways from the click. In "ab cd", a double click on the space at 2
    // finds no word to the right but selects "ab" on the left.
    if (event->type == GDK_2BUTTON_PRESS) {
      int a = pos, b = pos;
      while (a > 0 && is_word_char (st.chars[a - 1]))
        --a;
      while (b < len && is_word_char (st.chars[b]))
        ++b;
      set_positions (ie, b, a);
    } else if (event->type == GDK_3BUTTON_PRESS) {
      set_positions (ie, len, 0);
    } else {
      // The grab keeps the drag coming to this entry when the pointer leaves it.
      if (!st.grabbed) {
        gtk_grab_add (widget);
        st.grabbed = true;
      }
      set_positions (ie, pos, pos);
      // set_positions has just released PRIMARY for the empty selection. Setting the flag makes
      // the coming drag show in the SELECTED colours, and the release then claims the clipboard or
      // clears the flag.
      st.owns_primary = true;
    }
  } else if (event->button == 2 && entry->editable) {
    int start, end;
    bool selected = selection_bounds (entry, &start, &end);
    if (selected && st.owns_primary) {
      // Our own selection: moving the cursor would empty it before the request is answered.
      gchar *text = gtk_editable_get_chars (GTK_EDITABLE (ie), start, end);
      set_positions (ie, pos, pos);
      enter_text (ie, text);
      g_free (text);
    } else {
      // With a selection that does not own PRIMARY, the cursor is not moved to the click, and the
      // text goes in where the cursor already is.
      if (!selected)
        set_positions (ie, pos, pos);
      gtk_clipboard_request_text (gtk_widget_get_clipboard (widget, GDK_SELECTION_PRIMARY),
                                  paste_primary_received, g_object_ref (ie));
    }
  } else {
    // Other buttons, and button 2 in a read-only entry, place the cursor without claiming PRIMARY,
    // so what they select is drawn in the ACTIVE colours.
    if (!st.grabbed) {
      gtk_grab_add (widget);
      st.grabbed = true;
    }
    release_primary (ie);
    entry->current_pos = entry->selection_bound = pos;
    adjust_scroll (ie);
    queue_redraw (ie);
  }
  return TRUE;
}

gboolean
motion_notify_event (GtkWidget *widget, GdkEventMotion *event)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_ITEM_ENTRY (widget), FALSE);
  kv_return_val_if_fail (event != NULL, FALSE);
  GtkItemEntry *ie = GTK_ITEM_ENTRY (widget);
  GtkEntry *entry = GTK_ENTRY (widget);
  State &st = state (ie);
  // Button 2 pastes, so moving with it held selects nothing.
  if (!entry->button || entry->button == 2)
    return FALSE;
  gdk_event_request_motions (event);
  // Only the cursor follows the pointer; the bound stays where the button went down. A pointer
  // outside the area gives a position out of view, and adjust_scroll then brings it in.
  entry->current_pos = position_at (st, (int) event->x + st.scroll);
  adjust_scroll (ie);
  queue_redraw (ie);
  return TRUE;
}

gboolean
button_release_event (GtkWidget *widget, GdkEventButton *event)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_ITEM_ENTRY (widget), FALSE);
  kv_return_val_if_fail (event != NULL, FALSE);
  GtkItemEntry *ie = GTK_ITEM_ENTRY (widget);
  GtkEntry *entry = GTK_ENTRY (widget);
  State &st = state (ie);
  if (!entry->button || event->button != entry->button)
    return FALSE;
  entry->button = 0;
  if (st.grabbed) {
    gtk_grab_remove (widget);
    st.grabbed = false;
  }
  if (event->button == 1) {
    int start, end;
    // Dragging has left the clipboard alone until now. A selection claims it, and a click without
    // one gives it up.
    if (selection_bounds (entry, &start, &end)) {
      if (!update_primary (ie))
        queue_redraw (ie);
    } else {
      release_primary (ie);
    }
    queue_redraw (ie);
  }
  return TRUE;
}

bool
is_key (guint keyval, std::initializer_list<guint> keys)
{
  return std::find (keys.begin (), keys.end (), keyval) != keys.end ();
}

// Turns keys into edits and motions. The input method sees a key before our own bindings when the
// entry is editable. All edits of one key form a single change group.
gboolean
key_press_event (GtkWidget *widget, GdkEventKey *event)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_ITEM_ENTRY (widget), FALSE);
  kv_return_val_if_fail (event != NULL, FALSE);
  GtkItemEntry *ie = GTK_ITEM_ENTRY (widget);
  GtkEntry *entry = GTK_ENTRY (widget);
  if (!gtk_widget_has_focus (widget))
    return FALSE;
  guint key = event->keyval;
  bool shift = event->state & GDK_SHIFT_MASK;
  bool control = event->state & GDK_CONTROL_MASK;
  bool alt = event->state & GDK_MOD1_MASK;

  // A read-only entry consumes the keys outside this list without acting on them.
  if (!entry->editable
      && !is_key (key, {GDK_Return, GDK_KP_Enter, GDK_Tab, GDK_ISO_Left_Tab, GDK_Left, GDK_KP_Left,
                        GDK_Up, GDK_KP_Up, GDK_Right, GDK_KP_Right, GDK_Down, GDK_KP_Down}))
    return TRUE;

  int before = entry->current_pos;
  bool handled = true;
  bool moves = false; // a cursor motion, which Shift turns into a selection
  begin_change (ie);
  if (entry->editable && gtk_im_context_filter_keypress (entry->im_context, event)) {
    // The input method took it (a typed or composed character, or part of one).
    entry->need_im_reset = TRUE;
    // This early way out has to close the group too.
    end_change (ie);
    return TRUE;
  }
  auto move = [&] (int target) {
    moves = true;
    move_to (ie, std::clamp (target, 0, length (ie)), shift);
  };
  auto word = [&] (int count) { return word_target (state (ie), entry->current_pos, count); };
  switch (key) {
  case GDK_BackSpace:
    control ? kill_word (ie, -1) : kill_char (ie, -1);
    break;
  case GDK_Clear:
    kill_line (ie, 0);
    break;
  case GDK_Insert:
  case GDK_KP_Insert:
    if (shift)
      g_signal_emit_by_name (ie, "paste-clipboard");
    else if (control)
      g_signal_emit_by_name (ie, "copy-clipboard");
    else
      handled = false;
    break;
  case GDK_Delete:
  case GDK_KP_Delete:
    // Control is tested before Shift, so with both held a word is deleted and nothing is cut.
    if (control)
      kill_word (ie, 1);
    else if (shift)
      g_signal_emit_by_name (ie, "cut-clipboard");
    else
      kill_char (ie, 1);
    break;
  case GDK_Home:
  case GDK_KP_Home:
    move (0);
    break;
  case GDK_End:
  case GDK_KP_End:
    move (length (ie));
    break;
  case GDK_Left:
  case GDK_KP_Left:
    move (control ? word (-1) : entry->current_pos - 1);
    break;
  case GDK_Right:
  case GDK_KP_Right:
    move (control ? word (1) : entry->current_pos + 1);
    break;
  case GDK_Tab:
  case GDK_ISO_Left_Tab:
  case GDK_Return:
  case GDK_KP_Enter:
  case GDK_Escape:
  case GDK_Up:
  case GDK_KP_Up:
  case GDK_Down:
  case GDK_KP_Down:
  case GDK_Shift_L:
  case GDK_Shift_R:
    g_signal_emit_by_name (ie, "activate");
    break;
  default:
    if (control) {
      // Lowering the key makes the shortcuts work with Shift or Caps Lock on. Shift still extends
      // the selection, as `move` looks at the event's state.
      switch (gdk_keyval_to_lower (key)) {
      case GDK_a: move (0); break;
      case GDK_b: move (entry->current_pos - 1); break;
      case GDK_c: g_signal_emit_by_name (ie, "copy-clipboard"); break;
      case GDK_d: kill_char (ie, 1); break;
      case GDK_e: move (length (ie)); break;
      case GDK_f: move (entry->current_pos + 1); break;
      case GDK_h: kill_char (ie, -1); break;
      case GDK_k: kill_line (ie, 1); break;
      case GDK_u: kill_line (ie, 0); break;
      case GDK_v: g_signal_emit_by_name (ie, "paste-clipboard"); break;
      case GDK_w: kill_word (ie, -1); break;
      case GDK_x: g_signal_emit_by_name (ie, "cut-clipboard"); break;
      default: handled = false; break;
      }
    } else if (alt) {
      switch (gdk_keyval_to_lower (key)) {
      case GDK_b: move (word (-1)); break;
      case GDK_d: kill_word (ie, 1); break;
      case GDK_f: move (word (1)); break;
      default: handled = false; break;
      }
    } else {
      // Takes characters the input method passed over. Control characters and DEL are left
      // unhandled. g_unichar_to_utf8 writes at most 6 bytes and no terminator, so 8 are enough.
      gunichar c = gdk_keyval_to_unicode (key);
      if (c >= 32 && c != 127 && g_unichar_validate (c)) {
        gchar utf8[8];
        utf8[g_unichar_to_utf8 (c, utf8)] = 0;
        enter_text (ie, utf8);
      } else {
        handled = false;
      }
    }
    break;
  }
  end_change (ie);
  // An edit that moved the cursor ends with an empty selection and a fresh clipboard state.
  // Motions are left out, because collapsing here would undo a selection made with Shift.
  if (handled && gtk_widget_get_realized (widget) && entry->current_pos != before && !moves)
    set_positions (ie, entry->current_pos, entry->current_pos);
  return handled;
}

// ---- Object slots ------------------------------------------------------------

void
destroy (GtkObject *object)
{
  kv_return_if_fail (object != NULL);
  kv_return_if_fail (GTK_IS_ITEM_ENTRY (object));
  State &st = state (object);
  // Set before chaining up, so callbacks that run during the parent's destroy find it. State
  // itself stays until finalize, as the entry can still be called after this.
  st.destroyed = true;
  cancel_redraw (st);
  kv::chain_destroy (parent_class, object);
}

void
finalize (GObject *object)
{
  GtkItemEntry *ie = GTK_ITEM_ENTRY (object);
  State &st = state (ie);
  cancel_redraw (st);
  g_signal_handlers_disconnect_matched (object, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, ie);
  // From here on st.buffer is NULL, and the editable slots, which test it, no longer reach a
  // buffer while the parent finalizes.
  unwire_buffer (ie);
  kv::clear_object (&st.backing);
  if (st.font) {
    gdk_font_unref (st.font);
    st.font = nullptr;
  }
  // GtkEntry's finalize still moves the cursor through our editable slots.
  kv::chain_finalize (parent_class, object);
  // Last of all, since the slots called during the parent's finalize still read State.
  kv::private_destruct<State> (ie, GTK_TYPE_ITEM_ENTRY);
}

void
gtk_item_entry_class_init (GtkItemEntryClass *klass)
{
  // The overrides of realize, unrealize, style_set and grab_focus call through this pointer, so it
  // must be set before an instance is used.
  parent_class = gtk_type_class (GTK_TYPE_ENTRY);
  kv::private_class_init<State> (klass);
  GTK_OBJECT_CLASS (klass)->destroy = destroy;
  G_OBJECT_CLASS (klass)->finalize = finalize;
  GtkWidgetClass *widget_class = GTK_WIDGET_CLASS (klass);
  widget_class->realize = realize;
  widget_class->unrealize = unrealize;
  widget_class->size_request = size_request;
  widget_class->size_allocate = size_allocate;
  widget_class->style_set = style_set;
  widget_class->grab_focus = grab_focus;
  widget_class->expose_event = expose_event;
  widget_class->button_press_event = button_press_event;
  widget_class->button_release_event = button_release_event;
  widget_class->motion_notify_event = motion_notify_event;
  widget_class->key_press_event = key_press_event;
  GtkEntryClass *entry_class = GTK_ENTRY_CLASS (klass);
  entry_class->move_cursor = entry_move_cursor;
  entry_class->insert_at_cursor = entry_insert_at_cursor;
  entry_class->delete_from_cursor = entry_delete_from_cursor;
  entry_class->backspace = entry_backspace;
  entry_class->get_text_area_size = entry_get_text_area_size;
}

void
gtk_item_entry_init (GtkItemEntry *ie)
{
  // This comes first because update_font and wire_buffer below already read State.
  kv::private_construct<State> (ie, GTK_TYPE_ITEM_ENTRY);
  GtkWidget *widget = GTK_WIDGET (ie);
  ie->max_width = 0;
  ie->text_gc = nullptr;
  ie->background_gc = nullptr;
  ie->justification = GTK_JUSTIFY_LEFT;
  gtk_entry_set_has_frame (GTK_ENTRY (ie), FALSE);
  // We draw through our own backing pixmap.
  gtk_widget_set_double_buffered (widget, FALSE);
  // GtkEntry's drop handling places text by its Pango layout, which this entry does not use.
  gtk_drag_dest_unset (widget);
  update_font (ie);
  wire_buffer (ie);
  // Connected after wire_buffer, so the first attachment of the buffer emits no "changed".
  g_signal_connect (ie, "notify::text", G_CALLBACK (on_notify_text), ie);
  g_signal_connect (ie, "notify::buffer", G_CALLBACK (on_notify_buffer), ie);
  g_signal_connect (ie, "notify::visibility", G_CALLBACK (on_notify_look), ie);
  g_signal_connect (ie, "notify::editable", G_CALLBACK (on_notify_look), ie);
}

} // namespace

// ---- Public interface --------------------------------------------------------

GtkType
gtk_item_entry_get_type (void)
{
  static GtkType type = 0;
  if (!type) {
    type = kv::type_register<gtk_item_entry_class_init, gtk_item_entry_init> (GTK_TYPE_ENTRY,
                                                                              "GtkItemEntry");
    // Our own editing replaces GtkEntry's GtkEditable operations.
    static const GInterfaceInfo editable_info = {editable_iface_init, nullptr, nullptr};
    // Done together with the registration, before the first instance can be created with the
    // inherited operations.
    g_type_add_interface_static (type, GTK_TYPE_EDITABLE, &editable_info);
  }
  return type;
}

GtkWidget *
gtk_item_entry_new (void)
{
  return GTK_WIDGET (gtk_type_new (gtk_item_entry_get_type ()));
}

GtkWidget *
gtk_item_entry_new_with_max_length (guint16 max)
{
  GtkWidget *widget = gtk_item_entry_new ();
  gtk_item_entry_construct_with_max_length (GTK_ITEM_ENTRY (widget), max);
  return widget;
}

void
gtk_item_entry_construct_with_max_length (GtkItemEntry *item_entry, guint16 max)
{
  kv_return_if_fail (item_entry != NULL);
  kv_return_if_fail (GTK_IS_ITEM_ENTRY (item_entry));
  gtk_entry_set_max_length (GTK_ENTRY (item_entry), max);
  // Writes the field directly as well, so it holds `max` even if the buffer had that limit already
  // and sent no notification. 0 means no limit but the cap.
  GTK_ENTRY (item_entry)->text_max_length = max;
}

void
gtk_item_entry_set_text (GtkItemEntry *item_entry, const gchar *text,
                         GtkJustification new_justification)
{
  kv_return_if_fail (item_entry != NULL);
  kv_return_if_fail (GTK_IS_ITEM_ENTRY (item_entry));
  kv_return_if_fail (text != NULL);
  // Stored before the text changes, so the scroll and growth that follow use the new alignment.
  item_entry->justification = known_justification (new_justification);
  // Emptying and refilling emit "changed" once between them. Replacing an empty text with an empty
  // one emits nothing.
  begin_change (item_entry);
  gtk_editable_delete_text (GTK_EDITABLE (item_entry), 0, -1);
  gint pos = 0;
  gtk_editable_insert_text (GTK_EDITABLE (item_entry), text, (gint) strlen (text), &pos);
  set_positions (item_entry, pos, pos);
  end_change (item_entry);
  adjust_scroll (item_entry);
  // Shows the new text at once instead of after the redraw delay; draw_text also drops the timer
  // the edits started.
  if (gtk_widget_is_drawable (GTK_WIDGET (item_entry)))
    draw_text (item_entry);
}

void
gtk_item_entry_set_justification (GtkItemEntry *item_entry, GtkJustification new_justification)
{
  kv_return_if_fail (item_entry != NULL);
  kv_return_if_fail (GTK_IS_ITEM_ENTRY (item_entry));
  item_entry->justification = known_justification (new_justification);
  adjust_scroll (item_entry);
  gtk_widget_queue_draw (GTK_WIDGET (item_entry));
}

namespace kv {

// Added to a text's width, this gives the allocation in which the text and a cursor after it fit
// unscrolled: 2 * 4 + 1 = 9. It must match the sum adjust_scroll passes to grow for left-justified
// text.
int
item_entry_text_margin ()
{
  return 2 * kInset + 1;
}

// May be negative, when right-justified or centred text is narrower than its area.
int
item_entry_scroll_offset (GtkItemEntry *entry)
{
  return state (entry).scroll;
}

// Measured from the start of the text; subtract the scroll offset to get an x in the text area.
// Positions out of range give the nearest end.
int
item_entry_char_offset (GtkItemEntry *entry, int position)
{
  State &st = state (entry);
  return st.offset[std::clamp (position, 0, (int) st.chars.size ())];
}

bool
item_entry_redraw_pending (GtkItemEntry *entry)
{
  return state (entry).timer != 0;
}

// The entry keeps ownership. The result is NULL before the first draw with the focus and after
// unrealize, and a resize replaces the pixmap.
GdkPixmap *
item_entry_backing_pixmap (GtkItemEntry *entry)
{
  return state (entry).backing;
}

bool
item_entry_owns_primary (GtkItemEntry *entry)
{
  return state (entry).owns_primary;
}

} // namespace kv
