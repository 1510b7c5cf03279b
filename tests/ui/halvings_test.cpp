// The halved copies the maze view paints shrunken pictures from.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "maze/progress.h"
#include "ui/halvings.h"

namespace quillon {
namespace {

// Fills every pixel with an opaque colour drawn from a generator seeded by seed, so the same seed
// gives the same picture on every run.
QImage NoisePicture(int width, int height, quint32 seed) {
  QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
  QRandomGenerator random(seed);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // Alpha is always 0xFF, so the premultiplied and plain values of each pixel agree and
      // pixel() and setPixel() compare without any rounding.
      line[x] = 0xFF000000u | (random.generate() & 0x00FFFFFFu);
    }
  }
  return picture;
}

// Every channel the rounded mean of the 2 x 2 pixels, worked out plainly.
QImage ReferenceHalf(const QImage& picture) {
  // Integer division drops an odd last row and column: a 7 x 5 picture gives a 3 x 2 half, built
  // only from the first 6 x 4 pixels.
  QImage half(picture.width() / 2, picture.height() / 2, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < half.height(); ++y) {
    for (int x = 0; x < half.width(); ++x) {
      const QRgb p[4] = {picture.pixel(2 * x, 2 * y), picture.pixel(2 * x + 1, 2 * y),
                         picture.pixel(2 * x, 2 * y + 1), picture.pixel(2 * x + 1, 2 * y + 1)};
      const auto mean = [&](int (*channel)(QRgb)) {
        // Adding 2 before dividing by 4 rounds to nearest with halves going up: a sum of 6 gives
        // 2, a sum of 5 gives 1, a sum of 510 gives 128.
        return (channel(p[0]) + channel(p[1]) + channel(p[2]) + channel(p[3]) + 2) / 4;
      };
      half.setPixel(x, y, qRgba(mean(qRed), mean(qGreen), mean(qBlue), mean(qAlpha)));
    }
  }
  return half;
}

// A scale of view pixels per picture pixel, and the number of halvings HalvingsForScale should
// pick for it.
struct ScaleCase {
  double viewPerPicture;
  int halvings;
};

class HalvingsForScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(HalvingsForScaleTest, NeverScalesACopyByLessThanAHalf) {
  EXPECT_EQ(HalvingsForScale(GetParam().viewPerPicture), GetParam().halvings);
}

// The cases fit the largest n with scale times 2^n at most 1, so the copy is then drawn at between
// a half and one: 0.5 gives 1, 0.51 gives 0, 0.0386 gives 4 since 0.0386 x 16 is about 0.62 and x
// 32 would pass 1. A scale of 0.0 gives 0.
INSTANTIATE_TEST_SUITE_P(Scales, HalvingsForScaleTest,
                         ::testing::Values(ScaleCase{4.0, 0}, ScaleCase{1.0, 0}, ScaleCase{0.51, 0},
                                           ScaleCase{0.5, 1}, ScaleCase{0.3, 1}, ScaleCase{0.25, 2},
                                           ScaleCase{0.0386, 4}, ScaleCase{0.0, 0}),
                         [](const auto& p) { return "Case" + std::to_string(p.index); });

TEST(HalfSize, EveryPixelIsTheRoundedMeanOfItsFour) {
  QImage picture(2, 2, QImage::Format_ARGB32_Premultiplied);
  picture.setPixel(0, 0, qRgb(1, 0, 255));
  picture.setPixel(1, 0, qRgb(2, 0, 255));
  picture.setPixel(0, 1, qRgb(2, 1, 0));
  picture.setPixel(1, 1, qRgb(2, 0, 0));
  // Red sums to 7, green to 1 and blue to 510, the values the comment below rounds.
  const QImage half = HalfSize(picture);
  ASSERT_EQ(half.size(), QSize(1, 1));
  // 7 / 4 rounds to 2, 1 / 4 to 0, 510 / 4 to 128.
  EXPECT_EQ(half.pixel(0, 0), qRgb(2, 0, 128));
}

TEST(HalfSize, OddSidesDropTheirLastRowAndColumn) {
  const QImage picture = NoisePicture(7, 5, 3);
  EXPECT_EQ(HalfSize(picture), ReferenceHalf(picture));
  // A side of 1 stays 1 rather than becoming 0, while the side of 9 halves to 4.
  EXPECT_EQ(HalfSize(NoisePicture(1, 9, 4)).size(), QSize(1, 4));
}

TEST(MakeHalvings, EachOfTheOneBeforeOnTwoThreadsAsOnOne) {
  // Large enough for the second thread.
  const QImage picture = NoisePicture(2050, 2048, 5);
  // Three halvings of 2050 x 2048 give 1025 x 1024, then 512 x 512, then 256 x 256.
  const std::vector<QImage> halvings = MakeHalvings(picture, 3);
  ASSERT_EQ(halvings.size(), 3u);
  QImage expected = picture;
  for (const QImage& half : halvings) {
    // Each expected level is the reference half of the one before, so every halving must be made
    // from the previous halving and not from the original.
    expected = ReferenceHalf(expected);
    EXPECT_EQ(half, expected);
  }
  EXPECT_EQ(halvings[2].size(), QSize(256, 256));
}

TEST(MakeHalvings, StopsAtOnePixel) {
  // 8 x 3 halves to 4 x 1; with a side of one pixel no further halving is made, so only one of the
  // five asked for comes back.
  EXPECT_EQ(MakeHalvings(NoisePicture(8, 3, 6), 5).size(), 1u);
}

TEST(MakeHalvings, ReportsProgressAndStopsWhenAsked) {
  const QImage picture = NoisePicture(1024, 1024, 7);
  std::vector<int> heard;
  // Returning true from the callback lets the work go on.
  MakeHalvings(picture, 2, [&](int percent) {
    heard.push_back(percent);
    return true;
  });
  ASSERT_FALSE(heard.empty());
  // Percentages never go down and the last is at least 99.
  EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
  EXPECT_GE(heard.back(), 99);
  // A callback that returns false makes MakeHalvings throw Cancelled instead of returning.
  EXPECT_THROW(MakeHalvings(picture, 2, [](int) { return false; }), Cancelled);
}

}  // namespace
}  // namespace quillon
