#include "cli/cellpicture.h"

#include "maze/failure.h"
#include "picture/cellpicture.h"
#include "picture/cropgeometry.h"

namespace quillon::cli {

QImage CellPictureFromPhoto(const QImage& photo, const Options& options) {
  // The photograph is its own view here, at one pixel per layout unit.
  constexpr double kSceneScale = 1.0;
  const CropRect crop =
      ResetCropRect(options.crop, ViewExtentOf(photo.width(), photo.height(), kSceneScale),
                    options.columns, options.rows);
  const Adjustments adjustments = AdjustmentsFromSliders(options.brightness, options.contrast,
                                                         options.saturation, options.exposure);
  std::optional<QImage> cells = MakeCellPicture(photo, photo.width(), kSceneScale, crop,
                                                options.columns, options.rows, adjustments);
  if (!cells) {
    throw Failure("the picture of one pixel per cell could not be made");
  }
  return *cells;
}

}  // namespace quillon::cli
