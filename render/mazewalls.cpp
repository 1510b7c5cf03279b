/*
 * Draws a maze's walls into a picture after checking that the wall widths match the maze. The
 * sides are laid from stamps when the widths repeat enough, or painted in bands otherwise. The
 * check runs before any picture is made, so a mismatch throws with the picture untouched. The
 * drawing goes into a fresh picture that replaces the old one only when it is finished, unless the
 * old one can be redrawn in place.
 */
#include "render/mazewalls.h"

#include <stdexcept>
#include <string>

#include "render/bands.h"
#include "render/picture.h"
#include "render/stampedsides.h"
#include "render/wallstrips.h"

namespace quillon {

namespace {

bool HasMaze(const ProjectDims& dims) {
  return dims.columns > 0 && dims.rows > 0 && dims.cellSize > 0;
}

void RequireWidthsOfTheMaze(const ProjectDims& dims, const WallWidths& widths) {
  RequireFitsGrid(dims);
  if (widths.columns() != dims.columns || widths.rows() != dims.rows) {
    throw std::invalid_argument("Wall widths for " + std::to_string(widths.columns()) + " x " +
                                std::to_string(widths.rows()) + " cells cannot draw a maze of " +
                                std::to_string(dims.columns) + " x " + std::to_string(dims.rows) +
                                " cells.");
  }
}

// Stamps pay off while widths repeat, as they do when they come from at most
// 256 tones; a picture of nearly all different widths is left to the painter.
constexpr std::size_t kMostStampedWidths = 4096;

void DrawWalls(QImage& picture, const MazeEngine& engine, const WallWidths& widths,
               const ProgressCallback& progress) {
  ReportProgress(progress, 0);
  // An empty result, when the sides are not worth stamping, sends the drawing to DrawMazeInBands.
  const std::optional<StampedSides> sides = StampSides(engine, widths, kMostStampedWidths, picture);
  if (sides) {
    DrawWallsInStrips(picture, engine, *sides, progress, kDrawingThreads);
    return;
  }
  // The band path gets no progress callback, so progress jumps from 0 to 100 around it.
  DrawMazeInBands(picture, engine, widths, kDrawingThreads);
  ReportProgress(progress, 100);
}

}  // namespace

void DrawMazeWalls(QImage& picture, const MazeEngine& engine, const WallWidths& widths,
                   const ProgressCallback& progress) {
  const ProjectDims& dims = engine.dims;
  if (!HasMaze(dims)) {
    picture = QImage();
    return;
  }
  RequireWidthsOfTheMaze(dims, widths);
  // Worked in long long so that a large grid cannot overflow int before NewMazePicture rejects it.
  // With 1000 columns and cell size 20 the width is 1001 x 20 = 20020 pixels.
  const long long width = (static_cast<long long>(dims.columns) + 1) * dims.cellSize;
  const long long height = (static_cast<long long>(dims.rows) + 1) * dims.cellSize;
  // Only without a callback: a cancel midway would leave a half-drawn picture in place.
  if (!progress && CanRedrawInPlace(picture, width, height)) {
    DrawWalls(picture, engine, widths, progress);
    return;
  }
  QImage drawn = NewMazePicture(width, height);
  DrawWalls(drawn, engine, widths, progress);
  // The picture is replaced only after DrawWalls returns, so a throw leaves the caller's picture
  // as it was.
  picture = std::move(drawn);
}

}  // namespace quillon
