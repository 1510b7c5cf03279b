#include "picture/ImageFunc2022.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "picture/areaaverage.h"

namespace quillon {

namespace {

// Clamps to 0..255 and truncates toward zero. NaN gives 0 rather than an
// undefined conversion: parameters can be NaN or infinite when a caller
// computes them, and hand-made HsvColor values can leave the ranges.
inline uint8_t ClampedByte(double value) {
  if (!(value > 0.0)) {
    return 0;
  }
  if (value >= 255.0) {
    return 255;
  }
  return static_cast<uint8_t>(value);
}

// Branch-light forms of the definitions, for the per-pixel loop: the tests
// compare them with the definitions written out literally.
inline HsvColor RgbToHsvInline(int r, int g, int b) {
  const int maxC = std::max(r, std::max(g, b));
  const int minC = std::min(r, std::min(g, b));
  const int delta = maxC - minC;
  const double value = maxC * 100.0 / 255.0;
  // s255 is zero exactly when all three channels are equal.
  if (delta == 0) {
    return {0.0, 0.0, value};
  }
  const double s255 = static_cast<double>(delta * 255) / maxC;
  // The channel order red, green, blue decides ties between equal maxima.
  const bool redIsMax = r == maxC;
  const bool greenIsMax = !redIsMax && g == maxC;
  const int difference = redIsMax ? g - b : (greenIsMax ? b - r : r - g);
  const double offset = redIsMax ? 360.0 : (greenIsMax ? 120.0 : 240.0);
  double h = static_cast<double>(difference * 60) / delta + offset;
  // The hue lies in [60, 420] here, so one step brings it below 360.
  if (h >= 360.0) {
    h -= 360.0;
  }
  return {h, s255 * 100.0 / 255.0, value};
}

// Which of v, p, q, t becomes R, G and B in each sector of the hue; the last
// row serves any other sector.
constexpr std::array<std::array<uint8_t, 3>, 7> kSectorPicks{{
    {0, 3, 1},  // (v, t, p)
    {2, 0, 1},  // (q, v, p)
    {1, 0, 3},  // (p, v, t)
    {1, 2, 0},  // (p, q, v)
    {3, 1, 0},  // (t, p, v)
    {0, 1, 2},  // (v, p, q)
    {0, 0, 0},  // (v, v, v)
}};

// Compared as a double so that a NaN or out-of-range hue takes the last row
// instead of an undefined integer conversion.
inline size_t SectorRow(double sector) {
  return sector >= 0.0 && sector <= 5.0 ? static_cast<size_t>(sector) : 6;
}

inline void HsvToRgbInline(const HsvColor& hsv, PixelBytes& color) {
  const double h = hsv.H / 360.0;
  const double s = hsv.S / 100.0;
  const double v = hsv.V / 100.0;
  if (s == 0.0) {
    const uint8_t grey = ClampedByte(v * 255.0);
    color.R = grey;
    color.G = grey;
    color.B = grey;
    return;
  }
  const double hh = (h - std::floor(h)) * 6.0;
  const double f = hh - std::floor(hh);
  const double p = v * (1.0 - s);
  const double q = v * (1.0 - s * f);
  const double t = v * (1.0 - s * (1.0 - f));
  const std::array<double, 4> values{v, p, q, t};
  const std::array<uint8_t, 3>& pick = kSectorPicks[SectorRow(std::trunc(hh))];
  color.R = ClampedByte(values[pick[0]] * 255.0);
  color.G = ClampedByte(values[pick[1]] * 255.0);
  color.B = ClampedByte(values[pick[2]] * 255.0);
}

using ByteTable = std::array<uint8_t, 256>;

float ContrastSlope(float contrast) {
  const double degrees = static_cast<double>(contrast) * 44.0 + 45.0;
  return static_cast<float>(std::tan(degrees / 180.0 * std::numbers::pi));
}

// Brightness and contrast depend on one channel byte only, so the whole step
// is a table built with exactly the per-pixel expression.
ByteTable BrightnessContrastTable(float brightness, float slope) {
  const double b = brightness;
  const double t = slope;
  ByteTable table{};
  for (int v = 0; v < 256; ++v) {
    const double value = (v - (1.0 - b) * 127.5) * t + (b + 1.0) * 127.5;
    table[static_cast<size_t>(v)] = ClampToByte(static_cast<float>(value));
  }
  return table;
}

// The factor is a power of two in single precision, widened for the product.
ByteTable ExposureTable(float exposure) {
  const double factor = static_cast<double>(std::exp2(exposure));
  ByteTable table{};
  for (int u = 0; u < 256; ++u) {
    table[static_cast<size_t>(u)] = ClampedByte(std::nearbyint(u * factor));
  }
  return table;
}

// The pixels are rewritten in the destination, in plain (not premultiplied)
// ARGB so that colour values and alpha stay independent of each other.
void PrepareDestination(const QImage& source, QImage& destination) {
  if (&source == &destination) {
    if (destination.format() != QImage::Format_ARGB32) {
      destination.convertTo(QImage::Format_ARGB32);
    }
    return;
  }
  destination = source.format() == QImage::Format_ARGB32
                    ? source
                    : source.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

Adjustments AdjustmentsFromSliders(double brightness, double contrast, double saturation,
                                   double exposure) {
  return {static_cast<float>(brightness * 0.01), static_cast<float>(contrast * 0.01),
          static_cast<float>(saturation * 0.01), static_cast<float>(exposure * 0.01)};
}

uint8_t ClampToByte(float value) {
  return ClampedByte(std::nearbyint(static_cast<double>(value)));
}

PixelBytes UnpackColor(uint32_t argb) {
  return {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
          static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24)};
}

uint32_t PackColor(uint8_t R, uint8_t G, uint8_t B, uint8_t A) {
  return (static_cast<uint32_t>(A) << 24) | (static_cast<uint32_t>(R) << 16) |
         (static_cast<uint32_t>(G) << 8) | static_cast<uint32_t>(B);
}

HsvColor RgbToHsv(const PixelBytes& color) {
  return RgbToHsvInline(color.R, color.G, color.B);
}

void HsvToRgb(const HsvColor& hsv, PixelBytes& color) {
  HsvToRgbInline(hsv, color);
}

void AdjustBitmap(const QImage& source, QImage& destination, float brightness, float contrast,
                  float saturation, float exposure) {
  const ByteTable brightnessContrast = BrightnessContrastTable(brightness, ContrastSlope(contrast));
  const ByteTable exposed = ExposureTable(exposure);
  const double saturationFactor = saturation;

  PrepareDestination(source, destination);
  const int width = destination.width();
  const int height = destination.height();
  uchar* bits = destination.bits();  // detaches; null when there is nothing to map
  if (bits == nullptr) {
    return;
  }
  const qsizetype stride = destination.bytesPerLine();

  // Every pixel is independent of the others, so rows are walked in memory
  // order; the result is the same as column by column.
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<uint32_t*>(bits + y * stride);
    for (int x = 0; x < width; ++x) {
      const PixelBytes in = UnpackColor(line[x]);
      HsvColor hsv = RgbToHsvInline(brightnessContrast[in.R], brightnessContrast[in.G],
                                    brightnessContrast[in.B]);
      hsv.S = std::clamp(hsv.S * saturationFactor, 0.0, 100.0);
      PixelBytes out = in;
      HsvToRgbInline(hsv, out);
      line[x] = PackColor(exposed[out.R], exposed[out.G], exposed[out.B], in.A);
    }
  }
}

void AdjustBitmap(const QImage& source, QImage& destination, const Adjustments& adjustments) {
  AdjustBitmap(source, destination, adjustments.brightness, adjustments.contrast,
               adjustments.saturation, adjustments.exposure);
}

void FitBitmap(const QImage& source, QImage& destination, int largestWidth, int largestHeight) {
  const int w = source.width();
  const int h = source.height();
  if (w == 0 || h == 0) {
    return;
  }
  const double r =
      std::min(static_cast<double>(largestWidth) / w, static_cast<double>(largestHeight) / h);
  const int newWidth = static_cast<int>(r * w);
  const int newHeight = static_cast<int>(r * h);

  // Averaged over each pixel's area rather than sampled, so a large photograph
  // shows its detail calmly instead of as sparkle.
  destination =
      AreaAveraged(source, PixelRect{0.0, 0.0, static_cast<double>(w), static_cast<double>(h)},
                   newWidth, newHeight);
}

}  // namespace quillon
