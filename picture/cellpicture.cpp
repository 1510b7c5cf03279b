#include "picture/cellpicture.h"

#include <cmath>
#include <limits>

#include <QPainter>

namespace quillon {

namespace {

bool HasArea(const PixelRect& rect) {
  // Written so that NaN coordinates count as no area.
  return rect.width() > 0.0 && rect.height() > 0.0 && std::isfinite(rect.width()) &&
         std::isfinite(rect.height());
}

QRectF ToQRectF(const PixelRect& rect) {
  return QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom));
}

// Round half to even into a pixel count; nothing for sizes that are not
// positive or do not fit an int.
int PixelCount(double size) {
  const double rounded = std::nearbyint(size);
  if (!(rounded > 0.0) || rounded > std::numeric_limits<int>::max()) {
    return 0;
  }
  return static_cast<int>(rounded);
}

// Opaque white, then the source part smoothly scaled over the whole picture.
// Painted premultiplied (the raster engine's fast path); the white ground makes
// every pixel opaque, where both formats hold the same values.
QImage DrawOnWhite(const QImage& source, const PixelRect& sourceRect, int width, int height) {
  QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
  if (picture.isNull()) {
    return {};
  }
  picture.fill(Qt::white);
  if (HasArea(sourceRect) && !source.isNull()) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(0, 0, width, height), source, ToQRectF(sourceRect));
  }
  return picture.convertToFormat(QImage::Format_ARGB32);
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
  if (sourcePicture.isNull() || pictureWidth <= 0 || pictureHeight <= 0) {
    return std::nullopt;
  }
  QImage cellPicture = DrawOnWhite(sourcePicture, sourceRect, pictureWidth, pictureHeight);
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
  if (width == 0 || height == 0) {
    return {};
  }
  return DrawOnWhite(viewPicture, cropInViewPixels, width, height);
}

}  // namespace quillon
