// The board's copper as a board house sees it: each wall once, the narrowest
// track and gaps against the limits, board-safe widths, and the strict file.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <random>
#include <regex>

#include "export/boardcheck.h"
#include "export/boardfile.h"
#include "export/boardsafe.h"
#include "export/boardwalls.h"
#include "export/gerberfile.h"
#include "export/strictgerber.h"
#include "tests/export/textlines.h"
#include "tests/render/mazefixture.h"

namespace quillon {
namespace {

using testing::SplitCrLfLines;

// The 2 x 1 example at cell size 5: 0.25 mm between grid lines, the black
// cell's walls D100 (0.103 mm), the white cell's D190 (0.373 mm), the wall
// between them open.
BoardWalls ExampleWalls() {
  // Classic strokes at factor 1.0 over the two-cell example.
  const auto engine = testing::TwoByOneExample();
  return WallsOf(*engine, ClassicBoardStrokes(*engine, 1.0F));
}

// Board units are 100000 per mm, so 0.25 mm is 25000 units and the D100 stroke's 0.103 mm is
// 10300.
TEST(BoardWalls, HoldEachWallOnceAsWideAsItsWiderStroke) {
  auto engine = testing::ClosedGrid(2, 1, 5);
  engine->tones[0][0] = 0;
  engine->tones[1][0] = kWhiteTone;
  const BoardWalls walls = WallsOf(*engine, ClassicBoardStrokes(*engine, 1.0F));
  EXPECT_EQ(walls.PitchUnits(), 25000);
  EXPECT_EQ(walls.Horizontal(0, 0), 10300);
  EXPECT_EQ(walls.Horizontal(1, 1), 37300);
  EXPECT_EQ(walls.Vertical(0, 0), 10300);
  EXPECT_EQ(walls.Vertical(1, 0), 37300);  // shared: the white cell's stroke shows
  EXPECT_EQ(walls.Vertical(2, 0), 37300);
  // In the example the wall between the cells is open, so it holds no copper at all.
  EXPECT_EQ(ExampleWalls().Vertical(1, 0), 0);
}

// The board spans (columns + 1) x 0.25 = 0.75 mm by (rows + 1) x 0.25 = 0.5 mm.
TEST(BoardCheck, MeasuresTheExampleAsWorkedOutByHand) {
  const BoardCheck check = CheckBoard(ExampleWalls(), BoardSettings{});
  EXPECT_DOUBLE_EQ(check.widthMm, 0.75);
  EXPECT_DOUBLE_EQ(check.heightMm, 0.5);
  ASSERT_TRUE(check.track.mm.has_value());
  EXPECT_DOUBLE_EQ(*check.track.mm, 0.103);
  EXPECT_EQ(check.track.underLimit, 3);  // the black cell's three walls
  // Across the black cell 0.25 - 0.103; across the white one 0.25 - 0.373.
  ASSERT_TRUE(check.parallelGap.mm.has_value());
  // 0.25 - 0.373 = -0.123: a negative gap means neighbouring copper overlaps, which counts as
  // closed.
  EXPECT_NEAR(*check.parallelGap.mm, -0.123, 1e-12);
  EXPECT_EQ(check.parallelGap.underLimit, 2);
  EXPECT_EQ(check.parallelGap.closed, 1);
  // The opening between the cells: the white walls reach 0.1865 mm from each end.
  ASSERT_TRUE(check.wallEndGap.mm.has_value());
  // The opening is 0.25 mm long, and a 0.373 mm stroke reaches half its width, 0.1865 mm, past
  // each wall end: 0.25 - 2 x 0.1865 = -0.123.
  EXPECT_NEAR(*check.wallEndGap.mm, -0.123, 1e-12);
  EXPECT_EQ(check.wallEndGap.underLimit, 1);
  EXPECT_EQ(check.wallEndGap.closed, 1);
  EXPECT_FALSE(check.Passes());
}

// 0.150 mm is the default limit for both track and gap.
TEST(BoardCheck, SaysSoInPlainWords) {
  EXPECT_EQ(DescribeBoardCheck(CheckBoard(ExampleWalls(), BoardSettings{})),
            "Board 0.750 x 0.500 mm: 2 x 1 cells, 0.250 mm apart\n"
            "Narrowest track: 0.103 mm, limit 0.150 mm: 3 walls too narrow\n"
            "Narrowest gap between parallel walls: -0.123 mm, limit 0.150 mm: 2 places too "
            "close, 1 closed by copper\n"
            "Narrowest gap at wall ends: -0.123 mm, limit 0.150 mm: 1 places too close, 1 closed "
            "by copper\n"
            "Verdict: outside the limits; a board house that keeps them will refuse it, or "
            "passages will close.");
}

TEST(BoardCheck, LimitsOfTheUsersOwnDecide) {
  BoardSettings loose;
  loose.minTrackMm = 0.1;
  loose.minGapMm = 0.01;
  auto engine = testing::GeneratedMaze(12, 9, 40, 4);
  engine->tones.Fill(0);  // D100 everywhere: 0.103 mm walls 2 mm apart
  const BoardWalls walls = WallsOf(*engine, ClassicBoardStrokes(*engine, 1.0F));
  EXPECT_TRUE(CheckBoard(walls, loose).Passes());
  EXPECT_FALSE(CheckBoard(walls, BoardSettings{}).Passes());
}

TEST(BoardSafe, GrowsABoardTooFineForATrackAndAGap) {
  const SafeBoard safe = MakeBoardSafe(ExampleWalls(), BoardSettings{});
  // 0.15 + 0.15 mm need 0.30 mm between grid lines: 6000 units per pixel.
  EXPECT_EQ(safe.unitsPerPixelBefore, 5000);
  // 6000 units per pixel times 5 pixels gives 30000 units, 0.30 mm between grid lines; walls rise
  // to the 0.15 mm minimum, 15000 units.
  EXPECT_EQ(safe.walls.unitsPerPixel(), 6000);
  EXPECT_EQ(safe.walls.Horizontal(0, 0), 15000);
  EXPECT_EQ(safe.walls.Horizontal(0, 1), 15000);
  EXPECT_EQ(safe.walls.Vertical(1, 0), 0);
  // The two cells here are the example's two cells.
  EXPECT_EQ(safe.cellsChanged, 2);
  EXPECT_TRUE(CheckBoard(safe.walls, BoardSettings{}).Passes());
}

TEST(BoardSafe, RaisesThinWallsCapsWideOnesAndLeavesTheRest) {
  // Cell size 10: 0.5 mm apart, so walls may be 0.35 mm wide.
  auto engine = testing::ClosedGrid(3, 1, 10);
  engine->tones[0][0] = 0;           // D100, 0.103 mm
  engine->tones[1][0] = 85;          // D130, 0.193 mm
  engine->tones[2][0] = kWhiteTone;  // D190, 0.373 mm
  const BoardWalls walls = WallsOf(*engine, ClassicBoardStrokes(*engine, 1.0F));
  const SafeBoard safe = MakeBoardSafe(walls, BoardSettings{});
  EXPECT_EQ(safe.walls.unitsPerPixel(), 5000);
  EXPECT_EQ(safe.walls.Horizontal(0, 0), 15000);
  EXPECT_EQ(safe.walls.Horizontal(0, 1), 19300);
  EXPECT_EQ(safe.walls.Horizontal(0, 2), 35000);
  EXPECT_EQ(safe.cellsChanged, 3);  // the middle cell's side walls changed
}

// The strokes of a strict file: aperture diameter in board units, from, to.
struct Draw {
  // Diameter, start and end, all in board units.
  int64_t diameter, x0, y0, x1, y1;

