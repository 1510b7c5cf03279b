/*
 * Bounds checks for the live area, and the cell-level reads and edits the generator builds on.
 */
#include "maze/grid.h"

#include <stdexcept>
#include <string>

namespace quillon {

bool FitsGrid(const ProjectDims& dims) {
  return dims.columns >= 0 && dims.rows >= 0 && dims.columns <= kGridCapacity &&
         dims.rows <= kGridCapacity;
}

void RequireFitsGrid(const ProjectDims& dims) {
  if (!FitsGrid(dims)) {
    // For 1002 x 5 the text reads: A maze of 1002 x 5 cells does not fit the grid of 1001 x 1001.
    throw std::invalid_argument("A maze of " + std::to_string(dims.columns) + " x " +
                                std::to_string(dims.rows) + " cells does not fit the grid of " +
                                std::to_string(kGridCapacity) + " x " +
                                std::to_string(kGridCapacity) + ".");
  }
}

bool HasUnvisitedNeighbour(const MazeGrid& grid, const ProjectDims& dims, CellPos pos) {
  const int c = pos.column;
  const int r = pos.row;
  // Each neighbour is read only after its bounds test, so an edge cell never looks outside the
  // live area.
  return (c >= 1 && !grid[c - 1][r].visited) || (r >= 1 && !grid[c][r - 1].visited) ||
         (c + 1 < dims.columns && !grid[c + 1][r].visited) ||
         (r + 1 < dims.rows && !grid[c][r + 1].visited);
}

void RemoveWallBetween(MazeGrid& grid, CellPos a, CellPos b) {
  MazeCell& cellA = grid.at(a);
  MazeCell& cellB = grid.at(b);
  // For a = (3, 5) and b = (3, 4), a lies below b: a loses its top wall and b its bottom wall.
  if (a.column == b.column) {
    if (a.row > b.row) {
      cellA.topWall = false;
      cellB.bottomWall = false;
    } else {
      cellA.bottomWall = false;
      cellB.topWall = false;
    }
  }
  if (a.row == b.row) {
    if (a.column > b.column) {
      cellA.leftWall = false;
      cellB.rightWall = false;
    } else {
      cellA.rightWall = false;
      cellB.leftWall = false;
    }
  }
}

}  // namespace quillon
