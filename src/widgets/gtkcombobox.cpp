// GtkCombobox: a main button with an arrow toggle beside it; the arrow pops up a
// borderless window under (or above) the widget that holds the kind's panel. While it is
// open the pop-up holds the toolkit grab and the pointer and keyboard grabs, so a click
// anywhere else, Escape or a lost grab closes it again.
#include <korvane/gtkcombobox.h>

#include "frame/kvframe.h"
#include "widgets/comboplacement.h"

#include <gdk/gdkkeysyms.h>

#include <algorithm>

namespace {

struct State {
  bool grabbed = false;  // toolkit and pointer grab held by popwin
  bool keyboard = false; // keyboard grab held by popwin
};

gpointer parent_class;

State &
state (gpointer combo)
{
  return *kv::private_get<State> (combo, GTK_TYPE_COMBOBOX);
}

// The pop-up never gets the focus from a window manager: give its focus widget the
// keyboard focus (and the look of it) ourselves while it is open.
void
send_focus (GtkWidget *window, bool in)
{
  if (!window->window)
    return;
  GdkEvent *ev = gdk_event_new (GDK_FOCUS_CHANGE);
  ev->focus_change.window = GDK_WINDOW (g_object_ref (window->window));
  ev->focus_change.send_event = TRUE;
  ev->focus_change.in = in;
  gtk_widget_send_focus_change (window, ev);
  gdk_event_free (ev);
}

void
release_grabs (GtkCombobox *combo)
{
  State &st = state (combo);
  if (!st.grabbed || !combo->popwin)
    return;
  st.grabbed = false;
  GtkWidget *popwin = combo->popwin;
  GdkDisplay *display = gtk_widget_get_display (popwin);
  gtk_grab_remove (popwin);
  gdk_display_pointer_ungrab (display, GDK_CURRENT_TIME);
  if (st.keyboard) {
    st.keyboard = false;
    gdk_display_keyboard_ungrab (display, GDK_CURRENT_TIME);
  }
  send_focus (popwin, false);
}

// Hides the pop-up and drops its grabs; the arrow is left as it is.
void
close_popup (GtkCombobox *combo)
{
  if (!combo->popwin)
    return;
  release_grabs (combo);
  gtk_widget_hide (combo->popwin);
}

void
set_arrow_inactive (GtkCombobox *combo)
{
  if (combo->arrow && GTK_IS_TOGGLE_BUTTON (combo->arrow))
    gtk_toggle_button_set_active (GTK_TOGGLE_BUTTON (combo->arrow), FALSE);
}

constexpr GdkEventMask kPointerMask
    = GdkEventMask (GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);

bool
grab_pointer (GtkWidget *popwin)
{
  return gdk_pointer_grab (popwin->window, TRUE, kPointerMask, nullptr, nullptr, GDK_CURRENT_TIME)
         == GDK_GRAB_SUCCESS;
}

void
popup (GtkCombobox *combo)
{
  GtkWidget *button = combo->main_button;
  GtkWidget *popwin = combo->popwin;
  // Nothing to place an unrealized combo by.
  if (!popwin || !gtk_widget_get_realized (button)) {
    set_arrow_inactive (combo);
    return;
  }
  gint x = 0, y = 0;
  gdk_window_get_origin (button->window, &x, &y);
  // GTK 2 buttons have no window of their own: their window is the parent's.
  if (!gtk_widget_get_has_window (button)) {
    x += button->allocation.x;
    y += button->allocation.y;
  }
  GtkRequisition req;
  gtk_widget_size_request (combo->frame, &req);
  int w = std::clamp (req.width, 1, 32767);
  int h = std::clamp (req.height, 1, 32767);
  GdkScreen *screen = gtk_widget_get_screen (GTK_WIDGET (combo));
  kv::combo::PopupGeometry geometry{};
  geometry.button_x = x;
  geometry.button_y = y;
  geometry.button_height = button->allocation.height;
  geometry.combo_width = button->allocation.width + combo->arrow->allocation.width;
  geometry.width = w;
  geometry.height = h;
  geometry.screen_width = gdk_screen_get_width (screen);
  geometry.screen_height = gdk_screen_get_height (screen);
  kv::combo::PopupPlace at = kv::combo::place_popup (geometry);

  // The grab only reaches the windows of the pop-up's own group.
  GtkWidget *top = gtk_widget_get_toplevel (GTK_WIDGET (combo));
  if (GTK_IS_WINDOW (top))
    gtk_window_group_add_window (gtk_window_get_group (GTK_WINDOW (top)), GTK_WINDOW (popwin));
  gtk_window_set_screen (GTK_WINDOW (popwin), screen);
  gtk_window_move (GTK_WINDOW (popwin), at.x, at.y);
  gtk_window_resize (GTK_WINDOW (popwin), w, h);
  gtk_widget_realize (popwin);
  gdk_window_resize (popwin->window, w, h);
  gtk_widget_show (popwin);

  State &st = state (combo);
  gtk_grab_add (popwin);
  st.grabbed = true;
  if (!grab_pointer (popwin)) {
    // Without the pointer grab no click outside would ever close it.
    gtk_combobox_hide_popdown_window (combo);
    return;
  }
  st.keyboard = gdk_keyboard_grab (popwin->window, TRUE, GDK_CURRENT_TIME) == GDK_GRAB_SUCCESS;
  send_focus (popwin, true);
}

void
on_arrow_toggled (GtkToggleButton *arrow, gpointer data)
{
  GtkCombobox *combo = GTK_COMBOBOX (data);
  if (arrow->active)
    popup (combo);
  else
    close_popup (combo);
}

gboolean
on_popwin_button_press (GtkWidget *popwin, GdkEventButton *event, gpointer data)
{
  GtkWidget *target = gtk_get_event_widget (reinterpret_cast<GdkEvent *> (event));
  if (target && target != popwin && gtk_widget_is_ancestor (target, popwin))
    return FALSE; // a click in the panel
  gtk_combobox_hide_popdown_window (GTK_COMBOBOX (data));
  return TRUE;
}

gboolean
on_popwin_key_press (GtkWidget *, GdkEventKey *event, gpointer data)
{
  if (event->keyval != GDK_Escape)
    return FALSE;
  gtk_combobox_hide_popdown_window (GTK_COMBOBOX (data));
  return TRUE;
}

gboolean
inside (GdkWindow *window, GdkWindow *ancestor)
{
  for (; window; window = gdk_window_get_parent (window))
    if (window == ancestor)
      return TRUE;
  return FALSE;
}

// A grab ended. A button of the panel taking the keyboard while it is activated is ours.
// Another window taking the pointer ends the pop-up. A grab that merely ended (no new
// window) may be an earlier one of ours whose release GDK reports late, after we grabbed
// again: the pop-up closes only when the pointer cannot be had back.
gboolean
on_popwin_grab_broken (GtkWidget *popwin, GdkEventGrabBroken *event, gpointer data)
{
  GtkCombobox *combo = GTK_COMBOBOX (data);
  State &st = state (combo);
  if (event->keyboard) {
    st.keyboard = false;
    return FALSE;
  }
  if (!st.grabbed)
    return FALSE;
  if (event->grab_window && inside (event->grab_window, popwin->window))
    return FALSE;
  if (!event->grab_window && gtk_widget_get_mapped (popwin) && grab_pointer (popwin))
    return FALSE;
  // The pointer is no longer ours to release; the rest is.
  st.grabbed = false;
  gtk_grab_remove (popwin);
  if (st.keyboard) {
    st.keyboard = false;
    gdk_display_keyboard_ungrab (gtk_widget_get_display (popwin), GDK_CURRENT_TIME);
  }
  send_focus (popwin, false);
  gtk_combobox_hide_popdown_window (combo);
  return FALSE;
}

void
destroy (GtkObject *object)
{
  kv_return_if_fail (object != NULL);
  kv_return_if_fail (GTK_IS_COMBOBOX (object));
  GtkCombobox *combo = GTK_COMBOBOX (object);
  if (combo->popwin) {
    release_grabs (combo);
    GtkWidget *popwin = combo->popwin;
    combo->popwin = nullptr;
    combo->frame = nullptr;
    gtk_widget_destroy (popwin);
    g_object_unref (popwin);
  }
  kv::chain_destroy (parent_class, object);
  // The box destroyed its children.
  combo->main_button = nullptr;
  combo->arrow = nullptr;
}

void
finalize (GObject *object)
{
  kv::private_destruct<State> (object, GTK_TYPE_COMBOBOX);
  kv::chain_finalize (parent_class, object);
}

void
size_request (GtkWidget *widget, GtkRequisition *requisition)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_COMBOBOX (widget));
  kv_return_if_fail (requisition != NULL);
  GTK_WIDGET_CLASS (parent_class)->size_request (widget, requisition);
}

