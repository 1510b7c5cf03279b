/*
 * Implements the crop window's geometry in layout units: the reset crop, corner hits, corner
 * drags, moves and conversion to pixels. A corner drag runs through CornerDragBoxOf, which gives a
 * box and its anchor. FitSize then brings that box to columns : rows, MinimumCropSide bounds it,
 * and PlaceAtAnchor sets it back against the anchor. Moves shift one axis at a time and keep only
 * shifts that leave the crop inside the view. Arithmetic runs in double and is narrowed to the
 * float CropRect only when a rectangle is built.
 */
#include "picture/cropgeometry.h"

#include <algorithm>
#include <cmath>

namespace quillon {

namespace {

// Narrows double results to the single precision that CropRect stores.
float Single(double value) {
  return static_cast<float>(value);
}

bool LiesWithin(const CropRect& rect, ViewExtent view) {
  return rect.left >= 0.0f && rect.top >= 0.0f && rect.right <= view.width &&
         rect.bottom <= view.height;
}

CropRect Shifted(const CropRect& rect, float dx, float dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// Width and height with the proportions columns : rows inside dx x dy; the
// shortened side is truncated to whole units.
struct FittedSize {
  double dx;
  double dy;
};

FittedSize FitSize(double dx, double dy, int columns, int rows) {
  // Compares dx/dy with columns/rows by cross-multiplying, which needs no division by dy. For a
  // 300 x 100 box at 2 : 1, 300 > 200, so the width shortens to trunc(100*2/1) = 200. For a 100 x
  // 300 box at 2 : 1, the height becomes trunc(100/2) = 50.
  if (dx * rows > dy * columns) {
    return {std::trunc(dy * columns / rows), dy};
  }
  return {dx, std::trunc(dx * rows / columns)};
}

// The crop with the proportions columns : rows whose shorter side is `side`.
FittedSize SizeWithShorterSide(double side, int columns, int rows) {
  // The smaller count lies along the shorter side. With side 8 at 3 : 2 this gives 12 x 8.
  if (columns >= rows) {
    return {side * columns / rows, side};
  }
  return {side, side * rows / columns};
}

double ShorterSide(FittedSize size) {
  return std::min(size.dx, size.dy);
}

CropRect PlaceAtAnchor(const CropRect& box, int anchor, FittedSize size) {
  const double left = box.left;
  const double top = box.top;
  const double right = box.right;
  const double bottom = box.bottom;
  // The anchor's two coordinates are copied from the box unchanged, and only the opposite sides
  // are computed from the size. An anchor outside 0..3 gives the empty rectangle.
  switch (anchor) {
    case kTopLeft:
      return {box.left, box.top, Single(left + size.dx), Single(top + size.dy)};
    case kTopRight:
      return {Single(right - size.dx), box.top, box.right, Single(top + size.dy)};
    case kBottomRight:
      return {Single(right - size.dx), Single(bottom - size.dy), box.right, box.bottom};
    case kBottomLeft:
      return {box.left, Single(bottom - size.dy), Single(left + size.dx), box.bottom};
    default:
      return {};
  }
}

bool IsAnchor(int anchor) {
  return anchor >= kTopLeft && anchor <= kBottomLeft;
}

}  // namespace

ViewExtent ViewExtentOf(int viewPixelWidth, int viewPixelHeight, double sceneScale) {
  // The negated test also catches a NaN scale; the zero extent that results counts as a view
  // without area everywhere below.
  if (!(sceneScale > 0.0)) {
    return {};
  }
  return {viewPixelWidth / sceneScale, viewPixelHeight / sceneScale};
}

CropRect ResetCropRect(double fraction, ViewExtent view, int pictureWidth, int pictureHeight) {
  // With fraction 0.9, a 1000 x 600 view and a 400 x 300 picture, the area is 900 x 540. The scale
  // is min(2.25, 1.8) = 1.8, giving 720 x 540 at left 140, top 30.
  const double f = std::clamp(fraction, 0.1, 1.0);
  const double areaWidth = view.width * f;
  const double areaHeight = view.height * f;
  double width = pictureWidth;
  double height = pictureHeight;
  if (areaWidth > 0.0 && areaHeight > 0.0 && pictureWidth > 0 && pictureHeight > 0) {
    const double scale = std::min(areaWidth / pictureWidth, areaHeight / pictureHeight);
    width = pictureWidth * scale;
    height = pictureHeight * scale;
  }
  const double left = (view.width - width) / 2.0;
  const double top = (view.height - height) / 2.0;
  return {Single(left), Single(top), Single(left + width), Single(top + height)};
}

CropCorners CornersOf(const CropRect& rect) {
  return {CropPoint{rect.left, rect.top}, CropPoint{rect.right, rect.top},
          CropPoint{rect.right, rect.bottom}, CropPoint{rect.left, rect.bottom}};
}

int HitCropCorner(const CropCorners& corners, CropPoint point) {
  int hit = -1;
  // The loop never breaks, so a later corner overwrites an earlier hit. A point exactly
  // kCornerReach away misses.
  for (int k = 0; k < static_cast<int>(corners.size()); ++k) {
    const CropPoint& corner = corners[static_cast<size_t>(k)];
    const double distance = std::hypot(static_cast<double>(point.x) - corner.x,
                                       static_cast<double>(point.y) - corner.y);
    if (distance < kCornerReach) {
      hit = k;
    }
  }
  return hit;
}

CornerDragBox CornerDragBoxOf(const CropRect& rect, int corner, CropPoint mouse, ViewExtent view) {
  const float w = Single(view.width);
  const float h = Single(view.height);
  // Only the outward sides are clamped to the view, so the mouse can pass the opposite corner;
  // that leaves a box with negative width or height, which DragCropCorner handles.
  switch (corner) {
    case kTopLeft:
      return {{std::max(mouse.x, 0.0f), std::max(mouse.y, 0.0f), rect.right, rect.bottom},
              kBottomRight};
    case kTopRight:
      return {{rect.left, std::max(mouse.y, 0.0f), std::min(mouse.x, w), rect.bottom}, kBottomLeft};
    case kBottomRight:
      return {{rect.left, rect.top, std::min(mouse.x, w), std::min(mouse.y, h)}, kTopLeft};
    case kBottomLeft:
      return {{std::max(mouse.x, 0.0f), rect.top, rect.right, std::min(mouse.y, h)}, kTopRight};
    default:
      return {rect, -1};
  }
}

CropRect FitCropAspect(const CropRect& box, int anchor, int columns, int rows) {
  if (!IsAnchor(anchor) || columns <= 0 || rows <= 0) {
    return {};
  }
  const double dx = static_cast<double>(box.right) - box.left;
  const double dy = static_cast<double>(box.bottom) - box.top;
  return PlaceAtAnchor(box, anchor, FitSize(dx, dy, columns, rows));
}

CropRect RefitCropRect(const CropRect& crop, ViewExtent view, int columns, int rows) {
  const double width = static_cast<double>(crop.right) - crop.left;
  const double height = static_cast<double>(crop.bottom) - crop.top;
  if (width <= 0.0 || height <= 0.0 || view.width <= 0.0 || view.height <= 0.0 || columns <= 0 ||
      rows <= 0) {
    return crop;
  }
  const double aspect = static_cast<double>(columns) / rows;
  // The square root keeps the area, since newWidth x newHeight = width x height. A 200 x 50 crop
  // refitted to 1 : 1 becomes 100 x 100.
  double newWidth = std::sqrt(width * height * aspect);
  double newHeight = newWidth / aspect;
  // One factor shrinks both sides, so the proportions hold; the clamps below then only move the
  // crop into the view.
  const double shrink = std::min({1.0, view.width / newWidth, view.height / newHeight});
  newWidth *= shrink;
  newHeight *= shrink;
  const double centreX = crop.left + width / 2.0;
  const double centreY = crop.top + height / 2.0;
  const double left = std::clamp(centreX - newWidth / 2.0, 0.0, view.width - newWidth);
  const double top = std::clamp(centreY - newHeight / 2.0, 0.0, view.height - newHeight);
  const CropRect box{Single(left), Single(top), Single(left + newWidth), Single(top + newHeight)};
  // The side that FitCropAspect shortens loses less than one unit; splitting
  // that between both ends keeps the centre.
  const CropRect fitted = FitCropAspect(box, kTopLeft, columns, rows);
  // The shortened side loses its fraction of a unit at the far end. Moving by half of that loss
  // puts the crop back about the old centre.
  const double shiftX = (box.width() - static_cast<double>(fitted.width())) / 2.0;
  const double shiftY = (box.height() - static_cast<double>(fitted.height())) / 2.0;
  return {Single(fitted.left + shiftX), Single(fitted.top + shiftY), Single(fitted.right + shiftX),
          Single(fitted.bottom + shiftY)};
}

double MinimumCropSide(ViewExtent view, int columns, int rows) {
  if (columns <= 0 || rows <= 0 || !(view.width > 0.0) || !(view.height > 0.0)) {
    return kMinimumCropSize;
  }
  // largestScale is the units per cell of the largest crop with these proportions that fits in the
  // view. For 10 x 400 cells in a 1500 x 1000 view it is min(150, 2.5) = 2.5, so the shorter side
  // is 25 and the minimum is min(8, 2.5) = 2.5.
  const double largestScale = std::min(view.width / columns, view.height / rows);
  const double largestShorterSide = largestScale * std::min(columns, rows);
  return std::min(kMinimumCropSize, kSmallestCropShare * largestShorterSide);
}

CropRect DragCropCorner(const CropRect& rect, int corner, CropPoint mouse, ViewExtent view,
                        int columns, int rows) {
  const CornerDragBox drag = CornerDragBoxOf(rect, corner, mouse, view);
  if (!IsAnchor(drag.anchor) || columns <= 0 || rows <= 0) {
    return rect;
  }
  const double dx = static_cast<double>(drag.box.right) - drag.box.left;
  const double dy = static_cast<double>(drag.box.bottom) - drag.box.top;
  const FittedSize fitted = FitSize(dx, dy, columns, rows);
  const double minimum = MinimumCropSide(view, columns, rows);
  // A mouse past the opposite corner gives a non-positive fit, for example dx = -10 gives -10 x
  // -10 at 1 : 1. That case, like one below the minimum, falls through to the smallest crop.
  if (fitted.dx > 0.0 && fitted.dy > 0.0 && ShorterSide(fitted) >= minimum) {
    return PlaceAtAnchor(drag.box, drag.anchor, fitted);
  }
  const CropRect smallest =
      PlaceAtAnchor(drag.box, drag.anchor, SizeWithShorterSide(minimum, columns, rows));
  // Placed against an anchor near an edge, the smallest crop can stick out of the view; the
  // previous crop is then kept.
  return LiesWithin(smallest, view) ? smallest : rect;
}

bool StartsCropMove(const CropRect& rect, CropPoint point) {
  return rect.width() > kMoveableSize && rect.height() > kMoveableSize && point.x >= rect.left &&
         point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

CropMoveStep MoveCropStep(const CropRect& rect, CropPoint lastMousePoint, CropPoint mouse,
                          ViewExtent view) {
  CropMoveStep step{rect, lastMousePoint};
  // The vertical shift starts from the rectangle the horizontal step left, so a diagonal drag
  // against one edge still slides along the other axis. The reference point advances even after a
  // refused shift, so that distance is lost for good.
  const CropRect across = Shifted(step.rect, mouse.x - step.lastMousePoint.x, 0.0f);
  if (LiesWithin(across, view)) {
    step.rect = across;
  }
  step.lastMousePoint.x = mouse.x;
  const CropRect down = Shifted(step.rect, 0.0f, mouse.y - step.lastMousePoint.y);
  if (LiesWithin(down, view)) {
    step.rect = down;
  }
  step.lastMousePoint.y = mouse.y;
  return step;
}

PixelRect CropInViewPixels(const CropRect& crop, double sceneScale) {
  return {crop.left * sceneScale, crop.top * sceneScale, crop.right * sceneScale,
          crop.bottom * sceneScale};
}

PixelRect CropInSourcePixels(const CropRect& crop, int sourceWidth, int viewPixelWidth,
                             double sceneScale) {
  if (viewPixelWidth <= 0) {
    return {};
  }
  // Multiplying by sceneScale turns layout units into view pixels, and sourceWidth /
  // viewPixelWidth turns those into photograph pixels. The same factor serves both axes. For a
  // 4000-pixel photograph, a 1000-pixel view and scale 2, k = 8, so left 10 becomes 80.
  const double k = static_cast<double>(sourceWidth) / viewPixelWidth * sceneScale;
  return {crop.left * k, crop.top * k, crop.right * k, crop.bottom * k};
}

CropRect CropFromSourcePixels(const PixelRect& crop, int sourceWidth, int viewPixelWidth,
                              double sceneScale) {
  // A zero sourceWidth would make k zero and every division below infinite or NaN.
  if (sourceWidth <= 0) {
    return {};
  }
  const double k = static_cast<double>(sourceWidth) / viewPixelWidth * sceneScale;
  return {Single(crop.left / k), Single(crop.top / k), Single(crop.right / k),
          Single(crop.bottom / k)};
}

}  // namespace quillon
