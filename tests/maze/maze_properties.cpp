/*
 * Computes facts about a grid through its own walks over the walls, for tests to compare with the
 * engine: counts of openings and reachable cells, border and inner-wall consistency, the cells
 * left on loops, path cells and grid comparisons. Cells are addressed grid[column][row]. Every
 * walk stays inside the live area given by dims, so walls on its border or beyond it never count
 * as a way out. Flat numbers cells column by column to index the side arrays the walks keep.
 */
#include "tests/maze/maze_properties.h"

#include <algorithm>
#include <cstring>

#include "maze/random.h"

namespace quillon::testing {

namespace {

// True when (c, r) lies inside the live area; a neighbour outside it is dropped even when the wall
// towards it is open.
bool InLive(const ProjectDims& dims, int c, int r) {
  return c >= 0 && r >= 0 && c < dims.columns && r < dims.rows;
}

// The live neighbours joined to p by an open wall.
std::vector<CellPos> OpenNeighbours(const MazeGrid& grid, const ProjectDims& dims, CellPos p) {
  const MazeCell& cell = grid.at(p);
  std::vector<CellPos> out;
  const auto add = [&](bool open, int c, int r) {
    if (open && InLive(dims, c, r)) {
      out.push_back({c, r});
    }
  };
  add(!cell.leftWall, p.column - 1, p.row);
  add(!cell.topWall, p.column, p.row - 1);
  add(!cell.rightWall, p.column + 1, p.row);
  add(!cell.bottomWall, p.column, p.row + 1);
  return out;
}

// Column-major index: with 17 rows, cell (2, 3) maps to 2 * 17 + 3 = 37, the same order as the
// column-by-column scans below.
size_t Flat(const ProjectDims& dims, CellPos p) {
  return static_cast<size_t>(p.column) * static_cast<size_t>(dims.rows) +
         static_cast<size_t>(p.row);
}

}  // namespace

int32_t CountOpenings(const MazeGrid& grid, const ProjectDims& dims) {
  int32_t openings = 0;
  for (int c = 0; c < dims.columns; ++c) {
    for (int r = 0; r < dims.rows; ++r) {
      // Only the right and bottom wall of each cell is read, and only towards a live neighbour, so
      // each inner wall counts once and border flags not at all; a perfect maze of w * h cells
      // gives w * h - 1.
      openings += int32_t{c + 1 < dims.columns && !grid[c][r].rightWall} +
                  int32_t{r + 1 < dims.rows && !grid[c][r].bottomWall};
    }
  }
  return openings;
}

int32_t CountReachable(const MazeGrid& grid, const ProjectDims& dims) {
  if (dims.columns <= 0 || dims.rows <= 0) {
    return 0;
  }
  // Depth-first walk from (0, 0). A cell is marked when pushed rather than when popped, so it is
  // pushed and counted at most once.
  std::vector<char> seen(static_cast<size_t>(dims.columns) * static_cast<size_t>(dims.rows), 0);
  std::vector<CellPos> stack{{0, 0}};
  seen[0] = 1;
  int32_t reached = 0;
  while (!stack.empty()) {
    const CellPos p = stack.back();
    stack.pop_back();
    ++reached;
    for (const CellPos n : OpenNeighbours(grid, dims, p)) {
      if (!seen[Flat(dims, n)]) {
        seen[Flat(dims, n)] = 1;
        stack.push_back(n);
      }
    }
  }
  return reached;
}

bool HasUnvisitedCell(const MazeGrid& grid, const ProjectDims& dims) {
  for (int c = 0; c < dims.columns; ++c) {
    for (int r = 0; r < dims.rows; ++r) {
      if (!grid[c][r].visited) {
        return true;
      }
    }
  }
  return false;
}

bool BorderClosed(const MazeGrid& grid, const ProjectDims& dims) {
  const int lastColumn = dims.columns - 1;
  const int lastRow = dims.rows - 1;
  for (int r = 0; r < dims.rows; ++r) {
    if (!grid[0][r].leftWall || !grid[lastColumn][r].rightWall) {
      return false;
    }
  }
  for (int c = 0; c < dims.columns; ++c) {
    if (!grid[c][0].topWall || !grid[c][lastRow].bottomWall) {
      return false;
    }
  }
  return true;
}

bool InnerWallsAgree(const MazeGrid& grid, const ProjectDims& dims) {
  for (int c = 0; c < dims.columns; ++c) {
    for (int r = 0; r < dims.rows; ++r) {
      if (c + 1 < dims.columns && grid[c][r].rightWall != grid[c + 1][r].leftWall) {
        return false;
      }
      if (r + 1 < dims.rows && grid[c][r].bottomWall != grid[c][r + 1].topWall) {
        return false;
      }
    }
  }
  return true;
}

std::vector<CellPos> CellsOnLoops(const MazeGrid& grid, const ProjectDims& dims) {
  const size_t count = static_cast<size_t>(dims.columns) * static_cast<size_t>(dims.rows);
  std::vector<int> degree(count, 0);
  std::vector<char> pruned(count, 0);
  std::vector<CellPos> leaves;
  for (int c = 0; c < dims.columns; ++c) {
    for (int r = 0; r < dims.rows; ++r) {
      const CellPos p{c, r};
      degree[Flat(dims, p)] = static_cast<int>(OpenNeighbours(grid, dims, p).size());
      // Cells with one opening start the pruning; an isolated cell, with degree 0, is pruned as
      // well.
      if (degree[Flat(dims, p)] <= 1) {
        leaves.push_back(p);
      }
    }
  }
  while (!leaves.empty()) {
    const CellPos p = leaves.back();
    leaves.pop_back();
    pruned[Flat(dims, p)] = 1;
    for (const CellPos n : OpenNeighbours(grid, dims, p)) {
      // Degree only falls, so a neighbour reaches 1 once and is pushed once. A tree-shaped part is
      // pruned from its leaves inward, leaving only cells whose openings form a cycle or lie
      // between cycles.
      if (!pruned[Flat(dims, n)] && --degree[Flat(dims, n)] == 1) {
        leaves.push_back(n);
      }
    }
  }
  std::vector<CellPos> onLoops;
  for (int c = 0; c < dims.columns; ++c) {
    for (int r = 0; r < dims.rows; ++r) {
      if (!pruned[Flat(dims, {c, r})]) {
        onLoops.push_back({c, r});
      }
    }
  }
  return onLoops;
}

CellPos StartCellOf(uint64_t seed, const ProjectDims& dims) {
  RandomSource random(seed);
  // The column is drawn before the row; swapping the two draws would give a different cell for the
  // same seed.
  const int32_t column = random.Random(dims.columns);
  const int32_t row = random.Random(dims.rows);
  return {column, row};
}

int OpenSides(const MazeGrid& grid, const ProjectDims& dims, CellPos p) {
  return static_cast<int>(OpenNeighbours(grid, dims, p).size());
}

std::vector<CellPos> PathCells(const SolutionGrid& solution, const ProjectDims& dims) {
  std::vector<CellPos> cells;
  for (int c = 0; c < dims.columns; ++c) {
    for (int r = 0; r < dims.rows; ++r) {
      if (solution[c][r].onPath) {
        cells.push_back({c, r});
      }
    }
  }
  return cells;
}

bool SameLiveArea(const MazeGrid& a, const MazeGrid& b, const ProjectDims& dims) {
  for (int c = 0; c < dims.columns; ++c) {
    // Compares only the first dims.rows cells of each live column with MazeCell's ==, so cells
    // outside the live area may differ.
    if (!std::equal(a[c], a[c] + dims.rows, b[c])) {
      return false;
    }
  }
  return true;
}

bool SameWholeGrid(const MazeGrid& a, const MazeGrid& b) {
  // Compares the raw bytes of every cell, live or not, so a write anywhere in the grid shows up.
  return std::memcmp(a.data(), b.data(), sizeof(MazeCell) * MazeGrid::kCellCount) == 0;
}

}  // namespace quillon::testing
