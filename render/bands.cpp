#include "render/bands.h"

#include <QLineF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <thread>
#include <vector>

#include "render/renderer.h"

namespace quillon {

namespace {

// Antialiasing may touch the pixel next to the exact edge of a stroke.
constexpr double kAntialiasMargin = 2.0;

struct Band {
  int top = 0;
  int height = 0;
};

std::vector<Band> SplitIntoBands(int pictureHeight, int bandCount) {
  const int count = std::clamp(bandCount, 1, std::max(1, pictureHeight));
  std::vector<Band> bands;
  int top = 0;
  for (int k = 0; k < count; ++k) {
    const int bottom = static_cast<int>(static_cast<long long>(pictureHeight) * (k + 1) / count);
    bands.push_back({top, bottom - top});
    top = bottom;
  }
  return bands;
}

QPointF CanvasPoint(double x, double y) {
  return {static_cast<double>(static_cast<float>(x)), static_cast<double>(static_cast<float>(y))};
}

// The cell's walls in the order left, top, right, bottom; returns how many.
int CellWalls(const MazeCell& cell, int c, int r, int32_t cellSize, std::array<QLineF, 4>& walls) {
  const double x = static_cast<double>(c + 1) * cellSize;
  const double y = static_cast<double>(r + 1) * cellSize;
  const double h = cellSize / 2.0;
  int n = 0;
  if (cell.leftWall) {
    walls[n++] = {CanvasPoint(x - h, y - h), CanvasPoint(x - h, y + h)};
  }
  if (cell.topWall) {
    walls[n++] = {CanvasPoint(x - h, y - h), CanvasPoint(x + h, y - h)};
  }
  if (cell.rightWall) {
    walls[n++] = {CanvasPoint(x + h, y - h), CanvasPoint(x + h, y + h)};
  }
  if (cell.bottomWall) {
    walls[n++] = {CanvasPoint(x - h, y + h), CanvasPoint(x + h, y + h)};
  }
  return n;
}

bool StrokesReach(const Band& band, int r, int32_t cellSize, float thickness) {
  const double centre = static_cast<double>(r + 1) * cellSize;
  const double reach = cellSize / 2.0 + std::abs(thickness) / 2.0 + kAntialiasMargin;
  return centre + reach >= band.top && centre - reach <= band.top + band.height;
}

void DrawBand(uchar* pixels, qsizetype bytesPerLine, int width, const Band& band,
              const MazeEngine& engine, float wallThicknessFactor) {
  QImage image(pixels + band.top * bytesPerLine, width, band.height, bytesPerLine,
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The band's own picture is the clip. An explicit clip rectangle, even one
  // equal to the band, makes the painter rasterize some round caps a shade
  // differently from a painter over the whole picture.
  painter.translate(0, -band.top);
  QPen pen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  const ProjectDims& dims = engine.dims;
  std::array<QLineF, 4> walls;
  float penThickness = -1.0f;
  for (int c = 0; c < dims.columns; ++c) {
    for (int r = 0; r < dims.rows; ++r) {
      const float thickness = WallThickness(dims.cellSize, engine.tones[c][r], wallThicknessFactor);
      if (!StrokesReach(band, r, dims.cellSize, thickness)) {
        continue;
      }
      const int count = CellWalls(engine.maze[c][r], c, r, dims.cellSize, walls);
      if (count == 0) {
        continue;
      }
      // Neighbouring cells mostly share a tone; an unchanged pen is not set again.
      if (thickness != penThickness) {
        penThickness = thickness;
        pen.setWidthF(thickness);
        painter.setPen(pen);
      }
      // One call per wall: drawLines would stroke them as one path, and the
      // corners where two walls overlap would be blended once instead of twice.
      for (int k = 0; k < count; ++k) {
        painter.drawLine(walls[k]);
      }
    }
  }
}

}  // namespace

void DrawMazeInBands(QImage& picture, const MazeEngine& engine, float wallThicknessFactor,
                     int bandCount) {
  uchar* pixels = picture.bits();
  const qsizetype bytesPerLine = picture.bytesPerLine();
  const int width = picture.width();
  const std::vector<Band> bands = SplitIntoBands(picture.height(), bandCount);
  std::vector<std::jthread> helpers;
  for (std::size_t k = 1; k < bands.size(); ++k) {
    helpers.emplace_back([&, band = bands[k]] {
      DrawBand(pixels, bytesPerLine, width, band, engine, wallThicknessFactor);
    });
  }
  DrawBand(pixels, bytesPerLine, width, bands.front(), engine, wallThicknessFactor);
}

}  // namespace quillon
