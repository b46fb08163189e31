// GtkCheckItem: its size rules, its indicator's pixels in every state, and pointer and
// keyboard behaviour as a check button's.
#include <korvane/gtkcheckitem.h>

#include "kvtest.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// The size and position sums in these tests build on this value and the spacing;
// ClassRecordAndRegistration checks both against the class record.
constexpr int kS = 14;      // indicator size
constexpr int kSpacing = 2; // indicator spacing
constexpr guint32 kWhite = 0xFFFFFF, kBlack = 0x000000;

guint32
rgb (const GdkColor &c)
{
  return guint32 ((c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8));
}

class CheckItem : public ::testing::Test {
protected:
  // Takes a new, unparented item. The fixed container and the size request pin its allocation, so
  // positions can be computed whatever the font. Set a border width before calling this, as the
  // window is shown and drawn before it returns.
  void make (GtkWidget *w, int width = 160, int height = 30)
  {
    window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
    gtk_window_move (GTK_WINDOW (window), 40, 650);
    GtkWidget *fixed = gtk_fixed_new ();
    gtk_container_add (GTK_CONTAINER (window), fixed);
    item = w;
    gtk_widget_set_size_request (item, width, height);
    gtk_fixed_put (GTK_FIXED (fixed), item, 10, 10);
    g_signal_connect (item, "toggled", G_CALLBACK (+[] (GtkWidget *, int *n) { ++*n; }), &toggles);
    // Has to come before the window is shown, because it realizes the toplevel itself.
    kvtest::keep_pixels_private (window);
    kvtest::show_and_wait (window);
  }
  void TearDown () override
  {
    // Tests that never call make have no window; they sink the widgets they create themselves.
    if (window)
      gtk_widget_destroy (window);
    kvtest::flush ();
  }
  // The indicator's top-left corner, where the widget puts it.
  std::pair<int, int> square () const
  {
    // The item has no window of its own, so its allocation is in the coordinates of the toplevel's
    // window. That is why the pixels are read from window->window.
    const GtkAllocation &a = item->allocation;
    int border = int (GTK_CONTAINER (item)->border_width);
    // With a child the square stands at the left, centred in height: a 160 by 30 item without
    // border gives the offset 2, 8. Without a child it is centred both ways.
    if (gtk_bin_get_child (GTK_BIN (item)))
      return {a.x + kSpacing + border, a.y + (a.height - kS) / 2};
    return {a.x + a.width / 2 - kS / 2, a.y + a.height / 2 - kS / 2};
  }
  // Inside the sunken frame of the square: black where the mark is, white elsewhere.
  void expect_indicator (bool marked)
  {
    auto [x, y] = square ();
    const int t = item->style->xthickness;
    std::set<std::pair<int, int>> mark;
    // The mark is two strokes, each drawn three times, one pixel higher at each lift. With a
    // thickness of 2 and lift 0 they run from 3, 8 down to 5, 10 and from there up to 10, 5. The
    // set absorbs the points where strokes meet.
    for (int lift = 0; lift < 3; ++lift) {
      for (int i = 0; i <= 2; ++i) // down and right from (t+1, t+6)
        mark.insert ({t + 1 + i, t + 6 - lift + i});
      for (int i = 0; i <= 5; ++i) // up and right to (S-t-2, t+3)
        mark.insert ({t + 3 + i, kS - t - 2 - lift - i});
    }
    std::vector<guint32> px = kvtest::pixels (window->window, x, y, kS, kS);
    // Guards the indexing below. ASSERT returns from this helper only, so the calling test goes on
    // after a failure here.
    ASSERT_EQ (px.size (), size_t (kS * kS));
    // Skips the frame, t pixels wide on each side, since its colours come from the style and are
    // not plain black or white.
    for (int j = t; j < kS - t; ++j)
      for (int i = t; i < kS - t; ++i) {
        bool black = marked && mark.count ({i, j});
        EXPECT_EQ (px[size_t (j * kS + i)], black ? kBlack : kWhite) << "at " << i << ", " << j;
      }
    // The frame is sunken: dark above and left, light below and right.
    EXPECT_EQ (px[0], rgb (item->style->dark[GTK_STATE_NORMAL]));
    EXPECT_EQ (px[size_t (kS * kS - 1)], rgb (item->style->light[GTK_STATE_NORMAL]));
  }
  // Pixels of the top edge of the widget's inner rectangle that are not the background.
  int marks_on_top_edge ()
  {
    const GtkAllocation &a = item->allocation;
    int border = int (GTK_CONTAINER (item)->border_width);
    std::vector<guint32> row = kvtest::pixels (window->window, a.x + border, a.y + border,
                                               a.width - 2 * border, 1);
    // The background is the toplevel's: the item has no window, so where it paints nothing the
    // toplevel shows through.
    const guint32 bg = rgb (window->style->bg[GTK_STATE_NORMAL]);
    int n = 0;
    for (guint32 p : row)
      n += p != bg;
    return n;
  }
  bool active () const { return GTK_TOGGLE_BUTTON (item)->active; }

