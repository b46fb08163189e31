// A shown toplevel for the pickers' tests, and what they check about an open pop-up.
// The pop-ups grab the shared display's pointer and keyboard: every test holds the
// "x_pointer" lock while it runs.
#pragma once

#include <korvane/gtkcombobox.h>

#include "kvtest.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

class ComboTest : public ::testing::Test {
protected:
  void TearDown () override
  {
    if (window)
      gtk_widget_destroy (window);
    kvtest::flush ();
  }

  // Shows `widget` in a toplevel whose top-left corner is at (x, y) on the screen.
  void show (GtkWidget *widget, int x = 40, int y = 600)
  {
    window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
    gtk_container_set_border_width (GTK_CONTAINER (window), 6);
    gtk_window_move (GTK_WINDOW (window), x, y);
    gtk_container_add (GTK_CONTAINER (window), widget);
    kvtest::show_and_wait (window);
  }

  static bool is_open (GtkCombobox *combo)
  {
    return gtk_widget_get_visible (combo->popwin) && GTK_TOGGLE_BUTTON (combo->arrow)->active;
  }
  // Open: shown, the arrow pressed, the toolkit and pointer grabs on the pop-up.
  static void expect_open (GtkCombobox *combo)
  {
    EXPECT_TRUE (gtk_widget_get_visible (combo->popwin));
    EXPECT_TRUE (GTK_TOGGLE_BUTTON (combo->arrow)->active);
    EXPECT_EQ (gtk_grab_get_current (), combo->popwin);
    EXPECT_TRUE (gdk_display_pointer_is_grabbed (gdk_display_get_default ()));
  }
  // Closed: hidden, the arrow released, no grabs left.
  static void expect_closed (GtkCombobox *combo)
  {
    EXPECT_FALSE (gtk_widget_get_visible (combo->popwin));
    EXPECT_FALSE (GTK_TOGGLE_BUTTON (combo->arrow)->active);
    EXPECT_EQ (gtk_grab_get_current (), nullptr);
    EXPECT_FALSE (gdk_display_pointer_is_grabbed (gdk_display_get_default ()));
  }
  static void open (GtkCombobox *combo)
  {
    kvtest::click (combo->arrow);
    ASSERT_TRUE (is_open (combo));
  }

  // Opens the pop-up with a real click on the arrow; true once it is open.
  static bool open_for_real (GtkCombobox *combo)
  {
    GtkWidget *top = gtk_widget_get_toplevel (GTK_WIDGET (combo));
    gdk_window_raise (top->window);
    kvtest::real_click (kvtest::screen_centre (combo->arrow));
    return kvtest::wait_until ([&] { return is_open (combo); });
  }

  kvtest::DisplayLock lock{"x_pointer"};
  GtkWidget *window = nullptr;
};

// Every emission of a two-integer "changed", in order.
struct Changes {
  std::vector<std::pair<int, int>> seen;
  void connect (gpointer combo)
  {
    g_signal_connect (combo, "changed",
                      G_CALLBACK (+[] (GtkWidget *, gint a, gint b, Changes *c) { c->seen.push_back ({a, b}); }),
                      this);
  }
};
