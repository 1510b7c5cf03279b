#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "picture/areaaverage.h"
#include "picture/cellpicture.h"
#include "tests/picture/picturefixtures.h"

namespace quillon {
namespace {

// Upright stripes: `white` white columns, then `black` black ones, over and over.
QImage StripedPhoto(int width, int height, int white, int black) {
  QImage photo(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 0; x < width; ++x) {
      line[x] = x % (white + black) < white ? 0xFFFFFFFFu : 0xFF000000u;
    }
  }
  return photo;
}

// The share of white in [from, to) of the stripes, by fine steps: worked out
// independently of how the code weighs partial pixels.
double WhiteShare(double from, double to, int white, int black) {
  constexpr int kSteps = 4000;
  int hits = 0;
  for (int k = 0; k < kSteps; ++k) {
    const double x = from + (to - from) * (k + 0.5) / kSteps;
    hits += static_cast<int>(std::floor(x)) % (white + black) < white ? 1 : 0;
  }
  return static_cast<double>(hits) / kSteps;
}

struct StripeCase {
  const char* name;
  int photoWidth;
  int cells;
};

void PrintTo(const StripeCase& c, std::ostream* out) {
  *out << c.name;
}

class StripedPhotoAverages : public testing::TestWithParam<StripeCase> {};

// Fine stripes must give each cell the grey of the stripes under it, not a
// sample of whichever stripe its centre happens to hit.
TEST_P(StripedPhotoAverages, EveryCellIsTheShareOfWhiteUnderIt) {
  const StripeCase& c = GetParam();
  constexpr int kWhite = 4;
  constexpr int kBlack = 3;
  const int photoHeight = c.photoWidth * 3 / 4;
  const int rows = c.cells * 3 / 4;
  const QImage photo = StripedPhoto(c.photoWidth, photoHeight, kWhite, kBlack);
  // The whole photograph is the crop: its own view, at one unit per pixel.
  const CropRect whole{0.0f, 0.0f, static_cast<float>(c.photoWidth),
                       static_cast<float>(photoHeight)};
  const std::optional<QImage> cells =
      MakeCellPicture(photo, c.photoWidth, 1.0, whole, c.cells, rows, Adjustments{});
  ASSERT_TRUE(cells.has_value());
  const double footprint = static_cast<double>(c.photoWidth) / c.cells;
  int lowest = 255;
  int highest = 0;
  for (int x = 0; x < c.cells; ++x) {
    const double expected = 255.0 * WhiteShare(x * footprint, (x + 1) * footprint, kWhite, kBlack);
    for (int y = 0; y < rows; ++y) {
      const int grey = qGreen(cells->pixel(x, y));
      // Rounding, then the neutral adjustment's colour round trip, which can
      // take one more step off.
      ASSERT_NEAR(grey, expected, 2.0) << "cell " << x << ", " << y;
      lowest = std::min(lowest, grey);
      highest = std::max(highest, grey);
    }
  }
  // 4 of 7 white is 146: one more or one fewer black stripe under a cell is
  // the most it can differ by.
  const double mean = 255.0 * kWhite / (kWhite + kBlack);
  const double reach = 255.0 * kBlack / footprint;
  EXPECT_GE(lowest, mean - reach);
  EXPECT_LE(highest, mean + reach);
}

INSTANTIATE_TEST_SUITE_P(Table, StripedPhotoAverages,
                         testing::Values(StripeCase{"Photo4000Into100Cells", 4000, 100},
                                         StripeCase{"Photo1000Into300Cells", 1000, 300},
                                         StripeCase{"Photo997Into150Cells", 997, 152}),
                         [](const testing::TestParamInfo<StripeCase>& row) {
                           return std::string(row.param.name);
                         });

TEST(AreaAveraged, FlatPhotoStaysFlatAtAnyScaleAndOffset) {
  QImage photo(997, 613, QImage::Format_RGB32);
  photo.fill(qRgb(123, 45, 67));
  const PixelRect crops[] = {
      {0, 0, 997, 613}, {3.3, 7.7, 990.1, 600.2}, {500.5, 300.25, 503.5, 302.0}};
  const QSize sizes[] = {{150, 100}, {10, 400}, {997, 613}, {1200, 900}};
  for (const PixelRect& crop : crops) {
    for (const QSize& size : sizes) {
      const QImage result = AreaAveraged(photo, crop, size.width(), size.height());
      ASSERT_EQ(result.size(), size);
      for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
          ASSERT_EQ(result.pixel(x, y), qRgb(123, 45, 67))
              << x << "," << y << " of " << size.width() << "x" << size.height();
        }
      }
    }
  }
}

