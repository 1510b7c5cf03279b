/*
 * Renders a maze by turning the drawing options into wall widths and drawing them with
 * DrawMazeWalls.
 */
#include "render/renderer.h"

#include "render/mazewalls.h"
#include "render/wallwidths.h"

namespace quillon {

namespace {
bool HasMaze(const ProjectDims& dims) {
  return dims.columns > 0 && dims.rows > 0 && dims.cellSize > 0;
}
}  // namespace

void RenderMaze(QImage& picture, const MazeEngine& engine, float wallThicknessFactor,
                const ProgressCallback& progress) {
  // DrawingOptions{factor} sets only the thickness factor, leaving the classic rule and no auto
  // levels.
  RenderMaze(picture, engine, DrawingOptions{wallThicknessFactor}, progress);
}

void RenderMaze(QImage& picture, const MazeEngine& engine, const DrawingOptions& options,
                const ProgressCallback& progress) {
  // With no cells the picture is emptied here, before any widths are asked for.
  if (!HasMaze(engine.dims)) {
    picture = QImage();
    return;
  }
  DrawMazeWalls(picture, engine, WallWidthsFor(engine, options), progress);
}

}  // namespace quillon
