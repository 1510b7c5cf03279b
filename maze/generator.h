#pragma once

#include <cstdint>
#include <optional>

#include "maze/grid.h"
#include "maze/random.h"

namespace quillon {

enum class Direction : int32_t { Left = 0, Up = 1, Right = 2, Down = 3 };

// Kept between generations: the next maze's first biased step starts from the
// direction of the previous maze's last step.
struct GeneratorState {
  int32_t difficulty = 0;
  Direction lastDirection = Direction::Left;
  RandomSource random;
};

// Carves a maze over the live area (at least two cells, at most kGridCapacity
// each way). Seeds the random source from the clock unless a seed is given and
// returns the seed used, so the same maze can be made again.
uint64_t GenerateMaze(MazeGrid& grid, const ProjectDims& dims, GeneratorState& state,
                      int32_t difficulty, std::optional<uint64_t> seed = std::nullopt);

// One step of the walk from current: the cell moved to, or kNoCell when every
// in-grid neighbour is visited (then nothing changed and nothing was drawn).
CellPos CarveStep(MazeGrid& grid, const ProjectDims& dims, GeneratorState& state, CellPos current);

}  // namespace quillon
