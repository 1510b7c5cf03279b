#pragma once

#include <QImage>
#include <QRgb>
#include <algorithm>
#include <cmath>

namespace quillon::testing {

// How dark a pixel is, 0 for white to 1 for black.
inline double Darkness(const QImage& picture, int x, int y) {
  return (255 - qRed(picture.pixel(x, y))) / 255.0;
}

// How much of a pixel a red dot covers: red keeps 255 over white while green
// falls with the coverage; black walls lower both.
inline double Redness(const QImage& picture, int x, int y) {
  const QRgb p = picture.pixel(x, y);
  return (qRed(p) - qGreen(p)) / 255.0;
}

// The width of the dark stroke that a row crosses within [x0, x1).
inline double DarkWidthAlongRow(const QImage& picture, int y, int x0, int x1) {
  double width = 0;
  for (int x = x0; x < x1; ++x) {
    width += Darkness(picture, x, y);
  }
  return width;
}

inline double DarkWidthAlongColumn(const QImage& picture, int x, int y0, int y1) {
  double width = 0;
  for (int y = y0; y < y1; ++y) {
    width += Darkness(picture, x, y);
  }
  return width;
}

// How dark the square of cell (c, r) is on average, 0..1, as a viewer far
// away sees it: pixels cut by the square's edge (odd cell sizes put it on
// half pixels) weigh the part inside.
inline double CellDarkness(const QImage& picture, int c, int r, int cellSize) {
  const double left = (c + 0.5) * cellSize;
  const double top = (r + 0.5) * cellSize;
  const auto overlap = [](double from, double to, int pixel) {
    return std::max(0.0, std::min(to, pixel + 1.0) - std::max(from, static_cast<double>(pixel)));
  };
  double sum = 0;
  for (int y = static_cast<int>(std::floor(top)); y < top + cellSize; ++y) {
    const double wy = overlap(top, top + cellSize, y);
    for (int x = static_cast<int>(std::floor(left)); x < left + cellSize; ++x) {
      sum += wy * overlap(left, left + cellSize, x) * Darkness(picture, x, y);
    }
  }
  return sum / (static_cast<double>(cellSize) * cellSize);
}

}  // namespace quillon::testing
