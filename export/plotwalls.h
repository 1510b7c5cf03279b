#pragma once

#include "maze/engine.h"

namespace quillon {

// The plot draws each piece of grid line one cell long (a boundary segment) at
// most once, at the full wall width of the wider of the two cells that hold a
// wall there. These give half that width in picture pixels, as the float the
// plot's corners are made from; 0 where neither cell has the wall.

// Horizontal grid line i (0 = top border) along column c.
float HorizontalHalfWidth(const MazeEngine& engine, int i, int c);
// Vertical grid line j (0 = left border) along row r.
float VerticalHalfWidth(const MazeEngine& engine, int j, int r);

}  // namespace quillon
