/*
 * Builds 256-entry tables that map grey levels to drawn levels. AutoLevels takes a histogram of
 * the live tones, finds the levels at the 1st and 99th percentile ranks, and stretches that span
 * linearly over 0..255.
 */
#include "maze/tonelevels.h"

#include <algorithm>
#include <cmath>

namespace quillon {

namespace {

constexpr int32_t kLevels = 256;

// The level at rank `rank` (from 0) of the tones counted in `histogram`.
int32_t LevelAtRank(const std::array<int64_t, kLevels>& histogram, int64_t rank) {
  // Running total of the histogram; the first level where it passes rank wins. With 3 tones at
  // level 10 and 2 at 20, rank 3 gives 20.
  int64_t seen = 0;
  for (int32_t level = 0; level < kLevels; ++level) {
    seen += histogram[static_cast<size_t>(level)];
    if (seen > rank) {
      return level;
    }
  }
  // Reached only when rank is at least the total count.
  return kLevels - 1;
}

}  // namespace

ToneLevels UnchangedTones() {
  ToneLevels levels{};
  for (int32_t level = 0; level < kLevels; ++level) {
    levels[static_cast<size_t>(level)] = level;
  }
  return levels;
}

int32_t LevelledTone(const ToneLevels& levels, int32_t tone) {
  return levels[static_cast<size_t>(std::clamp(tone, 0, kLevels - 1))];
}

ToneLevels AutoLevels(const ToneGrid& tones, const ProjectDims& dims) {
  RequireFitsGrid(dims);
  std::array<int64_t, kLevels> histogram{};
  for (int32_t c = 0; c < dims.columns; ++c) {
    for (int32_t r = 0; r < dims.rows; ++r) {
      ++histogram[static_cast<size_t>(std::clamp(tones[c][r], 0, kLevels - 1))];
    }
  }
  const int64_t count = int64_t{dims.columns} * dims.rows;
  if (count == 0) {
    return UnchangedTones();
  }
  // Ranks rounded outwards, so a tenth of a cell more is never cut off.
  const auto lowRank = static_cast<int64_t>(std::floor(0.01 * static_cast<double>(count - 1)));
  const auto highRank = static_cast<int64_t>(std::ceil(0.99 * static_cast<double>(count - 1)));
  const int32_t low = LevelAtRank(histogram, lowRank);
  const int32_t high = LevelAtRank(histogram, highRank);
  // This also avoids dividing by zero when both percentiles are the same level.
  if (high <= low) {
    return UnchangedTones();
  }
  ToneLevels levels{};
  for (int32_t level = 0; level < kLevels; ++level) {
    // With low 20 and high 220, level 120 gives 127.5, which lround takes to 128; levels below low
    // go negative and clamp to 0.
    const double stretched = static_cast<double>(level - low) * 255.0 / (high - low);
    levels[static_cast<size_t>(level)] =
        std::clamp(static_cast<int32_t>(std::lround(stretched)), 0, kLevels - 1);
  }
  return levels;
}

}  // namespace quillon
