// Selection rules of the pickers' toggle grids, without a display: what a requested or a
// stored selection means for a grid of a given size, and what a scan of the grid decides.
#pragma once

#include <optional>

namespace kv::grid {

// Largest number of rows or columns: a cell is 24 pixels and a window at most 32767.
constexpr int kMaxCells = 1360;
constexpr int kCellSize = 24;

struct Cell {
  int row = -1;
  int column = -1;
  bool selected () const { return row >= 0 && column >= 0; }
  friend bool operator== (const Cell &, const Cell &) = default;
};

constexpr Cell kNone{};

// True when a grid of rows x columns may be built.
bool valid_size (int rows, int columns);

// A selection asked for through the API: a cell inside the grid stands; a negative row
// or column (alone or both) means no selection; anything beyond the grid is refused.
std::optional<Cell> requested (int row, int column, int rows, int columns);

// A selection read back from the public fields, which applications may write: a cell
// inside the grid stands, everything else is no selection.
Cell stored (int row, int column, int rows, int columns);

// One pass of the update rule. `fresh`: the last active cell that is not the selection;
// `focus`: the last cell with the keyboard focus.
enum class Outcome {
  Choose,     // `cell` becomes the selection and is announced
  Reannounce, // the current selection is shown pressed again and announced
  Nothing,    // nothing selected and nothing chosen
};

struct Decision {
  Outcome outcome;
  Cell cell;
};

Decision decide (Cell current, Cell focus, Cell fresh);

} // namespace kv::grid
