// GtkIconList. Icons are records owned by the list; the picture and label widgets of an
// icon are made the first time the icon is exposed (or an accessor asks for them), so a
// list of many thousands of icons costs records, not widgets. Layout is one pass over the
// sorted icons (iconlayout.h); the list allocates its children itself.
#include <korvane/gtkiconlist.h>
#include <korvane/gtkitementry.h>

#include "frame/kvframe.h"
#include "sheet/sheettext.h"
#include "widgets/gtkiconlistprivate.h"
#include "widgets/gtkitementryprivate.h"
#include "widgets/iconlayout.h"

#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace il = kv::iconlayout;

namespace {

enum {
  SELECT_ICON,
  UNSELECT_ICON,
  TEXT_CHANGED,
  ACTIVATE_ICON,
  DEACTIVATE_ICON,
  CLICK_EVENT,
  LAST_SIGNAL
};
guint signals[LAST_SIGNAL];

gpointer parent_class;

// An icon as the list allocates it: the public record first.
struct Item {
  // Has to stay the first member: item_of casts a public pointer straight back to Item, and
  // freeing the Item frees both.
  GtkIconListItem pub;
  // An icon belongs to one list for life; owns compares this field to refuse icons of other lists.
  GtkIconList *owner;
  // Lets remove_icon unlink the icon without a search. Sorting relinks the same nodes, so the
  // pointer stays good after ensure_sorted.
  GList *node; // in owner->icons
  // Picture and mask are references of the icon's own, kept so that the widget can be made later
  // or made again.
  GdkPixmap *picture;
  GdkBitmap *mask;
  // Read once when the picture is set, so layout and hit tests work without a widget.
  il::Size picture_size;
  GtkFixedChild *picture_child; // our entries in fixed->children, for O(1) moves
  GtkFixedChild *entry_child;
  GList *picture_link;
  GList *entry_link;
  gpointer owner_data; // a subclass's own record for the icon
};

// The icon a picture or label widget belongs to.
GQuark
item_quark ()
{
  static GQuark q = g_quark_from_static_string ("korvane-icon-list-item");
  return q;
}

// Every icon record alive, so that a stale or foreign pointer is refused, never followed.
std::unordered_set<const GtkIconListItem *> &
live_items ()
{
  // One set for the icons of all lists, filled by add_icon and emptied by remove_icon.
  static std::unordered_set<const GtkIconListItem *> items;
  return items;
}

Item *
item_of (const GtkIconListItem *item)
{
  // The pointer is only hashed, not read, so a freed one can be passed in and gives NULL. This is
  // what lets code hold an icon's address over a signal and ask afterwards whether it is still
  // there.
  if (!item || !live_items ().count (item))
    return nullptr;
  return reinterpret_cast<Item *> (const_cast<GtkIconListItem *> (item));
}

struct State {
  // The last node of owner->icons, so that appending needs no walk. Whatever changes the end of
  // the list has to update it.
  GList *tail = nullptr;
  bool unsorted = false; // icons appended while frozen, sorted at the next reading
  GtkWidget *proto = nullptr; // a label entry never shown: its style measures labels
  // Below zero means the label metrics have not been measured; on_proto_style_set puts it back to
  // -1 to have them measured again.
  int label_height = -1;
  GdkFont *font = nullptr;
  int x_width = 0;
  // Pixel widths by character in the current label font, filled by char_width and emptied whenever
  // the metrics are measured.
  std::unordered_map<gunichar, int> widths;
  // Draws in the background colour to wipe the active frame. It exists only while the list is
  // realized.
  GdkGC *erase_gc = nullptr;
  int layouts = 0;
  // The box around the icons, without the container border; size_request starts from it.
  int extent_w = 0, extent_h = 0;
  int laid_w = -1, laid_h = -1; // the allocation the last layout used
  int quiet = 0;                // our own label updates do not report "text_changed"
  // Set at the start of tear-down. From then on remove_icon emits no "unselect_icon" and style
  // changes of proto are ignored.
  bool destroyed = false;
  // Called by remove_icon while the record can still be read.
  kv::IconRemoved on_remove = nullptr;
};

State &
state (gpointer list)
{
  return *kv::private_get<State> (list, GTK_TYPE_ICON_LIST);
}

bool
owns (GtkIconList *list, const GtkIconListItem *item)
{
  // Callers repeat this test after emitting a signal, because a handler may have removed the icon
  // in the meantime.
  Item *it = item_of (item);
  return it && it->owner == list;
}

// ---- Settings as read from the public fields -----------------------------------------

il::Params
params (GtkIconList *list)
{
  // The fields are public and can hold any number, so they are clamped at each reading and not
  // just in the setters. Geometry should go through here and not use the fields directly.
  il::Params p;
  p.mode = il::known_mode (list->mode);
  p.icon_width = il::clamp_pixels (list->icon_width);
  p.text_space = il::clamp_pixels (list->text_space);
  p.row_spacing = il::clamp_pixels (list->row_spacing);
  p.col_spacing = il::clamp_pixels (list->col_spacing);
  p.icon_border = il::clamp_pixels (list->icon_border);
  return p;
}

bool
shows_labels (GtkIconList *list)
{
  return il::known_mode (list->mode) != il::IconOnly;
}

GtkJustification
label_justification (GtkIconList *list)
{
  // A label to the right of its picture starts next to it; the other modes centre the text.
  return il::known_mode (list->mode) == il::LabelRight ? GTK_JUSTIFY_LEFT : GTK_JUSTIFY_CENTER;
}

// Applications may write any number into `selection_mode`.
GtkSelectionMode
selection_mode (GtkIconList *list)
{
  gint raw;
  // Copied out as a plain integer, so a value outside the enumeration is never loaded as one.
  // Whatever the switch does not know counts as single selection.
  memcpy (&raw, &list->selection_mode, sizeof raw);
  switch (raw) {
  case GTK_SELECTION_NONE:
    return GTK_SELECTION_NONE;
  case GTK_SELECTION_BROWSE:
    return GTK_SELECTION_BROWSE;
  case GTK_SELECTION_MULTIPLE:
    return GTK_SELECTION_MULTIPLE;
  default:
    return GTK_SELECTION_SINGLE;
  }
}

bool
single_selection (GtkIconList *list)
{
  GtkSelectionMode m = selection_mode (list);
  return m == GTK_SELECTION_SINGLE || m == GTK_SELECTION_BROWSE;
}

// ---- Label metrics ---------------------------------------------------------------------

void
ensure_metrics (GtkIconList *list)
{
  State &st = state (list);
  // Measured on first use and then kept, so this is cheap to call before each use of the metrics.
  if (st.label_height >= 0)
    return;
  // The proto entry is never shown, so nothing else makes sure that it has a style before it is
  // measured.
  gtk_widget_ensure_style (st.proto);
  GtkRequisition req;
  gtk_widget_size_request (st.proto, &req);
  st.label_height = std::max (0, req.height);
  GdkFont *font = gtk_style_get_font (st.proto->style);
  // The new font is referenced before the old one is released, and an unchanged font keeps the
  // reference already held.
  if (font != st.font) {
    if (font)
      gdk_font_ref (font);
    if (st.font)
      gdk_font_unref (st.font);
    st.font = font;
  }
  // The cached widths may belong to the former font.
  st.widths.clear ();
  st.x_width = kv::font_text_width (st.font, "X");
}

int
char_width (State &st, gunichar c)
{
  auto it = st.widths.find (c);
  if (it != st.widths.end ())
    return it->second;
  gchar buf[8];
  // g_unichar_to_utf8 writes no terminator but returns the number of bytes, at most 6, which is
  // just where the zero goes.
  buf[g_unichar_to_utf8 (c, buf)] = 0;
  int w = kv::font_text_width (st.font, buf);
  st.widths.emplace (c, w);
  return w;
}

// Labels go into GtkEntry buffers: they must be UTF-8.
gchar *
valid_copy (const gchar *text)
{
  // NULL stays NULL, so an icon without a label can be told from one with an empty label. The
  // result belongs to the caller.
  if (!text)
    return nullptr;
  if (g_utf8_validate (text, -1, nullptr))
    return g_strdup (text);
  return g_utf8_make_valid (text, -1);
}

// A label shown whole shares the label's string: thousands of icons, one copy each.
void
release_entry_label (Item *it)
{
  // Two cases of ownership: the pointer is either the label itself or a string of its own. Call
  // this before the label is freed or replaced, otherwise the comparison fails and the shared
  // string is freed twice.
  if (it->pub.entry_label != it->pub.label)
    g_free (it->pub.entry_label);
  it->pub.entry_label = nullptr;
}

void
shorten (GtkIconList *list, Item *it)
{
  State &st = state (list);
  ensure_metrics (list);
  const gchar *label = it->pub.label ? it->pub.label : "";
  // prefix[n] is the width of the first n characters. Widths of 6, 6 and 3 give 0, 6, 12, 15, so
  // the last index is the number of characters, here 3.
  std::vector<int> prefix (1, 0);
  for (const gchar *p = label; *p; p = g_utf8_next_char (p))
    prefix.push_back (prefix.back () + char_width (st, g_utf8_get_char (p)));
  size_t length = prefix.size () - 1;
  // The entry is text_space wide; what it shows is narrower by its margins.
  int room = il::clamp_pixels (list->text_space) - kv::item_entry_text_margin ();
  // The function passed in answers for the width of the first n characters from the table, without
  // measuring text again. Its index is held to the table's end.
  size_t keep = il::shortened_length (length, room, st.x_width,
                                      [&] (size_t n) { return prefix[std::min (n, length)]; });
  release_entry_label (it);
  if (keep >= length) {
    // Shares the label when it fits whole. Without a label there is nothing to share, so the icon
    // gets an empty string of its own, and entry_label is never NULL after this method.
    it->pub.entry_label = it->pub.label ? it->pub.label : g_strdup ("");
    return;
  }
  // keep counts characters, not bytes, so it is turned into a byte position first. With keep at 4,
  // "Documents" is shown as "Docu...".
  const gchar *end = g_utf8_offset_to_pointer (label, glong (keep));
  std::string shown (label, size_t (end - label));
  shown += "...";
  it->pub.entry_label = g_strdup (shown.c_str ());
}

il::Size
picture_size (Item *it)
{
  return it->picture_size;
}

int
label_height (GtkIconList *list)
{
  ensure_metrics (list);
  // Zero without labels, so in that mode labels take no height in the layout.
  // icon_list_label_height gives the measured height in every mode.
  return shows_labels (list) ? state (list).label_height : 0;
}

il::Size
size_of (GtkIconList *list, Item *it)
{
  return il::icon_size (params (list), picture_size (it), label_height (list));
}

il::Placement
placement (GtkIconList *list, Item *it)
{
  // Worked out from the icon's position and the current settings each time instead of being
  // stored. Drawing, hit tests and child allocation all use it and so agree on where things are.
  return il::place (params (list), {it->pub.x, it->pub.y}, picture_size (it), label_height (list));
}

// ---- Label entries ---------------------------------------------------------------------

void
set_entry_text (GtkIconList *list, Item *it, const gchar *text)
{
  if (!it->pub.entry)
    return;
  State &st = state (list);
  // While quiet is above zero label_changed returns at once, so text set here is not taken for
  // typing. It is a count and not a flag, so nested calls work.
  ++st.quiet;
  gtk_item_entry_set_text (GTK_ITEM_ENTRY (it->pub.entry), text ? text : "", label_justification (list));
  // Back to the start, so that a text wider than the entry shows its beginning.
  gtk_editable_set_position (GTK_EDITABLE (it->pub.entry), 0);
  --st.quiet;
}

void
colour_entry (GtkIconList *list, Item *it, bool selected)
{
  GtkWidget *entry = it->pub.entry;
  // The two graphics contexts used below need a realized entry. One that is not realized yet is
  // coloured by on_entry_realize.
  if (!entry || !gtk_widget_get_realized (entry))
    return;
  GtkItemEntry *ie = GTK_ITEM_ENTRY (entry);
  GtkStyle *style = GTK_WIDGET (list)->style;
  // Selected colours come from the list's style. The normal background is the list's own
  // background colour, so that an unselected label blends in.
  if (selected) {
    gdk_gc_set_rgb_fg_color (ie->text_gc, &style->fg[GTK_STATE_SELECTED]);
    gdk_gc_set_rgb_fg_color (ie->background_gc, &style->bg[GTK_STATE_SELECTED]);
  } else {
    gdk_gc_set_rgb_fg_color (ie->text_gc, &entry->style->fg[GTK_STATE_NORMAL]);
    gdk_gc_set_rgb_fg_color (ie->background_gc, &list->background);
  }
  gtk_widget_queue_draw (entry);
}

// Shows an icon's label as its state asks: in full and selected-looking when selected,
// in full and editable when active, otherwise shortened and read-only.
void
show_state (GtkIconList *list, Item *it)
{
  if (!it->pub.entry)
    return;
  // Being active wins over being selected: the label is then shown in full with normal colours,
  // and it can be edited if the list allows it.
  bool active = list->active_icon == &it->pub;
  bool selected = it->pub.state == GTK_STATE_SELECTED;
  gtk_editable_set_editable (GTK_EDITABLE (it->pub.entry), active && list->is_editable);
  set_entry_text (list, it, (active || selected) ? it->pub.label : it->pub.entry_label);
  colour_entry (list, it, selected && !active);
}

// ---- Children --------------------------------------------------------------------------

void
allocate_item (GtkIconList *list, Item *it)
{
  il::Placement pl = placement (list, it);
  if (it->picture_child) {
    // The position in the GtkFixed record is kept in step with the allocation given to the widget
    // below.
    it->picture_child->x = pl.picture.x;
    it->picture_child->y = pl.picture.y;
    // Allocations are kept at one pixel or more in both directions, even for an empty picture.
    GtkAllocation a = {pl.picture.x, pl.picture.y, std::max (1, it->picture_size.w),
                       std::max (1, it->picture_size.h)};
    gtk_widget_size_allocate (it->pub.pixmap, &a);
  }
  if (it->entry_child) {
    it->entry_child->x = pl.label.x;
    it->entry_child->y = pl.label.y;
    GtkAllocation a = {pl.label.x, pl.label.y, std::max (1, pl.label.w), std::max (1, pl.label.h)};
    gtk_widget_size_allocate (it->pub.entry, &a);
  }
}

// Puts a widget into the container at the head of its children, remembering the link.
GtkFixedChild *
put (GtkIconList *list, GtkWidget *widget, int x, int y, GList **link)
{
  GtkFixed *fixed = GTK_FIXED (list);
  GtkFixedChild *child = g_new (GtkFixedChild, 1);
  child->widget = widget;
  child->x = x;
  child->y = y;
  // At the head, the new link is simply fixed->children and need not be searched for. The order of
  // the children therefore says nothing about the order of the icons.
  fixed->children = g_list_prepend (fixed->children, child);
  *link = fixed->children;
  // Sets the parent here and not through gtk_fixed_put, which would not hand back the record and
  // link that the icon keeps.
  gtk_widget_set_parent (widget, GTK_WIDGET (list));
  return child;
}

void
tag (GtkWidget *widget, Item *it)
{
  // This mark tells an icon's widgets from children an application put in; size_request,
  // allocate_children and container_remove depend on it.
  g_object_set_qdata (G_OBJECT (widget), item_quark (), it);
}

void
unput (GtkIconList *list, GtkFixedChild **child, GList **link)
{
  if (!*child)
    return;
  GtkFixed *fixed = GTK_FIXED (list);
  // Read before the record is freed below.
  GtkWidget *widget = (*child)->widget;
  fixed->children = g_list_delete_link (fixed->children, *link);
  g_free (*child);
  *child = nullptr;
  *link = nullptr;
  // Untagged before the unparent, which gives up the container's reference and may free the
  // widget.
  g_object_set_qdata (G_OBJECT (widget), item_quark (), nullptr);
  gtk_widget_unparent (widget);
}

gboolean label_button_press (GtkWidget *, GdkEventButton *, gpointer);
gboolean label_key_press (GtkWidget *, GdkEventKey *, gpointer);
void label_changed (GtkEditable *, gpointer);

void
on_entry_realize (GtkWidget *, gpointer data)
{
  Item *it = static_cast<Item *> (data);
  colour_entry (it->owner, it, it->pub.state == GTK_STATE_SELECTED && it->owner->active_icon != &it->pub);
}

// An application that destroys an icon's widget leaves the icon without it.
void
on_widget_destroy (GtkWidget *widget, gpointer data)
{
  Item *it = static_cast<Item *> (data);
  GtkIconList *list = it->owner;
  if (widget == it->pub.pixmap) {
    // The public pointer is cleared before unput, so that nothing can find the widget through the
    // icon while it is being taken out.
    it->pub.pixmap = nullptr;
    unput (list, &it->picture_child, &it->picture_link);
  } else if (widget == it->pub.entry) {
    it->pub.entry = nullptr;
    unput (list, &it->entry_child, &it->entry_link);
  }
}

void
make_picture (GtkIconList *list, Item *it)
{
  // Does nothing when the widget exists, so it can be called at any time. An icon without a
  // picture gets no widget.
  if (it->pub.pixmap || !it->picture)
    return;
  GtkWidget *pixmap = gtk_pixmap_new (it->picture, it->mask);
  it->pub.pixmap = pixmap;
  g_signal_connect (pixmap, "destroy", G_CALLBACK (on_widget_destroy), it);
  il::Placement pl = placement (list, it);
  it->picture_child = put (list, pixmap, pl.picture.x, pl.picture.y, &it->picture_link);
  tag (pixmap, it);
  gtk_widget_show (pixmap);
}

void
make_entry (GtkIconList *list, Item *it)
{
  if (it->pub.entry)
    return;
  GtkWidget *entry = gtk_item_entry_new ();
  it->pub.entry = entry;
  GTK_ITEM_ENTRY (entry)->max_width = il::clamp_pixels (list->text_space);
  gtk_editable_set_editable (GTK_EDITABLE (entry), FALSE);
  g_signal_connect (entry, "destroy", G_CALLBACK (on_widget_destroy), it);
  // Connected to run after the entry's own realize, because colour_entry needs the graphics
  // contexts of a realized entry.
  g_signal_connect_after (entry, "realize", G_CALLBACK (on_entry_realize), it);
  g_signal_connect (entry, "key_press_event", G_CALLBACK (label_key_press), it);
  g_signal_connect (entry, "button_press_event", G_CALLBACK (label_button_press), it);
  g_signal_connect (entry, "changed", G_CALLBACK (label_changed), it);
  il::Placement pl = placement (list, it);
  it->entry_child = put (list, entry, pl.label.x, pl.label.y, &it->entry_link);
  tag (entry, it);
  // Sets text, editable flag and colours from the icon's present state, since the icon may have
  // been selected before it had an entry.
  show_state (list, it);
  // Without labels the entry is made but not shown; layout shows it when the mode changes.
  if (shows_labels (list))
    gtk_widget_show (entry);
}

// Makes the icon's widgets and places them.
void
materialise (GtkIconList *list, Item *it)
{
  if (it->pub.pixmap && it->pub.entry)
    return;
  make_picture (list, it);
  make_entry (list, it);
  allocate_item (list, it);
}

void
drop_widget (GtkIconList *list, Item *it, GtkWidget **widget, GtkFixedChild **child, GList **link)
{
  if (!*widget)
    return;
  // The pointer is cleared and the handlers are disconnected first, so on_widget_destroy cannot
  // run for an icon that may be about to be freed.
  GtkWidget *w = *widget;
  *widget = nullptr;
  g_signal_handlers_disconnect_matched (w, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, it);
  if (*child)
    unput (list, child, link);
  else
    gtk_widget_destroy (w);
}

// ---- Order -----------------------------------------------------------------------------

gint
compare (GtkIconList *list, gconstpointer a, gconstpointer b)
{
  // The application's function gets two public icon records. Otherwise labels are compared by
  // bytes, a missing one as "", so "Zebra" comes before "apple".
  if (list->compare_func)
    return list->compare_func (a, b);
  const GtkIconListItem *x = static_cast<const GtkIconListItem *> (a);
  const GtkIconListItem *y = static_cast<const GtkIconListItem *> (b);
  return strcmp (x->label ? x->label : "", y->label ? y->label : "");
}

gint
compare_data (gconstpointer a, gconstpointer b, gpointer list)
{
  return compare (GTK_ICON_LIST (list), a, b);
}

void
ensure_sorted (GtkIconList *list)
{
  State &st = state (list);
  if (!st.unsorted)
    return;
  // One sort stands for all the icons appended while frozen. The sort is stable, so icons that
  // compare equal keep the order in which they were added. The tail is looked up again, as another
  // node may now be last.
  st.unsorted = false;
  list->icons = g_list_sort_with_data (list->icons, compare_data, list);
  st.tail = g_list_last (list->icons);
}

// Inserts after every icon that sorts equal or before it; appends while frozen.
void
insert_icon (GtkIconList *list, Item *it)
{
  State &st = state (list);
  // Appends without a walk while frozen, while a sort is pending, when the list is empty, or when
  // the icon does not sort before the last one. Icons added in order therefore cost one comparison
  // each.
  if (list->freeze_count > 0 || st.unsorted || !st.tail
      || compare (list, st.tail->data, &it->pub) <= 0) {
    // The first icon of an empty list is in order by itself, so it leaves no sort pending.
    if (list->freeze_count > 0 && st.tail)
      st.unsorted = true;
    GList *node = g_list_alloc ();
    node->data = &it->pub;
    node->prev = st.tail;
    if (st.tail)
      st.tail->next = node;
    else
      list->icons = node;
    st.tail = node;
    it->node = node;
    return;
  }
  GList *at = list->icons;
  // Needs no test for the end: the last icon is known to sort after the new one, so the walk stops
  // there at the latest. Adding B to A, C, D stops at C, and B goes in before it.
  while (compare (list, at->data, &it->pub) <= 0)
    at = at->next;
  list->icons = g_list_insert_before (list->icons, at, &it->pub);
  // The new node sits just before the one found. The tail is unchanged, since an append has been
  // ruled out.
  it->node = at->prev;
}

// ---- Layout ----------------------------------------------------------------------------

// The size the list asks for: the box around every icon.
void
set_extent (GtkIconList *list, int w, int h)
{
  State &st = state (list);
  // A resize is asked for only when the size differs. Layout runs from size_allocate too, and
  // asking each time would keep the two going round.
  if (w != st.extent_w || h != st.extent_h) {
    st.extent_w = w;
    st.extent_h = h;
    gtk_widget_queue_resize (GTK_WIDGET (list));
  }
}

il::Size
reach (GtkIconList *list, Item *it)
{
  // The right and bottom edges of icon and label together, counted from the list's origin, so the
  // space to the left and above is included.
  il::Placement pl = placement (list, it);
  return {std::max (pl.icon.x + pl.icon.w, pl.label.x + pl.label.w),
          std::max (pl.icon.y + pl.icon.h, pl.label.y + pl.label.h)};
}

void
update_extent (GtkIconList *list)
{
  // Starts from zero, so the extent can shrink as well as grow; add_icon has a shortcut that only
  // grows it.
  int w = 0, h = 0;
  for (GList *l = list->icons; l; l = l->next) {
    il::Size r = reach (list, item_of (static_cast<GtkIconListItem *> (l->data)));
    w = std::max (w, r.w);
    h = std::max (h, r.h);
  }
  set_extent (list, w, h);
}

void
layout (GtkIconList *list)
{
  // Nothing moves while frozen; the last thaw runs the layout that was held back.
  if (list->freeze_count > 0)
    return;
  State &st = state (list);
  // Has to come before the icons are collected, because their order is the order of their
  // positions.
  ensure_sorted (list);
  GtkWidget *widget = GTK_WIDGET (list);
  std::vector<Item *> items;
  // num_icons is a public field and only sizes the reservation here; the walk over the list
  // decides what is laid out.
  items.reserve (size_t (std::max (0, list->num_icons)));
  for (GList *l = list->icons; l; l = l->next)
    items.push_back (item_of (static_cast<GtkIconListItem *> (l->data)));
  il::Params p = params (list);
  // Taken once for the whole pass, and the same for each icon.
  int lh = label_height (list);
  std::vector<il::Point> at = il::layout (p, widget->allocation.width, widget->allocation.height,
                                          items.size (), [&] (size_t i) {
                                            return il::icon_size (p, picture_size (items[i]), lh);
                                          });
  for (size_t i = 0; i < items.size (); ++i) {
    items[i]->pub.x = at[i].x;
    items[i]->pub.y = at[i].y;
    // The visibility of labels follows the mode here, so gtk_icon_list_set_mode need not show or
    // hide them itself.
    if (items[i]->pub.entry)
      gtk_widget_set_visible (items[i]->pub.entry, p.mode != il::IconOnly);
    allocate_item (list, items[i]);
  }
  // size_allocate compares against this and lays out again only for a different size.
  st.laid_w = widget->allocation.width;
  st.laid_h = widget->allocation.height;
  ++st.layouts;
  // Last, as it needs the new positions. It may queue a resize.
  update_extent (list);
  gtk_widget_queue_draw (widget);
}

// ---- Active frame ----------------------------------------------------------------------

void
draw_frame (GtkIconList *list, Item *it, bool erase)
{
  GtkWidget *widget = GTK_WIDGET (list);
  // The frame is placed by the label's entry and drawn in the list's own window, so both are
  // needed.
  if (!it || !it->pub.entry || !gtk_widget_is_drawable (widget))
    return;
  GtkWidget *entry = it->pub.entry;
  GdkGC *gc = erase ? state (list).erase_gc : entry->style->fg_gc[GTK_STATE_NORMAL];
  if (!gc)
    return;
  const GtkAllocation &a = entry->allocation;
  // Two pixels inside the entry's allocation: an entry of 60 by 20 at (10, 30) gives a rectangle
  // of 56 by 16 at (12, 32). Drawing and erasing have to use the same numbers.
  gdk_draw_rectangle (widget->window, gc, FALSE, a.x + 2, a.y + 2, std::max (0, a.width - 4),
                      std::max (0, a.height - 4));
}

// ---- Selection and activation ------------------------------------------------------------

bool deactivate (GtkIconList *list);

void
unselect (GtkIconList *list, Item *it, GdkEvent *event)
{
  // An icon that is not selected is left alone and emits nothing.
  if (!it || it->pub.state != GTK_STATE_SELECTED)
    return;
  list->selection = g_list_remove (list->selection, &it->pub);
  it->pub.state = GTK_STATE_NORMAL;
  if (shows_labels (list) && it->pub.entry) {
    gtk_editable_select_region (GTK_EDITABLE (it->pub.entry), 0, 0);
    show_state (list, it);
  }
  // Emitted last with the icon already in its new state. A handler may remove the icon, so it must
  // not be used after this.
  g_signal_emit (list, signals[UNSELECT_ICON], 0, &it->pub, event);
}

void
unselect_all (GtkIconList *list, GdkEvent *event)
{
  // Handlers may change the selection: walk a copy, and skip icons gone meanwhile.
  GList *copy = g_list_copy (list->selection);
  for (GList *l = copy; l; l = l->next)
    if (owns (list, static_cast<GtkIconListItem *> (l->data)))
      unselect (list, item_of (static_cast<GtkIconListItem *> (l->data)), event);
  g_list_free (copy);
  g_list_free (list->selection);
  list->selection = nullptr;
}

void
select (GtkIconList *list, Item *it, GdkEvent *event)
{
  if (selection_mode (list) == GTK_SELECTION_NONE)
    return;
  bool labels = shows_labels (list);
  if (labels) {
    // Ends the editing of another icon first. If a handler refuses that, nothing is selected.
    if (!deactivate (list))
      return;
    // deactivate emits a signal, so the icon may be gone.
    if (!owns (list, &it->pub))
      return;
    if (it->pub.entry && gtk_widget_get_realized (it->pub.entry)) {
      // The label takes on its selected look before the handlers are asked; show_state at the end
      // puts it back if they refuse.
      colour_entry (list, it, true);
      set_entry_text (list, it, it->pub.label);
    }
  }
  bool ok = kv::signal_emit_veto (list, signals[SELECT_ICON], &it->pub, event);
  if (!owns (list, &it->pub))
    return;
  // A handler may have selected the icon itself; the test keeps it from being in the selection
  // twice. Icons are appended, so the selection is in the order of choosing.
  if (ok && it->pub.state != GTK_STATE_SELECTED) {
    list->selection = g_list_append (list->selection, &it->pub);
    it->pub.state = GTK_STATE_SELECTED;
    if (it->pub.entry)
      gtk_widget_grab_focus (it->pub.entry);
  }
  // A refused selection goes back to the look of an unselected icon.
  if (labels)
    show_state (list, it);
}

bool
deactivate (GtkIconList *list)
{
  // Goes through item_of because active_icon is a public field. A pointer to no living icon counts
  // as no active icon and is cleared.
  Item *it = item_of (list->active_icon);
  if (!it) {
    list->active_icon = nullptr;
    return true;
  }
  // A refusal leaves the icon active. Callers take false as a sign to give up what they were about
  // to do.
  if (!kv::signal_emit_veto (list, signals[DEACTIVATE_ICON], &it->pub))
    return false;
  // The handler may have ended the editing or removed the icon already; then there is nothing left
  // to do, and that counts as success.
  if (list->active_icon != &it->pub || !owns (list, &it->pub))
    return true;
  // Wiped while the entry is still where the frame was drawn.
  draw_frame (list, it, true);
  list->active_icon = nullptr;
  it->pub.state = GTK_STATE_NORMAL;
  if (it->pub.entry) {
    gtk_editable_select_region (GTK_EDITABLE (it->pub.entry), 0, 0);
    show_state (list, it);
  }
  return true;
}

// A press on an icon's label, or an activation by call (event NULL).
void
label_press (GtkIconList *list, Item *it)
{
  if (list->active_icon == &it->pub)
    return;
  // The new icon's handlers are asked before the old icon is deactivated, so a refused activation
  // leaves the current editing untouched.
  if (!kv::signal_emit_veto (list, signals[ACTIVATE_ICON], &it->pub) || !deactivate (list))
    return;
  if (!owns (list, &it->pub))
    return;
  // The first press on a label only selects the icon; a further press, when it is selected, goes
  // on to editing below.
  if (it->pub.state != GTK_STATE_SELECTED) {
    // Single selection lists drop the other icons first. The signals this emits may remove the
    // icon, hence the second test.
    if (single_selection (list))
      unselect_all (list, nullptr);
    if (owns (list, &it->pub))
      select (list, it, nullptr);
    return;
  }
  // Editing needs a list that allows it and an entry to type in. An entry that is already editable
  // needs no second start.
  if (!list->is_editable || !it->pub.entry || gtk_editable_get_editable (GTK_EDITABLE (it->pub.entry)))
    return;
  // An icon being edited is not selected: the selection is cleared before active_icon is set.
  unselect_all (list, nullptr);
  if (!owns (list, &it->pub))
    return;
  // Needed besides unselect_all, because gtk_icon_list_set_active_icon marks an icon as selected
  // without putting it into the selection.
  it->pub.state = GTK_STATE_NORMAL;
  list->active_icon = &it->pub;
  // Comes after active_icon is set, since that is what makes show_state turn the entry editable.
  show_state (list, it);
  draw_frame (list, it, false);
}

gboolean
label_button_press (GtkWidget *, GdkEventButton *, gpointer data)
{
  Item *it = static_cast<Item *> (data);
  label_press (it->owner, it);
  // FALSE lets the entry handle the press as well, for instance to place its cursor.
  return FALSE;
}

gboolean
label_key_press (GtkWidget *, GdkEventKey *event, gpointer data)
{
  GtkIconList *list = static_cast<Item *> (data)->owner;
  // Return ends the editing by selecting the active icon, as select deactivates it on the way. The
  // key still reaches the entry.
  if ((event->keyval == GDK_Return || event->keyval == GDK_KP_Enter) && list->active_icon)
    select (list, item_of (list->active_icon), nullptr);
  return FALSE;
}

void
label_changed (GtkEditable *editable, gpointer data)
{
  Item *it = static_cast<Item *> (data);
  GtkIconList *list = it->owner;
  // The change comes from set_entry_text, not from the user.
  if (state (list).quiet)
    return;
  const gchar *text = gtk_entry_get_text (GTK_ENTRY (editable));
  // Handlers may change the entry, so they are given a copy that stays the same during the
  // emission.
  gchar *copy = g_strdup (text);
  bool ok = kv::signal_emit_veto (list, signals[TEXT_CHANGED], &it->pub, copy);
  // The typed text is taken over only if no handler objected, the icon and its entry are still
  // there, and the entry is still open for editing.
  if (ok && owns (list, &it->pub) && it->pub.entry && gtk_editable_get_editable (editable)) {
    // Before the label is freed, since both pointers may be the same string.
    release_entry_label (it);
    g_free (it->pub.label);
    it->pub.label = copy;
    // The icon owns the string now; clearing the pointer makes the g_free below do nothing.
    copy = nullptr;
    // Only the stored short form is renewed. The entry keeps the text as typed, because the user
    // may still be typing.
    shorten (list, it);
  }
  g_free (copy);
}

// ---- Adding and removing -------------------------------------------------------------------

GtkIconListItem *
add_icon (GtkIconList *list, GdkPixmap *pixmap, GdkBitmap *mask, const gchar *label, gpointer link)
{
  // Editing is suspended while the list changes and taken up again at the end. If a handler
  // refuses, the icon simply stays active and there is nothing to restore.
  GtkIconListItem *active = list->active_icon;
  if (active && !deactivate (list))
    active = nullptr;

  Item *it = g_new0 (Item, 1);
  // Registered at once, because item_of and owns refuse a record that is not in the set.
  live_items ().insert (&it->pub);
  it->owner = list;
  it->pub.state = GTK_STATE_NORMAL;
  it->pub.label = valid_copy (label);
  it->pub.link = link;
  // The icon takes references of its own; callers keep theirs and release them themselves.
  it->picture = GDK_PIXMAP (g_object_ref (pixmap));
  it->mask = mask ? static_cast<GdkBitmap *> (g_object_ref (mask)) : nullptr;
  gint w = 0, h = 0;
  gdk_drawable_get_size (pixmap, &w, &h);
  it->picture_size = {w, h};
  shorten (list, it);

  State &st = state (list);
  GtkWidget *widget = GTK_WIDGET (list);
  il::Params p = params (list);
  // A provisional place after the last icon, good enough until the next layout. It spares a list
  // that is frozen or not realized a full pass for each icon.
  if (st.tail) {
    Item *last = item_of (static_cast<GtkIconListItem *> (st.tail->data));
    il::Point at = il::next_position (p, widget->allocation.width, widget->allocation.height,
                                      {last->pub.x, last->pub.y}, size_of (list, last));
    it->pub.x = at.x;
    it->pub.y = at.y;
  } else {
    // The first icon is set in from the corner by the spacings, with the defaults at (10, 4).
    it->pub.x = p.col_spacing;
    it->pub.y = p.row_spacing;
  }
  insert_icon (list, it);
  ++list->num_icons;
  if (gtk_widget_get_realized (widget))
    layout (list);
  else if (list->freeze_count == 0) {
    il::Size r = reach (list, it);
    // Only lets the box grow, which is right for an added icon and takes no walk over the others.
    // An extent of 200 by 50 and an icon reaching to 120 by 80 give 200 by 80.
    set_extent (list, std::max (st.extent_w, r.w), std::max (st.extent_h, r.h));
  }
  // The icon that was being edited may have been removed by a handler in the meantime.
  if (active && owns (list, active))
    gtk_icon_list_set_active_icon (list, active);
  return &it->pub;
}

// Removes one icon. Unless the list is going away, a selected icon is first unselected
// with its signal, whose handlers may remove the icon themselves.
void
remove_icon (GtkIconList *list, Item *it)
{
  State &st = state (list);
  if (it->pub.state == GTK_STATE_SELECTED && !st.destroyed) {
    unselect (list, it, nullptr);
    // A handler of "unselect_icon" has already removed the icon, and the record is freed.
    if (!owns (list, &it->pub))
      return;
  }
  // Reached when a handler has selected the icon again. It is then taken out of the selection
  // without another signal, so that no freed record stays there.
  if (it->pub.state == GTK_STATE_SELECTED) {
    list->selection = g_list_remove (list->selection, &it->pub);
    it->pub.state = GTK_STATE_NORMAL;
  }
  if (list->active_icon == &it->pub)
    list->active_icon = nullptr;
  // The hook runs before anything is torn down, so it can still read the icon and the data its
  // owner attached.
  if (st.on_remove)
    st.on_remove (list, &it->pub);
  // Stepped back before the node is freed; for a single icon it becomes NULL.
  if (st.tail == it->node)
    st.tail = it->node->prev;
  list->icons = g_list_delete_link (list->icons, it->node);
  drop_widget (list, it, &it->pub.entry, &it->entry_child, &it->entry_link);
  drop_widget (list, it, &it->pub.pixmap, &it->picture_child, &it->picture_link);
  kv::clear_object (&it->picture);
  kv::clear_object (&it->mask);
  // Erased before the memory is freed, so that a pointer held elsewhere is refused from now on.
  // The remaining icons keep their positions until the next layout.
  live_items ().erase (&it->pub);
  release_entry_label (it);
  g_free (it->pub.label);
  g_free (it);
  list->num_icons = std::max (0, list->num_icons - 1);
  // An empty list is brought back to its starting state, whatever the public count said.
  if (!list->icons) {
    list->num_icons = 0;
    g_list_free (list->selection);
    list->selection = nullptr;
    st.tail = nullptr;
    st.unsorted = false;
  }
}

void
remove_all (GtkIconList *list)
{
  // Only the head is ever removed, so the walk stays O(n).
  while (list->icons)
    remove_icon (list, item_of (static_cast<GtkIconListItem *> (list->icons->data)));
  list->num_icons = 0;
  gtk_widget_queue_resize (GTK_WIDGET (list));
}

// ---- Widget slots --------------------------------------------------------------------------

void
size_request (GtkWidget *widget, GtkRequisition *requisition)
{
  // Asks each child for its size, as GTK expects before allocating it. Icon widgets do not add to
  // the result, because the extent already covers them, including icons that have no widgets yet.
  GtkIconList *list = GTK_ICON_LIST (widget);
  State &st = state (list);
  int w = st.extent_w, h = st.extent_h;
  for (GList *l = GTK_FIXED (list)->children; l; l = l->next) {
    GtkFixedChild *child = static_cast<GtkFixedChild *> (l->data);
    GtkRequisition req;
    gtk_widget_size_request (child->widget, &req);
    // Children an application put in with gtk_fixed_put count as they would in a GtkFixed.
    if (!g_object_get_qdata (G_OBJECT (child->widget), item_quark ()) && gtk_widget_get_visible (child->widget)) {
      w = std::max (w, child->x + req.width);
      h = std::max (h, child->y + req.height);
    }
  }
  int border = int (GTK_CONTAINER (widget)->border_width);
  // At least one pixel, and well below the integer limit, so that a container can add to it.
  requisition->width = std::clamp (w + 2 * border, 1, G_MAXINT / 2);
  requisition->height = std::clamp (h + 2 * border, 1, G_MAXINT / 2);
}

void
allocate_children (GtkIconList *list)
{
  for (GList *l = GTK_FIXED (list)->children; l; l = l->next) {
    GtkFixedChild *child = static_cast<GtkFixedChild *> (l->data);
    auto *it = static_cast<Item *> (g_object_get_qdata (G_OBJECT (child->widget), item_quark ()));
    if (it) {
      // An icon has up to two children here and allocate_item places both, so it is called at the
      // picture, or at the label when there is no picture.
      if (child == it->picture_child || !it->picture_child)
        allocate_item (list, it);
      continue;
    }
    GtkRequisition req;
    gtk_widget_get_child_requisition (child->widget, &req);
    GtkAllocation a = {child->x, child->y, std::max (1, req.width), std::max (1, req.height)};
    gtk_widget_size_allocate (child->widget, &a);
  }
}

void
size_allocate (GtkWidget *widget, GtkAllocation *allocation)
{
  GtkIconList *list = GTK_ICON_LIST (widget);
  State &st = state (list);
  // Stored before the layout, which reads the width and height from it.
  widget->allocation = *allocation;
  if (gtk_widget_get_realized (widget))
    gdk_window_move_resize (widget->window, allocation->x, allocation->y,
                            std::max (1, allocation->width), std::max (1, allocation->height));
  // Icons flow again when the list changes size.
  if (list->freeze_count == 0 && list->num_icons > 0
      && (allocation->width != st.laid_w || allocation->height != st.laid_h))
    layout (list);
  // Also needed after a layout, since that places only the icons' widgets and not the children of
  // the application.
  allocate_children (list);
}

void
realize (GtkWidget *widget)
{
  GtkIconList *list = GTK_ICON_LIST (widget);
  // The parent goes first: it creates the window that the graphics context below is made for.
  GTK_WIDGET_CLASS (parent_class)->realize (widget);
  State &st = state (list);
  st.erase_gc = gdk_gc_new (widget->window);
  gdk_gc_set_rgb_fg_color (st.erase_gc, &list->background);
  for (GList *l = list->icons; l; l = l->next) {
    Item *it = item_of (static_cast<GtkIconListItem *> (l->data));
    if (it->pub.pixmap)
      gtk_widget_queue_draw (it->pub.pixmap);
    if (it->pub.entry)
      show_state (list, it);
  }
  // Icons added before this point have only provisional places.
  layout (list);
}

void
unrealize (GtkWidget *widget)
{
  // Released before the parent takes the window away; draw_frame skips erasing without it.
  kv::clear_object (&state (widget).erase_gc);
  GTK_WIDGET_CLASS (parent_class)->unrealize (widget);
}

void
map (GtkWidget *widget)
{
  if (!gtk_widget_get_mapped (widget))
    GTK_WIDGET_CLASS (parent_class)->map (widget);
}

gboolean
expose_event (GtkWidget *widget, GdkEventExpose *event)
{
  GtkIconList *list = GTK_ICON_LIST (widget);
  if (event->window != widget->window)
    return GTK_WIDGET_CLASS (parent_class)->expose_event (widget, event);
  // Icons come to life as they are first seen.
  il::Rect area = {event->area.x, event->area.y, event->area.width, event->area.height};
  // A frozen list makes no widgets, as its positions are not final. Each exposure otherwise walks
  // all icons, but passes quickly over those with both widgets.
  if (list->freeze_count == 0)
    for (GList *l = list->icons; l; l = l->next) {
      Item *it = item_of (static_cast<GtkIconListItem *> (l->data));
      if (it->pub.pixmap && it->pub.entry)
        continue;
      il::Placement pl = placement (list, it);
      if (pl.icon.intersects (area) || pl.label.intersects (area))
        materialise (list, it);
    }
  // Called after new widgets are made, so that the parent's drawing of its children can include
  // them.
  GTK_WIDGET_CLASS (parent_class)->expose_event (widget, event);
  // On top of the children, and repeated at each exposure because nothing else redraws the frame.
  draw_frame (list, item_of (list->active_icon), false);
  return FALSE;
}

gboolean
button_press_event (GtkWidget *widget, GdkEventButton *event)
{
  GtkIconList *list = GTK_ICON_LIST (widget);
  // Presses in a child's own window are not handled here; the label entries have
  // label_button_press.
  if (event->window != widget->window)
    return FALSE;
  GtkIconListItem *icon = gtk_icon_list_get_icon_at (list, gint (event->x), gint (event->y));
  if (!icon) {
    g_signal_emit (list, signals[CLICK_EVENT], 0, event);
    return FALSE;
  }
  Item *it = item_of (icon);
  il::Placement pl = placement (list, it);
  // The label's area belongs to the label's own handler, so a press there does not select twice.
  if (shows_labels (list) && pl.label.contains (gint (event->x), gint (event->y)))
    return FALSE;
  if (single_selection (list))
    unselect_all (list, reinterpret_cast<GdkEvent *> (event));
  // Handlers run by unselect_all may have removed the icon that was pressed.
  if (owns (list, icon))
    select (list, it, reinterpret_cast<GdkEvent *> (event));
  return FALSE;
}

void
style_set (GtkWidget *widget, GtkStyle *previous)
{
  GTK_WIDGET_CLASS (parent_class)->style_set (widget, previous);
  GtkIconList *list = GTK_ICON_LIST (widget);
  for (GList *l = list->icons; l; l = l->next) {
    Item *it = item_of (static_cast<GtkIconListItem *> (l->data));
    // Label colours are set on graphics contexts directly, so they have to be set again for the
    // new style.
    colour_entry (list, it, it->pub.state == GTK_STATE_SELECTED && list->active_icon != l->data);
  }
}

// A new label style changes label sizes and shortening.
void
on_proto_style_set (GtkWidget *, GtkStyle *, gpointer data)
{
  GtkIconList *list = GTK_ICON_LIST (data);
  State &st = state (list);
  if (st.destroyed)
    return;
  // Makes the first shorten below measure height, font and character widths again; the other icons
  // then use the new values.
  st.label_height = -1;
  for (GList *l = list->icons; l; l = l->next) {
    Item *it = item_of (static_cast<GtkIconListItem *> (l->data));
    shorten (list, it);
    show_state (list, it);
  }
  layout (list);
}

void
forall (GtkContainer *container, gboolean include_internals, GtkCallback callback, gpointer data)
{
  GtkFixed *fixed = GTK_FIXED (container);
  for (GList *l = fixed->children; l;) {
    GtkFixedChild *child = static_cast<GtkFixedChild *> (l->data);
    // The next link is taken first, because the callback may remove the child and free its record.
    l = l->next;
    callback (child->widget, data);
  }
  State &st = state (container);
  // The measuring entry has this widget as parent but is not among the children, so it is passed
  // only to callers that ask for internals.
  if (include_internals && st.proto)
    callback (st.proto, data);
}

// Removing an icon's widget from the outside leaves the icon without it.
void
container_remove (GtkContainer *container, GtkWidget *widget)
{
  auto *it = static_cast<Item *> (g_object_get_qdata (G_OBJECT (widget), item_quark ()));
  if (!it) {
    GTK_CONTAINER_CLASS (parent_class)->remove (container, widget);
    return;
  }
  // Keeps the widget alive until this method is done with it, since unput gives up the container's
  // reference.
  g_object_ref (widget);
  // The widget may outlive the icon if someone else holds it, so its handlers must not keep
  // pointing at the record.
  g_signal_handlers_disconnect_matched (widget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, it);
  on_widget_destroy (widget, it);
  g_object_unref (widget);
}

void
destroy (GtkObject *object)
{
  kv_return_if_fail (object != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (object));
  GtkIconList *list = GTK_ICON_LIST (object);
  State &st = state (list);
  // Tear-down clears whatever handlers would veto, and only once.
  if (!st.destroyed) {
    // Set before the icons go, because remove_icon and on_proto_style_set look at it.
    st.destroyed = true;
    list->active_icon = nullptr;
    g_list_free (list->selection);
    list->selection = nullptr;
    for (GList *l = list->icons; l; l = l->next)
      static_cast<GtkIconListItem *> (l->data)->state = GTK_STATE_NORMAL;
    // No selection signals are sent, but the remove hook still runs for each icon, so the data
    // attached by an owner can be released.
    remove_all (list);
    if (st.proto) {
      GtkWidget *proto = st.proto;
      // Cleared before the unparent, so that forall no longer hands out an entry that is going
      // away.
      st.proto = nullptr;
      g_signal_handlers_disconnect_matched (proto, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, list);
      gtk_widget_unparent (proto);
    }
  }
  // Chained on each run, even when the list's own tear-down has already been done.
  kv::chain_destroy (parent_class, object);
}

void
finalize (GObject *object)
{
  kv_return_if_fail (object != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (object));
  State &st = state (object);
  // Gives back the reference that ensure_metrics took. The private state goes after it and before
  // the parent's finalize.
  if (st.font)
    gdk_font_unref (st.font);
  st.font = nullptr;
  kv::private_destruct<State> (object, GTK_TYPE_ICON_LIST);
  kv::chain_finalize (parent_class, object);
}

void
gtk_icon_list_class_init (GtkIconListClass *klass)
{
  parent_class = gtk_type_class (GTK_TYPE_FIXED);
  kv::private_class_init<State> (klass);
  GtkObjectClass *object_class = GTK_OBJECT_CLASS (klass);
  object_class->destroy = destroy;
  G_OBJECT_CLASS (klass)->finalize = finalize;
  GtkWidgetClass *widget_class = GTK_WIDGET_CLASS (klass);
  widget_class->realize = realize;
  widget_class->unrealize = unrealize;
  widget_class->map = map;
  widget_class->expose_event = expose_event;
  widget_class->button_press_event = button_press_event;
  widget_class->size_request = size_request;
  widget_class->size_allocate = size_allocate;
  widget_class->style_set = style_set;
  GtkContainerClass *container_class = GTK_CONTAINER_CLASS (klass);
  container_class->forall = forall;
  container_class->remove = container_remove;

  GtkType type = GTK_CLASS_TYPE (object_class);
  // Static scope passes the list's own record to handlers and not a copy from item_copy. Handlers
  // can therefore hand the pointer back to the list, which would refuse a copy.
  GType item = GTK_TYPE_ICON_LIST_ITEM | G_SIGNAL_TYPE_STATIC_SCOPE;
  GType event = GDK_TYPE_EVENT | G_SIGNAL_TYPE_STATIC_SCOPE;
  // The signals with a boolean result let handlers refuse what is about to happen; "unselect_icon"
  // and "click_event" only report.
  signals[SELECT_ICON] = gtk_signal_new ("select_icon", GTK_RUN_LAST, type,
                                         GTK_SIGNAL_OFFSET (GtkIconListClass, select_icon),
                                         kv_marshal_BOOLEAN__BOXED_BOXED, G_TYPE_BOOLEAN, 2, item, event);
  signals[UNSELECT_ICON] = gtk_signal_new ("unselect_icon", GTK_RUN_FIRST, type,
                                           GTK_SIGNAL_OFFSET (GtkIconListClass, unselect_icon),
                                           kv_marshal_VOID__BOXED_BOXED, G_TYPE_NONE, 2, item, event);
  signals[TEXT_CHANGED] = gtk_signal_new ("text_changed", GTK_RUN_LAST, type,
                                          GTK_SIGNAL_OFFSET (GtkIconListClass, text_changed),
                                          kv_marshal_BOOLEAN__BOXED_STRING, G_TYPE_BOOLEAN, 2, item,
                                          G_TYPE_STRING);
  signals[ACTIVATE_ICON] = gtk_signal_new ("activate_icon", GTK_RUN_LAST, type,
                                           GTK_SIGNAL_OFFSET (GtkIconListClass, activate_icon),
                                           kv_marshal_BOOLEAN__BOXED, G_TYPE_BOOLEAN, 1, item);
  signals[DEACTIVATE_ICON] = gtk_signal_new ("deactivate_icon", GTK_RUN_LAST, type,
                                             GTK_SIGNAL_OFFSET (GtkIconListClass, deactivate_icon),
                                             kv_marshal_BOOLEAN__BOXED, G_TYPE_BOOLEAN, 1, item);
  signals[CLICK_EVENT] = gtk_signal_new ("click_event", GTK_RUN_LAST, type,
                                         GTK_SIGNAL_OFFSET (GtkIconListClass, click_event),
                                         kv_marshal_VOID__BOXED, G_TYPE_NONE, 1, event);
}

void
gtk_icon_list_init (GtkIconList *list)
{
  State &st = *kv::private_construct<State> (list, GTK_TYPE_ICON_LIST);
  GtkWidget *widget = GTK_WIDGET (list);
  // A GtkFixed normally has no window of its own. The press and expose handlers compare event
  // windows with this one, and the active frame is drawn in it.
  gtk_widget_set_has_window (widget, TRUE);
  gtk_widget_add_events (widget, GDK_BUTTON_PRESS_MASK | GDK_EXPOSURE_MASK);
  list->mode = GTK_ICON_LIST_LABEL_BELOW;
  list->selection_mode = GTK_SELECTION_SINGLE;
  list->freeze_count = 0;
  list->icon_width = 0;
  list->text_space = 60;
  list->row_spacing = 4;
  list->col_spacing = 10;
  list->icon_border = 2;
  list->is_editable = TRUE;
  list->active_icon = nullptr;
  list->background = {0, 0xFFFF, 0xFFFF, 0xFFFF};
  gtk_widget_modify_bg (widget, GTK_STATE_NORMAL, &list->background);
  list->num_icons = 0;
  list->icons = nullptr;
  list->selection = nullptr;
  list->compare_func = nullptr;
  st.proto = gtk_item_entry_new ();
  // Parented to the list so that it picks up the style its labels will have, but not put among the
  // children of the GtkFixed.
  gtk_widget_set_parent (st.proto, widget);
  g_signal_connect (st.proto, "style-set", G_CALLBACK (on_proto_style_set), list);
}

gpointer
item_copy (gpointer boxed)
{
  const GtkIconListItem *from = static_cast<const GtkIconListItem *> (boxed);
  GtkIconListItem *to = g_new (GtkIconListItem, 1);
  *to = *from;
  // Both strings are duplicated even where the original shares one, so item_free can free each.
  // The copy is not in the set of living icons, so the list's functions refuse it.
  to->label = g_strdup (from->label);
  to->entry_label = g_strdup (from->entry_label);
  if (to->pixmap)
    g_object_ref (to->pixmap);
  if (to->entry)
    g_object_ref (to->entry);
  return to;
}

// Copies are the caller's; the list's own icons are freed only by the list.
void
item_free (gpointer boxed)
{
  GtkIconListItem *item = static_cast<GtkIconListItem *> (boxed);
  // A boxed value may be the list's own record, and that must survive being freed by its receiver.
  if (!item || live_items ().count (item))
    return;
  g_free (item->label);
  g_free (item->entry_label);
  if (item->pixmap)
    g_object_unref (item->pixmap);
  if (item->entry)
    g_object_unref (item->entry);
  g_free (item);
}

bool
mode_known (gint mode)
{
  // Relies on the icon-only and label-below modes being the lowest and highest of the enumeration.
  return mode >= GTK_ICON_LIST_ICON_ONLY && mode <= GTK_ICON_LIST_LABEL_BELOW;
}

// A setter of one pixel field: store it clamped, then lay out.
void
set_pixels (GtkIconList *list, gint *field, guint value)
{
  *field = il::clamp_pixels (value);
  // Does nothing while the list is frozen; the new value then counts from the last thaw on.
  layout (list);
}

} // namespace

