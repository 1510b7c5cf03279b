/*
 * Tests the plotter text built for a maze. It starts with a fixed header, then, for each grid
 * segment in turn, "LT;" and "SP1;" and, when that segment has a wall, a five-line pen-up/pen-down
 * rectangle outline, and it ends with "SP0;". Expected text is assembled from kHeader, Segment and
 * Concat and compared byte for byte through JoinCrLf; alternatively, the output is split with
 * SplitCrLfLines and the outline corners are read back by OutlinesOf. Line counts are derived from
 * the grid: 18 header lines, two per grid segment, five per drawn wall and one trailer. Later
 * tests cover upright y flipping, mmPerPixel scaling with truncation, and the travel figures
 * BuildPlot reports.
 */
#include "export/plotfile.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "tests/export/textlines.h"
#include "tests/render/mazefixture.h"

namespace quillon {
namespace {

using testing::ClosedGrid;
using testing::GeneratedMaze;
using testing::IsPlainCrLfText;
using testing::JoinCrLf;
using testing::MakeEngine;
using testing::SplitCrLfLines;

// Eighteen lines, which is the offset used below to find the first segment. Some entries end in a
// space, and the byte-exact comparisons require it.
const std::vector<std::string> kHeader = {
    "IN;",         "VS32,1;",     "VS32,2;",     "VS32,3;",     "VS32,4;",     "VS32,5;",
    "VS32,6;",     "VS32,7;",     "VS32,8;",     "WU0; ",       "PW0.350,1; ", "PW0.350,2; ",
    "PW0.350,3; ", "PW0.350,4; ", "PW0.350,5; ", "PW0.350,6; ", "PW0.350,7; ", "PW0.350,8; ",
};

// Joins the parts in order; an inner list such as {"SP0;"} is one part.
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// Prefixes an outline with "LT;" and "SP1;"; an empty outline leaves only those two lines, as for
// a grid segment without a wall.
std::vector<std::string> Segment(std::vector<std::string> outline) {
  outline.insert(outline.begin(), {"LT;", "SP1;"});
  return outline;
}

TEST(PlotFile, TwoByOneExampleIsByteExact) {
  const auto engine = testing::TwoByOneExample();
  // The sixth block is empty: that segment of the grid has no wall, so only its two prefix lines
  // appear.
  const std::vector<std::string> expected = Concat({
      kHeader,
      Segment({"PU25 25;", "PD375 25;", "PD375 175;", "PD25 175;", "PD25 25;"}),
      Segment({"PU275 75;", "PD525 75;", "PD525 125;", "PD275 125;", "PD275 75;"}),
      Segment({"PU25 225;", "PD375 225;", "PD375 375;", "PD25 375;", "PD25 225;"}),
      Segment({"PU275 275;", "PD525 275;", "PD525 325;", "PD275 325;", "PD275 275;"}),
      Segment({"PU25 25;", "PD175 25;", "PD175 375;", "PD25 375;", "PD25 25;"}),
      Segment({}),
      Segment({"PU475 75;", "PD525 75;", "PD525 325;", "PD475 325;", "PD475 75;"}),
      {"SP0;"},
  });
  // 18 header lines, six blocks of seven, one empty block of two and the trailer give 18 + 42 + 2
  // + 1 = 63.
  ASSERT_EQ(expected.size(), 63U);
  EXPECT_EQ(BuildPlotFile(*engine), JoinCrLf(expected));
}

TEST(PlotFile, WithoutMazeHoldsHeaderAndTrailerOnly) {
  // With no cells there are no grid segments, so only the header and "SP0;" remain.
  const auto engine = MakeEngine(0, 0, 0);
  const QByteArray plot = BuildPlotFile(*engine);
  EXPECT_EQ(plot, JoinCrLf(Concat({kHeader, {"SP0;"}})));
  EXPECT_EQ(SplitCrLfLines(plot).size(), 19U);
}

TEST(PlotFile, InnerWallBetweenBlackAndWhiteIsOutlinedOnceWithTheBlackWidth) {
  auto engine = ClosedGrid(2, 1, 5);
  // One black and one white neighbour; the expected outline has the black width.
  engine->tones[0][0] = 0;
  engine->tones[1][0] = kWhiteTone;
  const auto lines = SplitCrLfLines(BuildPlotFile(*engine));
  // Vertical line 1 follows the 18 header lines, 4 horizontal segments of 7
  // lines and vertical line 0.
  const std::vector<std::string> inner(lines.begin() + 18 + 28 + 7, lines.begin() + 18 + 28 + 14);
  EXPECT_EQ(inner, Segment({"PU225 25;", "PD375 25;", "PD375 375;", "PD225 375;", "PD225 25;"}));
  // The outline's starting point appears once, so the shared wall is drawn once and not for each
  // cell.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "PU225 25;"), 1);
}

// The first corner of an outline and the corner opposite it.
struct Outline {
  long x1, y1, x2, y2;
};

// Takes each PU line as the start of an outline and reads the PD two lines later, which is its
// opposite corner; this assumes that every PU begins a five-line outline.
std::vector<Outline> OutlinesOf(const std::vector<std::string>& lines) {
  std::vector<Outline> outlines;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].rfind("PU", 0) != 0) {
      continue;
    }
    Outline o{};
    std::sscanf(lines[k].c_str(), "PU%ld %ld;", &o.x1, &o.y1);
    std::sscanf(lines[k + 2].c_str(), "PD%ld %ld;", &o.x2, &o.y2);
    outlines.push_back(o);
  }
  return outlines;
}

