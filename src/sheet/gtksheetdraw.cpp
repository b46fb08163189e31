// GtkSheet drawing: cells into the backing pixmap (backgrounds, grid, borders, text that
// spills into empty neighbours), the copy to the cell window, title buttons, the
// inverted selection and drag feedback, and exposure.
#include "sheet/sheetborder.h"
#include "sheet/sheetprivate.h"
#include "sheet/sheetselection.h"
#include "sheet/sheettext.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// One bit per side, tested against the mask in a cell's border record and combined with | when
// several sides are wanted.
constexpr guint8 side_left = 1, side_right = 2, side_top = 4, side_bottom = 8;

bool
drawable (GtkSheet *sheet)
{
  // Painting needs the pixmap and showing the result needs the cell window, so the paint entry
  // points leave early unless both exist.
  return gtk_widget_is_drawable (GTK_WIDGET (sheet)) && sheet_realized (sheet) &&
         sheet->cell_window && sheet->backing_pixmap;
}

gint
clamp16 (gint64 v)
{
  return sheet_clamp16 (v);
}

// Edges in sheet coordinates: a position near G_MAXINT plus a size passes it.
gint64
column_right (GtkSheet *s, gint c)
{
  const GtkSheetColumnInfo &col = s->columns[c];
  // A hidden column takes no room and ends where it starts: with left 100 and width 80 the right
  // edge is 180 when visible and 100 when hidden.
  return gint64 (col.left_x) + (col.is_visible ? col.width : 0);
}

gint64
row_bottom (GtkSheet *s, gint r)
{
  const GtkSheetRowInfo &row = s->rows[r];
  return gint64 (row.top_y) + (row.is_visible ? row.height : 0);
}

// A cell's own font wins over the style's. The result may still be null, which cell_text checks
// before it measures anything.
GdkFont *
font_of (GtkSheet *sheet, const GtkSheetAttributes &a)
{
  return a.font ? a.font : sheet_style_font (sheet);
}

// Grows a box to hold a rectangle.
void
add_box (GdkRectangle *box, bool *any, const GdkRectangle &r)
{
  if (r.width <= 0 || r.height <= 0)
    return;
  // The first rectangle replaces the box. Joining it with the initial zero box would stretch the
  // area to the origin.
  if (!*any) {
    *box = r;
    *any = true;
    return;
  }
  // The far edges are taken before box->x and box->y move, because they are computed from the old
  // origin. Joining x 10, width 20 with x 40, width 10 gives x 10, width 40, with the gap between
  // them included.
  gint x1 = std::max (box->x + box->width, r.x + r.width);
  gint y1 = std::max (box->y + box->height, r.y + r.height);
  box->x = std::min (box->x, r.x);
  box->y = std::min (box->y, r.y);
  box->width = x1 - box->x;
  box->height = y1 - box->y;
}

void
copy_to_window (GtkSheet *sheet, gint x, gint y, gint width, gint height)
{
  // Besides having nothing to copy, a size of -1 would mean the whole drawable to
  // gdk_draw_drawable. Pixmap and window share one coordinate system, so source and target are the
  // same point, and the copy also erases anything inverted there.
  if (width <= 0 || height <= 0)
    return;
  GtkWidget *widget = GTK_WIDGET (sheet);
  gdk_draw_drawable (sheet->cell_window, widget->style->fg_gc[GTK_STATE_NORMAL],
                     sheet->backing_pixmap, x, y, x, y, width, height);
}

// ---- Cells ---------------------------------------------------------------------

void
cell_background (GtkSheet *sheet, gint row, gint column)
{
  if (!sheet->rows[row].is_visible || !sheet->columns[column].is_visible)
    return;
  GtkWidget *widget = GTK_WIDGET (sheet);
  GtkSheetAttributes a;
  gtk_sheet_get_attributes (sheet, row, column, &a);
  sheet_gc_set_foreground (sheet, sheet->cell_fg_gc, a.foreground);
  sheet_gc_set_foreground (sheet, sheet->cell_bg_gc, a.background);
  // The fill covers exactly this rectangle, while an unfilled one reaches a pixel further right
  // and down. For x 50 and width 80 the grid line falls at 130, the first pixel of the next
  // column, so neighbouring cells share their lines.
  GdkRectangle r = sheet_cell_rectangle (sheet, row, column);
  gdk_draw_rectangle (sheet->backing_pixmap, sheet->cell_bg_gc, TRUE, r.x, r.y, r.width,
                      r.height);
  // Clears the line width and dash style that cell_border may have left on this shared GC.
  gdk_gc_set_line_attributes (sheet->cell_fg_gc, 1, GDK_LINE_SOLID, GDK_CAP_NOT_LAST,
                              GDK_JOIN_MITER);
  // Only white cells show the grid.
  if (kv::same_color (a.background, widget->style->white))
    gdk_draw_rectangle (sheet->backing_pixmap, widget->style->bg_gc[GTK_STATE_NORMAL], FALSE, r.x,
                        r.y, r.width, r.height);
}

// Draws those sides that are both requested in `mask` and enabled in the cell's own border.
// paint_range uses this to redraw a single side of a neighbour.
void
cell_border (GtkSheet *sheet, gint row, gint column, guint8 mask)
{
  // Out-of-range cells are expected: paint_range asks for the neighbours of edge cells too, such
  // as row -1 above row 0.
  if (row < 0 || column < 0 || row > sheet->last_row || column > sheet->last_column ||
      !sheet->rows[row].is_visible || !sheet->columns[column].is_visible)
    return;
  // Cells without a record of their own have no border: skip the lookup.
  GtkSheetCellRecord *cell = sheet_store (sheet).cell (row, column);
  if (!cell || !cell->attributes)
    return;
  const GtkSheetBorder &b = cell->attributes->border;
  if (b.width <= 0 || !(b.mask & mask))
    return;
  sheet_gc_set_foreground (sheet, sheet->cell_fg_gc, b.color);
  // The record is public: whatever it holds, X gets a style, cap and join it accepts.
  GdkLineStyle style = kv::enum_in (b.line_style, GDK_LINE_SOLID, GDK_LINE_DOUBLE_DASH)
                           ? b.line_style : GDK_LINE_SOLID;
  GdkCapStyle cap = kv::enum_in (b.cap_style, GDK_CAP_NOT_LAST, GDK_CAP_PROJECTING)
                        ? b.cap_style : GDK_CAP_NOT_LAST;
  GdkJoinStyle join = kv::enum_in (b.join_style, GDK_JOIN_MITER, GDK_JOIN_BEVEL)
                          ? b.join_style : GDK_JOIN_MITER;
  GdkRectangle r = sheet_cell_rectangle (sheet, row, column);
  // Lines run half a border width past the corners so that meeting sides leave no notch. With
  // width 3, h is 1, and a side between y 20 and 40 is sent as 19 to 42.
  gint64 h = b.width / 2;
  GdkPixmap *p = sheet->backing_pixmap;
  GdkGC *gc = sheet->cell_fg_gc;
  gint pw = 0, ph = 0;
  gdk_drawable_get_size (p, &pw, &ph);
  // Each side goes to X cut to the pixmap (see sheetborder.h).
  auto line = [&] (bool vertical, gint64 across, gint64 from, gint64 to) {
    kv::BorderLine l;
    if (!kv::border_line_cut (across, from, to, b.width, vertical ? pw : ph, vertical ? ph : pw, &l))
      return;
    gdk_gc_set_line_attributes (gc, l.width, style, cap, join);
    if (style != GDK_LINE_SOLID) {
      gint8 dashes[] = {4, 4}; // X's default
      gdk_gc_set_dashes (gc, l.dash_offset, dashes, 2);
    }
    if (vertical)
      gdk_draw_line (p, gc, l.across, l.from, l.across, l.to);
    else
      gdk_draw_line (p, gc, l.from, l.across, l.to, l.across);
  };
  gint64 x = r.x, y = r.y, right = x + r.width, bottom = y + r.height;
  // For example, a border with left and bottom has mask 9; asked for side_bottom alone, it leaves
  // 8 and only the bottom line is drawn.
  guint8 sides = b.mask & mask;
  if (sides & side_left)
    line (true, x, y - h, bottom + h + 1);
  if (sides & side_right)
    line (true, right, y - h, bottom + h + 1);
  if (sides & side_top)
    line (false, y, x - h, right + h + 1);
  if (sides & side_bottom)
    line (false, bottom, x - h, right + h + 1);
}

