#pragma once

#include "export/boardstrokes.h"
#include "maze/engine.h"
#include "render/drawingoptions.h"

namespace quillon {

// The board's copper as the drawing options ask. The classic rule keeps the
// specified table D100..D199 and each cell's aperture from its tone (auto
// levelled when asked), light cells getting the wider copper; the faithful
// rule lays copper exactly as wide as the picture's walls (0.05 mm per
// pixel), so the board shows what the picture shows.
BoardStrokes BoardStrokesFor(const MazeEngine& engine, const DrawingOptions& options);

}  // namespace quillon
