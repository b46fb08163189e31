/*
 * Pure selection rules: requested refuses a cell beyond the grid, whereas stored turns it into no
 * selection.
 */
#include "widgets/togglegrid.h"

namespace kv::grid {

bool
valid_size (int rows, int columns)
{
  return rows >= 1 && rows <= kMaxCells && columns >= 1 && columns <= kMaxCells;
}

std::optional<Cell>
requested (int row, int column, int rows, int columns)
{
  if (row < 0 || column < 0)
    return kNone;
  if (row >= rows || column >= columns)
    return std::nullopt;
  return Cell{row, column};
}

Cell
stored (int row, int column, int rows, int columns)
{
  if (row < 0 || column < 0 || row >= rows || column >= columns)
    return kNone;
  return Cell{row, column};
}

Decision
decide (Cell current, Cell focus, Cell fresh)
{
  // Focus counts only when no fresh cell was found and it differs from the selection: current (1,
  // 1) with focus (0, 2) chooses (0, 2).
  if (!fresh.selected () && focus.selected () && focus != current)
    fresh = focus;
  if (fresh.selected ())
    return {Outcome::Choose, fresh};
  if (current.selected ())
    return {Outcome::Reannounce, current};
  return {Outcome::Nothing, kNone};
}

} // namespace kv::grid
