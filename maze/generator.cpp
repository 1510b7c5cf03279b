#include "maze/generator.h"

#include <array>

namespace quillon {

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
  return kNoCell;
}

bool InLiveArea(CellPos p, const ProjectDims& dims) {
  return p.column >= 0 && p.row >= 0 && p.column < dims.columns && p.row < dims.rows;
}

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
  for (int i = 0; i < MazeGrid::kCellCount; ++i, ++cell) {
    cell->visited = false;
    cell->leftWall = cell->topWall = cell->bottomWall = cell->rightWall = true;
  }
}

// Scans row by row from a random cell for a visited cell that can still grow.
CellPos Hunt(const MazeGrid& grid, const ProjectDims& dims, RandomSource& random,
             int32_t cellCount) {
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
  return kNoCell;
}

}  // namespace

CellPos CarveStep(MazeGrid& grid, const ProjectDims& dims, GeneratorState& state, CellPos current) {
  std::array<CellPos, 4> candidates;
  int count = 0;
  for (Direction d : {Direction::Left, Direction::Up, Direction::Right, Direction::Down}) {
    const CellPos n = Neighbour(current, d);
    if (InLiveArea(n, dims) && !grid.at(n).visited) {
      candidates[static_cast<size_t>(count++)] = n;
    }
  }
  if (count == 0) {
    return kNoCell;
  }
  CellPos next = candidates[static_cast<size_t>(state.random.Random(count))];
  if (state.random.Random(100) > state.difficulty) {
    const CellPos straight = Neighbour(current, state.lastDirection);
    if (InLiveArea(straight, dims) && !grid.at(straight).visited) {
      next = straight;
    }
  }
  grid.at(next).visited = true;
  RemoveWallBetween(grid, current, next);
  state.lastDirection = DirectionOfStep(current, next);
  return next;
}

uint64_t GenerateMaze(MazeGrid& grid, const ProjectDims& dims, GeneratorState& state,
                      int32_t difficulty, std::optional<uint64_t> seed) {
  state.difficulty = difficulty;
  const uint64_t usedSeed = seed.value_or(RandomSource::SeedFromClock());
  state.random.Seed(usedSeed);
  const int32_t cellCount = dims.columns * dims.rows;
  ResetGrid(grid);
  CellPos current{state.random.Random(dims.columns), state.random.Random(dims.rows)};
  if (cellCount < 2) {
    // A single cell has nowhere to go: it is the whole maze, closed on all sides.
    grid.at(current).visited = true;
    return usedSeed;
  }
  int32_t steps = 0;
  do {
    const CellPos next = CarveStep(grid, dims, state, current);
    current = next;
    if (next.IsCell()) {
      ++steps;
    } else {
      current = Hunt(grid, dims, state.random, cellCount);
    }
  } while (steps != cellCount);
  return usedSeed;
}

}  // namespace quillon
