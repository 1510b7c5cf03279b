// Real readers of our files: gerbv for the Gerber file and hp2xx for the plot.
// Each renders a generated maze, and what it draws must lie where our own
// picture of the same maze has its walls.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <vector>

#include "export/gerberfile.h"
#include "export/plotfile.h"
#include "export/textfile.h"
#include "render/renderer.h"
#include "tests/export/readers.h"
#include "tests/render/mazefixture.h"

namespace quillon {
namespace {

using testing::Installed;
using testing::RunTool;
using testing::ToolRun;

// The dark pixels of a picture with their bounding box.
class DarkArea {
 public:
  explicit DarkArea(const QImage& picture)
      : grey_(picture.convertToFormat(QImage::Format_Grayscale8)),
        width_(grey_.width()),
        height_(grey_.height()),
        dark_(static_cast<std::size_t>(width_) * height_) {
    for (int y = 0; y < height_; ++y) {
      const uchar* line = grey_.constScanLine(y);
      for (int x = 0; x < width_; ++x) {
        if (line[x] < 128) {
          dark_[Index(x, y)] = true;
          box_ |= QRect(x, y, 1, 1);
        }
      }
    }
  }

  const QRect& box() const { return box_; }
  bool IsDark(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && dark_[Index(x, y)];
  }
  bool DarkWithin(int x, int y, int radius) const {
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        if (dx * dx + dy * dy <= radius * radius && IsDark(x + dx, y + dy)) {
          return true;
        }
      }
    }
    return false;
  }

  // The share of this area's dark pixels that have a dark pixel of `other`
  // within `radius`, the two boxes laid onto each other and `other` upside down.
  double ShareFoundUpsideDownIn(const DarkArea& other, int radius) const {
    long dark = 0;
    long found = 0;
    for (int y = box_.top(); y <= box_.bottom(); ++y) {
      for (int x = box_.left(); x <= box_.right(); ++x) {
        if (!IsDark(x, y)) {
          continue;
        }
        ++dark;
        const double u = (x - box_.left() + 0.5) / box_.width();
        const double v = 1.0 - (y - box_.top() + 0.5) / box_.height();
        const QRect& b = other.box();
        found += other.DarkWithin(b.left() + static_cast<int>(u * b.width()),
                                  b.top() + static_cast<int>(v * b.height()), radius);
      }
    }
    return dark == 0 ? 0.0 : static_cast<double>(found) / static_cast<double>(dark);
  }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  QImage grey_;
  int width_;
  int height_;
  std::vector<bool> dark_;
  QRect box_;
};

// Corridors of 20 px against a tolerance of 2 px: a wall drawn in the wrong
// place, or the picture the wrong way up, is not near a wall of ours.
constexpr int kCellSize = 20;
constexpr int kTolerance = 2;
// Upside up, or shifted by a wall, the shares fall to about 0.8.
constexpr double kMinimumShare = 0.95;

std::unique_ptr<MazeEngine> MazeToRead() {
  return testing::GeneratedMaze(20, 15, kCellSize, 3);
}

void ExpectSameWalls(const QImage& ours, const QImage& theirs) {
  ASSERT_FALSE(theirs.isNull()) << "the reader wrote no picture";
  const DarkArea ourWalls(ours);
  const DarkArea theirWalls(theirs);
  ASSERT_FALSE(theirWalls.box().isEmpty()) << "the reader drew nothing";
  EXPECT_GT(ourWalls.ShareFoundUpsideDownIn(theirWalls, kTolerance), kMinimumShare);
  EXPECT_GT(theirWalls.ShareFoundUpsideDownIn(ourWalls, kTolerance), kMinimumShare);
}

TEST(RealReaders, GerbvDrawsOurGerberFileWithoutComplaint) {
  ASSERT_TRUE(Installed(QStringLiteral("gerbv"), "gerbv"));
  auto engine = MazeToRead();
  // At tone 214 the board's aperture is about as wide as our stroke (6.6 px);
  // light cells get the wider apertures, dark ones the thicker strokes.
  engine->tones.Fill(214);
  QTemporaryDir dir;
  const QString gerber = dir.filePath(QStringLiteral("maze.gbr"));
  const QString png = dir.filePath(QStringLiteral("gerbv.png"));
  WriteTextFile(gerber, BuildGerberFile(*engine, 1.0F));
  // 0.05 mm per pixel is 508 dots per inch: one of our pixels per dot.
  const ToolRun run = RunTool(
      QStringLiteral("gerbv"),
      {QStringLiteral("-x"), QStringLiteral("png"), QStringLiteral("-D"), QStringLiteral("508"),
       QStringLiteral("-a"), QStringLiteral("-b"), QStringLiteral("#FFFFFF"), QStringLiteral("-f"),
       QStringLiteral("#000000FF"), QStringLiteral("-o"), png, gerber});
  // gerbv exits with 0 even when it cannot read a file; its complaints go to stderr.
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
  QImage ours;
  RenderMaze(ours, *engine, 1.0F);
  ExpectSameWalls(ours, QImage(png));
}

TEST(RealReaders, Hp2xxReadsEveryCommandOfOurPlot) {
  ASSERT_TRUE(Installed(QStringLiteral("hp2xx"), "hp2xx"));
  auto engine = MazeToRead();
  // White cells: 5 mm wide outlines, which at one dot per millimetre leave no
  // hollow wider than the tolerance inside a wall.
  engine->tones.Fill(kWhiteTone);
  QTemporaryDir dir;
  const QString plot = dir.filePath(QStringLiteral("maze.plt"));
  const QString png = dir.filePath(QStringLiteral("hp2xx.png"));
  WritePlotFile(plot, *engine);
  // Not quiet: hp2xx reports on stderr how many commands it ignored. It fits
  // the plot into 200 mm; 52 dpi gives about one of our pixels (a millimetre)
  // per dot.
  const ToolRun run = RunTool(QStringLiteral("hp2xx"),
                              {QStringLiteral("-m"), QStringLiteral("png"), QStringLiteral("-d"),
                               QStringLiteral("52"), QStringLiteral("-f"), png, plot});
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_TRUE(run.errors.contains(QStringLiteral("HPGL command(s) ignored: 0")))
      << run.errors.toStdString();
  EXPECT_TRUE(run.errors.contains(QStringLiteral("Unexpected event(s):  0")))
      << run.errors.toStdString();
  QImage ours;
  RenderMaze(ours, *engine, 1.0F);
  ExpectSameWalls(ours, QImage(png));
}

}  // namespace
}  // namespace quillon
