#pragma once

#include <QImage>
#include <vector>

#include "maze/engine.h"
#include "maze/progress.h"
#include "project/project.h"
#include "render/drawingoptions.h"

namespace quillon {

// A maze picture drawn off the window's thread, with the halved copies the
// view needs to show it at its present zoom, handed to the window together.
struct DrawnMaze {
  QImage picture;
  std::vector<QImage> halvings;
  // The solution's dots are on the picture.
  bool solutionShown = false;
  // How the walls were drawn from the tones.
  DrawingOptions options;
};

// Draws the engine's maze into a new picture (whatever picture is shown stays
// untouched) and makes `halvings` halved copies of it; progress runs 0..100
// over both. An engine without a maze gives an empty picture.
DrawnMaze DrawMazeForView(const MazeEngine& engine, const DrawingOptions& options, int halvings,
                          const ProgressCallback& progress);

// The tones from `cells` (white where it has no pixels), then the maze drawn
// with them, as after "Use Crop".
DrawnMaze RedrawFromCellsForView(MazeEngine& engine, const QImage& cells,
                                 const DrawingOptions& options, int halvings,
                                 const ProgressCallback& progress);

// The picture with the solution's dots on a copy of `picture`, and its halvings.
DrawnMaze DrawSolutionForView(const QImage& picture, const MazeEngine& engine,
                              const DrawingOptions& options, int halvings,
                              const ProgressCallback& progress);

// An opened project's maze as it was saved (DrawProjectMaze), and its halvings.
DrawnMaze DrawProjectForView(const Project& project, const DrawingOptions& options,
                             MazeEngine& engine, const QImage& cells, int halvings,
                             const ProgressCallback& progress);

}  // namespace quillon
