#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "project/problem.h"

struct zip;

namespace quillon {

// A zip archive made in memory. Every entry carries the same fixed time, so the
// same entries always give the same bytes.
class ZipArchiveBuilder {
 public:
  enum class Packing { Stored, Deflated };

  // `content` is kept (shared, not copied) until Finish.
  void Add(const QString& name, const QByteArray& content, Packing packing);

  // The whole archive. Throws ProjectProblem.
  QByteArray Finish() const;

 private:
  struct Entry {
    QByteArray name;
    QByteArray content;
    Packing packing;
  };
  std::vector<Entry> entries_;
};

// Reads entries of a zip archive file. Each read is capped by the caller, and
// the archive's directory must be small, so no archive can make the reader
// allocate more than its caller allows. Throws ProjectProblem.
class ZipArchiveReader {
 public:
  // The most entries, and the largest directory, an archive may have.
  static constexpr int kMostEntries = 64;
  static constexpr qint64 kLargestDirectoryBytes = 64 * 1024;

  explicit ZipArchiveReader(const QString& path);
  ~ZipArchiveReader();
  ZipArchiveReader(const ZipArchiveReader&) = delete;
  ZipArchiveReader& operator=(const ZipArchiveReader&) = delete;

  bool Contains(const QString& name) const;

  // The entry's content, checked against its checksum. Refused before anything
  // is allocated when its size is over `largestBytes`.
  QByteArray Read(const QString& name, qint64 largestBytes) const;

 private:
  struct zip* archive_ = nullptr;
};

}  // namespace quillon
