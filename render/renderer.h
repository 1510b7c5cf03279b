#pragma once

#include <QImage>
#include <cstdint>

#include "maze/engine.h"
#include "maze/progress.h"
#include "render/drawingoptions.h"

namespace quillon {

// The stroke thickness of a cell's walls: from 3s/4 x f for black to s/4 x f
// for white, computed in double and handed to the painter as a float.
float WallThickness(int32_t cellSize, int32_t tone, float wallThicknessFactor);

// Redraws `picture` completely: (columns + 1) x cellSize by (rows + 1) x
// cellSize pixels, white ground, black walls as thick as each cell's tone asks
// (the classic wall widths drawn by DrawMazeWalls, whose promises hold: on
// Failure or Cancelled the picture is left as it was).
void RenderMaze(QImage& picture, const MazeEngine& engine, float wallThicknessFactor,
                const ProgressCallback& progress = {});
// The same with the walls the options ask for (WallWidthsFor).
void RenderMaze(QImage& picture, const MazeEngine& engine, const DrawingOptions& options,
                const ProgressCallback& progress = {});

// Lays a red dot on every cell of the solution over what `picture` holds.
void DrawSolution(QImage& picture, const MazeEngine& engine);

// Rebuilds the tones from a picture of one pixel per cell (any QImage format),
// reading nothing outside it.
void BuildToneMapFromPicture(const QImage& cellPicture, const ProjectDims& dims, ToneGrid& tones);

// What the main window runs after a crop is used: the tones from the cell
// picture, then the maze drawn with them.
void RefreshMazePicture(MazeEngine& engine, const QImage& cellPicture, QImage& mazeBitmap,
                        float wallThicknessFactor, const ProgressCallback& progress = {});
void RefreshMazePicture(MazeEngine& engine, const QImage& cellPicture, QImage& mazeBitmap,
                        const DrawingOptions& options, const ProgressCallback& progress = {});

}  // namespace quillon
