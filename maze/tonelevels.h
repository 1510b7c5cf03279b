#pragma once

#include <array>
#include <cstdint>

#include "maze/grid.h"
#include "maze/tonemap.h"

namespace quillon {

// The grey level each grey level 0..255 is drawn as.
using ToneLevels = std::array<int32_t, 256>;

// Every tone drawn as itself.
ToneLevels UnchangedTones();

// A tone as the levels draw it; tones outside 0..255 are taken as the
// nearest end first.
int32_t LevelledTone(const ToneLevels& levels, int32_t tone);

// Auto levels for flat, hazy photographs: the live tones stretched so that
// their 1st percentile is drawn black and their 99th white, linearly between
// (rounded to the nearest level) and clamped beyond. When those two
// percentiles are the same level (a plain picture, or the white of a new
// maze) every tone is drawn as itself.
ToneLevels AutoLevels(const ToneGrid& tones, const ProjectDims& dims);

}  // namespace quillon
