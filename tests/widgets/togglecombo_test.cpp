// The combo base and the toggle combo, driven by synthetic and real X events: opening,
// picking, the ways the pop-up closes, where it opens, and the selection rules.
#include <korvane/gtkcombobox.h>
#include <korvane/gtktogglecombo.h>

#include "combo_fixture.h"

#include <gdk/gdkkeysyms.h>

#include <cstdio>
#include <string>

namespace {

class ToggleCombo : public ComboTest {
protected:
  void SetUp () override
  {
    widget = gtk_toggle_combo_new (3, 4);
    combo = GTK_COMBOBOX (widget);
    tc = GTK_TOGGLE_COMBO (widget);
    changes.connect (widget);
  }
  void make_shown (int x = 40, int y = 600) { show (widget, x, y); }
  void pick (int row, int column) { kvtest::click (tc->grid[row][column]); }
  std::pair<int, int> selection () const
  {
    gint r = 99, c = 99;
    gtk_toggle_combo_get_selection (tc, &r, &c);
    return {r, c};
  }
  // Shown pressed in, whatever the pointer's prelight.
  static bool pressed (GtkWidget *b) { return GTK_TOGGLE_BUTTON (b)->active && GTK_BUTTON (b)->depressed; }

  GtkWidget *widget = nullptr;
  GtkCombobox *combo = nullptr;
  GtkToggleCombo *tc = nullptr;
  Changes changes;
};

using Pairs = std::vector<std::pair<int, int>>;

TEST_F (ToggleCombo, StartsWithAnEmptySelectionAndAClosedPanel)
{
  EXPECT_STREQ (g_type_name (gtk_combobox_get_type ()), "GtkCombobox");
  EXPECT_STREQ (g_type_name (gtk_toggle_combo_get_type ()), "GtkToggleCombo");
  EXPECT_TRUE (GTK_IS_HBOX (widget));
  EXPECT_TRUE (GTK_IS_COMBOBOX (widget));
  EXPECT_EQ (gtk_toggle_combo_get_nrows (tc), 3);
  EXPECT_EQ (gtk_toggle_combo_get_ncols (tc), 4);
  EXPECT_EQ (selection (), std::make_pair (-1, -1));
  EXPECT_EQ (gtk_bin_get_child (GTK_BIN (combo->frame)), tc->table);
  EXPECT_EQ (gtk_frame_get_shadow_type (GTK_FRAME (combo->frame)), GTK_SHADOW_OUT);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      GtkRequisition req;
      gtk_widget_size_request (tc->grid[r][c], &req);
      EXPECT_EQ (req.width, 24);
      EXPECT_EQ (req.height, 24);
      EXPECT_FALSE (GTK_TOGGLE_BUTTON (tc->grid[r][c])->active);
    }
  make_shown ();
  expect_closed (combo);
  // With nothing selected a main-button click announces nothing.
  kvtest::click (combo->main_button);
  expect_closed (combo);
  EXPECT_TRUE (changes.seen.empty ());
}

TEST_F (ToggleCombo, ArrowSitsRightOfTheMainButtonAsTallAsIt)
{
  make_shown ();
  const GtkAllocation &b = combo->main_button->allocation;
  const GtkAllocation &a = combo->arrow->allocation;
  GtkRequisition req;
  gtk_widget_get_child_requisition (combo->arrow, &req);
  EXPECT_EQ (a.x, b.x + b.width);
  EXPECT_EQ (a.y, b.y);
  EXPECT_EQ (a.height, b.height);
  EXPECT_EQ (a.width, req.width);
}

