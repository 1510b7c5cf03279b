/*
 * Checks RandomSource: a seed fixes the whole sequence, whether given to the constructor or to
 * Seed later, and Random(n) stays in 0 to n - 1 for n from 1 up to INT32_MAX. Small ranges reach
 * every value, and the first draws of some seeds are pinned. Draw collects count successive values
 * of Random(n) from one source.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "maze/random.h"

namespace quillon {
namespace {

std::vector<int32_t> Draw(RandomSource& random, int32_t n, int count) {
  std::vector<int32_t> values;
  for (int i = 0; i < count; ++i) {
    values.push_back(random.Random(n));
  }
  return values;
}

TEST(RandomSourceTest, SameSeedGivesSameSequence) {
  RandomSource first(12345);
  RandomSource second(999);
  // Reseeding must discard what seed 999 set up, and seed() reports the latest seed.
  second.Seed(12345);
  EXPECT_EQ(Draw(first, 1000, 2000), Draw(second, 1000, 2000));
  EXPECT_EQ(second.seed(), 12345U);
}

TEST(RandomSourceTest, DifferentSeedsGiveDifferentSequences) {
  RandomSource first(1);
  RandomSource second(2);
  EXPECT_NE(Draw(first, 1000, 20), Draw(second, 1000, 20));
}

class RandomRangeTest : public ::testing::TestWithParam<int32_t> {};

TEST_P(RandomRangeTest, StaysWithinZeroToNMinusOne) {
  const int32_t n = GetParam();
  RandomSource random(7);
  for (const int32_t value : Draw(random, n, 5000)) {
    ASSERT_GE(value, 0);
    ASSERT_LT(value, n);
  }
}

// n = 1 allows only 0, and INT32_MAX checks the top of the int32_t range.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomRangeTest,
                         ::testing::Values(1, 2, 3, 4, 7, 100, 1001, 1002001, 1 << 30, INT32_MAX));

TEST(RandomSourceTest, SmallRangesReachEveryValue) {
  RandomSource random(3);
  std::array<int, 4> seen{};
  for (const int32_t value : Draw(random, 4, 400)) {
    // 400 draws over 4 values average 100 each; each value must be hit more than 50 times.
    ++seen[static_cast<size_t>(value)];
  }
  for (const int hits : seen) {
    EXPECT_GT(hits, 50);
  }
}

// Pinned so that a change to the generator, which would change every maze made
// from a seed, does not go unnoticed.
struct GoldenCase {
  uint64_t seed;
  int32_t n;
  std::vector<int32_t> first;

  friend std::ostream& operator<<(std::ostream& out, const GoldenCase& k) {
    return out << "seed " << k.seed << ", range " << k.n;
  }
};

class RandomGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(RandomGoldenTest, FirstValuesArePinned) {
  RandomSource random(GetParam().seed);
  EXPECT_EQ(Draw(random, GetParam().n, static_cast<int>(GetParam().first.size())),
            GetParam().first);
}

// Seed 42 is pinned for two ranges, so a change affecting only how a range is served is caught
// too.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomGoldenTest,
                         ::testing::Values(GoldenCase{0U, 100, {90, 47, 53, 68, 80, 38}},
                                           GoldenCase{42U, 100, {76, 41, 44, 26, 95, 40}},
                                           GoldenCase{42U, 1001, {762, 418, 448, 266, 960, 409}},
                                           GoldenCase{20260101U, 4, {2, 3, 0, 2, 1, 0}},
                                           GoldenCase{7U,
                                                      1 << 30,
                                                      {318366261, 1050325623, 440132730, 952799178,
                                                       157299223, 588351494}}));

}  // namespace
}  // namespace quillon
