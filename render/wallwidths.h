#pragma once

#include <cstdint>
#include <vector>

#include "maze/engine.h"

namespace quillon {

// The stroke widths of the four sides of one cell, in picture pixels.
struct CellSides {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  friend bool operator==(const CellSides&, const CellSides&) = default;
};

// How wide every side of every cell of the live area is stroked: the one input
// the drawing and the vector and board files share, whatever rule made it.
// A wall between two cells has a side in each; it shows as wide as the wider
// of the two, since both strokes share its centre line and have round caps.
class WallWidths {
 public:
  WallWidths() = default;
  WallWidths(int32_t columns, int32_t rows);

  int32_t columns() const { return columns_; }
  int32_t rows() const { return rows_; }

  CellSides& at(int32_t column, int32_t row) { return sides_[Index(column, row)]; }
  const CellSides& at(int32_t column, int32_t row) const { return sides_[Index(column, row)]; }

  // The width the wall on the right of (column, row) shows with: the wider of
  // its two sides, or the cell's own on the border.
  float RightWall(int32_t column, int32_t row) const;
  // Likewise for the wall below (column, row).
  float BottomWall(int32_t column, int32_t row) const;

 private:
  size_t Index(int32_t column, int32_t row) const {
    return static_cast<size_t>(column) * static_cast<size_t>(rows_) + static_cast<size_t>(row);
  }

  int32_t columns_ = 0;
  int32_t rows_ = 0;
  std::vector<CellSides> sides_;
};

// The classic rule: all four sides of a cell as thick as WallThickness gives
// for its tone.
WallWidths ClassicWallWidths(const MazeEngine& engine, float wallThicknessFactor);

}  // namespace quillon
