/*
 * Keeps the recent project list in the user settings as absolute paths, most recent first, and
 * writes it to disk after each change.
 */
#include "ui/recentprojects.h"

#include <QFileInfo>

#include "ui/usersettings.h"

namespace quillon {
namespace {

const QString kKey = QStringLiteral("projects/recent");

QString Canonical(const QString& path) {
  return QFileInfo(path).absoluteFilePath();
}

void Store(const QStringList& paths) {
  UserSettings().setValue(kKey, paths);
  UserSettings().sync();
}

}  // namespace

QStringList RecentProjects::Paths() {
  return UserSettings().value(kKey).toStringList();
}

// Adding C to [A, B, C] gives [C, A, B]; adding a ninth distinct path drops the oldest one.
void RecentProjects::Add(const QString& path) {
  QStringList paths = Paths();
  paths.removeAll(Canonical(path));
  paths.prepend(Canonical(path));
  Store(paths.mid(0, kMostKept));
}

void RecentProjects::Remove(const QString& path) {
  QStringList paths = Paths();
  paths.removeAll(Canonical(path));
  Store(paths);
}

}  // namespace quillon
