#include "render/faithfulwidths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "render/wallink.h"

namespace quillon {

namespace {

// How much the 2 x 2 means count against the cells' own errors, how far each
// round goes of the way a lone wall would go, and when to stop.
constexpr double kNeighbourWeight = 2.0;
constexpr double kStepShare = 0.15;
constexpr double kMomentum = 0.6;
constexpr int kMostRounds = 24;
constexpr double kSettled = 1e-5;

constexpr int kNoPiece = -1;

// The maze's wall pieces in one array (vertical ones first), their half
// widths, and for every cell its own pieces and corners.
class WallSystem {
 public:
  WallSystem(const MazeEngine& engine, const InkTargets& targets);

  void StartFromTargets();
  // One round: every piece moves towards its best width at once. Returns the
  // error before the round.
  double Improve();
  WallWidths Widths() const;

 private:
  int Cell(int c, int r) const { return c * rows_ + r; }
  int Vertical(int line, int row) const { return line * rows_ + row; }
  int Horizontal(int line, int column) const {
    return verticalCount_ + column * (rows_ + 1) + line;
  }
  int Vertex(int x, int y) const { return x * (rows_ + 1) + y; }
  // Inner walls are stroked by both of their cells.
  bool IsInner(int piece) const {
    if (piece < verticalCount_) {
      const int line = piece / rows_;
      return line > 0 && line < columns_;
    }
    const int line = (piece - verticalCount_) % (rows_ + 1);
    return line > 0 && line < rows_;
  }

  void FindCorners();
  CellCover CoverOfCell(int c, int r) const;
  double MeasureCells();
  double SpreadErrors();
  void Step();

  int columns_;
  int rows_;
  double cellSize_;
  int verticalCount_;
  double narrowest_;
  double widest_;
  const InkTargets& targets_;

  std::vector<double> half_;       // per piece, 0 where there is no wall
  std::vector<uint8_t> present_;   // per piece
  std::vector<double> radius_;     // per grid point: the widest cap there
  std::vector<int> widestPiece_;   // per grid point
  std::vector<CellInk> ink_;       // per cell
  std::vector<double> error_;      // per cell: ink - target
  std::vector<double> pull_;       // per cell: how the error moves the walls
  std::vector<double> slope_;      // per piece
  std::vector<double> curvature_;  // per piece
  std::vector<double> velocity_;   // per piece: the last move
};

WallSystem::WallSystem(const MazeEngine& engine, const InkTargets& targets)
    : columns_(engine.dims.columns),
      rows_(engine.dims.rows),
      cellSize_(engine.dims.cellSize),
      verticalCount_((columns_ + 1) * rows_),
      narrowest_(kMinimumWallPixels / 2.0),
      widest_(WidestFaithfulWall(engine.dims.cellSize) / 2.0),
      targets_(targets) {
  const size_t pieces = static_cast<size_t>(verticalCount_ + (rows_ + 1) * columns_);
  const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
  const size_t vertices = static_cast<size_t>(columns_ + 1) * static_cast<size_t>(rows_ + 1);
  half_.assign(pieces, 0.0);
  present_.assign(pieces, 0);
  radius_.assign(vertices, 0.0);
  widestPiece_.assign(vertices, kNoPiece);
  ink_.resize(cells);
  error_.assign(cells, 0.0);
  pull_.assign(cells, 0.0);
  slope_.assign(pieces, 0.0);
  curvature_.assign(pieces, 0.0);
  velocity_.assign(pieces, 0.0);
  for (int c = 0; c < columns_; ++c) {
    for (int r = 0; r < rows_; ++r) {
      const MazeCell& cell = engine.maze[c][r];
      present_[Vertical(c, r)] |= static_cast<uint8_t>(cell.leftWall);
      present_[Vertical(c + 1, r)] |= static_cast<uint8_t>(cell.rightWall);
      present_[Horizontal(r, c)] |= static_cast<uint8_t>(cell.topWall);
      present_[Horizontal(r + 1, c)] |= static_cast<uint8_t>(cell.bottomWall);
    }
  }
}

// Each cell's target spread over its own walls as if they did not overlap,
// a wall taking the mean of what its two cells ask.
void WallSystem::StartFromTargets() {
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
      const double each = targets_.at(c, r) * cellSize_ / count;
      for (const int p : own) {
        if (present_[p] != 0) {
          asked[p] += each;
          ++askers[p];
        }
      }
    }
  }
  for (size_t p = 0; p < half_.size(); ++p) {
    half_[p] =
        present_[p] != 0 ? std::clamp(asked[p] / std::max(1, askers[p]), narrowest_, widest_) : 0.0;
  }
}

