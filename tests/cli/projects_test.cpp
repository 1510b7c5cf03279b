// quillon-cli with project files and statistics, run the way scripts run it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <memory>

#include "maze/engine.h"
#include "maze/mazeseed.h"
#include "maze/mazestats.h"
#include "project/projectfile.h"
#include "tests/cli/clirun.h"

namespace quillon {
namespace {

using testing::Contents;
using testing::Outcome;
using testing::RunCli;

// Each test gets a fresh temporary directory. Path resolves names inside it, so Written lists only
// what this test's runs produced and no test sees another's files.
class CliProjectTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Builds the four output flags for one stem, so two runs that differ only in stem can be
  // compared file by file; Outputs("first") asks for first.png, first.plt, first.gbr and
  // first.svg.
  QStringList Outputs(const QString& stem) const {
    return {"--out",    Path(stem + ".png"), "--plt", Path(stem + ".plt"),
            "--gerber", Path(stem + ".gbr"), "--svg", Path(stem + ".svg")};
  }
  // QDir::Files leaves out subdirectories, so this lists the plain files a run left behind;
  // failing runs are checked against it to prove they wrote nothing.
  QStringList Written() const { return QDir(dir_.path()).entryList(QDir::Files); }
  // Compares the four outputs of two stems pair by pair. The non-empty check stops two equally
  // empty results from passing as equal.
  void ExpectSameFiles(const QString& a, const QString& b) const {
    for (const char* suffix : {".png", ".plt", ".gbr", ".svg"}) {
      const QByteArray first = Contents(Path(a + suffix));
      EXPECT_FALSE(first.isEmpty()) << suffix;
      EXPECT_EQ(first, Contents(Path(b + suffix))) << suffix;
    }
  }

