#pragma once

#include <QImage>

namespace quillon {

// The painter's rasterizer works in 16.16 fixed point, so no side may exceed this.
inline constexpr int kMaxPictureSide = 32767;

// A new picture of this size in the format the maze is drawn in, its pixels
// not yet set. Throws Failure naming the size when it cannot be made.
QImage NewMazePicture(long long width, long long height);

// True when `picture` already has this size and format and nobody else shares
// its pixels, so it can be drawn over where it is.
bool CanRedrawInPlace(const QImage& picture, long long width, long long height);

// A picture of this size in the format the maze is drawn in, reusing `picture`'s
// own pixels when it already has that size and nobody shares them. Throws
// Failure naming the size when it cannot be made; `picture` is then unchanged.
void PrepareMazePicture(QImage& picture, long long width, long long height);

}  // namespace quillon
