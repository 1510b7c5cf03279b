#pragma once

#include <QFile>
#include <QString>
#include <memory>

namespace quillon {

// The built-in sample photographs: PNGIMAGE_1 (a seascape) and PNGIMAGE_2 (a
// portrait), found by name without regard to case.

// "pngimage_" followed by k in decimal.
QString SamplePictureName(int k);

// The resource's path for the name, or an empty string when there is none.
QString FindSamplePicture(const QString& name);

// Opens the sample for reading; throws Failure naming it when it cannot.
std::unique_ptr<QFile> OpenSamplePicture(const QString& name);

// Looks the samples up in another folder for as long as this object lives, so
// tests can offer a missing or a broken sample.
class ScopedSampleFolder {
 public:
  explicit ScopedSampleFolder(const QString& folder);
  ~ScopedSampleFolder();
  ScopedSampleFolder(const ScopedSampleFolder&) = delete;
  ScopedSampleFolder& operator=(const ScopedSampleFolder&) = delete;

 private:
  QString previous_;
};

}  // namespace quillon
