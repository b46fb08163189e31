// GtkIconList on a shown window: layout, label shortening, selection and its vetoes, label
// editing by pointer and keys, freezing, and the icon widgets made as icons come into view.
#include <korvane/gtkiconlist.h>
#include <korvane/gtkitementry.h>

#include "kvtest.h"
#include "widgets/filepictures.h"
#include "widgets/gtkiconlistprivate.h"
#include "widgets/gtkitementryprivate.h"
#include "widgets/iconlayout.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace il = kv::iconlayout;

namespace {

// Returns the picture data that the icons of these tests share. The cast only drops const to fit
// the gchar ** that gtk_icon_list_add_from_data takes, so nothing may write through the result.
// The layout test counts on this picture being 16 by 16 pixels.
gchar **
picture ()
{
  return const_cast<gchar **> (kv::pictures::kinds[1]);
}

// Links a test to its signal handlers: its address goes in as the user data, the handlers add to
// calls, and answer is what they return to the list. TRUE lets the list go on and FALSE vetoes. A
// test may change answer between two actions without reconnecting.
struct Counter {
  int calls = 0;
  gboolean answer = TRUE;
  std::vector<std::string> texts;
};

// Serves both activate_icon and deactivate_icon, which pass the same arguments. G_CALLBACK drops
// the type check, so the parameter list here has to match the signal by hand.
gboolean
count_item (GtkIconList *, GtkIconListItem *, gpointer data)
{
  auto *c = static_cast<Counter *> (data);
  ++c->calls;
  return c->answer;
}

// Same as count_item, but for select_icon, which passes an event before the user data. Using
// count_item there would take the event for the Counter.
gboolean
count_select (GtkIconList *, GtkIconListItem *, GdkEvent *, gpointer data)
{
  auto *c = static_cast<Counter *> (data);
  ++c->calls;
  return c->answer;
}

// Stores the proposed text before answering, so texts also holds the changes that were refused. A
// null text is stored as an empty string, because building a std::string from null is undefined.
gboolean
count_text (GtkIconList *, GtkIconListItem *, gchar *text, gpointer data)
{
  auto *c = static_cast<Counter *> (data);
  ++c->calls;
  c->texts.push_back (text ? text : "");
  return c->answer;
}

class IconList : public ::testing::Test {
protected:
  // Builds the window and the list but does not show them, so that a test can add icons and set
  // modes before the first layout. It overwrites the fixture's pointers, so a test that calls it
  // more than once has to destroy the previous window first.
  void make (gint mode, int width = 420, int height = 300)
  {
    window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size (GTK_WINDOW (window), width, height);
    gtk_window_move (GTK_WINDOW (window), 0, 600);
    // A rim of the window's own, which shows (and is exposed) around the list.
    gtk_container_set_border_width (GTK_CONTAINER (window), 2);
    widget = gtk_icon_list_new (20, mode);
    list = GTK_ICON_LIST (widget);
    gtk_container_add (GTK_CONTAINER (window), widget);
    kvtest::keep_pixels_private (window);
  }
  void show () { kvtest::show_and_wait (window); }

  // Destroying the window takes the list inside it along. The pointer is null when a test has
  // already destroyed its own window, and then only the pending events are run.
  void TearDown () override
  {
    if (window)
      gtk_widget_destroy (window);
    kvtest::flush ();
  }

  // Adds an icon with the shared picture and no link. The returned item stays the list's own and
  // is gone once the list removes it.
  GtkIconListItem *add (const char *label) { return gtk_icon_list_add_from_data (list, picture (), label, nullptr); }

  // Clicks the middle of an icon's picture.
  void click_picture (GtkIconListItem *item, guint button = 1)
  {
    // The picture's allocation is used unchanged as coordinates in the list, because the press
    // goes to the list and not to the picture widget. The flush at the end lets the effects of the
    // click settle before the caller looks at the state.
    GtkAllocation &a = gtk_icon_list_get_pixmap (item)->allocation;
    kvtest::button_press (widget, a.x + a.width / 2, a.y + a.height / 2, button);
    kvtest::button_release (widget, a.x + a.width / 2, a.y + a.height / 2, button);
    kvtest::flush ();
  }
  // Sends the click to the entry itself, so the coordinates count from the label's own corner. On
  // a selected icon of an editable list this is the click that starts editing.
  void click_label (GtkIconListItem *item)
  {
    GtkWidget *entry = gtk_icon_list_get_entry (item);
    kvtest::button_press (entry, 3, 3);
    kvtest::button_release (entry, 3, 3);
    kvtest::flush ();
  }
  // The text the entry holds at this moment. It equals entry_label while the icon is unselected
  // and the full label while it is selected, so comparing the two tells which form is on view.
  std::string shown (GtkIconListItem *item) { return gtk_entry_get_text (GTK_ENTRY (item->entry)); }
  // The colour at the middle of a widget, read from the toplevel.
  guint32 colour_at (GtkWidget *w, int x, int y)
  {
    // The pixel is read from the toplevel's window, so a point given relative to a child has to be
    // moved into the toplevel's coordinates first.
    gint tx = 0, ty = 0;
    gtk_widget_translate_coordinates (w, window, x, y, &tx, &ty);
    return kvtest::pixel (window->window, tx, ty);
  }
  // GdkColor channels have 16 bits, and the high byte of each is kept to form 0xRRGGBB. Red
  // 0xFFFF, green 0x8080 and blue 0 become 0xFF8000, which can be compared with what colour_at
  // returns.
  static guint32 rgb (const GdkColor &c) { return guint32 ((c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8)); }

