/*
 * Writes project archives in memory and reads them back from disk with libzip, within size limits.
 * ZipArchiveBuilder keeps its entries until Finish, which writes them into a memory buffer with a
 * fixed time and reads the finished bytes back. ZipArchiveReader reads the end record itself to
 * check the entry count and directory size before libzip opens the file. Read refuses oversized,
 * encrypted or unusually packed entries before allocating, and it checks the checksum. Every
 * failure becomes a ProjectProblem.
 */
#include "project/ziparchive.h"

#include <zip.h>

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <memory>

namespace quillon {

namespace {

// 1 January 1980, 00:00, the first time a zip entry can carry.
constexpr zip_uint16_t kDosTime = 0;
// Year offset from bit 9 up, month in bits 5 to 8, day in bits 0 to 4, as the DOS date format
// packs them.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

// Releases `error` after taking its text, so the caller must not use it afterwards.
QString ErrorText(zip_error_t& error) {
  const QString text = QString::fromUtf8(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

QString ArchiveErrorText(zip_t* archive) {
  return QString::fromUtf8(zip_strerror(archive));
}

struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using SourceHandle = std::unique_ptr<zip_source_t, SourceFree>;

// Opens, stats and reads the whole source in one read, closing it on every path after a successful
// open; a short read is refused rather than returned partly filled.
QByteArray ReadWholeSource(zip_source_t* source) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_open(source) < 0) {
    throw ProjectProblem(QString::fromUtf8(zip_error_strerror(zip_source_error(source))));
  }
  if (zip_source_stat(source, &stat) < 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
    zip_source_close(source);
    throw ProjectProblem(QStringLiteral("the finished archive has no size"));
  }
  QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
  const zip_int64_t read = zip_source_read(source, bytes.data(), stat.size);
  zip_source_close(source);
  if (read != static_cast<zip_int64_t>(stat.size)) {
    throw ProjectProblem(QStringLiteral("the finished archive could not be read back"));
  }
  return bytes;
}

// The numbers the end of a zip archive gives about its directory.
struct DirectoryFacts {
  quint32 entries = 0;
  quint64 bytes = 0;
};

constexpr qint64 kEndRecordSize = 22;
constexpr qint64 kLongestComment = 0xFFFF;

// Finds the end record the way zip readers do: the last signature from which
// the record and its comment reach exactly to the end of the file.
DirectoryFacts ReadDirectoryFacts(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw ProjectProblem(file.errorString());
  }
  // Only the fixed record plus the longest comment can follow the record's start, so only that
  // tail is read. A file shorter than one record leaves the loop below unstarted and ends in "not
  // a zip archive".
  const qint64 tailSize = std::min(file.size(), kEndRecordSize + kLongestComment);
  if (!file.seek(file.size() - tailSize)) {
    throw ProjectProblem(file.errorString());
  }
  const QByteArray tail = file.read(tailSize);
  const auto* bytes = reinterpret_cast<const uchar*>(tail.constData());
  for (qint64 at = tail.size() - kEndRecordSize; at >= 0; --at) {
    if (qFromLittleEndian<quint32>(bytes + at) != 0x06054b50U) {
      continue;
    }
    const quint16 commentLength = qFromLittleEndian<quint16>(bytes + at + 20);
    if (at + kEndRecordSize + commentLength != tail.size()) {
      continue;
    }
    const quint16 entries = qFromLittleEndian<quint16>(bytes + at + 10);
    const quint32 directoryBytes = qFromLittleEndian<quint32>(bytes + at + 12);
    const quint32 directoryOffset = qFromLittleEndian<quint32>(bytes + at + 16);
    // All-ones values mean the real numbers live in a ZIP64 record, which is not followed here.
    if (entries == 0xFFFF || directoryBytes == 0xFFFFFFFFU || directoryOffset == 0xFFFFFFFFU) {
      throw ProjectProblem(QStringLiteral("it is a ZIP64 archive, which no project needs"));
    }
    return {entries, directoryBytes};
  }
  throw ProjectProblem(QStringLiteral("it is not a zip archive"));
}

}  // namespace

void ZipArchiveBuilder::Add(const QString& name, const QByteArray& content, Packing packing) {
  entries_.push_back({name.toUtf8(), content, packing});
}

