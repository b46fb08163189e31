// GtkColorCombo: a grid of colour swatches drawn at run time. The colours are stored at
// construction; the panel is built when the combo is first realized, and only then.
#include <korvane/gtkcolorcombo.h>

#include "frame/kvframe.h"
#include "widgets/colortable.h"
#include "widgets/combogrid.h"
#include "widgets/combopictures.h"
#include "widgets/kvpicture.h"

#include <string>
#include <vector>

namespace {

enum { CHANGED, LAST_SIGNAL };
guint signals[LAST_SIGNAL];
gpointer parent_class;

// Rows and columns are kept here beside the public nrows and ncols, so index arithmetic on
// color_name uses the size it was allocated for, whatever later happens to the public fields.
struct State {
  kv::ComboGrid grid;
  int rows = 0, columns = 0; // of color_name, as constructed
};

State &
state (gpointer combo)
{
  return *kv::private_get<State> (combo, GTK_TYPE_COLOR_COMBO);
}

// An application's string in a message: valid UTF-8, cut to a readable length.
std::string
readable (const char *text)
{
  // Counted in characters, not bytes: g_utf8_offset_to_pointer places the cut, so it cannot split
  // a multi-byte character.
  constexpr glong kLongest = 64;
  gchar *valid = g_utf8_make_valid (text, -1);
  std::string out;
  if (g_utf8_strlen (valid, -1) > kLongest) {
    out.assign (valid, size_t (g_utf8_offset_to_pointer (valid, kLongest) - valid));
    out += "...";
  } else
    out = valid;
  g_free (valid);
  return out;
}

// Returns a new string in the form kv::colors::format gives, whatever spelling came in. A missing
// or unparsable name becomes black with a warning, so the result is never NULL. The g_strfreev in
// destroy relies on that, because it stops at the first NULL.
gchar *
stored_color (const gchar *name)
{
  GdkColor c = {0, 0, 0, 0};
  if (!name || !gdk_color_parse (name, &c)) {
    g_warning ("Color %s not found, using black instead.", name ? readable (name).c_str () : "(null)");
    c = {0, 0, 0, 0};
  }
  return g_strdup (kv::colors::format ({c.red, c.green, c.blue}).c_str ());
}

// Handed to the grid as a callback in gtk_color_combo_init. The cell becomes a row-by-row index:
// with 8 columns, row 2, column 3 gives 2 * 8 + 3 = 19, and handlers get that index with the
// string stored there.
void
announce (GtkCombobox *combo, kv::grid::Cell cell)
{
  GtkColorCombo *cc = GTK_COLOR_COMBO (combo);
  int index = cell.row * state (combo).columns + cell.column;
  g_signal_emit (combo, signals[CHANGED], 0, index, cc->color_name[index]);
}

void
realize (GtkWidget *widget)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_COLOR_COMBO (widget));
  GTK_WIDGET_CLASS (parent_class)->realize (widget);
  GtkColorCombo *combo = GTK_COLOR_COMBO (widget);
  State &st = state (combo);
  // A widget can be realized again after being unrealized, and the panel must not be filled twice.
  // A combo that was never constructed has no names and gets no panel.
  if (st.grid.built () || !combo->color_name)
    return;
  if (!st.grid.build (st.rows, st.columns))
    return;
  const kv::pictures::Pattern swatch = kv::pictures::swatch ();
  for (int r = 0; r < st.rows; ++r)
    for (int c = 0; c < st.columns; ++c) {
      GdkColor fill = {0, 0, 0, 0};
      const gchar *name = combo->color_name[r * st.columns + c];
      // Black is set again after a failed parse, so the swatch does not depend on what the parser
      // left in fill.
      if (!name || !gdk_color_parse (name, &fill))
        fill = {0, 0, 0, 0};
      kv::Picture p = kv::picture_new (widget, swatch, widget->style->bg[GTK_STATE_NORMAL], &fill);
      gtk_container_add (GTK_CONTAINER (combo->grid[r][c]), kv::picture_image (p));
      kv::picture_release (p);
    }
  st.grid.update ();
}

// GTK may run destroy more than once on one object, so State stays alive until finalize. The grid
// goes first, while the strings that announce passes on still exist.
void
destroy (GtkObject *object)
{
  kv_return_if_fail (object != NULL);
  kv_return_if_fail (GTK_IS_COLOR_COMBO (object));
  GtkColorCombo *combo = GTK_COLOR_COMBO (object);
  state (object).grid.destroy ();
  kv::clear_pointer (&combo->color_name, g_strfreev);
  kv::chain_destroy (parent_class, object);
}

void
finalize (GObject *object)
{
  kv::private_destruct<State> (object, GTK_TYPE_COLOR_COMBO);
  kv::chain_finalize (parent_class, object);
}

void
gtk_color_combo_class_init (GtkColorComboClass *klass)
{
  parent_class = gtk_type_class (GTK_TYPE_COMBOBOX);
  kv::private_class_init<State> (klass);
  GtkObjectClass *object_class = GTK_OBJECT_CLASS (klass);
  object_class->destroy = destroy;
  G_OBJECT_CLASS (klass)->finalize = finalize;
  GTK_WIDGET_CLASS (klass)->realize = realize;
  // The colour string is the combo's own; handlers see it, not a copy.
  signals[CHANGED] = gtk_signal_new ("changed", GTK_RUN_FIRST, GTK_CLASS_TYPE (object_class),
                                     GTK_SIGNAL_OFFSET (GtkColorComboClass, changed),
                                     kv_marshal_VOID__INT_STRING, G_TYPE_NONE, 2, G_TYPE_INT,
                                     G_TYPE_STRING | G_SIGNAL_TYPE_STATIC_SCOPE);
  klass->changed = nullptr;
}

