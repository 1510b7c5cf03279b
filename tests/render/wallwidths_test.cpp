/*
 * Tests ClassicWallWidths, which gives all four sides of a cell the WallThickness of its tone. It
 * also tests RightWall and BottomWall, which show a wall shared by two cells at the wider of the
 * two sides, and a border wall at the cell's own side.
 */
#include <gtest/gtest.h>

#include "render/wallwidths.h"
#include "tests/render/mazefixture.h"

namespace quillon {
namespace {

TEST(ClassicWallWidths, GiveEverySideOfACellItsToneThickness) {
  // With s=20 and factor 1, tone 0 gives 15 and tone 255 gives 5.
  auto engine = testing::TwoByOneExample(20);  // black beside white
  const WallWidths widths = ClassicWallWidths(*engine, 1.0F);
  ASSERT_EQ(widths.columns(), 2);
  ASSERT_EQ(widths.rows(), 1);
  EXPECT_EQ(widths.at(0, 0), (CellSides{15, 15, 15, 15}));
  EXPECT_EQ(widths.at(1, 0), (CellSides{5, 5, 5, 5}));
}

TEST(ClassicWallWidths, FollowTheWallThicknessFactor) {
  auto engine = testing::TwoByOneExample(20);
  // The white cell's 5 scaled by 0.4 gives 2.
  EXPECT_FLOAT_EQ(ClassicWallWidths(*engine, 0.4F).at(1, 0).top, 2.0F);
}

TEST(WallWidths, ASharedWallShowsAsItsWiderSide) {
  auto engine = testing::TwoByOneExample(20);
  const WallWidths widths = ClassicWallWidths(*engine, 1.0F);
  EXPECT_EQ(widths.RightWall(0, 0), 15.0F);  // between black and white
  EXPECT_EQ(widths.RightWall(1, 0), 5.0F);   // border: the cell's own side
  EXPECT_EQ(widths.BottomWall(0, 0), 15.0F);
  EXPECT_EQ(widths.BottomWall(1, 0), 5.0F);
}

TEST(WallWidths, ASharedWallBelowShowsAsItsWiderSide) {
  auto engine = testing::ClosedGrid(1, 2, 20);
  // Cell (0,1) is made black, so its top side is 15, while (0,0) keeps its own 5.
  engine->tones[0][1] = 0;
  const WallWidths widths = ClassicWallWidths(*engine, 1.0F);
  EXPECT_EQ(widths.BottomWall(0, 0), 15.0F);
  // at() still gives the cell's own side; only BottomWall takes the wider one.
  EXPECT_EQ(widths.at(0, 0).bottom, 5.0F);
}

TEST(ClassicWallWidths, AreEmptyBeforeTheFirstMaze) {
  auto engine = testing::MakeEngine(0, 0, 0);
  const WallWidths widths = ClassicWallWidths(*engine, 1.0F);
  EXPECT_EQ(widths.columns(), 0);
  EXPECT_EQ(widths.rows(), 0);
}

}  // namespace
}  // namespace quillon
