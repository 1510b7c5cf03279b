#include <gtest/gtest.h>

#include <memory>

#include "maze/tonelevels.h"

namespace quillon {
namespace {

class AutoLevelsTest : public ::testing::Test {
 protected:
  // 100 x 100 cells, so one percent is a hundred of them.
  static constexpr int32_t kSide = 100;

  AutoLevelsTest() : tones_(std::make_unique<ToneGrid>()) { tones_->Fill(kWhiteTone); }

  ProjectDims Dims() const { return {kSide, kSide, 10, kSide, kSide}; }
  // Cells numbered column by column, 0 .. 9999.
  void Paint(int32_t (*toneOf)(int32_t number)) {
    for (int32_t c = 0; c < kSide; ++c) {
      for (int32_t r = 0; r < kSide; ++r) {
        (*tones_)[c][r] = toneOf(c * kSide + r);
      }
    }
  }
  ToneLevels Levels() const { return AutoLevels(*tones_, Dims()); }

  std::unique_ptr<ToneGrid> tones_;
};

// A hazy photograph: every tone between 100 and 150, evenly.
int32_t Hazy(int32_t number) {
  return 100 + number % 51;
}

TEST_F(AutoLevelsTest, StretchesAHazyPictureToTheWholeRange) {
  Paint(Hazy);
  const ToneLevels levels = Levels();
  // Each of the 51 tones holds about 2 % of the cells, so the lowest and the
  // highest are the two percentiles.
  EXPECT_EQ(levels[100], 0);
  EXPECT_EQ(levels[150], 255);
  EXPECT_EQ(levels[125], 128);  // 127.5 rounded to the nearest
  EXPECT_EQ(levels[113], 66);   // 13 * 5.1 = 66.3
  EXPECT_EQ(levels[40], 0);
  EXPECT_EQ(levels[200], 255);
  for (int32_t level = 1; level < 256; ++level) {
    ASSERT_GE(levels[static_cast<size_t>(level)], levels[static_cast<size_t>(level) - 1]);
  }
}

// Half a percent of stray black and white cells must not decide the ends.
int32_t HazyWithStrays(int32_t number) {
  if (number < 50) {
    return 0;
  }
  if (number >= 9950) {
    return 255;
  }
  return Hazy(number);
}

TEST_F(AutoLevelsTest, StrayCellsBeyondThePercentilesAreClipped) {
  Paint(HazyWithStrays);
  const ToneLevels levels = Levels();
  EXPECT_EQ(levels[0], 0);
  EXPECT_EQ(levels[100], 0);
  EXPECT_EQ(levels[150], 255);
  EXPECT_EQ(levels[255], 255);
}

TEST_F(AutoLevelsTest, APlainPictureAndANewMazeStayAsTheyAre) {
  EXPECT_EQ(Levels(), UnchangedTones());  // every cell white, as after Make Maze
  Paint([](int32_t) { return 77; });
  EXPECT_EQ(Levels(), UnchangedTones());
}

TEST_F(AutoLevelsTest, OnlyTheLiveCellsCount) {
  Paint(Hazy);
  // Beyond the live area: black, which would otherwise be the 1st percentile.
  for (int32_t c = kSide; c < kSide + 10; ++c) {
    for (int32_t r = 0; r < kSide; ++r) {
      (*tones_)[c][r] = 0;
    }
  }
  EXPECT_EQ(Levels()[100], 0);
  EXPECT_EQ(Levels()[150], 255);
}

TEST(ToneLevels, LevelledToneReadsOutOfRangeTonesAsTheNearestEnd) {
  ToneLevels levels = UnchangedTones();
  levels[0] = 7;
  levels[255] = 250;
  EXPECT_EQ(LevelledTone(levels, -5), 7);
  EXPECT_EQ(LevelledTone(levels, 300), 250);
  EXPECT_EQ(LevelledTone(levels, 128), 128);
}

}  // namespace
}  // namespace quillon
