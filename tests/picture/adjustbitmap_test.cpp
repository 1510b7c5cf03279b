/*
 * Checks AdjustBitmap, which applies brightness, contrast, saturation and exposure to each pixel
 * of a QImage and writes an ARGB32 result with alpha kept. Single-pixel cases pin exact bytes.
 * ReferenceAdjust recomputes each pixel from the public colour functions in the same order:
 * brightness and contrast per channel, saturation through HSV, then exposure. A noisy picture is
 * compared with it for several settings. Further tests cover working in place, a destination
 * sharing the source's pixels, other input formats, settings that are not numbers, and an empty
 * source.
 */
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "picture/ImageFunc2022.h"
#include "tests/picture/picturefixtures.h"

namespace quillon {
namespace {

// Alpha defaults to opaque, so most cases read as plain colours.
QRgb Argb(int r, int g, int b, int a = 255) {
  return qRgba(r, g, b, a);
}

struct ColourCase {
  std::string name;
  QRgb in;
  Adjustments adjustments;
  QRgb out;
};

std::ostream& operator<<(std::ostream& os, const ColourCase& c) {
  return os << c.name;
}

// Each helper below changes one setting from neutral, where saturation's neutral value is 1 and
// the others' is 0.
constexpr Adjustments kNeutral{};
constexpr Adjustments Brightness(float b) {
  return {b, 0.0f, 1.0f, 0.0f};
}
constexpr Adjustments Contrast(float c) {
  return {0.0f, c, 1.0f, 0.0f};
}
constexpr Adjustments Saturation(float s) {
  return {0.0f, 0.0f, s, 0.0f};
}
constexpr Adjustments Exposure(float e) {
  return {0.0f, 0.0f, 1.0f, e};
}

const ColourCase kColourCases[] = {
    {"NeutralKeepsOrange", Argb(200, 100, 50), kNeutral, Argb(200, 100, 50)},
    {"NeutralKeepsWhite", Argb(255, 255, 255), kNeutral, Argb(255, 255, 255)},
    {"NeutralTruncatesGreenishBlue", Argb(10, 200, 30), kNeutral, Argb(10, 200, 29)},
    {"NeutralLowersGrey21", Argb(21, 21, 21), kNeutral, Argb(20, 20, 20)},
    {"BrightnessUpBlackToMiddleGrey", Argb(0, 0, 0), Brightness(0.5f), Argb(128, 128, 128)},
    {"BrightnessUpGreyToWhite", Argb(128, 128, 128), Brightness(0.5f), Argb(255, 255, 255)},
    {"BrightnessDownWhiteToMiddleGrey", Argb(255, 255, 255), Brightness(-0.5f),
     Argb(128, 128, 128)},
    {"ContrastUpGrey128", Argb(128, 128, 128), Contrast(0.5f), Argb(129, 129, 129)},
    {"ContrastUpGrey21ToBlack", Argb(21, 21, 21), Contrast(0.5f), Argb(0, 0, 0)},
    {"ContrastDownBlack", Argb(0, 0, 0), Contrast(-0.5f), Argb(73, 73, 73)},
    {"ContrastDownWhite", Argb(255, 255, 255), Contrast(-0.5f), Argb(182, 182, 182)},
    {"SaturationHalfRed", Argb(255, 0, 0), Saturation(0.5f), Argb(255, 127, 127)},
    {"SaturationHalfOrange", Argb(200, 100, 50), Saturation(0.5f), Argb(200, 150, 125)},
    {"SaturationDoubleRedClamped", Argb(255, 0, 0), Saturation(2.0f), Argb(255, 0, 0)},
    {"ExposureDownWhite", Argb(255, 255, 255), Exposure(-1.0f), Argb(128, 128, 128)},
    {"ExposureDownOrange", Argb(200, 100, 50), Exposure(-1.0f), Argb(100, 50, 25)},
    {"ExposureUpOrange", Argb(200, 100, 50), Exposure(1.0f), Argb(255, 200, 100)},
    {"AlphaKeptNeutral", Argb(200, 100, 50, 0x40), kNeutral, Argb(200, 100, 50, 0x40)},
    {"AlphaKeptTransparent", Argb(200, 100, 50, 0), Exposure(-1.0f), Argb(100, 50, 25, 0)},
    {"AlphaKeptBrightness", Argb(0, 0, 0, 0x80), Brightness(0.5f), Argb(128, 128, 128, 0x80)},
};

class AdjustColour : public testing::TestWithParam<ColourCase> {};

TEST_P(AdjustColour, GivesTheExpectedPixel) {
  const ColourCase& c = GetParam();
  QImage source(1, 1, QImage::Format_ARGB32);
  source.setPixel(0, 0, c.in);
  QImage destination;
  AdjustBitmap(source, destination, c.adjustments);
  ASSERT_EQ(destination.size(), QSize(1, 1));
  ASSERT_EQ(destination.format(), QImage::Format_ARGB32);
  EXPECT_EQ(destination.pixel(0, 0), c.out)
      << std::hex << "got 0x" << destination.pixel(0, 0) << " expected 0x" << c.out;
  EXPECT_EQ(source.pixel(0, 0), c.in) << "the source must stay as it was";
}

INSTANTIATE_TEST_SUITE_P(Cases, AdjustColour, testing::ValuesIn(kColourCases),
                         [](const testing::TestParamInfo<ColourCase>& param) {
                           return param.param.name;
                         });

// Besides neutral and the ends, uneven values keep results away from round numbers.
const Adjustments kAssortedAdjustments[] = {
    kNeutral,
    {0.5f, 0.5f, 2.0f, 1.0f},
    {-0.5f, -0.5f, 0.5f, -1.0f},
    {0.13f, -0.27f, 1.37f, 0.41f},
    {-0.31f, 0.44f, 0.61f, -0.73f},
};

// Each step written out per channel exactly as the adjustment defines it, built
// only from the public colour functions: checks that the tables inside
// AdjustBitmap give the same bytes as the expressions.
QRgb ReferenceAdjust(QRgb argb, const Adjustments& a) {
  // Contrast c gives the slope tan((44c + 45)°): 1 at c = 0, about 2.36 at 0.5 and 0.42 at −0.5,
  // so even ±1 stays short of a vertical or flat line.
  const float slope = static_cast<float>(
      std::tan((static_cast<double>(a.contrast) * 44.0 + 45.0) / 180.0 * std::numbers::pi));
  const double b = a.brightness;
  const double t = slope;
  const auto brightnessContrast = [&](uint8_t v) {
    // The curve crosses (1 − b) × 127.5 and lifts it to (b + 1) × 127.5; with b = 0 and slope 1, v
    // − 127.5 + 127.5 gives back v.
    return ClampToByte(static_cast<float>((v - (1.0 - b) * 127.5) * t + (b + 1.0) * 127.5));
  };
  // Exposure e scales each channel by 2^e; the product is rounded with nearbyint and clamped to 0
  // to 255.
  const double factor = static_cast<double>(std::exp2(a.exposure));
  const auto expose = [&](uint8_t u) {
    const double value = std::nearbyint(u * factor);
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
  };
  PixelBytes bytes = UnpackColor(argb);
  // Alpha is set aside before any step and packed back unchanged at the end.
  const uint8_t alpha = bytes.A;
  bytes.R = brightnessContrast(bytes.R);
  bytes.G = brightnessContrast(bytes.G);
  bytes.B = brightnessContrast(bytes.B);
  HsvColor hsv = RgbToHsv(bytes);
  hsv.S *= static_cast<double>(a.saturation);
  // Saturation here is on a 0 to 100 scale, so doubling pure red clamps back to 100, which is why
  // SaturationDoubleRedClamped stays 255, 0, 0.
  hsv.S = hsv.S < 0 ? 0 : hsv.S > 100 ? 100 : hsv.S;
  HsvToRgb(hsv, bytes);
  return PackColor(expose(bytes.R), expose(bytes.G), expose(bytes.B), alpha);
}

TEST(AdjustBitmap, MatchesThePerPixelDefinition) {
  const QImage source = fixtures::NoisyPicture(64, 48, 7u, /*opaque=*/false);
  for (const Adjustments& a : kAssortedAdjustments) {
    QImage destination;
    AdjustBitmap(source, destination, a);
    ASSERT_EQ(destination.size(), source.size());
    for (int y = 0; y < source.height(); ++y) {
      for (int x = 0; x < source.width(); ++x) {
        // ASSERT stops at the first differing pixel instead of reporting every one.
        ASSERT_EQ(destination.pixel(x, y), ReferenceAdjust(source.pixel(x, y), a))
            << "at " << x << "," << y << " brightness " << a.brightness << " contrast "
            << a.contrast << " saturation " << a.saturation << " exposure " << a.exposure;
      }
    }
  }
}

TEST(AdjustBitmap, InPlaceEqualsIntoAnother) {
  for (const Adjustments& a : kAssortedAdjustments) {
    const QImage source = fixtures::NoisyPicture(37, 23, 11u, /*opaque=*/false);
    QImage other;
    AdjustBitmap(source, other, a);
    // copy() gives the in-place run its own pixels, so source stays intact for comparison.
    QImage inPlace = source.copy();
    AdjustBitmap(inPlace, inPlace, a);
    EXPECT_EQ(inPlace, other);
  }
}

TEST(AdjustBitmap, LeavesASharedCopyOfTheSourceAlone) {
  const QImage source = fixtures::NoisyPicture(8, 8, 3u);
  const QImage before = source.copy();
  QImage destination = source;  // shares the pixels until written
  // Exposure 1 changes the noisy pixels, so destination must differ while source, whose pixels it
  // shared, stays equal to before.
  AdjustBitmap(source, destination, Exposure(1.0f));
  EXPECT_EQ(source, before);
  EXPECT_NE(destination, before);
}

// An RGB32 input comes out as ARGB32 with the same bytes an ARGB32 input would give: 200 halves to
// 100, and 255 to 128.
TEST(AdjustBitmap, OtherFormatsAreConvertedFirst) {
  QImage rgb32(2, 1, QImage::Format_RGB32);
  rgb32.setPixel(0, 0, Argb(200, 100, 50));
  rgb32.setPixel(1, 0, Argb(255, 255, 255));
  QImage destination;
  AdjustBitmap(rgb32, destination, Exposure(-1.0f));
  ASSERT_EQ(destination.format(), QImage::Format_ARGB32);
  EXPECT_EQ(destination.pixel(0, 0), Argb(100, 50, 25));
  EXPECT_EQ(destination.pixel(1, 0), Argb(128, 128, 128));

  // Opaque premultiplied pixels equal their straight values, so the in-place result must match the
  // RGB32 one and still be ARGB32.
  QImage premultiplied = rgb32.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  AdjustBitmap(premultiplied, premultiplied, Exposure(-1.0f));
  EXPECT_EQ(premultiplied.format(), QImage::Format_ARGB32);
  EXPECT_EQ(premultiplied, destination);
}

// Only size and alpha are checked, since colour bytes for NaN or infinite settings are not pinned.
TEST(AdjustBitmap, ParametersThatAreNotNumbersStillGiveBytes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Adjustments odd[] = {{nan, 0.0f, 1.0f, 0.0f}, {0.0f, nan, 1.0f, 0.0f},
                             {0.0f, 0.0f, nan, 0.0f}, {0.0f, 0.0f, 1.0f, nan},
                             {inf, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -inf, inf},
                             {0.0f, 0.0f, 1.0f, -inf}};
  const QImage source = fixtures::NoisyPicture(16, 16, 2u, /*opaque=*/false);
  for (const Adjustments& a : odd) {
    QImage destination;
    AdjustBitmap(source, destination, a);  // must not trap under the sanitizers
    ASSERT_EQ(destination.size(), source.size());
    EXPECT_EQ(qAlpha(destination.pixel(3, 3)), qAlpha(source.pixel(3, 3)));
  }
}

// A null source empties even a destination that held a 4 × 4 image, and a null image adjusted in
// place stays null.
TEST(AdjustBitmap, EmptySourceGivesEmptyDestination) {
  QImage destination(4, 4, QImage::Format_ARGB32);
  AdjustBitmap(QImage(), destination, kNeutral);
  EXPECT_TRUE(destination.isNull());

  QImage nothing;
  AdjustBitmap(nothing, nothing, Brightness(0.5f));
  EXPECT_TRUE(nothing.isNull());
}

}  // namespace
}  // namespace quillon