TEST_F (ToggleCombo, PickingACellAnnouncesItOnceAndCloses)
{
  make_shown ();
  open (combo);
  expect_open (combo);
  pick (1, 2);
  EXPECT_EQ (changes.seen, (Pairs{{1, 2}}));
  expect_closed (combo);
  EXPECT_EQ (selection (), std::make_pair (1, 2));
  EXPECT_TRUE (pressed (tc->grid[1][2]));

  // Another cell: the old one is let go.
  open (combo);
  pick (0, 1);
  EXPECT_EQ (changes.seen, (Pairs{{1, 2}, {0, 1}}));
  EXPECT_FALSE (GTK_TOGGLE_BUTTON (tc->grid[1][2])->active);
  EXPECT_EQ (gtk_widget_get_state (tc->grid[1][2]), GTK_STATE_NORMAL);
  EXPECT_TRUE (pressed (tc->grid[0][1]));

  // The selected cell again stays selected and is announced again.
  open (combo);
  pick (0, 1);
  EXPECT_EQ (changes.seen.back (), std::make_pair (0, 1));
  EXPECT_EQ (changes.seen.size (), 3u);
  EXPECT_TRUE (pressed (tc->grid[0][1]));
  expect_closed (combo);

  // So does a click on the main button, with the panel closed.
  kvtest::click (combo->main_button);
  EXPECT_EQ (changes.seen.size (), 4u);
  EXPECT_EQ (changes.seen.back (), std::make_pair (0, 1));
  expect_closed (combo);
}

TEST_F (ToggleCombo, ArrowOpensAndClosesWithoutAPick)
{
  make_shown ();
  open (combo);
  gtk_toggle_button_set_active (GTK_TOGGLE_BUTTON (combo->arrow), FALSE);
  kvtest::flush ();
  expect_closed (combo);
  open (combo);
  gtk_combobox_hide_popdown_window (combo);
  kvtest::flush ();
  expect_closed (combo);
  EXPECT_TRUE (changes.seen.empty ());
}

TEST_F (ToggleCombo, AClickInThePanelKeepsItOpenAClickOutsideClosesIt)
{
  make_shown ();
  open (combo);
  // Between the buttons: the panel's own background.
  GtkWidget *event_box = gtk_bin_get_child (GTK_BIN (combo->popwin));
  kvtest::button_press (event_box->window, 1, 1);
  kvtest::button_release (event_box->window, 1, 1);
  kvtest::flush ();
  expect_open (combo);
  // On the main window, which the grab hands to the pop-up.
  kvtest::button_press (window->window, 2, 2);
  kvtest::button_release (window->window, 2, 2);
  kvtest::flush ();
  expect_closed (combo);
  // On the combo's own arrow: closes, does not open again.
  open (combo);
  kvtest::button_press (GTK_BUTTON (combo->arrow)->event_window, 3, 3);
  kvtest::button_release (GTK_BUTTON (combo->arrow)->event_window, 3, 3);
  kvtest::flush ();
  expect_closed (combo);
  EXPECT_TRUE (changes.seen.empty ());
}

TEST_F (ToggleCombo, EscapeClosesWithoutAPick)
{
  make_shown ();
  // From the focused main window, through the grab.
  open (combo);
  kvtest::key (window, GDK_Escape);
  kvtest::flush ();
  expect_closed (combo);
  // Straight to the pop-up, as its keyboard grab delivers it.
  open (combo);
  kvtest::key (combo->popwin, GDK_Escape);
  kvtest::flush ();
  expect_closed (combo);
  EXPECT_TRUE (changes.seen.empty ());
  EXPECT_FALSE (GTK_TOGGLE_BUTTON (combo->arrow)->active);
}

TEST_F (ToggleCombo, TheKeyboardMovesInTheGridAndPicks)
{
  make_shown ();
  // Nothing selected: the focus starts in the first cell.
  open (combo);
  EXPECT_TRUE (gtk_widget_has_focus (tc->grid[0][0]));
  kvtest::key (combo->popwin, GDK_Right);
  kvtest::key (combo->popwin, GDK_Down);
  EXPECT_TRUE (gtk_widget_has_focus (tc->grid[1][1]));
  kvtest::key (combo->popwin, GDK_space);
  kvtest::wait_until ([&] { return !changes.seen.empty (); });
  EXPECT_EQ (changes.seen, (Pairs{{1, 1}}));
  kvtest::flush ();
  expect_closed (combo);
  // Closed, the grid keeps no focus that a main-button click could take for a pick.
  EXPECT_FALSE (gtk_widget_has_focus (tc->grid[1][1]));
  kvtest::click (combo->main_button);
  EXPECT_EQ (changes.seen.back (), std::make_pair (1, 1));

  // Opened again, the focus is on the selected cell.
  gtk_toggle_combo_select (tc, 2, 3);
  changes.seen.clear ();
  open (combo);
  EXPECT_TRUE (gtk_widget_has_focus (tc->grid[2][3]));
  kvtest::key (combo->popwin, GDK_Left);
  kvtest::key (window, GDK_Return); // through the grab, from the main window
  kvtest::wait_until ([&] { return !changes.seen.empty (); });
  EXPECT_EQ (changes.seen, (Pairs{{2, 2}}));
  kvtest::flush ();
  expect_closed (combo);
}

