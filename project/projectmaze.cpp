/*
 * Builds a project's maze in a MazeEngine and draws it. MakeProjectMaze fills the engine's dims,
 * tones and maze from a recipe. ProjectCellPicture turns the photo into per-cell tones when the
 * photo is used, and DrawProjectMaze renders into a picture, adding the solution when it is shown.
 * The engine is the state they share, so the maze must be generated before it is drawn.
 */
#include "project/projectmaze.h"

#include "maze/failure.h"
#include "maze/solver.h"
#include "picture/cellpicture.h"
#include "render/renderer.h"

namespace quillon {

void MakeProjectMaze(const MazeRecipe& recipe, MazeEngine& engine) {
  engine.dims =
      ProjectDims{recipe.columns, recipe.rows, recipe.cellSize, recipe.columns, recipe.rows};
  engine.tones.Fill(kWhiteTone);
  // Set before GenerateMaze so the walk starts in the recipe's direction.
  engine.generator.lastDirection = recipe.startDirection;
  GenerateMaze(engine.maze, engine.dims, engine.generator, recipe.difficulty, recipe.seed);
}

Adjustments AdjustmentsOf(const PhotoSliders& sliders) {
  return AdjustmentsFromSliders(sliders.brightness, sliders.contrast, sliders.saturation,
                                sliders.exposure);
}

QImage ProjectCellPicture(const Project& project, const QImage& photo) {
  // With no photo, or a photo kept out of the maze, the result is the null image, which
  // DrawProjectMaze takes as the sign to render without a cell picture.
  if (!project.photo || !project.photo->inMaze) {
    return {};
  }
  std::optional<QImage> cells =
      MakeCellPictureFromPhotoCrop(photo, project.photo->crop, project.maze.columns,
                                   project.maze.rows, AdjustmentsOf(project.photo->sliders));
  if (!cells) {
    throw Failure("The picture of one pixel per cell could not be made from the project's photo.");
  }
  return *cells;
}

DrawingOptions DrawingOptionsOf(const Project& project) {
  return {project.wallThickness, project.toneRule, project.autoLevels};
}

void DrawProjectMaze(const Project& project, MazeEngine& engine, const QImage& cellPicture,
                     QImage& picture, const ProgressCallback& progress) {
  DrawProjectMaze(project, DrawingOptionsOf(project), engine, cellPicture, picture, progress);
}

void DrawProjectMaze(const Project& project, const DrawingOptions& options, MazeEngine& engine,
                     const QImage& cellPicture, QImage& picture, const ProgressCallback& progress) {
  // A null cell picture takes the RenderMaze path; otherwise RefreshMazePicture draws with tones
  // from the cell picture.
  if (cellPicture.isNull()) {
    RenderMaze(picture, engine, options, progress);
  } else {
    RefreshMazePicture(engine, cellPicture, picture, options, progress);
  }
  if (project.solutionShown) {
    // Solved again on every draw that shows the solution, so engine.solution always matches the
    // maze now in the engine.
    SolveMaze(engine.maze, engine.dims, engine.solution);
    DrawSolution(picture, engine);
  }
}

}  // namespace quillon
