/*
 * Helpers build the inputs shared by the project tests: a gradient picture and its encoding, a
 * project whose fields all hold values other than the defaults, a valid minimal description, plain
 * file writing and reading, and a run of an outside program. The file helpers return empty or
 * unchanged results on failure instead of stopping the test, so the calling test's own checks show
 * what went wrong. FullProject embeds an encoded gradient, so its photo decodes to 120 x 90
 * pixels.
 */
#include "tests/project/projectfixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace quillon::testing {

namespace {}  // namespace

QImage GradientPicture(int width, int height) {
  QImage picture(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // Each channel stays below 255: for width 120, x = 119 gives 119 * 255 / 120 = 252.
      line[x] = qRgb(x * 255 / width, y * 255 / height, (x + y) * 255 / (width + height));
    }
  }
  return picture;
}

QByteArray EncodedPicture(const QImage& picture, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // If saving fails, the bytes stay empty.
  picture.save(&buffer, format);
  return bytes;
}

Project FullProject() {
  Project project;
  // The name holds a non-ASCII dash, so the text must survive as UTF-8.
  project.name = QStringLiteral("Grace at the harbour — 2");
  // The seed is above 2^63 and far beyond the 2^53 up to which a double holds integers exactly,
  // which is why ValidDescription writes its seed as a string.
  project.maze = MazeRecipe{37, 23, 9, 61, 18446744073709551557ULL, Direction::Up};
  project.wallThickness = 0.65f;
  project.toneRule = ToneRule::Faithful;
  project.autoLevels = true;
  project.solutionShown = true;
  ProjectPhoto photo;
  photo.bytes = EncodedPicture(GradientPicture(120, 90), "JPG");
  // The capital extension differs from the entry name photo.jpg, so tests can tell the file name
  // from the entry name.
  photo.fileName = QStringLiteral("harbour.JPG");
  // Every fraction here is a sum of powers of two, so each value is exact in binary and can be
  // compared for equality after a round trip.
  photo.crop = PixelRect{10.25, 4.5, 101.75, 61.1875};
  photo.sliders = PhotoSliders{-12, 30, 140, -55};
  photo.inMaze = true;
  project.photo = photo;
  return project;
}

QJsonObject ValidDescription() {
  return QJsonObject{
      {"format", "quillon-project"},
      {"version", 1},
      {"name", "Plain"},
      {"maze", QJsonObject{{"columns", 20},
                           {"rows", 12},
                           {"cellSize", 8},
                           {"difficulty", 30},
                           {"seed", "77"},
                           {"startDirection", "left"}}},
      {"drawing", QJsonObject{{"wallThickness", 0.8}, {"solution", false}}},
  };
}

// Returns the path even when the file could not be opened; write errors are not reported.
QString WriteFile(const QString& folder, const QString& name, const QByteArray& bytes) {
  const QString path = QDir(folder).filePath(name);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) {
    file.write(bytes);
  }
  return path;
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ProgramRun RunProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // A program that does not start, or does not finish within 120 seconds, gives a default
  // ProgramRun.
  if (!process.waitForStarted() || !process.waitForFinished(120'000)) {
    return {};
  }
  // A program that crashed reports exit code -1 instead of its code.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput(), process.readAllStandardError()};
}

}  // namespace quillon::testing