// ---- Public interface ------------------------------------------------------------------------

GtkType
gtk_icon_list_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_icon_list_class_init, gtk_icon_list_init> (GTK_TYPE_FIXED,
                                                                            "GtkIconList");
  return type;
}

GType
gtk_icon_list_item_get_type (void)
{
  static GType type = 0;
  if (!type)
    type = kv::boxed_type_register ("GtkIconListItem", item_copy, item_free);
  return type;
}

GtkWidget *
gtk_icon_list_new (guint icon_width, gint mode)
{
  kv_return_val_if_fail (mode_known (mode), NULL);
  GtkWidget *widget = GTK_WIDGET (gtk_type_new (gtk_icon_list_get_type ()));
  gtk_icon_list_construct (GTK_ICON_LIST (widget), icon_width, mode);
  return widget;
}

void
gtk_icon_list_construct (GtkIconList *iconlist, guint icon_width, gint mode)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  kv_return_if_fail (mode_known (mode));
  iconlist->icon_width = il::clamp_pixels (icon_width);
  iconlist->mode = mode;
  if (iconlist->num_icons == 0) {
    iconlist->icons = nullptr;
    iconlist->selection = nullptr;
  }
  iconlist->selection_mode = GTK_SELECTION_SINGLE;
}

GtkIconListItem *
gtk_icon_list_add (GtkIconList *iconlist, const gchar *file, const gchar *label, gpointer link)
{
  kv_return_val_if_fail (iconlist != NULL, NULL);
  kv_return_val_if_fail (GTK_IS_ICON_LIST (iconlist), NULL);
  kv_return_val_if_fail (file != NULL, NULL);
  GdkBitmap *mask = nullptr;
  // Uses the system colormap instead of a window, so icons can be added before the list is
  // realized.
  GdkPixmap *pixmap = gdk_pixmap_colormap_create_from_xpm (nullptr, gdk_colormap_get_system (),
                                                           &mask, nullptr, file);
  if (!pixmap) {
    gchar *shown = g_filename_display_name (file);
    g_warning ("Can not load picture: %.200s", shown);
    g_free (shown);
    return nullptr;
  }
  GtkIconListItem *item = add_icon (iconlist, pixmap, mask, label, link);
  // add_icon holds references of its own, so the ones from loading are given up here. The mask is
  // NULL for a picture without transparency.
  g_object_unref (pixmap);
  if (mask)
    g_object_unref (mask);
  return item;
}

