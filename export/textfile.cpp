#include "export/textfile.h"

#include <QSaveFile>
#include <algorithm>

#include "maze/failure.h"

namespace quillon {

namespace {

// Progress is told, and a stop request heard, after each piece this large.
constexpr qsizetype kPieceBytes = 1 << 20;

// Writes until everything is out or the file refuses; a write that stops part
// way gives no reason, the next attempt then fails with it.
bool WriteAll(QSaveFile& file, const QByteArray& content, const ProgressCallback& progress) {
  qsizetype done = 0;
  while (done < content.size()) {
    const qsizetype piece = std::min(kPieceBytes, content.size() - done);
    const qint64 written = file.write(content.constData() + done, piece);
    if (written <= 0) {
      return false;
    }
    done += written;
    ReportProgress(progress, static_cast<int>(done * 100 / content.size()));
  }
  return true;
}

[[noreturn]] void FailWriting(const QString& path, const QString& reason) {
  throw Failure(QStringLiteral("Cannot write \"%1\": %2").arg(path, reason).toStdString());
}
}  // namespace

void WriteTextFile(const QString& path, const QByteArray& content,
                   const ProgressCallback& progress) {
  ReportProgress(progress, 0);
  // Dropped unless committed: a cancel leaves no half-written file.
  QSaveFile file(path);
  // Unbuffered, so that a refused write (a full disk, a size limit) reports its
  // reason here rather than as an anonymous failure of the final flush.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    FailWriting(path, file.errorString());
  }
  if (!WriteAll(file, content, progress)) {
    const QString reason = file.errorString();
    file.cancelWriting();
    FailWriting(path, reason);
  }
  if (!file.commit()) {
    FailWriting(path, file.errorString());
  }
}

}  // namespace quillon