// Draws a cell's text into the pixmap and adds the area it may cover to `box`.
void
cell_text (GtkSheet *sheet, gint row, gint column, GdkRectangle *box, bool *any)
{
  // Called for cells outside the painted range as well, when their text may spill into it, so
  // position and visibility are checked here and not left to the caller.
  if (row < 0 || column < 0 || row > sheet->last_row || column > sheet->last_column ||
      !sheet->rows[row].is_visible || !sheet->columns[column].is_visible)
    return;
  GtkSheetCellRecord *cell = sheet_store (sheet).cell (row, column);
  if (!cell || !cell->text || !cell->text[0])
    return;
  GtkSheetAttributes a;
  gtk_sheet_get_attributes (sheet, row, column, &a);
  if (!a.is_visible)
    return;
  GdkFont *font = font_of (sheet, a);
  if (!font)
    return;
  sheet_gc_set_foreground (sheet, sheet->cell_fg_gc, a.foreground);
  sheet_gc_set_foreground (sheet, sheet->cell_bg_gc, a.background);
  gdk_gc_set_font (sheet->cell_fg_gc, font);

  GdkRectangle r = sheet_cell_rectangle (sheet, row, column);
  kv::FontText text (font, cell->text);
  gint tw = text.width ();
  gint bw = a.border.width;
  const GtkSheetRange &v = sheet->visible_range;
  // Without spilling, the neighbour loops below do not run and the text is clipped to its own
  // cell.
  bool spill = !(sheet->flags & GTK_SHEET_FLAG_NO_TEXT_SPILL);
  GdkRectangle clip = r;
  gint tx;
  auto width_of = [&] (gint c) { return sheet->columns[c].is_visible ? sheet->columns[c].width : 0; };
  switch (a.justification) {
  case GTK_JUSTIFY_RIGHT: {
    // Right-justified text takes room from empty cells on its left until its width plus 4 fits. A
    // 100 pixel text in a 60 pixel cell needs 104; two empty 30 pixel columns bring the size to 90
    // and then 120, and the walk ends. A cell with text or the edge of the visible range ends it
    // sooner, and the text is then clipped.
    gint size = r.width;
    for (gint c = column - 1; spill && c >= v.left_column; --c) {
      if (sheet_cell_has_text (sheet, row, c) || tw + 4 <= size)
        break;
      size += width_of (c);
      // Notes on the covered column how far right a text reaching it may start. paint_range reads
      // this to redraw that text when only the covered column is repainted.
      sheet->columns[c].text_right_column = std::max (sheet->columns[c].text_right_column, column);
    }
    clip = {r.x + r.width - size, r.y, size, r.height};
    tx = r.x + r.width - tw - bw / 2 - 4;
    break;
  }
  case GTK_JUSTIFY_CENTER: {
    // Each half grows on its own until it holds half the text. For a 100 pixel text in a 60 pixel
    // cell both start at 30 and need 50. An empty 40 pixel column on the right raises that half to
    // 70, while a filled cell on the left keeps the other at 30, so the text is cut on the left
    // only.
    gint right = r.width / 2, left = r.width / 2;
    for (gint c = column + 1; spill && c <= v.right_column && right < tw / 2; ++c) {
      if (sheet_cell_has_text (sheet, row, c))
        break;
      right += width_of (c);
      sheet->columns[c].text_left_column = std::min (sheet->columns[c].text_left_column, column);
    }
    for (gint c = column - 1; spill && c >= v.left_column && left < tw / 2; --c) {
      if (sheet_cell_has_text (sheet, row, c))
        break;
      left += width_of (c);
      sheet->columns[c].text_right_column = std::max (sheet->columns[c].text_right_column, column);
    }
    if (spill)
      clip = {r.x + r.width / 2 - left, r.y, left + right, r.height};
    tx = r.x + r.width / 2 - tw / 2;
    break;
  }
  // Left is the default, so GTK_JUSTIFY_FILL and any unknown value in the public attributes are
  // drawn left-justified and tx is set on every path.
  default: {
    gint size = r.width;
    for (gint c = column + 1; spill && c <= v.right_column; ++c) {
      if (sheet_cell_has_text (sheet, row, c) || tw + 4 <= size)
        break;
      // A hidden column adds nothing to the size, but it is still stepped over and marked, so the
      // text can continue into the next shown column.
      size += width_of (c);
      sheet->columns[c].text_left_column = std::min (sheet->columns[c].text_left_column, column);
    }
    clip = {r.x, r.y, size, r.height};
    tx = r.x + bw / 2 + 4;
    break;
  }
  }
  // The text stands on the cell's bottom edge with 4 pixels to spare. For a cell at y 20, 20 high,
  // with descent 3, the baseline is 33, and extra height in a tall row stays above the text.
  gint baseline = r.y + r.height - 4 - font->descent;
  // Most texts fit their clip area; the clip request is only sent for those that do not.
  bool fits = tx >= clip.x && tx + tw <= clip.x + clip.width &&
              baseline - font->ascent >= clip.y && baseline + font->descent <= clip.y + clip.height;
  if (!fits)
    gdk_gc_set_clip_rectangle (sheet->cell_fg_gc, &clip);
  text.draw (sheet->backing_pixmap, sheet->cell_fg_gc, tx, baseline);
  // This GC draws the texts of other cells too, so a clip left on it would cut them to this cell's
  // area.
  if (!fits)
    gdk_gc_set_clip_rectangle (sheet->cell_fg_gc, nullptr);
  // The whole clip area is added, not only the text's extent, so the copy to the window covers
  // each neighbour the text was allowed to enter.
  add_box (box, any, clip);
}