struct UniformToneCase {
  int32_t tone;
  int cellSize;
  // The cases scale with cell size: a white wall is a quarter of a cell (8 px gives 2 px, or 80
  // units), and a black wall is three quarters (8 px gives 6 px, or 240 units).
  long widthInPlotUnits;  // 2 x halfWidth x 40

  friend std::ostream& operator<<(std::ostream& out, const UniformToneCase& k) {
    return out << "tone " << k.tone << " at " << k.cellSize;
  }
};

class PlotUniformTone : public ::testing::TestWithParam<UniformToneCase> {};

TEST_P(PlotUniformTone, EveryOutlineHasTheToneWidth) {
  const UniformToneCase& k = GetParam();
  auto engine = GeneratedMaze(7, 5, k.cellSize, 11);
  engine->tones.Fill(k.tone);
  const auto outlines = OutlinesOf(SplitCrLfLines(BuildPlotFile(*engine)));
  ASSERT_FALSE(outlines.empty());
  for (const Outline& o : outlines) {
    // The shorter side is the wall's thickness, whether the wall runs across or down.
    EXPECT_EQ(std::min(o.x2 - o.x1, o.y2 - o.y1), k.widthInPlotUnits);
  }
}

INSTANTIATE_TEST_SUITE_P(Tones, PlotUniformTone,
                         ::testing::Values(UniformToneCase{kWhiteTone, 8, 80},
                                           UniformToneCase{0, 8, 240},
                                           UniformToneCase{kWhiteTone, 40, 400},
                                           UniformToneCase{0, 40, 1200}));

// Counts grid segments that carry a wall on either side; horizontal lines run from 0 to rows and
// vertical lines from 0 to columns, and || counts a shared wall once.
int DrawnSegments(const MazeEngine& e) {
  const ProjectDims& d = e.dims;
  int drawn = 0;
  for (int i = 0; i <= d.rows; ++i) {
    for (int c = 0; c < d.columns; ++c) {
      drawn += (i < d.rows && e.maze[c][i].topWall) || (i >= 1 && e.maze[c][i - 1].bottomWall);
    }
  }
  for (int r = 0; r < d.rows; ++r) {
    for (int j = 0; j <= d.columns; ++j) {
      drawn += (j < d.columns && e.maze[j][r].leftWall) || (j >= 1 && e.maze[j - 1][r].rightWall);
    }
  }
  return drawn;
}

