/*
 * Maps a tone to a wall width: tone 0 gives three quarters of cellSize, tone 255 one quarter, both
 * times the factor.
 */
#include "render/renderer.h"

namespace quillon {

float WallThickness(int32_t cellSize, int32_t tone, float wallThicknessFactor) {
  const double h = cellSize / 2.0;
  const double q = cellSize / 4.0;
  return static_cast<float>((h - h * tone / 255.0 + q) * wallThicknessFactor);
}

}  // namespace quillon
