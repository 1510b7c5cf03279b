#include "render/faithfulwidths.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "render/wallfit.h"

namespace quillon {

namespace {

// When a round gains less than this per cell (in squared ink), the search has
// settled; and it stops after kMostRounds in any case.
constexpr double kSettled = 1e-5;
constexpr int kMostRounds = 16;

}  // namespace

double MinimumPassage(int32_t cellSize) {
  return std::max(kMinimumPassagePixels, kMinimumPassageShare * cellSize);
}

double WidestFaithfulWall(int32_t cellSize) {
  // Each wall may reach half the rest of the cell into it. Where several
  // strokes end together their antialiased edges are blended over each other
  // and shade the pixel they cut almost fully; so the widest wall ends on a
  // pixel boundary, and no stroke of it or narrower shades a pixel beyond.
  // Walls run along whole pixels at even cell sizes and along half pixels at
  // odd ones.
  const double line = cellSize % 2 == 0 ? 0.0 : 0.5;
  const double reach = (cellSize - MinimumPassage(cellSize)) / 2.0;
  const double half = std::floor(line + reach) - line;
  return std::max(kMinimumWallPixels, 2.0 * half);
}

InkTargets::InkTargets(int32_t columns, int32_t rows)
    : columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      ink_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0.0) {}

WallWidths FaithfulWallWidths(const MazeEngine& engine, const InkTargets& targets) {
  const ProjectDims& dims = engine.dims;
  RequireFitsGrid(dims);
  if (targets.columns() != dims.columns || targets.rows() != dims.rows) {
    throw std::invalid_argument("ink targets for another maze size");
  }
  if (dims.columns == 0 || dims.rows == 0 || dims.cellSize <= 0) {
    return WallWidths(dims.columns, dims.rows);
  }
  WallFit fit(engine, targets);
  fit.StartFromTargets();
  double previous = fit.Improve();
  for (int round = 1; round < kMostRounds; ++round) {
    const double error = fit.Improve();
    if (previous - error < kSettled * dims.columns * dims.rows) {
      break;
    }
    previous = error;
  }
  return fit.Widths();
}

}  // namespace quillon
