/*
 * Makes and reuses the premultiplied ARGB32 pictures the maze is drawn in. Sides over
 * kMaxPictureSide and failed allocations become a Failure naming the size.
 */
#include "render/picture.h"

#include <string>

#include "maze/failure.h"

namespace quillon {

namespace {

constexpr QImage::Format kMazeFormat = QImage::Format_ARGB32_Premultiplied;

[[noreturn]] void FailTooLarge(long long width, long long height) {
  throw Failure("The maze picture of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels is too large to be made.");
}

}  // namespace

QImage NewMazePicture(long long width, long long height) {
  // Checked before narrowing to int, so the casts below cannot overflow.
  if (width > kMaxPictureSide || height > kMaxPictureSide) {
    FailTooLarge(width, height);
  }
  QImage made(static_cast<int>(width), static_cast<int>(height), kMazeFormat);
  // QImage reports a failed allocation with a null image rather than an exception.
  if (made.isNull()) {
    FailTooLarge(width, height);
  }
  return made;
}

bool CanRedrawInPlace(const QImage& picture, long long width, long long height) {
  // isDetached means no other QImage shares these pixels, so drawing over them changes no other
  // copy.
  return picture.width() == width && picture.height() == height &&
         picture.format() == kMazeFormat && picture.isDetached();
}

void PrepareMazePicture(QImage& picture, long long width, long long height) {
  if (!CanRedrawInPlace(picture, width, height)) {
    picture = NewMazePicture(width, height);
  }
}

}  // namespace quillon
