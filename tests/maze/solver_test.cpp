/*
 * Checks SolveMaze, which fills a SolutionGrid whose cells carry walls and an onPath flag, keeping
 * on the path the live cells that survive once dead ends between (0, 0) and the bottom-right
 * corner are removed. Hand-made mazes give exact cell lists. Generated mazes are compared byte for
 * byte with reference::SolveMaze, checked for dead ends and, when loop-free, for one simple path.
 * Solutions start poisoned so that stale content would show. The last test checks that a smaller
 * area solved into a used grid ignores and keeps the cells outside it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "maze/generator.h"
#include "maze/solver.h"
#include "tests/maze/maze_properties.h"
#include "tests/support/maze_reference.h"

namespace quillon {
namespace {

using testing::PathCells;

ProjectDims DimsOf(int32_t columns, int32_t rows) {
  return {columns, rows, 5, columns, rows};
}

std::unique_ptr<MazeGrid> ClosedGrid() {
  auto grid = std::make_unique<MazeGrid>();
  // Every cell is walled on every side and off the path; openings are then cut one pair of cells
  // at a time.
  grid->Fill(MazeCell{true, true, true, true, true, false});
  return grid;
}

// A grid whose cells, live or not, claim to be open on every side and on the
// path, so that a solver reading them would be led astray.
std::unique_ptr<SolutionGrid> PoisonedSolution() {
  auto solution = std::make_unique<SolutionGrid>();
  solution->Fill(MazeCell{true, false, false, false, false, true});
  return solution;
}

using Opening = std::pair<CellPos, CellPos>;

struct HandMadeCase {
  const char* name;
  ProjectDims dims;
  std::vector<Opening> openings;
  std::vector<CellPos> expectedPath;  // column by column

  friend std::ostream& operator<<(std::ostream& out, const HandMadeCase& k) {
    return out << k.name;
  }
};

class HandMadeMazeTest : public ::testing::TestWithParam<HandMadeCase> {};

TEST_P(HandMadeMazeTest, LeavesTheExpectedCells) {
  const HandMadeCase& mazeCase = GetParam();
  auto maze = ClosedGrid();
  // Each pair names two neighbouring cells whose shared wall is removed.
  for (const auto& [a, b] : mazeCase.openings) {
    RemoveWallBetween(*maze, a, b);
  }
  auto solution = PoisonedSolution();
  // In TwoByTwoDropsTheDeadEnd, (0, 1) is reached only from (0, 0) and is dropped. In
  // LongDeadEndAgainstTheScanOrder, the branch (1, 0), (2, 0), (3, 0) hangs from (1, 1) with its
  // tip far from the join, and all three cells must go. In CellWithNoWayOutStays, the two cells
  // are the start and the end, so both stay.
  SolveMaze(*maze, mazeCase.dims, *solution);
  EXPECT_EQ(PathCells(*solution, mazeCase.dims), mazeCase.expectedPath);

  auto referenceSolution = PoisonedSolution();
  // The reference solver is held to the same list, so a wrong expectation shows in both.
  reference::SolveMaze(*maze, mazeCase.dims, *referenceSolution);
  EXPECT_EQ(PathCells(*referenceSolution, mazeCase.dims), mazeCase.expectedPath);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, HandMadeMazeTest,
    ::testing::Values(HandMadeCase{"TwoByTwoDropsTheDeadEnd",
                                   DimsOf(2, 2),
                                   {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{0, 0}, {0, 1}}},
                                   {{0, 0}, {1, 0}, {1, 1}}},
                      HandMadeCase{"ThreeByOneCorridorStays",
                                   DimsOf(3, 1),
                                   {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}},
                                   {{0, 0}, {1, 0}, {2, 0}}},
                      HandMadeCase{"LongDeadEndAgainstTheScanOrder",
                                   DimsOf(4, 2),
                                   {{{0, 0}, {0, 1}},
                                    {{0, 1}, {1, 1}},
                                    {{1, 1}, {2, 1}},
                                    {{2, 1}, {3, 1}},
                                    {{1, 1}, {1, 0}},
                                    {{1, 0}, {2, 0}},
                                    {{2, 0}, {3, 0}}},
                                   {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}},
                      HandMadeCase{
                          "LoopAndItsJoinStay",
                          DimsOf(3, 3),
                          // A path down column 0 and along row 2, with a loop of four cells
                          // in the top right joined to (0, 0) through (0, 0)-(1, 0).
                          {{{0, 0}, {0, 1}},
                           {{0, 1}, {0, 2}},
                           {{0, 2}, {1, 2}},
                           {{1, 2}, {2, 2}},
                           {{0, 0}, {1, 0}},
                           {{1, 0}, {2, 0}},
                           {{2, 0}, {2, 1}},
                           {{2, 1}, {1, 1}},
                           {{1, 1}, {1, 0}}},
                          {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
                      HandMadeCase{"CellWithNoWayOutStays", DimsOf(2, 1), {}, {{0, 0}, {1, 0}}},
                      HandMadeCase{"SingleCell", DimsOf(1, 1), {}, {{0, 0}}}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(SolveMazeTest, NoLiveAreaTouchesNothing) {
  auto maze = ClosedGrid();
  auto solution = PoisonedSolution();
  SolveMaze(*maze, DimsOf(0, 0), *solution);
  // With no live cell nothing is written, so the whole poisoned grid, live or not, is unchanged.
  EXPECT_TRUE(testing::SameWholeGrid(*solution, *PoisonedSolution()));
}

TEST(SolveMazeTest, UnfitAreaIsRefused) {
  auto maze = ClosedGrid();
  auto solution = PoisonedSolution();
  // The refusal comes before any write, so the poisoned solution stays as it was.
  EXPECT_THROW(SolveMaze(*maze, DimsOf(1002, 3), *solution), std::invalid_argument);
  EXPECT_TRUE(testing::SameWholeGrid(*solution, *PoisonedSolution()));
}

TEST(SolveMazeTest, WallsMissingOnTheBorderLeadNowhere) {
  // A grid that was never generated: no walls at all. Nothing outside the live
  // area may be read, and no cell of the open field is a dead end.
  auto maze = std::make_unique<MazeGrid>();
  auto solution = std::make_unique<SolutionGrid>();
  // A corner cell has two live neighbours, an edge cell three and the middle cell four, so none is
  // a dead end and all 9 cells stay on the path.
  SolveMaze(*maze, DimsOf(3, 3), *solution);
  EXPECT_EQ(PathCells(*solution, DimsOf(3, 3)).size(), 9U);
}

// ---- Solving generated mazes -------------------------------------------------

struct GeneratedCase {
  int32_t columns;
  int32_t rows;
  int32_t difficulty;
  uint64_t seed;

  friend std::ostream& operator<<(std::ostream& out, const GeneratedCase& k) {
    return out << k.columns << "x" << k.rows << ", difficulty " << k.difficulty << ", seed "
               << k.seed;
  }
};

std::string GeneratedCaseName(const ::testing::TestParamInfo<GeneratedCase>& named) {
  return std::to_string(named.param.columns) + "x" + std::to_string(named.param.rows) + "_d" +
         std::to_string(named.param.difficulty) + "_s" + std::to_string(named.param.seed);
}

// On-path neighbours of p reached through open walls.
int PathNeighbours(const SolutionGrid& s, const ProjectDims& dims, CellPos p) {
  const MazeCell& cell = s.at(p);
  const auto on = [&](bool open, int c, int r) {
    // A side counts only when its wall is open in the solution grid's own cell and it leads to a
    // live neighbour that is on the path.
    return int{open && c >= 0 && r >= 0 && c < dims.columns && r < dims.rows && s[c][r].onPath};
  };
  return on(!cell.leftWall, p.column - 1, p.row) + on(!cell.topWall, p.column, p.row - 1) +
         on(!cell.rightWall, p.column + 1, p.row) + on(!cell.bottomWall, p.column, p.row + 1);
}

// Every cell left has two ways on at least (exactly two without a loop); the
// ends stay, with one way out when there is no loop.
void ExpectNoDeadEnds(const SolutionGrid& solution, const ProjectDims& dims, bool perfect) {
  const CellPos end{dims.columns - 1, dims.rows - 1};
  EXPECT_TRUE(solution.at({0, 0}).onPath);
  EXPECT_TRUE(solution.at(end).onPath);
  for (const CellPos p : PathCells(solution, dims)) {
    const int ways = PathNeighbours(solution, dims, p);
    // In a loop-free maze the start and end keep exactly one way; with loops a cell may have more
    // than two.
    const bool isEnd = p == CellPos{0, 0} || p == end;
    if (perfect) {
      EXPECT_EQ(ways, isEnd ? 1 : 2) << p.column << "," << p.row;
    } else {
      EXPECT_GE(ways, isEnd ? 1 : 2) << p.column << "," << p.row;
    }
  }
}

// Walks from (0, 0) along the path without turning back; on a loop-free maze
// it must reach the end having used every path cell once.
void ExpectOneSimplePath(const SolutionGrid& solution, const ProjectDims& dims) {
  const auto pathCells = PathCells(solution, dims);
  const CellPos end{dims.columns - 1, dims.rows - 1};
  CellPos previous = kNoCell;
  CellPos current{0, 0};
  size_t walked = 1;
  // walked counts cells entered, starting with (0, 0); bounding it by the number of path cells
  // stops a walk that would otherwise cycle.
  while (current != end && walked <= pathCells.size()) {
    const MazeCell& cell = solution.at(current);
    const std::array<std::pair<bool, CellPos>, 4> sides{
        {{!cell.leftWall, {current.column - 1, current.row}},
         {!cell.topWall, {current.column, current.row - 1}},
         {!cell.rightWall, {current.column + 1, current.row}},
         {!cell.bottomWall, {current.column, current.row + 1}}}};
    CellPos next = kNoCell;
    // When several sides qualify, the last in left, up, right, down order wins; with a single
    // simple path there is only ever one.
    for (const auto& [open, n] : sides) {
      const bool live = n.column >= 0 && n.row >= 0 && n.column < dims.columns && n.row < dims.rows;
      if (open && live && n != previous && solution.at(n).onPath) {
        next = n;
      }
    }
    ASSERT_TRUE(next.IsCell()) << "path breaks at " << current.column << "," << current.row;
    previous = current;
    current = next;
    ++walked;
  }
  EXPECT_EQ(current, end);
  // In a three-cell corridor the walk enters (1, 0) and (2, 0), ending with walked 3, equal to the
  // three path cells; a path cell left off the walk makes walked smaller.
  EXPECT_EQ(walked, pathCells.size());
}

class GeneratedMazeSolveTest : public ::testing::TestWithParam<GeneratedCase> {};

TEST_P(GeneratedMazeSolveTest, LeavesThePathLikeTheReferenceAndAgainWhenSolvedTwice) {
  const ProjectDims dims = DimsOf(GetParam().columns, GetParam().rows);
  auto maze = std::make_unique<MazeGrid>();
  GeneratorState state;
  GenerateMaze(*maze, dims, state, GetParam().difficulty, GetParam().seed);
  // A maze with exactly columns * rows - 1 openings is treated as loop-free, and the stricter
  // checks apply only then.
  const bool perfect = testing::CountOpenings(*maze, dims) == dims.columns * dims.rows - 1;
  auto mazeBefore = std::make_unique<MazeGrid>();
  // The copy lets the test confirm that solving leaves the maze itself unchanged.
  std::copy_n(maze->data(), MazeGrid::kCellCount, mazeBefore->data());

  auto solution = PoisonedSolution();
  auto referenceSolution = PoisonedSolution();
  SolveMaze(*maze, dims, *solution);
  reference::SolveMaze(*maze, dims, *referenceSolution);
  // Both solutions start poisoned, so whole-grid equality also requires both solvers to treat
  // cells outside the live area alike.
  EXPECT_TRUE(testing::SameWholeGrid(*solution, *referenceSolution));

  ExpectNoDeadEnds(*solution, dims, perfect);
  if (perfect) {
    ExpectOneSimplePath(*solution, dims);
  }

  // Solving again into the already filled solution must give the same bytes, so nothing from its
  // earlier contents may carry over.
  SolveMaze(*maze, dims, *solution);
  EXPECT_TRUE(testing::SameWholeGrid(*solution, *referenceSolution)) << "second solve differs";
  EXPECT_TRUE(testing::SameWholeGrid(*maze, *mazeBefore)) << "the maze was changed";
}

std::vector<GeneratedCase> GeneratedCases() {
  std::vector<GeneratedCase> cases;
  const std::vector<std::pair<int32_t, int32_t>> shapes{
      {2, 1}, {1, 2}, {1, 30}, {30, 1}, {2, 2}, {3, 3}, {10, 10}, {25, 14}, {64, 64}, {101, 80}};
  for (const auto& [columns, rows] : shapes) {
    for (const int32_t difficulty : {10, 25, 50, 99, 100}) {
      // For 2x1 at difficulty 10 the seed is 7919 * 10 + 31 * 2 + 1 = 79253, so each shape and
      // difficulty gets its own seed.
      const auto seed = static_cast<uint64_t>(7919 * difficulty + 31 * columns + rows);
      cases.push_back({columns, rows, difficulty, seed});
    }
  }
  // 10 shapes times 5 difficulties give 50 cases, plus this one 400 by 400 maze.
  cases.push_back({400, 400, 25, 11});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Mazes, GeneratedMazeSolveTest, ::testing::ValuesIn(GeneratedCases()),
                         GeneratedCaseName);

TEST(SolveMazeTest, BothKindsOfMazeAreAmongTheCases) {
  int perfect = 0;
  int withLoop = 0;
  auto maze = std::make_unique<MazeGrid>();
  GeneratorState state;
  for (const GeneratedCase& c : GeneratedCases()) {
    const ProjectDims dims = DimsOf(c.columns, c.rows);
    GenerateMaze(*maze, dims, state, c.difficulty, c.seed);
    (testing::CountOpenings(*maze, dims) == c.columns * c.rows - 1 ? perfect : withLoop) += 1;
  }
  // More than 10 of each kind ensures that both the loop-free and the looped branches of the
  // checks above are exercised.
  EXPECT_GT(perfect, 10);
  EXPECT_GT(withLoop, 10);
}

TEST(SolveMazeTest, SmallMazeAfterALargeOneReadsNothingOutsideItsArea) {
  GeneratorState state;
  auto large = std::make_unique<MazeGrid>();
  auto solution = std::make_unique<SolutionGrid>();
  GenerateMaze(*large, DimsOf(400, 400), state, 25, 1);
  SolveMaze(*large, DimsOf(400, 400), *solution);
  // Beyond the small area, make the old cells look open and on the path.
  for (int c = 0; c < 400; ++c) {
    for (int r = 0; r < 400; ++r) {
      // Every cell beyond the first 10 columns or rows is made to look open and on the path, so a
      // solver that read one would mark wrong cells.
      if (c >= 10 || r >= 10) {
        (*solution)[c][r] = MazeCell{true, false, false, false, false, true};
      }
    }
  }
  auto outsideBefore = std::make_unique<SolutionGrid>();
  std::copy_n(solution->data(), SolutionGrid::kCellCount, outsideBefore->data());

  auto small = std::make_unique<MazeGrid>();
  GenerateMaze(*small, DimsOf(10, 10), state, 25, 2);
  SolveMaze(*small, DimsOf(10, 10), *solution);
  auto fresh = std::make_unique<SolutionGrid>();
  SolveMaze(*small, DimsOf(10, 10), *fresh);

  // The live area must match a solve into a fresh grid, so no stale cell of the large maze leaks
  // into the result.
  EXPECT_EQ(PathCells(*solution, DimsOf(10, 10)), PathCells(*fresh, DimsOf(10, 10)));
  for (int c = 0; c < 10; ++c) {
    // Copying the saved live cells back makes the grids equal only if nothing outside the 10 by 10
    // area was written; grid[c] points to column c, whose first 10 cells are the live ones.
    std::copy_n((*outsideBefore)[c], 10, (*solution)[c]);
  }
  EXPECT_TRUE(testing::SameWholeGrid(*solution, *outsideBefore)) << "cells outside were written";
}

}  // namespace
}  // namespace quillon
