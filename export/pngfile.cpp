#include "export/pngfile.h"

#include <spng.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "maze/failure.h"

namespace quillon {

namespace {

// Maze rows mostly repeat the row above, and the "up" filter turns them into
// zeros. In grey, run-length matching packs those as well as a full search at
// a fraction of its time. In RGB, where every grey pixel is three equal
// bytes, zlib's third level is as quick as its first here and packs tighter.
// (Without the filter, RGB rows of the largest mazes are longer than the
// compressor's window, and their files grow by half.)
struct Compression {
  int filters;
  int strategy;
  int level;
};
constexpr Compression kGreyCompression{SPNG_FILTER_CHOICE_UP, Z_RLE, 2};
constexpr Compression kRgbCompression{SPNG_FILTER_CHOICE_UP, Z_DEFAULT_STRATEGY, 3};

bool IsThirtyTwoBit(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

struct ContextFree {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

// Where the encoder's bytes go, and why they stopped going there.
struct DeviceSink {
  QIODevice* device = nullptr;
  QString failure;
};

int WriteToDevice(spng_ctx*, void* user, void* bytes, size_t length) {
  auto* sink = static_cast<DeviceSink*>(user);
  const auto wanted = static_cast<qint64>(length);
  if (sink->device->write(static_cast<const char*>(bytes), wanted) != wanted) {
    sink->failure = sink->device->errorString();
    return SPNG_IO_ERROR;
  }
  return 0;
}

[[noreturn]] void Fail(int error, const DeviceSink& sink) {
  if (!sink.failure.isEmpty()) {
    throw Failure(sink.failure.toStdString());
  }
  throw Failure(std::string("the PNG encoder failed: ") + spng_strerror(error));
}

void Check(int error, const DeviceSink& sink) {
  if (error != 0) {
    Fail(error, sink);
  }
}

// Premultiplied or not, an opaque pixel holds its colour as it is.
void ToGrey(const QRgb* pixels, int count, uint8_t* out) {
  for (int x = 0; x < count; ++x) {
    out[x] = static_cast<uint8_t>(pixels[x] >> 16);
  }
}

void ToRgb(const QRgb* pixels, int count, uint8_t* out) {
  for (int x = 0; x < count; ++x) {
    out[3 * x] = static_cast<uint8_t>(pixels[x] >> 16);
    out[3 * x + 1] = static_cast<uint8_t>(pixels[x] >> 8);
    out[3 * x + 2] = static_cast<uint8_t>(pixels[x]);
  }
}

Context StartEncoding(DeviceSink& sink, const QImage& picture, bool grey, int dotsPerMeter) {
  Context context(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!context) {
    throw std::bad_alloc();
  }
  spng_ctx* c = context.get();
  Check(spng_set_png_stream(c, WriteToDevice, &sink), sink);
  spng_ihdr header{};
  header.width = static_cast<uint32_t>(picture.width());
  header.height = static_cast<uint32_t>(picture.height());
  header.bit_depth = 8;
  header.color_type = grey ? SPNG_COLOR_TYPE_GRAYSCALE : SPNG_COLOR_TYPE_TRUECOLOR;
  Check(spng_set_ihdr(c, &header), sink);
  spng_phys resolution{};
  resolution.ppu_x = static_cast<uint32_t>(dotsPerMeter);
  resolution.ppu_y = static_cast<uint32_t>(dotsPerMeter);
  resolution.unit_specifier = 1;  // per metre
  Check(spng_set_phys(c, &resolution), sink);
  const Compression compression = grey ? kGreyCompression : kRgbCompression;
  Check(spng_set_option(c, SPNG_FILTER_CHOICE, compression.filters), sink);
  Check(spng_set_option(c, SPNG_IMG_COMPRESSION_STRATEGY, compression.strategy), sink);
  Check(spng_set_option(c, SPNG_IMG_COMPRESSION_LEVEL, compression.level), sink);
  Check(spng_encode_image(c, nullptr, 0, SPNG_FMT_PNG,
                          SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE),
        sink);
  return context;
}

}  // namespace

PngLayout PngLayoutOf(const QImage& picture) {
  PngLayout layout;
  if (picture.isNull() || !IsThirtyTwoBit(picture.format())) {
    return layout;
  }
  const bool alphaCounts = picture.format() != QImage::Format_RGB32;
  const int width = picture.width();
  // Per row: all alphas ANDed, and every pixel's blue^green and green^red ORed.
  uint32_t colour = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    uint32_t alpha = 0xFF000000U;
    for (int x = 0; x < width; ++x) {
      alpha &= line[x];
      colour |= (line[x] ^ (line[x] >> 8)) & 0xFFFFU;
    }
    if (alphaCounts && (alpha & 0xFF000000U) != 0xFF000000U) {
      return layout;
    }
  }
  layout.writable = true;
  layout.grey = colour == 0;
  return layout;
}

void WritePng(QIODevice& device, const QImage& picture, bool grey, int dotsPerMeter,
              const ProgressCallback& progress) {
  DeviceSink sink{&device, {}};
  const Context context = StartEncoding(sink, picture, grey, dotsPerMeter);
  const int width = picture.width();
  const int height = picture.height();
  std::vector<uint8_t> row(static_cast<std::size_t>(width) * (grey ? 1 : 3));
  int reported = -1;
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    if (grey) {
      ToGrey(line, width, row.data());
    } else {
      ToRgb(line, width, row.data());
    }
    const int error = spng_encode_row(context.get(), row.data(), row.size());
    if (error != 0 && error != SPNG_EOI) {
      Fail(error, sink);
    }
    const int percent = static_cast<int>(100LL * (y + 1) / height);
    if (percent != reported) {
      reported = percent;
      ReportProgress(progress, percent);
    }
  }
}

}  // namespace quillon
