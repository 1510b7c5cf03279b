#include "render/mazewalls.h"

#include <stdexcept>
#include <string>

#include "render/bands.h"
#include "render/picture.h"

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

}  // namespace

void DrawMazeWalls(QImage& picture, const MazeEngine& engine, const WallWidths& widths,
                   const ProgressCallback& progress) {
  const ProjectDims& dims = engine.dims;
  if (!HasMaze(dims)) {
    picture = QImage();
    return;
  }
  RequireWidthsOfTheMaze(dims, widths);
  const long long width = (static_cast<long long>(dims.columns) + 1) * dims.cellSize;
  const long long height = (static_cast<long long>(dims.rows) + 1) * dims.cellSize;
  if (!progress && CanRedrawInPlace(picture, width, height)) {
    DrawMazeInBands(picture, engine, widths, kRenderBands);
    return;
  }
  ReportProgress(progress, 0);
  QImage drawn = NewMazePicture(width, height);
  DrawMazeInBands(drawn, engine, widths, kRenderBands);
  ReportProgress(progress, 100);
  picture = std::move(drawn);
}

}  // namespace quillon
