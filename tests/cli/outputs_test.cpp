// quillon-cli and the files it is asked to write: what is refused before any
// work, what happens when a run fails or is stopped part-way, and names that
// are not UTF-8.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <ostream>
#include <string>

#include "tests/cli/clirun.h"
#include "tests/support/nonregularfiles.h"

namespace quillon::testing {
namespace {

// A small maze with a fixed seed, so each run that uses it is short.
const QStringList kSmallMaze{"--columns", "12", "--rows", "10", "--cell-size", "5", "--seed", "4"};

// Each test gets a fresh temporary folder, and Names lists it whole, so tests can prove that no
// extra or leftover file was written.
class CliOutputs : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QStringList Names() const { return NamesIn(dir_.path()); }
  // A RunSetup whose first field is the test folder; the clash cases rely on it to resolve
  // relative names such as m.png and ./m.plt.
  RunSetup InFolder() const { return {dir_.path(), {}, {}}; }
  void MakeOldFiles() const {
    WriteBytes(Path("m.png"), "old picture");
    WriteBytes(Path("m.plt"), "old plot");
    WriteBytes(Path("m.gbr"), "old board");
  }
  // Besides the contents, the exact folder listing must match, so a leftover temporary or partly
  // written file also fails the check.
  void ExpectOldFiles() const {
    EXPECT_EQ(Contents(Path("m.png")), QByteArray("old picture"));
    EXPECT_EQ(Contents(Path("m.plt")), QByteArray("old plot"));
    EXPECT_EQ(Contents(Path("m.gbr")), QByteArray("old board"));
    EXPECT_EQ(Names(), (QStringList{"m.gbr", "m.plt", "m.png"}));
  }
  // All three output options, aimed at the files MakeOldFiles prepares.
  QStringList AllThree() const {
    return {"--out", Path("m.png"), "--plt", Path("m.plt"), "--gerber", Path("m.gbr")};
  }

  QTemporaryDir dir_;
  const QString portrait_ = QStringLiteral(QUILLON_SAMPLES_DIR "/portrait.png");
};

// make creates the special file at the given path and returns an empty string on success, or a
// reason for skipping the test.
struct SpecialCase {
  const char* label;
  std::string (*make)(const QString& path);
  const char* reason;
};

void PrintTo(const SpecialCase& row, std::ostream* os) {
  *os << row.label;
}

class CliSpecialOutput : public CliOutputs, public ::testing::WithParamInterface<SpecialCase> {};

// The special path is the second output, after a valid --out, so refusing it before any work also
// keeps m.png from being written.
TEST_P(CliSpecialOutput, IsRefusedBeforeTheWorkAndLeftAsItWas) {
  const QString special = Path("special");
  // A non-empty reason means the special file couldn't be made here, so the test is skipped rather
  // than failed.
  if (const std::string why = GetParam().make(special); !why.empty()) {
    GTEST_SKIP() << why;
  }
  // st_mode and st_rdev are compared before and after the run, so the device, FIFO or folder must
  // not be replaced or turned into something else.
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(special).constData(), &before), 0);
  const Outcome run = RunCli(kSmallMaze + QStringList{"--out", Path("m.png"), "--plt", special});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");  // refused before the maze was made
  EXPECT_TRUE(run.err.startsWith("quillon-cli: Cannot write \"" + special + "\": "))
      << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(GetParam().reason)) << run.err.toStdString();
  struct stat after {};
  ASSERT_EQ(::stat(QFile::encodeName(special).constData(), &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_rdev, before.st_rdev);
  // Only the special file remains, which shows m.png was never created.
  EXPECT_EQ(Names(), QStringList{"special"});
}

// Returns an empty string when the folder exists or is made, following the SpecialCase convention.
std::string MakeFolder(const QString& path) {
  return QDir().mkpath(path) ? std::string() : std::string("mkpath failed");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CliSpecialOutput,
    ::testing::Values(SpecialCase{"Device", MakeFullDevice, "is not a regular file"},
                      SpecialCase{"Fifo", MakeFifo, "is not a regular file"},
                      SpecialCase{"Folder", MakeFolder, "is a folder"}),
    [](const ::testing::TestParamInfo<SpecialCase>& row) { return std::string(row.param.label); });

// Arguments that point two files at the same place, either two outputs or an output and the photo.
struct ClashCase {
  const char* label;
  QStringList arguments;  // run in the test folder, where p.png is the photo
  const char* link;       // made as a symbolic link to p.png when not empty
};

void PrintTo(const ClashCase& row, std::ostream* os) {
  *os << row.label;
}

class CliClash : public CliOutputs, public ::testing::WithParamInterface<ClashCase> {};

// The photo is copied in first and its bytes are kept, so the check can show that even the input
// was left untouched.
TEST_P(CliClash, IsABadOptionAndWritesNothing) {
  ASSERT_TRUE(QFile::copy(portrait_, Path("p.png")));
  if (*GetParam().link != '\0') {
    // The link target is the relative name "p.png", so it resolves inside the test folder.
    ASSERT_TRUE(QFile::link("p.png", Path(GetParam().link)));
  }
  const QStringList before = Names();
  const QByteArray photo = Contents(Path("p.png"));
  const Outcome run = RunCli(kSmallMaze + GetParam().arguments, InFolder());
  // A clash is a usage error with exit code 2, unlike write failures, which exit with 1.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.startsWith("quillon-cli: Cannot write \"")) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("is the same file as")) << run.err.toStdString();
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(Contents(Path("p.png")), photo);
}

