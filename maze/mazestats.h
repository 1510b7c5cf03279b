#pragma once

#include <cstdint>
#include <string>

#include "maze/grid.h"

namespace quillon {

// How hard a maze turned out, measured on its walls. Only openings between
// two live cells count, so a border wall flag is never trusted.
struct MazeStatistics {
  int32_t cells = 0;
  // Cells on the shortest way from (0, 0) to (columns - 1, rows - 1), both
  // ends included; 0 when the end cannot be reached.
  int32_t solutionLength = 0;
  // Cells with a single opening, the start and the end cell not counted.
  int32_t deadEnds = 0;
  // Cells with three or four openings.
  int32_t junctions = 0;
  // Changes of direction along that shortest way.
  int32_t solutionTurns = 0;
  // The most cells in one row or column joined by openings in a line.
  int32_t longestCorridor = 0;

  // solutionLength as a share of all cells, 0 .. 1.
  double SolutionShare() const {
    return cells == 0 ? 0.0 : static_cast<double>(solutionLength) / cells;
  }

  friend bool operator==(const MazeStatistics&, const MazeStatistics&) = default;
};

// Measures the live area. Where the maze has a loop the shortest way is taken;
// of two equally short ways, the one found first trying left, up, right, down.
// Throws std::invalid_argument when the live area does not fit the grid.
MazeStatistics MeasureMaze(const MazeGrid& grid, const ProjectDims& dims);

// One line for people, the same wherever it is shown: "solution 1234 cells
// (5.5 % of all), 312 dead ends, 140 junctions, 410 turns, longest corridor 37
// cells". Independent of the locale.
std::string DescribeMaze(const MazeStatistics& statistics);

}  // namespace quillon
