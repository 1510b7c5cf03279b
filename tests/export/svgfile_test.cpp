/*
 * Checks the SVG that BuildSvgFile writes from maze vectors: a byte-exact small example, solution
 * dots, half- and quarter-pixel coordinates and the precision of stroke widths. It also covers
 * title escaping, progress and cancellation, refusal of an empty maze, millimetre sizes over a
 * pixel viewBox and the size of the largest maze. VectorsOf turns an engine into vectors with
 * ClassicWallWidths at 1.0, with or without the solution. Svg returns the file as a std::string
 * for exact comparison and searching.
 */
#include "export/svgfile.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "maze/solver.h"
#include "tests/render/mazefixture.h"

namespace quillon {
namespace {

MazeVectors VectorsOf(const MazeEngine& engine, bool withSolution = false) {
  return MazeVectorsOf(engine, ClassicWallWidths(engine, 1.0F), withSolution);
}

std::string Svg(const MazeVectors& vectors, const SvgOptions& options = {}) {
  return BuildSvgFile(vectors, options).toStdString();
}

// Three by two cells of 20 make the 60 x 40 viewBox, written as 15 x 10 mm at the default quarter
// millimetre per pixel. Walls of the same width share one path: width 5 for the white cell and 15
// for the black.
TEST(SvgFile, TwoByOneExampleIsByteExact) {
  const auto engine = testing::TwoByOneExample(20);  // black beside white, open between
  EXPECT_EQ(Svg(VectorsOf(*engine)),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"15mm\" "
            "height=\"10mm\" viewBox=\"0 0 60 40\">\n"
            " <rect width=\"60\" height=\"40\" fill=\"#ffffff\"/>\n"
            " <g fill=\"none\" stroke=\"#000000\" stroke-linecap=\"round\" "
            "stroke-linejoin=\"round\">\n"
            "  <path stroke-width=\"5\" d=\"M30 10H50M30 30H50M50 10V30\"/>\n"
            "  <path stroke-width=\"15\" d=\"M10 10H30M10 30H30M10 10V30\"/>\n"
            " </g>\n"
            "</svg>\n");
}

// Each dot is a circle of radius 5, drawn as two half arcs from its left edge, at the cell centres
// 20,20 and 40,20. All the dots form one filled path after the wall group.
TEST(SvgFile, SolutionDotsAreOneRedPathOfCircles) {
  auto engine = testing::TwoByOneExample(20);
  SolveMaze(engine->maze, engine->dims, engine->solution);
  const std::string svg = Svg(VectorsOf(*engine, true));
  EXPECT_NE(svg.find("  <path stroke-width=\"15\" d=\"M10 10H30M10 30H30M10 10V30\"/>\n"
                     " </g>\n"
                     " <path fill=\"#ff0000\" d=\"M15 20a5 5 0 1 0 10 0a5 5 0 1 0 -10 0z"
                     "M35 20a5 5 0 1 0 10 0a5 5 0 1 0 -10 0z\"/>\n"
                     "</svg>\n"),
            std::string::npos)
      << svg;
}

// At cell size 5, walls fall on 2.5, 7.5 and 12.5 and the white cell's wall is 1.25 wide. A dot of
// radius 1.25 centred at 5,5 starts at 3.75.
TEST(SvgFile, OddCellSizesPutWallsOnHalfPixelsAndDotsOnQuarters) {
  auto engine = testing::TwoByOneExample(5);
  SolveMaze(engine->maze, engine->dims, engine->solution);
  const std::string svg = Svg(VectorsOf(*engine, true));
  EXPECT_NE(svg.find("<path stroke-width=\"1.25\" d=\"M7.5 2.5H12.5M7.5 7.5H12.5M12.5 2.5V7.5\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("d=\"M3.75 5a1.25 1.25 0 1 0 2.5 0"), std::string::npos) << svg;
}

TEST(SvgFile, WidthsKeepTheirSinglePrecisionDigits) {
  auto engine = testing::ClosedGrid(1, 1, 20);
  engine->tones[0][0] = 127;  // 10.0196...
  // The width must keep all the digits shown here; a shorter form would not match this text.
  EXPECT_NE(Svg(VectorsOf(*engine)).find("stroke-width=\"10.019608\""), std::string::npos);
}

TEST(SvgFile, TitleIsEscaped) {
  const auto engine = testing::TwoByOneExample(20);
  SvgOptions options;
  // Each of <, >, & and the double quote must come out as its XML entity.
  options.title = QStringLiteral("Maze <1> & \"2\"");
  const std::string svg = Svg(VectorsOf(*engine), options);
  EXPECT_NE(svg.find("<title>Maze &lt;1&gt; &amp; &quot;2&quot;</title>"), std::string::npos)
      << svg;
}

TEST(SvgFile, ReportsItsProgressAndStopsWhenAsked) {
  auto engine = testing::GeneratedMaze(30, 20, 10, 5);
  testing::PaintTones(*engine, testing::MixedTone);
  const MazeVectors vectors = VectorsOf(*engine);
  std::vector<int> seen;
  // A callback that returns true lets the build finish. One that returns false from 50 percent on
  // must make it throw Cancelled.
  BuildSvgFile(vectors, {}, [&seen](int percent) {
    seen.push_back(percent);
    return true;
  });
  ASSERT_GT(seen.size(), 2U);
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), 100);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_THROW(BuildSvgFile(vectors, {}, [](int percent) { return percent < 50; }), Cancelled);
}