// Each row writes the same file under different spellings, through "./" or a symbolic link, so
// names must be compared as files, not as text.
INSTANTIATE_TEST_SUITE_P(
    Spellings, CliClash,
    ::testing::Values(
        ClashCase{"TwoOutputs", {"--out", "m.png", "--plt", "m.png"}, ""},
        ClashCase{"TwoSpellings", {"--plt", "./m.plt", "--gerber", "m.plt"}, ""},
        ClashCase{"OutputOnThePhoto", {"--photo", "p.png", "--out", "p.png"}, ""},
        ClashCase{"OutputOnThePhotoSpelledOtherwise", {"--photo", "./p.png", "--plt", "p.png"}, ""},
        ClashCase{"OutputOnALinkToThePhoto", {"--photo", "p.png", "--out", "l.png"}, "l.png"},
        ClashCase{"SvgOnThePdf", {"--svg", "m.svg", "--pdf", "./m.svg"}, ""},
        ClashCase{"PdfOnThePhoto", {"--photo", "p.png", "--pdf", "p.png"}, ""}),
    [](const ::testing::TestParamInfo<ClashCase>& row) { return std::string(row.param.label); });

// The size of each file a run makes, for limits that let some of them through.
qint64 SizeOf(const QString& path) {
  // Returns 0 when the file is missing, which would fail the ASSERT_GT checks below.
  return QFileInfo(path).size();
}

// First runs without limits in a scratch folder to learn each output's size, then repeats the run
// in the test folder under a file-size limit.
TEST_F(CliOutputs, AFileThatFailsLateLeavesEveryExistingFileAsItWas) {
  QTemporaryDir scratch;
  const QStringList maze{"--columns", "40", "--rows", "30", "--cell-size", "5", "--seed", "9"};
  ASSERT_EQ(
      RunCli(maze + QStringList{"--out", scratch.filePath("m.png"), "--plt",
                                scratch.filePath("m.plt"), "--gerber", scratch.filePath("m.gbr")})
          .exitCode,
      0);
  const qint64 gerber = SizeOf(scratch.filePath("m.gbr"));
  // The Gerber file is written last and is the largest, so a size limit just
  // under it lets the picture and the plot be prepared and then stops it.
  ASSERT_GT(gerber, SizeOf(scratch.filePath("m.png")));
  ASSERT_GT(gerber, SizeOf(scratch.filePath("m.plt")));
  MakeOldFiles();
  RunSetup limited;
  limited.inChild = [gerber] {
    // Both soft and hard limits are one byte under the Gerber size, so the child can't write the
    // whole Gerber file; with a 5000-byte Gerber file the limit is 4999.
    rlimit limit{static_cast<rlim_t>(gerber - 1), static_cast<rlim_t>(gerber - 1)};
    setrlimit(RLIMIT_FSIZE, &limit);
  };
  const Outcome run = RunCli(maze + AllThree(), limited);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains("Cannot write \"" + Path("m.gbr") + "\": "))
      << run.err.toStdString();
  // The picture and plot would fit under the limit, yet ExpectOldFiles shows they weren't replaced
  // either, so no output replaces its old file until every output has been written.
  EXPECT_TRUE(run.err.contains("too large")) << run.err.toStdString();
  ExpectOldFiles();
}

