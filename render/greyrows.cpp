/*
 * Lays black over rows of 8-bit grey values, each value keeping Remaining(grey, remains), and
 * turns grey rows into opaque 32-bit pixels. With SSE2 the work goes sixteen bytes at a time.
 * DarkenGreyBlocks asks the processor once, on its first call, whether to use the AVX2 path or the
 * SSE2 one. Without SSE2 every entry point runs the scalar loop. Rows written by ExpandGreyRow
 * with bypassCache must be followed by FinishBypassingCache before other threads read them.
 */
#include "render/greyrows.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace quillon {

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000U;

uint32_t GreyPixel(uint8_t grey) {
  // Multiplying by 0x010101 copies the byte into the blue, green and red bytes without carries,
  // since grey is at most 255: 0x80 gives 0x808080, and the alpha byte makes it 0xFF808080.
  return kOpaqueBlack | grey * 0x010101U;
}

}  // namespace

#if defined(__SSE2__)

namespace {

// Remaining() on eight 16-bit lanes.
__m128i RemainingLanes(__m128i values, __m128i remains) {
  // Both lanes are at most 255, so the whole product fits the 16-bit low half: 255 x 255 = 65025.
  // Adding 65025 >> 8 = 254 and 0x80 gives 65407, still below 65536, so this rounds exactly as
  // Remaining does.
  const __m128i t = _mm_mullo_epi16(values, remains);
  const __m128i rounded =
      _mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80));
  return _mm_srli_epi16(rounded, 8);
}

// Widens the low and high eight bytes of both arrays to 16-bit lanes by interleaving them with
// zero, then packs them back. Every result is at most 255, so the saturating pack only narrows. It
// reads and writes exactly sixteen unaligned bytes.
void DarkenGreyBlock(uint8_t* grey, const uint8_t* remains) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(grey));
  const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(remains));
  const __m128i low = RemainingLanes(_mm_unpacklo_epi8(g, zero), _mm_unpacklo_epi8(r, zero));
  const __m128i high = RemainingLanes(_mm_unpackhi_epi8(g, zero), _mm_unpackhi_epi8(r, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(grey), _mm_packus_epi16(low, high));
}

}  // namespace

void DarkenGrey(uint8_t* grey, const uint8_t* remains, int count) {
  int i = 0;
  // Whole 16-byte blocks go through the vector path and the rest through the scalar one. With a
  // count of 37, two blocks cover 32 values and five are done one by one.
  for (; i + 16 <= count; i += 16) {
    DarkenGreyBlock(grey + i, remains + i);
  }
  for (; i < count; ++i) {
    grey[i] = Remaining(grey[i], remains[i]);
  }
}

// Takes count to be a whole number of 16-byte blocks, as its header states. Every step darkens a
// full block of sixteen bytes.
void DarkenGreyBlocksNarrow(uint8_t* grey, const uint8_t* remains, int count) {
  for (int i = 0; i < count; i += 16) {
    DarkenGreyBlock(grey + i, remains + i);
  }
}

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
// Set only on x86-64 GCC-compatible builds, where the avx2 target attribute and
// __builtin_cpu_supports exist, so ChooseDarkenBlocks can offer the wide path.
#define QUILLON_HAS_AVX2_PATH 1

// The target attribute lets this function alone use AVX2 while the rest of the file stays at SSE2.
// It may run only after the processor check in ChooseDarkenBlocks.
__attribute__((target("avx2"))) __m256i RemainingLanesAvx2(__m256i values, __m256i remains) {
  const __m256i t = _mm256_mullo_epi16(values, remains);
  const __m256i rounded =
      _mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(0x80));
  return _mm256_srli_epi16(rounded, 8);
}

__attribute__((target("avx2"))) __m128i RemainingLanesVex(__m128i values, __m128i remains) {
  const __m128i t = _mm_mullo_epi16(values, remains);
  const __m128i rounded =
      _mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80));
  return _mm_srli_epi16(rounded, 8);
}

