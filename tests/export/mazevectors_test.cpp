/*
 * Checks how BuildMazeVectors turns each cell's wall flags and side widths into strokes. It emits
 * one WallStroke per distinct width, ordered from thinnest to widest in the cases shown. Each
 * stroke holds across runs for horizontal walls and down runs for vertical walls, as WallRun{line,
 * first, last}. Small hand-made grids pin down single rules: a wall shared by two cells is drawn
 * once at the wider claimed width, runs of one width along one line merge, and a run breaks at an
 * opening or a width change. A parametrised property test then checks the same rules over
 * generated mazes, rebuilding the expected walls independently from the cells' flags.
 */
#include "export/mazevectors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <stdexcept>
#include <string>

#include "maze/solver.h"
#include "tests/render/mazefixture.h"

namespace quillon {

// Lets gtest print a WallRun in failure messages as its line and cell span; it sits in namespace
// quillon so argument-dependent lookup finds it.
void PrintTo(const WallRun& run, std::ostream* os) {
  *os << "line " << run.line << " cells " << run.first << ".." << run.last;
}

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Finds the stroke drawn at exactly this width, or null when no wall got that width, which
// TakeEachSideFromItsOwnCell relies on for the losing width 3.
const WallStroke* StrokeOfWidth(const MazeVectors& vectors, float width) {
  for (const WallStroke& stroke : vectors.strokes) {
    if (stroke.width == width) {
      return &stroke;
    }
  }
  return nullptr;
}

// Keeps the builder's own stroke order, so ElementsAre on the result also checks that order.
std::vector<float> WidthsOf(const MazeVectors& vectors) {
  std::vector<float> widths;
  for (const WallStroke& stroke : vectors.strokes) {
    widths.push_back(stroke.width);
  }
  return widths;
}

// Uses the classic per-cell widths; factor scales them, so 0.4 turns 5 and 15 into 2 and 6.
MazeVectors VectorsOf(const MazeEngine& engine, float factor = 1.0F) {
  return BuildMazeVectors(engine.maze, engine.dims, ClassicWallWidths(engine, factor));
}

TEST(MazeVectors, TwoByOneExampleHasEachWallOnceAtItsCellsWidth) {
  const auto engine = testing::TwoByOneExample(20);  // black beside white, open between
  const MazeVectors vectors = VectorsOf(*engine);
  EXPECT_EQ(vectors.pictureSize(), QSizeF(60, 40));
  ASSERT_THAT(WidthsOf(vectors), ElementsAre(5.0F, 15.0F));
  const WallStroke& white = vectors.strokes[0];
  EXPECT_THAT(white.across, UnorderedElementsAre(WallRun{0, 1, 1}, WallRun{1, 1, 1}));
  EXPECT_THAT(white.down, ElementsAre(WallRun{2, 0, 0}));
  const WallStroke& black = vectors.strokes[1];
  EXPECT_THAT(black.across, UnorderedElementsAre(WallRun{0, 0, 0}, WallRun{1, 0, 0}));
  EXPECT_THAT(black.down, ElementsAre(WallRun{0, 0, 0}));
}

TEST(MazeVectors, AWallBetweenTwoCellsIsDrawnOnceAtTheWiderWidth) {
  auto engine = testing::ClosedGrid(2, 1, 20);
  engine->tones[0][0] = 0;
  const MazeVectors vectors = VectorsOf(*engine);
  ASSERT_THAT(WidthsOf(vectors), ElementsAre(5.0F, 15.0F));
  EXPECT_THAT(vectors.strokes[1].down, UnorderedElementsAre(WallRun{0, 0, 0}, WallRun{1, 0, 0}));
  EXPECT_THAT(vectors.strokes[0].down, ElementsAre(WallRun{2, 0, 0}));
}

TEST(MazeVectors, AWallBelowTakesTheWiderOfItsTwoCells) {
  auto engine = testing::ClosedGrid(1, 2, 20);
  engine->tones[0][1] = 0;
  const MazeVectors vectors = VectorsOf(*engine);
  ASSERT_THAT(WidthsOf(vectors), ElementsAre(5.0F, 15.0F));
  EXPECT_THAT(vectors.strokes[0].across, ElementsAre(WallRun{0, 0, 0}));
  EXPECT_THAT(vectors.strokes[1].across, UnorderedElementsAre(WallRun{1, 0, 0}, WallRun{2, 0, 0}));
}

// All cells share one width, so there is one stroke; each of the 3 horizontal lines is a single
// run over columns 0..2 and each of the 4 vertical lines a single run over rows 0..1.
TEST(MazeVectors, CollinearWallsOfOneWidthBecomeOneRun) {
  const auto engine = testing::ClosedGrid(3, 2, 12);
  const MazeVectors vectors = VectorsOf(*engine);
  ASSERT_EQ(vectors.strokes.size(), 1U);
  EXPECT_THAT(vectors.strokes[0].across,
              UnorderedElementsAre(WallRun{0, 0, 2}, WallRun{1, 0, 2}, WallRun{2, 0, 2}));
  EXPECT_THAT(vectors.strokes[0].down, UnorderedElementsAre(WallRun{0, 0, 1}, WallRun{1, 0, 1},
                                                            WallRun{2, 0, 1}, WallRun{3, 0, 1}));
}

// Middle column black: each horizontal line splits into thin column 0, thick column 1 and thin
// column 2, and the two thin pieces stay separate runs because the thick piece lies between them.
TEST(MazeVectors, ARunEndsWhereTheWidthChangesAndResumesAfter) {
  auto engine = testing::ClosedGrid(3, 1, 20);
  engine->tones[1][0] = 0;
  const MazeVectors vectors = VectorsOf(*engine);
  const WallStroke* thin = StrokeOfWidth(vectors, 5.0F);
  const WallStroke* thick = StrokeOfWidth(vectors, 15.0F);
  ASSERT_NE(thin, nullptr);
  ASSERT_NE(thick, nullptr);
  EXPECT_THAT(thin->across, UnorderedElementsAre(WallRun{0, 0, 0}, WallRun{0, 2, 2},
                                                 WallRun{1, 0, 0}, WallRun{1, 2, 2}));
  EXPECT_THAT(thick->across, UnorderedElementsAre(WallRun{0, 1, 1}, WallRun{1, 1, 1}));
}

TEST(MazeVectors, ARunEndsAtAnOpening) {
  auto engine = testing::ClosedGrid(3, 2, 20);
  RemoveWallBetween(engine->maze, {1, 0}, {1, 1});
  const MazeVectors vectors = VectorsOf(*engine);
  ASSERT_EQ(vectors.strokes.size(), 1U);
  EXPECT_THAT(vectors.strokes[0].across, UnorderedElementsAre(WallRun{0, 0, 2}, WallRun{1, 0, 0},
                                                              WallRun{1, 2, 2}, WallRun{2, 0, 2}));
}

// The picture strokes only the walls whose flag a cell has set, each at that
// cell's width; a wall only one cell claims is as wide as that cell draws it.
TEST(MazeVectors, AWallClaimedByOneCellTakesThatCellsWidth) {
  auto engine = testing::ClosedGrid(2, 1, 20);
  engine->tones[0][0] = 0;
  engine->maze[0][0].rightWall = false;
  const MazeVectors vectors = VectorsOf(*engine);
  EXPECT_THAT(StrokeOfWidth(vectors, 5.0F)->down,
              UnorderedElementsAre(WallRun{1, 0, 0}, WallRun{2, 0, 0}));
  EXPECT_THAT(StrokeOfWidth(vectors, 15.0F)->down, ElementsAre(WallRun{0, 0, 0}));
}

TEST(MazeVectors, FollowTheWallThicknessFactor) {
  const auto engine = testing::TwoByOneExample(20);
  EXPECT_THAT(WidthsOf(VectorsOf(*engine, 0.4F)), ElementsAre(2.0F, 6.0F));
}

// Any rule may give a cell's sides different widths; each side counts where it is.
TEST(MazeVectors, TakeEachSideFromItsOwnCell) {
  const auto engine = testing::ClosedGrid(2, 1, 20);
  WallWidths widths(2, 1);
  widths.at(0, 0) = {.left = 1, .top = 2, .right = 3, .bottom = 4};
  widths.at(1, 0) = {.left = 7, .top = 2, .right = 5, .bottom = 4};
  const MazeVectors vectors = BuildMazeVectors(engine->maze, engine->dims, widths);
  EXPECT_THAT(StrokeOfWidth(vectors, 1.0F)->down, ElementsAre(WallRun{0, 0, 0}));
  EXPECT_THAT(StrokeOfWidth(vectors, 7.0F)->down, ElementsAre(WallRun{1, 0, 0}));
  EXPECT_THAT(StrokeOfWidth(vectors, 5.0F)->down, ElementsAre(WallRun{2, 0, 0}));
  EXPECT_THAT(StrokeOfWidth(vectors, 2.0F)->across, ElementsAre(WallRun{0, 0, 1}));
  EXPECT_THAT(StrokeOfWidth(vectors, 4.0F)->across, ElementsAre(WallRun{1, 0, 1}));
  EXPECT_EQ(StrokeOfWidth(vectors, 3.0F), nullptr);
}

// The width table must match the grid's dimensions; a 1 by 2 table for a 2 by 1 grid throws
// std::invalid_argument.
TEST(MazeVectors, RefuseWidthsOfAnotherSize) {
  const auto engine = testing::ClosedGrid(2, 1, 20);
  EXPECT_THROW(BuildMazeVectors(engine->maze, engine->dims, WallWidths(1, 2)),
               std::invalid_argument);
}

// An engine with no cells yields no strokes and an empty picture size.
TEST(MazeVectors, AreEmptyBeforeTheFirstMaze) {
  const auto engine = testing::MakeEngine(0, 0, 0);
  const MazeVectors vectors = VectorsOf(*engine);
  EXPECT_TRUE(vectors.empty());
  EXPECT_THAT(vectors.strokes, IsEmpty());
  EXPECT_TRUE(vectors.pictureSize().isEmpty());
}

// Dots come from the solved path, here cells (0,0) then (1,0), and only when the last argument
// asks for them.
TEST(MazeVectors, CarryTheSolutionsDotsOnlyWhenAsked) {
  auto engine = testing::TwoByOneExample(20);
  SolveMaze(engine->maze, engine->dims, engine->solution);
  const WallWidths widths = ClassicWallWidths(*engine, 1.0F);
  EXPECT_THAT(MazeVectorsOf(*engine, widths, false).dots, IsEmpty());
  EXPECT_THAT(MazeVectorsOf(*engine, widths, true).dots, ElementsAre(CellPos{0, 0}, CellPos{1, 0}));
}

// Grid line k lies at k*size plus half a cell, so 10*20+10 gives 210; a cell centre lies half a
// cell further, giving 5 for cell 0 at size 5; a dot's radius is a quarter cell, 1.25 at size 5.
TEST(MazeVectors, GridLinesAndCentresLieWhereThePictureHasThem) {
  EXPECT_EQ(GridLineAt(0, 5), 2.5);
  EXPECT_EQ(GridLineAt(10, 20), 210.0);
  EXPECT_EQ(CellCentreAt(0, 5), 5.0);
  EXPECT_EQ(DotRadius(5), 1.25);
}

// Over generated mazes with every grey level: every wall the picture strokes is
// covered by exactly one run, at the wider of its claimed sides; nothing else
// is covered; no two runs that touch end to end share a width.
struct MazeCase {
  int columns;
  int rows;
  int cellSize;
  // Seed for GeneratedMaze; the test name built below leaves it out, so no two cases may share
  // columns, rows and cell size.
  uint64_t seed;
};

void PrintTo(const MazeCase& c, std::ostream* os) {
  *os << c.columns << "x" << c.rows << " at " << c.cellSize << ", seed " << c.seed;
}

class MazeVectorsProperty : public ::testing::TestWithParam<MazeCase> {};

// Position of one cell-long wall: its direction, line and cell along the line.
using WallKey = std::tuple<bool, int, int>;

// Builds the expected drawing from scratch: each set flag claims its wall, keyed as (across, line,
// cell along the line) the same way runs are read, and a wall claimed twice keeps the larger
// width. For example, cell (2,3)'s bottom wall and cell (2,4)'s top wall both map to {true, 4, 2}.
std::map<WallKey, float> ExpectedWalls(const MazeEngine& engine, const WallWidths& widths) {
  std::map<WallKey, float> walls;
  const auto claim = [&walls](WallKey key, float width) {
    const auto [it, added] = walls.try_emplace(key, width);
    if (!added) {
      it->second = std::max(it->second, width);
    }
  };
  for (int c = 0; c < engine.dims.columns; ++c) {
    for (int r = 0; r < engine.dims.rows; ++r) {
      const MazeCell& cell = engine.maze[c][r];
      const CellSides& w = widths.at(c, r);
      if (cell.leftWall)
        claim({false, c, r}, w.left);
      if (cell.rightWall)
        claim({false, c + 1, r}, w.right);
      if (cell.topWall)
        claim({true, r, c}, w.top);
      if (cell.bottomWall)
        claim({true, r + 1, c}, w.bottom);
    }
  }
  return walls;
}

// Unrolls every run into cell-long walls, failing on any wall covered twice, then compares the
// result with ExpectedWalls. The second pass looks up each run's start in runEnds and flags a
// missed merge when a same-width run ends right there.
TEST_P(MazeVectorsProperty, EveryWallOnceAtItsWiderSideAndRunsAsLongAsTheyGo) {
  const MazeCase& c = GetParam();
  auto engine = testing::GeneratedMaze(c.columns, c.rows, c.cellSize, c.seed);
  // Painted tones vary from cell to cell, so widths change along lines and runs must break as well
  // as merge.
  testing::PaintTones(*engine, testing::MixedTone);
  const WallWidths widths = ClassicWallWidths(*engine, 1.0F);
  const MazeVectors vectors = BuildMazeVectors(engine->maze, engine->dims, widths);

  std::map<WallKey, float> drawn;
  std::map<std::tuple<bool, int, int>, float> runEnds;  // (direction, line, end) -> width
  int runs = 0;
  for (const WallStroke& stroke : vectors.strokes) {
    for (const bool across : {true, false}) {
      for (const WallRun& run : across ? stroke.across : stroke.down) {
        ++runs;
        ASSERT_LE(run.first, run.last);
        for (int k = run.first; k <= run.last; ++k) {
          ASSERT_TRUE(drawn.try_emplace({across, run.line, k}, stroke.width).second)
              << "wall drawn twice: line " << run.line << " cell " << k;
        }
        // Keyed by the cell just past the run's end, because a run on the same line that starts
        // there touches this one end to end.
        runEnds[{across, run.line, run.last + 1}] = stroke.width;
      }
    }
  }
  EXPECT_EQ(drawn, ExpectedWalls(*engine, widths));
  for (const WallStroke& stroke : vectors.strokes) {
    for (const bool across : {true, false}) {
      for (const WallRun& run : across ? stroke.across : stroke.down) {
        const auto before = runEnds.find({across, run.line, run.first});
        EXPECT_FALSE(before != runEnds.end() && before->second == stroke.width)
            << "two runs of one width meet at line " << run.line << " cell " << run.first;
      }
    }
  }
  EXPECT_LT(runs, static_cast<int>(drawn.size()));  // merging happened
}

// Besides square and oblong grids, the cases include a single column and a single row, where lines
// in one direction are only one cell long.
INSTANTIATE_TEST_SUITE_P(GeneratedMazes, MazeVectorsProperty,
                         ::testing::Values(MazeCase{10, 10, 20, 1}, MazeCase{37, 23, 5, 2},
                                           MazeCase{23, 37, 12, 3}, MazeCase{64, 48, 7, 4},
                                           MazeCase{1, 30, 9, 5}, MazeCase{30, 1, 9, 6}),
                         [](const auto& p) {
                           const MazeCase& c = p.param;
                           return std::to_string(c.columns) + "x" + std::to_string(c.rows) + "_at" +
                                  std::to_string(c.cellSize);
                         });

}  // namespace
}  // namespace quillon
