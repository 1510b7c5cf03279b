#pragma once

#include <cstddef>
#include <cstdint>

#include "maze/grid.h"

namespace quillon {

// One grey level per cell, 0 black .. 255 white, indexed like the maze.
using ToneGrid = FixedGrid<int32_t>;

inline constexpr int32_t kWhiteTone = 255;

// A read-only look at 32-bit 0xAARRGGBB pixels, so the engine can read a
// picture without knowing the picture library.
struct PixelView {
  const uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;  // in pixels, from one row to the next

  uint32_t at(int x, int y) const { return pixels[y * stride + x]; }
};

// Writes 0 into every tone, then the plain mean of red, green and blue of each
// live cell's pixel. Cells the picture does not cover get white; nothing
// outside the picture is read. Throws std::invalid_argument, before anything
// changes, when the live area does not fit the grid.
void BuildToneMap(const PixelView& picture, const ProjectDims& dims, ToneGrid& tones);

}  // namespace quillon
