#pragma once

#include <QString>

namespace quillon {

// The application folder in the user's Documents folder and its projects
// folder; both empty until SetUpFolders has run.
struct AppFolders {
  QString applicationFolderPath;
  QString projectsFolderPath;
};

const AppFolders& Folders();

// Makes both folders (with any missing parents) and records their paths.
// Does not check the result: a later write into a missing folder reports it.
void SetUpFolders();

// Where SetUpFolders looks for the Documents folder; empty restores the
// platform's. Tests point it at a temporary folder.
void SetDocumentsFolderOverride(const QString& path);
QString DocumentsFolderPath();

}  // namespace quillon