// State must be constructed before state() is used on this object. The grid is given the addresses
// of the public fields, so both work on the same values. A null color_name marks a combo without
// colours, the only kind construct_with_values accepts.
void
gtk_color_combo_init (GtkColorCombo *combo)
{
  State *st = kv::private_construct<State> (combo, GTK_TYPE_COLOR_COMBO);
  combo->nrows = combo->ncols = 0;
  combo->row = combo->column = -1;
  combo->grid = nullptr;
  combo->table = nullptr;
  combo->color_name = nullptr;
  st->grid.attach (GTK_COMBOBOX (combo),
                   {&combo->nrows, &combo->ncols, &combo->row, &combo->column, &combo->grid, &combo->table},
                   {announce, nullptr});
}

} // namespace

GtkType
gtk_color_combo_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_color_combo_class_init, gtk_color_combo_init> (
        GTK_TYPE_COMBOBOX, "GtkColorCombo");
  return type;
}

GtkWidget *
gtk_color_combo_new (void)
{
  GtkWidget *widget = GTK_WIDGET (gtk_type_new (gtk_color_combo_get_type ()));
  gtk_color_combo_construct (GTK_COLOR_COMBO (widget));
  return widget;
}

void
gtk_color_combo_construct (GtkColorCombo *combo)
{
  kv_return_if_fail (combo != NULL);
  kv_return_if_fail (GTK_IS_COLOR_COMBO (combo));
  // The cast only fits the public signature: the names are read and copied, not changed.
  gtk_color_combo_construct_with_values (combo, kv::colors::kDefaultRows,
                                         kv::colors::kDefaultColumns,
                                         const_cast<gchar **> (kv::colors::kDefaultNames));
}

GtkWidget *
gtk_color_combo_new_with_values (gint nrows, gint ncols, gchar **color_names)
{
  GtkWidget *widget = GTK_WIDGET (gtk_type_new (gtk_color_combo_get_type ()));
  gtk_color_combo_construct_with_values (GTK_COLOR_COMBO (widget), nrows, ncols, color_names);
  return widget;
}

// Works once per combo: a second call is refused because color_name is already set. color_names
// must hold nrows * ncols entries, row by row; no terminator is looked for, and a NULL entry
// becomes black. The strings are copied, so the caller keeps its own.
void
gtk_color_combo_construct_with_values (GtkColorCombo *combo, gint nrows, gint ncols,
                                       gchar **color_names)
{
  kv_return_if_fail (combo != NULL);
  kv_return_if_fail (GTK_IS_COLOR_COMBO (combo));
  kv_return_if_fail (color_names != NULL);
  kv_return_if_fail (kv::grid::valid_size (nrows, ncols));
  kv_return_if_fail (combo->color_name == NULL);
  State &st = state (combo);
  st.rows = nrows;
  st.columns = ncols;
  combo->nrows = nrows;
  combo->ncols = ncols;
  // Widened before multiplying, so the product is not computed in int. The extra zeroed element
  // below is the terminator g_strfreev needs.
  size_t count = size_t (nrows) * size_t (ncols);
  combo->color_name = g_new0 (gchar *, count + 1);
  for (size_t i = 0; i < count; ++i)
    combo->color_name[i] = stored_color (color_names[i]);
}

// The string belongs to the combo and must not be freed; it goes away when the combo is destroyed.
// It is the normalised form, which may differ from the name passed in.
const gchar *
gtk_color_combo_get_color_at (GtkColorCombo *combo, gint row, gint column)
{
  kv_return_val_if_fail (combo != NULL, nullptr);
  kv_return_val_if_fail (GTK_IS_COLOR_COMBO (combo), nullptr);
  kv_return_val_if_fail (combo->color_name != NULL, nullptr);
  State &st = state (combo);
  // Both limits matter: with 8 columns, row 0, column 8 would otherwise return the first colour of
  // row 1.
  kv_return_val_if_fail (row >= 0 && row < st.rows && column >= 0 && column < st.columns, nullptr);
  return combo->color_name[row * st.columns + column];
}

// Gives the cell kv::colors::nearest picks, or -1 for both row and column when there is none.
// Either output pointer may be null.
void
gtk_color_combo_find_color (GtkColorCombo *combo, const GdkColor *color, gint *row, gint *column)
{
  kv_return_if_fail (combo != NULL);
  kv_return_if_fail (GTK_IS_COLOR_COMBO (combo));
  kv_return_if_fail (color != NULL);
  State &st = state (combo);
  int found = -1;
  if (combo->color_name) {
    // Cells whose string no longer parses are passed over, far from everything.
    size_t count = size_t (st.rows) * size_t (st.columns);
    std::vector<kv::colors::Rgb> cells;
    // Skipped cells shift positions in cells, so this maps back to color_name: if cell 1 does not
    // parse, cells[1] is colour 2 and index[1] is 2.
    std::vector<size_t> index;
    cells.reserve (count);
    index.reserve (count);
    for (size_t i = 0; i < count; ++i) {
      GdkColor c;
      if (combo->color_name[i] && gdk_color_parse (combo->color_name[i], &c)) {
        cells.push_back ({c.red, c.green, c.blue});
        index.push_back (i);
      }
    }
    int n = kv::colors::nearest (cells.data (), cells.size (), {color->red, color->green, color->blue});
    if (n >= 0)
      found = int (index[size_t (n)]);
  }
  // The reverse of the row-by-row index: 19 with 8 columns gives row 2, column 3.
  if (row)
    *row = found < 0 ? -1 : found / st.columns;
  if (column)
    *column = found < 0 ? -1 : found % st.columns;
}