// Visible part of a range, or false when nothing of it is on screen.
bool
visible_part (GtkSheet *sheet, const GtkSheetRange &in, GtkSheetRange *out)
{
  const GtkSheetRange &v = sheet->visible_range;
  GtkSheetRange r = {std::max (in.top_row, v.top_row), std::max (in.left_column, v.left_column),
                     std::min (in.bottom_row, v.bottom_row),
                     std::min (in.right_column, v.right_column)};
  // An empty intersection fails here, and so does a visible range that no longer matches the
  // sheet's size, which makes the result usable as an index. The work is done in a local, so `in`
  // and `out` may be the same range, as sheet_draw_selection passes them.
  if (r.top_row > r.bottom_row || r.left_column > r.right_column || r.top_row < 0 ||
      r.left_column < 0 || r.bottom_row > sheet->last_row || r.right_column > sheet->last_column)
    return false;
  *out = r;
  return true;
}

// Paints the cells of `r` (already inside the visible range) into the pixmap. The
// areas that reached the window and the text areas to copy are added to `box`.
void
paint_range (GtkSheet *sheet, const GtkSheetRange &r, GdkRectangle *box, bool *any)
{
  // The layers go on in a fixed order: white margins, all backgrounds, all borders, then texts.
  // Each pass runs over the whole range before the next starts, because a background painted later
  // would cover a neighbour's border or spilled text.
  GtkWidget *widget = GTK_WIDGET (sheet);
  GdkPixmap *p = sheet->backing_pixmap;
  gint cw = gint (sheet->cell_window_width), ch = gint (sheet->cell_window_height);
  GdkGC *white = widget->style->white_gc;

  // Right of the last column and below the last row stays white.
  if (r.right_column == sheet->last_column) {
    // The extra pixel spares the grid line on the last column's right edge. With that edge at 300
    // and an offset of -50, white starts at 251, and in a 400 pixel window it is 149 wide.
    gint x = clamp16 (column_right (sheet, sheet->last_column) + sheet->x_offset + 1);
    if (x < cw) {
      gdk_draw_rectangle (p, white, TRUE, x, 0, cw - x, ch);
      // The margin is copied at once, since `box` collects only the areas of texts.
      copy_to_window (sheet, x, 0, cw - x, ch);
    }
  }
  if (r.bottom_row == sheet->last_row) {
    gint y = clamp16 (row_bottom (sheet, sheet->last_row) + sheet->y_offset + 1);
    if (y < ch) {
      gdk_draw_rectangle (p, white, TRUE, 0, y, cw, ch - y);
      copy_to_window (sheet, 0, y, cw, ch - y);
    }
  }

  // Rows that take no room paint nothing: they are stepped over, not visited.
  for (gint i = sheet_next_shown_row (sheet, r.top_row); i <= r.bottom_row;
       i = sheet_next_shown_row (sheet, i + 1))
    for (gint j = r.left_column; j <= r.right_column; ++j)
      cell_background (sheet, i, j);

  // Borders shared with neighbours survive the neighbours' backgrounds.
  for (gint i = sheet_next_shown_row (sheet, r.top_row); i <= r.bottom_row;
       i = sheet_next_shown_row (sheet, i + 1))
    for (gint j = r.left_column; j <= r.right_column; ++j) {
      // The backgrounds just painted covered this cell's half of the edges it shares, including
      // those of cells outside the range, so the neighbours' facing sides are drawn again. The
      // cell's own sides follow and lie on top.
      cell_border (sheet, i - 1, j, side_bottom);
      cell_border (sheet, i + 1, j, side_top);
      cell_border (sheet, i, j - 1, side_right);
      cell_border (sheet, i, j + 1, side_left);
      cell_border (sheet, i, j, side_left | side_right | side_top | side_bottom);
    }

  // Texts are looked for only up to the last allocated row and column, whereas backgrounds cover
  // the whole range, so a large empty area costs no text lookups beyond them.
  gint last_row = std::min (r.bottom_row, sheet->last_alloc_row);
  gint last_column = std::min (r.right_column, sheet->last_alloc_column);
  for (gint i = sheet_next_shown_row (sheet, r.top_row); i <= last_row;
       i = sheet_next_shown_row (sheet, i + 1))
    for (gint j = r.left_column; j <= last_column; ++j)
      cell_text (sheet, i, j, box, any);

  // Texts of cells outside the range that spill into it.
  gint from = sheet->columns[r.left_column].text_left_column;
  // The edge columns remember the farthest cells whose text reached them. If the range starts at
  // column 5 and its text_left_column is 3, columns 3 and 4 are drawn again; text_right_column
  // serves the other side. Drawing a text again also refreshes these marks on the columns it
  // covers.
  gint to = sheet->columns[r.right_column].text_right_column;
  for (gint i = sheet_next_shown_row (sheet, r.top_row); i <= last_row;
       i = sheet_next_shown_row (sheet, i + 1)) {
    for (gint j = std::max (from, 0); j < r.left_column; ++j)
      cell_text (sheet, i, j, box, any);
    for (gint j = r.right_column + 1; j <= std::min (to, sheet->last_alloc_column); ++j)
      cell_text (sheet, i, j, box, any);
  }
}

// Copies what `paint_range` drew and puts the selection or the editor back on top.
void
present_range (GtkSheet *sheet, const GtkSheetRange &r, const GdkRectangle &box, bool any)
{
  // The cells are copied first and the text box second, because spilled text can reach outside
  // `r`, where the first copy does not go.
  sheet_draw_backing_pixmap (sheet, r);
  if (any)
    copy_to_window (sheet, box.x, box.y, box.width, box.height);
  if (sheet->state != GTK_SHEET_STATE_NORMAL) {
    // The outline is drawn whole by inverting: put all of the selection back first, or
    // its parts outside `r` would be inverted twice and vanish.
    if (sheet_range_isvisible (sheet, sheet->selected_range)) {
      GtkSheetRange shown;
      if (visible_part (sheet, sheet->selected_range, &shown))
        sheet_draw_backing_pixmap (sheet, shown);
      sheet_draw_selection (sheet, sheet->selected_range);
    }
    return;
  }
  // In the normal state the copy disturbed the active cell only if it lies inside `r`; otherwise
  // what is on screen there still stands.
  const GtkSheetPosition &a = sheet->active_cell;
  if (a.row >= r.top_row && a.row <= r.bottom_row && a.column >= r.left_column &&
      a.column <= r.right_column)
    sheet_show_active_cell (sheet);
}

// Records the scroll offsets the pixmap's content belongs to. sheet_scroll_draw measures how far
// to shift it from these values, so they must change only when the pixmap as a whole matches the
// current offsets.
void
remember_full_paint (GtkSheet *sheet)
{
  SheetPrivate *priv = sheet_private (sheet);
  priv->painted = true;
  priv->painted_x_offset = sheet->x_offset;
  priv->painted_y_offset = sheet->y_offset;
}

} // namespace

