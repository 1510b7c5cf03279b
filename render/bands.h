#pragma once

#include <QImage>

#include "maze/engine.h"
#include "render/wallwidths.h"

namespace quillon {

// The painter's way, for the drawings stamps do not serve (sides of nearly
// all different widths): fills `picture` (already the maze's size,
// premultiplied ARGB) with white and strokes every side of every cell's walls
// as wide as `widths` says, in `bandCount` horizontal bands drawn by as many
// threads. Each band has its own QImage over its rows of the one buffer and
// its own painter, and draws, in the same order as a single painter would,
// only the cells whose strokes can reach it, so the pixels do not depend on
// bandCount.
void DrawMazeInBands(QImage& picture, const MazeEngine& engine, const WallWidths& widths,
                     int bandCount);

}  // namespace quillon
