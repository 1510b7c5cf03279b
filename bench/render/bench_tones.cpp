// The faithful rule's cost against the drawing it feeds, in the same run:
// working out the wall widths, and the whole redraw with them.
#include <benchmark/benchmark.h>

#include <QImage>

#include "render/drawingoptions.h"
#include "render/renderer.h"
#include "tests/render/mazefixture.h"

namespace quillon {
namespace {

std::unique_ptr<MazeEngine> TonedMaze(int cells, int cellSize) {
  auto engine = testing::GeneratedMaze(cells, cells, cellSize, 2026);
  testing::PaintTones(*engine, testing::MixedTone);
  return engine;
}

DrawingOptions OptionsFor(int64_t faithful) {
  return {1.0F, faithful != 0 ? ToneRule::Faithful : ToneRule::Classic, false};
}

// Arguments: cells each way, cell size, 0 classic or 1 faithful.
void BM_WallWidthsFor(benchmark::State& state) {
  const auto engine = TonedMaze(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const DrawingOptions options = OptionsFor(state.range(2));
  for (auto _ : state) {
    WallWidths widths = WallWidthsFor(*engine, options);
    benchmark::DoNotOptimize(widths);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}

// The redraw "Wall Thickness" makes: the widths, then the picture.
void BM_RenderMazeWithRule(benchmark::State& state) {
  const auto engine = TonedMaze(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const DrawingOptions options = OptionsFor(state.range(2));
  QImage picture;
  for (auto _ : state) {
    RenderMaze(picture, *engine, options);
    benchmark::DoNotOptimize(picture.constBits());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}

void Mazes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"cells", "cellSize", "faithful"})
      ->Args({150, 20, 0})
      ->Args({150, 20, 1})
      ->Args({400, 20, 0})
      ->Args({400, 20, 1})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}
BENCHMARK(BM_WallWidthsFor)->Apply(Mazes);
BENCHMARK(BM_RenderMazeWithRule)->Apply(Mazes);

}  // namespace
}  // namespace quillon
