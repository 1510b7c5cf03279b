#include "cli/picturefiles.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include "maze/failure.h"

namespace quillon {

namespace {

[[noreturn]] void FailReading(const QString& path, const QString& reason) {
  throw Failure(QStringLiteral("Cannot read \"%1\": %2").arg(path, reason).toStdString());
}

[[noreturn]] void FailWriting(const QString& path, const QString& reason) {
  throw Failure(QStringLiteral("Cannot write \"%1\": %2").arg(path, reason).toStdString());
}

// Qt's own limit (in MiB of decoded pixels) would refuse photographs long
// before our pixel limit; a 100-megapixel ARGB picture needs about 382 MiB.
constexpr int kDecodeLimitMiB = static_cast<int>(kLargestPhotoPixels * 4 / (1024 * 1024)) + 1;

// Opaque pictures are written without an alpha channel and without the
// whole-picture conversion the encoders make from premultiplied pixels: at
// 16,040 x 16,040 that copy alone would be another gigabyte.
QImage OpaqueView(const QImage& picture) {
  if (picture.format() != QImage::Format_ARGB32_Premultiplied &&
      picture.format() != QImage::Format_ARGB32) {
    return picture;
  }
  return QImage(picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(),
                QImage::Format_RGB32);
}

}  // namespace

QImage ReadPhoto(const QString& path) {
  if (!QFileInfo::exists(path)) {
    FailReading(path, QStringLiteral("no such file"));
  }
  QImageReader::setAllocationLimit(kDecodeLimitMiB);
  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (size.isValid() && qint64{size.width()} * size.height() > kLargestPhotoPixels) {
    FailReading(
        path, QStringLiteral("the picture has %1 x %2 pixels; at most %3 megapixels can be loaded")
                  .arg(size.width())
                  .arg(size.height())
                  .arg(kLargestPhotoPixels / 1'000'000));
  }
  QImage photo = reader.read();
  if (photo.isNull()) {
    FailReading(path, reader.errorString());
  }
  return photo;
}

void WritePictureFile(const QString& path, const QImage& picture) {
  const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
  if (!QImageWriter::supportedImageFormats().contains(format)) {
    FailWriting(path, QStringLiteral("there is no encoder for the extension \".%1\"")
                          .arg(QString::fromLatin1(format)));
  }
  if (picture.isNull()) {
    FailWriting(path, QStringLiteral("there is no picture to save"));
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    FailWriting(path, file.errorString());
  }
  QImageWriter writer(&file, format);
  if (!writer.write(OpaqueView(picture))) {
    file.cancelWriting();
    FailWriting(path, writer.errorString());
  }
  if (!file.commit()) {
    FailWriting(path, file.errorString());
  }
}

}  // namespace quillon
