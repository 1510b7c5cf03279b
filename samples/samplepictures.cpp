/*
 * Finds the built-in sample pictures by case-insensitive name in a resource folder, and opens them
 * for reading. The resource library is registered once, before the first lookup. The folder is one
 * process-wide string. ScopedSampleFolder swaps it for its lifetime and puts the old value back
 * when it is destroyed, so every lookup made meanwhile searches the replacement.
 */
#include "samples/samplepictures.h"

#include <QDir>

#include "maze/failure.h"

// The resources live in a static library, whose registration the linker would
// drop unless something refers to it.
static void RegisterSampleResources() {
  Q_INIT_RESOURCE(samplepictures);
}

namespace quillon {
namespace {

QString& SampleFolder() {
  static QString folder = QStringLiteral(":/samples");
  return folder;
}

void EnsureRegistered() {
  // A function-local static initialises only once, even across threads, so registration runs a
  // single time.
  static const bool registered = [] {
    RegisterSampleResources();
    return true;
  }();
  (void)registered;
}

}  // namespace

QString SamplePictureName(int k) {
  return QStringLiteral("pngimage_%1").arg(k);
}

QString FindSamplePicture(const QString& name) {
  EnsureRegistered();
  const QDir folder(SampleFolder());
  const QStringList entries = folder.entryList(QDir::Files);
  for (const QString& entry : entries) {
    // Only whole names are matched, ignoring case, and the first matching entry is returned.
    if (entry.compare(name, Qt::CaseInsensitive) == 0) {
      return folder.filePath(entry);
    }
  }
  return {};
}

std::unique_ptr<QFile> OpenSamplePicture(const QString& name) {
  const QString path = FindSamplePicture(name);
  if (path.isEmpty()) {
    throw Failure(QStringLiteral("The sample picture \"%1\" is missing from the program.")
                      .arg(name)
                      .toStdString());
  }
  auto file = std::make_unique<QFile>(path);
  // The error text names the sample and carries QFile's own reason.
  if (!file->open(QIODevice::ReadOnly)) {
    throw Failure(QStringLiteral("The sample picture \"%1\" cannot be opened: %2")
                      .arg(name, file->errorString())
                      .toStdString());
  }
  return file;
}

// Saves the current folder first, so nested scopes restore in reverse order.
ScopedSampleFolder::ScopedSampleFolder(const QString& folder) : previous_(SampleFolder()) {
  SampleFolder() = folder;
}

ScopedSampleFolder::~ScopedSampleFolder() {
  SampleFolder() = previous_;
}

}  // namespace quillon
