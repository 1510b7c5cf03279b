#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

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

TEST(DragCropCorner, ProportionsThatCannotReachEightUnitsGetASmallerMinimum) {
  // 400 : 10 would need 320 x 8, more than this view is wide; the largest crop
  // is 200 x 5, so the minimum is a tenth of its shorter side.
  const ViewExtent narrow{200.0, 200.0};
  EXPECT_DOUBLE_EQ(MinimumCropSide(narrow, 400, 10), 0.5);
  const CropRect crop{0, 0, 200, 5};
  EXPECT_EQ(DragCropCorner(crop, kBottomRight, {10, 10}, narrow, 400, 10),
            (CropRect{0, 0, 20, 0.5f}));
}

TEST(DragCropCorner, TheMinimumIsEightUnitsWhereTheProportionsReachIt) {
  EXPECT_DOUBLE_EQ(MinimumCropSide(kView, 200, 100), 8.0);
  EXPECT_DOUBLE_EQ(MinimumCropSide(kView, 10, 10), 8.0);
  EXPECT_DOUBLE_EQ(MinimumCropSide(kView, 50, 100), 8.0);
}

struct Shape {
  int columns;
  int rows;
};

struct ShapeInView {
  Shape shape;
  const char* photo;
  ViewExtent view;
};

void PrintTo(const ShapeInView& row, std::ostream* os) {
  *os << row.shape.columns << "x" << row.shape.rows << " on a " << row.photo << " photo";
}

class CroppableShapeTest : public ::testing::TestWithParam<ShapeInView> {
 protected:
  int Columns() const { return GetParam().shape.columns; }
  int Rows() const { return GetParam().shape.rows; }
  ViewExtent View() const { return GetParam().view; }
  double Minimum() const { return MinimumCropSide(View(), Columns(), Rows()); }
  static double Shorter(const CropRect& crop) { return std::min(crop.width(), crop.height()); }
  void ExpectInView(const CropRect& crop) const {
    EXPECT_GE(crop.left, 0.0f);
    EXPECT_GE(crop.top, 0.0f);
    EXPECT_LE(crop.right, View().width + 1e-3);
    EXPECT_LE(crop.bottom, View().height + 1e-3);
  }
};

// Every maze shape can be cropped in both kinds of view: the reset crop keeps
// the minimum, each corner can shrink it and grow it again, and a corner
// dragged past the opposite one leaves the smallest crop, never nothing.
TEST_P(CroppableShapeTest, EveryCornerShrinksAndGrowsTheResetCrop) {
  const CropRect reset = ResetCropRect(kResetCropFraction, View(), Columns(), Rows());
  ASSERT_GE(Shorter(reset), Minimum() - 1e-4);
  ExpectInView(reset);
  for (int corner = kTopLeft; corner <= kBottomLeft; ++corner) {
    SCOPED_TRACE(::testing::Message() << "corner " << corner);
    const CropPoint grabbed = CornersOf(reset)[static_cast<size_t>(corner)];
    const CropPoint anchor = CornersOf(reset)[static_cast<size_t>((corner + 2) % 4)];
    // A third of the way towards the opposite corner.
    const CropPoint inward{grabbed.x + (anchor.x - grabbed.x) / 3.0f,
                           grabbed.y + (anchor.y - grabbed.y) / 3.0f};
    const CropRect smaller = DragCropCorner(reset, corner, inward, View(), Columns(), Rows());
    EXPECT_LT(smaller.height(), reset.height());
    EXPECT_GE(Shorter(smaller), Minimum() - 1e-4);
    ExpectInView(smaller);
    const CropRect larger = DragCropCorner(smaller, corner, grabbed, View(), Columns(), Rows());
    EXPECT_GT(larger.height(), smaller.height());
    ExpectInView(larger);
    // Past the opposite corner: the smallest crop at the anchor.
    const CropPoint beyond{anchor.x + (anchor.x - grabbed.x), anchor.y + (anchor.y - grabbed.y)};
    const CropRect smallest = DragCropCorner(reset, corner, beyond, View(), Columns(), Rows());
    EXPECT_NEAR(Shorter(smallest), Minimum(), 1e-3);
    EXPECT_GT(smallest.width(), 0.0f);
    EXPECT_GT(smallest.height(), 0.0f);
    const CropPoint anchorAfter = CornersOf(smallest)[static_cast<size_t>((corner + 2) % 4)];
    EXPECT_EQ(anchorAfter.x, anchor.x);
    EXPECT_EQ(anchorAfter.y, anchor.y);
    ExpectInView(smallest);
  }
}

// The picture area of the crop window (489 x 605) with a landscape photo of
// 2 : 1 and a portrait photo of 1 : 3 fitted into it.
constexpr ViewExtent kLandscape{489.0, 244.0};
constexpr ViewExtent kPortrait{201.0, 605.0};

std::vector<ShapeInView> AllShapes() {
  const Shape shapes[] = {{10, 400}, {400, 10}, {10, 10},  {400, 400}, {10, 100},
                          {100, 10}, {37, 400}, {400, 37}, {150, 151}, {200, 100}};
  std::vector<ShapeInView> rows;
  for (const Shape& shape : shapes) {
    rows.push_back({shape, "landscape", kLandscape});
    rows.push_back({shape, "portrait", kPortrait});
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Shapes, CroppableShapeTest, ::testing::ValuesIn(AllShapes()),
                         [](const ::testing::TestParamInfo<ShapeInView>& row) {
                           return std::to_string(row.param.shape.columns) + "x" +
                                  std::to_string(row.param.shape.rows) + "On" +
                                  (row.param.view.width > row.param.view.height ? "Landscape"
                                                                                : "Portrait");
                         });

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
        ASSERT_GE(std::min(crop.width(), crop.height()),
                  MinimumCropSide(kView, p.columns, p.rows) - 1e-4);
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
