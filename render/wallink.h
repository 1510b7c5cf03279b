#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "maze/engine.h"
#include "render/wallwidths.h"

namespace quillon {

// The walls of a maze as pieces of the grid lines, each with the width it
// shows with in the picture. The vertical piece (line, row) lies on the
// vertical grid line `line` (0 is the left border, columns the right) beside
// row `row`; the horizontal piece (line, column) on the horizontal grid line
// `line` (0 is the top border) above column `column`'s cell in row `line`. A
// piece without a wall has width 0.
class WallPieces {
 public:
  WallPieces() = default;
  WallPieces(int32_t columns, int32_t rows);

  int32_t columns() const { return columns_; }
  int32_t rows() const { return rows_; }

  float& Vertical(int32_t line, int32_t row) { return vertical_[VerticalIndex(line, row)]; }
  float Vertical(int32_t line, int32_t row) const { return vertical_[VerticalIndex(line, row)]; }
  float& Horizontal(int32_t line, int32_t column) {
    return horizontal_[HorizontalIndex(line, column)];
  }
  float Horizontal(int32_t line, int32_t column) const {
    return horizontal_[HorizontalIndex(line, column)];
  }

  // The widest piece that ends at the grid point (line x, line y); its round
  // cap is the disc the corner shows. Inner pieces are stroked by both of
  // their cells, border pieces once.
  struct Widest {
    float width = 0.0f;
    bool inner = false;
  };
  Widest WidestAt(int32_t x, int32_t y) const;

 private:
  size_t VerticalIndex(int32_t line, int32_t row) const {
    return static_cast<size_t>(line) * static_cast<size_t>(rows_) + static_cast<size_t>(row);
  }
  size_t HorizontalIndex(int32_t line, int32_t column) const {
    return static_cast<size_t>(line) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
  }

  int32_t columns_ = 0;
  int32_t rows_ = 0;
  std::vector<float> vertical_;
  std::vector<float> horizontal_;
};

// The pieces as the drawing shows `widths` on the maze: every wall as wide as
// the wider of the sides that draw it.
WallPieces ShownWallPieces(const MazeEngine& engine, const WallWidths& widths);

// Both sides of every wall as wide as its piece.
WallWidths WallWidthsOf(const WallPieces& pieces);

// What covers one cell, in pixels: half the width of each of its own walls
// (0 where it has none; a wall covers that much of the cell along the whole
// side) and, at each corner, the radius of the widest round cap that meets
// there. Corners in the order top-left, top-right, bottom-right, bottom-left.
// Where the walls run in the picture (their centre lines' pixel coordinates)
// and which of them both neighbours stroke: an edge stroked twice blends its
// part-covered pixels twice, which darkens it a little.
struct CellCover {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  std::array<double, 4> cornerRadius{};
  double leftLine = 0;
  double topLine = 0;
  double rightLine = 0;
  double bottomLine = 0;
  std::array<bool, 4> strokedTwice{};        // left, top, right, bottom
  std::array<bool, 4> cornerStrokedTwice{};  // the widest cap, corners as above
};

// The cover of cell (column, row) in a picture of cellSize pixels per cell,
// inner walls stroked by both of their cells.
CellCover CoverOf(const WallPieces& pieces, int32_t column, int32_t row, double cellSize);

// The share of the cell's square that is ink, 0..1, and how fast its area
// grows with each half-width and corner radius (per pixel; the blending along
// the edges, which rises and falls as an edge crosses a pixel, is left out of
// these rates, so they stay as smooth as the area is). The area of strokes
// with round caps is exact as long as no two of them reach across the cell
// into each other (opposite sides' half-widths together below the cell size,
// every corner radius at most half of it), which the wall limits keep; the
// antialiased pixels along edges stroked twice are added as the painter
// blends them.
struct CellInk {
  double ink = 0;
  double perLeft = 0;
  double perTop = 0;
  double perRight = 0;
  double perBottom = 0;
  std::array<double, 4> perCornerRadius{};
};

CellInk InkOf(const CellCover& cover, double cellSize);

// The ink of cell (column, row) under the pieces: InkOf(CoverOf(...)).ink.
double CellInkShare(const WallPieces& pieces, int32_t column, int32_t row, double cellSize);

}  // namespace quillon
