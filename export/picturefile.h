#pragma once

#include <QImage>
#include <QString>

#include "maze/progress.h"

namespace quillon {

// Writes an opaque picture (a drawn maze) with the encoder that the file name's
// extension names (png, jpg, jpeg, bmp, ...), default settings. An existing
// file is replaced only once the new picture is complete. Throws Failure naming
// the path and the reason: an extension without an encoder, or a failed write.
// The progress callback hears 0 and 100 and, in between, is asked whether to
// go on as the encoder hands over its output; when it says stop, the writing
// ends with Cancelled and the file is as it was.
void WritePictureFile(const QString& path, const QImage& picture,
                      const ProgressCallback& progress = {});

}  // namespace quillon
