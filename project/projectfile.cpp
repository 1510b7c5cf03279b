/*
 * Builds and reads .quillon project files. BuildProjectFile puts the JSON description, deflated,
 * and the photograph's bytes, stored, into a zip archive. ReadProjectFile checks that the file
 * exists and stays within its size before opening the archive. ReadCheckedProject then requires
 * the description entry, parses it, and reads and decodes the embedded photograph with the photo
 * reader's limits. It also checks the crop against the decoded size. Inner ProjectProblem reasons
 * reach the caller as a Failure prefixed "Cannot open" with the path.
 */
#include "project/projectfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "export/textfile.h"
#include "maze/failure.h"
#include "picture/photofile.h"
#include "project/problem.h"
#include "project/projectjson.h"
#include "project/ziparchive.h"

namespace quillon {

namespace {

// Room for the photograph and the description, and the archive around them.
constexpr qint64 kLargestProjectFileBytes = kLargestPhotoFileBytes + 16 * 1024 * 1024;

// A crop may reach a little past the photograph: the crop window's view is
// the photograph rounded to whole pixels.
constexpr double kCropOvershoot = 0.02;

// "photo.jpg" after the loaded file's extension, when it is a plain one.
QString PhotoEntryName(const QString& fileName) {
  // Examples: "Beach.JPEG" has suffix "jpeg" and gives "photo.jpeg". "scan" has no suffix and
  // "x.backup1" has six characters, so both give plain "photo".
  static const QRegularExpression kPlainSuffix(QStringLiteral("^[a-z0-9]{1,5}$"));
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  return kPlainSuffix.match(suffix).hasMatch() ? QStringLiteral("photo.") + suffix
                                               : QStringLiteral("photo");
}

[[noreturn]] void FailOpening(const QString& path, const QString& reason) {
  throw Failure(QStringLiteral("Cannot open \"%1\": %2")
                    .arg(QDir::toNativeSeparators(path), reason)
                    .toStdString());
}

bool Within(double value, double low, double high) {
  return value >= low && value <= high;
}

void RequireCropOnPhoto(const PixelRect& crop, const QImage& photo) {
  // Example: a photograph 4000 pixels wide allows 4000 * 0.02 + 1 = 81 pixels of margin, so left
  // and right may each lie from -81 to 4081.
  const double marginX = photo.width() * kCropOvershoot + 1.0;
  const double marginY = photo.height() * kCropOvershoot + 1.0;
  const bool across = Within(crop.left, -marginX, photo.width() + marginX) &&
                      Within(crop.right, -marginX, photo.width() + marginX);
  const bool down = Within(crop.top, -marginY, photo.height() + marginY) &&
                    Within(crop.bottom, -marginY, photo.height() + marginY);
  if (!across || !down) {
    throw ProjectProblem(QStringLiteral("\"photo.crop\" must lie on the photo of %1 x %2 pixels")
                             .arg(photo.width())
                             .arg(photo.height()));
  }
}

QImage ReadEmbeddedPhoto(const ZipArchiveReader& archive, const QString& entry,
                         ProjectPhoto& photo) {
  photo.bytes = archive.Read(entry, kLargestPhotoFileBytes);
  QImage picture;
  try {
    // The file name's extension picks the format when the content names none. A Failure becomes a
    // ProjectProblem so that ReadProjectFile prefixes it with the path.
    picture = ReadPhoto(photo.bytes, photo.fileName);
  } catch (const Failure& failure) {
    throw ProjectProblem(
        QStringLiteral("its photo cannot be used. %1").arg(QString::fromUtf8(failure.what())));
  }
  // The crop can only be checked once the photograph is decoded, since the bounds come from its
  // pixel size.
  RequireCropOnPhoto(photo.crop, picture);
  return picture;
}

OpenedProject ReadCheckedProject(const QString& path) {
  const ZipArchiveReader archive(path);
  // Checked before anything is parsed, so an unrelated zip gets this message rather than a
  // missing-entry error.
  if (!archive.Contains(QString::fromLatin1(kProjectDescriptionEntry))) {
    throw ProjectProblem(QStringLiteral("it is not a Quillon project (it holds no %1)")
                             .arg(QString::fromLatin1(kProjectDescriptionEntry)));
  }
  ProjectDescription description = ReadProjectJson(
      archive.Read(QString::fromLatin1(kProjectDescriptionEntry), kLargestProjectDescriptionBytes));
  OpenedProject opened{std::move(description.project), QImage()};
  if (opened.project.photo) {
    opened.photo = ReadEmbeddedPhoto(archive, description.photoEntry, *opened.project.photo);
  }
  return opened;
}

}  // namespace

QByteArray BuildProjectFile(const Project& project, const MazeStatistics& statistics) {
  // Empty when there is no photograph, and then ProjectJson writes no photo section.
  const QString photoEntry = project.photo ? PhotoEntryName(project.photo->fileName) : QString();
  ZipArchiveBuilder archive;
  archive.Add(QString::fromLatin1(kProjectDescriptionEntry),
              ProjectJson(project, photoEntry, statistics), ZipArchiveBuilder::Packing::Deflated);
  if (project.photo) {
    // Photographs are packed already; packing them again gains nothing.
    archive.Add(photoEntry, project.photo->bytes, ZipArchiveBuilder::Packing::Stored);
  }
  try {
    return archive.Finish();
  } catch (const ProjectProblem& problem) {
    throw Failure(QStringLiteral("The project could not be put together: %1")
                      .arg(problem.reason())
                      .toStdString());
  }
}

void WriteProjectFile(const QString& path, const Project& project, const MazeStatistics& statistics,
                      const QList<ProtectedInput>& inputs) {
  WriteTextFile(path, BuildProjectFile(project, statistics), inputs);
}

OpenedProject ReadProjectFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) {
    FailOpening(path, QStringLiteral("there is no such file"));
  }
  // Checked before the archive is opened. The limit is 512 + 16 = 528 MiB, the number the message
  // shows.
  if (info.size() > kLargestProjectFileBytes) {
    FailOpening(path, QStringLiteral("the file is larger than %1 MiB, more than any project")
                          .arg(kLargestProjectFileBytes / (1024 * 1024)));
  }
  try {
    // Only ProjectProblem is caught here. FailOpening never returns, so nothing follows the catch.
    return ReadCheckedProject(path);
  } catch (const ProjectProblem& problem) {
    FailOpening(path, problem.reason());
  }
}

}  // namespace quillon
