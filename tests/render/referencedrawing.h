#pragma once

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>

#include "maze/engine.h"
#include "render/renderer.h"

namespace quillon::testing {

// The maze drawn the plain way, one painter over the whole picture and one
// drawLine per wall: what the banded drawing must match pixel for pixel.
inline QImage ReferenceDrawing(const MazeEngine& engine, float wallThicknessFactor) {
  const ProjectDims& d = engine.dims;
  const int s = d.cellSize;
  QImage picture((d.columns + 1) * s, (d.rows + 1) * s, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto p = [](double x, double y) {
    return QPointF(static_cast<float>(x), static_cast<float>(y));
  };
  const double h = s / 2.0;
  for (int c = 0; c < d.columns; ++c) {
    for (int r = 0; r < d.rows; ++r) {
      painter.setPen(QPen(Qt::black, WallThickness(s, engine.tones[c][r], wallThicknessFactor),
                          Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      const double x = (c + 1.0) * s;
      const double y = (r + 1.0) * s;
      const MazeCell& cell = engine.maze[c][r];
      if (cell.leftWall) {
        painter.drawLine(QLineF(p(x - h, y - h), p(x - h, y + h)));
      }
      if (cell.topWall) {
        painter.drawLine(QLineF(p(x - h, y - h), p(x + h, y - h)));
      }
      if (cell.rightWall) {
        painter.drawLine(QLineF(p(x + h, y - h), p(x + h, y + h)));
      }
      if (cell.bottomWall) {
        painter.drawLine(QLineF(p(x - h, y + h), p(x + h, y + h)));
      }
    }
  }
  return picture;
}

// Where two pictures of the same size first differ, for a readable failure.
inline std::string FirstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format()) {
    return "sizes or formats differ";
  }
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  }
  return "none";
}

}  // namespace quillon::testing
