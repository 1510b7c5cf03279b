#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "picture/cropgeometry.h"

namespace quillon {
namespace {

constexpr ViewExtent kView{489.0, 244.0};
constexpr CropRect kCrop{100, 50, 300, 150};

struct BoxCase {
  int corner;
  CropPoint mouse;
  CropRect box;
  int anchor;
};

TEST(CornerDragBoxOf, GrabbedCornerFollowsTheMouseInsideTheView) {
  const BoxCase cases[] = {
      {kTopLeft, {80, 40}, {80, 40, 300, 150}, kBottomRight},
      {kTopLeft, {-30, -5}, {0, 0, 300, 150}, kBottomRight},
      {kTopRight, {320, 30}, {100, 30, 320, 150}, kBottomLeft},
      {kTopRight, {600, -1}, {100, 0, 489, 150}, kBottomLeft},
      {kBottomRight, {400, 160}, {100, 50, 400, 160}, kTopLeft},
      {kBottomRight, {320, 250}, {100, 50, 320, 244}, kTopLeft},
      {kBottomLeft, {90, 170}, {90, 50, 300, 170}, kTopRight},
      {kBottomLeft, {-1, 999}, {0, 50, 300, 244}, kTopRight},
      // Inward sides are not clamped: the box may turn inside out.
      {kBottomRight, {50, 20}, {100, 50, 50, 20}, kTopLeft},
  };
  for (const BoxCase& c : cases) {
    const CornerDragBox drag = CornerDragBoxOf(kCrop, c.corner, c.mouse, kView);
    EXPECT_EQ(drag.box, c.box) << "corner " << c.corner;
    EXPECT_EQ(drag.anchor, c.anchor) << "corner " << c.corner;
  }
  EXPECT_EQ(CornerDragBoxOf(kCrop, 4, {0, 0}, kView).anchor, -1);
}

struct FitCase {
  CropRect box;
  int anchor;
  int columns;
  int rows;
  CropRect expected;
};

TEST(FitCropAspect, ShortensOneSideAroundTheAnchor) {
  const FitCase cases[] = {
      {{100, 50, 400, 160}, kTopLeft, 200, 100, {100, 50, 320, 160}},
      {{100, 50, 320, 244}, kTopLeft, 200, 100, {100, 50, 320, 160}},
      {{100, 50, 400, 160}, kTopRight, 200, 100, {180, 50, 400, 160}},
      {{100, 50, 400, 160}, kBottomRight, 200, 100, {180, 50, 400, 160}},
      {{100, 50, 320, 244}, kBottomRight, 200, 100, {100, 134, 320, 244}},
      {{100, 50, 320, 244}, kBottomLeft, 200, 100, {100, 134, 320, 244}},
      // Only the shortened side is truncated; the other keeps its fraction.
      {{0, 0, 100.5f, 30}, kTopLeft, 2, 1, {0, 0, 60, 30}},
      {{0, 0, 33.7f, 100}, kTopLeft, 1, 1, {0, 0, 33.7f, 33}},
      {{0, 0, 100, 50}, kTopLeft, 2, 1, {0, 0, 100, 50}},  // already in proportion
      {{100, 50, 400, 160}, 4, 200, 100, {0, 0, 0, 0}},    // no such anchor
      {{100, 50, 400, 160}, -1, 200, 100, {0, 0, 0, 0}},
      {{100, 50, 400, 160}, kTopLeft, 0, 100, {0, 0, 0, 0}},  // no proportions
      {{100, 50, 400, 160}, kTopLeft, 200, 0, {0, 0, 0, 0}},
  };
  for (const FitCase& c : cases) {
    EXPECT_EQ(FitCropAspect(c.box, c.anchor, c.columns, c.rows), c.expected)
        << "box " << c.box.left << "," << c.box.top << "," << c.box.right << "," << c.box.bottom
        << " anchor " << c.anchor;
  }
}

struct DragCase {
  int corner;
  CropPoint mouse;
  CropRect expected;
};

TEST(DragCropCorner, FitsTheBoxAndKeepsTheMinimumSize) {
  const DragCase cases[] = {
      {kBottomRight, {400, 160}, {100, 50, 320, 160}},
      {kBottomRight, {320, 250}, {100, 50, 320, 160}},  // bottom clamped to 244 first
      {kTopLeft, {0, 0}, {0, 0, 300, 150}},
      // Reaching or passing the opposite corner stops at 16 x 8 at the anchor.
      {kBottomRight, {104, 52}, {100, 50, 116, 58}},
      {kBottomRight, {50, 20}, {100, 50, 116, 58}},
      {kBottomRight, {100, 50}, {100, 50, 116, 58}},
      {kTopLeft, {400, 200}, {284, 142, 300, 150}},
      {kTopRight, {0, 240}, {100, 142, 116, 150}},
      {kBottomLeft, {480, 0}, {284, 50, 300, 58}},
      {7, {400, 160}, kCrop},  // no such corner: nothing changes
  };
  for (const DragCase& c : cases) {
    EXPECT_EQ(DragCropCorner(kCrop, c.corner, c.mouse, kView, 200, 100), c.expected)
        << "corner " << c.corner << " to " << c.mouse.x << "," << c.mouse.y;
  }
}

TEST(DragCropCorner, TallMazesGetAMinimumWidthOfEight) {
  const CropRect crop{100, 50, 150, 150};  // 1 : 2
  EXPECT_EQ(DragCropCorner(crop, kBottomRight, {0, 0}, kView, 50, 100),
            (CropRect{100, 50, 108, 66}));
}

TEST(DragCropCorner, MinimumThatDoesNotFitTheViewKeepsTheCrop) {
  // 400 : 10 needs at least 320 x 8, more than this view is wide.
  const ViewExtent narrow{200.0, 200.0};
  const CropRect crop{0, 0, 200, 5};
  EXPECT_EQ(DragCropCorner(crop, kBottomRight, {10, 10}, narrow, 400, 10), crop);
}

// A small seeded sequence of mouse positions, some far outside the view.
class MousePath {
 public:
  explicit MousePath(uint32_t seed) : state_(seed) {}
  CropPoint Next() { return {Coordinate(), Coordinate()}; }