  // QTemporaryDir removes the directory and everything in it when the fixture is destroyed.
  QTemporaryDir dir_;
  const QString portrait_ = QStringLiteral(QUILLON_SAMPLES_DIR "/portrait.png");
};

// The stats output is checked line by line: the seed line comes first, then exactly one JSON
// object, then nothing more.
TEST_F(CliProjectTest, StatsPrintOneJsonObjectAfterTheSeed) {
  const Outcome run = RunCli({"--columns", "30", "--rows", "20", "--difficulty", "40", "--seed",
                              "4611686018427387909", "--stats"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QStringList lines = run.out.split('\n');
  // Splitting "seed…\n{…}\n" on '\n' yields three parts, the last one empty because the output
  // ends with a newline.
  ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
  EXPECT_EQ(lines[0], "seed: 4611686018427387909");
  EXPECT_EQ(lines[2], "");

  // The same maze made here, from the seed and the direction it carries (Up).
  auto engine = std::make_unique<MazeEngine>();
  // The dims, direction, difficulty and seed must match what the tool derives from the command
  // line, or the maze measured here differs from the one it printed.
  engine->dims = ProjectDims{30, 20, 20, 30, 20};
  engine->generator.lastDirection = Direction::Up;
  GenerateMaze(engine->maze, engine->dims, engine->generator, 40, 4611686018427387909ULL);
  const MazeStatistics expected = MeasureMaze(engine->maze, engine->dims);

  const QJsonObject printed = QJsonDocument::fromJson(lines[1].toUtf8()).object();
  // cells is columns times rows: 30 x 20 = 600.
  EXPECT_EQ(printed.value("cells").toInt(), 600);
  EXPECT_EQ(printed.value("solutionLength").toInt(), expected.solutionLength);
  // solutionShare is solutionLength divided by cells as a double; a 120-cell way through would
  // give 0.2.
  EXPECT_DOUBLE_EQ(printed.value("solutionShare").toDouble(), expected.solutionLength / 600.0);
  EXPECT_EQ(printed.value("deadEnds").toInt(), expected.deadEnds);
  EXPECT_EQ(printed.value("junctions").toInt(), expected.junctions);
  EXPECT_EQ(printed.value("solutionTurns").toInt(), expected.solutionTurns);
  EXPECT_EQ(printed.value("longestCorridor").toInt(), expected.longestCorridor);
  // Guards against the test passing trivially on a maze whose measurements are all zero.
  EXPECT_GT(expected.solutionLength, 0);
}

// No --seed is given, so the second run can only match if the project stored the clock's seed.
// Equal stdout means the same "seed: N" line was printed.
TEST_F(CliProjectTest, ASavedProjectMakesTheSameFilesAgain) {
  // The clock chooses the seed; the project keeps it.
  const Outcome first =
      RunCli(QStringList{"--columns", "40", "--rows", "30", "--cell-size", "7", "--photo",
                         portrait_, "--crop", "0.7", "--contrast", "20", "--wall-thickness", "0.55",
                         "--solution", "--save-project", Path("saved.quillon")} +
             Outputs("first"));
  ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
  const Outcome again = RunCli(QStringList{"--project", Path("saved.quillon")} + Outputs("again"));
  ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
  EXPECT_EQ(again.out, first.out);
  ExpectSameFiles("first", "again");

  // The archive is read directly here. The project's name comes from the file's stem, "saved", and
  // the photo is stored as the original file's bytes.
  const OpenedProject opened = ReadProjectFile(Path("saved.quillon"));
  EXPECT_EQ(opened.project.name, "saved");
  EXPECT_EQ(opened.project.photo->bytes, Contents(portrait_));
  EXPECT_EQ(opened.project.photo->sliders.contrast, 20);
  EXPECT_EQ(opened.project.wallThickness, 0.55f);
  EXPECT_TRUE(opened.project.solutionShown);
}

// The project supplies seed 99, the photo and the maze size; only the cell size comes from the
// command line.
TEST_F(CliProjectTest, OptionsGivenOverrideTheProjectsOwn) {
  ASSERT_EQ(RunCli({"--columns", "40", "--rows", "30", "--cell-size", "7", "--seed", "99",
                    "--photo", portrait_, "--save-project", Path("base.quillon")})
                .exitCode,
            0);
  const Outcome bigger =
      RunCli({"--project", Path("base.quillon"), "--cell-size", "10", "--out", Path("bigger.png")});
  ASSERT_EQ(bigger.exitCode, 0) << bigger.err.toStdString();
  EXPECT_EQ(bigger.out, "seed: 99\n");
  // The picture is (cells + 1) times the cell size on each side: (40 + 1) x 10 = 410 and (30 + 1)
  // x 10 = 310.
  EXPECT_EQ(QImage(Path("bigger.png")).size(), QSize(410, 310));

  // The same as the command line alone makes it.
  ASSERT_EQ(RunCli({"--columns", "40", "--rows", "30", "--cell-size", "10", "--seed", "99",
                    "--photo", portrait_, "--out", Path("direct.png")})
                .exitCode,
            0);
  // Byte-identical to a run without the project, so the project adds nothing beyond the options it
  // stored.
  EXPECT_EQ(Contents(Path("bigger.png")), Contents(Path("direct.png")));
}

TEST_F(CliProjectTest, AProjectKeepsItsToneChoicesUnlessTheyAreGiven) {
  const QStringList maze{"--columns", "30", "--rows", "24", "--seed", "8", "--photo", portrait_};
  ASSERT_EQ(RunCli(maze + QStringList{"--tones", "faithful", "--auto-levels", "--save-project",
                                      Path("faithful.quillon"), "--out", Path("saved.png")})
                .exitCode,
            0);
  ASSERT_EQ(RunCli(maze + QStringList{"--auto-levels", "--out", Path("classic.png")}).exitCode, 0);
  // The two tone rules must differ, or the equalities below would prove nothing.
  ASSERT_NE(Contents(Path("saved.png")), Contents(Path("classic.png")));

  // The project alone must bring back both the faithful tones and auto levels.
  ASSERT_EQ(RunCli({"--project", Path("faithful.quillon"), "--out", Path("kept.png")}).exitCode, 0);
  EXPECT_EQ(Contents(Path("kept.png")), Contents(Path("saved.png")));
  // --tones classic overrides the stored rule, while auto levels still comes from the project,
  // which is why the result matches classic.png.
  ASSERT_EQ(RunCli({"--project", Path("faithful.quillon"), "--tones", "classic", "--out",
                    Path("told.png")})
                .exitCode,
            0);
  EXPECT_EQ(Contents(Path("told.png")), Contents(Path("classic.png")));
}

// The file starts with a zip's local-header signature but holds nothing readable after it. The run
// must fail with exit code 1, name the path, print no seed or stats, and write none of the four
// outputs.
TEST_F(CliProjectTest, ADamagedProjectIsNamedAndNothingIsWritten) {
  QFile broken(Path("broken.quillon"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("PK\x03\x04 and then nothing a zip reader could use");
  broken.close();
  const Outcome run =
      RunCli(QStringList{"--project", Path("broken.quillon"), "--stats"} + Outputs("maze"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "quillon-cli: Cannot open \"" + Path("broken.quillon") +
                         "\": it is not a zip archive\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Written(), QStringList{"broken.quillon"});
}

// Reading and saving the same path is refused as a usage error, exit code 2, before anything is
// written, so the file's bytes stay exactly as they were.
TEST_F(CliProjectTest, AProjectIsNeverWrittenOverTheProjectItCameFrom) {
  ASSERT_EQ(RunCli({"--columns", "20", "--rows", "20", "--seed", "5", "--save-project",
                    Path("one.quillon")})
                .exitCode,
            0);
  const QByteArray before = Contents(Path("one.quillon"));
  const Outcome run = RunCli(
      {"--project", Path("one.quillon"), "--columns", "30", "--save-project", Path("one.quillon")});
  EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("--project")) << run.err.toStdString();
  EXPECT_EQ(Contents(Path("one.quillon")), before);
}

}  // namespace
}  // namespace quillon