QByteArray ZipArchiveBuilder::Finish() const {
  zip_error_t error;
  zip_error_init(&error);
  SourceHandle memory(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!memory) {
    throw ProjectProblem(ErrorText(error));
  }
  zip_t* archive = zip_open_from_source(memory.get(), ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    throw ProjectProblem(ErrorText(error));
  }
  // The archive would free its source when closed; the bytes are read from it after.
  zip_source_keep(memory.get());
  // Takes the archive's message before zip_discard releases the archive, then throws; `memory`
  // still frees its own reference as the stack unwinds.
  const auto fail = [archive]() {
    const QString reason = ArchiveErrorText(archive);
    zip_discard(archive);
    throw ProjectProblem(reason);
  };
  for (const Entry& entry : entries_) {
    // The buffer source points into entry.content without copying it, so entries_ must stay
    // unchanged until zip_close has written the entries.
    zip_source_t* data = zip_source_buffer(archive, entry.content.constData(),
                                           static_cast<zip_uint64_t>(entry.content.size()), 0);
    if (data == nullptr) {
      fail();
    }
    const zip_int64_t index = zip_file_add(archive, entry.name.constData(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // zip_file_add takes over the source only when it succeeds, so after a failure the source is
      // freed here.
      zip_source_free(data);
      fail();
    }
    const auto at = static_cast<zip_uint64_t>(index);
    const zip_int32_t method = entry.packing == Packing::Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    // A compression level of 0 asks libzip for its default level for the method.
    if (zip_set_file_compression(archive, at, method, 0) < 0 ||
        zip_file_set_dostime(archive, at, kDosTime, kDosDate, 0) < 0) {
      fail();
    }
  }
  // Closing writes the whole archive into the memory buffer. The reference kept above keeps that
  // buffer alive after the archive is gone.
  if (zip_close(archive) < 0) {
    fail();
  }
  return ReadWholeSource(memory.get());
}

ZipArchiveReader::ZipArchiveReader(const QString& path) {
  // The directory's size comes from the raw end record, so an archive stating too many entries or
  // too large a directory is refused before zip_open is asked to read it.
  const DirectoryFacts directory = ReadDirectoryFacts(path);
  if (directory.entries > kMostEntries || directory.bytes > kLargestDirectoryBytes) {
    throw ProjectProblem(
        QStringLiteral("its archive holds %1 entries in %2 bytes of directory; a project has "
                       "at most %3 entries in %4 bytes")
            .arg(directory.entries)
            .arg(directory.bytes)
            .arg(kMostEntries)
            .arg(kLargestDirectoryBytes));
  }
  int code = ZIP_ER_OK;
  // ZIP_CHECKCONS asks libzip for extra consistency checks when it opens the archive.
  archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive_ == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    throw ProjectProblem(QStringLiteral("its zip archive is damaged (%1)").arg(ErrorText(error)));
  }
}

ZipArchiveReader::~ZipArchiveReader() {
  zip_discard(archive_);
}

bool ZipArchiveReader::Contains(const QString& name) const {
  return zip_name_locate(archive_, name.toUtf8().constData(), 0) >= 0;
}

QByteArray ZipArchiveReader::Read(const QString& name, qint64 largestBytes) const {
  const zip_int64_t index = zip_name_locate(archive_, name.toUtf8().constData(), 0);
  if (index < 0) {
    throw ProjectProblem(QStringLiteral("\"%1\" is missing from it").arg(name));
  }
  const auto at = static_cast<zip_uint64_t>(index);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_, at, 0, &stat) < 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
    throw ProjectProblem(QStringLiteral("\"%1\" in it has no size").arg(name));
  }
  if (stat.size > static_cast<zip_uint64_t>(largestBytes)) {
    throw ProjectProblem(QStringLiteral("\"%1\" in it unpacks to %2 bytes; at most %3 are read")
                             .arg(name)
                             .arg(stat.size)
                             .arg(largestBytes));
  }
  // Encryption and the packing method are checked only when libzip reports them as valid.
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
    throw ProjectProblem(QStringLiteral("\"%1\" in it is encrypted").arg(name));
  }
  if ((stat.valid & ZIP_STAT_COMP_METHOD) != 0 && stat.comp_method != ZIP_CM_STORE &&
      stat.comp_method != ZIP_CM_DEFLATE) {
    throw ProjectProblem(
        QStringLiteral("\"%1\" in it is packed in a way projects never are").arg(name));
  }
  zip_file_t* entry = zip_fopen_index(archive_, at, 0);
  if (entry == nullptr) {
    throw ProjectProblem(
        QStringLiteral("\"%1\" in it cannot be read (%2)").arg(name, ArchiveErrorText(archive_)));
  }
  QByteArray content(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
  zip_uint64_t done = 0;
  zip_int64_t read = 1;
  // zip_fread may return fewer bytes than asked for. The loop stops at the full size, at 0 on an
  // early end, or at a negative value on an error.
  while (done < stat.size && read > 0) {
    read = zip_fread(entry, content.data() + done, stat.size - done);
    done += read > 0 ? static_cast<zip_uint64_t>(read) : 0;
  }
  // One more read reaches the end of the entry, where its checksum is compared.
  char beyond = 0;
  // Done only after a clean, full read. At the true end it returns 0, or an error when the
  // checksum fails; it returns 1 when the data runs on.
  if (read >= 0 && done == stat.size) {
    read = zip_fread(entry, &beyond, 1);
  }
  QString reason;
  // The reason is chosen before zip_fclose, while the entry's error text is still there, and the
  // entry is closed on every path before anything is thrown.
  if (read < 0) {
    reason = QString::fromUtf8(zip_file_strerror(entry));
  } else if (done < stat.size) {
    reason = QStringLiteral("it ends before its stated size");
  } else if (read > 0) {
    reason = QStringLiteral("it goes on past its stated size");
  }
  zip_fclose(entry);
  if (!reason.isEmpty()) {
    throw ProjectProblem(QStringLiteral("\"%1\" in it is damaged: %2").arg(name, reason));
  }
  return content;
}

}  // namespace quillon
