// Qt's own SVG renderer (Qt SVG, as Qt programs use it) opens our SVG and
// draws what our picture shows.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "export/svgfile.h"
#include "maze/solver.h"
#include "render/renderer.h"
#include "tests/export/mazesamples.h"
#include "tests/render/mazefixture.h"

namespace quillon {
namespace {

class QtSvgRenderer : public ::testing::TestWithParam<int> {};

// Draws the same solved maze twice, once through RenderMaze and DrawSolution and once as our SVG
// through QSvgRenderer, then compares the two images.
TEST_P(QtSvgRenderer, DrawsWhatOurPictureShows) {
  const int cellSize = GetParam();
  auto engine = testing::GeneratedMaze(23, 17, cellSize, 77);
  testing::PaintTones(*engine,
                      [cellSize](int c, int r) { return testing::SampledTone(c, r, cellSize); });
  SolveMaze(engine->maze, engine->dims, engine->solution);
  QImage ours;
  RenderMaze(ours, *engine, 1.0F);
  DrawSolution(ours, *engine);

  QSvgRenderer renderer(
      BuildSvgFile(MazeVectorsOf(*engine, ClassicWallWidths(*engine, 1.0F), true), {}));
  ASSERT_TRUE(renderer.isValid());
  // The viewBox must equal the picture size in pixels, so rendering onto an image of that size
  // needs no scaling.
  EXPECT_EQ(renderer.viewBoxF(), QRectF(QPointF(0, 0), ours.size()));
  QImage theirs(ours.size(), QImage::Format_ARGB32_Premultiplied);
  // Starting transparent leaves every visible pixel to what the SVG paints, its background
  // rectangle included.
  theirs.fill(Qt::transparent);
  QPainter painter(&theirs);
  renderer.render(&painter);
  // Ending the painter finishes the drawing before the pixels are compared.
  painter.end();
  testing::ExpectSameSamples(ours, theirs, QPointF(0, 0), *engine, true);
  testing::ExpectSameCellInk(ours, theirs, QPointF(0, 0), 1.0, engine->dims);
}

INSTANTIATE_TEST_SUITE_P(CellSizes, QtSvgRenderer, ::testing::Values(5, 12, 20),
                         [](const auto& p) { return "CellSize" + std::to_string(p.param); });

}  // namespace
}  // namespace quillon
