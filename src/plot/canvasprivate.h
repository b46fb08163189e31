// What the canvas's files (the widget, its painting, its pointer handling and its export)
// share among themselves and nobody else sees.
#pragma once

#include <korvane/gtkplotcanvas.h>

#include <cstring>

#include "plot/canvasmodel.h"

namespace kv::canvas {

enum Signal { SELECT_ITEM, MOVE_ITEM, RESIZE_ITEM, DELETE_ITEM, SELECT_REGION, CHANGED, LAST_SIGNAL };
extern guint signals[LAST_SIGNAL];

// Hidden per-canvas state.
struct Private {
  int painting = 0;             // depth of page paints in progress
  bool changed_pending = false; // "changed" asked for while painting or emitting
  bool emitting = false;        // "changed" handlers are running
  bool holds_fonts = false;     // one reference on the font table, dropped once
  bool needs_paint = false;     // the pixmap was made anew and shows no page yet
  // The page under the drawing children (background, grid, plots) as last painted, so
  // that moving a child repaints only where it was and where it went.
  GdkPixmap *under = nullptr;
  bool under_valid = false;
  GdkPixmap *scratch = nullptr; // where a partial repaint is composed
  GdkPixmap *swapped_page = nullptr; // the page's pixmap while the scratch stands in for it
  unsigned generation = 0;      // counts removals of children, which a paint must notice
  // While the canvas paints smoothly: its own cairo painter (held as canvas->pc) and the
  // screen painter set aside, which still follows the pixmap.
  GtkPlotPC *smooth = nullptr;
  GtkPlotPC *screen_pc = nullptr;
};
Private *priv (GtkPlotCanvas *canvas);

// Whether `pc` paints the canvas's pixmap (its screen or smooth painter), not a file.
bool on_screen (GtkPlotCanvas *canvas, GtkPlotPC *pc);
// Points the smooth painter, if any, at `drawable` (NULL: at nothing).
void bind_smooth (GtkPlotCanvas *canvas, GdkDrawable *drawable);
// What the smooth painter drew reaches its pixmap before it is copied anywhere.
void flush_smooth (GtkPlotCanvas *canvas);

// "changed", held while the page paints (a paint is not a change) and coalesced while its
// handlers run, so that a handler that repaints or changes the canvas cannot recurse.
void emit_changed (GtkPlotCanvas *canvas);

// The whole page through canvas->pc, whether realized or not; nothing when a screen
// painter has no pixmap to draw into, or a paint is already in progress.
void paint_page (GtkPlotCanvas *canvas);
// Repaints only `area` of the pixmap (pixels) from the page under the children and the
// children that reach into it, and shows it; falls back to a whole paint and refresh when
// the page under the children is not at hand.
void repaint_area (GtkPlotCanvas *canvas, const Box &area);
// Draws one child through canvas->pc; `announce` emits "changed" as a child drawn on
// its own does.
void draw_child (GtkPlotCanvas *canvas, GtkPlotCanvasChild *child, bool announce);
// The pixels a child's drawing may cover: its box, widened by line width, arrow heads and
// shadow.
Box child_extent (GtkPlotCanvas *canvas, const GtkPlotCanvasChild *child);
// A text child's corners from its current text, anchor and the canvas's magnification.
void place_text_child (GtkPlotCanvas *canvas, GtkPlotCanvasChild *child);
// The box of a child from the pixels of its two corners.
Box child_box (GtkPlotCanvas *canvas, const GtkPlotCanvasChild *child);

// Paints the page once through `pc` (init, paint, leave) at magnification 1, the canvas
// and every plot given back their painter and magnification after, also when `pc` cannot
// start. For the exports, whatever their painter.
gboolean paint_with (GtkPlotCanvas *canvas, GtkPlotPC *pc);

// Gives every plot the pixmap and its allocation once more.
void hand_pixmap_to_plots (GtkPlotCanvas *canvas);

// The cursor of a cursor-font glyph on the window (a new one when the type differs, or
// always when `renew`).
void set_cursor (GtkPlotCanvas *canvas, int glyph, bool renew);
// Ends a drag that lost its pointer grab: feedback erased, nothing applied.
gboolean grab_broken (GtkWidget *widget, GdkEventGrabBroken *event);
gboolean button_press (GtkWidget *widget, GdkEventButton *event);
gboolean motion_notify (GtkWidget *widget, GdkEventMotion *event);
gboolean button_release (GtkWidget *widget, GdkEventButton *event);

// An enumeration-typed public field or argument, read as the number the caller stored.
template <class E>
int
raw (const E &value)
{
  static_assert (sizeof (E) == sizeof (int));
  int v;
  std::memcpy (&v, &value, sizeof v);
  return v;
}

inline bool
is_drawing_child (int type)
{
  return type == GTK_PLOT_CANVAS_TEXT || type == GTK_PLOT_CANVAS_LINE ||
         type == GTK_PLOT_CANVAS_RECTANGLE || type == GTK_PLOT_CANVAS_ELLIPSE ||
         type == GTK_PLOT_CANVAS_CUSTOM;
}

inline Box
box_of (const GtkAllocation &a)
{
  return {a.x, a.y, a.width, a.height};
}

inline GtkAllocation
allocation_of (const Box &b)
{
  return {b.x, b.y, b.width, b.height};
}

} // namespace kv::canvas
