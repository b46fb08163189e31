// GtkSheet cell attributes: lookup, the range setters and the column justification.
#include "sheet/sheetprivate.h"


#include <algorithm>
#include <functional>

namespace {

// Called once per stored cell by a fill: the sheet's private part comes from the caller,
// and the checks of a widget cast are not repeated.
const kv::AttrDefaults &
defaults_of (GtkSheet *sheet, SheetPrivate *priv)
{
  GtkWidget *w = &sheet->container.widget;
  bool realized = (w->object.flags & GTK_REALIZED) && w->style;
  if (priv->defaults_known && priv->defaults_style == w->style &&
      priv->defaults_realized == realized)
    return priv->defaults;
  for (GtkSheetAttributes *&record : priv->justified_defaults) {
    priv->store.release_attributes (record);
    record = nullptr;
  }
  kv::AttrDefaults d;
  d.font = sheet_style_font (sheet);
  if (realized) {
    d.black = w->style->black;
    d.white = w->style->white;
  } else {
    // Before realize the style's colours have no pixels yet.
    GdkColormap *map = gdk_colormap_get_system ();
    gdk_color_black (map, &d.black);
    gdk_color_white (map, &d.white);
  }
  priv->defaults = d;
  priv->defaults_style = w->style;
  priv->defaults_realized = realized;
  priv->defaults_known = true;
  return priv->defaults;
}

} // namespace

kv::AttrDefaults
sheet_attr_defaults (GtkSheet *sheet)
{
  return defaults_of (sheet, sheet_private (sheet));
}

// A cell without attributes answers GTK_JUSTIFY_FILL; the column's own justification is not
// consulted.
GtkJustification
sheet_own_justification (GtkSheet *sheet, gint row, gint column)
{
  GtkSheetCellRecord *cell = sheet_store (sheet).cell (row, column);
  return cell && cell->attributes ? cell->attributes->justification : GTK_JUSTIFY_FILL;
}

void
sheet_store_justification (GtkSheet *sheet, SheetPrivate *priv, GtkSheetCellRecord *cell,
                            GtkJustification justification)
{
  kv::SheetStore &store = priv->store;
  gint j = justification;
  if (cell->attributes ? cell->attributes->justification == justification : j == GTK_JUSTIFY_FILL)
    return;
  const kv::AttrDefaults &d = defaults_of (sheet, priv);
  if (!cell->attributes && j >= 0 && j < gint (G_N_ELEMENTS (priv->justified_defaults))) {
    // A fill gives thousands of fresh cells the same justification.
    GtkSheetAttributes *&known = priv->justified_defaults[j];
    if (!known) {
      GtkSheetAttributes a;
      kv::attr_defaults (d, justification, &a);
      known = store.hold_attributes (a);
    }
    store.share_attributes (cell, known);
    return;
  }
  GtkSheetAttributes a;
  kv::attr_own (cell->attributes, d, &a);
  a.justification = justification;
  GtkSheetAttributes defaults;
  kv::attr_defaults (d, GTK_JUSTIFY_FILL, &defaults);
  if (kv::attr_equal (a, defaults))
    store.drop_attributes (cell);
  else
    store.set_attributes (cell, a);
}

gboolean
gtk_sheet_get_attributes (GtkSheet *sheet, gint row, gint column, GtkSheetAttributes *attributes)
{
  kv_return_val_if_fail (sheet != NULL, FALSE);
  kv_return_val_if_fail (GTK_IS_SHEET (sheet), FALSE);
  kv_return_val_if_fail (attributes != NULL, FALSE);
  if (row < 0 || column < 0)
    return FALSE;
  GtkSheetCellRecord *cell = sheet_store (sheet).cell (row, column);
  // Applications may write the column's field: read it as the int it holds.
  GtkJustification column_justification = GTK_JUSTIFY_FILL;
  if (column <= sheet->last_column &&
      kv::enum_in (sheet->columns[column].justification, GTK_JUSTIFY_LEFT, GTK_JUSTIFY_FILL))
    column_justification = sheet->columns[column].justification;
  return kv::attr_lookup (cell ? cell->attributes : nullptr, column_justification,
                          sheet_attr_defaults (sheet), attributes);
}

namespace {

using Edit = std::function<void (GtkSheetAttributes &)>;

// Visits the cells of the range that lie in the sheet, editing their own attributes.
// Returns the clamped range; false when nothing of it is in the sheet.
bool
edit_range (GtkSheet *sheet, const GtkSheetRange *range, const Edit &edit, GtkSheetRange *done)
{
  GtkSheetRange r;
  if (!sheet_normalise_range (range ? *range : sheet->selected_range, sheet->last_row,
                              sheet->last_column, &r))
    return false;
  kv::SheetStore &store = sheet_store (sheet);
  const kv::AttrDefaults defaults = sheet_attr_defaults (sheet);
  // Cells that shared a record before share one after: the edit is worked out once per
  // record met in a row of cells, not once per cell.
  GtkSheetAttributes *from = nullptr, *to = nullptr;
  bool known = false;
  for (gint i = r.top_row; i <= r.bottom_row; ++i)
    for (gint j = r.left_column; j <= r.right_column; ++j) {
      GtkSheetCellRecord *cell = store.ensure_cell (i, j);
      if (known && cell->attributes == from) {
        store.share_attributes (cell, to);
        continue;
      }
      GtkSheetAttributes a;
      kv::attr_own (cell->attributes, defaults, &a);
      edit (a);
      from = cell->attributes;
      store.set_attributes (cell, a);
      to = cell->attributes;
      known = true;
    }
  *done = r;
  return true;
}

// The margin takes in neighbours that share an edge with the range. With margin 1, columns 2 to 2
// become 1 to 3, while a range starting at row 0 still starts at 0.
void
redraw (GtkSheet *sheet, GtkSheetRange r, gint margin)
{
  if (sheet_frozen (sheet))
    return;
  r.top_row = std::max (r.top_row - margin, 0);
  r.left_column = std::max (r.left_column - margin, 0);
  r.bottom_row = std::min (r.bottom_row + margin, sheet->last_row);
  r.right_column = std::min (r.right_column + margin, sheet->last_column);
  sheet_range_draw (sheet, &r);
}

void
set_and_draw (GtkSheet *sheet, const GtkSheetRange *range, gint margin, const Edit &edit)
{
  GtkSheetRange done;
  if (edit_range (sheet, range, edit, &done))
    redraw (sheet, done, margin);
}

GdkColor
system_color (bool white)
{
  GdkColor c;
  GdkColormap *map = gdk_colormap_get_system ();
  if (white)
    gdk_color_white (map, &c);
  else
    gdk_color_black (map, &c);
  return c;
}

} // namespace

