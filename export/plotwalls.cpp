#include "export/plotwalls.h"

#include <algorithm>

namespace quillon {

namespace {

// Half the full wall width of a cell of this tone, kept as a float like the
// plot's corners.
float HalfWidth(int32_t cellSize, int32_t tone) {
  const double h = cellSize / 2.0;
  const double q = cellSize / 4.0;
  return static_cast<float>((h - h * tone / 255.0 + q) * 0.5);
}

// The half-width of a cell's wall if the flag is set, 0 otherwise.
float Candidate(bool wallSet, int32_t cellSize, int32_t tone) {
  return wallSet ? HalfWidth(cellSize, tone) : 0.0F;
}

}  // namespace

float HorizontalHalfWidth(const MazeEngine& engine, int i, int c) {
  const ProjectDims& dims = engine.dims;
  float below = 0.0F;
  float above = 0.0F;
  if (i <= dims.rows - 1) {
    below = Candidate(engine.maze[c][i].topWall, dims.cellSize, engine.tones[c][i]);
  }
  if (i >= 1) {
    above = Candidate(engine.maze[c][i - 1].bottomWall, dims.cellSize, engine.tones[c][i - 1]);
  }
  return std::max(below, above);
}

float VerticalHalfWidth(const MazeEngine& engine, int j, int r) {
  const ProjectDims& dims = engine.dims;
  float right = 0.0F;
  float left = 0.0F;
  if (j <= dims.columns - 1) {
    right = Candidate(engine.maze[j][r].leftWall, dims.cellSize, engine.tones[j][r]);
  }
  if (j >= 1) {
    left = Candidate(engine.maze[j - 1][r].rightWall, dims.cellSize, engine.tones[j - 1][r]);
  }
  return std::max(right, left);
}

}  // namespace quillon
