// The maze view's zoom worked out without a window.
#include <gtest/gtest.h>

#include "ui/viewzoom.h"

namespace quillon {
namespace {

// A picture size, a viewport size and the expected fit scale.
struct FitCase {
  const char* name;
  QSize picture;
  QSize viewport;
  double expected;
};

class FitScaleTest : public ::testing::TestWithParam<FitCase> {};

// The scale is the smaller of the width and height ratios. For LargestMaze, 1000 / 16040 is about
// 0.062 and 620 / 16040 about 0.039, so height decides. The scale is capped at 4: 55 px in 600
// would be about 10.9. No picture gives 1.0.
TEST_P(FitScaleTest, WholePictureInsideTheViewport) {
  EXPECT_DOUBLE_EQ(FitScale(GetParam().picture, GetParam().viewport), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitScaleTest,
    ::testing::Values(FitCase{"LargestMaze", {16040, 16040}, {1000, 620}, 620.0 / 16040},
                      FitCase{"DefaultMaze", {3020, 3020}, {1036, 716}, 716.0 / 3020},
                      FitCase{"WideMaze", {8020, 220}, {1000, 600}, 1000.0 / 8020},
                      FitCase{"SmallMazeStopsAtFour", {55, 55}, {1000, 600}, 4.0},
                      FitCase{"NoPicture", {0, 0}, {1000, 600}, 1.0}),
    [](const auto& p) { return std::string(p.param.name); });

// The lowest zoom is the fit or 0.3, whichever is smaller, and the highest is 4. Clamp keeps a
// scale within those ends.
TEST(ZoomRange, FromTheFitOrTheSlidersLowestUpToFour) {
  EXPECT_DOUBLE_EQ(ZoomRangeFor(0.05).lowest, 0.05);
  EXPECT_DOUBLE_EQ(ZoomRangeFor(2.0).lowest, 0.3);
  EXPECT_DOUBLE_EQ(ZoomRangeFor(0.05).highest, 4.0);
  EXPECT_DOUBLE_EQ(ZoomRangeFor(0.05).Clamp(0.01), 0.05);
  EXPECT_DOUBLE_EQ(ZoomRangeFor(0.05).Clamp(9.0), 4.0);
}

TEST(SteppedScale, QuarterMoreOrLessPerStepAndStopsAtTheEnds) {
  const ZoomRange range = ZoomRangeFor(0.1);
  EXPECT_DOUBLE_EQ(SteppedScale(1.0, 1, range), 1.25);
  EXPECT_DOUBLE_EQ(SteppedScale(1.0, -1, range), 0.8);
  EXPECT_DOUBLE_EQ(SteppedScale(1.0, 2, range), 1.5625);
  // A step past the fit stops at the fit exactly.
  EXPECT_DOUBLE_EQ(SteppedScale(0.11, -1, range), 0.1);
  EXPECT_DOUBLE_EQ(SteppedScale(3.5, 1, range), 4.0);
}

// The new scroll is the picture point times the new scale, minus the anchor: 1100 × 0.8 − 250 =
// 630 and 600 × 0.8 − 180 = 300.
TEST(ScrollKeepingAnchor, ThePointUnderTheAnchorStaysUnderIt) {
  const QPointF scroll(300, 120);
  const QPointF anchor(250, 180);
  const double before = 0.5;
  const double after = 0.8;
  const QPointF kept = ScrollKeepingAnchor(scroll, anchor, before, after);
  // Picture point under the anchor before: (550, 300) / 0.5 = (1100, 600).
  EXPECT_DOUBLE_EQ((kept.x() + anchor.x()) / after, 1100.0);
  EXPECT_DOUBLE_EQ((kept.y() + anchor.y()) / after, 600.0);
  EXPECT_EQ(kept, QPointF(630, 300));
}

// The position is the scale in thousandths, kept between 300 and 1000: 0.3004 gives 300, 0.1 rises
// to 300, and 2.5 falls to 1000.
TEST(SliderPositionFor, TheScaleInsideTheRangeItsEndOutside) {
  EXPECT_EQ(SliderPositionFor(0.5), 500);
  EXPECT_EQ(SliderPositionFor(0.3004), 300);
  EXPECT_EQ(SliderPositionFor(0.1), 300);
  EXPECT_EQ(SliderPositionFor(2.5), 1000);
}

}  // namespace
}  // namespace quillon
