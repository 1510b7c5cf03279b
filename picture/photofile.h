#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

namespace quillon {

// Photographs of up to this many pixels are decoded; larger ones are refused
// before any memory is taken for them.
inline constexpr qint64 kLargestPhotoPixels = 100'000'000;

// Decodes a picture file of any format Qt reads. Throws Failure naming the
// path and the reason (missing, undecodable, too large).
QImage ReadPhoto(const QString& path);

// The same for a picture held in a stream (a built-in sample); `name` is what
// the error message calls it.
QImage ReadPhoto(QIODevice& stream, const QString& name);

}  // namespace quillon
