#pragma once

#include <QImage>
#include <QRgb>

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

}  // namespace quillon::testing
