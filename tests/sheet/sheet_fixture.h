// A sheet shown in a toplevel, driven by real events on its windows, and a recorder of
// its interaction signals.
#pragma once

#include <korvane/gtksheet.h>

#include "kvtest.h"
#include "sheet/sheetprivate.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sheettest {

// Owns the toplevel and gives tests positions and events in the same coordinates. The position
// helpers add the current scroll offset, so their results hold only until the sheet scrolls or a
// size changes: ask again after either.
struct Shown {
  GtkWidget *window;
  GtkSheet *s;
  GtkAdjustment *h, *v;
  // `offscreen`: drawn into a pixmap of its own, so that its pixels can be read back
  // while other tests' windows come and go on the shared screen.
  Shown (guint rows, guint columns, int width = 500, int height = 320, bool offscreen = false)
  {
    window = offscreen ? gtk_offscreen_window_new () : gtk_window_new (GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size (GTK_WINDOW (window), width, height);
    gtk_container_set_border_width (GTK_CONTAINER (window), 1);
    // Away from the screen origin, where other tests read pixels off their windows.
    gtk_window_move (GTK_WINDOW (window), 1280 - width, 1024 - height);
    // The adjustments are attached before the sheet is added and shown, so it has them from its
    // first layout on.
    s = GTK_SHEET (gtk_sheet_new (rows, columns, nullptr));
    h = GTK_ADJUSTMENT (gtk_adjustment_new (0, 0, 1, 1, 1, 1));
    v = GTK_ADJUSTMENT (gtk_adjustment_new (0, 0, 1, 1, 1, 1));
    gtk_sheet_set_hadjustment (s, h);
    gtk_sheet_set_vadjustment (s, v);
    gtk_container_add (GTK_CONTAINER (window), GTK_WIDGET (s));
    kvtest::show_and_wait (window);
    // The sheet itself takes the focus, as key() sends its events to the sheet and not to the
    // toplevel.
    gtk_widget_grab_focus (GTK_WIDGET (s));
  }
  ~Shown ()
  {
    // A test that destroys the window itself must set `window` to null, or it would be destroyed a
    // second time here.
    if (window)
      gtk_widget_destroy (window);
  }
  // A copy would destroy the same window again.
  Shown (const Shown &) = delete;
  Shown &operator= (const Shown &) = delete;

  // Height of row 0, which stands for the other rows only while they all have the same height.
  gint rh () const { return s->rows[0].height; }
  // Window coordinates (cell window = sheet window) of a cell's centre and edges.
  gint left (gint c) const { return s->columns[c].left_x + s->x_offset; }
  // One past the last pixel: a column at 50 that is 80 wide covers 50 to 129, and this gives 130.
  // bottom() works the same way.
  gint right (gint c) const { return left (c) + s->columns[c].width; }
  gint top (gint r) const { return s->rows[r].top_y + s->y_offset; }
  gint bottom (gint r) const { return top (r) + s->rows[r].height; }
  gint cx (gint c) const { return left (c) + s->columns[c].width / 2; }
  gint cy (gint r) const { return top (r) + s->rows[r].height / 2; }

  // What the window shows at a point of the sheet's window (an offscreen Shown).
  guint32 shown (gint x, gint y) const
  {
    // Pending redraws must reach the pixmap before it is read.
    kvtest::flush ();
    gint ox = 0, oy = 0;
    // The sheet's window is placed inside the toplevel, for instance by the border, so its
    // position is added to turn sheet coordinates into pixmap coordinates.
    gdk_window_get_position (GTK_WIDGET (s)->window, &ox, &oy);
    GdkPixmap *p = gtk_offscreen_window_get_pixmap (GTK_OFFSCREEN_WINDOW (window));
    gint pw = 0, ph = 0;
    gdk_drawable_get_size (p, &pw, &ph);
    // Reading past the pixmap is an X error that ends the test program.
    if (ox + x < 0 || oy + y < 0 || ox + x >= pw || oy + y >= ph) {
      ADD_FAILURE () << "pixel " << x << "," << y << " lies outside the window";
      // No 24-bit colour has this value, so a comparison with an expected colour fails too.
      return 0xFFFFFFFFu;
    }
    return kvtest::pixel (p, ox + x, oy + y);
  }

  // press(), move() and release() do not flush, so a drag can be built from several of them; the
  // test flushes when it wants the result.
  void press (gint x, gint y) { kvtest::button_press (s->cell_window, x, y); }
  // With `held` the event carries the button 1 mask, as in a drag; without it the pointer merely
  // passes over the cells.
  void move (gint x, gint y, bool held = true)
  {
    kvtest::motion (s->cell_window, x, y, held ? GDK_BUTTON1_MASK : GdkModifierType (0));
  }
  void release (gint x, gint y) { kvtest::button_release (s->cell_window, x, y); }
  // Takes row before column, while press() takes x before y, hence the swapped look of the calls.
  // The centre keeps the click away from the cell's edges.
  void click (gint row, gint column)
  {
    press (cx (column), cy (row));
    release (cx (column), cy (row));
    kvtest::flush ();
  }
  void key (guint keyval, GdkModifierType state = GdkModifierType (0))
  {
    kvtest::key (GTK_WIDGET (s), keyval, state);
    kvtest::flush ();
  }
  // Title strips: x (y) in sheet window coordinates, converted to the strip's.
  void title_press (bool columns, gint p)
  {
    // `p` can come straight from left(), right() or cx() for columns, and from top(), bottom() or
    // cy() for rows. With a strip that starts at 40, p = 100 becomes 60 in the strip's own window.
    // The other coordinate is the middle of the strip.
    if (columns)
      kvtest::button_press (s->column_title_window, p - s->column_title_area.x,
                            s->column_title_area.height / 2);
    else
      kvtest::button_press (s->row_title_window, s->row_title_area.width / 2,
                            p - s->row_title_area.y);
  }
  void title_move (bool columns, gint p, bool held = true)
  {
    GdkModifierType m = held ? GDK_BUTTON1_MASK : GdkModifierType (0);
    if (columns)
      kvtest::motion (s->column_title_window, p - s->column_title_area.x,
                      s->column_title_area.height / 2, m);
    else
      kvtest::motion (s->row_title_window, s->row_title_area.width / 2, p - s->row_title_area.y, m);
  }
  void title_release (bool columns, gint p)
  {
    // Each strip is a window of its own, so a release needs the same `columns` value as the press
    // it ends.
    if (columns)
      kvtest::button_release (s->column_title_window, p - s->column_title_area.x,
                              s->column_title_area.height / 2);
    else
      kvtest::button_release (s->row_title_window, s->row_title_area.width / 2,
                              p - s->row_title_area.y);
  }
};

// Row comes before column in both corners: top 1, left 1, bottom 4, right 3 gives "1,1-4,3".
inline std::string
range_text (const GtkSheetRange *r)
{
  return std::to_string (r->top_row) + "," + std::to_string (r->left_column) + "-" +
         std::to_string (r->bottom_row) + "," + std::to_string (r->right_column);
}

// Records the interaction signals as short lines: "select_range 1,1-4,3".
struct Recorder {
  std::vector<std::string> lines;
  GtkSheet *sheet;
  explicit Recorder (GtkSheet *s) : sheet (s)
  {
    // The reference keeps the sheet's memory valid until the destructor has disconnected, even if
    // the window is destroyed first.
    g_object_ref (s);
    // The unary plus turns the lambda into a plain function pointer, which G_CALLBACK can cast;
    // this works only without captures, so the recorder arrives as user data. Its address is
    // stored in each connection, so it must not be copied or moved.
    g_signal_connect (s, "select_row", G_CALLBACK (+[] (GtkSheet *, gint r, Recorder *me) {
                        me->lines.push_back ("select_row " + std::to_string (r));
                      }),
                      this);
    g_signal_connect (s, "select_column", G_CALLBACK (+[] (GtkSheet *, gint c, Recorder *me) {
                        me->lines.push_back ("select_column " + std::to_string (c));
                      }),
                      this);
    // The range is turned into text during the emission, so the recorder never keeps the pointer.
    g_signal_connect (s, "select_range", G_CALLBACK (+[] (GtkSheet *, GtkSheetRange *r, Recorder *me) {
                        me->lines.push_back ("select_range " + range_text (r));
                      }),
                      this);
    g_signal_connect (s, "clip_range", G_CALLBACK (+[] (GtkSheet *, GtkSheetRange *r, Recorder *me) {
                        me->lines.push_back ("clip_range " + range_text (r));
                      }),
                      this);
    // Both ranges go on one line in the order in which the signal passes them, separated by a
    // space.
    g_signal_connect (s, "move_range",
                      G_CALLBACK (+[] (GtkSheet *, GtkSheetRange *a, GtkSheetRange *b, Recorder *me) {
                        me->lines.push_back ("move_range " + range_text (a) + " " + range_text (b));
                      }),
                      this);
    g_signal_connect (s, "resize_range",
                      G_CALLBACK (+[] (GtkSheet *, GtkSheetRange *a, GtkSheetRange *b, Recorder *me) {
                        me->lines.push_back ("resize_range " + range_text (a) + " " + range_text (b));
                      }),
                      this);
    // Index first, then the size: column 2 at 95 pixels reads "new_column_width 2 95".
    g_signal_connect (s, "new_column_width", G_CALLBACK (+[] (GtkSheet *, gint c, gint w, Recorder *me) {
                        me->lines.push_back ("new_column_width " + std::to_string (c) + " " +
                                             std::to_string (w));
                      }),
                      this);
    g_signal_connect (s, "new_row_height", G_CALLBACK (+[] (GtkSheet *, gint r, gint h, Recorder *me) {
                        me->lines.push_back ("new_row_height " + std::to_string (r) + " " +
                                             std::to_string (h));
                      }),
                      this);
  }
  ~Recorder ()
  {
    // Matching on the data alone removes every connection made above in one call. It has to come
    // before the unref, which may free the sheet.
    g_signal_handlers_disconnect_matched (sheet, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    g_object_unref (sheet);
  }
  // Compares whole lines, so the arguments must match as well as the signal's name.
  bool has (const std::string &line) const
  {
    for (const auto &l : lines)
      if (l == line)
        return true;
    return false;
  }
  // Joins the lines in order, each followed by "; ", and gives an empty string when nothing was
  // recorded.
  std::string all () const
  {
    std::string out;
    for (const auto &l : lines)
      out += l + "; ";
    return out;
  }
};

} // namespace sheettest