TEST(AreaAveraged, OnePixelPerCellIsUnchanged) {
  const QImage photo = fixtures::NoisyPicture(150, 100, 7u);
  const QImage result = AreaAveraged(photo, {0, 0, 150, 100}, 150, 100);
  EXPECT_EQ(result, photo);
}

TEST(AreaAveraged, WhatTheAlphaLetsThroughIsWhite) {
  QImage photo(8, 8, QImage::Format_ARGB32);
  photo.fill(qRgba(0, 0, 0, 64));  // a quarter black over white
  const QImage result = AreaAveraged(photo, {0, 0, 8, 8}, 2, 2);
  EXPECT_EQ(result.pixel(1, 1), qRgb(191, 191, 191));
}

TEST(AreaAveraged, TheGroundBeyondThePhotoIsWhite) {
  QImage photo(10, 10, QImage::Format_RGB32);
  photo.fill(qRgb(0, 0, 0));
  // Half of the crop lies left of the photograph; the middle cell is half out.
  const QImage result = AreaAveraged(photo, {-10, 0, 10, 10}, 5, 1);
  EXPECT_EQ(result.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(result.pixel(1, 0), qRgb(255, 255, 255));
  EXPECT_EQ(result.pixel(2, 0), qRgb(128, 128, 128));
  EXPECT_EQ(result.pixel(4, 0), qRgb(0, 0, 0));
}

TEST(AreaAveraged, PartialPixelsWeighTheirCoveredPart) {
  // Four pixels 0, 100, 200, 40 averaged onto three: each result pixel covers
  // one and a third source pixels.
  QImage photo(4, 1, QImage::Format_RGB32);
  const int greys[] = {0, 100, 200, 40};
  for (int x = 0; x < 4; ++x) {
    photo.setPixel(x, 0, qRgb(greys[x], greys[x], greys[x]));
  }
  const QImage result = AreaAveraged(photo, {0, 0, 4, 1}, 3, 1);
  // Worked out by hand: the first covers all of 0 and a third of 100,
  // (0 + 33.3) / (4/3) = 25; the second two thirds of 100 and of 200,
  // (66.7 + 133.3) / (4/3) = 150; the last a third of 200 and all of 40,
  // (66.7 + 40) / (4/3) = 80.
  EXPECT_EQ(qGreen(result.pixel(0, 0)), 25);
  EXPECT_EQ(qGreen(result.pixel(1, 0)), 150);
  EXPECT_EQ(qGreen(result.pixel(2, 0)), 80);
}

TEST(AreaAveraged, NothingToMakeGivesANullPictureNoAreaGivesWhite) {
  const QImage photo = fixtures::QuarteredPhoto(20, 10);
  EXPECT_TRUE(AreaAveraged(photo, {0, 0, 20, 10}, 0, 5).isNull());
  EXPECT_TRUE(AreaAveraged(photo, {0, 0, 20, 10}, 5, -1).isNull());
  for (const PixelRect& empty :
       {PixelRect{5, 5, 5, 9}, PixelRect{9, 0, 2, 10}, PixelRect{std::nan(""), 0, 10, 10}}) {
    const QImage white = AreaAveraged(photo, empty, 3, 2);
    ASSERT_EQ(white.size(), QSize(3, 2));
    EXPECT_EQ(white.pixel(2, 1), 0xFFFFFFFFu);
  }
  const QImage fromNothing = AreaAveraged(QImage(), {0, 0, 1, 1}, 2, 2);
  EXPECT_EQ(fromNothing.pixel(0, 0), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace quillon
