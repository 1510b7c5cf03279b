#pragma once

#include <QString>
#include <cstdint>

#include "maze/engine.h"

namespace quillon {

// What a printed maze says about itself under the picture. New facts (the
// solution's length, dead ends, ...) get a field here and a part in
// MazeCaption.
struct MazeFacts {
  int32_t columns = 0;
  int32_t rows = 0;
  uint64_t seed = 0;
  int32_t difficulty = 0;
};

// The facts of the engine's last maze.
MazeFacts FactsOf(const MazeEngine& engine);

// One line: "Maze 150 x 100 cells, seed 42, difficulty 25".
QString MazeCaption(const MazeFacts& facts);

}  // namespace quillon
