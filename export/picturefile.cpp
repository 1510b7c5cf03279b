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

// Passes the encoder's output on to the file and asks the progress callback
// whether to go on each time; a refusal fails the encoder's write.
class StoppableOutput : public QIODevice {
 public:
  StoppableOutput(QIODevice& file, const ProgressCallback& progress)
      : file_(file), progress_(progress) {
    open(QIODevice::WriteOnly);
  }
  bool Stopped() const { return stopped_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    if (progress_ && !progress_(0)) {
      stopped_ = true;
      return -1;
    }
    return file_.write(data, length);
  }

 private:
  QIODevice& file_;
  const ProgressCallback& progress_;
  bool stopped_ = false;
};

}  // namespace

void WritePictureFile(const QString& path, const QImage& picture,
                      const ProgressCallback& progress) {
  ReportProgress(progress, 0);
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
  StoppableOutput output(file, progress);
  // These encoders write straight through; others may seek in their output,
  // so they write to the file itself and are stopped only at the end.
  static const QList<QByteArray> kStreamed{"png", "jpg", "jpeg", "bmp"};
  QImageWriter writer(kStreamed.contains(format) ? static_cast<QIODevice*>(&output) : &file,
                      format);
  const bool written = writer.write(OpaqueView(picture));
  if (output.Stopped()) {
    file.cancelWriting();
    throw Cancelled();
  }
  if (!written) {
    file.cancelWriting();
    FailWriting(path,
                file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString());
  }
  // A stop asked for after the last of the encoder's output still leaves the
  // old file.
  ReportProgress(progress, 100);
  if (!file.commit()) {
    FailWriting(path, file.errorString());
  }
}

}  // namespace quillon
