#include "cli/road.h"

#include "cli/cellpicture.h"
#include "cli/progress.h"
#include "export/gerberfile.h"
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
    RefreshMazePicture(engine, cellPicture, maze, factor, step.Callback());
    if (options.solution) {
      SolveMaze(engine.maze, engine.dims, engine.solution);
      DrawSolution(maze, engine);
    }
  }
  ProgressStep step(Writing(options.out));
  const QByteArray format = PictureFormatFor(options.out);
  files.Stage(options.out,
              [&](QIODevice& device) { EncodePicture(device, maze, format, step.Callback()); });
}

void StagePlot(const Options& options, MazeEngine& engine, const QImage& cellPicture,
               OutputFiles& files) {
  BuildToneMapFromPicture(cellPicture, engine.dims, engine.tones);
  ProgressStep step(Writing(options.plt));
  files.Stage(options.plt, BuildPlotFile(engine));
}

void StageGerber(const Options& options, MazeEngine& engine, const QImage& cellPicture,
                 OutputFiles& files) {
  BuildToneMapFromPicture(cellPicture, engine.dims, engine.tones);
  ProgressStep step(Writing(options.gerber));
  files.Stage(options.gerber, BuildGerberFile(engine, static_cast<float>(options.wallThickness)));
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
  if (!options.out.isEmpty()) {
    StagePicture(options, engine, cellPicture, files);
  }
  if (!options.plt.isEmpty()) {
    StagePlot(options, engine, cellPicture, files);
  }
  if (!options.gerber.isEmpty()) {
    StageGerber(options, engine, cellPicture, files);
  }
  if (!options.svg.isEmpty()) {
    StageSvg(options, engine, cellPicture, files);
  }
  if (!options.pdf.isEmpty()) {
    StagePdf(options, engine, cellPicture, files);
  }
  files.CommitAll();
}

}  // namespace quillon::cli
