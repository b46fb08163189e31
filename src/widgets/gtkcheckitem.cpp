// GtkCheckItem: a toggle button drawn as a check button with the library's own
// indicator: a white sunken square, and while active a black mark of three stacked
// three-point lines. Pointer, keyboard, prelight and focus behave as a check button's.
#include <korvane/gtkcheckitem.h>

#include "frame/kvframe.h"

#include <algorithm>
#include <cstdint>

namespace {

gpointer parent_class;

// Sizes and the drawing function are read from the instance's own class, so a subclass that
// changes them in its class structure is respected.
GtkCheckItemClass *
class_of (GtkWidget *widget)
{
  return GTK_CHECK_ITEM_CLASS (GTK_WIDGET_GET_CLASS (widget));
}

// When this flag is off, size request, allocation and expose behave exactly as the parent class's,
// and realize adds nothing to it.
bool
draws_indicator (GtkWidget *widget)
{
  return GTK_TOGGLE_BUTTON (widget)->draw_indicator;
}

// Callers add up in 64 bits, where these sums cannot overflow, and come back to int here at the
// limits instead of wrapping.
int
saturate (int64_t v)
{
  return int (std::clamp<int64_t> (v, G_MININT, G_MAXINT));
}

// X carries 16-bit coordinates.
gint
to_x (int64_t v)
{
  return gint (std::clamp<int64_t> (v, -32767, 32767));
}

// Room left of the child: border, indicator, spacing before and after it, one pixel.
int64_t
child_offset (GtkWidget *widget)
{
  GtkCheckItemClass *k = class_of (widget);
  // With the default metrics and no border this is 0 + 14 + 3 * 2 + 1 = 21 pixels.
  return int64_t (GTK_CONTAINER (widget)->border_width) + k->indicator_size
         + 3 * int64_t (k->indicator_spacing) + 1;
}

void
size_request (GtkWidget *widget, GtkRequisition *requisition)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_CHECK_ITEM (widget));
  kv_return_if_fail (requisition != NULL);
  // The parent measures the child and the border first; the indicator's share is then added to its
  // answer.
  GTK_WIDGET_CLASS (parent_class)->size_request (widget, requisition);
  if (!draws_indicator (widget))
    return;
  GtkCheckItemClass *k = class_of (widget);
  // The defaults add 14 + 6 + 2 = 22 pixels of width. The height is at least that of the indicator
  // with its spacing: a parent request of 15 becomes max (15, 18) + 2 = 20.
  requisition->width = saturate (int64_t (requisition->width) + k->indicator_size
                                 + 3 * int64_t (k->indicator_spacing) + 2);
  requisition->height = saturate (
      std::max<int64_t> (requisition->height, k->indicator_size + 2 * int64_t (k->indicator_spacing)) + 2);
}

// While the indicator is drawn the whole allocation takes the pointer, indicator and all.
void
place_input_window (GtkWidget *widget)
{
  GdkWindow *input = GTK_BUTTON (widget)->event_window;
  if (gtk_widget_get_realized (widget) && input)
    gdk_window_move_resize (input, widget->allocation.x, widget->allocation.y,
                            widget->allocation.width, widget->allocation.height);
}

// GtkButton makes its input window inside the border; it is realized after its first
// allocation.
void
realize (GtkWidget *widget)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_CHECK_ITEM (widget));
  // The parent's realize creates the event window, so it can be moved only afterwards.
  GTK_WIDGET_CLASS (parent_class)->realize (widget);
  if (draws_indicator (widget))
    place_input_window (widget);
}

void
size_allocate (GtkWidget *widget, GtkAllocation *allocation)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_CHECK_ITEM (widget));
  kv_return_if_fail (allocation != NULL);
  if (!draws_indicator (widget)) {
    GTK_WIDGET_CLASS (parent_class)->size_allocate (widget, allocation);
    return;
  }
  // The parent's size_allocate is not called on this path, so storing the allocation, moving the
  // input window and placing the child are all done here.
  widget->allocation = *allocation;
  place_input_window (widget);
  GtkWidget *child = gtk_bin_get_child (GTK_BIN (widget));
  if (child && gtk_widget_get_visible (child)) {
    int64_t border = GTK_CONTAINER (widget)->border_width;
    int64_t offset = child_offset (widget);
    GtkAllocation a;
    a.x = saturate (allocation->x + offset);
    a.y = saturate (allocation->y + border + 1);
    // In a 100 x 24 allocation at the origin, with default metrics and no border, the child gets x
    // 21, y 1, width 100 - 21 - 1 = 78 and height 22. In a very small allocation the size stops at
    // 1 rather than going to zero or below.
    a.width = saturate (std::max<int64_t> (1, allocation->width - offset - border - 1));
    a.height = saturate (std::max<int64_t> (1, allocation->height - 2 * (border + 1)));
    gtk_widget_size_allocate (child, &a);
  }
}

