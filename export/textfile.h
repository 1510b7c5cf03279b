#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "export/outputfiles.h"

namespace quillon {

// Writes the whole content with the care of OutputFiles: an existing file is
// replaced only once the new content is complete, so a failed write leaves it
// as it was, and never when it is one of the inputs. Throws Failure with the
// path and the reason.
void WriteTextFile(const QString& path, const QByteArray& content,
                   const QList<ProtectedInput>& inputs = {});

}  // namespace quillon
