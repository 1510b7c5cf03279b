/*
 * Decodes PNG photographs with libspng from a QIODevice, and also offers three checks that look
 * only at the raw bytes. StartsLikePng and DeclaredPngSize only peek, so the device's position
 * stays where it was. ChunkListFault seeks through the chunk headers and rewinds to the start when
 * it is done. A PngPhotoDecoder owns one libspng context that reads through ReadFromDevice.
 * ReadHeader must succeed first: it attaches the stream, sets the chunk limits and records the
 * size and alpha. Decode then fills a QImage of that size. ReasonFor turns every libspng error
 * code into a sentence.
 */
#include "picture/pngphoto.h"

#include <spng.h>

#include <QtEndian>
#include <algorithm>
#include <array>

namespace quillon {

namespace {

constexpr std::array<char, 8> kSignature{'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
constexpr qint64 kLongestChunk = 0x7FFFFFFF;
// Length, type and CRC around every chunk's data.
constexpr qint64 kChunkFrame = 12;
// No ancillary chunk of a photograph (a colour profile, Exif data, text) comes
// near these; larger ones are refused instead of allocated.
constexpr size_t kLargestAncillaryChunk = size_t{16} << 20;
constexpr size_t kAncillaryChunksInAll = size_t{64} << 20;

// Pull callback for libspng. It loops because QIODevice::read may return fewer bytes than were
// asked for. A read of zero bytes before `length` is filled counts as end of file, so a cut-short
// file surfaces as SPNG_IO_EOF and is reported as ending too early.
int ReadFromDevice(spng_ctx*, void* user, void* destination, size_t length) {
  auto* device = static_cast<QIODevice*>(user);
  auto* out = static_cast<char*>(destination);
  size_t done = 0;
  while (done < length) {
    const qint64 got = device->read(out + done, static_cast<qint64>(length - done));
    if (got < 0) {
      return SPNG_IO_ERROR;
    }
    if (got == 0) {
      return SPNG_IO_EOF;
    }
    done += static_cast<size_t>(got);
  }
  return 0;
}

QString Damaged(const QString& words) {
  return QStringLiteral("the picture is damaged or incomplete (%1)").arg(words);
}

QString ReasonFor(int error) {
  switch (error) {
    case SPNG_EMEM:
      return QStringLiteral("there is not enough memory for the picture");
    case SPNG_IO_EOF:
    case SPNG_EOF:
      return Damaged(QStringLiteral("the file ends too early"));
    case SPNG_IO_ERROR:
      return QStringLiteral("the file could not be read");
    default:
      return Damaged(QString::fromUtf8(spng_strerror(error)));
  }
}

// Chunk types are expected to be four letters; anything else is shown as hex. For example, the
// bytes 00 01 02 03 read "0x00010203" instead of unprintable characters.
QString TypeText(const QByteArray& type) {
  for (const char c : type) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
      return QStringLiteral("0x%1").arg(QString::fromLatin1(type.toHex()));
    }
  }
  return QString::fromLatin1(type);
}

}  // namespace

bool StartsLikePng(QIODevice& device) {
  const QByteArray start = device.peek(static_cast<qint64>(kSignature.size()));
  return start == QByteArray(kSignature.data(), static_cast<qsizetype>(kSignature.size()));
}

QSize DeclaredPngSize(QIODevice& device) {
  // Signature, then the first chunk's length and type, then width and height.
  constexpr qint64 kSizeEnd = 24;
  const QByteArray start = device.peek(kSizeEnd);
  // Layout: the 8-byte signature, then the first chunk's length at 8, its type at 12, width at 16
  // and height at 20, so 24 bytes must be present.
  if (start.size() < kSizeEnd || start.mid(12, 4) != "IHDR") {
    return {};
  }
  const quint32 width = qFromBigEndian<quint32>(start.constData() + 16);
  const quint32 height = qFromBigEndian<quint32>(start.constData() + 20);
  // Zero and anything above 0x7FFFFFFF give an invalid size, so the casts to int below never turn
  // negative.
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
    return {};
  }
  return QSize(static_cast<int>(width), static_cast<int>(height));
}

