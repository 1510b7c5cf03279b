#include "maze/solver.h"

namespace quillon {

namespace {

int WaysOut(const SolutionGrid& s, int c, int r) {
  const MazeCell& cell = s[c][r];
  return int{!cell.leftWall && s[c - 1][r].onPath} + int{!cell.topWall && s[c][r - 1].onPath} +
         int{!cell.rightWall && s[c + 1][r].onPath} + int{!cell.bottomWall && s[c][r + 1].onPath};
}

}  // namespace

void SolveMaze(const MazeGrid& maze, const ProjectDims& dims, SolutionGrid& solution) {
  for (int c = 0; c < dims.columns; ++c) {
    for (int r = 0; r < dims.rows; ++r) {
      solution[c][r] = maze[c][r];
      solution[c][r].onPath = true;
    }
  }
  const int lastColumn = dims.columns - 1;
  const int lastRow = dims.rows - 1;
  bool removed = true;
  while (removed) {
    removed = false;
    for (int c = 0; c < dims.columns; ++c) {
      for (int r = 0; r < dims.rows; ++r) {
        const bool isEnd = (c == 0 && r == 0) || (c == lastColumn && r == lastRow);
        if (solution[c][r].onPath && !isEnd && WaysOut(solution, c, r) == 1) {
          solution[c][r].onPath = false;
          removed = true;
        }
      }
    }
  }
}

}  // namespace quillon