void WallSystem::FindCorners() {
  for (int x = 0; x <= columns_; ++x) {
    for (int y = 0; y <= rows_; ++y) {
      double widest = 0.0;
      int piece = kNoPiece;
      const auto consider = [&](int p) {
        if (half_[p] > widest) {
          widest = half_[p];
          piece = p;
        }
      };
      if (y > 0) {
        consider(Vertical(x, y - 1));
      }
      if (y < rows_) {
        consider(Vertical(x, y));
      }
      if (x > 0) {
        consider(Horizontal(y, x - 1));
      }
      if (x < columns_) {
        consider(Horizontal(y, x));
      }
      radius_[Vertex(x, y)] = widest;
      widestPiece_[Vertex(x, y)] = piece;
    }
  }
}

CellCover WallSystem::CoverOfCell(int c, int r) const {
  CellCover cover;
  cover.left = half_[Vertical(c, r)];
  cover.right = half_[Vertical(c + 1, r)];
  cover.top = half_[Horizontal(r, c)];
  cover.bottom = half_[Horizontal(r + 1, c)];
  const std::array<int, 4> corners{Vertex(c, r), Vertex(c + 1, r), Vertex(c + 1, r + 1),
                                   Vertex(c, r + 1)};
  for (size_t k = 0; k < 4; ++k) {
    cover.cornerRadius[k] = radius_[corners[k]];
    const int piece = widestPiece_[corners[k]];
    cover.cornerStrokedTwice[k] = piece != kNoPiece && IsInner(piece);
  }
  cover.leftLine = (c + 0.5) * cellSize_;
  cover.rightLine = (c + 1.5) * cellSize_;
  cover.topLine = (r + 0.5) * cellSize_;
  cover.bottomLine = (r + 1.5) * cellSize_;
  cover.strokedTwice = {c > 0, r > 0, c + 1 < columns_, r + 1 < rows_};
  return cover;
}

double WallSystem::MeasureCells() {
  double squares = 0.0;
  for (int c = 0; c < columns_; ++c) {
    for (int r = 0; r < rows_; ++r) {
      const int cell = Cell(c, r);
      ink_[cell] = InkOf(CoverOfCell(c, r), cellSize_);
      error_[cell] = ink_[cell].ink - targets_.at(c, r);
      squares += error_[cell] * error_[cell];
    }
  }
  return squares;
}

// Each cell's pull on its walls: its own error and a share of the error of
// every 2 x 2 window it lies in. Returns the windows' part of the error.
double WallSystem::SpreadErrors() {
  std::copy(error_.begin(), error_.end(), pull_.begin());
  double squares = 0.0;
  for (int c = 0; c + 1 < columns_; ++c) {
    for (int r = 0; r + 1 < rows_; ++r) {
      const std::array<int, 4> window{Cell(c, r), Cell(c + 1, r), Cell(c, r + 1),
                                      Cell(c + 1, r + 1)};
      double mean = 0.0;
      for (const int cell : window) {
        mean += error_[cell] / 4.0;
      }
      squares += kNeighbourWeight * mean * mean;
      for (const int cell : window) {
        pull_[cell] += kNeighbourWeight * mean / 4.0;
      }
    }
  }
  return squares;
}

