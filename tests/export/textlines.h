#pragma once

#include <QByteArray>
#include <QList>
#include <string>
#include <vector>

namespace quillon::testing {

// The lines of a file whose lines all end with CR LF (the ending removed).
inline std::vector<std::string> SplitCrLfLines(const QByteArray& bytes) {
  std::vector<std::string> lines;
  qsizetype start = 0;
  while (start < bytes.size()) {
    const qsizetype end = bytes.indexOf("\r\n", start);
    if (end < 0) {
      lines.emplace_back(bytes.mid(start).toStdString());
      break;
    }
    lines.emplace_back(bytes.mid(start, end - start).toStdString());
    start = end + 2;
  }
  return lines;
}

inline QByteArray JoinCrLf(const std::vector<std::string>& lines) {
  QByteArray bytes;
  for (const std::string& line : lines) {
    bytes.append(line.data(), static_cast<qsizetype>(line.size()));
    bytes.append("\r\n");
  }
  return bytes;
}

// Only ASCII, no byte-order mark, and every line (the last too) ended by CR LF
// with no lone CR or LF anywhere.
inline bool IsPlainCrLfText(const QByteArray& bytes) {
  if (bytes.isEmpty() || !bytes.endsWith("\r\n")) {
    return false;
  }
  for (qsizetype k = 0; k < bytes.size(); ++k) {
    const auto ch = static_cast<unsigned char>(bytes[k]);
    if (ch >= 0x80) {
      return false;
    }
    if (ch == '\r' && (k + 1 >= bytes.size() || bytes[k + 1] != '\n')) {
      return false;
    }
    if (ch == '\n' && (k == 0 || bytes[k - 1] != '\r')) {
      return false;
    }
  }
  return true;
}

}  // namespace quillon::testing
