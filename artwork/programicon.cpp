/*
 * Draws the program icon at any pixel size: a rounded tile with a blue vertical gradient, a 4 x 4
 * maze of white walls taken from the wall table, and a red dot in the bottom-right cell. Every
 * measure is a fraction of the side, so one drawing serves each size. The maze is centred, with
 * each cell 18% of the side.
 */
#include "artwork/programicon.h"

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <array>

namespace quillon {

namespace {

// Walls of a 4 x 4 maze in cell units, entrance top-left, exit bottom-right.
constexpr std::array<std::array<double, 4>, 10> iconWalls = {{
    {1, 0, 4, 0},  // top, open over the first cell
    {0, 0, 0, 4},  // left
    {4, 0, 4, 4},  // right
    {0, 4, 3, 4},  // bottom, open under the last cell
    {1, 0, 1, 2},
    {0, 3, 2, 3},
    {2, 1, 2, 3},
    {2, 1, 3, 1},
    {3, 2, 3, 4},
    {3, 1, 4, 1},
}};

void DrawTile(QPainter& painter, double size) {
  const double radius = size * 0.18;
  QPainterPath tile;
  tile.addRoundedRect(QRectF(0, 0, size, size), radius, radius);
  QLinearGradient fill(0, 0, 0, size);
  fill.setColorAt(0.0, QColor(0x2f, 0x6f, 0xb3));
  fill.setColorAt(1.0, QColor(0x17, 0x3a, 0x66));
  painter.fillPath(tile, fill);
}

void DrawWalls(QPainter& painter, double size) {
  const double cell = size * 0.18;
  // Centres the 4-cell maze: at size 64 a cell is 11.52, the maze 46.08 and the origin 8.96.
  const double origin = (size - 4 * cell) / 2;
  // The wall width is 5.5% of the side, 3.52 pixels at size 64.
  QPen pen(QColor(0xff, 0xff, 0xff), size * 0.055, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  for (const auto& wall : iconWalls) {
    painter.drawLine(QLineF(origin + wall[0] * cell, origin + wall[1] * cell,
                            origin + wall[2] * cell, origin + wall[3] * cell));
  }
}

void DrawWayOutDot(QPainter& painter, double size) {
  const double cell = size * 0.18;
  const double origin = (size - 4 * cell) / 2;
  // 3.5 cells from the origin is the centre of the last cell, where the exit is.
  const QPointF centre(origin + 3.5 * cell, origin + 3.5 * cell);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xff, 0x3b, 0x30));
  // The dot's radius is 22% of a cell, 2.53 pixels at size 64.
  painter.drawEllipse(centre, cell * 0.22, cell * 0.22);
}

}  // namespace

QImage DrawProgramIcon(int size) {
  QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto side = static_cast<double>(size);
  DrawTile(painter, side);
  DrawWalls(painter, side);
  DrawWayOutDot(painter, side);
  return icon;
}

}  // namespace quillon
