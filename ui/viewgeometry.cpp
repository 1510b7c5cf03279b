/*
 * Maps between view and picture coordinates for the two fit modes; the repaint path goes exposed
 * area, then TargetFor, then SourceFor.
 */
#include "ui/viewgeometry.h"

#include <algorithm>

namespace quillon {

QRectF ViewGeometry::PictureRect() const {
  // An empty picture gives an empty rectangle, so TargetFor and SourceFor then give empty results
  // too.
  if (pictureSize.isEmpty()) {
    return {};
  }
  if (fit == ViewFit::Natural) {
    return {0.0, 0.0, pictureSize.width() * scale, pictureSize.height() * scale};
  }
  if (viewSize.isEmpty()) {
    return {};
  }
  // Fit mode ignores `scale`. For example, a 200×100 picture in a 300×300 view has factors 1.5 and
  // 3; the smaller, 1.5, gives 300×150, placed at (0, 75).
  const double factor = std::min(double(viewSize.width()) / pictureSize.width(),
                                 double(viewSize.height()) / pictureSize.height());
  const double width = pictureSize.width() * factor;
  const double height = pictureSize.height() * factor;
  return {(viewSize.width() - width) / 2.0, (viewSize.height() - height) / 2.0, width, height};
}

QRectF ViewGeometry::TargetFor(const QRect& exposed) const {
  const QRectF view(QPointF(0, 0), QSizeF(viewSize));
  const QRectF target = PictureRect() & QRectF(exposed) & view;
  return target.isEmpty() ? QRectF() : target;
}

QRectF ViewGeometry::SourceFor(const QRectF& target) const {
  const QRectF picture = PictureRect();
  if (target.isEmpty() || picture.isEmpty()) {
    return {};
  }
  // Continuing the example, sx = 200 / 300 ≈ 0.667, so the target (0, 75, 150, 150) maps to the
  // source (0, 0, 100, 100).
  const double sx = pictureSize.width() / picture.width();
  const double sy = pictureSize.height() / picture.height();
  return {(target.left() - picture.left()) * sx, (target.top() - picture.top()) * sy,
          target.width() * sx, target.height() * sy};
}

}  // namespace quillon
