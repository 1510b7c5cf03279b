#include "cli/cellpicture.h"

namespace quillon::cli {

PixelRect CentredCrop(const QImage& photo, double fraction, int columns, int rows) {
  // The photograph is its own view here, at one pixel per layout unit.
  constexpr double kSceneScale = 1.0;
  const CropRect crop = ResetCropRect(
      fraction, ViewExtentOf(photo.width(), photo.height(), kSceneScale), columns, rows);
  return CropInSourcePixels(crop, photo.width(), photo.width(), kSceneScale);
}

}  // namespace quillon::cli
