/*
 * Lays a red dot of radius cellSize / 4 on each cell of the solution, centred at ((c + 1) x
 * cellSize, (r + 1) x cellSize). For premultiplied ARGB32 pictures the dot is rasterized once as a
 * stamp and blended pixel by pixel with the painter's rounding. Other formats are painted with
 * QPainter directly.
 */
#include <QPainter>
#include <QRectF>

#include "render/greyrows.h"
#include "render/renderer.h"
#include "render/stamp.h"

namespace quillon {

namespace {

constexpr QRgb kDotRed = 0xFFFF0000U;

bool HasMaze(const ProjectDims& dims) {
  return dims.columns > 0 && dims.rows > 0 && dims.cellSize > 0;
}

QRectF DotBounds(int c, int r, int32_t cellSize) {
  // At cell size 20 the radius is 5, so the dot of cell (0, 0) spans 15 .. 25 on both axes.
  const double radius = cellSize / 4.0;
  const double x = static_cast<double>(c + 1) * cellSize;
  const double y = static_cast<double>(r + 1) * cellSize;
  // Rounding through float matches the coordinates the stamp is painted with, so both paths place
  // the dot alike.
  const auto narrow = [](double v) { return static_cast<double>(static_cast<float>(v)); };
  const QPointF topLeft(narrow(x - radius), narrow(y - radius));
  const QPointF bottomRight(narrow(x + radius), narrow(y + radius));
  return {topLeft, bottomRight};
}

// The painter's own way, for pictures in other formats than the maze's.
void PaintDots(QImage& picture, const MazeEngine& engine) {
  const ProjectDims& dims = engine.dims;
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(kDotRed));
  for (int c = 0; c < dims.columns; ++c) {
    for (int r = 0; r < dims.rows; ++r) {
      if (engine.solution[c][r].onPath) {
        painter.drawEllipse(DotBounds(c, r, dims.cellSize));
      }
    }
  }
}

// Opaque red over a premultiplied pixel, as the painter lays it with the
// coverage 255 - remains.
QRgb RedOver(QRgb pixel, uint32_t remains) {
  // In premultiplied pixels opaque red adds the coverage to red and alpha, while green and blue
  // only keep their remains. With remains 0 the result is exactly 0xFFFF0000.
  const uint32_t coverage = 255 - remains;
  return qRgba(static_cast<int>(coverage + Remaining(qRed(pixel), remains)),
               Remaining(qGreen(pixel), remains), Remaining(qBlue(pixel), remains),
               static_cast<int>(coverage + Remaining(qAlpha(pixel), remains)));
}

void LayDot(QImage& picture, const Stamp& dot, int anchorX, int anchorY) {
  for (int y = 0; y < dot.height; ++y) {
    const int py = anchorY + dot.top + y;
    // Rows of the stamp above or below the picture are skipped.
    if (py < 0 || py >= picture.height()) {
      continue;
    }
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(py));
    const uint8_t* remains = dot.Row(y);
    for (int x = 0; x < dot.width; ++x) {
      const int px = anchorX + dot.left + x;
      // A remains of 255 means the dot does not touch the pixel; pixels beyond the left or right
      // edge are skipped.
      if (remains[x] != 255 && px >= 0 && px < picture.width()) {
        line[px] = RedOver(line[px], remains[x]);
      }
    }
  }
}

}  // namespace

void DrawSolution(QImage& picture, const MazeEngine& engine) {
  const ProjectDims& dims = engine.dims;
  // A null picture or an empty maze gets no dots.
  if (picture.isNull() || !HasMaze(dims)) {
    return;
  }
  // LayDot reads and writes pixels as premultiplied 32-bit words, so any other format takes the
  // painter's path.
  if (picture.format() != QImage::Format_ARGB32_Premultiplied) {
    PaintDots(picture, engine);
    return;
  }
  // Every dot is the same shape at the same place within its pixels, so the
  // painter rasterizes it once.
  const Stamp dot = SolutionDotStamp(dims.cellSize);
  for (int c = 0; c < dims.columns; ++c) {
    for (int r = 0; r < dims.rows; ++r) {
      if (engine.solution[c][r].onPath) {
        // The anchor is the pixel at the cell's grid point, and the stamp's left and top offsets
        // place the dot around it.
        LayDot(picture, dot, (c + 1) * dims.cellSize, (r + 1) * dims.cellSize);
      }
    }
  }
}

}  // namespace quillon
