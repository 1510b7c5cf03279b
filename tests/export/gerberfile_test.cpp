/*
 * Checks the board file built from a maze engine line by line against an expected file assembled
 * here: a fixed header, a 100-line aperture table, five lines per wall stroke and the closing
 * lines. FileAround and Stroke build that text, and JoinCrLf and SplitCrLfLines turn it into CR LF
 * bytes and back, so both byte-exact comparisons and line counts work. Parameter suites check how
 * a tone and a factor choose an aperture, whatever the floating point rounding mode or the decimal
 * separator of the locale. Generated and fully walled mazes check line counts and the aperture
 * range, and the last tests cover flipped y and apertures built from per-side wall widths.
 */
#include "export/gerberfile.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QLocale>
#include <cfenv>
#include <clocale>
#include <cstdio>
#include <string>

#include "tests/export/textlines.h"
#include "tests/render/mazefixture.h"

namespace quillon {
namespace {

using testing::IsPlainCrLfText;
using testing::JoinCrLf;
using testing::SplitCrLfLines;

// Eight lines, so the blank after them sits at index 8 and the aperture table starts at index 9,
// which the index checks below rely on.
const std::vector<std::string> kHeader = {
    "G04 Layer: TopPasteMaskLayer*",
    "G04 Vintra v1.1.1.1, 2026-01-01 11:22:33*",
    "G04 Orvane Gerber Generator version 0.3*",
    "G04 Scale: 100 percent, Rotated: No, Reflected: No *",
    "G04 Dimensions in millimeters *",
    "G04 leading zeros omitted , absolute positions ,4 integer and 5 decimal *",
    "%FSLAX45Y45*%",
    "%MOMM*%",
};

// Diameter (n - 99) x 0.003 + 0.1 mm written from whole thousandths, so the
// expectation does not share the writer's floating point formatting.
std::vector<std::string> ApertureTable() {
  std::vector<std::string> table;
  for (int n = 100; n <= 199; ++n) {
    // n = 100 gives 1 x 3 + 100 = 103 thousandths, written 0.10300; n = 199 gives 400, written
    // 0.40000.
    const int thousandths = (n - 99) * 3 + 100;
    // The longest line, %ADD199C,0.40000*%, is 18 characters, well inside 40.
    char line[40];
    // %03d keeps the fraction's leading zeros and the literal 00 pads it to five decimals; the
    // point is a literal between two integers, so no locale can change it.
    std::snprintf(line, sizeof line, "%%ADD%dC,%d.%03d00*%%", n, thousandths / 1000,
                  thousandths % 1000);
    table.emplace_back(line);
  }
  return table;
}

// With no strokes this gives 8 + 1 + 100 + 1 + 1 + 1 + 1 = 113 lines, the base every line count
// below starts from.
std::vector<std::string> FileAround(const std::vector<std::string>& strokes) {
  std::vector<std::string> all = kHeader;
  all.emplace_back("");
  const auto table = ApertureTable();
  all.insert(all.end(), table.begin(), table.end());
  all.emplace_back("");
  all.emplace_back("%LPD*%");
  all.insert(all.end(), strokes.begin(), strokes.end());
  all.emplace_back("");
  all.emplace_back("M02*");
  return all;
}

std::vector<std::string> Stroke(const std::string& aperture, const std::string& from,
                                const std::string& to) {
  // Select the aperture, move to the start without drawing (D02), set linear interpolation (G01),
  // draw to the end (D01), then a line holding one space, which the bytes must match.
  return {"D" + aperture + "*", from + "D02*", "G01*", to + "D01*", " "};
}

TEST(GerberFile, TwoByOneExampleIsByteExact) {
  const auto engine = testing::TwoByOneExample();
  std::vector<std::string> strokes;
  for (const auto& s : {Stroke("100", "X12500Y12500", "X12500Y37500"),
                        Stroke("100", "X12500Y12500", "X37500Y12500"),
                        Stroke("100", "X12500Y37500", "X37500Y37500"),
                        Stroke("190", "X37500Y12500", "X62500Y12500"),
                        Stroke("190", "X62500Y12500", "X62500Y37500"),
                        Stroke("190", "X37500Y37500", "X62500Y37500")}) {
    strokes.insert(strokes.end(), s.begin(), s.end());
  }
  const auto expected = FileAround(strokes);
  // 113 base lines plus six strokes of five lines make 143; this guards the expectation before the
  // byte comparison.
  ASSERT_EQ(expected.size(), 143U);
  EXPECT_EQ(BuildGerberFile(*engine, 1.0F), JoinCrLf(expected));
}

TEST(GerberFile, WithoutMazeHoldsHeaderTableAndEnd) {
  const auto engine = testing::MakeEngine(0, 0, 0);
  const QByteArray gerber = BuildGerberFile(*engine, 1.0F);
  EXPECT_EQ(gerber, JoinCrLf(FileAround({})));
  EXPECT_EQ(SplitCrLfLines(gerber).size(), 113U);
}

TEST(GerberFile, ApertureTableRunsFromD100ToD199) {
  const auto lines = SplitCrLfLines(BuildGerberFile(*testing::MakeEngine(0, 0, 0), 0.4F));
  // At factor 0.4 the table still starts at D100 with 0.103 mm and ends at D199 with 0.4 mm.
  EXPECT_EQ(lines[9], "%ADD100C,0.10300*%");
  EXPECT_EQ(lines[108], "%ADD199C,0.40000*%");
}

// Restores the process-wide locales a test changes.
class CommaDecimalLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept as a std::string because the text setlocale returns can be overwritten by later
    // setlocale calls.
    savedNumeric_ = std::setlocale(LC_NUMERIC, nullptr);
    savedQt_ = QLocale();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Each spelling is tried until one is installed; if none is, the C locale stays as it was, so
    // only the Qt default is sure to use a comma.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
      if (std::setlocale(LC_NUMERIC, name) != nullptr) {
        break;
      }
    }
  }
  void TearDown() override {
    // Both restored so later tests in the same process format numbers under the locales they
    // started with.
    std::setlocale(LC_NUMERIC, savedNumeric_.c_str());
    QLocale::setDefault(savedQt_);
  }

 private:
  std::string savedNumeric_;
  QLocale savedQt_;
};

