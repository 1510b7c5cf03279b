#include "picture/photofile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "maze/failure.h"

namespace quillon {

namespace {

[[noreturn]] void FailReading(const QString& name, const QString& reason) {
  throw Failure(QStringLiteral("Cannot read \"%1\": %2").arg(name, reason).toStdString());
}

// Qt's own limit (in MiB of decoded pixels) would refuse photographs long
// before ours; a 100-megapixel ARGB picture needs about 382 MiB.
constexpr int kDecodeLimitMiB = static_cast<int>(kLargestPhotoPixels * 4 / (1024 * 1024)) + 1;

QImage Decode(QImageReader& reader, const QString& name) {
  QImageReader::setAllocationLimit(kDecodeLimitMiB);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (size.isValid() && qint64{size.width()} * size.height() > kLargestPhotoPixels) {
    FailReading(name, QStringLiteral("the picture has %1 x %2 pixels; at most %3 megapixels "
                                     "can be loaded")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(kLargestPhotoPixels / 1'000'000));
  }
  QImage photo = reader.read();
  if (photo.isNull()) {
    FailReading(name, reader.errorString());
  }
  return photo;
}

}  // namespace

QImage ReadPhoto(const QString& path) {
  const QString name = QDir::toNativeSeparators(path);
  if (!QFileInfo(path).isFile()) {
    FailReading(name, QStringLiteral("there is no such file"));
  }
  QImageReader reader(path);
  return Decode(reader, name);
}

PhotoFile ReadPhotoFile(const QString& path) {
  const QString name = QDir::toNativeSeparators(path);
  const QFileInfo info(path);
  if (!info.isFile()) {
    FailReading(name, QStringLiteral("there is no such file"));
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    FailReading(name, file.errorString());
  }
  // Read one byte more than allowed, so a file that grew after the size was
  // looked at is refused as well.
  const qint64 size = file.size();
  QByteArray bytes = size > kLargestPhotoFileBytes ? QByteArray() : file.read(size + 1);
  if (size > kLargestPhotoFileBytes || bytes.size() > kLargestPhotoFileBytes) {
    FailReading(name, QStringLiteral("the file is larger than %1 MiB")
                          .arg(kLargestPhotoFileBytes / (1024 * 1024)));
  }
  if (file.error() != QFileDevice::NoError) {
    FailReading(name, file.errorString());
  }
  QImage picture = ReadPhoto(bytes, name);
  return {std::move(bytes), info.fileName(), std::move(picture)};
}

QImage ReadPhoto(const QByteArray& bytes, const QString& name) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  // The content decides, as a file's extension can be wrong; only a format
  // without a signature of its own is found through the extension.
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) {
    reader.setFormat(QFileInfo(name).suffix().toLower().toLatin1());
  }
  return Decode(reader, name);
}

QImage ReadPhoto(QIODevice& stream, const QString& name) {
  QImageReader reader(&stream);
  return Decode(reader, name);
}

}  // namespace quillon