GtkIconListItem *
gtk_icon_list_add_from_data (GtkIconList *iconlist, gchar **xpm_data, const gchar *label,
                             gpointer link)
{
  kv_return_val_if_fail (iconlist != NULL, NULL);
  kv_return_val_if_fail (GTK_IS_ICON_LIST (iconlist), NULL);
  kv_return_val_if_fail (xpm_data != NULL, NULL);
  GdkBitmap *mask = nullptr;
  GdkPixmap *pixmap = gdk_pixmap_colormap_create_from_xpm_d (nullptr, gdk_colormap_get_system (),
                                                             &mask, nullptr, xpm_data);
  if (!pixmap)
    return nullptr;
  GtkIconListItem *item = add_icon (iconlist, pixmap, mask, label, link);
  g_object_unref (pixmap);
  if (mask)
    g_object_unref (mask);
  return item;
}

void
gtk_icon_list_remove (GtkIconList *iconlist, GtkIconListItem *item)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  // NULL, an icon already removed and one of another list are quietly ignored.
  if (!owns (iconlist, item))
    return;
  remove_icon (iconlist, item_of (item));
  gtk_widget_queue_draw (GTK_WIDGET (iconlist));
}

void
gtk_icon_list_remove_nth (GtkIconList *iconlist, guint n)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  // n counts from 0. Past the end get_nth returns NULL, which remove ignores.
  gtk_icon_list_remove (iconlist, gtk_icon_list_get_nth (iconlist, n));
}

