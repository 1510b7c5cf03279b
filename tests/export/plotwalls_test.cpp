// The plot's inner walls between rows, and its coordinates where they are not
// whole plotter units.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "export/plotfile.h"
#include "tests/export/textlines.h"
#include "tests/render/mazefixture.h"

namespace quillon {
namespace {

using testing::ClosedGrid;
using testing::SplitCrLfLines;

// The five outline lines of the segment group that starts at `group` (its
// "LT;" line); the header has 18 lines.
std::vector<std::string> OutlineAt(const std::vector<std::string>& lines, std::size_t group) {
  const auto first = lines.begin() + static_cast<std::ptrdiff_t>(group) + 2;
  return {first, first + 5};
}

struct TwoRows {
  const char* label;
  int32_t upperTone;
  int32_t lowerTone;
};

void PrintTo(const TwoRows& row, std::ostream* os) {
  *os << row.label;
}

class HorizontalInnerWallTest : public ::testing::TestWithParam<TwoRows> {};

// One column, two rows, every wall closed: the wall between the rows takes the
// dark cell's width whichever of the two it is (cell size 5, black: 1.875 px).
TEST_P(HorizontalInnerWallTest, TakesTheDarkerNeighboursWidthEitherWayRound) {
  auto engine = ClosedGrid(1, 2, 5);
  engine->tones[0][0] = GetParam().upperTone;
  engine->tones[0][1] = GetParam().lowerTone;
  const auto lines = SplitCrLfLines(BuildPlotFile(*engine));
  // After the header and horizontal line 0 (one segment of seven lines).
  EXPECT_EQ(OutlineAt(lines, 18 + 7),
            (std::vector<std::string>{"PU25 225;", "PD375 225;", "PD375 375;", "PD25 375;",
                                      "PD25 225;"}));
}

INSTANTIATE_TEST_SUITE_P(Tones, HorizontalInnerWallTest,
                         ::testing::Values(TwoRows{"DarkAbove", 0, kWhiteTone},
                                           TwoRows{"DarkBelow", kWhiteTone, 0}),
                         [](const ::testing::TestParamInfo<TwoRows>& row) {
                           return std::string(row.param.label);
                         });

// Tone 100 at cell size 5 gives a half-width of 1.38480 px: the top border's
// outline runs from 1.11520 to 8.88480 across and 1.11520 to 3.88480 down,
// 44.608, 355.392 and 155.392 plotter units, written truncated.
TEST(PlotCoordinates, AreTruncatedNotRounded) {
  auto engine = ClosedGrid(1, 1, 5);
  engine->tones[0][0] = 100;
  const auto lines = SplitCrLfLines(BuildPlotFile(*engine));
  EXPECT_EQ(OutlineAt(lines, 18), (std::vector<std::string>{"PU44 44;", "PD355 44;", "PD355 155;",
                                                            "PD44 155;", "PD44 44;"}));
}

}  // namespace
}  // namespace quillon
