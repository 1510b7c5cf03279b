#include <benchmark/benchmark.h>

#include <QImage>

#include "render/bands.h"
#include "render/renderer.h"
#include "tests/render/mazefixture.h"

namespace quillon {
namespace {

// A maze as the main window draws it after a crop: generated, with a tone
// pattern that uses every grey level.
std::unique_ptr<MazeEngine> TonedMaze(int cells, int cellSize) {
  auto engine = testing::GeneratedMaze(cells, cells, cellSize, 2026);
  testing::PaintTones(*engine, testing::MixedTone);
  return engine;
}

void BM_RenderMaze(benchmark::State& state) {
  const auto engine = TonedMaze(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  QImage picture;
  for (auto _ : state) {
    RenderMaze(picture, *engine, 1.0F);
    benchmark::DoNotOptimize(picture.constBits());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}

// The same drawing in a given number of bands; one band is the single painter.
void BM_DrawInBands(benchmark::State& state) {
  const auto engine = TonedMaze(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  QImage picture;
  RenderMaze(picture, *engine, 1.0F);
  for (auto _ : state) {
    DrawMazeInBands(picture, *engine, ClassicWallWidths(*engine, 1.0F),
                    static_cast<int>(state.range(2)));
    benchmark::DoNotOptimize(picture.constBits());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}

BENCHMARK(BM_RenderMaze)
    ->ArgNames({"cells", "cellSize"})
    ->Args({150, 20})
    ->Args({400, 20})
    ->Args({400, 40})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_DrawInBands)
    ->ArgNames({"cells", "cellSize", "bands"})
    ->Args({150, 20, 1})
    ->Args({150, 20, 2})
    ->Args({400, 20, 1})
    ->Args({400, 20, 2})
    ->Args({400, 40, 1})
    ->Args({400, 40, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace quillon
