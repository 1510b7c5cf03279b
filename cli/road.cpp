/*
 * Carries one run from the options to the files. RunRoad registers every output first, builds the
 * project, carves or rebuilds the maze and measures it, then renders the cell picture once and
 * passes it to each requested stage. Stages hand their bytes to OutputFiles instead of writing,
 * and CommitAll replaces the files together. The maze, tones and solution live in the shared
 * MazeEngine, so stages that need tones rebuild them first.
 */
#include "cli/road.h"

#include <QStringList>

#include "cli/progress.h"
#include "cli/projectroad.h"
#include "cli/terminal.h"
#include "export/boardfile.h"
#include "export/boardtones.h"
#include "export/mazecaption.h"
#include "export/outputfiles.h"
#include "export/pdffile.h"
#include "export/picturefile.h"
#include "export/plotfile.h"
#include "export/svgfile.h"
#include "files/filenames.h"
#include "maze/mazeseed.h"
#include "maze/solver.h"
#include "project/projectfile.h"
#include "project/projectmaze.h"
#include "render/renderer.h"

namespace quillon::cli {

namespace {

// A report of several lines, each said as a line of the tool's own.
void Tell(const QString& text) {
  // Splits at every newline, so an empty line in the text is said as a bare prefix.
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    SayLine(line);
  }
}

// Every output is checked before the work starts, so that a typing error in
// the last one is not found after the drawing.
void CheckOutputs(const Options& options, OutputFiles& files) {
  // Inputs are protected so that an output naming the same file is refused before it could be
  // overwritten.
  if (!options.photo.isEmpty()) {
    files.Protect({options.photo, QStringLiteral("--photo")});
  }
  if (!options.project.isEmpty()) {
    files.Protect({options.project, QStringLiteral("--project")});
  }
  if (!options.out.isEmpty()) {
    // Its result is unused here and the call repeats in StagePicture; it runs now so the --out
    // suffix meets its check before the work starts.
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
  if (!options.saveProject.isEmpty()) {
    files.Add(options.saveProject, QStringLiteral("--save-project"));
  }
}

QString Writing(const QString& path) {
  return QStringLiteral("writing %1").arg(ShownFileName(path));
}

// The seed is settled here when the clock gives it, so the project written
// afterwards makes the same maze.
void MakeMaze(RoadProject& road, MazeEngine& engine,
              const std::function<void(uint64_t)>& reportSeed) {
  MazeRecipe& maze = road.project.maze;
  {
    ProgressStep step(QStringLiteral("carving the maze"));
    // A known seed rebuilds the recipe's maze; otherwise the engine is set up by hand, the tones
    // made all white, and the clock's seed and start direction written into the recipe.
    if (road.seedKnown) {
      MakeProjectMaze(maze, engine);
    } else {
      engine.dims = ProjectDims{maze.columns, maze.rows, maze.cellSize, maze.columns, maze.rows};
      engine.tones.Fill(kWhiteTone);
      maze.seed =
          GenerateMazeFromClock(engine.maze, engine.dims, engine.generator, maze.difficulty);
      maze.startDirection = engine.generator.startDirection;
    }
  }
  // Called after the step's block has closed, so its progress line is finished before the seed is
  // reported.
  reportSeed(maze.seed);
}

void StagePicture(const Options& options, const Project& project, MazeEngine& engine,
                  const QImage& cellPicture, OutputFiles& files) {
  QImage maze;
  {
    ProgressStep step(QStringLiteral("drawing the maze"));
    DrawProjectMaze(project, DrawingOptionsOf(project), engine, cellPicture, maze, step.Callback());
  }
  ProgressStep step(Writing(options.out));
  const QByteArray format = PictureFormatFor(options.out);
  files.Stage(options.out,
              [&](QIODevice& device) { EncodePicture(device, maze, format, step.Callback()); });
}

// The plot's size is told before it is made; what it asks of the plotter
// once it is written.
QString StagePlot(const Options& options, MazeEngine& engine, const QImage& cellPicture,
                  OutputFiles& files) {
  const PlotSettings& settings = options.exports.plot;
  // The layout comes first, so the size and any pen warning are told before the build.
  const PlotLayout layout = LayoutPlot(engine.dims, settings);
  Tell(DescribePlotSize(layout));
  if (const QString warning = DescribePenFit(engine.dims, layout, settings); !warning.isEmpty()) {
    Tell(warning);
  }
  // engine.tones is shared by the stages, so each one rebuilds it from the cell picture before
  // use.
  BuildToneMapFromPicture(cellPicture, engine.dims, engine.tones);
  ProgressStep step(Writing(options.plt));
  const Plot plot = BuildPlot(engine, settings);
  files.Stage(options.plt, plot.bytes);
  // The stats text goes back to RunRoad, which tells it only after every file is committed.
  return DescribePlotStats(plot.stats, settings);
}

// The board's design-rule check, told once the file is written.
QString StageGerber(const Options& options, const Project& project, MazeEngine& engine,
                    const QImage& cellPicture, OutputFiles& files) {
  BuildToneMapFromPicture(cellPicture, engine.dims, engine.tones);
  ProgressStep step(Writing(options.gerber));
  const Board board =
      BuildBoard(engine, BoardStrokesFor(engine, DrawingOptionsOf(project)), options.exports.board);
  files.Stage(options.gerber, board.bytes);
  return DescribeBoard(board);
}

// The walls as the picture draws them; the solution's dots when asked for.
MazeVectors VectorsFor(const Project& project, MazeEngine& engine, const QImage& cellPicture,
                       bool withSolution) {
  BuildToneMapFromPicture(cellPicture, engine.dims, engine.tones);
  if (withSolution) {
    // Solved only when the dots are wanted; otherwise engine.solution keeps whatever an earlier
    // stage left.
    SolveMaze(engine.maze, engine.dims, engine.solution);
  }
  const WallWidths widths = WallWidthsFor(engine, DrawingOptionsOf(project));
  return MazeVectorsOf(engine, widths, withSolution);
}

void StageSvg(const Options& options, const Project& project, MazeEngine& engine,
              const QImage& cellPicture, OutputFiles& files) {
  // The SVG shows the solution as the project records it, while the PDF below follows
  // options.answerKey.
  const MazeVectors vectors = VectorsFor(project, engine, cellPicture, project.solutionShown);
  ProgressStep step(Writing(options.svg));
  SvgOptions svg;
  svg.millimetresPerPixel = options.svgScale;
  svg.title = MazeCaption(FactsOf(engine));
  files.Stage(options.svg, BuildSvgFile(vectors, svg));
}

void StagePdf(const Options& options, const Project& project, MazeEngine& engine,
              const QImage& cellPicture, OutputFiles& files) {
  const MazeVectors vectors = VectorsFor(project, engine, cellPicture, options.answerKey);
  ProgressStep step(Writing(options.pdf));
  // The page layout and the answer-key choice go to the PDF builder along with the engine's facts.
  files.Stage(options.pdf,
              BuildPdfFile(vectors, FactsOf(engine), {options.page, options.answerKey}));
}

}  // namespace

void RunRoad(const Options& options, MazeEngine& engine,
             const std::function<void(uint64_t seed)>& reportSeed,
             const std::function<void(const MazeStatistics&)>& reportStatistics) {
  OutputFiles files;
  // Outputs are checked before the project or photo is read, so a clash fails at once.
  CheckOutputs(options, files);
  RoadProject road = ProjectForRoad(options);
  MakeMaze(road, engine, reportSeed);
  // Measured once: the same statistics are reported and saved in the project file.
  const MazeStatistics statistics = MeasureMaze(engine.maze, engine.dims);
  if (reportStatistics) {
    reportStatistics(statistics);
  }
  // Rendered once and shared by every stage.
  const QImage cellPicture = ProjectCellPicture(road.project, road.photo);
  QStringList reports;
  if (!options.out.isEmpty()) {
    StagePicture(options, road.project, engine, cellPicture, files);
  }
  if (!options.plt.isEmpty()) {
    reports << StagePlot(options, engine, cellPicture, files);
  }
  if (!options.gerber.isEmpty()) {
    reports << StageGerber(options, road.project, engine, cellPicture, files);
  }
  if (!options.svg.isEmpty()) {
    StageSvg(options, road.project, engine, cellPicture, files);
  }
  if (!options.pdf.isEmpty()) {
    StagePdf(options, road.project, engine, cellPicture, files);
  }
  if (!options.saveProject.isEmpty()) {
    ProgressStep step(Writing(options.saveProject));
    files.Stage(options.saveProject, BuildProjectFile(road.project, statistics));
  }
  // The reports are told after the commit, so they describe files that now exist.
  files.CommitAll();
  for (const QString& report : reports) {
    Tell(report);
  }
}

}  // namespace quillon::cli
