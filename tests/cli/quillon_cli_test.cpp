// Runs the real tool the way scripts do and checks what a user would see:
// exit codes, messages, and which files exist afterwards.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/cli/clirun.h"

namespace {

using quillon::testing::Contents;
using quillon::testing::Outcome;
using quillon::testing::RunCli;

qsizetype CountLines(const QByteArray& text) {
  return text.count("\r\n");
}

int DarkPixels(const QImage& picture) {
  int dark = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      dark += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
    }
  }
  return dark;
}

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
  EXPECT_EQ(QImage(Path("maze.png")).size(), QSize(55, 65));
  // Without a photograph: the plot's header, its segment slots and trailer
  // plus five lines for every drawn segment.
  const qsizetype plotLines = CountLines(Contents(Path("maze.plt")));
  const qsizetype segmentSlots = 2 * ((12 + 1) * 10 + 12 * (10 + 1));
  EXPECT_EQ((plotLines - 18 - segmentSlots - 1) % 5, 0);
  EXPECT_TRUE(Contents(Path("maze.gbr")).endsWith("M02*\r\n"));
}

TEST_F(QuillonCli, TheSameSeedMakesTheSameFiles) {
  const QStringList maze{"--columns", "30", "--rows", "20", "--seed", "42", "--photo", portrait_};
  ASSERT_EQ(RunCli(maze + Outputs("a")).exitCode, 0);
  ASSERT_EQ(RunCli(maze + Outputs("b")).exitCode, 0);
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
  EXPECT_GT(DarkPixels(QImage(Path("photo.png"))), DarkPixels(QImage(Path("plain.png"))) * 5 / 4);
}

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
  EXPECT_EQ(RedPixels(QImage(Path("plain.png"))), 0);
}

TEST_F(QuillonCli, BadOptionsWriteNothing) {
  const Outcome run = RunCli(Outputs("maze") + QStringList{"--difficulty", "5"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "quillon-cli: --difficulty takes a number from 10 to 100\n");
  EXPECT_TRUE(Written().isEmpty()) << Written().join(' ').toStdString();
}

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
  QFile blocker(Path("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString impossible = Path("file/maze.plt");  // a folder that is a file
  const Outcome run = RunCli({"--columns", "10", "--rows", "10", "--plt", impossible});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.startsWith("quillon-cli: Cannot write \"" + impossible + "\": "))
      << run.err.toStdString();
}

TEST_F(QuillonCli, HelpExitsCleanly) {
  const Outcome run = RunCli({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.out.startsWith("Usage: quillon-cli"));
}

}  // namespace