TEST_F(CommaDecimalLocale, AperturesAreStillWrittenWithAPoint) {
  // Stops early if the Qt default did not take effect, since the check below would then prove
  // nothing.
  ASSERT_EQ(QLocale().toString(0.5, 'f', 1), QStringLiteral("0,5"));
  const auto lines = SplitCrLfLines(BuildGerberFile(*testing::MakeEngine(0, 0, 0), 1.0F));
  const auto table = ApertureTable();
  // Entries 9 to 108 are all 100 table lines.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.begin() + 109), table);
  EXPECT_EQ(GerberTestApertureList().first(), QStringLiteral("%ADD100C,0.00000*%"));
}

struct ApertureCase {
  int32_t tone;
  float factor;
  int aperture;

  // gtest prints a failing parameter through this; the expected aperture is left out.
  friend std::ostream& operator<<(std::ostream& out, const ApertureCase& k) {
    return out << "tone " << k.tone << ", factor " << k.factor;
  }
};

class ApertureFor : public ::testing::TestWithParam<ApertureCase> {};

TEST_P(ApertureFor, SelectsTheRoundedAperture) {
  const ApertureCase& k = GetParam();
  // The cases fit 100 plus tone / 255 x 90 x factor, rounded and held in range: tone 128 gives
  // 45.18, so D145, and tone 255 at factor 0.4 gives 36, so D136.
  EXPECT_EQ(apertureFor(k.tone, k.factor), k.aperture);
}

TEST_P(ApertureFor, DoesNotDependOnTheRoundingMode) {
  const ApertureCase& k = GetParam();
  // Tone 2 gives 0.71, which toward zero would become 0 and D100, and 22.5 rounded upward would
  // become 23; the expected values hold only if the current rounding mode plays no part.
  const int saved = std::fegetround();
  std::fesetround(FE_UPWARD);
  const int upward = apertureFor(k.tone, k.factor);
  std::fesetround(FE_TOWARDZERO);
  const int towardZero = apertureFor(k.tone, k.factor);
  // Put back before any check, so later tests run under the mode they started with.
  std::fesetround(saved);
  EXPECT_EQ(upward, k.aperture);
  EXPECT_EQ(towardZero, k.aperture);
}

