#pragma once

#include <QByteArray>
#include <QString>

#include "maze/progress.h"

namespace quillon {

// Writes the whole content in one go. An existing file is replaced only once
// the new content is complete, so a failed or cancelled write leaves it as it
// was. Throws Failure with the path and the reason, or Cancelled when the
// progress callback asks to stop.
void WriteTextFile(const QString& path, const QByteArray& content,
                   const ProgressCallback& progress = {});

}  // namespace quillon
