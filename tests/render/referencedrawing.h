#pragma once

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>

#include "maze/engine.h"
#include "render/renderer.h"
#include "render/wallwidths.h"

namespace quillon::testing {

// The maze drawn the plain way into `picture` (the maze's size, premultiplied
// ARGB), one painter over the whole picture and one drawLine per wall side,
// each with its own width: what the fast drawing is measured against.
inline void DrawReference(QImage& picture, const MazeEngine& engine, const WallWidths& widths) {
  const ProjectDims& d = engine.dims;
  const int s = d.cellSize;
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto p = [](double x, double y) {
    return QPointF(static_cast<float>(x), static_cast<float>(y));
  };
  const double h = s / 2.0;
  const auto stroke = [&painter](float width, QPointF from, QPointF to) {
    if (width > 0) {
      painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.drawLine(QLineF(from, to));
    }
  };
  for (int c = 0; c < d.columns; ++c) {
    for (int r = 0; r < d.rows; ++r) {
      const double x = (c + 1.0) * s;
      const double y = (r + 1.0) * s;
      const MazeCell& cell = engine.maze[c][r];
      const CellSides& sides = widths.at(c, r);
      if (cell.leftWall) {
        stroke(sides.left, p(x - h, y - h), p(x - h, y + h));
      }
      if (cell.topWall) {
        stroke(sides.top, p(x - h, y - h), p(x + h, y - h));
      }
      if (cell.rightWall) {
        stroke(sides.right, p(x + h, y - h), p(x + h, y + h));
      }
      if (cell.bottomWall) {
        stroke(sides.bottom, p(x - h, y + h), p(x + h, y + h));
      }
    }
  }
}

inline QImage ReferenceDrawing(const MazeEngine& engine, const WallWidths& widths) {
  const ProjectDims& d = engine.dims;
  QImage picture((d.columns + 1) * d.cellSize, (d.rows + 1) * d.cellSize,
                 QImage::Format_ARGB32_Premultiplied);
  DrawReference(picture, engine, widths);
  return picture;
}

// The same with every side of a cell as thick as its tone asks.
inline QImage ReferenceDrawing(const MazeEngine& engine, float wallThicknessFactor) {
  return ReferenceDrawing(engine, ClassicWallWidths(engine, wallThicknessFactor));
}

// The solution dots laid the plain way, one painter and one filled ellipse
// per cell on the path.
inline void DrawReferenceSolution(QImage& picture, const MazeEngine& engine) {
  const ProjectDims& d = engine.dims;
  const double radius = d.cellSize / 4.0;
  const auto p = [](double x, double y) {
    return QPointF(static_cast<float>(x), static_cast<float>(y));
  };
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 0, 0));
  for (int c = 0; c < d.columns; ++c) {
    for (int r = 0; r < d.rows; ++r) {
      if (engine.solution[c][r].onPath) {
        const double x = (c + 1.0) * d.cellSize;
        const double y = (r + 1.0) * d.cellSize;
        painter.drawEllipse(QRectF(p(x - radius, y - radius), p(x + radius, y + radius)));
      }
    }
  }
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