void
size_allocate (GtkWidget *widget, GtkAllocation *allocation)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_COMBOBOX (widget));
  kv_return_if_fail (allocation != NULL);
  GTK_WIDGET_CLASS (parent_class)->size_allocate (widget, allocation);
  GtkCombobox *combo = GTK_COMBOBOX (widget);
  // The arrow sits right after the main button, as tall as it.
  GtkAllocation button = combo->main_button->allocation;
  gtk_widget_size_allocate (combo->main_button, &button);
  GtkRequisition arrow_req;
  gtk_widget_get_child_requisition (combo->arrow, &arrow_req);
  GtkAllocation arrow = {button.x + button.width, button.y, arrow_req.width, button.height};
  gtk_widget_size_allocate (combo->arrow, &arrow);
}

void
gtk_combobox_class_init (GtkComboboxClass *klass)
{
  parent_class = gtk_type_class (GTK_TYPE_HBOX);
  kv::private_class_init<State> (klass);
  GTK_OBJECT_CLASS (klass)->destroy = destroy;
  G_OBJECT_CLASS (klass)->finalize = finalize;
  GtkWidgetClass *widget_class = GTK_WIDGET_CLASS (klass);
  widget_class->size_request = size_request;
  widget_class->size_allocate = size_allocate;
}

