#include "export/boardsafe.h"

#include <algorithm>
#include <cmath>

namespace quillon {

namespace {

// Limits round up to whole board units, so a rounded limit is never looser.
int64_t UnitsAtLeast(double mm) {
  return static_cast<int64_t>(std::ceil(mm * kBoardUnitsPerMm - 1e-6));
}

// The smallest scale, in even board units per pixel (so grid lines half a
// pixel off stay whole units), whose pitch holds a track and a gap.
int64_t UnitsPerPixelFor(const BoardWalls& walls, int64_t track, int64_t gap) {
  int64_t units = walls.unitsPerPixel();
  const int64_t cellSize = std::max<int64_t>(walls.cellSize(), 1);
  if (cellSize * units - gap >= track) {
    return units;
  }
  units = (track + gap + cellSize - 1) / cellSize;
  return units + (units % 2);
}

int32_t Limited(int32_t width, int64_t track, int64_t widest) {
  if (width == 0) {
    return 0;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(width, track, widest));
}

// A cell changed when any wall around it changed.
long CountChangedCells(const BoardWalls& before, const BoardWalls& after) {
  long changed = 0;
  for (int32_t c = 0; c < before.columns(); ++c) {
    for (int32_t r = 0; r < before.rows(); ++r) {
      changed += before.Vertical(c, r) != after.Vertical(c, r) ||
                         before.Vertical(c + 1, r) != after.Vertical(c + 1, r) ||
                         before.Horizontal(r, c) != after.Horizontal(r, c) ||
                         before.Horizontal(r + 1, c) != after.Horizontal(r + 1, c)
                     ? 1
                     : 0;
    }
  }
  return changed;
}

}  // namespace

SafeBoard MakeBoardSafe(const BoardWalls& walls, const BoardSettings& limits) {
  const int64_t track = UnitsAtLeast(limits.minTrackMm);
  const int64_t gap = UnitsAtLeast(limits.minGapMm);
  SafeBoard safe{walls, 0, walls.unitsPerPixel()};
  safe.walls.SetUnitsPerPixel(UnitsPerPixelFor(walls, track, gap));
  const int64_t widest = safe.walls.PitchUnits() - gap;
  for (int32_t c = 0; c < walls.columns(); ++c) {
    for (int32_t i = 0; i <= walls.rows(); ++i) {
      safe.walls.Horizontal(i, c) = Limited(walls.Horizontal(i, c), track, widest);
    }
  }
  for (int32_t j = 0; j <= walls.columns(); ++j) {
    for (int32_t r = 0; r < walls.rows(); ++r) {
      safe.walls.Vertical(j, r) = Limited(walls.Vertical(j, r), track, widest);
    }
  }
  safe.cellsChanged = CountChangedCells(walls, safe.walls);
  return safe;
}

}  // namespace quillon
