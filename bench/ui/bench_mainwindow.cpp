// The main window's speed: a new maze reaching the view, one "Wall Thickness"
// step, painting the visible part of a large maze, and start-up.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QSlider>
#include <QTemporaryDir>
#include <memory>

#include "bench/ui/program_fixture.h"
#include "maze/engine.h"
#include "ui/Unit1.h"
#include "ui/folders.h"
#include "ui/imageview.h"
#include "ui/windowset.h"

namespace quillon {
namespace {

using bench::EnsureApplication;
using bench::MakeMaze;
using bench::Program;

void BM_MakeMazeToView(benchmark::State& state) {
  Program program;
  const int cells = static_cast<int>(state.range(0));
  const int cellSize = static_cast<int>(state.range(1));
  uint64_t seed = 1;
  for (auto _ : state) {
    MakeMaze(program.form(), cells, cells, cellSize, seed++);
    benchmark::DoNotOptimize(program.form().Image1()->Picture().constBits());
  }
  state.SetItemsProcessed(state.iterations() * cells * cells);
}
BENCHMARK(BM_MakeMazeToView)->Args({150, 20})->Unit(benchmark::kMillisecond);

void BM_WallThicknessStep(benchmark::State& state) {
  Program program;
  const int cells = static_cast<int>(state.range(0));
  MakeMaze(program.form(), cells, cells, static_cast<int>(state.range(1)), 7);
  auto* slider = program.form().findChild<QSlider*>(QStringLiteral("TrackBar2"));
  int position = slider->maximum();
  for (auto _ : state) {
    position = position == slider->maximum() ? slider->maximum() - 1 : slider->maximum();
    slider->setValue(position);
    benchmark::DoNotOptimize(program.form().Image1()->Picture().constBits());
  }
}
BENCHMARK(BM_WallThicknessStep)
    ->ArgNames({"cells", "cellSize"})
    ->Args({150, 20})
    ->Args({400, 40})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PaintVisiblePart(benchmark::State& state) {
  Program program;
  MakeMaze(program.form(), 400, 400, 40, 9);
  TImageView& view = *program.form().Image1();
  view.SetDisplayScale(0.3);
  // A viewport the size the maze area has in the 1280 x 804 window, scrolled
  // into the middle of the maze.
  const QSize viewport(1036, 716);
  QImage canvas(viewport, QImage::Format_ARGB32_Premultiplied);
  {
    // The halved copy is made once per picture; BM_FirstPaintAfterRedraw times it.
    QPainter warmUp(&canvas);
    view.PaintVisiblePart(warmUp, QRect(QPoint(0, 0), viewport));
  }
  int step = 0;
  for (auto _ : state) {
    const QRect exposed(QPoint(1500 + (step % 8) * 97, 1500 + (step % 5) * 53), viewport);
    ++step;
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.translate(-exposed.topLeft());
    view.PaintVisiblePart(painter, exposed);
    painter.end();
    benchmark::DoNotOptimize(canvas.constBits());
  }
}
BENCHMARK(BM_PaintVisiblePart)->Unit(benchmark::kMillisecond);

void BM_FirstPaintAfterRedraw(benchmark::State& state) {
  Program program;
  const int cells = static_cast<int>(state.range(0));
  const int cellSize = static_cast<int>(state.range(1));
  MakeMaze(program.form(), cells, cells, cellSize, 9);
  TImageView& view = *program.form().Image1();
  view.SetDisplayScale(0.3);
  const QImage maze = program.form().mazeBitmap();
  QImage canvas(1036, 716, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    view.SetPicture(maze);
    QPainter painter(&canvas);
    view.PaintVisiblePart(painter, canvas.rect());
    painter.end();
    benchmark::DoNotOptimize(canvas.constBits());
  }
}
BENCHMARK(BM_FirstPaintAfterRedraw)
    ->Args({150, 20})
    ->Args({400, 40})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_StartUpToMainWindowShown(benchmark::State& state) {
  EnsureApplication();
  for (auto _ : state) {
    Program program;
    program.form().show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(program.form().isVisible());
  }
}
BENCHMARK(BM_StartUpToMainWindowShown)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
