/*
 * Checks how MakeCellPicture and CutCropPicture turn a crop given in layout units into pixels of
 * the photograph or of its on-screen view. ViewPicture rebuilds the view the crop window shows by
 * fitting the photograph into the 489 x 605 area scaled to device pixels. ExtentOf turns that view
 * back into layout units, so a crop centred with ResetCropRect can be fed to MakeCellPicture at
 * scale 1.0 and at 1.5. The cases check output size and format for degenerate crops. They also
 * check that one layout crop picks the same quarter of the red, green, blue and yellow test
 * photograph at either scale, and that adjustments change only the output.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "picture/cellpicture.h"
#include "tests/picture/picturefixtures.h"

namespace quillon {
namespace {

// The crop window's picture area in layout units.
constexpr int kAreaWidth = 489;
constexpr int kAreaHeight = 605;

// The crop window's view of a photograph at a scene scale: fitted into the
// picture area's device pixels.
QImage ViewPicture(const QImage& photo, double sceneScale) {
  QImage view;
  // The scaled area is truncated, not rounded: at 1.5 the bounds are 733 x 907 device pixels, from
  // 733.5 and 907.5.
  FitBitmap(photo, view, static_cast<int>(kAreaWidth * sceneScale),
            static_cast<int>(kAreaHeight * sceneScale));
  return view;
}

ViewExtent ExtentOf(const QImage& view, double sceneScale) {
  // ResetCropRect needs the view's extent in layout units to centre a crop, so it is derived from
  // the same fitted view whose width goes to MakeCellPicture.
  return ViewExtentOf(view.width(), view.height(), sceneScale);
}

// Every scale-dependent test runs at 100 % and at 150 % display scaling.
const double kScales[] = {1.0, 1.5};

TEST(CellPicture, ViewOfTheWideSampleIs489By244) {
  const QImage view = ViewPicture(fixtures::QuarteredPhoto(1000, 500), 1.0);
  // 1000 x 500 is 2 : 1, so the width fills 489 and the height is 489 / 2 = 244.5, which the fit
  // gives as 244.
  EXPECT_EQ(view.size(), QSize(489, 244));
}

struct SizeCase {
  int pictureWidth;
  int pictureHeight;
  CropRect crop;
};

TEST(CellPicture, AlwaysExactlyThePictureSizeOpaqueArgb32) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Tiny pictures, crops with no area, inside-out crops, crops far past the photograph and a NaN
  // edge must all still give exactly the requested size.
  const SizeCase cases[] = {
      {10, 10, {134.7f, 12.2f, 354.3f, 231.8f}},
      {150, 150, {134.7f, 12.2f, 354.3f, 231.8f}},
      {400, 400, {0, 0, 8, 8}},
      {200, 100, {24.9f, 12.2f, 464.1f, 231.8f}},
      {13, 400, {0, 0, 489, 244}},
      {400, 10, {100, 50, 100, 50}},     // no area
      {37, 21, {300, 150, 100, 50}},     // inside out
      {50, 50, {-200, -200, 900, 900}},  // far beyond the photograph
      {20, 20, {nan, 0, 10, 10}},
  };
  const QImage photo = fixtures::NoisyPicture(1000, 500, 5u);
  for (const double scale : kScales) {
    const QImage view = ViewPicture(photo, scale);
    for (const SizeCase& c : cases) {
      const std::optional<QImage> cell = MakeCellPicture(
          photo, view.width(), scale, c.crop, c.pictureWidth, c.pictureHeight, Adjustments{});
      ASSERT_TRUE(cell.has_value());
      EXPECT_EQ(cell->size(), QSize(c.pictureWidth, c.pictureHeight)) << "scale " << scale;
      EXPECT_EQ(cell->format(), QImage::Format_ARGB32);
      // The last pixel's alpha shows the fill reaches the far corner opaque rather than leaving it
      // transparent.
      EXPECT_EQ(qAlpha(cell->pixel(c.pictureWidth - 1, c.pictureHeight - 1)), 255);
    }
  }
}

TEST(CellPicture, CropWithoutAreaGivesTheAdjustedWhiteGround) {
  const QImage photo = fixtures::QuarteredPhoto(1000, 500);
  // The last field is negative, so the white ground is expected to come out darker.
  const Adjustments darker{0.0f, 0.0f, 1.0f, -1.0f};
  const std::optional<QImage> cell =
      MakeCellPicture(photo, 489, 1.0, {100, 50, 100, 50}, 4, 3, darker);
  ASSERT_TRUE(cell.has_value());
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(cell->pixel(x, y), qRgb(128, 128, 128));
    }
  }
}

TEST(CellPicture, NothingWithoutAPhotographOrSize) {
  // A null photograph gives no picture, and so does a zero or negative output width or height.
  EXPECT_FALSE(MakeCellPicture(QImage(), 489, 1.0, {0, 0, 10, 10}, 10, 10, {}).has_value());
  const QImage photo = fixtures::QuarteredPhoto(100, 50);
  EXPECT_FALSE(MakeCellPicture(photo, 489, 1.0, {0, 0, 10, 10}, 0, 10, {}).has_value());
  EXPECT_FALSE(MakeCellPicture(photo, 489, 1.0, {0, 0, 10, 10}, 10, -1, {}).has_value());
}

// At 100 % and at 150 % display scaling the same layout crop must cut the same
// part of the photograph.
TEST(CellPicture, SameRegionOfThePhotoAtEveryScale) {
  const QImage photo = fixtures::QuarteredPhoto(1000, 500);
  for (const double scale : kScales) {
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    const QImage view = ViewPicture(photo, scale);
    const ViewExtent extent = ExtentOf(view, scale);

    // The centred crop straddles all four quarters.
    const CropRect centred = ResetCropRect(kResetCropFraction, extent, 20, 10);
    const std::optional<QImage> cell =
        MakeCellPicture(photo, view.width(), scale, centred, 20, 10, Adjustments{});
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(cell->pixel(2, 2), fixtures::kRed);
    EXPECT_EQ(cell->pixel(17, 2), fixtures::kGreen);
    EXPECT_EQ(cell->pixel(2, 7), fixtures::kBlue);
    EXPECT_EQ(cell->pixel(17, 7), fixtures::kYellow);

    // A crop inside the bottom-right quarter only (layout units).
    const CropRect bottomRight{300, 150, 400, 200};
    const std::optional<QImage> yellow =
        MakeCellPicture(photo, view.width(), scale, bottomRight, 8, 4, Adjustments{});
    ASSERT_TRUE(yellow.has_value());
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 8; ++x) {
        // ASSERT ends the test at the first wrong pixel instead of reporting all 32.
        ASSERT_EQ(yellow->pixel(x, y), fixtures::kYellow) << x << "," << y;
      }
    }
  }
}

TEST(CellPicture, AdjustsTheCellPictureNotThePhoto) {
  const QImage photo = fixtures::QuarteredPhoto(1000, 500);
  // copy() gives an independent image, so the comparison afterwards detects any write into the
  // photograph.
  const QImage before = photo.copy();
  const Adjustments halfSaturation{0.0f, 0.0f, 0.5f, 0.0f};
  const std::optional<QImage> cell =
      MakeCellPicture(photo, 489, 1.0, {10, 10, 110, 60}, 6, 3, halfSaturation);
  ASSERT_TRUE(cell.has_value());
  // The crop lies in the red quarter; halving the saturation of pure red leaves 255 and turns the
  // other channels into 255 x 0.5 = 127.5, expected as 127.
  EXPECT_EQ(cell->pixel(3, 1), qRgb(255, 127, 127));
  EXPECT_EQ(photo, before);
}

struct CutCase {
  PixelRect crop;
  QSize expected;
};

// The cut's size is the crop's width and height rounded half to even: 10.5 gives 10, 2.5 gives 2,
// 11.5 gives 12 and 3.5 gives 4, while 219.6 gives 220.
TEST(CutCropPicture, RoundedSizeHalvesToEven) {
  const QImage view = ViewPicture(fixtures::QuarteredPhoto(1000, 500), 1.0);
  const CutCase cases[] = {
      {{134.7, 12.2, 354.3, 231.8}, {220, 220}},
      {{0, 0, 10.5, 2.5}, {10, 2}},
      {{0, 0, 11.5, 3.5}, {12, 4}},
      {{10, 10, 10.4, 30}, {0, 0}},  // rounds to no width
      {{100, 50, 50, 20}, {0, 0}},   // inside out
      {{std::nan(""), 0, 10, 10}, {0, 0}},
  };
  for (const CutCase& c : cases) {
    const QImage cut = CutCropPicture(view, c.crop);
    // An empty expected size marks the cases where width rounds to 0, the crop is inside out or an
    // edge is NaN; each must give a null image.
    if (c.expected.isEmpty()) {
      EXPECT_TRUE(cut.isNull());
    } else {
      EXPECT_EQ(cut.size(), c.expected);
      EXPECT_EQ(cut.format(), QImage::Format_ARGB32);
    }
  }
}

TEST(CutCropPicture, ShowsThePartOfTheViewUnderTheCrop) {
  for (const double scale : kScales) {
    const QImage view = ViewPicture(fixtures::QuarteredPhoto(1000, 500), scale);
    const CropRect topRight{300, 20, 400, 100};  // layout units
    // CropInViewPixels multiplies layout units by the scale, so the 100 x 80 crop becomes 150 x
    // 120 view pixels at 1.5.
    const QImage cut = CutCropPicture(view, CropInViewPixels(topRight, scale));
    ASSERT_EQ(cut.size(), QSize(static_cast<int>(std::nearbyint(100 * scale)),
                                static_cast<int>(std::nearbyint(80 * scale))));
    // The crop spans 300..400 across and 20..100 down, well inside the top-right quarter, so both
    // the centre and the first pixel are green.
    EXPECT_EQ(cut.pixel(cut.width() / 2, cut.height() / 2), fixtures::kGreen);
    EXPECT_EQ(cut.pixel(0, 0), fixtures::kGreen);
  }
}

}  // namespace
}  // namespace quillon
