#include "export/textfile.h"

#include <QIODevice>
#include <algorithm>

#include "maze/failure.h"

namespace quillon {

namespace {

// Progress is told, and a stop request heard, after each piece this large.
constexpr qsizetype kPieceBytes = 1 << 20;

void WriteInPieces(QIODevice& device, const QByteArray& content, const ProgressCallback& progress) {
  qsizetype done = 0;
  while (done < content.size()) {
    const qsizetype piece = std::min(kPieceBytes, content.size() - done);
    // A refused write leaves its reason on the device.
    if (device.write(content.constData() + done, piece) != piece) {
      throw Failure(device.errorString().toStdString());
    }
    done += piece;
    ReportProgress(progress, static_cast<int>(done * 100 / content.size()));
  }
}

}  // namespace

void WriteTextFile(const QString& path, const QByteArray& content,
                   const QList<ProtectedInput>& inputs, const ProgressCallback& progress) {
  OutputFiles files;
  for (const ProtectedInput& input : inputs) {
    files.Protect(input);
  }
  files.Add(path);
  ReportProgress(progress, 0);
  if (progress) {
    files.Stage(path, [&](QIODevice& device) { WriteInPieces(device, content, progress); });
  } else {
    files.Stage(path, content);
  }
  // The last moment a stop leaves the old file.
  ReportProgress(progress, 100);
  files.CommitAll();
}

}  // namespace quillon
