#include "render/wallstrips.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "render/greyrows.h"

namespace quillon {

namespace {

// A strip's grey buffer is about this large: large enough that few stamps
// are cut by its edges, small enough to stay near the core.
constexpr int kStripBytes = 1024 * 1024;
constexpr int kFewestStripRows = 8;
constexpr int kMostStripRows = 512;
// How far ahead of the stamps the strip is made white, in pixels.
constexpr int kClearAhead = 1024;
// Pictures larger than this are written past the caches.
constexpr qsizetype kBypassCacheBytes = 64 * 1024 * 1024;

int StripRows(int width) {
  return std::clamp(kStripBytes / std::max(width, 1), kFewestStripRows, kMostStripRows);
}

// One strip's grey values, rows of the picture's width.
class GreyStrip {
 public:
  GreyStrip(int width, int rows)
      : width_(width),
        stride_((width + 63) / 64 * 64),
        values_(static_cast<std::size_t>(stride_) * rows) {}

  // Makes columns [from, to) of the first `rows` rows white.
  void Clear(int rows, int from, int to) {
    for (int y = 0; y < rows; ++y) {
      std::memset(Row(y) + from, 255, static_cast<std::size_t>(to - from));
    }
  }
  uint8_t* Row(int y) { return values_.data() + static_cast<std::size_t>(y) * stride_; }
  int width() const { return width_; }
  std::size_t stride() const { return static_cast<std::size_t>(stride_); }

 private:
  int width_;
  int stride_;
  std::vector<uint8_t> values_;
};

// Where the picture's pixels are; taken once, so the threads never touch the
// QImage itself.
struct PixelRows {
  uchar* bits = nullptr;
  qsizetype bytesPerLine = 0;
  bool bypassCache = false;

  uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(bits + y * bytesPerLine); }
};

class StripComposer {
 public:
  StripComposer(const MazeEngine& engine, const StampedSides& sides)
      : sides_(sides), cellSize_(engine.dims.cellSize) {}

  // Lays every side that reaches rows [top, top + rows) into `strip`.
  void Compose(GreyStrip& strip, int top, int rows) const {
    const int s = cellSize_;
    const int before = (s + 1) / 2;  // from a cell's centre back to its sides' anchor pixels
    const int after = s / 2;         // from a cell's centre on to its far sides' anchor pixels
    const int firstRow = std::max(0, (top - sides_.reach - after) / s - 1);
    const int lastRow = std::min(sides_.rows - 1, (top + rows + sides_.reach + before) / s);
    // The strip is made white a little ahead of the stamps, so the rows the
    // stamps walk down are in the nearest cache when they arrive.
    int cleared = 0;
    for (int c = 0; c < sides_.columns; ++c) {
      const int near = (c + 1) * s - before;
      const int far = (c + 1) * s + after;
      if (far + sides_.reachRight > cleared) {
        const int to = std::min(strip.width(), far + sides_.reachRight + kClearAhead);
        strip.Clear(rows, cleared, to);
        cleared = to;
      }
      for (int r = firstRow; r <= lastRow; ++r) {
        const std::array<int32_t, 4>& cell = sides_.at(c, r);
        const int upper = (r + 1) * s - before;
        const int lower = (r + 1) * s + after;
        Lay(strip, top, rows, cell[0], sides_.down, near, upper);
        Lay(strip, top, rows, cell[1], sides_.right, near, upper);
        Lay(strip, top, rows, cell[2], sides_.down, far, upper);
        Lay(strip, top, rows, cell[3], sides_.right, near, lower);
      }
    }
    strip.Clear(rows, cleared, strip.width());
  }