TEST_F (ToggleCombo, ALostPointerGrabClosesIt)
{
  make_shown ();
  open (combo);
  // Another window of the application takes the pointer.
  GtkWidget *other = gtk_window_new (GTK_WINDOW_POPUP);
  gtk_window_move (GTK_WINDOW (other), 300, 300);
  gtk_widget_set_size_request (other, 20, 20);
  kvtest::show_and_wait (other);
  ASSERT_EQ (gdk_pointer_grab (other->window, FALSE, GDK_BUTTON_PRESS_MASK, nullptr, nullptr,
                               GDK_CURRENT_TIME),
             GDK_GRAB_SUCCESS);
  kvtest::flush ();
  EXPECT_FALSE (gtk_widget_get_visible (combo->popwin));
  EXPECT_FALSE (GTK_TOGGLE_BUTTON (combo->arrow)->active);
  EXPECT_EQ (gtk_grab_get_current (), nullptr);
  // The other window's grab is its own.
  EXPECT_TRUE (gdk_display_pointer_is_grabbed (gdk_display_get_default ()));
  gdk_display_pointer_ungrab (gdk_display_get_default (), GDK_CURRENT_TIME);
  gtk_widget_destroy (other);
  EXPECT_TRUE (changes.seen.empty ());
}

TEST_F (ToggleCombo, AnUnrealizedComboDoesNotOpen)
{
  gtk_toggle_button_set_active (GTK_TOGGLE_BUTTON (combo->arrow), TRUE);
  EXPECT_FALSE (GTK_TOGGLE_BUTTON (combo->arrow)->active);
  EXPECT_FALSE (gtk_widget_get_visible (combo->popwin));
  gtk_object_sink (GTK_OBJECT (widget));
}

TEST_F (ToggleCombo, SelectFromTheApiNormalisesOrRefuses)
{
  make_shown ();
  gtk_toggle_combo_select (tc, 1, 2);
  EXPECT_EQ (selection (), std::make_pair (1, 2));
  EXPECT_TRUE (pressed (tc->grid[1][2]));
  EXPECT_FALSE (gtk_widget_get_visible (combo->popwin)); // the pop-up is not touched
  gtk_toggle_combo_select (tc, 2, -1);                   // a mixed one means none
  EXPECT_EQ (selection (), std::make_pair (-1, -1));
  EXPECT_FALSE (GTK_TOGGLE_BUTTON (tc->grid[1][2])->active);
  gtk_toggle_combo_select (tc, 0, 3);
  gtk_toggle_combo_select (tc, -1, -1);
  EXPECT_EQ (changes.seen, (Pairs{{1, 2}, {-1, -1}, {0, 3}, {-1, -1}}));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_FALSE (GTK_TOGGLE_BUTTON (tc->grid[r][c])->active);

  // Beyond the grid: refused, nothing changes or is announced.
  gtk_toggle_combo_select (tc, 2, 1);
  const std::pair<int, int> beyond[] = {{3, 0}, {0, 4}, {G_MAXINT, 1}, {1, G_MAXINT}};
  for (auto [r, c] : beyond) {
    kvtest::LogCapture log;
    gtk_toggle_combo_select (tc, r, c);
    EXPECT_EQ (log.criticals (), 1);
    EXPECT_EQ (selection (), std::make_pair (2, 1));
  }
  EXPECT_EQ (changes.seen.size (), 5u);

  // A selection written into the fields by hand is read as none when outside the grid;
  // the next update takes the cell shown pressed again.
  tc->row = 7;
  tc->column = -3;
  EXPECT_EQ (selection (), std::make_pair (-1, -1));
  kvtest::click (combo->main_button);
  EXPECT_EQ (changes.seen.size (), 6u);
  EXPECT_EQ (changes.seen.back (), std::make_pair (2, 1));
  EXPECT_EQ (selection (), std::make_pair (2, 1));
}

