#pragma once

#include <optional>

#include <QImage>

#include "picture/ImageFunc2022.h"
#include "picture/cropgeometry.h"

namespace quillon {

// The picture the maze is drawn from: the crop of the full photograph on
// exactly pictureWidth x pictureHeight opaque ARGB32 pixels, each cell the
// average of the photograph under its square (AreaAveraged), then adjusted. The crop is in layout
// units of the crop view, whose picture is viewPixelWidth device pixels wide at sceneScale.
//
// std::nullopt when the photograph is empty or the cell picture cannot be made
// (a size that is not positive, no memory): the caller keeps its previous cell
// picture. A crop without area or outside the photograph never fails; it
// leaves the white ground where nothing of the photograph is drawn.
std::optional<QImage> MakeCellPicture(const QImage& sourcePicture, int viewPixelWidth,
                                      double sceneScale, const CropRect& cropRect, int pictureWidth,
                                      int pictureHeight, const Adjustments& adjustments);

// The same from a crop given in pixels of the photograph itself, as projects
// keep it.
std::optional<QImage> MakeCellPictureFromPhotoCrop(const QImage& sourcePicture,
                                                   const PixelRect& sourceRect, int pictureWidth,
                                                   int pictureHeight,
                                                   const Adjustments& adjustments);

// The part of the view's picture under a crop given in view pixels, averaged
// onto round(width) x round(height) pixels (halves to even) over white:
// the crop preview and the crop's thumbnail. A null image when that size has no
// pixels.
QImage CutCropPicture(const QImage& viewPicture, const PixelRect& cropInViewPixels);

}  // namespace quillon
