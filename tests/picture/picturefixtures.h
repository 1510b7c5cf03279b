#pragma once

#include <cstdint>

#include <QColor>
#include <QImage>
#include <QPainter>

// Pictures shared by the picture tests and benchmarks.
namespace quillon::fixtures {

inline constexpr QRgb kRed = 0xFFFF0000u;
inline constexpr QRgb kGreen = 0xFF00FF00u;
inline constexpr QRgb kBlue = 0xFF0000FFu;
inline constexpr QRgb kYellow = 0xFFFFFF00u;

// A photograph split into four plainly coloured quarters: red top-left, green
// top-right, blue bottom-left, yellow bottom-right. Pure colours survive the
// neutral adjustment unchanged, so a cell picture shows which quarter it came
// from.
inline QImage QuarteredPhoto(int width, int height) {
  QImage photo(width, height, QImage::Format_ARGB32);
  const int midX = width / 2;
  const int midY = height / 2;
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const bool right = x >= midX;
      const bool bottom = y >= midY;
      line[x] = bottom ? (right ? kYellow : kBlue) : (right ? kGreen : kRed);
    }
  }
  return photo;
}

// Deterministic, photo-like variety of colours and alphas (a small linear
// congruential sequence), so every branch of the colour code is visited.
inline QImage NoisyPicture(int width, int height, uint32_t seed, bool opaque = true) {
  QImage picture(width, height, QImage::Format_ARGB32);
  uint32_t state = seed;
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      line[x] = opaque ? (state | 0xFF000000u) : state;
    }
  }
  return picture;
}

}  // namespace quillon::fixtures
