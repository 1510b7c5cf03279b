#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>

#include "export/picturefile.h"

namespace quillon {
namespace {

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

}  // namespace
}  // namespace quillon
