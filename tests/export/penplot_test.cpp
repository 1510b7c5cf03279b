// Pen-plotter mode: walls filled with parallel strokes, merged, ordered to
// keep the pen's travel short, and written with the few commands every
// plotter knows.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <regex>

#include "export/penstrokes.h"
#include "export/plotfile.h"
#include "export/strokeorder.h"
#include "tests/export/textlines.h"
#include "tests/render/mazefixture.h"

namespace quillon {

void PrintTo(const PenStroke& s, std::ostream* out) {
  *out << "(" << s.from.x << "," << s.from.y << ")-(" << s.to.x << "," << s.to.y << ")";
}

namespace {

using testing::SplitCrLfLines;

PlotSettings PenSettings() {
  PlotSettings settings;
  settings.mode = PlotMode::Pen;
  return settings;
}

// Two white cells at 20 pixels, the wall between them open: every wall is
// s/4 = 5 mm wide, ten strokes of a 0.5 mm pen, 20 plotter units apart.
std::unique_ptr<MazeEngine> OpenPair() {
  auto engine = testing::ClosedGrid(2, 1, 20);
  RemoveWallBetween(engine->maze, {0, 0}, {1, 0});
  return engine;
}

// Ten strokes across a grid line at `line` units, from `low` to `high` along it.
void AddTen(std::vector<PenStroke>& strokes, bool vertical, int32_t line, int32_t low,
            int32_t high) {
  for (int j = 0; j < 10; ++j) {
    const int32_t at = line - 90 + 20 * j;
    strokes.push_back(vertical ? PenStroke{{at, low}, {at, high}}
                               : PenStroke{{low, at}, {high, at}});
  }
}

TEST(PenStrokes, FillEveryWallOnceWithMergedStrokesInWritingOrder) {
  const auto engine = OpenPair();
  // Grid lines at 10, 30 (across) and 10, 50 (down) pixels; a stroke reaches
  // the wall's half-width (2.5 px) less the pen's (0.25 mm) past each end.
  std::vector<PenStroke> expected;
  AddTen(expected, false, 400, 310, 2090);   // top border, both cells in one run
  AddTen(expected, false, 1200, 310, 2090);  // bottom border
  AddTen(expected, true, 400, 310, 1290);    // left border
  AddTen(expected, true, 2000, 310, 1290);   // right border; the middle is open
  const PlotLayout layout = LayoutPlot(engine->dims, PlotSettings{});
  EXPECT_EQ(PenStrokes(*engine, layout, 0.5), expected);
}

struct AcrossCase {
  double wall;
  double pen;
  int strokes;

