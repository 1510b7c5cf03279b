/*
 * Builds raw PNG bytes for tests. A chunk is its big-endian length, its type, its data and a CRC
 * over type and data. PngHeaderClaiming chains the signature, an IHDR chunk and a short IDAT
 * chunk.
 */
#include "tests/support/pngchunks.h"

#include <QtEndian>

namespace quillon::testing {

namespace {

uint32_t Crc32(const QByteArray& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc ^= static_cast<uint8_t>(byte);
    for (int bit = 0; bit < 8; ++bit) {
      // Works bit by bit with no table: 0u - (crc & 1u) is all ones when the low bit is set and
      // zero otherwise, so the polynomial is XORed in only in the first case.
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

QByteArray BigEndian(uint32_t value) {
  QByteArray bytes(4, '\0');
  qToBigEndian(value, bytes.data());
  return bytes;
}

}  // namespace

QByteArray PngChunk(const QByteArray& type, const QByteArray& data, uint32_t claimedLength) {
  return BigEndian(claimedLength) + type + data + BigEndian(Crc32(type + data));
}

QByteArray PngChunk(const QByteArray& type, const QByteArray& data) {
  return PngChunk(type, data, static_cast<uint32_t>(data.size()));
}

QByteArray PngHeaderClaiming(uint32_t width, uint32_t height) {
  QByteArray header = BigEndian(width) + BigEndian(height);
  header.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0));
  const QByteArray pixelStart("\x78\x9c\x63\x60\x00\x00", 6);
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) +
         PngChunk("IDAT", pixelStart);
}

}  // namespace quillon::testing
