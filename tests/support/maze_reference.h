#pragma once

#include <cstdint>
#include <optional>

#include "maze/generator.h"
#include "maze/grid.h"

// The straightforward generator and solver, written step by step as the maze is
// described: the hunt scans cell by cell and the solver repeats whole passes.
// They are slow on large grids and serve as the yardstick the fast engine is
// checked and measured against.
namespace quillon::reference {

uint64_t GenerateMaze(MazeGrid& grid, const ProjectDims& dims, GeneratorState& state,
                      int32_t difficulty, std::optional<uint64_t> seed = std::nullopt);

CellPos CarveStep(MazeGrid& grid, const ProjectDims& dims, GeneratorState& state, CellPos current);

void SolveMaze(const MazeGrid& maze, const ProjectDims& dims, SolutionGrid& solution);

}  // namespace quillon::reference