 private:
  float Coordinate() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 16) / 65535.0f * 700.0f - 100.0f;
  }
  uint32_t state_;
};

struct Proportions {
  int columns;
  int rows;
};

// Whatever the mouse does, a crop that starts inside the view stays inside it,
// keeps the minimum size and the maze's proportions, and the anchor stays put.
TEST(DragCropCorner, InvariantsOverManyMouseSteps) {
  const Proportions proportions[] = {{200, 100}, {100, 100}, {10, 10}, {150, 400}, {400, 37}};
  for (const Proportions& p : proportions) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      MousePath mouse(seed);
      CropRect crop = ResetCropRect(0.9, kView, p.columns, p.rows);
      for (int step = 0; step < 200; ++step) {
        const int corner = static_cast<int>((seed + static_cast<uint32_t>(step)) % 4);
        const CropPoint anchorBefore = CornersOf(crop)[static_cast<size_t>((corner + 2) % 4)];
        crop = DragCropCorner(crop, corner, mouse.Next(), kView, p.columns, p.rows);
        SCOPED_TRACE(testing::Message()
                     << p.columns << ":" << p.rows << " seed " << seed << " step " << step);
        const CropPoint anchorAfter = CornersOf(crop)[static_cast<size_t>((corner + 2) % 4)];
        EXPECT_EQ(anchorAfter.x, anchorBefore.x);
        EXPECT_EQ(anchorAfter.y, anchorBefore.y);
        ASSERT_GE(crop.width(), kMinimumCropSize - 1e-4);
        ASSERT_GE(crop.height(), kMinimumCropSize - 1e-4);
        ASSERT_GE(crop.left, 0.0f);
        ASSERT_GE(crop.top, 0.0f);
        ASSERT_LE(crop.right, kView.width + 1e-4);
        ASSERT_LE(crop.bottom, kView.height + 1e-4);
        // Proportions hold up to the truncation of one side to whole units.
        const double wanted = static_cast<double>(p.columns) / p.rows;
        const double w = crop.width();
        const double h = crop.height();
        EXPECT_TRUE(std::abs(w - h * wanted) < 1.0 + 1e-3 || std::abs(h - w / wanted) < 1.0 + 1e-3)
            << w << " x " << h;
      }
    }
  }
}

}  // namespace
}  // namespace quillon
