// The Gerber file drawn as the drawing options ask: auto-levelled tones for
// the classic apertures, and the faithful rule's wall widths as apertures.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "export/gerberfile.h"
#include "render/drawingoptions.h"
#include "tests/export/textlines.h"
#include "tests/render/mazefixture.h"

namespace quillon {
namespace {

using testing::SplitCrLfLines;

struct WidthCase {
  float pixels;
  int aperture;
};

TEST(ApertureForWidth, TheNearestOfTheTableAtAPixelToTwentiethOfAMillimetre) {
  const WidthCase cases[] = {
      {0.0F, 100},   // no width: the narrowest there is
      {1.0F, 100},   // 0.05 mm, under the narrowest (0.103 mm)
      {2.06F, 100},  // 0.103 mm
      {2.14F, 101},  // 0.107 mm, nearer to 0.106 than to 0.109
      {5.0F, 149},   // 0.25 mm: 0.103 + 49 x 0.003 = 0.250
      {8.0F, 199},   // 0.4 mm, the widest
      {18.0F, 199},  // 0.9 mm, wider than any
  };
  for (const WidthCase& c : cases) {
    EXPECT_EQ(ApertureForWidth(c.pixels), c.aperture) << c.pixels << " px";
  }
}

// The aperture of each stroke, by the wall it draws: the cell and the side
// found from the stroke's two end points.
std::map<std::pair<std::string, std::string>, std::vector<int>> AperturesByStroke(
    const QByteArray& gerber) {
  std::map<std::pair<std::string, std::string>, std::vector<int>> strokes;
  const std::vector<std::string> lines = SplitCrLfLines(gerber);
  for (size_t k = 0; k + 3 < lines.size(); ++k) {
    int aperture = 0;
    char end = 0;
    if (std::sscanf(lines[k].c_str(), "D%d%c", &aperture, &end) == 2 && end == '*') {
      strokes[{lines[k + 1], lines[k + 3]}].push_back(aperture);
    }
  }
  return strokes;
}

std::string Point(double x, double y, const char* operation) {
  return "X" + std::to_string(static_cast<long long>(x * 5000)) + "Y" +
         std::to_string(static_cast<long long>(y * 5000)) + operation;
}

TEST(GerberFile, FaithfulStrokesTakeTheApertureOfTheirWallsWidth) {
  auto engine = testing::GeneratedMaze(12, 9, 8, 21);
  testing::PaintTones(*engine, testing::MixedTone);
  const DrawingOptions options{1.0F, ToneRule::Faithful, false};
  const WallWidths widths = WallWidthsFor(*engine, options);
  const auto strokes = AperturesByStroke(BuildGerberFile(*engine, options));
  const double s = 8;
  int walls = 0;
  std::map<int, int> used;
  for (int c = 0; c < 12; ++c) {
    for (int r = 0; r < 9; ++r) {
      const double x = (c + 1) * s;
      const double y = (r + 1) * s;
      const double h = s / 2;
      const MazeCell& cell = engine->maze[c][r];
      // The wall on the right and the wall below, each written by both of its
      // cells (once on the border), with the one aperture of its width.
      const auto check = [&](bool present, const std::string& from, const std::string& to,
                             float width, bool inner, const char* which) {
        if (!present) {
          return;
        }
        const auto found = strokes.find({from, to});
        ASSERT_NE(found, strokes.end()) << which << " of " << c << "," << r;
        const int expected = ApertureForWidth(width);
        for (const int aperture : found->second) {
          EXPECT_EQ(aperture, expected) << which << " of " << c << "," << r;
        }
        EXPECT_EQ(found->second.size(), inner ? 2U : 1U) << which << " of " << c << "," << r;
        ++used[expected];
        ++walls;
      };
      check(cell.rightWall, Point(x + h, y - h, "D02*"), Point(x + h, y + h, "D01*"),
            widths.at(c, r).right, c + 1 < 12, "right wall");
      check(cell.bottomWall, Point(x - h, y + h, "D02*"), Point(x + h, y + h, "D01*"),
            widths.at(c, r).bottom, r + 1 < 9, "bottom wall");
    }
  }
  EXPECT_GT(walls, 90);
  // The widths vary wall by wall, and so do the apertures.
  EXPECT_GT(used.size(), 10U);
}

TEST(GerberFile, AutoLevelsStretchTheTonesBehindTheClassicApertures) {
  auto engine = testing::TwoByOneExample();
  engine->tones[0][0] = 100;
  engine->tones[1][0] = 150;
  const auto aperturesOf = [&engine](bool autoLevels) {
    std::vector<int> apertures;
    for (const std::string& line : SplitCrLfLines(
             BuildGerberFile(*engine, DrawingOptions{1.0F, ToneRule::Classic, autoLevels}))) {
      int aperture = 0;
      char end = 0;
      if (std::sscanf(line.c_str(), "D%d%c", &aperture, &end) == 2 && end == '*') {
        apertures.push_back(aperture);
      }
    }
    return apertures;
  };
  // 100 / 255 x 90 = 35.3 and 150 / 255 x 90 = 52.9; stretched, the two
  // tones become black and white: D100 and D190.
  EXPECT_EQ(aperturesOf(false), (std::vector<int>{135, 135, 135, 153, 153, 153}));
  EXPECT_EQ(aperturesOf(true), (std::vector<int>{100, 100, 100, 190, 190, 190}));
}

}  // namespace
}  // namespace quillon