  // As a member it is taken before the test body and released after TearDown. Every test of this
  // fixture thus runs alone among the holders of this lock, so the real pointer cannot cross its
  // window on their behalf.
  kvtest::DisplayLock lock{"x_pointer"};
  GtkWidget *window = nullptr, *item = nullptr;
  int toggles = 0;
};

TEST_F (CheckItem, ClassRecordAndRegistration)
{
  EXPECT_STREQ (g_type_name (gtk_check_item_get_type ()), "GtkCheckItem");
  EXPECT_EQ (g_type_parent (gtk_check_item_get_type ()), GTK_TYPE_TOGGLE_BUTTON);
  // The reference makes sure that the class exists even when no item has been created yet; the
  // unref below pairs with it.
  GtkCheckItemClass *k = GTK_CHECK_ITEM_CLASS (g_type_class_ref (gtk_check_item_get_type ()));
  EXPECT_EQ (k->indicator_size, kS);
  EXPECT_EQ (k->indicator_spacing, kSpacing);
  EXPECT_NE (k->draw_indicator, nullptr);
  g_type_class_unref (k);
  GtkWidget *w = gtk_check_item_new ();
  EXPECT_FALSE (gtk_widget_get_has_window (w));
  EXPECT_FALSE (gtk_widget_get_receives_default (w));
  EXPECT_TRUE (GTK_TOGGLE_BUTTON (w)->draw_indicator);
  EXPECT_EQ (gtk_bin_get_child (GTK_BIN (w)), nullptr);
  gtk_object_sink (GTK_OBJECT (w));
}

TEST_F (CheckItem, RequestsTheToggleButtonsSizePlusTheIndicator)
{
  struct Case {
    const char *label; // NULL: no child
    guint border;
  };
  for (Case c : {Case{"Show the grid", 0}, Case{"x", 0}, Case{"A longer label than most", 7}, Case{nullptr, 0}}) {
    SCOPED_TRACE (c.label ? c.label : "(no label)");
    GtkWidget *w = c.label ? gtk_check_item_new_with_label (c.label) : gtk_check_item_new ();
    // A plain toggle button with the same label and border is the measure: font and theme add the
    // same to both, which leaves only the indicator's share to check.
    GtkWidget *plain = c.label ? gtk_toggle_button_new_with_label (c.label) : gtk_toggle_button_new ();
    gtk_container_set_border_width (GTK_CONTAINER (w), c.border);
    gtk_container_set_border_width (GTK_CONTAINER (plain), c.border);
    GtkRequisition req, base;
    gtk_widget_size_request (w, &req);
    gtk_widget_size_request (plain, &base);
    // With size 14 and spacing 2 the item is 14 + 6 + 2 = 22 pixels wider. Its height is the
    // larger of the button's and 14 + 4 = 18, plus 2.
    EXPECT_EQ (req.width, base.width + kS + 3 * kSpacing + 2);
    EXPECT_EQ (req.height, std::max (base.height, kS + 2 * kSpacing) + 2);
    if (c.label) {
      // The label's own request is its text in the style's font.
      GtkWidget *label = gtk_bin_get_child (GTK_BIN (w));
      // Measures the text apart from the label's own request, so that a label asking for too
      // little room cannot pass by agreeing with itself.
      PangoLayout *layout = gtk_widget_create_pango_layout (label, c.label);
      int tw = 0, th = 0;
      pango_layout_get_pixel_size (layout, &tw, &th);
      g_object_unref (layout);
      GtkRequisition lr;
      gtk_widget_size_request (label, &lr);
      EXPECT_EQ (lr.width, tw + 2 * GTK_MISC (label)->xpad);
      EXPECT_GE (req.width, tw + kS + 3 * kSpacing + 2);
      EXPECT_FLOAT_EQ (GTK_MISC (label)->xalign, 0.0f);
      EXPECT_FLOAT_EQ (GTK_MISC (label)->yalign, 0.5f);
    }
    gtk_object_sink (GTK_OBJECT (w));
    gtk_object_sink (GTK_OBJECT (plain));
  }
  // Without the indicator it is a toggle button.
  GtkWidget *w = gtk_check_item_new_with_label ("as a button");
  GtkWidget *plain = gtk_toggle_button_new_with_label ("as a button");
  // Turning the mode off clears draw_indicator; the item must then ask for no extra room at all.
  gtk_toggle_button_set_mode (GTK_TOGGLE_BUTTON (w), FALSE);
  GtkRequisition req, base;
  gtk_widget_size_request (w, &req);
  gtk_widget_size_request (plain, &base);
  EXPECT_EQ (req.width, base.width);
  EXPECT_EQ (req.height, base.height);
  gtk_object_sink (GTK_OBJECT (w));
  gtk_object_sink (GTK_OBJECT (plain));
}

