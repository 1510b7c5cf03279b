/*
 * Halves premultiplied ARGB32 pictures by averaging every 2 x 2 block channel by channel, either
 * once (HalfSize) or as a chain in which each halving is made from the one before (MakeHalvings).
 * HalveInSteps drives HalveRows over blocks of rows. When the output is large it splits the rows
 * between the calling thread and a jthread. After each block done on the calling thread it calls a
 * callback, so progress reports, and any exception the callback throws, come from that thread.
 */
#include "ui/halvings.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>

namespace quillon {

namespace {

// Output rows per step; progress and a stop request are looked at between steps.
constexpr int kRowsPerStep = 256;
// Below this many output pixels one thread is quicker than starting a second.
constexpr long long kTwoThreadsFrom = 1 << 20;

// Each 8-bit channel is summed on its own, so no channel carries into the next; the largest sum is
// 4 * 255 + 2 = 1022. Adding 2 before dividing by 4 rounds to the nearest value: 1 + 2 + 2 + 2 =
// 7, plus 2 is 9, and 9 >> 2 gives 2.
inline uint32_t MeanOfFour(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  uint32_t mean = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t sum = ((a >> shift) & 0xFFu) + ((b >> shift) & 0xFFu) + ((c >> shift) & 0xFFu) +
                         ((d >> shift) & 0xFFu) + 2u;
    mean |= (sum >> 2) << shift;
  }
  return mean;
}

void HalveRows(const QImage& source, QImage& half, int firstRow, int endRow) {
  const int width = half.width();
  // A source one pixel wide or tall still gives a half of one pixel (HalfSize keeps at least one
  // pixel each way). The missing column or row is then read again from index 0 rather than past
  // the end. For example, a 1 x 5 source gives a 1 x 2 half, and both sides of every output pixel
  // use column 0.
  const bool oneColumn = source.width() == 1;
  const bool oneRow = source.height() == 1;
  for (int y = firstRow; y < endRow; ++y) {
    const auto* upper = reinterpret_cast<const uint32_t*>(source.constScanLine(2 * y));
    const auto* lower =
        reinterpret_cast<const uint32_t*>(source.constScanLine(oneRow ? 0 : 2 * y + 1));
    auto* out = reinterpret_cast<uint32_t*>(half.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int left = oneColumn ? 0 : 2 * x;
      const int right = oneColumn ? 0 : 2 * x + 1;
      out[x] = MeanOfFour(upper[left], upper[right], lower[left], lower[right]);
    }
  }
}

QImage Premultiplied(const QImage& picture) {
  return picture.format() == QImage::Format_ARGB32_Premultiplied
             ? picture
             : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Halves `source` into `half` in steps of rows, on two threads when large; the
// callback hears the share done (0..1) after each step of the calling thread.
template <typename Step>
void HalveInSteps(const QImage& source, QImage& half, Step afterStep) {
  const int rows = half.height();
  // With a 2048 x 1024 half there are 2,097,152 output pixels, which reaches kTwoThreadsFrom, so
  // split is 512: the helper does rows 512 to 1023 and the caller does rows 0 to 511.
  const bool twoThreads = static_cast<long long>(half.width()) * rows >= kTwoThreadsFrom;
  const int split = twoThreads ? rows / 2 : rows;
  std::atomic<bool> stop{false};
  // The jthread joins in its destructor when the function ends. The helper is therefore done
  // before `half` is used, and before an exception leaves this function.
  std::jthread helper;
  if (twoThreads) {
    helper = std::jthread([&] {
      for (int y = split; y < rows && !stop; y += kRowsPerStep) {
        HalveRows(source, half, y, std::min(rows, y + kRowsPerStep));
      }
    });
  }
  try {
    for (int y = 0; y < split; y += kRowsPerStep) {
      HalveRows(source, half, y, std::min(split, y + kRowsPerStep));
      afterStep(static_cast<double>(std::min(split, y + kRowsPerStep)) / std::max(1, split));
    }
  } catch (...) {
    // Tells the helper to quit at its next step when a step or the callback throws; the jthread
    // destructor then joins it before the exception reaches the caller.
    stop = true;
    throw;
  }
}

}  // namespace

int HalvingsForScale(double viewPerPicture) {
  int count = 0;
  double remaining = viewPerPicture;
  // Each doubling that stays at or below 0.5 counts one halving: 0.2 becomes 0.4 and then 0.8,
  // which gives 2. Zero or a negative scale gives 0, and the count is capped at 30.
  while (remaining > 0.0 && remaining <= 0.5 && count < 30) {
    remaining *= 2.0;
    ++count;
  }
  return count;
}

QImage HalfSize(const QImage& picture) {
  if (picture.isNull()) {
    return {};
  }
  const QImage source = Premultiplied(picture);
  QImage half(std::max(1, source.width() / 2), std::max(1, source.height() / 2),
              QImage::Format_ARGB32_Premultiplied);
  if (half.isNull()) {
    return {};
  }
  HalveInSteps(source, half, [](double) {});
  return half;
}

std::vector<QImage> MakeHalvings(const QImage& picture, int count,
                                 const ProgressCallback& progress) {
  std::vector<QImage> halvings;
  if (picture.isNull() || count <= 0) {
    return halvings;
  }
  // Each halving costs about a quarter of the one before.
  double total = 0.0;
  for (int k = 0; k < count; ++k) {
    // Weights each halving k by 1/4^k of the first. For a count of 3 the total is 1 + 0.25 +
    // 0.0625 = 1.3125, so the first halving takes about 76 % of the reported progress.
    total += 1.0 / static_cast<double>(1LL << (2 * k));
  }
  double done = 0.0;
  QImage source = Premultiplied(picture);
  // Unlike HalfSize, this stops once a side reaches one pixel, so the result can be shorter than
  // `count`. An 8 x 2 picture gives one 4 x 1 halving and then stops.
  for (int k = 0; k < count && source.width() > 1 && source.height() > 1; ++k) {
    const double weight = 1.0 / static_cast<double>(1LL << (2 * k)) / total;
    QImage half(source.width() / 2, source.height() / 2, QImage::Format_ARGB32_Premultiplied);
    if (half.isNull()) {
      // A failed allocation ends the chain, and the halvings made so far are returned.
      break;
    }
    HalveInSteps(source, half, [&](double share) {
      ReportProgress(progress, static_cast<int>((done + weight * share) * 100.0));
    });
    done += weight;
    halvings.push_back(half);
    source = half;
  }
  return halvings;
}

}  // namespace quillon
