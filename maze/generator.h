#pragma once

#include <cstdint>
#include <optional>

#include "maze/grid.h"
#include "maze/hunt_frontier.h"
#include "maze/random.h"

namespace quillon {

enum class Direction : int32_t { Left = 0, Up = 1, Right = 2, Down = 3 };

// Kept between generations: the next maze's first biased step starts from the
// direction of the previous maze's last step.
struct GeneratorState {
  int32_t difficulty = 0;
  Direction lastDirection = Direction::Left;
  RandomSource random;
  // The direction the last maze's walk started from: with the seed (kept by
  // `random`) it makes the same maze again anywhere.
  Direction startDirection = Direction::Left;
  // Working space of the generation in progress, allocated once.
  HuntFrontier huntFrontier;
};

// Carves a maze over the live area (1..kGridCapacity cells each way; a single
// cell becomes a closed cell). Seeds the random source from the clock unless a
// seed is given and returns the seed used, so the same maze can be made again.
// Throws std::invalid_argument, before anything changes, when the live area is
// empty or does not fit the grid.
uint64_t GenerateMaze(MazeGrid& grid, const ProjectDims& dims, GeneratorState& state,
                      int32_t difficulty, std::optional<uint64_t> seed = std::nullopt);

// One step of the walk from current: the cell moved to, or kNoCell when every
// in-grid neighbour is visited (then nothing changed and nothing was drawn).
CellPos CarveStep(MazeGrid& grid, const ProjectDims& dims, GeneratorState& state, CellPos current);

}  // namespace quillon