void
gtk_icon_list_clear (GtkIconList *iconlist)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  // A handler that refuses to end the editing keeps the whole list from being cleared.
  if (!deactivate (iconlist))
    return;
  // Done in one go first, so that "unselect_icon" handlers see a list that still has its icons.
  unselect_all (iconlist, nullptr);
  remove_all (iconlist);
}

void
gtk_icon_list_freeze (GtkIconList *iconlist)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  // Calls nest, and each freeze needs its own thaw. Until then there is no layout, added icons are
  // just appended, and exposing makes no widgets.
  if (iconlist->freeze_count < G_MAXINT)
    ++iconlist->freeze_count;
}

void
gtk_icon_list_thaw (GtkIconList *iconlist)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  // A thaw too many is ignored, so the count does not go below zero and upset a later freeze.
  if (iconlist->freeze_count <= 0)
    return;
  if (--iconlist->freeze_count == 0)
    layout (iconlist);
}

void
gtk_icon_list_update (GtkIconList *iconlist)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  layout (iconlist);
}

void
gtk_icon_list_set_mode (GtkIconList *iconlist, gint mode)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  kv_return_if_fail (mode_known (mode));
  iconlist->mode = mode;
  for (GList *l = iconlist->icons; l; l = l->next) {
    // Only existing entries need the new justification; later ones get it from set_entry_text when
    // they are made.
    Item *it = item_of (static_cast<GtkIconListItem *> (l->data));
    if (it->pub.entry)
      gtk_item_entry_set_justification (GTK_ITEM_ENTRY (it->pub.entry), label_justification (iconlist));
  }
  layout (iconlist);
}

