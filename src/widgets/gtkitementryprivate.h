// State of a GtkItemEntry that callers never see, readable by the library's own tests.
#pragma once

#include <korvane/gtkitementry.h>

namespace kv {

// Pixels the text is shifted left by; negative when justification leaves room on the left.
int item_entry_scroll_offset (GtkItemEntry *entry);
// x of a character position (0..length) in the unscrolled text.
int item_entry_char_offset (GtkItemEntry *entry, int position);
// True while the coalescing redraw timer is pending.
bool item_entry_redraw_pending (GtkItemEntry *entry);
// The pixmap drawing goes through while the entry has the focus (null before the first such draw).
GdkPixmap *item_entry_backing_pixmap (GtkItemEntry *entry);
// Pixels of an entry's width that text never covers: the insets on both sides and the
// cursor's column.
int item_entry_text_margin ();
// True while the entry holds the PRIMARY selection.
bool item_entry_owns_primary (GtkItemEntry *entry);

} // namespace kv
