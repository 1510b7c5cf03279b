#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "export/gerberfile.h"
#include "export/plotfile.h"
#include "export/textfile.h"
#include "tests/render/mazefixture.h"

namespace quillon {
namespace {

// The largest maze the program makes, with a tone pattern that uses every grey
// level: about 2.3 million plot lines and 1.6 million Gerber lines.
std::unique_ptr<MazeEngine> LargestMaze() {
  auto engine = testing::GeneratedMaze(400, 400, 20, 2026);
  testing::PaintTones(*engine, testing::MixedTone);
  return engine;
}

void BM_WritePlotFile(benchmark::State& state) {
  const auto engine = LargestMaze();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("maze.plt"));
  for (auto _ : state) {
    WritePlotFile(path, *engine);
  }
}

void BM_WriteGerberFile(benchmark::State& state) {
  const auto engine = LargestMaze();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("maze.gbr"));
  for (auto _ : state) {
    WriteTextFile(path, BuildGerberFile(*engine, 1.0F));
  }
}

void BM_BuildPlotFile(benchmark::State& state) {
  const auto engine = LargestMaze();
  for (auto _ : state) {
    benchmark::DoNotOptimize(BuildPlotFile(*engine));
  }
}

void BM_BuildGerberFile(benchmark::State& state) {
  const auto engine = LargestMaze();
  for (auto _ : state) {
    benchmark::DoNotOptimize(BuildGerberFile(*engine, 1.0F));
  }
}

BENCHMARK(BM_WritePlotFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteGerberFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildPlotFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildGerberFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quillon
