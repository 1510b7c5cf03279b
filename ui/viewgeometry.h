#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

namespace quillon {

// Where a picture lands in a view and which part of it a repaint needs.
// Natural: one picture pixel per layout unit times the display scale, from the
// top-left corner. Fit: the whole picture scaled to fit the view, centred,
// proportions kept.
enum class ViewFit { Natural, Fit };

struct ViewGeometry {
  QSize pictureSize;
  QSize viewSize;  // the view's own size in layout units
  double scale = 1.0;
  ViewFit fit = ViewFit::Natural;

  // The picture's rectangle in view coordinates.
  QRectF PictureRect() const;
  // The part of `exposed` that the picture covers (within the view).
  QRectF TargetFor(const QRect& exposed) const;
  // The picture pixels that land in `target`, in picture coordinates.
  QRectF SourceFor(const QRectF& target) const;
};

}  // namespace quillon
