// Averaging each pixel's area of the photograph against the smooth (bilinear)
// sampling it replaced, in the same run: the photograph is read whole instead
// of four pixels per result pixel, so it costs more; these say how much.
#include <benchmark/benchmark.h>

#include <QPainter>

#include "picture/areaaverage.h"
#include "tests/picture/picturefixtures.h"

namespace quillon {
namespace {

// Arguments: the photograph's width and height, the result's width and height.
QImage Photo(const benchmark::State& state) {
  return fixtures::NoisyPicture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                31u);
}

void BM_AreaAveraged(benchmark::State& state) {
  const QImage photo = Photo(state);
  const PixelRect whole{0, 0, static_cast<double>(photo.width()),
                        static_cast<double>(photo.height())};
  for (auto _ : state) {
    QImage result = AreaAveraged(photo, whole, static_cast<int>(state.range(2)),
                                 static_cast<int>(state.range(3)));
    benchmark::DoNotOptimize(result.constBits());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

// The reference: the painter's smooth scaling onto white.
void BM_SmoothlySampled(benchmark::State& state) {
  const QImage photo = Photo(state);
  for (auto _ : state) {
    QImage result(static_cast<int>(state.range(2)), static_cast<int>(state.range(3)),
                  QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(result.rect()), photo, QRectF(photo.rect()));
    painter.end();
    benchmark::DoNotOptimize(result.constBits());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

// A 24-megapixel photograph into the crop window's view; a 12-megapixel one
// into the cells of a 150 x 112 maze and of a 400 x 300 maze.
void PhotoSizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"w", "h", "toW", "toH"})
      ->Args({6000, 4000, 489, 326})
      ->Args({4000, 3000, 150, 112})
      ->Args({4000, 3000, 400, 300})
      ->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_AreaAveraged)->Apply(PhotoSizes);
BENCHMARK(BM_SmoothlySampled)->Apply(PhotoSizes);

}  // namespace
}  // namespace quillon
