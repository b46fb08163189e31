// Text records, and the measurement and anchor placement of marked-up text.
#include "korvane/gtkplottext.h"

#include "frame/kvcheck.h"
#include "frame/kvenum.h"
#include "plot/kvcairofont.h"
#include "plot/kvfontcache.h"
#include "plot/kvtextlayout.h"

namespace kv {

// Measures marked-up text and gives the box it fills once turned by `angle`, along with its
// unrotated size. Null text gives a default box.
TextBox
text_box (const char *text, int angle, const char *font, int height)
{
  TextBox box;
  if (!text)
    return box;
  ScreenMetrics screen;
  CairoMetrics outline;
  // Cairo's outlines measure when cairo_measuring says so, the screen fonts otherwise. The cast
  // gives both branches the same type.
  markup::Sink &metrics = cairo_measuring () ? static_cast<markup::Sink &> (outline) : screen;
  markup::Extent e = markup::run (text, font, height, metrics);
  box.ascent = e.ascent;
  box.descent = e.descent;
  box.unrotated_width = e.width;
  box.unrotated_height = e.ascent + e.descent;
  // A quarter turn swaps the sides: 40 wide with ascent 10 and descent 3 becomes 13 wide and 40
  // high. Other angles keep the unrotated sides.
  bool upright = angle == 90 || angle == 270;
  box.width = upright ? box.unrotated_height : box.unrotated_width;
  box.height = upright ? box.unrotated_width : box.unrotated_height;
  return box;
}

// Narrows the value to LEFT, RIGHT or CENTER, that is 0, 1 or 2, which anchor_offset uses as an
// index into tables of three. Values below LEFT count as LEFT, the rest, FILL included, as CENTER.
GtkJustification
justification (const GtkJustification &value)
{
  const int j = enum_int (value);
  return j <= GTK_JUSTIFY_LEFT ? GTK_JUSTIFY_LEFT : j == GTK_JUSTIFY_RIGHT ? GTK_JUSTIFY_RIGHT : GTK_JUSTIFY_CENTER;
}

GtkJustification
justification_arg (const GtkJustification &value)
{
  return enum_in (value, GTK_JUSTIFY_LEFT, GTK_JUSTIFY_FILL) ? value : GTK_JUSTIFY_CENTER;
}

// Gives the step from the anchor to the box's top left corner, with the baseline running through
// the anchor.
void
anchor_offset (const TextBox &box, int angle, const GtkJustification &justification, int *x,
               int *y)
{
  const int w = box.width, h = box.height, a = box.ascent, d = box.descent;
  const int j = kv::justification (justification);
  // Truncation toward zero of −w/2 and −h/2, as integer division gives it.
  const int cw = -w / 2, ch = -h / 2;
  // For centred text 41 wide at angle 0, x is -20 and y is minus the ascent.
  switch (angle) {
  case 0: {
    const int ox[] = {0, -w, cw};
    *x = ox[j], *y = -a;
    break;
  }
  case 90: {
    // The text reads upwards here, so left-justified text has the anchor at its bottom end.
    const int oy[] = {-h, 0, ch};
    *x = -a, *y = oy[j];
    break;
  }
  case 180: {
    const int ox[] = {-w, 0, cw};
    *x = ox[j], *y = -d;
    break;
  }
  case 270: {
    const int oy[] = {0, -h, ch};
    *x = -d, *y = oy[j];
    break;
  }
  // Angles other than the four quarter turns put the corner on the anchor itself.
  default:
    *x = 0, *y = 0;
    break;
  }
}

} // namespace kv

extern "C" {

void
gtk_plot_text_set_attributes (GtkPlotText *text, const gchar *font, gint height, gint angle,
                              const GdkColor *fg, const GdkColor *bg, gboolean transparent,
                              GtkJustification justification, const gchar *string)
{
  kv_return_if_fail (text != NULL);
  kv_return_if_fail_enum (justification, GTK_JUSTIFY_LEFT, G_MAXINT);
  text->angle = angle;
  text->transparent = transparent;
  text->justification = kv::justification_arg (justification);

  GdkColormap *colormap = gdk_colormap_get_system ();
  gdk_color_black (colormap, &text->fg);
  gdk_color_white (colormap, &text->bg);
  // The caller's colours replace the black on white set just above.
  if (fg)
    text->fg = *fg;
  if (bg)
    text->bg = *bg;

  // Copy first: `font` or `string` may be the record's own strings.
  gchar *new_font = g_strdup (font ? font : "Helvetica");
  gchar *new_text = g_strdup (string);
  g_free (text->font);
  g_free (text->text);
  text->font = new_font;
  // A height counts just when a font comes with it; the default font is set at 12.
  text->height = font ? height : 12;
  text->text = new_text;
}

void
gtk_plot_text_get_size (const gchar *text, gint angle, const gchar *font, gint height,
                        gint *width, gint *height_out, gint *ascent, gint *descent)
{
  kv::TextBox box = kv::text_box (text, angle, font, height);
  if (width)
    *width = box.width;
  if (height_out)
    *height_out = box.height;
  if (ascent)
    *ascent = box.ascent;
  if (descent)
    *descent = box.descent;
}

void
gtk_plot_text_get_area (const gchar *text, gint angle, GtkJustification justification,
                        const gchar *font, gint height, gint *x, gint *y, gint *width,
                        gint *height_out)
{
  kv_return_if_fail_enum (justification, GTK_JUSTIFY_LEFT, G_MAXINT);
  // Null text leaves the outputs untouched, whereas gtk_plot_text_get_size fills them from the
  // default box.
  if (!text)
    return;
  kv::TextBox box = kv::text_box (text, angle, font, height);
  int ox, oy;
  kv::anchor_offset (box, angle, justification, &ox, &oy);
  if (x)
    *x = ox;
  if (y)
    *y = oy;
  if (width)
    *width = box.width;
  if (height_out)
    *height_out = box.height;
}

} // extern "C"
