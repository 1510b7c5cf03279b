/*
 * Builds the maze's cell picture and the crop previews by area-averaging a rectangle of a picture
 * onto a chosen pixel size. MakeCellPicture turns a crop in layout units into photograph pixels
 * and passes it to MakeCellPictureFromPhotoCrop. That function averages the rectangle, then runs
 * AdjustBitmap in place on the small result. CutCropPicture takes its output size from the crop
 * itself, giving about one output pixel per view pixel.
 */
#include "picture/cellpicture.h"

#include <cmath>
#include <limits>

#include "picture/areaaverage.h"

namespace quillon {

namespace {

// Round half to even into a pixel count; nothing for sizes that are not
// positive or do not fit an int.
int PixelCount(double size) {
  const double rounded = std::nearbyint(size);
  // The negated test also refuses NaN. In the default rounding mode, 0.4 rounds to 0 and gives 0,
  // and 2.5 rounds to 2.
  if (!(rounded > 0.0) || rounded > std::numeric_limits<int>::max()) {
    return 0;
  }
  return static_cast<int>(rounded);
}

}  // namespace

std::optional<QImage> MakeCellPicture(const QImage& sourcePicture, int viewPixelWidth,
                                      double sceneScale, const CropRect& cropRect, int pictureWidth,
                                      int pictureHeight, const Adjustments& adjustments) {
  const PixelRect sourceRect =
      CropInSourcePixels(cropRect, sourcePicture.width(), viewPixelWidth, sceneScale);
  return MakeCellPictureFromPhotoCrop(sourcePicture, sourceRect, pictureWidth, pictureHeight,
                                      adjustments);
}

std::optional<QImage> MakeCellPictureFromPhotoCrop(const QImage& sourcePicture,
                                                   const PixelRect& sourceRect, int pictureWidth,
                                                   int pictureHeight,
                                                   const Adjustments& adjustments) {
  // An empty photograph is refused here because AreaAveraged would turn it into plain white rather
  // than a null picture.
  if (sourcePicture.isNull() || pictureWidth <= 0 || pictureHeight <= 0) {
    return std::nullopt;
  }
  QImage cellPicture = AreaAveraged(sourcePicture, sourceRect, pictureWidth, pictureHeight);
  if (cellPicture.isNull()) {
    return std::nullopt;
  }
  // The adjustment runs on the small cell picture, never on the photograph.
  AdjustBitmap(cellPicture, cellPicture, adjustments);
  return cellPicture;
}

QImage CutCropPicture(const QImage& viewPicture, const PixelRect& cropInViewPixels) {
  const int width = PixelCount(cropInViewPixels.width());
  const int height = PixelCount(cropInViewPixels.height());
  // A crop narrower than half a pixel rounds to zero, and that size has no pixels to average.
  if (width == 0 || height == 0) {
    return {};
  }
  return AreaAveraged(viewPicture, cropInViewPixels, width, height);
}

}  // namespace quillon
