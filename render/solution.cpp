#include "render/renderer.h"

#include <QPainter>
#include <QRectF>

namespace quillon {

namespace {
QRectF DotBounds(int c, int r, int32_t cellSize) {
  const double radius = cellSize / 4.0;
  const double x = static_cast<double>(c + 1) * cellSize;
  const double y = static_cast<double>(r + 1) * cellSize;
  const auto narrow = [](double v) { return static_cast<double>(static_cast<float>(v)); };
  const QPointF topLeft(narrow(x - radius), narrow(y - radius));
  const QPointF bottomRight(narrow(x + radius), narrow(y + radius));
  return {topLeft, bottomRight};
}
}  // namespace

void DrawSolution(QImage& picture, const MazeEngine& engine) {
  const ProjectDims& dims = engine.dims;
  if (picture.isNull() || dims.columns <= 0 || dims.rows <= 0 || dims.cellSize <= 0) {
    return;
  }
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 0, 0));
  for (int c = 0; c < dims.columns; ++c) {
    for (int r = 0; r < dims.rows; ++r) {
      if (engine.solution[c][r].onPath) {
        painter.drawEllipse(DotBounds(c, r, dims.cellSize));
      }
    }
  }
}

}  // namespace quillon
