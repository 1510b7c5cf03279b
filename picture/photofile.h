#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>

namespace quillon {

// Photographs of up to this many pixels are decoded; larger ones are refused
// before any memory is taken for them.
inline constexpr qint64 kLargestPhotoPixels = 100'000'000;

// Photo files of up to this many bytes are read; larger ones are refused
// before they are read. A 100-megapixel photograph as an uncompressed 32-bit
// bitmap still fits.
inline constexpr qint64 kLargestPhotoFileBytes = qint64{512} * 1024 * 1024;

// A photograph with the bytes of the file it came from, kept as they were so
// that a project can carry the photograph itself.
struct PhotoFile {
  QByteArray bytes;
  QString fileName;  // without its folder: what labels and projects call it
  QImage picture;
};

// Every reader below decodes any format Qt reads (PNG with libspng) at 8 bits
// per channel, and throws Failure naming the file and the reason: missing, a
// folder, not a regular file, not readable, undecodable, damaged or cut short
// (even where the decoder would return a picture with a grey part), or larger
// than pixelLimit. The decoders' own messages never reach the terminal; their
// words appear in the reason.

// Reads a picture file whole and decodes it from memory; also refuses a file
// larger than kLargestPhotoFileBytes.
PhotoFile ReadPhotoFile(const QString& path);

// Decodes a picture held in memory; `name` is what an error message calls it,
// and its extension, if any, is the format tried when the content names none.
QImage ReadPhoto(const QByteArray& bytes, const QString& name,
                 qint64 pixelLimit = kLargestPhotoPixels);

// Decodes a picture file.
QImage ReadPhoto(const QString& path, qint64 pixelLimit = kLargestPhotoPixels);

// The same for a picture held in a stream (a built-in sample); `name` is what
// the error message calls it.
QImage ReadPhoto(QIODevice& stream, const QString& name, qint64 pixelLimit = kLargestPhotoPixels);

}  // namespace quillon