TEST(SvgFile, RefusesAnEmptyMaze) {
  const auto engine = testing::MakeEngine(0, 0, 0);
  // With zero columns, rows and cell size, the build throws std::invalid_argument.
  EXPECT_THROW(BuildSvgFile(VectorsOf(*engine), {}), std::invalid_argument);
}

struct PhysicalSize {
  int columns;
  int rows;
  int cellSize;
  double millimetresPerPixel;
  const char* width;
  const char* height;
  const char* viewBox;
};

void PrintTo(const PhysicalSize& s, std::ostream* os) {
  *os << s.columns << "x" << s.rows << " at " << s.cellSize << ", " << s.millimetresPerPixel
      << " mm/px";
}

class SvgPhysicalSize : public ::testing::TestWithParam<PhysicalSize> {};

TEST_P(SvgPhysicalSize, WidthAndHeightInMillimetresOverAViewBoxInPixels) {
  const PhysicalSize& s = GetParam();
  const auto engine = testing::ClosedGrid(s.columns, s.rows, s.cellSize);
  SvgOptions options;
  options.millimetresPerPixel = s.millimetresPerPixel;
  // Reads the root element as XML, so only its width, height and viewBox are compared, as text.
  const QByteArray svg = BuildSvgFile(VectorsOf(*engine), options);
  QXmlStreamReader xml(svg);
  ASSERT_TRUE(xml.readNextStartElement());
  ASSERT_EQ(xml.name(), QStringLiteral("svg"));
  EXPECT_EQ(xml.attributes().value("width").toString().toStdString(), s.width);
  EXPECT_EQ(xml.attributes().value("height").toString().toStdString(), s.height);
  EXPECT_EQ(xml.attributes().value("viewBox").toString().toStdString(), s.viewBox);
}

// 10 x 20 cells at 5 are 55 x 105 pixels, or 5.5 x 10.5 mm at 0.1 mm per pixel. 16040 pixels at 10
// mm each give 160400 mm, with no upper limit applied. 3020 x 25.4 / 96 = 799.041666... mm,
// written to five decimals.
INSTANTIATE_TEST_SUITE_P(
    Scales, SvgPhysicalSize,
    ::testing::Values(
        // The default: a 150 x 150 maze at 20 is 3020 pixels, 755 mm.
        PhysicalSize{150, 150, 20, kDefaultSvgMillimetresPerPixel, "755mm", "755mm",
                     "0 0 3020 3020"},
        PhysicalSize{10, 20, 5, 0.1, "5.5mm", "10.5mm", "0 0 55 105"},
        PhysicalSize{400, 400, 40, 10.0, "160400mm", "160400mm", "0 0 16040 16040"},
        // 96 pixels per inch, as web browsers take a CSS pixel.
        PhysicalSize{150, 150, 20, 25.4 / 96, "799.04167mm", "799.04167mm", "0 0 3020 3020"}),
    [](const auto& p) {
      // Both 150 x 150 cases have the same dimensions, so the index is added to keep the test
      // names unique.
      const PhysicalSize& s = p.param;
      return std::to_string(s.columns) + "x" + std::to_string(s.rows) + "_at" +
             std::to_string(s.cellSize) + "_" + std::to_string(p.index);
    });

// The largest maze, one path per width and short numbers: a few megabytes.
TEST(SvgFile, LargestMazeStaysSmall) {
  // At 400 x 400 cells of 40, the file must stay under 12 million bytes with at most 256 path
  // elements, so walls are grouped into shared paths rather than written one by one.
  auto engine = testing::GeneratedMaze(400, 400, 40, 2026);
  testing::PaintTones(*engine, testing::MixedTone);
  const QByteArray svg = BuildSvgFile(VectorsOf(*engine), {});
  EXPECT_LT(svg.size(), 12 * 1000 * 1000);
  const qsizetype paths = svg.count("<path ");
  EXPECT_LE(paths, 256);
}

}  // namespace
}  // namespace quillon
