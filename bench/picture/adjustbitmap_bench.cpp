#include <benchmark/benchmark.h>

#include "picture/ImageFunc2022.h"
#include "picture/cellpicture.h"
#include "tests/picture/picturefixtures.h"

namespace quillon {
namespace {

constexpr Adjustments kBusy{0.13f, -0.27f, 1.37f, 0.41f};

// Arguments: width, height. 400 x 400 is the largest cell picture, 600 x 400 a
// large crop preview.
void BM_AdjustBitmap(benchmark::State& state) {
  const auto width = static_cast<int>(state.range(0));
  const auto height = static_cast<int>(state.range(1));
  const QImage source = fixtures::NoisyPicture(width, height, 17u);
  QImage destination;
  for (auto _ : state) {
    AdjustBitmap(source, destination, kBusy);
    benchmark::DoNotOptimize(destination.constBits());
  }
  state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_AdjustBitmap)->Args({400, 400})->Args({600, 400})->Unit(benchmark::kMillisecond);

// In place, as "Use Crop" does on the cell picture. Each round starts from a
// fresh copy (its cost is included): adjusting the same pixels again and again
// would drift towards plain colours that convert faster.
void BM_AdjustBitmapInPlace(benchmark::State& state) {
  const QImage source = fixtures::NoisyPicture(400, 400, 17u);
  for (auto _ : state) {
    QImage picture = source.copy();
    AdjustBitmap(picture, picture, kBusy);
    benchmark::DoNotOptimize(picture.constBits());
  }
  state.SetItemsProcessed(state.iterations() * 400 * 400);
}
BENCHMARK(BM_AdjustBitmapInPlace)->Unit(benchmark::kMillisecond);

// The cell picture of a 150 x 150 maze from a 12-megapixel photograph shown in
// a 489-pixel-wide view: the picture work of "Use Crop".
void BM_MakeCellPicture(benchmark::State& state) {
  const QImage photo = fixtures::NoisyPicture(4000, 3000, 23u);
  const CropRect crop{50, 20, 300, 270};
  for (auto _ : state) {
    auto cell = MakeCellPicture(photo, 489, 1.0, crop, 150, 150, kBusy);
    benchmark::DoNotOptimize(cell);
  }
}
BENCHMARK(BM_MakeCellPicture)->Unit(benchmark::kMillisecond);

// The crop window's view of that photograph.
void BM_FitBitmap(benchmark::State& state) {
  const QImage photo = fixtures::NoisyPicture(4000, 3000, 29u);
  QImage view;
  for (auto _ : state) {
    FitBitmap(photo, view, 489, 605);
    benchmark::DoNotOptimize(view.constBits());
  }
}
BENCHMARK(BM_FitBitmap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
