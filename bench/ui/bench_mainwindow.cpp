// The main window's speed: a new maze reaching the view, one "Wall Thickness"
// step, painting the visible part of a large maze, start-up, and how the
// window keeps answering while long work runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "bench/ui/program_fixture.h"
#include "maze/engine.h"
#include "ui/Unit1.h"
#include "ui/backgroundwork.h"
#include "ui/folders.h"
#include "ui/halvings.h"
#include "ui/imageview.h"
#include "ui/mazework.h"
#include "ui/viewzoom.h"
#include "ui/windowset.h"

namespace quillon {
namespace {

using bench::EnsureApplication;
using bench::MakeMaze;
using bench::Program;

// The maze area of the 1280 x 804 window.
constexpr QSize kViewport(1036, 716);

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

// One step of the slider, from the change to the redrawn maze in the view.
void BM_WallThicknessStep(benchmark::State& state) {
  Program program;
  const int cells = static_cast<int>(state.range(0));
  MakeMaze(program.form(), cells, cells, static_cast<int>(state.range(1)), 7);
  auto* slider = program.form().findChild<QSlider*>(QStringLiteral("TrackBar2"));
  int position = slider->maximum();
  for (auto _ : state) {
    position = position == slider->maximum() ? slider->maximum() - 1 : slider->maximum();
    slider->setValue(position);
    program.FinishWork();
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
  QImage canvas(kViewport, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter warmUp(&canvas);
    view.PaintVisiblePart(warmUp, QRect(QPoint(0, 0), kViewport));
  }
  view.WaitForHalvings();
  int step = 0;
  for (auto _ : state) {
    const QRect exposed(QPoint(1500 + (step % 8) * 97, 1500 + (step % 5) * 53), kViewport);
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

// The whole largest maze in the view: one frame at the fit, from the halved
// copies. The budget is 30 ms.
void BM_PaintAtFit(benchmark::State& state) {
  Program program;
  MakeMaze(program.form(), 400, 400, 40, 10);
  TImageView& view = *program.form().Image1();
  const double fit = FitScale(view.LayoutSize(), kViewport);
  view.SetDisplayScale(fit);
  QImage canvas(kViewport, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter warmUp(&canvas);
    view.PaintVisiblePart(warmUp, QRect(QPoint(0, 0), kViewport));
  }
  view.WaitForHalvings();
  for (auto _ : state) {
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    view.PaintVisiblePart(painter, QRect(QPoint(0, 0), kViewport));
    painter.end();
    benchmark::DoNotOptimize(canvas.constBits());
  }
  state.counters["fitScale"] = fit;
  state.counters["halvings"] = view.HalvingsReady();
}
BENCHMARK(BM_PaintAtFit)->Unit(benchmark::kMillisecond);

// What a redraw at display scale 0.3 costs before its first paint: the
// drawing and its halved copy, as the work that redraws makes them.
void BM_RedrawWithHalvings(benchmark::State& state) {
  Program program;
  const int cells = static_cast<int>(state.range(0));
  const int cellSize = static_cast<int>(state.range(1));
  MakeMaze(program.form(), cells, cells, cellSize, 9);
  const int halvings = HalvingsForScale(0.3);
  for (auto _ : state) {
    DrawnMaze drawn = DrawMazeForView(Engine(), DrawingOptions{0.9f}, halvings, {});
    benchmark::DoNotOptimize(drawn.halvings.back().constBits());
  }
}
BENCHMARK(BM_RedrawWithHalvings)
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

// Counts the paints of a widget and the longest time between two of them.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
  void Start() {
    clock_.start();
    last_ = 0;
    longest_ = 0;
    paints_ = 0;
  }
  // The gap up to now counts too: a window that stopped painting shows it.
  qint64 LongestGapMs() const { return std::max(longest_, clock_.elapsed() - last_); }
  int Paints() const { return paints_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && clock_.isValid()) {
      const qint64 now = clock_.elapsed();
      longest_ = std::max(longest_, now - last_);
      last_ = now;
      ++paints_;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QElapsedTimer clock_;
  qint64 last_ = 0;
  qint64 longest_ = 0;
  int paints_ = 0;
};

// "Save Pic" of the largest maze (16,040 x 16,040 pixels) as PNG. The window
// system asks for a repaint every 20 ms (as moving another window over it
// would); the window must paint at least every 100 ms while the file is
// written.
void BM_SavePicLongestPaintGap(benchmark::State& state) {
  Program program;
  const QString path = QDir(program.DocumentsPath()).filePath(QStringLiteral("largest.png"));
  bench::SaveTo dialogs(path);
  ScopedFileDialogs dialogScope(dialogs);
  program.form().resize(TForm1::kDefaultSize);
  program.form().show();
  MakeMaze(program.form(), 400, 400, 40, 11);
  program.FinishWork();
  PaintWatch watch(program.form().Image1());
  QTimer exposes;
  QObject::connect(&exposes, &QTimer::timeout, [&] { program.form().Image1()->update(); });
  auto* save = program.form().findChild<QToolButton*>(QStringLiteral("Button2"));
  for (auto _ : state) {
    QElapsedTimer saving;
    saving.start();
    watch.Start();
    exposes.start(20);
    save->click();
    program.FinishWork();
    exposes.stop();
    state.counters["longestPaintGapMs"] = static_cast<double>(watch.LongestGapMs());
    state.counters["paints"] = watch.Paints();
    state.counters["saveSeconds"] = static_cast<double>(saving.elapsed()) / 1000.0;
  }
}
BENCHMARK(BM_SavePicLongestPaintGap)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// "Wall Thickness" dragged across its whole range on the largest maze, one
// step every 30 ms as a hand would: how many redraws run once the drag has
// ended (at most 2, the last with the final value), and how long until the
// final picture is in.
void BM_WallThicknessDrag(benchmark::State& state) {
  Program program;
  program.form().show();
  MakeMaze(program.form(), 400, 400, 40, 12);
  auto* slider = program.form().findChild<QSlider*>(QStringLiteral("TrackBar2"));
  BackgroundWork& work = program.form().Work();
  for (auto _ : state) {
    slider->setValue(slider->maximum());
    program.FinishWork();
    QSignalSpy started(&work, &BackgroundWork::started);
    QElapsedTimer clock;
    clock.start();
    for (int position = slider->maximum() - 1; position >= slider->minimum(); --position) {
      slider->setValue(position);
      QElapsedTimer step;
      step.start();
      while (step.elapsed() < 30) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      }
    }
    const qsizetype startedDuringDrag = started.count();
    const double dragEndMs = static_cast<double>(clock.elapsed());
    // Still running at the end of the drag: the redraw that was going on.
    const bool busyAtEnd = !work.IsIdle();
    program.FinishWork();
    const double settledMs = static_cast<double>(clock.elapsed());
    const double afterDrag =
        static_cast<double>(started.count() - startedDuringDrag) + (busyAtEnd ? 1.0 : 0.0);
    state.counters["redrawsAfterDrag"] = afterDrag;
    state.counters["redrawsInAll"] = static_cast<double>(started.count());
    state.counters["dragMs"] = dragEndMs;
    state.counters["finalPictureAfterDragMs"] = settledMs - dragEndMs;
    state.counters["finalFactorIsLowest"] =
        program.form().wallThicknessFactor() == TForm1::WallThicknessFromSlider(slider->minimum())
            ? 1
            : 0;
  }
}
BENCHMARK(BM_WallThicknessDrag)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace quillon
