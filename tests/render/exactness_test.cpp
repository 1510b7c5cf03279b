// The drawing against one painter over the whole picture: at most 1 apart in
// any colour value, and the same wherever no edge passes.
#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <string>

#include "maze/solver.h"
#include "render/mazewalls.h"
#include "render/renderer.h"
#include "tests/render/mazefixture.h"
#include "tests/render/picturediff.h"
#include "tests/render/referencedrawing.h"

namespace quillon {
namespace {

using testing::CompareToReference;
using testing::PictureDifference;

constexpr int kLargestAllowed = 1;

// Every grey level, black patches beside light ones, and white cells, whose
// walls at some cell sizes and factors are exactly 2 pixels wide.
int32_t AssortedTone(int c, int r) {
  return (c + 2 * r) % 7 == 0 ? kWhiteTone : testing::MixedTone(c, r);
}

std::unique_ptr<MazeEngine> SolvedAssortedMaze(int columns, int rows, int cellSize, uint64_t seed) {
  auto engine = testing::GeneratedMaze(columns, rows, cellSize, seed);
  testing::PaintTones(*engine, AssortedTone);
  SolveMaze(engine->maze, engine->dims, engine->solution);
  return engine;
}

// Ours and the painter's, with the solution dots on both.
PictureDifference DifferenceWithDots(const MazeEngine& engine, float factor) {
  QImage drawn;
  RenderMaze(drawn, engine, factor);
  DrawSolution(drawn, engine);
  QImage reference = testing::ReferenceDrawing(engine, factor);
  testing::DrawReferenceSolution(reference, engine);
  return CompareToReference(drawn, reference);
}

void Report(const std::string& what, const PictureDifference& difference) {
  ::testing::Test::RecordProperty(what, std::to_string(difference.differingPixels));
  std::cout << what << ": " << difference << "\n";
}

void ExpectWithinTheBound(const PictureDifference& difference, const std::string& what) {
  EXPECT_FALSE(difference.sizesDiffer) << what;
  EXPECT_LE(difference.largest, kLargestAllowed) << what << ": " << difference;
  EXPECT_EQ(difference.changedPurePixels, 0) << what << ": " << difference;
}

class DrawingAgainstOnePainter : public ::testing::TestWithParam<int> {};

TEST_P(DrawingAgainstOnePainter, StaysWithinOneColourValueAtEveryFactor) {
  const int cellSize = GetParam();
  const auto engine = SolvedAssortedMaze(12, 9, cellSize, 100 + static_cast<uint64_t>(cellSize));
  for (const float factor : {0.4F, 0.7F, 1.0F}) {
    const std::string what =
        "cell size " + std::to_string(cellSize) + ", factor " + std::to_string(factor);
    const PictureDifference difference = DifferenceWithDots(*engine, factor);
    Report(what, difference);
    ExpectWithinTheBound(difference, what);
  }
}

INSTANTIATE_TEST_SUITE_P(CellSizes, DrawingAgainstOnePainter, ::testing::Range(5, 41),
                         [](const ::testing::TestParamInfo<int>& cell) {
                           return "CellSize" + std::to_string(cell.param);
                         });

// Far from the picture's corner the painter rounds some strokes differently
// than near it; a large maze of white cells at cell size 8 has every wall
// exactly 2 pixels wide, the width where that shows.
TEST(DrawingAgainstOnePainter, StaysWithinTheBoundAcrossALargePicture) {
  auto engine = testing::GeneratedMaze(260, 200, 8, 31);
  SolveMaze(engine->maze, engine->dims, engine->solution);
  const PictureDifference difference = DifferenceWithDots(*engine, 1.0F);
  Report("260 x 200 white cells at 8", difference);
  ExpectWithinTheBound(difference, "260 x 200 white cells at 8");
}

TEST(DrawingAgainstOnePainter, StaysWithinTheBoundWithEveryToneOnALargeMaze) {
  auto engine = testing::GeneratedMaze(150, 150, 20, 77);
  testing::PaintTones(*engine, [](int c, int r) { return (c * 7 + r * 13) % 256; });
  SolveMaze(engine->maze, engine->dims, engine->solution);
  const PictureDifference difference = DifferenceWithDots(*engine, 0.75F);
  Report("150 x 150 at 20, every tone", difference);
  ExpectWithinTheBound(difference, "150 x 150 at 20, every tone");
}

// Widths of sides no tone rule gives: all different, so that the drawing
// leaves them to the painter, or far wider than a cell.
WallWidths AllDifferentWidths(const MazeEngine& engine, float scale) {
  WallWidths widths(engine.dims.columns, engine.dims.rows);
  float width = 1.5F;
  for (int c = 0; c < widths.columns(); ++c) {
    for (int r = 0; r < widths.rows(); ++r) {
      CellSides& sides = widths.at(c, r);
      for (float* side : {&sides.left, &sides.top, &sides.right, &sides.bottom}) {
        *side = width * scale;
        width += 0.001F;
      }
    }
  }
  return widths;
}

TEST(DrawingAgainstOnePainter, StaysWithinTheBoundWithNearlyAllWidthsDifferent) {
  const auto engine = testing::GeneratedMaze(40, 35, 12, 8);
  for (const float scale : {1.0F, 4.0F}) {
    const WallWidths widths = AllDifferentWidths(*engine, scale);
    QImage drawn;
    DrawMazeWalls(drawn, *engine, widths);
    const PictureDifference difference =
        CompareToReference(drawn, testing::ReferenceDrawing(*engine, widths));
    const std::string what = "all different widths, times " + std::to_string(scale);
    Report(what, difference);
    ExpectWithinTheBound(difference, what);
  }
}

// Sides so wide that the border's strokes reach past the picture's edge,
// where both drawings cut them.
TEST(DrawingAgainstOnePainter, StaysWithinTheBoundWhereStrokesReachPastTheEdge) {
  const auto engine = testing::GeneratedMaze(9, 7, 10, 4);
  WallWidths widths(9, 7);
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 7; ++r) {
      const float w = (c + r) % 2 == 0 ? 17.0F : 19.5F;
      widths.at(c, r) = {w, w, w, w};
    }
  }
  QImage drawn;
  DrawMazeWalls(drawn, *engine, widths);
  const PictureDifference difference =
      CompareToReference(drawn, testing::ReferenceDrawing(*engine, widths));
  Report("strokes past the edge", difference);
  ExpectWithinTheBound(difference, "strokes past the edge");
}

}  // namespace
}  // namespace quillon
