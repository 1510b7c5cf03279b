/*
 * Implements RandomSource as a 64-bit linear congruential state with a permuted 32-bit output,
 * plus unbiased bounded draws and a clock-based seed.
 */
#include "maze/random.h"

#include <chrono>

namespace quillon {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

void RandomSource::Seed(uint64_t seed) {
  seed_ = seed;
  // The state is stepped, the seed is added, and it is stepped again, so the seed is mixed in
  // before the first output; seed_ keeps the seed for seed().
  state_ = 0;
  Next32();
  state_ += seed;
  Next32();
}

uint32_t RandomSource::Next32() {
  const uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  // The output comes from the state before the step, shifted and xored, then rotated right by its
  // top 5 bits.
  const auto xorshifted = static_cast<uint32_t>(((old >> 18U) ^ old) >> 27U);
  const auto rot = static_cast<uint32_t>(old >> 59U);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31U));
}

int32_t RandomSource::Random(int32_t n) {
  // Lemire's multiply-and-reject: unbiased, and the same on every platform.
  const auto range = static_cast<uint32_t>(n);
  uint64_t product = uint64_t{Next32()} * range;
  auto low = static_cast<uint32_t>(product);
  // A low part at or above range can never be below the threshold, so the modulo is computed only
  // in the rare case it might matter.
  if (low < range) {
    const uint32_t threshold = (0U - range) % range;
    while (low < threshold) {
      product = uint64_t{Next32()} * range;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int32_t>(product >> 32U);
}

uint64_t RandomSource::SeedFromClock() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // Nanoseconds since the clock's epoch, so two seeds taken close together still differ.
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

}  // namespace quillon
