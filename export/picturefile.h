#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include "export/outputfiles.h"

class QIODevice;

namespace quillon {

// The encoder the file name's extension names (png, jpg, jpeg, bmp, ...).
// Throws Failure naming the path when there is none, so a caller can ask
// before the work starts.
QByteArray PictureFormatFor(const QString& path);

// Encodes an opaque picture (a drawn maze) into the device with default
// settings. Throws Failure with the reason (no path).
void EncodePicture(QIODevice& device, const QImage& picture, const QByteArray& format);

// Writes the picture file with the encoder its extension names, with the care
// of OutputFiles: the existing file is replaced only once the new picture is
// complete, and never when it is one of the inputs.
void WritePictureFile(const QString& path, const QImage& picture,
                      const QList<ProtectedInput>& inputs = {});

}  // namespace quillon
