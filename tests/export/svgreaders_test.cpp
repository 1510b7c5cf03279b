// Real readers of our SVG: xmllint checks it is well-formed XML, rsvg-convert
// (librsvg, as in GNOME and many cutter and plotter tools) draws it, and the
// drawing must show the maze where our own picture does.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <ostream>
#include <string>

#include "export/svgfile.h"
#include "export/textfile.h"
#include "maze/solver.h"
#include "render/renderer.h"
#include "tests/export/mazesamples.h"
#include "tests/export/readers.h"
#include "tests/render/mazefixture.h"

namespace quillon {
namespace {

using testing::Installed;
using testing::RunTool;
using testing::ToolRun;

struct DrawnCase {
  int cellSize;
  bool solution;
};

void PrintTo(const DrawnCase& c, std::ostream* os) {
  *os << "cell size " << c.cellSize << (c.solution ? " with solution" : "");
}

std::string CaseName(const ::testing::TestParamInfo<DrawnCase>& info) {
  return "CellSize" + std::to_string(info.param.cellSize) +
         (info.param.solution ? "WithSolution" : "");
}

// A maze with every grey level and a solution, written as SVG; its own
// picture drawn by the renderer for comparison.
class SvgReaders : public ::testing::TestWithParam<DrawnCase> {
 protected:
  void SetUp() override {
    const DrawnCase& c = GetParam();
    engine_ = testing::GeneratedMaze(23, 17, c.cellSize, 1300 + c.cellSize);
    testing::PaintTones(
        *engine_, [&c](int col, int row) { return testing::SampledTone(col, row, c.cellSize); });
    SolveMaze(engine_->maze, engine_->dims, engine_->solution);
    RenderMaze(ours_, *engine_, 1.0F);
    if (c.solution) {
      DrawSolution(ours_, *engine_);
    }
    svgPath_ = dir_.filePath(QStringLiteral("maze.svg"));
    const MazeVectors vectors =
        MazeVectorsOf(*engine_, ClassicWallWidths(*engine_, 1.0F), c.solution);
    WriteTextFile(svgPath_, BuildSvgFile(vectors, {}));
  }

  std::unique_ptr<MazeEngine> engine_;
  QImage ours_;
  QTemporaryDir dir_;
  QString svgPath_;
};

TEST_P(SvgReaders, XmllintFindsItWellFormed) {
  ASSERT_TRUE(Installed(QStringLiteral("xmllint"), "libxml2-utils"));
  const ToolRun run = RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), svgPath_});
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
}

TEST_P(SvgReaders, RsvgConvertDrawsWhatOurPictureShows) {
  ASSERT_TRUE(Installed(QStringLiteral("rsvg-convert"), "librsvg2-bin"));
  const QString png = dir_.filePath(QStringLiteral("rsvg.png"));
  // One pixel per picture pixel, whatever the millimetres say.
  const ToolRun run = RunTool(
      QStringLiteral("rsvg-convert"),
      {QStringLiteral("--width"), QString::number(ours_.width()), QStringLiteral("--height"),
       QString::number(ours_.height()), QStringLiteral("--format"), QStringLiteral("png"),
       QStringLiteral("--output"), png, svgPath_});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  const QImage theirs(png);
  ASSERT_EQ(theirs.size(), ours_.size());
  testing::ExpectSameSamples(ours_, theirs, QPointF(0, 0), *engine_, GetParam().solution);
  testing::ExpectSameCellInk(ours_, theirs, QPointF(0, 0), 1.0, engine_->dims);
}

INSTANTIATE_TEST_SUITE_P(CellSizes, SvgReaders,
                         ::testing::Values(DrawnCase{5, false}, DrawnCase{5, true},
                                           DrawnCase{12, false}, DrawnCase{12, true},
                                           DrawnCase{20, false}, DrawnCase{20, true}),
                         CaseName);

}  // namespace
}  // namespace quillon
