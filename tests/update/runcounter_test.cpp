/*
 * Tests CountRun, which keeps a run count in an eight-byte file rc.log in a given folder: a
 * little-endian signed 32-bit count followed by a signed 32-bit reserved value. Each call adds
 * one, rewrites the file and returns "R" with the new count. A table checks how missing, empty,
 * short and long files, byte carry, negative counts and the largest count are handled. Further
 * tests cover folders where no counter can be kept, permission bits, an unreadable counter, a FIFO
 * in its place, and the encode/decode round trip. Every test works in its own QTemporaryDir.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <ostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/nonregularfiles.h"
#include "update/runcounter.h"

namespace quillon {
namespace {

// Takes unsigned literals, so bytes such as 0xFF are written without casts.
QByteArray Bytes(std::initializer_list<unsigned char> values) {
  QByteArray bytes;
  for (const unsigned char value : values) {
    bytes.append(static_cast<char>(value));
  }
  return bytes;
}

QString CounterPath(const QTemporaryDir& dir) {
  return QDir(dir.path()).filePath(QStringLiteral("rc.log"));
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as an empty array, which the checks then compare against.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  return file.readAll();
}

// One table row: the bytes on disk before the run (no value means no file), the bytes expected
// afterwards, and the returned text.
struct CounterCase {
  std::string name;
  std::optional<QByteArray> before;  // no value: no file
  QByteArray after;
  QString runText;

  friend std::ostream& operator<<(std::ostream& out, const CounterCase& k) { return out << k.name; }
};

class CountRunTable : public ::testing::TestWithParam<CounterCase> {};

TEST_P(CountRunTable, RewritesTheFileAndReturnsTheRun) {
  const CounterCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  if (c.before) {
    WriteFile(CounterPath(dir), *c.before);
  }
  EXPECT_EQ(CountRun(dir.path()), c.runText);
  // Comparing as spaced hex makes a failing byte easy to spot.
  EXPECT_EQ(ReadFile(CounterPath(dir)).toHex(' '), c.after.toHex(' '));
}

// Worked rows: {2, 1, 0} reads as 2 + 1 * 256 = 258, becomes 259 and is zero-padded to eight
// bytes; 255 carries to {0, 1}; -1 goes to 0; bytes past eight are dropped; 2147483647 stays and
// leaves the file unchanged.
INSTANTIATE_TEST_SUITE_P(
    Files, CountRunTable,
    ::testing::Values(
        CounterCase{"NoFile", std::nullopt, Bytes({1, 0, 0, 0, 0, 0, 0, 0}), "R1"},
        CounterCase{"EmptyFile", QByteArray(), Bytes({1, 0, 0, 0, 0, 0, 0, 0}), "R1"},
        CounterCase{"SecondRun", Bytes({1, 0, 0, 0, 0, 0, 0, 0}), Bytes({2, 0, 0, 0, 0, 0, 0, 0}),
                    "R2"},
        CounterCase{"TwelveBytesKeepsTheFirstEight",
                    Bytes({5, 0, 0, 0, 7, 0, 0, 0, 0xAA, 0xBB, 0xCC, 0xDD}),
                    Bytes({6, 0, 0, 0, 7, 0, 0, 0}), "R6"},
        CounterCase{"ReservedSevenStaysSeven", Bytes({0, 0, 0, 0, 7, 0, 0, 0}),
                    Bytes({1, 0, 0, 0, 7, 0, 0, 0}), "R1"},
        CounterCase{"NegativeReservedKept", Bytes({9, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}),
                    Bytes({10, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}), "R10"},
        CounterCase{"ThreeBytesCountFromWhatIsThere", Bytes({2, 1, 0}),
                    Bytes({3, 1, 0, 0, 0, 0, 0, 0}), "R259"},
        CounterCase{"SixBytesKeepPartOfReserved", Bytes({1, 0, 0, 0, 7, 1}),
                    Bytes({2, 0, 0, 0, 7, 1, 0, 0}), "R2"},
        CounterCase{"LittleEndianCarry", Bytes({0xFF, 0, 0, 0, 0, 0, 0, 0}),
                    Bytes({0, 1, 0, 0, 0, 0, 0, 0}), "R256"},
        CounterCase{"NegativeCountGoesUp", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}),
                    Bytes({0, 0, 0, 0, 0, 0, 0, 0}), "R0"},
        CounterCase{"LargestCountDoesNotWrap", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 3, 0, 0, 0}),
                    Bytes({0xFF, 0xFF, 0xFF, 0x7F, 3, 0, 0, 0}), "R2147483647"}),
    [](const ::testing::TestParamInfo<CounterCase>& row) { return row.param.name; });

// Twenty calls in a row count 1 to 20 and leave 20 in the file's first byte.
TEST(CountRun, CountsEveryRunInTurn) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (int run = 1; run <= 20; ++run) {
    EXPECT_EQ(CountRun(dir.path()), QStringLiteral("R%1").arg(run));
  }
  EXPECT_EQ(ReadFile(CounterPath(dir)), Bytes({20, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(CountRun, LeavesNoTemporaryFileBehind) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  CountRun(dir.path());
  // Hidden files are listed too, so a leftover with a leading dot would also fail the check.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("rc.log")});
}

// Places where no counter can be read or written, even by root.
enum class Unwritable { FolderUnderAFile, FolderInProc, CounterIsAFolder };

// Gives each place a name for printed failures and for the generated test names.
const char* UnwritableName(Unwritable place) {
  switch (place) {
    case Unwritable::FolderUnderAFile:
      return "FolderUnderAFile";
    case Unwritable::FolderInProc:
      return "FolderInProc";
    case Unwritable::CounterIsAFolder:
      return "CounterIsAFolder";
  }
  return "Unknown";
}

std::ostream& operator<<(std::ostream& out, Unwritable place) {
  return out << UnwritableName(place);
}

class CountRunWithoutAFile : public ::testing::TestWithParam<Unwritable> {};

// A folder below a regular file cannot be made, /proc takes no new folders, and a folder named
// rc.log cannot be opened as the file; each time the run still reads "R1" and nothing is thrown.
TEST_P(CountRunWithoutAFile, StillCountsThisRunAndReportsNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString folder;
  switch (GetParam()) {
    case Unwritable::FolderUnderAFile:
      WriteFile(QDir(dir.path()).filePath(QStringLiteral("plain")), "x");
      folder = QDir(dir.path()).filePath(QStringLiteral("plain/Quillon2026"));
      break;
    case Unwritable::FolderInProc:
      folder = QStringLiteral("/proc/quillon-no-such-folder");
      break;
    case Unwritable::CounterIsAFolder:
      ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("rc.log")));
      folder = dir.path();
      break;
  }
  QString runText;
  EXPECT_NO_THROW(runText = CountRun(folder));
  EXPECT_EQ(runText, QStringLiteral("R1"));
}

INSTANTIATE_TEST_SUITE_P(Places, CountRunWithoutAFile,
                         ::testing::Values(Unwritable::FolderUnderAFile, Unwritable::FolderInProc,
                                           Unwritable::CounterIsAFolder),
                         [](const auto& row) { return std::string(UnwritableName(row.param)); });

// Permission bits hold only for ordinary users; root writes anyway. A read-only
// folder still lets a writable counter be updated in place.
TEST(CountRun, ReadOnlyFolderCountsFromWhatWasRead) {
  // As root, permission bits would not stop the writes, so the test has nothing to show.
  if (geteuid() == 0) {
    GTEST_SKIP() << "root ignores permission bits; the unusable places above cover it";
  }
  struct Case {
    bool counterWritable;
    QByteArray after;
  };
  // A writable counter is updated in place to 6; a read-only one stays at 5; both runs still
  // return "R6".
  const Case cases[] = {{true, Bytes({6, 0, 0, 0, 0, 0, 0, 0})},
                        {false, Bytes({5, 0, 0, 0, 0, 0, 0, 0})}};
  for (const Case& c : cases) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = CounterPath(dir);
    WriteFile(path, Bytes({5, 0, 0, 0, 0, 0, 0, 0}));
    QFile::setPermissions(
        path, c.counterWritable ? QFile::ReadOwner | QFile::WriteOwner : QFile::ReadOwner);
    // Without write permission on the folder, no new file can be created beside the counter;
    // permission is given back afterwards so the file can be read and the folder removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(CountRun(dir.path()), QStringLiteral("R6")) << c.counterWritable;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadFile(path), c.after) << c.counterWritable;
  }
}

// A counter that exists but cannot be read keeps its count and reserved value:
// the run is counted from nothing, in memory only.
TEST(CountRun, AnUnreadableCounterThatCanBeWrittenIsLeftAsItIs) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = CounterPath(dir);
  const QByteArray kept = Bytes({41, 0, 0, 0, 7, 0, 0, 0});
  WriteFile(path, kept);
  // Mode 0222 lets the counter be written but not read; the run happens as an ordinary user so the
  // bits apply even when the test runs as root.
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0222), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
  EXPECT_EQ(testing::RunAsOrdinaryUser([&] { return CountRun(dir.path()) == "R1" ? 0 : 1; }), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
  // After reading is allowed again, the count 41 and reserved 7 must be unchanged.
  EXPECT_EQ(ReadFile(path).toHex(' '), kept.toHex(' '));
}

TEST(CountRun, ACounterThatIsAFifoNeitherBlocksNorIsReplaced) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = CounterPath(dir);
  if (const std::string why = testing::MakeFifo(path); !why.empty()) {
    GTEST_SKIP() << why;
  }
  // In a child with an alarm, so that a read that waits for a writer fails
  // the test instead of hanging it.
  EXPECT_EQ(testing::RunInChild([&] {
              ::alarm(20);
              return CountRun(dir.path()) == "R1" ? 0 : 1;
            }),
            0);
  struct stat status {};
  // lstat checks the path itself, so it must still be the FIFO and not a regular file put in its
  // place.
  ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST(RunCounterBytes, EncodeThenDecodeGivesTheSameFields) {
  // Boundary values on both fields, with the lowest 32-bit value written as -2147483647 - 1
  // because 2147483648 does not fit in an int; all 100 pairs must round-trip at the file's fixed
  // size.
  const std::int32_t values[] = {0, 1, -1, 7, 255, 256, 65535, -65536, 2147483647, -2147483647 - 1};
  for (const std::int32_t count : values) {
    for (const std::int32_t reserved : values) {
      const RunCounterRecord record{count, reserved};
      const QByteArray bytes = EncodeRunCounter(record);
      EXPECT_EQ(bytes.size(), runCounterFileSize);
      EXPECT_EQ(DecodeRunCounter(bytes), record) << count << " " << reserved;
    }
  }
}

}  // namespace
}  // namespace quillon
