#pragma once

#include <QImage>
#include <QString>

namespace quillon {

// Photographs of up to this many pixels are decoded; larger ones are refused
// before any memory is taken for them.
inline constexpr qint64 kLargestPhotoPixels = 100'000'000;

// Decodes a picture file of any format Qt reads. Throws Failure naming the
// path and the reason (missing, undecodable, too large).
QImage ReadPhoto(const QString& path);

// Writes an opaque picture (a drawn maze) with the format chosen by the file name's suffix. An
// existing file is replaced only once the new one is complete. Throws Failure
// naming the path and the reason.
void WritePictureFile(const QString& path, const QImage& picture);

}  // namespace quillon
