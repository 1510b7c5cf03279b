#include "cli/road.h"

#include "cli/progress.h"
#include "cli/projectroad.h"
#include "export/gerberfile.h"
#include "export/picturefile.h"
#include "export/plotfile.h"
#include "export/textfile.h"
#include "maze/mazeseed.h"
#include "project/projectfile.h"
#include "project/projectmaze.h"
#include "render/renderer.h"

namespace quillon::cli {

namespace {

// The seed is settled here when the clock gives it, so the project written
// afterwards makes the same maze.
void MakeMaze(RoadProject& road, MazeEngine& engine,
              const std::function<void(uint64_t)>& reportSeed) {
  MazeRecipe& maze = road.project.maze;
  ProgressStep step(QStringLiteral("carving the maze"));
  if (road.seedKnown) {
    MakeProjectMaze(maze, engine);
  } else {
    engine.dims = ProjectDims{maze.columns, maze.rows, maze.cellSize, maze.columns, maze.rows};
    engine.tones.Fill(kWhiteTone);
    maze.seed = GenerateMazeFromClock(engine.maze, engine.dims, engine.generator, maze.difficulty);
    maze.startDirection = engine.generator.startDirection;
  }
  reportSeed(maze.seed);
}

void WritePicture(const Options& options, const Project& project, MazeEngine& engine,
                  const QImage& cellPicture) {
  QImage maze;
  {
    ProgressStep step(QStringLiteral("drawing the maze"));
    DrawProjectMaze(project, engine, cellPicture, maze);
  }
  ProgressStep step(QStringLiteral("writing %1").arg(options.out));
  WritePictureFile(options.out, maze);
}

void WritePlot(const Options& options, MazeEngine& engine, const QImage& cellPicture) {
  BuildToneMapFromPicture(cellPicture, engine.dims, engine.tones);
  ProgressStep step(QStringLiteral("writing %1").arg(options.plt));
  WritePlotFile(options.plt, engine);
}

void WriteGerber(const Options& options, const Project& project, MazeEngine& engine,
                 const QImage& cellPicture) {
  BuildToneMapFromPicture(cellPicture, engine.dims, engine.tones);
  ProgressStep step(QStringLiteral("writing %1").arg(options.gerber));
  WriteTextFile(options.gerber, BuildGerberFile(engine, project.wallThickness));
}

}  // namespace

void RunRoad(const Options& options, MazeEngine& engine,
             const std::function<void(uint64_t seed)>& reportSeed,
             const std::function<void(const MazeStatistics&)>& reportStatistics) {
  RoadProject road = ProjectForRoad(options);
  MakeMaze(road, engine, reportSeed);
  const MazeStatistics statistics = MeasureMaze(engine.maze, engine.dims);
  if (reportStatistics) {
    reportStatistics(statistics);
  }
  const QImage cellPicture = ProjectCellPicture(road.project, road.photo);
  if (!options.out.isEmpty()) {
    WritePicture(options, road.project, engine, cellPicture);
  }
  if (!options.plt.isEmpty()) {
    WritePlot(options, engine, cellPicture);
  }
  if (!options.gerber.isEmpty()) {
    WriteGerber(options, road.project, engine, cellPicture);
  }
  if (!options.saveProject.isEmpty()) {
    ProgressStep step(QStringLiteral("writing %1").arg(options.saveProject));
    WriteProjectFile(options.saveProject, road.project, statistics);
  }
}

}  // namespace quillon::cli