TEST_F (CheckItem, TheLabelSitsRightOfTheIndicator)
{
  GtkWidget *w = gtk_check_item_new_with_label ("placed");
  gtk_container_set_border_width (GTK_CONTAINER (w), 3);
  make (w);
  const GtkAllocation &a = item->allocation;
  const GtkAllocation &c = gtk_bin_get_child (GTK_BIN (item))->allocation;
  // 3 + 14 + 6 + 1 = 24. In the 160 by 30 allocation the label gets 160 - 24 - 3 - 1 = 132 by 30 -
  // 8 = 22 pixels. The lone 1 is half of the 2 that the size request adds.
  const int offset = 3 + kS + 3 * kSpacing + 1;
  EXPECT_EQ (c.x, a.x + offset);
  EXPECT_EQ (c.y, a.y + 3 + 1);
  EXPECT_EQ (c.width, a.width - offset - 3 - 1);
  EXPECT_EQ (c.height, a.height - 2 * (3 + 1));
  // The input window covers the whole allocation.
  gint x, y, ww, wh;
  // The event window is a child of the toplevel's window, so its position can be compared directly
  // with the allocation.
  gdk_window_get_geometry (GTK_BUTTON (item)->event_window, &x, &y, &ww, &wh, nullptr);
  EXPECT_EQ (std::make_pair (x, y), std::make_pair (a.x, a.y));
  EXPECT_EQ (std::make_pair (ww, wh), std::make_pair (a.width, a.height));
}

TEST_F (CheckItem, ShowsAnEmptySquareAndAMarkWhenToggled)
{
  make (gtk_check_item_new_with_label ("check"));
  expect_indicator (false);
  kvtest::click (item);
  EXPECT_TRUE (active ());
  EXPECT_EQ (toggles, 1);
  expect_indicator (true);
  kvtest::click (item);
  EXPECT_FALSE (active ());
  expect_indicator (false);
}

TEST_F (CheckItem, WithoutALabelTheSquareIsCentred)
{
  make (gtk_check_item_new (), 61, 41);
  auto [x, y] = square ();
  // Odd sizes show the rounding: 61 / 2 is 30 and 41 / 2 is 20, so the square starts 23 and 13
  // pixels in.
  EXPECT_EQ (x, item->allocation.x + 30 - 7);
  EXPECT_EQ (y, item->allocation.y + 20 - 7);
  gtk_toggle_button_set_active (GTK_TOGGLE_BUTTON (item), TRUE);
  kvtest::flush ();
  expect_indicator (true);
}

TEST_F (CheckItem, InsensitiveItKeepsItsIndicatorAndIgnoresThePointer)
{
  make (gtk_check_item_new_with_label ("off"));
  // Activated while still sensitive. This call is the one toggle that the last check expects; the
  // click must not add a second.
  gtk_toggle_button_set_active (GTK_TOGGLE_BUTTON (item), TRUE);
  gtk_widget_set_sensitive (item, FALSE);
  kvtest::flush ();
  EXPECT_EQ (gtk_widget_get_state (item), GTK_STATE_INSENSITIVE);
  expect_indicator (true);
  kvtest::click (item);
  EXPECT_TRUE (active ());
  EXPECT_EQ (toggles, 1);
}

TEST_F (CheckItem, PrelightAndFocusAreShown)
{
  make (gtk_check_item_new_with_label ("hover"));
  const GtkAllocation &a = item->allocation;
  const guint32 normal = rgb (window->style->bg[GTK_STATE_NORMAL]);
  const guint32 prelight = rgb (item->style->bg[GTK_STATE_PRELIGHT]);
  // If the theme used one colour for both states, the pixel checks below could not see a change.
  ASSERT_NE (normal, prelight);
  // A point near the top right corner, clear of the indicator and of the short label at the left,
  // so it shows the plain background.
  EXPECT_EQ (kvtest::pixel (window->window, a.x + a.width - 3, a.y + 3), normal);
  kvtest::enter (GTK_BUTTON (item)->event_window, 5, 5);
  kvtest::flush ();
  EXPECT_EQ (gtk_widget_get_state (item), GTK_STATE_PRELIGHT);
  EXPECT_EQ (kvtest::pixel (window->window, a.x + a.width - 3, a.y + 3), prelight);
  expect_indicator (false);
  kvtest::leave (GTK_BUTTON (item)->event_window, 5, 5);
  kvtest::flush ();
  EXPECT_EQ (kvtest::pixel (window->window, a.x + a.width - 3, a.y + 3), normal);

  // Taken before the focus is given, so that the marks counted afterwards can only come from the
  // focus line.
  EXPECT_EQ (marks_on_top_edge (), 0);
  kvtest::focus (item);
  ASSERT_TRUE (gtk_widget_has_focus (item));
  // A dotted line leaves gaps, so a third of the width is enough.
  EXPECT_GE (marks_on_top_edge (), a.width / 3); // a dotted focus line
  expect_indicator (false);
}

