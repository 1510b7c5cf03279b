/*
 * Keeps one QSettings object in a function-local static and opens it lazily on the first
 * UserSettings call. It reads the platform's per-user INI location, or the override path when one
 * is set. ScopedUserSettingsFile swaps the override and drops the open object both when it is made
 * and when it is destroyed, so the next call opens the right file.
 */
#include "ui/usersettings.h"

#include <memory>

namespace quillon {
namespace {

// Empty means the platform's place for the program's settings.
QString& SettingsFileOverride() {
  static QString path;
  return path;
}

std::unique_ptr<QSettings>& SettingsInstance() {
  static std::unique_ptr<QSettings> settings;
  return settings;
}

std::unique_ptr<QSettings> OpenSettings() {
  const QString& path = SettingsFileOverride();
  if (path.isEmpty()) {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Quillon"), QStringLiteral("Quillon"));
  }
  return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

}  // namespace

QSettings& UserSettings() {
  auto& settings = SettingsInstance();
  if (!settings) {
    settings = OpenSettings();
  }
  return *settings;
}

ScopedUserSettingsFile::ScopedUserSettingsFile(const QString& path)
    : previous_(SettingsFileOverride()) {
  // A QSettings reference taken from UserSettings before this point refers to a destroyed object
  // afterwards, so it must be fetched again.
  SettingsInstance().reset();
  SettingsFileOverride() = path;
}

ScopedUserSettingsFile::~ScopedUserSettingsFile() {
  SettingsInstance().reset();
  SettingsFileOverride() = previous_;
}

}  // namespace quillon