  friend std::ostream& operator<<(std::ostream& out, const AcrossCase& k) {
    return out << k.wall << " mm wall, " << k.pen << " mm pen";
  }
};

class StrokesAcrossAWall : public ::testing::TestWithParam<AcrossCase> {};

TEST_P(StrokesAcrossAWall, AreTheWidthInPenWidthsRoundedAndAtLeastOne) {
  EXPECT_EQ(StrokesAcross(GetParam().wall, GetParam().pen), GetParam().strokes);
}

INSTANTIATE_TEST_SUITE_P(Widths, StrokesAcrossAWall,
                         ::testing::Values(AcrossCase{5.0, 0.5, 10}, AcrossCase{0.2, 0.5, 1},
                                           AcrossCase{0.74, 0.5, 1}, AcrossCase{0.76, 0.5, 2},
                                           AcrossCase{15.0, 0.35, 43}));

TEST(PenStrokes, UprightAndScaleMoveTheStrokes) {
  const auto engine = OpenPair();
  PlotSettings settings;
  settings.upright = true;
  settings.mmPerPixel = 0.5;
  const PlotLayout layout = LayoutPlot(engine->dims, settings);
  // Picture 60 x 40 px; at 0.5 mm per pixel the walls are 2.5 mm wide: five
  // strokes reaching 2.5 - 0.25 / 0.5 = 2 px past the grid points. The top
  // border (y = 10 px) is now at (40 - 10) x 0.5 mm = 600 units.
  const std::vector<PenStroke> strokes = PenStrokes(*engine, layout, 0.5);
  ASSERT_EQ(strokes.size(), 20U);
  EXPECT_EQ(strokes[0], (PenStroke{{160, 560}, {1040, 560}}));
  EXPECT_EQ(strokes[4], (PenStroke{{160, 640}, {1040, 640}}));
}

std::vector<PenStroke> Undirected(std::vector<PenStroke> strokes) {
  for (PenStroke& s : strokes) {
    if (std::tie(s.to.x, s.to.y) < std::tie(s.from.x, s.from.y)) {
      std::swap(s.from, s.to);
    }
  }
  std::sort(strokes.begin(), strokes.end(), [](const PenStroke& p, const PenStroke& q) {
    return std::tie(p.from.x, p.from.y, p.to.x, p.to.y) <
           std::tie(q.from.x, q.from.y, q.to.x, q.to.y);
  });
  return strokes;
}

TEST(StrokeOrder, FollowsALineTheNearWayRound) {
  std::vector<PenStroke> strokes{{{40, 0}, {50, 0}}, {{0, 0}, {10, 0}}, {{30, 0}, {20, 0}}};
  OrderStrokes(strokes, PlotPoint{0, 0});
  const std::vector<PenStroke> expected{{{0, 0}, {10, 0}}, {{20, 0}, {30, 0}}, {{40, 0}, {50, 0}}};
  EXPECT_EQ(strokes, expected);
  EXPECT_DOUBLE_EQ(PenUpUnits(strokes, PlotPoint{0, 0}), 20.0);
  EXPECT_DOUBLE_EQ(PenDownUnits(strokes), 30.0);
}

struct OrderCase {
  const char* name;
  int cells;
  const char* sheet;

  friend std::ostream& operator<<(std::ostream& out, const OrderCase& k) { return out << k.name; }
};

class StrokeOrderOfAMaze : public ::testing::TestWithParam<OrderCase> {
 protected:
  void SetUp() override {
    engine_ = testing::GeneratedMaze(GetParam().cells, GetParam().cells, 20, 2026);
    testing::PaintTones(*engine_, testing::MixedTone);
    PlotSettings settings;
    settings.fitSheet = ParseSheet(QString::fromLatin1(GetParam().sheet));
    written_ = PenStrokes(*engine_, LayoutPlot(engine_->dims, settings), settings.penWidthMm);
  }

