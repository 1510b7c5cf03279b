#pragma once

#include <QImage>
#include <QString>

#include "maze/progress.h"

namespace quillon {

// Writes an opaque picture (a drawn maze) with the encoder that the file name's
// extension names (png, jpg, jpeg, bmp, ...). PNG files are written by our
// own encoder, 8-bit grey when the picture has no colour and RGB when it has,
// other formats by the platform's with its default settings. An existing file
// is replaced only once the new picture is complete. Reports progress in
// percent (PNG row by row, other formats only at the start and the end).
// Throws Failure naming the path and the reason: an extension without an
// encoder, or a failed write; Cancelled when `progress` asks to stop. Either
// way the file on disk is as it was.
void WritePictureFile(const QString& path, const QImage& picture,
                      const ProgressCallback& progress = {});

}  // namespace quillon