struct MazeCase {
  int columns, rows, cellSize;
  uint64_t seed;

  friend std::ostream& operator<<(std::ostream& out, const MazeCase& k) {
    return out << k.columns << "x" << k.rows << " at " << k.cellSize << ", seed " << k.seed;
  }
};

class PlotOfGeneratedMaze : public ::testing::TestWithParam<MazeCase> {};

TEST_P(PlotOfGeneratedMaze, HasTheCountedLinesAsPlainCrLfText) {
  const MazeCase& k = GetParam();
  auto engine = GeneratedMaze(k.columns, k.rows, k.cellSize, k.seed);
  testing::PaintTones(*engine, testing::MixedTone);
  const QByteArray plot = BuildPlotFile(*engine);
  // For 2 × 1, the grid has 3 × 2 + 1 × 3 = 9 segments, giving 18 + 18 lines, plus five for each
  // drawn wall and one trailer.
  const std::size_t expected = 18 + 2 * ((k.rows + 1) * k.columns + k.rows * (k.columns + 1)) +
                               5 * DrawnSegments(*engine) + 1;
  EXPECT_EQ(SplitCrLfLines(plot).size(), expected);
  EXPECT_TRUE(IsPlainCrLfText(plot));
}

TEST_P(PlotOfGeneratedMaze, ValuesAreUnsignedIntegersFromAnEighthCellOn) {
  const MazeCase& k = GetParam();
  auto engine = GeneratedMaze(k.columns, k.rows, k.cellSize, k.seed);
  testing::PaintTones(*engine, testing::MixedTone);
  // An eighth of a cell in plot units, at 40 units per pixel; 20 px cells give 20 × 40 / 8 = 100.
  const long smallest = k.cellSize * 40 / 8;
  for (const Outline& o : OutlinesOf(SplitCrLfLines(BuildPlotFile(*engine)))) {
    // The smallest of the four values must be at least an eighth of a cell, which also keeps every
    // value unsigned.
    EXPECT_GE(std::min({o.x1, o.y1, o.x2, o.y2}), smallest);
  }
}

INSTANTIATE_TEST_SUITE_P(Mazes, PlotOfGeneratedMaze,
                         ::testing::Values(MazeCase{10, 10, 20, 1}, MazeCase{13, 7, 5, 2},
                                           MazeCase{7, 13, 9, 3}, MazeCase{40, 25, 40, 4},
                                           MazeCase{2, 1, 5, 5}));

