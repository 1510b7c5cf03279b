#pragma once

#include "maze/grid.h"

namespace quillon {

// Dead-end filling on a copy of the live area: afterwards onPath marks the way
// from (0, 0) to (columns - 1, rows - 1) in `solution`, plus the generator's one
// possible loop and what joins it to the way. Only the live area of both grids
// is read or written; the maze is not changed. Throws std::invalid_argument,
// before anything changes, when the live area does not fit the grid.
void SolveMaze(const MazeGrid& maze, const ProjectDims& dims, SolutionGrid& solution);

}  // namespace quillon
