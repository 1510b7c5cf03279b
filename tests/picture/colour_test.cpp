/*
 * Checks the per-pixel colour helpers: how ClampToByte rounds and clamps, the ARGB word layout of
 * PackColor and UnpackColor, and the RGB/HSV conversions that saturation factors are applied
 * between. LiteralRgbToHsv and LiteralHsvToRgb restate the conversions as plain branches. One test
 * sweeps every red and green against a spread of blues and requires bit-identical doubles and
 * bytes from the library forms. Other cases pin the hue tie-break, alpha preservation, the
 * one-step loss some greys suffer on a round trip, and the hundredths scale of
 * AdjustmentsFromSliders.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "picture/ImageFunc2022.h"

namespace quillon {
namespace {

struct ClampCase {
  float value;
  int expected;
};

TEST(ClampToByte, RoundsHalfToEvenAndClamps) {
  const float inf = std::numeric_limits<float>::infinity();
  // Halves go to the even neighbour (2.5 to 2, 3.5 to 4, 128.5 to 128), values clamp to 0..255,
  // 254.5 stays 254 while 255.5 clamps, and NaN becomes 0.
  const ClampCase cases[] = {
      {0.0f, 0},      {2.5f, 2},     {3.5f, 4},     {127.5f, 128},
      {128.5f, 128},  {0.5f, 0},     {1.5f, 2},     {-0.4f, 0},
      {-3.0f, 0},     {254.5f, 254}, {254.6f, 255}, {255.5f, 255},
      {1000.0f, 255}, {-inf, 0},     {inf, 255},    {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const ClampCase& c : cases) {
    EXPECT_EQ(ClampToByte(c.value), c.expected) << "value " << c.value;
  }
}

TEST(PackColor, BytesSitInArgbOrder) {
  // Alpha is the high byte, followed by red, green and blue: A 0x80, R 0xFF, G 0x40, B 0x20 give
  // 0x80FF4020.
  EXPECT_EQ(PackColor(0xFF, 0x40, 0x20, 0x80), 0x80FF4020u);
  const PixelBytes bytes = UnpackColor(0x80FF4020u);
  EXPECT_EQ(bytes.R, 0xFF);
  EXPECT_EQ(bytes.G, 0x40);
  EXPECT_EQ(bytes.B, 0x20);
  EXPECT_EQ(bytes.A, 0x80);
}

TEST(PackColor, UnpackThenPackGivesTheSameWord) {
  // The all-zero and all-ones words show no byte is lost or shifted at either end.
  for (uint32_t word : {0x00000000u, 0xFFFFFFFFu, 0x12345678u, 0x80FF4020u, 0x01020304u}) {
    const PixelBytes b = UnpackColor(word);
    EXPECT_EQ(PackColor(b.R, b.G, b.B, b.A), word);
  }
}

struct HsvCase {
  PixelBytes rgb;
  HsvColor hsv;
};

TEST(RgbToHsv, HueFromTheFirstLargestChannel) {
  // Ties go to red: 255,0,255 gives (0 - 255) x 60 / 255 + 360 = 300, and 255,255,0 gives 60 + 360
  // = 420, wrapped to 60; grey 51 has V = 51 x 100 / 255 = 20.
  const HsvCase cases[] = {
      {{0, 0, 0, 0}, {0.0, 0.0, 0.0}},           {{255, 0, 0, 0}, {0.0, 100.0, 100.0}},
      {{0, 255, 0, 0}, {120.0, 100.0, 100.0}},   {{0, 0, 255, 0}, {240.0, 100.0, 100.0}},
      {{255, 0, 255, 0}, {300.0, 100.0, 100.0}},  // red is tested before blue
      {{255, 255, 0, 0}, {60.0, 100.0, 100.0}},   // red is tested before green
      {{51, 51, 51, 0}, {0.0, 0.0, 20.0}},
  };
  for (const HsvCase& c : cases) {
    const HsvColor hsv = RgbToHsv(c.rgb);
    EXPECT_DOUBLE_EQ(hsv.H, c.hsv.H) << int{c.rgb.R} << "," << int{c.rgb.G} << "," << int{c.rgb.B};
    EXPECT_DOUBLE_EQ(hsv.S, c.hsv.S);
    EXPECT_DOUBLE_EQ(hsv.V, c.hsv.V);
  }
}

TEST(HsvToRgb, WritesColourAndKeepsAlpha) {
  PixelBytes bytes{1, 2, 3, 0x42};
  // HsvToRgb writes into an existing PixelBytes, so the test can show alpha 0x42 survives while R,
  // G and B are overwritten.
  HsvToRgb({240.0, 100.0, 100.0}, bytes);
  EXPECT_EQ(bytes.R, 0);
  EXPECT_EQ(bytes.G, 0);
  EXPECT_EQ(bytes.B, 255);
  EXPECT_EQ(bytes.A, 0x42);
}

TEST(HsvToRgb, HandMadeValuesOutsideTheRangesStayBytes) {
  // Hues above 360 and below 0, saturation and value above 100, and a NaN hue are fed in, none of
  // which RgbToHsv produces.
  const HsvColor odd[] = {{720.0, 100.0, 100.0},
                          {-30.0, 100.0, 100.0},
                          {0.0, 250.0, 100.0},
                          {0.0, 50.0, 400.0},
                          {std::numeric_limits<double>::quiet_NaN(), 50.0, 50.0}};
  for (const HsvColor& hsv : odd) {
    PixelBytes bytes{};
    HsvToRgb(hsv, bytes);  // must not trap under the sanitizers
    EXPECT_LE(bytes.R, 255);
  }
}

// The colour conversions written out literally, step by step, as a check on
// the branch-light forms the library uses.
HsvColor LiteralRgbToHsv(const PixelBytes& c) {
  // Saturation is kept on a 0..255 scale as s255 until the return, and hue stays 0 whenever
  // saturation is 0.
  const int maxC = std::max({int{c.R}, int{c.G}, int{c.B}});
  const int minC = std::min({int{c.R}, int{c.G}, int{c.B}});
  const int delta = maxC - minC;
  // Black has maxC 0, so saturation is set to 0 instead of dividing by zero.
  const double s255 = maxC == 0 ? 0.0 : static_cast<double>(delta * 255) / maxC;
  double h = 0.0;
  if (s255 != 0.0) {
    // Red is tested first and green second, which is what makes red win a tie with either other
    // channel.
    if (c.R == maxC) {
      // Adding 360 keeps a negative green-minus-blue positive; the loop below brings results of
      // 360 and above back into 0..360.
      h = static_cast<double>((c.G - c.B) * 60) / delta + 360.0;
    } else if (c.G == maxC) {
      h = static_cast<double>((c.B - c.R) * 60) / delta + 120.0;
    } else {
      h = static_cast<double>((c.R - c.G) * 60) / delta + 240.0;
    }
  }
  while (h >= 360.0) {
    h -= 360.0;
  }
  while (h < 0.0) {
    h += 360.0;
  }
  // S and V go from the 0..255 scale to 0..100, e.g. maxC 51 gives V 20.
  return {h, s255 * 100.0 / 255.0, maxC * 100.0 / 255.0};
}

PixelBytes LiteralHsvToRgb(const HsvColor& hsv) {
  const double h = hsv.H / 360.0;
  const double s = hsv.S / 100.0;
  const double v = hsv.V / 100.0;
  // The cast truncates rather than rounds, which the round-trip test below depends on.
  const auto byte = [](double x) { return static_cast<uint8_t>(x * 255.0); };
  // Zero saturation is a grey: all three channels take the value.
  if (s == 0.0) {
    return {byte(v), byte(v), byte(v), 0};
  }
  // Subtracting floor wraps the hue into 0..1 before it picks one of six sectors, so a hue of 360
  // falls in sector 0.
  const double hh = (h - std::floor(h)) * 6.0;
  // f is the position within the sector, from which q falls and t rises across it.
  const double f = hh - std::floor(hh);
  const double p = v * (1.0 - s);
  const double q = v * (1.0 - s * f);
  const double t = v * (1.0 - s * (1.0 - f));
  switch (static_cast<int>(hh)) {
    case 0:
      return {byte(v), byte(t), byte(p), 0};
    case 1:
      return {byte(q), byte(v), byte(p), 0};
    case 2:
      return {byte(p), byte(v), byte(t), 0};
    case 3:
      return {byte(p), byte(q), byte(v), 0};
    case 4:
      return {byte(t), byte(p), byte(v), 0};
    case 5:
      return {byte(v), byte(p), byte(q), 0};
    default:
      return {byte(v), byte(v), byte(v), 0};
  }
}

// Every red and green with a spread of blues, and saturation factors across
// the crop window's range (including the clamped ones).
TEST(HsvConversions, SameAsTheLiteralDefinitions) {
  // The blues cover both ends, the middle and neighbours of each; with every red and green that is
  // 589,824 colours.
  const int blues[] = {0, 1, 2, 63, 127, 128, 200, 254, 255};
  // Factors above 1 push saturated colours over 100, so the clamp below is exercised as well as
  // scaling down.
  const double saturations[] = {1.0, 0.5, 0.73, 1.37, 2.0};
  for (int r = 0; r < 256; ++r) {
    for (int g = 0; g < 256; ++g) {
      for (const int b : blues) {
        const PixelBytes rgb{static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                             static_cast<uint8_t>(b), 0};
        const HsvColor expected = LiteralRgbToHsv(rgb);
        const HsvColor actual = RgbToHsv(rgb);
        // Exact equality, not a tolerance: the library forms must reach the same doubles as the
        // literal steps.
        ASSERT_EQ(actual.H, expected.H) << r << "," << g << "," << b;
        ASSERT_EQ(actual.S, expected.S) << r << "," << g << "," << b;
        ASSERT_EQ(actual.V, expected.V) << r << "," << g << "," << b;
        for (const double factor : saturations) {
          HsvColor changed = expected;
          // Saturation is clamped to 0..100 before converting back, so 2.0 on a fully saturated
          // colour stays at 100.
          changed.S = std::clamp(changed.S * factor, 0.0, 100.0);
          const PixelBytes literal = LiteralHsvToRgb(changed);
          PixelBytes back{};
          HsvToRgb(changed, back);
          ASSERT_EQ(back.R, literal.R) << r << "," << g << "," << b << " x" << factor;
          ASSERT_EQ(back.G, literal.G) << r << "," << g << "," << b << " x" << factor;
          ASSERT_EQ(back.B, literal.B) << r << "," << g << "," << b << " x" << factor;
        }
      }
    }
  }
}

// The round trip truncates on the way back, so some largest-channel values come
// back one lower; for greys that is the whole story.
TEST(HsvRoundTrip, ThirtyFourGreysComeBackOneLower) {
  std::vector<int> lowered;
  for (int g = 0; g < 256; ++g) {
    const auto grey = static_cast<uint8_t>(g);
    PixelBytes bytes{grey, grey, grey, 255};
    // Each grey converts to H 0, S 0 and V = g x 100 / 255, then back through / 100 x 255 and a
    // truncating cast; where the double lands just under g the byte comes back as g - 1.
    HsvToRgb(RgbToHsv(bytes), bytes);
    EXPECT_EQ(bytes.R, bytes.G);
    EXPECT_EQ(bytes.G, bytes.B);
    // Only the value can drift, never by more than one, and the three channels stay equal.
    EXPECT_TRUE(bytes.R == g || bytes.R == g - 1) << "grey " << g << " gave " << int{bytes.R};
    if (bytes.R != g) {
      lowered.push_back(g);
    }
  }
  EXPECT_EQ(lowered.size(), 34u);
  EXPECT_NE(std::find(lowered.begin(), lowered.end(), 21), lowered.end());
  EXPECT_NE(std::find(lowered.begin(), lowered.end(), 239), lowered.end());
  EXPECT_EQ(std::find(lowered.begin(), lowered.end(), 255), lowered.end());
}

TEST(AdjustmentsFromSliders, HundredthsInSinglePrecision) {
  // Sliders are in hundredths, so a saturation slider of 100 is a factor of 1 and the others map 0
  // to 0.
  const Adjustments neutral = AdjustmentsFromSliders(0, 0, 100, 0);
  EXPECT_EQ(neutral.brightness, 0.0f);
  EXPECT_EQ(neutral.contrast, 0.0f);
  EXPECT_EQ(neutral.saturation, 1.0f);
  EXPECT_EQ(neutral.exposure, 0.0f);

  const Adjustments ends = AdjustmentsFromSliders(50, -50, 200, -100);
  EXPECT_EQ(ends.brightness, 0.5f);
  EXPECT_EQ(ends.contrast, -0.5f);
  EXPECT_EQ(ends.saturation, 2.0f);
  EXPECT_EQ(ends.exposure, -1.0f);

  // The expected value is built the same way, a double product narrowed to float, so exact
  // equality holds.
  EXPECT_EQ(AdjustmentsFromSliders(37, 0, 100, 0).brightness, static_cast<float>(37 * 0.01));
}

}  // namespace
}  // namespace quillon
