/*
 * Tests tone reading and maze refreshing. BuildToneMapFromPicture turns each pixel of a picture,
 * one per cell, into the integer mean of its red, green and blue, for several pixel formats. Cells
 * the picture does not reach are set to kWhiteTone. RefreshMazePicture reads the tones this way
 * and then draws the maze, which must stay within one colour step of the reference drawing.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QColor>

#include "render/renderer.h"
#include "tests/render/mazefixture.h"
#include "tests/render/picturediff.h"
#include "tests/render/referencedrawing.h"

namespace quillon {
namespace {

struct ToneCase {
  QImage::Format format;
  QColor colour;
  // The tone every cell is expected to get from the colour.
  int32_t tone;

  friend std::ostream& operator<<(std::ostream& out, const ToneCase& k) {
    return out << "format " << static_cast<int>(k.format) << ", tone " << k.tone;
  }
};

class ToneFromPicture : public ::testing::TestWithParam<ToneCase> {};

TEST_P(ToneFromPicture, IsTheMeanOfTheChannels) {
  const ToneCase& k = GetParam();
  const auto engine = testing::MakeEngine(3, 2, 20);
  QImage cells(3, 2, k.format);
  cells.fill(k.colour);
  BuildToneMapFromPicture(cells, engine->dims, engine->tones);
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 2; ++r) {
      EXPECT_EQ(engine->tones[c][r], k.tone);
    }
  }
}

// Each tone is the truncated mean: (255+0+0)/3 = 85, (30+60+91)/3 = 181/3 = 60, and (1+1+0)/3 = 0.
INSTANTIATE_TEST_SUITE_P(
    Formats, ToneFromPicture,
    ::testing::Values(ToneCase{QImage::Format_ARGB32, QColor(255, 0, 0), 85},
                      ToneCase{QImage::Format_RGB32, QColor(255, 255, 255), 255},
                      ToneCase{QImage::Format_RGB888, QColor(30, 60, 91), 60},
                      ToneCase{QImage::Format_ARGB32_Premultiplied, QColor(1, 1, 0), 0},
                      ToneCase{QImage::Format_Grayscale8, QColor(100, 100, 100), 100}));

TEST(BuildToneMapFromPicture, ASmallerPictureIsReadOnlyWhereItReaches) {
  auto engine = testing::MakeEngine(4, 4, 10);
  QImage cells(2, 3, QImage::Format_ARGB32);
  cells.fill(Qt::black);
  BuildToneMapFromPicture(cells, engine->dims, engine->tones);
  // Cell (1,2) lies inside the 2x3 picture, so it reads black.
  EXPECT_EQ(engine->tones[1][2], 0);
  // Cell (3,3) lies beyond the picture, so it gets kWhiteTone.
  EXPECT_EQ(engine->tones[3][3], kWhiteTone);
  // A null picture reaches no cell, so even (0,0), set to 0 just before, becomes kWhiteTone.
  BuildToneMapFromPicture(QImage(), engine->dims, engine->tones);
  EXPECT_EQ(engine->tones[0][0], kWhiteTone);
}

TEST(RefreshMazePicture, DrawsTheMazeWithThePictureTones) {
  auto engine = testing::GeneratedMaze(6, 4, 10, 9);
  QImage cells(6, 4, QImage::Format_ARGB32);
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 4; ++y) {
      // Each cell gets its own colour; cell (5,3) gets (200, 180, 200).
      cells.setPixel(x, y, qRgb(x * 40, y * 60, 200));
    }
  }
  QImage mazeBitmap;
  RefreshMazePicture(*engine, cells, mazeBitmap, 0.8F);
  // (200 + 180 + 200) / 3 = 193.
  EXPECT_EQ(engine->tones[5][3], (200 + 180 + 200) / 3);
  const testing::PictureDifference difference =
      testing::CompareToReference(mazeBitmap, testing::ReferenceDrawing(*engine, 0.8F));
  EXPECT_LE(difference.largest, 1) << difference;
  EXPECT_EQ(difference.changedPurePixels, 0) << difference;
}

TEST(RefreshMazePicture, BeforeAnyMazeNeitherFailsNorDraws) {
  auto engine = testing::MakeEngine(0, 0, 0);
  QImage cells(400, 400, QImage::Format_ARGB32);
  cells.fill(Qt::gray);
  QImage mazeBitmap;
  RefreshMazePicture(*engine, cells, mazeBitmap, 1.0F);
  // An empty maze leaves the bitmap null rather than drawing the 400x400 picture.
  EXPECT_TRUE(mazeBitmap.isNull());
}

}  // namespace
}  // namespace quillon