GdkRectangle
sheet_cell_rectangle (GtkSheet *sheet, gint row, gint column)
{
  // Cut to what X can address, so that edges computed from it cannot overflow either.
  gint64 x = gint64 (sheet->columns[column].left_x) + sheet->x_offset;
  gint64 y = gint64 (sheet->rows[row].top_y) + sheet->y_offset;
  // Both edges are cut first and the size is their difference, so start plus size stays within the
  // same limits. A column at 100, 80 wide, with an offset of -30 gives x 70 and width 80. A hidden
  // row or column gives size 0.
  gint x0 = clamp16 (x), y0 = clamp16 (y);
  return GdkRectangle{x0, y0, clamp16 (column_right (sheet, column) + sheet->x_offset) - x0,
                      clamp16 (row_bottom (sheet, row) + sheet->y_offset) - y0};
}

// A null range means all that is visible. Painting goes to the pixmap first and then to the
// window, with the selection or active cell put back at the end.
void
sheet_range_draw (GtkSheet *sheet, const GtkSheetRange *range)
{
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (!drawable (sheet))
    return;
  // Row and column positions are brought up to date before the visible range and the edges are
  // read, as everything below is computed from them.
  sheet_update_positions (sheet);
  GtkSheetRange r;
  if (!visible_part (sheet, range ? *range : sheet->visible_range, &r))
    return;
  GdkRectangle box = {};
  bool any = false;
  paint_range (sheet, r, &box, &any);
  // Only a full paint makes the pixmap match the current offsets. After a partial one the
  // remaining pixels may still belong to an earlier scroll position, so the record is left as it
  // was.
  if (!range)
    remember_full_paint (sheet);
  present_range (sheet, r, box, any);
}

void
sheet_scroll_draw (GtkSheet *sheet)
{
  if (!drawable (sheet))
    return;
  sheet_update_positions (sheet);
  SheetPrivate *priv = sheet_private (sheet);
  // Negative when the content moves up, that is when scrolling towards later rows: from offset
  // -100 to -140 gives -40.
  gint dy = sheet->y_offset - priv->painted_y_offset;
  gint top = title_height (sheet);
  gint area = gint (sheet->cell_window_height) - top;
  // Rows moved by less than half the window: move the pixels and paint the new strip.
  if (!priv->painted || sheet->x_offset != priv->painted_x_offset || dy == 0 ||
      std::abs (dy) >= area / 2) {
    // Sideways moves, a pixmap not yet painted and an unchanged offset take this way as well. With
    // a 400 pixel area a move of 199 is shifted and one of 200 is painted anew.
    sheet_range_draw (sheet, nullptr);
    return;
  }
  GtkWidget *widget = GTK_WIDGET (sheet);
  gint pw = 0, ph = 0;
  gdk_drawable_get_size (sheet->backing_pixmap, &pw, &ph);
  // The title strip at the top is left out of the shift. With top 20, dy -40 and a pixmap 420
  // high, 360 lines go from y 60 to y 20, leaving the lowest 40 to paint. Source and target
  // overlap, which X handles within one copy.
  if (dy < 0)
    gdk_draw_drawable (sheet->backing_pixmap, widget->style->fg_gc[GTK_STATE_NORMAL],
                       sheet->backing_pixmap, 0, top - dy, 0, top, pw, ph - top + dy);
  else
    gdk_draw_drawable (sheet->backing_pixmap, widget->style->fg_gc[GTK_STATE_NORMAL],
                       sheet->backing_pixmap, 0, top, 0, top + dy, pw, ph - top - dy);
  // The shifted pixels already belong to the new offsets, and the strip that does not is painted
  // right below.
  remember_full_paint (sheet);

  // The strip that came into view, with one row more on its inner side for the borders
  // and the grid line the rows share.
  GtkSheetRange strip = sheet->visible_range;
  if (dy < 0) {
    // The first line the shift left stale: a window 420 high with dy -40 gives 380. The strip
    // starts one row above the row found there, but not above the visible range.
    gint y = gint (sheet->cell_window_height) + dy;
    strip.top_row = std::max (sheet_row_from_ypixel (sheet, y) - 1, sheet->visible_range.top_row);
  } else {
    strip.bottom_row =
        std::min (sheet_row_from_ypixel (sheet, top + dy) + 1, sheet->visible_range.bottom_row);
  }
  GtkSheetRange r;
  GdkRectangle box = {};
  bool any = false;
  if (visible_part (sheet, strip, &r))
    paint_range (sheet, r, &box, &any);
  // Only the strip was painted, but the shift moved every row, so the whole visible range is
  // copied to the window.
  if (visible_part (sheet, sheet->visible_range, &r))
    present_range (sheet, r, box, any);
}

// Copies the cells of a range from the pixmap without painting them. This removes inverted marks
// from the window, so it is the step that comes before drawing a selection or outline again.
void
sheet_draw_backing_pixmap (GtkSheet *sheet, GtkSheetRange range)
{
  if (!sheet_realized (sheet) || !sheet->backing_pixmap || range.top_row < 0 ||
      range.left_column < 0 || range.bottom_row > sheet->last_row ||
      range.right_column > sheet->last_column || range.top_row > range.bottom_row ||
      range.left_column > range.right_column)
    return;
  sheet_update_positions (sheet);
  gint64 x = gint64 (sheet->columns[range.left_column].left_x) + sheet->x_offset;
  gint64 y = gint64 (sheet->rows[range.top_row].top_y) + sheet->y_offset;
  // The widths are kept in 64 bits and unclamped until the final copy, so that a range larger than
  // the window is cut to its edges by the steps below and not distorted before them.
  gint64 width = column_right (sheet, range.right_column) + sheet->x_offset - x;
  gint64 height = row_bottom (sheet, range.bottom_row) + sheet->y_offset - y;
  const GtkSheetRange &s = sheet->selected_range;
  // The selection's outline and handles reach past its cells.
  if (range.left_column == s.left_column) {
    // Moving the start out by 5 needs 5 more in width, or the right edge would move in by as much.
    x -= 5;
    width += 5;
  }
  if (range.right_column == s.right_column)
    width += 5;
  if (range.top_row == s.top_row) {
    y -= 5;
    height += 5;
  }
  if (range.bottom_row == s.bottom_row)
    height += 5;
  gint64 cw = sheet->cell_window_width, ch = sheet->cell_window_height;
  width = std::min (width, cw - x);
  height = std::min (height, ch - y);
  // One more pixel on each side takes in the grid lines shared with the neighbours.
  x -= 1;
  y -= 1;
  width += 2;
  height += 2;
  gint64 min_x = title_width (sheet), min_y = title_height (sheet);
  // The copy must not run under the title strips. With a 40 pixel row title and a selected column
  // at x 40, 80 wide, the start has moved to 34 and the width to 87; cutting 6 leaves x 40 and
  // width 81. A range wholly under the titles ends with no width and copy_to_window drops it.
  if (x < min_x) {
    width -= min_x - x;
    x = min_x;
  }
  if (y < min_y) {
    height -= min_y - y;
    y = min_y;
  }
  // The last column and row have only white margin after them, so the copy runs to the window's
  // edge and clears any marks there too.
  if (range.right_column == sheet->last_column)
    width = cw - x;
  if (range.bottom_row == sheet->last_row)
    height = ch - y;
  copy_to_window (sheet, clamp16 (x), clamp16 (y), clamp16 (width + 1), clamp16 (height + 1));
}