// Twice the lanes where the processor has them; the instructions work within
// 128-bit halves, unpacking and packing alike, so the bytes keep their order.
// The last 16-byte block is done here too, in the same instruction encoding.
__attribute__((target("avx2"))) void DarkenGreyBlocksAvx2(uint8_t* grey, const uint8_t* remains,
                                                          int count) {
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  // Thirty-two bytes per round. With count a multiple of 16, at most one 16-byte block is left for
  // the tail: a count of 80 takes two rounds and one tail block.
  for (; i + 32 <= count; i += 32) {
    const __m256i g = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(grey + i));
    const __m256i r = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(remains + i));
    const __m256i low =
        RemainingLanesAvx2(_mm256_unpacklo_epi8(g, zero), _mm256_unpacklo_epi8(r, zero));
    const __m256i high =
        RemainingLanesAvx2(_mm256_unpackhi_epi8(g, zero), _mm256_unpackhi_epi8(r, zero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(grey + i), _mm256_packus_epi16(low, high));
  }
  if (i < count) {
    const __m128i zero16 = _mm_setzero_si128();
    const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(grey + i));
    const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(remains + i));
    const __m128i low =
        RemainingLanesVex(_mm_unpacklo_epi8(g, zero16), _mm_unpacklo_epi8(r, zero16));
    const __m128i high =
        RemainingLanesVex(_mm_unpackhi_epi8(g, zero16), _mm_unpackhi_epi8(r, zero16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(grey + i), _mm_packus_epi16(low, high));
  }
}
#endif

using DarkenBlocks = void (*)(uint8_t*, const uint8_t*, int);

DarkenBlocks ChooseDarkenBlocks() {
#if defined(QUILLON_HAS_AVX2_PATH)
  if (__builtin_cpu_supports("avx2")) {
    return DarkenGreyBlocksAvx2;
  }
#endif
  return DarkenGreyBlocksNarrow;
}

}  // namespace

void DarkenGreyBlocks(uint8_t* grey, const uint8_t* remains, int count) {
  // A function-local static is set once, and its initialization is thread-safe, so the processor
  // is asked only on the first call.
  static const DarkenBlocks darken = ChooseDarkenBlocks();
  darken(grey, remains, count);
}

void ExpandGreyRow(const uint8_t* grey, uint32_t* pixels, int count, bool bypassCache) {
  int i = 0;
  // Streaming stores need 16-byte aligned addresses.
  while (i < count && (reinterpret_cast<uintptr_t>(pixels + i) & 15U) != 0) {
    pixels[i] = GreyPixel(grey[i]);
    ++i;
  }
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(kOpaqueBlack));
  // Sixteen grey bytes become sixteen pixels: 64 bytes, written as four 128-bit stores.
  for (; i + 16 <= count; i += 16) {
    const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(grey + i));
    // Unpacking g with itself doubles each byte, and unpacking again quadruples it. 0x80 becomes
    // 0x80808080, and the alpha OR makes it 0xFF808080, the same word GreyPixel gives.
    const __m128i pairsLow = _mm_unpacklo_epi8(g, g);
    const __m128i pairsHigh = _mm_unpackhi_epi8(g, g);
    const __m128i quads[4] = {
        _mm_or_si128(_mm_unpacklo_epi16(pairsLow, pairsLow), alpha),
        _mm_or_si128(_mm_unpackhi_epi16(pairsLow, pairsLow), alpha),
        _mm_or_si128(_mm_unpacklo_epi16(pairsHigh, pairsHigh), alpha),
        _mm_or_si128(_mm_unpackhi_epi16(pairsHigh, pairsHigh), alpha),
    };
    auto* out = reinterpret_cast<__m128i*>(pixels + i);
    for (int k = 0; k < 4; ++k) {
      if (bypassCache) {
        _mm_stream_si128(out + k, quads[k]);
      } else {
        _mm_store_si128(out + k, quads[k]);
      }
    }
  }
  // The tail of fewer than sixteen pixels is written singly.
  for (; i < count; ++i) {
    pixels[i] = GreyPixel(grey[i]);
  }
}

void FinishBypassingCache() {
  // The fence orders the streaming stores before any later store, so a thread that sees a later
  // flag also sees the pixels.
  _mm_sfence();
}

#else

// Without SSE2 all three darkening entry points share this loop, which takes any count.
void DarkenGrey(uint8_t* grey, const uint8_t* remains, int count) {
  for (int i = 0; i < count; ++i) {
    grey[i] = Remaining(grey[i], remains[i]);
  }
}

void DarkenGreyBlocks(uint8_t* grey, const uint8_t* remains, int count) {
  DarkenGrey(grey, remains, count);
}

void DarkenGreyBlocksNarrow(uint8_t* grey, const uint8_t* remains, int count) {
  DarkenGrey(grey, remains, count);
}

// Without SSE2 bypassCache has no effect, and FinishBypassingCache has nothing to wait for.
void ExpandGreyRow(const uint8_t* grey, uint32_t* pixels, int count, bool) {
  for (int i = 0; i < count; ++i) {
    pixels[i] = GreyPixel(grey[i]);
  }
}

void FinishBypassingCache() {}

#endif

}  // namespace quillon
