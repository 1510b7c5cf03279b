#pragma once

#include <cstdint>
#include <cstring>

namespace quillon {

// What the painter leaves of a value v when it lays an opaque colour over it
// with coverage 255 - remains: v x remains / 255, rounded its own way.
inline uint8_t Remaining(uint32_t v, uint32_t remains) {
  const uint32_t t = v * remains;
  return static_cast<uint8_t>((t + (t >> 8) + 0x80) >> 8);
}

// Lays black over grey values: grey[i] keeps Remaining(grey[i], remains[i]).
void DarkenGrey(uint8_t* grey, const uint8_t* remains, int count);

// The same for the one or two pixels at the edge of a stroke, where a call
// would cost more than the work.
inline void DarkenGreySpan(uint8_t* grey, const uint8_t* remains, int count) {
  if (count >= 16) {
    DarkenGrey(grey, remains, count);
    return;
  }
  for (int i = 0; i < count; ++i) {
    grey[i] = Remaining(grey[i], remains[i]);
  }
}

// Sets grey values to black, in a few overlapping stores for short runs.
inline void BlackenGrey(uint8_t* grey, int count) {
  constexpr uint64_t kBlack = 0;
  if (count >= 8) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
      std::memcpy(grey + i, &kBlack, 8);
    }
    std::memcpy(grey + count - 8, &kBlack, 8);
    return;
  }
  for (int i = 0; i < count; ++i) {
    grey[i] = 0;
  }
}

// Writes a row of grey values as opaque premultiplied ARGB pixels. With
// `bypassCache` the pixels go straight to memory, for pictures much larger
// than the caches; the caller then ends its writing with FinishBypassingCache.
void ExpandGreyRow(const uint8_t* grey, uint32_t* pixels, int count, bool bypassCache);

// Makes the pixels written with bypassCache visible to other threads.
void FinishBypassingCache();

}  // namespace quillon
