/*
 * Fits a half width to each wall piece so that the ink InkOf models for every cell, and the mean
 * over every 2 x 2 block of cells, comes close to the targets. The constructor marks which pieces
 * exist. StartFromTargets seeds their half widths, and Widths reads the result back at any time.
 * Each Improve round runs its steps in a fixed order, and each step reads arrays the step before
 * it wrote: widest caps at grid points, then cell ink and errors, then window means, then per-cell
 * pulls, then per-corner slopes, then the moves. All state lives in flat vectors addressed through
 * Cell, Vertical, Horizontal, Vertex and Window.
 */
#include "render/wallfit.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "render/columnparts.h"
#include "render/wallcorners.h"

namespace quillon {

namespace {

// How much the 2 x 2 means count against the cells' own errors, and what
// share of a lone piece's Gauss-Newton step each round takes: all pieces of
// a cell move at once, so a full step would overshoot.
constexpr double kNeighbourWeight = 2.0;
constexpr double kStepShare = 0.3;
// Each step carries half of the piece's previous actual move.
constexpr double kMomentum = 0.5;
// The windows add about a quarter of their weight to each cell's own
// curvature as a lone piece sees it.
constexpr double kCurvatureScale = 1.0 + kNeighbourWeight / 4.0;

// Marks a grid point where no piece is wider than 0, so no piece owns a cap there.
constexpr int kNoPiece = -1;

}  // namespace

// Limits are halved because every piece holds half its wall's width.
WallFit::WallFit(const MazeEngine& engine, const InkTargets& targets)
    : columns_(engine.dims.columns),
      rows_(engine.dims.rows),
      cellSize_(engine.dims.cellSize),
      verticalCount_((columns_ + 1) * rows_),
      narrowest_(kMinimumWallPixels / 2.0),
      widest_(WidestFaithfulWall(engine.dims.cellSize) / 2.0),
      parts_(PartsFor(static_cast<long long>(columns_) * rows_)),
      targets_(targets) {
  // For 3 columns and 2 rows: 4 x 2 = 8 vertical pieces and 3 x 3 = 9 horizontal ones, 17 in all.
  const size_t pieces = static_cast<size_t>(verticalCount_ + (rows_ + 1) * columns_);
  const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
  const size_t vertices = static_cast<size_t>(columns_ + 1) * static_cast<size_t>(rows_ + 1);
  // With a single column or row there are no 2 x 2 windows, so the max with 0 gives zero.
  const size_t windows =
      static_cast<size_t>(std::max(columns_ - 1, 0)) * static_cast<size_t>(std::max(rows_ - 1, 0));
  half_.assign(pieces, 0.0);
  present_.assign(pieces, 0);
  velocity_.assign(pieces, 0.0);
  radius_.assign(vertices, 0.0);
  widestPiece_.assign(vertices, kNoPiece);
  widestInner_.assign(vertices, 0);
  cornerSlope_.assign(vertices, 0.0);
  cornerCurvature_.assign(vertices, 0.0);
  ink_.resize(cells);
  error_.assign(cells, 0.0);
  pull_.assign(cells, 0.0);
  windowMean_.assign(windows, 0.0);
  for (int c = 0; c < columns_; ++c) {
    for (int r = 0; r < rows_; ++r) {
      const MazeCell& cell = engine.maze[c][r];
      // A piece between two cells exists if either cell reports its wall.
      present_[Vertical(c, r)] |= static_cast<uint8_t>(cell.leftWall);
      present_[Vertical(c + 1, r)] |= static_cast<uint8_t>(cell.rightWall);
      present_[Horizontal(r, c)] |= static_cast<uint8_t>(cell.topWall);
      present_[Horizontal(r + 1, c)] |= static_cast<uint8_t>(cell.bottomWall);
    }
  }
}

void WallFit::StartFromTargets() {
  std::vector<double> asked(half_.size(), 0.0);
  std::vector<int> askers(half_.size(), 0);
  for (int c = 0; c < columns_; ++c) {
    for (int r = 0; r < rows_; ++r) {
      const std::array<int, 4> own{Vertical(c, r), Horizontal(r, c), Vertical(c + 1, r),
                                   Horizontal(r + 1, c)};
      int count = 0;
      for (const int p : own) {
        count += present_[p];
      }
      if (count == 0) {
        continue;
      }
      // Ink is strip area over s², so the half widths must sum to target x s; for target 0.3, s =
      // 10 and three walls, each asks 1.0.
      const double each = targets_.at(c, r) * cellSize_ / count;
      for (const int p : own) {
        if (present_[p] != 0) {
          asked[p] += each;
          ++askers[p];
        }
      }
    }
  }
  // Every present piece has at least one asker; the max only guards absent pieces, which stay 0.
  for (size_t p = 0; p < half_.size(); ++p) {
    half_[p] =
        present_[p] != 0 ? std::clamp(asked[p] / std::max(1, askers[p]), narrowest_, widest_) : 0.0;
  }
}

double WallFit::Improve() {
  // One sum per part, so parts running side by side never add to the same slot.
  std::vector<double> squares(static_cast<size_t>(parts_), 0.0);
  InParts(columns_ + 1, parts_, [this](int, int from, int to) { FindCorners(from, to); });
  InParts(columns_, parts_, [this, &squares](int part, int from, int to) {
    squares[static_cast<size_t>(part)] += MeasureCells(from, to);
  });
  InParts(columns_ - 1, parts_, [this, &squares](int part, int from, int to) {
    squares[static_cast<size_t>(part)] += AverageWindows(from, to);
  });
  InParts(columns_, parts_, [this](int, int from, int to) { SpreadErrors(from, to); });
  InParts(columns_ + 1, parts_, [this](int, int from, int to) { GatherCorners(from, to); });
  InParts(columns_ + 1, parts_, [this](int, int from, int to) { MoveVerticalPieces(from, to); });
  InParts(columns_, parts_, [this](int, int from, int to) { MoveHorizontalPieces(from, to); });
  // The error is measured before the moves, so this is the error the round started from.
  return std::accumulate(squares.begin(), squares.end(), 0.0);
}

// Ties keep the first piece visited, since only a strictly wider piece replaces the current one.
void WallFit::FindCorners(int fromX, int toX) {
  for (int x = fromX; x < toX; ++x) {
    for (int y = 0; y <= rows_; ++y) {
      double widest = 0.0;
      int piece = kNoPiece;
      bool inner = false;
      ForEachPieceAtCorner(
          x, y, columns_, rows_, [&](bool vertical, int line, int along, bool strokedTwice) {
            const int p = vertical ? Vertical(line, along) : Horizontal(line, along);
            if (half_[p] > widest) {
              widest = half_[p];
              piece = p;
              inner = strokedTwice;
            }
          });
      const int v = Vertex(x, y);
      radius_[v] = widest;
      widestPiece_[v] = piece;
      widestInner_[v] = static_cast<uint8_t>(inner);
    }
  }
}

// Built like CoverOf, but from the current half widths and the caps FindCorners just found.
CellCover WallFit::CoverOfCell(int c, int r) const {
  CellCover cover;
  cover.left = half_[Vertical(c, r)];
  cover.right = half_[Vertical(c + 1, r)];
  cover.top = half_[Horizontal(r, c)];
  cover.bottom = half_[Horizontal(r + 1, c)];
  const std::array<int, 4> corners{Vertex(c, r), Vertex(c + 1, r), Vertex(c + 1, r + 1),
                                   Vertex(c, r + 1)};
  for (size_t k = 0; k < 4; ++k) {
    cover.cornerRadius[k] = radius_[corners[k]];
    cover.cornerStrokedTwice[k] = widestInner_[corners[k]] != 0;
  }
  // The cell's centre is ((c + 1) s, (r + 1) s), and its wall lines lie half a cell either side of
  // it.
  cover.leftLine = (c + 0.5) * cellSize_;
  cover.rightLine = (c + 1.5) * cellSize_;
  cover.topLine = (r + 0.5) * cellSize_;
  cover.bottomLine = (r + 1.5) * cellSize_;
  // Outer sides of the grid belong to one cell only and are stroked once.
  cover.strokedTwice = {c > 0, r > 0, c + 1 < columns_, r + 1 < rows_};
  return cover;
}

double WallFit::MeasureCells(int fromColumn, int toColumn) {
  double squares = 0.0;
  for (int c = fromColumn; c < toColumn; ++c) {
    for (int r = 0; r < rows_; ++r) {
      const int cell = Cell(c, r);
      ink_[cell] = InkOf(CoverOfCell(c, r), cellSize_);
      // A positive error means the cell carries too much ink.
      error_[cell] = ink_[cell].ink - targets_.at(c, r);
      squares += error_[cell] * error_[cell];
    }
  }
  return squares;
}

// Window (c, r) covers cells c..c + 1 by r..r + 1.
double WallFit::AverageWindows(int fromColumn, int toColumn) {
  double squares = 0.0;
  for (int c = fromColumn; c < toColumn; ++c) {
    for (int r = 0; r + 1 < rows_; ++r) {
      const double mean = (error_[Cell(c, r)] + error_[Cell(c + 1, r)] + error_[Cell(c, r + 1)] +
                           error_[Cell(c + 1, r + 1)]) /
                          4.0;
      windowMean_[Window(c, r)] = mean;
      squares += kNeighbourWeight * mean * mean;
    }
  }
  return squares;
}

// A cell's own error and a quarter of each window's around it.
void WallFit::SpreadErrors(int fromColumn, int toColumn) {
  for (int c = fromColumn; c < toColumn; ++c) {
    for (int r = 0; r < rows_; ++r) {
      double windows = 0.0;
      // Corner cell (0, 0) lies in one window; an inner cell lies in four.
      for (int wc = std::max(c - 1, 0); wc <= std::min(c, columns_ - 2); ++wc) {
        for (int wr = std::max(r - 1, 0); wr <= std::min(r, rows_ - 2); ++wr) {
          windows += windowMean_[Window(wc, wr)];
        }
      }
      // Half the objective's derivative with respect to this cell's ink: e² gives e, and each
      // window's weighted mean² gives a quarter of its mean.
      pull_[Cell(c, r)] = error_[Cell(c, r)] + kNeighbourWeight * windows / 4.0;
    }
  }
}

// What the up to four cells around a grid point ask of the cap there.
void WallFit::GatherCorners(int fromX, int toX) {
  for (int x = fromX; x < toX; ++x) {
    for (int y = 0; y <= rows_; ++y) {
      double slope = 0.0;
      double curvature = 0.0;
      // Grid point (x, y) is corner 2 of the cell up-left, 3 of the cell up-right, 1 of the cell
      // down-left and 0 of the cell down-right, in CoverOfCell's corner order.
      const auto add = [&](int c, int r, size_t corner) {
        if (c < 0 || r < 0 || c >= columns_ || r >= rows_) {
          return;
        }
        const double rate = ink_[Cell(c, r)].perCornerRadius[corner];
        slope += pull_[Cell(c, r)] * rate;
        // Gauss-Newton keeps only squared first rates; the windows' share enters later through
        // kCurvatureScale.
        curvature += rate * rate;
      };
      add(x - 1, y - 1, 2);
      add(x, y - 1, 3);
      add(x - 1, y, 1);
      add(x, y, 0);
      cornerSlope_[Vertex(x, y)] = slope;
      cornerCurvature_[Vertex(x, y)] = curvature;
    }
  }
}

// A cap's radius is the widest piece's half width, so only that piece feels what the cap's cells
// ask.
void WallFit::AddCorner(int piece, int vertex, double& slope, double& curvature) const {
  if (widestPiece_[vertex] == piece) {
    slope += cornerSlope_[vertex];
    curvature += cornerCurvature_[vertex];
  }
}

// Vertical line j is the right side of cell j - 1 and the left side of cell j; the outermost lines
// have only one cell.
void WallFit::MoveVerticalPieces(int fromLine, int toLine) {
  for (int j = fromLine; j < toLine; ++j) {
    for (int r = 0; r < rows_; ++r) {
      const int piece = Vertical(j, r);
      // Absent pieces never move and keep half width 0.
      if (present_[piece] == 0) {
        continue;
      }
      double slope = 0.0;
      double curvature = 0.0;
      if (j > 0) {
        const double rate = ink_[Cell(j - 1, r)].perRight;
        slope += pull_[Cell(j - 1, r)] * rate;
        curvature += rate * rate;
      }
      if (j < columns_) {
        const double rate = ink_[Cell(j, r)].perLeft;
        slope += pull_[Cell(j, r)] * rate;
        curvature += rate * rate;
      }
      AddCorner(piece, Vertex(j, r), slope, curvature);
      AddCorner(piece, Vertex(j, r + 1), slope, curvature);
      Move(piece, slope, curvature);
    }
  }
}

// Horizontal line i is the bottom of cell row i - 1 and the top of row i.
void WallFit::MoveHorizontalPieces(int fromColumn, int toColumn) {
  for (int c = fromColumn; c < toColumn; ++c) {
    for (int i = 0; i <= rows_; ++i) {
      const int piece = Horizontal(i, c);
      if (present_[piece] == 0) {
        continue;
      }
      double slope = 0.0;
      double curvature = 0.0;
      if (i > 0) {
        const double rate = ink_[Cell(c, i - 1)].perBottom;
        slope += pull_[Cell(c, i - 1)] * rate;
        curvature += rate * rate;
      }
      if (i < rows_) {
        const double rate = ink_[Cell(c, i)].perTop;
        slope += pull_[Cell(c, i)] * rate;
        curvature += rate * rate;
      }
      AddCorner(piece, Vertex(c, i), slope, curvature);
      AddCorner(piece, Vertex(c + 1, i), slope, curvature);
      Move(piece, slope, curvature);
    }
  }
}

void WallFit::Move(int piece, double slope, double curvature) {
  // With no rates there is no step to take, and the velocity is kept.
  if (curvature <= 0.0) {
    return;
  }
  // Velocity 0.2, slope 0.01, curvature 0.005: 0.5 x 0.2 - 0.3 x 0.01 / (1.5 x 0.005) = 0.1 - 0.4
  // = -0.3.
  const double step =
      kMomentum * velocity_[piece] - kStepShare * slope / (kCurvatureScale * curvature);
  const double moved = std::clamp(half_[piece] + step, narrowest_, widest_);
  // The velocity stores the move after clamping, so a piece pinned at a limit loses its momentum
  // past it.
  velocity_[piece] = moved - half_[piece];
  half_[piece] = moved;
}

// Both cells beside a piece report the same doubled width.
WallWidths WallFit::Widths() const {
  WallWidths widths(columns_, rows_);
  for (int c = 0; c < columns_; ++c) {
    for (int r = 0; r < rows_; ++r) {
      widths.at(c, r) = {static_cast<float>(2.0 * half_[Vertical(c, r)]),
                         static_cast<float>(2.0 * half_[Horizontal(r, c)]),
                         static_cast<float>(2.0 * half_[Vertical(c + 1, r)]),
                         static_cast<float>(2.0 * half_[Horizontal(r + 1, c)])};
    }
  }
  return widths;
}

}  // namespace quillon
