/*
 * Tests GenerateMaze and CarveStep. A GeneratorState carries the random source, the difficulty,
 * lastDirection and startDirection from one call into the next, and several tests reuse one grid
 * and one state across seeds. Every maze must be fully visited, closed at the border, connected,
 * with walls that agree and at most one loop, which passes through the start cell. Other tests
 * check that cells outside the area are reset and that unfit areas are refused before any write.
 * They also check that the seed plus the carried direction rebuilds a maze, and that both
 * functions match the reference implementations draw for draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "maze/generator.h"
#include "tests/maze/maze_properties.h"
#include "tests/support/maze_reference.h"

namespace quillon {
namespace {

using testing::StartCellOf;

constexpr std::array<int32_t, 5> kDifficulties{10, 25, 50, 99, 100};

struct Shape {
  int32_t columns;
  int32_t rows;

  friend std::ostream& operator<<(std::ostream& out, const Shape& shape) {
    return out << shape.columns << "x" << shape.rows;
  }
};

ProjectDims DimsOf(Shape shape) {
  return {shape.columns, shape.rows, 5, shape.columns, shape.rows};
}

std::string ShapeName(Shape shape) {
  return std::to_string(shape.columns) + "x" + std::to_string(shape.rows);
}

// The draws still to come, to tell whether two sources stand at the same place.
std::vector<int32_t> NextDraws(RandomSource random) {
  // The source is taken by value, so the draws come from a copy and the caller's source stays
  // where it was; equal results mean two sources stand at the same place.
  std::vector<int32_t> draws;
  for (int i = 0; i < 4; ++i) {
    draws.push_back(random.Random(1 << 30));
  }
  return draws;
}

// ---- Invariants over many seeded mazes -------------------------------------

struct InvariantCase {
  Shape shape;
  int32_t difficulty;
  int seeds;

  friend std::ostream& operator<<(std::ostream& out, const InvariantCase& k) {
    return out << k.shape << ", difficulty " << k.difficulty << ", " << k.seeds << " seeds";
  }
};

class GeneratedMazeTest : public ::testing::TestWithParam<InvariantCase> {};

// A connected area of n cells needs at least n-1 openings. With exactly n-1 it has no loop, and
// with n it has exactly one. For 3 by 3, 8 openings is a perfect maze and 9 means one loop.
void ExpectSoundMaze(const MazeGrid& grid, const ProjectDims& dims, uint64_t seed) {
  const int32_t cells = dims.columns * dims.rows;
  SCOPED_TRACE("seed " + std::to_string(seed));
  EXPECT_FALSE(testing::HasUnvisitedCell(grid, dims));
  EXPECT_TRUE(testing::BorderClosed(grid, dims));
  EXPECT_TRUE(testing::InnerWallsAgree(grid, dims));
  EXPECT_EQ(testing::CountReachable(grid, dims), cells);
  const int32_t openings = testing::CountOpenings(grid, dims);
  ASSERT_TRUE(openings == cells - 1 || openings == cells) << openings << " openings";
  const std::vector<CellPos> onLoop = testing::CellsOnLoops(grid, dims);
  if (openings == cells - 1) {
    EXPECT_TRUE(onLoop.empty());
  } else {
    // Connected with as many openings as cells: exactly one loop.
    const CellPos start = StartCellOf(seed, dims);
    // The smallest loop a grid allows goes round a 2 by 2 block, so at least 4 cells lie on it,
    // and the start cell taken from the seed must be one of them.
    EXPECT_GE(onLoop.size(), 4U);
    EXPECT_NE(std::find(onLoop.begin(), onLoop.end(), start), onLoop.end())
        << "start cell " << start.column << "," << start.row << " is not on the loop";
  }
}

TEST_P(GeneratedMazeTest, IsAConnectedClosedMazeWithAtMostOneLoopThroughTheStart) {
  const InvariantCase& mazeCase = GetParam();
  const ProjectDims dims = DimsOf(mazeCase.shape);
  auto grid = std::make_unique<MazeGrid>();
  GeneratorState state;
  for (int s = 0; s < mazeCase.seeds; ++s) {
    // Seeds are 1000 apart per run and offset by the difficulty, which stays under 1000. For
    // example, s=2 at difficulty 25 gives 2025, so no two cases of one shape share a seed.
    const auto seed = static_cast<uint64_t>(1000 * s + mazeCase.difficulty);
    // The grid and state still hold the previous seed's maze, so each maze must come out sound
    // whatever the last one left behind.
    GenerateMaze(*grid, dims, state, mazeCase.difficulty, seed);
    ExpectSoundMaze(*grid, dims, seed);
  }
}

// 12 shapes at 5 difficulties with 6 seeds each make 60 cases. Five one-seed cases at 400 by 400
// and one at full capacity follow, 66 in all; the thin shapes cover one-wide corridors both ways.
std::vector<InvariantCase> InvariantCases() {
  const std::vector<Shape> shapes{{1, 2}, {2, 1},   {1, 9},   {8, 1},   {2, 2},   {3, 3},
                                  {4, 7}, {10, 10}, {11, 10}, {10, 11}, {17, 23}, {64, 63}};
  std::vector<InvariantCase> cases;
  for (const Shape shape : shapes) {
    for (const int32_t difficulty : kDifficulties) {
      cases.push_back({shape, difficulty, 6});
    }
  }
  for (const int32_t difficulty : kDifficulties) {
    cases.push_back({{400, 400}, difficulty, 1});
  }
  cases.push_back({{kGridCapacity, kGridCapacity}, 25, 1});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Shapes, GeneratedMazeTest, ::testing::ValuesIn(InvariantCases()),
                         [](const auto& named) {
                           return ShapeName(named.param.shape) + "_d" +
                                  std::to_string(named.param.difficulty);
                         });

// With 9 cells, 8 openings is a perfect maze and any other sound count has a loop; over 20 seeds,
// both kinds must appear.
TEST(GenerateMazeTest, LeavesBothPerfectMazesAndMazesWithOneLoop) {
  const ProjectDims dims{3, 3, 5, 3, 3};
  auto grid = std::make_unique<MazeGrid>();
  GeneratorState state;
  int perfect = 0;
  int withLoop = 0;
  for (uint64_t seed = 0; seed < 20; ++seed) {
    GenerateMaze(*grid, dims, state, 50, seed);
    (testing::CountOpenings(*grid, dims) == 8 ? perfect : withLoop) += 1;
  }
  EXPECT_GT(perfect, 0);
  EXPECT_GT(withLoop, 0);
}

// With one column, each cell has only vertical neighbours, so every wall between consecutive rows
// must be open.
TEST(GenerateMazeTest, OneCellWideAreaIsOneCorridor) {
  const ProjectDims dims{1, 12, 5, 1, 12};
  auto grid = std::make_unique<MazeGrid>();
  GeneratorState state;
  GenerateMaze(*grid, dims, state, 25, 77);
  for (int r = 0; r + 1 < dims.rows; ++r) {
    EXPECT_FALSE((*grid)[0][r].bottomWall) << "row " << r;
  }
}

// ---- Reset and the single cell -----------------------------------------------

// A grid whose every flag is set, so that any cell the generator leaves alone
// still shows it.
std::unique_ptr<MazeGrid> PoisonedGrid() {
  // Each cell differs from a fresh cell in its first five flags and matches it only in the last,
  // so a cell the reset skipped fails IsFreshCell.
  auto grid = std::make_unique<MazeGrid>();
  grid->Fill(MazeCell{true, false, false, false, false, true});
  return grid;
}

bool IsFreshCell(const MazeCell& cell) {
  return cell == MazeCell{false, true, true, true, true, true};
}

// Inside the 10 by 10 area, onPath must survive generation; every cell outside it, up to the
// grid's capacity, must come back fresh.
TEST(GenerateMazeTest, ResetsEveryCellOfTheGridAndKeepsOnPath) {
  const ProjectDims dims{10, 10, 5, 10, 10};
  auto grid = PoisonedGrid();
  GeneratorState state;
  GenerateMaze(*grid, dims, state, 25, 5);
  int notFresh = 0;
  for (int c = 0; c < kGridCapacity; ++c) {
    for (int r = 0; r < kGridCapacity; ++r) {
      const bool live = c < dims.columns && r < dims.rows;
      if (live) {
        EXPECT_TRUE((*grid)[c][r].onPath);
      } else {
        notFresh += int{!IsFreshCell((*grid)[c][r])};
      }
    }
  }
  EXPECT_EQ(notFresh, 0);
}

TEST(GenerateMazeTest, SingleCellEndsAtOnceClosedOnAllSides) {
  const ProjectDims dims{1, 1, 5, 1, 1};
  auto grid = PoisonedGrid();
  GeneratorState state;
  state.lastDirection = Direction::Down;
  // A single cell has no neighbour, so generation ends at once. It returns the given seed 9,
  // closes the cell on all sides and leaves lastDirection as it was, since no step was taken.
  EXPECT_EQ(GenerateMaze(*grid, dims, state, 25, 9), 9U);
  EXPECT_EQ(grid->at({0, 0}), (MazeCell{true, true, true, true, true, true}));
  EXPECT_TRUE(std::all_of(grid->data() + 1, grid->data() + MazeGrid::kCellCount, IsFreshCell));
  EXPECT_EQ(state.lastDirection, Direction::Down);
}

class UnfitAreaTest : public ::testing::TestWithParam<Shape> {};

// Each shape is empty, negative, or 1002 wide or tall. The throw must come before the stored
// difficulty or any cell changes; 0 by 0 is refused here, although FitsGrid accepts it.
TEST_P(UnfitAreaTest, IsRefusedBeforeAnythingChanges) {
  auto grid = PoisonedGrid();
  GeneratorState state;
  state.difficulty = 40;
  EXPECT_THROW(GenerateMaze(*grid, DimsOf(GetParam()), state, 25, 1), std::invalid_argument);
  EXPECT_EQ(state.difficulty, 40);
  EXPECT_EQ(grid->at({0, 0}), (MazeCell{true, false, false, false, false, true}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, UnfitAreaTest,
                         ::testing::Values(Shape{0, 0}, Shape{0, 5}, Shape{5, 0}, Shape{-1, 5},
                                           Shape{1002, 10}, Shape{10, 1002}));

// ---- Seeds, difficulty and lastDirection -------------------------------------

TEST(GenerateMazeTest, SameSeedAndStateGiveTheSameMaze) {
  const ProjectDims dims{37, 29, 5, 37, 29};
  auto first = std::make_unique<MazeGrid>();
  auto second = std::make_unique<MazeGrid>();
  GeneratorState firstState;
  GeneratorState secondState;
  firstState.lastDirection = secondState.lastDirection = Direction::Up;
  GenerateMaze(*first, dims, firstState, 25, 4242);
  GenerateMaze(*second, dims, secondState, 25, 4242);
  EXPECT_TRUE(testing::SameWholeGrid(*first, *second));
  EXPECT_EQ(firstState.lastDirection, secondState.lastDirection);
}

TEST(GenerateMazeTest, ReturnsTheSeedItUsedSoTheMazeCanBeMadeAgain) {
  const ProjectDims dims{20, 15, 5, 20, 15};
  auto first = std::make_unique<MazeGrid>();
  auto second = std::make_unique<MazeGrid>();
  GeneratorState firstState;
  GeneratorState secondState;
  // Given no seed, GenerateMaze picks one, leaves it in the random source and returns it; passing
  // it to a fresh state rebuilds the same maze.
  const uint64_t seed = GenerateMaze(*first, dims, firstState, 50);
  EXPECT_EQ(firstState.random.seed(), seed);
  EXPECT_EQ(GenerateMaze(*second, dims, secondState, 50, seed), seed);
  EXPECT_TRUE(testing::SameWholeGrid(*first, *second));
}

TEST(GenerateMazeTest, KeepsWhatMadeTheMazeSoAFreshStateMakesItAgain) {
  const ProjectDims dims{25, 18, 5, 25, 18};
  auto grid = std::make_unique<MazeGrid>();
  GeneratorState state;
  GenerateMaze(*grid, dims, state, 30, 12);
  const Direction carriedOver = state.lastDirection;
  ASSERT_NE(carriedOver, Direction::Left) << "pick a first seed that ends elsewhere";
  // This call starts from the direction the first maze left behind and records it as
  // startDirection. A fresh state given that direction and the stored seed must rebuild the same
  // maze.
  const uint64_t seed = GenerateMaze(*grid, dims, state, 30);
  ASSERT_EQ(state.startDirection, carriedOver);

  auto again = std::make_unique<MazeGrid>();
  GeneratorState fresh;
  fresh.lastDirection = state.startDirection;
  GenerateMaze(*again, dims, fresh, 30, state.random.seed());
  EXPECT_EQ(state.random.seed(), seed);
  EXPECT_TRUE(testing::SameWholeGrid(*grid, *again));
}

// Draws run from 0 to 99, so none exceeds either 99 or 100, and both difficulties take the same
// branches; the difficulty itself is still stored as given.
TEST(GenerateMazeTest, DifficultyNinetyNineAndHundredGiveTheSameMaze) {
  const ProjectDims dims{30, 20, 5, 30, 20};
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    auto first = std::make_unique<MazeGrid>();
    auto second = std::make_unique<MazeGrid>();
    GeneratorState firstState;
    GeneratorState secondState;
    GenerateMaze(*first, dims, firstState, 99, seed);
    GenerateMaze(*second, dims, secondState, 100, seed);
    EXPECT_TRUE(testing::SameWholeGrid(*first, *second)) << "seed " << seed;
    EXPECT_EQ(firstState.lastDirection, secondState.lastDirection);
    EXPECT_EQ(secondState.difficulty, 100);
  }
}

TEST(GenerateMazeTest, LastDirectionCarriesOverIntoTheNextMaze) {
  const ProjectDims dims{20, 20, 5, 20, 20};
  auto grid = std::make_unique<MazeGrid>();
  std::vector<std::vector<MazeCell>> mazes;
  // The seed and difficulty stay fixed and only the entry direction changes, so at least one of
  // the later three mazes must differ from the first. Only the live columns are copied out,
  // because the grid is reused.
  for (const Direction onEntry :
       {Direction::Left, Direction::Up, Direction::Right, Direction::Down}) {
    GeneratorState state;
    state.lastDirection = onEntry;
    GenerateMaze(*grid, dims, state, 10, 31);
    std::vector<MazeCell> cells;
    for (int c = 0; c < dims.columns; ++c) {
      cells.insert(cells.end(), (*grid)[c], (*grid)[c] + dims.rows);
    }
    mazes.push_back(cells);
  }
  // The first biased step follows the direction left by the previous maze.
  const auto distinct =
      std::count_if(mazes.begin() + 1, mazes.end(), [&](const auto& m) { return m != mazes[0]; });
  EXPECT_GE(distinct, 1);
}

TEST(GenerateMazeTest, EndsWithTheDirectionOfTheFinalStep) {
  // Two cells: the walk goes from the start into the other cell and back.
  const ProjectDims dims{2, 1, 5, 2, 1};
  auto grid = std::make_unique<MazeGrid>();
  GeneratorState state;
  for (uint64_t seed = 0; seed < 8; ++seed) {
    GenerateMaze(*grid, dims, state, 25, seed);
    // The walk enters the other cell and comes back, so the last step points back toward the
    // start: Left when the start is column 0, Right when it is column 1.
    const CellPos start = StartCellOf(seed, dims);
    EXPECT_EQ(state.lastDirection, start.column == 0 ? Direction::Left : Direction::Right);
  }
}

// ---- The step on its own -----------------------------------------------------

TEST(CarveStepTest, StuckCellChangesNothingAndDrawsNothing) {
  // Every cell is visited, so the step from {1,1} has nowhere to go. It returns kNoCell and
  // changes no draw, direction or cell.
  const ProjectDims dims{3, 3, 5, 3, 3};
  auto grid = std::make_unique<MazeGrid>();
  grid->Fill(MazeCell{true, true, true, true, true, false});
  GeneratorState state;
  state.random.Seed(8);
  state.lastDirection = Direction::Up;
  const std::vector<int32_t> before = NextDraws(state.random);

  EXPECT_EQ(CarveStep(*grid, dims, state, {1, 1}), kNoCell);

  EXPECT_EQ(NextDraws(state.random), before);
  EXPECT_EQ(state.lastDirection, Direction::Up);
  EXPECT_TRUE(std::all_of(grid->data(), grid->data() + MazeGrid::kCellCount, [](const MazeCell& c) {
    return c == MazeCell{true, true, true, true, true, false};
  }));
}

TEST(CarveStepTest, GoesStraightOnWhenTheDrawExceedsTheDifficulty) {
  // Cells start unvisited with all walls up. At difficulty -1, each step keeps lastDirection Down,
  // so the walk from {2,0} goes straight down one row at a time.
  const ProjectDims dims{5, 5, 5, 5, 5};
  auto grid = std::make_unique<MazeGrid>();
  grid->Fill(MazeCell{false, true, true, true, true, false});
  GeneratorState state;
  state.difficulty = -1;  // every draw of 0..99 exceeds it
  state.lastDirection = Direction::Down;
  CellPos current{2, 0};
  for (int row = 1; row < dims.rows; ++row) {
    current = CarveStep(*grid, dims, state, current);
    EXPECT_EQ(current, (CellPos{2, row}));
  }
  // Down leaves the live area now: the random choice stands.
  current = CarveStep(*grid, dims, state, current);
  // Up is already visited, so the step turns sideways and stays in row 4.
  EXPECT_EQ(current.row, 4);
  EXPECT_NE(state.lastDirection, Direction::Down);
}

TEST(CarveStepTest, WalksLikeTheReferenceStep) {
  const ProjectDims dims{30, 30, 5, 30, 30};
  auto grid = std::make_unique<MazeGrid>();
  auto referenceGrid = std::make_unique<MazeGrid>();
  grid->Fill(MazeCell{false, true, true, true, true, false});
  referenceGrid->Fill(MazeCell{false, true, true, true, true, false});
  GeneratorState state;
  GeneratorState referenceState;
  state.difficulty = referenceState.difficulty = 30;
  state.random.Seed(66);
  referenceState.random.Seed(66);
  CellPos current{15, 15};
  // Both walks start at the centre with seed 66 and stop after 300 steps or at the first kNoCell;
  // every step must land on the same cell.
  for (int step = 0; step < 300 && current.IsCell(); ++step) {
    const CellPos next = CarveStep(*grid, dims, state, current);
    ASSERT_EQ(next, reference::CarveStep(*referenceGrid, dims, referenceState, current));
    current = next;
  }
  EXPECT_TRUE(testing::SameWholeGrid(*grid, *referenceGrid));
  EXPECT_EQ(state.lastDirection, referenceState.lastDirection);
}

// ---- The fast generator against the reference --------------------------------

const char* DirectionName(Direction direction) {
  switch (direction) {
    case Direction::Left:
      return "left";
    case Direction::Up:
      return "up";
    case Direction::Right:
      return "right";
    case Direction::Down:
      return "down";
  }
  return "nowhere";
}

struct ReferenceCase {
  Shape shape;
  int32_t difficulty;
  Direction onEntry;
  uint64_t seed;

  friend std::ostream& operator<<(std::ostream& out, const ReferenceCase& k) {
    return out << k.shape << ", difficulty " << k.difficulty << ", entering "
               << DirectionName(k.onEntry) << ", seed " << k.seed;
  }
};

class MatchesReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(MatchesReferenceTest, SameMazeDrawForDraw) {
  const ReferenceCase& mazeCase = GetParam();
  const ProjectDims dims = DimsOf(mazeCase.shape);
  auto fast = std::make_unique<MazeGrid>();
  auto slow = std::make_unique<MazeGrid>();
  GeneratorState fastState;
  GeneratorState slowState;
  fastState.lastDirection = slowState.lastDirection = mazeCase.onEntry;

  GenerateMaze(*fast, dims, fastState, mazeCase.difficulty, mazeCase.seed);
  reference::GenerateMaze(*slow, dims, slowState, mazeCase.difficulty, mazeCase.seed);

  EXPECT_TRUE(testing::SameWholeGrid(*fast, *slow));
  EXPECT_EQ(fastState.lastDirection, slowState.lastDirection);
  EXPECT_EQ(fastState.difficulty, slowState.difficulty);
  // Equal next draws show that both generators consumed exactly the same number of draws.
  EXPECT_EQ(NextDraws(fastState.random), NextDraws(slowState.random));
}

std::vector<ReferenceCase> ReferenceCases() {
  const std::vector<Shape> shapes{{1, 2},   {2, 1},   {1, 50},  {50, 1},   {2, 2},   {5, 3},
                                  {10, 10}, {33, 17}, {64, 64}, {100, 99}, {120, 45}};
  constexpr std::array<Direction, 4> kDirections{Direction::Left, Direction::Up, Direction::Right,
                                                 Direction::Down};
  std::vector<ReferenceCase> cases;
  uint64_t seed = 17;
  for (const Shape shape : shapes) {
    for (const int32_t difficulty : kDifficulties) {
      // Each case advances the seed with a fixed 64-bit recurrence that wraps on overflow. The
      // entry direction comes from bits 33 and up, modulo 4, and the seed shifted right by 20
      // becomes the maze seed, so cases vary but repeat identically from run to run.
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      cases.push_back({shape, difficulty, kDirections[(seed >> 33) % 4], seed >> 20});
    }
  }
  // After the 55 generated cases comes one larger case with fixed values.
  cases.push_back({{250, 180}, 25, Direction::Right, 2026});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchesReferenceTest, ::testing::ValuesIn(ReferenceCases()),
                         [](const auto& named) {
                           return ShapeName(named.param.shape) + "_d" +
                                  std::to_string(named.param.difficulty) + "_" +
                                  std::to_string(named.index);
                         });

}  // namespace
}  // namespace quillon
