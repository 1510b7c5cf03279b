#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "maze/engine.h"
#include "maze/generator.h"
#include "maze/grid.h"

namespace quillon::testing {

// Engines are large (fixed capacity), so they live on the heap.
inline std::unique_ptr<MazeEngine> MakeEngine(int columns, int rows, int cellSize) {
  auto engine = std::make_unique<MazeEngine>();
  engine->dims = {columns, rows, cellSize, columns, rows};
  engine->tones.Fill(kWhiteTone);
  return engine;
}

// Every cell of the live area closed on all four sides, as the generator
// starts; passages are then opened by hand with RemoveWallBetween.
inline std::unique_ptr<MazeEngine> ClosedGrid(int columns, int rows, int cellSize) {
  auto engine = MakeEngine(columns, rows, cellSize);
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      engine->maze[c][r] = {true, true, true, true, true, false};
    }
  }
  return engine;
}

// The 2 x 1 maze of the exact examples: inner wall open, left cell black,
// right cell white.
inline std::unique_ptr<MazeEngine> TwoByOneExample(int cellSize = 5) {
  auto engine = ClosedGrid(2, 1, cellSize);
  RemoveWallBetween(engine->maze, {0, 0}, {1, 0});
  engine->tones[0][0] = 0;
  engine->tones[1][0] = kWhiteTone;
  return engine;
}

inline std::unique_ptr<MazeEngine> GeneratedMaze(int columns, int rows, int cellSize, uint64_t seed,
                                                 int32_t difficulty = 25) {
  auto engine = MakeEngine(columns, rows, cellSize);
  GenerateMaze(engine->maze, engine->dims, engine->generator, difficulty, seed);
  return engine;
}

// Sets every live tone from a function of the cell.
inline void PaintTones(MazeEngine& engine, const std::function<int32_t(int, int)>& toneOf) {
  for (int c = 0; c < engine.dims.columns; ++c) {
    for (int r = 0; r < engine.dims.rows; ++r) {
      engine.tones[c][r] = toneOf(c, r);
    }
  }
}

// A tone pattern with every grey level and sharp black/white neighbours.
inline int32_t MixedTone(int c, int r) {
  if ((c / 3 + r / 2) % 4 == 0) {
    return 0;
  }
  return (c * 37 + r * 11) % 256;
}

}  // namespace quillon::testing
