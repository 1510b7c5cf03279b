#include "render/faithfulwidths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "render/drawingoptions.h"
#include "render/renderer.h"
#include "tests/render/mazefixture.h"
#include "tests/render/pixels.h"

namespace quillon {
namespace {

using testing::CellDarkness;
using testing::Darkness;

// Floating point and the painter's coverage steps; far below a pixel.
constexpr double kPixelSlack = 0.02;

struct PassageCase {
  int cellSize;
  double passage;
  double widestWall;
};

TEST(FaithfulLimits, ThePassageIsTwoPixelsOrATenthOfTheCell) {
  // The widest wall leaves the passage, its edges on pixel boundaries: walls
  // run along whole pixels at even cell sizes, along half pixels at odd ones.
  const PassageCase cases[] = {{5, 2.0, 3.0},   {6, 2.0, 4.0},   {13, 2.0, 11.0}, {20, 2.0, 18.0},
                               {21, 2.1, 17.0}, {25, 2.5, 21.0}, {30, 3.0, 26.0}, {40, 4.0, 36.0}};
  for (const PassageCase& c : cases) {
    EXPECT_NEAR(MinimumPassage(c.cellSize), c.passage, 1e-12) << "cell size " << c.cellSize;
    EXPECT_EQ(WidestFaithfulWall(c.cellSize), c.widestWall) << "cell size " << c.cellSize;
  }
}

// A small deterministic sequence for tones, factors and seeds.
class Sequence {
 public:
  explicit Sequence(uint32_t seed) : state_(seed) {}
  uint32_t Next(uint32_t below) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8U) % below;
  }

 private:
  uint32_t state_;
};

// Tones as photographs have them, and the extremes that push the walls to
// their limits: plain black, plain white, hard edges between them.
void PaintRandomTones(MazeEngine& engine, Sequence& sequence) {
  const int pattern = static_cast<int>(sequence.Next(3));
  testing::PaintTones(engine, [&](int c, int r) {
    switch (pattern) {
      case 0:
        return static_cast<int32_t>(sequence.Next(256));
      case 1:
        return (c / 3 + r / 2) % 2 == 0 ? 0 : static_cast<int32_t>(sequence.Next(2)) * 255;
      default:
        return static_cast<int32_t>(std::clamp(c * 40 - r * 25 + 60, 0, 255));
    }
  });
}

// How much white a straight cut of `length` pixels through the picture
// meets, from (x, y) along x (along = true) or along y. Pixels the cut's ends
// only partly span count by their part.
double WhiteAlong(const QImage& picture, double x, double y, double length, bool alongX) {
  const double from = alongX ? x : y;
  double white = 0;
  for (int k = static_cast<int>(std::floor(from)); k < from + length; ++k) {
    const double part = std::min(from + length, k + 1.0) - std::max(from, static_cast<double>(k));
    const int px = alongX ? k : static_cast<int>(std::floor(x));
    const int py = alongX ? static_cast<int>(std::floor(y)) : k;
    white += part * (1.0 - Darkness(picture, px, py));
  }
  return white;
}

// The pixel columns (or rows) nearest to a grid line: both neighbours of a
// line between pixels, the one it runs through otherwise.
std::vector<double> NearestPixelLines(double line) {
  if (line == std::floor(line)) {
    return {line - 0.5, line + 0.5};
  }
  return {line};
}

struct Passages {
  double narrowest = 1e9;
  std::string where;
  double thinnestWall = 1e9;
};

void Note(Passages& found, double white, const std::string& where) {
  if (white < found.narrowest) {
    found.narrowest = white;
    found.where = where;
  }
}