// ---- Selection -------------------------------------------------------------------

bool
sheet_cell_selected (GtkSheet *sheet, gint row, gint column)
{
  return kv::selection::cell_selected (sheet->state, sheet->selected_range, row, column);
}

// Takes a selection off the screen by copying the cells back, not by inverting a second time, so
// it gives the right result even where the marks were only partly drawn. The title buttons are
// released separately.
void
sheet_unselect_drawing (GtkSheet *sheet, GtkSheetRange range)
{
  if (!sheet_realized (sheet) || range.top_row < 0 || range.left_column < 0 ||
      range.bottom_row < 0 || range.right_column < 0)
    return;
  if (sheet_range_isvisible (sheet, range))
    sheet_draw_backing_pixmap (sheet, range);
  // Buttons off screen are released when they come into view (sheet_button_settle).
  const GtkSheetRange &v = sheet->visible_range;
  for (gint c = std::max (range.left_column, v.left_column);
       c <= std::min ({range.right_column, v.right_column, sheet->last_column}); ++c)
    sheet_button_set_pressed (sheet, -1, c, false);
  // Hidden rows are skipped with sheet_next_shown_row, and the bounds keep the loop to rows that
  // are on screen and still in the sheet.
  for (gint r = sheet_next_shown_row (sheet, std::max (range.top_row, v.top_row));
       r <= std::min ({range.bottom_row, v.bottom_row, sheet->last_row});
       r = sheet_next_shown_row (sheet, r + 1))
    sheet_button_set_pressed (sheet, r, -1, false);
}

// Releases a button still marked pressed after the selection left it. With rows 2 to 5 selected,
// an active row 9 becomes normal and row 3 stays. Only the record changes and nothing is drawn, so
// it has to run before the button is painted. A negative column addresses a row button and a
// negative row a column button.
void
sheet_button_settle (GtkSheet *sheet, gint row, gint column)
{
  const GtkSheetRange &s = sheet->selected_range;
  if (column < 0 && row_ok (sheet, row) && kv::enum_int (sheet->rows[row].button.state) == GTK_STATE_ACTIVE &&
      (row < s.top_row || row > s.bottom_row))
    sheet->rows[row].button.state = GTK_STATE_NORMAL;
  if (row < 0 && column_ok (sheet, column) &&
      kv::enum_int (sheet->columns[column].button.state) == GTK_STATE_ACTIVE &&
      (column < s.left_column || column > s.right_column))
    sheet->columns[column].button.state = GTK_STATE_NORMAL;
}

// Inverts the selected cells directly in the window, except the active one, which stays plain.
// Inverting twice restores the original, so the cells must have been copied back from the pixmap
// beforehand.
void
sheet_draw_selection (GtkSheet *sheet, GtkSheetRange range)
{
  if (!sheet_realized (sheet) || !sheet->xor_gc)
    return;
  const GtkSheetRange &s = sheet->selected_range;
  GtkSheetRange r = {std::max (range.top_row, s.top_row), std::max (range.left_column, s.left_column),
                     std::min (range.bottom_row, s.bottom_row),
                     std::min (range.right_column, s.right_column)};
  // A range without a visible, selected part ends here, before the outline. The intersection is
  // cut to the screen in place, so the loops below visit only cells that can be seen.
  if (r.top_row > r.bottom_row || r.left_column > r.right_column ||
      !sheet_range_isvisible (sheet, r) || !visible_part (sheet, r, &r))
    return;
  for (gint i = sheet_next_shown_row (sheet, r.top_row); i <= r.bottom_row;
       i = sheet_next_shown_row (sheet, i + 1))
    for (gint j = r.left_column; j <= r.right_column; ++j) {
      if (!sheet_cell_selected (sheet, i, j) || !sheet->rows[i].is_visible ||
          !sheet->columns[j].is_visible)
        continue;
      // Called again for each cell of a row or column, but sheet_button_set_pressed redraws only
      // when the state changes.
      sheet_button_set_pressed (sheet, i, -1, true);
      sheet_button_set_pressed (sheet, -1, j, true);
      GdkRectangle a = sheet_cell_rectangle (sheet, i, j);
      // Cells on the selection's edge shrink to leave room for the three-pixel outline, since a
      // pixel inverted by both would look unselected. For a top-left cell at x 100, 80 wide, the
      // fill covers 103 to 180 and the outline 99 to 101.
      if (i == s.top_row) {
        a.y += 2;
        a.height -= 2;
      }
      if (j == s.left_column) {
        a.x += 2;
        a.width -= 2;
      }
      if (i == s.bottom_row)
        a.height -= 3;
      if (j == s.right_column)
        a.width -= 3;
      // Fills start one pixel in and keep the cell's full width, so a cell at 100 that is 80 wide
      // covers 101 to 180 and its neighbour starts at 181. The fills meet without overlapping, as
      // inverting requires.
      if ((i != sheet->active_cell.row || j != sheet->active_cell.column) && a.width > 0 &&
          a.height > 0)
        gdk_draw_rectangle (sheet->cell_window, sheet->xor_gc, TRUE, a.x + 1, a.y + 1, a.width,
                            a.height);
    }
  // The outline is drawn for the entire selection, not just for `range`, which is why all of its
  // visible part must have been restored before this call.
  sheet_selection_outline (sheet, s);
}

