#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "maze/engine.h"
#include "maze/mazestats.h"

namespace quillon {

// What a printed maze says about itself under the picture.
struct MazeFacts {
  int32_t columns = 0;
  int32_t rows = 0;
  uint64_t seed = 0;
  int32_t difficulty = 0;
  // How hard the maze turned out; unknown for facts made by hand.
  std::optional<MazeStatistics> statistics;
};

// The facts of the engine's last maze, measured.
MazeFacts FactsOf(const MazeEngine& engine);

// One line: "Maze 150 x 100 cells, seed 42, difficulty 25".
QString MazeCaption(const MazeFacts& facts);

// The measured line as the status line shows it (DescribeMaze), or nothing
// when the facts have no statistics.
QString MazeMeasures(const MazeFacts& facts);

}  // namespace quillon
