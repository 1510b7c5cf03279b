/*
 * Converts file names between raw bytes and QString. Valid UTF-8 sequences become their
 * characters, and any other byte becomes one escape character, so the conversion back restores the
 * exact bytes.
 */
#include "files/filenames.h"

namespace quillon {

namespace {

// Only base + 0x80 to base + 0xFF are ever used, because a byte below 0x80 is always valid
// one-byte UTF-8.
constexpr char16_t kEscapeBase = 0xDC00;

bool IsEscapedByte(QChar c) {
  return c.unicode() >= kEscapeBase + 0x80 && c.unicode() <= kEscapeBase + 0xFF;
}

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence starting at `at` (overlong forms,
// surrogates and values above U+10FFFF are not valid), or 0.
qsizetype ValidSequenceLength(const QByteArray& bytes, qsizetype at) {
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[at + i]); };
  const unsigned char lead = byte(0);
  qsizetype length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead < 0x80) {
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  // The length is checked before byte(1) is read, so a sequence cut off at the end returns 0 and
  // its bytes are escaped one at a time.
  if (at + length > bytes.size() || byte(1) < low || byte(1) > high) {
    return 0;
  }
  for (qsizetype i = 2; i < length; ++i) {
    if (!IsContinuation(byte(i))) {
      return 0;
    }
  }
  return length;
}

}  // namespace

QString FileNameFromBytes(const QByteArray& bytes) {
  QString name;
  name.reserve(bytes.size());
  qsizetype at = 0;
  while (at < bytes.size()) {
    const qsizetype length = ValidSequenceLength(bytes, at);
    // With bytes 'a', 0xE9, 'b', the 'b' fails the second-byte range, so 0xE9 becomes U+DCE9 and
    // 'b' is then decoded on its own.
    if (length == 0) {
      name.append(
          QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at]))));
      ++at;
      continue;
    }
    name.append(QString::fromUtf8(bytes.constData() + at, length));
    at += length;
  }
  return name;
}

QByteArray FileNameBytes(const QString& name) {
  QByteArray bytes;
  bytes.reserve(name.size());
  qsizetype runStart = 0;
  // Text between escapes goes through toUtf8 in one piece, and each escape is written back as its
  // single raw byte.
  const auto flushRun = [&](qsizetype end) {
    bytes.append(name.mid(runStart, end - runStart).toUtf8());
  };
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (IsEscapedByte(name[i])) {
      flushRun(i);
      bytes.append(static_cast<char>(name[i].unicode() - kEscapeBase));
      runStart = i + 1;
    }
  }
  flushRun(name.size());
  return bytes;
}

QString ShownFileName(const QString& name) {
  QString shown;
  shown.reserve(name.size());
  for (const QChar c : name) {
    if (IsEscapedByte(c)) {
      // Escaped values are 0x80 to 0xFF, so the hex always has two digits: U+DCE9 is shown as
      // \xE9.
      const QString hex = QStringLiteral("%1").arg(c.unicode() - kEscapeBase, 2, 16).toUpper();
      shown += QStringLiteral("\\x") + hex;
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace quillon
