#pragma once

#include <cstdint>
#include <vector>

#include "maze/engine.h"
#include "render/faithfulwidths.h"
#include "render/wallink.h"
#include "render/wallwidths.h"

namespace quillon {

// The faithful rule's search: every wall piece of the maze with its half
// width, moved round by round towards the widths that bring each cell's ink
// (InkOf) to its target and every 2 x 2 cells' mean ink to theirs. Each round
// moves all pieces at once, by a share of the Gauss-Newton step a piece alone
// would take, with momentum, within the wall limits.
class WallFit {
 public:
  WallFit(const MazeEngine& engine, const InkTargets& targets);

  // Each cell's target spread over its own walls as if they did not overlap,
  // a wall taking the mean of what its two cells ask.
  void StartFromTargets();
  // One round; returns the error it started from (squared ink differences of
  // the cells, and of the 2 x 2 means, weighted).
  double Improve();
  WallWidths Widths() const;

 private:
  int Cell(int c, int r) const { return c * rows_ + r; }
  int Vertical(int line, int row) const { return line * rows_ + row; }
  int Horizontal(int line, int column) const {
    return verticalCount_ + column * (rows_ + 1) + line;
  }
  int Vertex(int x, int y) const { return x * (rows_ + 1) + y; }
  int Window(int c, int r) const { return c * (rows_ - 1) + r; }

  // The steps of a round, each over a range of columns (of grid points, cells
  // or pieces) so that parts of it run side by side.
  void FindCorners(int fromX, int toX);
  double MeasureCells(int fromColumn, int toColumn);
  double AverageWindows(int fromColumn, int toColumn);
  void SpreadErrors(int fromColumn, int toColumn);
  void GatherCorners(int fromX, int toX);
  void MoveVerticalPieces(int fromLine, int toLine);
  void MoveHorizontalPieces(int fromColumn, int toColumn);
  void Move(int piece, double slope, double curvature);
  void AddCorner(int piece, int vertex, double& slope, double& curvature) const;
  CellCover CoverOfCell(int c, int r) const;

  int columns_;
  int rows_;
  double cellSize_;
  int verticalCount_;
  double narrowest_;
  double widest_;
  int parts_;
  const InkTargets& targets_;

  std::vector<double> half_;          // per piece, 0 where there is no wall
  std::vector<uint8_t> present_;      // per piece
  std::vector<double> velocity_;      // per piece: its last move
  std::vector<double> radius_;        // per grid point: the widest cap there
  std::vector<int> widestPiece_;      // per grid point
  std::vector<uint8_t> widestInner_;  // per grid point: that piece is stroked twice
  std::vector<double> cornerSlope_;   // per grid point: what its cap's cells ask of it
  std::vector<double> cornerCurvature_;
  std::vector<CellInk> ink_;        // per cell
  std::vector<double> error_;       // per cell: ink - target
  std::vector<double> pull_;        // per cell: how its errors move its walls
  std::vector<double> windowMean_;  // per 2 x 2 window: the mean error
};

}  // namespace quillon