  // The window owns the list once it is added, and widget and list are two typed views of the same
  // object. A null window tells TearDown that there is nothing left to destroy.
  GtkWidget *window = nullptr, *widget = nullptr;
  GtkIconList *list = nullptr;
};

TEST_F (IconList, RegistersWithItsDefaults)
{
  make (GTK_ICON_LIST_LABEL_BELOW);
  EXPECT_STREQ (g_type_name (gtk_icon_list_get_type ()), "GtkIconList");
  EXPECT_STREQ (g_type_name (gtk_icon_list_item_get_type ()), "GtkIconListItem");
  EXPECT_TRUE (G_TYPE_IS_BOXED (gtk_icon_list_item_get_type ()));
  EXPECT_TRUE (GTK_IS_FIXED (widget));
  EXPECT_EQ (list->mode, GTK_ICON_LIST_LABEL_BELOW);
  EXPECT_EQ (list->icon_width, 20);
  EXPECT_EQ (list->selection_mode, GTK_SELECTION_SINGLE);
  EXPECT_EQ (list->text_space, 60);
  EXPECT_EQ (list->row_spacing, 4);
  EXPECT_EQ (list->col_spacing, 10);
  EXPECT_EQ (list->icon_border, 2);
  EXPECT_TRUE (list->is_editable);
  EXPECT_EQ (list->num_icons, 0);
  EXPECT_EQ (list->background.red, 0xFFFF);
  EXPECT_EQ (list->background.blue, 0xFFFF);
  // A boxed copy is the caller's and leaves the list's icon alone.
  GtkIconListItem *item = add ("one");
  // The copy is compared and freed first, then the list's own item is passed to the same free
  // function. Reading item->label afterwards shows that the second free left the icon in place.
  auto *copy = static_cast<GtkIconListItem *> (g_boxed_copy (GTK_TYPE_ICON_LIST_ITEM, item));
  EXPECT_STREQ (copy->label, "one");
  g_boxed_free (GTK_TYPE_ICON_LIST_ITEM, copy);
  g_boxed_free (GTK_TYPE_ICON_LIST_ITEM, item); // the list's own: ignored
  EXPECT_STREQ (item->label, "one");
}

// Every icon's picture and label sit where the layout says, in each mode.
TEST_F (IconList, PlacesIconsInEachMode)
{
  // Each mode gets a fresh window, small enough that twelve icons cannot fit in a single row or
  // column.
  for (gint mode : {GTK_ICON_LIST_ICON_ONLY, GTK_ICON_LIST_LABEL_RIGHT, GTK_ICON_LIST_LABEL_BELOW}) {
    SCOPED_TRACE (mode);
    make (mode, 300, 160);
    std::vector<GtkIconListItem *> items;
    for (const char *l : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"})
      items.push_back (add (l));
    show ();
    // Only the mode and the icon width are set. The other parameters keep their defaults, so the
    // comparison holds only as long as those agree with the list's default spacings, border and
    // text space.
    il::Params p;
    p.mode = il::Mode (mode);
    p.icon_width = 20;
    // Without labels the height has to be 0, or the expected icons would reserve room for text
    // that is not shown.
    int lh = mode == GTK_ICON_LIST_ICON_ONLY ? 0 : kv::icon_list_label_height (list);
    GtkRequisition req;
    gtk_widget_size_request (items[0]->entry, &req);
    if (mode != GTK_ICON_LIST_ICON_ONLY) {
      EXPECT_EQ (lh, req.height);
    }
    // The expected positions come from the layout code, fed with the size the list was really
    // given. Every icon has the same picture size and label height, so the size callback can
    // ignore its index.
    std::vector<il::Point> at = il::layout (p, widget->allocation.width, widget->allocation.height,
                                            items.size (), [&] (size_t) { return il::icon_size (p, {16, 16}, lh); });
    bool wrapped = false;
    for (size_t i = 0; i < items.size (); ++i) {
      EXPECT_EQ (items[i]->x, at[i].x) << i;
      EXPECT_EQ (items[i]->y, at[i].y) << i;
      // With labels below or absent, icons fill a row first, so a wrap shows as the first icon's x
      // with another y. With labels on the right they fill a column first, so a wrap shows as the
      // first icon's y with another x. Without this check the loop could pass on a single line of
      // icons.
      wrapped |= at[i].x == at[0].x && at[i].y != at[0].y && mode != GTK_ICON_LIST_LABEL_RIGHT;
      wrapped |= at[i].y == at[0].y && at[i].x != at[0].x && mode == GTK_ICON_LIST_LABEL_RIGHT;
      il::Placement pl = il::place (p, at[i], {16, 16}, lh);
      // This has to stop the test on failure, since the lines after it read through the picture
      // and entry pointers.
      ASSERT_TRUE (kv::icon_list_item_has_widgets (items[i]));
      EXPECT_EQ (items[i]->pixmap->allocation.x, pl.picture.x);
      EXPECT_EQ (items[i]->pixmap->allocation.y, pl.picture.y);
      // An icon-only list still makes the entry but keeps it hidden, so its position is checked
      // only in the two modes with labels.
      EXPECT_EQ (gtk_widget_get_visible (items[i]->entry), mode != GTK_ICON_LIST_ICON_ONLY);
      if (mode != GTK_ICON_LIST_ICON_ONLY) {
        EXPECT_EQ (items[i]->entry->allocation.x, pl.label.x);
        EXPECT_EQ (items[i]->entry->allocation.y, pl.label.y);
        EXPECT_EQ (items[i]->entry->allocation.width, 60);
        EXPECT_EQ (GTK_ITEM_ENTRY (items[i]->entry)->justification,
                   mode == GTK_ICON_LIST_LABEL_RIGHT ? GTK_JUSTIFY_LEFT : GTK_JUSTIFY_CENTER);
      }
    }
    EXPECT_TRUE (wrapped) << "the window is small enough to start a second row or column";
    // Hit tests use the whole icon, bounds included.
    EXPECT_EQ (gtk_icon_list_get_icon_at (list, items[1]->x, items[1]->y), items[1]);
    // The first icon is set in from the list's corner, so the point 0, 0 belongs to no icon and
    // the answer is null.
    EXPECT_EQ (gtk_icon_list_get_icon_at (list, 0, 0), nullptr);
    // The window has to go before the next make overwrites the pointer. Setting it to null keeps
    // TearDown from destroying the last one a second time.
    gtk_widget_destroy (window);
    window = nullptr;
  }
}

// The label is cut before the character that would leave no room for three 'X' widths,
// so that the shortened text with its "..." shows whole inside the label.
TEST_F (IconList, ShortensLabelsByTheLabelFontsMetrics)
{
  make (GTK_ICON_LIST_LABEL_BELOW);
  const char *label = "abcdefghijklmnop";
  GtkIconListItem *item = add (label);
  GtkIconListItem *two = add ("ab");
  show ();
  GdkFont *font = gtk_style_get_font (item->entry->style);
  // The widths below are measured with this font, so they mean something only if the list shortens
  // with the very same one.
  ASSERT_EQ (font, kv::icon_list_label_font (list));
  int x3 = 3 * gdk_text_width (font, "X", 1);
  size_t keep = 0, n = strlen (label);
  // The kept text and "..." fit inside the entry's margins.
  int room = 60 - kv::item_entry_text_margin ();
  // A cut is considered only while at least three characters would be dropped, so with 16
  // characters the latest cut keeps 13. Suppose each glyph were 6 pixels wide and the room 54: at
  // keep 5 the sum is 36 + 18 = 54, which fits, and at keep 6 it is 42 + 18 = 60, which does not,
  // so the label becomes "abcdef...".
  while (keep < n && !(n - keep >= 3 && gdk_text_width (font, label, gint (keep + 1)) + x3 > room))
    ++keep;
  // If the whole label fitted the font, the comparison with an added "..." would be wrong, so the
  // test stops here in that case.
  ASSERT_LT (keep, n);
  EXPECT_EQ (std::string (item->entry_label), std::string (label, keep) + "...");
  EXPECT_EQ (shown (item), item->entry_label);
  EXPECT_LE (gdk_string_width (font, item->entry_label), room);
  EXPECT_STREQ (two->entry_label, "ab");
  // Selected, the label shows in full; unselected, shortened again.
  gtk_icon_list_select_icon (list, item);
  EXPECT_EQ (shown (item), label);
  gtk_icon_list_unselect_icon (list, item);
  EXPECT_EQ (shown (item), item->entry_label);
  // A wider text space keeps more.
  gtk_icon_list_set_text_space (list, 400);
  // At 400 pixels the whole label fits, so entry_label must be worked out again from the full
  // label and not from the shortened text. The entry's own width limit has to follow as well.
  EXPECT_STREQ (item->entry_label, label);
  EXPECT_EQ (GTK_ITEM_ENTRY (item->entry)->max_width, 400);
}

// One selection mode and whether the icon clicked first is still selected after a second one is
// clicked.
struct ModeCase {
  GtkSelectionMode mode;
  bool first_stays;
};

// WithParamInterface adds only GetParam, since IconList already brings in ::testing::Test.
// Deriving from TestWithParam instead would give the class two Test bases and make its calls
// ambiguous.
class IconListModes : public IconList, public ::testing::WithParamInterface<ModeCase> {};

TEST_P (IconListModes, ClickingASecondIcon)
{
  make (GTK_ICON_LIST_LABEL_BELOW);
  GtkIconListItem *a = add ("a"), *b = add ("b");
  gtk_icon_list_set_selection_mode (list, GetParam ().mode);
  show ();
  click_picture (a);
  ASSERT_EQ (a->state, GTK_STATE_SELECTED);
  click_picture (b);
  EXPECT_EQ (b->state, GTK_STATE_SELECTED);
  EXPECT_EQ (a->state == GTK_STATE_SELECTED, GetParam ().first_stays);
  EXPECT_EQ (g_list_length (list->selection), GetParam ().first_stays ? 2u : 1u);
  // Newly selected icons go to the end of the selection, so the last entry is the icon clicked
  // last, whether or not the first one stayed.
  EXPECT_EQ (g_list_last (list->selection)->data, b);
}

INSTANTIATE_TEST_SUITE_P (, IconListModes,
                          ::testing::Values (ModeCase{GTK_SELECTION_SINGLE, false},
                                             ModeCase{GTK_SELECTION_BROWSE, false},
                                             ModeCase{GTK_SELECTION_MULTIPLE, true}),
                          [] (const ::testing::TestParamInfo<ModeCase> &info) -> std::string {
                            // The returned string becomes part of the test's name and must be
                            // unique within the suite. Any mode without a case of its own is
                            // called "multiple", so adding another value above needs a new case
                            // here.
                            switch (info.param.mode) {
                            case GTK_SELECTION_SINGLE: return "single";
                            case GTK_SELECTION_BROWSE: return "browse";
                            default: return "multiple";
                            }
                          });

TEST_F (IconList, SelectedLabelsTakeTheSelectedColours)
{
  make (GTK_ICON_LIST_LABEL_BELOW);
  GtkIconListItem *item = add ("abc");
  show ();
  GtkWidget *entry = item->entry;
  // The point lies near the right edge, beyond the short centred text, so the colour read is the
  // label's background and not a glyph.
  int x = entry->allocation.width - 8, y = entry->allocation.height / 2;
  EXPECT_EQ (colour_at (entry, x, y), 0xFFFFFFu);
  click_picture (item);
  // Pixels change only once the list has been redrawn, so the main loop gets some time before each
  // reading.
  kvtest::run_for (60);
  EXPECT_EQ (colour_at (entry, x, y), rgb (widget->style->bg[GTK_STATE_SELECTED]));
  gtk_icon_list_unselect_all (list);
  kvtest::run_for (60);
  EXPECT_EQ (colour_at (entry, x, y), 0xFFFFFFu);
  // The list's background colour shows between icons and behind unselected labels.
  GdkColor grey = kvtest::color ("#c0c0c0");
  gtk_icon_list_set_background (list, &grey);
  kvtest::run_for (60);
  // The bottom right corner is far from the only icon, so what shows there is the list's own
  // background.
  EXPECT_EQ (colour_at (widget, widget->allocation.width - 3, widget->allocation.height - 3), 0xC0C0C0u);
  EXPECT_EQ (colour_at (entry, x, y), 0xC0C0C0u);
}

// Refused: the icon stays out of the selection and looks unselected.
TEST_F (IconList, AVetoedSelectLeavesTheIconLookingUnselected)
{
  make (GTK_ICON_LIST_LABEL_BELOW);
  GtkIconListItem *item = add ("abcdefghijklmnop");
  show ();
  Counter veto;
  veto.answer = FALSE;
  g_signal_connect (list, "select_icon", G_CALLBACK (count_select), &veto);
  GtkWidget *entry = item->entry;
  click_picture (item);
  kvtest::run_for (60);
  // A refused click still asks exactly once. After the refusal, the state, the selection list, the
  // shortened text and the drawn colour must all agree that the icon is unselected.
  EXPECT_EQ (veto.calls, 1);
  EXPECT_EQ (item->state, GTK_STATE_NORMAL);
  EXPECT_EQ (list->selection, nullptr);
  EXPECT_EQ (shown (item), item->entry_label);
  EXPECT_EQ (colour_at (entry, entry->allocation.width - 6, entry->allocation.height / 2), 0xFFFFFFu);
  // Accepting handlers let it through.
  veto.answer = TRUE;
  // The same handler is still connected and now answers TRUE, so the earlier refusal must not have
  // left anything behind that blocks a new click.
  click_picture (item);
  EXPECT_EQ (item->state, GTK_STATE_SELECTED);
}

TEST_F (IconList, ClickingEmptySpaceReportsTheClickOnly)
{
  make (GTK_ICON_LIST_LABEL_BELOW);
  GtkIconListItem *item = add ("a");
  show ();
  gtk_icon_list_select_icon (list, item);
  int clicks = 0;
  // The plus sign turns the lambda into a plain function pointer, which the cast in G_CALLBACK
  // needs. It works only because the lambda captures nothing, so the counter comes in as user
  // data.
  g_signal_connect (list, "click_event", G_CALLBACK (+[] (GtkIconList *, GdkEvent *e, gpointer n) {
                      EXPECT_NE (e, nullptr);
                      ++*static_cast<int *> (n);
                    }),
                    &clicks);
  kvtest::button_press (widget, widget->allocation.width - 5, widget->allocation.height - 5);
  kvtest::button_release (widget, widget->allocation.width - 5, widget->allocation.height - 5);
  // Press and release together report one click. The icon selected beforehand stays selected,
  // because a click on empty space does not clear the selection.
  EXPECT_EQ (clicks, 1);
  EXPECT_EQ (item->state, GTK_STATE_SELECTED);
}

// Click selects, a second click on the label starts editing, typing changes the label,
// Return ends editing and leaves the icon selected.
TEST_F (IconList, EditsALabelInPlace)
{
  // X selections belong to the whole display and not to one program, so the lock is held for as
  // long as this test edits text.
  kvtest::DisplayLock lock ("selections");
  make (GTK_ICON_LIST_LABEL_BELOW);
  GtkIconListItem *item = add ("name");
  add ("other");
  show ();
  Counter activated, changed, deactivated;
  g_signal_connect (list, "activate_icon", G_CALLBACK (count_item), &activated);
  g_signal_connect (list, "deactivate_icon", G_CALLBACK (count_item), &deactivated);
  g_signal_connect (list, "text_changed", G_CALLBACK (count_text), &changed);
  click_picture (item);
  ASSERT_EQ (item->state, GTK_STATE_SELECTED);
  EXPECT_FALSE (gtk_editable_get_editable (GTK_EDITABLE (item->entry)));
  // The icon has to be selected first, since it is the click on a selected icon's label that
  // activates it. Becoming active takes it out of the selected state, which is why NORMAL is
  // expected while it is edited.
  click_label (item);
  EXPECT_EQ (activated.calls, 1);
  ASSERT_EQ (gtk_icon_list_get_active_icon (list), item);
  EXPECT_EQ (item->state, GTK_STATE_NORMAL);
  EXPECT_TRUE (gtk_editable_get_editable (GTK_EDITABLE (item->entry)));
  EXPECT_EQ (changed.calls, 0) << "showing the label is not a change of it";
  // The active frame, in the label's foreground, 2 pixels inside its allocation.
  GtkAllocation a = item->entry->allocation;
  EXPECT_EQ (colour_at (widget, a.x + 2, a.y + a.height / 2), rgb (item->entry->style->fg[GTK_STATE_NORMAL]));

  kvtest::focus (item->entry);
  // End puts the cursor behind the existing text, so that the typed letter turns "name" into
  // "names". One letter gives one text_changed, which carries the whole new text and not only the
  // letter.
  kvtest::key (item->entry, GDK_End);
  kvtest::type_text (item->entry, "s");
  EXPECT_EQ (changed.calls, 1);
  EXPECT_EQ (changed.texts.back (), "names");
  EXPECT_STREQ (item->label, "names");
  kvtest::key (item->entry, GDK_Return);
  EXPECT_EQ (deactivated.calls, 1);
  EXPECT_EQ (gtk_icon_list_get_active_icon (list), nullptr);
  EXPECT_EQ (item->state, GTK_STATE_SELECTED);
  EXPECT_FALSE (gtk_editable_get_editable (GTK_EDITABLE (item->entry)));
  EXPECT_STREQ (item->entry_label, "names");
  kvtest::run_for (60);
  EXPECT_NE (colour_at (widget, a.x + 2, a.y + a.height / 2), rgb (item->entry->style->fg[GTK_STATE_NORMAL]))
      << "the frame is erased";
}

TEST_F (IconList, VetoesKeepTheLabelAndTheEditing)
{
  kvtest::DisplayLock lock ("selections");
  make (GTK_ICON_LIST_LABEL_BELOW);
  GtkIconListItem *item = add ("name"), *other = add ("other");
  show ();
  Counter refuse_text, refuse_end;
  refuse_text.answer = refuse_end.answer = FALSE;
  g_signal_connect (list, "text_changed", G_CALLBACK (count_text), &refuse_text);
  // Activates the icon directly, without the two clicks. The handler that refuses deactivation is
  // connected only later, so that the text veto is tested by itself first.
  gtk_icon_list_set_active_icon (list, item);
  ASSERT_EQ (list->active_icon, item);
  kvtest::focus (item->entry);
  kvtest::type_text (item->entry, "x");
  EXPECT_EQ (refuse_text.calls, 1);
  EXPECT_STREQ (item->label, "name");
  // A refused deactivation keeps the icon active when another is clicked.
  g_signal_connect (list, "deactivate_icon", G_CALLBACK (count_item), &refuse_end);
  // Clicking another icon means ending the current edit first. As that is refused, the click goes
  // no further and the other icon is not selected either.
  click_picture (other);
  EXPECT_EQ (refuse_end.calls, 1);
  EXPECT_EQ (list->active_icon, item);
  EXPECT_NE (other->state, GTK_STATE_SELECTED);
  // So does clearing.
  gtk_icon_list_clear (list);
  EXPECT_EQ (list->num_icons, 2);
  // An activation refused leaves a non-editable list's icon as it was.
  Counter no;
  no.answer = FALSE;
  g_signal_connect (list, "activate_icon", G_CALLBACK (count_item), &no);
  // By now both the activation and the deactivation handlers refuse, so whichever the list asks
  // first, the other icon stays normal and the first one stays active.
  gtk_icon_list_set_active_icon (list, other);
  EXPECT_EQ (other->state, GTK_STATE_NORMAL);
  EXPECT_EQ (list->active_icon, item);
}

TEST_F (IconList, NonEditableListsNeverActivate)
{
  make (GTK_ICON_LIST_LABEL_RIGHT);
  GtkIconListItem *item = add ("name");
  gtk_icon_list_set_editable (list, FALSE);
  show ();
  click_picture (item);
  // On an editable list this second click would start editing. Here it must leave the icon
  // selected.
  click_label (item);
  EXPECT_EQ (list->active_icon, nullptr);
  EXPECT_EQ (item->state, GTK_STATE_SELECTED);
  gtk_icon_list_set_active_icon (list, item);
  EXPECT_EQ (list->active_icon, nullptr);
  EXPECT_EQ (item->state, GTK_STATE_SELECTED);
  // The icon was already selected when it was asked to become active, so a length of 1 shows that
  // it was not entered in the selection twice.
  EXPECT_EQ (g_list_length (list->selection), 1u);
}

TEST_F (IconList, FreezeSortsOnceAndLaysOutOnceOnTheLastThaw)
{
  make (GTK_ICON_LIST_LABEL_BELOW);
  show ();
  // The count runs on from the layouts that showing the list already caused, so the checks compare
  // with this starting value and not with zero.
  int before = kv::icon_list_layout_count (list);
  gtk_icon_list_freeze (list);
  gtk_icon_list_freeze (list);
  for (const char *l : {"delta", "alpha", "charlie", "bravo"})
    add (l);
  EXPECT_EQ (kv::icon_list_layout_count (list), before);
  // Freezes nest: two freezes make the count 2, the first thaw brings it to 1 without a layout,
  // and the second reaches 0 and lays out once for all four icons.
  gtk_icon_list_thaw (list);
  EXPECT_EQ (kv::icon_list_layout_count (list), before);
  gtk_icon_list_thaw (list);
  EXPECT_EQ (kv::icon_list_layout_count (list), before + 1);
  gtk_icon_list_thaw (list); // not frozen: nothing
  EXPECT_EQ (list->freeze_count, 0);
  EXPECT_EQ (kv::icon_list_layout_count (list), before + 1);
  std::vector<std::string> order;
  for (GList *l = list->icons; l; l = l->next)
    order.push_back (static_cast<GtkIconListItem *> (l->data)->label);
  EXPECT_EQ (order, (std::vector<std::string>{"alpha", "bravo", "charlie", "delta"}));
  // Adding while not frozen inserts in order; equal labels keep their adding order.
  GtkIconListItem *b2 = add ("bravo");
  // get_index counts from 1 and get_nth from 0. The order is now alpha, bravo, bravo, charlie,
  // delta, so the new bravo behind the old one has index 3, and the icon that get_nth finds at 0
  // has index 1. Null gives -1.
  EXPECT_EQ (gtk_icon_list_get_index (list, b2), 3);
  EXPECT_STREQ (gtk_icon_list_get_nth (list, 0)->label, "alpha");
  EXPECT_EQ (gtk_icon_list_get_index (list, gtk_icon_list_get_nth (list, 0)), 1);
  EXPECT_EQ (gtk_icon_list_get_nth (list, 99), nullptr);
  EXPECT_EQ (gtk_icon_list_get_index (list, nullptr), -1);
  EXPECT_EQ (list->num_icons, 5);
}

TEST_F (IconList, LinksAndRemoval)
{
  make (GTK_ICON_LIST_LABEL_BELOW);
  // Only the addresses of these two matter: a link is a pointer the caller chooses, and an icon is
  // found again by comparing it.
  int a = 1, b = 2;
  GtkIconListItem *x = gtk_icon_list_add_from_data (list, picture (), "x", &a);
  GtkIconListItem *y = add ("y");
  gtk_icon_list_link (y, &b);
  EXPECT_EQ (gtk_icon_list_get_link (y), &b);
  EXPECT_EQ (gtk_icon_list_get_icon_from_link (list, &a), x);
  EXPECT_EQ (gtk_icon_list_get_icon_from_link (list, &b), y);
  show ();
  gtk_icon_list_select_icon (list, x);
  Counter unselected;
  g_signal_connect (list, "unselect_icon", G_CALLBACK (+[] (GtkIconList *, GtkIconListItem *, GdkEvent *, gpointer d) {
                      ++static_cast<Counter *> (d)->calls;
                    }),
                    &unselected);
  // Removing a selected icon first takes it out of the selection, so unselect_icon is emitted
  // once. The position counts from 0, which makes this the icon x.
  gtk_icon_list_remove_nth (list, 0);
  EXPECT_EQ (unselected.calls, 1);
  EXPECT_EQ (list->num_icons, 1);
  EXPECT_EQ (list->selection, nullptr);
  EXPECT_EQ (gtk_icon_list_get_nth (list, 0), y);
  // The icon is gone: calls with it are refused, not followed.
  {
    kvtest::LogCapture capture;
    // x now points to an icon that no longer exists, so it must be recognised by its address
    // alone. The call gives one critical message and changes nothing.
    gtk_icon_list_link (x, &a);
    EXPECT_EQ (capture.criticals (), 1);
  }
  gtk_icon_list_remove (list, x); // absent: nothing
  gtk_icon_list_remove (list, y);
  EXPECT_EQ (list->num_icons, 0);
  EXPECT_EQ (list->icons, nullptr);
}

// Handlers that change the selection while everything is unselected.
TEST_F (IconList, UnselectAllWalksACopyOfTheSelection)
{
  make (GTK_ICON_LIST_LABEL_BELOW);
  gtk_icon_list_set_selection_mode (list, GTK_SELECTION_MULTIPLE);
  std::vector<GtkIconListItem *> items;
  for (const char *l : {"a", "b", "c", "d"})
    items.push_back (add (l));
  show ();
  for (GtkIconListItem *i : items)
    gtk_icon_list_select_icon (list, i);
  ASSERT_EQ (g_list_length (list->selection), 4u);
  // Each unselect removes the next icon of the selection from the list.
  g_signal_connect (list, "unselect_icon", G_CALLBACK (+[] (GtkIconList *l, GtkIconListItem *, GdkEvent *, gpointer) {
                      // Removing a selected icon emits unselect_icon again, so this handler calls
                      // itself until the selection is empty, hence the check for null. The outer
                      // walk then still holds icons that are gone and has to pass over them.
                      if (l->selection)
                        gtk_icon_list_remove (l, static_cast<GtkIconListItem *> (l->selection->data));
                    }),
                    nullptr);
  gtk_icon_list_unselect_all (list);
  EXPECT_EQ (list->selection, nullptr);
  for (GList *l = list->icons; l; l = l->next)
    EXPECT_EQ (static_cast<GtkIconListItem *> (l->data)->state, GTK_STATE_NORMAL);
}

// Destroy clears whatever the handlers say, and a second destroy does nothing.
TEST_F (IconList, DestroyClearsDespiteVetoesAndMayRunTwice)
{
  make (GTK_ICON_LIST_LABEL_BELOW);
  GtkIconListItem *item = add ("a");
  add ("b");
  show ();
  gtk_icon_list_set_active_icon (list, item);
  ASSERT_EQ (list->active_icon, item);
  Counter refuse;
  refuse.answer = FALSE;
  g_signal_connect (list, "deactivate_icon", G_CALLBACK (count_item), &refuse);
  // The extra reference keeps the list's memory valid after the destroy, so that its fields can be
  // read and it can be destroyed again.
  g_object_ref (list);
  gtk_widget_destroy (widget);
  EXPECT_EQ (list->num_icons, 0);
  EXPECT_EQ (list->icons, nullptr);
  EXPECT_EQ (list->active_icon, nullptr);
  gtk_object_destroy (GTK_OBJECT (list));
  g_object_unref (list);
}

TEST_F (IconList, AddingABadPictureReturnsNull)
{
  make (GTK_ICON_LIST_LABEL_BELOW);
  std::string dir = kvtest::temp_dir ();
  std::string broken = dir + "/broken.xpm";
  g_file_set_contents (broken.c_str (), "not a picture", -1, nullptr);
  // Two different failures: a file that does not exist and one that exists but holds no picture.
  // Each gets its own capture, so the message is known to belong to that file, and neither adds an
  // icon.
  for (const std::string &file : {dir + "/missing.xpm", broken}) {
    kvtest::LogCapture capture;
    EXPECT_EQ (gtk_icon_list_add (list, file.c_str (), "x", nullptr), nullptr);
    EXPECT_TRUE (capture.contains ("Can not load picture")) << file;
  }
  EXPECT_EQ (list->num_icons, 0);
  // A real file loads.
  std::string good = dir + "/good.xpm";
  // The first string of the XPM gives width 2, height 2, one colour and one character per pixel,
  // which is where the requested width of 2 comes from.
  std::string text = "/* XPM */\nstatic char *x[] = {\n\"2 2 1 1\",\n\"a c #ff0000\",\n\"aa\",\n\"aa\"};\n";
  g_file_set_contents (good.c_str (), text.c_str (), -1, nullptr);
  GtkIconListItem *item = gtk_icon_list_add (list, good.c_str (), "good", nullptr);
  ASSERT_NE (item, nullptr);
  EXPECT_EQ (gtk_icon_list_get_pixmap (item)->requisition.width, 2);
}

// Only icons that are seen get widgets; scrolling brings the rest to life.
TEST_F (IconList, MakesWidgetsForIconsInView)
{
  // The window is built here and not with make, because the list has to sit in a scrolled viewport
  // where most of its icons are out of view.
  window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size (GTK_WINDOW (window), 300, 200);
  GtkWidget *scroller = gtk_scrolled_window_new (nullptr, nullptr);
  // Without horizontal scrolling the list is held to the width of the window, so the icons wrap
  // into rows and the content grows downwards.
  gtk_scrolled_window_set_policy (GTK_SCROLLED_WINDOW (scroller), GTK_POLICY_NEVER, GTK_POLICY_ALWAYS);
  widget = gtk_icon_list_new (20, GTK_ICON_LIST_LABEL_BELOW);
  list = GTK_ICON_LIST (widget);
  gtk_scrolled_window_add_with_viewport (GTK_SCROLLED_WINDOW (scroller), widget);
  gtk_container_add (GTK_CONTAINER (window), scroller);
  // Adding 3000 icons while frozen leaves the sorting and the layout to the single thaw.
  gtk_icon_list_freeze (list);
  // Starting at 10000 gives all labels five digits, so their alphabetical order is also the
  // numeric one and the last icon is "12999".
  for (int i = 0; i < 3000; ++i)
    add (std::to_string (10000 + i).c_str ());
  gtk_icon_list_thaw (list);
  show ();
  int made = 0;
  for (GList *l = list->icons; l; l = l->next)
    made += kv::icon_list_item_has_widgets (static_cast<GtkIconListItem *> (l->data));
  EXPECT_GT (made, 0);
  // A view of 300 by 200 holds at most five labels of 60 pixels across and ten rows of 20 pixels,
  // so 100 leaves ample slack while still ruling out widgets for all 3000.
  EXPECT_LT (made, 100);
  GtkIconListItem *last = static_cast<GtkIconListItem *> (g_list_last (list->icons)->data);
  EXPECT_FALSE (kv::icon_list_item_has_widgets (last));
  GtkAdjustment *v = gtk_scrolled_window_get_vadjustment (GTK_SCROLLED_WINDOW (scroller));
  // A lower bound for the height: four labels of 60 pixels with 10 between them fit in a row, and
  // a row is taller than the 20 used here, so 750 rows need more than 15000 pixels.
  EXPECT_GT (v->upper, 3000 / 4 * 20);
  // The upper end less one page is the furthest the view can scroll, which brings the last row
  // into sight.
  gtk_adjustment_set_value (v, v->upper - v->page_size);
  kvtest::flush ();
  EXPECT_TRUE (kv::icon_list_item_has_widgets (last));
  EXPECT_TRUE (gtk_widget_get_mapped (last->entry));
}

// A new picture takes the old one's place and shows; a new label is shortened again.
TEST_F (IconList, SetPixmapAndSetLabelReplaceWhatIsShown)
{
  make (GTK_ICON_LIST_LABEL_BELOW);
  GtkIconListItem *item = add ("first");
  add ("second");
  show ();
  GtkWidget *old = gtk_icon_list_get_pixmap (item);
  // The weak pointer sets old to null when the widget is finalized, so the later check proves that
  // it was really freed and not merely taken out of the list.
  g_object_add_weak_pointer (G_OBJECT (old), reinterpret_cast<gpointer *> (&old));
  // A depth of -1 takes the depth from the window, which has to exist by then, so this comes after
  // show.
  GdkPixmap *big = gdk_pixmap_new (widget->window, 40, 30, -1);
  gtk_icon_list_set_pixmap (item, big, nullptr);
  // From here the picture widget alone has to keep the pixmap alive. Later big is only compared as
  // an address.
  g_object_unref (big);
  kvtest::flush ();
  EXPECT_EQ (old, nullptr) << "the old picture widget is destroyed";
  GtkWidget *now = gtk_icon_list_get_pixmap (item);
  ASSERT_TRUE (GTK_IS_PIXMAP (now));
  GdkPixmap *drawn = nullptr;
  GdkBitmap *mask = nullptr;
  gtk_pixmap_get (GTK_PIXMAP (now), &drawn, &mask);
  EXPECT_EQ (drawn, big);
  EXPECT_TRUE (gtk_widget_get_mapped (now));
  EXPECT_EQ (now->allocation.width, 40);
  EXPECT_EQ (now->allocation.height, 30);

  gtk_icon_list_set_label (list, item, "a label far too long for the space");
  // The full text is kept in label while entry_label holds the shortened one. Setting a short
  // label afterwards must drop the "..." again.
  EXPECT_STREQ (item->label, "a label far too long for the space");
  EXPECT_TRUE (g_str_has_suffix (item->entry_label, "..."));
  EXPECT_EQ (shown (item), item->entry_label);
  gtk_icon_list_set_label (list, item, "ok");
  EXPECT_STREQ (item->entry_label, "ok");
}

// The same through the X server: the pointer clicks, the keyboard types.
TEST_F (IconList, RealPointerSelectsEditsAndEndsEditing)
{
  // Skips before any lock is taken, so a machine without the tool does not hold up other tests.
  if (!kvtest::have_xdotool ())
    GTEST_SKIP () << "xdotool is not installed";
  kvtest::DisplayLock pointer ("x_pointer");
  kvtest::DisplayLock selections ("selections");
  kvtest::PointerHome home;
  make (GTK_ICON_LIST_LABEL_BELOW);
  GtkIconListItem *a = add ("alpha"), *b = add ("beta");
  gtk_icon_list_set_selection_mode (list, GTK_SELECTION_MULTIPLE);
  show ();
  // Real clicks go to whatever window is on top at that point of the screen, so this one is raised
  // first.
  gdk_window_raise (window->window);
  Counter changed;
  g_signal_connect (list, "text_changed", G_CALLBACK (count_text), &changed);

  kvtest::real_click (kvtest::screen_centre (a->pixmap));
  // The click travels through the X server and arrives some time later, so the state is polled and
  // not checked at once.
  ASSERT_TRUE (kvtest::wait_until ([&] { return a->state == GTK_STATE_SELECTED; }));
  kvtest::real_click (kvtest::screen_centre (b->pixmap));
  ASSERT_TRUE (kvtest::wait_until ([&] { return b->state == GTK_STATE_SELECTED; }));
  EXPECT_EQ (a->state, GTK_STATE_SELECTED) << "multiple selection keeps the first";

  // A second click on the selected label makes it the active, editable icon.
  kvtest::real_click (kvtest::screen_centre (b->entry));
  ASSERT_TRUE (kvtest::wait_until ([&] { return gtk_icon_list_get_active_icon (list) == b; }));
  EXPECT_TRUE (gtk_editable_get_editable (GTK_EDITABLE (b->entry)));
  // Starting to edit one icon clears the rest of the selection, even in multiple mode.
  EXPECT_EQ (a->state, GTK_STATE_NORMAL);

  kvtest::focus (b->entry);
  // The grab sends all key events to this window, so the typing does not depend on which window
  // has the keyboard focus. It has to be released again before the test ends.
  ASSERT_EQ (gdk_keyboard_grab (window->window, FALSE, GDK_CURRENT_TIME), GDK_GRAB_SUCCESS);
  kvtest::real_key ("End");
  kvtest::real_key ("x");
  EXPECT_TRUE (kvtest::wait_until ([&] { return changed.calls > 0; }));
  EXPECT_STREQ (b->label, "betax");
  kvtest::real_key ("Return");
  EXPECT_TRUE (kvtest::wait_until ([&] { return gtk_icon_list_get_active_icon (list) == nullptr; }));
  gdk_display_keyboard_ungrab (gdk_display_get_default (), GDK_CURRENT_TIME);
  kvtest::flush ();
  EXPECT_EQ (b->state, GTK_STATE_SELECTED);
  EXPECT_FALSE (gtk_editable_get_editable (GTK_EDITABLE (b->entry)));
  EXPECT_STREQ (b->entry_label, "betax");
}

TEST_F (IconList, BadArguments)
{
  make (GTK_ICON_LIST_LABEL_BELOW);
  static GdkColor white = {0, 0xFFFF, 0xFFFF, 0xFFFF};
  kvtest::check_bad_calls ({
      KV_BAD (gtk_icon_list_construct, GtkIconList, 20, 0),
      KV_BAD (gtk_icon_list_add, GtkIconList, "x.xpm", "x", nullptr),
      KV_BAD (gtk_icon_list_add_from_data, GtkIconList, picture (), "x", nullptr),
      KV_BAD (gtk_icon_list_remove, GtkIconList, nullptr),
      KV_BAD (gtk_icon_list_remove_nth, GtkIconList, 0),
      KV_BAD (gtk_icon_list_clear, GtkIconList),
      KV_BAD (gtk_icon_list_freeze, GtkIconList),
      KV_BAD (gtk_icon_list_thaw, GtkIconList),
      KV_BAD (gtk_icon_list_update, GtkIconList),
      KV_BAD (gtk_icon_list_set_mode, GtkIconList, 1),
      KV_BAD (gtk_icon_list_get_mode, GtkIconList),
      KV_BAD (gtk_icon_list_set_text_space, GtkIconList, 10),
      KV_BAD (gtk_icon_list_get_text_space, GtkIconList),
      KV_BAD (gtk_icon_list_set_icon_width, GtkIconList, 10),
      KV_BAD (gtk_icon_list_get_icon_width, GtkIconList),
      KV_BAD (gtk_icon_list_set_icon_border, GtkIconList, 10),
      KV_BAD (gtk_icon_list_get_icon_border, GtkIconList),
      KV_BAD (gtk_icon_list_set_row_spacing, GtkIconList, 10),
      KV_BAD (gtk_icon_list_get_row_spacing, GtkIconList),
      KV_BAD (gtk_icon_list_set_col_spacing, GtkIconList, 10),
      KV_BAD (gtk_icon_list_get_col_spacing, GtkIconList),
      KV_BAD (gtk_icon_list_set_selection_mode, GtkIconList, GTK_SELECTION_SINGLE),
      KV_BAD (gtk_icon_list_set_editable, GtkIconList, TRUE),
      KV_BAD (gtk_icon_list_is_editable, GtkIconList),
      KV_BAD (gtk_icon_list_set_background, GtkIconList, &white),
      KV_BAD (gtk_icon_list_get_nth, GtkIconList, 0),
      KV_BAD (gtk_icon_list_get_index, GtkIconList, nullptr),
      KV_BAD (gtk_icon_list_get_icon_at, GtkIconList, 0, 0),
      KV_BAD (gtk_icon_list_get_active_icon, GtkIconList),
      KV_BAD (gtk_icon_list_select_icon, GtkIconList, nullptr),
      KV_BAD (gtk_icon_list_unselect_icon, GtkIconList, nullptr),
      KV_BAD (gtk_icon_list_unselect_all, GtkIconList),
      KV_BAD (gtk_icon_list_set_active_icon, GtkIconList, nullptr),
      KV_BAD (gtk_icon_list_get_icon_from_link, GtkIconList, nullptr),
      KV_BAD (gtk_icon_list_set_label, GtkIconList, nullptr, "x"),
      // Icons: a NULL or a pointer that is no icon of any list.
      KV_BAD (gtk_icon_list_link, GtkIconListItem, nullptr),
      KV_BAD (gtk_icon_list_get_link, GtkIconListItem),
      KV_BAD (gtk_icon_list_get_entry, GtkIconListItem),
      KV_BAD (gtk_icon_list_get_pixmap, GtkIconListItem),
      KV_BAD (gtk_icon_list_set_pixmap, GtkIconListItem, nullptr, nullptr),
  });
  // Values outside their enumerations, and icons of another list.
  GtkIconList *other = GTK_ICON_LIST (gtk_icon_list_new (20, 2));
  // This list is never put in a container, so the test takes over the floating reference itself
  // and gives it back at the end, after the destroy.
  g_object_ref_sink (other);
  GtkIconListItem *foreign = gtk_icon_list_add_from_data (other, picture (), "f", nullptr);
  GtkIconListItem *mine = add ("m");
  // Calls with a valid list or icon but another argument that must be refused. Each has to give
  // exactly one critical message, and the checks after the loop show that neither list was
  // changed.
  struct Bad {
    const char *what;
    std::function<void ()> call;
  } bad[] = {
      {"new with mode 7", [] { EXPECT_EQ (gtk_icon_list_new (20, 7), nullptr); }},
      {"set_mode 3", [&] { gtk_icon_list_set_mode (list, 3); }},
      {"set_selection_mode 9", [&] { gtk_icon_list_set_selection_mode (list, GtkSelectionMode (9)); }},
      {"select a foreign icon", [&] { gtk_icon_list_select_icon (list, foreign); }},
      {"set_label of a foreign icon", [&] { gtk_icon_list_set_label (list, foreign, "x"); }},
      {"set_active_icon foreign", [&] { gtk_icon_list_set_active_icon (list, foreign); }},
      {"set_pixmap with no pixmap", [&] { gtk_icon_list_set_pixmap (mine, nullptr, nullptr); }},
  };
  for (const Bad &b : bad) {
    SCOPED_TRACE (b.what);
    // A new capture for each call, so that the count of 1 belongs to that call alone.
    kvtest::LogCapture capture;
    b.call ();
    EXPECT_EQ (capture.criticals (), 1);
  }
  EXPECT_EQ (list->mode, GTK_ICON_LIST_LABEL_BELOW);
  EXPECT_EQ (list->selection_mode, GTK_SELECTION_SINGLE);
  EXPECT_EQ (foreign->state, GTK_STATE_NORMAL);
  EXPECT_EQ (gtk_icon_list_get_index (list, foreign), -1);
  // Fields written directly with nonsense are read into range.
  list->mode = 42;
  list->selection_mode = GtkSelectionMode (42);
  list->icon_width = -7;
  list->text_space = G_MAXINT;
  gtk_icon_list_update (list);
  show ();
  click_picture (mine);
  gtk_widget_destroy (GTK_WIDGET (other));
  g_object_unref (other);
}

} // namespace
