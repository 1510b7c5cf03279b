/*
 * Keeps the program's single engine and moves whole maze states between engines. Copying writes
 * every cell of the full-capacity grids, live or not, and leaves the generator's frontier alone;
 * swapping exchanges the grids' arrays instead of their cells.
 */
#include "maze/engine.h"

#include <algorithm>
#include <utility>

namespace quillon {

namespace {

template <typename T>
void CopyGrid(const FixedGrid<T>& from, FixedGrid<T>& to) {
  std::copy_n(from.data(), FixedGrid<T>::kCellCount, to.data());
}

}  // namespace

MazeEngine& Engine() {
  static MazeEngine engine;
  return engine;
}

void CopyMazeState(const MazeEngine& from, MazeEngine& to) {
  CopyGrid(from.maze, to.maze);
  CopyGrid(from.solution, to.solution);
  CopyGrid(from.tones, to.tones);
  to.dims = from.dims;
  to.generator.difficulty = from.generator.difficulty;
  to.generator.lastDirection = from.generator.lastDirection;
  to.generator.random = from.generator.random;
  to.generator.startDirection = from.generator.startDirection;
}

void SwapMazeState(MazeEngine& a, MazeEngine& b) noexcept {
  // A FixedGrid holds its cells through a unique_ptr, so swapping two grids moves only the owned
  // arrays.
  std::swap(a.maze, b.maze);
  std::swap(a.solution, b.solution);
  std::swap(a.tones, b.tones);
  std::swap(a.dims, b.dims);
  std::swap(a.generator.difficulty, b.generator.difficulty);
  std::swap(a.generator.lastDirection, b.generator.lastDirection);
  std::swap(a.generator.random, b.generator.random);
  std::swap(a.generator.startDirection, b.generator.startDirection);
}

}  // namespace quillon
