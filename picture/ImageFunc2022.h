#pragma once

#include <cstdint>

#include <QImage>

namespace quillon {

// The four bytes of a 32-bit 0xAARRGGBB colour.
struct PixelBytes {
  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;
  uint8_t A = 0;
};

// H in degrees [0, 360), S and V in percent [0, 100].
struct HsvColor {
  double H = 0.0;
  double S = 0.0;
  double V = 0.0;
};

// The parameters of AdjustBitmap; the defaults leave a picture as the HSV round
// trip gives it back.
struct Adjustments {
  float brightness = 0.0f;  // -0.5 .. 0.5
  float contrast = 0.0f;    // -0.5 .. 0.5
  float saturation = 1.0f;  // 0.5 .. 2
  float exposure = 0.0f;    // -1 .. 1
};

// The crop window's sliders (-50..50, -50..50, 50..200, -100..100) as
// adjustments: each value times 0.01, narrowed to single precision.
Adjustments AdjustmentsFromSliders(double brightness, double contrast, double saturation,
                                   double exposure);

// Rounds half to even and clamps to 0..255; a NaN gives 0.
uint8_t ClampToByte(float value);

PixelBytes UnpackColor(uint32_t argb);
uint32_t PackColor(uint8_t R, uint8_t G, uint8_t B, uint8_t A);

// Reads R, G and B only.
HsvColor RgbToHsv(const PixelBytes& color);

// Writes R, G and B (truncated, so the round trip can lose one step); A is kept.
void HsvToRgb(const HsvColor& hsv, PixelBytes& color);

// Brightness and contrast, saturation, exposure, in that order, on every pixel;
// alpha is kept. The destination always ends in Format_ARGB32. Source and
// destination may be the same object.
void AdjustBitmap(const QImage& source, QImage& destination, float brightness, float contrast,
                  float saturation, float exposure);
void AdjustBitmap(const QImage& source, QImage& destination, const Adjustments& adjustments);

// Scales the source, keeping its proportions, to the largest size within the
// box, on opaque white, each pixel the average of the source under it. A source without pixels
// leaves the destination untouched.
void FitBitmap(const QImage& source, QImage& destination, int largestWidth, int largestHeight);

}  // namespace quillon
