#include "picture/areaaverage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quillon {

namespace {

constexpr float kWhite = 255.0f;
// A tap on this index stands for white: the ground outside the source.
constexpr int kWhiteIndex = -1;

// `count` source pixels from `index` on, each weighing `weight`.
struct Tap {
  int index = kWhiteIndex;
  float weight = 0.0f;
  int count = 1;
};

// For every output pixel along one axis, the source pixels it is made of:
// taps[first[i]] .. taps[first[i + 1] - 1], weights summing to 1.
struct AxisTaps {
  std::vector<size_t> first;
  std::vector<Tap> taps;

  size_t begin(int i) const { return first[static_cast<size_t>(i)]; }
  size_t end(int i) const { return first[static_cast<size_t>(i) + 1]; }
};

// The output pixel covers [low, high) of the source axis, at least one source
// pixel long: each source pixel weighs the part of it that is covered; the
// part outside 0 .. sourceLength is white.
void AddBoxTaps(double low, double high, int sourceLength, std::vector<Tap>& taps) {
  const double length = high - low;
  const double inLow = std::clamp(low, 0.0, static_cast<double>(sourceLength));
  const double inHigh = std::clamp(high, 0.0, static_cast<double>(sourceLength));
  const double outside = length - std::max(0.0, inHigh - inLow);
  if (outside > 0.0) {
    taps.push_back({kWhiteIndex, static_cast<float>(outside / length)});
  }
  if (!(inHigh > inLow)) {
    return;
  }
  // A partly covered pixel at each end, whole ones between them.
  const int firstPixel = static_cast<int>(std::floor(inLow));
  const int lastPixel = std::min(sourceLength, static_cast<int>(std::ceil(inHigh))) - 1;
  const auto share = [&](int k) {
    return static_cast<float>(
        (std::min(inHigh, k + 1.0) - std::max(inLow, static_cast<double>(k))) / length);
  };
  taps.push_back({firstPixel, share(firstPixel), 1});
  if (lastPixel - firstPixel > 1) {
    taps.push_back({firstPixel + 1, static_cast<float>(1.0 / length), lastPixel - firstPixel - 1});
  }
  if (lastPixel > firstPixel) {
    taps.push_back({lastPixel, share(lastPixel), 1});
  }
}

// The output pixel is smaller than a source pixel: the two source pixels
// nearest to its centre, blended linearly (the edge pixel repeats at the
// border); white when the centre lies outside the source.
void AddLinearTaps(double centre, int sourceLength, std::vector<Tap>& taps) {
  if (!(centre >= 0.0 && centre < sourceLength)) {
    taps.push_back({kWhiteIndex, 1.0f});
    return;
  }
  const double position = centre - 0.5;
  const double below = std::floor(position);
  const auto fraction = static_cast<float>(position - below);
  const int k = static_cast<int>(below);
  taps.push_back({std::clamp(k, 0, sourceLength - 1), 1.0f - fraction});
  taps.push_back({std::clamp(k + 1, 0, sourceLength - 1), fraction});
}

AxisTaps TapsAlong(double low, double high, int outputLength, int sourceLength) {
  AxisTaps axis;
  axis.first.reserve(static_cast<size_t>(outputLength) + 1);
  const double step = (high - low) / outputLength;
  for (int i = 0; i < outputLength; ++i) {
    axis.first.push_back(axis.taps.size());
    const double from = low + i * step;
    if (step >= 1.0) {
      AddBoxTaps(from, from + step, sourceLength, axis.taps);
    } else {
      AddLinearTaps(from + step / 2.0, sourceLength, axis.taps);
    }
  }
  axis.first.push_back(axis.taps.size());
  return axis;
}

using Rgb = std::array<float, 3>;

// The sum of `count` source pixels from `first` on, as they show over white.
Rgb SumOverWhite(const QRgb* line, int first, int count) {
  uint32_t red = 0;
  uint32_t green = 0;
  uint32_t blue = 0;
  uint32_t alpha = 0;
  for (const QRgb* pixel = line + first; pixel != line + first + count; ++pixel) {
    red += (*pixel >> 16U) & 0xFFU;
    green += (*pixel >> 8U) & 0xFFU;
    blue += *pixel & 0xFFU;
    alpha += *pixel >> 24U;
  }
  // Premultiplied: what the alpha leaves uncovered is white.
  const auto clear = static_cast<float>(255U * static_cast<uint32_t>(count) - alpha);
  return {static_cast<float>(red) + clear, static_cast<float>(green) + clear,
          static_cast<float>(blue) + clear};
}

// One source row reduced along x: three floats per output column.
class RowReducer {
 public:
  RowReducer(const QImage& premultipliedSource, const AxisTaps& columns, int outputWidth)
      : source_(premultipliedSource), columns_(columns), outputWidth_(outputWidth) {
    for (Slot& slot : slots_) {
      slot.values.resize(static_cast<size_t>(outputWidth) * 3);
    }
  }

