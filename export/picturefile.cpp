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

// Passes the encoder's output on to the device and asks the progress callback
// whether to go on each time; a refusal fails the encoder's write.
class StoppableOutput : public QIODevice {
 public:
  StoppableOutput(QIODevice& device, const ProgressCallback& progress)
      : device_(device), progress_(progress) {
    // Unbuffered, so a refused write reaches the encoder when it happens.
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  }
  bool Stopped() const { return stopped_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    if (progress_ && !progress_(0)) {
      stopped_ = true;
      return -1;
    }
    const qint64 written = device_.write(data, length);
    if (written < 0) {
      setErrorString(device_.errorString());
    }
    return written;
  }

 private:
  QIODevice& device_;
  const ProgressCallback& progress_;
  bool stopped_ = false;
};

// These encoders write straight through; others may seek in their output, so
// they write to the device itself and are stopped only before and after.
bool WritesStraightThrough(const QByteArray& format) {
  static const QList<QByteArray> kStreamed{"png", "jpg", "jpeg", "bmp"};
  return kStreamed.contains(format);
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
  StoppableOutput output(device, progress);
  QImageWriter writer(WritesStraightThrough(format) ? static_cast<QIODevice*>(&output) : &device,
                      format);
  const bool written = writer.write(OpaqueView(picture));
  if (output.Stopped()) {
    throw Cancelled();
  }
  if (!written) {
    throw Failure((output.errorString().isEmpty() ? writer.errorString() : output.errorString())
                      .toStdString());
  }
  ReportProgress(progress, 100);
}

void WritePictureFile(const QString& path, const QImage& picture,
                      const QList<ProtectedInput>& inputs, const ProgressCallback& progress) {
  const QByteArray format = PictureFormatFor(path);
  OutputFiles files;
  for (const ProtectedInput& input : inputs) {
    files.Protect(input);
  }
  files.Add(path);
  files.Stage(path, [&](QIODevice& device) { EncodePicture(device, picture, format, progress); });
  // The last moment a stop leaves the old file.
  ReportProgress(progress, 100);
  files.CommitAll();
}

}  // namespace quillon
