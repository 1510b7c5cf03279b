/*
 * Tests strip-wise wall drawing. StampSides prepares the wall sides for a picture and returns
 * nothing when the widths need more distinct values than its limit allows. DrawWallsInStrips must
 * then produce the pixels RenderMaze gives, whatever number of threads shares the strips.
 */
#include "render/wallstrips.h"

#include <gtest/gtest.h>

#include "render/renderer.h"
#include "render/stampedsides.h"
#include "render/wallwidths.h"
#include "tests/render/mazefixture.h"
#include "tests/render/picturediff.h"

namespace quillon {
namespace {

// Strips are composed on their own, so who draws which does not matter; a
// tall maze of small cells gives many strips.
TEST(WallStrips, AnyNumberOfThreadsGivesTheSamePixels) {
  auto engine = testing::GeneratedMaze(30, 300, 9, 12);
  testing::PaintTones(*engine, testing::MixedTone);
  QImage one;
  RenderMaze(one, *engine, 0.9F);
  const WallWidths widths = ClassicWallWidths(*engine, 0.9F);
  for (const int threads : {1, 2, 3, 5}) {
    QImage picture(one.size(), one.format());
    // The green fill makes any pixel the strips fail to cover show up in the comparison.
    picture.fill(Qt::green);
    const std::optional<StampedSides> sides = StampSides(*engine, widths, 4096, picture);
    ASSERT_TRUE(sides.has_value());
    DrawWallsInStrips(picture, *engine, *sides, {}, threads);
    EXPECT_TRUE(picture == one) << threads
                                << " threads: " << testing::CompareToReference(picture, one);
  }
}

TEST(StampSides, LeavesToThePainterMoreWidthsThanAsked) {
  const auto engine = testing::GeneratedMaze(10, 10, 12, 3);
  WallWidths widths(10, 10);
  // The width grows by 0.01 from cell to cell, so the 100 cells give 100 distinct widths.
  float width = 2.5F;
  for (int c = 0; c < 10; ++c) {
    for (int r = 0; r < 10; ++r) {
      widths.at(c, r) = {width, width, width, width};
      width += 0.01F;
    }
  }
  // 132 = (10 + 1) · 12, the size of the maze picture.
  QImage picture(132, 132, QImage::Format_ARGB32_Premultiplied);
  EXPECT_TRUE(StampSides(*engine, widths, 100, picture).has_value());
  // A limit of 100 holds all 100 widths, but a limit of 99 does not, so no stamped sides are
  // returned.
  EXPECT_FALSE(StampSides(*engine, widths, 99, picture).has_value());
}

}  // namespace
}  // namespace quillon
