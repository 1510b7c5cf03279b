#pragma once

#include <cstdint>

namespace quillon {

// What the painter leaves of a value v when it lays an opaque colour over it
// with coverage 255 - remains: v x remains / 255, rounded its own way (a few
// values ending in .502 go down).
inline uint8_t Remaining(uint32_t v, uint32_t remains) {
  const uint32_t t = v * remains;
  return static_cast<uint8_t>((t + (t >> 8) + 0x80) >> 8);
}

// Lays black over grey values: grey[i] keeps Remaining(grey[i], remains[i]).
void DarkenGrey(uint8_t* grey, const uint8_t* remains, int count);

// The same for `count` values, a whole number of 16-byte blocks, with the
// widest instructions the processor has.
void DarkenGreyBlocks(uint8_t* grey, const uint8_t* remains, int count);

// The same with the instructions every processor of the platform has; what
// DarkenGreyBlocks falls back to.
void DarkenGreyBlocksNarrow(uint8_t* grey, const uint8_t* remains, int count);

// Writes a row of grey values as opaque premultiplied ARGB pixels. With
// `bypassCache` the pixels go straight to memory, for pictures much larger
// than the caches; the caller then ends its writing with FinishBypassingCache.
void ExpandGreyRow(const uint8_t* grey, uint32_t* pixels, int count, bool bypassCache);

// Makes the pixels written with bypassCache visible to other threads.
void FinishBypassingCache();

}  // namespace quillon
