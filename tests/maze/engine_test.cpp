// Staging a maze in a second engine: a copy that can be worked on and thrown
// away, or taken over whole.
#include <gtest/gtest.h>

#include <memory>

#include "maze/engine.h"

namespace quillon {
namespace {

// Compares all kCellCount cells, inside the live area or not, using MazeCell's equality.
bool SameGrid(const MazeGrid& a, const MazeGrid& b) {
  for (int i = 0; i < MazeGrid::kCellCount; ++i) {
    if (!(a.data()[i] == b.data()[i])) {
      return false;
    }
  }
  return true;
}

class StagedEngineTest : public ::testing::Test {
 protected:
  // Fills the live engine in every part CopyMazeState should carry. That means dimensions, a tone
  // plane with one marked tone, a maze made at difficulty 40 with seed 1234, and one solution cell
  // on the path.
  void SetUp() override {
    live->dims = ProjectDims{30, 20, 7, 30, 20};
    live->tones.Fill(kWhiteTone);
    live->tones[4][5] = 17;
    GenerateMaze(live->maze, live->dims, live->generator, 40, 1234);
    live->solution[2][3].onPath = true;
  }
  std::unique_ptr<MazeEngine> live = std::make_unique<MazeEngine>();
  std::unique_ptr<MazeEngine> staged = std::make_unique<MazeEngine>();
};

TEST_F(StagedEngineTest, ACopyHoldsTheSameMazeAndLeavesTheOriginalAlone) {
  CopyMazeState(*live, *staged);
  EXPECT_TRUE(SameGrid(staged->maze, live->maze));
  EXPECT_TRUE(staged->solution[2][3].onPath);
  EXPECT_EQ(staged->tones[4][5], 17);
  // Far outside the 30 by 20 area, the tone still reads white.
  EXPECT_EQ(staged->tones[1000][1000], kWhiteTone);
  EXPECT_EQ(staged->dims.columns, 30);
  EXPECT_EQ(staged->generator.random.seed(), 1234u);
  EXPECT_EQ(staged->generator.difficulty, 40);

  // Changes made to the copy afterwards must not reach the live engine, so the two engines share
  // no tone or cell storage.
  staged->tones[4][5] = 200;
  staged->maze[0][0].leftWall = false;
  EXPECT_EQ(live->tones[4][5], 17);
  EXPECT_TRUE(live->maze[0][0].leftWall);
}

TEST_F(StagedEngineTest, TheCopysGeneratorGoesOnWhereTheOriginalsWould) {
  CopyMazeState(*live, *staged);
  // The next maze starts from the last direction of the previous one.
  GenerateMaze(live->maze, live->dims, live->generator, 40, 99);
  // Both engines use the same difficulty and seed, so equal mazes follow only if the copied
  // generator state, lastDirection included, matched the original.
  GenerateMaze(staged->maze, staged->dims, staged->generator, 40, 99);
  EXPECT_TRUE(SameGrid(staged->maze, live->maze));
  EXPECT_EQ(staged->generator.lastDirection, live->generator.lastDirection);
}

TEST_F(StagedEngineTest, SwappingExchangesEverything) {
  staged->dims = ProjectDims{10, 10, 5, 10, 10};
  staged->tones.Fill(3);
  const MazeCell* liveCells = live->maze.data();
  SwapMazeState(*live, *staged);
  EXPECT_EQ(live->dims.columns, 10);
  EXPECT_EQ(live->tones[4][5], 3);
  EXPECT_EQ(staged->dims.columns, 30);
  EXPECT_EQ(staged->tones[4][5], 17);
  // The staged engine now holds the very cell storage the live one had, so the swap moves storage
  // instead of copying cells.
  EXPECT_EQ(staged->maze.data(), liveCells);
  EXPECT_EQ(staged->generator.random.seed(), 1234u);
}

}  // namespace
}  // namespace quillon
