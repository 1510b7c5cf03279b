#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QIODevice>
#include <QImageWriter>
#include <QTemporaryDir>
#include <chrono>

#include "export/gerberfile.h"
#include "export/picturefile.h"
#include "export/plotfile.h"
#include "export/pngfile.h"
#include "export/textfile.h"
#include "maze/solver.h"
#include "render/renderer.h"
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

// Takes the bytes of a file and keeps only their count, so that the encoders
// are timed without the disk.
class CountingDevice : public QIODevice {
 public:
  CountingDevice() { open(QIODevice::WriteOnly); }
  qint64 count() const { return count_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char*, qint64 length) override {
    count_ += length;
    return length;
  }

 private:
  qint64 count_ = 0;
};

QImage DrawnLargestMaze(int cellSize, bool solution) {
  auto engine = testing::GeneratedMaze(400, 400, cellSize, 2026);
  testing::PaintTones(*engine, testing::MixedTone);
  QImage picture;
  RenderMaze(picture, *engine, 1.0F);
  if (solution) {
    SolveMaze(engine->maze, engine->dims, engine->solution);
    DrawSolution(picture, *engine);
  }
  return picture;
}

template <typename Step>
double Seconds(Step step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Our PNG against Qt's PNG writer at its default setting (what "Save Pic"
// used), both timed in every iteration so that the ratios come from the same
// moments of the machine; 8,020 x 8,020 pixels, with or without the solution.
// The time reported is ours, the look at the pixels included.
void BM_PngAgainstQt(benchmark::State& state) {
  const QImage picture = DrawnLargestMaze(static_cast<int>(state.range(0)), state.range(1) != 0);
  const QImage opaque(picture.constBits(), picture.width(), picture.height(),
                      picture.bytesPerLine(), QImage::Format_RGB32);
  double ours = 0;
  double qt = 0;
  qint64 ourBytes = 0;
  qint64 qtBytes = 0;
  for (auto _ : state) {
    CountingDevice ourFile;
    const double seconds = Seconds([&] {
      const PngLayout layout = PngLayoutOf(picture);
      WritePng(ourFile, picture, layout.grey);
    });
    state.SetIterationTime(seconds);
    ours += seconds;
    ourBytes = ourFile.count();
    CountingDevice qtFile;
    qt += Seconds([&] { QImageWriter(&qtFile, "png").write(opaque); });
    qtBytes = qtFile.count();
  }
  state.counters["qtMs"] = qt * 1000 / static_cast<double>(state.iterations());
  state.counters["toQt"] = ours / qt;
  state.counters["megabytes"] = static_cast<double>(ourBytes) / 1e6;
  state.counters["sizeToQt"] = static_cast<double>(ourBytes) / static_cast<double>(qtBytes);
}

BENCHMARK(BM_PngAgainstQt)
    ->ArgNames({"cellSize", "solution"})
    ->Args({20, 0})
    ->Args({20, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

// "Save Pic" of the largest picture, 16,040 x 16,040, to a file.
void BM_SavePictureAsPng(benchmark::State& state) {
  const QImage picture = DrawnLargestMaze(40, state.range(0) != 0);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("maze.png"));
  for (auto _ : state) {
    WritePictureFile(path, picture);
  }
  state.counters["megabytes"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
}

BENCHMARK(BM_SavePictureAsPng)
    ->ArgNames({"solution"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

BENCHMARK(BM_WritePlotFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteGerberFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildPlotFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildGerberFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quillon
