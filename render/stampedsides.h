#pragma once

#include <QImage>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "maze/engine.h"
#include "render/stamp.h"
#include "render/wallwidths.h"

namespace quillon {

// Which stamp lays each side of each cell: for every cell, row by row (the
// drawing visits a few rows at a time, column by column), the index of its left, top, right and
// bottom side's stamp (left and right in `down`, top and bottom in `right`), or kNoSide where no
// wall stands or its width is not above 0.
struct StampedSides {
  static constexpr int32_t kNoSide = -1;

  int32_t columns = 0;
  int32_t rows = 0;
  std::vector<std::array<int32_t, 4>> cells;
  std::vector<Stamp> down;
  std::vector<Stamp> right;
  // How many rows of pixels any stamp reaches above or below its anchor pixel.
  int reach = 0;
  // How far right of its anchor pixel any stamp reaches: the first column
  // past it.
  int reachRight = 0;

  const std::array<int32_t, 4>& at(int32_t column, int32_t row) const {
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                 static_cast<std::size_t>(column)];
  }
};

// Stamps for every side the maze draws, one per distinct width and run (and
// kind of place, for the few widths whose pixels depend on it; those are
// painted on `picture`, the maze's picture about to be drawn over). Nothing
// when the sides use more than `mostWidths` distinct widths or one wider than
// twice the cell size: such drawings are left to the painter.
std::optional<StampedSides> StampSides(const MazeEngine& engine, const WallWidths& widths,
                                       std::size_t mostWidths, QImage& picture);

}  // namespace quillon