// Every way between two cells is cut across along the side they share, and
// every cell across its middle both ways; every wall across its middle.
Passages MeasurePassages(const QImage& picture, const MazeEngine& engine) {
  Passages found;
  const int s = engine.dims.cellSize;
  const double h = s / 2.0;
  for (int c = 0; c < engine.dims.columns; ++c) {
    for (int r = 0; r < engine.dims.rows; ++r) {
      const std::string cell = "cell " + std::to_string(c) + "," + std::to_string(r);
      const double x = (c + 1.0) * s;
      const double y = (r + 1.0) * s;
      const MazeCell& walls = engine.maze[c][r];
      for (const double across : NearestPixelLines(y)) {
        Note(found, WhiteAlong(picture, x - h, across, s, true), cell + " across");
      }
      for (const double across : NearestPixelLines(x)) {
        Note(found, WhiteAlong(picture, across, y - h, s, false), cell + " down");
      }
      for (const double line : NearestPixelLines(x + h)) {
        const double white = WhiteAlong(picture, line, y - h, s, false);
        if (!walls.rightWall && c + 1 < engine.dims.columns) {
          Note(found, white, cell + " to the right");
        }
      }
      for (const double line : NearestPixelLines(y + h)) {
        const double white = WhiteAlong(picture, x - h, line, s, true);
        if (!walls.bottomWall && r + 1 < engine.dims.rows) {
          Note(found, white, cell + " downwards");
        }
      }
      if (walls.rightWall) {
        const double ink = s - WhiteAlong(picture, x, y, s, true);
        found.thinnestWall = std::min(found.thinnestWall, ink);
      }
      if (walls.bottomWall) {
        const double ink = s - WhiteAlong(picture, x, y, s, false);
        found.thinnestWall = std::min(found.thinnestWall, ink);
      }
    }
  }
  return found;
}

class FaithfulPassages : public ::testing::TestWithParam<int> {};

// The limits that keep the maze a maze, checked on the drawn pixels: at
// every cell size, over many mazes, random tones, factors and auto levels.
TEST_P(FaithfulPassages, EveryPassageStaysOpenAndEveryWallShows) {
  const int cellSize = GetParam();
  const float factors[] = {1.0F, 0.7F, 0.4F};
  Sequence sequence(static_cast<uint32_t>(cellSize));
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    auto engine = testing::GeneratedMaze(13, 9, cellSize, seed * 977 + cellSize,
                                         static_cast<int32_t>(10 + sequence.Next(91)));
    PaintRandomTones(*engine, sequence);
    const DrawingOptions options{factors[sequence.Next(3)], ToneRule::Faithful,
                                 sequence.Next(2) == 1};
    QImage picture;
    RenderMaze(picture, *engine, options);
    const Passages found = MeasurePassages(picture, *engine);
    ASSERT_GE(found.narrowest, MinimumPassage(cellSize) - kPixelSlack)
        << "seed " << seed << ": " << found.where;
    ASSERT_GE(found.thinnestWall, kMinimumWallPixels - kPixelSlack) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FaithfulPassages, ::testing::Values(5, 6, 7, 9, 12, 14, 20, 27, 40),
                         [](const ::testing::TestParamInfo<int>& row) {
                           return "CellSize" + std::to_string(row.param);
                         });

// Whatever the tones, both sides of a wall are alike and within the limits.
TEST(FaithfulWallWidths, BothSidesOfAWallAreAlikeAndWithinTheLimits) {
  auto engine = testing::GeneratedMaze(30, 20, 12, 5);
  testing::PaintTones(*engine, testing::MixedTone);
  const WallWidths widths = WallWidthsFor(*engine, {1.0F, ToneRule::Faithful, false});
  const auto within = [](float width) {
    return width >= kMinimumWallPixels - 1e-6 && width <= WidestFaithfulWall(12) + 1e-6;
  };
  for (int c = 0; c < 30; ++c) {
    for (int r = 0; r < 20; ++r) {
      const CellSides& sides = widths.at(c, r);
      const MazeCell& cell = engine->maze[c][r];
      if (c + 1 < 30) {
        EXPECT_EQ(sides.right, widths.at(c + 1, r).left);
      }
      if (r + 1 < 20) {
        EXPECT_EQ(sides.bottom, widths.at(c, r + 1).top);
      }
      for (const auto& [drawn, width] : {std::pair{cell.leftWall, sides.left},
                                         {cell.topWall, sides.top},
                                         {cell.rightWall, sides.right},
                                         {cell.bottomWall, sides.bottom}}) {
        if (drawn) {
          EXPECT_TRUE(within(width)) << width << " at " << c << "," << r;
        }
      }
    }
  }
}

