#include "cli/road.h"

#include <QStringList>

#include "cli/cellpicture.h"
#include "cli/progress.h"
#include "cli/terminal.h"
#include "export/boardfile.h"
#include "export/mazecaption.h"
#include "export/outputfiles.h"
#include "export/pdffile.h"
#include "export/picturefile.h"
#include "export/plotfile.h"
#include "export/svgfile.h"
#include "files/filenames.h"
#include "maze/solver.h"
#include "picture/photofile.h"
#include "render/renderer.h"

namespace quillon::cli {

namespace {

// A report of several lines, each said as a line of the tool's own.
void Tell(const QString& text) {
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    SayLine(line);
  }
}

// Every output is checked before the work starts, so that a typing error in
// the last one is not found after the drawing.
void CheckOutputs(const Options& options, OutputFiles& files) {
  if (!options.photo.isEmpty()) {
    files.Protect({options.photo, QStringLiteral("--photo")});
  }
  if (!options.out.isEmpty()) {
    PictureFormatFor(options.out);
    files.Add(options.out, QStringLiteral("--out"));
  }
  if (!options.plt.isEmpty()) {
    files.Add(options.plt, QStringLiteral("--plt"));
  }
  if (!options.gerber.isEmpty()) {
    files.Add(options.gerber, QStringLiteral("--gerber"));
  }
  if (!options.svg.isEmpty()) {
    files.Add(options.svg, QStringLiteral("--svg"));
  }
  if (!options.pdf.isEmpty()) {
    files.Add(options.pdf, QStringLiteral("--pdf"));
  }
}

QString Writing(const QString& path) {
  return QStringLiteral("writing %1").arg(ShownFileName(path));
}

void MakeMaze(const Options& options, MazeEngine& engine,
              const std::function<void(uint64_t)>& reportSeed) {
  engine.dims =
      ProjectDims{options.columns, options.rows, options.cellSize, options.columns, options.rows};
  engine.tones.Fill(kWhiteTone);
  uint64_t seed = 0;
  {
    ProgressStep step(QStringLiteral("carving the maze"));
    seed =
        GenerateMaze(engine.maze, engine.dims, engine.generator, options.difficulty, options.seed);
  }
  reportSeed(seed);
}

// Without a photograph every tone stays white, as after making a maze.
QImage CellPictureFor(const Options& options) {
  if (options.photo.isEmpty()) {
    return {};
  }
  ProgressStep step(QStringLiteral("reading %1").arg(ShownFileName(options.photo)));
  return CellPictureFromPhoto(ReadPhoto(options.photo), options);
}

void StagePicture(const Options& options, MazeEngine& engine, const QImage& cellPicture,
                  OutputFiles& files) {
  const auto factor = static_cast<float>(options.wallThickness);
  QImage maze;
  {
    ProgressStep step(QStringLiteral("drawing the maze"));
    RefreshMazePicture(engine, cellPicture, maze, factor);
    if (options.solution) {
      SolveMaze(engine.maze, engine.dims, engine.solution);
      DrawSolution(maze, engine);
    }
  }
  ProgressStep step(Writing(options.out));
  const QByteArray format = PictureFormatFor(options.out);
  files.Stage(options.out, [&](QIODevice& device) { EncodePicture(device, maze, format); });
}

// The plot's size is told before it is made; what it asks of the plotter
// once it is written.
QString StagePlot(const Options& options, MazeEngine& engine, const QImage& cellPicture,
                  OutputFiles& files) {
  const PlotSettings& settings = options.exports.plot;
  const PlotLayout layout = LayoutPlot(engine.dims, settings);
  Tell(DescribePlotSize(layout));
  if (const QString warning = DescribePenFit(engine.dims, layout, settings); !warning.isEmpty()) {
    Tell(warning);
  }
  BuildToneMapFromPicture(cellPicture, engine.dims, engine.tones);
  ProgressStep step(Writing(options.plt));
  const Plot plot = BuildPlot(engine, settings);
  files.Stage(options.plt, plot.bytes);
  return DescribePlotStats(plot.stats, settings);
}

// The board's design-rule check, told once the file is written.
QString StageGerber(const Options& options, MazeEngine& engine, const QImage& cellPicture,
                    OutputFiles& files) {
  BuildToneMapFromPicture(cellPicture, engine.dims, engine.tones);
  ProgressStep step(Writing(options.gerber));
  const auto factor = static_cast<float>(options.wallThickness);
  const Board board =
      BuildBoard(engine, ClassicBoardStrokes(engine, factor), options.exports.board);
  files.Stage(options.gerber, board.bytes);
  return DescribeBoard(board);
}

// The walls as the picture draws them; the solution's dots when asked for.
MazeVectors VectorsFor(const Options& options, MazeEngine& engine, const QImage& cellPicture,
                       bool withSolution) {
  BuildToneMapFromPicture(cellPicture, engine.dims, engine.tones);
  if (withSolution) {
    SolveMaze(engine.maze, engine.dims, engine.solution);
  }
  const WallWidths widths = ClassicWallWidths(engine, static_cast<float>(options.wallThickness));
  return MazeVectorsOf(engine, widths, withSolution);
}

void StageSvg(const Options& options, MazeEngine& engine, const QImage& cellPicture,
              OutputFiles& files) {
  const MazeVectors vectors = VectorsFor(options, engine, cellPicture, options.solution);
  ProgressStep step(Writing(options.svg));
  SvgOptions svg;
  svg.millimetresPerPixel = options.svgScale;
  svg.title = MazeCaption(FactsOf(engine));
  files.Stage(options.svg, BuildSvgFile(vectors, svg));
}

void StagePdf(const Options& options, MazeEngine& engine, const QImage& cellPicture,
              OutputFiles& files) {
  const MazeVectors vectors = VectorsFor(options, engine, cellPicture, options.answerKey);
  ProgressStep step(Writing(options.pdf));
  files.Stage(options.pdf,
              BuildPdfFile(vectors, FactsOf(engine), {options.page, options.answerKey}));
}

}  // namespace

void RunRoad(const Options& options, MazeEngine& engine,
             const std::function<void(uint64_t seed)>& reportSeed) {
  OutputFiles files;
  CheckOutputs(options, files);
  const QImage cellPicture = CellPictureFor(options);
  MakeMaze(options, engine, reportSeed);
  QStringList reports;
  if (!options.out.isEmpty()) {
    StagePicture(options, engine, cellPicture, files);
  }
  if (!options.plt.isEmpty()) {
    reports << StagePlot(options, engine, cellPicture, files);
  }
  if (!options.gerber.isEmpty()) {
    reports << StageGerber(options, engine, cellPicture, files);
  }
  if (!options.svg.isEmpty()) {
    StageSvg(options, engine, cellPicture, files);
  }
  if (!options.pdf.isEmpty()) {
    StagePdf(options, engine, cellPicture, files);
  }
  files.CommitAll();
  for (const QString& report : reports) {
    Tell(report);
  }
}

}  // namespace quillon::cli
