#include "picture/photofile.h"

#include <QDir>
#include <QImageReader>
#include <cstring>
#include <mutex>

#include "files/descriptordevice.h"
#include "files/filenames.h"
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

QImage DecodeWithQt(QIODevice& device, const QString& name, qint64 pixelLimit) {
  DecoderMessages messages;
  QImageReader reader(&device);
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

QImage Decode(QIODevice& device, const QString& name, qint64 pixelLimit) {
  if (StartsLikePng(device)) {
    return DecodePng(device, name, pixelLimit);
  }
  return DecodeWithQt(device, name, pixelLimit);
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

QImage ReadPhoto(QIODevice& stream, const QString& name, qint64 pixelLimit) {
  return Decode(stream, name, pixelLimit);
}

}  // namespace quillon
