// PNG files of drawn mazes, read back by Qt's reader and checked by pngcheck.
#include "export/pngfile.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "export/picturefile.h"
#include "maze/failure.h"
#include "maze/solver.h"
#include "render/renderer.h"
#include "tests/export/readers.h"
#include "tests/render/mazefixture.h"

namespace quillon {
namespace {

// PNG colour types in the header.
constexpr char kGreyType = 0;
// As the PNG header stores them, colour type 0 is greyscale and 2 is truecolour. The cases expect
// grey for mazes without solution dots and RGB once the dots are drawn.
constexpr char kRgbType = 2;

// Draws a maze generated from seed 17 with mixed tones. When solution is set, SolveMaze first
// fills engine->solution, which DrawSolution then draws onto the picture.
QImage DrawnMaze(int columns, int rows, int cellSize, bool solution) {
  auto engine = testing::GeneratedMaze(columns, rows, cellSize, 17);
  testing::PaintTones(*engine, testing::MixedTone);
  QImage picture;
  RenderMaze(picture, *engine, 0.8F);
  if (solution) {
    SolveMaze(engine->maze, engine->dims, engine->solution);
    DrawSolution(picture, *engine);
  }
  return picture;
}

// The colour type byte of the file's header.
char ColourType(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return -1;
  }
  // The colour type is byte 25 of the file. Before it come the 8-byte signature, the IHDR chunk's
  // 4-byte length and 4-byte type, 4 bytes of width, 4 of height and 1 of bit depth. A file that
  // cannot be opened or is shorter gives -1, which no case expects.
  const QByteArray head = file.read(26);
  return head.size() == 26 ? head[25] : char{-1};
}

// Whether Qt reads back exactly the drawn pixels.
::testing::AssertionResult ReadsBackAsDrawn(const QString& path, const QImage& drawn) {
  const QImage read(path);
  if (read.isNull()) {
    return ::testing::AssertionFailure() << "Qt cannot read " << path.toStdString();
  }
  if (read.size() != drawn.size()) {
    return ::testing::AssertionFailure() << "read back at another size";
  }
  // Converting the read image to the drawn image's format lets pixel() compare like with like,
  // whatever format the reader chose for a grey file.
  const QImage same = read.convertToFormat(drawn.format());
  // Stops at the first differing pixel and reports where it is.
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      if (same.pixel(x, y) != drawn.pixel(x, y)) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

struct PngCase {
  std::string name;
  int columns, rows, cellSize;
  bool solution;
  // colourType is the header byte expected, kGreyType or kRgbType. pngcheckSays is a piece of text
  // that pngcheck must print for that file.
  char colourType;
  const char* pngcheckSays;
};

void PrintTo(const PngCase& k, std::ostream* out) {
  *out << k.name;
}

// Each test gets its own temporary directory, and Written always writes maze.png there through
// WritePictureFile with its other arguments left at their defaults.
class PngOfAMaze : public ::testing::TestWithParam<PngCase> {
 protected:
  QString Written(const QImage& picture) {
    const QString path = dir_.filePath(QStringLiteral("maze.png"));
    WritePictureFile(path, picture);
    return path;
  }

  QTemporaryDir dir_;
};

TEST_P(PngOfAMaze, ReadsBackAsDrawnInTheSmallestColourType) {
  const PngCase& k = GetParam();
  const QImage drawn = DrawnMaze(k.columns, k.rows, k.cellSize, k.solution);
  const QString path = Written(drawn);
  EXPECT_EQ(ColourType(path), k.colourType);
  EXPECT_TRUE(ReadsBackAsDrawn(path, drawn));
}

TEST_P(PngOfAMaze, PassesPngcheck) {
  // A missing pngcheck fails the test rather than skipping it.
  ASSERT_TRUE(testing::Installed(QStringLiteral("pngcheck"), "pngcheck"));
  const PngCase& k = GetParam();
  const QString path = Written(DrawnMaze(k.columns, k.rows, k.cellSize, k.solution));
  const testing::ToolRun run = testing::RunTool(QStringLiteral("pngcheck"), {path});
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString() << run.errors.toStdString();
  // An exit code of 0 alone is not enough; the report must also begin with OK:.
  EXPECT_TRUE(run.output.startsWith(QStringLiteral("OK: "))) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains(QString::fromLatin1(k.pngcheckSays))) << run.output.toStdString();
}

// Pairs of mazes that differ only in solution dots show the colour type following the dots. The
// other cases test the same rule at other cell sizes and row counts.
INSTANTIATE_TEST_SUITE_P(
    Mazes, PngOfAMaze,
    ::testing::Values(PngCase{"GreyWithoutDots", 23, 17, 20, false, kGreyType, "8-bit grayscale"},
                      PngCase{"RgbWithDots", 23, 17, 20, true, kRgbType, "24-bit RGB"},
                      PngCase{"OddWidthGrey", 10, 13, 5, false, kGreyType, "8-bit grayscale"},
                      PngCase{"OddWidthWithDots", 11, 10, 7, true, kRgbType, "24-bit RGB"},
                      PngCase{"ManyRowsWithDots", 60, 200, 9, true, kRgbType, "24-bit RGB"}),
    [](const ::testing::TestParamInfo<PngCase>& c) { return c.param.name; });

// Grey means red, green and blue are equal in every pixel. A one-step change in one channel of the
// very last pixel must still be caught, so the whole image has to be checked.
TEST(PngLayoutOf, FindsGreyOnlyWhereEveryPixelIsGrey) {
  QImage picture(40, 30, QImage::Format_ARGB32_Premultiplied);
  picture.fill(qRgb(90, 90, 90));
  EXPECT_TRUE(PngLayoutOf(picture).writable);
  EXPECT_TRUE(PngLayoutOf(picture).grey);
  // One channel one step apart, in the last pixel.
  picture.setPixel(39, 29, qRgb(90, 91, 90));
  EXPECT_FALSE(PngLayoutOf(picture).grey);
  picture.setPixel(39, 29, qRgb(90, 90, 89));
  EXPECT_FALSE(PngLayoutOf(picture).grey);
}

TEST(PngLayoutOf, IsNotWritableWithATranslucentPixel) {
  QImage picture(20, 20, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  // Alpha 254 is one step short of opaque, and that is enough to make the picture unwritable.
  picture.setPixel(19, 19, qRgba(0, 0, 0, 254));
  EXPECT_FALSE(PngLayoutOf(picture).writable);
  // In RGB32 the top byte is no alpha.
  QImage opaque(20, 20, QImage::Format_RGB32);
  opaque.fill(Qt::white);
  // The raw value goes straight into the scan line, because setPixel would fill in the top byte.
  // Format_RGB32 ignores that byte, so the picture stays writable.
  reinterpret_cast<QRgb*>(opaque.scanLine(19))[19] = 0x00FFFFFFU;
  EXPECT_TRUE(PngLayoutOf(opaque).writable);
}

TEST(WritePng, ReportsRisingPercentsUpToAHundred) {
  const QImage drawn = DrawnMaze(20, 30, 10, false);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  std::vector<int> percents;
  // The callback returns true to keep going. The test requires more than 50 reports, in
  // non-decreasing order, ending at exactly 100.
  WritePng(buffer, drawn, true, 3780, [&percents](int percent) {
    percents.push_back(percent);
    return true;
  });
  ASSERT_GT(percents.size(), 50U);
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  EXPECT_EQ(percents.back(), 100);
}

// A device that takes a few bytes and then refuses, as a full disk does.
class FillingDevice : public QIODevice {
 public:
  // Opens itself for writing so that writes reach writeData without the caller opening the device.
  explicit FillingDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  // A write longer than the room left is refused whole, with the error string set; part of it is
  // never taken. A room of 100 bytes is soon used up by a PNG.
  qint64 writeData(const char*, qint64 length) override {
    if (length > room_) {
      setErrorString(QStringLiteral("No space left on device"));
      return -1;
    }
    room_ -= length;
    return length;
  }

 private:
  qint64 room_;
};

TEST(WritePng, SaysWhyWhenTheDeviceTakesNoMore) {
  FillingDevice device(100);
  try {
    // The error's text must be the device's own error string.
    WritePng(device, DrawnMaze(20, 20, 10, true), false, 3780);
    FAIL() << "no failure";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "No space left on device");
  }
}

// The callback returns false from 40 percent on, so WritePictureFile throws Cancelled partway. The
// earlier file must still read back pixel for pixel and be the only file in the directory.
TEST(WritePictureFile, CancelledLeavesTheFileThatWasThere) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("maze.png"));
  const QImage first = DrawnMaze(10, 10, 10, false);
  WritePictureFile(path, first);
  EXPECT_THROW(WritePictureFile(path, DrawnMaze(30, 30, 10, true), {},
                                [](int percent) { return percent < 40; }),
               Cancelled);
  EXPECT_TRUE(ReadsBackAsDrawn(path, first));
  // Nothing left beside it, hidden temporary files included.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("maze.png")});
}

TEST(WritePictureFile, NamesThePathWhenItCannotBeWritten) {
  QTemporaryDir dir;
  // The subdirectory does not exist, so the file cannot be created. The Failure message must
  // contain the path with native separators.
  const QString path = dir.filePath(QStringLiteral("missing/maze.png"));
  try {
    WritePictureFile(path, DrawnMaze(10, 10, 10, false));
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_NE(std::string(failure.what()).find(QDir::toNativeSeparators(path).toStdString()),
              std::string::npos)
        << failure.what();
  }
}

}  // namespace
}  // namespace quillon