gint
gtk_icon_list_get_mode (GtkIconList *iconlist)
{
  kv_return_val_if_fail (iconlist != NULL, 0);
  kv_return_val_if_fail (GTK_IS_ICON_LIST (iconlist), 0);
  return il::known_mode (iconlist->mode);
}

void
gtk_icon_list_set_text_space (GtkIconList *iconlist, guint text_space)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  // Stored before the loop, because shorten reads it to find the room for the text.
  iconlist->text_space = il::clamp_pixels (text_space);
  for (GList *l = iconlist->icons; l; l = l->next) {
    Item *it = item_of (static_cast<GtkIconListItem *> (l->data));
    shorten (iconlist, it);
    if (it->pub.entry) {
      GTK_ITEM_ENTRY (it->pub.entry)->max_width = iconlist->text_space;
      show_state (iconlist, it);
    }
  }
  layout (iconlist);
}

guint
gtk_icon_list_get_text_space (GtkIconList *iconlist)
{
  kv_return_val_if_fail (iconlist != NULL, 0);
  kv_return_val_if_fail (GTK_IS_ICON_LIST (iconlist), 0);
  // Clamped on reading too, as an application may have written the field directly. The other pixel
  // getters do the same.
  return guint (il::clamp_pixels (iconlist->text_space));
}

