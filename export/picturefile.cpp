#include "export/picturefile.h"

#include <QFileInfo>
#include <QImageWriter>

#include "export/pngfile.h"
#include "files/filenames.h"
#include "maze/failure.h"

namespace quillon {

namespace {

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

QByteArray PictureFormatFor(const QString& path) {
  const QString suffix = QFileInfo(path).suffix();
  const QByteArray format = suffix.toLower().toLatin1();
  if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) {
    throw Failure(QStringLiteral("Cannot write \"%1\": there is no picture encoder for the "
                                 "extension \"%2\"")
                      .arg(ShownFileName(path), ShownFileName(suffix))
                      .toStdString());
  }
  return format;
}

void EncodePicture(QIODevice& device, const QImage& picture, const QByteArray& format,
                   const ProgressCallback& progress) {
  if (picture.isNull()) {
    throw Failure("there is no picture to save");
  }
  if (format == "png") {
    const PngLayout layout = PngLayoutOf(picture);
    if (layout.writable) {
      WritePng(device, picture, layout.grey, kDotsPerMeter, progress);
      return;
    }
  }
  ReportProgress(progress, 0);
  QImageWriter writer(&device, format);
  if (!writer.write(OpaqueView(picture))) {
    throw Failure(writer.errorString().toStdString());
  }
  ReportProgress(progress, 100);
}

void WritePictureFile(const QString& path, const QImage& picture,
                      const QList<ProtectedInput>& inputs, const ProgressCallback& progress) {
  const QByteArray format = PictureFormatFor(path);
  WriteOutputFile(
      path, [&](QIODevice& device) { EncodePicture(device, picture, format, progress); }, inputs);
}

}  // namespace quillon
