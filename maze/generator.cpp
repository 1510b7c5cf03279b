#include "maze/generator.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <stdexcept>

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

void RequireGeneratableArea(const ProjectDims& dims) {
  RequireFitsGrid(dims);
  if (dims.columns < 1 || dims.rows < 1) {
    throw std::invalid_argument("A maze needs at least one column and one row.");
  }
}

// Every cell unvisited with four walls, onPath left as it is. The grid is
// rewritten in blocks of four cells (three 64-bit words) so that the million
// cells are streamed through instead of stored flag by flag.
void ResetGrid(MazeGrid& grid) {
  static_assert(offsetof(MazeCell, onPath) == 5 && sizeof(MazeCell) == 6);
  constexpr int kCellsPerBlock = 4;
  constexpr size_t kBlockBytes = kCellsPerBlock * sizeof(MazeCell);
  // Byte images of one block: the flags a fresh cell has, and the flag it keeps.
  constexpr std::array<unsigned char, sizeof(MazeCell)> kFreshCell{0, 1, 1, 1, 1, 0};
  constexpr std::array<unsigned char, sizeof(MazeCell)> kKeptCell{0, 0, 0, 0, 0, 0xFF};
  std::array<unsigned char, kBlockBytes> freshBytes{};
  std::array<unsigned char, kBlockBytes> keptBytes{};
  for (size_t k = 0; k < kCellsPerBlock; ++k) {
    std::memcpy(freshBytes.data() + k * sizeof(MazeCell), kFreshCell.data(), sizeof(MazeCell));
    std::memcpy(keptBytes.data() + k * sizeof(MazeCell), kKeptCell.data(), sizeof(MazeCell));
  }
  std::array<uint64_t, 3> fresh;
  std::array<uint64_t, 3> kept;
  std::memcpy(fresh.data(), freshBytes.data(), kBlockBytes);
  std::memcpy(kept.data(), keptBytes.data(), kBlockBytes);

  auto* bytes = reinterpret_cast<unsigned char*>(grid.data());
  const int blocks = MazeGrid::kCellCount / kCellsPerBlock;
  for (int b = 0; b < blocks; ++b, bytes += kBlockBytes) {
    std::array<uint64_t, 3> words;
    std::memcpy(words.data(), bytes, kBlockBytes);
    for (size_t w = 0; w < words.size(); ++w) {
      words[w] = (words[w] & kept[w]) | fresh[w];
    }
    std::memcpy(bytes, words.data(), kBlockBytes);
  }
  for (int i = blocks * kCellsPerBlock; i < MazeGrid::kCellCount; ++i) {
    MazeCell& cell = grid.data()[i];
    cell = MazeCell{false, true, true, true, true, cell.onPath};
  }
}

// How a step finds out and records which cells are visited: straight from the
// grid, or through the hunt's compact map, which the generator keeps anyway.
class GridVisits {
 public:
  explicit GridVisits(MazeGrid& grid) : grid_(grid) {}
  bool IsVisited(CellPos p) const { return grid_.at(p).visited; }
  void MarkVisited(CellPos p) { grid_.at(p).visited = true; }

 private:
  MazeGrid& grid_;
};

class TrackedVisits {
 public:
  TrackedVisits(MazeGrid& grid, HuntFrontier& frontier) : grid_(grid), frontier_(frontier) {}
  bool IsVisited(CellPos p) const { return frontier_.IsVisited(p); }
  void MarkVisited(CellPos p) {
    grid_.at(p).visited = true;
    frontier_.CellVisited(p);
  }

 private:
  MazeGrid& grid_;
  HuntFrontier& frontier_;
};

// One step of the walk from current.
template <typename Visits>
CellPos Carve(MazeGrid& grid, const ProjectDims& dims, GeneratorState& state, CellPos current,
              Visits& visits) {
  const auto isOpenToWalk = [&](CellPos p) { return InLiveArea(p, dims) && !visits.IsVisited(p); };
  std::array<CellPos, 4> candidates;
  int count = 0;
  for (Direction d : {Direction::Left, Direction::Up, Direction::Right, Direction::Down}) {
    const CellPos n = Neighbour(current, d);
    if (isOpenToWalk(n)) {
      candidates[static_cast<size_t>(count++)] = n;
    }
  }
  if (count == 0) {
    return kNoCell;
  }
  CellPos next = candidates[static_cast<size_t>(state.random.Random(count))];
  // Drawn on every step, used or not, so the sequence does not depend on the
  // difficulty.
  if (state.random.Random(100) > state.difficulty) {
    const CellPos straight = Neighbour(current, state.lastDirection);
    if (isOpenToWalk(straight)) {
      next = straight;
    }
  }
  visits.MarkVisited(next);
  RemoveWallBetween(grid, current, next);
  state.lastDirection = DirectionOfStep(current, next);
  return next;
}

// The first visited cell with an unvisited neighbour at or after a random
// place, in row-by-row order and wrapping round.
CellPos Hunt(GeneratorState& state, int32_t cellCount) {
  const int32_t start = state.random.Random(cellCount);
  return state.huntFrontier.FirstFrom(start);
}

}  // namespace

CellPos CarveStep(MazeGrid& grid, const ProjectDims& dims, GeneratorState& state, CellPos current) {
  GridVisits visits(grid);
  return Carve(grid, dims, state, current, visits);
}

uint64_t GenerateMaze(MazeGrid& grid, const ProjectDims& dims, GeneratorState& state,
                      int32_t difficulty, std::optional<uint64_t> seed) {
  RequireGeneratableArea(dims);
  state.difficulty = difficulty;
  const uint64_t usedSeed = seed.value_or(RandomSource::SeedFromClock());
  state.random.Seed(usedSeed);
  state.startDirection = state.lastDirection;
  const int32_t cellCount = dims.columns * dims.rows;
  ResetGrid(grid);
  const int32_t startColumn = state.random.Random(dims.columns);
  const int32_t startRow = state.random.Random(dims.rows);
  CellPos current{startColumn, startRow};
  if (cellCount < 2) {
    // A single cell has nowhere to go: it is the whole maze, closed on all sides.
    grid.at(current).visited = true;
    return usedSeed;
  }
  state.huntFrontier.Reset(dims.columns, dims.rows);
  TrackedVisits visits(grid, state.huntFrontier);
  int32_t steps = 0;
  while (steps != cellCount) {
    const CellPos next = Carve(grid, dims, state, current, visits);
    if (next.IsCell()) {
      ++steps;
      current = next;
      continue;
    }
    current = Hunt(state, cellCount);
    if (!current.IsCell()) {
      break;  // cannot happen on a grid of two or more cells; never spin
    }
  }
  return usedSeed;
}

}  // namespace quillon
