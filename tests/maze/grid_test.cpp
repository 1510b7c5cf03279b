/*
 * Tests the grid helpers: RemoveWallBetween, HasUnvisitedNeighbour, FitsGrid with RequireFitsGrid,
 * and MazeGrid's default contents and memory layout. Cells are addressed as grid[column][row] or
 * at({column, row}). A shared wall is stored twice, once in each cell beside it. A neighbour
 * counts only when it lies inside the area given by the dimensions, not merely inside the grid's
 * capacity.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>

#include "maze/grid.h"

namespace quillon {
namespace {

// Sets the same flag pattern in every cell over the grid's full capacity.
void CloseAllWalls(MazeGrid& grid) {
  grid.Fill(MazeCell{true, true, true, true, true, false});
}

// Maps a wall member pointer to a word for printed cases; any other pointer gives "not a wall".
const char* WallName(bool MazeCell::*wall) {
  if (wall == &MazeCell::leftWall) {
    return "left";
  }
  if (wall == &MazeCell::topWall) {
    return "top";
  }
  if (wall == &MazeCell::rightWall) {
    return "right";
  }
  if (wall == &MazeCell::bottomWall) {
    return "bottom";
  }
  return "not a wall";
}

struct WallCase {
  CellPos a;
  CellPos b;
  bool MazeCell::*openedInA;
  bool MazeCell::*openedInB;

  friend std::ostream& operator<<(std::ostream& out, const WallCase& k) {
    return out << k.a.column << "," << k.a.row << " " << WallName(k.openedInA) << ", " << k.b.column
               << "," << k.b.row << " " << WallName(k.openedInB);
  }
};

class RemoveWallBetweenTest : public ::testing::TestWithParam<WallCase> {};

TEST_P(RemoveWallBetweenTest, ClearsOnlyTheTwoCopiesOfTheSharedWall) {
  const WallCase& wallCase = GetParam();
  auto grid = std::make_unique<MazeGrid>();
  CloseAllWalls(*grid);
  auto expected = std::make_unique<MazeGrid>();
  CloseAllWalls(*expected);
  // The expected grid differs from the closed grid only in the two flags named by the case, so
  // comparing every cell catches any other flag that changed.
  expected->at(wallCase.a).*wallCase.openedInA = false;
  expected->at(wallCase.b).*wallCase.openedInB = false;

  RemoveWallBetween(*grid, wallCase.a, wallCase.b);

  EXPECT_TRUE(std::equal(grid->data(), grid->data() + MazeGrid::kCellCount, expected->data()));
}

// Each direction is covered from both cells. The last case works at the capacity corner
// {1000,1000} against its left neighbour.
INSTANTIATE_TEST_SUITE_P(
    Examples, RemoveWallBetweenTest,
    ::testing::Values(WallCase{{3, 5}, {3, 4}, &MazeCell::topWall, &MazeCell::bottomWall},
                      WallCase{{3, 5}, {4, 5}, &MazeCell::rightWall, &MazeCell::leftWall},
                      WallCase{{3, 4}, {3, 5}, &MazeCell::bottomWall, &MazeCell::topWall},
                      WallCase{{4, 5}, {3, 5}, &MazeCell::leftWall, &MazeCell::rightWall},
                      WallCase{
                          {1000, 1000}, {999, 1000}, &MazeCell::leftWall, &MazeCell::rightWall}));

struct NeighbourCase {
  const char* name;
  ProjectDims dims;
  CellPos pos;
  CellPos unvisited;  // the one cell left unvisited, or kNoCell
  bool expected;

  friend std::ostream& operator<<(std::ostream& out, const NeighbourCase& k) {
    return out << k.name;
  }
};

class HasUnvisitedNeighbourTest : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(HasUnvisitedNeighbourTest, LooksOnlyAtInGridNeighbours) {
  const NeighbourCase& neighbourCase = GetParam();
  auto grid = std::make_unique<MazeGrid>();
  // Every cell starts visited with all walls closed, and then at most one cell is marked
  // unvisited; closed walls do not stop a neighbour from counting.
  grid->Fill(MazeCell{true, true, true, true, true, false});
  if (neighbourCase.unvisited.IsCell()) {
    grid->at(neighbourCase.unvisited).visited = false;
  }
  EXPECT_EQ(HasUnvisitedNeighbour(*grid, neighbourCase.dims, neighbourCase.pos),
            neighbourCase.expected);
}

constexpr ProjectDims kFullGrid{kGridCapacity, kGridCapacity, 5, kGridCapacity, kGridCapacity};
constexpr ProjectDims kThreeByThree{3, 3, 5, 3, 3};

// Only the four side-by-side cells inside the dimensions count. The diagonal cell, the cell
// itself, and cells at column or row 3 of a 3 by 3 area do not, though they lie in the grid.
INSTANTIATE_TEST_SUITE_P(
    Cases, HasUnvisitedNeighbourTest,
    ::testing::Values(
        NeighbourCase{"LastCellAllVisited", kFullGrid, {1000, 1000}, kNoCell, false},
        NeighbourCase{"LastCellLeftUnvisited", kFullGrid, {1000, 1000}, {999, 1000}, true},
        NeighbourCase{"LastCellUpUnvisited", kFullGrid, {1000, 1000}, {1000, 999}, true},
        NeighbourCase{"WallsClosedNeighboursVisited", kThreeByThree, {1, 1}, kNoCell, false},
        NeighbourCase{"RightNeighbour", kThreeByThree, {1, 1}, {2, 1}, true},
        NeighbourCase{"DownNeighbour", kThreeByThree, {1, 1}, {1, 2}, true},
        NeighbourCase{"DiagonalDoesNotCount", kThreeByThree, {1, 1}, {2, 2}, false},
        NeighbourCase{"ItselfDoesNotCount", kThreeByThree, {1, 1}, {1, 1}, false},
        NeighbourCase{"RightOfLiveAreaDoesNotCount", kThreeByThree, {2, 2}, {3, 2}, false},
        NeighbourCase{"BelowLiveAreaDoesNotCount", kThreeByThree, {2, 2}, {2, 3}, false}),
    [](const auto& named) { return std::string(named.param.name); });

struct FitCase {
  ProjectDims dims;
  bool fits;

  friend std::ostream& operator<<(std::ostream& out, const FitCase& k) {
    return out << k.dims.columns << "x" << k.dims.rows << (k.fits ? " fits" : " does not fit");
  }
};

class FitsGridTest : public ::testing::TestWithParam<FitCase> {};

// RequireFitsGrid must throw std::invalid_argument exactly where FitsGrid says no.
TEST_P(FitsGridTest, AcceptsZeroToCapacityEachWay) {
  EXPECT_EQ(FitsGrid(GetParam().dims), GetParam().fits);
  if (GetParam().fits) {
    EXPECT_NO_THROW(RequireFitsGrid(GetParam().dims));
  } else {
    EXPECT_THROW(RequireFitsGrid(GetParam().dims), std::invalid_argument);
  }
}

// 1001 each way fits and 1002 does not, 0 by 0 fits and negatives fail. The first case fits with 0
// in its third field, and the second with 0 in its last two.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FitsGridTest,
    ::testing::Values(FitCase{{0, 0, 0, 400, 400}, true}, FitCase{{1001, 1001, 5, 0, 0}, true},
                      FitCase{{1, 1000, 5, 0, 0}, true}, FitCase{{1002, 10, 5, 0, 0}, false},
                      FitCase{{10, 1002, 5, 0, 0}, false}, FitCase{{-1, 10, 5, 0, 0}, false},
                      FitCase{{10, -1, 5, 0, 0}, false}));

// A new grid holds only value-initialised cells over its full capacity.
TEST(MazeGridTest, StartsEmptyWithNothingVisitedAndNoWalls) {
  auto grid = std::make_unique<MazeGrid>();
  const MazeCell empty{};
  EXPECT_TRUE(std::all_of(grid->data(), grid->data() + MazeGrid::kCellCount,
                          [&](const MazeCell& cell) { return cell == empty; }));
}

// Cells are stored column by column: the next row is the next cell, and the next column is
// kGridCapacity cells on, so {1000,1000} is the last of kCellCount cells.
TEST(MazeGridTest, ColumnsHoldTheirRowsNextToEachOther) {
  auto grid = std::make_unique<MazeGrid>();
  EXPECT_EQ(&(*grid)[0][1] - &(*grid)[0][0], 1);
  EXPECT_EQ(&(*grid)[1][0] - &(*grid)[0][0], kGridCapacity);
  EXPECT_EQ(&grid->at({1000, 1000}) - grid->data(), MazeGrid::kCellCount - 1);
}

}  // namespace
}  // namespace quillon
