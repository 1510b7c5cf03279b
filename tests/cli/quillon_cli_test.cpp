// Runs the real tool the way scripts do and checks what a user would see:
// exit codes, messages, and which files exist afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>

#include "tests/cli/clirun.h"
#include "tests/export/readers.h"

namespace {

using quillon::testing::Contents;
using quillon::testing::Installed;
using quillon::testing::Outcome;
using quillon::testing::RunCli;
using quillon::testing::RunTool;

// Counts CRLF pairs only, so a final line without "\r\n" is not counted.
qsizetype CountLines(const QByteArray& text) {
  return text.count("\r\n");
}

// Counts pixels whose qGray value is below 128, as a rough measure of how much ink a picture
// holds.
int DarkPixels(const QImage& picture) {
  int dark = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      dark += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
    }
  }
  return dark;
}

// Outputs here asks for three files only: PNG, plot and Gerber.
class QuillonCli : public testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QStringList Outputs(const QString& stem) const {
    return {"--out",    Path(stem + ".png"), "--plt", Path(stem + ".plt"),
            "--gerber", Path(stem + ".gbr")};
  }
  QStringList Written() const { return QDir(dir_.path()).entryList(QDir::Files); }

  QTemporaryDir dir_;
  const QString portrait_ = QStringLiteral(QUILLON_SAMPLES_DIR "/portrait.png");
};

TEST_F(QuillonCli, WritesAllThreeFilesAndTellsTheSeed) {
  const Outcome run =
      RunCli(QStringList{"--columns", "10", "--rows", "12", "--cell-size", "5", "--seed", "7"} +
             Outputs("maze"));
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, "seed: 7\n");
  // (10 + 1) x 5 = 55 and (12 + 1) x 5 = 65 pixels.
  EXPECT_EQ(QImage(Path("maze.png")).size(), QSize(55, 65));
  // Without a photograph: the plot's header, its segment slots and trailer
  // plus five lines for every drawn segment.
  const qsizetype plotLines = CountLines(Contents(Path("maze.plt")));
  // Horizontal wall places are (rows + 1) x columns and vertical ones rows x (columns + 1): (13 x
  // 10 + 12 x 11) = 262, times 2 gives 524 slots.
  const qsizetype segmentSlots = 2 * ((12 + 1) * 10 + 12 * (10 + 1));
  // 18 + 524 + 1 = 543 lines come before the drawn segments; what remains must be a whole number
  // of five-line segments.
  EXPECT_EQ((plotLines - 18 - segmentSlots - 1) % 5, 0);
  // M02* is the Gerber end-of-file command, so a file cut short fails here.
  EXPECT_TRUE(Contents(Path("maze.gbr")).endsWith("M02*\r\n"));
}

