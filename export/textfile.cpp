/*
 * Protects each listed input in an OutputFiles, then adds, stages and commits the one path, which
 * leaves replacing the file and reporting its failures to OutputFiles.
 */
#include "export/textfile.h"

#include <QIODevice>

namespace quillon {

void WriteTextFile(const QString& path, const QByteArray& content,
                   const QList<ProtectedInput>& inputs) {
  OutputFiles files;
  for (const ProtectedInput& input : inputs) {
    files.Protect(input);
  }
  files.Add(path);
  files.Stage(path, content);
  files.CommitAll();
}

}  // namespace quillon
