#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include "export/outputfiles.h"
#include "maze/progress.h"

class QIODevice;

namespace quillon {

// The encoder the file name's extension names (png, jpg, jpeg, bmp, ...).
// Throws Failure naming the path when there is none, so a caller can ask
// before the work starts.
QByteArray PictureFormatFor(const QString& path);

// Encodes an opaque picture (a drawn maze) into the device. PNG goes through
// our own encoder, 8-bit grey when the picture has no colour and RGB when it
// has (a picture it cannot keep exactly, one with translucent pixels, goes to
// the platform's); other formats through the platform's encoders with their
// default settings. Reports progress in percent (PNG row by row; the others
// hear 0 and, each time the encoder hands over output, are asked whether to go
// on). Throws Failure with the reason (no path), or Cancelled when `progress`
// asks to stop.
void EncodePicture(QIODevice& device, const QImage& picture, const QByteArray& format,
                   const ProgressCallback& progress = {});

// Writes the picture file with the encoder its extension names, with the care
// of OutputFiles: the existing file is replaced only once the new picture is
// complete, and never when it is one of the inputs. Cancelled leaves it as it
// was.
void WritePictureFile(const QString& path, const QImage& picture,
                      const QList<ProtectedInput>& inputs = {},
                      const ProgressCallback& progress = {});

}  // namespace quillon