  std::unique_ptr<MazeEngine> engine_;
  std::vector<PenStroke> written_;
};

TEST_P(StrokeOrderOfAMaze, CutsPenUpTravelToAtMostAThirdOfTheWritingOrder) {
  std::vector<PenStroke> ordered = written_;
  OrderStrokes(ordered, PlotPoint{0, 0});
  const double before = PenUpUnits(written_, PlotPoint{0, 0});
  const double after = PenUpUnits(ordered, PlotPoint{0, 0});
  EXPECT_LE(after, 0.35 * before) << "pen up " << after / 40000 << " m against " << before / 40000
                                  << " m";
  EXPECT_EQ(Undirected(ordered), Undirected(written_));
}

INSTANTIATE_TEST_SUITE_P(Mazes, StrokeOrderOfAMaze,
                         ::testing::Values(OrderCase{"cells_100_on_a3", 100, "a3"},
                                           OrderCase{"cells_400_on_a0", 400, "a0"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(StrokeOrder, IsTheSameEveryTime) {
  auto engine = testing::GeneratedMaze(60, 40, 20, 7);
  testing::PaintTones(*engine, testing::MixedTone);
  const std::vector<PenStroke> written =
      PenStrokes(*engine, LayoutPlot(engine->dims, PlotSettings{}), 0.5);
  std::vector<PenStroke> first = written;
  std::vector<PenStroke> second = written;
  OrderStrokes(first, PlotPoint{0, 0});
  OrderStrokes(second, PlotPoint{0, 0});
  EXPECT_EQ(first, second);
  EXPECT_NE(first, written);
}

TEST(StrokeOrder, StopsWhenAskedAndLeavesTheStrokes) {
  std::vector<PenStroke> strokes{{{40, 0}, {50, 0}}, {{0, 0}, {10, 0}}};
  const std::vector<PenStroke> before = strokes;
  EXPECT_THROW(OrderStrokes(strokes, PlotPoint{0, 0}, [](int) { return false; }), Cancelled);
  EXPECT_EQ(strokes, before);
}

TEST(PenPlot, UsesOnlyTheCommandsEveryPlotterKnows) {
  auto engine = testing::GeneratedMaze(12, 9, 20, 3);
  testing::PaintTones(*engine, testing::MixedTone);
  const QByteArray plot = BuildPlot(*engine, PenSettings()).bytes;
  EXPECT_TRUE(testing::IsPlainCrLfText(plot));
  const auto lines = SplitCrLfLines(plot);
  ASSERT_GE(lines.size(), 6U);
  EXPECT_EQ(lines[0], "IN;");
  EXPECT_EQ(lines[1], "SP1;");
  EXPECT_EQ(lines[lines.size() - 2], "PU;");
  EXPECT_EQ(lines.back(), "SP0;");
  const std::regex move("P[UD](0|[1-9][0-9]*) (0|[1-9][0-9]*);");
  for (std::size_t k = 2; k + 2 < lines.size(); ++k) {
    EXPECT_TRUE(std::regex_match(lines[k], move)) << "line " << k << ": " << lines[k];
  }
}

TEST(PenPlot, KeepsThePenDownBetweenStrokesAPenWidthApart) {
  const Plot plot = BuildPlot(*OpenPair(), PenSettings());
  // 20 strokes of 44.5 mm across and 20 of 24.5 mm down, the pen kept down
  // for the hops of at most 0.5 mm between them (some start where the last
  // one ended); it lifts only to reach each wall.
  constexpr double kStrokes = 20 * 44.5 + 20 * 24.5;
  EXPECT_GT(plot.stats.penDownMm, kStrokes);
  EXPECT_LE(plot.stats.penDownMm, kStrokes + 39 * 0.5);
  EXPECT_LE(plot.stats.penLifts, 4);
  const auto lines = SplitCrLfLines(plot.bytes);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.rfind("PU", 0) == 0; }),
            plot.stats.penLifts + 1);  // and the final "PU;"
}

TEST(PenPlot, ReportsItsTravelAndPlottingTime) {
  PlotStats stats;
  stats.penDownMm = 61200;
  stats.penUpMm = 3400;
  stats.penLifts = 1200;
  // 61200 / 40 + 3400 / 150 = 1552.7 s.
  EXPECT_EQ(DescribePlotStats(stats, PenSettings()),
            "Pen down 61.2 m, pen up 3.4 m in 1200 lifts; about 26 min to plot at 40 mm/s down "
            "and 150 mm/s up.");
}

struct DurationCase {
  double seconds;
  const char* text;

  friend std::ostream& operator<<(std::ostream& out, const DurationCase& k) {
    return out << k.seconds << " s";
  }
};

class PlottingDuration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(PlottingDuration, ReadsAsAPersonWouldSayIt) {
  EXPECT_EQ(FormatDuration(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Durations, PlottingDuration,
                         ::testing::Values(DurationCase{0.4, "0 s"}, DurationCase{59.4, "59 s"},
                                           DurationCase{89, "1 min"}, DurationCase{3569, "59 min"},
                                           DurationCase{3600, "1 h 00 min"},
                                           DurationCase{11100, "3 h 05 min"}));

}  // namespace
}  // namespace quillon
