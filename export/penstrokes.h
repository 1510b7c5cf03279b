#pragma once

#include <cstdint>
#include <vector>

#include "export/plotlayout.h"
#include "maze/engine.h"

namespace quillon {

// A point in plotter units.
struct PlotPoint {
  int32_t x = 0;
  int32_t y = 0;

  friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

// One pen-down line, drawn from `from` to `to`.
struct PenStroke {
  PlotPoint from;
  PlotPoint to;

  friend bool operator==(const PenStroke&, const PenStroke&) = default;
};

// Every wall once, at the plot's full wall width, filled with strokes parallel
// to it: round(width / pen width) strokes (at least one) one pen width apart,
// centred on the wall, so the ink is as wide as the wall to half a pen width.
// Collinear strokes that touch or overlap are merged into one. The strokes
// come in the order the walls are written (horizontal grid lines from the
// first, then vertical ones), each drawn towards larger coordinates.
std::vector<PenStroke> PenStrokes(const MazeEngine& engine, const PlotLayout& layout,
                                  double penWidthMm);

// How many parallel strokes fill a wall this wide.
int StrokesAcross(double wallWidthMm, double penWidthMm);

}  // namespace quillon
