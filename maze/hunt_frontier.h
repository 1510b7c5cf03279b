#pragma once

#include <cstdint>
#include <vector>

#include "maze/grid.h"
#include "maze/hunt_candidates.h"

namespace quillon {

// Follows the generator's walk to know, at every moment, which visited cells
// still border an unvisited one: the cells a hunt may resume from. Each cell
// has one byte, row by row: whether it is visited, and how many of its live
// neighbours are not. A visit then costs four decrements instead of a look at
// every neighbour's neighbours, and the walk can ask whether a cell is visited
// from this compact map instead of the grid, whose neighbouring columns lie far
// apart in memory. Sized for the whole grid once, at construction.
class HuntFrontier {
 public:
  HuntFrontier();

  // Starts a live area of columns x rows cells, none of them visited.
  void Reset(int32_t columns, int32_t rows);

  // Records that the live cell p has just been marked visited.
  void CellVisited(CellPos p);

  bool IsVisited(CellPos p) const {
    return (cells_[static_cast<size_t>(IndexOf(p.column, p.row))] & kVisited) != 0;
  }

  // The first frontier cell at or after index start in row-by-row order,
  // wrapping round; kNoCell when there is none.
  CellPos FirstFrom(int32_t start) const;

 private:
  int32_t IndexOf(int32_t column, int32_t row) const { return row * columns_ + column; }
  void NeighbourLostOne(int32_t index);

  static constexpr uint8_t kVisited = 0x80;
  static constexpr uint8_t kUnvisitedNeighbours = 0x07;

  HuntCandidates members_;
  std::vector<uint8_t> cells_;  // row by row, like members_
  int32_t columns_ = 0;
  int32_t rows_ = 0;
};

}  // namespace quillon
