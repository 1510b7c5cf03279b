#include "cli/road.h"

#include "cli/cellpicture.h"
#include "cli/progress.h"
#include "export/gerberfile.h"
#include "export/mazecaption.h"
#include "export/pdffile.h"
#include "export/picturefile.h"
#include "export/plotfile.h"
#include "export/svgfile.h"
#include "export/textfile.h"
#include "maze/solver.h"
#include "picture/photofile.h"
#include "render/renderer.h"

namespace quillon::cli {

namespace {

void MakeMaze(const Options& options, MazeEngine& engine,
              const std::function<void(uint64_t)>& reportSeed) {
  engine.dims =
      ProjectDims{options.columns, options.rows, options.cellSize, options.columns, options.rows};
  engine.tones.Fill(kWhiteTone);
  ProgressStep step(QStringLiteral("carving the maze"));
  reportSeed(
      GenerateMaze(engine.maze, engine.dims, engine.generator, options.difficulty, options.seed));
}

// Without a photograph every tone stays white, as after making a maze.
QImage CellPictureFor(const Options& options) {
  if (options.photo.isEmpty()) {
    return {};
  }
  ProgressStep step(QStringLiteral("reading %1").arg(options.photo));
  return CellPictureFromPhoto(ReadPhoto(options.photo), options);
}

void WritePicture(const Options& options, MazeEngine& engine, const QImage& cellPicture) {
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
  ProgressStep step(QStringLiteral("writing %1").arg(options.out));
  WritePictureFile(options.out, maze);
}

void WritePlot(const Options& options, MazeEngine& engine, const QImage& cellPicture) {
  BuildToneMapFromPicture(cellPicture, engine.dims, engine.tones);
  ProgressStep step(QStringLiteral("writing %1").arg(options.plt));
  WritePlotFile(options.plt, engine);
}

void WriteGerber(const Options& options, MazeEngine& engine, const QImage& cellPicture) {
  BuildToneMapFromPicture(cellPicture, engine.dims, engine.tones);
  ProgressStep step(QStringLiteral("writing %1").arg(options.gerber));
  WriteTextFile(options.gerber, BuildGerberFile(engine, static_cast<float>(options.wallThickness)));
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

void WriteSvg(const Options& options, MazeEngine& engine, const QImage& cellPicture) {
  const MazeVectors vectors = VectorsFor(options, engine, cellPicture, options.solution);
  ProgressStep step(QStringLiteral("writing %1").arg(options.svg));
  SvgOptions svg;
  svg.millimetresPerPixel = options.svgScale;
  svg.title = MazeCaption(FactsOf(engine));
  WriteTextFile(options.svg, BuildSvgFile(vectors, svg));
}

void WritePdf(const Options& options, MazeEngine& engine, const QImage& cellPicture) {
  const MazeVectors vectors = VectorsFor(options, engine, cellPicture, options.answerKey);
  ProgressStep step(QStringLiteral("writing %1").arg(options.pdf));
  WriteTextFile(options.pdf,
                BuildPdfFile(vectors, FactsOf(engine), {options.page, options.answerKey}));
}

}  // namespace

void RunRoad(const Options& options, MazeEngine& engine,
             const std::function<void(uint64_t seed)>& reportSeed) {
  const QImage cellPicture = CellPictureFor(options);
  MakeMaze(options, engine, reportSeed);
  if (!options.out.isEmpty()) {
    WritePicture(options, engine, cellPicture);
  }
  if (!options.plt.isEmpty()) {
    WritePlot(options, engine, cellPicture);
  }
  if (!options.gerber.isEmpty()) {
    WriteGerber(options, engine, cellPicture);
  }
  if (!options.svg.isEmpty()) {
    WriteSvg(options, engine, cellPicture);
  }
  if (!options.pdf.isEmpty()) {
    WritePdf(options, engine, cellPicture);
  }
}

}  // namespace quillon::cli