namespace {

// A range's window rectangle, cut to the cell region and capped as the outlines need.
bool
outline_rectangle (GtkSheet *sheet, const GtkSheetRange &range, GdkRectangle *out)
{
  if (range.top_row < 0 || range.left_column < 0 || range.bottom_row > sheet->last_row ||
      range.right_column > sheet->last_column || range.top_row > range.bottom_row ||
      range.left_column > range.right_column)
    return false;
  gint64 x = gint64 (sheet->columns[range.left_column].left_x) + sheet->x_offset;
  gint64 y = gint64 (sheet->rows[range.top_row].top_y) + sheet->y_offset;
  gint64 w = column_right (sheet, range.right_column) + sheet->x_offset - x;
  gint64 h = row_bottom (sheet, range.bottom_row) + sheet->y_offset - y;
  gint64 cw = sheet->cell_window_width, ch = sheet->cell_window_height;
  // Cutting the start reduces the size by the same amount, so the far edge stays put: x -30 with
  // width 200 becomes x 0 with width 170.
  if (x < 0) {
    w += x;
    x = 0;
  }
  // A range wider than the window gets a far edge just outside it, so no line appears inside the
  // view where the range does not end: 410 for a 400 pixel window. Heights are treated the same
  // way.
  if (w > cw)
    w = cw + 10;
  if (y < 0) {
    h += y;
    y = 0;
  }
  if (h > ch)
    h = ch + 10;
  *out = {clamp16 (x), clamp16 (y), clamp16 (w), clamp16 (h)};
  return true;
}

void
three_frames (GtkSheet *sheet, GdkDrawable *d, const GdkRectangle &a)
{
  // Three nested one-pixel frames make a band centred on the edge: for x 100 and width 80 the
  // lines fall at 99 to 101 and 179 to 181. The frames do not overlap, so each pixel is inverted
  // once, and drawing the same rectangle again removes it.
  gdk_draw_rectangle (d, sheet->xor_gc, FALSE, a.x - 1, a.y - 1, a.width + 2, a.height + 2);
  gdk_draw_rectangle (d, sheet->xor_gc, FALSE, a.x, a.y, a.width, a.height);
  gdk_draw_rectangle (d, sheet->xor_gc, FALSE, a.x + 1, a.y + 1, a.width - 2, a.height - 2);
}

// The cell region: the cell window less the shown title strips.
GdkRectangle
cell_region (GtkSheet *sheet)
{
  // The size is held at 0 when the window is smaller than its titles, which yields an empty clip
  // and not a negative one.
  gint x = title_width (sheet), y = title_height (sheet);
  return GdkRectangle{x, y, std::max (gint (sheet->cell_window_width) - x, 0),
                      std::max (gint (sheet->cell_window_height) - y, 0)};
}

} // namespace

void
sheet_selection_outline (GtkSheet *sheet, GtkSheetRange range)
{
  if (!sheet_realized (sheet) || !sheet->xor_gc)
    return;
  GdkRectangle a;
  if (!outline_rectangle (sheet, range, &a))
    return;
  GdkRectangle clip = cell_region (sheet);
  // The frame may start under the title strips, and the clip keeps it out of them. It is lifted
  // again below because the other inverting calls share this GC.
  gdk_gc_set_clip_rectangle (sheet->xor_gc, &clip);
  three_frames (sheet, sheet->cell_window, a);
  gdk_gc_set_clip_rectangle (sheet->xor_gc, nullptr);
  // The handles come after the frame, since each one first wipes the part of the outline it sits
  // on.
  sheet_draw_corners (sheet, range);
}

void
sheet_draw_corners (GtkSheet *sheet, GtkSheetRange range)
{
  if (!sheet_realized (sheet) || !sheet->xor_gc || range.top_row < 0 || range.left_column < 0 ||
      range.bottom_row > sheet->last_row || range.right_column > sheet->last_column)
    return;
  GdkRectangle clip = cell_region (sheet);
  gdk_gc_set_clip_rectangle (sheet->xor_gc, &clip);
  GdkWindow *w = sheet->cell_window;
  auto handle = [&] (gint cx, gint cy, gint s) {
    // Copying from the pixmap first gives the square a plain ground to invert; drawn straight over
    // the outline, it would cancel where they cross. Size 3 restores 7 by 7 pixels and inverts 5
    // by 5 in the middle, and size 1 does 3 by 3 for both.
    copy_to_window (sheet, cx - s, cy - s, 2 * s + 1, 2 * s + 1);
    gdk_draw_rectangle (w, sheet->xor_gc, TRUE, cx - s / 2 - 1, cy - s / 2 - 1, s + 2, s + 2);
  };
  const GtkSheetRange &v = sheet->visible_range;
  gint left = clamp16 (gint64 (sheet->columns[range.left_column].left_x) + sheet->x_offset);
  gint top = clamp16 (gint64 (sheet->rows[range.top_row].top_y) + sheet->y_offset);
  gint right = clamp16 (column_right (sheet, range.right_column) + sheet->x_offset);
  gint bottom = clamp16 (row_bottom (sheet, range.bottom_row) + sheet->y_offset);
  if (sheet_cell_isvisible (sheet, range.top_row, range.left_column)) {
    // The top-left corner gets a small fixed mark in each selection state: a 3 by 3 square within
    // a restored 7 by 7 area.
    copy_to_window (sheet, left - 3, top - 3, 7, 7);
    gdk_draw_rectangle (w, sheet->xor_gc, TRUE, left - 1, top - 1, 3, 3);
  }
  bool columns = sheet->state == GTK_SHEET_STATE_COLUMNS;
  bool rows = sheet->state == GTK_SHEET_STATE_ROWS;
  // With whole columns selected the top row may be scrolled away, so the large handle is drawn
  // even if that corner cell is off screen and sits 3 pixels below the top of the first visible
  // row.
  if (sheet_cell_isvisible (sheet, range.top_row, range.right_column) || columns) {
    gint y = columns ? clamp16 (gint64 (sheet->rows[v.top_row].top_y) + sheet->y_offset + 3) : top;
    handle (right, y, columns ? 3 : 1);
  }
  // The same for whole rows: the large handle sits 3 pixels inside the first visible column, at
  // the selection's lower edge.
  if (sheet_cell_isvisible (sheet, range.bottom_row, range.left_column) || rows) {
    gint x = rows ? clamp16 (gint64 (sheet->columns[v.left_column].left_x) + sheet->x_offset + 3) : left;
    handle (x, bottom, rows ? 3 : 1);
  }
  // This corner carries the large handle for a single cell or a range; with whole rows or columns
  // selected it shrinks, as the large one is then drawn at one of the corners above.
  if (sheet_cell_isvisible (sheet, range.bottom_row, range.right_column))
    handle (right, bottom,
            sheet->state == GTK_SHEET_STATE_RANGE || sheet->state == GTK_SHEET_STATE_NORMAL ? 3
                                                                                           : 1);
  gdk_gc_set_clip_rectangle (sheet->xor_gc, nullptr);
}

void
sheet_draw_active_cell (GtkSheet *sheet)
{
  gint row = sheet->active_cell.row, column = sheet->active_cell.column;
  if (!drawable (sheet) || row < 0 || column < 0 || row > sheet->last_row ||
      column > sheet->last_column || !sheet_cell_isvisible (sheet, row, column))
    return;
  sheet_button_set_pressed (sheet, row, -1, true);
  sheet_button_set_pressed (sheet, -1, column, true);
  // Restoring the cells first makes the call repeatable: without it a second call would invert the
  // outline away. Visibility is tested for the active cell, but the outline follows
  // selected_range.
  sheet_draw_backing_pixmap (sheet, sheet->selected_range);
  sheet_selection_outline (sheet, sheet->selected_range);
}

// ---- Feedback for drags ---------------------------------------------------------------

