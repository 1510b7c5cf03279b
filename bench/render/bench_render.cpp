#include <benchmark/benchmark.h>

#include <QImage>
#include <chrono>

#include "maze/solver.h"
#include "render/bands.h"
#include "render/renderer.h"
#include "render/stampedsides.h"
#include "render/wallstrips.h"
#include "render/wallwidths.h"
#include "tests/render/mazefixture.h"
#include "tests/render/picturediff.h"
#include "tests/render/referencedrawing.h"

namespace quillon {
namespace {

using Clock = std::chrono::steady_clock;

// A maze as the main window draws it after a crop: generated, with a tone
// pattern that uses every grey level.
std::unique_ptr<MazeEngine> TonedMaze(int cells, int cellSize) {
  auto engine = testing::GeneratedMaze(cells, cells, cellSize, 2026);
  testing::PaintTones(*engine, testing::MixedTone);
  return engine;
}

template <typename Step>
double Seconds(Step step) {
  const auto start = Clock::now();
  step();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The drawing against its reference, one painter over the whole picture, and
// against the floor, a plain fill of the same picture, each timed in every
// iteration so that the ratios come from the same moments of the machine.
// The time reported is the drawing's; `pixelsDiffering` and `largestDifference`
// say how far its picture is from the painter's.
void BM_DrawingAgainstOnePainter(benchmark::State& state) {
  const auto engine = TonedMaze(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const float factor = 1.0F;
  QImage drawn;
  RenderMaze(drawn, *engine, factor);
  QImage reference(drawn.size(), drawn.format());
  testing::DrawReference(reference, *engine, ClassicWallWidths(*engine, factor));
  const testing::PictureDifference difference = testing::CompareToReference(drawn, reference);
  double ours = 0;
  double painter = 0;
  double fill = 0;
  for (auto _ : state) {
    const double seconds = Seconds([&] { RenderMaze(drawn, *engine, factor); });
    state.SetIterationTime(seconds);
    ours += seconds;
    painter += Seconds(
        [&] { testing::DrawReference(reference, *engine, ClassicWallWidths(*engine, factor)); });
    fill += Seconds([&] { reference.fill(Qt::white); });
    benchmark::DoNotOptimize(drawn.constBits());
  }
  state.counters["painterMs"] = painter * 1000 / static_cast<double>(state.iterations());
  state.counters["fillMs"] = fill * 1000 / static_cast<double>(state.iterations());
  state.counters["toPainter"] = ours / painter;
  state.counters["toFill"] = ours / fill;
  state.counters["pixelsDiffering"] = static_cast<double>(difference.differingPixels);
  state.counters["largestDifference"] = difference.largest;
}

BENCHMARK(BM_DrawingAgainstOnePainter)
    ->ArgNames({"cells", "cellSize"})
    ->Args({150, 20})
    ->Args({400, 20})
    ->Args({400, 40})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

// A redraw into the picture the window already has, as "Wall Thickness" does.
void BM_RenderMaze(benchmark::State& state) {
  const auto engine = TonedMaze(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  QImage picture;
  RenderMaze(picture, *engine, 1.0F);
  for (auto _ : state) {
    RenderMaze(picture, *engine, 1.0F);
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

// The strips on one thread and on two, stamps made beforehand.
void BM_WallStrips(benchmark::State& state) {
  const auto engine = TonedMaze(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  QImage picture;
  RenderMaze(picture, *engine, 1.0F);
  const std::optional<StampedSides> sides =
      StampSides(*engine, ClassicWallWidths(*engine, 1.0F), 4096, picture);
  for (auto _ : state) {
    DrawWallsInStrips(picture, *engine, *sides, {}, static_cast<int>(state.range(2)));
    benchmark::DoNotOptimize(picture.constBits());
  }
}

BENCHMARK(BM_WallStrips)
    ->ArgNames({"cells", "cellSize", "threads"})
    ->Args({400, 20, 1})
    ->Args({400, 20, 2})
    ->Args({400, 40, 1})
    ->Args({400, 40, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What the painter fallback costs, for sides of nearly all different widths.
void BM_PainterInBands(benchmark::State& state) {
  const auto engine = TonedMaze(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  QImage picture;
  RenderMaze(picture, *engine, 1.0F);
  const WallWidths widths = ClassicWallWidths(*engine, 1.0F);
  for (auto _ : state) {
    DrawMazeInBands(picture, *engine, widths, static_cast<int>(state.range(2)));
    benchmark::DoNotOptimize(picture.constBits());
  }
}

BENCHMARK(BM_PainterInBands)
    ->ArgNames({"cells", "cellSize", "bands"})
    ->Args({400, 20, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DrawSolution(benchmark::State& state) {
  const auto engine = TonedMaze(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  SolveMaze(engine->maze, engine->dims, engine->solution);
  QImage picture;
  RenderMaze(picture, *engine, 1.0F);
  // Laying the dots again over the same picture costs what laying them once does.
  for (auto _ : state) {
    DrawSolution(picture, *engine);
    benchmark::DoNotOptimize(picture.constBits());
  }
}

BENCHMARK(BM_DrawSolution)
    ->ArgNames({"cells", "cellSize"})
    ->Args({400, 20})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace quillon
