#pragma once

#include <QImage>

namespace quillon {

// The painter's rasterizer works in 16.16 fixed point, so no side may exceed this.
inline constexpr int kMaxPictureSide = 32767;

// A picture of this size in the format the maze is drawn in, reusing `picture`'s
// own pixels when it already has that size and nobody shares them. Throws
// Failure naming the size when it cannot be made; `picture` is then unchanged.
void PrepareMazePicture(QImage& picture, long long width, long long height);

}  // namespace quillon