void
gtk_combobox_init (GtkCombobox *combo)
{
  kv::private_construct<State> (combo, GTK_TYPE_COMBOBOX);
  gtk_box_set_homogeneous (GTK_BOX (combo), FALSE);

  combo->main_button = gtk_button_new ();
  combo->arrow = gtk_toggle_button_new ();
  GtkWidget *arrow = gtk_arrow_new (GTK_ARROW_DOWN, GTK_SHADOW_IN);
  gtk_widget_show (arrow);
  gtk_container_add (GTK_CONTAINER (combo->arrow), arrow);
  gtk_box_pack_start (GTK_BOX (combo), combo->main_button, TRUE, TRUE, 0);
  gtk_box_pack_end (GTK_BOX (combo), combo->arrow, FALSE, FALSE, 0);
  gtk_widget_show (combo->main_button);
  gtk_widget_show (combo->arrow);
  g_signal_connect (combo->arrow, "toggled", G_CALLBACK (on_arrow_toggled), combo);

  combo->popwin = gtk_window_new (GTK_WINDOW_POPUP);
  g_object_ref (combo->popwin);
  gtk_window_set_policy (GTK_WINDOW (combo->popwin), TRUE, TRUE, FALSE);
  gtk_widget_add_events (combo->popwin, GDK_KEY_PRESS_MASK);

  GtkWidget *event_box = gtk_event_box_new ();
  gtk_container_add (GTK_CONTAINER (combo->popwin), event_box);
  gtk_widget_show (event_box);
  gtk_widget_realize (event_box);
  GdkCursor *cursor = gdk_cursor_new_for_display (gtk_widget_get_display (event_box),
                                                  GDK_TOP_LEFT_ARROW);
  gdk_window_set_cursor (event_box->window, cursor);
  gdk_cursor_unref (cursor);

  combo->frame = gtk_frame_new (nullptr);
  gtk_frame_set_shadow_type (GTK_FRAME (combo->frame), GTK_SHADOW_OUT);
  gtk_container_add (GTK_CONTAINER (event_box), combo->frame);
  gtk_widget_show (combo->frame);

  g_signal_connect (combo->popwin, "button_press_event", G_CALLBACK (on_popwin_button_press), combo);
  g_signal_connect (combo->popwin, "key_press_event", G_CALLBACK (on_popwin_key_press), combo);
  g_signal_connect (combo->popwin, "grab_broken_event", G_CALLBACK (on_popwin_grab_broken), combo);
}

} // namespace

GtkType
gtk_combobox_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_combobox_class_init, gtk_combobox_init> (GTK_TYPE_HBOX,
                                                                          "GtkCombobox");
  return type;
}

GtkWidget *
gtk_combobox_new (void)
{
  return GTK_WIDGET (gtk_type_new (gtk_combobox_get_type ()));
}

void
gtk_combobox_hide_popdown_window (GtkCombobox *combobox)
{
  kv_return_if_fail (combobox != NULL);
  kv_return_if_fail (GTK_IS_COMBOBOX (combobox));
  set_arrow_inactive (combobox);
  close_popup (combobox);
}
