#pragma once

#include <gtest/gtest.h>
#include <QEvent>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>

#include "picture/cropgeometry.h"

namespace quillon::testing {

// A smooth colour photograph: red grows to the right, green downwards, blue
// along the diagonal, so a shifted crop shows as a small colour difference.
QImage GradientPhoto(int width, int height);

// Dark left half, light right half.
QImage HalfDarkPhoto(int width, int height);

// Saves the picture under the name (format from the suffix) and returns its path.
QString SavePicture(const QString& folder, const QString& name, const QImage& picture);
// Writes the bytes as a file and returns its path.
QString WriteBytes(const QString& folder, const QString& name, const QByteArray& bytes);

// The largest difference of any channel between two pictures of one size.
int LargestChannelDifference(const QImage& a, const QImage& b);

// A mouse event sent straight to the widget, at a position in its coordinates.
void SendMouse(QWidget* widget, QEvent::Type type, QPointF position,
               Qt::MouseButton button = Qt::LeftButton);

template <typename T>
T* FindControl(const QWidget* window, const char* name) {
  T* control = window->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(control, nullptr) << name;
  return control;
}

// Crop rectangles compared to a thousandth of a unit.
::testing::AssertionResult SameCrop(const CropRect& actual, const CropRect& expected,
                                    double tolerance = 1e-3);

}  // namespace quillon::testing
