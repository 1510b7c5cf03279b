#include "cli/road.h"

#include "cli/cellpicture.h"
#include "cli/progress.h"
#include "export/gerberfile.h"
#include "export/picturefile.h"
#include "export/plotfile.h"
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
    RefreshMazePicture(engine, cellPicture, maze, factor, step.Callback());
    if (options.solution) {
      SolveMaze(engine.maze, engine.dims, engine.solution);
      DrawSolution(maze, engine);
    }
  }
  ProgressStep step(QStringLiteral("writing %1").arg(options.out));
  WritePictureFile(options.out, maze, step.Callback());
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
}

}  // namespace quillon::cli