void
gtk_icon_list_set_icon_width (GtkIconList *iconlist, guint width)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  set_pixels (iconlist, &iconlist->icon_width, width);
}

guint
gtk_icon_list_get_icon_width (GtkIconList *iconlist)
{
  kv_return_val_if_fail (iconlist != NULL, 0);
  kv_return_val_if_fail (GTK_IS_ICON_LIST (iconlist), 0);
  return guint (il::clamp_pixels (iconlist->icon_width));
}

void
gtk_icon_list_set_icon_border (GtkIconList *iconlist, guint border)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  set_pixels (iconlist, &iconlist->icon_border, border);
}

guint
gtk_icon_list_get_icon_border (GtkIconList *iconlist)
{
  kv_return_val_if_fail (iconlist != NULL, 0);
  kv_return_val_if_fail (GTK_IS_ICON_LIST (iconlist), 0);
  return guint (il::clamp_pixels (iconlist->icon_border));
}

void
gtk_icon_list_set_row_spacing (GtkIconList *iconlist, guint spacing)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  set_pixels (iconlist, &iconlist->row_spacing, spacing);
}

guint
gtk_icon_list_get_row_spacing (GtkIconList *iconlist)
{
  kv_return_val_if_fail (iconlist != NULL, 0);
  kv_return_val_if_fail (GTK_IS_ICON_LIST (iconlist), 0);
  return guint (il::clamp_pixels (iconlist->row_spacing));
}

