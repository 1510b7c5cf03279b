#include "tools/tonemeasure.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>

namespace quillon {
namespace {

GreyGrid Grid(int columns, int rows, std::vector<double> greys) {
  return {columns, rows, std::move(greys)};
}

TEST(CompareTones, AMazeThatIsThePhotoAgreesFully) {
  const GreyGrid photo = Grid(3, 2, {0, 51, 102, 153, 204, 255});
  const ToneAgreement same = CompareTones(photo, photo);
  EXPECT_DOUBLE_EQ(same.correlation, 1.0);
  EXPECT_DOUBLE_EQ(same.meanError, 0.0);
  // Inks 1, 0.8, ..., 0: the 5th percentile a quarter of the way from 0 to
  // 0.2, the 95th three quarters of the way from 0.8 to 1.
  EXPECT_NEAR(same.photoInk.low, 0.05, 1e-12);
  EXPECT_NEAR(same.photoInk.high, 0.95, 1e-12);
  EXPECT_NEAR(same.mazeInk.low, 0.05, 1e-12);
}

TEST(CompareTones, AFlattenedMazeCorrelatesButMissesTheTones) {
  // Half the contrast around 127.5: every cell 63.75 levels off at the ends.
  const GreyGrid photo = Grid(2, 2, {0, 255, 0, 255});
  const GreyGrid maze = Grid(2, 2, {63.75, 191.25, 63.75, 191.25});
  const ToneAgreement flat = CompareTones(photo, maze);
  EXPECT_DOUBLE_EQ(flat.correlation, 1.0);
  EXPECT_DOUBLE_EQ(flat.meanError, 63.75);
  EXPECT_NEAR(flat.mazeInk.low, 0.25, 1e-12);
  EXPECT_NEAR(flat.mazeInk.high, 0.75, 1e-12);
}

TEST(CompareTones, GridsOfOtherSizesAreRefused) {
  EXPECT_THROW(CompareTones(Grid(2, 1, {0, 1}), Grid(1, 2, {0, 1})), std::invalid_argument);
}

TEST(BlockMeans, AverageFromTheTopLeftAndLeaveTheRestOut) {
  // 5 x 3 cells: two blocks of 2 x 2 fit; the last column and row are left.
  GreyGrid cells{5, 3, {}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 5; ++c) {
      cells.greys.push_back(10.0 * c + r);
    }
  }
  const GreyGrid blocks = BlockMeans(cells, 2);
  ASSERT_EQ(blocks.columns, 2);
  ASSERT_EQ(blocks.rows, 1);
  EXPECT_DOUBLE_EQ(blocks.at(0, 0), (0 + 10 + 1 + 11) / 4.0);
  EXPECT_DOUBLE_EQ(blocks.at(1, 0), (20 + 30 + 21 + 31) / 4.0);
}

TEST(MazeGreysPerCell, BoxFiltersEachCellsSquare) {
  // 3 x 2 cells at cell size 4: a 16 x 12 picture, black margin of 2 pixels,
  // cell (c, r) filled with grey 40 c + 100 r.
  QImage maze(16, 12, QImage::Format_RGB32);
  maze.fill(Qt::black);
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 2; ++r) {
      const int grey = 40 * c + 100 * r;
      for (int y = 2 + 4 * r; y < 6 + 4 * r; ++y) {
        for (int x = 2 + 4 * c; x < 6 + 4 * c; ++x) {
          maze.setPixel(x, y, qRgb(grey, grey, grey));
        }
      }
    }
  }
  const GreyGrid greys = MazeGreysPerCell(maze, 3, 2, 4);
  ASSERT_EQ(greys.greys.size(), 6U);
  EXPECT_DOUBLE_EQ(greys.at(2, 1), 180.0);
  EXPECT_DOUBLE_EQ(greys.at(1, 0), 40.0);
  EXPECT_TRUE(MazeGreysPerCell(maze, 3, 2, 5).greys.empty());
}

TEST(PhotoGreysPerCell, TakesTheWholeCropWithTheMazesProportions) {
  // 300 x 300, left half black: a 30 x 15 maze crops the middle 300 x 150.
  QImage photo(300, 300, QImage::Format_RGB32);
  photo.fill(Qt::white);
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 150; ++x) {
      photo.setPixel(x, y, qRgb(0, 0, 0));
    }
  }
  photo.setPixel(0, 0, qRgb(255, 0, 0));  // outside the crop
  const GreyGrid greys = PhotoGreysPerCell(photo, 1.0, 30, 15);
  ASSERT_EQ(greys.columns, 30);
  ASSERT_EQ(greys.rows, 15);
  EXPECT_DOUBLE_EQ(greys.at(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(greys.at(14, 7), 0.0);
  EXPECT_DOUBLE_EQ(greys.at(15, 0), 255.0);
}

TEST(ToneMeasureProgram, PrintsBothRowsAndRefusesAPictureOfAnotherSize) {
  QTemporaryDir dir;
  QImage photo(200, 200, QImage::Format_RGB32);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      photo.setPixel(x, y, qRgb(x, x, x));
    }
  }
  ASSERT_TRUE(photo.save(dir.filePath("photo.png")));
  // A "maze" that is the photo itself at 10 x 10 cells of 10 pixels.
  ASSERT_TRUE(photo.scaled(100, 100).copy(-5, -5, 110, 110).save(dir.filePath("maze.png")));
  QProcess run;
  run.start(QStringLiteral(QUILLON_TONE_MEASURE_PATH),
            {dir.filePath("photo.png"), dir.filePath("maze.png"), "--columns", "10", "--rows", "10",
             "--cell-size", "10"});
  ASSERT_TRUE(run.waitForFinished(60000));
  const QString out = QString::fromUtf8(run.readAllStandardOutput());
  EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
  EXPECT_TRUE(out.contains("per cell")) << out.toStdString();
  EXPECT_TRUE(out.contains("2 x 2 blocks")) << out.toStdString();

  run.start(QStringLiteral(QUILLON_TONE_MEASURE_PATH),
            {dir.filePath("photo.png"), dir.filePath("maze.png"), "--columns", "10", "--rows", "10",
             "--cell-size", "20"});
  ASSERT_TRUE(run.waitForFinished(60000));
  EXPECT_EQ(run.exitCode(), 1);
  EXPECT_TRUE(run.readAllStandardError().contains("not the picture of 10 x 10 cells at 20"));

  run.start(QStringLiteral(QUILLON_TONE_MEASURE_PATH), {dir.filePath("photo.png")});
  ASSERT_TRUE(run.waitForFinished(60000));
  EXPECT_EQ(run.exitCode(), 2);
}

}  // namespace
}  // namespace quillon
