#pragma once

// PNG files built chunk by chunk, for tests that hand readers damaged or
// boastful pictures.
#include <QByteArray>
#include <cstdint>

namespace quillon::testing {

// One chunk: its length, type, data and CRC. `claimedLength` is what the
// length field says, whatever the data holds.
QByteArray PngChunk(const QByteArray& type, const QByteArray& data, uint32_t claimedLength);
QByteArray PngChunk(const QByteArray& type, const QByteArray& data);

// A well-formed PNG start whose header claims width x height RGBA pixels,
// followed by the start of its pixel data: enough for a reader to learn the
// size, far too little for the pixels.
QByteArray PngHeaderClaiming(uint32_t width, uint32_t height);

}  // namespace quillon::testing
