/*
 * Keeps each cell's four side widths in one column-major vector and says how wide a shared wall
 * shows by taking the wider of the two neighbouring sides. The classic rule fills all four sides
 * of each cell from its tone.
 */
#include "render/wallwidths.h"

#include <algorithm>

#include "render/renderer.h"

namespace quillon {

WallWidths::WallWidths(int32_t columns, int32_t rows)
    : columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      sides_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_)) {}

float WallWidths::RightWall(int32_t column, int32_t row) const {
  const float own = at(column, row).right;
  // On the last column there is no neighbour. Otherwise own 2 beside a neighbour's left 3 shows as
  // 3.
  return column + 1 < columns_ ? std::max(own, at(column + 1, row).left) : own;
}

float WallWidths::BottomWall(int32_t column, int32_t row) const {
  const float own = at(column, row).bottom;
  return row + 1 < rows_ ? std::max(own, at(column, row + 1).top) : own;
}

WallWidths ClassicWallWidths(const MazeEngine& engine, float wallThicknessFactor) {
  const ProjectDims& dims = engine.dims;
  RequireFitsGrid(dims);
  WallWidths widths(dims.columns, dims.rows);
  // Tones are indexed [column][row], the same order the widths are stored in.
  for (int32_t c = 0; c < widths.columns(); ++c) {
    for (int32_t r = 0; r < widths.rows(); ++r) {
      const float w = WallThickness(dims.cellSize, engine.tones[c][r], wallThicknessFactor);
      widths.at(c, r) = {w, w, w, w};
    }
  }
  return widths;
}

}  // namespace quillon
