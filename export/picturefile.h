#pragma once

#include <QImage>
#include <QString>

namespace quillon {

// Writes an opaque picture (a drawn maze) with the encoder that the file name's
// extension names (png, jpg, jpeg, bmp, ...), default settings. An existing
// file is replaced only once the new picture is complete. Throws Failure naming
// the path and the reason: an extension without an encoder, or a failed write.
void WritePictureFile(const QString& path, const QImage& picture);

}  // namespace quillon
