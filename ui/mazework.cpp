/*
 * Draws a maze, a redrawn maze, a project or a solution into a picture for the view, then makes
 * the picture's halvings, all reported on a single 0 to 100 progress scale. The drawing takes 0 to
 * 85 when halvings follow, or all of it otherwise, and the halvings take the rest. Each entry
 * point draws with a Share of the callback, reports the end of the drawing, and hands the picture
 * to WithHalvings, which reports 100. The result also records the options used.
 */
#include "ui/mazework.h"

#include <new>

#include "project/projectmaze.h"
#include "render/renderer.h"
#include "ui/halvings.h"

namespace quillon {

namespace {

// The share of the progress the drawing takes when halvings follow it.
constexpr int kDrawingShare = 85;

ProgressCallback Share(const ProgressCallback& progress, int from, int to) {
  if (!progress) {
    return {};
  }
  // Maps the part's percent into its range of the whole, using integer division: in the range 85
  // to 100, a part's 40 becomes 85 + 15 * 40 / 100 = 91. An empty callback stays empty, and the
  // callback's return value is passed back unchanged.
  return [progress, from, to](int percent) { return progress(from + (to - from) * percent / 100); };
}

DrawnMaze WithHalvings(QImage picture, int halvings, const ProgressCallback& progress, int from) {
  DrawnMaze drawn;
  // The halvings are made before the picture is moved into `drawn`. With a count of 0,
  // MakeHalvings returns an empty list at once.
  drawn.halvings = MakeHalvings(picture, halvings, Share(progress, from, 100));
  drawn.picture = std::move(picture);
  ReportProgress(progress, 100);
  return drawn;
}

}  // namespace

DrawnMaze DrawMazeForView(const MazeEngine& engine, const DrawingOptions& options, int halvings,
                          const ProgressCallback& progress) {
  ReportProgress(progress, 0);
  const int drawn = halvings > 0 ? kDrawingShare : 100;
  QImage picture;
  RenderMaze(picture, engine, options, Share(progress, 0, drawn));
  ReportProgress(progress, drawn);
  DrawnMaze result = WithHalvings(std::move(picture), halvings, progress, drawn);
  result.options = options;
  return result;
}

DrawnMaze RedrawFromCellsForView(MazeEngine& engine, const QImage& cells,
                                 const DrawingOptions& options, int halvings,
                                 const ProgressCallback& progress) {
  ReportProgress(progress, 0);
  const int drawn = halvings > 0 ? kDrawingShare : 100;
  QImage picture;
  RefreshMazePicture(engine, cells, picture, options, Share(progress, 0, drawn));
  ReportProgress(progress, drawn);
  DrawnMaze result = WithHalvings(std::move(picture), halvings, progress, drawn);
  result.options = options;
  return result;
}

DrawnMaze DrawProjectForView(const Project& project, const DrawingOptions& options,
                             MazeEngine& engine, const QImage& cells, int halvings,
                             const ProgressCallback& progress) {
  ReportProgress(progress, 0);
  const int drawn = halvings > 0 ? kDrawingShare : 100;
  QImage picture;
  DrawProjectMaze(project, options, engine, cells, picture, Share(progress, 0, drawn));
  ReportProgress(progress, drawn);
  DrawnMaze result = WithHalvings(std::move(picture), halvings, progress, drawn);
  result.options = options;
  // Records whether the project's picture includes the solution.
  result.solutionShown = project.solutionShown;
  return result;
}

DrawnMaze DrawSolutionForView(const QImage& picture, const MazeEngine& engine,
                              const DrawingOptions& options, int halvings,
                              const ProgressCallback& progress) {
  ReportProgress(progress, 0);
  // Works on a copy so the given picture stays unsolved. A null copy of a non-null picture means
  // the allocation failed, and that is thrown as std::bad_alloc.
  QImage solved = picture.copy();
  if (!picture.isNull() && solved.isNull()) {
    throw std::bad_alloc();
  }
  DrawSolution(solved, engine);
  // DrawSolution reports no progress of its own, so progress jumps straight to the drawing's share
  // once it is done.
  const int drawn = halvings > 0 ? kDrawingShare : 100;
  ReportProgress(progress, drawn);
  DrawnMaze result = WithHalvings(std::move(solved), halvings, progress, drawn);
  result.solutionShown = true;
  result.options = options;
  return result;
}

}  // namespace quillon