void
gtk_sheet_range_set_background (GtkSheet *sheet, const GtkSheetRange *range, const GdkColor *color)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  GdkColor c = color ? *color : system_color (true);
  // The background decides the grid line, which the neighbours share.
  set_and_draw (sheet, range, 1, [&] (GtkSheetAttributes &a) { a.background = c; });
}

void
gtk_sheet_range_set_foreground (GtkSheet *sheet, const GtkSheetRange *range, const GdkColor *color)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  GdkColor c = color ? *color : system_color (false);
  set_and_draw (sheet, range, 0, [&] (GtkSheetAttributes &a) { a.foreground = c; });
}

void
gtk_sheet_range_set_justification (GtkSheet *sheet, const GtkSheetRange *range,
                                   GtkJustification justification)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  kv_return_if_fail_enum (justification, GTK_JUSTIFY_LEFT, GTK_JUSTIFY_FILL);
  set_and_draw (sheet, range, 0,
                [&] (GtkSheetAttributes &a) { a.justification = justification; });
}

void
gtk_sheet_range_set_editable (GtkSheet *sheet, const GtkSheetRange *range, gboolean editable)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  set_and_draw (sheet, range, 0,
                [&] (GtkSheetAttributes &a) { a.is_editable = editable ? TRUE : FALSE; });
}

void
gtk_sheet_range_set_visible (GtkSheet *sheet, const GtkSheetRange *range, gboolean visible)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  set_and_draw (sheet, range, 0,
                [&] (GtkSheetAttributes &a) { a.is_visible = visible ? TRUE : FALSE; });
}

void
gtk_sheet_range_set_border (GtkSheet *sheet, const GtkSheetRange *range, gint mask, guint width,
                            gint line_style)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  kv_return_if_fail (line_style >= GDK_LINE_SOLID && line_style <= GDK_LINE_DOUBLE_DASH);
  // A width past G_MAXINT is a negative one that went through guint.
  gint w = width > guint (G_MAXINT / 2) ? 0 : gint (width);
  set_and_draw (sheet, range, 1, [&] (GtkSheetAttributes &a) {
    a.border.mask = guint8 (mask);
    a.border.width = w;
    a.border.line_style = GdkLineStyle (line_style);
    a.border.cap_style = GDK_CAP_NOT_LAST;
    a.border.join_style = GDK_JOIN_MITER;
  });
}

void
gtk_sheet_range_set_border_color (GtkSheet *sheet, const GtkSheetRange *range,
                                  const GdkColor *color)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  if (!color)
    return;
  GdkColor c = *color;
  set_and_draw (sheet, range, 0, [&] (GtkSheetAttributes &a) { a.border.color = c; });
}

void
gtk_sheet_range_set_font (GtkSheet *sheet, const GtkSheetRange *range, GdkFont *font)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  gtk_sheet_freeze (sheet);
  GtkSheetRange done;
  if (edit_range (sheet, range, [&] (GtkSheetAttributes &a) { a.font = font; }, &done)) {
    // Fonts only make rows taller. Positions are recomputed once, at the thaw.
    gint need = kv::attr_font_row_height (font);
    gint lowest_raised = G_MAXINT;
    for (gint row = done.top_row; row <= done.bottom_row; ++row)
      if (sheet->rows[row].height < need) {
        sheet->rows[row].height = need;
        lowest_raised = std::min (lowest_raised, row);
      }
    if (lowest_raised != G_MAXINT)
      sheet_rows_changed (sheet, lowest_raised);
  }
  gtk_sheet_thaw (sheet);
}

void
gtk_sheet_column_set_justification (GtkSheet *sheet, gint column, GtkJustification justification)
{
  kv_return_if_fail (sheet != NULL);
  kv_return_if_fail (GTK_IS_SHEET (sheet));
  kv_return_if_fail_enum (justification, GTK_JUSTIFY_LEFT, GTK_JUSTIFY_FILL);
  if (column < 0 || column > sheet->last_column)
    return;
  sheet->columns[column].justification = justification;
  if (sheet_realized (sheet) && !sheet_frozen (sheet) && sheet->columns[column].is_visible &&
      column >= sheet->visible_range.left_column && column <= sheet->visible_range.right_column)
    sheet_range_draw (sheet, nullptr);
}
