#pragma once

#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

struct spng_ctx;

namespace quillon {

// PNG photographs are read with libspng rather than Qt's decoder: it never
// prints to the terminal (libpng, under Qt, writes its errors straight to
// standard error), it bounds what a chunk may make it allocate, and it gives
// 8 bits per channel for 16-bit pictures directly, without a picture of 8
// bytes per pixel in between.

// Whether the device starts with the PNG signature; its position is kept.
bool StartsLikePng(QIODevice& device);

// The width and height the header (IHDR, the first chunk) declares; invalid
// when there is no such header. The position is kept.
QSize DeclaredPngSize(QIODevice& device);

// Walks the chunk list by its headers alone (length, type, CRC): every length
// within PNG's limit of 2^31 - 1 bytes and within the file, the list ending
// with IEND. Returns the fault in words, or nothing; the device is back at
// its start. A device without a size (a pipe) is not walked.
std::optional<QString> ChunkListFault(QIODevice& device);

class PngPhotoDecoder {
 public:
  explicit PngPhotoDecoder(QIODevice& device);
  ~PngPhotoDecoder();
  PngPhotoDecoder(const PngPhotoDecoder&) = delete;
  PngPhotoDecoder& operator=(const PngPhotoDecoder&) = delete;

  // Reads the header; returns the failure in words, or an empty string.
  QString ReadHeader();
  QSize Size() const { return size_; }
  // Decodes the whole picture, opaque pixels as RGB32 and others as ARGB32;
  // a null picture and the failure in words when it cannot.
  QImage Decode(QString& failure);

 private:
  struct ContextDeleter {
    void operator()(spng_ctx* context) const;
  };
  QIODevice& device_;
  std::unique_ptr<spng_ctx, ContextDeleter> context_;
  QSize size_;
  bool hasAlpha_ = false;
};

}  // namespace quillon
