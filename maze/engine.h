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

// Makes `to` hold the same maze as `from`: both grids, the tones, the
// dimensions and the generator's state, so work on `to` can be thrown away or
// taken over whole. The generator's working space is not copied; nothing is
// allocated.
void CopyMazeState(const MazeEngine& from, MazeEngine& to);

// Exchanges everything two engines hold without copying a cell.
void SwapMazeState(MazeEngine& a, MazeEngine& b) noexcept;

}  // namespace quillon
