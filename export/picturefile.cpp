#include "export/picturefile.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include "maze/failure.h"

namespace quillon {

namespace {

[[noreturn]] void FailWriting(const QString& path, const QString& reason) {
  throw Failure(QStringLiteral("Cannot write \"%1\": %2")
                    .arg(QDir::toNativeSeparators(path), reason)
                    .toStdString());
}

// Qt takes a picture's resolution from the screen, or 100 dpi without one, so
// the windows and quillon-cli would write different bytes for the same maze.
// Every picture file says 96 dpi instead.
constexpr int kDotsPerMeter = 3780;

// The maze is opaque, so its pixels are handed to the encoder as RGB without
// the whole-picture conversion the encoders make from premultiplied pixels: at
// 16,040 x 16,040 that copy alone would be another gigabyte.
QImage OpaqueView(const QImage& picture) {
  QImage view = picture;
  if (picture.format() == QImage::Format_ARGB32_Premultiplied ||
      picture.format() == QImage::Format_ARGB32) {
    view = QImage(picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(),
                  QImage::Format_RGB32);
  }
  view.setDotsPerMeterX(kDotsPerMeter);
  view.setDotsPerMeterY(kDotsPerMeter);
  return view;
}

}  // namespace

void WritePictureFile(const QString& path, const QImage& picture) {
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
