/*
 * Stores one folder per file kind in the user settings under "folders/<kind>" and returns it to
 * file dialogs only while it still exists as a directory.
 */
#include "ui/rememberedfolders.h"

#include <QFileInfo>

#include "ui/usersettings.h"

namespace quillon {

namespace {

QString KeyOf(const char* kind) {
  return QStringLiteral("folders/%1").arg(QString::fromLatin1(kind));
}

}  // namespace

QString StartFolderFor(const char* kind, const QString& fallback) {
  const QString remembered = UserSettings().value(KeyOf(kind)).toString();
  if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) {
    return remembered;
  }
  return fallback;
}

void RememberFolderOf(const char* kind, const QString& chosenPath) {
  const QString folder = QFileInfo(chosenPath).absolutePath();
  if (!folder.isEmpty()) {
    UserSettings().setValue(KeyOf(kind), folder);
  }
}

}  // namespace quillon