TEST(FaithfulWallWidths, WhiteGivesTheThinnestWallsAndBlackTheWidest) {
  auto engine = testing::GeneratedMaze(12, 12, 20, 9);
  for (const auto& [tone, width] :
       {std::pair{255, kMinimumWallPixels}, std::pair{0, WidestFaithfulWall(20)}}) {
    testing::PaintTones(*engine, [tone](int, int) { return tone; });
    const WallWidths widths = WallWidthsFor(*engine, {1.0F, ToneRule::Faithful, false});
    for (int c = 0; c < 12; ++c) {
      for (int r = 0; r < 12; ++r) {
        const MazeCell& cell = engine->maze[c][r];
        if (cell.leftWall) {
          ASSERT_NEAR(widths.at(c, r).left, width, 1e-5) << "tone " << tone;
        }
        if (cell.topWall) {
          ASSERT_NEAR(widths.at(c, r).top, width, 1e-5) << "tone " << tone;
        }
      }
    }
  }
}

TEST(FaithfulWallWidths, TargetsForAnotherMazeSizeAreRefused) {
  auto engine = testing::GeneratedMaze(12, 10, 20, 9);
  EXPECT_THROW(FaithfulWallWidths(*engine, InkTargets(10, 12)), std::invalid_argument);
}

// Tones like a photograph's: smooth shading with a few hard edges.
int32_t PhotoLikeTone(int c, int r) {
  const double shade = 128 + 90 * std::sin(c * 0.21) * std::cos(r * 0.17);
  const double edge = (c - 2 * r > 4) ? -50 : 30;
  return static_cast<int32_t>(std::clamp(shade + edge, 0.0, 255.0));
}

struct ToneErrors {
  double perCell = 0;
  double perBlock = 0;
};

// Mean difference in grey levels between the drawn darkness and the tones'
// ink, cell by cell and over blocks of 2 x 2 cells.
ToneErrors DrawnToneErrors(const MazeEngine& engine, const DrawingOptions& options) {
  QImage picture;
  RenderMaze(picture, engine, options);
  const int columns = engine.dims.columns;
  const int rows = engine.dims.rows;
  ToneErrors errors;
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      const double drawn = CellDarkness(picture, c, r, engine.dims.cellSize);
      errors.perCell += 255.0 * std::abs(drawn - (1.0 - engine.tones[c][r] / 255.0));
    }
  }
  for (int c = 0; c + 1 < columns; c += 2) {
    for (int r = 0; r + 1 < rows; r += 2) {
      double drawn = 0;
      double asked = 0;
      for (int k = 0; k < 4; ++k) {
        drawn += CellDarkness(picture, c + k % 2, r + k / 2, engine.dims.cellSize) / 4.0;
        asked += (1.0 - engine.tones[c + k % 2][r + k / 2] / 255.0) / 4.0;
      }
      errors.perBlock += 255.0 * std::abs(drawn - asked);
    }
  }
  errors.perCell /= columns * rows;
  errors.perBlock /= (columns / 2) * (rows / 2);
  return errors;
}

TEST(FaithfulWallWidths, TheDrawnCellsShowTheirTonesWhereTheClassicRuleCannot) {
  auto engine = testing::GeneratedMaze(40, 30, 20, 12);
  testing::PaintTones(*engine, PhotoLikeTone);
  const ToneErrors classic = DrawnToneErrors(*engine, {});
  const ToneErrors faithful = DrawnToneErrors(*engine, {1.0F, ToneRule::Faithful, false});
  EXPECT_LE(faithful.perCell, 10.0);
  EXPECT_LE(faithful.perBlock, 5.0);
  EXPECT_GE(classic.perCell, 25.0);
}

}  // namespace
}  // namespace quillon
