// Pen-plotter mode: building the strokes and ordering them. The travel the
// ordering leaves is reported against the strokes' writing order, the time
// against writing the classic outline plot of the same maze in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "export/penstrokes.h"
#include "export/plotfile.h"
#include "export/plotlayout.h"
#include "export/strokeorder.h"
#include "tests/render/mazefixture.h"

namespace quillon {
namespace {

// One pen-plot case: the maze's side in cells and the sheet name to fit it to.
struct PenCase {
  int cells;
  const char* sheet;  // nullptr: one millimetre per pixel
};

// The same maze every time: fixed seed 2026, cell size 20, and the mixed tone pattern.
std::unique_ptr<MazeEngine> TonedMaze(int cells) {
  auto engine = testing::GeneratedMaze(cells, cells, 20, 2026);
  testing::PaintTones(*engine, testing::MixedTone);
  return engine;
}

// Pen mode. A null sheet leaves fitSheet at its default, and a name such as "a3" is parsed into a
// sheet.
PlotSettings PenSettings(const char* sheet) {
  PlotSettings settings;
  settings.mode = PlotMode::Pen;
  if (sheet != nullptr) {
    settings.fitSheet = ParseSheet(QString::fromLatin1(sheet));
  }
  return settings;
}

// The best of three runs, so a busy moment of the machine does not count.
double SecondsOf(const std::function<void()>& work) {
  // Starts far above any run's time, so the first run always replaces it.
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// Times only OrderStrokes, then reports the stroke count, the scale, the pen-down length and the
// pen-up travel before and after ordering in metres. The classic outline plot's time is reported
// alongside, for comparison.
void BM_OrderPenStrokes(benchmark::State& state, PenCase c) {
  const auto engine = TonedMaze(c.cells);
  const PlotSettings settings = PenSettings(c.sheet);
  const PlotLayout layout = LayoutPlot(engine->dims, settings);
  const std::vector<PenStroke> written = PenStrokes(*engine, layout, settings.penWidthMm);
  // The reference is timed once, before the loop, and is not part of the benchmark's own time.
  const double reference = SecondsOf([&] { benchmark::DoNotOptimize(BuildPlotFile(*engine)); });
  std::vector<PenStroke> ordered;
  for (auto _ : state) {
    // Copying is excluded from the time; each iteration orders a fresh copy in writing order, not
    // an already ordered list.
    state.PauseTiming();
    ordered = written;
    state.ResumeTiming();
    OrderStrokes(ordered, PlotPoint{0, 0});
  }
  // Both travels start at the plot origin, so travel_ratio below 1 means the ordering shortened
  // pen-up travel.
  const double before = PenUpUnits(written, PlotPoint{0, 0});
  const double after = PenUpUnits(ordered, PlotPoint{0, 0});
  state.counters["strokes"] = static_cast<double>(written.size());
  state.counters["mm_per_px"] = layout.mmPerPixel;
  // Plot units divided by units per millimetre, then by 1000, give metres.
  state.counters["pen_down_m"] = PenDownUnits(ordered) / kPlotUnitsPerMm / 1000.0;
  state.counters["pen_up_before_m"] = before / kPlotUnitsPerMm / 1000.0;
  state.counters["pen_up_after_m"] = after / kPlotUnitsPerMm / 1000.0;
  state.counters["travel_ratio"] = after / before;
  state.counters["outline_plot_s"] = reference;
}

void BM_BuildPenPlot(benchmark::State& state, PenCase c) {
  const auto engine = TonedMaze(c.cells);
  const PlotSettings settings = PenSettings(c.sheet);
  for (auto _ : state) {
    benchmark::DoNotOptimize(BuildPlot(*engine, settings));
  }
}

// BENCHMARK_CAPTURE passes the case as a second argument and appends its label to the benchmark's
// name.
BENCHMARK_CAPTURE(BM_OrderPenStrokes, 100_on_A3, PenCase{100, "a3"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_OrderPenStrokes, 400_on_A0, PenCase{400, "a0"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_OrderPenStrokes, 100_at_1mm, PenCase{100, nullptr})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The 400-cell maze at one millimetre per pixel is limited to one iteration.
BENCHMARK_CAPTURE(BM_OrderPenStrokes, 400_at_1mm, PenCase{400, nullptr})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
// Times the whole pen plot build for the largest case, from engine to finished plot.
BENCHMARK_CAPTURE(BM_BuildPenPlot, 400_on_A0, PenCase{400, "a0"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace quillon
