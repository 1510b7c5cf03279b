/*
 * Tests WriteTextFile: it writes the exact bytes, replaces an existing file, and throws Failure
 * naming the path when a write fails. Its progress callback reports percentages and can stop the
 * write, which throws Cancelled. The helpers read and seed files directly through QFile and turn a
 * thrown Failure into its text. FileSizeLimit forces a write error by lowering the process file
 * size limit. The failure tests also check that the old file keeps its content and that no other
 * file is left in the folder.
 */
#include "export/textfile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "maze/failure.h"

namespace quillon {
namespace {

// A file that cannot be opened reads as an empty array, so a missing file simply compares unequal
// to any expected content.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// The failure's text, or an empty string when the call did not fail.
std::string FailureText(const QString& path, const QByteArray& content) {
  // Only Failure is caught; any other exception still escapes and fails the test.
  try {
    WriteTextFile(path, content);
  } catch (const Failure& failure) {
    return failure.what();
  }
  return {};
}

TEST(TextFile, WritesTheBytesAsGiven) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.plt"));
  const QByteArray content("IN;\r\nSP0;\r\n");
  WriteTextFile(path, content);
  EXPECT_EQ(ReadAll(path), content);
}

TEST(TextFile, ReplacesAnExistingFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.gbr"));
  // The old content is far longer than the new, so a write that did not truncate would leave
  // trailing 'x' bytes behind.
  WriteBytes(path, QByteArray(5000, 'x'));
  WriteTextFile(path, "M02*\r\n");
  EXPECT_EQ(ReadAll(path), QByteArray("M02*\r\n"));
}

TEST(TextFile, APathThatIsAFolderFailsWithThePathAndLeavesTheFolder) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("folder.plt"));
  // The file inside the folder shows that a failed write does not remove or empty the folder.
  ASSERT_TRUE(QDir().mkpath(path));
  WriteBytes(path + QStringLiteral("/inside.txt"), "kept");
  const std::string text = FailureText(path, "IN;\r\n");
  EXPECT_NE(text.find(path.toStdString()), std::string::npos) << text;
  EXPECT_TRUE(QFileInfo(path).isDir());
  EXPECT_EQ(ReadAll(path + QStringLiteral("/inside.txt")), QByteArray("kept"));
}

TEST(TextFile, AMissingFolderFailsWithThePath) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("no/such/folder/a.plt"));
  const std::string text = FailureText(path, "IN;\r\n");
  EXPECT_NE(text.find(path.toStdString()), std::string::npos) << text;
  EXPECT_FALSE(QFile::exists(path));
}

// Makes writes beyond a few kilobytes fail (the process file size limit), which
// works whoever runs the tests, root included.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored before the limit is lowered, so an oversized write returns an error instead
  // of ending the test process.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  // The limit is restored before the handler, so the signal stays ignored until writes are
  // unlimited again.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

TEST(TextFile, AFailedWriteLeavesTheExistingFileAsItWasAndNamesPathAndReason) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("maze.plt"));
  WriteBytes(path, "the previous plot\r\n");
  std::string text;
  {
    FileSizeLimit limit(4096);
    // The 1 MiB of content against a 4096-byte limit ensures the write fails part way.
    text = FailureText(path, QByteArray(1 << 20, 'P'));
  }
  EXPECT_NE(text.find(path.toStdString()), std::string::npos) << text;
  EXPECT_NE(text.find("too large"), std::string::npos) << text;
  EXPECT_EQ(ReadAll(path), QByteArray("the previous plot\r\n"));
  // The folder must hold only the original file, with nothing else left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("maze.plt")});
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

TEST(TextFileProgress, ReportsTheShareWrittenUpToAll) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.plt"));
  const QByteArray content(5 * 1024 * 1024 + 10, 'p');
  std::vector<int> heard;
  WriteTextFile(path, content, {}, [&](int percent) {
    heard.push_back(percent);
    return true;
  });
  EXPECT_EQ(ReadAll(path), content);
  // With just over 5 MiB of content, the test expects at least six reports running from 0 to 100
  // in non-decreasing order.
  ASSERT_GE(heard.size(), 6u);
  EXPECT_EQ(heard.front(), 0);
  EXPECT_EQ(heard.back(), 100);
  EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
}

TEST(TextFileProgress, AStopPartWayLeavesTheOldFileAndNoOther) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("board.gbr"));
  WriteBytes(path, "yesterday's board");
  int calls = 0;
  EXPECT_THROW(
      WriteTextFile(path, QByteArray(4 * 1024 * 1024, 'g'), {}, [&](int) { return ++calls < 3; }),
      Cancelled);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(ReadAll(path), "yesterday's board");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"board.gbr"});
}

}  // namespace
}  // namespace quillon