gboolean
expose_event (GtkWidget *widget, GdkEventExpose *event)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_CHECK_ITEM (widget), FALSE);
  kv_return_val_if_fail (event != NULL, FALSE);
  if (!draws_indicator (widget))
    return GTK_WIDGET_CLASS (parent_class)->expose_event (widget, event);
  if (!gtk_widget_is_drawable (widget))
    return FALSE;
  GtkCheckItemClass *k = class_of (widget);
  // Called through the class so that a subclass can draw its own indicator, or none by setting the
  // pointer to null.
  if (k->draw_indicator)
    k->draw_indicator (GTK_CHECK_ITEM (widget), &event->area);
  if (gtk_widget_has_focus (widget)) {
    // GTK 2's focus rectangle covers the size it is given, GTK 1.2's one pixel more.
    gint border = gint (GTK_CONTAINER (widget)->border_width);
    const GtkAllocation &a = widget->allocation;
    gtk_paint_focus (widget->style, widget->window, gtk_widget_get_state (widget), &event->area,
                     widget, "checkitem", a.x + border, a.y + border,
                     std::max (1, a.width - 2 * border), std::max (1, a.height - 2 * border));
  }
  // The child comes last because the indicator function may fill the background for prelight,
  // which would otherwise cover the label.
  if (GtkWidget *child = gtk_bin_get_child (GTK_BIN (widget)))
    gtk_container_propagate_expose (GTK_CONTAINER (widget), child, event);
  // FALSE lets further handlers of the expose event run.
  return FALSE;
}

void
draw_indicator (GtkCheckItem *check_item, GdkRectangle *area)
{
  kv_return_if_fail (check_item != NULL);
  kv_return_if_fail (GTK_IS_CHECK_ITEM (check_item));
  GtkWidget *widget = GTK_WIDGET (check_item);
  if (!gtk_widget_is_drawable (widget))
    return;
  GtkStyle *style = widget->style;
  GtkCheckItemClass *k = class_of (widget);
  const GtkAllocation &a = widget->allocation;
  const int64_t border = GTK_CONTAINER (widget)->border_width;
  const int64_t size = k->indicator_size;

  // The prelight background is painted before the square and the mark, as it covers the place
  // where they go.
  if (gtk_widget_get_state (widget) == GTK_STATE_PRELIGHT) {
    GdkRectangle inner = {saturate (a.x + border), saturate (a.y + border),
                          saturate (a.width - 2 * border), saturate (a.height - 2 * border)};
    GdkRectangle hit;
    // A null area means no clipping: the intersection is then skipped and the whole inner
    // rectangle is painted.
    if (inner.width > 0 && inner.height > 0
        && (!area || gdk_rectangle_intersect (area, &inner, &hit))) {
      if (!area)
        hit = inner;
      gtk_paint_flat_box (style, widget->window, GTK_STATE_PRELIGHT, GTK_SHADOW_ETCHED_OUT, area,
                          widget, "checkitem", hit.x, hit.y, hit.width, hit.height);
    }
  }

  int64_t x, y;
  // Beside a child the square sits at the left, centred in height: 24 pixels high gives (24 - 14)
  // / 2 = 5 from the top. Without a child it is centred both ways.
  if (gtk_bin_get_child (GTK_BIN (widget))) {
    x = a.x + int64_t (k->indicator_spacing) + border;
    y = a.y + (int64_t (a.height) - size) / 2;
  } else {
    x = a.x + a.width / 2 - size / 2;
    y = a.y + a.height / 2 - size / 2;
  }
  // A private context, because its clip and colours are changed below; the style's own contexts
  // are shared with other widgets. It is released at the end.
  GdkGC *gc = gdk_gc_new (widget->window);
  if (area)
    gdk_gc_set_clip_rectangle (gc, area);
  gdk_gc_set_rgb_fg_color (gc, &style->white);
  gdk_draw_rectangle (widget->window, gc, TRUE, to_x (x), to_x (y), gint (size), gint (size));
  // The shadow is drawn after the white square so that its sunken edge lies on top of it.
  gtk_paint_shadow (style, widget->window, GTK_STATE_NORMAL, GTK_SHADOW_IN, area, widget,
                    "checkitem", to_x (x), to_x (y), gint (size), gint (size));
  if (GTK_TOGGLE_BUTTON (widget)->active) {
    gdk_gc_set_rgb_fg_color (gc, &style->black);
    const int64_t t = style->xthickness;
    // Each pass draws the same line one pixel higher, which makes the mark three pixels thick.
    // With size 14 and thickness 2, the first pass runs through (3,8), (5,10) and (10,5), counted
    // from the square's corner.
    for (int64_t lift = 0; lift < 3; ++lift) {
      GdkPoint mark[3] = {
          {to_x (x + t + 1), to_x (y + t + 6 - lift)},
          {to_x (x + t + 3), to_x (y + size - t - 2 - lift)},
          {to_x (x + size - t - 2), to_x (y + t + 3 - lift)},
      };
      gdk_draw_lines (widget->window, gc, mark, 3);
    }
  }
  g_object_unref (gc);
}

