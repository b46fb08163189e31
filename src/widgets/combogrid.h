// The toggle-button grid that the toggle, border and colour combos share: building it in
// the combo's frame, the update rule run on every toggle and main-button click, selecting
// from the API, and tear-down. It works on the kind's public fields through pointers.
#pragma once

#include <korvane/gtkcombobox.h>

#include "widgets/togglegrid.h"

namespace kv {

class ComboGrid {
public:
  struct Fields {
    gint *nrows, *ncols, *row, *column;
    GtkWidget ****grid;
    GtkWidget **table;
  };
  struct Hooks {
    // Emits the kind's "changed" for a cell.
    void (*announce) (GtkCombobox *combo, grid::Cell cell);
    // A new cell was chosen from the panel, before it is announced (may be NULL).
    void (*chosen) (GtkCombobox *combo, grid::Cell cell);
  };

  void attach (GtkCombobox *combo, Fields fields, Hooks hooks);
  bool built () const { return rows_ > 0; }
  int rows () const { return rows_; }
  int columns () const { return columns_; }
  // Stores the size and builds the table of toggle buttons in the combo's frame, once;
  // the buttons' "toggled" and the main button's "clicked" run the update rule.
  bool build (int rows, int columns);
  // The update rule; closes the pop-up.
  void update ();
  // The API's selection: the old cell released, the new one pressed, "changed" emitted.
  void select (grid::Cell cell);
  grid::Cell current () const;
  GtkWidget *button (grid::Cell cell) const;
  void destroy ();

private:
  GtkCombobox *combo_ = nullptr;
  Fields fields_{};
  Hooks hooks_{};
  int rows_ = 0, columns_ = 0; // as built: the public fields may be written by anyone
};

} // namespace kv
