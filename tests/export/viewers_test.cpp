// Real readers of our files: gerbv for the Gerber file and hp2xx for the plot.
// Each renders a generated maze, and what it draws must lie where our own
// picture of the same maze has its walls.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include "export/boardfile.h"
#include "export/boardtones.h"
#include "export/gerberfile.h"
#include "export/plotfile.h"
#include "export/textfile.h"
#include "render/renderer.h"
#include "tests/export/readers.h"
#include "tests/export/textlines.h"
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
  // within `radius`, the two boxes laid onto each other and `other` upside
  // down when asked.
  double ShareFoundIn(const DarkArea& other, int radius, bool upsideDown) const {
    long dark = 0;
    long found = 0;
    for (int y = box_.top(); y <= box_.bottom(); ++y) {
      for (int x = box_.left(); x <= box_.right(); ++x) {
        if (!IsDark(x, y)) {
          continue;
        }
        ++dark;
        const double u = (x - box_.left() + 0.5) / box_.width();
        const double down = (y - box_.top() + 0.5) / box_.height();
        const double v = upsideDown ? 1.0 - down : down;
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

// The file's y counts up where the picture's counts down, so a reader shows
// it upside down unless it was written upright.
enum class Way { UpsideDown, Upright };

// gerbv's picture of a Gerber file, black on white, at 508 dots per inch: at
// 0.05 mm per pixel, one of our pixels per dot.
ToolRun RenderWithGerbv(const QString& gerber, const QString& png) {
  return RunTool(
      QStringLiteral("gerbv"),
      {QStringLiteral("-x"), QStringLiteral("png"), QStringLiteral("-D"), QStringLiteral("508"),
       QStringLiteral("-a"), QStringLiteral("-b"), QStringLiteral("#FFFFFF"), QStringLiteral("-f"),
       QStringLiteral("#000000FF"), QStringLiteral("-o"), png, gerber});
}

void ExpectSameWalls(const QImage& ours, const QImage& theirs, Way way = Way::UpsideDown) {
  ASSERT_FALSE(theirs.isNull()) << "the reader wrote no picture";
  const DarkArea ourWalls(ours);
  const DarkArea theirWalls(theirs);
  ASSERT_FALSE(theirWalls.box().isEmpty()) << "the reader drew nothing";
  const bool upsideDown = way == Way::UpsideDown;
  EXPECT_GT(ourWalls.ShareFoundIn(theirWalls, kTolerance, upsideDown), kMinimumShare);
  EXPECT_GT(theirWalls.ShareFoundIn(ourWalls, kTolerance, upsideDown), kMinimumShare);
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
  const ToolRun run = RenderWithGerbv(gerber, png);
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

// Faithful walls vary wall by wall, and the board's copper follows each.
TEST(RealReaders, GerbvDrawsOurFaithfulWallsWhereOurPictureHasThem) {
  ASSERT_TRUE(Installed(QStringLiteral("gerbv"), "gerbv"));
  auto engine = testing::GeneratedMaze(30, 20, 10, 8);
  testing::PaintTones(*engine, testing::MixedTone);
  const DrawingOptions options{1.0F, ToneRule::Faithful, false};
  QTemporaryDir dir;
  const QString gerber = dir.filePath(QStringLiteral("faithful.gbr"));
  const QString png = dir.filePath(QStringLiteral("gerbv.png"));
  WriteTextFile(gerber, BuildGerberFile(*engine, BoardStrokesFor(*engine, options), false));
  const ToolRun run = RenderWithGerbv(gerber, png);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
  QImage ours;
  RenderMaze(ours, *engine, options);
  ExpectSameWalls(ours, QImage(png));
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

QString Number(double value, int decimals) {
  return QString::number(value, 'f', decimals);
}

// hp2xx at true size (one plotter unit 1/40 mm) over a fixed range of plot
// units, so that a pixel of its picture sits at a known place on the plot.
ToolRun RenderPlotTrueSize(const QString& plot, const QString& png, double widthUnits,
                           double heightUnits, int dpi, int penDots) {
  return RunTool(QStringLiteral("hp2xx"), {QStringLiteral("-m"),
                                           QStringLiteral("png"),
                                           QStringLiteral("-t"),
                                           QStringLiteral("-x"),
                                           QStringLiteral("0"),
                                           QStringLiteral("-X"),
                                           Number(widthUnits, 0),
                                           QStringLiteral("-y"),
                                           QStringLiteral("0"),
                                           QStringLiteral("-Y"),
                                           Number(heightUnits, 0),
                                           QStringLiteral("-d"),
                                           QString::number(dpi),
                                           QStringLiteral("-D"),
                                           QString::number(dpi),
                                           QStringLiteral("-p"),
                                           QString::number(penDots),
                                           QStringLiteral("-f"),
                                           png,
                                           plot});
}

void ExpectEveryCommandRead(const ToolRun& run) {
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_TRUE(run.errors.contains(QStringLiteral("HPGL command(s) ignored: 0")))
      << run.errors.toStdString();
}

// gerbv over a fixed window from the board's origin, so that a pixel of its
// picture sits at a known place on the board.
ToolRun RenderBoard(const QString& gerber, const QString& png, double widthMm, double heightMm,
                    int dpi) {
  const QString window =
      Number(widthMm / 25.4 + 0.00005, 4) + QLatin1Char('x') + Number(heightMm / 25.4 + 0.00005, 4);
  return RunTool(
      QStringLiteral("gerbv"),
      {QStringLiteral("-x"), QStringLiteral("png"), QStringLiteral("-D"), QString::number(dpi),
       QStringLiteral("-B"), QStringLiteral("0"), QStringLiteral("-O"), QStringLiteral("0x0"),
       QStringLiteral("-W"), window, QStringLiteral("-a"), QStringLiteral("-b"),
       QStringLiteral("#FFFFFF"), QStringLiteral("-f"), QStringLiteral("#000000FF"),
       QStringLiteral("-o"), png, gerber});
}

// A reader's picture looked at in millimetres from its top-left corner.
class Rendering {
 public:
  Rendering(const QImage& picture, int dpi)
      : grey_(picture.convertToFormat(QImage::Format_Grayscale8)), pxPerMm_(dpi / 25.4) {}

  // Where the reader put the ink a few pixels off, as hp2xx does with its
  // square pen, lay our millimetres onto its pixels so that the ink's top-left
  // corner is where it belongs.
  void AlignInkCorner(double leftMm, double topMm) {
    const QRect box = DarkArea(grey_).box();
    shiftX_ = box.left() - leftMm * pxPerMm_;
    shiftY_ = box.top() - topMm * pxPerMm_;
  }
  double ShiftX() const { return shiftX_; }
  double ShiftY() const { return shiftY_; }

  bool Loaded() const { return !grey_.isNull(); }
  double PxPerMm() const { return pxPerMm_; }
  bool IsDark(double xMm, double yMm) const { return Grey(xMm, yMm) < 128; }
  int Grey(double xMm, double yMm) const {
    const int x = static_cast<int>(xMm * pxPerMm_ + shiftX_);
    const int y = static_cast<int>(yMm * pxPerMm_ + shiftY_);
    if (x < 0 || y < 0 || x >= grey_.width() || y >= grey_.height()) {
      return 255;
    }
    return grey_.constScanLine(y)[x];
  }
  // The longest run of light pixels between two points on one row.
  int LongestLightRun(double x0Mm, double x1Mm, double yMm) const {
    int longest = 0;
    int run = 0;
    for (double x = x0Mm; x <= x1Mm; x += 1.0 / pxPerMm_) {
      run = IsDark(x, yMm) ? 0 : run + 1;
      longest = std::max(longest, run);
    }
    return longest;
  }
  const QImage& grey() const { return grey_; }

 private:
  QImage grey_;
  double pxPerMm_;
  double shiftX_ = 0;
  double shiftY_ = 0;
};

// The smallest x and largest y a plot's moves reach, in plotter units.
std::pair<long, long> LeftAndTopOfMoves(const QByteArray& plot) {
  long left = std::numeric_limits<long>::max();
  long top = 0;
  for (const std::string& line : testing::SplitCrLfLines(plot)) {
    long x = 0;
    long y = 0;
    if (std::sscanf(line.c_str(), "P%*c%ld %ld;", &x, &y) == 2) {
      left = std::min(left, x);
      top = std::max(top, y);
    }
  }
  return {left, top};
}

TEST(RealReaders, Hp2xxShowsAnUprightPlotTheRightWayUp) {
  ASSERT_TRUE(Installed(QStringLiteral("hp2xx"), "hp2xx"));
  auto engine = MazeToRead();
  engine->tones.Fill(kWhiteTone);
  QTemporaryDir dir;
  const QString plot = dir.filePath(QStringLiteral("maze.plt"));
  const QString png = dir.filePath(QStringLiteral("hp2xx.png"));
  PlotSettings settings;
  settings.upright = true;
  WriteTextFile(plot, BuildPlot(*engine, settings).bytes);
  const ToolRun run = RunTool(QStringLiteral("hp2xx"),
                              {QStringLiteral("-m"), QStringLiteral("png"), QStringLiteral("-d"),
                               QStringLiteral("52"), QStringLiteral("-f"), png, plot});
  ExpectEveryCommandRead(run);
  QImage ours;
  RenderMaze(ours, *engine, 1.0F);
  ExpectSameWalls(ours, QImage(png), Way::Upright);
}

TEST(RealReaders, Hp2xxFindsAnA4PlotInsideItsMargins) {
  ASSERT_TRUE(Installed(QStringLiteral("hp2xx"), "hp2xx"));
  auto engine = testing::GeneratedMaze(10, 14, 20, 5);
  engine->tones.Fill(0);  // every outline 3/8 of a cell from its grid line
  PlotSettings settings;
  settings.fitSheet = ParseSheet(QStringLiteral("a4"));
  settings.upright = true;
  const Plot built = BuildPlot(*engine, settings);
  ASSERT_FALSE(built.layout.Landscape());
  QTemporaryDir dir;
  const QString plot = dir.filePath(QStringLiteral("a4.plt"));
  const QString png = dir.filePath(QStringLiteral("a4.png"));
  WriteTextFile(plot, built.bytes);
  constexpr int kDpi = 50;
  ExpectEveryCommandRead(RenderPlotTrueSize(plot, png, 210 * 40, 297 * 40, kDpi, 1));
  const Rendering sheet(QImage(png), kDpi);
  ASSERT_TRUE(sheet.Loaded());
  const DarkArea ink(sheet.grey());
  ASSERT_FALSE(ink.box().isEmpty());
  // Two pixels of slack: hp2xx's rounding and its one-dot pen.
  const double slack = 2 / sheet.PxPerMm();
  const auto mm = [&sheet](int px) { return px / sheet.PxPerMm(); };
  EXPECT_GE(mm(ink.box().left()), 10 - slack);
  EXPECT_GE(mm(ink.box().top()), 10 - slack);
  EXPECT_LE(mm(ink.box().right() + 1), 200 + slack);
  EXPECT_LE(mm(ink.box().bottom() + 1), 287 + slack);
  // The maze fills its room, centred: the outlines reach to an eighth of a
  // cell from the picture's edge.
  const PlotLayout& at = built.layout;
  const double edge = 20.0 / 8 * at.mmPerPixel;
  EXPECT_NEAR(mm(ink.box().left()), at.offsetXMm + edge, slack);
  EXPECT_NEAR(mm(ink.box().right() + 1), at.offsetXMm + at.WidthMm() - edge, slack);
  EXPECT_NEAR(mm(ink.box().top()), 297 - at.offsetYMm - at.HeightMm() + edge, slack);
  EXPECT_NEAR(mm(ink.box().bottom() + 1), 297 - at.offsetYMm - edge, slack);
  EXPECT_NEAR(std::min(at.offsetXMm, at.offsetYMm), 10.0, 1e-9);
}

TEST(RealReaders, Hp2xxPenPlotInksEveryWallAndLeavesEveryCellOpen) {
  ASSERT_TRUE(Installed(QStringLiteral("hp2xx"), "hp2xx"));
  auto engine = testing::GeneratedMaze(20, 15, 20, 9);
  testing::PaintTones(*engine, testing::MixedTone);
  PlotSettings settings;
  settings.mode = PlotMode::Pen;
  settings.upright = true;
  settings.mmPerPixel = 0.25;  // walls 1.25 to 3.75 mm wide, 5 mm apart
  settings.penWidthMm = 0.5;
  QTemporaryDir dir;
  const QString plot = dir.filePath(QStringLiteral("pen.plt"));
  const QString png = dir.filePath(QStringLiteral("pen.png"));
  const Plot built = BuildPlot(*engine, settings);
  WriteTextFile(plot, built.bytes);
  // 203 dots per inch: a pen of 4 dots is 0.5 mm, the pen's own width.
  constexpr int kDpi = 203;
  ExpectEveryCommandRead(RenderPlotTrueSize(plot, png, built.layout.WidthMm() * 40,
                                            built.layout.HeightMm() * 40, kDpi, 4));
  Rendering paper(QImage(png), kDpi);
  ASSERT_TRUE(paper.Loaded());
  const auto [left, top] = LeftAndTopOfMoves(built.bytes);
  const double pen = settings.penWidthMm;
  paper.AlignInkCorner(static_cast<double>(left) / 40 - pen / 2,
                       built.layout.HeightMm() - static_cast<double>(top) / 40 - pen / 2);
  // hp2xx's own placement; anything larger would be a plot in the wrong place.
  EXPECT_LE(std::abs(paper.ShiftX()), 4.0);
  EXPECT_LE(std::abs(paper.ShiftY()), 4.0);
  const double k = settings.mmPerPixel;
  const double s = 20;
  int open = 0;
  int inked = 0;
  for (int c = 0; c < 20; ++c) {
    for (int r = 0; r < 15; ++r) {
      const double cx = (c + 1) * s;
      const double cy = (r + 1) * s;
      EXPECT_FALSE(paper.IsDark(cx * k, cy * k)) << "cell " << c << "," << r << " is inked";
      open += paper.IsDark(cx * k, cy * k) ? 0 : 1;
      const MazeCell& cell = engine->maze[c][r];
      const auto expectInk = [&](double x0, double y0, double x1, double y1) {
        for (double t : {0.25, 0.5, 0.75}) {
          const double x = (x0 + t * (x1 - x0)) * k;
          const double y = (y0 + t * (y1 - y0)) * k;
          EXPECT_TRUE(paper.IsDark(x, y)) << "wall of cell " << c << "," << r << " at " << t;
          inked += paper.IsDark(x, y) ? 1 : 0;
        }
      };
      const double h = s / 2;
      if (cell.leftWall) {
        expectInk(cx - h, cy - h, cx - h, cy + h);
      }
      if (cell.topWall) {
        expectInk(cx - h, cy - h, cx + h, cy - h);
      }
      if (cell.rightWall) {
        expectInk(cx + h, cy - h, cx + h, cy + h);
      }
      if (cell.bottomWall) {
        expectInk(cx - h, cy + h, cx + h, cy + h);
      }
    }
  }
  EXPECT_EQ(open, 20 * 15);
  EXPECT_GT(inked, 0);
}

TEST(RealReaders, GerbvShowsAnUprightBoardTheRightWayUp) {
  ASSERT_TRUE(Installed(QStringLiteral("gerbv"), "gerbv"));
  auto engine = MazeToRead();
  engine->tones.Fill(214);
  QTemporaryDir dir;
  const QString gerber = dir.filePath(QStringLiteral("maze.gbr"));
  const QString png = dir.filePath(QStringLiteral("gerbv.png"));
  BoardSettings settings;
  settings.upright = true;
  WriteTextFile(gerber, BuildBoard(*engine, ClassicBoardStrokes(*engine, 1.0F), settings).bytes);
  const ToolRun run = RenderWithGerbv(gerber, png);
  EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
  QImage ours;
  RenderMaze(ours, *engine, 1.0F);
  ExpectSameWalls(ours, QImage(png), Way::Upright);
}

// Renders an upright board at 0.025 mm per pixel (six pixels to the
// 0.15 mm limits) and finds the places where copper closes the maze.
class BoardPassages {
 public:
  static constexpr int kDpi = 1016;

  BoardPassages(const MazeEngine& engine, const Board& board) : engine_(engine), board_(board) {}

  ::testing::AssertionResult Render() {
    const QString gerber = dir_.filePath(QStringLiteral("board.gbr"));
    const QString png = dir_.filePath(QStringLiteral("board.png"));
    WriteTextFile(gerber, board_.bytes);
    const ToolRun run = RenderBoard(gerber, png, board_.check.widthMm, board_.check.heightMm, kDpi);
    if (!run.errors.isEmpty()) {
      return ::testing::AssertionFailure() << "gerbv: " << run.errors.toStdString();
    }
    board_picture_.emplace(QImage(png), kDpi);
    if (!board_picture_->Loaded()) {
      return ::testing::AssertionFailure() << "gerbv wrote no picture";
    }
    return ::testing::AssertionSuccess();
  }

  // Cell centres with copper on them.
  QStringList CoveredCentres() const {
    QStringList faults;
    ForEachCell([&](int c, int r) {
      if (board_picture_->IsDark(X(c), Y(r))) {
        faults << QStringLiteral("centre %1,%2").arg(c).arg(r);
      }
    });
    return faults;
  }

  // Passages whose straight way between the two centres crosses copper.
  QStringList ClosedPassages() const {
    QStringList faults;
    ForEachCell([&](int c, int r) {
      const MazeCell& cell = engine_.maze[c][r];
      if (c + 1 < engine_.dims.columns && !cell.rightWall && Blocked(X(c), Y(r), X(c + 1), Y(r))) {
        faults << QStringLiteral("passage %1,%2 to the right").arg(c).arg(r);
      }
      if (r + 1 < engine_.dims.rows && !cell.bottomWall && Blocked(X(c), Y(r), X(c), Y(r + 1))) {
        faults << QStringLiteral("passage %1,%2 down").arg(c).arg(r);
      }
    });
    return faults;
  }

  // Cells between two parallel walls whose clear gap across the middle is
  // narrower than `gapMm`, to a pixel.
  QStringList NarrowGaps(double gapMm) const {
    QStringList faults;
    const int needed = static_cast<int>(gapMm * board_picture_->PxPerMm()) - 1;
    ForEachCell([&](int c, int r) {
      const MazeCell& cell = engine_.maze[c][r];
      const double half = Pitch() / 2;
      if (cell.leftWall && cell.rightWall &&
          board_picture_->LongestLightRun(X(c) - half, X(c) + half, Y(r)) < needed) {
        faults << QStringLiteral("across %1,%2").arg(c).arg(r);
      }
      if (cell.topWall && cell.bottomWall &&
          LongestLightRunDown(X(c), Y(r) - half, Y(r) + half) < needed) {
        faults << QStringLiteral("down %1,%2").arg(c).arg(r);
      }
    });
    return faults;
  }

 private:
  double Pitch() const { return board_.check.pitchMm; }
  double X(int c) const { return (c + 1) * Pitch(); }
  double Y(int r) const { return (r + 1) * Pitch(); }

  template <typename Visit>
  void ForEachCell(Visit&& visit) const {
    for (int c = 0; c < engine_.dims.columns; ++c) {
      for (int r = 0; r < engine_.dims.rows; ++r) {
        visit(c, r);
      }
    }
  }

  bool Blocked(double x0, double y0, double x1, double y1) const {
    const double step = 0.5 / board_picture_->PxPerMm();
    const double length = std::hypot(x1 - x0, y1 - y0);
    for (double d = 0; d <= length; d += step) {
      if (board_picture_->IsDark(x0 + (x1 - x0) * d / length, y0 + (y1 - y0) * d / length)) {
        return true;
      }
    }
    return false;
  }

  int LongestLightRunDown(double x, double y0, double y1) const {
    int longest = 0;
    int run = 0;
    for (double y = y0; y <= y1; y += 1.0 / board_picture_->PxPerMm()) {
      run = board_picture_->IsDark(x, y) ? 0 : run + 1;
      longest = std::max(longest, run);
    }
    return longest;
  }

  const MazeEngine& engine_;
  const Board& board_;
  QTemporaryDir dir_;
  std::optional<Rendering> board_picture_;
};

std::unique_ptr<MazeEngine> BoardMaze(int cellSize) {
  auto engine = testing::GeneratedMaze(20, 15, cellSize, 17);
  testing::PaintTones(*engine, testing::MixedTone);
  return engine;
}

class GerbvBoardSafe : public ::testing::TestWithParam<int> {};

TEST_P(GerbvBoardSafe, KeepsEveryPassageOpenAtTheLimitsResolution) {
  ASSERT_TRUE(Installed(QStringLiteral("gerbv"), "gerbv"));
  const auto engine = BoardMaze(GetParam());
  BoardSettings settings;
  settings.boardSafe = true;
  settings.upright = true;
  const Board board = BuildBoard(*engine, ClassicBoardStrokes(*engine, 1.0F), settings);
  BoardPassages passages(*engine, board);
  ASSERT_TRUE(passages.Render());
  const auto expectNone = [](const QStringList& faults) {
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral(", ")).toStdString();
  };
  expectNone(passages.CoveredCentres());
  expectNone(passages.ClosedPassages());
  expectNone(passages.NarrowGaps(settings.minGapMm));
}

INSTANTIATE_TEST_SUITE_P(CellSizes, GerbvBoardSafe, ::testing::Values(5, 7, 10),
                         [](const auto& row) { return "cell_size_" + std::to_string(row.param); });

// What board-safe is for: the classic apertures close a small maze.
TEST(RealReaders, GerbvShowsTheClassicBoardClosedAtCellSize5) {
  ASSERT_TRUE(Installed(QStringLiteral("gerbv"), "gerbv"));
  const auto engine = BoardMaze(5);
  BoardSettings settings;
  settings.upright = true;
  const Board board = BuildBoard(*engine, ClassicBoardStrokes(*engine, 1.0F), settings);
  BoardPassages passages(*engine, board);
  ASSERT_TRUE(passages.Render());
  EXPECT_FALSE(passages.ClosedPassages().isEmpty());
  EXPECT_FALSE(passages.NarrowGaps(settings.minGapMm).isEmpty());
}

}  // namespace
}  // namespace quillon
