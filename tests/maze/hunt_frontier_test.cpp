#include <gtest/gtest.h>

#include "maze/hunt_frontier.h"

namespace quillon {
namespace {

TEST(HuntFrontierTest, HoldsVisitedCellsThatBorderAnUnvisitedOne) {
  HuntFrontier frontier;
  frontier.Reset(3, 2);  // cells 0 1 2 / 3 4 5, row by row
  EXPECT_EQ(frontier.FirstFrom(0), kNoCell);

  frontier.CellVisited({1, 0});
  EXPECT_TRUE(frontier.IsVisited({1, 0}));
  EXPECT_FALSE(frontier.IsVisited({0, 0}));
  EXPECT_EQ(frontier.FirstFrom(4), (CellPos{1, 0}));  // wraps round

  frontier.CellVisited({0, 0});
  frontier.CellVisited({0, 1});
  // (0, 0) has no unvisited neighbour left; (0, 1) and (1, 0) still border (1, 1).
  EXPECT_EQ(frontier.FirstFrom(0), (CellPos{1, 0}));
  EXPECT_EQ(frontier.FirstFrom(2), (CellPos{0, 1}));

  frontier.CellVisited({1, 1});
  frontier.CellVisited({2, 0});
  // Only (2, 1) is unvisited: its neighbours (1, 1) and (2, 0) are the frontier.
  EXPECT_EQ(frontier.FirstFrom(0), (CellPos{2, 0}));
  EXPECT_EQ(frontier.FirstFrom(3), (CellPos{1, 1}));

  frontier.CellVisited({2, 1});
  EXPECT_EQ(frontier.FirstFrom(0), kNoCell);
}

TEST(HuntFrontierTest, ResetForgetsTheEarlierWalk) {
  HuntFrontier frontier;
  frontier.Reset(kGridCapacity, kGridCapacity);
  frontier.CellVisited({1000, 1000});
  frontier.Reset(2, 2);
  EXPECT_FALSE(frontier.IsVisited({0, 0}));
  EXPECT_EQ(frontier.FirstFrom(0), kNoCell);
}

}  // namespace
}  // namespace quillon