  // Defaulted ordering and equality let draw lists be sorted and compared whole.
  friend auto operator<=>(const Draw&, const Draw&) = default;
};

// Reads a strict file back, failing the test at any line outside its syntax.
std::vector<Draw> ReadStrictFile(const QByteArray& bytes) {
  // G04 followed by printable ASCII except '*': the ranges space to ')' and '+' to '~' skip only
  // the asterisk.
  const std::regex comment(R"(G04 [ -)+-~]*\*)");
  // A circular aperture numbered from 10 up, with its diameter in mm to five decimals.
  const std::regex aperture(R"(%ADD([1-9][0-9]+)C,([0-9]+)\.([0-9]{5})\*%)");
  const std::regex select(R"(D([1-9][0-9]+)\*)");
  // D01 draws from the current point, D02 only moves; both set the new current point.
  const std::regex point(R"(X([0-9]+)Y([0-9]+)D0([12])\*)");
  // Absolute coordinates with 4 integer and 5 decimal digits, millimetres, dark polarity, linear
  // moves, end of file.
  const std::vector<std::string> fixed{"%FSLAX45Y45*%", "%MOMM*%", "%LPD*%", "G01*", "M02*"};
  EXPECT_TRUE(testing::IsPlainCrLfText(bytes));
  std::map<int, int64_t> diameters;
  std::vector<Draw> draws;
  int64_t selected = -1;
  int64_t x = -1;
  int64_t y = -1;
  const auto lines = SplitCrLfLines(bytes);
  EXPECT_TRUE(std::regex_match(lines.at(0), comment)) << lines[0];
  EXPECT_EQ(lines.back(), "M02*");
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    std::smatch m;
    if (std::regex_match(line, m, aperture)) {
      // Five decimals of mm are board units: "0.15000" becomes 0 x 100000 + 15000 = 15000.
      diameters[std::stoi(m[1])] = std::stoll(m[2]) * 100000 + std::stoll(m[3]);
    } else if (std::regex_match(line, m, select)) {
      EXPECT_TRUE(diameters.count(std::stoi(m[1]))) << "undefined aperture " << line;
      selected = diameters[std::stoi(m[1])];
    } else if (std::regex_match(line, m, point)) {
      const int64_t nx = std::stoll(m[1]);
      const int64_t ny = std::stoll(m[2]);
      if (m[3] == "1") {
        EXPECT_GT(selected, 0) << "draw before any aperture";
        draws.push_back({selected, x, y, nx, ny});
      }
      x = nx;
      y = ny;
    } else {
      // Any other line must be one of the fixed commands word for word.
      EXPECT_NE(std::find(fixed.begin(), fixed.end(), line), fixed.end())
          << "line " << k << " outside the strict syntax: \"" << line << "\"";
    }
  }
  return draws;
}

// The walls one unit long, as the draws cover them.
std::vector<Draw> UnitWalls(const std::vector<Draw>& draws, int64_t pitch) {
  std::vector<Draw> walls;
  for (const Draw& d : draws) {
    const int64_t steps = (std::abs(d.x1 - d.x0) + std::abs(d.y1 - d.y0)) / pitch;
    const int64_t sx = d.x1 > d.x0 ? pitch : (d.x1 < d.x0 ? -pitch : 0);
    const int64_t sy = d.y1 > d.y0 ? pitch : (d.y1 < d.y0 ? -pitch : 0);
    for (int64_t k = 0; k < steps; ++k) {
      const int64_t ax = d.x0 + k * sx;
      const int64_t ay = d.y0 + k * sy;
      walls.push_back({d.diameter, std::min(ax, ax + sx), std::min(ay, ay + sy),
                       std::max(ax, ax + sx), std::max(ay, ay + sy)});
    }
  }
  std::sort(walls.begin(), walls.end());
  return walls;
}

std::vector<Draw> ExpectedUnitWalls(const BoardWalls& walls, bool upright) {
  const int64_t p = walls.PitchUnits();
  const int64_t height = (walls.rows() + 1) * p;
  const auto at = [p](int32_t line) { return line * p + p / 2; };
  const auto y = [&](int32_t line) { return upright ? height - at(line) : at(line); };
  std::vector<Draw> expected;
  for (int32_t c = 0; c < walls.columns(); ++c) {
    for (int32_t i = 0; i <= walls.rows(); ++i) {
      if (walls.Horizontal(i, c) > 0) {
        expected.push_back({walls.Horizontal(i, c), at(c), y(i), at(c + 1), y(i)});
      }
    }
  }
  for (int32_t j = 0; j <= walls.columns(); ++j) {
    for (int32_t r = 0; r < walls.rows(); ++r) {
      if (walls.Vertical(j, r) > 0) {
        expected.push_back({walls.Vertical(j, r), at(j), std::min(y(r), y(r + 1)), at(j),
                            std::max(y(r), y(r + 1))});
      }
    }
  }
  std::sort(expected.begin(), expected.end());
  return expected;
}

// After board-safe the pitch is 30000, so the borders run from 15000 to 75000 with the one 0.15 mm
// aperture. Each border is a single run, and the open middle wall is absent.
TEST(StrictGerber, TheExampleIsExactlyThis) {
  const SafeBoard safe = MakeBoardSafe(ExampleWalls(), BoardSettings{});
  const auto lines = SplitCrLfLines(BuildStrictGerberFile(safe.walls, false, "a note"));
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines[0].rfind("G04 Quillon ", 0) == 0) << lines[0];
  EXPECT_TRUE(lines[0].find(", a note*") != std::string::npos) << lines[0];
  const std::vector<std::string> rest(lines.begin() + 1, lines.end());
  EXPECT_EQ(rest, (std::vector<std::string>{
                      "%FSLAX45Y45*%", "%MOMM*%", "%ADD10C,0.15000*%", "%LPD*%", "G01*", "D10*",
                      "X15000Y15000D02*", "X75000Y15000D01*",  // top border, one run
                      "X15000Y45000D02*", "X75000Y45000D01*",  // bottom border
                      "X15000Y15000D02*", "X15000Y45000D01*",  // left border
                      "X75000Y15000D02*", "X75000Y45000D01*",  // right border
                      "M02*"}));
}