  // The reduced row `k` of the source; kWhiteIndex gives a white row. The two
  // rows asked for last are kept, as neighbouring output rows share them.
  const std::vector<float>& Row(int k) {
    for (Slot& slot : slots_) {
      if (slot.row == k) {
        return slot.values;
      }
    }
    Slot& slot = slots_[next_];
    next_ = 1 - next_;
    slot.row = k;
    Reduce(k, slot.values);
    return slot.values;
  }

 private:
  struct Slot {
    int row = kWhiteIndex - 1;
    std::vector<float> values;
  };

  void Reduce(int k, std::vector<float>& values) const {
    if (k == kWhiteIndex) {
      std::fill(values.begin(), values.end(), kWhite);
      return;
    }
    const auto* line = reinterpret_cast<const QRgb*>(source_.constScanLine(k));
    for (int i = 0; i < outputWidth_; ++i) {
      Rgb sum{0.0f, 0.0f, 0.0f};
      for (size_t t = columns_.begin(i); t < columns_.end(i); ++t) {
        const Tap& tap = columns_.taps[t];
        const Rgb rgb = tap.index == kWhiteIndex ? Rgb{kWhite, kWhite, kWhite}
                                                 : SumOverWhite(line, tap.index, tap.count);
        for (size_t ch = 0; ch < 3; ++ch) {
          sum[ch] += tap.weight * rgb[ch];
        }
      }
      std::copy(sum.begin(), sum.end(), values.begin() + static_cast<std::ptrdiff_t>(i) * 3);
    }
  }

  const QImage& source_;
  const AxisTaps& columns_;
  int outputWidth_;
  std::array<Slot, 2> slots_;
  int next_ = 0;
};

int ToByte(float value) {
  return std::clamp(static_cast<int>(std::floor(value + 0.5f)), 0, 255);
}

bool HasArea(const PixelRect& rect) {
  // Written so that NaN coordinates count as no area.
  return rect.width() > 0.0 && rect.height() > 0.0 && std::isfinite(rect.width()) &&
         std::isfinite(rect.height());
}

}  // namespace

QImage AreaAveraged(const QImage& source, const PixelRect& sourceRect, int width, int height) {
  if (width <= 0 || height <= 0) {
    return {};
  }
  QImage result(width, height, QImage::Format_ARGB32);
  if (result.isNull()) {
    return {};
  }
  if (source.isNull() || !HasArea(sourceRect)) {
    result.fill(QColor::fromRgba(0xFFFFFFFFu));
    return result;
  }
  const QImage premultiplied = source.format() == QImage::Format_ARGB32_Premultiplied ||
                                       source.format() == QImage::Format_RGB32
                                   ? source
                                   : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (premultiplied.isNull()) {
    return {};
  }
  const AxisTaps columns = TapsAlong(sourceRect.left, sourceRect.right, width, source.width());
  const AxisTaps rows = TapsAlong(sourceRect.top, sourceRect.bottom, height, source.height());
  RowReducer reducer(premultiplied, columns, width);
  std::vector<float> sum(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    std::fill(sum.begin(), sum.end(), 0.0f);
    for (size_t t = rows.begin(y); t < rows.end(y); ++t) {
      const Tap& tap = rows.taps[t];
      const int last = tap.index == kWhiteIndex ? tap.index : tap.index + tap.count - 1;
      for (int k = tap.index; k <= last; ++k) {
        const std::vector<float>& row = reducer.Row(k);
        for (size_t v = 0; v < sum.size(); ++v) {
          sum[v] += tap.weight * row[v];
        }
      }
    }
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const float* rgb = sum.data() + static_cast<std::ptrdiff_t>(x) * 3;
      line[x] = qRgb(ToByte(rgb[0]), ToByte(rgb[1]), ToByte(rgb[2]));
    }
  }
  return result;
}

}  // namespace quillon
