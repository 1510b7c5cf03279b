#pragma once

#include <QImage>

#include "maze/engine.h"
#include "maze/progress.h"
#include "picture/ImageFunc2022.h"
#include "project/project.h"
#include "render/drawingoptions.h"

namespace quillon {

// One way from a project to its maze, for the windows and quillon-cli alike,
// so both make the same tones and the same pixels.

// As Make Maze does it: the project's size, every tone white, then the walk
// from the project's seed and start direction. Afterwards the generator goes on
// from where this walk ended, as after any maze.
void MakeProjectMaze(const MazeRecipe& recipe, MazeEngine& engine);

Adjustments AdjustmentsOf(const PhotoSliders& sliders);

// The picture of one pixel per cell that the maze's tones come from: the
// photograph's crop scaled onto columns x rows and adjusted. A null image when
// the project's tones are not from its photo.
QImage ProjectCellPicture(const Project& project, const QImage& photo);

// The project's wall thickness and tone choices.
DrawingOptions DrawingOptionsOf(const Project& project);

// Draws the project's maze into `picture`: the tones from the cell picture
// when there is one (white otherwise), walls as the project's drawing options
// ask, and
// the solution when it is shown. Reports the drawing's progress as RenderMaze
// does, with its promises.
void DrawProjectMaze(const Project& project, MazeEngine& engine, const QImage& cellPicture,
                     QImage& picture, const ProgressCallback& progress = {});
// The same with the walls `options` ask for instead.
void DrawProjectMaze(const Project& project, const DrawingOptions& options, MazeEngine& engine,
                     const QImage& cellPicture, QImage& picture,
                     const ProgressCallback& progress = {});

}  // namespace quillon
