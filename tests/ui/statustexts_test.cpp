// What the status line says about a maze and a written file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/statustexts.h"

namespace quillon {
namespace {

// The picture is (cells + 1) × cell size: 151 × 20 = 3020 and 101 × 20 = 2020. The board shows one
// decimal even when the value is whole: 3020 × 0.05 = 151.0. Each fact carries a key as well as
// its text.
TEST(StatusFactsOf, CellsPictureSeedPlotAndBoard) {
  const std::vector<StatusFact> facts = StatusFactsOf(ProjectDims{150, 100, 20, 150, 100}, 2026);
  ASSERT_EQ(facts.size(), 5u);
  EXPECT_EQ(facts[0].text, "150 x 100 cells");
  EXPECT_EQ(facts[1].text, "picture 3020 x 2020 px");
  EXPECT_EQ(facts[2].text, "seed 2026");
  // One pixel is a millimetre on the plot and 0.05 mm on the board.
  EXPECT_EQ(facts[3].text, "plot 3020 x 2020 mm");
  EXPECT_EQ(facts[4].text, "board 151.0 x 101.0 mm");
  EXPECT_EQ(facts[2].key, "seed");
}

// The picture is 11 × 6 = 66 and 13 × 6 = 78 px; × 0.05 gives 3.3 and 3.9 mm.
TEST(StatusFactsOf, TheBoardInTenthsOfAMillimetre) {
  const std::vector<StatusFact> facts = StatusFactsOf(ProjectDims{10, 12, 6, 10, 12}, 1);
  EXPECT_EQ(facts[4].text, "board 3.3 x 3.9 mm");  // 66 x 78 px
}

// Zero columns and rows give no facts at all, whatever the last two fields hold.
TEST(StatusFactsOf, NoneBeforeTheFirstMaze) {
  EXPECT_TRUE(StatusFactsOf(ProjectDims{0, 0, 0, 400, 400}, 0).empty());
}

struct SizeCase {
  int64_t bytes;
  const char* text;
};

class FileSizeTextTest : public ::testing::TestWithParam<SizeCase> {};

// Units are steps of 1000. Below 1000 the count is shown whole; from there on one decimal is
// shown.
TEST_P(FileSizeTextTest, DecimalUnitsWithOneDecimal) {
  EXPECT_EQ(FileSizeText(GetParam().bytes), QString::fromLatin1(GetParam().text));
}

// 1260 bytes is 1.26 kB, which rounds to 1.3. 999960 bytes is 999.96 kB, which would round to
// 1000.0 kB, so it is shown as 1.0 MB. 5.3e9 reaches GB, which needs a 64-bit count. Each case is
// named after its byte count, e.g. Bytes999960.
INSTANTIATE_TEST_SUITE_P(Sizes, FileSizeTextTest,
                         ::testing::Values(SizeCase{0, "0 bytes"}, SizeCase{999, "999 bytes"},
                                           SizeCase{1000, "1.0 kB"}, SizeCase{1260, "1.3 kB"},
                                           SizeCase{1234567, "1.2 MB"}, SizeCase{999'960, "1.0 MB"},
                                           SizeCase{5'300'000'000LL, "5.3 GB"}),
                         [](const auto& p) { return "Bytes" + std::to_string(p.param.bytes); });

// A real 2500-byte file gives 2.5 kB. Only the file's name appears, not its folder.
TEST(SavedText, NameAndSize) {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("maze.png");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(2500, 'x'));
  file.close();
  EXPECT_EQ(SavedText(path), "Saved maze.png (2.5 kB)");
}

}  // namespace
}  // namespace quillon
