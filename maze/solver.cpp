#include "maze/solver.h"

#include <algorithm>

namespace quillon {

namespace {

void CopyLiveArea(const MazeGrid& maze, const ProjectDims& dims, SolutionGrid& solution) {
  for (int c = 0; c < dims.columns; ++c) {
    MazeCell* column = solution[c];
    std::copy_n(maze[c], dims.rows, column);
    for (int r = 0; r < dims.rows; ++r) {
      column[r].onPath = true;
    }
  }
}

struct WaysOut {
  int count = 0;
  CellPos last = kNoCell;  // the last neighbour counted
};

// Dead-end filling by following each dead end back until it meets a junction.
// Removing a cell with one way out changes only the count of the neighbour it
// leads to, so walking on to that neighbour reaches every removal that the
// pass-by-pass method makes. On a connected maze the cells that remain do not
// depend on the order of removals, so one sweep gives the same solution.
class DeadEndFiller {
 public:
  DeadEndFiller(SolutionGrid& solution, const ProjectDims& dims)
      : solution_(solution), end_{dims.columns - 1, dims.rows - 1} {}

  // Only a cell with a single open side can start a dead end: any other cell
  // whose count drops to one does so when a walk removes its neighbour, and
  // that walk goes on to it at once. So the sweep needs no neighbour's flags.
  bool MayStartDeadEnd(CellPos p) const { return OpenSides(p) == 1; }

  void FillFrom(CellPos p) {
    while (!IsEnd(p) && solution_.at(p).onPath) {
      const WaysOut ways = Count(p);
      if (ways.count != 1) {
        return;
      }
      solution_.at(p).onPath = false;
      p = ways.last;
    }
  }

 private:
  bool IsEnd(CellPos p) const { return (p.column == 0 && p.row == 0) || p == end_; }

  // Sides leading out of the live area never count, whatever their wall flag
  // says, so nothing outside the live area is ever read.
  bool LeftOpen(const MazeCell& cell, int c) const { return !cell.leftWall && c > 0; }
  bool TopOpen(const MazeCell& cell, int r) const { return !cell.topWall && r > 0; }
  bool RightOpen(const MazeCell& cell, int c) const { return !cell.rightWall && c < end_.column; }
  bool BottomOpen(const MazeCell& cell, int r) const { return !cell.bottomWall && r < end_.row; }

  int OpenSides(CellPos p) const {
    const MazeCell& cell = solution_.at(p);
    return int{LeftOpen(cell, p.column)} + int{TopOpen(cell, p.row)} +
           int{RightOpen(cell, p.column)} + int{BottomOpen(cell, p.row)};
  }

  WaysOut Count(CellPos p) const {
    const int c = p.column;
    const int r = p.row;
    const MazeCell& cell = solution_[c][r];
    WaysOut ways;
    auto consider = [&](bool open, int nc, int nr) {
      if (open && solution_[nc][nr].onPath) {
        ++ways.count;
        ways.last = {nc, nr};
      }
    };
    consider(LeftOpen(cell, c), c - 1, r);
    consider(TopOpen(cell, r), c, r - 1);
    consider(RightOpen(cell, c), c + 1, r);
    consider(BottomOpen(cell, r), c, r + 1);
    return ways;
  }

  SolutionGrid& solution_;
  CellPos end_;
};

}  // namespace

void SolveMaze(const MazeGrid& maze, const ProjectDims& dims, SolutionGrid& solution) {
  RequireFitsGrid(dims);
  CopyLiveArea(maze, dims, solution);
  DeadEndFiller filler(solution, dims);
  for (int c = 0; c < dims.columns; ++c) {
    for (int r = 0; r < dims.rows; ++r) {
      if (filler.MayStartDeadEnd({c, r})) {
        filler.FillFrom({c, r});
      }
    }
  }
}

}  // namespace quillon
