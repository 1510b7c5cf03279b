/*
 * Merges per-cell strokes into one copper width per wall segment, in board units, and measures the
 * resulting board. WallsOf walks each cell's four wall flags and widens the grid segment under
 * each flagged side. When two neighbours both flag their shared wall, it keeps the wider stroke.
 * Horizontal segments are stored by grid line and then column, vertical ones by grid line and then
 * row.
 */
#include "export/boardwalls.h"

#include <algorithm>
#include <cmath>

namespace quillon {

namespace {

int32_t Units(const BoardStrokes& strokes, uint16_t aperture) {
  // For example, 0.103 mm times 100000 rounds to 10300 units.
  return static_cast<int32_t>(
      std::llround(strokes.table()[aperture].diameterMm * kBoardUnitsPerMm));
}

}  // namespace

BoardWalls::BoardWalls(int32_t columns, int32_t rows, int32_t cellSize, int64_t unitsPerPixel)
    : columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      cellSize_(cellSize),
      unitsPerPixel_(unitsPerPixel),
      horizontal_(static_cast<size_t>(rows_ + 1) * columns_, 0),
      vertical_(static_cast<size_t>(columns_ + 1) * rows_, 0) {}

double BoardWalls::WidthMm() const {
  // Example: 10 columns of 20 px at 5000 units per pixel give a pitch of 100000 units, so the
  // width is 11 mm.
  return static_cast<double>(columns_ + 1) * static_cast<double>(PitchUnits()) / kBoardUnitsPerMm;
}

double BoardWalls::HeightMm() const {
  return static_cast<double>(rows_ + 1) * static_cast<double>(PitchUnits()) / kBoardUnitsPerMm;
}

double BoardWalls::ReachUnits(int32_t xLine, int32_t yLine) const {
  int32_t widest = 0;
  // Border points have fewer than four segments, so each side is checked before indexing.
  if (xLine > 0) {
    widest = std::max(widest, Horizontal(yLine, xLine - 1));
  }
  if (xLine < columns_) {
    widest = std::max(widest, Horizontal(yLine, xLine));
  }
  if (yLine > 0) {
    widest = std::max(widest, Vertical(xLine, yLine - 1));
  }
  if (yLine < rows_) {
    widest = std::max(widest, Vertical(xLine, yLine));
  }
  return widest / 2.0;
}

BoardWalls WallsOf(const MazeEngine& engine, const BoardStrokes& strokes) {
  const ProjectDims& dims = engine.dims;
  RequireFitsGrid(dims);
  BoardWalls walls(dims.columns, dims.rows, dims.cellSize, kClassicBoardUnitsPerPixel);
  for (int32_t c = 0; c < walls.columns(); ++c) {
    for (int32_t r = 0; r < walls.rows(); ++r) {
      const MazeCell& cell = engine.maze[c][r];
      const SideApertures& a = strokes.at(c, r);
      // Cell (c, r)'s right wall and cell (c + 1, r)'s left wall write the same segment, so max
      // keeps the wider one rather than the later one.
      const auto widen = [](int32_t& wall, int32_t width) { wall = std::max(wall, width); };
      if (cell.leftWall) {
        widen(walls.Vertical(c, r), Units(strokes, a.left));
      }
      if (cell.rightWall) {
        widen(walls.Vertical(c + 1, r), Units(strokes, a.right));
      }
      if (cell.topWall) {
        widen(walls.Horizontal(r, c), Units(strokes, a.top));
      }
      if (cell.bottomWall) {
        widen(walls.Horizontal(r + 1, c), Units(strokes, a.bottom));
      }
    }
  }
  return walls;
}

}  // namespace quillon