void WallSystem::Step() {
  std::fill(slope_.begin(), slope_.end(), 0.0);
  std::fill(curvature_.begin(), curvature_.end(), 0.0);
  const auto add = [this](int piece, double pull, double perPixel) {
    slope_[piece] += pull * perPixel;
    curvature_[piece] += perPixel * perPixel;
  };
  for (int c = 0; c < columns_; ++c) {
    for (int r = 0; r < rows_; ++r) {
      const int cell = Cell(c, r);
      const CellInk& ink = ink_[cell];
      const double pull = pull_[cell];
      add(Vertical(c, r), pull, ink.perLeft);
      add(Vertical(c + 1, r), pull, ink.perRight);
      add(Horizontal(r, c), pull, ink.perTop);
      add(Horizontal(r + 1, c), pull, ink.perBottom);
      const std::array<int, 4> corners{Vertex(c, r), Vertex(c + 1, r), Vertex(c + 1, r + 1),
                                       Vertex(c, r + 1)};
      for (size_t k = 0; k < 4; ++k) {
        const int piece = widestPiece_[corners[k]];
        if (piece != kNoPiece) {
          add(piece, pull, ink.perCornerRadius[k]);
        }
      }
    }
  }
  // The neighbours' windows add about a quarter of the weight to each cell's
  // own error: the curvature a lone wall sees.
  const double curvatureScale = 1.0 + kNeighbourWeight / 4.0;
  for (size_t p = 0; p < half_.size(); ++p) {
    if (present_[p] == 0 || curvature_[p] <= 0.0) {
      continue;
    }
    const double move =
        kMomentum * velocity_[p] - kStepShare * slope_[p] / (curvatureScale * curvature_[p]);
    const double moved = std::clamp(half_[p] + move, narrowest_, widest_);
    velocity_[p] = moved - half_[p];
    half_[p] = moved;
  }
}

double WallSystem::Improve() {
  FindCorners();
  const double error = MeasureCells() + SpreadErrors();
  Step();
  return error;
}

WallWidths WallSystem::Widths() const {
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

}  // namespace

double MinimumPassage(int32_t cellSize) {
  return std::max(kMinimumPassagePixels, kMinimumPassageShare * cellSize);
}

double WidestFaithfulWall(int32_t cellSize) {
  // Each wall may reach half the rest of the cell into it. Where several
  // strokes end together their antialiased edges are blended over each other
  // and shade the pixel they cut almost fully; so the widest wall ends on a
  // pixel boundary, and no stroke of it or narrower shades a pixel beyond.
  // Walls run along whole pixels at even cell sizes and along half pixels at
  // odd ones.
  const double line = cellSize % 2 == 0 ? 0.0 : 0.5;
  const double reach = (cellSize - MinimumPassage(cellSize)) / 2.0;
  const double half = std::floor(line + reach) - line;
  return std::max(kMinimumWallPixels, 2.0 * half);
}

InkTargets::InkTargets(int32_t columns, int32_t rows)
    : columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      ink_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0.0) {}

WallWidths FaithfulWallWidths(const MazeEngine& engine, const InkTargets& targets) {
  const ProjectDims& dims = engine.dims;
  RequireFitsGrid(dims);
  if (targets.columns() != dims.columns || targets.rows() != dims.rows) {
    throw std::invalid_argument("ink targets for another maze size");
  }
  if (dims.columns == 0 || dims.rows == 0 || dims.cellSize <= 0) {
    return WallWidths(dims.columns, dims.rows);
  }
  WallSystem system(engine, targets);
  system.StartFromTargets();
  double previous = system.Improve();
  for (int round = 1; round < kMostRounds; ++round) {
    const double error = system.Improve();
    if (previous - error < kSettled * dims.columns * dims.rows) {
      break;
    }
    previous = error;
  }
  return system.Widths();
}

}  // namespace quillon