void
gtk_check_item_class_init (GtkCheckItemClass *klass)
{
  parent_class = gtk_type_class (GTK_TYPE_TOGGLE_BUTTON);
  GtkWidgetClass *widget_class = GTK_WIDGET_CLASS (klass);
  widget_class->realize = realize;
  widget_class->size_request = size_request;
  widget_class->size_allocate = size_allocate;
  widget_class->expose_event = expose_event;
  // Class-wide defaults: a derived class starts with a copy of them and may set others in its own
  // class_init.
  klass->indicator_size = 14;
  klass->indicator_spacing = 2;
  klass->draw_indicator = draw_indicator;
}

void
gtk_check_item_init (GtkCheckItem *check_item)
{
  GtkWidget *widget = GTK_WIDGET (check_item);
  // Without a window of its own the item draws on its parent's, which is why the drawing code adds
  // allocation.x and allocation.y.
  gtk_widget_set_has_window (widget, FALSE);
  gtk_widget_set_receives_default (widget, FALSE);
  GTK_TOGGLE_BUTTON (check_item)->draw_indicator = TRUE;
  // As a check button: keyboard activation does not show the button pressed.
  GTK_BUTTON (check_item)->depress_on_activate = FALSE;
}

} // namespace

GtkType
gtk_check_item_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_check_item_class_init, gtk_check_item_init> (
        GTK_TYPE_TOGGLE_BUTTON, "GtkCheckItem");
  return type;
}

GtkWidget *
gtk_check_item_new (void)
{
  return GTK_WIDGET (gtk_type_new (gtk_check_item_get_type ()));
}

GtkWidget *
gtk_check_item_new_with_label (const gchar *label)
{
  GtkWidget *widget = gtk_check_item_new ();
  // The label is added by the public construct function, so a derived type can create its own
  // instance and share this step.
  gtk_check_item_construct_with_label (GTK_CHECK_ITEM (widget), label);
  return widget;
}

void
gtk_check_item_construct_with_label (GtkCheckItem *check_item, const gchar *label)
{
  kv_return_if_fail (check_item != NULL);
  kv_return_if_fail (GTK_IS_CHECK_ITEM (check_item));
  // A button holds one child, so an item that already has one is left unchanged.
  kv_return_if_fail (gtk_bin_get_child (GTK_BIN (check_item)) == NULL);
  GtkWidget *child = gtk_label_new (label);
  // Left-aligned and centred in height, so the text stays next to the indicator when the item is
  // wider than its label.
  gtk_misc_set_alignment (GTK_MISC (child), 0.0, 0.5);
  gtk_container_add (GTK_CONTAINER (check_item), child);
  gtk_widget_show (child);
}
