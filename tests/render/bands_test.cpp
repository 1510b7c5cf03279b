/*
 * Checks that DrawMazeInBands and RenderMaze draw a maze as ReferenceDrawing does, the
 * single-painter drawing of the whole picture. For each BandCase, a maze is generated from its
 * seed and painted with mixed tones. RenderMaze may differ from the reference by at most one
 * colour value and must change no pure pixel. DrawMazeInBands with ClassicWallWidths must match
 * the reference pixel for pixel at any band count. Further tests sweep every cell size from 5 to
 * 40 at three factors, and draw one 150 by 150 maze with tones varying by cell.
 */
#include "render/bands.h"

#include <gtest/gtest.h>

#include <ostream>

#include "render/renderer.h"
#include "tests/render/mazefixture.h"
#include "tests/render/picturediff.h"
#include "tests/render/referencedrawing.h"

namespace quillon {
namespace {

using testing::FirstDifference;
using testing::ReferenceDrawing;

struct BandCase {
  int columns, rows, cellSize;
  uint64_t seed;
  // The factor passed to RenderMaze, ReferenceDrawing and ClassicWallWidths, from 0.4 to 1 in
  // these cases.
  float factor;

  friend std::ostream& operator<<(std::ostream& out, const BandCase& k) {
    return out << k.columns << "x" << k.rows << " at " << k.cellSize << ", factor " << k.factor;
  }
};

class BandedDrawing : public ::testing::TestWithParam<BandCase> {
 protected:
  // A fresh engine for each call, generated from the case's own seed and painted the same way.
  std::unique_ptr<MazeEngine> Maze() const {
    const BandCase& k = GetParam();
    auto engine = testing::GeneratedMaze(k.columns, k.rows, k.cellSize, k.seed);
    testing::PaintTones(*engine, testing::MixedTone);
    return engine;
  }
};

TEST_P(BandedDrawing, RenderMazeStaysWithinOneColourValueOfOnePainter) {
  const auto engine = Maze();
  QImage picture;
  RenderMaze(picture, *engine, GetParam().factor);
  const testing::PictureDifference difference =
      testing::CompareToReference(picture, ReferenceDrawing(*engine, GetParam().factor));
  EXPECT_LE(difference.largest, 1) << difference;
  EXPECT_EQ(difference.changedPurePixels, 0) << difference;
}

TEST_P(BandedDrawing, AnyBandCountGivesTheSamePixels) {
  const auto engine = Maze();
  const QImage reference = ReferenceDrawing(*engine, GetParam().factor);
  // One band and two larger counts must all give exactly the reference's pixels.
  for (int bands : {1, 3, 7}) {
    QImage picture(reference.size(), QImage::Format_ARGB32_Premultiplied);
    DrawMazeInBands(picture, *engine, ClassicWallWidths(*engine, GetParam().factor), bands);
    EXPECT_TRUE(picture == reference) << bands << " bands: " << FirstDifference(picture, reference);
  }
}

// Square, wide, tall, tiny (3 by 2 at 40 pixels) and larger grids, with factors spread from 0.4 to
// 1.
INSTANTIATE_TEST_SUITE_P(Mazes, BandedDrawing,
                         ::testing::Values(BandCase{10, 10, 20, 1, 1.0F},
                                           BandCase{13, 7, 5, 2, 1.0F}, BandCase{7, 13, 9, 3, 0.4F},
                                           BandCase{25, 31, 13, 4, 0.85F},
                                           BandCase{40, 40, 17, 5, 1.0F},
                                           BandCase{3, 2, 40, 6, 0.55F},
                                           BandCase{60, 45, 7, 7, 1.0F}));

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

// Every cell size the program offers, at the slider's ends and in between.
TEST(BandedDrawing, MatchesOnePainterAtEveryCellSize) {
  // 5 to 40 is the cell size range a project description accepts.
  for (int cellSize = 5; cellSize <= 40; ++cellSize) {
    for (const float factor : {0.4F, 0.65F, 1.0F}) {
      auto engine = testing::GeneratedMaze(12, 9, cellSize, 100 + cellSize);
      testing::PaintTones(*engine, testing::MixedTone);
      const QImage reference = testing::ReferenceDrawing(*engine, factor);
      for (int bands : {2, 3}) {
        QImage picture(reference.size(), QImage::Format_ARGB32_Premultiplied);
        DrawMazeInBands(picture, *engine, ClassicWallWidths(*engine, factor), bands);
        // ASSERT stops at the first mismatch, so one fault does not repeat for every size after
        // it.
        ASSERT_TRUE(picture == reference)
            << "cell size " << cellSize << ", factor " << factor << ", " << bands
            << " bands: " << testing::FirstDifference(picture, reference);
      }
    }
  }
}

TEST(BandedDrawing, MatchesOnePainterOnALargeMazeWithEveryTone) {
  auto engine = testing::GeneratedMaze(150, 150, 20, 77);
  // Tones wrap at 256 and change with both column and row.
  testing::PaintTones(*engine, [](int c, int r) { return (c * 7 + r * 13) % 256; });
  const QImage reference = testing::ReferenceDrawing(*engine, 0.75F);
  QImage picture(reference.size(), QImage::Format_ARGB32_Premultiplied);
  DrawMazeInBands(picture, *engine, ClassicWallWidths(*engine, 0.75F), 2);
  EXPECT_TRUE(picture == reference) << testing::FirstDifference(picture, reference);
}

}  // namespace
}  // namespace quillon