TEST_F (ToggleCombo, GridSizesAreCheckedAndBuiltOnce)
{
  GtkWidget *table = tc->table;
  {
    kvtest::LogCapture log;
    gtk_toggle_combo_construct (tc, 2, 2);
    EXPECT_EQ (log.criticals (), 1);
  }
  EXPECT_EQ (tc->table, table);
  EXPECT_EQ (gtk_toggle_combo_get_nrows (tc), 3);
  const std::pair<int, int> bad[] = {{0, 3}, {3, 0}, {-1, 2}, {1361, 1}, {1, G_MAXINT}};
  for (auto [r, c] : bad) {
    kvtest::LogCapture log;
    GtkWidget *w = gtk_toggle_combo_new (r, c);
    EXPECT_EQ (log.criticals (), 1) << r << " x " << c;
    ASSERT_TRUE (GTK_IS_TOGGLE_COMBO (w));
    EXPECT_EQ (GTK_TOGGLE_COMBO (w)->grid, nullptr);
    // An empty combo still opens, closes and selects nothing.
    gtk_toggle_combo_select (GTK_TOGGLE_COMBO (w), -1, -1);
    gtk_widget_destroy (w);
  }
  gtk_object_sink (GTK_OBJECT (widget));
}

TEST_F (ToggleCombo, AChangedHandlerMayDestroyTheWindow)
{
  make_shown ();
  g_signal_connect_swapped (widget, "changed", G_CALLBACK (gtk_widget_destroy), window);
  g_signal_connect (window, "destroy", G_CALLBACK (+[] (GtkWidget *, GtkWidget **w) { *w = nullptr; }),
                    &window);
  open (combo);
  pick (2, 3);
  EXPECT_EQ (window, nullptr);
  EXPECT_EQ (gtk_grab_get_current (), nullptr);
  EXPECT_FALSE (gdk_display_pointer_is_grabbed (gdk_display_get_default ()));
}

// Where the pop-up opens, by where the widget is on the screen.
TEST_F (ToggleCombo, OpensBelowAboveOrRightAlignedNearTheEdges)
{
  GdkScreen *screen = gdk_screen_get_default ();
  const int sw = gdk_screen_get_width (screen), sh = gdk_screen_get_height (screen);
  struct Case {
    const char *what;
    bool right, bottom;
  };
  const Case cases[] = {
    {"room around: below, left edges aligned", false, false},
    {"at the bottom: above", false, true},
    {"at the right: right edges aligned", true, false},
    {"in the corner: both", true, true},
  };
  // A narrow main button, so that the panel is wider than the widget.
  gtk_widget_set_size_request (combo->main_button, 20, 20);
  make_shown ();
  GtkRequisition panel;
  gtk_widget_size_request (combo->frame, &panel);
  for (const Case &c : cases) {
    SCOPED_TRACE (c.what);
    gint ww = 0, wh = 0;
    gtk_window_get_size (GTK_WINDOW (window), &ww, &wh);
    int wx = c.right ? sw - ww : 300, wy = c.bottom ? sh - wh : 300;
    gtk_window_move (GTK_WINDOW (window), wx, wy);
    kvtest::wait_until ([&] {
      gint x = 0, y = 0;
      gdk_window_get_origin (window->window, &x, &y);
      return x == wx && y == wy;
    });
    open (combo);
    gint bx = 0, by = 0, px = 0, py = 0, pw = 0, ph = 0;
    gdk_window_get_origin (combo->main_button->window, &bx, &by);
    bx += combo->main_button->allocation.x;
    by += combo->main_button->allocation.y;
    gdk_window_get_origin (combo->popwin->window, &px, &py);
    gdk_drawable_get_size (combo->popwin->window, &pw, &ph);
    EXPECT_EQ (pw, panel.width);
    EXPECT_EQ (ph, panel.height);
    const int bh = combo->main_button->allocation.height;
    const int right_edge = combo->arrow->allocation.x + combo->arrow->allocation.width
                           - combo->main_button->allocation.x + bx;
    if (c.bottom)
      EXPECT_EQ (py + ph, by); // its bottom edge at the widget's top
    else
      EXPECT_EQ (py, by + bh);
    if (c.right)
      EXPECT_EQ (px + pw, right_edge); // its right edge at the arrow's
    else
      EXPECT_EQ (px, bx);
    gtk_combobox_hide_popdown_window (combo);
    kvtest::flush ();
  }
}

