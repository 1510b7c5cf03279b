#pragma once

#include <cstdint>
#include <vector>

#include "export/boardstrokes.h"
#include "maze/engine.h"

namespace quillon {

// Board file coordinates count 0.00001 mm (format 4.5 in millimetres).
inline constexpr double kBoardUnitsPerMm = 100000.0;
// One pixel of the drawing is 0.05 mm on the board.
inline constexpr int64_t kClassicBoardUnitsPerPixel = 5000;

// The copper of every wall once, as a board house sees it: a wall two cells
// share shows as wide as the wider of their two strokes (same centre line,
// round ends). Widths are in board units, 0 where there is no wall.
class BoardWalls {
 public:
  BoardWalls(int32_t columns, int32_t rows, int32_t cellSize, int64_t unitsPerPixel);

  int32_t columns() const { return columns_; }
  int32_t rows() const { return rows_; }
  int32_t cellSize() const { return cellSize_; }
  int64_t unitsPerPixel() const { return unitsPerPixel_; }
  void SetUnitsPerPixel(int64_t units) { unitsPerPixel_ = units; }
  // From one grid line to the next.
  int64_t PitchUnits() const { return int64_t{cellSize_} * unitsPerPixel_; }
  // The board the maze's picture covers, half a cell of margin included.
  double WidthMm() const;
  double HeightMm() const;

  // Horizontal grid line `line` (0 = top border, rows = bottom) along `column`.
  int32_t& Horizontal(int32_t line, int32_t column) {
    return horizontal_[static_cast<size_t>(line) * columns_ + column];
  }
  int32_t Horizontal(int32_t line, int32_t column) const {
    return horizontal_[static_cast<size_t>(line) * columns_ + column];
  }
  // Vertical grid line `line` (0 = left border, columns = right) along `row`.
  int32_t& Vertical(int32_t line, int32_t row) {
    return vertical_[static_cast<size_t>(line) * rows_ + row];
  }
  int32_t Vertical(int32_t line, int32_t row) const {
    return vertical_[static_cast<size_t>(line) * rows_ + row];
  }

  // Half the widest wall that meets grid point (x line, y line): how far its
  // copper reaches from the point in every direction. 0 where no wall meets.
  double ReachUnits(int32_t xLine, int32_t yLine) const;

  friend bool operator==(const BoardWalls&, const BoardWalls&) = default;

 private:
  int32_t columns_;
  int32_t rows_;
  int32_t cellSize_;
  int64_t unitsPerPixel_;
  std::vector<int32_t> horizontal_;
  std::vector<int32_t> vertical_;
};

// The walls of the maze with the copper widths the strokes give them, at
// 0.05 mm per pixel.
BoardWalls WallsOf(const MazeEngine& engine, const BoardStrokes& strokes);

}  // namespace quillon
