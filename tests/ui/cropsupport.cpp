/*
 * Builds synthetic test photographs, writes pictures or raw bytes into a folder, compares two
 * pictures channel by channel, sends mouse events straight to a widget and compares crop
 * rectangles within a tolerance. Failures are reported as non-fatal gtest failures, so each helper
 * still returns a value and the calling test keeps running.
 */
#include "tests/ui/cropsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quillon::testing {

QImage GradientPhoto(int width, int height) {
  QImage photo(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // The divisors are clamped to at least 1, so a one-pixel-wide or one-pixel-high photo does
      // not divide by zero. For width 1000, x = 999 gives 999 * 255 / 999 = 255 and x = 0 gives 0.
      const int red = x * 255 / std::max(1, width - 1);
      const int green = y * 255 / std::max(1, height - 1);
      // The bottom-right pixel reaches 255: for 1000 x 500, (999 + 499) * 255 / 1498 = 255.
      const int blue = (x + y) * 255 / std::max(1, width + height - 2);
      line[x] = qRgb(red, green, blue);
    }
  }
  return photo;
}

QImage HalfDarkPhoto(int width, int height) {
  QImage photo(width, height, QImage::Format_RGB32);
  photo.fill(Qt::white);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
    // Integer halving rounds down, so an odd width such as 5 gets 2 dark columns and 3 white ones.
    // The 300-wide photo splits 150 / 150.
    std::fill(line, line + width / 2, qRgb(0, 0, 0));
  }
  return photo;
}

QString SavePicture(const QString& folder, const QString& name, const QImage& picture) {
  const QString path = QDir(folder).filePath(name);
  // A failed save is recorded but the path is still returned, so later steps run against a missing
  // file.
  EXPECT_TRUE(picture.save(path)) << path.toStdString();
  return path;
}

QString WriteBytes(const QString& folder, const QString& name, const QByteArray& bytes) {
  const QString path = QDir(folder).filePath(name);
  QFile file(path);
  // The write runs even if the open failed. QFile closes the file when it leaves scope.
  EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
  return path;
}

int LargestChannelDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) {
    ADD_FAILURE() << "sizes differ";
    // Mismatched sizes report the largest possible difference, so any tolerance check on the
    // result also fails.
    return 255;
  }
  // Both pictures are converted to one 32-bit format so their scan lines can be read as QRgb
  // whatever their source formats. Alpha is not compared.
  const QImage first = a.convertToFormat(QImage::Format_ARGB32);
  const QImage second = b.convertToFormat(QImage::Format_ARGB32);
  int largest = 0;
  for (int y = 0; y < first.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(first.constScanLine(y));
    const auto* q = reinterpret_cast<const QRgb*>(second.constScanLine(y));
    for (int x = 0; x < first.width(); ++x) {
      largest =
          std::max({largest, std::abs(qRed(p[x]) - qRed(q[x])),
                    std::abs(qGreen(p[x]) - qGreen(q[x])), std::abs(qBlue(p[x]) - qBlue(q[x]))});
    }
  }
  return largest;
}

void SendMouse(QWidget* widget, QEvent::Type type, QPointF position, Qt::MouseButton button) {
  // A release carries the button as its cause with nothing held; a move carries no cause but the
  // button held; a press carries the button as both.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent event(type, position, widget->mapToGlobal(position),
                    type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

::testing::AssertionResult SameCrop(const CropRect& actual, const CropRect& expected,
                                    double tolerance) {
  // Each edge is checked on its own, and the tolerance is inclusive: an edge exactly `tolerance`
  // away still matches.
  const bool same = std::abs(actual.left - expected.left) <= tolerance &&
                    std::abs(actual.top - expected.top) <= tolerance &&
                    std::abs(actual.right - expected.right) <= tolerance &&
                    std::abs(actual.bottom - expected.bottom) <= tolerance;
  if (same) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "crop (" << actual.left << ", " << actual.top << ", " << actual.right << ", "
         << actual.bottom << ") instead of (" << expected.left << ", " << expected.top << ", "
         << expected.right << ", " << expected.bottom << ")";
}

}  // namespace quillon::testing
