/*
 * Keeps the program's folder paths in a function-local static that SetUpFolders fills, and takes
 * the Documents folder from a test override when one is set, otherwise from QStandardPaths.
 * Folders() returns empty paths until SetUpFolders has run. SetUpFolders builds the application
 * folder inside Documents and the projects folder inside that, making each one when it is missing.
 */
#include "ui/folders.h"

#include <QDir>
#include <QStandardPaths>

namespace quillon {
namespace {

AppFolders& MutableFolders() {
  static AppFolders folders;
  return folders;
}

QString& DocumentsOverride() {
  static QString path;
  return path;
}

void MakeFolderIfMissing(const QString& path) {
  if (!QDir(path).exists()) {
    QDir().mkpath(path);
  }
}

}  // namespace

const AppFolders& Folders() {
  return MutableFolders();
}

void SetDocumentsFolderOverride(const QString& path) {
  DocumentsOverride() = path;
}

QString DocumentsFolderPath() {
  if (!DocumentsOverride().isEmpty()) {
    return DocumentsOverride();
  }
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void SetUpFolders() {
  AppFolders& folders = MutableFolders();
  folders.applicationFolderPath =
      QDir::toNativeSeparators(QDir(DocumentsFolderPath()).filePath("Quillon2026"));
  MakeFolderIfMissing(folders.applicationFolderPath);
  folders.projectsFolderPath = QDir::toNativeSeparators(
      QDir::cleanPath(QDir(folders.applicationFolderPath).absoluteFilePath("Projects")));
  MakeFolderIfMissing(folders.projectsFolderPath);
}

}  // namespace quillon
