#include "maze/hunt_frontier.h"

namespace quillon {

HuntFrontier::HuntFrontier() : cells_(static_cast<size_t>(kGridCapacity) * kGridCapacity) {}

void HuntFrontier::Reset(int32_t columns, int32_t rows) {
  columns_ = columns;
  rows_ = rows;
  members_.Reset(columns * rows);
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      const int neighbours = int{c > 0} + int{r > 0} + int{c + 1 < columns} + int{r + 1 < rows};
      cells_[static_cast<size_t>(IndexOf(c, r))] = static_cast<uint8_t>(neighbours);
    }
  }
}

void HuntFrontier::CellVisited(CellPos p) {
  const int32_t index = IndexOf(p.column, p.row);
  uint8_t& cell = cells_[static_cast<size_t>(index)];
  cell |= kVisited;
  if ((cell & kUnvisitedNeighbours) != 0) {
    members_.Insert(index);
  }
  if (p.column > 0) {
    NeighbourLostOne(index - 1);
  }
  if (p.row > 0) {
    NeighbourLostOne(index - columns_);
  }
  if (p.column + 1 < columns_) {
    NeighbourLostOne(index + 1);
  }
  if (p.row + 1 < rows_) {
    NeighbourLostOne(index + columns_);
  }
}

// An unvisited neighbour is never a member, so taking it out when its count
// reaches zero is harmless and saves looking up whether it was visited.
void HuntFrontier::NeighbourLostOne(int32_t index) {
  // The count sits in the low bits, so a decrement leaves the visited bit alone.
  if ((--cells_[static_cast<size_t>(index)] & kUnvisitedNeighbours) == 0) {
    members_.Erase(index);
  }
}

CellPos HuntFrontier::FirstFrom(int32_t start) const {
  const int32_t found = members_.FirstFrom(start);
  if (found < 0) {
    return kNoCell;
  }
  return {found % columns_, found / columns_};
}

}  // namespace quillon