// Tone 255 at factor 2.0 gives 180, held at D190.
INSTANTIATE_TEST_SUITE_P(Tones, ApertureFor,
                         ::testing::Values(ApertureCase{0, 1.0F, 100}, ApertureCase{1, 1.0F, 100},
                                           ApertureCase{2, 1.0F, 101}, ApertureCase{128, 1.0F, 145},
                                           ApertureCase{255, 1.0F, 190},
                                           ApertureCase{255, 0.4F, 136}, ApertureCase{0, 0.4F, 100},
                                           // 22.5 and 67.5 steps: halves go to the even neighbour.
                                           ApertureCase{255, 0.25F, 122},
                                           ApertureCase{255, 0.75F, 168},
                                           // Out of range on either side is held at D100 and D190.
                                           ApertureCase{-40, 1.0F, 100},
                                           ApertureCase{400, 1.0F, 190},
                                           ApertureCase{255, 2.0F, 190}));

TEST(GerberFile, WriteGerberSegmentAppendsFiveLines) {
  QByteArray lines("before\r\n");
  // Coordinates are written times 5000 as integers: 2.5 gives 12500, 7.5 gives 37500, 12.5 gives
  // 62500; the text already present stays in front.
  WriteGerberSegment(lines, 137, {2.5F, 7.5F}, {12.5F, 7.5F});
  EXPECT_EQ(lines, QByteArray("before\r\nD137*\r\nX12500Y37500D02*\r\nG01*\r\n"
                              "X62500Y37500D01*\r\n \r\n"));
}

TEST(GerberFile, TestApertureListHasTheHundredthsFromD100ToD199) {
  const QStringList list = GerberTestApertureList();
  ASSERT_EQ(list.size(), 100);
  for (int n = 100; n <= 199; ++n) {
    char expected[40];
    // Entry n - 100 writes n - 100 as two digits of hundredths: D100 has 0.00000, D199 has
    // 0.99000.
    std::snprintf(expected, sizeof expected, "%%ADD%dC,0.%02d000*%%", n, n - 100);
    EXPECT_EQ(list[n - 100].toStdString(), expected);
  }
}

// Counts each set side flag of each cell, so a wall between two cells counts twice when both set
// it; the line count below expects one five-line stroke per counted flag.
int SetWallFlags(const MazeEngine& e) {
  int flags = 0;
  for (int c = 0; c < e.dims.columns; ++c) {
    for (int r = 0; r < e.dims.rows; ++r) {
      const MazeCell& cell = e.maze[c][r];
      // Each bool adds 0 or 1.
      flags += cell.leftWall + cell.topWall + cell.rightWall + cell.bottomWall;
    }
  }
  return flags;
}

struct MazeCase {
  int columns, rows, cellSize;
  uint64_t seed;
  float factor;

  friend std::ostream& operator<<(std::ostream& out, const MazeCase& k) {
    return out << k.columns << "x" << k.rows << " at " << k.cellSize << ", factor " << k.factor;
  }
};

class GerberOfGeneratedMaze : public ::testing::TestWithParam<MazeCase> {};

TEST_P(GerberOfGeneratedMaze, HasTheCountedLinesAsPlainCrLfText) {
  const MazeCase& k = GetParam();
  auto engine = testing::GeneratedMaze(k.columns, k.rows, k.cellSize, k.seed);
  testing::PaintTones(*engine, testing::MixedTone);
  const QByteArray gerber = BuildGerberFile(*engine, k.factor);
  EXPECT_EQ(SplitCrLfLines(gerber).size(), 113U + 5U * SetWallFlags(*engine));
  EXPECT_TRUE(IsPlainCrLfText(gerber));
}

