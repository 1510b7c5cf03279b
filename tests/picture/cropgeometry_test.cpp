/*
 * Checks the crop window's geometry, all in layout units over a view extent that ViewExtentOf
 * derives from device pixels. ResetCropRect centres the largest crop with the picture's
 * proportions. A mouse press is tested against the corners and then against the inside to decide
 * between resizing and moving. MoveCropStep then moves the crop and hands back the mouse point the
 * next step measures from. Crops also convert to view pixels, to photograph pixels and back. kView
 * is a 1000 x 500 photograph fitted into the area at 100 %.
 */
#include <gtest/gtest.h>

#include "picture/cropgeometry.h"

namespace quillon {
namespace {

constexpr ViewExtent kView{489.0, 244.0};  // a 1000 x 500 photo in the 489 x 605 area

// Reset crops come from float arithmetic, so each edge is compared within a tolerance rather than
// exactly.
void ExpectNear(const CropRect& actual, const CropRect& expected, float tolerance) {
  EXPECT_NEAR(actual.left, expected.left, tolerance);
  EXPECT_NEAR(actual.top, expected.top, tolerance);
  EXPECT_NEAR(actual.right, expected.right, tolerance);
  EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
}

TEST(ViewExtentOf, PixelsDividedByTheSceneScale) {
  EXPECT_DOUBLE_EQ(ViewExtentOf(489, 244, 1.0).width, 489.0);
  // At 1.5, 733 device pixels are 733 / 1.5, about 488.67 units, and 366 are exactly 244; a scale
  // of 0 gives width 0 rather than a division.
  EXPECT_DOUBLE_EQ(ViewExtentOf(733, 366, 1.5).width, 733.0 / 1.5);
  EXPECT_DOUBLE_EQ(ViewExtentOf(733, 366, 1.5).height, 244.0);
  EXPECT_DOUBLE_EQ(ViewExtentOf(733, 366, 0.0).width, 0.0);
}

struct ResetCase {
  double fraction;
  ViewExtent view;
  int pictureWidth;
  int pictureHeight;
  CropRect expected;
};

TEST(ResetCropRect, LargestCentredCropWithTheMazeProportions) {
  // For the square at 0.9 the side is 244 x 0.9 = 219.6, so left = (489 - 219.6) / 2 = 134.7 and
  // top = (244 - 219.6) / 2 = 12.2; at 1.0 the 2 : 1 crop is 488 x 244, leaving 0.5 each side.
  const ResetCase cases[] = {
      {0.9, kView, 400, 400, {134.7f, 12.2f, 354.3f, 231.8f}},
      {0.9, kView, 100, 50, {24.9f, 12.2f, 464.1f, 231.8f}},
      {1.0, kView, 200, 100, {0.5f, 0.0f, 488.5f, 244.0f}},
      {5.0, kView, 200, 100, {0.5f, 0.0f, 488.5f, 244.0f}},           // fraction clamped to 1
      {0.0, kView, 400, 400, {232.3f, 109.8f, 256.7f, 134.2f}},       // ... and to 0.1
      {0.9, {0.0, 0.0}, 200, 100, {-100.0f, -50.0f, 100.0f, 50.0f}},  // no area: size kept
  };
  for (const ResetCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.pictureWidth << "x" << c.pictureHeight << " fraction " << c.fraction);
    ExpectNear(ResetCropRect(c.fraction, c.view, c.pictureWidth, c.pictureHeight), c.expected,
               1e-3f);
  }
}

TEST(ResetCropRect, PictureWithoutSizeDoesNotDivideByZero) {
  // A 0 x 0 picture gives a crop of no width centred on the view, at 489 / 2 = 244.5.
  const CropRect r = ResetCropRect(0.9, kView, 0, 0);
  EXPECT_FLOAT_EQ(r.width(), 0.0f);
  EXPECT_FLOAT_EQ(r.left, 244.5f);
}

TEST(CornersOf, ClockwiseFromTopLeft) {
  // Indices run clockwise from top-left, matching the corner constants.
  const CropCorners c = CornersOf({100, 50, 300, 150});
  EXPECT_EQ(c[kTopLeft].x, 100.0f);
  EXPECT_EQ(c[kTopLeft].y, 50.0f);
  EXPECT_EQ(c[kTopRight].x, 300.0f);
  EXPECT_EQ(c[kTopRight].y, 50.0f);
  EXPECT_EQ(c[kBottomRight].x, 300.0f);
  EXPECT_EQ(c[kBottomRight].y, 150.0f);
  EXPECT_EQ(c[kBottomLeft].x, 100.0f);
  EXPECT_EQ(c[kBottomLeft].y, 150.0f);
}

struct HitCase {
  CropRect rect;
  CropPoint point;
  int expected;
};

TEST(HitCropCorner, NearerThanTwentyUnitsAndTheLastWins) {
  const CropRect wide{100, 50, 300, 150};
  // Distance must be strictly under 20, e.g. 12 across and 12 down is 16.97 and hits; when several
  // corners are in reach the highest index wins.
  const HitCase cases[] = {
      {wide, {100, 50}, 0},
      {wide, {300, 50}, 1},
      {wide, {300, 150}, 2},
      {wide, {100, 150}, 3},
      {wide, {119, 50}, 0},   // 19 units away
      {wide, {120, 50}, -1},  // exactly 20 units: too far
      {wide, {112, 62}, 0},   // 16.97 units diagonally
      {wide, {115, 65}, -1},  // 21.2 units diagonally
      {wide, {200, 100}, -1},
      {{100, 50, 110, 100}, {105, 50}, 1},  // top corners both in reach: top-right wins
      {{100, 50, 110, 60}, {105, 55}, 3},   // all four in reach: bottom-left wins
      {{100, 50, 130, 60}, {105, 55}, 3},   // left corners only
      {{100, 50, 130, 60}, {125, 55}, 2},   // right corners only
  };
  for (const HitCase& c : cases) {
    EXPECT_EQ(HitCropCorner(CornersOf(c.rect), c.point), c.expected)
        << "point " << c.point.x << "," << c.point.y;
  }
}

struct MoveStartCase {
  CropRect rect;
  CropPoint point;
  bool expected;
};

TEST(StartsCropMove, InsideAndLargerThanTwentyBothWays) {
  const CropRect wide{100, 50, 300, 150};
  // Left and top edges count as inside, right and bottom do not, and the crop must be more than 20
  // units both wide and tall.
  const MoveStartCase cases[] = {
      {wide, {200, 100}, true},
      {wide, {100, 50}, true},  // left and top inclusive
      {wide, {299.5f, 149.5f}, true},
      {wide, {300, 100}, false},  // right exclusive
      {wide, {200, 150}, false},  // bottom exclusive
      {wide, {99.9f, 100}, false},
      {{100, 50, 120, 150}, {110, 100}, false},  // 20 wide
      {{100, 50, 200, 70}, {150, 60}, false},    // 20 tall
      {{100, 50, 121, 71}, {110, 60}, true},
      {{300, 150, 100, 50}, {200, 100}, false},  // turned inside out
  };
  for (const MoveStartCase& c : cases) {
    EXPECT_EQ(StartsCropMove(c.rect, c.point), c.expected)
        << "point " << c.point.x << "," << c.point.y << " in " << c.rect.left << "," << c.rect.top
        << "," << c.rect.right << "," << c.rect.bottom;
  }
}

TEST(MoveCropStep, RefusedShiftThenTheNextStepBack) {
  const CropRect start{100, 50, 320, 160};
  // Shifting by 200 would put the right edge at 520, past 489, so the crop stays put but the mouse
  // point is still recorded.
  const CropMoveStep refused = MoveCropStep(start, {200, 100}, {400, 100}, kView);
  EXPECT_EQ(refused.rect, start);  // its right edge would be 520
  EXPECT_EQ(refused.lastMousePoint.x, 400.0f);
  EXPECT_EQ(refused.lastMousePoint.y, 100.0f);

  // The next step measures from 400, so moving to 390 shifts the crop 10 left even though it never
  // moved right.
  const CropMoveStep back = MoveCropStep(refused.rect, refused.lastMousePoint, {390, 100}, kView);
  EXPECT_EQ(back.rect, (CropRect{90, 50, 310, 160}));
}

struct MoveCase {
  CropPoint mouse;
  CropRect expected;
};

TEST(MoveCropStep, EachDirectionAllOrNothing) {
  const CropRect start{100, 50, 320, 160};
  const CropPoint last{200, 100};
  // Each axis is taken whole or refused on its own: a shift of 169 across and 84 down lands
  // exactly on 489 and 244 and is allowed, one more on each is refused on both.
  const MoveCase cases[] = {
      {{210, 300}, {110, 50, 330, 160}},   // across taken, down refused
      {{600, 90}, {100, 40, 320, 150}},    // across refused, up taken
      {{369, 184}, {269, 134, 489, 244}},  // both edges touch the view's
      {{370, 185}, {100, 50, 320, 160}},   // one past on both: nothing
      {{100, 50}, {0, 0, 220, 110}},       // to the top-left corner exactly
      {{99, 49}, {100, 50, 320, 160}},
  };
  for (const MoveCase& c : cases) {
    const CropMoveStep step = MoveCropStep(start, last, c.mouse, kView);
    EXPECT_EQ(step.rect, c.expected) << "mouse " << c.mouse.x << "," << c.mouse.y;
    // The recorded point is the new mouse position whether or not the shift was taken.
    EXPECT_EQ(step.lastMousePoint.x, c.mouse.x);
    EXPECT_EQ(step.lastMousePoint.y, c.mouse.y);
  }
}

TEST(CropInPixels, ViewAndPhotographScales) {
  const CropRect crop{134.7f, 12.2f, 354.3f, 231.8f};
  // View pixels are layout units times the scale.
  const PixelRect view = CropInViewPixels(crop, 1.5);
  EXPECT_DOUBLE_EQ(view.left, static_cast<double>(crop.left) * 1.5);
  EXPECT_DOUBLE_EQ(view.bottom, static_cast<double>(crop.bottom) * 1.5);

  // Photograph pixels per layout unit are photo width / view width in device pixels x scale, e.g.
  // 1000 / 489 at 100 %.
  const PixelRect atOne = CropInSourcePixels(crop, 1000, 489, 1.0);
  EXPECT_NEAR(atOne.left, 134.7 * 1000.0 / 489.0, 1e-3);
  EXPECT_NEAR(atOne.width(), 219.6 * 1000.0 / 489.0, 1e-3);

  // At 150 % the view picture has more pixels, but the layout crop still means
  // the same part of the photograph.
  const PixelRect atOneAndHalf = CropInSourcePixels(crop, 1000, 733, 1.5);
  EXPECT_NEAR(atOneAndHalf.left, 134.7 * 1000.0 / 733.0 * 1.5, 1e-3);

  // A view 0 pixels wide gives an empty rectangle.
  const PixelRect noView = CropInSourcePixels(crop, 1000, 0, 1.0);
  EXPECT_EQ(noView.width(), 0.0);
}

TEST(CropInPixels, ACropInPhotoPixelsComesBackIntoTheView) {
  // 2000 photo pixels shown 733 device pixels wide at 150 %: 1000 / 733 x 1.5
  // photo pixels per layout unit.
  const PixelRect inPhoto{300.0, 40.0, 1500.0, 640.0};
  // The inverse divides by the same factor, 2000 / 733 x 1.5 photo pixels per unit, so converting
  // back recovers the photograph rectangle.
  const CropRect inView = CropFromSourcePixels(inPhoto, 2000, 733, 1.5);
  EXPECT_NEAR(inView.left, 300.0 / (2000.0 / 733.0 * 1.5), 1e-4);
  EXPECT_NEAR(inView.bottom, 640.0 / (2000.0 / 733.0 * 1.5), 1e-4);
  const PixelRect back = CropInSourcePixels(inView, 2000, 733, 1.5);
  EXPECT_NEAR(back.right, inPhoto.right, 1e-3);
  // A photograph 0 pixels wide gives the default crop.
  EXPECT_EQ(CropFromSourcePixels(inPhoto, 0, 733, 1.5), CropRect{});
}

}  // namespace
}  // namespace quillon
