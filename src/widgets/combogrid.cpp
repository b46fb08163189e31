/*
 * Runs a table of toggle buttons in a combo's frame as a single choice. attach has to come first,
 * because build and the selection work through the pointers it stores. build creates the buttons
 * and connects their signals to update, which scans the button states, has grid::decide pick an
 * outcome, writes the choice back and calls the hooks. The selection lives in the combo's public
 * fields, while the built size is kept privately, so loops and bounds checks here do not depend on
 * the public nrows and ncols.
 */
#include "widgets/combogrid.h"

#include "frame/kvdestroy.h"

namespace kv {

namespace {

// Shows a grid button pressed or released without emitting "toggled".
void
show_pressed (GtkWidget *button, bool pressed)
{
  if (!button)
    return;
  // The fields are written directly because gtk_toggle_button_set_active would emit "toggled" and
  // so run update again from inside update.
  GTK_TOGGLE_BUTTON (button)->active = pressed;
  GTK_BUTTON (button)->depressed = pressed;
  gtk_widget_set_state (button, pressed ? GTK_STATE_ACTIVE : GTK_STATE_NORMAL);
  gtk_widget_queue_draw (button);
}

} // namespace

void
ComboGrid::attach (GtkCombobox *combo, Fields fields, Hooks hooks)
{
  combo_ = combo;
  fields_ = fields;
  hooks_ = hooks;
}

grid::Cell
ComboGrid::current () const
{
  return grid::stored (*fields_.row, *fields_.column, rows_, columns_);
}

GtkWidget *
ComboGrid::button (grid::Cell cell) const
{
  // Null is a normal result for an unselected or out-of-range cell: show_pressed ignores it, and
  // the "show" handler tests for it.
  if (!built () || !cell.selected () || cell.row >= rows_ || cell.column >= columns_)
    return nullptr;
  return (*fields_.grid)[cell.row][cell.column];
}

bool
ComboGrid::build (int rows, int columns)
{
  // Refused before anything is stored, so a false return leaves the fields as they were.
  if (built () || !combo_->frame || !combo_->main_button)
    return false;
  rows_ = rows;
  columns_ = columns;
  *fields_.nrows = rows;
  *fields_.ncols = columns;
  GtkWidget *table = gtk_table_new (guint (rows), guint (columns), TRUE);
  *fields_.table = table;
  // These arrays belong to the grid and are freed in destroy; the buttons belong to the table.
  GtkWidget ***cells = g_new0 (GtkWidget **, rows);
  for (int r = 0; r < rows; ++r) {
    cells[r] = g_new0 (GtkWidget *, columns);
    for (int c = 0; c < columns; ++c) {
      GtkWidget *b = gtk_toggle_button_new ();
      gtk_button_set_relief (GTK_BUTTON (b), GTK_RELIEF_NONE);
      gtk_table_attach (GTK_TABLE (table), b, guint (c), guint (c + 1), guint (r), guint (r + 1),
                        GTK_SHRINK, GTK_SHRINK, 0, 0);
      gtk_widget_set_size_request (b, grid::kCellSize, grid::kCellSize);
      gtk_widget_show (b);
      // The handler receives this object's address, so the ComboGrid must not move or go away
      // while the buttons can still emit.
      g_signal_connect_swapped (b, "toggled", G_CALLBACK (+[] (ComboGrid *g) { g->update (); }),
                                this);
      cells[r][c] = b;
    }
  }
  *fields_.grid = cells;
  gtk_container_add (GTK_CONTAINER (combo_->frame), table);
  gtk_widget_show (table);
  g_signal_connect_swapped (combo_->main_button, "clicked",
                            G_CALLBACK (+[] (ComboGrid *g) { g->update (); }), this);
  // The keyboard starts on the selected cell; the pop-up itself puts it on the first.
  g_signal_connect_swapped (combo_->popwin, "show", G_CALLBACK (+[] (ComboGrid *g) {
                              if (GtkWidget *b = g->button (g->current ()))
                                gtk_widget_grab_focus (b);
                            }),
                            this);
  return true;
}

void
ComboGrid::update ()
{
  if (!built ())
    return;
  grid::Cell current = this->current ();
  grid::Cell focus, fresh;
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c) {
      GtkWidget *b = (*fields_.grid)[r][c];
      grid::Cell cell{r, c};
      if (gtk_widget_has_focus (b))
        focus = cell;
      // GTK 2 updates the widget state only after "toggled": the active flag counts too.
      bool active = GTK_TOGGLE_BUTTON (b)->active || gtk_widget_get_state (b) == GTK_STATE_ACTIVE;
      // With (0,1) selected and (2,3) clicked, both buttons are active; (0,1) is skipped as the
      // current cell, which leaves (2,3) as fresh.
      if (active && cell != current)
        fresh = cell;
    }
  grid::Decision d = grid::decide (current, focus, fresh);
  GtkCombobox *combo = combo_;
  // Keeps the combo's memory valid while the hooks run handlers, so popwin can still be read
  // afterwards.
  g_object_ref (combo);
  switch (d.outcome) {
  case grid::Outcome::Choose:
    show_pressed (button (current), false);
    show_pressed (button (d.cell), true);
    *fields_.row = d.cell.row;
    *fields_.column = d.cell.column;
    // The fields already hold the new cell here, so a handler that reads them sees the new choice.
    if (hooks_.chosen)
      hooks_.chosen (combo, d.cell);
    hooks_.announce (combo, d.cell);
    break;
  case grid::Outcome::Reannounce:
    // Clicking the selected button toggles it off, so it is pressed again to keep the selection
    // visible.
    show_pressed (button (current), true);
    hooks_.announce (combo, current);
    break;
  case grid::Outcome::Nothing:
    break;
  }
  // A handler may have destroyed the combo: its pop-up is gone then.
  if (combo->popwin)
    gtk_combobox_hide_popdown_window (combo);
  g_object_unref (combo);
}

void
ComboGrid::select (grid::Cell cell)
{
  // The old button must be looked up before the fields are overwritten, since current reads them.
  show_pressed (button (current ()), false);
  *fields_.row = cell.row;
  *fields_.column = cell.column;
  show_pressed (button (cell), true);
  hooks_.announce (combo_, cell);
}

void
ComboGrid::destroy ()
{
  if (!built ())
    return;
  GtkWidget ***cells = *fields_.grid;
  *fields_.grid = nullptr;
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c)
      gtk_widget_destroy (cells[r][c]);
    g_free (cells[r]);
  }
  g_free (cells);
  // Zero rows make built false, so a repeated destroy or a late update returns at once.
  rows_ = columns_ = 0;
  kv::clear_widget (fields_.table);
}

} // namespace kv
