#include <benchmark/benchmark.h>

#include <memory>

#include "maze/generator.h"
#include "maze/mazestats.h"
#include "maze/solver.h"
#include "tests/support/maze_reference.h"

namespace quillon {
namespace {

// Grids are large (6 MB each); one set is made once and reused by every run.
struct Workspace {
  MazeGrid maze;
  SolutionGrid solution;
  GeneratorState state;
};

Workspace& Shared() {
  static Workspace workspace;
  return workspace;
}

ProjectDims Square(int64_t side) {
  const auto n = static_cast<int32_t>(side);
  return {n, n, 5, n, n};
}

using Generator = uint64_t (*)(MazeGrid&, const ProjectDims&, GeneratorState&, int32_t,
                               std::optional<uint64_t>);
using Solver = void (*)(const MazeGrid&, const ProjectDims&, SolutionGrid&);

// Arguments: side of the square live area, difficulty.
template <Generator generate>
void BM_Generate(benchmark::State& bench) {
  Workspace& w = Shared();
  const ProjectDims dims = Square(bench.range(0));
  const auto difficulty = static_cast<int32_t>(bench.range(1));
  uint64_t seed = 1;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(generate(w.maze, dims, w.state, difficulty, seed++));
  }
  bench.SetItemsProcessed(bench.iterations() * dims.columns * dims.rows);
}

// Arguments: side of the square live area, difficulty of the maze solved.
template <Solver solve>
void BM_Solve(benchmark::State& bench) {
  Workspace& w = Shared();
  const ProjectDims dims = Square(bench.range(0));
  GenerateMaze(w.maze, dims, w.state, static_cast<int32_t>(bench.range(1)), 2026);
  for (auto _ : bench) {
    solve(w.maze, dims, w.solution);
    benchmark::DoNotOptimize(w.solution.data());
  }
  bench.SetItemsProcessed(bench.iterations() * dims.columns * dims.rows);
}

constexpr int kFullSide = 1001;

void ProgramSizes(benchmark::internal::Benchmark* b) {
  for (const int difficulty : {10, 25, 50, 99}) {
    b->Args({400, difficulty});
  }
  b->ArgNames({"side", "difficulty"});
  b->Unit(benchmark::kMillisecond);
}

void FullGrid(benchmark::internal::Benchmark* b) {
  b->Args({kFullSide, 25});
  b->ArgNames({"side", "difficulty"});
  b->Unit(benchmark::kMillisecond);
}

// The straightforward versions take seconds on the full grid: one timed run.
void OnceOnly(benchmark::internal::Benchmark* b) {
  b->Iterations(1)->Repetitions(1);
}

BENCHMARK(BM_Generate<GenerateMaze>)->Name("GenerateMaze/fast")->Apply(ProgramSizes);
BENCHMARK(BM_Generate<GenerateMaze>)->Name("GenerateMaze/fast")->Apply(FullGrid);
BENCHMARK(BM_Generate<reference::GenerateMaze>)
    ->Name("GenerateMaze/reference")
    ->Apply(ProgramSizes)
    ->MinTime(0.05);
BENCHMARK(BM_Generate<reference::GenerateMaze>)
    ->Name("GenerateMaze/reference")
    ->Apply(FullGrid)
    ->Apply(OnceOnly);

void SolverSizes(benchmark::internal::Benchmark* b) {
  b->Args({400, 25});
  b->ArgNames({"side", "difficulty"});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Solve<SolveMaze>)->Name("SolveMaze/fast")->Apply(SolverSizes);
BENCHMARK(BM_Solve<SolveMaze>)->Name("SolveMaze/fast")->Apply(FullGrid);
BENCHMARK(BM_Solve<reference::SolveMaze>)
    ->Name("SolveMaze/reference")
    ->Apply(SolverSizes)
    ->MinTime(0.05);
BENCHMARK(BM_Solve<reference::SolveMaze>)
    ->Name("SolveMaze/reference")
    ->Apply(FullGrid)
    ->Apply(OnceOnly);

// The statistics are measured after every new maze and every opened project:
// compare with GenerateMaze/fast at the same size (about as long, a few
// milliseconds at 400 x 400).
void BM_Measure(benchmark::State& bench) {
  Workspace& w = Shared();
  const ProjectDims dims = Square(bench.range(0));
  GenerateMaze(w.maze, dims, w.state, static_cast<int32_t>(bench.range(1)), 2026);
  for (auto _ : bench) {
    benchmark::DoNotOptimize(MeasureMaze(w.maze, dims));
  }
  bench.SetItemsProcessed(bench.iterations() * dims.columns * dims.rows);
}

BENCHMARK(BM_Measure)->Name("MeasureMaze")->Apply(SolverSizes);
BENCHMARK(BM_Measure)->Name("MeasureMaze")->Apply(FullGrid);

}  // namespace
}  // namespace quillon
