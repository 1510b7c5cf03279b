#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QIODevice>
#include <QImageWriter>
#include <QTemporaryDir>
#include <chrono>

#include "export/gerberfile.h"
#include "export/pdffile.h"
#include "export/picturefile.h"
#include "export/plotfile.h"
#include "export/pngfile.h"
#include "export/svgfile.h"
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

// The whole way from the engine, as the program and quillon-cli take it.
QByteArray BuildSvg(const MazeEngine& engine) {
  return BuildSvgFile(MazeVectorsOf(engine, ClassicWallWidths(engine, 1.0F), false), {});
}

QByteArray BuildPdf(const MazeEngine& engine, bool answerKey) {
  const MazeVectors vectors = MazeVectorsOf(engine, ClassicWallWidths(engine, 1.0F), answerKey);
  return BuildPdfFile(vectors, FactsOf(engine), {PaperSize::A4, answerKey});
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

void BM_BuildSvgFile(benchmark::State& state) {
  const auto engine = LargestMaze();
  qsizetype bytes = 0;
  for (auto _ : state) {
    bytes = BuildSvg(*engine).size();
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// The SVG's time in units of the Gerber file's, both built from the same maze
// in each iteration (the target: at most 2).
void BM_SvgAgainstGerber(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const auto engine = LargestMaze();
  double svgSeconds = 0;
  double gerberSeconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(BuildGerberFile(*engine, 1.0F));
    const auto middle = Clock::now();
    benchmark::DoNotOptimize(BuildSvg(*engine));
    const auto end = Clock::now();
    gerberSeconds += std::chrono::duration<double>(middle - start).count();
    svgSeconds += std::chrono::duration<double>(end - middle).count();
  }
  state.counters["svg_per_gerber"] = svgSeconds / gerberSeconds;
}

// Written to disk, as a user waits for it (the target: at most 3 s).
void BM_WritePdfFile(benchmark::State& state) {
  const auto engine = LargestMaze();
  const bool answerKey = state.range(0) != 0;
  if (answerKey) {
    SolveMaze(engine->maze, engine->dims, engine->solution);
  }
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("maze.pdf"));
  qsizetype bytes = 0;
  for (auto _ : state) {
    const QByteArray pdf = BuildPdf(*engine, answerKey);
    WriteTextFile(path, pdf);
    bytes = pdf.size();
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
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
      WritePng(ourFile, picture, layout.grey, 3780);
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
BENCHMARK(BM_BuildSvgFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SvgAgainstGerber)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WritePdfFile)
    ->ArgName("answer_key")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace quillon

// The PDF's caption needs fonts, so a QGuiApplication (offscreen unless
// another platform is asked for).
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