void
sheet_draw_xor_vline (GtkSheet *sheet)
{
  if (!sheet_realized (sheet) || !sheet->xor_gc)
    return;
  // Inverting makes the line its own eraser: a second call with the same drag_x removes it, so the
  // old line has to be drawn again before drag_x changes.
  gdk_draw_line (GTK_WIDGET (sheet)->window, sheet->xor_gc, sheet->drag_x,
                 sheet->column_title_area.height, sheet->drag_x,
                 gint (sheet->cell_window_height) + 1);
}

void
sheet_draw_xor_hline (GtkSheet *sheet)
{
  if (!sheet_realized (sheet) || !sheet->xor_gc)
    return;
  // Removed in the same way by a second call with an unchanged drag_y and title width.
  gdk_draw_line (GTK_WIDGET (sheet)->window, sheet->xor_gc, sheet->row_title_area.width,
                 sheet->drag_y, gint (sheet->cell_window_width) + 1, sheet->drag_y);
}

void
sheet_draw_xor_rectangle (GtkSheet *sheet, GtkSheetRange range)
{
  if (!sheet_realized (sheet) || !sheet->xor_gc)
    return;
  // Frame only, without corner handles or filled cells. A second call with the same range and
  // scroll offsets takes it away again.
  GdkRectangle a;
  if (!outline_rectangle (sheet, range, &a))
    return;
  // The clip starts one pixel before the cell region, so the outermost frame of a range in the
  // first row or column is not cut off, as it would be with the clip sheet_selection_outline uses.
  GdkRectangle clip = {title_width (sheet) - 1, title_height (sheet) - 1,
                       gint (sheet->cell_window_width) + 3, gint (sheet->cell_window_height) + 3};
  gdk_gc_set_clip_rectangle (sheet->xor_gc, &clip);
  three_frames (sheet, sheet->cell_window, a);
  gdk_gc_set_clip_rectangle (sheet->xor_gc, nullptr);
  gdk_gc_set_foreground (sheet->xor_gc, &GTK_WIDGET (sheet)->style->white);
}

// ---- Title buttons ---------------------------------------------------------------------

GdkRectangle
sheet_button_area (GtkSheet *sheet, gint row, gint column)
{
  // A huge row or column gets a button cut to what X addresses: its edges, and the label
  // placed from them, stay within the integers.
  auto span = [] (gint64 start, gint64 size, gint *pos, gint *length) {
    *pos = clamp16 (start);
    *length = clamp16 (start + size) - *pos;
  };
  // The area is in the title strip's own coordinates, hence the title size is subtracted: left_x
  // 100 with no scroll and a 40 pixel row title gives x 61. A negative row selects the column
  // button, so the other index must be valid. Hidden rows and columns are not filtered here.
  GdkRectangle area = {0, 0, 0, 0};
  if (row < 0) {
    const GtkSheetColumnInfo &c = sheet->columns[column];
    span (gint64 (c.left_x) + sheet->x_offset + 1 - title_width (sheet), c.width, &area.x,
          &area.width);
    span (0, sheet->column_title_area.height, &area.y, &area.height);
  } else {
    const GtkSheetRowInfo &r = sheet->rows[row];
    span (0, sheet->row_title_area.width, &area.x, &area.width);
    span (gint64 (r.top_y) + sheet->y_offset + 1 - title_height (sheet), r.height, &area.y,
          &area.height);
  }
  return area;
}

void
sheet_button_draw (GtkSheet *sheet, gint row, gint column)
{
  // Exactly one index must be negative; both or neither names no button. The corner button is
  // required because its style paints all title buttons.
  if (!sheet_realized (sheet) || (row < 0) == (column < 0) || row > sheet->last_row ||
      column > sheet->last_column || !sheet->corner_button)
    return;
  sheet_update_positions (sheet);
  const GtkSheetRange &v = sheet->visible_range;
  GdkWindow *window;
  GdkRectangle area = sheet_button_area (sheet, row, column);
  GtkSheetTitleButton *button;
  gint index;
  bool sensitive;
  if (row < 0) {
    const GtkSheetColumnInfo &c = sheet->columns[column];
    if (!c.is_visible || !column_titles_shown (sheet) || column < v.left_column ||
        column > v.right_column)
      return;
    window = sheet->column_title_window;
    button = &sheet->columns[column].button;
    index = column;
    sensitive = c.is_sensitive;
  } else {
    const GtkSheetRowInfo &r = sheet->rows[row];
    if (!r.is_visible || !row_titles_shown (sheet) || row < v.top_row || row > v.bottom_row)
      return;
    window = sheet->row_title_window;
    button = &sheet->rows[row].button;
    index = row;
    sensitive = r.is_sensitive;
  }
  // A button scrolled or shrunk to nothing has no area to paint, so the child's placement at the
  // end is skipped too.
  if (!window || area.width <= 0 || area.height <= 0)
    return;
  GtkWidget *corner = sheet->corner_button;
  GtkStyle *style = corner->style;
  // The strip is cleared and a normal raised box is laid down for every state. Pressed and the
  // other special states are painted over it, with a sunken shadow only for the active state.
  gdk_window_clear_area (window, area.x, area.y, area.width, area.height);
  gtk_paint_box (style, window, GTK_STATE_NORMAL, GTK_SHADOW_OUT, &area, corner, "buttondefault",
                 area.x, area.y, area.width, area.height);
  // The button records are public: their state indexes the style's tables, so read it as an int.
  GtkStateType state = GTK_STATE_INSENSITIVE;
  // Insensitivity of the row or column wins over the stored state, and a stored value outside the
  // enum is read as normal, so `state` can index the style's GC table below.
  if (sensitive)
    state = kv::enum_in (button->state, GTK_STATE_NORMAL, GTK_STATE_INSENSITIVE) ? button->state
                                                                                 : GTK_STATE_NORMAL;
  if (state != GTK_STATE_NORMAL && state != GTK_STATE_INSENSITIVE)
    gtk_paint_box (style, window, state,
                   state == GTK_STATE_ACTIVE ? GTK_SHADOW_IN : GTK_SHADOW_OUT, &area, corner,
                   "button", area.x, area.y, area.width, area.height);

  GtkStyle *sheet_style = GTK_WIDGET (sheet)->style;
  GdkFont *font = sheet_style_font (sheet);
  if (button->label_visible && font) {
    GdkGC *white = sheet_style->white_gc;
    // These GCs belong to the style and are shared with other drawing, so both clips are removed
    // once the label is done.
    gdk_gc_set_clip_rectangle (white, &area);
    // Without a label of its own the button shows its zero-based index, so the first column reads
    // 0.
    std::string label = button->label && button->label[0] ? std::string (button->label)
                                                          : std::to_string (index);
    // The baseline depends on the default row height and not on the button's, so the first line
    // keeps its height when a title grows. With a default of 24 and an ascent of 10 it lies at 12
    // + 5 = 17.
    gint baseline = area.y + sheet_default_row_height (sheet) / 2 + font->ascent / 2;
    GdkGC *state_gc = sheet_style->fg_gc[state];
    gdk_gc_set_clip_rectangle (state_gc, &area);
    std::size_t start = 0;
    // Splits the label at newlines, with `<=` allowing a final empty line. For "ab" the end is 2
    // and start becomes 3, which stops the loop; "a\n\nb" gives three lines, the middle one empty
    // but still taking its height.
    while (start <= label.size ()) {
      std::size_t end = label.find ('\n', start);
      if (end == std::string::npos)
        end = label.size ();
      kv::FontText line (font, label.substr (start, end - start).c_str ());
      gint lw = line.width ();
      const int justification = kv::enum_int (button->justification);
      // Left and right keep 4 pixels from the edge; center, fill and unknown values are centred. A
      // 30 pixel line in a 100 pixel button at x 0 is drawn at 4, 66 or 35.
      gint x = justification == GTK_JUSTIFY_LEFT    ? area.x + 4
               : justification == GTK_JUSTIFY_RIGHT ? area.x + area.width - lw - 4
                                                    : area.x + (area.width - lw) / 2;
      // The toolkit's way of painting insensitive text: embossed in white.
      if (state == GTK_STATE_INSENSITIVE)
        line.draw (window, white, x + 1, baseline + 1);
      line.draw (window, state_gc, x, baseline);
      baseline += font->ascent + font->descent + 2;
      start = end + 1;
    }
    gdk_gc_set_clip_rectangle (state_gc, nullptr);
    gdk_gc_set_clip_rectangle (white, nullptr);
  }

  // The child is placed last with the same area and state that were painted, so it follows the
  // button when that moves, resizes or changes state.
  if (button->child)
    sheet_place_button_child (sheet, button->child, area, state);
}

