#include "cli/road.h"

#include <QStringList>
#include <cstdio>

#include "cli/cellpicture.h"
#include "cli/progress.h"
#include "export/boardfile.h"
#include "export/picturefile.h"
#include "export/plotfile.h"
#include "export/textfile.h"
#include "maze/solver.h"
#include "picture/photofile.h"
#include "render/renderer.h"

namespace quillon::cli {

namespace {

// Reports on stderr, every line marked as the tool's own.
void Tell(const QString& text) {
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    std::fprintf(stderr, "quillon-cli: %s\n", qPrintable(line));
  }
  std::fflush(stderr);
}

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

// Tells the plot's size before the work and what it asks of the plotter after.
void WritePlot(const Options& options, MazeEngine& engine, const QImage& cellPicture) {
  const PlotSettings& settings = options.exports.plot;
  BuildToneMapFromPicture(cellPicture, engine.dims, engine.tones);
  Tell(DescribePlotSize(LayoutPlot(engine.dims, settings)));
  Plot plot;
  {
    ProgressStep step(QStringLiteral("writing %1").arg(options.plt));
    plot = BuildPlot(engine, settings);
    WriteTextFile(options.plt, plot.bytes);
  }
  Tell(DescribePlotStats(plot.stats, settings));
}

// Tells the board's design-rule check after the file is written.
void WriteGerber(const Options& options, MazeEngine& engine, const QImage& cellPicture) {
  BuildToneMapFromPicture(cellPicture, engine.dims, engine.tones);
  Board board;
  {
    ProgressStep step(QStringLiteral("writing %1").arg(options.gerber));
    const auto factor = static_cast<float>(options.wallThickness);
    board = BuildBoard(engine, ClassicBoardStrokes(engine, factor), options.exports.board);
    WriteTextFile(options.gerber, board.bytes);
  }
  Tell(DescribeBoard(board));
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
