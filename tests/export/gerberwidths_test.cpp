// The board file drawn as the drawing options ask: auto-levelled tones behind
// the classic apertures, and the faithful rule's walls as copper of the same
// width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "export/boardtones.h"
#include "export/gerberfile.h"
#include "render/drawingoptions.h"
#include "tests/export/textlines.h"
#include "tests/render/mazefixture.h"

namespace quillon {
namespace {

using testing::SplitCrLfLines;

// What a board file says: each aperture's diameter, and the apertures each
// stroke (from its start and end lines) is drawn with.
struct GerberStrokes {
  std::map<int, double> diameterOf;
  std::map<std::pair<std::string, std::string>, std::vector<int>> aperturesOf;
};

GerberStrokes ReadStrokes(const QByteArray& gerber) {
  GerberStrokes read;
  const std::vector<std::string> lines = SplitCrLfLines(gerber);
  for (size_t k = 0; k < lines.size(); ++k) {
    int code = 0;
    double diameter = 0;
    char end = 0;
    if (std::sscanf(lines[k].c_str(), "%%ADD%dC,%lf", &code, &diameter) == 2) {
      read.diameterOf[code] = diameter;
    } else if (k + 3 < lines.size() && std::sscanf(lines[k].c_str(), "D%d%c", &code, &end) == 2 &&
               end == '*') {
      read.aperturesOf[{lines[k + 1], lines[k + 3]}].push_back(code);
    }
  }
  return read;
}

std::string Point(double x, double y, const char* operation) {
  return "X" + std::to_string(static_cast<long long>(x * 5000)) + "Y" +
         std::to_string(static_cast<long long>(y * 5000)) + operation;
}

TEST(BoardStrokesFor, TheDefaultsGiveTheSpecifiedFile) {
  auto engine = testing::GeneratedMaze(12, 9, 8, 21);
  testing::PaintTones(*engine, testing::MixedTone);
  for (const float factor : {1.0F, 0.4F}) {
    EXPECT_EQ(BuildGerberFile(*engine, BoardStrokesFor(*engine, DrawingOptions{factor}), false),
              BuildGerberFile(*engine, factor));
  }
}

TEST(BoardStrokesFor, FaithfulCopperIsAsWideAsEachWallOfThePicture) {
  auto engine = testing::GeneratedMaze(12, 9, 20, 21);
  testing::PaintTones(*engine, testing::MixedTone);
  const DrawingOptions options{1.0F, ToneRule::Faithful, false};
  const WallWidths widths = WallWidthsFor(*engine, options);
  const GerberStrokes read =
      ReadStrokes(BuildGerberFile(*engine, BoardStrokesFor(*engine, options), false));
  for (const auto& [code, diameter] : read.diameterOf) {
    EXPECT_GT(diameter, 0.0) << "D" << code;
  }
  const double s = 20;
  const double h = s / 2;
  int walls = 0;
  for (int c = 0; c < 12; ++c) {
    for (int r = 0; r < 9; ++r) {
      const double x = (c + 1) * s;
      const double y = (r + 1) * s;
      const MazeCell& cell = engine->maze[c][r];
      // The wall on the right and the wall below, each written by both of
      // its cells (once on the border), at 0.05 mm per pixel of its width.
      const auto check = [&](bool present, const std::string& from, const std::string& to,
                             float width, bool inner) {
        if (!present) {
          return;
        }
        const auto found = read.aperturesOf.find({from, to});
        ASSERT_NE(found, read.aperturesOf.end()) << c << "," << r;
        ASSERT_EQ(found->second.size(), inner ? 2U : 1U) << c << "," << r;
        for (const int code : found->second) {
          EXPECT_NEAR(read.diameterOf.at(code), width * 0.05, 0.0005) << c << "," << r;
        }
        ++walls;
      };
      check(cell.rightWall, Point(x + h, y - h, "D02*"), Point(x + h, y + h, "D01*"),
            widths.at(c, r).right, c + 1 < 12);
      check(cell.bottomWall, Point(x - h, y + h, "D02*"), Point(x + h, y + h, "D01*"),
            widths.at(c, r).bottom, r + 1 < 9);
    }
  }
  EXPECT_GT(walls, 90);
  // The widths vary wall by wall, and so do the apertures.
  EXPECT_GT(read.diameterOf.size(), 20U);
}

TEST(BoardStrokesFor, AutoLevelsStretchTheTonesBehindTheClassicApertures) {
  auto engine = testing::TwoByOneExample();
  engine->tones[0][0] = 100;
  engine->tones[1][0] = 150;
  const auto aperturesOf = [&engine](bool autoLevels) {
    const DrawingOptions options{1.0F, ToneRule::Classic, autoLevels};
    std::vector<int> apertures;
    for (const auto& [stroke, codes] :
         ReadStrokes(BuildGerberFile(*engine, BoardStrokesFor(*engine, options), false))
             .aperturesOf) {
      apertures.insert(apertures.end(), codes.begin(), codes.end());
    }
    std::sort(apertures.begin(), apertures.end());
    return apertures;
  };
  // 100 / 255 x 90 = 35.3 and 150 / 255 x 90 = 52.9; stretched, the two
  // tones become black and white: D100 and D190.
  EXPECT_EQ(aperturesOf(false), (std::vector<int>{135, 135, 135, 153, 153, 153}));
  EXPECT_EQ(aperturesOf(true), (std::vector<int>{100, 100, 100, 190, 190, 190}));
}

}  // namespace
}  // namespace quillon
