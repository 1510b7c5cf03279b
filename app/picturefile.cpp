/*
 * Saves an image with the Qt encoder named by the lower-cased file extension. Writing goes through
 * QSaveFile, so an existing file is replaced only when commit succeeds. Each failure throws
 * Failure with the native path and the reason on two lines.
 */
#include "app/picturefile.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include "maze/failure.h"

namespace quillon {
namespace {

[[noreturn]] void Fail(const QString& path, const QString& reason) {
  throw Failure(QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), reason).toStdString());
}

}  // namespace

void WritePictureFile(const QString& path, const QImage& picture) {
  const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
  // "photo.PNG" gives format "png"; a name without an extension gives an empty format and fails
  // here.
  if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) {
    Fail(path, QStringLiteral("There is no picture encoder for the extension \"%1\".")
                   .arg(QFileInfo(path).suffix()));
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    Fail(path, file.errorString());
  }
  QImageWriter writer(&file, format);
  if (!writer.write(picture)) {
    // Cancelling means commit is never reached, so a file already at the path stays as it was.
    file.cancelWriting();
    Fail(path, writer.errorString());
  }
  if (!file.commit()) {
    Fail(path, file.errorString());
  }
}

}  // namespace quillon
