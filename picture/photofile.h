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

// Reads a picture file whole and decodes it from memory. Throws Failure like
// ReadPhoto, and for a file larger than kLargestPhotoFileBytes.
PhotoFile ReadPhotoFile(const QString& path);

// Decodes a picture held in memory; `name` is what an error message calls it,
// and its extension, if any, is the first format tried.
QImage ReadPhoto(const QByteArray& bytes, const QString& name);

// Decodes a picture file of any format Qt reads. Throws Failure naming the
// path and the reason (missing, undecodable, too large).
QImage ReadPhoto(const QString& path);

// The same for a picture held in a stream (a built-in sample); `name` is what
// the error message calls it.
QImage ReadPhoto(QIODevice& stream, const QString& name);

}  // namespace quillon
