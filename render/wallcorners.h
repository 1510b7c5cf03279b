#pragma once

namespace quillon {

// The wall pieces that meet at the corner (x, y) of a grid of columns x rows
// cells: on vertical line x the pieces of rows y - 1 and y, on horizontal
// line y the pieces of columns x - 1 and x, each where the grid has it.
// `visit(vertical, line, along, inner)` is called for each in that order;
// `inner` says the piece lies between two cells, so both of them stroke it.
template <typename Visit>
void ForEachPieceAtCorner(int x, int y, int columns, int rows, Visit&& visit) {
  const bool innerVertical = x > 0 && x < columns;
  const bool innerHorizontal = y > 0 && y < rows;
  if (y > 0) {
    visit(true, x, y - 1, innerVertical);
  }
  if (y < rows) {
    visit(true, x, y, innerVertical);
  }
  if (x > 0) {
    visit(false, y, x - 1, innerHorizontal);
  }
  if (x < columns) {
    visit(false, y, x, innerHorizontal);
  }
}

}  // namespace quillon
