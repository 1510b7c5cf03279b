#pragma once

#include <QImage>

#include "maze/engine.h"
#include "maze/progress.h"
#include "render/wallwidths.h"

namespace quillon {

// Redraws `picture` completely for the maze of `engine`: (columns + 1) x
// cellSize by (rows + 1) x cellSize pixels, white ground, and every wall side
// of every cell stroked in black with round caps, as wide as `widths` gives
// for that side. Sides are laid cell by cell (column outer, row inner) in the
// order left, top, right, bottom, so a wall shared by two cells shows the
// wider of its two sides. A side of width 0 or less is not drawn. Before the
// first maze (no cells) `picture` becomes a null picture.
//
// Reports its progress in percent. Whatever it throws, `picture` is as it
// was: Failure naming the size when such a picture cannot be made, Cancelled
// when `progress` asks to stop, std::invalid_argument when `widths` does not
// have the maze's columns and rows. To keep that promise under a progress
// callback, which may cancel, the drawing goes into a new picture that
// replaces `picture` at the end, so the old picture's memory stays in use
// until then; a caller that needs the memory more than the old picture lets
// go of it first. Without a callback a picture of the right size that nobody
// shares is redrawn in place.
void DrawMazeWalls(QImage& picture, const MazeEngine& engine, const WallWidths& widths,
                   const ProgressCallback& progress = {});

}  // namespace quillon
