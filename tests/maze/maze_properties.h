#pragma once

#include <cstdint>
#include <vector>

#include "maze/grid.h"

// Facts about a generated maze that the tests check, computed independently of
// the engine's own code.
namespace quillon::testing {

// Walls opened inside the live area, each counted once.
int32_t CountOpenings(const MazeGrid& grid, const ProjectDims& dims);

// Cells of the live area reachable from (0, 0) through open walls.
int32_t CountReachable(const MazeGrid& grid, const ProjectDims& dims);

// True when some cell of the live area is not visited.
bool HasUnvisitedCell(const MazeGrid& grid, const ProjectDims& dims);

// True when every border wall of the live area is closed.
bool BorderClosed(const MazeGrid& grid, const ProjectDims& dims);

// True when both copies of every inner wall agree.
bool InnerWallsAgree(const MazeGrid& grid, const ProjectDims& dims);

// The cells that lie on a closed loop: what is left after repeatedly pruning
// cells with a single opening.
std::vector<CellPos> CellsOnLoops(const MazeGrid& grid, const ProjectDims& dims);

// The generator's start cell for a seed: its first two draws.
CellPos StartCellOf(uint64_t seed, const ProjectDims& dims);

// The open sides of a cell towards live cells.
int OpenSides(const MazeGrid& grid, const ProjectDims& dims, CellPos p);

// The live cells with onPath set, in column-by-column order.
std::vector<CellPos> PathCells(const SolutionGrid& solution, const ProjectDims& dims);

// True when the live areas of two grids hold the same cells.
bool SameLiveArea(const MazeGrid& a, const MazeGrid& b, const ProjectDims& dims);

// True when every cell of two grids is the same.
bool SameWholeGrid(const MazeGrid& a, const MazeGrid& b);

}  // namespace quillon::testing
