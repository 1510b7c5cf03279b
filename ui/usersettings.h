#pragma once

#include <QSettings>
#include <QString>

namespace quillon {

// The user's choices that outlive a run: options, last folders, window places.
// One QSettings for the program (an INI file in the user's configuration
// folder); windows read it when they are made and write each choice as it is
// made, so nothing depends on a clean exit.
QSettings& UserSettings();

// Keeps the settings in another file for as long as this object lives, so
// tests never read or write the user's own.
class ScopedUserSettingsFile {
 public:
  explicit ScopedUserSettingsFile(const QString& path);
  ~ScopedUserSettingsFile();
  ScopedUserSettingsFile(const ScopedUserSettingsFile&) = delete;
  ScopedUserSettingsFile& operator=(const ScopedUserSettingsFile&) = delete;

 private:
  QString previous_;
};

}  // namespace quillon
