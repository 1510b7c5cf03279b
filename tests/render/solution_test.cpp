/*
 * Tests DrawSolution, which lays red dots over a maze picture at the centres of the cells on the
 * solved path. SolvedMaze generates a seeded maze and solves it, and DrawnWithSolution renders it
 * at factor 1 before the dots go on. The tests measure a dot's radius from its red area, check
 * that exactly the path cells are marked, and check that redrawing repeats the picture. They also
 * check that drawing twice on one picture only deepens the rims, that pixels outside the path
 * cells never change, and that an empty maze draws nothing.
 */
#include <gtest/gtest.h>

#include <QRgb>
#include <cmath>
#include <numbers>

#include "maze/solver.h"
#include "render/renderer.h"
#include "tests/render/mazefixture.h"
#include "tests/render/pixels.h"

namespace quillon {
namespace {

using testing::Redness;

constexpr QRgb kRed = 0xFFFF0000;

std::unique_ptr<MazeEngine> SolvedMaze(int columns, int rows, int cellSize, uint64_t seed) {
  auto engine = testing::GeneratedMaze(columns, rows, cellSize, seed);
  SolveMaze(engine->maze, engine->dims, engine->solution);
  return engine;
}

QImage DrawnWithSolution(const MazeEngine& engine) {
  QImage picture;
  RenderMaze(picture, engine, 1.0F);
  DrawSolution(picture, engine);
  return picture;
}

class SolutionDots : public ::testing::TestWithParam<int> {};

TEST_P(SolutionDots, HaveRadiusOfAQuarterCellOnBothEnds) {
  const int s = GetParam();
  const auto engine = SolvedMaze(6, 5, s, 21);
  const QImage picture = DrawnWithSolution(*engine);
  // The first and last corner cells of the 6x5 maze.
  for (const CellPos end : {CellPos{0, 0}, CellPos{5, 4}}) {
    // The red area within the cell's square (walls leave the redness alone) is
    // the dot's area, pi r^2.
    const int cx = (end.column + 1) * s;
    // A cell's centre lies at ((column+1)·s, (row+1)·s), because the picture keeps half a cell of
    // margin on each side.
    const int cy = (end.row + 1) * s;
    double area = 0;
    // The square spans s/2 each way with integer division; for s=5 that is [cx-2, cx+2), four
    // pixels, which still holds a dot of radius 1.25.
    for (int y = cy - s / 2; y < cy + s / 2; ++y) {
      for (int x = cx - s / 2; x < cx + s / 2; ++x) {
        area += Redness(picture, x, y);
      }
    }
    // area = πr², so r = √(area/π). For s=20, r=5 gives an area of about 78.5, and the tolerance
    // is 3% of s, 0.6 pixels.
    EXPECT_NEAR(std::sqrt(area / std::numbers::pi), s / 4.0, 0.03 * s) << end.column;
  }
}

INSTANTIATE_TEST_SUITE_P(CellSizes, SolutionDots, ::testing::Values(5, 8, 20, 40));

TEST(DrawSolution, MarksExactlyTheCellsOnThePath) {
  const auto engine = SolvedMaze(12, 9, 20, 5);
  const QImage picture = DrawnWithSolution(*engine);
  ASSERT_TRUE(engine->solution[0][0].onPath);
  ASSERT_TRUE(engine->solution[11][8].onPath);
  for (int c = 0; c < 12; ++c) {
    for (int r = 0; r < 9; ++r) {
      // A dot of radius s/4 fully covers its centre pixel, so a path cell must read exactly red
      // there and any other cell must not.
      const bool red = picture.pixel((c + 1) * 20, (r + 1) * 20) == kRed;
      EXPECT_EQ(red, engine->solution[c][r].onPath) << c << "," << r;
    }
  }
}

TEST(DrawSolution, AgainAfterARedrawGivesTheSamePicture) {
  const auto engine = SolvedMaze(15, 11, 9, 8);
  const QImage first = DrawnWithSolution(*engine);
  // Each call renders into a fresh picture, so the two results must match exactly.
  EXPECT_EQ(DrawnWithSolution(*engine), first);
}

// Dots are laid over what the picture holds, so a second call on the same
// picture lays the antialiased rims once more: the same pixels change, the
// fully covered ones stay exactly red, and rims only get redder.
TEST(DrawSolution, TwiceOnOnePictureLaysTheSameDotsOnTheSamePlaces) {
  const auto engine = SolvedMaze(15, 11, 9, 8);
  QImage picture;
  RenderMaze(picture, *engine, 1.0F);
  const QImage maze = picture.copy();
  DrawSolution(picture, *engine);
  const QImage once = picture.copy();
  DrawSolution(picture, *engine);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const bool changedOnce = once.pixel(x, y) != maze.pixel(x, y);
      const bool changedTwice = picture.pixel(x, y) != maze.pixel(x, y);
      // A second pass must not spread the dots onto pixels the first pass left alone.
      ASSERT_EQ(changedOnce, changedTwice) << x << "," << y;
      if (once.pixel(x, y) == kRed) {
        ASSERT_EQ(picture.pixel(x, y), kRed) << x << "," << y;
      }
      // Redness only grows: pixels covered once get redder, and fully red pixels stay as they are.
      ASSERT_GE(Redness(picture, x, y), Redness(once, x, y)) << x << "," << y;
    }
  }
}

TEST(DrawSolution, ChangesNothingButTheDots) {
  const auto engine = SolvedMaze(10, 10, 20, 13);
  QImage picture;
  RenderMaze(picture, *engine, 1.0F);
  const QImage maze = picture.copy();
  DrawSolution(picture, *engine);
  for (int c = 0; c < 10; ++c) {
    for (int r = 0; r < 10; ++r) {
      if (engine->solution[c][r].onPath) {
        continue;
      }
      // The 20x20 square around the centre (c+1)·20 covers the whole cell; a neighbour's dot of
      // radius 5 stays inside its own cell.
      const QRect cell((c + 1) * 20 - 10, (r + 1) * 20 - 10, 20, 20);
      EXPECT_EQ(picture.copy(cell), maze.copy(cell)) << c << "," << r;
    }
  }
}

TEST(DrawSolution, BeforeAnyMazeDrawsNothing) {
  const auto engine = testing::MakeEngine(0, 0, 0);
  QImage picture;
  // With no cells, the null picture stays null.
  DrawSolution(picture, *engine);
  EXPECT_TRUE(picture.isNull());
}

}  // namespace
}  // namespace quillon
