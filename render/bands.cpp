#include "render/bands.h"

#include <QLineF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <thread>
#include <vector>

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

struct WallStroke {
  QLineF line;
  float width = 0;
};

// The cell's walls in the order left, top, right, bottom; returns how many.
int CellWalls(const MazeCell& cell, const CellSides& sides, int c, int r, int32_t cellSize,
              std::array<WallStroke, 4>& walls) {
  const double x = static_cast<double>(c + 1) * cellSize;
  const double y = static_cast<double>(r + 1) * cellSize;
  const double h = cellSize / 2.0;
  int n = 0;
  if (cell.leftWall && sides.left > 0) {
    walls[n++] = {{CanvasPoint(x - h, y - h), CanvasPoint(x - h, y + h)}, sides.left};
  }
  if (cell.topWall && sides.top > 0) {
    walls[n++] = {{CanvasPoint(x - h, y - h), CanvasPoint(x + h, y - h)}, sides.top};
  }
  if (cell.rightWall && sides.right > 0) {
    walls[n++] = {{CanvasPoint(x + h, y - h), CanvasPoint(x + h, y + h)}, sides.right};
  }
  if (cell.bottomWall && sides.bottom > 0) {
    walls[n++] = {{CanvasPoint(x - h, y + h), CanvasPoint(x + h, y + h)}, sides.bottom};
  }
  return n;
}

float WidestSide(const CellSides& sides) {
  return std::max({sides.left, sides.top, sides.right, sides.bottom});
}

bool StrokesReach(const Band& band, int r, int32_t cellSize, float widest) {
  const double centre = static_cast<double>(r + 1) * cellSize;
  const double reach = cellSize / 2.0 + widest / 2.0 + kAntialiasMargin;
  return centre + reach >= band.top && centre - reach <= band.top + band.height;
}

void DrawBand(uchar* pixels, qsizetype bytesPerLine, int width, const Band& band,
              const MazeEngine& engine, const WallWidths& widths) {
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
  std::array<WallStroke, 4> walls;
  float penWidth = -1.0f;
  for (int c = 0; c < dims.columns; ++c) {
    for (int r = 0; r < dims.rows; ++r) {
      const CellSides& sides = widths.at(c, r);
      if (!StrokesReach(band, r, dims.cellSize, WidestSide(sides))) {
        continue;
      }
      const int count = CellWalls(engine.maze[c][r], sides, c, r, dims.cellSize, walls);
      // One call per wall: drawLines would stroke them as one path, and the
      // corners where two walls overlap would be blended once instead of twice.
      for (int k = 0; k < count; ++k) {
        // Neighbouring sides mostly share a width; an unchanged pen is not set again.
        if (walls[k].width != penWidth) {
          penWidth = walls[k].width;
          pen.setWidthF(penWidth);
          painter.setPen(pen);
        }
        painter.drawLine(walls[k].line);
      }
    }
  }
}

}  // namespace

void DrawMazeInBands(QImage& picture, const MazeEngine& engine, const WallWidths& widths,
                     int bandCount) {
  uchar* pixels = picture.bits();
  const qsizetype bytesPerLine = picture.bytesPerLine();
  const int width = picture.width();
  const std::vector<Band> bands = SplitIntoBands(picture.height(), bandCount);
  std::vector<std::jthread> helpers;
  for (std::size_t k = 1; k < bands.size(); ++k) {
    helpers.emplace_back(
        [&, band = bands[k]] { DrawBand(pixels, bytesPerLine, width, band, engine, widths); });
  }
  DrawBand(pixels, bytesPerLine, width, bands.front(), engine, widths);
}

}  // namespace quillon