TEST(PlotFile, WritePlotFileWritesTheBuiltBytes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto engine = GeneratedMaze(12, 9, 20, 8);
  const QString path = dir.filePath(QStringLiteral("maze.plt"));
  WritePlotFile(path, *engine);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file must hold exactly the bytes BuildPlotFile returns for the same engine.
  EXPECT_EQ(file.readAll(), BuildPlotFile(*engine));
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

// Every wall set: more outlines than a generated maze has, so the buffer grows.
TEST(PlotFile, AGridWithEveryWallOutlinesEverySegment) {
  auto engine = testing::ClosedGrid(30, 20, 40);
  testing::PaintTones(*engine, testing::MixedTone);
  const QByteArray plot = BuildPlotFile(*engine);
  // 21 horizontal lines of 30 segments and 20 rows of 31 vertical segments give 630 + 620 = 1250
  // segments.
  const std::size_t segments = 21 * 30 + 20 * 31;
  // Every segment has a wall, so each takes its two prefix lines plus five outline lines.
  EXPECT_EQ(testing::SplitCrLfLines(plot).size(), 18 + 2 * segments + 5 * segments + 1);
  EXPECT_TRUE(testing::IsPlainCrLfText(plot));
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

using testing::JoinCrLf;
using testing::SplitCrLfLines;

// Five lines from first: one rectangle outline.
std::vector<std::string> OutlineLines(const std::vector<std::string>& lines, std::size_t first) {
  return {lines.begin() + static_cast<std::ptrdiff_t>(first),
          lines.begin() + static_cast<std::ptrdiff_t>(first) + 5};
}

TEST(PlotFileUpright, TwoByOneExampleFlipsEveryY) {
  PlotSettings settings;
  settings.upright = true;
  // The picture is 10 pixels high: y becomes (10 - y) x 40.
  const std::vector<std::string> expected = Concat({
      kHeader,
      Segment({"PU25 375;", "PD375 375;", "PD375 225;", "PD25 225;", "PD25 375;"}),
      Segment({"PU275 325;", "PD525 325;", "PD525 275;", "PD275 275;", "PD275 325;"}),
      Segment({"PU25 175;", "PD375 175;", "PD375 25;", "PD25 25;", "PD25 175;"}),
      Segment({"PU275 125;", "PD525 125;", "PD525 75;", "PD275 75;", "PD275 125;"}),
      Segment({"PU25 375;", "PD175 375;", "PD175 25;", "PD25 25;", "PD25 375;"}),
      Segment({}),
      Segment({"PU475 325;", "PD525 325;", "PD525 75;", "PD475 75;", "PD475 325;"}),
      {"SP0;"},
  });
  EXPECT_EQ(BuildPlot(*testing::TwoByOneExample(), settings).bytes, JoinCrLf(expected));
}

TEST(PlotFileUpright, TruncatesTheFlippedCoordinate) {
  // Tone 100 at cell size 5 gives a half-width of 1.3848 px: the top border's
  // outline runs from y = 1.1152 to 3.8848, flipped 8.8848 and 6.1152 px.
  auto engine = ClosedGrid(1, 1, 5);
  engine->tones[0][0] = 100;
  PlotSettings settings;
  settings.upright = true;
  const auto lines = SplitCrLfLines(BuildPlot(*engine, settings).bytes);
  // The first outline begins after the 18 header lines and its own "LT;" and "SP1;". 8.8848 × 40 =
  // 355.39 and 6.1152 × 40 = 244.61 become 355 and 244, so values are truncated, not rounded.
  EXPECT_EQ(OutlineLines(lines, 20),
            (std::vector<std::string>{"PU44 355;", "PD355 355;", "PD355 244;", "PD44 244;",
                                      "PD44 355;"}));
}

TEST(PlotFileScale, HalfAMillimetrePerPixelHalvesAndTruncates) {
  PlotSettings settings;
  settings.mmPerPixel = 0.5;
  const auto lines = SplitCrLfLines(BuildPlot(*testing::TwoByOneExample(), settings).bytes);
  // 0.625 px is 12.5 units, 9.375 px 187.5 and 4.375 px 87.5.
  EXPECT_EQ(OutlineLines(lines, 20), (std::vector<std::string>{"PU12 12;", "PD187 12;", "PD187 87;",
                                                               "PD12 87;", "PD12 12;"}));
}

// 40 plot units make a millimetre, so 4800 units of outline are 120 mm.
TEST(PlotFileStats, CountTheOutlinesAndTheTravelBetweenThem) {
  const Plot plot = BuildPlot(*testing::TwoByOneExample(), PlotSettings{});
  // Outlines of 1000, 600, 1000, 600, 1000 and 600 units; pen-up moves from
  // the origin to (25,25), (275,75), (25,225), (275,275), (25,25), (475,75).
  EXPECT_NEAR(plot.stats.penDownMm, 4800 / 40.0, 1e-9);
  // Each pen-up move starts where the previous outline closed, which is back at its starting
  // corner; the first starts from the origin.
  const double travel = std::hypot(25, 25) + std::hypot(250, 50) + std::hypot(250, 150) +
                        std::hypot(250, 50) + std::hypot(250, 250) + std::hypot(450, 50);
  EXPECT_NEAR(plot.stats.penUpMm, travel / 40.0, 1e-9);
  // One lift for each outline; the empty segment adds none.
  EXPECT_EQ(plot.stats.penLifts, 6);
}

}  // namespace
}  // namespace quillon
