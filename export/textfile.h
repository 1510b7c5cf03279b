#pragma once

#include <QByteArray>
#include <QString>

namespace quillon {

// Writes the whole content in one go. An existing file is replaced only once
// the new content is complete, so a failed write leaves it as it was. Throws
// Failure with the path and the reason.
void WriteTextFile(const QString& path, const QByteArray& content);

}  // namespace quillon
