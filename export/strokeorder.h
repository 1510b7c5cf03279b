#pragma once

#include <vector>

#include "export/penstrokes.h"
#include "maze/progress.h"

namespace quillon {

// Puts the strokes in an order, some of them reversed, that keeps the pen's
// travel with the pen up short, starting from `start` (where the pen rests
// after initialisation): greedy nearest neighbour over a grid of stroke ends,
// then 2-opt moves (reversing a run of strokes) where they shorten the travel.
// The 2-opt pass stops after a fixed amount of work in proportion to the
// number of strokes, not after a time, so the same strokes always give the
// same file. Reports progress from 0 to 100; throws Cancelled when asked to stop.
void OrderStrokes(std::vector<PenStroke>& strokes, PlotPoint start,
                  const ProgressCallback& progress = {});

// Pen-down length of the strokes, in plotter units.
double PenDownUnits(const std::vector<PenStroke>& strokes);

// Pen-up travel from `start` through the strokes in their order, in plotter units.
double PenUpUnits(const std::vector<PenStroke>& strokes, PlotPoint start);

}  // namespace quillon