TEST_F(QuillonCli, WritesTheSvgWithTheSolutionAndThePdfWithItsAnswerKey) {
  // Both poppler tools must be installed; ASSERT stops the test rather than letting it pass
  // without checking the PDF.
  ASSERT_TRUE(Installed("pdfinfo", "poppler-utils"));
  ASSERT_TRUE(Installed("pdftotext", "poppler-utils"));
  const Outcome run = RunCli({"--columns", "10", "--rows", "12", "--cell-size", "5", "--seed", "7",
                              "--difficulty", "30", "--solution", "--svg", Path("maze.svg"),
                              "--pdf", Path("maze.pdf"), "--page", "letter", "--answer-key"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, "seed: 7\n");
  const QByteArray svg = Contents(Path("maze.svg"));
  // The SVG is 55 x 65 units at 0.25 mm each: 55 x 0.25 = 13.75 mm and 65 x 0.25 = 16.25 mm.
  EXPECT_TRUE(svg.contains(R"(width="13.75mm" height="16.25mm" viewBox="0 0 55 65")"));
  EXPECT_TRUE(svg.contains("<title>Maze 10 x 12 cells, seed 7, difficulty 30</title>"));
  // The solution is drawn as red-filled paths; the next test checks that the colour is absent
  // without --solution.
  EXPECT_TRUE(svg.contains(R"(<path fill="#ff0000")"));
  const QString info = RunTool("pdfinfo", {Path("maze.pdf")}).output;
  // Two pages: the maze, then the answer key.
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\n"))) << info.toStdString();
  // US letter is 612 x 792 points.
  EXPECT_TRUE(info.contains("612 x 792 pts (letter)")) << info.toStdString();
  const QString text = RunTool("pdftotext", {Path("maze.pdf"), "-"}).output;
  EXPECT_TRUE(text.contains("Maze 10 x 12 cells, seed 7, difficulty 30")) << text.toStdString();
  EXPECT_TRUE(text.contains("Answer key")) << text.toStdString();
}

TEST_F(QuillonCli, SvgWithoutSolutionHasNoDotsAndTakesItsScale) {
  const Outcome run = RunCli({"--columns", "10", "--rows", "20", "--cell-size", "5", "--svg",
                              Path("maze.svg"), "--svg-scale", "0.1"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QByteArray svg = Contents(Path("maze.svg"));
  // With 20 rows the picture is 55 x 105 units; at 0.1 mm each that is 5.5 x 10.5 mm.
  EXPECT_TRUE(svg.contains(R"(width="5.5mm" height="10.5mm")")) << svg.left(300).toStdString();
  EXPECT_FALSE(svg.contains("#ff0000"));
}

// The PDF's caption needs fonts but no display, as on a server.
TEST_F(QuillonCli, WritesThePdfWithoutADisplay) {
  // inChild runs in the child process before the tool starts. With both display variables removed
  // and the xcb platform forced, the run can only succeed if writing the PDF never needs a
  // display.
  quillon::testing::RunSetup setup;
  setup.inChild = [] {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  };
  const Outcome run = RunCli({"--columns", "10", "--rows", "10", "--pdf", Path("maze.pdf")}, setup);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // "%PDF-" is the header every PDF file begins with.
  EXPECT_TRUE(Contents(Path("maze.pdf")).startsWith("%PDF-"));
}

TEST_F(QuillonCli, TheSameSeedMakesTheSameFiles) {
  const QStringList maze{"--columns", "30", "--rows", "20", "--seed", "42", "--photo", portrait_};
  ASSERT_EQ(RunCli(maze + Outputs("a")).exitCode, 0);
  ASSERT_EQ(RunCli(maze + Outputs("b")).exitCode, 0);
  // The photo is part of the input too, so reading and toning it must be deterministic as well.
  for (const char* suffix : {".png", ".plt", ".gbr"}) {
    EXPECT_EQ(Contents(Path(QString("a") + suffix)), Contents(Path(QString("b") + suffix)))
        << suffix;
  }
}

TEST_F(QuillonCli, APhotographThickensTheWallsOverItsDarkParts) {
  const QStringList maze{"--columns", "40", "--rows", "40", "--cell-size", "10", "--seed", "3"};
  ASSERT_EQ(RunCli(maze + QStringList{"--out", Path("plain.png")}).exitCode, 0);
  ASSERT_EQ(RunCli(maze + QStringList{"--photo", portrait_, "--out", Path("photo.png")}).exitCode,
            0);
  // The photo run must have at least a quarter more dark pixels; plain * 5 / 4 is integer
  // arithmetic, so 1000 needs more than 1250.
  EXPECT_GT(DarkPixels(QImage(Path("photo.png"))), DarkPixels(QImage(Path("plain.png"))) * 5 / 4);
}

// Counts strongly red pixels with little green or blue, which the black, white and grey of walls
// and background cannot meet.
int RedPixels(const QImage& picture) {
  int red = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb pixel = picture.pixel(x, y);
      red += qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60 ? 1 : 0;
    }
  }
  return red;
}

// The way through is drawn over the maze, so its dots survive in the picture.
TEST_F(QuillonCli, TheSolutionIsDrawnAsRedDotsOverTheMaze) {
  const QStringList maze{"--columns", "15", "--rows", "12", "--cell-size", "10", "--seed", "5"};
  ASSERT_EQ(RunCli(maze + QStringList{"--solution", "--out", Path("solved.png")}).exitCode, 0);
  ASSERT_EQ(RunCli(maze + QStringList{"--out", Path("plain.png")}).exitCode, 0);
  // At least one dot per cell of the shortest possible way, 15 + 12 - 1 cells.
  EXPECT_GE(RedPixels(QImage(Path("solved.png"))), 26);
  // Without --solution no pixel may pass the red test, so the count above comes from the solution
  // alone.
  EXPECT_EQ(RedPixels(QImage(Path("plain.png"))), 0);
}

// The faithful rule darkens the dark parts further and lightens the light
// ones: the picture's tones spread wider than the classic rule can.
TEST_F(QuillonCli, FaithfulTonesSpreadTheInkWiderThanTheClassicRule) {
  const QStringList maze{"--columns", "40", "--rows", "40", "--seed", "3", "--photo", portrait_};
  ASSERT_EQ(RunCli(maze + QStringList{"--out", Path("classic.png")}).exitCode, 0);
  const Outcome run = RunCli(
      maze + QStringList{"--tones", "faithful", "--out", Path("f.png"), "--gerber", Path("f.gbr")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // Samples each cell as a 20 x 20 block starting 10 pixels in, so cell (0, 0) covers pixels 10 to
  // 29. This assumes the default 20-pixel cell.
  const auto spread = [](const QImage& picture) {
    // The darkest and the lightest of the 40 x 40 cells' mean grey.
    int darkest = 255;
    int lightest = 0;
    for (int c = 0; c < 40; ++c) {
      for (int r = 0; r < 40; ++r) {
        long sum = 0;
        for (int y = 0; y < 20; ++y) {
          for (int x = 0; x < 20; ++x) {
            sum += qGray(picture.pixel(10 + c * 20 + x, 10 + r * 20 + y));
          }
        }
        // The mean grey is sum / 400 in integer division, the block's 20 x 20 pixels.
        darkest = std::min(darkest, static_cast<int>(sum / 400));
        lightest = std::max(lightest, static_cast<int>(sum / 400));
      }
    }
    return lightest - darkest;
  };
  const int classic = spread(QImage(Path("classic.png")));
  const int faithful = spread(QImage(Path("f.png")));
  // The faithful spread must exceed the classic one by more than 60 grey levels.
  EXPECT_GT(faithful, classic + 60) << "classic " << classic << ", faithful " << faithful;
  // The Gerber file must still be complete under the faithful rule.
  EXPECT_TRUE(Contents(Path("f.gbr")).endsWith("M02*\r\n"));
}

// The SVG takes the picture's walls: under the faithful rule from 1 pixel in
// the light parts to 18 in the dark (the classic rule stays within 5 to 15).
TEST_F(QuillonCli, TheSvgTakesTheFaithfulWallsToo) {
  const Outcome run = RunCli({"--columns", "20", "--rows", "20", "--seed", "3", "--photo",
                              portrait_, "--tones", "faithful", "--svg", Path("f.svg")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QString svg = QString::fromUtf8(Contents(Path("f.svg")));
  // Collects every stroke-width value. thinnest and widest start beyond any real width, so the
  // first match sets both.
  const QRegularExpression width(QStringLiteral("stroke-width=\"([0-9.]+)\""));
  double thinnest = 1e9;
  double widest = 0;
  for (const QRegularExpressionMatch& match : width.globalMatch(svg)) {
    thinnest = std::min(thinnest, match.captured(1).toDouble());
    widest = std::max(widest, match.captured(1).toDouble());
  }
  EXPECT_DOUBLE_EQ(thinnest, 1.0);
  EXPECT_DOUBLE_EQ(widest, 18.0);
}

// Auto levels stretch a hazy photograph's few tones to black and white.
TEST_F(QuillonCli, AutoLevelsStretchAHazyPhotograph) {
  // A horizontal ramp from grey 110 at x = 0 to 149 at x = 299 (40 * 299 / 300 = 39), so the whole
  // picture holds only 40 tones.
  QImage hazy(300, 300, QImage::Format_RGB32);
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 300; ++x) {
      const int grey = 110 + 40 * x / 300;
      hazy.setPixel(x, y, qRgb(grey, grey, grey));
    }
  }
  ASSERT_TRUE(hazy.save(Path("hazy.png")));
  const QStringList maze{"--columns", "30",     "--rows", "30",      "--cell-size",
                         "10",        "--seed", "5",      "--photo", Path("hazy.png")};
  ASSERT_EQ(RunCli(maze + QStringList{"--out", Path("plain.png")}).exitCode, 0);
  ASSERT_EQ(RunCli(maze + QStringList{"--auto-levels", "--out", Path("levels.png")}).exitCode, 0);
  // The hazy photograph's left edge is its darkest part: stretched to black,
  // its walls thicken to three quarters of the cell.
  const QImage plain(Path("plain.png"));
  const QImage levels(Path("levels.png"));
  // Counts dark pixels in a strip 10 pixels wide and 300 tall near the left edge, where the ramp
  // is darkest.
  const auto leftColumnDark = [](const QImage& picture) {
    int dark = 0;
    for (int y = 5; y < 305; ++y) {
      for (int x = 5; x < 15; ++x) {
        dark += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
      }
    }
    return dark;
  };
  // Auto levels must add at least a quarter more dark pixels there than the unstretched photo.
  EXPECT_GT(leftColumnDark(levels), leftColumnDark(plain) * 5 / 4);
}

// The outputs are named before the bad option, yet none may be created. Options are checked first,
// and a usage error exits with 2.
TEST_F(QuillonCli, BadOptionsWriteNothing) {
  const Outcome run = RunCli(Outputs("maze") + QStringList{"--difficulty", "5"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "quillon-cli: --difficulty takes a number from 10 to 100\n");
  EXPECT_TRUE(Written().isEmpty()) << Written().join(' ').toStdString();
}

// Both a missing file and a text file with an image suffix must fail with exit code 1 and name the
// path. The only file left afterwards is the text file made here.
TEST_F(QuillonCli, APhotoThatCannotBeReadIsNamedAndNothingIsWritten) {
  QFile text(Path("notes.jpg"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("this is not a picture\n");
  text.close();
  for (const QString& photo : {Path("missing.png"), Path("notes.jpg")}) {
    const Outcome run = RunCli(QStringList{"--photo", photo} + Outputs("maze"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(photo)) << run.err.toStdString();
    EXPECT_EQ(Written(), QStringList{"notes.jpg"});
  }
}

TEST_F(QuillonCli, AnUnwritableOutputIsNamedWithTheReason) {
  // A plain file named "file" blocks its own path from being used as a directory, so
  // "file/maze.plt" cannot be created.
  QFile blocker(Path("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString impossible = Path("file/maze.plt");  // a folder that is a file
  const Outcome run = RunCli({"--columns", "10", "--rows", "10", "--plt", impossible});
  EXPECT_EQ(run.exitCode, 1);
  // The plot's size comes first; the failure is the last word.
  const QString lastLine = run.err.trimmed().section(QLatin1Char('\n'), -1);
  EXPECT_TRUE(lastLine.startsWith("quillon-cli: Cannot write \"" + impossible + "\": "))
      << run.err.toStdString();
}

TEST_F(QuillonCli, HelpExitsCleanly) {
  const Outcome run = RunCli({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.out.startsWith("Usage: quillon-cli"));
}

}  // namespace

namespace {

// Shared by the tests below: 20 x 15 cells of 10 pixels, seed 4.
const QStringList kSmallMaze{"--columns", "20", "--rows", "15", "--cell-size", "10", "--seed", "4"};

// Each option is spelled out at its default value, so the plot and board files must be
// byte-identical to the run without them.
TEST_F(QuillonCli, ExportOptionsAtTheirDefaultsChangeNoByte) {
  ASSERT_EQ(RunCli(kSmallMaze + Outputs("plain")).exitCode, 0);
  const Outcome run =
      RunCli(kSmallMaze + Outputs("spelled") +
             QStringList{"--plot-scale", "1", "--plot-mode", "outline", "--pen-width", "0.7",
                         "--min-track", "0.1", "--min-gap", "0.1"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(Contents(Path("plain.plt")), Contents(Path("spelled.plt")));
  EXPECT_EQ(Contents(Path("plain.gbr")), Contents(Path("spelled.gbr")));
}

// 3020 mm matches (150 + 1) x 20 pixels at 1 mm per pixel.
TEST_F(QuillonCli, ToldThePlotsSizeBeforeAndItsTravelAfter) {
  const Outcome run = RunCli(
      QStringList{"--columns", "150", "--rows", "150", "--seed", "1", "--plt", Path("big.plt")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // Exactly three lines: the size, the A0 warning, then the pen travel after writing.
  const QStringList lines = run.err.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 3) << run.err.toStdString();
  EXPECT_EQ(lines[0], "quillon-cli: Plot size 3020 x 3020 mm, 1 mm per pixel.");
  EXPECT_TRUE(lines[1].startsWith("quillon-cli: Warning: larger than A0"))
      << lines[1].toStdString();
  EXPECT_TRUE(lines[2].startsWith("quillon-cli: Pen down ")) << lines[2].toStdString();
  EXPECT_TRUE(lines[2].contains(" mm/s down and 150 mm/s up.")) << lines[2].toStdString();
}

TEST_F(QuillonCli, PenModeFittedUprightWritesASmallerOrderedPlot) {
  const Outcome run =
      RunCli(kSmallMaze + QStringList{"--photo", portrait_, "--plt", Path("pen.plt"), "--plot-mode",
                                      "pen", "--plot-fit", "a4", "--upright", "--pen-speed", "20"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // 20 x 15 cells of 10 pixels make 210 x 160 pixels. Fitted to 190 mm, that is 1.1875 mm per
  // pixel, and 210 x 1.1875 = 249.375, printed as 249.4.
  EXPECT_TRUE(
      run.err.startsWith("quillon-cli: Plot size 249.4 x 190 mm on A4 (297 x 210 mm), landscape"))
      << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(" at 20 mm/s down")) << run.err.toStdString();
  const QByteArray plot = Contents(Path("pen.plt"));
  // In pen mode the plot starts by initialising (IN), taking pen 1 (SP1) and lifting it (PU); it
  // ends by lifting the pen and putting it away (SP0).
  EXPECT_TRUE(plot.startsWith("IN;\r\nSP1;\r\nPU")) << plot.left(40).toStdString();
  EXPECT_TRUE(plot.endsWith("PU;\r\nSP0;\r\n"));
}

TEST_F(QuillonCli, ToldTheBoardCheckAndBoardSafeFixesIt) {
  const QStringList maze{"--columns", "20", "--rows", "15", "--cell-size", "5", "--seed", "4"};
  const Outcome classic = RunCli(maze + QStringList{"--gerber", Path("classic.gbr")});
  ASSERT_EQ(classic.exitCode, 0) << classic.err.toStdString();
  // 105 x 80 pixels at 0.05 mm each give 5.250 x 4.000 mm; a 5-pixel cell is 0.250 mm.
  EXPECT_TRUE(
      classic.err.startsWith("quillon-cli: Board 5.250 x 4.000 mm: 20 x 15 cells, "
                             "0.250 mm apart\n"))
      << classic.err.toStdString();
  EXPECT_TRUE(classic.err.contains("quillon-cli: Verdict: outside the limits"));

  const Outcome safe = RunCli(maze + QStringList{"--gerber", Path("safe.gbr"), "--board-safe"});
  ASSERT_EQ(safe.exitCode, 0) << safe.err.toStdString();
  EXPECT_TRUE(safe.err.contains("quillon-cli: Verdict: within the limits"))
      << safe.err.toStdString();
  // 300 is 20 x 15, every cell of this maze.
  EXPECT_TRUE(safe.err.contains("quillon-cli: Board-safe: 300 cells changed."))
      << safe.err.toStdString();
  const QByteArray board = Contents(Path("safe.gbr"));
  // The board-safe file may contain no empty lines and no lines holding only a space.
  EXPECT_FALSE(board.contains("\r\n\r\n"));
  EXPECT_FALSE(board.contains("\r\n \r\n"));
  EXPECT_TRUE(board.endsWith("M02*\r\n"));
}

// --upright mirrors the plot and the board but leaves the PNG byte for byte the same.
TEST_F(QuillonCli, UprightFlipsBothFiles) {
  ASSERT_EQ(RunCli(kSmallMaze + Outputs("down")).exitCode, 0);
  ASSERT_EQ(RunCli(kSmallMaze + Outputs("up") + QStringList{"--upright"}).exitCode, 0);
  EXPECT_NE(Contents(Path("down.plt")), Contents(Path("up.plt")));
  EXPECT_NE(Contents(Path("down.gbr")), Contents(Path("up.gbr")));
  EXPECT_EQ(Contents(Path("down.png")), Contents(Path("up.png")));
}

}  // namespace
