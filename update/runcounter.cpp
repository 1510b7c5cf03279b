#include "update/runcounter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QSaveFile>
#include <cerrno>
#include <limits>

#include "files/filenames.h"
#include "files/inputfile.h"

namespace quillon {

namespace {

std::int32_t ReadLittleEndian32(const QByteArray& bytes, int offset) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    const int index = offset + i;
    const std::uint32_t byte = index < bytes.size() ? static_cast<unsigned char>(bytes[index]) : 0U;
    value |= byte << (8 * i);
  }
  return static_cast<std::int32_t>(value);
}

void AppendLittleEndian32(QByteArray& bytes, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) {
    bytes.append(static_cast<char>((bits >> (8 * i)) & 0xFFU));
  }
}

// What could be read of the counter, and whether the file may be rewritten:
// only when it was read, or when there is none yet. A counter that exists but
// cannot be read (no permission, a read error, not a regular file) is never
// replaced, so its count and reserved value survive.
struct CounterBytes {
  QByteArray bytes;
  bool mayWrite = false;
};

CounterBytes ReadCounterBytes(const QString& path) {
  struct stat status {};
  if (::lstat(FileNameBytes(path).constData(), &status) != 0) {
    return {{}, errno == ENOENT};
  }
  const OpenedInput input = OpenInputFile(path);
  if (!input.fd.IsOpen()) {
    return {};
  }
  QByteArray bytes(runCounterFileSize, '\0');
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t got =
        ::read(input.fd.Get(), bytes.data() + done, static_cast<size_t>(bytes.size() - done));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return {};
    }
    if (got == 0) {
      break;
    }
    done += got;
  }
  bytes.truncate(done);
  return {bytes, true};
}

// Replaces the file only once all eight bytes are written, so a run that ends
// half-way never leaves a truncated counter. A read-only folder that still has
// a writable rc.log falls back to writing the file in place.
void WriteCounterBytes(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly)) {
    return;
  }
  // An uncommitted QSaveFile leaves the old file as it was.
  if (file.write(bytes) == bytes.size()) {
    file.commit();
  }
}

}  // namespace

RunCounterRecord DecodeRunCounter(const QByteArray& bytes) {
  return RunCounterRecord{ReadLittleEndian32(bytes, 0), ReadLittleEndian32(bytes, 4)};
}

QByteArray EncodeRunCounter(const RunCounterRecord& record) {
  QByteArray bytes;
  bytes.reserve(runCounterFileSize);
  AppendLittleEndian32(bytes, record.count);
  AppendLittleEndian32(bytes, record.reserved);
  return bytes;
}

RunCounterRecord NextRun(const RunCounterRecord& record) {
  RunCounterRecord next = record;
  if (next.count < std::numeric_limits<std::int32_t>::max()) {
    ++next.count;
  }
  return next;
}

QString RunText(std::int32_t count) {
  return QStringLiteral("R") + QString::number(count);
}

QString CountRun(const QString& applicationFolderPath) {
  const QString path =
      QDir(applicationFolderPath).filePath(QString::fromLatin1(runCounterFileName));
  const CounterBytes read = ReadCounterBytes(path);
  const RunCounterRecord next = NextRun(DecodeRunCounter(read.bytes));
  if (read.mayWrite) {
    WriteCounterBytes(path, EncodeRunCounter(next));
  }
  return RunText(next.count);
}

}  // namespace quillon