void
gtk_icon_list_set_col_spacing (GtkIconList *iconlist, guint spacing)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  set_pixels (iconlist, &iconlist->col_spacing, spacing);
}

guint
gtk_icon_list_get_col_spacing (GtkIconList *iconlist)
{
  kv_return_val_if_fail (iconlist != NULL, 0);
  kv_return_val_if_fail (GTK_IS_ICON_LIST (iconlist), 0);
  return guint (il::clamp_pixels (iconlist->col_spacing));
}

void
gtk_icon_list_set_selection_mode (GtkIconList *iconlist, GtkSelectionMode mode)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  kv_return_if_fail ((gint) mode >= GTK_SELECTION_NONE && (gint) mode <= GTK_SELECTION_MULTIPLE);
  iconlist->selection_mode = mode;
}

void
gtk_icon_list_set_editable (GtkIconList *iconlist, gboolean editable)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  // Reduced to TRUE or FALSE. Only the active icon's entry can be open for typing, so the loop
  // closes the others.
  iconlist->is_editable = editable != FALSE;
  for (GList *l = iconlist->icons; l; l = l->next) {
    Item *it = item_of (static_cast<GtkIconListItem *> (l->data));
    if (it->pub.entry)
      gtk_editable_set_editable (GTK_EDITABLE (it->pub.entry),
                                 iconlist->is_editable && iconlist->active_icon == l->data);
  }
}

gboolean
gtk_icon_list_is_editable (GtkIconList *iconlist)
{
  kv_return_val_if_fail (iconlist != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_ICON_LIST (iconlist), FALSE);
  return iconlist->is_editable;
}

void
gtk_icon_list_set_background (GtkIconList *iconlist, GdkColor *color)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  kv_return_if_fail (color != NULL);
  iconlist->background = {0, color->red, color->green, color->blue};
  gtk_widget_modify_bg (GTK_WIDGET (iconlist), GTK_STATE_NORMAL, &iconlist->background);
  State &st = state (iconlist);
  // Erasing has to use the new colour, or a wiped frame would stay visible in the old one.
  if (st.erase_gc)
    gdk_gc_set_rgb_fg_color (st.erase_gc, &iconlist->background);
  for (GList *l = iconlist->icons; l; l = l->next) {
    Item *it = item_of (static_cast<GtkIconListItem *> (l->data));
    // Unselected labels have the list's background as their own, so they are coloured again as
    // well.
    colour_entry (iconlist, it, it->pub.state == GTK_STATE_SELECTED && iconlist->active_icon != l->data);
  }
  gtk_widget_queue_draw (GTK_WIDGET (iconlist));
}

