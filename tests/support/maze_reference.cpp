/*
 * Reference maze generation and solving used by the tests. GenerateMaze seeds the random source,
 * closes every wall and starts at a random cell. CarveStep then opens the wall to a random
 * unvisited neighbour, replacing it with the straight-on cell when a second draw exceeds the
 * difficulty. When carving gets stuck, Hunt scans from a random index for a visited cell that
 * still has an unvisited neighbour. SolveMaze copies the walls, marks every cell and keeps
 * removing cells with one way out, except the two corner ends. Both the order of the random draws
 * and the seed decide the maze.
 */
#include "tests/support/maze_reference.h"

#include <array>

namespace quillon::reference {

namespace {

CellPos Neighbour(CellPos p, Direction d) {
  switch (d) {
    case Direction::Left:
      return {p.column - 1, p.row};
    case Direction::Up:
      return {p.column, p.row - 1};
    case Direction::Right:
      return {p.column + 1, p.row};
    case Direction::Down:
      return {p.column, p.row + 1};
  }
  // Reached only by a value outside the four directions.
  return kNoCell;
}

bool InLiveArea(CellPos p, const ProjectDims& dims) {
  return p.column >= 0 && p.row >= 0 && p.column < dims.columns && p.row < dims.rows;
}

// Assumes the two cells are orthogonal neighbours; anything else falls through to Down.
Direction DirectionOfStep(CellPos from, CellPos to) {
  if (to.column < from.column) {
    return Direction::Left;
  }
  if (to.row < from.row) {
    return Direction::Up;
  }
  if (to.column > from.column) {
    return Direction::Right;
  }
  return Direction::Down;
}

void ResetGrid(MazeGrid& grid) {
  MazeCell* cell = grid.data();
  // Covers all kCellCount cells of the grid's storage, not just those inside dims.
  for (int i = 0; i < MazeGrid::kCellCount; ++i, ++cell) {
    cell->visited = false;
    cell->leftWall = cell->topWall = cell->bottomWall = cell->rightWall = true;
  }
}

CellPos Hunt(const MazeGrid& grid, const ProjectDims& dims, RandomSource& random,
             int32_t cellCount) {
  // The scan starts at a random index and wraps around. With cellCount=6 and start=5 it visits 5,
  // 0, 1, 2, 3, 4, and index i is cell (i % columns, i / columns).
  const int32_t start = random.Random(cellCount);
  for (int32_t k = 0; k < cellCount; ++k) {
    int32_t i = start + k;
    if (i >= cellCount) {
      i -= cellCount;
    }
    const CellPos candidate{i % dims.columns, i / dims.columns};
    if (grid.at(candidate).visited && HasUnvisitedNeighbour(grid, dims, candidate)) {
      return candidate;
    }
  }
  // Reached when every visited cell is closed in.
  return kNoCell;
}

int WaysOut(const SolutionGrid& s, int c, int r) {
  const MazeCell& cell = s[c][r];
  return int{!cell.leftWall && s[c - 1][r].onPath} + int{!cell.topWall && s[c][r - 1].onPath} +
         int{!cell.rightWall && s[c + 1][r].onPath} + int{!cell.bottomWall && s[c][r + 1].onPath};
}

}  // namespace

CellPos CarveStep(MazeGrid& grid, const ProjectDims& dims, GeneratorState& state, CellPos current) {
  std::array<CellPos, 4> candidates;
  int count = 0;
  // The candidates are collected in a fixed order, so the same random draw always picks the same
  // cell.
  for (Direction d : {Direction::Left, Direction::Up, Direction::Right, Direction::Down}) {
    const CellPos n = Neighbour(current, d);
    if (InLiveArea(n, dims) && !grid.at(n).visited) {
      candidates[static_cast<size_t>(count++)] = n;
    }
  }
  if (count == 0) {
    return kNoCell;
  }
  // The random pick is always drawn first. If the second draw exceeds the difficulty, the cell in
  // the previous direction replaces it when it is in range and unvisited, so a lower difficulty
  // gives more straight runs.
  CellPos next = candidates[static_cast<size_t>(state.random.Random(count))];
  if (state.random.Random(100) > state.difficulty) {
    const CellPos straight = Neighbour(current, state.lastDirection);
    if (InLiveArea(straight, dims) && !grid.at(straight).visited) {
      next = straight;
    }
  }
  grid.at(next).visited = true;
  RemoveWallBetween(grid, current, next);
  // The step taken becomes the straight-on direction for the next call.
  state.lastDirection = DirectionOfStep(current, next);
  return next;
}

uint64_t GenerateMaze(MazeGrid& grid, const ProjectDims& dims, GeneratorState& state,
                      int32_t difficulty, std::optional<uint64_t> seed) {
  state.difficulty = difficulty;
  // The seed used is returned, so a maze seeded from the clock can be made again.
  const uint64_t usedSeed = seed.value_or(RandomSource::SeedFromClock());
  state.random.Seed(usedSeed);
  const int32_t cellCount = dims.columns * dims.rows;
  ResetGrid(grid);
  // The column is drawn before the row. The start is not marked visited, so it is entered later
  // like any other cell.
  CellPos current{state.random.Random(dims.columns), state.random.Random(dims.rows)};
  // A single cell has nothing to carve.
  if (cellCount < 2) {
    grid.at(current).visited = true;
    return usedSeed;
  }
  // steps counts cells entered by carving; the loop ends once that count reaches cellCount.
  int32_t steps = 0;
  do {
    const CellPos next = reference::CarveStep(grid, dims, state, current);
    current = next;
    if (next.IsCell()) {
      ++steps;
    } else {
      // When carving is stuck, the hunt picks a new place to start from.
      current = Hunt(grid, dims, state.random, cellCount);
    }
  } while (steps != cellCount);
  return usedSeed;
}

void SolveMaze(const MazeGrid& maze, const ProjectDims& dims, SolutionGrid& solution) {
  for (int c = 0; c < dims.columns; ++c) {
    for (int r = 0; r < dims.rows; ++r) {
      // The walls are copied, and every cell begins on the path.
      solution[c][r] = maze[c][r];
      solution[c][r].onPath = true;
    }
  }
  const int lastColumn = dims.columns - 1;
  const int lastRow = dims.rows - 1;
  bool removed = true;
  while (removed) {
    removed = false;
    for (int c = 0; c < dims.columns; ++c) {
      for (int r = 0; r < dims.rows; ++r) {
        // The two corner cells are never removed, even when they are dead ends.
        const bool isEnd = (c == 0 && r == 0) || (c == lastColumn && r == lastRow);
        // A dead-end branch is peeled one cell at a time, possibly several in one sweep depending
        // on the scan order, and the sweeps repeat until one removes nothing.
        if (solution[c][r].onPath && !isEnd && WaysOut(solution, c, r) == 1) {
          solution[c][r].onPath = false;
          removed = true;
        }
      }
    }
  }
}

}  // namespace quillon::reference