// Sets a title button's state and repaints it. Exactly one index must be valid and the other
// negative; anything else is ignored.
void
sheet_button_set_pressed (GtkSheet *sheet, gint row, gint column, bool pressed)
{
  GtkSheetTitleButton *button = nullptr;
  if (row >= 0 && row <= sheet->last_row && column < 0)
    button = &sheet->rows[row].button;
  else if (column >= 0 && column <= sheet->last_column && row < 0)
    button = &sheet->columns[column].button;
  if (!button)
    return;
  GtkStateType state = pressed ? GTK_STATE_ACTIVE : GTK_STATE_NORMAL;
  // Selection drawing calls this once per cell, so an unchanged state has to return without a
  // repaint.
  if (kv::enum_int (button->state) == state)
    return;
  // The state is stored even when the button is off screen, where sheet_button_draw paints
  // nothing. It then shows as soon as the button is drawn in view.
  button->state = state;
  sheet_button_draw (sheet, row, column);
}

// ---- Exposure ------------------------------------------------------------------------

gboolean
sheet_expose (GtkWidget *widget, GdkEventExpose *event)
{
  kv_return_val_if_fail (widget != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_SHEET (widget), FALSE);
  kv_return_val_if_fail (event != NULL, FALSE);
  GtkSheet *sheet = GTK_SHEET (widget);
  if (gtk_widget_is_drawable (widget) && sheet_realized (sheet)) {
    sheet_update_positions (sheet);
    GdkRectangle e = event->area;
    // The corners of the exposed area are turned into cells. The result is used only for the cell
    // window, though it is computed for the title strips' events as well.
    GtkSheetRange range = {sheet_row_from_ypixel (sheet, e.y),
                           sheet_column_from_xpixel (sheet, e.x),
                           sheet_row_from_ypixel (sheet, e.y + e.height),
                           sheet_column_from_xpixel (sheet, e.x + e.width)};
    if (event->window == sheet->row_title_window) {
      sheet_size_allocate_row_title_buttons (sheet);
      // Raising an already shown window would expose it again.
      if (!gdk_window_is_visible (sheet->row_title_window))
        gdk_window_show (sheet->row_title_window);
    } else if (event->window == sheet->column_title_window) {
      sheet_size_allocate_column_title_buttons (sheet);
      if (!gdk_window_is_visible (sheet->column_title_window))
        gdk_window_show (sheet->column_title_window);
    } else if (event->window == sheet->cell_window && sheet->backing_pixmap) {
      // The raw area is copied first because it can include margins outside any cell; the range
      // copy then widens it to whole cells with their shared lines.
      copy_to_window (sheet, e.x, e.y, e.width, e.height);
      sheet_draw_backing_pixmap (sheet, range);
      bool moving = sheet->flags & (GTK_SHEET_FLAG_IN_RANGE_MOVE | GTK_SHEET_FLAG_IN_RANGE_RESIZE);
      if (sheet->state != GTK_SHEET_STATE_NORMAL) {
        bool shown = sheet_range_isvisible (sheet, sheet->selected_range);
        // The exposed area has lost its inverted marks while the rest of the selection still has
        // them. Putting the whole selection back first lets the inversion below apply evenly.
        if (shown)
          sheet_draw_backing_pixmap (sheet, sheet->selected_range);
        // The drag frame's cells are restored for the same reason. Both copies must come before
        // both inverting calls, or a later copy would erase marks just drawn.
        if (moving)
          sheet_draw_backing_pixmap (sheet, sheet->drag_range);
        if (shown)
          sheet_draw_selection (sheet, sheet->selected_range);
        if (moving)
          sheet_draw_xor_rectangle (sheet, sheet->drag_range);
      }
      if (!(sheet->flags & (GTK_SHEET_FLAG_IN_COLUMN_RESIZE | GTK_SHEET_FLAG_IN_ROW_RESIZE)) &&
          sheet->state == GTK_SHEET_STATE_NORMAL) {
        // This copies the cells again, so an editor showing over the active cell is queued for a
        // redraw afterwards.
        sheet_draw_active_cell (sheet);
        if (!(sheet->flags & GTK_SHEET_FLAG_IN_SELECTION) && sheet->sheet_entry)
          gtk_widget_queue_draw (sheet->sheet_entry);
      }
    }
    // Window-less internals (the corner button, placed children) paint through us.
    if (sheet->corner_button && !gtk_widget_get_has_window (sheet->corner_button) &&
        sheet->corner_button->window == event->window)
      gtk_container_propagate_expose (GTK_CONTAINER (widget), sheet->corner_button, event);
    // Only children that draw in the exposed window take part. A window-less child realized with a
    // record window of its own matches that window's events, not those of the cell window.
    for (GList *l = sheet->children; l; l = l->next)
      if (GtkWidget *w = static_cast<GtkSheetPlacedChild *> (l->data)->widget)
        if (!gtk_widget_get_has_window (w) && w->window == event->window)
          gtk_container_propagate_expose (GTK_CONTAINER (widget), w, event);
  }
  if (sheet->state != GTK_SHEET_STATE_NORMAL && (sheet->flags & GTK_SHEET_FLAG_IN_SELECTION))
    gtk_widget_grab_focus (widget);
  return FALSE;
}
