#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

namespace quillon {

// Every grid holds this many cells each way, whatever the live size, so that
// nothing is allocated per maze.
inline constexpr int kGridCapacity = 1001;

struct CellPos {
  int32_t column = -1;
  int32_t row = -1;

  bool IsCell() const { return column >= 0; }
  friend bool operator==(const CellPos&, const CellPos&) = default;
};

// Returned by the walk when it cannot move.
inline constexpr CellPos kNoCell{-1, -1};

// Six one-byte flags; the wall order (left, top, bottom, right) is not clockwise.
struct MazeCell {
  bool visited = false;
  bool leftWall = false;
  bool topWall = false;
  bool bottomWall = false;
  bool rightWall = false;
  bool onPath = false;

  friend bool operator==(const MazeCell&, const MazeCell&) = default;
};
static_assert(sizeof(MazeCell) == 6);

struct ProjectDims {
  int32_t columns = 0;
  int32_t rows = 0;
  int32_t cellSize = 0;
  int32_t pictureWidth = 0;
  int32_t pictureHeight = 0;
};

// A kGridCapacity x kGridCapacity array indexed [column][row] with the row
// varying fastest. Allocated and zero-filled once; not copyable by accident.
template <typename T>
class FixedGrid {
 public:
  static constexpr int kCapacity = kGridCapacity;
  static constexpr int kCellCount = kCapacity * kCapacity;

  FixedGrid() : cells_(new T[kCellCount]()) {}

  T* operator[](int column) { return cells_.get() + column * kCapacity; }
  const T* operator[](int column) const { return cells_.get() + column * kCapacity; }
  T& at(CellPos p) { return (*this)[p.column][p.row]; }
  const T& at(CellPos p) const { return (*this)[p.column][p.row]; }

  T* data() { return cells_.get(); }
  const T* data() const { return cells_.get(); }
  void Fill(const T& value) { std::fill(cells_.get(), cells_.get() + kCellCount, value); }

 private:
  std::unique_ptr<T[]> cells_;
};

using MazeGrid = FixedGrid<MazeCell>;
// The solver's working copy: the same shape as the maze, onPath marks the way.
using SolutionGrid = FixedGrid<MazeCell>;

// True when columns and rows each lie in 0..kGridCapacity, so that every loop
// over the live area stays inside the grid.
bool FitsGrid(const ProjectDims& dims);

// Throws std::invalid_argument when the live area does not fit the grid; the
// engine's functions call it before they touch any cell.
void RequireFitsGrid(const ProjectDims& dims);

// True when one of the in-grid neighbours of pos has not been visited yet.
// Only `visited` is looked at; walls play no part. pos must be a live cell.
bool HasUnvisitedNeighbour(const MazeGrid& grid, const ProjectDims& dims, CellPos pos);

// Opens the wall between two orthogonally adjacent cells by clearing both of
// its copies. No other flag changes.
void RemoveWallBetween(MazeGrid& grid, CellPos a, CellPos b);

}  // namespace quillon