 private:
  static void Lay(GreyStrip& strip, int top, int rows, int32_t index,
                  const std::vector<Stamp>& stamps, int anchorX, int anchorY) {
    if (index == StampedSides::kNoSide) {
      return;
    }
    const Stamp& stamp = stamps[static_cast<std::size_t>(index)];
    const int stampTop = anchorY + stamp.top;
    const int first = std::max(0, top - stampTop);
    const int last = std::min(stamp.height, top + rows - stampTop);
    if (first >= last) {
      return;
    }
    const int left = anchorX + stamp.left;
    if (left >= 0 && left + stamp.width <= strip.width()) {
      uint8_t* grey = strip.Row(stampTop + first - top) + left;
      for (int y = first; y < last; ++y, grey += strip.stride()) {
        DarkenGreyBlocks(grey, stamp.Row(y), stamp.stride);
      }
      return;
    }
    // Only sides far wider than any rule gives reach past the picture's edge.
    const int from = std::max(0, -left);
    const int to = std::min(stamp.width, strip.width() - left);
    for (int y = first; y < last; ++y) {
      uint8_t* grey = strip.Row(stampTop + y - top) + left;
      const uint8_t* remains = stamp.Row(y);
      for (int x = from; x < to; ++x) {
        grey[x] = Remaining(grey[x], remains[x]);
      }
    }
  }

  const StampedSides& sides_;
  int cellSize_;
};

void WriteStrip(GreyStrip& strip, const PixelRows& pixels, int top, int rows) {
  for (int y = 0; y < rows; ++y) {
    ExpandGreyRow(strip.Row(y), pixels.Row(top + y), strip.width(), pixels.bypassCache);
  }
}

// Hands out strips to the threads and counts those done.
class StripQueue {
 public:
  StripQueue(int height, int stripRows) : height_(height), stripRows_(stripRows) {}

  int count() const { return (height_ + stripRows_ - 1) / stripRows_; }
  int done() const { return done_.load(std::memory_order_relaxed); }
  void Stop() { stopped_.store(true); }

  // Draws strips until none is left or Stop was called.
  void Work(const StripComposer& composer, GreyStrip& strip, const PixelRows& pixels,
            const std::function<void()>& afterEach) {
    while (!stopped_.load(std::memory_order_relaxed)) {
      const int k = next_.fetch_add(1);
      if (k >= count()) {
        break;
      }
      const int top = k * stripRows_;
      const int rows = std::min(stripRows_, height_ - top);
      composer.Compose(strip, top, rows);
      WriteStrip(strip, pixels, top, rows);
      done_.fetch_add(1, std::memory_order_relaxed);
      if (afterEach) {
        afterEach();
      }
    }
    if (pixels.bypassCache) {
      FinishBypassingCache();
    }
  }

 private:
  int height_;
  int stripRows_;
  std::atomic<int> next_{0};
  std::atomic<int> done_{0};
  std::atomic<bool> stopped_{false};
};

}  // namespace

void DrawWallsInStrips(QImage& picture, const MazeEngine& engine, const StampedSides& sides,
                       const ProgressCallback& progress, int threadCount) {
  const PixelRows pixels{picture.bits(), picture.bytesPerLine(),
                         picture.sizeInBytes() > kBypassCacheBytes};
  const int stripRows = StripRows(picture.width());
  StripQueue queue(picture.height(), stripRows);
  const StripComposer composer(engine, sides);
  const int helperCount = std::clamp(threadCount, 1, std::max(1, queue.count())) - 1;
  // Every buffer is made before any thread starts, so no thread can fail.
  std::vector<GreyStrip> strips(static_cast<std::size_t>(helperCount) + 1,
                                GreyStrip(picture.width(), stripRows));
  bool cancelled = false;
  int reported = -1;
  const std::function<void()> report = [&] {
    const int percent = queue.done() * 100 / queue.count();
    if (percent > reported && percent < 100) {
      reported = percent;
      if (!progress(percent)) {
        cancelled = true;
        queue.Stop();
      }
    }
  };
  {
    std::vector<std::jthread> helpers;
    for (int k = 1; k <= helperCount; ++k) {
      helpers.emplace_back([&, k] { queue.Work(composer, strips[k], pixels, {}); });
    }
    queue.Work(composer, strips.front(), pixels, progress ? report : std::function<void()>());
  }
  if (cancelled) {
    throw Cancelled();
  }
  ReportProgress(progress, 100);
}

}  // namespace quillon
