/*
 * Checks the seed rule of the maze generator: the top two bits of a 64-bit seed carry the start
 * direction. A seed returned by GenerateMazeFromClock, or passed to GenerateMazeFromSeed, must
 * rebuild the same maze whatever direction a GeneratorState carried over from an earlier maze.
 * FreshMaze builds the reference by setting that direction on a new state and calling GenerateMaze
 * with the seed at difficulty 25. Only the live areas are compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "maze/mazeseed.h"
#include "tests/maze/maze_properties.h"

namespace quillon {
namespace {

const ProjectDims kDims{23, 17, 5, 23, 17};

struct Made {
  std::unique_ptr<MazeGrid> grid = std::make_unique<MazeGrid>();
  uint64_t seed = 0;
};

// The maze a fresh generator makes from (seed, start direction): what the
// seed rule must reproduce.
std::unique_ptr<MazeGrid> FreshMaze(uint64_t seed, Direction start) {
  auto grid = std::make_unique<MazeGrid>();
  GeneratorState fresh;
  fresh.lastDirection = start;
  GenerateMaze(*grid, kDims, fresh, 25, seed);
  return grid;
}

std::string DirectionName(Direction d) {
  // Indexed by the enum's integer value, so the names follow Left, Up, Right, Down as 0 to 3, the
  // values the top two seed bits hold.
  constexpr const char* kNames[] = {"Left", "Up", "Right", "Down"};
  return kNames[static_cast<int>(d)];
}

}  // namespace

// Declared in quillon so that gtest finds it by argument-dependent lookup and prints a Direction
// parameter by name.
void PrintTo(Direction d, std::ostream* os) {
  *os << DirectionName(d);
}

namespace {

class SeedDirectionTest : public ::testing::TestWithParam<Direction> {};

TEST_P(SeedDirectionTest, AClockMazeIsMadeAgainFromItsSeedAlone) {
  const Direction carried = GetParam();
  GeneratorState state;
  state.lastDirection = carried;
  Made first;
  first.seed = GenerateMazeFromClock(*first.grid, kDims, state, 25);
  // The clock seed takes the direction the state carried, and that same direction is written into
  // the seed's top bits.
  EXPECT_EQ(state.startDirection, carried);
  EXPECT_EQ(StartDirectionOf(first.seed), carried);
  EXPECT_TRUE(testing::SameLiveArea(*first.grid, *FreshMaze(first.seed, carried), kDims));

  // Elsewhere, after any other maze, the seed still makes the same one.
  GeneratorState elsewhere;
  auto other = std::make_unique<MazeGrid>();
  GenerateMaze(*other, kDims, elsewhere, 60, 99);
  // This state last made a different maze, yet the seed alone must give back the first maze; the
  // call returns the seed it used.
  EXPECT_EQ(GenerateMazeFromSeed(*other, kDims, elsewhere, 25, first.seed), first.seed);
  EXPECT_TRUE(testing::SameLiveArea(*first.grid, *other, kDims));
}

INSTANTIATE_TEST_SUITE_P(CarriedOver, SeedDirectionTest,
                         ::testing::Values(Direction::Left, Direction::Up, Direction::Right,
                                           Direction::Down),
                         [](const auto& named) { return DirectionName(named.param); });

TEST(SeedRuleTest, SmallSeedsStartFromLeftLikeEveryFreshStart) {
  // Each seed is below 1 << 62, so its top two bits are 0, the value of Left, whatever the state
  // carried.
  for (const uint64_t seed : {uint64_t{0}, uint64_t{7}, uint64_t{2026}, (uint64_t{1} << 62) - 1}) {
    EXPECT_EQ(StartDirectionOf(seed), Direction::Left) << seed;
    GeneratorState state;
    state.lastDirection = Direction::Down;  // what some earlier maze left
    Made made;
    GenerateMazeFromSeed(*made.grid, kDims, state, 25, seed);
    EXPECT_EQ(state.startDirection, Direction::Left);
    EXPECT_TRUE(testing::SameLiveArea(*made.grid, *FreshMaze(seed, Direction::Left), kDims))
        << seed;
  }
}

TEST(SeedRuleTest, TheTopTwoBitsCarryTheDirection) {
  EXPECT_EQ(SeedStartingFrom(5, Direction::Up), (uint64_t{1} << 62) + 5);
  EXPECT_EQ(SeedStartingFrom(5, Direction::Down), (uint64_t{3} << 62) + 5);
  // Left clears the top bits, so (3 << 62) + 5 becomes 5. A seed of all ones has top bits 3, which
  // is Down.
  EXPECT_EQ(SeedStartingFrom((uint64_t{3} << 62) + 5, Direction::Left), 5U);
  EXPECT_EQ(StartDirectionOf(18446744073709551615ULL), Direction::Down);
}

TEST(SeedRuleTest, ARefusedAreaLeavesTheCarriedDirection) {
  GeneratorState state;
  state.lastDirection = Direction::Right;
  auto grid = std::make_unique<MazeGrid>();
  EXPECT_THROW(GenerateMazeFromSeed(*grid, ProjectDims{0, 0, 5, 0, 0}, state, 25,
                                    SeedStartingFrom(1, Direction::Up)),
               std::invalid_argument);
  // The 0 by 0 area throws before the seed's Up can replace the carried Right.
  EXPECT_EQ(state.lastDirection, Direction::Right);
}

}  // namespace
}  // namespace quillon