// The largest maze is requested, with the bad folder in the last output; finishing in under 10
// seconds with no output shows the check came before the maze was made.
TEST_F(CliOutputs, AMistakeInTheLastOutputIsFoundBeforeTheWork) {
  QElapsedTimer timer;
  timer.start();
  const Outcome run = RunCli({"--columns", "400", "--rows", "400", "--cell-size", "40", "--out",
                              Path("big.png"), "--gerber", Path("no-such-folder/m.gbr")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");  // no maze was made
  EXPECT_TRUE(run.err.contains("does not exist")) << run.err.toStdString();
  EXPECT_LT(timer.elapsed(), 10'000);
  EXPECT_TRUE(Names().isEmpty());
}

// The same up-front check covers the SVG and PDF outputs: the bad folder in --pdf stops the run
// before the SVG is written.
TEST_F(CliOutputs, AMistakeInTheVectorFilesIsFoundBeforeTheWork) {
  const Outcome run = RunCli({"--columns", "400", "--rows", "400", "--cell-size", "40", "--svg",
                              Path("m.svg"), "--pdf", Path("no-such-folder/m.pdf")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");  // no maze was made
  EXPECT_TRUE(run.err.contains("Cannot write \"" + Path("no-such-folder/m.pdf") + "\": "))
      << run.err.toStdString();
  EXPECT_TRUE(Names().isEmpty());
}

// Temporary files show up as names starting with a dot; the listing is polled until one appears.
bool HasHiddenFile(const QString& folder) {
  for (const QString& name : NamesIn(folder)) {
    if (name.startsWith('.')) {
      return true;
    }
  }
  return false;
}

// Polls every 2 ms, for up to 120 seconds, until the first temporary file appears, then interrupts
// the tool while it is writing.
TEST_F(CliOutputs, StoppedWhileTheFilesArePreparedLeavesEveryExistingFileAsItWas) {
  MakeOldFiles();
  QProcess process;
  process.start(QStringLiteral(QUILLON_CLI_PATH),
                QStringList{"--columns", "400", "--rows", "400", "--cell-size", "20"} + AllThree());
  ASSERT_TRUE(process.waitForStarted());
  QElapsedTimer timer;
  timer.start();
  // The picture's temporary file appears when it starts being written.
  while (!HasHiddenFile(dir_.path()) && process.state() == QProcess::Running &&
         timer.elapsed() < 120'000) {
    QThread::msleep(2);
  }
  ASSERT_EQ(process.state(), QProcess::Running) << "the run ended before it could be stopped";
  ::kill(static_cast<pid_t>(process.processId()), SIGINT);
  ASSERT_TRUE(process.waitForFinished(60'000));
  // Death by signal: QProcess reports CrashExit and gives the signal number as the exit code, so
  // the tool didn't catch SIGINT and exit normally.
  EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
  EXPECT_EQ(process.exitCode(), SIGINT);
  ExpectOldFiles();
}

// Standard output goes to /dev/full, where writes fail for lack of space, so the line the tool
// prints to standard output fails and none of the output files may be replaced.
TEST_F(CliOutputs, ASeedLineThatCannotBeWrittenFailsTheRunAndReplacesNothing) {
  MakeOldFiles();
  RunSetup full;
  full.standardOutputFile = QStringLiteral("/dev/full");
  const Outcome run = RunCli(kSmallMaze + AllThree(), full);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "quillon-cli: Cannot write to standard output: there is no space left on the device\n");
  ExpectOldFiles();
}

// The shell closes descriptor 1 with ">&-" and then execs the tool, with $0 as the tool's path and
// $@ as its arguments.
TEST_F(CliOutputs, AClosedStandardOutputFailsTheRunAndReplacesNothing) {
  MakeOldFiles();
  QProcess process;
  process.start(QStringLiteral("/bin/sh"),
                QStringList{"-c", "exec \"$0\" \"$@\" >&-", QStringLiteral(QUILLON_CLI_PATH)} +
                    kSmallMaze + AllThree());
  ASSERT_TRUE(process.waitForFinished(60'000));
  EXPECT_EQ(process.exitCode(), 1);
  EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
            "quillon-cli: Cannot write to standard output: it is closed\n");
  ExpectOldFiles();
}

// Runs the tool through the shell, so that arguments reach it as bytes that
// are not UTF-8 (QProcess would encode them as text): an argument with a
// backslash is given to printf as its format.
int RunWithByteArguments(const QString& folder, const QStringList& arguments) {
  // $0 is the tool and $1 the folder. Plain arguments are wrapped in single quotes, and those with
  // a backslash are given to printf, so "m-\\351.png" here becomes the shell text printf
  // 'm-\351.png', which produces the raw byte 0xE9.
  QString script = QStringLiteral("cd \"$1\" && exec \"$0\"");
  for (const QString& argument : arguments) {
    script += argument.contains('\\') ? QStringLiteral(" \"$(printf '%1')\"").arg(argument)
                                      : QStringLiteral(" '%1'").arg(argument);
  }
  QProcess process;
  process.start(QStringLiteral("/bin/sh"),
                {"-c", script, QStringLiteral(QUILLON_CLI_PATH), folder});
  process.waitForFinished(60'000);
  // A run killed by a signal returns -1, which no test expects.
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Builds the path as raw bytes, so a name that isn't UTF-8 is looked up exactly as written, and
// requires a regular file.
bool ExistsAsBytes(const QString& folder, const QByteArray& name) {
  struct stat status {};
  return ::stat((QFile::encodeName(folder) + '/' + name).constData(), &status) == 0 &&
         S_ISREG(status.st_mode);
}

TEST_F(CliOutputs, OutputNamesThatAreNotUtf8AreWrittenAsGiven) {
  EXPECT_EQ(RunWithByteArguments(dir_.path(), {"--columns", "10", "--rows", "10", "--out",
                                               "m-\\351.png", "--plt", "m-\\351.plt"}),
            0);
  // The names are checked as bytes with the same 0xE9 byte the shell produced, since a QString
  // listing can't represent them exactly.
  EXPECT_TRUE(ExistsAsBytes(dir_.path(), "m-\xe9.png")) << Names().join(' ').toStdString();
  EXPECT_TRUE(ExistsAsBytes(dir_.path(), "m-\xe9.plt")) << Names().join(' ').toStdString();

  // QTemporaryDir cannot remove what it cannot name.
  for (const char* name : {"m-\xe9.png", "m-\xe9.plt"}) {
    ::unlink((QFile::encodeName(dir_.path()) + '/' + name).constData());
  }
}

}  // namespace
}  // namespace quillon::testing
