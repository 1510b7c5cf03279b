#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

namespace quillon {

// Photographs of up to this many pixels are decoded; larger ones are refused
// before any memory is taken for them.
inline constexpr qint64 kLargestPhotoPixels = 100'000'000;

// Decodes a picture file of any format Qt reads (PNG with libspng), at 8 bits
// per channel. Throws Failure naming the path and the reason: missing, a
// folder, not a regular file, not readable, undecodable, damaged or cut short
// (even where the decoder would return a picture with a grey part), or larger
// than pixelLimit. The decoders' own messages never reach the terminal; their
// words appear in the reason.
QImage ReadPhoto(const QString& path, qint64 pixelLimit = kLargestPhotoPixels);

// The same for a picture held in a stream (a built-in sample); `name` is what
// the error message calls it.
QImage ReadPhoto(QIODevice& stream, const QString& name, qint64 pixelLimit = kLargestPhotoPixels);

}  // namespace quillon
