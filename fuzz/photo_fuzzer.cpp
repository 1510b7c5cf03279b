// Photo reading fed arbitrary bytes: every input ends in a picture or in a
// Failure, never in a crash, a sanitizer report, a hang or a leak.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <cstddef>
#include <cstdint>

#include "maze/failure.h"
#include "picture/photofile.h"

namespace {

// Small enough that no input makes a run take long; large enough for every
// seed.
constexpr qint64 kFuzzPixelLimit = 4'000'000;

void ReadBytes(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  try {
    const QImage photo = quillon::ReadPhoto(buffer, QStringLiteral("input"), kFuzzPixelLimit);
    if (photo.isNull() || photo.depth() > 32) {
      __builtin_trap();  // a read that succeeds gives a picture of 8 bits a channel
    }
  } catch (const quillon::Failure&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QGuiApplication app(*argc, *argv);
  // The picture plugins are loaded once, before the first input, so that what
  // they keep for the whole run is not taken for a leak of that input.
  for (const char* format : {"PNG", "JPEG", "BMP", "GIF"}) {
    QImage tiny(2, 2, QImage::Format_RGB32);
    tiny.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tiny.save(&buffer, format);
    ReadBytes(bytes);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  return 0;
}
