#include "picture/ImageFunc2022.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <QPainter>

namespace quillon {

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// Truncates toward zero into a byte; out-of-range values (only reachable
// through hand-made HsvColor values) are clamped instead of wrapping.
inline uint8_t TruncateToByte(double value) {
  if (!(value > 0.0)) {
    return 0;
  }
  if (value >= 255.0) {
    return 255;
  }
  return static_cast<uint8_t>(value);
}

inline HsvColor RgbToHsvInline(int r, int g, int b) {
  const int maxC = std::max({r, g, b});
  const int minC = std::min({r, g, b});
  const int delta = maxC - minC;
  const double s255 = maxC == 0 ? 0.0 : static_cast<double>(delta * 255) / maxC;
  double h = 0.0;
  if (s255 != 0.0) {
    // The channel order of the tests decides ties between equal maxima.
    if (r == maxC) {
      h = static_cast<double>((g - b) * 60) / delta + 360.0;
    } else if (g == maxC) {
      h = static_cast<double>((b - r) * 60) / delta + 120.0;
    } else {
      h = static_cast<double>((r - g) * 60) / delta + 240.0;
    }
  }
  while (h >= 360.0) {
    h -= 360.0;
  }
  while (h < 0.0) {
    h += 360.0;
  }
  return {h, s255 * 100.0 / 255.0, maxC * 100.0 / 255.0};
}

struct UnitRgb {
  double r;
  double g;
  double b;
};

inline UnitRgb SectorColour(double sector, double v, double p, double q, double t) {
  if (sector == 0.0) {
    return {v, t, p};
  }
  if (sector == 1.0) {
    return {q, v, p};
  }
  if (sector == 2.0) {
    return {p, v, t};
  }
  if (sector == 3.0) {
    return {p, q, v};
  }
  if (sector == 4.0) {
    return {t, p, v};
  }
  if (sector == 5.0) {
    return {v, p, q};
  }
  return {v, v, v};
}

inline void HsvToRgbInline(const HsvColor& hsv, PixelBytes& color) {
  const double h = hsv.H / 360.0;
  const double s = hsv.S / 100.0;
  const double v = hsv.V / 100.0;
  if (s == 0.0) {
    const uint8_t grey = TruncateToByte(v * 255.0);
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
  // Compared as a double so that a NaN hue falls to the grey case instead of
  // an undefined integer conversion.
  const UnitRgb rgb = SectorColour(std::trunc(hh), v, p, q, t);
  color.R = TruncateToByte(rgb.r * 255.0);
  color.G = TruncateToByte(rgb.g * 255.0);
  color.B = TruncateToByte(rgb.b * 255.0);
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

ByteTable ExposureTable(float exposure) {
  const double factor = static_cast<double>(std::exp2(static_cast<float>(exposure)));
  ByteTable table{};
  for (int u = 0; u < 256; ++u) {
    const double value = std::nearbyint(u * factor);
    table[static_cast<size_t>(u)] = static_cast<uint8_t>(std::clamp(value, 0.0, 255.0));
  }
  return table;
}

// Only one place may hold the pixels being rewritten: the destination, in
// plain (not premultiplied) ARGB so that colour values and alpha are separate.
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
  const double rounded = std::nearbyint(static_cast<double>(value));
  if (!(rounded > 0.0)) {
    return 0;
  }
  if (rounded >= 255.0) {
    return 255;
  }
  return static_cast<uint8_t>(rounded);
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

  // Painted premultiplied (the raster engine's fast path); the white ground
  // makes every pixel opaque, where both formats hold the same values.
  QImage fitted(newWidth, newHeight, QImage::Format_ARGB32_Premultiplied);
  QPainter painter;
  if (fitted.isNull() || !painter.begin(&fitted)) {
    destination = fitted.convertToFormat(QImage::Format_ARGB32);
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.fillRect(fitted.rect(), QColor::fromRgba(kOpaqueWhite));
  painter.drawImage(QRectF(0, 0, newWidth, newHeight), source, QRectF(source.rect()));
  painter.end();
  destination = fitted.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace quillon
