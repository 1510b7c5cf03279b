#pragma once

#include <array>

namespace quillon {

// Crop geometry of the crop window, in layout units of its view (the view's
// picture in device pixels divided by the scene scale). Layout units are used
// everywhere, including the mouse limits of the view; pixels appear only where
// a picture is read (CropInViewPixels, CropInSourcePixels), so a crop covers the
// same part of the photograph at every display scale.

struct CropPoint {
  float x = 0.0f;
  float y = 0.0f;
};

// Left, top, right, bottom, in single precision like the crop window's state.
struct CropRect {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;

  float width() const { return right - left; }
  float height() const { return bottom - top; }
  friend bool operator==(const CropRect&, const CropRect&) = default;
};

// The view's extent in layout units: its picture's pixel size / scene scale.
struct ViewExtent {
  double width = 0.0;
  double height = 0.0;
};

ViewExtent ViewExtentOf(int viewPixelWidth, int viewPixelHeight, double sceneScale);

enum CropCorner : int { kTopLeft = 0, kTopRight = 1, kBottomRight = 2, kBottomLeft = 3 };
using CropCorners = std::array<CropPoint, 4>;

// Distance (layout units) below which a press grabs a corner, and the size a
// crop must exceed in both directions before a press inside it starts a move.
inline constexpr double kCornerReach = 20.0;
inline constexpr float kMoveableSize = 20.0f;

// A corner drag never makes the crop's shorter side smaller than this, so the
// grabbed corner cannot pass the opposite one and every picture cut from the
// crop has pixels...
inline constexpr double kMinimumCropSize = 8.0;
// ...unless the maze's proportions cannot reach it inside the view (10 x 400
// cells on a landscape photo: the tallest crop that fits is about 6 units
// wide). The minimum is then this share of the largest crop's shorter side,
// the smallest share "Reset Crop Area" would make, so the reset crop and
// every crop between it and the minimum can be reached.
inline constexpr double kSmallestCropShare = 0.1;

// The crop after a load and after "Reset Crop Area": 90 % of the view.
inline constexpr double kResetCropFraction = 0.9;

// The largest rectangle with the proportions pictureWidth : pictureHeight that
// fits into the view shrunk by fraction (clamped to 0.1 .. 1), centred in the
// whole view. A view or picture without area leaves the picture's own size.
CropRect ResetCropRect(double fraction, ViewExtent view, int pictureWidth, int pictureHeight);

// 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
CropCorners CornersOf(const CropRect& rect);

// The corner nearer than kCornerReach to the point; of several, the last in
// corner order wins. -1 when none is that near.
int HitCropCorner(const CropCorners& corners, CropPoint point);

// The rectangle in which the grabbed corner follows the mouse, clamped to the
// view on its outward sides, and the opposite corner that stays put.
struct CornerDragBox {
  CropRect box;
  int anchor = -1;
};
CornerDragBox CornerDragBoxOf(const CropRect& rect, int corner, CropPoint mouse, ViewExtent view);

// Shrinks the box to columns : rows around the anchor corner; only the
// shortened side is truncated to whole units. An anchor outside 0..3, or a
// count that is not positive, gives the empty rectangle (0, 0, 0, 0).
CropRect FitCropAspect(const CropRect& box, int anchor, int columns, int rows);

// The crop for a maze of new proportions: as large as before (the same area)
// about the same centre, with columns : rows as FitCropAspect makes them; made
// smaller where it would not fit in the view and moved into it where it would
// stick out. A crop without area, a view without area or a count that is not
// positive gives the crop unchanged.
CropRect RefitCropRect(const CropRect& crop, ViewExtent view, int columns, int rows);

// The shortest the crop's shorter side may become by a corner drag in this
// view: kMinimumCropSize, or less where the proportions need it (see above).
double MinimumCropSide(ViewExtent view, int columns, int rows);

// One mouse step of a corner drag: the box, fitted to columns : rows. When the
// fit's shorter side would be below MinimumCropSide (the corner reached or
// passed the opposite one), the crop becomes the smallest one with those
// proportions at the anchor instead; if even that does not fit in the view
// (the crop was near an edge), the crop stays as it was.
CropRect DragCropCorner(const CropRect& rect, int corner, CropPoint mouse, ViewExtent view,
                        int columns, int rows);

// Whether a press at the point starts moving the crop: the crop is wider and
// taller than kMoveableSize and holds the point (left and top inclusive, right
// and bottom exclusive).
bool StartsCropMove(const CropRect& rect, CropPoint point);

// One mouse step of a move. Horizontally, then vertically, the crop follows the
// mouse only if it then lies wholly in the view (edges may touch); a refused
// shift is dropped, not shortened. The reference point follows the mouse either
// way.
struct CropMoveStep {
  CropRect rect;
  CropPoint lastMousePoint;
};
CropMoveStep MoveCropStep(const CropRect& rect, CropPoint lastMousePoint, CropPoint mouse,
                          ViewExtent view);

// A rectangle in pixels of some picture, in double precision.
struct PixelRect {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;

  double width() const { return right - left; }
  double height() const { return bottom - top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The crop in device pixels of the view's picture.
PixelRect CropInViewPixels(const CropRect& crop, double sceneScale);

// The crop in pixels of the full photograph: every coordinate times
// sourceWidth / viewPixelWidth x sceneScale. Empty when the view has no width.
PixelRect CropInSourcePixels(const CropRect& crop, int sourceWidth, int viewPixelWidth,
                             double sceneScale);

// The crop in layout units of the view from one in pixels of the photograph,
// the other way round from CropInSourcePixels. Empty when the photograph has
// no width.
CropRect CropFromSourcePixels(const PixelRect& crop, int sourceWidth, int viewPixelWidth,
                              double sceneScale);

}  // namespace quillon
