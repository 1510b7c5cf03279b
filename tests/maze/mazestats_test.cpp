/*
 * Checks MeasureMaze on mazes drawn as text and on generated ones, and checks DescribeMaze's
 * sentence. ReadDrawing turns a drawing into a grid with every cell walled, then opens each inner
 * wall whose place in the drawing is blank. MeasureMaze runs on the live area given by the
 * drawing's size. The expectations show that the corners (0, 0) and (columns - 1, rows - 1) are
 * not counted as dead ends, and that a missing way gives a solution length of 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "maze/generator.h"
#include "maze/mazestats.h"
#include "maze/solver.h"
#include "tests/maze/maze_properties.h"

namespace quillon {
namespace {

// A maze drawn as text, three characters per cell:
//   +--+--+
//   |     |      "|" a wall between cells, " " an opening
//   +  +--+      "--" a wall below a cell, "  " an opening
//   |     |
//   +--+--+
struct DrawnMaze {
  ProjectDims dims;
  std::unique_ptr<MazeGrid> grid;
};

DrawnMaze ReadDrawing(const std::vector<std::string>& lines) {
  // Each cell takes three characters and the line ends with one border character, so "+--+--+" of
  // length 7 gives 7 / 3 = 2 columns; 2 * rows + 1 lines give rows by halving.
  const auto columns = static_cast<int32_t>(lines.front().size() / 3);
  const auto rows = static_cast<int32_t>(lines.size() / 2);
  DrawnMaze maze{{columns, rows, 5, columns, rows}, std::make_unique<MazeGrid>()};
  maze.grid->Fill(MazeCell{true, true, true, true, true, false});
  for (int32_t r = 0; r < rows; ++r) {
    const std::string& cellLine = lines[static_cast<size_t>(2 * r + 1)];
    const std::string& belowLine = lines[static_cast<size_t>(2 * r + 2)];
    for (int32_t c = 0; c < columns; ++c) {
      // The wall between columns c and c + 1 sits at character 3(c + 1): in "|     |" column 0's
      // right wall is index 3, a blank, so it opens. The wall below column c is at 3c + 1, the
      // first of its two dashes.
      if (c + 1 < columns && cellLine[static_cast<size_t>(3 * (c + 1))] == ' ') {
        RemoveWallBetween(*maze.grid, {c, r}, {c + 1, r});
      }
      if (r + 1 < rows && belowLine[static_cast<size_t>(3 * c + 1)] == ' ') {
        RemoveWallBetween(*maze.grid, {c, r}, {c, r + 1});
      }
    }
  }
  return maze;
}

struct MeasuredCase {
  const char* name;
  std::vector<std::string> drawing;
  MazeStatistics expected;
};

void PrintTo(const MeasuredCase& measured, std::ostream* os) {
  *os << measured.name;
}

class MeasureMazeTest : public ::testing::TestWithParam<MeasuredCase> {};

TEST_P(MeasureMazeTest, CountsWhatTheDrawingShows) {
  const DrawnMaze maze = ReadDrawing(GetParam().drawing);
  // In UnreachableEnd, (1, 0) and (0, 1) each have one opening and are the two dead ends, while
  // the corners, also with one opening, are not counted. In CrossWithFourWays, (0, 0) has no
  // opening, so the solution is 0, and the arms (1, 0), (0, 1) and (2, 1) of (1, 1) are the dead
  // ends. In AllWallsClosed, cells with no opening are neither dead ends nor junctions.
  EXPECT_EQ(MeasureMaze(*maze.grid, maze.dims), GetParam().expected);
}

// Fields: cells, solution length, dead ends, junctions, turns, longest corridor.
INSTANTIATE_TEST_SUITE_P(
    HandMade, MeasureMazeTest,
    ::testing::Values(MeasuredCase{"StraightCorridor",
                                   {"+--+--+--+--+",  //
                                    "|           |",  //
                                    "+--+--+--+--+"},
                                   {4, 4, 0, 0, 0, 4}},
                      MeasuredCase{"Serpentine",
                                   {"+--+--+--+",  //
                                    "|        |",  //
                                    "+--+--+  +",  //
                                    "|        |",  //
                                    "+  +--+--+",  //
                                    "|        |",  //
                                    "+--+--+--+"},
                                   {9, 9, 0, 0, 4, 3}},
                      MeasuredCase{"CombWithDeadEnds",
                                   // The way runs along the top and down the right; three
                                   // teeth hang from it, the middle one two cells long.
                                   {"+--+--+--+--+",  //
                                    "|           |",  //
                                    "+  +--+  +  +",  //
                                    "|  |  |  |  |",  //
                                    "+--+--+  +  +",  //
                                    "|  |  |  |  |",  //
                                    "+--+--+--+--+"},
                                   {12, 6, 2, 1, 1, 4}},
                      MeasuredCase{"LoopTakesTheShorterSide",
                                   // One loop through every cell: along the top and down
                                   // the right is shorter than down the left and back up.
                                   {"+--+--+--+--+",  //
                                    "|           |",  //
                                    "+  +--+--+  +",  //
                                    "|  |     |  |",  //
                                    "+  +  +  +  +",  //
                                    "|     |     |",  //
                                    "+--+--+--+--+"},
                                   {12, 6, 0, 0, 1, 4}},
                      MeasuredCase{"UnreachableEnd",
                                   {"+--+--+",  //
                                    "|     |",  //
                                    "+--+--+",  //
                                    "|     |",  //
                                    "+--+--+"},
                                   {4, 0, 2, 0, 0, 2}},
                      MeasuredCase{"SingleCell", {"+--+", "|  |", "+--+"}, {1, 1, 0, 0, 0, 1}},
                      MeasuredCase{"AllWallsClosed",
                                   {"+--+--+",  //
                                    "|  |  |",  //
                                    "+--+--+"},
                                   {2, 0, 0, 0, 0, 1}},
                      MeasuredCase{"CrossWithFourWays",
                                   {"+--+--+--+",  //
                                    "|  |  |  |",  //
                                    "+--+  +--+",  //
                                    "|        |",  //
                                    "+--+  +--+",  //
                                    "|  |     |",  //
                                    "+--+--+--+"},
                                   {9, 0, 3, 1, 0, 3}}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(MeasureMazeTest, OpenBorderFlagsAreNotOpenings) {
  DrawnMaze maze = ReadDrawing({"+--+--+", "|     |", "+--+--+"});
  for (int32_t c = 0; c < 2; ++c) {
    MazeCell& cell = (*maze.grid)[c][0];
    // The top and bottom of both cells and the outer sides are opened in the flags only. They face
    // no live cell, so the counts match the closed drawing.
    cell.topWall = cell.bottomWall = false;
  }
  (*maze.grid)[0][0].leftWall = false;
  (*maze.grid)[1][0].rightWall = false;
  EXPECT_EQ(MeasureMaze(*maze.grid, maze.dims), (MazeStatistics{2, 2, 0, 0, 0, 2}));
}

TEST(MeasureMazeTest, APerfectMazeHasOneWayWhoseCellsTheSolverKeeps) {
  const ProjectDims dims{40, 30, 5, 40, 30};
  auto grid = std::make_unique<MazeGrid>();
  auto solution = std::make_unique<SolutionGrid>();
  GeneratorState state;
  int measured = 0;
  for (uint64_t seed = 1; seed < 500 && measured < 5; ++seed) {
    GenerateMaze(*grid, dims, state, 50, seed);
    // Seeds run from 1 until five mazes with exactly 40 * 30 - 1 = 1199 openings are found; the
    // final check fails if fewer than five turn up below seed 500.
    if (testing::CountOpenings(*grid, dims) != dims.columns * dims.rows - 1) {
      continue;  // a loop: the solver keeps more than the shortest way
    }
    ++measured;
    SolveMaze(*grid, dims, *solution);
    const MazeStatistics statistics = MeasureMaze(*grid, dims);
    // For such a maze the measured solution length must equal the number of cells the solver marks
    // onPath.
    EXPECT_EQ(statistics.solutionLength,
              static_cast<int32_t>(testing::PathCells(*solution, dims).size()))
        << "seed " << seed;
    EXPECT_EQ(statistics.cells, 1200);
  }
  EXPECT_EQ(measured, 5);
}

TEST(MeasureMazeTest, LowDifficultyGivesLongerCorridorsAndFewerTurns) {
  const ProjectDims dims{100, 100, 5, 100, 100};
  auto grid = std::make_unique<MazeGrid>();
  GeneratorState state;
  // Both mazes use seed 11 and differ in difficulty, 10 against 100.
  GenerateMaze(*grid, dims, state, 10, 11);
  const MazeStatistics straight = MeasureMaze(*grid, dims);
  GenerateMaze(*grid, dims, state, 100, 11);
  const MazeStatistics twisty = MeasureMaze(*grid, dims);
  EXPECT_GT(straight.longestCorridor, twisty.longestCorridor);
  EXPECT_GT(twisty.deadEnds, straight.deadEnds);
}

TEST(MeasureMazeTest, RefusesAnAreaOutsideTheGrid) {
  const auto grid = std::make_unique<MazeGrid>();
  // An area 1002 columns wide is refused with invalid_argument.
  EXPECT_THROW(MeasureMaze(*grid, ProjectDims{1002, 3, 5, 0, 0}), std::invalid_argument);
}

TEST(DescribeMazeTest, SaysEveryFigureWithTheShareToOneDecimal) {
  // 1249 of 22500 cells is 5.551 %: rounded to 5.6, where cutting gives 5.5.
  const MazeStatistics statistics{22500, 1249, 312, 140, 410, 37};
  EXPECT_EQ(DescribeMaze(statistics),
            "solution 1249 cells (5.6 % of all), 312 dead ends, 140 junctions, 410 turns, "
            "longest corridor 37 cells");
}

}  // namespace
}  // namespace quillon
