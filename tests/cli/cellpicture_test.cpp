// The photograph's options reach the cell picture each in its own place: the
// crop's size, and the four adjustments in their slider order.
#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <ostream>
#include <string>

#include "cli/projectroad.h"
#include "picture/ImageFunc2022.h"
#include "picture/cellpicture.h"
#include "picture/cropgeometry.h"
#include "project/projectmaze.h"

namespace quillon::cli {
namespace {

// Red grows to the right, green downwards, with a darker middle band, so that
// every adjustment and every crop changes the result.
QImage Photo() {
  QImage photo(300, 200, QImage::Format_RGB32);
  for (int y = 0; y < photo.height(); ++y) {
    for (int x = 0; x < photo.width(); ++x) {
      // Inside the band (x 121..179) red drops by 30 and blue rises from 90 to 150. For example,
      // red at x 121 goes from 103 to 73.
      const int band = (x > 120 && x < 180) ? 60 : 0;
      photo.setPixel(x, y, qRgb(x * 255 / 299 - band / 2, y * 255 / 199 - band / 3, 90 + band));
    }
  }
  return photo;
}

// The defaults make the "plain" baseline. Rows set fields by position: label, crop, brightness,
// contrast, saturation, exposure.
struct PhotoOptions {
  const char* label;
  double crop = 1.0;
  int brightness = 0;
  int contrast = 0;
  int saturation = 100;
  int exposure = 0;
};

// Lets gtest print a parameter by its label instead of its bytes.
void PrintTo(const PhotoOptions& row, std::ostream* os) {
  *os << row.label;
}

// What the crop window would make from the same settings.
QImage ExpectedCells(const QImage& photo, const PhotoOptions& row, int columns, int rows) {
  // The crop rectangle is reset from the crop fraction over the photo's whole extent, as the crop
  // window would make it for this grid.
  const CropRect crop =
      ResetCropRect(row.crop, ViewExtentOf(photo.width(), photo.height(), 1.0), columns, rows);
  return *MakeCellPicture(
      photo, photo.width(), 1.0, crop, columns, rows,
      AdjustmentsFromSliders(row.brightness, row.contrast, row.saturation, row.exposure));
}

class CellPictureOptionTest : public ::testing::TestWithParam<PhotoOptions> {};

TEST_P(CellPictureOptionTest, ReachesTheCellPictureInItsPlace) {
  const PhotoOptions& row = GetParam();
  Options options;
  options.columns = 24;
  options.rows = 16;
  options.crop = row.crop;
  options.brightness = row.brightness;
  options.contrast = row.contrast;
  options.saturation = row.saturation;
  options.exposure = row.exposure;
  const QImage photo = Photo();
  const QImage expected = ExpectedCells(photo, row, 24, 16);
  // Without this guard, an option that changed nothing would let a road that ignores it still
  // pass.
  ASSERT_NE(expected, ExpectedCells(photo, PhotoOptions{"plain"}, 24, 16))
      << "the option must change the picture, or the test could not tell";
  // The road reads the photo from a file, so it is saved as PNG into a folder that is removed when
  // the test ends.
  QTemporaryDir folder;
  options.photo = folder.filePath(QStringLiteral("photo.png"));
  ASSERT_TRUE(photo.save(options.photo));

  const RoadProject road = ProjectForRoad(options);

  // Must match pixel for pixel, so an adjustment sent to the wrong slider fails.
  EXPECT_EQ(ProjectCellPicture(road.project, road.photo), expected);
}

// Each row sets only its own option. For example, Saturation {1.0, 0, 0, 160} leaves exposure at
// its default 0, and All changes every field at once.
INSTANTIATE_TEST_SUITE_P(Options, CellPictureOptionTest,
                         ::testing::Values(PhotoOptions{"Crop", 0.5},
                                           PhotoOptions{"Brightness", 1.0, 30},
                                           PhotoOptions{"Contrast", 1.0, 0, 30},
                                           PhotoOptions{"Saturation", 1.0, 0, 0, 160},
                                           PhotoOptions{"Exposure", 1.0, 0, 0, 100, 40},
                                           PhotoOptions{"All", 0.7, -20, 25, 80, -30}),
                         [](const ::testing::TestParamInfo<PhotoOptions>& row) {
                           // Names each case after its label, as in
                           // Options/CellPictureOptionTest.ReachesTheCellPictureInItsPlace/Crop.
                           return std::string(row.param.label);
                         });

// The same value 30 on brightness and on contrast must differ, or swapping those two options would
// go unnoticed above.
TEST(CellPictureOptions, BrightnessAndContrastAreNotTheSame) {
  const QImage photo = Photo();
  EXPECT_NE(ExpectedCells(photo, PhotoOptions{"b", 1.0, 30}, 24, 16),
            ExpectedCells(photo, PhotoOptions{"c", 1.0, 0, 30}, 24, 16));
}

}  // namespace
}  // namespace quillon::cli
