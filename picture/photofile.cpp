#include "picture/photofile.h"

#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "files/descriptordevice.h"
#include "files/filenames.h"
#include "files/filereasons.h"
#include "files/inputfile.h"
#include "maze/failure.h"
#include "picture/decodermessages.h"
#include "picture/pngphoto.h"

namespace quillon {

namespace {

constexpr qint64 kMiB = 1024 * 1024;
// When Qt cannot say what a picture decodes to: ARGB, 4 bytes a pixel.
constexpr qint64 kUsualBytesPerPixel = 4;

[[noreturn]] void FailReading(const QString& name, const QString& reason) {
  throw Failure(QStringLiteral("Cannot read \"%1\": %2").arg(name, reason).toStdString());
}

void CheckPixelCount(const QString& name, QSize size, qint64 pixelLimit) {
  if (size.isValid() && qint64{size.width()} * size.height() > pixelLimit) {
    FailReading(name, QStringLiteral("the picture has %1 x %2 pixels; at most %3 megapixels "
                                     "can be loaded")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(static_cast<double>(pixelLimit) / 1e6));
  }
}

// Pictures of more than 8 bits per channel (16-bit TIFFs, floating point) are
// brought to 8 bits, which is all the maze's tones can use.
QImage EightBitsPerChannel(QImage picture) {
  if (picture.depth() <= 32) {
    return picture;
  }
  return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                           : QImage::Format_RGB32);
}

QImage DecodePng(QIODevice& device, const QString& name, qint64 pixelLimit) {
  CheckPixelCount(name, DeclaredPngSize(device), pixelLimit);
  if (const std::optional<QString> fault = ChunkListFault(device)) {
    FailReading(name, *fault);
  }
  PngPhotoDecoder decoder(device);
  if (const QString failure = decoder.ReadHeader(); !failure.isEmpty()) {
    FailReading(name, failure);
  }
  CheckPixelCount(name, decoder.Size(), pixelLimit);
  QString failure;
  QImage photo = decoder.Decode(failure);
  if (photo.isNull()) {
    FailReading(name, failure);
  }
  return photo;
}

// Qt's own limit (in MiB of decoded pixels) follows ours: what `pixelLimit`
// pixels of the format the picture decodes to take, so that neither refuses a
// picture the other allows (a 16-bit picture needs 8 bytes a pixel) and no
// picture makes the decoder take more.
int AllocationLimitMiB(const QImageReader& reader, qint64 pixelLimit) {
  // Some decoders answer before they know (Qt's JPEG reader returns a value
  // that is no format at all), so the answer is taken as a number and checked.
  const auto answer = reader.imageFormat();
  int format = 0;
  static_assert(sizeof answer == sizeof format);
  std::memcpy(&format, &answer, sizeof format);
  const qint64 bytesPerPixel =
      format <= QImage::Format_Invalid || format >= QImage::NImageFormats
          ? kUsualBytesPerPixel
          : std::max<qint64>(
                1, QImage::toPixelFormat(static_cast<QImage::Format>(format)).bitsPerPixel() / 8);
  return static_cast<int>(pixelLimit * bytesPerPixel / kMiB + 1);
}

// `formatHint` (a file name's extension) is the format tried when the
// content names none: the content decides, as an extension can be wrong.
QImage DecodeWithQt(QIODevice& device, const QString& name, qint64 pixelLimit,
                    const QByteArray& formatHint) {
  DecoderMessages messages;
  QImageReader reader(&device);
  if (!formatHint.isEmpty()) {
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
      reader.setFormat(formatHint);
    }
  }
  reader.setAutoTransform(true);
  CheckPixelCount(name, reader.size(), pixelLimit);
  QImage photo;
  {
    // The limit is Qt's, for every reader of the program; it is set for this
    // read only while no other photo is read.
    static std::mutex limitMutex;
    std::lock_guard lock(limitMutex);
    const int previousLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(AllocationLimitMiB(reader, pixelLimit));
    photo = reader.read();
    QImageReader::setAllocationLimit(previousLimit);
  }
  if (photo.isNull()) {
    QString reason = reader.errorString();
    if (!messages.Messages().isEmpty()) {
      reason += QStringLiteral(" (%1)").arg(messages.Messages().join(QStringLiteral("; ")));
    }
    FailReading(name, reason);
  }
  if (const std::optional<QString> damage = messages.Damage()) {
    FailReading(name, QStringLiteral("the picture is damaged or incomplete (%1)").arg(*damage));
  }
  return EightBitsPerChannel(std::move(photo));
}

QImage Decode(QIODevice& device, const QString& name, qint64 pixelLimit,
              const QByteArray& formatHint = {}) {
  if (StartsLikePng(device)) {
    return DecodePng(device, name, pixelLimit);
  }
  return DecodeWithQt(device, name, pixelLimit, formatHint);
}

// The whole file, refusing one larger than the limit: one byte more than
// allowed is asked for, so that a file that grew meanwhile is refused too.
QByteArray ReadWhole(int fd, const QString& name) {
  QByteArray bytes;
  qsizetype done = 0;
  constexpr qsizetype kChunk = qsizetype{1} << 20;
  for (;;) {
    if (done > kLargestPhotoFileBytes) {
      FailReading(name, QStringLiteral("the file is larger than %1 MiB")
                            .arg(kLargestPhotoFileBytes / (1024 * 1024)));
    }
    bytes.resize(done + kChunk);
    const ssize_t got = ::read(fd, bytes.data() + done, static_cast<size_t>(kChunk));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      FailReading(name, ReasonForError(errno));
    }
    if (got == 0) {
      break;
    }
    done += got;
  }
  bytes.truncate(done);
  return bytes;
}

}  // namespace

QImage ReadPhoto(const QString& path, qint64 pixelLimit) {
  const QString name = ShownFileName(QDir::toNativeSeparators(path));
  const OpenedInput input = OpenInputFile(path);
  if (!input.fd.IsOpen()) {
    FailReading(name, input.failure);
  }
  DescriptorDevice device(input.fd.Get(), QIODevice::ReadOnly);
  return Decode(device, name, pixelLimit);
}

PhotoFile ReadPhotoFile(const QString& path) {
  const QString name = ShownFileName(QDir::toNativeSeparators(path));
  const OpenedInput input = OpenInputFile(path);
  if (!input.fd.IsOpen()) {
    FailReading(name, input.failure);
  }
  QByteArray bytes = ReadWhole(input.fd.Get(), name);
  QImage picture = ReadPhoto(bytes, name);
  return {std::move(bytes), QFileInfo(path).fileName(), std::move(picture)};
}

QImage ReadPhoto(const QByteArray& bytes, const QString& name, qint64 pixelLimit) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return Decode(buffer, name, pixelLimit, QFileInfo(name).suffix().toLower().toLatin1());
}

QImage ReadPhoto(QIODevice& stream, const QString& name, qint64 pixelLimit) {
  return Decode(stream, name, pixelLimit);
}

}  // namespace quillon
