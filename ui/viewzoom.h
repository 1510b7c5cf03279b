#pragma once

#include <QPointF>
#include <QSize>
#include <QSizeF>

namespace quillon {

// The maze view's zoom: how many view units one picture pixel takes.
namespace zoom {

// The "Display Scale" slider's own range.
inline constexpr double kSliderLowest = 0.3;
inline constexpr double kSliderHighest = 1.0;
// Close enough to see single pixels of a wall.
inline constexpr double kHighest = 4.0;
// One wheel notch or one key press.
inline constexpr double kStepFactor = 1.25;

}  // namespace zoom

// The scale at which the whole picture fits into the viewport, at most kHighest.
double FitScale(QSize picture, QSize viewport);

// The scales the user can zoom between: from the fit (or the slider's lowest,
// when the picture fits at a larger scale) up to kHighest.
struct ZoomRange {
  double lowest = zoom::kSliderLowest;
  double highest = zoom::kHighest;

  double Clamp(double scale) const;
};
ZoomRange ZoomRangeFor(double fitScale);

// `steps` notches in (positive) or out (negative) from `scale`, kept in range.
// A step that would pass the fit stops at the fit exactly.
double SteppedScale(double scale, double steps, const ZoomRange& range);

// The scroll position that keeps the picture point under `anchor` (a point
// of the viewport) under it when the scale changes.
QPointF ScrollKeepingAnchor(QPointF scroll, QPointF anchor, double oldScale, double newScale);

// The slider position (thousandths) that shows the scale: the scale itself
// inside the slider's range, its nearer end outside.
int SliderPositionFor(double scale);

}  // namespace quillon