// ---- Real pointer input through XTEST ---------------------------------------

TEST_F (ToggleCombo, RealPointerOpensPicksAndClosesOutside)
{
  if (!kvtest::have_xdotool ())
    GTEST_SKIP () << "xdotool is not installed";
  kvtest::PointerHome home;
  make_shown (200, 700);
  ASSERT_TRUE (open_for_real (combo));
  expect_open (combo);
  kvtest::real_click (kvtest::screen_centre (tc->grid[2][1]));
  EXPECT_TRUE (kvtest::wait_until ([&] { return !changes.seen.empty (); }));
  EXPECT_EQ (changes.seen, (Pairs{{2, 1}}));
  kvtest::flush ();
  expect_closed (combo);

  ASSERT_TRUE (open_for_real (combo));
  // A click in the panel but on no cell keeps it open.
  kvtest::ScreenPoint edge = kvtest::screen_centre (combo->frame);
  edge.x = edge.x - combo->frame->allocation.width / 2 + 1;
  kvtest::real_click (edge);
  kvtest::flush ();
  EXPECT_TRUE (is_open (combo));
  // Well away from every window of this test.
  kvtest::real_click ({20, 20});
  EXPECT_TRUE (kvtest::wait_until ([&] { return !is_open (combo); }));
  kvtest::flush ();
  expect_closed (combo);
  EXPECT_EQ (changes.seen.size (), 1u);

  // Escape from the real keyboard, which the open pop-up holds.
  ASSERT_TRUE (open_for_real (combo));
  kvtest::real_key ("Escape");
  EXPECT_TRUE (kvtest::wait_until ([&] { return !is_open (combo); }));
  kvtest::flush ();
  expect_closed (combo);
  EXPECT_EQ (changes.seen.size (), 1u);
}

TEST (ComboBadArguments, EveryPublicFunctionChecksItsObject)
{
  gint r, c;
  kvtest::check_bad_calls ({
      KV_BAD (gtk_combobox_hide_popdown_window, GtkCombobox),
      KV_BAD (gtk_toggle_combo_construct, GtkToggleCombo, 2, 2),
      KV_BAD (gtk_toggle_combo_get_nrows, GtkToggleCombo),
      KV_BAD (gtk_toggle_combo_get_ncols, GtkToggleCombo),
      KV_BAD (gtk_toggle_combo_get_selection, GtkToggleCombo, nullptr, nullptr),
      KV_BAD (gtk_toggle_combo_select, GtkToggleCombo, 0, 0),
  });
  (void) r;
  (void) c;
}

TEST (ComboBase, AnEmptyComboOpensItsEmptyPanel)
{
  kvtest::DisplayLock lock ("x_pointer");
  GtkWidget *window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  GtkWidget *widget = gtk_combobox_new ();
  GtkCombobox *combo = GTK_COMBOBOX (widget);
  gtk_window_move (GTK_WINDOW (window), 40, 600);
  gtk_container_add (GTK_CONTAINER (window), widget);
  kvtest::show_and_wait (window);
  EXPECT_EQ (gtk_bin_get_child (GTK_BIN (combo->frame)), nullptr);
  kvtest::click (combo->arrow);
  EXPECT_TRUE (gtk_widget_get_visible (combo->popwin));
  kvtest::key (window, GDK_Escape);
  EXPECT_FALSE (gtk_widget_get_visible (combo->popwin));
  EXPECT_FALSE (GTK_TOGGLE_BUTTON (combo->arrow)->active);
  // Destroyed while open, it lets go of the grabs.
  kvtest::click (combo->arrow);
  ASSERT_TRUE (gtk_widget_get_visible (combo->popwin));
  gtk_widget_destroy (window);
  kvtest::flush ();
  EXPECT_EQ (gtk_grab_get_current (), nullptr);
  EXPECT_FALSE (gdk_display_pointer_is_grabbed (gdk_display_get_default ()));
}

} // namespace
