/*
 * Packs a start direction into a seed's top two bits and the walk into the low 62:
 * SeedStartingFrom(5, Down) gives 5 | 3 << 62, whose StartDirectionOf is Down. Generating from a
 * seed sets lastDirection first, since GenerateMaze records it as the start direction.
 */
#include "maze/mazeseed.h"

namespace quillon {

namespace {
constexpr unsigned kDirectionShift = 62;
constexpr uint64_t kWalkBits = (uint64_t{1} << kDirectionShift) - 1;
}  // namespace

Direction StartDirectionOf(uint64_t seed) {
  return static_cast<Direction>(seed >> kDirectionShift);
}

uint64_t SeedStartingFrom(uint64_t seed, Direction direction) {
  return (seed & kWalkBits) | (static_cast<uint64_t>(direction) << kDirectionShift);
}

uint64_t GenerateMazeFromSeed(MazeGrid& grid, const ProjectDims& dims, GeneratorState& state,
                              int32_t difficulty, uint64_t seed) {
  const Direction previous = state.lastDirection;
  state.lastDirection = StartDirectionOf(seed);
  try {
    return GenerateMaze(grid, dims, state, difficulty, seed);
  } catch (...) {
    state.lastDirection = previous;  // a refused area changes nothing
    throw;
  }
}

uint64_t GenerateMazeFromClock(MazeGrid& grid, const ProjectDims& dims, GeneratorState& state,
                               int32_t difficulty) {
  // The clock's top bits are replaced by the direction this walk goes on from, so the returned
  // seed replays through GenerateMazeFromSeed.
  const uint64_t seed = SeedStartingFrom(RandomSource::SeedFromClock(), state.lastDirection);
  return GenerateMaze(grid, dims, state, difficulty, seed);
}

}  // namespace quillon