GtkIconListItem *
gtk_icon_list_get_nth (GtkIconList *iconlist, guint n)
{
  kv_return_val_if_fail (iconlist != NULL, NULL);
  kv_return_val_if_fail (GTK_IS_ICON_LIST (iconlist), NULL);
  // Icons appended while frozen may still be out of order; positions have a meaning only after the
  // pending sort.
  ensure_sorted (iconlist);
  return static_cast<GtkIconListItem *> (g_list_nth_data (iconlist->icons, n));
}

gint
gtk_icon_list_get_index (GtkIconList *iconlist, GtkIconListItem *item)
{
  kv_return_val_if_fail (iconlist != NULL, -1);
  kv_return_val_if_fail (GTK_IS_ICON_LIST (iconlist), -1);
  if (!owns (iconlist, item))
    return -1;
  ensure_sorted (iconlist);
  gint n = g_list_position (iconlist->icons, item_of (item)->node);
  // Counts from 1, unlike gtk_icon_list_get_nth: the first icon gives 1, and -1 stands for an icon
  // that is not in this list.
  return n < 0 ? -1 : n + 1;
}

GtkIconListItem *
gtk_icon_list_get_icon_at (GtkIconList *iconlist, gint x, gint y)
{
  kv_return_val_if_fail (iconlist != NULL, NULL);
  kv_return_val_if_fail (GTK_IS_ICON_LIST (iconlist), NULL);
  ensure_sorted (iconlist);
  for (GList *l = iconlist->icons; l; l = l->next) {
    Item *it = item_of (static_cast<GtkIconListItem *> (l->data));
    // Tests the icon's whole box at its present position. If boxes overlap, the first in list
    // order wins.
    if (placement (iconlist, it).icon.contains (x, y))
      return &it->pub;
  }
  return nullptr;
}

GtkIconListItem *
gtk_icon_list_get_active_icon (GtkIconList *iconlist)
{
  kv_return_val_if_fail (iconlist != NULL, NULL);
  kv_return_val_if_fail (GTK_IS_ICON_LIST (iconlist), NULL);
  return iconlist->active_icon;
}

void
gtk_icon_list_select_icon (GtkIconList *iconlist, GtkIconListItem *item)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  kv_return_if_fail (owns (iconlist, item));
  select (iconlist, item_of (item), nullptr);
}

void
gtk_icon_list_unselect_icon (GtkIconList *iconlist, GtkIconListItem *item)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  // Unlike selecting, an icon of another list is passed over here without a warning.
  if (owns (iconlist, item))
    unselect (iconlist, item_of (item), nullptr);
}

void
gtk_icon_list_unselect_all (GtkIconList *iconlist)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  unselect_all (iconlist, nullptr);
}

void
gtk_icon_list_set_active_icon (GtkIconList *iconlist, GtkIconListItem *item)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  if (!item) {
    // NULL ends the editing and clears the selection, unless a handler refuses to let the active
    // icon go.
    if (deactivate (iconlist))
      unselect_all (iconlist, nullptr);
    return;
  }
  kv_return_if_fail (owns (iconlist, item));
  Item *it = item_of (item);
  // An icon that has not been exposed has no entry yet, and editing needs one.
  materialise (iconlist, it);
  if (!it->pub.entry)
    return;
  GtkStateType before = it->pub.state;
  // Marked as selected without joining the selection, so that label_press goes straight on to
  // editing and does not stop after selecting the icon.
  it->pub.state = GTK_STATE_SELECTED;
  label_press (iconlist, it);
  // The signals sent by label_press may have removed the icon.
  if (!owns (iconlist, item))
    return;
  // Refused or not editable: the icon keeps the state it had.
  if (iconlist->active_icon != item && !g_list_find (iconlist->selection, item))
    it->pub.state = before;
  if (it->pub.entry)
    gtk_widget_grab_focus (it->pub.entry);
}

void
gtk_icon_list_link (GtkIconListItem *item, gpointer data)
{
  kv_return_if_fail (item != NULL);
  kv_return_if_fail (item_of (item) != NULL);
  item->link = data;
}

gpointer
gtk_icon_list_get_link (GtkIconListItem *item)
{
  kv_return_val_if_fail (item != NULL, NULL);
  kv_return_val_if_fail (item_of (item) != NULL, NULL);
  return item->link;
}

GtkIconListItem *
gtk_icon_list_get_icon_from_link (GtkIconList *iconlist, gpointer data)
{
  kv_return_val_if_fail (iconlist != NULL, NULL);
  kv_return_val_if_fail (GTK_IS_ICON_LIST (iconlist), NULL);
  ensure_sorted (iconlist);
  // Returns the first match in list order. NULL finds the first icon that has no link.
  for (GList *l = iconlist->icons; l; l = l->next)
    if (static_cast<GtkIconListItem *> (l->data)->link == data)
      return static_cast<GtkIconListItem *> (l->data);
  return nullptr;
}

GtkWidget *
gtk_icon_list_get_entry (GtkIconListItem *item)
{
  kv_return_val_if_fail (item != NULL, NULL);
  kv_return_val_if_fail (item_of (item) != NULL, NULL);
  // Makes the widgets if the icon has not been shown yet, so asking for every icon's entry gives
  // up the saving of late creation. The widget stays the list's; the caller gets no reference.
  materialise (item_of (item)->owner, item_of (item));
  return item->entry;
}

GtkWidget *
gtk_icon_list_get_pixmap (GtkIconListItem *item)
{
  kv_return_val_if_fail (item != NULL, NULL);
  kv_return_val_if_fail (item_of (item) != NULL, NULL);
  materialise (item_of (item)->owner, item_of (item));
  return item->pixmap;
}

void
gtk_icon_list_set_pixmap (GtkIconListItem *item, GdkPixmap *pixmap, GdkBitmap *mask)
{
  kv_return_if_fail (item != NULL);
  kv_return_if_fail (item_of (item) != NULL);
  kv_return_if_fail (GDK_IS_PIXMAP (pixmap));
  kv_return_if_fail (mask == NULL || GDK_IS_PIXMAP (mask));
  Item *it = item_of (item);
  GtkIconList *list = it->owner;
  // Referenced before the old ones are released, because the caller may pass the very picture the
  // icon already has.
  g_object_ref (pixmap);
  if (mask)
    g_object_ref (mask);
  kv::clear_object (&it->picture);
  kv::clear_object (&it->mask);
  it->picture = pixmap;
  it->mask = mask;
  gint w = 0, h = 0;
  gdk_drawable_get_size (pixmap, &w, &h);
  it->picture_size = {w, h};
  // The new picture takes the old one's place in the list.
  drop_widget (list, it, &it->pub.pixmap, &it->picture_child, &it->picture_link);
  // Made at once, even for an icon that has not been exposed.
  make_picture (list, it);
  allocate_item (list, it);
  // The new picture may differ in size and move the icons after it.
  layout (list);
}

void
gtk_icon_list_set_label (GtkIconList *iconlist, GtkIconListItem *item, const gchar *label)
{
  kv_return_if_fail (iconlist != NULL);
  kv_return_if_fail (GTK_IS_ICON_LIST (iconlist));
  kv_return_if_fail (owns (iconlist, item));
  Item *it = item_of (item);
  // Copied before the old strings are freed, since the argument may be the icon's own label.
  gchar *copy = valid_copy (label);
  release_entry_label (it);
  g_free (it->pub.label);
  it->pub.label = copy;
  shorten (iconlist, it);
  // No layout follows, because an icon's box depends on the picture and the label height, not on
  // the text. The icon also keeps its place in the order.
  show_state (iconlist, it);
}

// ---- Library-internal interface ------------------------------------------------------------

namespace kv {

GtkIconListItem *
icon_list_add_pixmap (GtkIconList *list, GdkPixmap *pixmap, GdkBitmap *mask, const char *label,
                      gpointer link)
{
  // Takes a picture that is already loaded. The caller keeps its own references on it and on the
  // mask.
  return add_icon (list, pixmap, mask, label, link);
}

void
icon_list_set_remove_hook (GtkIconList *list, IconRemoved hook)
{
  // A list has one hook; setting another replaces it.
  state (list).on_remove = hook;
}

bool
icon_list_owns (GtkIconList *list, GtkIconListItem *item)
{
  return owns (list, item);
}

void
icon_list_set_owner_data (GtkIconListItem *item, gpointer data)
{
  // The data is only stored: remove_icon does not free it, so its owner has to do that, for
  // instance in the remove hook.
  if (Item *it = item_of (item))
    it->owner_data = data;
}

gpointer
icon_list_get_owner_data (gconstpointer item)
{
  Item *it = item_of (static_cast<const GtkIconListItem *> (item));
  return it ? it->owner_data : nullptr;
}

GtkIconList *
icon_list_of (gconstpointer item)
{
  Item *it = item_of (static_cast<const GtkIconListItem *> (item));
  return it ? it->owner : nullptr;
}

int
icon_list_layout_count (GtkIconList *list)
{
  // Counts finished passes; a layout held back by freeze does not add to it.
  return state (list).layouts;
}

bool
icon_list_item_has_widgets (GtkIconListItem *item)
{
  Item *it = item_of (item);
  return it && it->pub.pixmap && it->pub.entry;
}

int
icon_list_label_height (GtkIconList *list)
{
  ensure_metrics (list);
  return state (list).label_height;
}

GdkFont *
icon_list_label_font (GtkIconList *list)
{
  ensure_metrics (list);
  // Borrowed from the list without a reference, and replaced when the label style changes.
  return state (list).font;
}

} // namespace kv
