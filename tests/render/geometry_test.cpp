/*
 * Checks the picture RenderMaze produces: its size and format, where the border falls on whole or
 * half pixels, how stroke widths follow the darker cell and the factor, a full redraw over an
 * earlier picture, a null picture for an empty maze, and a Failure naming the size when the
 * picture would be too large. Widths and darkness are read from pixels along rows or columns
 * through cell centres. Each cell centre lies at (index + 1) × cell size, and the border runs half
 * a cell in from the picture's edge.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QRgb>
#include <string>

#include "maze/failure.h"
#include "render/renderer.h"
#include "tests/render/mazefixture.h"
#include "tests/render/pixels.h"

namespace quillon {
namespace {

using testing::ClosedGrid;
using testing::Darkness;
using testing::DarkWidthAlongColumn;
using testing::DarkWidthAlongRow;

// These are opaque ARGB values, so they match pixel() only where coverage is full.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// The side is (cells + 1) × cell size, 11 × 20 = 220, and the border's centre lines sit half a
// cell in, at 10 and 210.
TEST(RenderMaze, TenByTenAtTwentyIsA220SquareWithTheBorderOn10And210) {
  const auto engine = testing::GeneratedMaze(10, 10, 20, 3);
  QImage picture;
  RenderMaze(picture, *engine, 1.0F);
  ASSERT_EQ(picture.size(), QSize(220, 220));
  EXPECT_EQ(picture.format(), QImage::Format_ARGB32_Premultiplied);
  // Away from the corners: the 5 px border covers 7.5..12.5 and 207.5..212.5;
  // nothing reaches the margin beyond it.
  for (int along = 20; along <= 200; ++along) {
    // Pixels 8 to 11 lie wholly inside the border's 7.5..12.5, so each must be pure black. The
    // range 20..200 skips the corners.
    for (int across : {8, 9, 10, 11, 208, 209, 210, 211}) {
      EXPECT_EQ(picture.pixel(across, along), kBlack) << across << "," << along;
      EXPECT_EQ(picture.pixel(along, across), kBlack) << along << "," << across;
    }
  }
  for (int along = 0; along < 220; ++along) {
    // Pixels 0 to 6 and 213 to 219 lie wholly outside the border stroke.
    for (int across : {0, 3, 6, 213, 216, 219}) {
      EXPECT_EQ(picture.pixel(across, along), kWhite) << across << "," << along;
      EXPECT_EQ(picture.pixel(along, across), kWhite) << along << "," << across;
    }
  }
}

// Mixed tones and a factor below 1 give many partly covered edge pixels, and even these must keep
// full alpha.
TEST(RenderMaze, EveryPixelIsOpaque) {
  auto engine = testing::GeneratedMaze(9, 6, 13, 4);
  testing::PaintTones(*engine, testing::MixedTone);
  QImage picture;
  RenderMaze(picture, *engine, 0.7F);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      ASSERT_EQ(qAlpha(picture.pixel(x, y)), 255);
    }
  }
}

// Six cells at 5 give (6 + 1) × 5 = 35 pixels, with the border on x = 2.5 and 32.5.
TEST(RenderMaze, OddCellSizePutsTheBorderOnHalfPixels) {
  const auto engine = ClosedGrid(6, 6, 5);
  QImage picture;
  RenderMaze(picture, *engine, 1.0F);
  ASSERT_EQ(picture.size(), QSize(35, 35));
  // The 1.25 px border on x = 2.5 covers pixel 2 fully and an eighth of pixels
  // 1 and 3; rows on cell centres meet no other wall.
  for (int y = 5; y <= 30; y += 5) {
    EXPECT_EQ(picture.pixel(2, y), kBlack) << y;
    EXPECT_EQ(picture.pixel(0, y), kWhite) << y;
    // The two edge pixels get equal eighths, so the stroke is centred on 2.5.
    EXPECT_EQ(picture.pixel(1, y), picture.pixel(3, y)) << y;
    EXPECT_NEAR(Darkness(picture, 1, y), 0.125, 0.03) << y;
    // The right border on 32.5 covers pixel 32 in the same way.
    EXPECT_EQ(picture.pixel(32, y), kBlack) << y;
    EXPECT_EQ(picture.pixel(31, y), picture.pixel(33, y)) << y;
  }
}

// An inner wall is stroked twice on the same centre line, once by each of its
// cells. Where both strokes are equally thick their half-covered edge pixels
// are laid twice (coverage 0.5 becomes 0.75), so a 5 px inner wall measures
// 5.5 while the border, stroked once, measures 5. A 2 px wall on x = 30 ends
// on whole pixels and has no such edges.
constexpr double kTwiceLaidEdges = 0.5;

// Expected dark widths, in pixels, of the left border, the inner wall and the right border for two
// cell tones and a factor.
struct StrokeCase {
  std::string name;
  int32_t leftTone, rightTone;
  float factor;
  double leftBorder, innerWall, rightBorder;

  friend std::ostream& operator<<(std::ostream& out, const StrokeCase& k) { return out << k.name; }
};

class StrokeWidth : public ::testing::TestWithParam<StrokeCase> {};

// Two cells at cell size 20 with the inner wall closed: the walls on x = 10,
// 30 and 50, each measured along the row of the cell centres.
TEST_P(StrokeWidth, FollowsTheThickerCellAndTheFactor) {
  const StrokeCase& k = GetParam();
  auto engine = ClosedGrid(2, 1, 20);
  engine->tones[0][0] = k.leftTone;
  engine->tones[1][0] = k.rightTone;
  QImage picture;
  RenderMaze(picture, *engine, k.factor);
  constexpr double kTolerance = 0.02;
  // The row y = 20 runs through the cell centres. Each span of 20 pixels holds exactly one wall
  // line, at 10, 30 or 50.
  EXPECT_NEAR(DarkWidthAlongRow(picture, 20, 0, 20), k.leftBorder, kTolerance);
  EXPECT_NEAR(DarkWidthAlongRow(picture, 20, 20, 40), k.innerWall, kTolerance);
  EXPECT_NEAR(DarkWidthAlongRow(picture, 20, 40, 60), k.rightBorder, kTolerance);
}

// At factor 1 a white cell gives 5 px and a black one 15 px, and the inner wall takes the thicker
// of its two cells. At 0.4 these become 15 × 0.4 = 6 and 5 × 0.4 = 2; a 2 px wall on whole pixels
// has no twice-laid edges.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrokeWidth,
    ::testing::Values(StrokeCase{"AllWhite", 255, 255, 1.0F, 5, 5 + kTwiceLaidEdges, 5},
                      StrokeCase{"BlackBesideWhite", 0, 255, 1.0F, 15, 15, 5},
                      StrokeCase{"WhiteBesideBlack", 255, 0, 1.0F, 5, 15, 15},
                      StrokeCase{"BlackBesideWhiteThinned", 0, 255, 0.4F, 6, 6, 2},
                      StrokeCase{"AllWhiteThinnedOnWholePixels", 255, 255, 0.4F, 2, 2, 2}),
    [](const ::testing::TestParamInfo<StrokeCase>& c) { return c.param.name; });

TEST(RenderMaze, RightAfterANewMazeEveryWallIsFivePixelsAtTwenty) {
  const auto engine = ClosedGrid(4, 3, 20);
  QImage picture;
  RenderMaze(picture, *engine, 1.0F);
  const auto expected = [](int line, int lastLine) {
    return line == 0 || line == lastLine ? 5.0 : 5.0 + kTwiceLaidEdges;
  };
  for (int r = 0; r < 3; ++r) {
    for (int line = 0; line <= 4; ++line) {
      const int x = 10 + 20 * line;
      EXPECT_NEAR(DarkWidthAlongRow(picture, 20 * (r + 1), x - 10, x + 10), expected(line, 4),
                  0.02);
    }
  }
  for (int c = 0; c < 4; ++c) {
    for (int line = 0; line <= 3; ++line) {
      const int y = 10 + 20 * line;
      EXPECT_NEAR(DarkWidthAlongColumn(picture, 20 * (c + 1), y - 10, y + 10), expected(line, 3),
                  0.02);
    }
  }
}

// A second maze drawn into an image still holding the first must equal a fresh drawing, so no
// pixel of the first may survive.
TEST(RenderMaze, RedrawsCompletelyOverAnEarlierPicture) {
  const auto first = testing::GeneratedMaze(8, 8, 10, 1);
  const auto second = testing::GeneratedMaze(8, 8, 10, 2);
  QImage fresh;
  RenderMaze(fresh, *second, 1.0F);
  QImage reused;
  RenderMaze(reused, *first, 1.0F);
  RenderMaze(reused, *second, 1.0F);
  EXPECT_EQ(reused, fresh);
}

// The 5 x 5 image is replaced by a null image when the maze has no cells.
TEST(RenderMaze, WithoutMazeGivesAnEmptyPicture) {
  const auto engine = testing::MakeEngine(0, 0, 0);
  QImage picture(5, 5, QImage::Format_ARGB32);
  RenderMaze(picture, *engine, 1.0F);
  EXPECT_TRUE(picture.isNull());
}

struct TooLargeCase {
  int columns, rows, cellSize;
  std::string size;

  friend std::ostream& operator<<(std::ostream& out, const TooLargeCase& k) {
    return out << k.size;
  }
};

class TooLargePicture : public ::testing::TestWithParam<TooLargeCase> {};

TEST_P(TooLargePicture, FailsNamingTheSizeAndKeepsThePicture) {
  const TooLargeCase& k = GetParam();
  const auto engine = testing::MakeEngine(k.columns, k.rows, k.cellSize);
  // The blue fill makes any partial write visible in the comparison after the failure.
  QImage picture(3, 2, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::blue);
  const QImage before = picture;
  try {
    RenderMaze(picture, *engine, 1.0F);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_NE(std::string(failure.what()).find(k.size + " pixels"), std::string::npos)
        << failure.what();
  }
  EXPECT_EQ(picture, before);
}

// Each size is (columns + 1) × cell size by (rows + 1) × cell size, e.g. (1000 + 1) × 33 = 33033.
INSTANTIATE_TEST_SUITE_P(Sizes, TooLargePicture,
                         ::testing::Values(TooLargeCase{1001, 1001, 40, "40080 x 40080"},
                                           TooLargeCase{820, 10, 40, "32840 x 440"},
                                           TooLargeCase{10, 1000, 33, "363 x 33033"}));

}  // namespace
}  // namespace quillon
