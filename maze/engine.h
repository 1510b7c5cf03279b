#pragma once

#include "maze/generator.h"
#include "maze/grid.h"
#include "maze/tonemap.h"

namespace quillon {

// Everything the maze engine keeps for the running program. Functions take the
// parts they work on, so tests make engines of their own.
struct MazeEngine {
  MazeGrid maze;
  SolutionGrid solution;
  ToneGrid tones;
  ProjectDims dims;
  GeneratorState generator;
};

// The program's one engine, made on first use.
MazeEngine& Engine();

}  // namespace quillon
