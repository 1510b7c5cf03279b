#pragma once

#include <QSizeF>
#include <cstdint>
#include <vector>

#include "maze/engine.h"
#include "render/wallwidths.h"

namespace quillon {

// Walls side by side on one grid line, from cell `first` to cell `last` along
// it. Grid line k runs through picture coordinate GridLineAt(k): the left (or
// top) border is line 0, the right (or bottom) border line `columns` (`rows`).
struct WallRun {
  int32_t line = 0;
  int32_t first = 0;
  int32_t last = 0;

  friend bool operator==(const WallRun&, const WallRun&) = default;
};

// Every wall drawn at one stroke width, each as long as it runs unbroken.
struct WallStroke {
  float width = 0;
  std::vector<WallRun> across;  // level runs: y on the line, x from first to last
  std::vector<WallRun> down;    // upright runs: x on the line, y from first to last
};

// The maze as the vector files and the printed page draw it, in picture
// pixels: each wall once, at the wider of its two sides, so that the union of
// the strokes is what the picture shows; collinear walls of one width merged.
struct MazeVectors {
  int32_t columns = 0;
  int32_t rows = 0;
  int32_t cellSize = 0;
  std::vector<WallStroke> strokes;  // narrowest first
  std::vector<CellPos> dots;        // the solution's cells, when it is shown

  bool empty() const { return columns <= 0 || rows <= 0 || cellSize <= 0; }
  // The drawn picture's size: (columns + 1) x cellSize by (rows + 1) x cellSize.
  QSizeF pictureSize() const;
};

// Where grid line `line` lies: half a cell before the centre of cell `line`.
inline double GridLineAt(int32_t line, int32_t cellSize) {
  return (line + 0.5) * cellSize;
}
inline double CellCentreAt(int32_t index, int32_t cellSize) {
  return (index + 1.0) * cellSize;
}
inline double DotRadius(int32_t cellSize) {
  return cellSize / 4.0;
}

// The walls of `maze` as `widths` asks to stroke them. A wall is drawn when
// either cell beside it has its flag set, as wide as the widest side whose flag
// is set. Throws std::invalid_argument when `widths` is not of the maze's size.
MazeVectors BuildMazeVectors(const MazeGrid& maze, const ProjectDims& dims,
                             const WallWidths& widths);

// The cells on the solution's path (the solver must have run), column by column.
std::vector<CellPos> SolutionDots(const SolutionGrid& solution, const ProjectDims& dims);

// The engine's maze with the given widths, and its solution's dots when asked.
MazeVectors MazeVectorsOf(const MazeEngine& engine, const WallWidths& widths, bool withSolution);

}  // namespace quillon
