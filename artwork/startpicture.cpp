/*
 * Draws a 16 x 16 grid of tiles, each holding two quarter arcs that join the midpoints of
 * neighbouring sides, so the arcs link into winding lines across tiles. Whether a tile uses one
 * pair of corners or the other comes from a pseudo-random bit sequence. The chooser is made afresh
 * with a fixed start for each picture, so the layout repeats every time. The pen width depends on
 * how far each tile's centre is from the middle of the picture.
 */
#include "artwork/startpicture.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quillon {

namespace {

constexpr int tilesPerSide = 16;

// A fixed linear congruential sequence, so the picture never changes.
class TileChooser {
 public:
  bool Next() {
    // Advances the 32-bit state, with wraparound, and returns bit 16 of the new state as the
    // tile's orientation.
    state_ = state_ * 1664525U + 1013904223U;
    return (state_ >> 16) & 1U;
  }

 private:
  // The fixed start, so every picture gets the same 256 choices.
  std::uint32_t state_ = 20266101U;
};

// Heavier lines near the middle, as if a dark subject sat there.
double StrokeWidth(double x, double y, double size) {
  const double half = size / 2;
  // The distance is scaled so that the edge midpoints are at 1. The middle gets width 6.5; at a
  // distance of half the way out, 4.0; from 1 outwards, including the corners, 1.5.
  const double distance = std::hypot(x - half, y - half) / half;
  const double darkness = std::clamp(1.0 - distance, 0.0, 1.0);
  return 1.5 + 5.0 * darkness;
}

void DrawTile(QPainter& painter, QPen& pen, double x, double y, double tile, bool flipped,
              double size) {
  // The width is taken at the tile's centre, so both arcs of a tile share it.
  pen.setWidthF(StrokeWidth(x + tile / 2, y + tile / 2, size));
  painter.setPen(pen);
  // Qt arc angles are in sixteenths of a degree, so 1440 is a quarter turn.
  const double span = 16 * 90;
  if (flipped) {
    // Arcs centred on the top-right and bottom-left corners join the top and right midpoints, and
    // the bottom and left midpoints.
    painter.drawArc(QRectF(x + tile / 2, y - tile / 2, tile, tile), 180 * 16,
                    static_cast<int>(span));
    painter.drawArc(QRectF(x - tile / 2, y + tile / 2, tile, tile), 0, static_cast<int>(span));
  } else {
    // Arcs centred on the top-left and bottom-right corners join the left and top midpoints, and
    // the right and bottom midpoints.
    painter.drawArc(QRectF(x - tile / 2, y - tile / 2, tile, tile), 270 * 16,
                    static_cast<int>(span));
    painter.drawArc(QRectF(x + tile / 2, y + tile / 2, tile, tile), 90 * 16,
                    static_cast<int>(span));
  }
}

}  // namespace

QImage DrawStartPicture(int size) {
  QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
  picture.fill(QColor(0xfa, 0xf6, 0xec));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(QRect(0, 0, size, size));
  QPen pen(QColor(0x1d, 0x2b, 0x4a), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  const auto side = static_cast<double>(size);
  const double tile = side / tilesPerSide;
  TileChooser chooser;
  for (int row = 0; row < tilesPerSide; ++row) {
    for (int column = 0; column < tilesPerSide; ++column) {
      DrawTile(painter, pen, column * tile, row * tile, tile, chooser.Next(), side);
    }
  }
  return picture;
}

}  // namespace quillon
