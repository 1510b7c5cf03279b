#pragma once

#include <QImage>
#include <QRgb>
#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace quillon::testing {

// How far a drawing strays from its reference.
struct PictureDifference {
  long long differingPixels = 0;
  // The largest difference in any colour value (alpha, red, green, blue).
  int largest = 0;
  // Pixels where one picture is pure white, black or red and the other is not
  // the same: no edge passes there, so nothing may differ.
  long long changedPurePixels = 0;
  bool sizesDiffer = false;
  int firstX = -1;
  int firstY = -1;

  friend std::ostream& operator<<(std::ostream& out, const PictureDifference& d) {
    if (d.sizesDiffer) {
      return out << "the sizes differ";
    }
    out << d.differingPixels << " pixels differ, by at most " << d.largest << " in a colour value; "
        << d.changedPurePixels << " of them pure white, black or red in one picture";
    if (d.differingPixels > 0) {
      out << "; the first at (" << d.firstX << ", " << d.firstY << ")";
    }
    return out;
  }
};

inline bool IsPure(QRgb pixel) {
  return pixel == 0xFFFFFFFFU || pixel == 0xFF000000U || pixel == 0xFFFF0000U;
}

inline int LargestChannelDifference(QRgb a, QRgb b) {
  return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                   std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Both pictures must have the same size and a 32-bit format.
inline PictureDifference CompareToReference(const QImage& drawn, const QImage& reference) {
  PictureDifference d;
  if (drawn.size() != reference.size()) {
    d.sizesDiffer = true;
    return d;
  }
  for (int y = 0; y < drawn.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
    for (int x = 0; x < drawn.width(); ++x) {
      if (a[x] == b[x]) {
        continue;
      }
      if (d.differingPixels++ == 0) {
        d.firstX = x;
        d.firstY = y;
      }
      d.largest = std::max(d.largest, LargestChannelDifference(a[x], b[x]));
      if (IsPure(a[x]) || IsPure(b[x])) {
        ++d.changedPurePixels;
      }
    }
  }
  return d;
}

}  // namespace quillon::testing