TEST_F (CheckItem, TheKeyboardTogglesItWhenFocused)
{
  make (gtk_check_item_new_with_label ("keys"));
  kvtest::focus (item);
  kvtest::key (item, GDK_space);
  // The toggle may come after the key call has returned, so the main loop runs until it is
  // counted. A timeout is not checked here; the next line fails instead.
  kvtest::wait_until ([&] { return toggles == 1; });
  EXPECT_TRUE (active ());
  kvtest::flush ();
  expect_indicator (true);
  kvtest::key (item, GDK_space);
  kvtest::wait_until ([&] { return toggles == 2; });
  EXPECT_FALSE (active ());
}

TEST_F (CheckItem, RealPointerAndKeyboardToggleIt)
{
  if (!kvtest::have_xdotool ())
    GTEST_SKIP () << "xdotool is not installed";
  kvtest::PointerHome home;
  make (gtk_check_item_new_with_label ("real"));
  // The server gives a real click to the topmost window under the pointer, which must be this one.
  gdk_window_raise (window->window);
  // The label's side counts too: the whole allocation takes the pointer.
  kvtest::ScreenPoint at = kvtest::screen_centre (item);
  // A quarter of 160 moves the click 40 pixels right of the centre, well away from the indicator.
  at.x += item->allocation.width / 4;
  kvtest::real_click (at);
  EXPECT_TRUE (kvtest::wait_until ([&] { return toggles == 1; }));
  EXPECT_TRUE (active ());
  kvtest::flush ();
  expect_indicator (true);

  // Keys from the real keyboard, held for this window so that no other client takes them.
  kvtest::focus (item);
  // With owner_events FALSE all keys are reported to this window until the ungrab below.
  ASSERT_EQ (gdk_keyboard_grab (window->window, FALSE, GDK_CURRENT_TIME), GDK_GRAB_SUCCESS);
  kvtest::real_key ("space");
  EXPECT_TRUE (kvtest::wait_until ([&] { return toggles == 2; }));
  EXPECT_FALSE (active ());
  gdk_display_keyboard_ungrab (gdk_display_get_default (), GDK_CURRENT_TIME);
  kvtest::flush ();
  expect_indicator (false);

  gtk_widget_set_sensitive (item, FALSE);
  kvtest::real_click (at);
  // There is no event to wait for when nothing should happen, so a late toggle gets 100 ms to show
  // itself.
  kvtest::run_for (100);
  EXPECT_EQ (toggles, 2);
  EXPECT_FALSE (active ());
}

TEST (CheckItemBadArguments, EveryPublicFunctionChecksItsObject)
{
  kvtest::check_bad_calls ({
      KV_BAD (gtk_check_item_construct_with_label, GtkCheckItem, "label"),
  });
  // One child only.
  GtkWidget *w = gtk_check_item_new_with_label ("first");
  GtkWidget *first = gtk_bin_get_child (GTK_BIN (w));
  // From here on criticals are expected; outside a capture any of them would fail the test.
  kvtest::LogCapture log;
  gtk_check_item_construct_with_label (GTK_CHECK_ITEM (w), "second");
  EXPECT_EQ (log.criticals (), 1);
  EXPECT_EQ (gtk_bin_get_child (GTK_BIN (w)), first);
  // The indicator's drawing checks what it is given.
  GtkCheckItemClass *k = GTK_CHECK_ITEM_CLASS (GTK_WIDGET_GET_CLASS (w));
  log.clear ();
  k->draw_indicator (nullptr, nullptr);
  // The object is really a GtkLabel. A plain cast is used because GTK_CHECK_ITEM could log a
  // warning of its own about the wrong type.
  k->draw_indicator (reinterpret_cast<GtkCheckItem *> (first), nullptr);
  EXPECT_EQ (log.criticals (), 2);
  gtk_object_sink (GTK_OBJECT (w));
}

} // namespace
