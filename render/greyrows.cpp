#include "render/greyrows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillon {

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000U;

uint32_t GreyPixel(uint8_t grey) {
  return kOpaqueBlack | grey * 0x010101U;
}

}  // namespace

#if defined(__SSE2__)

namespace {

// Remaining() on eight 16-bit lanes.
__m128i RemainingLanes(__m128i values, __m128i remains) {
  const __m128i t = _mm_mullo_epi16(values, remains);
  const __m128i rounded =
      _mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80));
  return _mm_srli_epi16(rounded, 8);
}

}  // namespace

void DarkenGrey(uint8_t* grey, const uint8_t* remains, int count) {
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(grey + i));
    const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(remains + i));
    const __m128i low = RemainingLanes(_mm_unpacklo_epi8(g, zero), _mm_unpacklo_epi8(r, zero));
    const __m128i high = RemainingLanes(_mm_unpackhi_epi8(g, zero), _mm_unpackhi_epi8(r, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(grey + i), _mm_packus_epi16(low, high));
  }
  for (; i < count; ++i) {
    grey[i] = Remaining(grey[i], remains[i]);
  }
}

void ExpandGreyRow(const uint8_t* grey, uint32_t* pixels, int count, bool bypassCache) {
  int i = 0;
  // Streaming stores need 16-byte aligned addresses.
  while (i < count && (reinterpret_cast<uintptr_t>(pixels + i) & 15U) != 0) {
    pixels[i] = GreyPixel(grey[i]);
    ++i;
  }
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(kOpaqueBlack));
  for (; i + 16 <= count; i += 16) {
    const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(grey + i));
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
  for (; i < count; ++i) {
    pixels[i] = GreyPixel(grey[i]);
  }
}

void FinishBypassingCache() {
  _mm_sfence();
}

#else

void DarkenGrey(uint8_t* grey, const uint8_t* remains, int count) {
  for (int i = 0; i < count; ++i) {
    grey[i] = Remaining(grey[i], remains[i]);
  }
}

void ExpandGreyRow(const uint8_t* grey, uint32_t* pixels, int count, bool) {
  for (int i = 0; i < count; ++i) {
    pixels[i] = GreyPixel(grey[i]);
  }
}

void FinishBypassingCache() {}

#endif

}  // namespace quillon
