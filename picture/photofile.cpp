#include "picture/photofile.h"

#include <QDir>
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

QImage ReadPhoto(QIODevice& stream, const QString& name) {
  QImageReader reader(&stream);
  return Decode(reader, name);
}

}  // namespace quillon
