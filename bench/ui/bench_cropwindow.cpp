// The crop window's speed: "Use Crop" from the click to the redrawn view, one
// accepted slider change of the preview, and decoding a large photograph.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QTemporaryDir>
#include <memory>

#include "bench/ui/program_fixture.h"
#include "maze/engine.h"
#include "picture/photofile.h"
#include "samples/samplepictures.h"
#include "ui/Unit1.h"
#include "ui/folders.h"
#include "ui/imageview.h"
#include "ui/ufMainCrop.h"
#include "ui/windowset.h"

namespace quillon {
namespace {

using bench::EnsureApplication;
using bench::MakeMaze;
using bench::Program;

// Loading the stream and marking the picture as loaded are separate calls; the benchmarks that
// follow set the flag themselves after each load.
void LoadSample(Tfmaincrop& crop, int k) {
  const std::unique_ptr<QFile> sample = OpenSamplePicture(SamplePictureName(k));
  crop.LoadPictureFromStream(*sample);
  crop.setPictureLoaded(true);
}

// Each iteration clicks the button named Button6 and then waits in FinishWork, so the timed span
// runs until the background work has put the new picture into the view.
void BM_UseCropToView(benchmark::State& state) {
  Program program;
  const int cells = static_cast<int>(state.range(0));
  MakeMaze(program.form(), cells, cells, static_cast<int>(state.range(1)), 3);
  LoadSample(program.crop(), 2);
  auto* useCrop = program.crop().findChild<QPushButton*>(QStringLiteral("Button6"));
  for (auto _ : state) {
    useCrop->click();
    program.FinishWork();
    benchmark::DoNotOptimize(program.form().Image1()->Picture().constBits());
  }
}
BENCHMARK(BM_UseCropToView)
    ->ArgNames({"cells", "cellSize"})
    ->Args({150, 20})
    ->Args({400, 40})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A 600 x 400 pixel crop preview: a 3:2 photograph in the view at 150 %
// display scaling, cropped to 400 x 266.67 layout units.
void BM_AcceptedSliderChange(benchmark::State& state) {
  Program program;
  Tfmaincrop& crop = program.crop();
  Engine().dims.pictureWidth = 600;
  Engine().dims.pictureHeight = 400;
  // At scale 1.5, the crop of 400 by 800/3 layout units below covers 600 by 400 pixels, matching
  // the picture size set just above.
  crop.SetSceneScaleOverride(1.5);
  qint64 now = 1'000'000;
  // The crop window reads time from `now`, which the loop advances by 50 before each change, so
  // every change arrives 50 clock units after the previous one.
  crop.SetClock([&now] { return now; });
  QImage photo(3000, 2000, QImage::Format_RGB32);
  photo.fill(QColor(90, 140, 200));
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("photo.png"));
  photo.save(path);
  crop.LoadPictureFromFile(path);
  crop.setPictureLoaded(true);
  // 400 by 266.67 has the 3:2 shape of the 3000 x 2000 photograph.
  crop.SetCropRect({0.0f, 0.0f, 400.0f, 800.0f / 3.0f});
  crop.Img_maincropMouseUp(Qt::LeftButton, {});
  auto* slider = crop.findChild<QSlider*>(QStringLiteral("TrackBar_br"));
  int value = 0;
  for (auto _ : state) {
    now += 50;
    // The value alternates 10, -10, 10 from a start of 0, so every setValue differs from the
    // current value and counts as a change.
    value = value == 10 ? -10 : 10;
    slider->setValue(value);
  }
  // The counters report the preview's final size, to be compared with the intended 600 x 400.
  state.counters["previewWidth"] = crop.cropPreview().width();
  state.counters["previewHeight"] = crop.cropPreview().height();
}
BENCHMARK(BM_AcceptedSliderChange)->Unit(benchmark::kMillisecond);

// A 6000 x 4000 photograph with noise, so the JPEG has a realistic amount of
// detail; written once.
const QString& TwentyFourMegapixelJpeg() {
  // The folder is static so the file lasts for the whole run, and the static path is computed on
  // the first call only.
  static QTemporaryDir folder;
  static const QString path = [] {
    QImage photo(6000, 4000, QImage::Format_RGB32);
    QRandomGenerator random(24);
    for (int y = 0; y < photo.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
      for (int x = 0; x < photo.width(); ++x) {
        const int noise = static_cast<int>(random.bounded(48));
        // Noise from 0 to 47 is added to slow gradients, and % 256 keeps each channel in range: at
        // x = 480 with noise 20, red is 480/24 + 20 = 40.
        line[x] = qRgb((x / 24 + noise) % 256, (y / 16 + noise) % 256, (x + y) / 40 % 256);
      }
    }
    const QString file = folder.filePath(QStringLiteral("photo24mp.jpg"));
    photo.save(file, "JPEG", 90);
    return file;
  }();
  return path;
}

void BM_DecodeTwentyFourMegapixelJpeg(benchmark::State& state) {
  EnsureApplication();
  const QString& path = TwentyFourMegapixelJpeg();
  for (auto _ : state) {
    const QImage photo = ReadPhoto(path);
    benchmark::DoNotOptimize(photo.constBits());
  }
  // Each decode counts 6000 x 4000 = 24,000,000 pixels.
  state.SetItemsProcessed(state.iterations() * 24'000'000);
}
BENCHMARK(BM_DecodeTwentyFourMegapixelJpeg)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same photograph through "Load Pic" up to the fitted view and the crop.
void BM_LoadTwentyFourMegapixelJpeg(benchmark::State& state) {
  Program program;
  const QString& path = TwentyFourMegapixelJpeg();
  // The maze picture size is set before the loads, which then run through to the fitted view.
  Engine().dims.pictureWidth = 150;
  Engine().dims.pictureHeight = 150;
  for (auto _ : state) {
    program.crop().LoadPictureFromFile(path);
    benchmark::DoNotOptimize(program.form().cropViewPicture().constBits());
  }
}
BENCHMARK(BM_LoadTwentyFourMegapixelJpeg)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace quillon