TEST(StrictGerber, CommentsKeepOnlyWhatACommentMayHold) {
  const auto lines =
      SplitCrLfLines(BuildStrictGerberFile(ExampleWalls(), false, "50% * done\u00e9"));
  // '%', '*' and the accented letter each come out as a space, so "50% * done" plus the letter
  // reads "50    done " before the closing '*'.
  EXPECT_TRUE(lines[0].find(", 50    done *") != std::string::npos) << lines[0];
}

struct SafeCase {
  int cellSize;
  uint64_t seed;
  float factor;
  double track, gap;
  bool upright;

  // Lets gtest print a failing case in readable words.
  friend std::ostream& operator<<(std::ostream& out, const SafeCase& k) {
    return out << "cell size " << k.cellSize << ", seed " << k.seed << ", limits " << k.track << "/"
               << k.gap << (k.upright ? ", upright" : "");
  }
};

class BoardSafeOverMazes : public ::testing::TestWithParam<SafeCase> {
 protected:
  void SetUp() override {
    const SafeCase& k = GetParam();
    // Random tones are seeded from the case's seed, so every run of a case sees the same board.
    engine_ = testing::GeneratedMaze(23, 17, k.cellSize, k.seed);
    std::mt19937 random(static_cast<uint32_t>(k.seed));
    testing::PaintTones(*engine_,
                        [&random](int, int) { return static_cast<int32_t>(random() % 256); });
    settings_.boardSafe = true;
    settings_.upright = k.upright;
    settings_.minTrackMm = k.track;
    settings_.minGapMm = k.gap;
  }