TEST_P(GerberOfGeneratedMaze, SelectsOnlyD100ToD190) {
  const MazeCase& k = GetParam();
  auto engine = testing::GeneratedMaze(k.columns, k.rows, k.cellSize, k.seed);
  testing::PaintTones(*engine, testing::MixedTone);
  for (const std::string& line : SplitCrLfLines(BuildGerberFile(*engine, k.factor))) {
    int aperture = 0;
    char end = 0;
    // Only aperture selections such as D137* match: table lines start with %, moves with X, and
    // the character right after the number must be *.
    if (std::sscanf(line.c_str(), "D%d%c", &aperture, &end) == 2 && end == '*') {
      EXPECT_GE(aperture, 100);
      EXPECT_LE(aperture, 190);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Mazes, GerberOfGeneratedMaze,
                         ::testing::Values(MazeCase{10, 10, 20, 1, 1.0F},
                                           MazeCase{13, 7, 5, 2, 0.4F},
                                           MazeCase{7, 13, 9, 3, 0.65F},
                                           MazeCase{40, 25, 40, 4, 1.0F}));

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

// Every wall set: four strokes per cell, more than the buffer is first sized for.
TEST(GerberFile, AGridWithEveryWallWritesFourStrokesPerCell) {
  auto engine = testing::ClosedGrid(30, 20, 40);
  const QByteArray gerber = BuildGerberFile(*engine, 1.0F);
  // 30 x 20 = 600 cells with four strokes each make 2400 strokes, so 113 + 12000 = 12113 lines.
  EXPECT_EQ(testing::SplitCrLfLines(gerber).size(), 113U + 5U * 4U * 30U * 20U);
  EXPECT_TRUE(testing::IsPlainCrLfText(gerber));
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

TEST(GerberFileUpright, TwoByOneExampleFlipsEveryY) {
  const auto engine = testing::TwoByOneExample();
  // The picture is 10 pixels high: y becomes 50000 - y.
  std::vector<std::string> strokes;
  // With 50000 - y, 12500 and 37500 trade places; the x values are unchanged.
  for (const auto& s : {Stroke("100", "X12500Y37500", "X12500Y12500"),
                        Stroke("100", "X12500Y37500", "X37500Y37500"),
                        Stroke("100", "X12500Y12500", "X37500Y12500"),
                        Stroke("190", "X37500Y37500", "X62500Y37500"),
                        Stroke("190", "X62500Y37500", "X62500Y12500"),
                        Stroke("190", "X37500Y12500", "X62500Y12500")}) {
    strokes.insert(strokes.end(), s.begin(), s.end());
  }
  // The last argument asks for the flipped y; the strokes come from ClassicBoardStrokes at factor
  // 1.
  EXPECT_EQ(BuildGerberFile(*engine, ClassicBoardStrokes(*engine, 1.0F), true),
            JoinCrLf(FileAround(strokes)));
}

// The seam a drawing rule's widths reach the board through: each side as wide
// as its stroke, one aperture per distinct diameter.
TEST(BoardStrokesFromWidths, GiveEachSideItsOwnAperture) {
  const auto engine = testing::ClosedGrid(2, 1, 20);
  WallWidths widths(2, 1);
  widths.at(0, 0) = {3.0F, 3.0F, 3.0F, 3.0F};
  widths.at(1, 0) = {2.0F, 3.0F, 2.0F, 10.0F};
  // Pixel widths times 0.05 mm: 2 gives 0.1, 3 gives 0.15, 10 gives 0.5.
  const BoardStrokes strokes = BoardStrokesFromWidths(widths, 0.05);
  const auto lines = SplitCrLfLines(BuildGerberFile(*engine, strokes, false));
  ASSERT_GT(lines.size(), 13U);
  EXPECT_EQ(
      std::vector<std::string>(lines.begin() + 9, lines.begin() + 12),
      (std::vector<std::string>{"%ADD10C,0.10000*%", "%ADD11C,0.15000*%", "%ADD12C,0.50000*%"}));
  // The blank at index 12 shows that no 100-line classic table follows.
  EXPECT_EQ(lines[12], "");
  // Cell (1, 0): left D10, top D11, right D10, bottom D12.
  std::vector<std::string> apertures;
  for (const std::string& line : lines) {
    // Length-4 lines starting with D are the two-digit selections such as D10*; moves start with
    // X, and G01* and M02* with other letters.
    if (line.size() == 4 && line[0] == 'D') {
      apertures.push_back(line);
    }
  }
  // Cell (0, 0)'s four sides of width 3 come first, all D11.
  EXPECT_EQ(apertures, (std::vector<std::string>{"D11*", "D11*", "D11*", "D11*", "D10*", "D11*",
                                                 "D10*", "D12*"}));
}

}  // namespace
}  // namespace quillon
