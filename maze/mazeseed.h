#pragma once

#include <cstdint>

#include "maze/generator.h"

namespace quillon {

// One number that makes one maze, in the program and in quillon-cli alike.
//
// A walk's first biased step follows the direction the previous maze ended
// with, so a seed alone would not say which maze it made. A seed therefore
// carries that direction in its top two bits (Left 0, Up 1, Right 2, Down 3):
// seeds below 2^62, the ones people type and the ones the clock gives a first
// maze, start from Left, as every fresh start does.

Direction StartDirectionOf(uint64_t seed);

// `seed` with its top two bits replaced by `direction`.
uint64_t SeedStartingFrom(uint64_t seed, Direction direction);

// Makes the maze that `seed` stands for: the walk starts from the seed's own
// direction, whatever the previous maze left. Returns the seed.
uint64_t GenerateMazeFromSeed(MazeGrid& grid, const ProjectDims& dims, GeneratorState& state,
                              int32_t difficulty, uint64_t seed);

// Makes a new maze from the clock, the walk going on from where the previous
// one ended; returns the seed that makes the same maze again.
uint64_t GenerateMazeFromClock(MazeGrid& grid, const ProjectDims& dims, GeneratorState& state,
                               int32_t difficulty);

}  // namespace quillon
