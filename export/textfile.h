#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "export/outputfiles.h"
#include "maze/progress.h"

namespace quillon {

// Writes the whole content with the care of OutputFiles: an existing file is
// replaced only once the new content is complete, so a failed write leaves it
// as it was, and never when it is one of the inputs. Throws Failure with the
// path and the reason, or Cancelled when the progress callback asks to stop
// (the file is then as it was).
void WriteTextFile(const QString& path, const QByteArray& content,
                   const QList<ProtectedInput>& inputs = {}, const ProgressCallback& progress = {});

}  // namespace quillon
