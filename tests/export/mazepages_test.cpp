/*
 * Checks how a maze picture is placed for printing: where the picture and its caption line go
 * inside the margins and at what scale, which orientation shows the maze largest on each paper,
 * the page layout handed to printing, and the caption text built from a maze's facts and
 * statistics. PlanMazePage is checked by properties every page case must keep rather than by fixed
 * numbers; the orientation, paper, layout and caption tests compare exact values.
 */
#include "export/mazepages.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/render/mazefixture.h"

namespace quillon {
namespace {

// 15 mm at 72 points per 25.4 mm, about 42.52 points on each side.
constexpr double kMargin = 15.0 * 72.0 / 25.4;  // points
constexpr double kSlack = 1e-9;

struct PageCase {
  const char* name;
  // The picture is in pixels; pointsPerPixel scales it onto the page.
  QSizeF page;  // points
  QSizeF picture;
};

// gtest shows a failing case by this name instead of its raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) {
  *os << c.name;
}

class MazePagePlanTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(MazePagePlanTest, FitsInsideTheMarginsCentredWithTheCaptionBelow) {
  const PageCase& c = GetParam();
  const QMarginsF margins(kMargin, kMargin, kMargin, kMargin);
  // The area left once the margins are taken off; picture and caption must both fit in it.
  const MazePagePlan plan = PlanMazePage(c.page, margins, c.picture);
  const QRectF inside = QRectF(QPointF(0, 0), c.page).marginsRemoved(margins);
  ASSERT_GT(plan.pointsPerPixel, 0);
  // The picture keeps its proportions.
  EXPECT_NEAR(plan.maze.width(), c.picture.width() * plan.pointsPerPixel, kSlack);
  EXPECT_NEAR(plan.maze.height(), c.picture.height() * plan.pointsPerPixel, kSlack);
  // Inside the margins with the caption, and as large as that allows: it
  // touches the margins on one side or the caption's line the other way.
  EXPECT_GE(plan.maze.left(), inside.left() - kSlack);
  EXPECT_LE(plan.maze.right(), inside.right() + kSlack);
  EXPECT_GE(plan.maze.top(), inside.top() - kSlack);
  EXPECT_LE(plan.caption.bottom(), inside.bottom() + kSlack);
  const bool fillsWidth = std::abs(plan.maze.width() - inside.width()) < 1e-6;
  // The maze and caption are centred down the page, so the maze's top reaches the inside top only
  // when they take the whole height.
  const bool fillsHeight = std::abs(plan.maze.top() - inside.top()) < 1e-6;
  EXPECT_TRUE(fillsWidth || fillsHeight);
  // Centred across, and the maze with its caption centred down the page.
  EXPECT_NEAR(plan.maze.left() - inside.left(), inside.right() - plan.maze.right(), 1e-6);
  // The gap above the maze equals the gap below the caption.
  EXPECT_NEAR(plan.maze.top() - inside.top(), inside.bottom() - plan.caption.bottom(), 1e-6);
  // The caption's line lies under the maze, across the whole inside width.
  EXPECT_NEAR(plan.caption.top() - plan.maze.bottom(), kCaptionGapPoints, kSlack);
  // Exact, since the caption's height is the constant itself, not a computed value.
  EXPECT_EQ(plan.caption.height(), kCaptionHeightPoints);
  EXPECT_EQ(plan.caption.left(), inside.left());
  EXPECT_EQ(plan.caption.width(), inside.width());
}

// A4 in points: 210 mm and 297 mm times 72 / 25.4.
const QSizeF kA4(595.2755905511812, 841.8897637795276);

// The 8020 by 220 strips push the fit to each limit; the last argument turns each case's name into
// its test name.
INSTANTIATE_TEST_SUITE_P(
    Pages, MazePagePlanTest,
    ::testing::Values(PageCase{"A4_Square", kA4, {3020, 3020}},
                      PageCase{"A4_Wide", kA4, {8020, 220}}, PageCase{"A4_Tall", kA4, {220, 8020}},
                      PageCase{"A4Landscape_Wide", kA4.transposed(), {480, 360}},
                      PageCase{"Letter_Tall", {612, 792}, {420, 640}},
                      PageCase{"A3_Tiny", {841.8897637795276, 1190.551181102362}, {55, 55}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MazePagePlan, IsEmptyForAnEmptyPicture) {
  const MazePagePlan plan = PlanMazePage(kA4, {}, QSizeF());
  // An empty picture gets a zero scale rather than a plan to draw.
  EXPECT_EQ(plan.pointsPerPixel, 0);
}

struct OrientationCase {
  PaperSize paper;
  QSizeF picture;
  QPageLayout::Orientation expected;
  const char* name;
};

void PrintTo(const OrientationCase& c, std::ostream* os) {
  *os << c.name;
}

class BestOrientationTest : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(BestOrientationTest, TurnsThePageToShowTheMazeLargest) {
  EXPECT_EQ(BestOrientation(PageSizeOf(GetParam().paper), GetParam().picture), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, BestOrientationTest,
    ::testing::Values(
        OrientationCase{PaperSize::A4, {3020, 3020}, QPageLayout::Portrait, "A4_Square"},
        OrientationCase{PaperSize::A4, {3020, 2020}, QPageLayout::Landscape, "A4_Wide"},
        OrientationCase{PaperSize::A4, {2020, 3020}, QPageLayout::Portrait, "A4_Tall"},
        // Only a little wider than high: landscape still shows it larger, since
        // the caption takes height from the short side.
        OrientationCase{PaperSize::A4, {440, 400}, QPageLayout::Landscape, "A4_SlightlyWide"},
        OrientationCase{PaperSize::Letter, {8020, 4020}, QPageLayout::Landscape, "Letter_Wide"},
        OrientationCase{PaperSize::A3, {220, 8020}, QPageLayout::Portrait, "A3_Tall"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PaperSizes, AreTheStandardSheets) {
  EXPECT_EQ(PageSizeOf(PaperSize::A4).id(), QPageSize::A4);
  EXPECT_EQ(PageSizeOf(PaperSize::Letter).id(), QPageSize::Letter);
  EXPECT_EQ(PageSizeOf(PaperSize::A3).id(), QPageSize::A3);
}

TEST(MazePageLayout, HasNoDeviceMarginsAndTheBestOrientation) {
  const QPageLayout layout = MazePageLayout(PageSizeOf(PaperSize::A4), {3020, 2020});
  EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
  EXPECT_EQ(layout.margins(), QMarginsF(0, 0, 0, 0));
  EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
}

TEST(PageCaption, NamesSizeSeedAndDifficulty) {
  // The largest unsigned 64-bit value, which the caption must write in full.
  const MazeFacts facts{150, 100, 18446744073709551615ULL, 25, std::nullopt};
  EXPECT_EQ(PageCaption(MazePage::Puzzle, facts),
            "Maze 150 x 100 cells, seed 18446744073709551615, difficulty 25");
  EXPECT_EQ(PageCaption(MazePage::AnswerKey, facts),
            "Answer key: Maze 150 x 100 cells, seed 18446744073709551615, difficulty 25");
}

TEST(PageCaption, TheSecondLineSaysHowHardTheMazeTurnedOut) {
  MazeFacts facts{150, 100, 42, 25, std::nullopt};
  // With no statistics the caption is a single line.
  EXPECT_EQ(PageCaptionLines(MazePage::Puzzle, facts),
            QStringList{"Maze 150 x 100 cells, seed 42, difficulty 25"});
  facts.statistics = MazeStatistics{15000, 826, 312, 140, 410, 37};
  // 150 x 100 = 15000 cells; 826 of them is 5.507 percent, written with one decimal as 5.5.
  EXPECT_EQ(PageCaptionLines(MazePage::AnswerKey, facts),
            (QStringList{"Answer key: Maze 150 x 100 cells, seed 42, difficulty 25",
                         "solution 826 cells (5.5 % of all), 312 dead ends, 140 junctions, "
                         "410 turns, longest corridor 37 cells"}));
}

TEST(MazeFacts, AreTheEnginesLastMaze) {
  // The fifth argument, 60, comes back as the difficulty.
  const auto engine = testing::GeneratedMaze(30, 20, 10, 4242, 60);
  const MazeFacts facts = FactsOf(*engine);
  EXPECT_EQ(facts.columns, 30);
  EXPECT_EQ(facts.rows, 20);
  EXPECT_EQ(facts.seed, 4242U);
  EXPECT_EQ(facts.difficulty, 60);
  ASSERT_TRUE(facts.statistics.has_value());
  // 30 x 20 = 600; the path below needs at least 30 + 20 - 1 = 49 cells.
  EXPECT_EQ(facts.statistics->cells, 600);
  // At least the straight way from corner to corner.
  EXPECT_GE(facts.statistics->solutionLength, 30 + 20 - 1);
}

}  // namespace
}  // namespace quillon
