#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

// The project files opened or saved last, most recent first, kept in the
// user's settings.
class RecentProjects {
 public:
  static constexpr int kMostKept = 8;

  static QStringList Paths();
  // Puts the path first; the list keeps kMostKept paths, each once.
  static void Add(const QString& path);
  static void Remove(const QString& path);
};

}  // namespace quillon
