/*
 * Pure zoom arithmetic that the view combines: FitScale feeds ZoomRangeFor, and SteppedScale
 * clamps into that range.
 */
#include "ui/viewzoom.h"

#include <algorithm>
#include <cmath>

namespace quillon {

double FitScale(QSize picture, QSize viewport) {
  if (picture.isEmpty() || viewport.isEmpty()) {
    return 1.0;
  }
  const double fit = std::min(static_cast<double>(viewport.width()) / picture.width(),
                              static_cast<double>(viewport.height()) / picture.height());
  // A picture smaller than the viewport would fit at a scale above kHighest, so the fit is capped
  // there.
  return std::min(fit, zoom::kHighest);
}

double ZoomRange::Clamp(double scale) const {
  return std::clamp(scale, lowest, highest);
}

// A fit of 0.5 gives a lowest of min(0.5, 0.3) = 0.3; a fit of 0.1 lets the user zoom out to 0.1.
ZoomRange ZoomRangeFor(double fitScale) {
  return {std::min(fitScale, zoom::kSliderLowest), zoom::kHighest};
}

// Steps may be fractional. From 1.0, two steps give 1.25² = 1.5625.
double SteppedScale(double scale, double steps, const ZoomRange& range) {
  return range.Clamp(scale * std::pow(zoom::kStepFactor, steps));
}

QPointF ScrollKeepingAnchor(QPointF scroll, QPointF anchor, double oldScale, double newScale) {
  if (oldScale <= 0.0) {
    return scroll;
  }
  // The anchor is turned into a picture point at the old scale. Scroll (100, 0), anchor (50, 0),
  // old scale 1 and new scale 2 give 150, so the new scroll is 150 × 2 − 50 = 250.
  const QPointF inPicture = (scroll + anchor) / oldScale;
  return inPicture * newScale - anchor;
}

int SliderPositionFor(double scale) {
  const double kept = std::clamp(scale, zoom::kSliderLowest, zoom::kSliderHighest);
  // A scale of 0.5 gives position 500; a scale of 2.0 is held at the end, 1000.
  return static_cast<int>(std::lround(kept * 1000.0));
}

}  // namespace quillon
