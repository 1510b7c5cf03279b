#pragma once

#include <cstdint>
#include <vector>

#include "maze/engine.h"
#include "render/wallwidths.h"

namespace quillon {

// The limits that keep a faithful maze a maze, kept on the drawn pixels.
// Every passage stays at least max(kMinimumPassagePixels,
// kMinimumPassageShare x cell size) of white pixels open: 2 pixels are the
// least that still show a clean white line between two antialiased walls, and
// a tenth of the cell keeps the way in proportion at large cells. A wider
// share costs the dark parts of a photograph their darkness: walls end on
// pixel boundaries (WidestFaithfulWall), so at cell size 20 three pixels could
// only be kept as four, leaving a dark corridor 80 % ink instead of 90 %.
// Every wall is at least kMinimumWallPixels thick, so that no wall fades away
// in the lightest parts of the picture.
inline constexpr double kMinimumPassagePixels = 2.0;
inline constexpr double kMinimumPassageShare = 0.10;
inline constexpr double kMinimumWallPixels = 1.0;

// The narrowest passage the faithful rule leaves at this cell size.
double MinimumPassage(int32_t cellSize);

// The widest wall it draws: two walls of this width on both sides of a cell,
// or ending on both sides of an opening, leave at least MinimumPassage of
// white pixels between them, however the painter blends their edges.
double WidestFaithfulWall(int32_t cellSize);

// The ink each cell of the live area should carry, 0 (white) .. 1 (black),
// column by column like WallWidths.
class InkTargets {
 public:
  InkTargets(int32_t columns, int32_t rows);

  int32_t columns() const { return columns_; }
  int32_t rows() const { return rows_; }
  double& at(int32_t column, int32_t row) { return ink_[Index(column, row)]; }
  double at(int32_t column, int32_t row) const { return ink_[Index(column, row)]; }

 private:
  size_t Index(int32_t column, int32_t row) const {
    return static_cast<size_t>(column) * static_cast<size_t>(rows_) + static_cast<size_t>(row);
  }

  int32_t columns_;
  int32_t rows_;
  std::vector<double> ink_;
};

// Wall widths chosen wall by wall so that each cell's drawn ink (its own walls
// with their round caps and the caps of its neighbours' walls, as WallPieces'
// ink model counts it) comes as close as it can to its target, within the
// limits above. A cell that cannot reach its target (a junction with one wall
// cannot be dark) leaves the difference to its neighbours: the widths also
// keep the mean over every 2 x 2 cells close to the mean of their targets, as
// error diffusion does in print. Both sides of a wall get the same width.
// Throws std::invalid_argument when the targets do not have the maze's size.
WallWidths FaithfulWallWidths(const MazeEngine& engine, const InkTargets& targets);

}  // namespace quillon
