#include "render/wallink.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/wallcorners.h"

namespace quillon {

namespace {

// The part of a corner's disc of radius `radius` that lies beyond the strips
// of the cell's own walls through that corner (u >= across, v >= along, in
// the cell's quarter), how it changes with each of the three, and where its
// arc meets the strips' edges: at u = farAcross on v = along and at v =
// farAlong on u = across (both 0 when nothing lies beyond the strips).
struct CornerPart {
  double area = 0;
  double perAcross = 0;
  double perAlong = 0;
  double perRadius = 0;
  double farAcross = 0;
  double farAlong = 0;
};

// atan2(y, x) for y, x >= 0, not both 0, within 1e-5 of the library's at a
// fraction of its cost: the ink model asks for it four times per cell and
// round.
double QuarterAngle(double y, double x) {
  const bool steep = y > x;
  const double t = steep ? x / y : y / x;
  const double t2 = t * t;
  // A minimax fit of atan on 0..1.
  const double angle =
      t * (0.99997726 +
           t2 * (-0.33262347 +
                 t2 * (0.19354346 + t2 * (-0.11643287 + t2 * (0.05265332 + t2 * -0.01172120)))));
  return steep ? std::numbers::pi / 2.0 - angle : angle;
}

CornerPart CornerBeyondStrips(double radius, double across, double along) {
  CornerPart part;
  const double r2 = radius * radius;
  if (radius <= 0.0 || across * across + along * along >= r2) {
    return part;
  }
  part.farAcross = std::sqrt(r2 - along * along);
  part.farAlong = std::sqrt(r2 - across * across);
  // The sector between the arc's two ends, less the two triangles from the
  // corner to them, plus the rectangle the triangles both left out.
  const double angle = QuarterAngle(part.farAcross * part.farAlong - along * across,
                                    part.farAcross * across + along * part.farAlong);
  part.area = 0.5 * r2 * angle - 0.5 * along * part.farAcross - 0.5 * across * part.farAlong +
              across * along;
  part.perAcross = -(part.farAlong - along);
  part.perAlong = -(part.farAcross - across);
  part.perRadius = radius * angle;
  return part;
}

// A pixel that an edge covers by the share f is blended once more when the
// edge is stroked again: f becomes 1 - (1 - f)^2, f (1 - f) more ink.
// The edge lies at `position` (pixels, across the pixel grid), `length`
// pixels of it outside other strokes.
double TwiceStrokedEdge(double position, double length) {
  const double f = position - std::floor(position);
  return f * (1.0 - f) * length;
}

}  // namespace

WallPieces::WallPieces(int32_t columns, int32_t rows)
    : columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      vertical_(static_cast<size_t>(columns_ + 1) * static_cast<size_t>(rows_)),
      horizontal_(static_cast<size_t>(rows_ + 1) * static_cast<size_t>(columns_)) {}

WallPieces::Widest WallPieces::WidestAt(int32_t x, int32_t y) const {
  Widest widest;
  ForEachPieceAtCorner(x, y, columns_, rows_, [&](bool vertical, int line, int along, bool inner) {
    const float width = vertical ? Vertical(line, along) : Horizontal(line, along);
    if (width > widest.width || (width == widest.width && inner)) {
      widest = {width, inner};
    }
  });
  return widest;
}

WallPieces ShownWallPieces(const MazeEngine& engine, const WallWidths& widths) {
  const int32_t columns = widths.columns();
  const int32_t rows = widths.rows();
  WallPieces pieces(columns, rows);
  for (int32_t c = 0; c < columns; ++c) {
    for (int32_t r = 0; r < rows; ++r) {
      const MazeCell& cell = engine.maze[c][r];
      const CellSides& sides = widths.at(c, r);
      const auto widen = [](float& piece, bool drawn, float width) {
        if (drawn) {
          piece = std::max(piece, width);
        }
      };
      widen(pieces.Vertical(c, r), cell.leftWall, sides.left);
      widen(pieces.Vertical(c + 1, r), cell.rightWall, sides.right);
      widen(pieces.Horizontal(r, c), cell.topWall, sides.top);
      widen(pieces.Horizontal(r + 1, c), cell.bottomWall, sides.bottom);
    }
  }
  return pieces;
}

WallWidths WallWidthsOf(const WallPieces& pieces) {
  WallWidths widths(pieces.columns(), pieces.rows());
  for (int32_t c = 0; c < pieces.columns(); ++c) {
    for (int32_t r = 0; r < pieces.rows(); ++r) {
      widths.at(c, r) = {pieces.Vertical(c, r), pieces.Horizontal(r, c), pieces.Vertical(c + 1, r),
                         pieces.Horizontal(r + 1, c)};
    }
  }
  return widths;
}

CellCover CoverOf(const WallPieces& pieces, int32_t column, int32_t row, double cellSize) {
  CellCover cover;
  cover.left = pieces.Vertical(column, row) / 2.0;
  cover.right = pieces.Vertical(column + 1, row) / 2.0;
  cover.top = pieces.Horizontal(row, column) / 2.0;
  cover.bottom = pieces.Horizontal(row + 1, column) / 2.0;
  const WallPieces::Widest corners[] = {
      pieces.WidestAt(column, row), pieces.WidestAt(column + 1, row),
      pieces.WidestAt(column + 1, row + 1), pieces.WidestAt(column, row + 1)};
  for (size_t k = 0; k < 4; ++k) {
    cover.cornerRadius[k] = corners[k].width / 2.0;
    cover.cornerStrokedTwice[k] = corners[k].inner;
  }
  cover.leftLine = (column + 0.5) * cellSize;
  cover.rightLine = (column + 1.5) * cellSize;
  cover.topLine = (row + 0.5) * cellSize;
  cover.bottomLine = (row + 1.5) * cellSize;
  cover.strokedTwice = {column > 0, row > 0, column + 1 < pieces.columns(),
                        row + 1 < pieces.rows()};
  return cover;
}

CellInk InkOf(const CellCover& cover, double cellSize) {
  const double s = cellSize;
  const double area = s * s;
  const double l = cover.left;
  const double t = cover.top;
  const double r = cover.right;
  const double b = cover.bottom;
  // Each wall covers a strip along its whole side; two strips overlap in the
  // corner they share; each corner's cap adds what lies beyond both strips.
  const CornerPart topLeft = CornerBeyondStrips(cover.cornerRadius[0], l, t);
  const CornerPart topRight = CornerBeyondStrips(cover.cornerRadius[1], r, t);
  const CornerPart bottomRight = CornerBeyondStrips(cover.cornerRadius[2], r, b);
  const CornerPart bottomLeft = CornerBeyondStrips(cover.cornerRadius[3], l, b);
  const double covered = s * (l + t + r + b) - (l * t + t * r + r * b + b * l) + topLeft.area +
                         topRight.area + bottomRight.area + bottomLeft.area;
  const auto edge = [&](bool twice, double halfWidth, double position, double reachStart,
                        double reachEnd) {
    if (!twice || halfWidth <= 0.0) {
      return 0.0;
    }
    return TwiceStrokedEdge(position, std::max(0.0, s - reachStart - reachEnd));
  };
  // An edge runs between the strips across it, or the caps' arcs where they
  // reach further.
  const double leftEdge = edge(cover.strokedTwice[0], l, cover.leftLine + l,
                               std::max(t, topLeft.farAlong), std::max(b, bottomLeft.farAlong));
  const double topEdge = edge(cover.strokedTwice[1], t, cover.topLine + t,
                              std::max(l, topLeft.farAcross), std::max(r, topRight.farAcross));
  const double rightEdge = edge(cover.strokedTwice[2], r, cover.rightLine - r,
                                std::max(t, topRight.farAlong), std::max(b, bottomRight.farAlong));
  const double bottomEdge =
      edge(cover.strokedTwice[3], b, cover.bottomLine - b, std::max(l, bottomLeft.farAcross),
           std::max(r, bottomRight.farAcross));
  // Along a cap's arc the pixels are cut at every share alike, and f (1 - f)
  // averages 1/6 over them; the arc's length is how fast the area grows with
  // the radius.
  const CornerPart* parts[] = {&topLeft, &topRight, &bottomRight, &bottomLeft};
  double capDarkening = 0.0;
  for (size_t k = 0; k < 4; ++k) {
    if (cover.cornerStrokedTwice[k]) {
      capDarkening += parts[k]->perRadius / 6.0;
    }
  }
  CellInk ink;
  ink.ink = (covered + leftEdge + topEdge + rightEdge + bottomEdge + capDarkening) / area;
  ink.perLeft = (s - t - b + topLeft.perAcross + bottomLeft.perAcross) / area;
  ink.perRight = (s - t - b + topRight.perAcross + bottomRight.perAcross) / area;
  ink.perTop = (s - l - r + topLeft.perAlong + topRight.perAlong) / area;
  ink.perBottom = (s - l - r + bottomLeft.perAlong + bottomRight.perAlong) / area;
  ink.perCornerRadius = {topLeft.perRadius / area, topRight.perRadius / area,
                         bottomRight.perRadius / area, bottomLeft.perRadius / area};
  return ink;
}

double CellInkShare(const WallPieces& pieces, int32_t column, int32_t row, double cellSize) {
  return InkOf(CoverOf(pieces, column, row, cellSize), cellSize).ink;
}

}  // namespace quillon
