// Writing the drawn maze as a picture file: its resolution, progress, and a
// stop part way.
#include "export/picturefile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>

#include "maze/failure.h"

namespace quillon {
namespace {

// A picture the encoders cannot squeeze into a few pieces.
QImage BusyPicture(int width, int height) {
  QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const auto v = static_cast<uint32_t>((x * 7919 + y * 104729) ^ (x * y));
      line[x] = 0xFF000000u | (v & 0x00FFFFFFu);
    }
  }
  return picture;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whichever program writes a maze, and whatever its screen, the file says the
// same resolution, so the same maze gives the same bytes.
TEST(PictureFileTest, EveryPictureSays96DotsPerInch) {
  QTemporaryDir dir;
  QImage picture(40, 30, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  picture.setDotsPerMeterX(3937);  // what Qt gives a picture without a screen
  picture.setDotsPerMeterY(3937);
  for (const char* name : {"maze.png", "maze.bmp", "maze.jpg"}) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    WritePictureFile(path, picture);
    const QImage read(path);
    // JPEG keeps whole dots per inch, so 3780 dots per metre come back as 3779.
    EXPECT_EQ(std::lround(read.dotsPerMeterX() * 0.0254), 96) << name;
    EXPECT_EQ(std::lround(read.dotsPerMeterY() * 0.0254), 96) << name;
  }
}

class PictureFileProgressTest : public ::testing::TestWithParam<const char*> {
 protected:
  QString Path() const { return dir.filePath(QStringLiteral("maze.") + GetParam()); }
  QTemporaryDir dir;
};

TEST_P(PictureFileProgressTest, GoesOnWhileAskedAndEndsAtAHundred) {
  const QImage picture = BusyPicture(600, 400);
  std::vector<int> heard;
  WritePictureFile(Path(), picture, {}, [&](int percent) {
    heard.push_back(percent);
    return true;
  });
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard.front(), 0);
  EXPECT_EQ(heard.back(), 100);
  EXPECT_EQ(QImage(Path()).size(), picture.size());
}

TEST_P(PictureFileProgressTest, AStopPartWayLeavesTheOldFileAndNoOther) {
  {
    QFile old(Path());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old picture");
  }
  int calls = 0;
  EXPECT_THROW(
      WritePictureFile(Path(), BusyPicture(1200, 900), {}, [&](int) { return ++calls < 3; }),
      Cancelled);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(ReadAll(Path()), "the old picture");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(Path()).fileName()});
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureFileProgressTest, ::testing::Values("png", "jpg", "bmp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
}  // namespace quillon
