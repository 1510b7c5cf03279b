#pragma once

#include <cstdint>

namespace quillon {

// A small seedable generator of our own (PCG32), so that a seed gives the same
// sequence on every platform and compiler.
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 0) { Seed(seed); }

  void Seed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // A uniform integer in 0..n-1; n must be at least 1.
  int32_t Random(int32_t n);

  // A seed taken from the clock, for mazes nobody asked to make again.
  static uint64_t SeedFromClock();

 private:
  uint32_t Next32();

  uint64_t seed_ = 0;
  uint64_t state_ = 0;
};

}  // namespace quillon
