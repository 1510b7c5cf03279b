#include "export/picturefile.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <stdexcept>

#include "export/pngfile.h"
#include "maze/failure.h"

namespace quillon {

namespace {

[[noreturn]] void FailWriting(const QString& path, const QString& reason) {
  throw Failure(QStringLiteral("Cannot write \"%1\": %2")
                    .arg(QDir::toNativeSeparators(path), reason)
                    .toStdString());
}

// The maze is opaque, so its pixels are handed to the encoder as RGB without
// the whole-picture conversion the encoders make from premultiplied pixels: at
// 16,040 x 16,040 that copy alone would be another gigabyte.
QImage OpaqueView(const QImage& picture) {
  if (picture.format() != QImage::Format_ARGB32_Premultiplied &&
      picture.format() != QImage::Format_ARGB32) {
    return picture;
  }
  return QImage(picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(),
                QImage::Format_RGB32);
}

// Writes the picture's bytes into `file`; throws std::runtime_error with the
// reason when the encoder fails.
void Encode(QSaveFile& file, const QByteArray& format, const QImage& picture,
            const ProgressCallback& progress) {
  if (format == "png") {
    const PngLayout layout = PngLayoutOf(picture);
    if (layout.writable) {
      WritePng(file, picture, layout.grey, progress);
      return;
    }
  }
  ReportProgress(progress, 0);
  QImageWriter writer(&file, format);
  if (!writer.write(OpaqueView(picture))) {
    throw std::runtime_error(writer.errorString().toStdString());
  }
  ReportProgress(progress, 100);
}

}  // namespace

void WritePictureFile(const QString& path, const QImage& picture,
                      const ProgressCallback& progress) {
  const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
  if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) {
    FailWriting(path, QStringLiteral("there is no picture encoder for the extension \"%1\"")
                          .arg(QFileInfo(path).suffix()));
  }
  if (picture.isNull()) {
    FailWriting(path, QStringLiteral("there is no picture to save"));
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    FailWriting(path, file.errorString());
  }
  try {
    Encode(file, format, picture, progress);
  } catch (const std::runtime_error& error) {
    file.cancelWriting();
    FailWriting(path, QString::fromStdString(error.what()));
  } catch (...) {
    file.cancelWriting();
    throw;
  }
  if (!file.commit()) {
    FailWriting(path, file.errorString());
  }
}

}  // namespace quillon
