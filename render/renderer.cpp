#include "render/renderer.h"

#include "render/bands.h"
#include "render/picture.h"

namespace quillon {

namespace {
bool HasMaze(const ProjectDims& dims) {
  return dims.columns > 0 && dims.rows > 0 && dims.cellSize > 0;
}
}  // namespace

void RenderMaze(QImage& picture, const MazeEngine& engine, float wallThicknessFactor) {
  const ProjectDims& dims = engine.dims;
  if (!HasMaze(dims)) {
    picture = QImage();
    return;
  }
  const long long width = (static_cast<long long>(dims.columns) + 1) * dims.cellSize;
  const long long height = (static_cast<long long>(dims.rows) + 1) * dims.cellSize;
  PrepareMazePicture(picture, width, height);
  DrawMazeInBands(picture, engine, wallThicknessFactor, kRenderBands);
}

}  // namespace quillon
