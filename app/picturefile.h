#pragma once

#include <QImage>
#include <QString>

namespace quillon {

// Writes a picture with the encoder its file name's extension names (png,
// jpg, jpeg, bmp, ...), default settings. An existing file is replaced only
// once the new picture is complete. Throws Failure naming the path and the
// reason: an extension without an encoder, or a failed write.
void WritePictureFile(const QString& path, const QImage& picture);

}  // namespace quillon
