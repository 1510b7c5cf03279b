/*
 * Tests DrawMazeWalls, which strokes each wall side at its own width from a WallWidths table.
 * Given ClassicWallWidths it must match RenderMaze pixel for pixel, and for uneven widths it must
 * stay within one colour step of the one-painter reference drawing. Its progress percents must
 * rise to 100 without changing the pixels. When cancelled, or given widths sized for another maze,
 * it must leave the caller's picture as it was. UnevenWidths and Filled build the inputs that
 * several tests share.
 */
#include "render/mazewalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "render/renderer.h"
#include "tests/render/mazefixture.h"
#include "tests/render/picturediff.h"
#include "tests/render/referencedrawing.h"

namespace quillon {
namespace {

using testing::FirstDifference;
using testing::ReferenceDrawing;

// Every side its own width, some of them zero, as a rule other than the tones
// might give: the two sides of a shared wall differ, and so do neighbours.
WallWidths UnevenWidths(const MazeEngine& engine) {
  const int s = engine.dims.cellSize;
  WallWidths widths(engine.dims.columns, engine.dims.rows);
  const auto width = [s](int c, int r, int side) {
    // k runs over 0..10 and gives a width of k·s/14, so k == 0 means no stroke. For cell (0,0):
    // left k=0 gives no stroke, top k=3 gives 3s/14. For cell (1,0) the left k=7 gives s/2, while
    // its right k=2 gives s/7.
    const int k = (c * 7 + r * 5 + side * 3) % 11;
    return k == 0 ? 0.0F : static_cast<float>(s) * static_cast<float>(k) / 14.0F;
  };
  for (int c = 0; c < widths.columns(); ++c) {
    for (int r = 0; r < widths.rows(); ++r) {
      widths.at(c, r) = {width(c, r, 0), width(c, r, 1), width(c, r, 2), width(c, r, 3)};
    }
  }
  return widths;
}

QImage Filled(QSize size) {
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  // Blue is used so that the later equality checks compare every pixel against a known picture
  // that no drawing has touched.
  picture.fill(Qt::blue);
  return picture;
}

TEST(DrawMazeWalls, WithTheClassicWidthsDrawsWhatRenderMazeDraws) {
  auto engine = testing::GeneratedMaze(14, 11, 16, 41);
  testing::PaintTones(*engine, testing::MixedTone);
  QImage rendered;
  RenderMaze(rendered, *engine, 0.8F);
  QImage drawn;
  DrawMazeWalls(drawn, *engine, ClassicWallWidths(*engine, 0.8F));
  // Exact equality, not a tolerance; FirstDifference names the first pixel that differs.
  EXPECT_TRUE(drawn == rendered) << FirstDifference(drawn, rendered);
}

TEST(DrawMazeWalls, StrokesEverySideWithItsOwnWidth) {
  // With h = s/2, the odd sizes 7 and 33 put the wall lines on half pixels, while 20 keeps them on
  // whole pixels.
  for (const int cellSize : {7, 20, 33}) {
    const auto engine = testing::GeneratedMaze(13, 9, cellSize, 5);
    const WallWidths widths = UnevenWidths(*engine);
    QImage drawn;
    DrawMazeWalls(drawn, *engine, widths);
    const testing::PictureDifference difference =
        testing::CompareToReference(drawn, ReferenceDrawing(*engine, widths));
    // Antialiasing may differ by one step in a colour value, but pure white, black or red pixels
    // must agree exactly.
    EXPECT_LE(difference.largest, 1) << cellSize << ": " << difference;
    EXPECT_EQ(difference.changedPurePixels, 0) << cellSize << ": " << difference;
  }
}

TEST(DrawMazeWalls, ReportsRisingPercentsUpToAHundred) {
  const auto engine = testing::GeneratedMaze(30, 20, 10, 6);
  std::vector<int> percents;
  QImage drawn;
  // The callback returns true to let the drawing go on.
  DrawMazeWalls(drawn, *engine, ClassicWallWidths(*engine, 1.0F), [&percents](int percent) {
    percents.push_back(percent);
    return true;
  });
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.back(), 100);
  // is_sorted only asks for non-decreasing values, so a percent may be repeated.
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  QImage unreported;
  DrawMazeWalls(unreported, *engine, ClassicWallWidths(*engine, 1.0F));
  // Reporting progress must not change a single pixel.
  EXPECT_EQ(drawn, unreported);
}

// Whichever report asks to stop, the caller's picture is the one it had.
TEST(DrawMazeWalls, CancelledAtAnyReportLeavesThePictureAsItWas) {
  const auto engine = testing::GeneratedMaze(30, 20, 10, 6);
  const WallWidths widths = ClassicWallWidths(*engine, 1.0F);
  int reports = 0;
  QImage counted;
  // The callback always returns true here; this full run just counts how many reports a complete
  // draw makes.
  DrawMazeWalls(counted, *engine, widths, [&reports](int) { return ++reports > 0; });
  // The callback returns ++seen < stopAt, so it first says stop at report number stopAt. stopAt=1
  // stops at the very first report and stopAt=reports stops at the last one.
  for (int stopAt = 1; stopAt <= reports; ++stopAt) {
    QImage picture = Filled(counted.size());
    const QImage before = picture.copy();
    int seen = 0;
    EXPECT_THROW(
        DrawMazeWalls(picture, *engine, widths, [&seen, stopAt](int) { return ++seen < stopAt; }),
        Cancelled)
        << stopAt;
    EXPECT_EQ(picture, before) << stopAt;
  }
}

TEST(DrawMazeWalls, WidthsOfAnotherMazeAreRefusedAndThePictureKept) {
  const auto engine = testing::GeneratedMaze(8, 6, 10, 7);
  QImage picture = Filled({90, 70});
  const QImage before = picture.copy();
  // WallWidths(6, 8) has six columns and eight rows, the maze's dimensions swapped.
  EXPECT_THROW(DrawMazeWalls(picture, *engine, WallWidths(6, 8)), std::invalid_argument);
  EXPECT_EQ(picture, before);
}

TEST(DrawMazeWalls, BeforeAnyMazeGivesAnEmptyPicture) {
  const auto engine = testing::MakeEngine(0, 0, 0);
  QImage picture = Filled({5, 5});
  // Even a 5x5 picture passed in comes back null when there are no cells.
  DrawMazeWalls(picture, *engine, WallWidths());
  EXPECT_TRUE(picture.isNull());
}

}  // namespace
}  // namespace quillon