std::optional<QString> ChunkListFault(QIODevice& device) {
  if (device.isSequential() || !device.seek(0)) {
    return std::nullopt;
  }
  const qint64 size = device.size();
  qint64 at = static_cast<qint64>(kSignature.size());
  std::optional<QString> fault;
  for (;;) {
    if (!device.seek(at)) {
      fault = Damaged(QStringLiteral("the file could not be read to its end"));
      break;
    }
    const QByteArray header = device.read(8);
    if (header.size() < 8) {
      fault = Damaged(QStringLiteral("the file ends before its last chunk"));
      break;
    }
    // The length is unsigned in the file, so as a qint64 it is never negative; kLongestChunk
    // catches a set top bit.
    const qint64 length = qFromBigEndian<quint32>(header.constData());
    const QByteArray type = header.mid(4, 4);
    if (length > kLongestChunk) {
      fault = Damaged(QStringLiteral("the chunk %1 claims %2 bytes, more than a PNG chunk can hold")
                          .arg(TypeText(type))
                          .arg(length));
      break;
    }
    // Example: in a 100-byte file, a chunk header at 33 claiming 60 bytes needs 33 + 12 + 60 = 105
    // bytes, so it is refused. The message says 100 - 33 - 8 = 59 bytes follow its header.
    if (at + kChunkFrame + length > size) {
      fault = Damaged(QStringLiteral("the chunk %1 claims %2 bytes but the file has only %3 "
                                     "after it")
                          .arg(TypeText(type))
                          .arg(length)
                          .arg(std::max<qint64>(0, size - at - 8)));
      break;
    }
    at += kChunkFrame + length;
    // Bytes after IEND are not examined. A list without IEND runs on until a header comes up
    // short.
    if (type == "IEND") {
      break;
    }
  }
  device.seek(0);
  return fault;
}

void PngPhotoDecoder::ContextDeleter::operator()(spng_ctx* context) const {
  spng_ctx_free(context);
}

PngPhotoDecoder::PngPhotoDecoder(QIODevice& device) : device_(device), context_(spng_ctx_new(0)) {}

PngPhotoDecoder::~PngPhotoDecoder() = default;

QString PngPhotoDecoder::ReadHeader() {
  spng_ctx* context = context_.get();
  // A null context from spng_ctx_new is reported as a lack of memory.
  if (context == nullptr) {
    return ReasonFor(SPNG_EMEM);
  }
  spng_set_png_stream(context, ReadFromDevice, &device_);
  spng_set_chunk_limits(context, kLargestAncillaryChunk, kAncillaryChunksInAll);
  // A damaged text or time chunk loses no pixel: it is dropped, as libpng does.
  spng_set_crc_action(context, SPNG_CRC_ERROR, SPNG_CRC_DISCARD);
  spng_ihdr header{};
  if (const int error = spng_get_ihdr(context, &header); error != 0) {
    return ReasonFor(error);
  }
  size_ = QSize(static_cast<int>(header.width), static_cast<int>(header.height));
  spng_trns transparency{};
  // A tRNS chunk also counts as alpha, because Decode has libspng apply it through
  // SPNG_DECODE_TRNS. A picture with neither ends as RGB32.
  hasAlpha_ = header.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
              header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA ||
              spng_get_trns(context, &transparency) == 0;
  return {};
}

QImage PngPhotoDecoder::Decode(QString& failure) {
  spng_ctx* context = context_.get();
  size_t bytes = 0;
  if (const int error = spng_decoded_image_size(context, SPNG_FMT_RGBA8, &bytes); error != 0) {
    failure = ReasonFor(error);
    return {};
  }
  QImage picture(size_, QImage::Format_RGBA8888);
  // RGBA8888 rows carry no padding, so a 3000 x 2000 picture holds exactly 24,000,000 bytes, the
  // count libspng asks for. A null QImage (refused allocation) or any other count is reported as
  // lack of memory before libspng writes into the buffer.
  if (picture.isNull() || static_cast<size_t>(picture.sizeInBytes()) != bytes) {
    failure = ReasonFor(SPNG_EMEM);
    return {};
  }
  if (const int error =
          spng_decode_image(context, picture.bits(), bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
      error != 0) {
    failure = ReasonFor(error);
    return {};
  }
  // In place: the bytes are only reordered, never copied.
  picture.convertTo(hasAlpha_ ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  return picture;
}

}  // namespace quillon
