#pragma once

#include "export/boardwalls.h"
#include "export/exportsettings.h"

namespace quillon {

struct SafeBoard {
  BoardWalls walls;
  long cellsChanged = 0;            // cells with at least one wall made wider or narrower
  int64_t unitsPerPixelBefore = 0;  // differs from walls.unitsPerPixel() when the board grew
};

// Brings every wall within the limits: at least the track limit wide, and at
// most the pitch less the gap limit, which keeps every gap the check measures
// at least the gap limit (two parallel walls then leave pitch - (a + b) / 2,
// and two wall ends pitch - a / 2 - b / 2). Where the cells are too close for
// a track and a gap, the board grows until they fit.
SafeBoard MakeBoardSafe(const BoardWalls& walls, const BoardSettings& limits);

}  // namespace quillon