  std::unique_ptr<MazeEngine> engine_;
  BoardSettings settings_;
};

TEST_P(BoardSafeOverMazes, PassesItsOwnCheck) {
  const Board board =
      BuildBoard(*engine_, ClassicBoardStrokes(*engine_, GetParam().factor), settings_);
  EXPECT_TRUE(board.check.Passes()) << DescribeBoard(board).toStdString();
  // The 1e-9 tolerance absorbs floating-point error in measured widths that sit exactly at a
  // limit.
  EXPECT_GE(*board.check.track.mm, GetParam().track - 1e-9);
  EXPECT_GE(*board.check.parallelGap.mm, GetParam().gap - 1e-9);
  EXPECT_GE(*board.check.wallEndGap.mm, GetParam().gap - 1e-9);
}

TEST_P(BoardSafeOverMazes, WritesEveryWallOnceInStrictSyntax) {
  const BoardStrokes strokes = ClassicBoardStrokes(*engine_, GetParam().factor);
  const Board board = BuildBoard(*engine_, strokes, settings_);
  // Board-safe walls computed on their own give the pitch and the walls the file must hold; a wall
  // written twice would appear twice in the sorted pieces and break the equality.
  const SafeBoard safe = MakeBoardSafe(WallsOf(*engine_, strokes), settings_);
  EXPECT_EQ(UnitWalls(ReadStrictFile(board.bytes), safe.walls.PitchUnits()),
            ExpectedUnitWalls(safe.walls, GetParam().upright));
}

// Cases vary cell size, stroke factor, limits and orientation; cell size 40 with 0.1255 limits
// tests limits that are not round numbers.
INSTANTIATE_TEST_SUITE_P(Mazes, BoardSafeOverMazes,
                         ::testing::Values(SafeCase{5, 1, 1.0F, 0.15, 0.15, false},
                                           SafeCase{6, 2, 0.4F, 0.15, 0.15, true},
                                           SafeCase{7, 3, 1.0F, 0.15, 0.15, false},
                                           SafeCase{10, 4, 0.7F, 0.15, 0.15, true},
                                           SafeCase{13, 5, 1.0F, 0.1, 0.2, false},
                                           SafeCase{20, 6, 1.0F, 0.2, 0.1, false},
                                           SafeCase{40, 7, 0.4F, 0.1255, 0.1255, true}));

TEST(BoardFile, WithoutBoardSafeIsTheClassicFileAndItsCheck) {
  auto engine = testing::GeneratedMaze(12, 9, 10, 5);
  testing::PaintTones(*engine, testing::MixedTone);
  const Board board = BuildBoard(*engine, ClassicBoardStrokes(*engine, 0.7F), BoardSettings{});
  // Without board-safe the bytes are exactly the classic Gerber file, and the failing check only
  // adds advice to the description.
  EXPECT_EQ(board.bytes, BuildGerberFile(*engine, 0.7F));
  EXPECT_FALSE(board.check.Passes());
  EXPECT_TRUE(DescribeBoard(board).endsWith("Board-safe output brings it within the limits."));
}

TEST(BoardFile, BoardSafeSaysWhatItChanged) {
  BoardSettings settings;
  settings.boardSafe = true;
  const auto engine = testing::TwoByOneExample();
  const Board board = BuildBoard(*engine, ClassicBoardStrokes(*engine, 1.0F), settings);
  // Matches the 0.25 to 0.30 mm growth worked out in GrowsABoardTooFineForATrackAndAGap.
  EXPECT_TRUE(DescribeBoard(board).endsWith(
      "Board-safe: 2 cells changed. The cells were 0.250 mm apart, too close for a track and a "
      "gap; the board was enlarged to 0.300 mm between cells."))
      << DescribeBoard(board).toStdString();
}

}  // namespace
}  // namespace quillon
