// GtkToggleCombo: a combo whose panel is a grid of toggle buttons, at most one selected.
#include <korvane/gtktogglecombo.h>

#include "frame/kvframe.h"
#include "widgets/combogrid.h"

namespace {

enum { CHANGED, LAST_SIGNAL };
guint signals[LAST_SIGNAL];
gpointer parent_class;

// Private data of one combo. Init constructs it and finalize destructs it, so state () may be used
// only between those two points.
struct State {
  kv::ComboGrid grid;
};

State &
state (gpointer combo)
{
  return *kv::private_get<State> (combo, GTK_TYPE_TOGGLE_COMBO);
}

// Given to the grid in init as its callback, so that a selection the grid reports leaves the
// widget as a "changed" signal with row and column.
void
announce (GtkCombobox *combo, kv::grid::Cell cell)
{
  g_signal_emit (combo, signals[CHANGED], 0, cell.row, cell.column);
}

// GTK may run destroy more than once on the same object, so State has to outlive this call; it is
// destructed only in finalize.
void
destroy (GtkObject *object)
{
  kv_return_if_fail (object != NULL);
  kv_return_if_fail (GTK_IS_TOGGLE_COMBO (object));
  state (object).grid.destroy ();
  kv::chain_destroy (parent_class, object);
}

void
finalize (GObject *object)
{
  // Must come before chaining up, while the instance that State belongs to is still whole.
  kv::private_destruct<State> (object, GTK_TYPE_TOGGLE_COMBO);
  kv::chain_finalize (parent_class, object);
}

void
gtk_toggle_combo_class_init (GtkToggleComboClass *klass)
{
  parent_class = gtk_type_class (GTK_TYPE_COMBOBOX);
  kv::private_class_init<State> (klass);
  GtkObjectClass *object_class = GTK_OBJECT_CLASS (klass);
  object_class->destroy = destroy;
  G_OBJECT_CLASS (klass)->finalize = finalize;
  signals[CHANGED] = gtk_signal_new ("changed", GTK_RUN_FIRST, GTK_CLASS_TYPE (object_class),
                                     GTK_SIGNAL_OFFSET (GtkToggleComboClass, changed),
                                     kv_marshal_VOID__INT_INT, G_TYPE_NONE, 2, G_TYPE_INT, G_TYPE_INT);
  klass->changed = nullptr;
}

void
gtk_toggle_combo_init (GtkToggleCombo *combo)
{
  // Has to precede the attach below, which works on the grid inside State.
  State *st = kv::private_construct<State> (combo, GTK_TYPE_TOGGLE_COMBO);
  combo->nrows = combo->ncols = 0;
  combo->row = combo->column = -1;
  combo->grid = nullptr;
  combo->table = nullptr;
  // The grid receives the addresses of the public fields, not their values, so the fields must
  // hold their empty state (size 0 x 0, selection -1, -1) by now.
  st->grid.attach (GTK_COMBOBOX (combo),
                   {&combo->nrows, &combo->ncols, &combo->row, &combo->column, &combo->grid, &combo->table},
                   {announce, nullptr});
}

} // namespace

GtkType
gtk_toggle_combo_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_toggle_combo_class_init, gtk_toggle_combo_init> (
        GTK_TYPE_COMBOBOX, "GtkToggleCombo");
  return type;
}

GtkWidget *
gtk_toggle_combo_new (gint nrows, gint ncols)
{
  GtkWidget *widget = GTK_WIDGET (gtk_type_new (gtk_toggle_combo_get_type ()));
  gtk_toggle_combo_construct (GTK_TOGGLE_COMBO (widget), nrows, ncols);
  return widget;
}

// Works once per combo: a size outside the limits or a grid that is already built is refused
// before anything changes.
void
gtk_toggle_combo_construct (GtkToggleCombo *combo, gint nrows, gint ncols)
{
  kv_return_if_fail (combo != NULL);
  kv_return_if_fail (GTK_IS_TOGGLE_COMBO (combo));
  kv_return_if_fail (kv::grid::valid_size (nrows, ncols));
  kv::ComboGrid &grid = state (combo).grid;
  kv_return_if_fail (!grid.built ());
  if (grid.build (nrows, ncols))
    grid.update ();
}

gint
gtk_toggle_combo_get_nrows (GtkToggleCombo *combo)
{
  kv_return_val_if_fail (combo != NULL, 0);
  kv_return_val_if_fail (GTK_IS_TOGGLE_COMBO (combo), 0);
  return combo->nrows;
}

gint
gtk_toggle_combo_get_ncols (GtkToggleCombo *combo)
{
  kv_return_val_if_fail (combo != NULL, 0);
  kv_return_val_if_fail (GTK_IS_TOGGLE_COMBO (combo), 0);
  return combo->ncols;
}

void
gtk_toggle_combo_get_selection (GtkToggleCombo *combo, gint *row, gint *column)
{
  kv_return_if_fail (combo != NULL);
  kv_return_if_fail (GTK_IS_TOGGLE_COMBO (combo));
  kv::grid::Cell cell = state (combo).grid.current ();
  if (row)
    *row = cell.row;
  if (column)
    *column = cell.column;
}

void
gtk_toggle_combo_select (GtkToggleCombo *combo, gint row, gint column)
{
  kv_return_if_fail (combo != NULL);
  kv_return_if_fail (GTK_IS_TOGGLE_COMBO (combo));
  kv::ComboGrid &grid = state (combo).grid;
  // An empty result arises only when both numbers are non-negative and one lies beyond the grid,
  // which is exactly what the next check refuses, so the dereference below it has a value. In a 3
  // x 4 grid, (1, 4) is refused, (-1, 2) clears the selection and (2, 3) selects the last cell.
  auto cell = kv::grid::requested (row, column, grid.rows (), grid.columns ());
  kv_return_if_fail (row < 0 || column < 0 || (row < grid.rows () && column < grid.columns ()));
  grid.select (*cell);
}
