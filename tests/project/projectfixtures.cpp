#include "tests/project/projectfixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtEndian>

namespace quillon::testing {

namespace {

uint32_t Crc32(const QByteArray& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc ^= static_cast<uint8_t>(byte);
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

QByteArray BigEndian(uint32_t value) {
  QByteArray bytes(4, '\0');
  qToBigEndian(value, bytes.data());
  return bytes;
}

QByteArray Chunk(const QByteArray& type, const QByteArray& data) {
  return BigEndian(static_cast<uint32_t>(data.size())) + type + data +
         BigEndian(Crc32(type + data));
}

}  // namespace

QImage GradientPicture(int width, int height) {
  QImage picture(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) {
      line[x] = qRgb(x * 255 / width, y * 255 / height, (x + y) * 255 / (width + height));
    }
  }
  return picture;
}

QByteArray EncodedPicture(const QImage& picture, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, format);
  return bytes;
}

QByteArray PngHeaderClaiming(uint32_t width, uint32_t height) {
  QByteArray header = BigEndian(width) + BigEndian(height);
  header.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0));
  const QByteArray pixelStart("\x78\x9c\x63\x60\x00\x00", 6);
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", pixelStart);
}

Project FullProject() {
  Project project;
  project.name = QStringLiteral("Grace at the harbour — 2");
  project.maze = MazeRecipe{37, 23, 9, 61, 18446744073709551557ULL, Direction::Up};
  project.wallThickness = 0.65f;
  project.toneRule = ToneRule::Faithful;
  project.autoLevels = true;
  project.solutionShown = true;
  ProjectPhoto photo;
  photo.bytes = EncodedPicture(GradientPicture(120, 90), "JPG");
  photo.fileName = QStringLiteral("harbour.JPG");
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
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ProgramRun RunProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForStarted() || !process.waitForFinished(120'000)) {
    return {};
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput(), process.readAllStandardError()};
}

}  // namespace quillon::testing
