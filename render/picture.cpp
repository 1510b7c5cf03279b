#include "render/picture.h"

#include <cstdint>
#include <string>

#include "maze/failure.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace quillon {

namespace {

constexpr QImage::Format kMazeFormat = QImage::Format_ARGB32_Premultiplied;

[[noreturn]] void FailTooLarge(long long width, long long height) {
  throw Failure("The maze picture of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels is too large to be made.");
}

// Large pictures ask for huge pages where the system gives them on request:
// the first drawing into a gigabyte then takes 512 page faults instead of
// 262,144. Only advice; where it is not taken nothing changes.
void AskForHugePages(QImage& picture) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr uintptr_t kHugePage = 2 * 1024 * 1024;
  if (picture.sizeInBytes() < static_cast<qsizetype>(8 * kHugePage)) {
    return;
  }
  const auto begin = reinterpret_cast<uintptr_t>(picture.bits());
  const uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t last = (begin + static_cast<uintptr_t>(picture.sizeInBytes())) & ~(kHugePage - 1);
  if (last > first) {
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  }
#else
  (void)picture;
#endif
}

}  // namespace

QImage NewMazePicture(long long width, long long height) {
  if (width > kMaxPictureSide || height > kMaxPictureSide) {
    FailTooLarge(width, height);
  }
  QImage made(static_cast<int>(width), static_cast<int>(height), kMazeFormat);
  if (made.isNull()) {
    FailTooLarge(width, height);
  }
  AskForHugePages(made);
  return made;
}

bool CanRedrawInPlace(const QImage& picture, long long width, long long height) {
  return picture.width() == width && picture.height() == height &&
         picture.format() == kMazeFormat && picture.isDetached();
}

void PrepareMazePicture(QImage& picture, long long width, long long height) {
  if (!CanRedrawInPlace(picture, width, height)) {
    picture = NewMazePicture(width, height);
  }
}

}  // namespace quillon
