#include "render/drawingoptions.h"

#include <gtest/gtest.h>

#include "render/faithfulwidths.h"
#include "render/renderer.h"
#include "tests/render/mazefixture.h"
#include "tests/render/pixels.h"

namespace quillon {
namespace {

// The options' defaults are the specified rule, side for side.
TEST(DrawingOptions, TheDefaultsGiveTheClassicWidths) {
  auto engine = testing::GeneratedMaze(17, 11, 14, 4);
  testing::PaintTones(*engine, testing::MixedTone);
  for (const float factor : {1.0F, 0.55F}) {
    const WallWidths classic = ClassicWallWidths(*engine, factor);
    const WallWidths chosen = WallWidthsFor(*engine, DrawingOptions{factor});
    for (int c = 0; c < 17; ++c) {
      for (int r = 0; r < 11; ++r) {
        ASSERT_EQ(chosen.at(c, r), classic.at(c, r)) << c << "," << r << " at " << factor;
      }
    }
  }
}

TEST(DrawingOptions, AutoLevelsStretchTheTonesBeforeTheClassicRule) {
  auto engine = testing::GeneratedMaze(10, 10, 20, 4);
  // Hazy: 100 in the left half, 150 in the right, 125 in one cell.
  testing::PaintTones(*engine, [](int c, int) { return c < 5 ? 100 : 150; });
  engine->tones[4][4] = 125;
  const WallWidths widths = WallWidthsFor(*engine, {1.0F, ToneRule::Classic, true});
  EXPECT_EQ(widths.at(0, 0).left, 15.0F);  // stretched to black: 3/4 of the cell
  EXPECT_EQ(widths.at(9, 9).left, 5.0F);   // stretched to white: 1/4
  // 125 lies halfway: 127.5, rounded to 128, gives 15 - 10 x 128 / 255.
  EXPECT_FLOAT_EQ(widths.at(4, 4).left, 9.980392F);
}

TEST(DrawingOptions, TheFaithfulRuleThinsEveryCellWithTheWallThickness) {
  auto engine = testing::GeneratedMaze(20, 20, 20, 6);
  testing::PaintTones(*engine, [](int, int) { return 0; });
  for (const float factor : {1.0F, 0.7F, 0.4F}) {
    QImage picture;
    RenderMaze(picture, *engine, DrawingOptions{factor, ToneRule::Faithful, false});
    double ink = 0;
    for (int c = 2; c < 18; ++c) {
      for (int r = 2; r < 18; ++r) {
        ink += testing::CellDarkness(picture, c, r, 20) / (16 * 16);
      }
    }
    // Black asks for all the ink: as much as the passages allow at full
    // thickness, the factor's share of it below.
    if (factor < 1.0F) {
      EXPECT_NEAR(ink, factor, 0.03) << "factor " << factor;
    } else {
      EXPECT_GT(ink, 0.75);
    }
  }
}

TEST(DrawingOptions, ToneRulesHaveTheNamesOfTheCommandLine) {
  for (const ToneRule rule : {ToneRule::Classic, ToneRule::Faithful}) {
    EXPECT_EQ(ToneRuleNamed(ToneRuleName(rule)), rule);
  }
  EXPECT_EQ(ToneRuleName(ToneRule::Faithful), "faithful");
  EXPECT_EQ(ToneRuleNamed("classic"), ToneRule::Classic);
  EXPECT_FALSE(ToneRuleNamed("Faithful").has_value());
  EXPECT_FALSE(ToneRuleNamed("").has_value());
}

}  // namespace
}  // namespace quillon
