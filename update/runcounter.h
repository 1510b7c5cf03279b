#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace quillon {

// The counter file's two fields; a new file holds zeros.
struct RunCounterRecord {
  std::int32_t count = 0;
  std::int32_t reserved = 0;

  friend bool operator==(const RunCounterRecord&, const RunCounterRecord&) = default;
};

inline constexpr int runCounterFileSize = 8;
inline constexpr char runCounterFileName[] = "rc.log";

// Reads the first eight bytes as two little-endian 32-bit fields; missing bytes
// count as 0, bytes after the eighth are ignored.
RunCounterRecord DecodeRunCounter(const QByteArray& bytes);

// Exactly eight bytes: count, then reserved, both little-endian.
QByteArray EncodeRunCounter(const RunCounterRecord& record);

// One more run; stays at the largest count instead of wrapping to a negative one.
RunCounterRecord NextRun(const RunCounterRecord& record);

// "R" followed by the count in decimal.
QString RunText(std::int32_t count);

// Counts this run in "rc.log" inside applicationFolderPath and returns the run
// text. A file or folder that cannot be read or written never stops the caller:
// the count then starts from whatever could be read. A counter that exists but
// cannot be read is left as it is (the run is counted in memory only).
QString CountRun(const QString& applicationFolderPath);

}  // namespace quillon
